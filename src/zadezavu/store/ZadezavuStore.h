#pragma once

#include "devices/MeterOwner.h"
#include "foundation/data/JSONValue.h"
#include "foundation/families/OtherSystemKind.h"
#include "foundation/net/APIResponse.h"
#include "zadezavu/records/Antenna.h"
#include "zadezavu/records/AudioLink.h"
#include "zadezavu/records/AudioPort.h"
#include "zadezavu/records/InterferenceInfo.h"
#include "zadezavu/records/LinkMode.h"
#include "zadezavu/records/LogEntry.h"
#include "zadezavu/records/MobileDevice.h"
#include "zadezavu/records/RFChannel.h"
#include "zadezavu/rules/DeviceOrder.h"
#include "zadezavu/rules/RFChannelMove.h"
#include "zadezavu/rules/RFLinkMismatch.h"
#include "zadezavu/rules/RoutingRecords.h"
#include "zadezavu/rules/StereoPairs.h"
#include "zadezavu/store/MirrorCollection.h"
#include "zadezavu/store/NetworkPorts.h"
#include "zadezavu/store/StationAccess.h"
#include "zadezavu/store/WebUIDiscovery.h"
#include "zadezavu/transport/ZadezavuError.h"

#include <QColor>
#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QLoggingCategory>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUuid>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

Q_DECLARE_LOGGING_CATEGORY(lcStore)

class MeterStore;
namespace BulkApply {
struct Outcome;
}
namespace StoreResources {
class NewestFailure;
}
class MirrorChanges;
class StationMirror;
class WriteGate;
class MonitorStore;
class ResourceKindSignal;
class StationTransport;
class OfflineStation;
class ZadezavuClient;
class StationConnection;
class UsageMark;

/// The model of one base-station tab: the live mirror of a Zadezavu base
/// station and its single write path.
///
/// `resources` maps REST paths to their JSON. A single resource lies under
/// its own path; each item of the seven mirrored collections under the
/// collection path, "/" and its id ("/api/audio/links/12"); a collection
/// path itself is never a key once its array arrived. Every value reaches
/// the mirror through ingest(): re-reads, stream events and in-process
/// answers alike.
///
/// Every request to the station goes through send() (except the connect
/// probe, mirror reads, the event stream and usage-mark requests): it holds
/// the view-only lock and other users' usage marks, claims the application's
/// own mark, logs the request (newest 300, secrets masked) and turns failures
/// into `lastError`.
///
/// A connected store runs three loops (event stream, watchdog, sampling);
/// they belong to its connection (StationConnection), hold it weakly and
/// stop at disconnect(). A closing tab calls disconnect() first; destroying
/// the store also stops them and sends nothing.
///
/// Thread: the GUI thread only. Coroutines re-check the store after every
/// suspension, so a store may be destroyed while one of them waits.
///
/// Operations that need no more than the write path and the mirror live in
/// their own units under operations/ (over StationAccess); the members of
/// the same names here hand over to them.
class ZadezavuStore : public QObject, public StationAccess, public MeterOwner
{
    Q_OBJECT
public:
    /// The fixed API user of the station's REST interface.
    static inline const QString kApiUser = QStringLiteral("wrkapaiNylhfffnvc");
    static constexpr int kLogLimit = 300;
    static constexpr qint64 kClaimRenewMs = 20'000;
    static constexpr int kClaimTimer = 30;
    static constexpr qint64 kStreamRetryMs = 3'000;
    static constexpr qint64 kWatchdogTickMs = 5'000;
    static constexpr qint64 kSilenceLimitMs = 60'000;
    static constexpr int kUsageNameMaxChars = 40;

    static inline const QString kVersionPath = QStringLiteral("/api/ssc/version");
    static inline const QString kIdentityPath = QStringLiteral("/api/device/identity");
    static inline const QString kUsagemarkPath = QStringLiteral("/api/ssc/usagemark");
    static inline const QString kMeteringPath = QStringLiteral("/api/audio/metering");
    static inline const QString kLevelsPath = QStringLiteral("/api/audio/levels");

    /// The connection state; two failures are equal when their texts are.
    class ConnectionState
    {
    public:
        enum Kind : quint8 { disconnected, connecting, connected, failed };
        ConnectionState() = default;
        ConnectionState(Kind kind, QString message = {})
            : m_kind(kind)
            , m_message(kind == failed ? std::move(message) : QString())
        {
        }
        [[nodiscard]] static ConnectionState failure(const QString& message) { return {failed, message}; }
        [[nodiscard]] Kind kind() const { return m_kind; }
        /// The text of a failure; empty otherwise.
        [[nodiscard]] QString message() const { return m_message; }
        friend bool operator==(const ConnectionState&, const ConnectionState&) = default;

    private:
        Kind m_kind = disconnected;
        QString m_message;
    };

    /// A REST collection mirrored item by item.
    using Collection = MirrorCollection;

    /// The seven collections, in reading order.
    [[nodiscard]] static const QList<Collection>& collections();
    /// The 21 single resources, in reading order.
    [[nodiscard]] static const QStringList& singlePaths();
    /// The 26 paths of the event stream: the collections, then the single
    /// paths but "/api/ssc/version" and "/api/device/identity".
    [[nodiscard]] static QStringList subscribedPaths();
    static inline const QString kLinkModeKey = QStringLiteral("modeId");
    static inline const QString kLinkRfKey = QStringLiteral("rfChannelId");

    explicit ZadezavuStore(QObject* parent = nullptr);
    ~ZadezavuStore() override;

