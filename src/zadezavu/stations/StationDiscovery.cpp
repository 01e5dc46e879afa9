#include "zadezavu/stations/StationDiscovery.h"

#include "foundation/data/PeerText.h"
#include "foundation/net/CertificateTrust.h"
#include "foundation/net/IPv4Check.h"
#include "foundation/net/NetworkAdapterWatcher.h"
#include "foundation/security/PasswordVault.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/Clock.h"
#include "platform/ServiceBrowser.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QPointer>
#include <algorithm>

Q_LOGGING_CATEGORY(lcDiscovery, "cvair.stations.discovery")

StationDiscovery::StationDiscovery(ServiceBrowser* browser, QObject* parent)
    : QObject(parent)
    , m_browser(browser)
{
    m_stopTimer = Clock::shared().createTimer(this);
    m_stopTimer->setSingleShot(true);
    connect(m_stopTimer, &ClockTimer::timeout, this, &StationDiscovery::stop);
}

StationDiscovery::~StationDiscovery()
{
    delete m_probeNetwork.data();
}

StationDiscovery& StationDiscovery::shared()
{
    return SharedInstance<StationDiscovery>::get();
}

const QStringList& StationDiscovery::serviceTypes()
{
    static const QStringList types{QStringLiteral("_ssc._tcp"), QStringLiteral("_ssc._udp"),
                                   QStringLiteral("_sennheiser._tcp"), QStringLiteral("_https._tcp"),
                                   QStringLiteral("_http._tcp")};
    return types;
}

ServiceBrowser& StationDiscovery::browser() const
{
    return m_browser ? *m_browser : ServiceBrowser::shared();
}

void StationDiscovery::setRunning(bool running)
{
    if (m_running == running)
        return;
    m_running = running;
    Q_EMIT runningChanged();
}

void StationDiscovery::setLastMessage(const std::optional<QString>& message)
{
    if (m_lastMessage == message)
        return;
    m_lastMessage = message;
    Q_EMIT lastMessageChanged();
}

void StationDiscovery::begin(qint64 durationMs)
{
    stop();
    const quint64 run = ++m_run;
    const bool hadResults = !m_results.isEmpty();
    m_results.clear();
    m_seenServices.clear();
    setLastMessage(std::nullopt);
    setRunning(true);
    if (hadResults)
        Q_EMIT resultsChanged();

    if (browser().isAvailable()) {
        for (const QString& type : serviceTypes())
            startBrowser(type, run);
    } else {
        // Said at once, as a failed browse would say it, rather than an
        // empty list after the whole search.
        const std::optional<QString> library = browser().missingLibrary();
        setLastMessage(
            QString(L("Bonjour-otsing ebaõnnestus (", "Bonjour browse failed (") + serviceTypes().first() +
                    QStringLiteral("): ") +
                    (library ? L("DNS-SD teek puudub: ", "the DNS-SD library is missing: ") + *library
                             : L("DNS-SD teenus (avahi-daemon) ei tööta",
                                 "the DNS-SD service (avahi-daemon) is not running"))));
    }
    scanSubnets(run);
    // A timer rather than a sleeping task: stop() can take it back.
    m_stopTimer->start(std::max<qint64>(0, durationMs));
}

void StationDiscovery::stop()
{
    ++m_run;
    m_stopTimer->stop();
    m_browsers.clear();
    m_probing.clear();
    setRunning(false);
}

void StationDiscovery::startBrowser(const QString& type, quint64 run)
{
    std::optional<int> interfaceIndex;
    if (const std::optional<NetworkBindTarget> bind = NetworkAdapterWatcher::shared().requiredInterface();
        bind && bind->interfaceIndex > 0)
        interfaceIndex = bind->interfaceIndex;
    std::unique_ptr<ServiceBrowse> browse = browser().browse(type, QStringLiteral("local"), interfaceIndex);
    if (!browse)
        return;
    connect(browse.get(), &ServiceBrowse::stateChanged, this,
            [this, type, run](ServiceBrowse::State state, const QString& error) {
                if (run != m_run)
                    return;
                if (state == ServiceBrowse::State::failed)
                    setLastMessage(QString(L("Bonjour-otsing ebaõnnestus (", "Bonjour browse failed (") +
                                           type + QStringLiteral("): ") + error));
                else
                    setLastMessage(QString(L("Bonjour-otsing ootab – kas kohtvõrgu luba on antud? ",
                                             "Bonjour browse waiting – is local network access allowed? ") +
                                           error));
            });
    connect(
        browse.get(), &ServiceBrowse::resultsChanged, this,
        [this, type, run](const QList<ServiceEndpoint>& services) { handleServices(type, services, run); });
    m_browsers.push_back(std::move(browse));
}

