#pragma once

#include "foundation/net/SSC.h"
#include "links/family/PlannedPlaceholders.h"
#include "links/family/kit/DeviceRemoval.h"
#include "links/family/kit/DeviceTarget.h"
#include "links/family/kit/DeviceTransport.h"
#include "links/family/kit/FamilyManagerBase.h"
#include "links/family/kit/Publisher.h"
#include "links/family/kit/TargetProbes.h"
#include "links/sennheiser/d6000/D6KCodec.h"
#include "links/sennheiser/d6000/D6KCoordination.h"
#include "links/sennheiser/d6000/D6KDevice.h"
#include "links/sennheiser/d6000/D6KDeviceEvents.h"
#include "links/sennheiser/d6000/D6KDiagnostics.h"
#include "links/sennheiser/d6000/D6KPlanning.h"
#include "links/sennheiser/d6000/D6KProbe.h"
#include "links/sennheiser/d6000/D6KRecords.h"
#include "links/sennheiser/d6000/D6KScans.h"
#include "links/sennheiser/d6000/D6KSearch.h"
#include "links/sennheiser/d6000/D6KStrips.h"
#include "links/sennheiser/d6000/D6KUserBanks.h"
#include "links/sennheiser/d6000/D6KWrites.h"

#include <QCoroTask>
#include <QDateTime>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>

/// The one model of the Digital 6000 family, on the kit's manager base:
/// the managed EM 6000 receivers (live, planned or placeholders, "d6000.selected"),
/// one D6KDevice per receiver that has had a link (its record, link,
/// routine and pending writes), the targets (found "_ssc._udp" services and
/// typed addresses, "d6000.manual") with the probe passes that turn them
/// into candidates, and the engine that ticks over the devices. Each other
/// role is a part it owns and that reads the receivers through it: the
/// writes and their gate (writes()), the receiver RF scan (scans()),
/// coordination and RF zones (coordination()), the user banks (banks()),
/// strips, rack order and locks (strips()), planning (planning()), the
/// network search, removal (removal()) and diagnostics. Callers reach a
/// part through its accessor or the family's role, never through the
/// manager. Replies are read by D6KCodec in the devices; what spans
/// receivers goes to the parts (D6KDeviceEvents, events()).
///
/// The engine ticks once a second, the first tick at once, while at least
/// one view or service holds the manager (start()/stop()) and the family is
/// switched on and not offline ("live"); a probe pass runs on its 1st, 11th,
/// 21st … tick. A link silent for more than 20 s and older than 20 s is
/// dropped and made again at the next tick (D6KDevice::linkTimings()).
///
///     D6000Manager& d6k = D6000Manager::shared();
///     d6k.start();                       // a page appeared
///     connect(&d6k, &D6000Manager::receiversChanged, this, &Page::refresh);
///     if (auto why = d6k.writes().writeBlockReason(id)) showRefusal(*why);
///     d6k.stop();                        // the page went
///
/// Published values notify through their change signals; the receiver list
/// is republished at most once per 80 ms and only when it differs. One
/// process-wide instance (SharedInstance, reset in tests). GUI thread.
class D6000Manager final : public FamilyManagerBase
{
    Q_OBJECT
public:
    static inline const QString kManualKey = QStringLiteral("d6000.manual");
    static inline const QString kSelectedKey = QStringLiteral("d6000.selected");
    static inline const QString kKnownKey = QStringLiteral("d6000.known");
    static inline const QString kLockedKey = QStringLiteral("d6000.locked");
    static inline const QString kOrderKey = QStringLiteral("d6000.order");
    static inline const QString kZonesKey = QStringLiteral("d6000.rfZones");
    static inline const QString kRemovedKey = QStringLiteral("d6000.removed");
    static inline const QString kServiceType = QStringLiteral("_ssc._udp");

    static constexpr qint64 kTickMs = 1000;
    /// Replies and silence republish the list once this window has passed.
    static constexpr qint64 kFlushDelayMs = 80;
    /// A probe pass on the 1st, 11th, 21st … tick.
    static constexpr qint64 kProbeEveryTicks = 10;
    /// A linked receiver heard less than this ago is live (not planned only).
    static constexpr qint64 kPlannedLiveMs = 10000;
    /// A probed target is asked again after more than this: no candidate yet, or one.
    static constexpr qint64 kRetryUnansweredMs = 15000;
    static constexpr qint64 kRetryAnsweredMs = 60000;
    static constexpr qint64 kResolveTimeoutMs = 2000;

