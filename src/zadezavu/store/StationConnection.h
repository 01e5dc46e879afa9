#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>

class JSONValue;
class OfflineStation;
class StationTransport;
class StoreLoop;
class WriteGate;
class ZadezavuClient;
struct StoreIdentity;

/// How a store reaches its station: the HTTPS client of a live connection
/// (or the offline station) behind one transport, the connect generation,
/// whether the station answers, the live updates of the event stream, the
/// reads of the mirror and the three loops of a live connection (event
/// stream, watchdog, sampling).
///
/// A part of one tab's store, owned by its connection face (StationState)
/// and no QObject child of anything. What it reads and what the loops bring
/// in goes to the store's intake, and what the loops trigger besides (the
/// monitoring samples, the usage mark's tick) through the hooks the store
/// wires; the connection-limit message goes to the write gate. The loops
/// hold the part weakly and stop with stopLoops() or with it. GUI thread.
class StationConnection : public QObject
{
    Q_OBJECT
public:
    /// What the connection hands up to its tab, wired by the store.
    struct Hooks
    {
        /// Takes a value into the mirror (MirrorIntake::ingest).
        std::function<void(const QString& path, const JSONValue& value)> ingest;
        /// Takes one monitoring sample of the tab's meters.
        std::function<void()> sample;
        /// One step of the usage mark's upkeep (StationUsage::controlTick).
        std::function<QCoro::Task<>()> controlTick;
    };

    StationConnection(const StoreIdentity& identity, WriteGate& gate, Hooks hooks);
    ~StationConnection() override;

    /// A new client for the host, freed on the event loop (its last owner
    /// may be a coroutine the client itself resumed).
    [[nodiscard]] static std::shared_ptr<ZadezavuClient> makeClient(const QString& host,
                                                                    const QString& password);

    /// Starts a new connect, or ends the one under way: a connect that
    /// resumes with an older generation gives up.
    quint64 nextGeneration() { return ++m_generation; }
    [[nodiscard]] bool isCurrent(quint64 generation) const { return m_generation == generation; }

    /// The client while a live connection is up.
    [[nodiscard]] std::shared_ptr<ZadezavuClient> client() const { return m_client; }
    /// What requests and reads go through; nothing while disconnected.
    [[nodiscard]] std::shared_ptr<StationTransport> transport() const { return m_transport; }
    /// Goes through the client from now on.
    void openLive(std::shared_ptr<ZadezavuClient> client);
    /// Goes through the in-process station from now on.
    void openOffline(std::shared_ptr<OfflineStation> station);
    /// Ends the client's requests under way and drops the client and the
    /// transport. The connection's end only drops them: what its store had
    /// under way (a write of a closing tab) runs to its end.
    void close();

    [[nodiscard]] bool reachable() const { return m_reachable; }
    void setReachable(bool on);
    [[nodiscard]] bool liveUpdates() const { return m_liveUpdates; }
    void setLiveUpdates(bool on);
    [[nodiscard]] QStringList rejectedSubscriptions() const { return m_rejectedSubscriptions; }
    void clearRejectedSubscriptions();
    [[nodiscard]] std::optional<QString> subscriptionError() const { return m_subscriptionError; }
    void setSubscriptionError(const std::optional<QString>& text);
    [[nodiscard]] std::optional<QDateTime> connectedSince() const { return m_connectedSince; }
    void setConnectedSince(const std::optional<QDateTime>& since);

    /// Reads one path through the transport into the mirror; no logging, failures are silent.
    QCoro::Task<> readPath(QString path);
    /// Re-reads every single path (but the version) and every collection.
    QCoro::Task<> refreshAll();

    /// A value came in (MirrorIntake): one more event, and the last one now.
    void noteEvent();
    [[nodiscard]] qint64 eventsReceived() const { return m_eventsReceived; }
    [[nodiscard]] QDateTime lastEventAt() const { return m_lastEventAt; }

    /// Each (re)starts its loop; a running one is cancelled first.
    void startSubscription();
    void startWatchdog();
    void startSampling();
    void stopLoops();

Q_SIGNALS:
    void reachableChanged();
    /// liveUpdates, rejectedSubscriptions or subscriptionError.
    void liveUpdatesChanged();
    void connectedSinceChanged();

private:
    static QCoro::Task<> subscriptionLoop(QPointer<StationConnection> self, std::shared_ptr<StoreLoop> loop);
    static QCoro::Task<> watchdogLoop(QPointer<StationConnection> self, std::shared_ptr<StoreLoop> loop);
    static QCoro::Task<> samplingLoop(QPointer<StationConnection> self, std::shared_ptr<StoreLoop> loop);

    const StoreIdentity& m_identity;
    WriteGate& m_gate;
    Hooks m_hooks;
    quint64 m_generation = 0;
    std::shared_ptr<ZadezavuClient> m_client;
    std::shared_ptr<StationTransport> m_transport;
    bool m_reachable = true;
    bool m_liveUpdates = false;
    QStringList m_rejectedSubscriptions;
    std::optional<QString> m_subscriptionError;
    std::optional<QDateTime> m_connectedSince;
    qint64 m_eventsReceived = 0;
    QDateTime m_lastEventAt;
    /// The connection limit is told once until the stream opens again.
    bool m_connectionLimitNoticed = false;
    std::shared_ptr<StoreLoop> m_subscriptionTask;
    std::shared_ptr<StoreLoop> m_watchdogTask;
    std::shared_ptr<StoreLoop> m_samplingTask;
};
