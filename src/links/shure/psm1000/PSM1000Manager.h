#pragma once

#include "foundation/families/ForeignCarrier.h"
#include "foundation/net/NetworkAdapter.h"
#include "links/family/FamilyBindingRoles.h"
#include "links/family/PlannedPlaceholders.h"
#include "links/family/kit/FamilyManagerBase.h"
#include "links/shure/common/PSMCommandKind.h"
#include "links/shure/common/PSMFound.h"
#include "links/shure/common/PSMSLPSearch.h"
#include "links/shure/common/ShureLineEngine.h"
#include "links/shure/psm1000/PSMBand.h"
#include "links/shure/psm1000/PSMConnResult.h"
#include "links/shure/psm1000/PSMGroup.h"
#include "links/shure/psm1000/PSMLogLine.h"
#include "links/shure/psm1000/PSMMeterCalibration.h"
#include "links/shure/psm1000/PSMMeterSample.h"
#include "links/shure/psm1000/PSMStripSection.h"
#include "links/shure/psm1000/PSMTransmitter.h"
#include "platform/Clock.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class OtherSystems;
class PSMSLPSearch;
struct PSMScanRun;
struct PSMMeterReading;
struct PSMReport;
class StoreLoop;

/// The one model of the PSM 1000 family: the P10T transmitters the user
/// added ("psm1000.hosts"), their channels and the page's state, kept in
/// step with the transmitters by the Shure line engine (one line link per
/// host on TCP 2202) and one PSMTransmitter per host.
///
/// Engine: while the family is switched on and not offline (viewed or not),
/// tick() runs once a second on the shared Clock. It connects hosts without
/// a link (back-off 2, 4, 8, 16, then 30 s, counted afresh once a link gets
/// ready), polls every channel value every 5 s, drops a transmitter silent
/// for more than 20 s after its link got ready, switches the meter stream
/// with the viewer count and blanks meters older than 2 s. Each message is
/// read by PSM1000Codec; the published fields change at most once per
/// 120 ms (scheduleFlush()), and changed() is emitted only when something
/// did.
///
///     PSM1000Manager& psm = PSM1000Manager::shared();
///     QObject::connect(&psm, &PSM1000Manager::changed, view, [&] { view->show(psm.devices()); });
///     psm.send(PSMCommandKind::write, host, PSMCommand::set(1, "RF_MUTE", "ON"));
///
/// Planned transmitters ("offline-…" hosts) never connect; a transmitter
/// that is not connected shows the open work's plan (publishPlanned()).
/// One process-wide instance (SharedInstance, reset in tests). GUI thread.
class PSM1000Manager final : public FamilyManagerBase,
                             public FamilyPlanningRole,
                             public FamilyCoordinationRole,
                             public FamilyCarriersRole,
                             public FamilyRemovalRole,
                             public FamilySearchRole,
                             public FamilyDiagnosticsRole,
                             public FamilySearchShareRole,
                             private ShureLineFamily
{
    Q_OBJECT
public:
    static PSM1000Manager& shared();

    static inline const QString kHostsKey = QStringLiteral("psm1000.hosts");
    static inline const QString kRemovedKey = QStringLiteral("psm1000.removed");
    static inline const QString kOrderKey = QStringLiteral("psm1000.order");
    static inline const QString kGroupsKey = QStringLiteral("psm1000.groups");
    static inline const QString kNamesKey = QStringLiteral("psm1000.names");
    static inline const QString kBandsKey = QStringLiteral("psm1000.bands");
    static inline const QString kZonesKey = QStringLiteral("psm1000.rfZones");
    static inline const QString kRFPowerFixedKey = QStringLiteral("psm1000.rfPowerFixed");
    static inline const QString kRawMaxKey = QStringLiteral("psm1000.meterRawMax");
    /// NetworkStats target of every PSM 1000 connection.
    static inline const QString kStatsTarget = QStringLiteral("PSM 1000");

    static constexpr quint16 kPort = 2202;
    static constexpr qint64 kTickMs = 1000;
    static constexpr qint64 kFlushMs = 120;
    static constexpr qint64 kPollIntervalMs = 5000;
    static constexpr qint64 kSilenceMs = 20000;
    static constexpr qint64 kMeterStaleMs = 2000;
    /// The waits after 1, 2, 3, 4, 5 and more failures in a row.
    static inline const QList<qint64> kBackoffMs{2000, 4000, 8000, 16000, 30000};
    static constexpr int kLogLimit = 200;
    static constexpr int kSampleLimit = 3000;
    static constexpr int kDefaultMeterRateMs = 50;
    static constexpr qint64 kMeterAdoptMs = 5000;
    static constexpr qint64 kMeterRestoreMs = 30000;
    static constexpr qint64 kMovingAverageMs = 300;
    static constexpr qint64 kOwnFrequencyWindowMs = 5000;
    /// Raw meter values are read as a 24-bit linear amplitude.
    static constexpr double kMeterFullScale = 8388608.0;

    /// Reads the saved state and queues the first access check.
    PSM1000Manager();
    ~PSM1000Manager() override;

    // ---- published ------------------------------------------------------------------------
    /// The transmitters shown, in host order (rebuilt by publish()).
    [[nodiscard]] const QList<PSMDevice>& devices() const { return m_devices; }
    /// The transmitter hosts added, in order.
    [[nodiscard]] const QStringList& hosts() const { return m_placeholders.ids(); }
    [[nodiscard]] const QList<PSMFound>& found() const { return m_found; }
    [[nodiscard]] bool scanning() const { return m_scanning; }
    [[nodiscard]] double scanProgress() const { return m_scanProgress; }
    [[nodiscard]] bool discovering() const { return m_discovering; }
    [[nodiscard]] const QStringList& order() const { return m_order; }
    [[nodiscard]] const QList<PSMGroup>& groups() const { return m_groups; }
    [[nodiscard]] const std::optional<QString>& lastMessage() const { return m_lastMessage; }
    /// Closes the message for every view (the page's message bar).
    void clearMessage();
    [[nodiscard]] const std::optional<PSMMeterCalibration>& calibration() const { return m_calibration; }
    /// The connection log as last published, oldest first.
    [[nodiscard]] const QList<PSMLogLine>& log() const { return m_log; }
    [[nodiscard]] const QMap<QString, PSMConnResult>& tests() const { return m_tests; }
    [[nodiscard]] const QSet<QString>& removedHosts() const { return m_removedHosts; }
    [[nodiscard]] const QMap<QString, QString>& rfZones() const { return m_rfZones; }
    [[nodiscard]] const QMap<QString, QString>& manualBands() const { return m_manualBands; }
    [[nodiscard]] const QSet<QString>& rfPowerFixedHosts() const { return m_rfPowerFixedHosts; }
    /// The transmitters may be sent RF power again ("Try again"); the rest
    /// of the refusals stay saved under "psm1000.rfPowerFixed".
    void allowRFPower(const QStringList& hosts);

    /// Rebuilds devices() from the working records (a transmitter that is
    /// not connected with the plan laid over it), saves a grown raw maximum
    /// and publishes the log; emits changed() only when something changed.
    void publish();
    /// Follows the family's switch and mode: the engine runs while it is on
    /// and not offline (stopping it ends all network work of the family; the
    /// last known values stay, marked not connected, meters blanked). Then
    /// publishes.
    void accessChanged() override;
    /// Re-reads the saved lists (not the RF-power, raw-maximum and
    /// calibration keys), forgets the working state and restarts.
    void reloadFromDefaults() override;

    // ---- hosts ----------------------------------------------------------------------------
    static constexpr qint64 kAdapterCacheMs = 5000;
    /// The IPv4 addresses of this computer's usable adapters (read at most
    /// once per kAdapterCacheMs), in adapter order.
    [[nodiscard]] QStringList localIPs();
    /// Why a transmitter at this address may be unreachable: it lies in
    /// none of this computer's subnets. None for such a host, a text that
    /// is no dotted IPv4 address, or no adapter up.
    [[nodiscard]] std::optional<QString> subnetWarning(const QString& host);
    /// Adds a transmitter by address (blanks and line breaks trimmed); false
    /// for an empty text or one with a blank or "/" inside. An added host is
    /// retried at once.
    bool addHost(const QString& host);
    /// Removes one transmitter with its link, state, order, group
    /// memberships and RF-power refusal mark.
    void removeHost(const QString& host);
    /// Removes the hosts and remembers them as removed.
    void removeDevices(const QStringList& list) override;
    /// "PSM 1000" and the last message; the connection log stays on the family's page.
    [[nodiscard]] QString diagnosticsName() const override { return QStringLiteral("PSM 1000"); }
    [[nodiscard]] std::optional<QString> diagnosticsMessage() const override { return m_lastMessage; }
    /// Polls every connected transmitter and retries every other at once.
    void refresh();
    void addFound(const QString& id, const QString& host, const std::optional<QString>& password) override;
    void publishPlanned(const QList<SessionDevice>& planned) override;
    [[nodiscard]] const std::optional<QString>& scanMissMessage() const { return m_scanMissMessage; }
    /// Withdraws the "nothing found" report while it is still shown.
    void clearScanMiss();
    /// Publishes and stores the groups ("psm1000.groups").
    void saveGroups(const QList<PSMGroup>& groups);

    // ---- writes ---------------------------------------------------------------------------
    static constexpr int kMinKHz = 470000;
    static constexpr int kMaxKHz = 960000;
    static constexpr int kStepKHz = 25;
    static constexpr int kUnknownBandWindowKHz = 36000;
    static constexpr int kMaxNameLength = 8;
    static constexpr qint64 kReadBackMs = 3000;

    /// The frequency window offered for a channel; `known` when a band gives it.
    struct TuningRange
    {
        int minKHz = kMinKHz;
        int maxKHz = kMaxKHz;
        bool known = false;
        friend bool operator==(const TuningRange&, const TuningRange&) = default;
    };

    /// Channel name: braces and angle brackets removed, at most 8 characters
    /// (a toast says so); a planned-only transmitter's name goes to the plan.
    void setName(const PSMChannel& channel, const QString& name);
    /// The transmitter's DEVICE_NAME, cleaned and cut like a channel name, silently.
    void setDeviceName(const QString& host, const QString& name);
    /// Why the frequency cannot be set on the channel; none when it can.
    [[nodiscard]] std::optional<QString> frequencyProblem(const PSMChannel& channel, int kHz) const;
    void setFrequency(const PSMChannel& channel, int kHz);
    /// Group and channel 1…99 each; 3 s later checks that the transmitter took them.
    void setGroupChannel(const PSMChannel& channel, int group, int channelNumber);
    /// A power the band allows; 3 s later a transmitter still at another
    /// power is marked as refusing RF power writes ("psm1000.rfPowerFixed").
    void setRFPower(const PSMChannel& channel, int mW);
    void setRFMute(const PSMChannel& channel, bool on);
    /// Modes 1, 2 and 3 only; others are ignored.
    void setTxMode(const PSMChannel& channel, int mode);
    /// Levels 0 and 1 only; others are ignored.
    void setLineLevel(const PSMChannel& channel, int level);
    /// Clamped to −67…0 dB.
    void setInputLevel(const PSMChannel& channel, int dB);
    /// The band chosen by hand when the table knows it, else the reported one.
    [[nodiscard]] std::optional<PSMBand> band(const QString& host) const;
    [[nodiscard]] TuningRange tuningRange(const PSMChannel& channel) const;
    /// The powers the channel's band allows at its frequency (10/50/100
    /// without a band), plus its current power when that is outside them.
    [[nodiscard]] QList<int> rfPowerOptions(const PSMChannel& channel) const;
    /// The powers every listed channel allows; 10/50/100 for none.
    [[nodiscard]] QList<int> rfPowerOptions(const QList<PSMChannel>& channels) const;
    [[nodiscard]] std::optional<QString> powerWarning(const PSMChannel& channel, int kHz,
                                                      std::optional<int> powerMW) const;
    /// The published channel with this id.
    [[nodiscard]] std::optional<PSMChannel> channel(const QString& id) const;
    /// The published channels with these ids, in device and channel order.
    [[nodiscard]] QList<PSMChannel> channels(const QSet<QString>& ids) const;
    /// Sets (blank: removes) the user's RF zone label of the channels.
    void setRFZone(const QString& zone, const QStringList& channelIds);
    [[nodiscard]] QStringList knownRFZones() const;
    /// The band code chosen by hand for a transmitter; none or empty removes it.
    void setManualBand(const std::optional<QString>& code, const QString& host);
    void writeChannelName(const QString& channelId, const QString& name) override;
    void writeChannelFrequency(const QString& channelId, qint64 kHz) override;

    // ---- engine ---------------------------------------------------------------------------
    /// One engine step; nothing while the family is off or offline.
    void tick();
    /// Asks for every channel value of the host (18 requests).
    void poll(const QString& host);
    /// Sends one command (without brackets) through the access gate; true
    /// when it was handed to the link. A refused write says why in
    /// lastMessage() (and a toast in view only).
    bool send(PSMCommandKind kind, const QString& host, const QString& text);
    /// The port the links and connection tests use (2202; tests point it at
    /// their simulator).
    void setPort(quint16 port);
    /// Replaces the line transport of later attempts (tests); an empty one restores it.
    void setTransportFactory(ShureLineEngine::TransportFactory factory);

    // ---- connection log and publication ---------------------------------------------------
    /// Appends a log line ("→" sent, "←" received, "•" event, "!" notice);
    /// the newest kLogLimit lines are kept.
    void addLog(const QString& host, const QString& dir, const QString& text);
    /// "HH:mm:ss.SSS  host  dir text" per line, oldest first, LF between.
    [[nodiscard]] QString logText() const;
    /// One log line as the log sheet shows and copies it: "HH:mm:ss.zzz  host  dir text".
    [[nodiscard]] static QString logLineText(const PSMLogLine& line);
    /// Empties the log and publishes at once (the test results stay).
    void clearLog();
    /// One publish() kFlushMs after the first change; later requests within
    /// that time join it.
    void scheduleFlush();

    // ---- replies and meters ---------------------------------------------------------------
    /// The mean raw value of one input over the last kMovingAverageMs.
    [[nodiscard]] std::optional<double> movingAverage(const QString& channelId, QStringView side,
                                                      const QDateTime& now) const;
    /// Keeps the reported name for the next start ("psm1000.names").
    static void rememberName(const QString& host, const QString& name);
    /// Clears a channel's frequency-change notice and publishes at once.
    void dismissFrequencyChange(const QString& channelId);
    /// A frequency this application sends to the channel is expected for
    /// kOwnFrequencyWindowMs: a report of it raises no changed-elsewhere notice.
    void expectOwnFrequencyChange(const QString& channelId);

    void runConnectionTests();
    void runConnectionTest(const QString& host);
    void testFinished(const QString& host, const PSMConnResult& result);

    /// The level to draw for input "L" or "R": calibrated dB, else dBFS.
    [[nodiscard]] std::optional<double> meterDisplay(const PSMChannel& channel, QStringView side) const;
    /// The level of one raw reading by the same rule; none for an absent or non-finite one.
    [[nodiscard]] std::optional<double> meterLevel(std::optional<double> raw) const;
    /// The raw value is at the top of the scale (the red dot).
    [[nodiscard]] bool meterClip(std::optional<double> raw) const;
    [[nodiscard]] QString meterTip(const PSMChannel& channel) const;
    [[nodiscard]] std::optional<double> recentRawAverage(const QString& channelId, double seconds) const;
    /// The channel's samples (both sides) of the last seconds, oldest first.
    [[nodiscard]] QList<PSMMeterSample> meterHistory(const QString& channelId, double seconds) const;
    /// Sets or clears the calibration; one outside the limits becomes none.
    void setCalibration(const std::optional<PSMMeterCalibration>& calibration);
    /// The samples of one channel (all for none), tab-separated with a header.
    [[nodiscard]] QString meterSamplesText(const std::optional<QString>& channelId) const;
    [[nodiscard]] int meterSamplesCount(const std::optional<QString>& channelId) const;
    /// The highest raw value seen goes back to 0, saved at the next publication.
    void resetRawMax();
    [[nodiscard]] double rawMaxEver() const { return m_rawMaxEver; }
    [[nodiscard]] const QList<PSMMeterSample>& samples() const { return m_samples; }

    /// The working record of a host (what the next publication shows).
    [[nodiscard]] std::optional<PSMDevice> state(const QString& host) const;
    /// The number of the host's newest connection attempt; 0 before the first.
    [[nodiscard]] quint64 linkGeneration(const QString& host) const;
    /// The host's link is connecting or connected (not waiting for its next attempt).
    [[nodiscard]] bool hasLink(const QString& host) const;
    /// When the host's current link got ready; none while it is not.
    [[nodiscard]] std::optional<QDateTime> connectedAt(const QString& host) const;

    // ---- discovery ------------------------------------------------------------------------
    static constexpr int kMaxProbesInFlight = 32;
    static constexpr qint64 kFirstScanDelayMs = 4000;
    static constexpr qint64 kForegroundScanDelayMs = 500;
    static constexpr qint64 kNextScanDelayMs = 60000;

    /// Probes one host for a P10T; `done` runs once unless `context` goes first.
    using Prober = std::function<void(const QString& host, QObject* context,
                                      std::function<void(std::optional<PSMFound>)> done)>;
    /// Replaces the TCP 2202 probe (tests); an empty one restores it.
    void setProber(Prober prober);
    /// Where the SLP search sends (tests point it at loopback).
    void setSLPDestination(const PSMSLPDestination& destination) { m_slpDestination = destination; }

    /// A view starts using discovery; counted, and paired with
    /// stopDiscovery() of the same `foreground`. The first starts the SLP
    /// search and, 4 s later, a scan of the private /24 networks (again 60 s
    /// after each scan). A foreground start brings a due scan forward.
    void startDiscovery(bool foreground);
    void stopDiscovery(bool foreground);
    /// One scan of the private /24 networks; a quiet one does not report
    /// that it found nothing.
    void scanSubnet(bool quiet);
    void cancelScan();
    /// The results to offer: all but failed probes that neither mentioned
    /// Shure nor are added.
    [[nodiscard]] QList<PSMFound> visibleFound() const;
    /// Adds a typed address (as addHost()) and probes it for its name.
    bool addManual(const QString& text);
    [[nodiscard]] int discoveryUsers() const { return m_discoveryUsers; }
    /// A planning bar's background share of discovery: true when it was
    /// counted (the family on and not offline), so that only such a start
    /// is given back and another user's share is never taken.
    bool beginWaitingSearch() override
    {
        const int before = m_discoveryUsers;
        startDiscovery(false);
        return m_discoveryUsers > before;
    }
    void endWaitingSearch() override { stopDiscovery(false); }
    [[nodiscard]] int foregroundUsers() const { return m_foregroundUsers; }
    [[nodiscard]] const QStringList& scanPrefixes() const { return m_scanPrefixes; }
    /// The running SLP search (tests read its sources and own addresses).
    [[nodiscard]] const PSMSLPSearch* slpSearch() const { return m_slp.get(); }
    /// A reply of the SLP search, on the GUI thread.
    void slpReply(const QString& host, bool shure);

    // ---- order and groups -----------------------------------------------------------------
    /// Every channel in the user's order; channels not in it follow in
    /// device and channel order.
    [[nodiscard]] QList<PSMChannel> orderedChannels() const;
    /// The page's sections: one per group (in group order, channels in the
    /// user's order), then "ungrouped" unless it is empty while groups exist.
    [[nodiscard]] QList<PSMStripSection> sections() const;
    [[nodiscard]] std::optional<PSMDevice> device(const QString& host) const;
    /// The first group holding the channel.
    [[nodiscard]] std::optional<PSMGroup> group(const QString& channelId) const;
    /// Drags a channel in front of another; it joins that channel's group.
    void move(const QString& channelId, const QString& beforeId);
    /// Drops a channel on a section (none: ungrouped); it goes last.
    void moveToGroup(const QString& channelId, const std::optional<QUuid>& groupId);
    /// Puts the channels into the group, or into none (an unknown id: none).
    void setGroup(const std::optional<QUuid>& groupId, const QStringList& channelIds);
    /// A new last group; its members leave their groups. Returns its id.
    QUuid createGroup(const QString& name, const QString& colorName, const QStringList& members);
    void updateGroup(const QUuid& groupId, const QString& name, const QString& colorName);
    void deleteGroup(const QUuid& groupId);
    /// The first palette colour no group uses; "blue" when all are used.
    [[nodiscard]] QString nextGroupColor() const;

    // ---- planning and coordination --------------------------------------------------------
    static constexpr int kConfirmAttempts = 30;
    static constexpr qint64 kConfirmIntervalMs = 100;

    /// A planned transmitter (id "offline-…"); nothing when the id is held.
    void addOfflineDevice(const QString& id, const QString& name);
    void addOfflineDevice(const SessionDevice& device) override;
    void dropOfflineDevice(const QString& id) override { removeHost(id); }
    /// Every channel in the user's order, writable only while the family is
    /// online and the transmitter answered within the last 20 s.
    [[nodiscard]] QList<CoordChannel> coordinationChannels() const override;
    /// Sends the frequency and waits up to 3 s for the transmitter's report.
    [[nodiscard]] QCoro::Task<DeployResult> deployFrequency(QString id, qint64 kHz) override;
    /// The last known frequencies of the added transmitters.
    [[nodiscard]] QList<ForeignCarrier> foreignCarriers() const override;
    [[nodiscard]] QList<LiveChannelReading> liveChannels() const override;
    /// The transmitters as shown (planned ones with their plan), for plan sync.
    [[nodiscard]] QList<FamilyDevice> familyDevices() const override;
    // ---- the network search (family contract) ----------------------------------------------
    void watchChanges(QObject* context, const std::function<void()>& onChange) override;
    void startSearch() override;
    void stopSearch() override;
    /// A foreground share of the search (startDiscovery(true)).
    [[nodiscard]] bool takeSearchShare() override;
    void releaseSearchShare() override { stopDiscovery(true); }
    [[nodiscard]] QList<FamilySearchRow> searchRows() const override;
    void addSearchRow(const QString& id, const QString& password) override;
    [[nodiscard]] QList<SessionDevice> sessionDevices() const override;
    [[nodiscard]] QString addressListKey() const override { return kHostsKey; }
    [[nodiscard]] QStringList addressList() const override { return hosts(); }

    /// Why PSM 1000 devices may not be changed now (the line engine's
    /// reason); none when the family is on and online. A family switched off
    /// reads as offline, whatever mode it keeps. In the current language.
    [[nodiscard]] static std::optional<QString> writeBlockReason(const OtherSystems& systems);
    /// The same for OtherSystems::shared().
    [[nodiscard]] static std::optional<QString> writeBlockReason();

    /// "<name>: the transmitter does not allow changing RF power over the
    /// network – change it on the front panel (or in WWB)".
    [[nodiscard]] static QString rfPowerFixedText(const QString& name);

Q_SIGNALS:
    /// A published field changed.
    void changed();

protected:
    void viewersChanged(int previous, int now) override;
    void engineStopped() override;
    void engineTick() override { tick(); }

private:
    // The line engine's view of the family.
    [[nodiscard]] QList<ShureLineUnit*> lineUnits() override;
    [[nodiscard]] ShureLineUnit* lineUnit(const QString& host) override;
    [[nodiscard]] QStringList readyRequests(const ShureLineUnit& unit) const override;
    [[nodiscard]] QStringList pollRequests(const ShureLineUnit& unit) const override;
    [[nodiscard]] QStringList meterRequests(const ShureLineUnit& unit, int rateMs) const override;
    void lineReady(ShureLineUnit& unit) override;
    void lineMessage(ShureLineUnit& unit, const QString& text) override;
    void lineDropped(ShureLineUnit& unit, DeviceLink::DropReason reason, const QString& text) override;
    void lineLog(const QString& host, const QString& dir, const QString& text) override
    {
        addLog(host, dir, text);
    }
    void writeRefused(const QString& text, bool toast) override;
    [[nodiscard]] QString notConnectedText(const QString& host) const override;
    void publishLines() override { publish(); }

    void readDefaults();
    void recreateUnits();
    /// The host's transmitter, made when there is none.
    PSMTransmitter& unit(const QString& host);
    [[nodiscard]] PSMTransmitter* findUnit(const QString& host) const;
    /// The transmitter holding the channel; nullptr for none.
    [[nodiscard]] PSMTransmitter* unitOfChannel(const QString& channelId) const;
    void setLastMessage(const QString& text);
    void checkMeterRate(PSMTransmitter& tx, std::optional<int> rate, const QDateTime& now);
    void applyMeterSample(PSMChannel& channel, const PSMMeterReading& reading, const QDateTime& now);
    /// Writes `value` to the key of a channel (none: device-wide) and reads
    /// it back; false when the write was refused (nothing sent).
    bool write(const QString& host, std::optional<int> channel, const QString& key, const QString& value,
               const QStringList& readBackKeys);
    void applyPlan(PSMDevice& device) const;
    [[nodiscard]] QList<NetworkAdapterInfo> localAdapters();
    void saveRemoved() const;
    [[nodiscard]] std::optional<PSMChannel> stateChannel(const QString& id) const;
    [[nodiscard]] QList<int> allowedPowers(const PSMChannel& channel) const;
    void markRFPowerFixed(const QString& host);
    void groupChannelReadBack(const QString& channelId, const QString& name, int group, int channelNumber);
    void rfPowerReadBack(const QString& channelId, const QString& name, int requested);
    /// Shows a write's refusal: lastMessage() and a toast.
    void refuse(const QString& text);
    [[nodiscard]] bool plannedOnly(const QString& host) const;
    /// The plan's product of a transmitter, else "P10T".
    [[nodiscard]] QString product(const QString& host) const;
    /// Connected and heard within kSilenceMs.
    [[nodiscard]] bool fresh(const QString& host) const;
    void probe(const QString& host, QObject* context, std::function<void(std::optional<PSMFound>)> done);
    void endDiscovery();
    void scheduleFallback(qint64 ms);
    void fallbackScan();
    [[nodiscard]] PSMFound* foundEntry(const QString& host);
    void slpProbeDone(const QString& host, const std::optional<PSMFound>& result);
    [[nodiscard]] QStringList scanTargets(QStringList* prefixes);
    void startScanProbe(QObject* task, const std::shared_ptr<PSMScanRun>& run);
    void scanHit(const PSMFound& hit);
    void scanFinished(int hits);
    [[nodiscard]] QStringList fullOrder() const;
    void storeOrder(const QStringList& order);
    /// Writes a name and/or frequency into the plan when the transmitter is
    /// planned only; true when it did.
    bool setPlanned(const PSMChannel& channel, const std::optional<QString>& name, std::optional<int> kHz);

    // published
    QList<PSMDevice> m_devices;
    QList<PSMFound> m_found;
    bool m_scanning = false;
    double m_scanProgress = 0;
    QStringList m_order;
    QList<PSMGroup> m_groups;
    std::optional<QString> m_lastMessage;
    bool m_discovering = false;
    std::optional<PSMMeterCalibration> m_calibration;
    QList<PSMLogLine> m_log;
    QMap<QString, PSMConnResult> m_tests;
    QSet<QString> m_removedHosts;
    QMap<QString, QString> m_rfZones;
    QMap<QString, QString> m_manualBands;
    QSet<QString> m_rfPowerFixedHosts;

    // engine: the saved hosts, planned ones included, and a transmitter per host
    PlannedPlaceholders m_placeholders{kHostsKey};
    ShureLineEngine m_engine;
    QHash<QString, std::shared_ptr<PSMTransmitter>> m_units;

    // log and publication
    QList<PSMLogLine> m_logBuffer;
    qint64 m_logSeq = 0;
    bool m_logDirty = false;

    // replies and meters
    QList<PSMMeterSample> m_samples;
    double m_rawMaxEver = 0;
    bool m_rawMaxDirty = false;

    /// The open work's plan of this family, by device id (first wins).
    QHash<QString, SessionDevice> m_plan;

    // hosts
    QList<NetworkAdapterInfo> m_adapterCache;
    std::optional<qint64> m_adapterCacheAt;
    std::optional<QString> m_scanMissMessage;

    // discovery
    Prober m_prober;
    PSMSLPDestination m_slpDestination;
    std::unique_ptr<PSMSLPSearch> m_slp;
    QPointer<ClockTimer> m_fallbackTimer;
    QPointer<QObject> m_scanTask;
    bool m_scanQuiet = false;
    QStringList m_scanPrefixes;
    int m_discoveryUsers = 0;
    int m_foregroundUsers = 0;

    // coordination
    QList<std::weak_ptr<StoreLoop>> m_waits;
};
