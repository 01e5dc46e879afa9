#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <optional>

/// The display order of a Shure family's channels, kept as a list of
/// channel ids the user arranged (ids of channels that are gone may stay in
/// it; a repeated id counts at its first place). Pure functions.
///
///     ShureChannelOrder::ordered(channels, {u"b/1"_s});          // b/1 first, the rest as they come
///     ShureChannelOrder::moved({u"a"_s, u"b"_s, u"c"_s}, u"a"_s, u"c"_s);   // b, c, a
namespace ShureChannelOrder {

/// The channels (each with an `id`), the ids of `order` first in its
/// order, then the others in their given order.
template<class Channel>
[[nodiscard]] QList<Channel> ordered(QList<Channel> channels, const QStringList& order)
{
    QHash<QString, qsizetype> position;
    // Filled from the back, so a repeated id keeps its first place.
    for (qsizetype i = order.size() - 1; i >= 0; --i)
        position.insert(order[i], i);
    std::ranges::stable_sort(channels, [&position](const Channel& a, const Channel& b) {
        const auto pa = position.constFind(a.id);
        const auto pb = position.constFind(b.id);
        if (pa == position.cend() || pb == position.cend())
            return pa != position.cend() && pb == position.cend();
        return *pa < *pb;
    });
    return channels;
}

/// `ids` with `id` dropped onto `onto`: after it when moving down, before
/// it when moving up; nothing when the two are equal or one is not listed.
[[nodiscard]] std::optional<QStringList> moved(QStringList ids, const QString& id, const QString& onto);

/// `first` in its order, then the ids of `ids` it does not hold.
[[nodiscard]] QStringList withFirst(const QStringList& ids, const QStringList& first);

} // namespace ShureChannelOrder
