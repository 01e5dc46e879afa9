#pragma once

#include "coordination/screen/CoordinationTypes.h"

#include <QGroupBox>

/// A family's card in the scan step of the coordination screen
/// (FamilyScanViews::card): it starts and follows scans of the family's own
/// devices and tells the screen what they produce. GUI thread.
class FamilyScanCard : public QGroupBox
{
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;

Q_SIGNALS:
    /// The running scan's trace changed (empty points once none runs).
    void liveScan(const CoordLiveScan& scan);
    /// A newly finished result (FamilyScansRole::deviceScans), by id.
    void finished(const QString& resultId);
};
