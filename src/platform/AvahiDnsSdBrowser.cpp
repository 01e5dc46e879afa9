#include "platform/AvahiDnsSdBrowser.h"

#include "platform/AppEnd.h"
#include "platform/Clock.h"
#include "platform/LateLibrary.h"

#include <avahi-client/client.h>
#include <avahi-client/lookup.h>
#include <avahi-common/address.h>
#include <avahi-common/error.h>

#include <QCoroSignal>
#include <QLoggingCategory>
#include <QMap>
#include <map>
#include <memory>
#include <tuple>

Q_LOGGING_CATEGORY(lcAvahi, "cvair.net.dnssd")

namespace {

/// The Avahi client library (with Avahi's common library below it) is
/// loaded at the first browse, not at start: the search runs only after the
/// first window is shown, most often not at all.
struct Avahi
{
    decltype(&avahi_strerror) strerror;
    decltype(&avahi_client_new) clientNew;
    decltype(&avahi_client_free) clientFree;
    decltype(&avahi_client_errno) clientErrno;
    decltype(&avahi_service_browser_new) browserNew;
    decltype(&avahi_service_browser_free) browserFree;
    decltype(&avahi_service_browser_get_client) browserClient;
    decltype(&avahi_service_resolver_new) resolverNew;
    decltype(&avahi_service_resolver_free) resolverFree;
    decltype(&avahi_string_list_get_next) listNext;
    decltype(&avahi_string_list_get_text) listText;
    decltype(&avahi_string_list_get_size) listSize;
    decltype(&avahi_address_snprint) addressPrint;
    QString failure;
};

/// The functions. Every call but those making a client needs a client made
/// through them, so only ensureClient() asks whether they loaded.
const Avahi& avahi()
{
    static const Avahi a = [] {
        LateLibrary library("libavahi-client.so.3");
        Avahi f{};
        library.bind(f.strerror, "avahi_strerror");
        library.bind(f.clientNew, "avahi_client_new");
        library.bind(f.clientFree, "avahi_client_free");
        library.bind(f.clientErrno, "avahi_client_errno");
        library.bind(f.browserNew, "avahi_service_browser_new");
        library.bind(f.browserFree, "avahi_service_browser_free");
        library.bind(f.browserClient, "avahi_service_browser_get_client");
        library.bind(f.resolverNew, "avahi_service_resolver_new");
        library.bind(f.resolverFree, "avahi_service_resolver_free");
        library.bind(f.listNext, "avahi_string_list_get_next");
        library.bind(f.listText, "avahi_string_list_get_text");
        library.bind(f.listSize, "avahi_string_list_get_size");
        library.bind(f.addressPrint, "avahi_address_snprint");
        f.failure = library.failure();
        if (!f.failure.isEmpty())
            qCWarning(lcAvahi) << "DNS-SD browsing unavailable:" << f.failure;
        return f;
    }();
    return a;
}

QString clientError(AvahiClient* client)
{
    return QString::fromUtf8(avahi().strerror(client ? avahi().clientErrno(client) : AVAHI_ERR_FAILURE));
}

/// The TXT strings of an Avahi record, in order.
QList<QByteArray> txtStrings(AvahiStringList* list)
{
    QList<QByteArray> strings;
    for (AvahiStringList* item = list; item; item = avahi().listNext(item))
        strings.append(QByteArray(reinterpret_cast<const char*>(avahi().listText(item)),
                                  qsizetype(avahi().listSize(item))));
    return strings;
}

} // namespace

/// One browse: the services of one type currently announced, with their
/// TXT records when asked for (each read by a resolver that stays open
/// while the service is announced, so a changed record is reported too).
class AvahiBrowseJob final : public ServiceBrowse
{
public:
    AvahiBrowseJob(AvahiDnsSdBrowser* owner, bool withTxt)
        : m_owner(owner)
        , m_withTxt(withTxt)
    {
    }
    ~AvahiBrowseJob() override
    {
        release();
        if (m_owner)
            m_owner->forget(this);
    }

    bool start(AvahiClient* client, const QString& type, const QString& domain,
               std::optional<int> interfaceIndex)
    {
        m_browser =
            avahi().browserNew(client, interfaceIndex ? AvahiIfIndex(*interfaceIndex) : AVAHI_IF_UNSPEC,
                               AVAHI_PROTO_INET, type.toUtf8().constData(), domain.toUtf8().constData(),
                               AvahiLookupFlags(0), &AvahiBrowseJob::callback, this);
        return m_browser != nullptr;
    }

