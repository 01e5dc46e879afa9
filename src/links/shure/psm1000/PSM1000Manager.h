#pragma once

#include "foundation/families/ForeignCarrier.h"
#include "links/family/FamilyBindingRoles.h"
#include "links/family/PlannedPlaceholders.h"
#include "links/family/kit/FamilyManagerBase.h"
#include "links/shure/common/PSMCommandKind.h"
#include "links/shure/common/PSMFound.h"
#include "links/shure/common/PSMSLPSearch.h"
#include "links/shure/common/ShureLineEngine.h"
#include "links/shure/psm1000/PSMAdapters.h"
#include "links/shure/psm1000/PSMBandRules.h"
#include "links/shure/psm1000/PSMChannelGroups.h"
#include "links/shure/psm1000/PSMChannelOrder.h"
#include "links/shure/psm1000/PSMChannelWrites.h"
#include "links/shure/psm1000/PSMConnResult.h"
#include "links/shure/psm1000/PSMCoordination.h"
#include "links/shure/psm1000/PSMDiagnostics.h"
#include "links/shure/psm1000/PSMDiscovery.h"
#include "links/shure/psm1000/PSMGroup.h"
#include "links/shure/psm1000/PSMLogLine.h"
#include "links/shure/psm1000/PSMMeterCalibration.h"
#include "links/shure/psm1000/PSMMeterSample.h"
#include "links/shure/psm1000/PSMMeters.h"
#include "links/shure/psm1000/PSMPlan.h"
#include "links/shure/psm1000/PSMRFZones.h"
#include "links/shure/psm1000/PSMStripSection.h"
#include "links/shure/psm1000/PSMSubnetScan.h"
#include "links/shure/psm1000/PSMTransmitter.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class OtherSystems;

