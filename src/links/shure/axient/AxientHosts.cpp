// The Axient manager's receiver list beyond the shared one: the found
// receivers added, and what a removed receiver takes with it.

#include "links/shure/axient/AxientManager.h"

void AxientManager::addFound(const QString& id, const QString& host, const std::optional<QString>& password)
{
    Q_UNUSED(password);
    (void)addHost(host.isEmpty() ? id : host);
}

void AxientManager::hostRemoved(const QString& host)
{
    const QString prefix = host + u'/';
    const qsizetype before = m_order.size();
    m_order.removeIf([&prefix](const QString& id) { return id.startsWith(prefix); });
    if (m_order.size() != before)
        storeOrder();
}