    /// Frees the Avahi objects; the job then stays silent.
    void release()
    {
        m_txtReaders.clear();
        if (m_browser)
            avahi().browserFree(m_browser);
        m_browser = nullptr;
    }

    void fail(const QString& errorText)
    {
        release();
        Q_EMIT stateChanged(State::failed, errorText);
    }

    void ownerGone() { m_owner = nullptr; }

private:
    using Key = std::tuple<int, QString, QString, QString>;

    /// The resolver that reads one service's TXT record.
    struct TxtReader
    {
        AvahiBrowseJob* job = nullptr;
        Key key;
        AvahiServiceResolver* resolver = nullptr;
        ~TxtReader()
        {
            if (resolver)
                avahi().resolverFree(resolver);
        }
    };

    void report()
    {
        if (m_withTxt)
            Q_EMIT recordsChanged(m_services.values());
        QList<ServiceEndpoint> endpoints;
        endpoints.reserve(m_services.size());
        for (const ServiceRecord& record : std::as_const(m_services))
            endpoints.append(record.endpoint);
        Q_EMIT resultsChanged(endpoints);
    }

    void readTxt(AvahiClient* client, const Key& key, const ServiceEndpoint& endpoint)
    {
        auto reader = std::make_unique<TxtReader>();
        reader->job = this;
        reader->key = key;
        reader->resolver = avahi().resolverNew(
            client, endpoint.interfaceIndex >= 0 ? AvahiIfIndex(endpoint.interfaceIndex) : AVAHI_IF_UNSPEC,
            AVAHI_PROTO_INET, endpoint.name.toUtf8().constData(), endpoint.type.toUtf8().constData(),
            endpoint.domain.toUtf8().constData(), AVAHI_PROTO_INET, AVAHI_LOOKUP_NO_ADDRESS,
            &AvahiBrowseJob::txtCallback, reader.get());
        // Without a resolver the service is reported without its record.
        if (reader->resolver)
            m_txtReaders.insert_or_assign(key, std::move(reader));
    }

    static void txtCallback(AvahiServiceResolver*, AvahiIfIndex, AvahiProtocol, AvahiResolverEvent event,
                            const char*, const char*, const char*, const char*, const AvahiAddress*, uint16_t,
                            AvahiStringList* txt, AvahiLookupResultFlags, void* userdata)
    {
        auto* reader = static_cast<TxtReader*>(userdata);
        AvahiBrowseJob* self = reader->job;
        const auto it = self->m_services.find(reader->key);
        if (event != AVAHI_RESOLVER_FOUND || it == self->m_services.end())
            return; // a record that cannot be read stays empty
        ServiceTxt read = ServiceBrowser::readTxt(txtStrings(txt));
        if (read == it->txt)
            return;
        it->txt = std::move(read);
        self->report();
    }

    static void callback(AvahiServiceBrowser* b, AvahiIfIndex interface, AvahiProtocol,
                         AvahiBrowserEvent event, const char* name, const char* type, const char* domain,
                         AvahiLookupResultFlags, void* userdata)
    {
        auto* self = static_cast<AvahiBrowseJob*>(userdata);
        switch (event) {
        case AVAHI_BROWSER_NEW:
        case AVAHI_BROWSER_REMOVE: {
            const ServiceEndpoint endpoint = ServiceBrowser::readEndpoint(name, type, domain, int(interface));
            const Key key{endpoint.interfaceIndex, endpoint.name, endpoint.type, endpoint.domain};
            if (event == AVAHI_BROWSER_NEW) {
                self->m_services.insert(key, ServiceRecord{endpoint, {}});
                if (self->m_withTxt)
                    self->readTxt(avahi().browserClient(b), key, endpoint);
            } else {
                self->m_services.remove(key);
                self->m_txtReaders.erase(key);
            }
            self->report();
            break;
        }
        case AVAHI_BROWSER_FAILURE: self->fail(clientError(avahi().browserClient(b))); break;
        case AVAHI_BROWSER_ALL_FOR_NOW:
        case AVAHI_BROWSER_CACHE_EXHAUSTED: break;
        }
    }

