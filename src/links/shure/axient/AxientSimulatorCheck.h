#pragma once

#include "links/shure/common/ShureReceiverSimulatorCheck.h"

class AxientManager;

/// The Axient Digital simulator check: the read with the channel writes at
/// 2.5 s, the read-back at 4.5 s. Owned by the manager. GUI thread.
class AxientSimulatorCheck final : public ShureReceiverSimulatorCheck<AxientManager>
{
public:
    using ShureReceiverSimulatorCheck::ShureReceiverSimulatorCheck;

    QStringList runSimulatorCheckStep(int step, const QString& host) override;
};
