#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class LiveScanReader;
class MirrorIntake;
class OfflineStation;
class OtherSystemKind;
class QDateTime;
class QUrl;
class StationConnection;
class StationMirror;
class StationNotifier;
class StationRead;
class StationUsage;
class StoreMeters;
class StoreNotices;
class WriteGate;
class ZadezavuClient;
struct DiscoveryResult;
struct StoreIdentity;
struct StorePreferences;

/// How a base-station tab's store is connected to its station: connecting
/// and disconnecting, putting it in front of an offline station, the state
/// of the connection, and what is done over the connection itself (the
/// support snapshot, the web interface). A face of one tab's store that
/// owns the connection (StationConnection: the transport, the mirror's
/// reads and the loops); handed to what follows or drives the connection
/// where it is made (WriteTab). The changes
/// are told as StationRead's stateChanged, reachableChanged,
/// liveUpdatesChanged, connectedSinceChanged and certificateMismatchChanged.
/// GUI thread.
class StationState
{
public:
    /// What of its tab the face works on besides its connection, each part
    /// owned by the tab's store.
    struct Parts
    {
        StoreIdentity& identity;
        /// The offline station the tab stands for (the identity shows it), put in front here.
        std::shared_ptr<OfflineStation>& offline;
        StationMirror& mirror;
        MirrorIntake& intake;
        StationNotifier& notifier;
        WriteGate& gate;
        StoreNotices& notices;
        StorePreferences& preferences;
        StoreMeters& meters;
        /// The kept preferences' part when the connection changes hands:
        /// those kept for the host at a new live connection, an offline
        /// station's own when it attaches (the write face's preferences).
        std::function<void()> loadDefaults;
        std::function<void(const OfflineStation&)> takeOfflineDefaults;
    };
    /// Made by the tab's store; `connection` is its own from now on.
    StationState(std::unique_ptr<StationConnection> connection, const Parts& parts, StationRead& read,
                 StationUsage& usage);
    ~StationState();
    StationState(const StationState&) = delete;
    StationState& operator=(const StationState&) = delete;
    /// The fixed API user of the station's REST interface.
    static inline const QString kApiUser = QStringLiteral("wrkapaiNylhfffnvc");
    static constexpr qint64 kStreamRetryMs = 3'000;
    static constexpr qint64 kWatchdogTickMs = 5'000;
    static constexpr qint64 kSilenceLimitMs = 60'000;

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

    [[nodiscard]] ConnectionState state() const;
    [[nodiscard]] bool reachable() const;
    [[nodiscard]] std::optional<QDateTime> connectedSince() const;
    [[nodiscard]] bool forbiddenSeen() const;
    [[nodiscard]] std::optional<QString> certificateMismatch() const;
    /// The HTTPS client while a live connection is up; shared so that a
    /// request in flight keeps it alive. The writing side's alone: a reader's
    /// face is const and asks only for liveScans().
    [[nodiscard]] std::shared_ptr<ZadezavuClient> client();
    /// The live scans' documents through that client; empty without one.
    [[nodiscard]] LiveScanReader liveScans() const;
    /// The host that client talks to; nothing without one.
    [[nodiscard]] std::optional<QString> clientHost() const;
    [[nodiscard]] QStringList rejectedSubscriptions() const;
    [[nodiscard]] std::optional<QString> subscriptionError() const;
    [[nodiscard]] qint64 eventsReceived() const;
    [[nodiscard]] QDateTime lastEventAt() const;
    /// The host the connect form offers.
    [[nodiscard]] QString prefillHost() const;
    void setPrefillHost(const QString& host);
    /// Lets the tab stand for another family's system (StationRead::otherSystemsTab).
    void setOtherSystemsTab(std::optional<OtherSystemKind> kind);

    /// Probes the station, reads everything and starts the live loops; the
    /// outcome is published in state().
    QCoro::Task<> connect(QString host, QString password, bool remember);
    /// Stops the loops, drops the client and releases the own usage mark
    /// (without waiting). The mirror stays. Nothing for an offline store.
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

    // The live loops (see StationConnection).
    void startSubscription();
    void startWatchdog();
    void startSampling();
    /// Ends the loops now (the tab's end; disconnect() stops them too).
    void stopLoops();

    /// Writes the redacted support snapshot (StationDiagnostics) to
    /// "<desktop>/Tellarion/diagnostika.txt", replacing it atomically; the
    /// file's address, or nothing with lastError set when it failed.
    std::optional<QUrl> writeDiagnostics();
    /// Reads the station's web interface ("/" and the scripts it names, three
    /// levels deep) through the client, neither guarded nor logged by the
    /// store, and writes what it found to "<desktop>/Tellarion". The empty
    /// result without a client, and with lastError set when the start page
    /// gives no 2xx body (older files are left alone then).
    QCoro::Task<DiscoveryResult> discoverWebUIApi();
    /// Opens "https://<host>/" in the browser through UrlOpener. Nothing for
    /// an offline store or a host that does not make a plain https address
    /// (user info, path, query); false then.
    bool openWebUI() const;
    /// "https://<host>/" when the host makes exactly such an address.
    [[nodiscard]] static std::optional<QUrl> webUIAddress(const QString& host);

private:
    void setState(ConnectionState state);
    /// Empties the mirror; every kind it held is told as changed.
    void clearMirror();
    /// The device order kept for the host, or none when what is kept is no list of ids.
    [[nodiscard]] static QList<qint64> keptDeviceOrder(const QString& host);
    static QString probeFailureText(int status, const QByteArray& body);

    std::unique_ptr<StationConnection> m_connection;
    Parts m_parts;
    StationRead& m_read;
    StationUsage& m_usage;
    ConnectionState m_state;
    QString m_prefillHost;
    std::optional<QString> m_certificateMismatch;
};
