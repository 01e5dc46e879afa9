#pragma once

#include "coordination/family/CoordFamilyLink.h"

/// The Axient Digital family's manager as far as coordination needs it so far: it knows
/// no receivers yet, so it offers no channels, reports none live and finds none to send to;
/// its viewers are only counted.
/// One process-wide instance (SharedInstance, reset in tests). GUI thread.
class AxientManager final : public CoordFamilyLink
{
public:
    static AxientManager& shared();

    [[nodiscard]] QList<CoordChannel> coordinationChannels() const override;
    [[nodiscard]] QCoro::Task<DeployResult> deployFrequency(QString id, qint64 kHz) override;
    [[nodiscard]] QList<LiveChannelReading> liveChannels() const override;
};
