#pragma once

#include "links/shure/common/ShureReceiverSimulatorCheck.h"

class ULXDManager;

/// The ULX-D simulator check: the receiver lists and the bands chosen by
/// hand kept aside, a simulated receiver whose band is chosen by hand as
/// G51, the read with the writes at 2.5 s, the key renewal again at 3.5 s,
/// the read-back at 5.5 s. Owned by the manager. GUI thread.
class ULXDSimulatorCheck final : public ShureReceiverSimulatorCheck<ULXDManager>
{
public:
    using ShureReceiverSimulatorCheck::ShureReceiverSimulatorCheck;

    [[nodiscard]] QStringList simulatorCheckKeys() const override;
    QString addCheckSimulator() override;
    QStringList runSimulatorCheckStep(int step, const QString& host) override;
};
