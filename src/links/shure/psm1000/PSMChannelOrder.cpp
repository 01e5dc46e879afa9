#include "links/shure/psm1000/PSMChannelOrder.h"

#include "links/shure/psm1000/PSM1000Manager.h"
#include "platform/UserDefaults.h"

#include <QHash>
#include <algorithm>

PSMChannelOrder::PSMChannelOrder(PSM1000Manager& psm)
    : m_psm(psm)
    , m_order(UserDefaults::standard().texts(PSM1000Manager::kOrderKey))
{
}

void PSMChannelOrder::reload()
{
    m_order = UserDefaults::standard().texts(PSM1000Manager::kOrderKey);
}

QList<PSMChannel> PSMChannelOrder::ordered() const
{
    // Runs on every redraw of the page: ranks are looked up in a hash.
    QHash<QString, qsizetype> rank;
    rank.reserve(m_order.size());
    for (qsizetype i = 0; i < m_order.size(); ++i)
        rank.insert(m_order[i], i); // a repeated id keeps its last place
    const qsizetype unranked = m_order.size() + 1000;
    QList<PSMChannel> all;
    QList<std::pair<qsizetype, qsizetype>> keys;
    for (const PSMDevice& device : m_psm.devices()) {
        for (const PSMChannel& c : device.channels) {
            keys.append({rank.value(c.id, unranked), all.size()});
            all.append(c);
        }
    }
    std::ranges::sort(keys);
    QList<PSMChannel> out;
    out.reserve(all.size());
    for (const auto& key : std::as_const(keys))
        out.append(all[key.second]);
    return out;
}

QStringList PSMChannelOrder::shownIds() const
{
    QStringList ids;
    for (const PSMChannel& c : ordered())
        ids.append(c.id);
    return ids;
}

void PSMChannelOrder::store(const QStringList& order)
{
    const bool differ = order != m_order;
    m_order = order;
    UserDefaults::standard().set(PSM1000Manager::kOrderKey, QVariantList(order.cbegin(), order.cend()));
    if (differ)
        Q_EMIT m_psm.changed();
}

bool PSMChannelOrder::moveBefore(const QString& channelId, const QString& beforeId)
{
    QStringList order = shownIds();
    if (!order.contains(channelId) || !order.contains(beforeId))
        return false;
    order.removeAll(channelId);
    order.insert(order.indexOf(beforeId), channelId);
    store(order);
    return true;
}

bool PSMChannelOrder::moveLast(const QString& channelId)
{
    QStringList order = shownIds();
    if (!order.contains(channelId))
        return false;
    order.removeAll(channelId);
    order.append(channelId);
    store(order);
    return true;
}

void PSMChannelOrder::forgetHost(const QString& host)
{
    const QString prefix = host + u'/';
    m_order.removeIf([&prefix](const QString& id) { return id.startsWith(prefix); });
    UserDefaults::standard().set(PSM1000Manager::kOrderKey, QVariantList(m_order.cbegin(), m_order.cend()));
}
