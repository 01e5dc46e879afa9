#include "FakeServiceBrowser.h"

#include "platform/Clock.h"

FakeServiceBrowser::FakeServiceBrowser() = default;
FakeServiceBrowser::~FakeServiceBrowser() = default;

QList<ServiceRecord> FakeServiceBrowser::recordsOf(const QString& type) const
{
    QList<ServiceRecord> list;
    for (const Service& service : m_services) {
        if (service.endpoint.type == type)
            list.append({service.endpoint, service.txt});
    }
    return list;
}

void FakeServiceBrowser::announce(const QString& type, const QString& name, const QString& address,
                                  quint16 port, const QString& hostName, const ServiceTxt& txt)
{
    m_services.append({ServiceEndpoint{name, type, QStringLiteral("local"), 2},
                       ResolvedService{address, port}, hostName, txt});
    reportResults(type);
}

void FakeServiceBrowser::setTxt(const QString& type, const QString& name, const ServiceTxt& txt)
{
    for (Service& service : m_services) {
        if (service.endpoint.type == type && service.endpoint.name == name)
            service.txt = txt;
    }
    reportResults(type);
}

void FakeServiceBrowser::emitRecords(ServiceBrowse& browse, const QList<ServiceRecord>& records, bool withTxt)
{
    if (withTxt)
        Q_EMIT browse.recordsChanged(records);
    QList<ServiceEndpoint> endpoints;
    for (const ServiceRecord& record : records)
        endpoints.append(record.endpoint);
    Q_EMIT browse.resultsChanged(endpoints);
}

void FakeServiceBrowser::withdraw(const QString& type, const QString& name)
{
    m_services.removeIf([&](const Service& service) {
        return service.endpoint.type == type && service.endpoint.name == name;
    });
    reportResults(type);
}

void FakeServiceBrowser::reportResults(const QString& type)
{
    for (const Browse& b : std::as_const(m_browses)) {
        if (b.browse && b.type == type)
            emitRecords(*b.browse, recordsOf(type), b.withTxt);
    }
}

void FakeServiceBrowser::report(const QString& type, ServiceBrowse::State state, const QString& errorText)
{
    for (const Browse& b : std::as_const(m_browses)) {
        if (b.browse && b.type == type)
            Q_EMIT b.browse->stateChanged(state, errorText);
    }
}

std::unique_ptr<ServiceBrowse> FakeServiceBrowser::browse(const QString& type, const QString&,
                                                          std::optional<int> interfaceIndex)
{
    return startBrowse(type, interfaceIndex, false);
}

std::unique_ptr<ServiceBrowse> FakeServiceBrowser::browseWithTxt(const QString& type, const QString&,
                                                                 std::optional<int> interfaceIndex)
{
    return startBrowse(type, interfaceIndex, true);
}

std::unique_ptr<ServiceBrowse>
FakeServiceBrowser::startBrowse(const QString& type, std::optional<int> interfaceIndex, bool withTxt)
{
    if (!m_available)
        return nullptr;
    auto browse = std::make_unique<ServiceBrowse>();
    m_browses.append({type, browse.get(), withTxt});
    m_browsedTypes.append(type);
    m_interfaces.append(interfaceIndex);
    // Services already known arrive once the event loop runs, as a real
    // browser's first results would.
    QPointer<ServiceBrowse> guard(browse.get());
    const QList<ServiceRecord> known = recordsOf(type);
    if (!known.isEmpty()) {
        QMetaObject::invokeMethod(
            browse.get(),
            [guard, known, withTxt] {
                if (guard)
                    emitRecords(*guard, known, withTxt);
            },
            Qt::QueuedConnection);
    }
    return browse;
}

int FakeServiceBrowser::runningBrowses() const
{
    return int(std::count_if(m_browses.begin(), m_browses.end(),
                             [](const Browse& b) { return !b.browse.isNull(); }));
}

QCoro::Task<ResolvedService> FakeServiceBrowser::resolveIPv4(ServiceEndpoint endpoint, bool, qint64 timeoutMs)
{
    ++m_resolveCount;
    ResolvedService resolved;
    for (const Service& service : m_services) {
        if (service.endpoint == endpoint)
            resolved = service.resolved;
    }
    if (resolved.address.isEmpty()) {
        co_await Clock::shared().sleep(timeoutMs);
        resolved = {};
    } else if (m_resolveDelayMs > 0) {
        co_await Clock::shared().sleep(m_resolveDelayMs);
    }
    co_return resolved;
}

QCoro::Task<QString> FakeServiceBrowser::resolveHostName(ServiceEndpoint endpoint, qint64 timeoutMs)
{
    QString hostName;
    for (const Service& service : m_services) {
        if (service.endpoint == endpoint)
            hostName = service.hostName;
    }
    if (hostName.isEmpty())
        co_await Clock::shared().sleep(timeoutMs);
    co_return hostName;
}
