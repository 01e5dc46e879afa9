#include "links/family/kit/OrderedStrips.h"

#include <optional>
#include <utility>

OrderedStrips::OrderedStrips(QString key, ChannelOrder::Repeats repeats)
    : m_order(std::move(key), repeats)
{
}

void OrderedStrips::setChannelOrder(const QStringList& ids)
{
    orderStored(m_order.store(ChannelOrder::leading(ids, stripIds())));
}

void OrderedStrips::moveChannel(const QString& id, const QString& onto)
{
    if (const std::optional<QStringList> moved = ChannelOrder::dropped(stripIds(), id, onto))
        orderStored(m_order.store(*moved));
}
