#pragma once

#include "records/session/SessionRecords.h"

#include <QList>
#include <QString>

/// One planned channel with the planned device it belongs to.
struct PlannedChannelRow
{
    SessionDevice device;
    SessionChannel channel;

    friend bool operator==(const PlannedChannelRow&, const PlannedChannelRow&) = default;
};

/// The order in which the planned channel inspector lists its channels:
/// by device name in plain code-point order (case-sensitive, no numeric
/// grouping, not the user's locale: "IEM 10" before "IEM 9", "Zed" before
/// "alpha"), then by channel index. Rows equal in both keep the order they
/// came in. Pure functions, any thread.
///
///     PlannedChannelOrder::sort(rows);
namespace PlannedChannelOrder {

/// a's device name before b's by Unicode code points (a surrogate pair
/// counts as the one character it encodes).
[[nodiscard]] bool nameBefore(const QString& a, const QString& b);
/// a goes before b.
[[nodiscard]] bool before(const PlannedChannelRow& a, const PlannedChannelRow& b);
/// Stable.
void sort(QList<PlannedChannelRow>& rows);

} // namespace PlannedChannelOrder
