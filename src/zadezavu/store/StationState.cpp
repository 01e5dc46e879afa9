// The connection's face: its state, the loops and what is done over the
// connection itself. Connecting and disconnecting are in
// StationStateConnect.cpp.

#include "zadezavu/store/StationState.h"

#include "foundation/net/APIResponse.h"
#include "foundation/settings/AppPaths.h"
#include "platform/Clock.h"
#include "platform/SafeSave.h"
#include "platform/UrlOpener.h"
#include "zadezavu/store/LiveScanReader.h"
#include "zadezavu/store/StationConnection.h"
#include "zadezavu/store/StationDiagnostics.h"
#include "zadezavu/store/StationNotifier.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StoreIdentity.h"
#include "zadezavu/store/StoreNotices.h"
#include "zadezavu/store/WriteGate.h"
#include "zadezavu/transport/ZadezavuClient.h"

#include <QDir>
#include <QUrl>

// The Parts struct is copied, yet its members are references and callbacks, so what is changed
// through m_parts changes the tab's own store. Those objects must outlive this face.
StationState::StationState(std::unique_ptr<StationConnection> connection, const Parts& parts,
                           StationRead& read, StationUsage& usage)
    : m_connection(std::move(connection))
    , m_parts(parts)
    , m_read(read)
    , m_usage(usage)
{
}

// Defaulted here and not in the header, where StationConnection is only declared: unique_ptr needs
// the complete type to delete it.
StationState::~StationState() = default;

StationState::ConnectionState StationState::state() const
{
    return m_state;
}

bool StationState::reachable() const
{
    return m_connection->reachable();
}

std::optional<QDateTime> StationState::connectedSince() const
{
    return m_connection->connectedSince();
}

bool StationState::forbiddenSeen() const
{
    return m_parts.notices.forbiddenSeen;
}

// Holds the fingerprint connect() observed, or "?" when the mismatch came without one.
std::optional<QString> StationState::certificateMismatch() const
{
    return m_certificateMismatch;
}

std::shared_ptr<ZadezavuClient> StationState::client()
{
    return m_connection->client();
}

namespace {

// Both parameters are taken by value, so the coroutine frame owns them across the wait. No answer
// and an answer that is not ok both end as nullopt; the caller cannot tell them apart.
QCoro::Task<std::optional<QByteArray>> liveScanBody(std::shared_ptr<ZadezavuClient> client, QString path)
{
    const ZadezavuResult<APIResponse> answer = co_await client->request(QStringLiteral("GET"), path);
    if (!answer || !answer->ok())
        co_return std::nullopt;
    co_return answer->data;
}

} // namespace

// The reader holds the client of this moment. One kept across a reconnect goes on asking the old
// client, so it has to be fetched anew after connect().
LiveScanReader StationState::liveScans() const
{
    std::shared_ptr<ZadezavuClient> client = m_connection->client();
    if (!client)
        return {};
    // The lambda hands liveScanBody() its own copy of the pointer, so a request under way doesn't
    // depend on the lambda still existing.
    return LiveScanReader(
        [client = std::move(client)](QString path) { return liveScanBody(client, std::move(path)); });
}

std::optional<QString> StationState::clientHost() const
{
    const std::shared_ptr<ZadezavuClient> client = m_connection->client();
    return client ? std::optional<QString>(client->host()) : std::nullopt;
}

QStringList StationState::rejectedSubscriptions() const
{
    return m_connection->rejectedSubscriptions();
}

std::optional<QString> StationState::subscriptionError() const
{
    return m_connection->subscriptionError();
}

qint64 StationState::eventsReceived() const
{
    return m_connection->eventsReceived();
}

QDateTime StationState::lastEventAt() const
{
    return m_connection->lastEventAt();
}

QString StationState::prefillHost() const
{
    return m_prefillHost;
}

void StationState::setPrefillHost(const QString& host)
{
    m_parts.notifier.assign(m_prefillHost, host, &StationRead::prefillHostChanged);
}

void StationState::setOtherSystemsTab(std::optional<OtherSystemKind> kind)
{
    m_parts.notifier.assign(m_parts.identity.otherSystemsTab, kind, &StationRead::otherSystemsTabChanged);
}

// ---- the live loops ----------------------------------------------------------------------

void StationState::startSubscription()
{
    m_connection->startSubscription();
}

void StationState::startWatchdog()
{
    m_connection->startWatchdog();
}

void StationState::startSampling()
{
    m_connection->startSampling();
}

void StationState::stopLoops()
{
    m_connection->stopLoops();
}

// ---- over the connection ------------------------------------------------------------------

std::optional<QUrl> StationState::writeDiagnostics()
{
    // The folder is created first because the file is written straight into it. On failure the
    // error text goes to the gate's last error and the caller gets nullopt.
    const QString folder = AppPaths::desktopFolder();
    QDir().mkpath(folder); // a failure shows in the write below
    const QString path = folder + u'/' + StationDiagnostics::fileName();
    const auto written = SafeSave::write(
        path, StationDiagnostics::text(m_read, *this, m_usage, Clock::shared().now()).toUtf8());
    if (written)
        return QUrl::fromLocalFile(path);
    m_parts.gate.setLastError(QStringLiteral("Diagnostikat ei õnnestunud salvestada: ") + written.error());
    return std::nullopt;
}

bool StationState::openWebUI() const
{
    const StoreIdentity& identity = m_parts.identity;
    // Offline is tested twice, by the flag and by the "offline:" prefix of the host, before any
    // address is built.
    if (identity.isOffline || identity.host.startsWith(QLatin1String("offline:")))
        return false;
    const std::optional<QUrl> url = webUIAddress(identity.host);
    return url && UrlOpener::shared().open(*url);
}

std::optional<QUrl> StationState::webUIAddress(const QString& host)
{
    // The host is the user's text: only a bare host (and port) may make the
    // address, never one that smuggles in user info, a path or a query.
    if (host.isEmpty())
        return std::nullopt;
    const QUrl url(QStringLiteral("https://") + host + u'/', QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty() ||
        !url.userInfo().isEmpty() || url.path() != QLatin1String("/") || url.hasQuery() || url.hasFragment())
        return std::nullopt;
    return url;
}

// Not a coroutine itself: the connection's task is passed on, and connect() awaits it before it
// starts the loops.
QCoro::Task<> StationState::refreshAll()
{
    return m_connection->refreshAll();
}