    // ---- identity and connection -------------------------------------------
    [[nodiscard]] QUuid id() const override { return m_id; }
    [[nodiscard]] ConnectionState state() const { return m_state; }
    /// The connected station's trimmed host; "offline:" + UUID for an offline store.
    [[nodiscard]] QString host() const { return m_host; }
    [[nodiscard]] QString prefillHost() const { return m_prefillHost; }
    void setPrefillHost(const QString& host);
    [[nodiscard]] std::optional<OtherSystemKind> otherSystemsTab() const { return m_otherSystemsTab; }
    void setOtherSystemsTab(std::optional<OtherSystemKind> kind);
    [[nodiscard]] bool userLock() const;
    void setUserLock(bool on);
    [[nodiscard]] bool reachable() const;
    [[nodiscard]] std::optional<QDateTime> connectedSince() const;
    [[nodiscard]] bool forbiddenSeen() const { return m_forbiddenSeen; }
    [[nodiscard]] std::optional<QString> certificateMismatch() const { return m_certificateMismatch; }
    [[nodiscard]] bool isOffline() const { return m_isOffline; }
    [[nodiscard]] std::shared_ptr<OfflineStation> offline() const { return m_offline; }
    /// The HTTPS client while a live connection is up; shared so that a
    /// request in flight keeps it alive.
    [[nodiscard]] std::shared_ptr<ZadezavuClient> client() const;

    /// Probes the station, reads everything and starts the live loops; the
    /// outcome is published in state(). QObject::connect stays usable
    /// unqualified beside it.
    QCoro::Task<> connect(QString host, QString password, bool remember);
    using QObject::connect;
    /// Stops the loops, drops the client and releases the own usage mark
    /// (without waiting). The mirror stays. Nothing for an offline store.
    /// (Hides QObject::disconnect; call that one qualified.)
    void disconnect();
    /// Puts the store in front of an in-process station for good: every
    /// request, reads included, is answered by it and its change events go
    /// through ingest(). The mirror is filled from its snapshot.
    void attachOffline(std::shared_ptr<OfflineStation> station);
    /// The user accepts the changed certificate shown in certificateMismatch():
    /// exactly that fingerprint becomes the pin of host (no fingerprint known:
    /// the pin goes and the next connect pins on first use). Does not connect.
    void trustNewCertificate(const QString& host);
    /// Re-reads every single path (but the version) and every collection.
    QCoro::Task<> refreshAll();
    /// Re-reads one path; failures are silent.
    QCoro::Task<> refresh(QString path) override;
    /// The one intake of the mirror (see the class comment).
    void ingest(const QString& path, const JSONValue& value) override;

    // ---- mirror ---------------------------------------------------------------
    [[nodiscard]] const QMap<QString, JSONValue>& resources() const;
    [[nodiscard]] std::optional<JSONValue> resource(const QString& path) const override;
    [[nodiscard]] bool liveUpdates() const override;
    [[nodiscard]] QStringList rejectedSubscriptions() const;
    [[nodiscard]] std::optional<QString> subscriptionError() const;
    [[nodiscard]] qint64 eventsReceived() const { return m_eventsReceived; }
    [[nodiscard]] QDateTime lastEventAt() const { return m_lastEventAt; }
    [[nodiscard]] MeterStore& meters() const override { return *m_meters; }
    /// The mirror's changes by kind, once per event-loop turn (see MirrorChanges).
    [[nodiscard]] MirrorChanges& mirrorChanges() const;
    /// The change signal of one kind: a collection path or a single resource path.
    [[nodiscard]] ResourceKindSignal* changesOf(const QString& kind) const;
    /// How a view hears the kinds it shows: onChange runs once in every turn
    /// in which any of them changed, while context lives (see MirrorChanges::subscribe).
    QMetaObject::Connection changesOf(const QStringList& kinds, const QObject* context,
                                      std::function<void()> onChange) const;
    /// One of the store's change signals, naming a fact of the store that is
    /// no mirrored resource (&ZadezavuStore::nicknameChanged, &ZadezavuStore::stateChanged, …).
    using FactSignal = void (ZadezavuStore::*)();
    /// How a view hears the kinds and the store's facts it shows, while
    /// context lives: onChange runs once in every turn in which any of the
    /// kinds or the facts told per turn (nicknameChanged, …) changed, and at
    /// once on a signal sent as it happens (stateChanged, lastErrorChanged, …).
    QList<QMetaObject::Connection> changesOf(const QStringList& kinds, const QList<FactSignal>& facts,
                                             const QObject* context, std::function<void()> onChange) const;
    /// The facts displayName() reads besides the site kind (ResourcePaths::kSite).
    [[nodiscard]] static const QList<FactSignal>& nameFacts();
    /// The facts the connection's status (DisplayStatus, StationStatus) reads
    /// besides the usage-mark kind (kUsagemarkPath).
    [[nodiscard]] static const QList<FactSignal>& statusFacts();
    [[nodiscard]] MonitorStore& monitor() const { return *m_monitor; }

    // ---- derived views (read from the mirror, kept until their kind changes) ----------------
    /// The items of a collection, ascending by numeric id.
    [[nodiscard]] QList<std::pair<qint64, JSONValue>> items(const QString& collectionPath) const override;
    [[nodiscard]] static std::optional<Collection> collection(const QString& path);
    [[nodiscard]] QList<AudioLink> audioLinks() const;
    [[nodiscard]] QList<AudioPort> audioOutputs() const;
    [[nodiscard]] QList<AudioPort> audioInputs() const;
    [[nodiscard]] QList<RFChannel> rfChannels() const;
    /// By text id in code-point order ("10" before "9").
    [[nodiscard]] QList<Antenna> antennas() const;
    /// The paired devices with a real serial, in the user's order.
    [[nodiscard]] QList<MobileDevice> devices() const override;
    [[nodiscard]] QString displayName() const override;
    [[nodiscard]] QString apiSchema() const;
    [[nodiscard]] std::optional<qint64> apiMajor() const;
    [[nodiscard]] static std::optional<LinkMode> linkMode(const AudioLink& link);
    [[nodiscard]] static std::optional<qint64> linkRf(const AudioLink& link);
    [[nodiscard]] static QString linkModeLabel(const AudioLink& link);

