/*
 * Keeps one transport to a station, live through a client or offline in process, and runs the
 * coroutine loops of a live connection. The subscription loop passes stream events to the ingest
 * hook and re-reads the mirror after a stream has ended; the watchdog restarts a silent stream and
 * probes whether the station answers; the sampling loop calls the sample hook. The loops hold the
 * object weakly, because it may be destroyed during a wait. openLive() must come before
 * startSubscription() and startWatchdog(), since those loops end when they find no client.
 */
#include "zadezavu/store/StationConnection.h"

#include "foundation/data/PeerText.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/Clock.h"
#include "platform/StoreLoop.h"
#include "platform/UserDefaults.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/store/MirroredResources.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationTransport.h"
#include "zadezavu/store/StoreIdentity.h"
#include "zadezavu/store/WriteGate.h"
#include "zadezavu/transport/ZadezavuClient.h"

#include <QLocale>
#include <QLoggingCategory>
#include <algorithm>

Q_LOGGING_CATEGORY(lcStore, "cvair.zadezavu.store")

namespace {
/// A longer sampling interval than a day is taken as a day.
constexpr qint64 kMaxSampleIntervalSeconds = 86'400;
} // namespace

// identity and gate are kept as references, so both must outlive this object.
StationConnection::StationConnection(const StoreIdentity& identity, WriteGate& gate, Hooks hooks)
    : m_identity(identity)
    , m_gate(gate)
    , m_hooks(std::move(hooks))
    , m_lastEventAt(Clock::distantPast())
{
}

StationConnection::~StationConnection()
{
    stopLoops();
}

std::shared_ptr<ZadezavuClient> StationConnection::makeClient(const QString& host, const QString& password)
{
    return std::shared_ptr<ZadezavuClient>(new ZadezavuClient(host, password, StationState::kApiUser),
                                           [](ZadezavuClient* client) { client->deleteLater(); });
}

// Replacing a client here only drops this object's share of it; close() is what cancels its
// requests under way.
void StationConnection::openLive(std::shared_ptr<ZadezavuClient> client)
{
    m_client = std::move(client);
    m_transport = StationTransport::live(m_client);
}

void StationConnection::openOffline(std::shared_ptr<OfflineStation> station)
{
    // Without a client the subscription and watchdog loops end at their next check, even if nobody
    // calls stopLoops().
    m_client.reset();
    m_transport = StationTransport::offline(std::move(station));
}

void StationConnection::close()
{
    // Now, not once a peer answers: a request under way keeps the client,
    // and its network thread, for as long as its peer takes.
    if (m_client)
        m_client->cancelRequests();
    m_client.reset();
    m_transport.reset();
}

void StationConnection::setReachable(bool on)
{
    if (m_reachable == on)
        return;
    // The value is stored before the signal goes out, so a slot that reads it back sees the new
    // state. The other setters keep the same order, and all of them stay silent when nothing
    // changed.
    m_reachable = on;
    Q_EMIT reachableChanged();
}

void StationConnection::setLiveUpdates(bool on)
{
    if (m_liveUpdates == on)
        return;
    m_liveUpdates = on;
    Q_EMIT liveUpdatesChanged();
}

void StationConnection::clearRejectedSubscriptions()
{
    if (m_rejectedSubscriptions.isEmpty())
        return;
    m_rejectedSubscriptions.clear();
    Q_EMIT liveUpdatesChanged();
}

void StationConnection::setSubscriptionError(const std::optional<QString>& text)
{
    if (m_subscriptionError == text)
        return;
    m_subscriptionError = text;
    Q_EMIT liveUpdatesChanged();
}

void StationConnection::setConnectedSince(const std::optional<QDateTime>& since)
{
    if (m_connectedSince == since)
        return;
    m_connectedSince = since;
    Q_EMIT connectedSinceChanged();
}

// The time noted here is what watchdogLoop() measures the stream's silence from.
void StationConnection::noteEvent()
{
    ++m_eventsReceived;
    m_lastEventAt = Clock::shared().now();
}

// ---- the mirror's reads ---------------------------------------------------------------------

