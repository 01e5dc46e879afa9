#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

/// The user's order of a family's channel strips, kept under the family's
/// key as a list of channel ids: the channels the order holds come first,
/// in its order; the others follow in the family's own order. The ids of
/// channels that went stay in it (they take their place again when they
/// come back) unless the family forgets them.
///
///     ChannelOrder order{QStringLiteral("widget.order")};
///     const QList<WidgetChannel> shown = order.arranged(channels, &WidgetChannel::id);
///     if (const auto moved = ChannelOrder::dropped(order.arrangedIds(ids), "b/1", "a/0"))
///         order.store(*moved);
///
/// Announcing a change is the family's. GUI thread.
class ChannelOrder
{
public:
    /// Where an id that the stored order holds twice takes its place.
    enum class Repeats : quint8 { atFirst, atLast };

    /// Reads the stored order.
    explicit ChannelOrder(QString key, Repeats repeats = Repeats::atLast);

    /// Reads the stored order again; true when it differs from the one held.
    bool load();
    /// The ids as stored.
    [[nodiscard]] const QStringList& ids() const { return m_ids; }

    /// The items (in the family's own order) in the user's order.
    template<class Item, class IdOf>
    [[nodiscard]] QList<Item> arranged(const QList<Item>& items, IdOf idOf) const
    {
        const QStringList shown = idsOf(items, idOf);
        QList<Item> out;
        out.reserve(items.size());
        for (const qsizetype i : places(shown))
            out.append(items.at(i));
        return out;
    }
    /// The items' ids, in their order.
    template<class Item, class IdOf>
    [[nodiscard]] static QStringList idsOf(const QList<Item>& items, IdOf idOf)
    {
        QStringList ids;
        ids.reserve(items.size());
        for (const Item& item : items)
            ids.append(std::invoke(idOf, item));
        return ids;
    }
    /// The ids (in the family's own order) in the user's order.
    [[nodiscard]] QStringList arrangedIds(const QStringList& shown) const;

    /// Keeps and stores the order (also when it is the one held); true when it differs.
    bool store(const QStringList& order);
    /// Appends the ids the order does not hold yet, and stores it when one
    /// was new; true then.
    bool remember(const QStringList& ids);
    /// The ids that `leaves` picks go from the order, which is stored.
    void forget(const std::function<bool(const QString&)>& leaves);

    // ---- moves over the shown ids: the new order, or nothing when nothing moves ------------
    /// The ids first, as given; the other shown ones follow in their order.
    [[nodiscard]] static QStringList leading(const QStringList& ids, const QStringList& shown);
    /// A strip dropped onto another: below it when dragged down, above it
    /// when dragged up; nothing onto itself or where either is not shown.
    [[nodiscard]] static std::optional<QStringList> dropped(const QStringList& shown, const QString& id,
                                                            const QString& onto);
    /// The strip goes in front of another; nothing where either is not
    /// shown, and the order as it is in front of itself.
    [[nodiscard]] static std::optional<QStringList> placedBefore(const QStringList& shown, const QString& id,
                                                                 const QString& before);
    /// The strip goes last; nothing where it is not shown.
    [[nodiscard]] static std::optional<QStringList> placedLast(const QStringList& shown, const QString& id);

private:
    /// The indexes of `shown` in the user's order.
    [[nodiscard]] QList<qsizetype> places(const QStringList& shown) const;
    void write() const;

    QString m_key;
    Repeats m_repeats;
    QStringList m_ids;
};
