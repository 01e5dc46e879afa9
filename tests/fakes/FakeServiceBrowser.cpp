#include "FakeServiceBrowser.h"

#include "platform/Clock.h"

FakeServiceBrowser::FakeServiceBrowser() = default;
FakeServiceBrowser::~FakeServiceBrowser() = default;

QList<ServiceEndpoint> FakeServiceBrowser::servicesOf(const QString& type) const
{
    QList<ServiceEndpoint> list;
    for (const auto& [endpoint, address] : m_services) {
        if (endpoint.type == type)
            list.append(endpoint);
    }
    return list;
}

void FakeServiceBrowser::announce(const QString& type, const QString& name, const QString& address)
{
    m_services.append({ServiceEndpoint{name, type, QStringLiteral("local"), 2}, address});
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

QCoro::Task<QString> FakeServiceBrowser::resolveIPv4(ServiceEndpoint endpoint, bool, qint64 timeoutMs)
{
    ++m_resolveCount;
    QString address;
    for (const auto& [known, knownAddress] : m_services) {
        if (known == endpoint)
            address = knownAddress;
    }
    if (address.isEmpty())
        co_await Clock::shared().sleep(timeoutMs);
    co_return address;
}
