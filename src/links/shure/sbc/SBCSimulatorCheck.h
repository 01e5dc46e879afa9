#pragma once

#include "links/shure/common/ShureLineSimulatorCheck.h"

#include <QList>
#include <QString>
#include <QStringList>

class SBCManager;

/// The charger simulator check: the charger lists kept aside, the read
/// with the rename and storage mode at 2.5 s, the read-back at 6 s, the end
/// at 7.5 s. Owned by the manager. GUI thread.
class SBCSimulatorCheck final : public ShureLineSimulatorCheck
{
public:
    explicit SBCSimulatorCheck(SBCManager& chargers);

    /// The charger lists (hosts, names, models, removed).
    [[nodiscard]] QStringList simulatorCheckKeys() const override;
    [[nodiscard]] QList<qint64> simulatorCheckSteps() const override;
    [[nodiscard]] qint64 simulatorCheckEndMs() const override { return 7500; }
    QStringList runSimulatorCheckStep(int step, const QString& host) override;

private:
    SBCManager& m_chargers;
};