    // ---- per-station preferences ------------------------------------------------
    [[nodiscard]] QList<qint64> deviceOrder() const { return m_deviceOrder; }
    void setDeviceOrder(const QList<qint64>& order);
    [[nodiscard]] QString defaultInputSource() const { return m_defaultInputSource; }
    void setDefaultInputSource(const QString& source);
    [[nodiscard]] QSet<QString> defaultOutputInterfaces() const { return m_defaultOutputInterfaces; }
    void setDefaultOutputInterfaces(const QSet<QString>& interfaces);
    void loadDefaults();
    void saveDefaults();
    void setNickname(const QString& name);
    /// Where the application keeps the station's device groups: the serial of
    /// the mirrored identity when it is a non-empty text, else the host.
    [[nodiscard]] QString groupsKey() const;

    // ---- setup file (ZadezavuStoreSetup.cpp) ----------------------------------------
    /// The station's whole configuration as the bytes of a setup file, read
    /// from the mirror alone (nothing is sent or written), or why it cannot
    /// be encoded. Secrets are masked.
    [[nodiscard]] std::expected<QByteArray, QString> exportSetup() const;
    /// The device members a setup keeps (see SetupFile::deviceKeys).
    [[nodiscard]] static const QStringList& setupDeviceKeys();
    /// The clock output paths a setup keeps (see SetupFile::clockPaths).
    [[nodiscard]] static const QStringList& setupClockPaths();
    /// Tells the views that the offline station's colour changed (offlineChanged).
    void announceChange();

    // ---- write path and log -----------------------------------------------------
    /// Why one request or operation did not succeed (see StoreFailure).
    using RequestFailure = StoreFailure;
    using RequestResult = StoreReply;
    /// What an operation tells its caller: done, or why not (see StoreOutcome).
    using Outcome = StoreOutcome;
    /// A link an operation made, or why it could not.
    using LinkOutcome = std::expected<qint64, RequestFailure>;
    /// The single write path, reporting to its caller alone: a 2xx answer, or
    /// the failure of exactly this request. Leaves lastError alone, so that of
    /// two requests under way at once neither sees the other's failure.
    QCoro::Task<RequestResult> request(QString method, QString path,
                                       std::optional<JSONValue> body = std::nullopt);
    /// request() for callers that show failures in lastError: the station's
    /// answer whatever its status, or nothing when the request was refused
    /// before sending or not answered; a failure's text becomes lastError.
    /// Callers test the status themselves.
    QCoro::Task<std::optional<APIResponse>> send(QString method, QString path,
                                                 std::optional<JSONValue> body = std::nullopt);
    /// Why the user may not change the station now; nothing when allowed.
    [[nodiscard]] std::optional<QString> readOnlyReason() const;
    [[nodiscard]] std::optional<QString> lastError() const;
    void setLastError(const std::optional<QString>& text) override;
    /// Newest first, at most kLogLimit entries.
    [[nodiscard]] const QList<LogEntry>& log() const;
    /// Adds an entry at the front (path and note masked) and keeps the newest kLogLimit.
    void addLogEntry(const QString& method, const QString& path, std::optional<int> status,
                     const QString& note);

    [[nodiscard]] static QString statusHint(int status);
    /// The user's sentence for a failed request.
    [[nodiscard]] static QString describe(const ZadezavuError& error);
    [[nodiscard]] static QString connectionLimitText();
    [[nodiscard]] static std::optional<qint64> createdId(const APIResponse& response,
                                                         const QStringList& idKeys);
    [[nodiscard]] static QString itemId(const JSONValue& item, const QStringList& keys, qint64 fallback);
    [[nodiscard]] static QString agoText(const std::optional<QDateTime>& date);
    [[nodiscard]] static QString logNote(bool isWrite, const std::optional<JSONValue>& body);

    // ---- device, input and output writes ------------------------------------------
    // Each adds the record's identity keys to a copy of the fields and PUTs
    // it; a refusal is the caller's failure and is shown in lastError.
    /// Adds "mtUid" and "type" (the record's type, "?" without one): pass the
    /// current record, not a bare id.
    QCoro::Task<Outcome> setDevice(MobileDevice device, JSONValue::Object fields);
    /// Adds "inputId".
    QCoro::Task<Outcome> setInput(qint64 inputId, JSONValue::Object fields);
    /// Adds "outputId".
    QCoro::Task<Outcome> setOutput(qint64 outputId, JSONValue::Object fields);

