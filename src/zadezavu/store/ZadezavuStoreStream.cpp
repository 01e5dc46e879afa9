// The three loops of a live connection: event stream, watchdog, sampling.

#include "devices/MonitorStore.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "zadezavu/store/StoreLoop.h"
#include "zadezavu/store/ZadezavuStore.h"
#include "zadezavu/transport/ZadezavuClient.h"

#include <QLocale>

namespace {
/// A longer sampling interval than a day is taken as a day.
constexpr qint64 kMaxSampleIntervalSeconds = 86'400;
} // namespace

// Cancels the running loop before starting its successor. Each loop holds its own StoreLoop, so
// the old coroutine sees its cancellation even after the member points to the new one.
void ZadezavuStore::startSubscription()
{
    if (m_subscriptionTask)
        m_subscriptionTask->cancel();
    m_subscriptionTask = StoreLoop::create();
    // The member is set before the call because a QCoro task starts running at once, up to its
    // first suspension. Dropping the returned task does not stop the coroutine; only the StoreLoop
    // or a failed check inside ends it.
    subscriptionLoop(QPointer<ZadezavuStore>(this), m_subscriptionTask);
}

void ZadezavuStore::startWatchdog()
{
    if (m_watchdogTask)
        m_watchdogTask->cancel();
    m_watchdogTask = StoreLoop::create();
    watchdogLoop(QPointer<ZadezavuStore>(this), m_watchdogTask);
}

void ZadezavuStore::startSampling()
{
    if (m_samplingTask)
        m_samplingTask->cancel();
    m_samplingTask = StoreLoop::create();
    samplingLoop(QPointer<ZadezavuStore>(this), m_samplingTask);
}

// Works through the guarded pointer passed in, not through this, so the loop can outlive the store
// and must check the pointer after every wait.
QCoro::Task<> ZadezavuStore::subscriptionLoop(QPointer<ZadezavuStore> store, std::shared_ptr<StoreLoop> loop)
{
    for (;;) {
        if (loop->cancelled() || !store || !store->m_client)
            co_return;
        // A shared copy keeps the client alive for the whole subscription even if the store drops
        // or replaces its own.
        const std::shared_ptr<ZadezavuClient> client = store->m_client;

        // The client calls these on the GUI thread, between its own steps.
        ZadezavuClient::StreamHandlers handlers;
        handlers.onOpen = [store, loop](const QString&) {
            if (!store || loop->cancelled())
                return;
            // An opened stream re-arms the notice, so a later 503 is told to the user once more.
            store->m_connectionLimitNoticed = false;
            store->setLiveUpdates(true);
        };
        handlers.onRejected = [store, loop](const QString& path, int status) {
            if (!store || loop->cancelled())
                return;
            // The list is copied and extended, then handed to assign with the change signal. A
            // refusal with status 404 adds an entry such as "path (404)".
            QStringList rejected = store->m_rejectedSubscriptions;
            rejected << path + QStringLiteral(" (") + QString::number(status) + u')';
            store->assign(store->m_rejectedSubscriptions, rejected, &ZadezavuStore::liveUpdatesChanged);
        };
        handlers.onEvent = [store](const QString& path, const JSONValue& value) {
            if (store)
                store->ingest(path, value);
        };

        const ZadezavuResult<void> result =
            co_await client->subscribe(subscribedPaths(), handlers, loop->token());
        if (!store)
            co_return;
        if (!result) {
            // A cancelled loop leaves without writing the error text, which may by now belong to
            // the loop that replaced it.
            if (loop->cancelled())
                co_return;
            const ZadezavuError& error = result.error();
            const QString time =
                QLocale::system().toString(Clock::shared().now().toLocalTime().time(), QLocale::ShortFormat);
            store->setSubscriptionError(time + QStringLiteral(": ") + describe(error) + QStringLiteral(" [") +
                                        error.description() + u']');
            // The loop retries on its own, so without this flag every refused attempt would raise
            // the same message again. It stays set until a stream opens.
            if (error.kind() == ZadezavuError::http && error.status() == 503 &&
                !store->m_connectionLimitNoticed) {
                store->m_connectionLimitNoticed = true;
                store->setLastError(L("Reaalajas uuendused ei käivitu: ", "Live updates cannot start: ") +
                                    connectionLimitText());
            }
        }
        // Reached whether the stream ended normally or failed. The rejected paths are dropped
        // because the next subscription reports its own.
        store->setLiveUpdates(false);
        store->clearRejectedSubscriptions();

        co_await loop->sleep(kStreamRetryMs);
        if (loop->cancelled() || !store)
            co_return;
        // Changes made while no stream was open sent no events here, so everything is read again
        // before the next attempt.
        co_await store->refreshAll();
    }
}

