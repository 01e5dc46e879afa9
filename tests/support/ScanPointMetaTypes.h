#pragma once

#include "records/coordination/CoordChannel.h"

#include <QList>
#include <QMetaType>

// Declared once for the tests that put point lists in their data rows: the
// tests of a folder compile together.
Q_DECLARE_METATYPE(QList<ScanPoint>)