void StationDiscovery::handleServices(const QString& type, const QList<ServiceEndpoint>& services,
                                      quint64 run)
{
    if (run != m_run)
        return;
    for (const ServiceEndpoint& service : services) {
        const QString key = type + QLatin1Char('|') + service.name;
        if (m_seenServices.contains(key))
            continue;
        m_seenServices.insert(key);
        const bool udp =
            service.type.endsWith(QLatin1String("_udp")) || service.type.endsWith(QLatin1String("_udp."));
        resolveAndProbe(service, udp, run);
    }
}

QCoro::Task<> StationDiscovery::resolveAndProbe(ServiceEndpoint endpoint, bool udp, quint64 run)
{
    QPointer<StationDiscovery> self(this);
    ServiceBrowser* source = &browser();
    const QString address = (co_await source->resolveIPv4(endpoint, udp, kResolveTimeoutMs)).address;
    if (!self || address.isEmpty())
        co_return;
    // A station that names itself in none of its answers is shown under its service's name.
    co_await self->probeFromMDNS(address, PeerText::clean(endpoint.name), run);
}

QCoro::Task<> StationDiscovery::probeFromMDNS(QString ip, QString serviceName, quint64 run)
{
    if (run != m_run)
        co_return;
    const auto known = std::find_if(m_results.cbegin(), m_results.cend(),
                                    [&](const DiscoveredStation& s) { return s.ip == ip; });
    if (known != m_results.cend()) {
        DiscoveredStation copy = *known;
        copy.source = kSourceMDNS;
        if (copy.name.isEmpty())
            copy.name = serviceName;
        add(copy, run);
        co_return;
    }
    if (m_probing.contains(ip))
        co_return;
    m_probing.insert(ip);

    QPointer<StationDiscovery> self(this);
    std::optional<DiscoveredStation> station = co_await probe(ip, kSourceMDNS, false);
    if (!self)
        co_return;
    // A stop() in between emptied the set already; a newer run may probe
    // the same address again meanwhile.
    if (run == m_run)
        m_probing.remove(ip);
    if (station) {
        if (station->name.isEmpty())
            station->name = serviceName;
        add(*station, run);
    }
}

QCoro::Task<std::optional<DiscoveredStation>> StationDiscovery::probe(QString ip, QString source,
                                                                      bool preflight)
{
    if (m_prober)
        return m_prober(ip, source, preflight);
    return StationProbe::check(probeNetwork(), ip, source, preflight, m_probePort);
}

QNetworkAccessManager* StationDiscovery::probeNetwork()
{
    // Made on first use and parented to the application, so it ends with
    // whichever of the two goes first.
    if (!m_probeNetwork)
        m_probeNetwork = new QNetworkAccessManager(QCoreApplication::instance());
    return m_probeNetwork;
}

QStringList StationDiscovery::scanTargets(const QList<ScanSource>& sources, const QStringList& ownAddresses)
{
    QStringList prefixes;
    for (const ScanSource& source : sources) {
        if (!IPv4Check::isPrivateScannable(source.ipv4))
            continue;
        const QStringList pieces = source.ipv4.split(QLatin1Char('.'), Qt::SkipEmptyParts);
        if (pieces.size() != 4)
            continue;
        const QString prefix = pieces.mid(0, 3).join(QLatin1Char('.'));
        if (!prefixes.contains(prefix))
            prefixes.append(prefix);
    }
    prefixes = prefixes.mid(0, kMaxSubnets);

    QStringList targets;
    for (const QString& prefix : std::as_const(prefixes)) {
        for (int host = 1; host <= 254; ++host) {
            const QString address = prefix + QLatin1Char('.') + QString::number(host);
            if (!ownAddresses.contains(address))
                targets.append(address);
        }
    }
    return targets;
}

QCoro::Task<> StationDiscovery::scanSubnets(quint64 run)
{
    QStringList targets;
    if (m_targetSource) {
        targets = m_targetSource();
    } else {
        QStringList own;
        for (const auto& [address, interfaceName] : StationProbe::localIPv4())
            own.append(address);
        targets = scanTargets(NetworkAdapter::scanSources(), own);
    }
    if (targets.isEmpty())
        co_return;
    qCDebug(lcDiscovery) << "scanning" << targets.size() << "addresses";

    // Workers take the next address in order, so at most that many probes
    // are in flight and addresses start in prefix and host order.
    auto shared = std::make_shared<QStringList>(std::move(targets));
    auto next = std::make_shared<int>(0);
    const int workers = std::min<int>(kMaxProbesInFlight, int(shared->size()));
    for (int i = 0; i < workers; ++i)
        scanWorker(shared, next, run);
}