    // ---- link and port lookups (read the mirror only) -------------------------------
    /// The JSON mirrored under the item path, whatever its kind; nothing when absent.
    [[nodiscard]] std::optional<MobileDevice> device(qint64 mtUid) const;
    [[nodiscard]] std::optional<AudioLink> audioLink(qint64 linkId) const;
    /// The mode of the link, when the link exists and its mode is known.
    [[nodiscard]] std::optional<LinkMode> linkModeOf(qint64 linkId) const override;
    [[nodiscard]] std::optional<AudioPort> audioOutput(qint64 outputId) const;
    [[nodiscard]] std::optional<AudioPort> audioInput(qint64 inputId) const;
    /// A link member of a record: nothing when the record is no object, the
    /// member is missing, not a number (or numeric text), or negative.
    [[nodiscard]] static std::optional<qint64> linkReference(const JSONValue& record, const QString& key);
    /// The MIC link an output plays.
    [[nodiscard]] static std::optional<qint64> outputLink(const AudioPort& output);
    /// The IEM link an input feeds.
    [[nodiscard]] static std::optional<qint64> inputLink(const AudioPort& input);
    /// The outputs playing the device's MIC link, in output order.
    [[nodiscard]] QList<AudioPort> outputs(const MobileDevice& device) const override;
    /// The devices whose MIC link the output plays, in device order.
    [[nodiscard]] QList<MobileDevice> devicesOnOutput(const AudioPort& output) const;
    /// The devices listening to the IEM link the input feeds, in device order.
    [[nodiscard]] QList<MobileDevice> devicesOnInput(const AudioPort& input) const;
    /// The inputs feeding the device's IEM link, lowest id first.
    [[nodiscard]] QList<AudioPort> iemInputs(const MobileDevice& device) const;
    /// The lowest of iemInputs().
    [[nodiscard]] std::optional<AudioPort> input(const MobileDevice& device) const override;
    /// The device's IEM link when no other device listens to it.
    [[nodiscard]] std::optional<qint64> releasableIEMLink(const MobileDevice& device) const;
    /// "Input n" and "Output n" (one-based) of the ports carrying the link, inputs first.
    [[nodiscard]] QStringList ports(qint64 linkId) const;
    /// Slots the links on the RF channel take; unknown modes count 0.
    [[nodiscard]] qint64 usedSlots(qint64 rfChannelId) const;
    /// Free time slots of the RF channel (0 to 128), the given link not counted.
    [[nodiscard]] qint64 freeSlots(qint64 rfChannelId,
                                   std::optional<qint64> excludingLinkId = std::nullopt) const;
    /// "No room on RF2: needs 12, 10 free" in both languages.
    [[nodiscard]] static QString capacityText(qint64 rf, qint64 need, qint64 free);
    /// The part of a failure's text worth repeating in another message: the
    /// station's short answer text of a failed request, else the whole
    /// trimmed text; nothing for nothing or blanks.
    [[nodiscard]] static std::optional<QString> shortReason(const std::optional<QString>& message);

    // ---- link creation, link modes and release --------------------------------------
    // Every request is awaited before the next step; failures are shown in lastError.
    /// POSTs a link; its id, or why not (also when the answer names no id).
    /// A 2xx answer re-reads the links.
    QCoro::Task<LinkOutcome> createLink(qint64 modeId, qint64 rfChannelId);
    /// PUTs the mode unless the link has it already or the change is between
    /// mono and stereo (a stereo link is made by the stereo routing instead).
    QCoro::Task<Outcome> setLinkMode(qint64 linkId, qint64 modeId);
    /// DELETE; an accepted one removes the item from the mirror. Clearing the
    /// references to the link is the caller's task.
    QCoro::Task<Outcome> deleteLink(qint64 linkId);
    /// While live updates are off, re-reads outputs, inputs, links and devices.
    QCoro::Task<> resync();
    /// Deletes a MIC link no output plays any more, unlinking its device first.
    /// A link a device still names after a failed unlinking stays.
    QCoro::Task<> releaseMicLink(qint64 linkId);
    /// Takes the device off its outputs, its MIC link and its IEM link.
    QCoro::Task<> releaseDeviceLinks(MobileDevice device);
    /// Takes the MIC link off each output in turn: the output is read again
    /// from the mirror first (an earlier step may have changed it) and, while
    /// it still carries a link, gets {"micAudiolinkId": -1}; an accepted write
    /// releases that link and re-reads the routing. Each write's outcome goes
    /// to steps when given. False when the store went away meanwhile.
    QCoro::Task<bool> clearMicFromOutputs(QList<AudioPort> carrying, StoreResources::NewestFailure* steps);
    /// Unlinks the leaving device from an IEM link and, when nobody else
    /// listens, clears the inputs feeding it and deletes it.
    QCoro::Task<> releaseIEMLink(qint64 linkId, qint64 leavingMtUid);
    /// Clears the inputs and deletes an IEM link when no device but the given
    /// one listens to it; re-reads the devices first while live updates are off.
    QCoro::Task<> releaseLinkIfNoListeners(qint64 linkId, qint64 exceptMtUid);
    /// The planned MIC and IEM modes of a device without such a link, kept in
    /// the user defaults by serial; nothing for an empty serial.
    [[nodiscard]] static std::optional<qint64> plannedMode(const QString& serial);
    [[nodiscard]] static std::optional<qint64> plannedIEMMode(const QString& serial);
    /// Stores or (nothing) removes the planned mode; an empty serial does nothing.
    void setPlannedMode(std::optional<qint64> modeId, const QString& serial);
    void setPlannedIEMMode(std::optional<qint64> modeId, const QString& serial);

