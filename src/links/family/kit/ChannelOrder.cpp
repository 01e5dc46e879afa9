#include "links/family/kit/ChannelOrder.h"

#include "platform/UserDefaults.h"

#include <QHash>
#include <QSet>
#include <QVariant>
#include <algorithm>
#include <utility>

ChannelOrder::ChannelOrder(QString key, Repeats repeats)
    : m_key(std::move(key))
    , m_repeats(repeats)
    , m_ids(UserDefaults::standard().texts(m_key))
{
}

bool ChannelOrder::load()
{
    QStringList ids = UserDefaults::standard().texts(m_key);
    if (ids == m_ids)
        return false;
    m_ids = std::move(ids);
    return true;
}

QList<qsizetype> ChannelOrder::places(const QStringList& shown) const
{
    // Runs on every redraw of a family's page: ranks are looked up in a hash.
    QHash<QString, qsizetype> rank;
    rank.reserve(m_ids.size());
    for (qsizetype i = 0; i < m_ids.size(); ++i) {
        if (m_repeats == Repeats::atLast || !rank.contains(m_ids.at(i)))
            rank.insert(m_ids.at(i), i);
    }
    QList<std::pair<qsizetype, qsizetype>> keys;
    keys.reserve(shown.size());
    for (qsizetype i = 0; i < shown.size(); ++i)
        keys.append({rank.value(shown.at(i), m_ids.size()), i});
    std::ranges::sort(keys);
    QList<qsizetype> out;
    out.reserve(keys.size());
    for (const auto& key : std::as_const(keys))
        out.append(key.second);
    return out;
}

QStringList ChannelOrder::arrangedIds(const QStringList& shown) const
{
    QStringList out;
    out.reserve(shown.size());
    for (const qsizetype i : places(shown))
        out.append(shown.at(i));
    return out;
}

void ChannelOrder::write() const
{
    UserDefaults::standard().set(m_key, QVariant(QVariantList(m_ids.cbegin(), m_ids.cend())));
}

bool ChannelOrder::store(const QStringList& order)
{
    const bool differs = order != m_ids;
    m_ids = order;
    write();
    return differs;
}

bool ChannelOrder::remember(const QStringList& ids)
{
    QSet<QString> known(m_ids.cbegin(), m_ids.cend());
    QStringList order = m_ids;
    for (const QString& id : ids) {
        if (!known.contains(id)) {
            known.insert(id);
            order.append(id);
        }
    }
    if (order.size() == m_ids.size())
        return false;
    return store(order);
}

void ChannelOrder::forget(const std::function<bool(const QString&)>& leaves)
{
    m_ids.removeIf(leaves);
    write();
}

QStringList ChannelOrder::leading(const QStringList& ids, const QStringList& shown)
{
    QStringList order = ids;
    const QSet<QString> given(ids.cbegin(), ids.cend());
    for (const QString& id : shown) {
        if (!given.contains(id))
            order.append(id);
    }
    return order;
}

std::optional<QStringList> ChannelOrder::dropped(const QStringList& shown, const QString& id,
                                                 const QString& onto)
{
    const qsizetype from = shown.indexOf(id);
    const qsizetype to = shown.indexOf(onto);
    if (id == onto || from < 0 || to < 0)
        return std::nullopt;
    QStringList order = shown;
    order.removeAt(from);
    const qsizetype at = order.indexOf(onto);
    order.insert(to > from ? at + 1 : at, id);
    return order;
}

std::optional<QStringList> ChannelOrder::placedBefore(const QStringList& shown, const QString& id,
                                                      const QString& before)
{
    if (!shown.contains(id) || !shown.contains(before))
        return std::nullopt;
    if (id == before)
        return shown;
    QStringList order = shown;
    order.removeAll(id);
    order.insert(order.indexOf(before), id);
    return order;
}

std::optional<QStringList> ChannelOrder::placedLast(const QStringList& shown, const QString& id)
{
    if (!shown.contains(id))
        return std::nullopt;
    QStringList order = shown;
    order.removeAll(id);
    order.append(id);
    return order;
}
