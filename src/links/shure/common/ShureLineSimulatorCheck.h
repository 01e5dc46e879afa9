#pragma once

#include "links/family/Family.h"
#include "links/family/FamilySimulatorCheckRole.h"

#include <QString>

class ShureLineManagerBase;

/// The simulator check of a Shure family on the line manager, for the
/// family's part: one simulated device added (the first "<prefix><n>" not
/// listed) and taken out again with its line, record and simulated device.
/// The family's part gives the lists it keeps aside, its timetable and its
/// steps, and lists itself beside the manager's other parts. Owned by the
/// manager. GUI thread.
///
///     class SBCSimulatorCheck final : public ShureLineSimulatorCheck {
///         QStringList runSimulatorCheckStep(int step, const QString& host) override;
///     };
class ShureLineSimulatorCheck : public FamilyRolePart, public FamilySimulatorCheckRole
{
public:
    explicit ShureLineSimulatorCheck(ShureLineManagerBase& manager);

    /// One simulated device; its host.
    QString addCheckSimulator() override;
    void removeCheckSimulator(const QString& host) override;

private:
    ShureLineManagerBase& m_manager;
};
