#pragma once

#include "foundation/families/ForeignCarrier.h"
#include "links/family/Family.h"

#include <QList>
#include <QString>
#include <memory>

class PSM1000Manager;
class StoreLoop;

/// The PSM 1000 family towards frequency coordination and the spectrum
/// views: its channels in the user's order (writable only while the family
/// is online and the transmitter answered within 20 s), a coordinated
/// frequency written and confirmed by the transmitter's report, the live
/// readings and the carriers of the added transmitters. Owned by the
/// manager; its waits end with it. GUI thread.
class PSMCoordination final : public FamilyRolePart, public FamilyCoordinationRole, public FamilyCarriersRole
{
public:
    static constexpr int kConfirmAttempts = 30;
    static constexpr qint64 kConfirmIntervalMs = 100;

    explicit PSMCoordination(PSM1000Manager& psm);
    ~PSMCoordination() override;
    PSMCoordination(const PSMCoordination&) = delete;
    PSMCoordination& operator=(const PSMCoordination&) = delete;

    [[nodiscard]] QList<CoordChannel> coordinationChannels() const override;
    /// Sends the frequency and waits up to 3 s for the transmitter's report.
    [[nodiscard]] QCoro::Task<DeployResult> deployFrequency(QString id, qint64 kHz) override;
    [[nodiscard]] QList<LiveChannelReading> liveChannels() const override;
    /// The last known frequencies of the added transmitters.
    [[nodiscard]] QList<ForeignCarrier> foreignCarriers() const override;
    /// Ends every wait for a report.
    void cancelWaits();

private:
    /// Connected and heard within the manager's silence limit.
    [[nodiscard]] bool fresh(const QString& host) const;

    PSM1000Manager& m_psm;
    QList<std::weak_ptr<StoreLoop>> m_waits;
};
