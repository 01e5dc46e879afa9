#include "links/sennheiser/ewdx/EWDXDiscovery.h"

#include "foundation/data/PeerText.h"
#include "foundation/net/HttpsClient.h"
#include "foundation/net/NetworkAdapter.h"
#include "foundation/net/NetworkAdapterWatcher.h"
#include "foundation/settings/AppLanguage.h"
#include "links/sennheiser/ewdx/EWDXCodec.h"
#include "links/sennheiser/ewdx/EWDXLegacyCodec.h"
#include "links/sennheiser/ewdx/EWDXLegacySession.h"
#include "links/sennheiser/ewdx/EWDXManager.h"
#include "links/sennheiser/ewdx/EWDXSession.h"
#include "platform/SharedInstance.h"
#include "platform/Teardown.h"

#include <QPointer>
#include <algorithm>

namespace {

constexpr quint16 kEwdxHttpsPort = 443;

/// Digital 6000 receivers and L 6000 chargers announce the same SSC type; only EW-DX counts.
bool isEWDXProduct(const QString& product)
{
    return product.toUpper().startsWith(QLatin1String("EWDX"));
}

} // namespace

// ---- host names ----------------------------------------------------------------------------

namespace BonjourHost {

QCoro::Task<std::optional<QString>> resolve(ServiceBrowser& browser, ServiceEndpoint endpoint,
                                            qint64 timeoutMs)
{
    QString target = co_await browser.resolveHostName(std::move(endpoint), timeoutMs);
    target = target.toLower();
    if (target.endsWith(u'.'))
        target.chop(1);
    // A receiver is added under its host name and the name is shown: one
    // holding what no host name holds (a control, a direction override) is
    // none, and the receiver is reached at its address.
    if (target.isEmpty() || !PeerText::isClean(target))
        co_return std::nullopt;
    co_return target;
}

} // namespace BonjourHost

// ---- the search ----------------------------------------------------------------------------

EWDXDiscovery::EWDXDiscovery(QObject* parent)
    : QObject(parent)
{
    // What it announces as a view taken apart stops it reaches no view.
    Teardown::enlist(this);
}

EWDXDiscovery::~EWDXDiscovery()
{
    m_stop.request_stop();
}

EWDXDiscovery& EWDXDiscovery::shared()
{
    return SharedInstance<EWDXDiscovery>::get();
}

void EWDXDiscovery::setServiceBrowser(ServiceBrowser* browser)
{
    if (browser == m_serviceBrowser)
        return;
    // An identification asks its browser again after each answer, and a
    // browser taken back may go at once (its pending answers end empty and
    // resume the identification after it went).
    m_stop.request_stop();
    m_stop = std::stop_source();
    m_serviceBrowser = browser;
}

ServiceBrowser& EWDXDiscovery::serviceBrowser() const
{
    return m_serviceBrowser ? *m_serviceBrowser : ServiceBrowser::shared();
}

void EWDXDiscovery::setBrowsing(bool browsing)
{
    if (m_browsing == browsing)
        return;
    m_browsing = browsing;
    Q_EMIT browsingChanged();
}

void EWDXDiscovery::start(bool force)
{
    if (!m_browsers.empty())
        return;
    if (!force && !EWDXManager::connectionCheckRunning() && !EWDXManager::isLive())
        return;
    ServiceBrowser& browser = serviceBrowser();
    std::optional<int> interfaceIndex;
    if (const auto chosen = NetworkAdapterWatcher::shared().requiredInterface())
        interfaceIndex = chosen->interfaceIndex;
    for (const bool legacy : {false, true}) {
        const QString type = legacy ? kLegacyType : kSecureType;
        std::unique_ptr<ServiceBrowse> browse = browser.browse(type, kDomain, interfaceIndex);
        if (!browse)
            continue; // no DNS-SD daemon: the next start tries again
        connect(browse.get(), &ServiceBrowse::resultsChanged, this,
                [this, type, legacy](const QList<ServiceEndpoint>& services) {
                    results(type, legacy, services);
                });
        m_browsers.push_back(std::move(browse));
        // A started browse counts as ready; a failed one stays until stop().
        setBrowsing(true);
    }
}

void EWDXDiscovery::stop()
{
    m_browsers.clear();
    m_announced.clear();
    setBrowsing(false);
}

void EWDXDiscovery::forget()
{
    m_resolving.clear();
    if (m_found.isEmpty())
        return;
    m_found.clear();
    Q_EMIT foundChanged();
}

QString EWDXDiscovery::interfaceLabel(int interfaceIndex)
{
    if (interfaceIndex <= 0)
        return {};
    for (const SystemInterface& iface : NetworkAdapter::interfaceSource()->interfaces()) {
        if (iface.index != interfaceIndex)
            continue;
        switch (iface.type) {
        case SystemInterface::Type::wifi: return QStringLiteral("WiFi (") + iface.name + u')';
        case SystemInterface::Type::wired: return L("Kaabel (", "Cable (") + iface.name + u')';
        case SystemInterface::Type::other: return iface.name;
        }
    }
    return {};
}

