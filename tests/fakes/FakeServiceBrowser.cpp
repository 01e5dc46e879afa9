#include "FakeServiceBrowser.h"

#include "platform/Clock.h"

FakeServiceBrowser::FakeServiceBrowser() = default;
FakeServiceBrowser::~FakeServiceBrowser() = default;

QList<ServiceEndpoint> FakeServiceBrowser::servicesOf(const QString& type) const
{
    QList<ServiceEndpoint> list;
    for (const Service& service : m_services) {
        if (service.endpoint.type == type)
            list.append(service.endpoint);
    }
    return list;
}

void FakeServiceBrowser::announce(const QString& type, const QString& name, const QString& address,
                                  quint16 port, const QString& hostName)
{
    m_services.append(
        {ServiceEndpoint{name, type, QStringLiteral("local"), 2}, ResolvedService{address, port}, hostName});
    reportResults(type);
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
            Q_EMIT b.browse->resultsChanged(servicesOf(type));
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
    if (!m_available)
        return nullptr;
    auto browse = std::make_unique<ServiceBrowse>();
    m_browses.append({type, browse.get()});
    m_browsedTypes.append(type);
    m_interfaces.append(interfaceIndex);
    // Services already known arrive once the event loop runs, as a real
    // browser's first results would.
    QPointer<ServiceBrowse> guard(browse.get());
    const QList<ServiceEndpoint> known = servicesOf(type);
    if (!known.isEmpty()) {
        QMetaObject::invokeMethod(
            browse.get(),
            [guard, known] {
                if (guard)
                    Q_EMIT guard->resultsChanged(known);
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