    AvahiDnsSdBrowser* m_owner;
    bool m_withTxt;
    AvahiServiceBrowser* m_browser = nullptr;
    QMap<Key, ServiceRecord> m_services;
    std::map<Key, std::unique_ptr<TxtReader>> m_txtReaders;
};

/// One resolution: ends once with an address or the empty text.
class AvahiResolveJob final : public QObject
{
    Q_OBJECT
public:
    explicit AvahiResolveJob(AvahiDnsSdBrowser* owner)
        : m_owner(owner)
    {
    }

    /// Without the address only the service record is read (the host name and port).
    bool start(AvahiClient* client, const ServiceEndpoint& endpoint, bool address)
    {
        m_resolver = avahi().resolverNew(
            client, endpoint.interfaceIndex >= 0 ? AvahiIfIndex(endpoint.interfaceIndex) : AVAHI_IF_UNSPEC,
            AVAHI_PROTO_INET, endpoint.name.toUtf8().constData(), endpoint.type.toUtf8().constData(),
            endpoint.domain.toUtf8().constData(), AVAHI_PROTO_INET,
            address ? AvahiLookupFlags(0) : AVAHI_LOOKUP_NO_ADDRESS, &AvahiResolveJob::callback, this);
        return m_resolver != nullptr;
    }

    /// Frees the Avahi object and reports the address once.
    void finish(const ResolvedService& resolved, const QString& hostTarget = {})
    {
        if (m_done)
            return;
        m_done = true;
        m_resolved = resolved;
        m_hostTarget = hostTarget;
        if (m_resolver)
            avahi().resolverFree(m_resolver);
        m_resolver = nullptr;
        if (m_owner)
            m_owner->forget(this);
        Q_EMIT finished();
    }

    void ownerGone() { m_owner = nullptr; }
    [[nodiscard]] bool isDone() const { return m_done; }
    /// Where the service answers; empty until a resolution found it.
    [[nodiscard]] ResolvedService resolved() const { return m_resolved; }
    /// The host name the service points to; empty until a resolution found one.
    [[nodiscard]] QString hostTarget() const { return m_hostTarget; }

Q_SIGNALS:
    void finished();

private:
    static void callback(AvahiServiceResolver*, AvahiIfIndex, AvahiProtocol, AvahiResolverEvent event,
                         const char*, const char*, const char*, const char* hostName,
                         const AvahiAddress* address, uint16_t port, AvahiStringList*, AvahiLookupResultFlags,
                         void* userdata)
    {
        auto* self = static_cast<AvahiResolveJob*>(userdata);
        ServiceResolution found;
        if (event == AVAHI_RESOLVER_FOUND) {
            char buffer[AVAHI_ADDRESS_STR_MAX] = {};
            const bool inet = address && address->proto == AVAHI_PROTO_INET;
            if (inet)
                avahi().addressPrint(buffer, sizeof buffer, address);
            found = ServiceBrowser::readResolution(inet ? buffer : nullptr, hostName, port);
        }
        self->finish(found.service, found.hostTarget);
    }

    AvahiDnsSdBrowser* m_owner;
    AvahiServiceResolver* m_resolver = nullptr;
    bool m_done = false;
    ResolvedService m_resolved;
    QString m_hostTarget;
};

AvahiDnsSdBrowser::AvahiDnsSdBrowser() = default;

AvahiDnsSdBrowser::~AvahiDnsSdBrowser()
{
    closeDaemon();
}

void AvahiDnsSdBrowser::closeDaemon()
{
    for (AvahiResolveJob* job : std::as_const(m_resolves)) {
        job->ownerGone();
        job->finish({});
    }
    for (AvahiBrowseJob* job : std::as_const(m_browses)) {
        job->ownerGone();
        job->release();
    }
    m_resolves.clear();
    m_browses.clear();
    dropClient();
}

bool AvahiDnsSdBrowser::ensureClient()
{
    if (m_client)
        return true;
    if (!avahi().failure.isEmpty())
        return false;
    int error = 0;
    // The callback's first call comes from inside avahi().clientNew(); it only
    // acts on a failure of a client already stored.
    const auto onState = [](AvahiClient* client, AvahiClientState state, void* userdata) {
        auto* self = static_cast<AvahiDnsSdBrowser*>(userdata);
        if (state == AVAHI_CLIENT_FAILURE && self->m_client && self->m_client == client)
            self->clientFailed(clientError(client));
    };
    m_client = avahi().clientNew(m_poll.api(), AvahiClientFlags(0), onState, this, &error);
    if (!m_client) {
        qCInfo(lcAvahi) << "DNS-SD browsing unavailable:" << avahi().strerror(error);
        return false;
    }
    // Freeing the client still talks to the daemon through the poll's timers
    // and notifiers, which the shared browser's end at the program's exit
    // could no longer use.
    AppEnd::hold(this, [this] { closeDaemon(); });
    return true;
}