    /// Makes the transport of one link attempt to a receiver; the standard
    /// one is a D6KLink (SSC over UDP).
    using LinkFactory =
        std::function<std::unique_ptr<DeviceTransport>(const QString& receiverId, const SSCEndpoint&)>;
    using ScanSession = D6KScanSession;
    using CarrierRange = D6KCodec::CarrierRange;
    using ClockOption = D6KCodec::ClockOption;
    using BankTables = D6KUserBanks::BankTables;

    /// Reads the persisted fields; starts no network activity.
    explicit D6000Manager(QObject* parent = nullptr);
    ~D6000Manager() override;
    static D6000Manager& shared();

    // ---- the family's parts ----------------------------------------------------------------
    [[nodiscard]] D6KWrites& writes() { return m_writes; }
    [[nodiscard]] const D6KWrites& writes() const { return m_writes; }
    [[nodiscard]] D6KScans& scans() { return m_scans; }
    [[nodiscard]] const D6KScans& scans() const { return m_scans; }
    [[nodiscard]] D6KCoordination& coordination() { return m_coordination; }
    [[nodiscard]] const D6KCoordination& coordination() const { return m_coordination; }
    [[nodiscard]] D6KUserBanks& banks() { return m_banks; }
    [[nodiscard]] const D6KUserBanks& banks() const { return m_banks; }
    [[nodiscard]] D6KStrips& strips() { return m_strips; }
    [[nodiscard]] const D6KStrips& strips() const { return m_strips; }
    [[nodiscard]] D6KPlanning& planning() { return m_planning; }
    [[nodiscard]] DeviceRemoval& removal() { return m_removal; }
    /// What the replies tell beyond one receiver (the meter fallbacks).
    [[nodiscard]] const D6KDeviceEvents& events() const { return m_events; }
    /// The managed set and the plan's placeholders, which the parts change.
    [[nodiscard]] PlannedPlaceholders& placeholders() { return m_placeholders; }
    [[nodiscard]] const PlannedPlaceholders& placeholders() const { return m_placeholders; }

    // ---- the devices role ------------------------------------------------------------------
    /// The published receivers as the plan sync reads them, in the same order.
    [[nodiscard]] QList<FamilyDevice> familyDevices() const override;
    /// Every published receiver with its two channels, planned ones included.
    [[nodiscard]] QList<SessionDevice> sessionDevices() const override;
    [[nodiscard]] std::optional<FamilyDeviceListing> listedDevice(const QString& id) const override;
    /// Drops all live state, reads the "d6000." keys again and restarts the
    /// engine when it should run (a work session was opened or cleared).
    void reloadFromDefaults() override;
    [[nodiscard]] QString addressListKey() const override { return kManualKey; }
    [[nodiscard]] QStringList addressList() const override { return typedAddresses(); }
    void watchChanges(QObject* context, const std::function<void()>& onChange) override;

    // ---- published state -------------------------------------------------------------------
    [[nodiscard]] const QList<D6KReceiver>& receivers() const { return m_published.current(); }
    [[nodiscard]] const QList<D6KCandidate>& candidates() const { return m_candidates; }
    /// The receiver ids the user chose to manage, planned ones included, in the order chosen.
    [[nodiscard]] const QStringList& selectedIds() const { return m_placeholders.ids(); }
    /// The receiver addresses added by hand, in the order added.
    [[nodiscard]] const QStringList& manualIPs() const { return typedAddresses(); }
    /// A probe pass runs.
    [[nodiscard]] bool busy() const { return m_probesRunning > 0; }
    [[nodiscard]] const std::optional<QString>& lastMessage() const { return m_lastMessage; }
    /// The family's message: a status, a refusal, a failure.
    void setLastMessage(const QString& text);
    /// A view hides the message.
    void clearLastMessage();

    // ---- engine ----------------------------------------------------------------------------
    [[nodiscard]] qint64 tickCount() const { return m_tickCount; }
    /// The family was switched on or off or its access mode changed.
    void accessChanged() override;
    /// The user's refresh: searches the network again and rereads everything.
    void refresh();

