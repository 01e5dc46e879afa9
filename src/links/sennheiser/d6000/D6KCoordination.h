#pragma once

#include "foundation/families/ForeignCarrier.h"
#include "links/family/Family.h"
#include "records/coordination/CoordChannel.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>

class D6000Manager;
class StoreLoop;

/// What the Digital 6000 family offers frequency coordination and the
/// spectrum views: every EM 6000 channel with its tuning range, step,
/// spacing rule and whether it can be written now; the carriers as fixed
/// signals; one coordinated frequency sent and read back; and the RF zone
/// each channel is coordinated in ("d6000.rfZones").
///
///     auto sent = co_await D6000Manager::shared().coordination().deployFrequency("d6000/A/rx1", 606000);
///     if (!sent) toast(sent.error());     // already in the interface language
///
/// Channels are read from the manager's receivers in their order, planned
/// ones included; ids carry "d6000/" before the channel id. A read-back
/// that still waits ends with the manager. GUI thread.
class D6KCoordination final : public FamilyRolePart, public FamilyCoordinationRole, public FamilyCarriersRole
{
public:
    /// A frequency sent is looked for this often, this many times, with a
    /// poll asked at this look.
    static constexpr qint64 kReadBackMs = 250;
    static constexpr int kReadBackLooks = 20;
    static constexpr int kReadBackPollLook = 7;

    explicit D6KCoordination(D6000Manager& manager);
    ~D6KCoordination() override;

    [[nodiscard]] QList<CoordChannel> coordinationChannels() const override;
    /// Checks the channel, the family's mode, the receiver's write block, a
    /// scan on it and the frequency, sends it (into the plan for a planned
    /// receiver) and reads it back for about 5 s.
    [[nodiscard]] QCoro::Task<DeployResult> deployFrequency(QString id, qint64 kHz) override;
    [[nodiscard]] QList<LiveChannelReading> liveChannels() const override { return {}; }
    /// Every channel that has a carrier, as a fixed signal for the other
    /// families and the spectrum views, in the order of coordinationChannels().
    [[nodiscard]] QList<ForeignCarrier> foreignCarriers() const override;
    /// The spacing rule of Digital 6000 channels (link density or range).
    [[nodiscard]] static CoordRule coordinationRule();

    // ---- RF zones --------------------------------------------------------------------------
    /// Channel id → RF zone name.
    [[nodiscard]] const QMap<QString, QString>& rfZones() const { return m_rfZones; }
    /// Puts the channels into the zone (blanks around it removed), or out of
    /// any zone for an empty name; saves only a change.
    void setRFZone(const QString& zone, const QStringList& channelIds);
    /// Each zone name in use once, in natural order.
    [[nodiscard]] QStringList knownRFZones() const;
    /// Reads the zones again (rfZonesChanged when they differ).
    void loadZones();

private:
    D6000Manager& m_manager;
    QMap<QString, QString> m_rfZones;
    /// Read-backs of frequency sends, cancelled with the manager.
    QList<std::weak_ptr<StoreLoop>> m_waits;
};
