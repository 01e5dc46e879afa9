#pragma once

#include "coordination/records/CoordChannel.h"

#include <QDateTime>
#include <QList>
#include <QString>

/// A finished RF scan of one Digital 6000 receiver.
struct D6KScanResult
{
    QString id;
    QString receiverName;
    QDateTime date; ///< when the scan finished
    QList<ScanPoint> points;

    friend bool operator==(const D6KScanResult&, const D6KScanResult&) = default;
};