    // ---- managed set -----------------------------------------------------------------------
    /// With true takes the id into the managed set (and off the removed
    /// ones); with false drops it with its link and live state. Saves and
    /// republishes only a change of the set.
    void setSelected(const QString& id, bool selected);

    // ---- discovery -------------------------------------------------------------------------
    /// Browses for "_ssc._udp" in "local." on the chosen network interface;
    /// a running browse is replaced.
    void startBrowser() { startBrowse(); }
    /// The complete current set of found services: targets of services gone
    /// are dropped (typed ones never), new ones added and probed.
    void updateServices(const QList<ServiceEndpoint>& services) { takeFoundServices(services); }
    /// Probes every due target side by side (found services resolved first)
    /// and applies each answer as it arrives; nothing while a pass runs or
    /// the family is not live.
    void probeAll(bool force);
    /// Turns one probe of a target into a candidate, an ignored key or nothing.
    void applyProbe(const D6KProbe& probe, const DeviceTarget& target);
    /// One candidate per receiver id, in natural name order; published only
    /// when it differs.
    void publishCandidates();
    /// A typed address ("10.0.0.7", "10.0.0.7:40045", "em-left"): saved and
    /// probed at once; false for an empty text or one holding a space.
    bool addManual(const QString& text);
    /// Makes the typed address a target "ip:<text>" (none for port 0).
    void addManualTarget(const QString& text) { addTypedTarget(text); }
    /// Forgets a typed address, its target and its candidate.
    void removeManual(const QString& text);
    /// When a probe result for the target was last applied (answered or not).
    [[nodiscard]] std::optional<QDateTime> probeTimeOf(const QString& targetKey) const
    {
        return m_probes.askedAt(targetKey);
    }
    /// Target key → the last useful probe result.
    [[nodiscard]] const QMap<QString, D6KCandidate>& probed() const { return m_probes.answers(); }
    /// The target a receiver is linked through: an answering found service
    /// before a typed address.
    [[nodiscard]] std::optional<DeviceTarget> targetFor(const QString& receiverId) const;
    /// Where that target answers: a found service at the address its probe resolved.
    [[nodiscard]] std::optional<SSCEndpoint> endpointFor(const QString& receiverId) const;
    /// Opens links to the selected receivers with a known address and closes
    /// those of receivers no longer selected; only while a view holds the
    /// manager and the family is live.
    void ensureLinks();

    // ---- receivers -------------------------------------------------------------------------
    /// Rebuilds the published list from the live states, the plan and
    /// placeholders, in natural name order; publishes only a changed list.
    void publishReceivers() { m_published.publishNow(); }
    /// The name remembered for the id under "d6000.known", else the id.
    [[nodiscard]] QString knownName(const QString& receiverId) const;
    /// Remembers a non-empty name for the id (stored once).
    void remember(const QString& receiverId, const QString& name);
    /// The live record of a receiver that has had a link.
    [[nodiscard]] std::optional<D6KReceiver> state(const QString& receiverId) const;
    /// A link attempt runs to the receiver (its link is connecting or ready).
    [[nodiscard]] bool hasLink(const QString& receiverId) const;
    /// The receiver's device; nullptr before its first link and after it left the selection.
    [[nodiscard]] const D6KDevice* device(const QString& receiverId) const { return deviceOf(receiverId); }
    /// The same, for the family's parts to drive.
    [[nodiscard]] D6KDevice* deviceOf(const QString& receiverId) const;
    /// The receiver exists only in the plan: not linked and heard within
    /// 10 s, and held by the plan.
    [[nodiscard]] bool plannedOnly(const QString& receiverId) const;
    /// The published receiver with the id.
    [[nodiscard]] std::optional<D6KReceiver> receiver(const QString& id) const;
    /// The published channels with these ids, in list order.
    [[nodiscard]] QList<D6KChannel> channels(const QSet<QString>& ids) const;
    [[nodiscard]] std::optional<D6KChannel> channel(const QString& id) const;