QCoro::Task<> StationConnection::readPath(QString path)
{
    QPointer<StationConnection> self(this);
    // This share keeps the transport alive across the wait and tells afterwards whether it is
    // still the one in use. A reconnect to the same host counts as a change too: while the old
    // transport is held, no new one can have its address.
    const std::shared_ptr<StationTransport> transport = m_transport;
    if (!transport)
        co_return;
    // Only the answer: changes told with a read would be the same value again.
    const StationTransport::Answer reply = co_await transport->send(QStringLiteral("GET"), path);
    const ZadezavuResult<APIResponse>& answer = reply.result;
    // An answer of a station the store has dropped meanwhile belongs to no mirror.
    if (!self || self->m_transport != transport || !answer || !answer->ok() || answer->data.isEmpty())
        co_return;
    // Text that does not parse leaves the mirror's earlier value in place.
    if (const std::optional<JSONValue> value = PeerText::parseJSON(answer->data))
        self->m_hooks.ingest(path, *value);
}

QCoro::Task<> StationConnection::refreshAll()
{
    QPointer<StationConnection> self(this);
    QStringList paths;
    for (const QString& path : MirroredResources::singlePaths()) {
        if (path != ResourcePaths::kSscVersion)
            paths << path;
    }
    for (const MirrorCollection& c : MirroredResources::collections())
        paths << c.path;
    // The paths are read one after another, and a path that fails does not stop the rest.
    // readPath() also returns normally when the object was destroyed during its wait, hence the
    // check after each read.
    for (const QString& path : std::as_const(paths)) {
        co_await self->readPath(path);
        if (!self)
            co_return;
    }
}

// ---- the loops ------------------------------------------------------------------------

void StationConnection::startSubscription()
{
    if (m_subscriptionTask)
        m_subscriptionTask->cancel();
    // Each start gets its own StoreLoop. The cancelled coroutine may still be suspended when the
    // new one begins, and with separate objects cancelling the first does not touch the second.
    m_subscriptionTask = StoreLoop::create();
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle. The loops are therefore static and take what they need as parameters, not through
    // this.
    subscriptionLoop(QPointer<StationConnection>(this), m_subscriptionTask);
}

void StationConnection::startWatchdog()
{
    if (m_watchdogTask)
        m_watchdogTask->cancel();
    m_watchdogTask = StoreLoop::create();
    watchdogLoop(QPointer<StationConnection>(this), m_watchdogTask);
}

void StationConnection::startSampling()
{
    if (m_samplingTask)
        m_samplingTask->cancel();
    m_samplingTask = StoreLoop::create();
    samplingLoop(QPointer<StationConnection>(this), m_samplingTask);
}

void StationConnection::stopLoops()
{
    // Resetting the pointer alone would not end a loop, because its coroutine holds its own share
    // of the StoreLoop; it stops when it sees the cancellation. Empty slots are skipped, so a
    // second call does nothing.
    for (std::shared_ptr<StoreLoop>* loop : {&m_subscriptionTask, &m_watchdogTask, &m_samplingTask}) {
        if (*loop)
            (*loop)->cancel();
        loop->reset();
    }
}

QCoro::Task<> StationConnection::subscriptionLoop(QPointer<StationConnection> self,
                                                  std::shared_ptr<StoreLoop> loop)
{
    for (;;) {
        if (loop->cancelled() || !self || !self->m_client)
            co_return;
        // The local share keeps the client alive until subscribe() returns, even if close() drops
        // m_client meanwhile.
        const std::shared_ptr<ZadezavuClient> client = self->m_client;

        // The client calls these on the GUI thread, between its own steps.
        ZadezavuClient::StreamHandlers handlers;
        handlers.onOpen = [self, loop](const QString&) {
            if (!self || loop->cancelled())
                return;
            self->m_connectionLimitNoticed = false;
            self->setLiveUpdates(true);
        };
        handlers.onRejected = [self, loop](const QString& path, int status) {
            if (!self || loop->cancelled())
                return;
            // A refused path is listed with its status, for example "/a/b (404)".
            self->m_rejectedSubscriptions << path + QStringLiteral(" (") + QString::number(status) + u')';
            Q_EMIT self->liveUpdatesChanged();
        };
        handlers.onEvent = [self](const QString& path, const JSONValue& value) {
            if (self)
                self->m_hooks.ingest(path, value);
        };

        const ZadezavuResult<void> result =
            co_await client->subscribe(MirroredResources::subscribedPaths(), handlers, loop->token());
        if (!self)
            co_return;
        if (!result) {
            // A stream ended through cancel() is no failure to show, so the loop leaves before it
            // writes an error text.
            if (loop->cancelled())
                co_return;
            const ZadezavuError& error = result.error();
            const QString time =
                QLocale::system().toString(Clock::shared().now().toLocalTime().time(), QLocale::ShortFormat);
            // The text starts with the time because it can outlast the failure: this loop does not
            // clear it when a later stream opens.
            self->setSubscriptionError(time + QStringLiteral(": ") + WriteGate::describe(error) +
                                       QStringLiteral(" [") + error.description() + u']');
            // Without the flag, each retry that meets the limit would write the same message into
            // lastError again.
            if (error.kind() == ZadezavuError::http && error.status() == 503 &&
                !self->m_connectionLimitNoticed) {
                self->m_connectionLimitNoticed = true;
                self->m_gate.setLastError(
                    L("Reaalajas uuendused ei käivitu: ", "Live updates cannot start: ") +
                    WriteGate::connectionLimitText());
            }
        }
        // A stream that ended without an error comes through here as well. The refused paths
        // belong to the ended stream, and the next attempt collects its own.
        self->setLiveUpdates(false);
        self->clearRejectedSubscriptions();

        co_await loop->sleep(StationState::kStreamRetryMs);
        if (loop->cancelled() || !self)
            co_return;
        // Whatever changed while no stream was open is fetched by reading the whole mirror again
        // before the next attempt.
        co_await self->refreshAll();
    }
}

