#pragma once

#include <QStringView>

/// The order in which people read names: case-insensitively, runs of digits
/// by their value ("Mic 2" < "Mic 10"), the same whatever the locale.
namespace NaturalOrder {

/// Negative, zero or positive.
[[nodiscard]] int compare(QStringView a, QStringView b);

} // namespace NaturalOrder
