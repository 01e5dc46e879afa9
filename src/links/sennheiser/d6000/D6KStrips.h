#pragma once

#include "links/family/Family.h"
#include "links/sennheiser/d6000/D6KRecords.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class D6000Manager;

/// The Digital 6000 channel strips in the user's order ("d6000.order"), the
/// rack order sheet's view of them, and the receivers locked in this
/// program ("d6000.locked", view only for that receiver).
///
///     strips.moveChannel("B/rx2", "A/rx1");   // dragged up: lands above A/rx1
///     for (const D6KStripItem& item : strips.stripItems()) …
///
/// The strips are the manager's published receivers' channels; channels
/// never ordered before are appended whenever the receivers are built
/// (rememberNewChannels). Owned by the manager. GUI thread.
class D6KStrips final : public FamilyRolePart, public FamilyRackRole
{
public:
    explicit D6KStrips(D6000Manager& manager);

    /// Reads the order and the locks again (their change signals when they differ).
    void load();

    // ---- strips and their order ------------------------------------------------------------
    [[nodiscard]] const QStringList& channelOrder() const { return m_channelOrder; }
    /// Every channel of the published receivers, in the saved channel order
    /// (channels not in it after, in list order).
    [[nodiscard]] QList<D6KStripItem> stripItems() const;
    /// The ids first, as given; the other strips follow in their order.
    void setChannelOrder(const QStringList& ids);
    /// Drops a strip onto another: below it when dragged down, above when up.
    void moveChannel(const QString& id, const QString& onto);
    /// Appends channels never ordered before.
    void rememberNewChannels(const QList<D6KReceiver>& receivers);

    // ---- the rack order role ---------------------------------------------------------------
    /// The receivers of stripItems(), each at its first strip, with their
    /// product label.
    [[nodiscard]] QList<FamilyDevice> rackReceivers() const override;
    /// Identifies the receiver's first channel; nothing without channels.
    void identifyReceiver(const QString& id) override;
    [[nodiscard]] QStringList rackChannelIds(const QString& id) const override;
    void setRackOrder(const QStringList& ids) override { setChannelOrder(ids); }

    // ---- locks -----------------------------------------------------------------------------
    [[nodiscard]] const QSet<QString>& lockedIds() const { return m_lockedIds; }
    /// Locks (view only) or unlocks a receiver; always saved.
    void setLocked(const QString& receiverId, bool locked);

private:
    void saveChannelOrder(const QStringList& order);

    D6000Manager& m_manager;
    QStringList m_channelOrder;
    QSet<QString> m_lockedIds;
};
