#pragma once

#include "coordination/records/CoordChannel.h"
#include "foundation/families/ForeignCarrier.h"
#include "foundation/net/SSC.h"
#include "links/family/PlannedPlaceholders.h"
#include "links/family/kit/DeviceTarget.h"
#include "links/family/kit/DeviceTransport.h"
#include "links/family/kit/Publisher.h"
#include "links/sennheiser/d6000/D6KCodec.h"
#include "links/sennheiser/d6000/D6KDevice.h"
#include "links/sennheiser/d6000/D6KLink.h"
#include "links/sennheiser/d6000/D6KProbe.h"
#include "links/sennheiser/d6000/D6KRecords.h"
#include "links/sennheiser/d6000/D6KScanResult.h"
#include "links/sennheiser/d6000/D6KScanSession.h"
#include "platform/ServiceBrowser.h"

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class ClockTimer;
class StoreLoop;

/// The one model of the Digital 6000 family: the managed EM 6000 receivers
/// (live, planned or placeholders), one D6KDevice per receiver that has had
/// a link (its record, link, routine and writes), the targets and discovery
/// that find them, the engine that ticks over the devices, the receiver RF
/// scan, and the family settings kept in the user defaults (the seven
/// "d6000." keys). Replies are read by D6KCodec; this class routes them.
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
///     if (auto why = d6k.writeBlockReason(id)) showRefusal(*why);
///     d6k.stop();                        // the page went
///
/// Published values notify through their change signals; the receiver list
/// is republished at most once per 80 ms and only when it differs. One
/// process-wide instance (SharedInstance, reset in tests). GUI thread.
class D6000Manager final : public QObject,
                           public PlannedPlaceholderFamily,
                           public FamilyAccessRole,
                           public FamilyCoordinationRole,
                           public FamilyCarriersRole,
                           public FamilyScansRole,
                           public FamilyUserBankRole,
                           public FamilyRemovalRole,
                           public FamilySearchRole,
                           public FamilyDiagnosticsRole,
                           public FamilyRackRole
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

    static constexpr qint64 kTickMs = 1000;
    /// Replies and silence republish the list once this window has passed.
    static constexpr qint64 kFlushDelayMs = 80;
    /// A probe pass on the 1st, 11th, 21st … tick.
    static constexpr qint64 kProbeEveryTicks = 10;
    /// A linked receiver heard less than this ago is live (not planned only).
    static constexpr qint64 kPlannedLiveMs = 10000;
    /// A write, and a changed counter, are read back this much later.
    static constexpr qint64 kRepollDelayMs = 400;
    static constexpr qint64 kForeignNoticeMs = 5000;
    /// A probed target is asked again after more than this: no candidate yet, or one.
    static constexpr qint64 kRetryUnansweredMs = 15000;
    static constexpr qint64 kRetryAnsweredMs = 60000;
    static constexpr qint64 kResolveTimeoutMs = 2000;
    static constexpr qint64 kReadBackMs = 250;
    static constexpr int kReadBackLooks = 20;
    static constexpr int kReadBackPollLook = 7;
    /// A scanning receiver's live points are published at most this often.
    static constexpr qint64 kLiveScanMs = 500;
    static constexpr qint64 kRestorePollMs = 800;
    static constexpr qint64 kRestoreMs = 1700;
    /// The transmitter-sync notice is shown once per burst of this length.
    static constexpr qint64 kSyncNoticeMs = 4000;
    /// A scan needs its receiver heard less than this ago.
    static constexpr qint64 kScanOnlineMs = 10000;
    static inline const QString kServiceType = QStringLiteral("_ssc._udp");

    /// Makes the transport of one link attempt to a receiver; the standard
    /// one is a D6KLink (SSC over UDP).
    using LinkFactory =
        std::function<std::unique_ptr<DeviceTransport>(const QString& receiverId, const SSCEndpoint&)>;
    static constexpr qint64 kScanStepHz = D6KScanSession::kStepHz;
    static constexpr qint64 kScanSubscribeMs = 5000;
    static constexpr qint64 kScanResultPollMs = 1000;
    static constexpr qint64 kScanConfigPollMs = 3000;
    static constexpr qint64 kScanNoStartMs = 8000;
    static constexpr qint64 kScanStallMs = 30000;
    static constexpr qint64 kScanFetchWaitMs = 1500;
    static constexpr int kScanFetchesPerTick = 10;
    using ScanSession = D6KScanSession;
    using CarrierRange = D6KCodec::CarrierRange;
    using ClockOption = D6KCodec::ClockOption;

    /// Reads the persisted fields; starts no network activity.
    explicit D6000Manager(QObject* parent = nullptr);
    ~D6000Manager() override;
    static D6000Manager& shared();

    // ---- coordination ----------------------------------------------------------------------
    [[nodiscard]] QList<CoordChannel> coordinationChannels() const override;
    [[nodiscard]] QCoro::Task<DeployResult> deployFrequency(QString id, qint64 kHz) override;
    [[nodiscard]] QList<LiveChannelReading> liveChannels() const override;
    /// Every channel that has a carrier, as a fixed signal for the other
    /// families and the spectrum views, in the order of coordinationChannels().
    [[nodiscard]] QList<ForeignCarrier> foreignCarriers() const override;
    /// The channel setters by id (setName / setCarrier); an unknown id does nothing.
    void writeChannelName(const QString& channelId, const QString& name) override;
    void writeChannelFrequency(const QString& channelId, qint64 kHz) override;
    /// Every published receiver with its two channels, planned ones included.
    [[nodiscard]] QList<SessionDevice> sessionDevices() const override;
    /// Drops all live state, reads the "d6000." keys again and restarts the
    /// engine when it should run (a work session was opened or cleared).
    void reloadFromDefaults() override;

    // ---- plan sync -------------------------------------------------------------------------
    /// The published receivers as the plan sync reads them, in the same order.
    [[nodiscard]] QList<FamilyDevice> familyDevices() const override;
    // ---- the network search (family contract) ----------------------------------------------
    void watchChanges(QObject* context, const std::function<void()>& onChange) override;
    void startSearch() override;
    void stopSearch() override;
    [[nodiscard]] QList<FamilySearchRow> searchRows() const override;
    void addSearchRow(const QString& id, const QString& password) override;
    /// The receivers that answered a probe as EM 6000s, held when managed or removed.
    [[nodiscard]] QList<FamilyFound> foundDevices() const override;
    /// Takes the found receiver into the managed set.
    void addFound(const QString& id, const QString& host, const std::optional<QString>& password) override;
    void addOfflineDevice(const SessionDevice& device) override;
    void dropOfflineDevice(const QString& id) override;
    /// The family's plan: planned receivers take their names, channels and
    /// frequencies from it, and the list is republished.
    void publishPlanned(const QList<SessionDevice>& planned) override;

    // ---- published state -------------------------------------------------------------------
    [[nodiscard]] const QList<D6KReceiver>& receivers() const { return m_published.current(); }
    [[nodiscard]] const QList<D6KCandidate>& candidates() const { return m_candidates; }
    /// The receiver ids the user chose to manage, planned ones included, in the order chosen.
    [[nodiscard]] const QStringList& selectedIds() const { return m_placeholders.ids(); }
    /// With true takes the id into the managed set (and off the removed
    /// ones); with false drops it with its link and live state. Saves and
    /// republishes only a change of the set.
    void setSelected(const QString& id, bool selected);
    /// Drops the receivers and hides them from the found list for good
    /// (until selected again).
    void removeReceivers(const QStringList& ids);
    /// The receiver addresses added by hand, in the order added.
    [[nodiscard]] const QStringList& manualIPs() const { return m_manualIPs; }
    [[nodiscard]] bool browsing() const { return m_browsing; }
    [[nodiscard]] bool busy() const { return m_busy; }
    /// Receiver id → "/"-joined path → what the receiver reported of it.
    [[nodiscard]] const QMap<QString, QMap<QString, D6KLimit>>& limits() const { return m_limits; }
    [[nodiscard]] const std::optional<QString>& lastMessage() const { return m_lastMessage; }
    /// A view hides the message.
    void clearLastMessage();
    [[nodiscard]] const QSet<QString>& lockedIds() const { return m_lockedIds; }
    [[nodiscard]] const QStringList& channelOrder() const { return m_channelOrder; }
    [[nodiscard]] const QSet<QString>& meterFallbackIds() const { return m_meterFallbackIds; }
    /// The finished receiver scans, newest first.
    [[nodiscard]] const QList<D6KScanResult>& scanResults() const { return m_scanResults; }
    [[nodiscard]] QList<DeviceScanResult> deviceScans() const override { return m_scanResults; }
    QMetaObject::Connection connectScansChanged(QObject* context, std::function<void()> onChange) override;
    /// Where a finished scan goes: in front of the others.
    void insertScanResult(const D6KScanResult& result);
    [[nodiscard]] const std::optional<QString>& scanningReceiverId() const { return m_scanningReceiverId; }
    [[nodiscard]] int scanningChannel() const { return m_scanningChannel; }
    [[nodiscard]] std::optional<double> scanProgress() const { return m_scanProgress; }
    /// The running scan (its sweep, levels and what is due), none while idle.
    [[nodiscard]] const std::optional<ScanSession>& scanSession() const { return m_scan; }
    /// Channel key ("<receiver>/rx1") → bank in lower case → bank channel → kHz.
    using BankTables = QMap<QString, QMap<QString, QMap<qint64, qint64>>>;
    [[nodiscard]] const BankTables& bankTables() const { return m_bankTables; }
    [[nodiscard]] const QList<ScanPoint>& liveScanPoints() const { return m_liveScanPoints; }
    [[nodiscard]] std::optional<std::pair<qint64, qint64>> liveScanRangeKHz() const
    {
        return m_liveScanRangeKHz;
    }
    [[nodiscard]] std::optional<qint64> liveScanPositionKHz() const { return m_liveScanPositionKHz; }
    /// Channel id → RF zone name.
    [[nodiscard]] const QMap<QString, QString>& rfZones() const { return m_rfZones; }
    [[nodiscard]] const QSet<QString>& removedIds() const { return m_removedIds; }
    [[nodiscard]] QStringList removedDeviceIds() const override
    {
        return {m_removedIds.cbegin(), m_removedIds.cend()};
    }
    [[nodiscard]] QString addressListKey() const override { return kManualKey; }
    [[nodiscard]] QStringList addressList() const override { return m_manualIPs; }

    // ---- engine ----------------------------------------------------------------------------
    /// One more viewer; the first starts the engine while the family is live.
    void start();
    /// One viewer less; the engine stops when none is left.
    void stop();
    [[nodiscard]] std::optional<FamilyDeviceListing> listedDevice(const QString& id) const override;
    void removeDevices(const QStringList& ids) override { removeReceivers(ids); }
    /// "D6000" and the last message.
    [[nodiscard]] QString diagnosticsName() const override { return QStringLiteral("D6000"); }
    [[nodiscard]] std::optional<QString> diagnosticsMessage() const override { return m_lastMessage; }
    [[nodiscard]] bool engineRunning() const;
    [[nodiscard]] qint64 tickCount() const { return m_tickCount; }
    /// The family was switched on or off or its access mode changed.
    void accessChanged() override;
    /// The user's refresh: searches the network again and rereads everything.
    void refresh();
    /// Stops a running receiver RF scan.
    void stopScan();

    // ---- discovery -------------------------------------------------------------------------
    /// Browses for "_ssc._udp" in "local." on the chosen network interface;
    /// a running browse is replaced.
    void startBrowser();
    /// The complete current set of found services: targets of services gone
    /// are dropped (typed ones never), new ones added and probed.
    void updateServices(const QList<ServiceEndpoint>& services);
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
    void addManualTarget(const QString& text);
    /// Forgets a typed address, its target and its candidate.
    void removeManual(const QString& text);
    /// Target key → address to probe: typed ones hold their host and port,
    /// found ones the service (resolved when probed).
    [[nodiscard]] const QMap<QString, DeviceTarget>& targets() const { return m_targets; }
    /// When a probe result for the target was last applied (answered or not).
    [[nodiscard]] std::optional<QDateTime> probeTimeOf(const QString& targetKey) const
    {
        const auto it = m_probeTime.constFind(targetKey);
        return it == m_probeTime.cend() ? std::nullopt : std::optional(it.value());
    }
    /// Target key → the last useful probe result.
    [[nodiscard]] const QMap<QString, D6KCandidate>& probed() const { return m_probed; }
    /// The target a receiver is linked through: an answering found service
    /// before a typed address.
    [[nodiscard]] std::optional<DeviceTarget> targetFor(const QString& receiverId) const;
    /// Where that target answers: a found service at the address its probe resolved.
    [[nodiscard]] std::optional<SSCEndpoint> endpointFor(const QString& receiverId) const;
    /// Opens links to the selected receivers with a known address and closes
    /// those of receivers no longer selected; only while a view holds the
    /// manager and the family is live.
    void ensureLinks();

    // ---- messages --------------------------------------------------------------------------
    /// The full poll, 70 paths (81 with the network settings feature on).
    [[nodiscard]] static QList<QStringList> pollPaths() { return D6KCodec::pollPaths(); }
    /// The subscription request for the tree with the options as its "#".
    [[nodiscard]] static JSONValue subscribeMessage(const JSONValue::Object& tree, const JSONValue& options)
    {
        return D6KCodec::subscribeMessage(tree, options);
    }
    /// The spacing rule of Digital 6000 channels (link density or range).
    [[nodiscard]] static CoordRule coordinationRule();

    // ---- meters and counters ---------------------------------------------------------------
    /// The meter interval subscribed with, in ms.
    [[nodiscard]] qint64 meterInterval(const QString& receiverId) const;
    [[nodiscard]] bool meterConfirmed(const QString& receiverId) const;
    /// Notes a write of this application to the receiver now: a refusal in
    /// the next 3 s is told, a changed counter in the next 5 s is its own.
    void noteOwnWrite(const QString& receiverId);

    // ---- channel writes --------------------------------------------------------------------
    /// Trims the name and cuts it to the receiver's length limit; a planned
    /// receiver keeps it in the plan, otherwise it is written (and a planned
    /// copy of the channel follows it).
    void setName(const D6KChannel& channel, const QString& name);
    /// Refuses a frequency off the channel's range or step (lastMessage only);
    /// a planned receiver keeps it in the plan, otherwise it is written.
    /// These three say whether a datagram went out.
    bool setCarrier(const D6KChannel& channel, qint64 kHz);
    bool setBankChannel(const D6KChannel& channel, const QString& bank, qint64 bankChannel);
    bool setMute(const D6KChannel& channel, bool on);
    void setEncryption(const D6KChannel& channel, bool on);
    void setAFOut(const D6KChannel& channel, qint64 dB);
    /// Stores the transmitter gain for the next IR sync (and stops ignoring it).
    void setSyncGain(const D6KChannel& channel, qint64 dB);
    /// Stores the transmitter low-cut index for the next IR sync (and stops ignoring it).
    void setSyncLowCut(const D6KChannel& channel, qint64 index);
    /// Stores another sync setting ("display", "cable_emulation", "auto_lock")
    /// for the next IR sync, its ignore flag left as it is.
    void setSyncSetting(const D6KChannel& channel, const QString& key, qint64 value);
    /// Marks a sync setting "no sync" (key "gain", "display", …) or takes the mark off.
    void setSyncIgnored(const D6KChannel& channel, const QString& key, bool ignored);
    /// Asks the receiver to show itself; past the write gate, also in View only.
    void identify(const D6KChannel& channel);
    /// Applies each present value to every listed channel that differs.
    void applyCommon(const D6KCommonValues& values, const QSet<QString>& ids);
    /// Sends a walk-test tree past the gate's poll; nothing when the receiver
    /// is blocked (writes) or unreachable, whose reason is returned.
    std::optional<QString> sendWalkTest(const QString& receiverId, const JSONValue& message, bool isWrite);
    /// Polls the receiver now; nothing without a link.
    void requestPoll(const QString& receiverId);
    /// The receiver's description of the path; rx2 falls back on rx1's.
    [[nodiscard]] std::optional<D6KLimit> limit(const QString& receiverId, const QString& path) const;
    /// Whether the frequency lies within the channel's carrier limits (ends
    /// included, the reported order kept) and on its step counted from 0 kHz.
    [[nodiscard]] bool validCarrier(const D6KChannel& channel, qint64 kHz) const;
    /// A channel's carrier limits (kHz) from the receiver's "<node>/carrier"
    /// limit, 470100–713900 and 25 where it reported none; low ≤ high, a
    /// step below 2 counts as 1.
    [[nodiscard]] CarrierRange carrierRange(const QString& receiverId, const QString& node) const;
    /// The published channels with these ids, in list order.
    [[nodiscard]] QList<D6KChannel> channels(const QSet<QString>& ids) const;
    [[nodiscard]] std::optional<D6KChannel> channel(const QString& id) const;
    /// The published receiver with the id.
    [[nodiscard]] std::optional<D6KReceiver> receiver(const QString& id) const;

    // ---- receiver settings -----------------------------------------------------------------
    /// Writes the trimmed name; a blank name does nothing.
    void setDeviceName(const QString& receiverId, const QString& name);
    /// Only while the family is online; otherwise one message and nothing sent.
    void setClock(const QStringList& receiverIds, qint64 value);
    /// Mode 0 automatic, 1 static with mDNS, 2 static; says how to find the
    /// receiver again when the settings went out.
    void setNetwork(const QString& receiverId, int mode, const QString& ip, const QString& mask,
                    const QString& gateway);
    void setDanteNetwork(const QString& receiverId, bool automatic, const QString& ip, const QString& mask,
                         const QString& gateway);
    void setBooster(const QStringList& receiverIds, bool on);
    /// The percentage clamped to 0…100.
    void setBrightness(const QStringList& receiverIds, qint64 percent);
    /// The clock choices the receiver describes, else the four usual ones.
    [[nodiscard]] QList<ClockOption> clockOptions(const QString& receiverId) const;

    // ---- planned receivers -----------------------------------------------------------------
    /// Takes a newly planned receiver into the managed set (once).
    void addOfflineReceiver(const QString& id);
    /// While the receiver is planned-only: keeps the channel's new name and/or
    /// frequency in the plan and republishes; true. False for a live receiver
    /// or one the plan does not hold.
    bool setPlanned(const D6KChannel& channel, const std::optional<QString>& name,
                    const std::optional<qint64>& kHz);

    // ---- strips, order and locks -----------------------------------------------------------
    /// Every channel of the published receivers, in the saved channel order
    /// (channels not in it after, in list order).
    [[nodiscard]] QList<D6KStripItem> stripItems() const;
    /// The ids first, as given; the other strips follow in their order.
    void setChannelOrder(const QStringList& ids);
    /// The receivers of stripItems(), each at its first strip, with their
    /// product label.
    [[nodiscard]] QList<FamilyDevice> rackReceivers() const override;
    /// Identifies the receiver's first channel; nothing without channels.
    void identifyReceiver(const QString& id) override;
    [[nodiscard]] QStringList rackChannelIds(const QString& id) const override;
    void setRackOrder(const QStringList& ids) override { setChannelOrder(ids); }
    /// Drops a strip onto another: below it when dragged down, above when up.
    void moveChannel(const QString& id, const QString& onto);
    /// Appends channels never ordered before.
    void rememberNewChannels(const QList<D6KReceiver>& receivers);
    /// Locks (view only) or unlocks a receiver; always saved.
    void setLocked(const QString& receiverId, bool locked);
    /// Checks a scan request in order (a scan running, unknown receiver, the
    /// family not online, a write block, not seen for 10 s or no link, an
    /// empty range within the carrier limits on the 25 kHz grid) and puts the
    /// first reason in lastMessage; a request that passes publishes the scan
    /// (receiver, channel 2 or else 1, progress 0, range, position), tells
    /// the receiver to sweep and subscribes to its results.
    void startScan(const QString& receiverId, qint64 fromKHz, qint64 toKHz, int channel);
    /// The scan's share of the engine tick: renewals and polls while the
    /// receiver sweeps, the 8 s no-start and 30 s stall rules, and at most
    /// ten block fetches per tick afterwards, completing 1.5 s after the last.
    void scanTick(const QDateTime& now);
    /// The "scan" object of a channel's reply (direct or subscribed): a
    /// config that confirms, ends or refuses the sweep, and a result block.
    /// Anything for another receiver or channel is ignored.
    void handleScanReply(const JSONValue& value, int channelIndex, const QString& receiverId);
    /// Fails the running scan for an error on its own path ("rx1/scan…");
    /// true when the error was the scan's.
    bool scanErrorHandled(const QString& path, qint64 code, const QString& description,
                          const QString& receiverId);
    /// Reads one block of the receiver's scan results into the scan's levels
    /// (D6KScan::applyBlock) and publishes the progress and, at most every
    /// 0.5 s, the live points and position.
    void applyScanBlock(const JSONValue::Array& values, ScanSession& scan);
    [[nodiscard]] static QList<std::pair<qint64, qint64>> missingBlocks(const ScanSession& scan)
    {
        return D6KScan::missingBlocks(scan);
    }
    /// Writes back the carrier (or bank channel) and mute the channel had in
    /// the snapshot where they differ now; says so in a toast when a write
    /// went out, or why nothing could be written.
    void restoreChannel(const QString& channelId, const D6KChannel& snapshot);

    // ---- receivers -------------------------------------------------------------------------
    /// Rebuilds the published list from the live states, the plan and
    /// placeholders, in natural name order; publishes only a changed list.
    void publishReceivers();
    /// Why nothing may be written to the receiver now (interface language);
    /// nothing when writing is allowed.
    [[nodiscard]] std::optional<QString> writeBlockReason(const QString& receiverId) const;
    /// The name remembered for the id under "d6000.known", else the id.
    [[nodiscard]] QString knownName(const QString& receiverId) const;
    /// Remembers a non-empty name for the id (stored once).
    void remember(const QString& receiverId, const QString& name);
    /// The live record of a receiver that has had a link.
    [[nodiscard]] std::optional<D6KReceiver> state(const QString& receiverId) const;
    /// A link attempt to the receiver runs (its link is connecting or ready).
    [[nodiscard]] bool hasLink(const QString& receiverId) const;
    /// The receiver's device; nullptr before its first link and after it left the selection.
    [[nodiscard]] const D6KDevice* device(const QString& receiverId) const;

    // ---- user banks ------------------------------------------------------------------------
    /// Asks the channel's receiver for the table of one bank (a read, past
    /// the write gate); nothing without a link or for "" and "--".
    void requestBank(const D6KChannel& channel, const QString& bank);
    /// The known channels of a bank of the channel (any case), by number,
    /// without the empty ones (0 kHz or less): channel number → kHz.
    [[nodiscard]] QList<std::pair<qint64, qint64>> bankChannels(const D6KChannel& channel,
                                                                const QString& bank) const;
    /// Writes at most the first 100 frequencies (kHz) as channels "00", "01", …
    /// of a user bank ("u1"…"u6", any case) on both channels of each listed
    /// receiver, each tree through the write gate, then says in `lastMessage`
    /// and a toast what was written: how many frequencies (of how many when
    /// the list was cut), the receivers that refused, and no success when
    /// none was written. Nothing at all unless the bank starts with "u" and
    /// there are frequencies.
    void writeUserBank(const QStringList& receivers, const QString& bank,
                       const QList<qint64>& frequencies) override;
    /// Switched on and online.
    [[nodiscard]] bool userBankWritable() const override;
    /// "d6000/<receiver>/rx<n>" → the receiver.
    [[nodiscard]] std::optional<QString> userBankReceiver(const QString& channelId) const override;

    // ---- links and replies -----------------------------------------------------------------
    /// Opens the receiver's link to the endpoint (replacing none that
    /// exists): its device is made when missing and every renewal falls due
    /// at the next tick.
    void openLink(const QString& receiverId, const SSCEndpoint& endpoint);
    /// Replaces how link attempts are made (nullptr: SSC over UDP).
    void setLinkFactory(LinkFactory factory);
    /// Where receivers are browsed and resolved: the browser handed here
    /// (not owned; it outlives the manager or is taken back first), else
    /// the application's (ServiceBrowser::shared()). Takes effect at the
    /// next browse or resolution.
    void setServiceBrowser(ServiceBrowser* browser) { m_serviceBrowser = browser; }
    [[nodiscard]] ServiceBrowser& serviceBrowser() const;
    /// One reply of a receiver: read into its device's record and the list
    /// republished within 80 ms. A reply for a receiver without a link, or
    /// one that is no object, changes nothing.
    void handle(const JSONValue& reply, const QString& receiverId);

    // ---- RF zones --------------------------------------------------------------------------
    /// Puts the channels into the zone (blanks around it removed), or out of
    /// any zone for an empty name; saves only a change.
    void setRFZone(const QString& zone, const QStringList& channelIds);
    /// Each zone name in use once, in natural order.
    [[nodiscard]] QStringList knownRFZones() const;

    // ---- transmitter sync ------------------------------------------------------------------
    /// The sync settings polled beyond gain and low cut, under each channel.
    [[nodiscard]] static const QList<QStringList>& syncExtraLeaves() { return D6KCodec::syncExtraLeaves(); }
    /// The transmitter values subscribed under each channel for the check.
    [[nodiscard]] static const QList<QStringList>& syncSkxLeaves() { return D6KCodec::syncSkxLeaves(); }
    /// Copies display, cable emulation, auto lock and the ignore flags of a
    /// channel's "sync_settings" into the record; unreadable ones stay.
    static void applySyncExtras(const JSONValue& settings, D6KChannel& channel)
    {
        D6KCodec::readSyncExtras(settings, channel);
    }
    /// A flag as a receiver may word it: true/false, or a number (text)
    /// whose nearest whole value is non-zero.
    [[nodiscard]] static std::optional<bool> flag(const JSONValue& value, const QString& key)
    {
        return D6KCodec::flag(value, key);
    }
    /// "<channel>: Sync OK" and the like for a status list that starts with
    /// "SyncOK" or "SyncFail"; nothing otherwise.
    [[nodiscard]] static std::optional<QString> syncResultText(const QStringList& status,
                                                               const QString& channelName)
    {
        return D6KCodec::syncResultText(status, channelName);
    }

