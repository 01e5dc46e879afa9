#pragma once

#include "foundation/families/ForeignCarrier.h"
#include "foundation/net/SSC.h"
#include "links/family/Family.h"
#include "links/family/FamilyBindingRoles.h"
#include "links/family/FamilySelfCheckRole.h"
#include "links/family/kit/DeviceTarget.h"
#include "links/family/kit/FamilyManagerBase.h"
#include "links/sennheiser/ewdx/EWDXRecords.h"
#include "records/session/PlanWrites.h"

#include <QCoroTask>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <vector>

class EWDXReceiver;
class HttpsClient;
class StoreLoop;
struct EWDXFound;

/// The EW-DX link's model: the receivers the user added (and the planned
/// ones of the work session, "offline-…"), one EWDXReceiver each, their
/// channels, the channel order and the connection log. While the family is
/// on and not offline every receiver's link runs its attempts (EWDXSession:
/// SSCv2 on the HTTPS client, Basic as "api", the certificate pinned on
/// first use; SSCv1 for older firmware) whether a view is shown or not;
/// while a view shows live values, a second stream per receiver carries the
/// meters. Writes change nothing locally: the receiver's next event brings
/// the value.
///
///     EWDXManager& ewdx = EWDXManager::shared();
///     ewdx.addDevice("192.168.1.20", password);   // keychain "ewdx.192.168.1.20"
///     ewdx.start();                               // meters while shown
///     ewdx.setFrequency(*ewdx.channel("192.168.1.20/0"), 548325);
///
/// The manager keeps the targets (the hosts in "ewdx.hosts", through the kit's
/// typed addresses, and "ewdx.channelOrder") and the discovery's results; the
/// kit's engine, which runs only while viewed, stays off: the access mode
/// alone starts and stops the links. Passwords live in the keychain ("ewdx." +
/// host) and are never logged or shown. One process-wide instance
/// (SharedInstance, reset in tests). GUI thread.
class EWDXManager final : public FamilyManagerBase,
                          public FamilyCoordinationRole,
                          public FamilyCarriersRole,
                          public FamilyPlanningRole,
                          public FamilyRemovalRole,
                          public FamilySearchRole,
                          public FamilyChannelsWatchRole,
                          public FamilySelfCheckRole,
                          public FamilyRackRole
{
    Q_OBJECT
public:
    static inline const QString kHostsKey = QStringLiteral("ewdx.hosts");
    static inline const QString kOrderKey = QStringLiteral("ewdx.channelOrder");
    static inline const QString kAccountPrefix = QStringLiteral("ewdx.");
    static constexpr qsizetype kLogLimit = 600;
    static constexpr qint64 kStepKHz = 25;
    static constexpr qint64 kDefaultMinKHz = 470'200;
    static constexpr qint64 kDefaultMaxKHz = 1'525'200;
    static constexpr int kConfirmChecks = 20;
    static constexpr qint64 kConfirmIntervalMs = 250;

    /// Reads the receivers and the channel order; the first access check and
    /// the plan follow from the event loop, never inside the constructor.
    explicit EWDXManager(QObject* parent = nullptr);
    /// Ends the attempts and the meter streams of every receiver.
    ~EWDXManager() override;
    static EWDXManager& shared();

    /// The connection self-check's password; while set, the manager serves
    /// the self-check alone (nothing reconnects or reloads, writes are view
    /// only). It goes with the manager.
    void setTestPassword(const std::optional<QString>& password) { m_testPassword = password; }
    [[nodiscard]] const std::optional<QString>& testPassword() const { return m_testPassword; }
    /// The application's manager exists and serves the connection self-check
    /// (asking creates no manager).
    [[nodiscard]] static bool connectionCheckRunning();
    /// The family is switched on and not offline (view only and online both count).
    [[nodiscard]] static bool isLive();
    /// The target of a stored or typed host ("name", "address[:port]"); the
    /// kit's reader of "ewdx.hosts", which keeps every text.
    [[nodiscard]] static std::optional<DeviceTarget> typedTarget(const QString& host);

    // ---- state -------------------------------------------------------------------------------
    [[nodiscard]] const QList<EWDXDevice>& devices() const { return m_devices; }
    /// Channel id → channel.
    [[nodiscard]] const QMap<QString, EWDXChannel>& channels() const { return m_channels; }
    [[nodiscard]] const QStringList& channelOrder() const { return m_channelOrder; }
    /// The last blocked or refused write.
    [[nodiscard]] std::optional<QString> lastMessage() const { return m_lastMessage; }
    /// Oldest first, at most kLogLimit.
    [[nodiscard]] const QList<EWDXLogEntry>& log() const { return m_log; }
    /// Empties the log; the first event of every path is logged again.
    void clearLog();
    [[nodiscard]] QStringList hosts() const;
    [[nodiscard]] std::optional<EWDXDevice> device(const QString& host) const;
    [[nodiscard]] std::optional<EWDXChannel> channel(const QString& id) const;
    [[nodiscard]] QStringList channelIds() const;
    /// The receiver held under the host; nullptr for none.
    [[nodiscard]] EWDXReceiver* receiver(const QString& host) const;
    /// The receiver's session is past its password check (writes and meters can go out).
    [[nodiscard]] bool isConnected(const QString& host) const;
    [[nodiscard]] bool hasMeterStream(const QString& host) const;
    /// The receiver's link runs its attempts (or waits between them).
    [[nodiscard]] bool hasTask(const QString& host) const;

    // ---- records -----------------------------------------------------------------------------
    /// Applies the mutation to the receiver with that host; publishes only a real change.
    void update(const QString& host, const std::function<void(EWDXDevice&)>& mutate);
    /// Applies the mutation to channel host/index, creating it first; publishes
    /// only a real change (a created channel always).
    void chan(const QString& host, qint64 index, const std::function<void(EWDXChannel&)>& mutate);
    /// Appends the id to the channel order and stores it, once.
    void rememberChannel(const QString& id);

    // ---- receivers ---------------------------------------------------------------------------
    void accessChanged() override;
    void reloadFromDefaults() override;
    /// Adds a receiver (or stores a new password for one) and (re)connects
    /// it. False, and nothing changes, for a host that is not an IPv4 address
    /// or a host name, each optionally with ":port".
    bool addDevice(const QString& host, const QString& password);
    /// Stores the receiver's password as given (an empty one too) and
    /// connects it again unless the family is off or offline.
    void setPassword(const QString& password, const QString& host);
    /// Removes the receiver, its channels and its password; the channel
    /// order keeps their ids.
    void removeDevice(const QString& host);
    void reconnectAll();
    /// For the connection self-check: a receiver that is not stored.
    void startTestDevice(const QString& host);

    // ---- self-checks (EWDXCheckReports.cpp) ----------------------------------------------------
    /// The search runs on EWDXDiscovery::shared(); the connection is an unsaved receiver with
    /// meters on, its password the test password (the keychain is not asked).
    void startSearchCheck() override;
    [[nodiscard]] QString searchCheckReport() const override;
    void startConnectionCheck(const QString& host, const QString& password) override;
    [[nodiscard]] QString connectionCheckReport() const override;
    /// Every channel, those in the channel order first (in its order), then
    /// the others by id.
    [[nodiscard]] QList<EWDXChannel> orderedChannels() const;
    void setChannelOrder(const QStringList& ids);
    /// Moves a channel to the place of another (behind it when moving down).
    void moveChannel(const QString& id, const QString& onto);
    [[nodiscard]] std::optional<FamilyDeviceListing> listedDevice(const QString& host) const override;
    void removeDevices(const QStringList& hosts) override
    {
        for (const QString& host : hosts)
            removeDevice(host);
    }
    void logLine(const QString& host, const QString& text);
    /// The first event of each of the host's paths is logged again (a new attempt began).
    void restartPathLog(const QString& host);
    /// Every SSCv2 event of every receiver, from the state and the meter streams.
    void ingest(const QString& host, const QString& path, const JSONValue& value);

    // ---- SSCv1 (firmware 3.x) ----------------------------------------------------------------
    /// Where this manager's SSCv1 requests go (45; tests point it at their fake receiver).
    void setLegacyPort(quint16 port) { m_legacyPort = port; }
    [[nodiscard]] quint16 legacyPort() const { return m_legacyPort; }
    /// Any SSCv1 reply of the receiver (start-up, meters, settings, writes)
    /// into its records; nothing for a receiver that is not held.
    void ingestV1(const QString& host, const JSONValue& reply);
    /// The SSCv1 form of an SSCv2 write for a receiver of older firmware, or
    /// a toast when SSCv1 has none. Does not wait for the receiver.
    void legacyPut(const QString& host, const QString& path, const JSONValue& body);
    /// Sends the SSCv1 request in the background; a missing answer or a
    /// refusal is reported by toast, and the answer's values reach the records.
    void legacySend(const QString& host, const JSONValue& request);

    // ---- writes ------------------------------------------------------------------------------
    /// Why writes are refused now (offline, view only, self-check); none when allowed.
    [[nodiscard]] std::optional<QString> writeBlockReason() const;
    /// The one write path: PUT of a JSON body, reported by toast when
    /// blocked, not connected or refused.
    void put(const QString& host, const QString& path, const JSONValue& body);
    void setChannel(const EWDXChannel& channel, const JSONObject& values);
    void setFrequency(const EWDXChannel& channel, qint64 kHz);
    void setSync(const EWDXChannel& channel, const QString& key, const JSONValue& value);
    /// Leaves one sync setting out of the sync (true) or takes it in again.
    void setSyncIgnore(const EWDXChannel& channel, const QString& key, bool ignore);
    void setEncryption(const QString& host, bool enabled);
    /// The channel or the receiver blinks; allowed in view only.
    void identify(const EWDXChannel& channel);
    void identifyDevice(const QString& host);
    /// On the 25 kHz raster and inside one of the receiver's ranges (any
    /// frequency when it reports none).
    [[nodiscard]] bool validFrequency(const QString& host, qint64 kHz) const;
    [[nodiscard]] static int compare(const QString& a, const QString& b)
    {
        return EWDXFirmware::compare(a, b);
    }
    [[nodiscard]] static std::optional<QString> firmwareAdvice(const EWDXDevice& device)
    {
        return EWDXFirmware::advice(device);
    }

    // ---- planning and coordination -----------------------------------------------------------
    /// Lays the plan over every receiver that is not online.
    void plannedChanged();
    /// A planned receiver's record; nothing when it is held already.
    void addOfflineDevice(const QString& id);
    [[nodiscard]] QList<CoordChannel> coordinationChannels() const override;
    [[nodiscard]] QList<ForeignCarrier> foreignCarriers() const override;
    /// Writes the frequency and waits (20 × 0.25 s on the shared clock) until
    /// the receiver reports it.
    [[nodiscard]] QCoro::Task<DeployResult> deployFrequency(QString id, qint64 kHz) override;

    // ---- family link -------------------------------------------------------------------------
    [[nodiscard]] QList<LiveChannelReading> liveChannels() const override;
    [[nodiscard]] QList<SessionDevice> sessionDevices() const override;
    [[nodiscard]] QString addressListKey() const override { return kHostsKey; }
    [[nodiscard]] QStringList addressList() const override { return hosts(); }
    [[nodiscard]] QList<FamilyDevice> familyDevices() const override;
    // ---- the network search (family contract) ----------------------------------------------
    void watchChanges(QObject* context, const std::function<void()>& onChange) override;
    void watchChannels(QObject* context, const std::function<void()>& onChange) override;
    void startSearch() override;
    void stopSearch() override;
    [[nodiscard]] QList<FamilySearchRow> searchRows() const override;
    void addSearchRow(const QString& id, const QString& password) override;
    /// The receivers the network search identified (EWDXDiscovery), added ones marked held.
    [[nodiscard]] QList<FamilyFound> foundDevices() const override;
    void addFound(const QString& id, const QString& host, const std::optional<QString>& password) override;
    void writeChannelName(const QString& channelId, const QString& name) override;
    void writeChannelFrequency(const QString& channelId, qint64 kHz) override;
    void addOfflineDevice(const SessionDevice& device) override;
    void dropOfflineDevice(const QString& id) override { removeDevice(id); }
    void publishPlanned(const QList<SessionDevice>& planned) override;
    /// Starts the network search (never stopped by the bar).
    bool beginWaitingSearch() override;
    // ---- the rack order (family contract) ----------------------------------------------------
    /// The receivers of orderedChannels(), each at its first channel, named
    /// by their host when they have no name.
    [[nodiscard]] QList<FamilyDevice> rackReceivers() const override;
    void identifyReceiver(const QString& id) override { identifyDevice(id); }
    /// The receiver's channels by index.
    [[nodiscard]] QStringList rackChannelIds(const QString& id) const override;
    void setRackOrder(const QStringList& ids) override { setChannelOrder(ids); }

    /// A host a receiver may be added under: a dotted IPv4 address or a host
    /// name, optionally followed by ":" and a port.
    [[nodiscard]] static bool isPlainHost(const QString& host);
    /// The found receiver is one of these: a host equal to its address, a
    /// host equal to its host name in any letter case, or the same serial
    /// (never on an empty one).
    [[nodiscard]] static bool isAdded(const EWDXFound& found, const QList<EWDXDevice>& devices);
    [[nodiscard]] bool isAdded(const EWDXFound& found) const { return isAdded(found, m_devices); }

Q_SIGNALS:
    void devicesChanged();
    void channelsChanged();
    void channelOrderChanged();
    void lastMessageChanged();
    void logChanged();

protected:
    void viewersChanged(int previous, int now) override;

private:
    /// A receiver held from now on, after the others (published, not announced).
    EWDXReceiver& hold(const QString& host);
    /// Lets the receiver go (published, not announced): its link and meters
    /// stop now, the object goes later.
    void release(const QString& host);
    /// The published list takes the receivers' records again.
    void publishDevices();
    /// Into the keychain; a refusal is told by toast (the earlier password stays).
    void storePassword(const QString& password, const QString& host);
    /// Drops the receiver's link and starts it again unless the family is off or offline.
    void reconnect(EWDXReceiver& receiver);
    void storeOrder() const;
    void setLastMessage(const std::optional<QString>& message);
    void refuse(const QString& message);
    [[nodiscard]] bool plannedOnly(const QString& host) const;
    [[nodiscard]] std::optional<SessionDevice> plannedDevice(const QString& id) const;
    void setPlanned(const EWDXChannel& channel, const std::optional<QString>& name,
                    const std::optional<qint64>& kHz);
    void noteWrite(const EWDXChannel& channel, const std::optional<QString>& name,
                   const std::optional<qint64>& kHz);
    /// `answered` hears whether the receiver took the body (false at once for one not sent).
    void putChecked(const QString& host, const QString& path, const JSONValue& body, bool syncToast,
                    const std::function<void(bool)>& answered = {});
    void sendUnchecked(const QString& host, const QString& path, const JSONValue& body,
                       const JSONValue& legacyRequest);
    void logEvent(const QString& host, const QString& path, const JSONValue& value);

    static QCoro::Task<> sendPut(QPointer<EWDXManager> self, QPointer<HttpsClient> client, QString path,
                                 JSONValue body, bool report, bool syncToast,
                                 std::function<void(bool)> answered);
    static QCoro::Task<> legacyExchange(QPointer<EWDXManager> self, QString host, quint16 port,
                                        JSONValue request, std::stop_token stop);

    /// In the order added; each receiver's record is the truth, m_devices its published copy.
    std::vector<std::unique_ptr<EWDXReceiver>> m_receivers;
    QList<EWDXDevice> m_devices;
    QMap<QString, EWDXChannel> m_channels;
    std::optional<QString> m_lastMessage;
    QStringList m_channelOrder;
    std::optional<QString> m_testPassword;
    QList<EWDXLogEntry> m_log;
    QSet<QString> m_loggedPaths;
    QList<SessionDevice> m_plan;
    quint16 m_legacyPort = SSCEndpoint::kDefaultPort;
    /// The confirmation waits of deployFrequency under way.
    QList<std::weak_ptr<StoreLoop>> m_waits;
    /// Ends the SSCv1 writes still waiting for an answer when the manager goes.
    std::stop_source m_legacyWrites;
};