void EWDXDiscovery::results(const QString& type, bool legacy, const QList<ServiceEndpoint>& services)
{
    QList<Item> items;
    QSet<QString> keys;
    for (const ServiceEndpoint& service : services) {
        const QString key = type + u'/' + service.name;
        // The same instance seen on several interfaces: the first one reported.
        if (keys.contains(key))
            continue;
        keys.insert(key);
        items.append({key, service, QString()});
    }
    update(items, legacy, type);
}

bool EWDXDiscovery::isListed(const QString& key) const
{
    return std::ranges::any_of(m_found, [&key](const EWDXFound& f) { return f.id == key; });
}

void EWDXDiscovery::update(const QList<Item>& items, bool legacy, const QString& type)
{
    QSet<QString> keys;
    for (const Item& item : items)
        keys.insert(item.key);
    m_announced.insert(type, keys);
    const QString prefix = type + u'/';
    const qsizetype pruned =
        m_found.removeIf([&](const EWDXFound& f) { return f.id.startsWith(prefix) && !keys.contains(f.id); });
    if (pruned > 0)
        Q_EMIT foundChanged();
    for (const Item& item : items) {
        if (m_resolving.contains(item.key) || isListed(item.key))
            continue;
        m_resolving.insert(item.key);
        // Labelled only here: known instances cost no read of the interface list.
        Item labelled = item;
        labelled.interface = interfaceLabel(item.endpoint.interfaceIndex);
        identifyAndList(std::move(labelled), legacy, type);
    }
}

QCoro::Task<> EWDXDiscovery::identifyAndList(Item item, bool legacy, QString type)
{
    QPointer<EWDXDiscovery> self(this);
    const std::optional<EWDXFound> found =
        co_await identify(serviceBrowser(), item, legacy, m_legacyPort, m_stop.get_token());
    if (!self)
        co_return;
    self->m_resolving.remove(item.key);
    // A service withdrawn while it was asked is not listed (its type's report already went by).
    const auto announced = self->m_announced.constFind(type);
    const bool stillThere = announced == self->m_announced.cend() || announced->contains(item.key);
    if (!found || !stillThere || self->isListed(found->id))
        co_return;
    self->m_found.append(*found);
    Q_EMIT self->foundChanged();
}

QCoro::Task<std::optional<EWDXFound>> EWDXDiscovery::identify(ServiceBrowser& browser, Item item, bool legacy,
                                                              quint16 legacyPort, std::stop_token stop)
{
    const ResolvedService resolved = co_await browser.resolveIPv4(item.endpoint, legacy, kAddressTimeoutMs);
    if (stop.stop_requested())
        co_return std::nullopt;
    const std::optional<QString> hostName =
        co_await BonjourHost::resolve(browser, item.endpoint, kHostNameTimeoutMs);
    // The instance name stays the id's (it is resolved by it); the chip shows the peer's text.
    EWDXFound found{item.key,         PeerText::clean(item.endpoint.name), {},     {},
                    resolved.address, hostName.value_or(QString()),        legacy, item.interface};
    // Asked at the address the daemon resolved: its host name needs the system's mDNS name lookup.
    const QString target = found.ip.isEmpty() ? found.hostName : found.ip;
    if (target.isEmpty() || stop.stop_requested())
        co_return std::nullopt;

    if (legacy) {
        const std::optional<JSONValue> reply = co_await EWDXLegacySession::exchange(
            target, legacyPort, EWDXLegacy::identityQuery(), kIdentityTimeoutMs, stop);
        const std::optional<EWDXLegacy::Identity> identity =
            reply ? EWDXLegacy::identity(*reply) : std::nullopt;
        if (!identity || !isEWDXProduct(identity->product))
            co_return std::nullopt;
        found.product = identity->product;
        found.serial = identity->serial;
        co_return found;
    }

    // The port the service announces, when it is not the usual one (only known with the address).
    QString host = target;
    if (resolved.port != 0 && resolved.port != kEwdxHttpsPort && !resolved.address.isEmpty())
        host += u':' + QString::number(resolved.port);
    std::unique_ptr<HttpsClient, void (*)(HttpsClient*)> client(
        new HttpsClient(host, QString(), EWDXSession::kUser), [](HttpsClient* c) { c->deleteLater(); });
    const HttpsResult<APIResponse> identity =
        co_await client->request(QStringLiteral("GET"), QStringLiteral("/api/device/identity"));
    if (!identity || !identity->ok())
        co_return std::nullopt;
    EWDXDevice device;
    EWDXCodec::applyIdentity(identity->data, device);
    if (!isEWDXProduct(device.product))
        co_return std::nullopt;
    found.product = device.product;
    found.serial = device.serial;
    co_return found;
}

// ---- the manager's side --------------------------------------------------------------------

bool EWDXManager::isAdded(const EWDXFound& found, const QList<EWDXDevice>& devices)
{
    return std::ranges::any_of(devices, [&found](const EWDXDevice& d) {
        return (!found.ip.isEmpty() && d.host == found.ip) ||
               (!found.hostName.isEmpty() && d.host.toLower() == found.hostName.toLower()) ||
               (!found.serial.isEmpty() && found.serial == d.serial);
    });
}
