#pragma once

#include "zadezavu/rules/RoutingRecords.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

/// What moving a device to another RF channel carries along: its MIC link
/// (mode and outputs) and IEM link (mode and inputs), the time slots they
/// need on the target, the slots free there, and what forbids the move.
/// A value worked out from the mirror alone and then discarded.
struct RFChannelMovePlan
{
    qint64 targetRF = 0;
    std::optional<qint64> micModeId;
    QList<qint64> outputIds; ///< ascending
    std::optional<qint64> iemModeId;
    QList<qint64> inputIds; ///< ascending
    qint64 neededSlots = 0;
    qint64 freeSlots = 0;
    std::optional<QString> problem; ///< nothing when the move may go ahead

    /// The six output switches a move carries over, in order.
    [[nodiscard]] static const QStringList& outputInterfaceKeys();

    /// The plan for moving device mtUid to RF channel target (ids from 0).
    [[nodiscard]] static RFChannelMovePlan make(const RoutingRecords& records, qint64 mtUid, qint64 target);
    /// The same, with the slots the links take on the target counted already.
    [[nodiscard]] static RFChannelMovePlan make(const RoutingRecords& records, qint64 mtUid, qint64 target,
                                                qint64 usedOnTarget);

    /// The lines of the confirmation bar, in the current language; never the problem.
    [[nodiscard]] QString summary() const;

    friend bool operator==(const RFChannelMovePlan&, const RFChannelMovePlan&) = default;
};
