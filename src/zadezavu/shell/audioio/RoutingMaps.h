#pragma once

#include "zadezavu/rules/RoutingRecords.h"

#include <QHash>
#include <QList>
#include <optional>

/// The look-ups the matrix needs for one redraw, built in one pass over the
/// routing records, so that describing every cell of a large station costs
/// hash look-ups instead of scans: which devices use a link, which link a
/// port carries, and the time slots taken on each RF channel. A plain value,
/// made afresh when the routing changes.
struct RoutingMaps
{
    QHash<qint64, QList<qint64>> micDevices;  ///< MIC link → devices naming it, in device order
    QHash<qint64, QList<qint64>> iemDevices;  ///< IEM link → devices naming it, in device order
    QHash<qint64, qint64> outputLink;         ///< output id → the MIC link it plays
    QHash<qint64, qint64> inputLink;          ///< input id → the IEM link it feeds
    QHash<qint64, QList<qint64>> linkOutputs; ///< link → outputs playing it, ascending
    QHash<qint64, QList<qint64>> linkInputs;  ///< link → inputs feeding it, ascending
    QHash<qint64, qint64> linkRF;             ///< link → its RF channel, when it names one
    QHash<qint64, qint64> linkSlots;          ///< link → slots of its mode (0 outside the table)
    QHash<qint64, qint64> usedSlots;          ///< RF channel → slots its links take

    [[nodiscard]] static RoutingMaps build(const RoutingRecords& records);

    /// Slots the links on the channel take.
    [[nodiscard]] qint64 used(qint64 rfChannelId) const { return usedSlots.value(rfChannelId); }
    /// Free slots of the channel (0 to 128), the given link's own not counted,
    /// as RoutingRecords::freeSlots counts them.
    [[nodiscard]] qint64 freeSlots(qint64 rfChannelId,
                                   std::optional<qint64> excludingLinkId = std::nullopt) const;
};