QCoro::Task<> ZadezavuStore::watchdogLoop(QPointer<ZadezavuStore> store, std::shared_ptr<StoreLoop> loop)
{
    qint64 tick = 0;
    for (;;) {
        if (loop->cancelled())
            co_return;
        co_await loop->sleep(kWatchdogTickMs);
        if (loop->cancelled() || !store || !store->m_client)
            co_return;
        ++tick;

        // Silence counts only while the stream is thought to be live; a stream that is down is
        // already being retried by its own loop.
        if (store->m_liveUpdates && store->m_lastEventAt.msecsTo(Clock::shared().now()) > kSilenceLimitMs) {
            qCInfo(lcStore) << "live stream of" << store->m_host << "silent for 60 s, restarting";
            // Live updates are switched off first, so this check does not fire again on the next
            // tick unless a stream has reported itself open.
            store->setLiveUpdates(false);
            store->setSubscriptionError(L("Reaalajas voost pole 60 s midagi tulnud – alustan uuesti.",
                                          "Nothing received from the live stream for 60 s – restarting."));
            store->startSubscription();
        }

        // The counter is raised before this test, so the station is asked on ticks 2, 4, 6 and so
        // on, not on the first.
        if (tick % 2 == 0) {
            const std::shared_ptr<ZadezavuClient> client = store->m_client;
            const ZadezavuResult<APIResponse> answer =
                co_await client->request(QStringLiteral("GET"), kVersionPath);
            // An answer from a client that has since been replaced says nothing about the current
            // connection, so it is discarded and this loop ends.
            if (loop->cancelled() || !store || store->m_client != client)
                co_return;
            // A 503 still proves that the station answers, so it counts as reachable. No answer at
            // all, or another failing status, does not.
            const bool reachable = answer && (answer->ok() || answer->status == 503);
            if (reachable != store->m_reachable)
                qCInfo(lcStore) << "station" << store->m_host
                                << (reachable ? "answers again" : "does not answer");
            store->setReachable(reachable);
        }

        co_await store->controlTick();
    }
}

QCoro::Task<> ZadezavuStore::samplingLoop(QPointer<ZadezavuStore> store, std::shared_ptr<StoreLoop> loop)
{
    const QString enabledKey = QStringLiteral("set.monEnabled");
    const QString intervalKey = QStringLiteral("set.monInterval");
    for (;;) {
        if (loop->cancelled() || !store)
            co_return;
        UserDefaults& defaults = UserDefaults::standard();
        // Sampling is on by default: only a stored false turns it off. Both settings are read
        // again each round, so a change takes effect after the current pause.
        if (!defaults.contains(enabledKey) || defaults.boolValue(enabledKey))
            store->m_monitor->sample(store->devices());
        // The lower bound keeps the loop from running without a pause: a stored 0 becomes 1
        // second, and 100000 becomes 86400.
        const qint64 seconds =
            std::clamp<qint64>(defaults.integer(intervalKey), 1, kMaxSampleIntervalSeconds);
        co_await loop->sleep(seconds * 1000);
    }
}
