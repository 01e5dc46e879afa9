#pragma once

#include "links/family/Family.h"

#include <QList>
#include <memory>

class EWDXManager;
class StoreLoop;

/// What the EW-DX family offers frequency coordination and the spectrum
/// views: its channels in the strips' order ("ewdx/" + channel id), the
/// carriers they transmit, the live readings, and a frequency sent and
/// confirmed by the receiver's next report. Owned by the manager; the
/// confirmation waits under way end with it. GUI thread.
class EWDXCoordination final : public FamilyRolePart, public FamilyCoordinationRole, public FamilyCarriersRole
{
public:
    static constexpr qint64 kDefaultMinKHz = 470'200;
    static constexpr qint64 kDefaultMaxKHz = 1'525'200;
    static constexpr int kConfirmChecks = 20;
    static constexpr qint64 kConfirmIntervalMs = 250;

    explicit EWDXCoordination(EWDXManager& manager);
    ~EWDXCoordination() override;
    EWDXCoordination(const EWDXCoordination&) = delete;
    EWDXCoordination& operator=(const EWDXCoordination&) = delete;

    [[nodiscard]] QList<CoordChannel> coordinationChannels() const override;
    [[nodiscard]] QList<ForeignCarrier> foreignCarriers() const override;
    /// Writes the frequency and waits (20 × 0.25 s on the shared clock) until
    /// the receiver reports it.
    [[nodiscard]] QCoro::Task<DeployResult> deployFrequency(QString id, qint64 kHz) override;
    [[nodiscard]] QList<LiveChannelReading> liveChannels() const override;

private:
    EWDXManager& m_manager;
    /// The confirmation waits of deployFrequency under way.
    QList<std::weak_ptr<StoreLoop>> m_waits;
};