Q_SIGNALS:
    void receiversChanged();
    void candidatesChanged();
    void selectedIdsChanged();
    void manualIPsChanged();
    void browsingChanged();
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

private:
    friend class D6KSyncNotice;
    /// What the devices hand over while they read replies and run their routine.
    class DeviceEvents;
    [[nodiscard]] static std::unique_ptr<D6KDeviceHost> makeDeviceEvents(D6000Manager& manager);

    [[nodiscard]] bool isLive() const;
    [[nodiscard]] bool plannedOnly(const QString& receiverId) const;
    [[nodiscard]] D6KDevice* deviceOf(const QString& receiverId) const;
    /// The receiver's device, made with its remembered name when missing.
    D6KDevice& deviceFor(const QString& receiverId);
    /// Opens the device's link to the endpoint.
    void link(D6KDevice& device, const SSCEndpoint& endpoint);
    void linkDropped(const QString& receiverId, DeviceLink::DropReason reason);
    /// Forgets the receiver's device with its link and live state.
    void dropDevice(const QString& receiverId);
    void loadPersisted();
    void saveRemoved();
    void startEngine();
    void stopEngine();
    void tick();
    /// The receiver list as it would be published now.
    [[nodiscard]] QList<D6KReceiver> buildReceivers() const;
    void scheduleFlush() { m_published.request(); }
    void setLastMessage(const QString& text);
    /// Ends the sweep (telling the receiver when asked) and lists the blocks to fetch.
    void finishScan(bool stopDevice, const std::optional<QString>& message);
    /// Ends the scan at once, keeping what it collected, and shows the reason.
    void failScan(const QString& message);
    void completeScan();
    /// The scan's receiver device while it has a link, or nullptr.
    [[nodiscard]] D6KDevice* scanDevice() const;
    void clearScan();
    /// Publishes the progress and, at most every 0.5 s, the live points of a block just read.
    void publishScanBlock();
    void publishScanBlock(const ScanSession& scan);
    /// Polls the receiver 0.8 s after the scan and restores the channel 1.7 s later.
    void restoreAfterScan(const ScanSession& scan);
    /// The write gate: a planned-only receiver gets the planning toast, a
    /// blocked one its reason (lastMessage and toast); otherwise the tree goes
    /// out as one datagram and the receiver is polled 0.4 s later. True when
    /// the datagram went out.
    bool write(const QString& receiverId, const JSONValue& message);
    /// Writes one value under the channel's node ("rx1"/"rx2").
    bool writeChannel(const D6KChannel& channel, const QStringList& path, const JSONValue& value);
    void saveChannelOrder(const QStringList& order);
    void setBusy(bool busy);
    void setBrowsing(bool browsing);
    QCoro::Task<> probeTarget(DeviceTarget target);
    void probeFinished();
    void repoll(const QString& id);
    void noteForeignChange(const QString& id);
    void setMeterFallback(const QString& id, bool on);

