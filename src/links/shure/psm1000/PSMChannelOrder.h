#pragma once

#include "links/family/kit/ChannelOrder.h"
#include "links/shure/psm1000/PSMChannel.h"

#include <QList>
#include <QString>
#include <QStringList>

class PSM1000Manager;

/// The user's order of the PSM 1000 channels ("psm1000.order"): the ids
/// the user arranged, over the manager's published transmitters; channels
/// not in it follow in device and channel order. Owned by the manager.
/// GUI thread.
class PSMChannelOrder
{
public:
    /// Reads the stored order.
    explicit PSMChannelOrder(PSM1000Manager& psm);
    void reload();

    /// The ids as stored.
    [[nodiscard]] const QStringList& ids() const { return m_order.ids(); }
    /// Every published channel in the user's order.
    [[nodiscard]] QList<PSMChannel> ordered() const;
    /// The ids of ordered().
    [[nodiscard]] QStringList shownIds() const;
    /// Stores the order; changed() when it differs.
    void store(const QStringList& order);
    /// The channel goes in front of another; false when either is not shown.
    bool moveBefore(const QString& channelId, const QString& beforeId);
    /// The channel goes last; false when it is not shown.
    bool moveLast(const QString& channelId);
    /// The channels of a removed transmitter leave the order (stored).
    void forgetHost(const QString& host);

private:
    PSM1000Manager& m_psm;
    ChannelOrder m_order;
};