    // ---- audio routing ------------------------------------------------------------------
    // Each stops at the first refused request and reports why (also in
    // lastError); callers read the routing from the mirror once done.
    /// Plays the device's MIC link on the output: reuses the device's link
    /// (given the mode) or creates one on its RF channel, and releases the
    /// link the output played before when no other output plays it.
    QCoro::Task<Outcome> routeDeviceToOutput(qint64 mtUid, qint64 outputId, qint64 modeId);
    /// Unlinks the output and releases its link when no other output plays it.
    QCoro::Task<Outcome> clearOutput(qint64 outputId);
    /// Makes an SEK hear the input: joins the link the input feeds (given the
    /// mode) or makes a new link on the device's RF channel; a stereo mode
    /// works on the pair holding the input (it starts at the even id). When
    /// the new link fails after the device left its old one, the old routing
    /// is put back and the failure says whether that worked.
    QCoro::Task<Outcome> routeInputToDevice(qint64 inputId, qint64 mtUid, qint64 modeId);
    /// Turns the device's in-ear audio into a stereo link on the pair at the
    /// chosen input; when that fails the mono routing it had is put back.
    QCoro::Task<Outcome> makeStereoIEM(qint64 mtUid, qint64 leftInputId, qint64 modeId);

    // ---- pairing and device actions -----------------------------------------------------
    /// The devices offering themselves for pairing.
    [[nodiscard]] QList<MobileDevice> pairable() const;
    /// The switch member of "/api/mts/pairing": the first whose name holds
    /// "enable" (any case), else the first boolean, else "enable".
    [[nodiscard]] QString pairingKey() const;
    [[nodiscard]] bool pairingEnabled() const;
    /// Switches pairing mode; an accepted switch re-reads the pairing state and the waiting devices.
    QCoro::Task<Outcome> setPairing(bool on);
    /// Pairs a waiting device; true when the station accepted it. Both device lists are re-read.
    QCoro::Task<Outcome> pair(qint64 mtUid);
    /// Dismisses a waiting device (by its item, else by the collection).
    QCoro::Task<Outcome> removePairable(qint64 mtUid);
    /// Releases the device's links, then unpairs it, also when releasing failed.
    QCoro::Task<Outcome> unpair(qint64 mtUid);
    QCoro::Task<Outcome> identify(MobileDevice device);
    QCoro::Task<Outcome> identifyBaseStation();

    // ---- offline front ---------------------------------------------------------------------
    /// The badge colour of an offline station; purple for a live store.
    [[nodiscard]] QColor offlineColor() const;
    /// Renames the bound offline station and writes its file at once; blanks change nothing.
    void renameOffline(const QString& name);
    /// Adds a planned device to the offline station, or says why not.
    QCoro::Task<Outcome> addOfflineDevice(QString type, QString name, QString serial);

    // ---- usage mark and control ---------------------------------------------------
    [[nodiscard]] static QString usageTag(const QString& userName);
    [[nodiscard]] static QString oldUsageTag(const QString& userName);
    [[nodiscard]] static QString legacyTag();
    [[nodiscard]] bool isOwnTag(const QString& text) const;
    [[nodiscard]] std::optional<JSONValue> usagemark() const;
    /// The name in another user's live mark; nothing when free, own, released or stale.
    [[nodiscard]] std::optional<QString> otherUser() const;
    [[nodiscard]] std::optional<QDateTime> usagemarkTimestamp() const;
    [[nodiscard]] std::optional<QDateTime> otherUserSince() const;
    [[nodiscard]] bool holdingControl() const;
    [[nodiscard]] bool overrideUsagemark() const;
    [[nodiscard]] std::optional<QString> controlTakenBy() const;
    /// The user closed the notice: forgets who took control, nothing else.
    void clearControlTakenBy();
    [[nodiscard]] QDateTime usagemarkChangedAt() const;
    [[nodiscard]] bool otherMarkStale() const;
    [[nodiscard]] QDateTime lastWriteAt() const;
    [[nodiscard]] QDateTime lastUsageClaim() const;
    void noteUsagemark(const JSONValue& value);
    void updateStale();
    QCoro::Task<bool> claimUsage(bool force);
    QCoro::Task<> takeControl();
    QCoro::Task<> releaseControl();
    QCoro::Task<> controlTick();
    void resetControlState();

    // ---- live loops ---------------------------------------------------------------
    void startSubscription();
    void startWatchdog();
    void startSampling();

    // ---- device order (ZadezavuStoreOrder.cpp) ---------------------------------------
    // Each starts from the ids of devices() and ends with setDeviceOrder();
    // ids that are not in that list are ignored.
    /// Drags one device onto another (see DeviceOrder::moveOnto).
    void moveDevice(qint64 dragged, qint64 target);
    /// The selection as one block before or after the anchor; the new order,
    /// or nothing (and nothing stored) when it would not change.
    std::optional<QList<qint64>> placeDevices(const QList<qint64>& ids, qint64 anchor, bool after);
    /// One place up (step below zero) or down; stored also when nothing moved.
    void moveDevices(const QList<qint64>& ids, int step);
    void moveDevicesToEdge(const QList<qint64>& ids, bool top);
    /// Sorts the whole list, stably.
    void sortDevices(DeviceSort key);
    /// The output number a device sorts by under DeviceSort::output.
    [[nodiscard]] qint64 outputSortKey(const MobileDevice& device) const;

