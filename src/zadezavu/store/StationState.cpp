// The connection's face: its state, the loops and what is done over the
// connection itself. Connecting and disconnecting are the store's own
// (ZadezavuStoreConnection.cpp).

#include "zadezavu/store/StationState.h"

#include "foundation/settings/AppPaths.h"
#include "platform/Clock.h"
#include "platform/SafeSave.h"
#include "platform/UrlOpener.h"
#include "zadezavu/store/StationConnection.h"
#include "zadezavu/store/StationDiagnostics.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StoreIdentity.h"
#include "zadezavu/store/StoreNotices.h"
#include "zadezavu/store/ZadezavuStore.h"

#include <QDir>
#include <QUrl>

StationState::ConnectionState StationState::state() const
{
    return store().m_state;
}

bool StationState::reachable() const
{
    return store().m_connection->reachable();
}

std::optional<QDateTime> StationState::connectedSince() const
{
    return store().m_connection->connectedSince();
}

bool StationState::forbiddenSeen() const
{
    return store().m_notices->forbiddenSeen;
}

std::optional<QString> StationState::certificateMismatch() const
{
    return store().m_certificateMismatch;
}

std::shared_ptr<ZadezavuClient> StationState::client() const
{
    return store().m_connection->client();
}

QStringList StationState::rejectedSubscriptions() const
{
    return store().m_connection->rejectedSubscriptions();
}

std::optional<QString> StationState::subscriptionError() const
{
    return store().m_connection->subscriptionError();
}

qint64 StationState::eventsReceived() const
{
    return store().m_eventsReceived;
}

QDateTime StationState::lastEventAt() const
{
    return store().m_lastEventAt;
}

QString StationState::prefillHost() const
{
    return store().m_prefillHost;
}

void StationState::setPrefillHost(const QString& host)
{
    ZadezavuStore& s = store();
    s.assign(s.m_prefillHost, host, &StationRead::prefillHostChanged);
}

void StationState::setOtherSystemsTab(std::optional<OtherSystemKind> kind)
{
    ZadezavuStore& s = store();
    s.assign(s.m_identity->otherSystemsTab, kind, &StationRead::otherSystemsTabChanged);
}

// ---- the live loops ----------------------------------------------------------------------

void StationState::startSubscription()
{
    store().m_connection->startSubscription();
}

void StationState::startWatchdog()
{
    store().m_connection->startWatchdog();
}

void StationState::startSampling()
{
    store().m_connection->startSampling();
}

// ---- over the connection ------------------------------------------------------------------

std::optional<QUrl> StationState::writeDiagnostics()
{
    const QString folder = AppPaths::desktopFolder();
    QDir().mkpath(folder); // a failure shows in the write below
    const QString path = folder + u'/' + StationDiagnostics::fileName();
    const auto written =
        SafeSave::write(path, StationDiagnostics::text(store(), Clock::shared().now()).toUtf8());
    if (written)
        return QUrl::fromLocalFile(path);
    store().setLastError(QStringLiteral("Diagnostikat ei õnnestunud salvestada: ") + written.error());
    return std::nullopt;
}

bool StationState::openWebUI() const
{
    const ZadezavuStore& s = store();
    if (s.m_identity->isOffline || s.m_identity->host.startsWith(QLatin1String("offline:")))
        return false;
    const std::optional<QUrl> url = webUIAddress(s.m_identity->host);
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

// ---- the store's own connection work -----------------------------------------------------

StationState* StationState::of(const std::shared_ptr<ZadezavuStore>& store)
{
    return store ? &store->connection() : nullptr;
}

QCoro::Task<> StationState::connect(QString host, QString password, bool remember)
{
    return m_store.connect(std::move(host), std::move(password), remember);
}

void StationState::disconnect()
{
    m_store.disconnect();
}

void StationState::attachOffline(std::shared_ptr<OfflineStation> station)
{
    m_store.attachOffline(std::move(station));
}

void StationState::trustNewCertificate(const QString& host)
{
    m_store.trustNewCertificate(host);
}

QCoro::Task<> StationState::refreshAll()
{
    return m_store.refreshAll();
}
