#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <optional>

/// The expand-all switch of a device list without its drawing: where the
/// knob sits for the open rows, what a release does, and its tip.
namespace ExpandAllRules {

enum class Position : quint8 { left, middle, right };

/// Left when none of `all` is open (also for an empty list), right when all are.
[[nodiscard]] Position position(const QSet<qint64>& expanded, const QList<qint64>& all);
/// The knob's distance from the leading edge in points (of a 54-point track).
[[nodiscard]] double knobOffset(Position position);
/// The new open set for a release at x of a control width wide: all of
/// `all` right of the middle, none at the middle or left of it; nothing to
/// change when `all` is empty. Decided by the release alone.
[[nodiscard]] std::optional<QSet<qint64>> release(double x, double width, const QList<qint64>& all);
[[nodiscard]] QString tip(bool hasDevices);

} // namespace ExpandAllRules