    // ---- station name, firmware, scans, interference (ZadezavuStoreFacts.cpp) ----------
    /// Renames the station after the device-name rules (at most 32 allowed
    /// characters, blanks trimmed). A failure when the name is empty after
    /// cleaning (nothing sent) or the station refused it. A success drops the
    /// local nickname and reads the site again.
    QCoro::Task<Outcome> renameBaseStation(QString name);
    /// The name renameBaseStation() sends for a typed one; empty: it sends nothing.
    [[nodiscard]] static QString cleanedStationName(const QString& name);
    /// "deviceName" of "/api/device/site"; empty when not reported.
    [[nodiscard]] QString baseStationName() const;
    /// The mirrored "/api/firmware/update/state".
    [[nodiscard]] std::optional<JSONValue> firmwareState() const;
    /// A running update ("Firmware update in progress: 50 %") or a version
    /// mismatch with its hint; nothing when there is nothing to say.
    [[nodiscard]] std::optional<QString> firmwareWarning(const MobileDevice& device) const;
    /// The devices, in order, that have a firmware warning.
    [[nodiscard]] QList<MobileDevice> devicesNeedingUpdate() const;
    /// The user's words for a reason code of the station; an unknown code unchanged.
    [[nodiscard]] static QString updateReasonText(const QString& code);
    /// Ids of the antennas bound to "Scan", in the order of antennas().
    [[nodiscard]] QStringList scanningAntennas() const;
    /// When this application started the antenna's scan (kept per host in
    /// the user defaults); nothing when never marked.
    [[nodiscard]] std::optional<QDateTime> scanStarted(const QString& antennaId) const;
    void markScanStart(const QString& antennaId, bool on);
    /// Opens "https://<host>/" in the browser through UrlOpener. Nothing for
    /// an offline store or a host that does not make a plain https address
    /// (user info, path, query); false then.
    bool openWebUI() const;
    /// "https://<host>/" when the host makes exactly such an address.
    [[nodiscard]] static std::optional<QUrl> webUIAddress(const QString& host);
    /// The interference level and tip of a device in radio contact; nothing
    /// when it is not connected, updating or syncing.
    [[nodiscard]] std::optional<InterferenceInfo> interferenceInfo(const MobileDevice& device) const;

    // ---- antenna bindings (ZadezavuStoreAntennas.cpp) ------------------------------------
    /// Binds both sub-antennas of the port to `binding` ("RfChannel<id>"), or
    /// (on false) turns the entries serving it "Off", starting from the copy
    /// of the antenna the caller holds. A read-only store sends nothing and
    /// shows the reason in lastError. Binding a scanning port drops its
    /// "scanRestore." and "scanStart." keys once the station took the write
    /// (a refused one keeps them, so the scan can still be ended with its
    /// channels restored). With live updates off the antennas are read again.
    QCoro::Task<Outcome> setAntennaChannel(Antenna antenna, QString binding, bool on);
    /// PUTs the port's bindings, one entry per sub-antenna in list order.
    QCoro::Task<Outcome> putBindings(Antenna antenna, QStringList bindings);
    /// The RF channels only this antenna serves among the connected ports,
    /// each once: what switching it to scanning would leave without antenna.
    [[nodiscard]] QList<qint64> channelsLosingAllAntennas(const Antenna& antenna) const;
    /// "scanRestore." + host + "." + antenna id: the bindings to restore when a scan ends.
    [[nodiscard]] QString scanRestoreKey(const QString& antennaId) const;
    /// Switches the antenna to scanning or back (see AntennaScan::setAntennaScan).
    QCoro::Task<> setAntennaScan(Antenna antenna, bool on);
    /// The text shown before an antenna is switched to scanning: what it does
    /// and which channels and connected devices would lose audio.
    [[nodiscard]] QString scanWarning(const Antenna& antenna) const;
    /// Starts (on) or stops the antenna port's identification; a refusal is
    /// the caller's failure and is shown in lastError.
    QCoro::Task<Outcome> identifyAntenna(QString antennaId, bool on);

    // ---- RF channel settings (ZadezavuStoreAntennas.cpp) ------------------------------------
    // A refusal is the caller's failure and is shown in lastError; the
    // read-only rule is the caller's to check before.
    /// PUTs one member of the RF channel (see RFChannelWrites::setMember).
    QCoro::Task<Outcome> setRFChannel(qint64 channelId, QString key, JSONValue value);
    /// Switches the RF channel to Active; while live updates are off the
    /// channels are read again (see RFChannelWrites::switchOn).
    QCoro::Task<Outcome> switchRFChannelOn(qint64 channelId);

    // ---- network ports (NetworkPorts.cpp) ------------------------------------------------
    /// The ports of the mirrored "/api/interfaces/network" (see NetworkPorts::parse).
    [[nodiscard]] QList<NetworkInterfaceInfo> networkInterfaces() const;
    /// The first port of exactly that name.
    [[nodiscard]] std::optional<NetworkInterfaceInfo> networkInterface(const QString& name) const;
    /// Whether an optional audio interface ("aoip", "madi1", "madi2", any
    /// case) is fitted; every other name is.
    [[nodiscard]] bool interfacePresent(const QString& name) const;
    /// "10.0.0.5 · Fixed IP · 1000Mbps" of the Control port; the host when
    /// there is no such port ("–" offline).
    [[nodiscard]] QString controlNetworkSummary() const;
    /// Writes IPv4 settings ({"method","address","netmask","gateway"}) to
    /// "DantePrimary" or "DanteSecondary", first on the collection, then,
    /// when the station does not take that (400, 404, 405, 415, 422), on the
    /// port's own path. Any other name, the Control port above all, is
    /// refused before anything is sent, as is a store that may not write.
    /// A failure when not accepted.
    QCoro::Task<Outcome> setDanteNetwork(QString name, JSONValue::Object ipv4);

    // ---- diagnostics (StationDiagnostics.cpp) ------------------------------------------
    /// Writes the redacted support snapshot (StationDiagnostics) to
    /// "<desktop>/Tellarion/diagnostika.txt", replacing it atomically; the
    /// file's address, or nothing with lastError set when it failed.
    std::optional<QUrl> writeDiagnostics();

