#pragma once

#include "foundation/families/SystemAccess.h"
#include "links/shure/sbc/SBCRecords.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

/// What the charger page, its tiles and bay squares show of the records,
/// worked out anew at every redraw: pure, texts in the current language,
/// battery classes through BatteryLevel (the user's thresholds).
///
///     SBCViewRules::bayFill(bay) == SBCViewRules::BayFill::charging   // state "NORMAL"
///     SBCViewRules::bayTip(bay)   // "Bay 3: 64 % · charging · 42 min to target — click for all details"
namespace SBCViewRules {

/// The fill of an occupied bay, first rule first: a warning, a charging
/// state, else the battery class of the charge.
enum class BayFill : quint8 { warning, charging, good, mid, low, unknown };
/// The symbol over it: charging ranks before a warning here.
enum class BaySymbol : quint8 { none, bolt, warning };

/// "NORMAL", "WARM", "PRECHARGE" and "CALCULATING", exact case.
[[nodiscard]] bool isCharging(const std::optional<QString>& state);
[[nodiscard]] BayFill bayFill(const SBCBay& bay);
[[nodiscard]] BaySymbol baySymbol(const SBCBay& bay);
/// "80%", or "–" without a charge.
[[nodiscard]] QString chargeText(const SBCBay& bay);
/// Points of the charge text: 12 on a side of 36 points or more, else 9.
[[nodiscard]] double chargePoints(double side);
/// The hover text: "Bay 4: empty", or the charge, state, minutes to the
/// target, the warning on its own line and the hint that a click shows all.
[[nodiscard]] QString bayTip(const SBCBay& bay);

/// One row of the bay details: a label and its value (none: "–").
struct DetailRow
{
    QString label;
    std::optional<QString> value;
    friend bool operator==(const DetailRow&, const DetailRow&) = default;
};
/// "Bay 3".
[[nodiscard]] QString detailTitle(const SBCBay& bay);
/// The eight rows, charge to rated capacity.
[[nodiscard]] QList<DetailRow> detailRows(const SBCBay& bay);

/// Connected, heard from, and last heard less than 30 s before `now`.
[[nodiscard]] bool isLive(bool connected, const std::optional<QDateTime>& lastSeen, const QDateTime& now);
[[nodiscard]] bool isLive(const SBCCharger& charger, const QDateTime& now);
inline constexpr qint64 kLiveMs = 30000;
/// The host, or "simulator" for a simulated charger.
[[nodiscard]] QString addressText(const QString& id);
/// The size step kept to 0…2.
[[nodiscard]] int sizeStep(int size);
/// The bay square's side (and module label width) of a size step: 30, 38, 46 points.
[[nodiscard]] int baySide(int size);
/// How many columns of two the bays take.
[[nodiscard]] int columnCount(qsizetype bays);
/// Column n's (from 1) module label: the first word of the module's name,
/// "—" when none is stored or named; none at all while no module is known.
[[nodiscard]] std::optional<QString> moduleLabel(const QMap<int, int>& modules, int column);
/// The context menu's storage item: its text and the mode it asks for.
struct StorageItem
{
    QString text;
    bool turnOn = true;
};
[[nodiscard]] StorageItem storageItem(const std::optional<bool>& storageMode);

/// The family's mode as the page shows it: off counts as offline.
[[nodiscard]] SystemAccess pageAccess(bool enabled, SystemAccess access);
/// The banner under the header: its symbol and text; none when online.
struct Banner
{
    QString symbol;
    QString text;
};
[[nodiscard]] std::optional<Banner> banner(SystemAccess pageAccess);

} // namespace SBCViewRules
