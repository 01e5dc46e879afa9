// The ULX-D manager's receiver list: what a refresh asks, the found
// receivers added, and what a removed receiver takes with it.

#include "links/shure/ulxd/ULXDManager.h"

#include "links/shure/common/PSMCommand.h"

QStringList ULXDManager::refreshRequests() const
{
    // The device keys stay as they were read at link-up.
    QStringList requests{PSMCommand::get(0, QStringLiteral("ALL"))};
    for (const QString& key : txKeys())
        requests.append(PSMCommand::get(0, key));
    return requests;
}

void ULXDManager::addFound(const QString& id, const QString& host, const std::optional<QString>& password)
{
    Q_UNUSED(password);
    (void)addHost(host.isEmpty() ? id : host);
}

void ULXDManager::hostRemoved(const QString& host)
{
    const QString prefix = host + u'/';
    const qsizetype before = m_order.size();
    m_order.removeIf([&prefix](const QString& id) { return id.startsWith(prefix); });
    if (m_order.size() != before)
        storeOrder();
}
