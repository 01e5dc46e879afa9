#pragma once

#include "links/family/kit/OrderedStrips.h"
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
class D6KStrips final : public OrderedStrips
{
public:
    explicit D6KStrips(D6000Manager& manager);

    /// Reads the order and the locks again (their change signals when they differ).
    void load();

    // ---- strips and their order ------------------------------------------------------------
    /// Every channel of the published receivers, in the saved channel order
    /// (channels not in it after, in list order).
    [[nodiscard]] QList<D6KStripItem> stripItems() const;
    /// Appends channels never ordered before.
    void rememberNewChannels(const QList<D6KReceiver>& receivers);

    // ---- the rack order role ---------------------------------------------------------------
    /// The receivers of stripItems(), each at its first strip, with their
    /// product label.
    [[nodiscard]] QList<FamilyDevice> rackReceivers() const override;
    /// Identifies the receiver's first channel; nothing without channels.
    void identifyReceiver(const QString& id) override;
    [[nodiscard]] QStringList rackChannelIds(const QString& id) const override;

    // ---- locks -----------------------------------------------------------------------------
    [[nodiscard]] const QSet<QString>& lockedIds() const { return m_lockedIds; }
    /// Locks (view only) or unlocks a receiver; always saved.
    void setLocked(const QString& receiverId, bool locked);

private:
    /// The ids of stripItems().
    [[nodiscard]] QStringList stripIds() const override;
    /// Announced when the order differs.
    void orderStored(bool differs) override;

    D6000Manager& m_manager;
    QSet<QString> m_lockedIds;
};