QCoro::Task<> StationDiscovery::scanWorker(std::shared_ptr<QStringList> targets, std::shared_ptr<int> next,
                                           quint64 run)
{
    QPointer<StationDiscovery> self(this);
    while (self && run == self->m_run && *next < targets->size()) {
        const QString target = targets->at((*next)++);
        const std::optional<DiscoveredStation> station = co_await self->probe(target, kSourceScan, true);
        if (!self || run != self->m_run)
            co_return;
        if (station)
            self->add(*station, run);
    }
}

void StationDiscovery::add(DiscoveredStation station, quint64 run)
{
    if (run != m_run)
        return;
    const auto existing = std::find_if(m_results.begin(), m_results.end(),
                                       [&](const DiscoveredStation& s) { return s.id == station.id; });
    if (existing != m_results.end()) {
        DiscoveredStation merged = *existing;
        const auto fill = [](QString& field, const QString& value) {
            if (field.isEmpty())
                field = value;
        };
        fill(merged.name, station.name);
        fill(merged.serial, station.serial);
        fill(merged.product, station.product);
        fill(merged.firmware, station.firmware);
        fill(merged.certificate, station.certificate);
        if (station.source == kSourceMDNS)
            merged.source = kSourceMDNS;
        *existing = merged;
    } else {
        m_results.append(station);
    }
    std::stable_sort(m_results.begin(), m_results.end(),
                     [](const DiscoveredStation& a, const DiscoveredStation& b) {
                         return StationProbe::ipSortKey(a.ip) < StationProbe::ipSortKey(b.ip);
                     });
    Q_EMIT resultsChanged();
}

std::optional<QString> StationDiscovery::match(const QString& serial) const
{
    for (const DiscoveredStation& station : m_results) {
        if (station.serial.trimmed().toUpper() == serial)
            return station.ip;
    }
    return std::nullopt;
}

QCoro::Task<std::optional<QString>> StationDiscovery::findStation(QString serial)
{
    const QString wanted = serial.trimmed().toUpper();
    if (wanted.isEmpty())
        co_return std::nullopt;
    QPointer<StationDiscovery> self(this);
    const bool wasRunning = m_running;
    if (!wasRunning)
        begin(kFindTimeoutMs);
    const quint64 ownRun = m_run;

    const qint64 deadline = Clock::shared().monotonicMs() + kFindTimeoutMs;
    while (Clock::shared().monotonicMs() < deadline) {
        if (self->match(wanted) || !self->m_running)
            break;
        co_await Clock::shared().sleep(kFindPollMs);
        if (!self)
            co_return std::nullopt;
    }
    const std::optional<QString> found = self->match(wanted);
    // Only the run this call started is ended here.
    if (!wasRunning && self->m_running && self->m_run == ownRun)
        self->stop();
    co_return found;
}

QString StationDiscovery::normalizeHost(const QString& host)
{
    QString text = host.trimmed().toLower();
    if (text.startsWith(QLatin1String("https://")))
        text = text.mid(8);
    if (text.startsWith(QLatin1String("http://")))
        text = text.mid(7);
    if (const qsizetype slash = text.indexOf(QLatin1Char('/')); slash >= 0)
        text = text.left(slash);
    if (text.startsWith(QLatin1Char('['))) {
        const qsizetype close = text.indexOf(QLatin1Char(']'));
        return close >= 0 ? text.mid(1, close - 1) : text;
    }
    if (text.count(QLatin1Char(':')) == 1)
        return text.left(text.indexOf(QLatin1Char(':')));
    return text;
}

std::optional<QString> StationDiscovery::storedPassword(const DiscoveredStation& station)
{
    const QString serial = station.serial.trimmed().toUpper();
    bool serialTrusted = false;
    if (!serial.isEmpty() && !station.certificate.isEmpty()) {
        const QVariantMap hostSerials =
            UserDefaults::standard().dictionary(QStringLiteral("pw.hostSerial")).value_or(QVariantMap{});
        for (auto it = hostSerials.cbegin(); it != hostSerials.cend() && !serialTrusted; ++it) {
            if (it.value().toString().trimmed().toUpper() != serial)
                continue;
            const std::optional<QString> pin =
                UserDefaults::standard().string(CertificateTrust::pinKey(it.key()));
            serialTrusted = pin && pin->compare(station.certificate, Qt::CaseInsensitive) == 0;
        }
    }
    return serialTrusted ? PasswordVault::load(station.ip, serial) : PasswordVault::load(station.ip);
}
