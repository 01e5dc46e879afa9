#pragma once

#include "links/family/PlannedPlaceholders.h"
#include "links/family/kit/DeviceRemoval.h"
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
/// (devices()). Everything else is a part the manager owns and that reads
/// the transmitters through it, reached through its accessor: the SLP
/// search with the network search role and its shares (discovery()), the
/// subnet scan (subnetScan()), this computer's adapters (adapters()), the
/// channel order and groups (channelOrder(), channelGroups()), bands and RF
/// power (bandRules()), RF zone labels (zones()), channel writes
/// (channelWrites()), the work's plan and the planning role (plan()),
/// frequency coordination and the carriers (coordination()), meters and
/// their calibration (meters()), the connection log, tests and the
/// diagnostics role (diagnostics()) and removal (removal()). The registry
/// hands out the parts that play a role (roleParts()).
///
/// Engine: while the family is switched on and not offline (viewed or not),
/// tick() runs once a second on the shared Clock. It connects hosts without
/// a link (back-off 2, 4, 8, 16, then 30 s, counted afresh once a link gets
/// ready), polls every channel value every 5 s, drops a transmitter silent
/// for more than 20 s after its link got ready, switches the meter stream
/// with the viewer count and blanks meters older than 2 s. Each message is
/// read by PSM1000Codec; the published fields change at most once per
/// 120 ms (engine().requestPublish()), and changed() is emitted only when something
/// did.
///
///     PSM1000Manager& psm = PSM1000Manager::shared();
///     QObject::connect(&psm, &PSM1000Manager::changed, view, [&] { view->show(psm.devices()); });
///     psm.channelWrites().setRFMute(*psm.channel(id), true);
///
/// Planned transmitters ("offline-…" hosts) never connect; a transmitter
/// that is not connected shows the open work's plan (PSMPlan::publishPlanned()).
/// One process-wide instance (SharedInstance, reset in tests). GUI thread.
class PSM1000Manager final : public FamilyManagerBase, private ShureLineFamily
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

    /// Reads the saved state and queues the first access check.
    PSM1000Manager();
    ~PSM1000Manager() override;

    // ---- published ------------------------------------------------------------------------
    /// The transmitters shown, in host order (rebuilt by publish()).
    [[nodiscard]] const QList<PSMDevice>& devices() const { return m_devices; }
    /// The transmitter hosts added, in order.
    [[nodiscard]] const QStringList& hosts() const { return m_placeholders.ids(); }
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

    // ---- hosts ----------------------------------------------------------------------------
    /// Adds a transmitter by address (blanks and line breaks trimmed); false
    /// for an empty text or one with a blank or "/" inside. An added host is
    /// retried at once.
    bool addHost(const QString& host);
    /// Removes one transmitter with its link, state, order, group
    /// memberships and RF-power refusal mark.
    void removeHost(const QString& host);
    /// Polls every connected transmitter and retries every other at once.
    void refresh();
    [[nodiscard]] PlannedPlaceholders& placeholders() { return m_placeholders; }
    [[nodiscard]] const PlannedPlaceholders& placeholders() const { return m_placeholders; }

    // ---- engine ---------------------------------------------------------------------------
    /// One engine step; nothing while the family is off or offline.
    void tick();
    /// Asks for every channel value of the host (18 requests).
    void poll(const QString& host);
    /// "Transmitter <host> is not connected".
    [[nodiscard]] QString notConnectedText(const QString& host) const override;

    /// Why PSM 1000 devices may not be changed now (the line engine's
    /// reason); none when the family is on and online. A family switched off
    /// reads as offline, whatever mode it keeps. In the current language.
    [[nodiscard]] static std::optional<QString> writeBlockReason(const OtherSystems& systems);
    /// The same for OtherSystems::shared().
    [[nodiscard]] static std::optional<QString> writeBlockReason();

    // ---- the parts ------------------------------------------------------------------------
    /// The line engine: every command goes through its access gate (send();
    /// a refused write says why in lastMessage(), and a toast in view only),
    /// a changed record asks for the publication kFlushMs later
    /// (requestPublish()), and the links and connection tests use its port
    /// (2202; tests point it and the transports at their simulator).
    [[nodiscard]] ShureLineEngine& engine() { return m_engine; }
    [[nodiscard]] const ShureLineEngine& engine() const { return m_engine; }
    [[nodiscard]] PSMDiscovery& discovery() { return m_discovery; }
    [[nodiscard]] const PSMDiscovery& discovery() const { return m_discovery; }
    [[nodiscard]] PSMSubnetScan& subnetScan() { return m_scan; }
    [[nodiscard]] const PSMSubnetScan& subnetScan() const { return m_scan; }
    [[nodiscard]] PSMAdapters& adapters() { return m_adapters; }
    [[nodiscard]] PSMChannelOrder& channelOrder() { return m_order; }
    [[nodiscard]] const PSMChannelOrder& channelOrder() const { return m_order; }
    [[nodiscard]] PSMChannelGroups& channelGroups() { return m_groups; }
    [[nodiscard]] const PSMChannelGroups& channelGroups() const { return m_groups; }
    [[nodiscard]] PSMBandRules& bandRules() { return m_bands; }
    [[nodiscard]] const PSMBandRules& bandRules() const { return m_bands; }
    [[nodiscard]] PSMRFZones& zones() { return m_zones; }
    [[nodiscard]] const PSMRFZones& zones() const { return m_zones; }
    [[nodiscard]] PSMChannelWrites& channelWrites() { return m_writes; }
    [[nodiscard]] PSMPlan& plan() { return m_plan; }
    [[nodiscard]] const PSMPlan& plan() const { return m_plan; }
    [[nodiscard]] PSMCoordination& coordination() { return m_coordination; }
    [[nodiscard]] const PSMCoordination& coordination() const { return m_coordination; }
    [[nodiscard]] PSMMeters& meters() { return m_meters; }
    [[nodiscard]] const PSMMeters& meters() const { return m_meters; }
    [[nodiscard]] PSMDiagnostics& diagnostics() { return m_diagnostics; }
    [[nodiscard]] const PSMDiagnostics& diagnostics() const { return m_diagnostics; }
    [[nodiscard]] DeviceRemoval& removal() { return m_removal; }
    [[nodiscard]] const DeviceRemoval& removal() const { return m_removal; }

    // ---- the devices role -----------------------------------------------------------------
    /// The transmitters as shown (planned ones with their plan), for plan sync.
    [[nodiscard]] QList<FamilyDevice> familyDevices() const override;
    [[nodiscard]] QList<SessionDevice> sessionDevices() const override;
    void watchChanges(QObject* context, const std::function<void()>& onChange) override;
    [[nodiscard]] QString addressListKey() const override { return kHostsKey; }
    [[nodiscard]] QStringList addressList() const override { return hosts(); }

Q_SIGNALS:
    /// A published field changed.
    void changed();

protected:
    void viewersChanged(int previous, int now) override;
    void engineStopped() override;
    void engineTick() override { tick(); }
    [[nodiscard]] QList<const FamilyRolePart*> roleParts() const override;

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
    void lineLog(const QString& host, const QString& dir, const QString& text) override;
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
    // Forgetting transmitters: each goes (removeHost()), and its host is kept
    // as removed ("psm1000.removed") so that discovery offers it no more
    // until it is added by hand.
    DeviceRemoval m_removal{*this,
                            {.drop = [this](const QString& host) { removeHost(host); },
                             .announce = [this] { Q_EMIT changed(); }}};
};
