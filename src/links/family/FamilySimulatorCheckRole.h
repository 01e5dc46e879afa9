#pragma once

#include <QList>
#include <QString>
#include <QStringList>

/// The family's part in the unattended check that drives its built-in
/// simulator end to end: the harness (selfcheck/) keeps and puts back the
/// user-defaults entries, switches the family on and online, counts itself
/// a viewer, runs the steps on their timetable and pictures the page; the
/// family adds the simulated device, does each step's reads and writes and
/// says what the report holds. GUI thread.
class FamilySimulatorCheckRole
{
public:
    virtual ~FamilySimulatorCheckRole() = default;

    /// The family's own user-defaults entries the steps may change (its
    /// switch and access mode are the harness's).
    [[nodiscard]] virtual QStringList simulatorCheckKeys() const = 0;
    /// When each step runs, in ms from the start, in order.
    [[nodiscard]] virtual QList<qint64> simulatorCheckSteps() const = 0;
    /// When the check ends (the device taken out, the report written), in ms from the start.
    [[nodiscard]] virtual qint64 simulatorCheckEndMs() const = 0;
    /// Adds one simulated device; its host, "" when none was listed.
    virtual QString addCheckSimulator() = 0;
    /// Runs step `step` (from 0) on `host`; the report lines it gives.
    virtual QStringList runSimulatorCheckStep(int step, const QString& host) = 0;
    /// Takes the simulated device out again (its line, record and simulator).
    virtual void removeCheckSimulator(const QString& host) = 0;
};
