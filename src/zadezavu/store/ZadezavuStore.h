#pragma once

#include "foundation/families/OtherSystemKind.h"
#include "foundation/net/APIResponse.h"
#include "zadezavu/records/InterferenceInfo.h"
#include "zadezavu/records/LogEntry.h"
#include "zadezavu/rules/DeviceOrder.h"
#include "zadezavu/rules/RFChannelMove.h"
#include "zadezavu/rules/RFLinkMismatch.h"
#include "zadezavu/rules/RoutingRecords.h"
#include "zadezavu/rules/StereoPairs.h"
#include "zadezavu/store/NetworkPorts.h"
#include "zadezavu/store/StationMirror.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationUsage.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/UsageMark.h"
#include "zadezavu/store/WebUIDiscovery.h"
#include "zadezavu/store/WriteGate.h"
#include "zadezavu/transport/ZadezavuError.h"

#include <QColor>
#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QLoggingCategory>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <memory>
#include <optional>
#include <type_traits>

Q_DECLARE_LOGGING_CATEGORY(lcStore)

class MeterStore;
class MonitorStore;
class StationConnection;
class StationTransport;

/// The model of one base-station tab: the live mirror of a Zadezavu base
/// station and its single write path, composed of the faces callers use
/// (StationRead, StationWrites, StationUsage, StationState, each in its own
/// header) and the parts that carry them: the connection
/// (StationConnection), the mirror (StationMirror), the write gate
/// (WriteGate) and the usage mark (UsageMark). Only what creates and wires
/// a tab includes this header; everything else includes the faces it uses.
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
/// their own units under operations/ (over StationAccess); StationWrites
/// runs them.
class ZadezavuStore final : public StationRead, public StationWrites, public StationUsage, public StationState
{
    Q_OBJECT
public:
    explicit ZadezavuStore(QObject* parent = nullptr);
    ~ZadezavuStore() override;

    // ---- the parts' rules under the names the store gives them --------------------------------
    [[nodiscard]] static QString statusHint(int status) { return WriteGate::statusHint(status); }
    /// The user's sentence for a failed request.
    [[nodiscard]] static QString describe(const ZadezavuError& error) { return WriteGate::describe(error); }
    [[nodiscard]] static QString connectionLimitText() { return WriteGate::connectionLimitText(); }
    [[nodiscard]] static QString agoText(const std::optional<QDateTime>& date)
    {
        return WriteGate::agoText(date);
    }
    [[nodiscard]] static QString logNote(bool isWrite, const std::optional<JSONValue>& body)
    {
        return WriteGate::logNote(isWrite, body);
    }
    [[nodiscard]] static QString itemId(const JSONValue& item, const QStringList& keys, qint64 fallback)
    {
        return StationMirror::itemId(item, keys, fallback);
    }
    [[nodiscard]] static QString usageTag(const QString& userName) { return UsageMark::usageTag(userName); }
    [[nodiscard]] static QString oldUsageTag(const QString& userName)
    {
        return UsageMark::oldUsageTag(userName);
    }
    [[nodiscard]] static QString legacyTag() { return UsageMark::legacyTag(); }

    // ---- what the faces leave to the store itself ----------------------------------------------
    // The connection's life, the mirror's intake, the write path and the
    // routing operations, which call each other and share its state.
    QCoro::Task<> connect(QString host, QString password, bool remember) override;
    /// QObject::connect stays usable unqualified beside it.
    using QObject::connect;
    /// (Hides QObject::disconnect; call that one qualified.)
    void disconnect() override;
    void attachOffline(std::shared_ptr<OfflineStation> station) override;
    void trustNewCertificate(const QString& host) override;
    QCoro::Task<> refreshAll() override;
    QCoro::Task<> refresh(QString path) override;
    /// The one intake of the mirror (see the class comment).
    void ingest(const QString& path, const JSONValue& value) override;
    void setLastError(const std::optional<QString>& text) override;
    void loadDefaults();
    void saveDefaults();

    QCoro::Task<RequestResult> request(QString method, QString path,
                                       std::optional<JSONValue> body = std::nullopt) override;
    QCoro::Task<std::optional<APIResponse>> send(QString method, QString path,
                                                 std::optional<JSONValue> body = std::nullopt) override;
    QCoro::Task<LinkOutcome> createLink(qint64 modeId, qint64 rfChannelId) override;
    QCoro::Task<Outcome> setLinkMode(qint64 linkId, qint64 modeId) override;
    QCoro::Task<Outcome> deleteLink(qint64 linkId) override;
    QCoro::Task<> resync() override;
    QCoro::Task<> releaseMicLink(qint64 linkId) override;
    QCoro::Task<> releaseDeviceLinks(MobileDevice device) override;
    QCoro::Task<bool> clearMicFromOutputs(QList<AudioPort> carrying,
                                          StoreResources::NewestFailure* steps) override;
    QCoro::Task<> releaseIEMLink(qint64 linkId, qint64 leavingMtUid) override;
    QCoro::Task<> releaseLinkIfNoListeners(qint64 linkId, qint64 exceptMtUid) override;
    QCoro::Task<Outcome> routeDeviceToOutput(qint64 mtUid, qint64 outputId, qint64 modeId) override;
    QCoro::Task<Outcome> clearOutput(qint64 outputId) override;
    QCoro::Task<Outcome> routeInputToDevice(qint64 inputId, qint64 mtUid, qint64 modeId) override;
    QCoro::Task<Outcome> makeStereoIEM(qint64 mtUid, qint64 leftInputId, qint64 modeId) override;
    QCoro::Task<Outcome> setInputSource(qint64 inputId, JSONValue source) override;
    QCoro::Task<Outcome> ensureInputSource(qint64 inputId, std::optional<QString> source) override;
    QCoro::Task<Outcome> clearMIC(qint64 mtUid) override;
    QCoro::Task<Outcome> fixStereoPairIssue(qint64 mtUid) override;
    QCoro::Task<Outcome> fixRFLinkMismatch(qint64 mtUid, bool moveDevice) override;
    QCoro::Task<Outcome> moveDeviceToRFChannel(qint64 mtUid, qint64 target) override;
    QCoro::Task<Outcome> makeMonoIEM(qint64 mtUid, qint64 keepInputId, qint64 modeId) override;
    QCoro::Task<Outcome> unpair(qint64 mtUid) override;

private:
    friend class StationRead;
    friend class StationState;
    friend class StationUsage;
    friend class StationWrites;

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