    // ---- web-interface discovery (ZadezavuStoreWebUI.cpp) ----------------------------
    /// Reads the station's web interface ("/" and the scripts it names, three
    /// levels deep) through the client, neither guarded nor logged by the
    /// store, and writes what it found to "<desktop>/Tellarion". The empty
    /// result without a client, and with lastError set when the start page
    /// gives no 2xx body (older files are left alone then).
    QCoro::Task<DiscoveryResult> discoverWebUIApi();

    // ---- stereo pairs, input sources, RF mismatches and moves (read the mirror) ----------
    using RFChannelMovePlan = ::RFChannelMovePlan;
    /// The routing records of the mirror at this moment.
    [[nodiscard]] RoutingRecords routingRecords() const;
    /// The kinds routingRecords() reads: what a view of the routing subscribes to.
    [[nodiscard]] static const QStringList& routingKinds();
    /// Why inputs left and left + 1 cannot take a stereo link in modeId (see StereoPairs::problem).
    [[nodiscard]] std::optional<QString> stereoProblem(qint64 left, std::optional<qint64> ownLink,
                                                       qint64 modeId,
                                                       std::optional<qint64> rfChannelId) const;
    [[nodiscard]] QString inputBusyText(qint64 input, qint64 link) const;
    /// The inputs sharing the input's stereo link, ascending; else the input alone.
    [[nodiscard]] QList<qint64> stereoPartnerInputs(qint64 input) const;
    [[nodiscard]] static qint64 iemStereoCounterpart(std::optional<qint64> monoModeId, qint64 fallback);
    [[nodiscard]] static qint64 iemMonoCounterpart(std::optional<qint64> stereoModeId, qint64 fallback);
    [[nodiscard]] std::optional<StereoPairIssue> stereoPairIssue(const MobileDevice& device) const;
    [[nodiscard]] std::optional<RFLinkMismatch> rfLinkMismatch(const MobileDevice& device) const;
    /// Every device with a mismatch, in device order.
    [[nodiscard]] QList<std::pair<MobileDevice, RFLinkMismatch>> rfLinkMismatches() const;
    /// What moving the device to RF channel target would carry along, and what forbids it.
    [[nodiscard]] RFChannelMovePlan rfMovePlan(qint64 mtUid, qint64 target) const;

    // ---- stereo pairs, input sources, RF mismatches and moves (writes) -------------------------
    // Every write is awaited before the next step; each reports its failure
    // to its caller and shows it in lastError.
    /// Gives the input, and its stereo partner, the source; a failure names
    /// the inputs that kept their own.
    QCoro::Task<Outcome> setInputSource(qint64 inputId, JSONValue source);
    /// Writes the source again when the input's source text differs from it;
    /// nothing for no or an empty source.
    QCoro::Task<Outcome> ensureInputSource(qint64 inputId, std::optional<QString> source);
    /// Takes the device's MIC link off it and its outputs; the link goes once nothing plays it.
    QCoro::Task<Outcome> clearMIC(qint64 mtUid);
    /// Moves the device's stereo link to a free valid pair and gives both inputs
    /// the left channel's source, or only aligns the sources. When the move is
    /// refused the link is put back on its old inputs.
    QCoro::Task<Outcome> fixStereoPairIssue(qint64 mtUid);
    /// Moves the device to its links' RF channel (when asked and they share one),
    /// else removes the links that lie on another channel than the device.
    QCoro::Task<Outcome> fixRFLinkMismatch(qint64 mtUid, bool moveDevice);
    /// Writes the values, fitted to each device's type, to the devices one
    /// after another; which devices were updated, passed over or failed,
    /// with the one-line summary.
    QCoro::Task<BulkApply::Outcome> applyToDevices(QList<qint64> mtUids, JSONValue::Object values);
    /// Moves the device to RF channel target with its links: they are released,
    /// the channel changed, and they are made again in their modes on the same
    /// outputs (interface switches kept) and inputs (sources kept). A refused
    /// change makes them again on the old channel. Done when the device ends on
    /// the target with all its links; else the failure says what happened.
    /// (moveDevice() is the device order's drag.)
    QCoro::Task<Outcome> moveDeviceToRFChannel(qint64 mtUid, qint64 target);
    /// Makes the device's IEM link mono on the kept input; when no mono link
    /// can be made after the stereo one was given up, the stereo routing is
    /// put back and the failure says so.
    QCoro::Task<Outcome> makeMonoIEM(qint64 mtUid, qint64 keepInputId, qint64 modeId);

    /// The date that stands for "never".
    [[nodiscard]] static QDateTime distantPast();

Q_SIGNALS:
    /// Any published field changed (sent after the specific signal); changes
    /// of the mirror are told once per event-loop turn, after the kinds'
    /// signals, so a burst of events costs a listener one refresh.
    void changed();
    void stateChanged();
    void hostChanged();
    /// Every change of the mirror at once, for what must follow each value
    /// (a view refreshes on changesOf() the kinds it shows instead).
    void resourcesChanged();
    void logChanged();
    void lastErrorChanged();
    /// liveUpdates, rejectedSubscriptions or subscriptionError.
    void liveUpdatesChanged();
    void reachableChanged();
    /// holdingControl, overrideUsagemark, controlTakenBy, usagemarkChangedAt or otherMarkStale.
    void controlChanged();
    void certificateMismatchChanged();
    /// readOnlyReason() differs from when this was last sent (the user's
    /// lock, the control mark, the station's or its firmware's state, a 403).
    void readOnlyReasonChanged();