    // ---- links and replies -----------------------------------------------------------------
    /// Opens the receiver's link to the endpoint (replacing none that
    /// exists): its device is made when missing and every renewal falls due
    /// at the next tick.
    void openLink(const QString& receiverId, const SSCEndpoint& endpoint);
    /// Replaces how link attempts are made (nullptr: SSC over UDP).
    void setLinkFactory(LinkFactory factory) { m_linkFactory = std::move(factory); }
    /// One reply of a receiver: read into its device's record and the list
    /// republished within 80 ms. A reply for a receiver without a link, or
    /// one that is no object, changes nothing.
    void handle(const JSONValue& reply, const QString& receiverId);

    // ---- meters ----------------------------------------------------------------------------
    /// The meter interval subscribed with, in ms.
    [[nodiscard]] qint64 meterInterval(const QString& receiverId) const;
    [[nodiscard]] bool meterConfirmed(const QString& receiverId) const;
    /// Raises the receiver's meter interval one step (or to atLeast) and
    /// makes the meter subscription due.
    void slowDownMeter(const QString& id, std::optional<qint64> atLeast);

Q_SIGNALS:
    void receiversChanged();
    void candidatesChanged();
    void selectedIdsChanged();
    void manualIPsChanged();
    void busyChanged();
    void limitsChanged();
    void lastMessageChanged();
    void lockedIdsChanged();
    void channelOrderChanged();
    void meterFallbackIdsChanged();
    void scanResultsChanged();
    void scanStateChanged();
    void bankTablesChanged();
    void rfZonesChanged();
    void removedIdsChanged();
    /// A probe pass over the known addresses began.
    void probePassStarted(bool forced);

protected:
    void viewersChanged(int previous, int now) override;
    void engineStopped() override { endWork(); }
    void engineTick() override;
    void foundTargetsChanged(bool added) override;
    void foundTargetLost(const QString& key) override { m_probes.forgetAnswer(key); }
    void browseMessage(const QString& text) override { setLastMessage(text); }
    /// A browse that waits for the browsing service is said nowhere.
    void browseWaiting(const QString& text) override { Q_UNUSED(text); }
    [[nodiscard]] QString shownBrowseMessage() const override { return m_lastMessage.value_or(QString()); }
    [[nodiscard]] QList<const FamilyRolePart*> roleParts() const override;

private:
    /// The receiver's device, made with its remembered name when missing.
    D6KDevice& deviceFor(const QString& receiverId);
    /// Opens the device's link to the endpoint.
    void link(D6KDevice& device, const SSCEndpoint& endpoint);
    void linkDropped(const QString& receiverId, DeviceLink::DropReason reason);
    /// Reads the persisted fields again, saying what changed, and republishes.
    void loadPersisted();
    /// Stops the engine, and ends what runs without it: a scan (the receiver
    /// told while its link is open) and every link. Records stay.
    void stopAll();
    void endWork();
    /// The receiver list as it would be published now.
    [[nodiscard]] QList<D6KReceiver> buildReceivers() const;
    QCoro::Task<> probeTarget(DeviceTarget target);
    void probeFinished();

    Publisher<QList<D6KReceiver>> m_published;
    QList<D6KCandidate> m_candidates;
    TargetProbes<D6KCandidate> m_probes{kRetryUnansweredMs, kRetryAnsweredMs};
    /// The probes of the pass under way, and one for the pass itself; 0: no pass.
    int m_probesRunning = 0;
    PlannedPlaceholders m_placeholders{kSelectedKey};
    /// By receiver id: every receiver that has had a link, until it leaves the selection.
    std::map<QString, std::unique_ptr<D6KDevice>> m_devices;
    /// Ticks since the manager was made, across engine restarts.
    qint64 m_tickCount = 0;
    std::optional<QString> m_lastMessage;
    LinkFactory m_linkFactory;

    // The family's parts.
    D6KDeviceEvents m_events{*this};
    D6KWrites m_writes{*this};
    D6KScans m_scans{*this};
    D6KCoordination m_coordination{*this};
    D6KUserBanks m_banks{*this};
    D6KStrips m_strips{*this};
    D6KPlanning m_planning{*this};
    D6KSearch m_search{*this};
    // Forgetting receivers: dropped from the managed set and kept hidden from
    // the found list until selected again ("d6000.removed").
    DeviceRemoval m_removal{*this,
                            {.drop = [this](const QString& id) { setSelected(id, false); },
                             .announce = [this] { Q_EMIT removedIdsChanged(); },
                             .listsRemoved = true}};
    D6KDiagnostics m_diagnostics{*this};
};