/// The one model of the PSM 1000 family: the P10T transmitters the user
/// added ("psm1000.hosts", planned "offline-…" ones included), one
/// PSMTransmitter per host kept in step by the Shure line engine (one line
/// link per host on TCP 2202), and the transmitters as the views read them
/// (devices()). Each further role the family plays is a part of its own
/// that the manager owns and that reads the transmitters through it: the
/// SLP search and the subnet scan (PSMDiscovery, PSMSubnetScan), this
/// computer's adapters (PSMAdapters), the channel order and groups
/// (PSMChannelOrder, PSMChannelGroups), bands and RF power (PSMBandRules),
/// RF zone labels (PSMRFZones), channel writes (PSMChannelWrites), the
/// work's plan (PSMPlan), frequency coordination (PSMCoordination), meters
/// and their calibration (PSMMeters), and the connection log and tests
/// (PSMDiagnostics). The manager keeps the family's public names as
/// forwarders to them.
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
    static constexpr int kDefaultMeterRateMs = 50;
    static constexpr qint64 kMeterAdoptMs = 5000;
    static constexpr qint64 kMeterRestoreMs = 30000;

    using TuningRange = PSMBandRules::TuningRange;
    using Prober = PSMDiscovery::Prober;

    /// Reads the saved state and queues the first access check.
    PSM1000Manager();
    ~PSM1000Manager() override;

    // ---- published ------------------------------------------------------------------------
    /// The transmitters shown, in host order (rebuilt by publish()).
    [[nodiscard]] const QList<PSMDevice>& devices() const { return m_devices; }
    /// The transmitter hosts added, in order.
    [[nodiscard]] const QStringList& hosts() const { return m_placeholders.ids(); }
    [[nodiscard]] const QSet<QString>& removedHosts() const { return removedIds(); }
    [[nodiscard]] const std::optional<QString>& lastMessage() const { return m_lastMessage; }
    /// Closes the message for every view (the page's message bar).
    void clearMessage();
    /// The message for every view; changed() when it differs.
    void setLastMessage(const QString& text);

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

    // ---- transmitters ---------------------------------------------------------------------
    /// The published transmitter of a host.
    [[nodiscard]] std::optional<PSMDevice> device(const QString& host) const;
    /// The published channel with this id.
    [[nodiscard]] std::optional<PSMChannel> channel(const QString& id) const;
    /// The published channels with these ids, in device and channel order.
    [[nodiscard]] QList<PSMChannel> channels(const QSet<QString>& ids) const;
    /// The working record of a host (what the next publication shows).
    [[nodiscard]] std::optional<PSMDevice> state(const QString& host) const;
    /// The working channel with this id.
    [[nodiscard]] std::optional<PSMChannel> stateChannel(const QString& id) const;
    /// The host's transmitter; nullptr for none.
    [[nodiscard]] PSMTransmitter* transmitter(const QString& host) const;
    /// The transmitter holding the channel; nullptr for none.
    [[nodiscard]] PSMTransmitter* transmitterOfChannel(const QString& channelId) const;
    /// The host's transmitter, made when there is none.
    PSMTransmitter& transmitterFor(const QString& host);
    /// The number of the host's newest connection attempt; 0 before the first.
    [[nodiscard]] quint64 linkGeneration(const QString& host) const;
    /// The host's link is connecting or connected (not waiting for its next attempt).
    [[nodiscard]] bool hasLink(const QString& host) const;
    /// When the host's current link got ready; none while it is not.
    [[nodiscard]] std::optional<QDateTime> connectedAt(const QString& host) const;
    /// Keeps the reported name for the next start ("psm1000.names").
    static void rememberName(const QString& host, const QString& name);

    // ---- hosts and removal ----------------------------------------------------------------
    /// Adds a transmitter by address (blanks and line breaks trimmed); false
    /// for an empty text or one with a blank or "/" inside. An added host is
    /// retried at once.
    bool addHost(const QString& host);
    /// Removes one transmitter with its link, state, order, group
    /// memberships and RF-power refusal mark.
    void removeHost(const QString& host);
    /// Removes the hosts and remembers them as removed.
    void removeDevices(const QStringList& list) override;
    /// Polls every connected transmitter and retries every other at once.
    void refresh();
    void addFound(const QString& id, const QString& host, const std::optional<QString>& password) override;
    [[nodiscard]] QString addressListKey() const override { return kHostsKey; }
    [[nodiscard]] QStringList addressList() const override { return hosts(); }
    [[nodiscard]] PlannedPlaceholders& placeholders() { return m_placeholders; }
    [[nodiscard]] const PlannedPlaceholders& placeholders() const { return m_placeholders; }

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
    [[nodiscard]] quint16 port() const { return m_engine.setup().port; }
    /// Replaces the line transport of later attempts (tests); an empty one restores it.
    void setTransportFactory(ShureLineEngine::TransportFactory factory);
    /// One publish() kFlushMs after the first change; later requests within
    /// that time join it.
    void scheduleFlush();
    /// "Transmitter <host> is not connected".
    [[nodiscard]] QString notConnectedText(const QString& host) const override;

    /// Why PSM 1000 devices may not be changed now (the line engine's
    /// reason); none when the family is on and online. A family switched off
    /// reads as offline, whatever mode it keeps. In the current language.
    [[nodiscard]] static std::optional<QString> writeBlockReason(const OtherSystems& systems);
    /// The same for OtherSystems::shared().
    [[nodiscard]] static std::optional<QString> writeBlockReason();

    // ---- the parts ------------------------------------------------------------------------
    [[nodiscard]] PSMDiscovery& discovery() { return m_discovery; }
    [[nodiscard]] const PSMDiscovery& discovery() const { return m_discovery; }
    [[nodiscard]] PSMSubnetScan& subnetScan() { return m_scan; }
    [[nodiscard]] PSMChannelOrder& channelOrder() { return m_order; }
    [[nodiscard]] const PSMChannelOrder& channelOrder() const { return m_order; }
    [[nodiscard]] PSMChannelGroups& channelGroups() { return m_groups; }
    [[nodiscard]] const PSMBandRules& bandRules() const { return m_bands; }
    [[nodiscard]] PSMBandRules& bandRules() { return m_bands; }
    [[nodiscard]] PSMChannelWrites& channelWrites() { return m_writes; }
    [[nodiscard]] PSMPlan& plan() { return m_plan; }
    [[nodiscard]] const PSMPlan& plan() const { return m_plan; }
    [[nodiscard]] PSMMeters& meters() { return m_meters; }
    [[nodiscard]] PSMDiagnostics& diagnostics() { return m_diagnostics; }
    [[nodiscard]] PSMAdapters& adapters() { return m_adapters; }

    // ---- the family contract --------------------------------------------------------------
    /// The transmitters as shown (planned ones with their plan), for plan sync.
    [[nodiscard]] QList<FamilyDevice> familyDevices() const override;
    [[nodiscard]] QList<SessionDevice> sessionDevices() const override;
    void watchChanges(QObject* context, const std::function<void()>& onChange) override;
    /// "PSM 1000" and the last message; the connection log stays on the family's page.
    [[nodiscard]] QString diagnosticsName() const override { return QStringLiteral("PSM 1000"); }
    [[nodiscard]] std::optional<QString> diagnosticsMessage() const override { return m_lastMessage; }

    // Planning and coordination (PSMPlan, PSMCoordination).
    void addOfflineDevice(const QString& id, const QString& name) { m_plan.addOfflineDevice(id, name); }
    void addOfflineDevice(const SessionDevice& device) override { m_plan.addOfflineDevice(device); }
    void dropOfflineDevice(const QString& id) override { removeHost(id); }
    void publishPlanned(const QList<SessionDevice>& planned) override { m_plan.publishPlanned(planned); }
    [[nodiscard]] QList<CoordChannel> coordinationChannels() const override
    {
        return m_coordination.channels();
    }
    [[nodiscard]] QCoro::Task<DeployResult> deployFrequency(QString id, qint64 kHz) override
    {
        return m_coordination.deploy(std::move(id), kHz);
    }
    [[nodiscard]] QList<ForeignCarrier> foreignCarriers() const override
    {
        return m_coordination.foreignCarriers();
    }
    [[nodiscard]] QList<LiveChannelReading> liveChannels() const override
    {
        return m_coordination.liveChannels();
    }
    void writeChannelName(const QString& channelId, const QString& name) override
    {
        m_writes.writeChannelName(channelId, name);
    }
    void writeChannelFrequency(const QString& channelId, qint64 kHz) override
    {
        m_writes.writeChannelFrequency(channelId, kHz);
    }

    // The network search and its shares (PSMDiscovery).
    void startSearch() override { m_discovery.start(true); }
    void stopSearch() override { m_discovery.stop(true); }
    [[nodiscard]] QList<FamilySearchRow> searchRows() const override { return m_discovery.searchRows(); }
    void addSearchRow(const QString& id, const QString& password) override;
    /// A foreground share of the search (startDiscovery(true)).
    [[nodiscard]] bool takeSearchShare() override { return m_discovery.takeShare(true); }
    void releaseSearchShare() override { m_discovery.stop(true); }
    /// A planning bar's background share: true when it was counted (the
    /// family on and not offline), so that only such a start is given back.
    bool beginWaitingSearch() override { return m_discovery.takeShare(false); }
    void endWaitingSearch() override { m_discovery.stop(false); }

    // ---- the parts' names -----------------------------------------------------------------
    // Discovery (PSMDiscovery, PSMSubnetScan, PSMAdapters).
    [[nodiscard]] const QList<PSMFound>& found() const { return m_discovery.found(); }
    [[nodiscard]] bool discovering() const { return m_discovery.discovering(); }
    [[nodiscard]] int discoveryUsers() const { return m_discovery.users(); }
    [[nodiscard]] int foregroundUsers() const { return m_discovery.foregroundUsers(); }
    [[nodiscard]] QList<PSMFound> visibleFound() const { return m_discovery.visibleFound(); }
    void startDiscovery(bool foreground) { m_discovery.start(foreground); }
    void stopDiscovery(bool foreground) { m_discovery.stop(foreground); }
    bool addManual(const QString& text) { return m_discovery.addManual(text); }
    void slpReply(const QString& host, bool shure) { m_discovery.slpReply(host, shure); }
    void setProber(Prober prober) { m_discovery.setProber(std::move(prober)); }
    void setSLPDestination(const PSMSLPDestination& destination)
    {
        m_discovery.setSLPDestination(destination);
    }
    [[nodiscard]] const PSMSLPSearch* slpSearch() const { return m_discovery.slpSearch(); }
    [[nodiscard]] bool scanning() const { return m_scan.scanning(); }
    [[nodiscard]] double scanProgress() const { return m_scan.progress(); }
    [[nodiscard]] const QStringList& scanPrefixes() const { return m_scan.prefixes(); }
    [[nodiscard]] const std::optional<QString>& scanMissMessage() const { return m_scan.missMessage(); }
    void scanSubnet(bool quiet) { m_scan.start(quiet); }
    void cancelScan() { m_scan.cancel(); }
    void clearScanMiss() { m_scan.clearMiss(); }
    [[nodiscard]] QStringList localIPs() { return m_adapters.localIPs(); }
    [[nodiscard]] std::optional<QString> subnetWarning(const QString& host)
    {
        return m_adapters.subnetWarning(host);
    }

    // Order and groups (PSMChannelOrder, PSMChannelGroups).
    [[nodiscard]] const QStringList& order() const { return m_order.ids(); }
    [[nodiscard]] QList<PSMChannel> orderedChannels() const { return m_order.ordered(); }
    [[nodiscard]] const QList<PSMGroup>& groups() const { return m_groups.groups(); }
    [[nodiscard]] QList<PSMStripSection> sections() const { return m_groups.sections(); }
    [[nodiscard]] std::optional<PSMGroup> group(const QString& channelId) const
    {
        return m_groups.group(channelId);
    }
    void move(const QString& channelId, const QString& beforeId) { m_groups.move(channelId, beforeId); }
    void moveToGroup(const QString& channelId, const std::optional<QUuid>& groupId)
    {
        m_groups.moveToGroup(channelId, groupId);
    }
    void setGroup(const std::optional<QUuid>& groupId, const QStringList& channelIds)
    {
        m_groups.setGroup(groupId, channelIds);
    }
    QUuid createGroup(const QString& name, const QString& colorName, const QStringList& members)
    {
        return m_groups.create(name, colorName, members);
    }
    void updateGroup(const QUuid& groupId, const QString& name, const QString& colorName)
    {
        m_groups.update(groupId, name, colorName);
    }
    void deleteGroup(const QUuid& groupId) { m_groups.remove(groupId); }
    [[nodiscard]] QString nextGroupColor() const { return m_groups.nextColor(); }
    void saveGroups(const QList<PSMGroup>& groups) { m_groups.save(groups); }

    // Bands, RF power and zones (PSMBandRules, PSMRFZones).
    [[nodiscard]] std::optional<PSMBand> band(const QString& host) const { return m_bands.band(host); }
    [[nodiscard]] TuningRange tuningRange(const PSMChannel& channel) const
    {
        return m_bands.tuningRange(channel);
    }
    [[nodiscard]] std::optional<QString> frequencyProblem(const PSMChannel& channel, int kHz) const
    {
        return m_bands.frequencyProblem(channel, kHz);
    }
    [[nodiscard]] QList<int> rfPowerOptions(const PSMChannel& channel) const
    {
        return m_bands.rfPowerOptions(channel);
    }
    [[nodiscard]] QList<int> rfPowerOptions(const QList<PSMChannel>& channels) const
    {
        return m_bands.rfPowerOptions(channels);
    }
    [[nodiscard]] std::optional<QString> powerWarning(const PSMChannel& channel, int kHz,
                                                      std::optional<int> powerMW) const
    {
        return m_bands.powerWarning(channel, kHz, powerMW);
    }
    [[nodiscard]] const QMap<QString, QString>& manualBands() const { return m_bands.manualBands(); }
    void setManualBand(const std::optional<QString>& code, const QString& host)
    {
        m_bands.setManualBand(code, host);
    }
    [[nodiscard]] const QSet<QString>& rfPowerFixedHosts() const { return m_bands.rfPowerFixedHosts(); }
    void allowRFPower(const QStringList& hosts) { m_bands.allowRFPower(hosts); }
    [[nodiscard]] static QString rfPowerFixedText(const QString& name)
    {
        return PSMBandRules::rfPowerFixedText(name);
    }
    [[nodiscard]] const QMap<QString, QString>& rfZones() const { return m_zones.zones(); }
    void setRFZone(const QString& zone, const QStringList& channelIds) { m_zones.set(zone, channelIds); }
    [[nodiscard]] QStringList knownRFZones() const { return m_zones.known(); }

    // Writes (PSMChannelWrites).
    void setName(const PSMChannel& channel, const QString& name) { m_writes.setName(channel, name); }
    void setDeviceName(const QString& host, const QString& name) { m_writes.setDeviceName(host, name); }
    void setFrequency(const PSMChannel& channel, int kHz) { m_writes.setFrequency(channel, kHz); }
    void setGroupChannel(const PSMChannel& channel, int group, int channelNumber)
    {
        m_writes.setGroupChannel(channel, group, channelNumber);
    }
    void setRFPower(const PSMChannel& channel, int mW) { m_writes.setRFPower(channel, mW); }
    void setRFMute(const PSMChannel& channel, bool on) { m_writes.setRFMute(channel, on); }
    void setTxMode(const PSMChannel& channel, int mode) { m_writes.setTxMode(channel, mode); }
    void setLineLevel(const PSMChannel& channel, int level) { m_writes.setLineLevel(channel, level); }
    void setInputLevel(const PSMChannel& channel, int dB) { m_writes.setInputLevel(channel, dB); }
    void dismissFrequencyChange(const QString& channelId) { m_writes.dismissFrequencyChange(channelId); }
    void expectOwnFrequencyChange(const QString& channelId) { m_writes.expectOwnFrequencyChange(channelId); }

    // Meters (PSMMeters).
    [[nodiscard]] const std::optional<PSMMeterCalibration>& calibration() const
    {
        return m_meters.calibration();
    }
    void setCalibration(const std::optional<PSMMeterCalibration>& calibration)
    {
        m_meters.setCalibration(calibration);
    }
    [[nodiscard]] std::optional<double> movingAverage(const QString& channelId, QStringView side,
                                                      const QDateTime& now) const
    {
        return m_meters.movingAverage(channelId, side, now);
    }
    [[nodiscard]] std::optional<double> meterDisplay(const PSMChannel& channel, QStringView side) const
    {
        return m_meters.display(channel, side);
    }
    [[nodiscard]] std::optional<double> meterLevel(std::optional<double> raw) const
    {
        return m_meters.level(raw);
    }
    [[nodiscard]] bool meterClip(std::optional<double> raw) const { return m_meters.clip(raw); }
    [[nodiscard]] QString meterTip(const PSMChannel& channel) const { return m_meters.tip(channel); }
    [[nodiscard]] std::optional<double> recentRawAverage(const QString& channelId, double seconds) const
    {
        return m_meters.recentRawAverage(channelId, seconds);
    }
    [[nodiscard]] QList<PSMMeterSample> meterHistory(const QString& channelId, double seconds) const
    {
        return m_meters.history(channelId, seconds);
    }
    [[nodiscard]] QString meterSamplesText(const std::optional<QString>& channelId) const
    {
        return m_meters.samplesText(channelId);
    }
    [[nodiscard]] int meterSamplesCount(const std::optional<QString>& channelId) const
    {
        return m_meters.samplesCount(channelId);
    }
    void resetRawMax() { m_meters.resetRawMax(); }
    [[nodiscard]] double rawMaxEver() const { return m_meters.rawMaxEver(); }
    [[nodiscard]] const QList<PSMMeterSample>& samples() const { return m_meters.samples(); }

    // The connection log and tests (PSMDiagnostics).
    /// Appends a log line ("→" sent, "←" received, "•" event, "!" notice);
    /// the newest PSMDiagnostics::kLogLimit lines are kept.
    void addLog(const QString& host, const QString& dir, const QString& text);
    [[nodiscard]] const QList<PSMLogLine>& log() const { return m_diagnostics.log(); }
    [[nodiscard]] QString logText() const { return m_diagnostics.logText(); }
    [[nodiscard]] static QString logLineText(const PSMLogLine& line)
    {
        return PSMDiagnostics::lineText(line);
    }
    /// Empties the log and publishes at once (the test results stay).
    void clearLog();
    [[nodiscard]] const QMap<QString, PSMConnResult>& tests() const { return m_diagnostics.tests(); }
    void runConnectionTests() { m_diagnostics.runTests(); }
    void runConnectionTest(const QString& host) { m_diagnostics.runTest(host); }
    void testFinished(const QString& host, const PSMConnResult& result)
    {
        m_diagnostics.testFinished(host, result);
    }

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
    void publishLines() override { publish(); }

    /// Reads the saved lists again.
    void readDefaults();
    void recreateUnits();
    void checkMeterRate(PSMTransmitter& tx, std::optional<int> rate, const QDateTime& now);

    // the saved hosts, planned ones included, and a transmitter per host
    PlannedPlaceholders m_placeholders{kHostsKey};
    ShureLineEngine m_engine;
    QHash<QString, std::shared_ptr<PSMTransmitter>> m_units;
    // published
    QList<PSMDevice> m_devices;
    std::optional<QString> m_lastMessage;

    // the parts, each reading the transmitters through the manager
    PSMDiagnostics m_diagnostics{*this};
    PSMMeters m_meters{*this};
    PSMAdapters m_adapters;
    PSMDiscovery m_discovery{*this};
    PSMSubnetScan m_scan{*this};
    PSMChannelOrder m_order{*this};
    PSMChannelGroups m_groups{*this};
    PSMBandRules m_bands{*this};
    PSMRFZones m_zones{*this};
    PSMChannelWrites m_writes{*this};
    PSMPlan m_plan{*this};
    PSMCoordination m_coordination{*this};
};