    // The store's own facts below are told once per event-loop turn, in the
    // turn's telling of the mirror's kinds, however often they changed in it.
    /// The name this application gives the station: the local nickname of a
    /// live station, the offline station's own name.
    void nicknameChanged();
    /// userLock(), the user's own view-only lock.
    void userLockChanged();
    /// deviceOrder(), the user's order of the devices.
    void deviceOrderChanged();
    /// A planned MIC or IEM mode (plannedMode, plannedIEMMode).
    void plannedModesChanged();
    /// defaultInputSource() or defaultOutputInterfaces().
    void defaultsChanged();
    /// connectedSince(), the start of the connection.
    void connectedSinceChanged();
    /// isOffline(), or the offline station's colour.
    void offlineChanged();
    void prefillHostChanged();
    void otherSystemsTabChanged();

private:
    using Signal = FactSignal;
    /// Tells a change: signal (none for a change no view follows by name),
    /// the read-only reason when it moved, and changed. A fact told per turn
    /// (nicknameChanged, …) is sent with the turn's kinds instead of at once.
    void notify(Signal signal);
    /// Sends the facts of the turn that changed (see MirrorChanges::factsChanged).
    void tellFacts(const QStringList& facts);
    /// Sends readOnlyReasonChanged when the reason differs from the last one sent.
    void followReadOnlyReason();
    template<class T> void assign(T& field, std::type_identity_t<T> value, Signal signal)
    {
        if (field == value)
            return;
        field = std::move(value);
        notify(signal);
    }

    void setState(ConnectionState state);
    /// Whether other users share the station (StationTransport::shared), so
    /// that its usage mark, the view-only lock and its state hold writes back.
    [[nodiscard]] bool sharedStation() const;
    /// Empties the mirror; every kind it held is told as changed.
    void clearMirror();
    [[nodiscard]] bool deviceHasStereo(qint64 mtUid, qint64 left) const;
    /// Re-reads outputs, inputs, links and devices, whatever the live updates.
    QCoro::Task<> hardSync();
    /// Re-reads the paths in order; false when the store went away meanwhile.
    QCoro::Task<bool> refreshPaths(QStringList paths);
    /// Reads one path through the station's transport; no logging.
    QCoro::Task<> readPath(QString path);
    static QString probeFailureText(int status, const QByteArray& body);
    /// "Device <name> has no RF Channel." in both languages.
    static QString noRFChannelText(const MobileDevice& device);
    /// Deletes a link made for a step that then failed; its own failure is
    /// told to nobody, the step's failure is what the user needs to read.
    QCoro::Task<> deleteNewLink(qint64 linkId);
    /// DELETEs the link and removes it from the mirror; the failure is the caller's to show.
    QCoro::Task<RequestResult> removeLink(qint64 linkId);
    /// request() whose failure is shown in lastError.
    QCoro::Task<RequestResult> write(QString method, QString path,
                                     std::optional<JSONValue> body = std::nullopt) override;
    [[nodiscard]] QObject* lifetime() override { return this; }
    /// The link's "modeId" as a whole number, known mode or not.
    [[nodiscard]] std::optional<qint64> rawModeId(qint64 linkId) const;
    /// The source back on the right input of a pair, or on both.
    QCoro::Task<> ensurePairSource(qint64 left, bool onlyRight, std::optional<QString> source);
    /// Routes the input the device heard before back to it after a failed
    /// change; the failure, with the outcome appended.
    QCoro::Task<Outcome> restoreIEM(qint64 mtUid, std::optional<qint64> inputId, std::optional<qint64> modeId,
                                    RequestFailure failure);
    /// Done when the device ends with a stereo link on the pair at left; else
    /// the newest failure of the routing steps.
    QCoro::Task<Outcome> tryStereoIEM(qint64 mtUid, qint64 left, qint64 modeId);
    /// Clears the inputs of an IEM link and deletes it unless a device other
    /// than the given one listens to it.
    QCoro::Task<> releaseLinkUnlessHeard(qint64 linkId, qint64 exceptMtUid);
    /// lastError of a refused answer (see WriteGate::failureText).
    static QString failureText(const QString& method, const QString& path, const APIResponse& answer);
    static QCoro::Task<std::optional<APIResponse>> requestMark(std::shared_ptr<StationTransport> transport,
                                                               QString usedBy, int timer);

    const QUuid m_id = QUuid::createUuid();
    ConnectionState m_state;
    QString m_host;
    QString m_prefillHost;
    std::optional<OtherSystemKind> m_otherSystemsTab;
    bool m_forbiddenSeen = false;
    std::optional<QString> m_readOnlyReasonSent;
    QString m_defaultInputSource = QStringLiteral("AoIp");
    QSet<QString> m_defaultOutputInterfaces{QStringLiteral("aoIp"), QStringLiteral("madi1"),
                                            QStringLiteral("madi2")};
    QDateTime m_lastEventAt;
    MonitorStore* m_monitor = nullptr;
    MeterStore* m_meters = nullptr;
    /// The resources, their change signals and the records read from them.
    StationMirror* m_mirror = nullptr;
    qint64 m_eventsReceived = 0;
    /// The view-only lock, the request log, the last failure and their texts.
    std::unique_ptr<WriteGate> m_gate;
    std::optional<QString> m_certificateMismatch;
    /// Who controls the station and the application's own hold on it.
    std::unique_ptr<UsageMark> m_mark;
    QList<qint64> m_deviceOrder;
    /// The client or the offline station behind one transport, the connect
    /// generation, reachability, live updates and the loops.
    StationConnection* m_connection = nullptr;
    bool m_isOffline = false;
    std::shared_ptr<OfflineStation> m_offline;
    /// On while a failed in-ear change puts the old routing back, so that
    /// putting back never starts another putting back.
    bool m_restoringIEM = false;
};