void AvahiDnsSdBrowser::clientFailed(const QString& errorText)
{
    qCInfo(lcAvahi) << "connection to the DNS-SD daemon lost:" << errorText;
    const QList<AvahiResolveJob*> resolves = m_resolves;
    for (AvahiResolveJob* job : resolves)
        job->finish({});
    const QList<AvahiBrowseJob*> browses = m_browses;
    for (AvahiBrowseJob* job : browses)
        job->fail(errorText);
    dropClient();
}

void AvahiDnsSdBrowser::dropClient()
{
    AppEnd::release(this);
    AvahiClient* client = m_client;
    m_client = nullptr;
    if (client)
        avahi().clientFree(client);
}

void AvahiDnsSdBrowser::forget(AvahiBrowseJob* browse)
{
    m_browses.removeAll(browse);
}

void AvahiDnsSdBrowser::forget(AvahiResolveJob* resolve)
{
    m_resolves.removeAll(resolve);
}

bool AvahiDnsSdBrowser::isAvailable()
{
    return ensureClient();
}

std::optional<QString> AvahiDnsSdBrowser::missingLibrary()
{
    if (avahi().failure.isEmpty())
        return std::nullopt;
    return avahi().failure;
}

std::unique_ptr<ServiceBrowse> AvahiDnsSdBrowser::browse(const QString& type, const QString& domain,
                                                         std::optional<int> interfaceIndex)
{
    return startBrowse(type, domain, interfaceIndex, false);
}

std::unique_ptr<ServiceBrowse> AvahiDnsSdBrowser::browseWithTxt(const QString& type, const QString& domain,
                                                                std::optional<int> interfaceIndex)
{
    return startBrowse(type, domain, interfaceIndex, true);
}

std::unique_ptr<ServiceBrowse> AvahiDnsSdBrowser::startBrowse(const QString& type, const QString& domain,
                                                              std::optional<int> interfaceIndex, bool withTxt)
{
    if (!ensureClient())
        return nullptr;
    auto job = std::make_unique<AvahiBrowseJob>(this, withTxt);
    if (!job->start(m_client, type, domain, interfaceIndex)) {
        qCInfo(lcAvahi) << "cannot browse" << type << clientError(m_client);
        return nullptr;
    }
    m_browses.append(job.get());
    return job;
}

QCoro::Task<AvahiDnsSdBrowser::Resolution> AvahiDnsSdBrowser::resolve(ServiceEndpoint endpoint, bool address,
                                                                      qint64 timeoutMs)
{
    if (!ensureClient())
        co_return Resolution{};
    auto* job = new AvahiResolveJob(this);
    if (!job->start(m_client, endpoint, address)) {
        delete job;
        co_return Resolution{};
    }
    m_resolves.append(job);
    QPointer<AvahiResolveJob> guard(job);
    Clock::shared().singleShot(timeoutMs, job, [job] { job->finish({}); });
    // The job keeps what it found: an answer that came before the wait is
    // not lost, and the wait needs no value of its own.
    if (!job->isDone())
        co_await qCoro(job, &AvahiResolveJob::finished);
    Resolution resolution;
    if (guard) {
        resolution.service = guard->resolved();
        resolution.hostTarget = guard->hostTarget();
        guard->deleteLater();
    }
    co_return resolution;
}

QCoro::Task<ResolvedService> AvahiDnsSdBrowser::resolveIPv4(ServiceEndpoint endpoint, bool, qint64 timeoutMs)
{
    co_return (co_await resolve(std::move(endpoint), true, timeoutMs)).service;
}

QCoro::Task<QString> AvahiDnsSdBrowser::resolveHostName(ServiceEndpoint endpoint, qint64 timeoutMs)
{
    co_return (co_await resolve(std::move(endpoint), false, timeoutMs)).hostTarget;
}

#include "AvahiDnsSdBrowser.moc"