public:
    /// Raises the receiver's meter interval one step (or to atLeast) and
    /// makes the meter subscription due.
    void slowDownMeter(const QString& id, std::optional<qint64> atLeast);

private:
    // Published.
    Publisher<QList<D6KReceiver>> m_published;
    QList<D6KCandidate> m_candidates;
    QStringList m_manualIPs;
    bool m_browsing = false;
    bool m_busy = false;
    QMap<QString, QMap<QString, D6KLimit>> m_limits;
    std::optional<QString> m_lastMessage;
    QSet<QString> m_lockedIds;
    QStringList m_channelOrder;
    QSet<QString> m_meterFallbackIds;
    QList<D6KScanResult> m_scanResults;
    std::optional<QString> m_scanningReceiverId;
    int m_scanningChannel = 1;
    std::optional<double> m_scanProgress;
    BankTables m_bankTables;
    QList<ScanPoint> m_liveScanPoints;
    std::optional<std::pair<qint64, qint64>> m_liveScanRangeKHz;
    std::optional<qint64> m_liveScanPositionKHz;
    std::optional<QDateTime> m_liveScanPublished;
    QMap<QString, QString> m_rfZones;
    QSet<QString> m_removedIds;

    // Targets and discovery.
    QMap<QString, DeviceTarget> m_targets;
    /// Found target key → the address and port its probe resolved.
    QMap<QString, SSCEndpoint> m_resolved;
    QMap<QString, D6KCandidate> m_probed;
    QMap<QString, QDateTime> m_probeTime;
    QSet<QString> m_ignored;
    ServiceBrowser* m_serviceBrowser = nullptr;
    std::unique_ptr<ServiceBrowse> m_browse;
    bool m_probing = false;
    int m_probesRunning = 0;

    // Receivers and the engine.
    std::unique_ptr<D6KDeviceHost> m_events;
    /// By receiver id: every receiver that has had a link, until it leaves the selection.
    std::map<QString, std::unique_ptr<D6KDevice>> m_devices;
    QPointer<ClockTimer> m_loopTimer;
    qint64 m_tickCount = 0;
    /// Kept across reloads, so a reopened session does not repeat a notice.
    QMap<QString, QDateTime> m_lastForeignNotice;
    std::optional<ScanSession> m_scan;
    std::optional<QDateTime> m_lastSyncNotice;
    LinkFactory m_linkFactory;
    QList<std::weak_ptr<StoreLoop>> m_waits; ///< read-backs of frequency sends, cancelled with the manager
};

/// The one-line notice after a transmitter setting was stored on a receiver
/// for its next IR sync: at most one per 4 s, none when the write was refused.
class D6KSyncNotice
{
public:
    static void staged(const QString& receiverId);
};
