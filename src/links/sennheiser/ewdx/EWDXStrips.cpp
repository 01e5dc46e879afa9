#include "links/sennheiser/ewdx/EWDXStrips.h"

#include "links/sennheiser/ewdx/EWDXManager.h"
#include "platform/UserDefaults.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <limits>

EWDXStrips::EWDXStrips(EWDXManager& manager)
    : m_manager(manager)
{
    load();
}

void EWDXStrips::load()
{
    m_channelOrder = UserDefaults::standard().texts(EWDXManager::kOrderKey);
}

QList<EWDXChannel> EWDXStrips::orderedChannels() const
{
    QHash<QString, qsizetype> rank;
    for (qsizetype i = 0; i < m_channelOrder.size(); ++i)
        rank.insert(m_channelOrder.at(i), rank.value(m_channelOrder.at(i), i));
    QList<EWDXChannel> out = m_manager.channels().values(); // by id
    std::ranges::stable_sort(out, {}, [&rank](const EWDXChannel& c) {
        return rank.value(c.id, std::numeric_limits<qsizetype>::max());
    });
    return out;
}

QStringList EWDXStrips::channelIds() const
{
    QStringList ids;
    for (const EWDXChannel& c : orderedChannels())
        ids.append(c.id);
    return ids;
}

void EWDXStrips::rememberChannel(const QString& id)
{
    if (m_channelOrder.contains(id))
        return;
    storeOrder(m_channelOrder + QStringList{id});
}

void EWDXStrips::setChannelOrder(const QStringList& ids)
{
    QStringList order = ids;
    for (const EWDXChannel& c : orderedChannels()) {
        if (!ids.contains(c.id))
            order.append(c.id);
    }
    storeOrder(order);
}

void EWDXStrips::moveChannel(const QString& id, const QString& onto)
{
    QStringList order = channelIds();
    const qsizetype from = order.indexOf(id);
    const qsizetype target = order.indexOf(onto);
    if (id == onto || from < 0 || target < 0)
        return;
    order.removeAt(from);
    const qsizetype k = order.indexOf(onto);
    order.insert(target > from ? k + 1 : k, id);
    storeOrder(order);
}

void EWDXStrips::storeOrder(const QStringList& order)
{
    m_channelOrder = order;
    UserDefaults::standard().set(EWDXManager::kOrderKey,
                                 QVariant(QVariantList(m_channelOrder.cbegin(), m_channelOrder.cend())));
    Q_EMIT m_manager.channelOrderChanged();
}

QList<FamilyDevice> EWDXStrips::rackReceivers() const
{
    QList<FamilyDevice> out;
    QSet<QString> taken;
    for (const EWDXChannel& c : orderedChannels()) {
        if (taken.contains(c.deviceId))
            continue;
        const std::optional<EWDXDevice> d = m_manager.device(c.deviceId);
        if (!d)
            continue;
        taken.insert(d->host);
        out.append(FamilyDevice{d->host,
                                d->host,
                                d->name.isEmpty() ? d->host : d->name,
                                d->model(),
                                d->online,
                                std::nullopt,
                                {},
                                {}});
    }
    return out;
}

void EWDXStrips::identifyReceiver(const QString& id)
{
    m_manager.writes().identifyDevice(id);
}

QStringList EWDXStrips::rackChannelIds(const QString& id) const
{
    QList<EWDXChannel> own;
    for (const EWDXChannel& c : m_manager.channels()) {
        if (c.deviceId == id)
            own.append(c);
    }
    std::ranges::stable_sort(own, {}, &EWDXChannel::index);
    QStringList ids;
    for (const EWDXChannel& c : own)
        ids.append(c.id);
    return ids;
}
