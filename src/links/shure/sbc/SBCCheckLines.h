#pragma once

#include "links/shure/sbc/SBCRecords.h"

#include <QDateTime>
#include <QString>
#include <optional>

/// What the chargers' simulator check reports of one charger, as pure
/// functions of its published record (none: the charger is missing).
namespace SBCCheckLines {

/// "connected=… model=… name=… fw=… storage=… modules=[…]": connected only
/// while its line is ready and it was heard less than 30 s before `now`.
[[nodiscard]] QString charger(const std::optional<SBCCharger>& charger, const QDateTime& now);
/// Each bay "index:charge%/minutes/state" (-1 and "-" for what is absent),
/// a bay without a battery "index:-"; joined by blanks, "" without bays.
[[nodiscard]] QString bays(const std::optional<SBCCharger>& charger);
/// "warnings=[…]".
[[nodiscard]] QString warnings(const std::optional<SBCCharger>& charger);
/// "after name=… storage=…".
[[nodiscard]] QString readBack(const std::optional<SBCCharger>& charger);

} // namespace SBCCheckLines
