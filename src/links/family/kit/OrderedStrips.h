#pragma once

#include "links/family/Family.h"
#include "links/family/kit/ChannelOrder.h"

#include <QString>
#include <QStringList>

/// A family's channel strips in the user's order (a ChannelOrder under the
/// family's key) and the rack order role over them; the family adds its
/// strips, its receivers and how a change is announced:
///
///     class WidgetStrips final : public OrderedStrips {
///         WidgetStrips(WidgetManager& m) : OrderedStrips(WidgetManager::kOrderKey) …
///         QStringList stripIds() const override;   // the strips, in the user's order
///         void orderStored(bool differs) override { if (differs) Q_EMIT m.orderChanged(); }
///     };
///
/// Owned by the family's manager. GUI thread.
class OrderedStrips : public FamilyRolePart, public FamilyRackRole
{
public:
    [[nodiscard]] const QStringList& channelOrder() const { return m_order.ids(); }
    /// The ids first, as given; the other strips follow in their order.
    void setChannelOrder(const QStringList& ids);
    /// Drops a strip onto another: below it when dragged down, above it when
    /// dragged up; nothing onto itself or where either is not shown.
    void moveChannel(const QString& id, const QString& onto);
    void setRackOrder(const QStringList& ids) final { setChannelOrder(ids); }

protected:
    /// Reads the stored order.
    explicit OrderedStrips(QString key, ChannelOrder::Repeats repeats = ChannelOrder::Repeats::atLast);

    /// The ids of the family's strips in the user's order.
    [[nodiscard]] virtual QStringList stripIds() const = 0;
    /// The order was stored; `differs`: it is not the one held before.
    virtual void orderStored(bool differs) = 0;

    [[nodiscard]] ChannelOrder& order() { return m_order; }
    [[nodiscard]] const ChannelOrder& order() const { return m_order; }

private:
    ChannelOrder m_order;
};
