#pragma once

#include "foundation/data/JSONValue.h"
#include "foundation/net/APIResponse.h"
#include "zadezavu/store/StationAccess.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StoreOutcome.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QLoggingCategory>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <type_traits>

Q_DECLARE_LOGGING_CATEGORY(lcStore)

class OfflineStation;
class StationConnection;
class StationMirror;
class StationRead;
class StationUsage;
class StationWrites;
class StoreMeters;
class StoreNotices;
class UsageMark;
class WriteGate;
struct StoreIdentity;
struct StorePreferences;

/// The model of one base-station tab: the live mirror of a Zadezavu base
/// station and its single write path, composed of the faces callers use
/// (StationRead, StationWrites, StationUsage, StationState, each in its own
/// header) and the parts that carry them: the connection
/// (StationConnection), the mirror (StationMirror), the write gate
/// (WriteGate) and the usage mark (UsageMark), and what it keeps beside the
/// mirror in small objects the read face's free functions read
/// (StoreIdentity, StoreNotices, StorePreferences, StoreMeters). Only what
/// creates and wires a tab includes this header; everything else includes
/// the faces it uses.
///
/// `resources` maps REST paths to their JSON. A single resource lies under
/// its own path; each item of the seven mirrored collections under the
/// collection path, "/" and its id ("/api/audio/links/12"); a collection
/// path itself is never a key once its array arrived. Every value reaches
/// the mirror through ingest(): re-reads, stream events and in-process
/// answers alike.
///
/// Every request to the station goes through the write face's request()
/// (StationWrites; except the connect probe, mirror reads, the event stream
/// and usage-mark requests): it holds the view-only lock and other users'
/// usage marks, claims the application's own mark, logs the request (newest
/// 300, secrets masked) and hands failures to its caller or, through send(),
/// to `lastError`; write() below is the same path for the operations.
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
class ZadezavuStore final : public QObject, public StationAccess
{
    Q_OBJECT
public:
    using ConnectionState = StationState::ConnectionState;
    using Outcome = StoreOutcome;
    using RequestFailure = StoreFailure;
    using RequestResult = StoreReply;
    using Signal = void (StationRead::*)();

    explicit ZadezavuStore(QObject* parent = nullptr);
    ~ZadezavuStore() override;

    // ---- the faces, each handed to what uses it -------------------------------------------
    [[nodiscard]] StationRead& read() { return *m_read; }
    [[nodiscard]] const StationRead& read() const { return *m_read; }
    [[nodiscard]] StationWrites& writes() { return *m_writes; }
    [[nodiscard]] StationUsage& usage() { return *m_usage; }
    [[nodiscard]] const StationUsage& usage() const { return *m_usage; }
    [[nodiscard]] StationState& connection() { return *m_stateFace; }
    [[nodiscard]] const StationState& connection() const { return *m_stateFace; }

    // ---- what an operation sees of the store (StationAccess) ----------------------------------
    QCoro::Task<RequestResult> write(QString method, QString path,
                                     std::optional<JSONValue> body = std::nullopt) override;
    QCoro::Task<> refresh(QString path) override;
    /// The one intake of the mirror (see the class comment).
    void ingest(const QString& path, const JSONValue& value) override;
    [[nodiscard]] std::optional<JSONValue> resource(const QString& path) const override;
    [[nodiscard]] QList<std::pair<qint64, JSONValue>> items(const QString& collectionPath) const override;
    [[nodiscard]] bool liveUpdates() const override;
    void setLastError(const std::optional<QString>& text) override;
    [[nodiscard]] StoreAlive lifetime() override { return StoreAlive(this); }

private:
    friend class PreferenceWrites;
    friend class StationState;
    friend class StationUsage;
    friend class StationWrites;

    // ---- what the faces leave to the store itself ----------------------------------------------
    // The connection's life, the mirror's intake and the write path.
    QCoro::Task<> connect(QString host, QString password, bool remember);
    /// QObject::connect stays usable unqualified beside it.
    using QObject::connect;
    /// (Hides QObject::disconnect; call that one qualified.)
    void disconnect();
    void attachOffline(std::shared_ptr<OfflineStation> station);
    void trustNewCertificate(const QString& host);
    QCoro::Task<> refreshAll();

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
    /// Reads one path through the station's transport; no logging.
    QCoro::Task<> readPath(QString path);
    static QString probeFailureText(int status, const QByteArray& body);

    ConnectionState m_state;
    QString m_prefillHost;
    std::optional<QString> m_readOnlyReasonSent;
    QDateTime m_lastEventAt;
    qint64 m_eventsReceived = 0;
    std::optional<QString> m_certificateMismatch;
    /// The resources, their change signals and the records read from them.
    StationMirror* m_mirror = nullptr;
    /// The view-only lock, the request log, the last failure and their texts.
    std::unique_ptr<WriteGate> m_gate;
    /// Who controls the station and the application's own hold on it.
    std::unique_ptr<UsageMark> m_mark;
    /// The client or the offline station behind one transport, the connect
    /// generation, reachability, live updates and the loops.
    StationConnection* m_connection = nullptr;
    // What the store keeps beside the mirror, each group read through the
    // free functions of its kind (StationIdentity, StationNotices, …).
    std::unique_ptr<StoreIdentity> m_identity;
    std::unique_ptr<StoreNotices> m_notices;
    std::unique_ptr<StorePreferences> m_preferences;
    std::unique_ptr<StoreMeters> m_meters;
    // The faces, made over what is above and gone before it; none is a
    // child of the store, so that nothing a reader holds climbs to the writes.
    std::unique_ptr<StationRead> m_read;
    std::unique_ptr<StationWrites> m_writes;
    std::unique_ptr<StationUsage> m_usage;
    std::unique_ptr<StationState> m_stateFace;
};