QCoro::Task<> StationConnection::watchdogLoop(QPointer<StationConnection> self,
                                              std::shared_ptr<StoreLoop> loop)
{
    qint64 tick = 0;
    for (;;) {
        if (loop->cancelled())
            co_return;
        co_await loop->sleep(StationState::kWatchdogTickMs);
        if (loop->cancelled() || !self || !self->m_client)
            co_return;
        ++tick;

        if (self->m_liveUpdates &&
            self->m_lastEventAt.msecsTo(Clock::shared().now()) > StationState::kSilenceLimitMs) {
            qCInfo(lcStore) << "live stream of" << self->m_identity.host << "silent for 60 s, restarting";
            // Clearing the flag first also keeps the following ticks from restarting again: the
            // silence check applies only once onOpen has set it back.
            self->setLiveUpdates(false);
            self->setSubscriptionError(L("Reaalajas voost pole 60 s midagi tulnud – alustan uuesti.",
                                         "Nothing received from the live stream for 60 s – restarting."));
            self->startSubscription();
        }

        // Ticks 2, 4, 6 and so on send a probe, so the first comes two sleeps after the start,
        // while controlTick runs on every tick.
        if (tick % 2 == 0) {
            const std::shared_ptr<ZadezavuClient> client = self->m_client;
            const ZadezavuResult<APIResponse> answer =
                co_await client->request(QStringLiteral("GET"), ResourcePaths::kSscVersion);
            // An answer that came through a client since replaced says nothing about the present
            // connection, and this loop belonged to the former one.
            if (loop->cancelled() || !self || self->m_client != client)
                co_return;
            // A 503 still proves that the station answers. A failed request, or any other status
            // that is not ok(), counts as not reachable.
            const bool reachable = answer && (answer->ok() || answer->status == 503);
            // The comparison has to come before setReachable(), which overwrites the old value;
            // this way only a change is logged.
            if (reachable != self->m_reachable)
                qCInfo(lcStore) << "station" << self->m_identity.host
                                << (reachable ? "answers again" : "does not answer");
            self->setReachable(reachable);
        }

        // The object may be gone after this wait. The top of the loop touches only the StoreLoop,
        // and self is asked again after the sleep.
        co_await self->m_hooks.controlTick();
    }
}

QCoro::Task<> StationConnection::samplingLoop(QPointer<StationConnection> self,
                                              std::shared_ptr<StoreLoop> loop)
{
    const QString enabledKey = QStringLiteral("set.monEnabled");
    const QString intervalKey = QStringLiteral("set.monInterval");
    for (;;) {
        if (loop->cancelled() || !self)
            co_return;
        UserDefaults& defaults = UserDefaults::standard();
        // A setting that was never stored counts as on. The settings are read anew in each round,
        // so the loop keeps running while sampling is off and notices a change after the current
        // sleep.
        if (!defaults.contains(enabledKey) || defaults.boolValue(enabledKey))
            self->m_hooks.sample();
        // An interval of 0 or less becomes 1 second and 200000 becomes 86400, so the loop can
        // never spin without a pause.
        const qint64 seconds =
            std::clamp<qint64>(defaults.integer(intervalKey), 1, kMaxSampleIntervalSeconds);
        co_await loop->sleep(seconds * 1000);
    }
}
