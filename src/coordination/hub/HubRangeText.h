#pragma once

#include "coordination/rfplanning/RFPlanning.h"
#include "coordination/rules/RegionRules.h"

#include <QString>
#include <optional>

/// The rules of the spectrum page's range bar without its widgets: reading
/// the two typed MHz limits and the texts of the country menu. Texts follow
/// the interface language at each call.
namespace HubRangeText {

/// The lower and upper limit a window may have, and its smallest width (MHz).
inline constexpr double kLowestMHz = 1.0;
inline constexpr double kHighestMHz = 6000.0;
inline constexpr double kNarrowestMHz = 1.0;

/// A typed limit: the whole text as a number, a decimal comma read as a
/// point; blanks or any other character make it unreadable.
[[nodiscard]] std::optional<double> readMHz(const QString& text);
/// The window the two fields ask for, an unreadable field standing for its
/// stored limit; nothing when the window is refused (below 1 MHz, above
/// 6000 MHz, narrower than 1 MHz or inverted; the limits are never swapped).
[[nodiscard]] std::optional<MHzRange> window(const QString& minText, const QString& maxText, double storedMin,
                                             double storedMax);

/// "Don't use country rules".
[[nodiscard]] QString noCountryTitle();
/// A country's menu entry: its name, " (verify)" below high confidence.
[[nodiscard]] QString countryTitle(const RFRegion& region);
/// The menu's label: "Country: " and the chosen country's name, or "Country: –".
[[nodiscard]] QString countryLabel(const std::optional<RFRegion>& region);
/// The menu's help text: what the chosen country's rules mean on the page,
/// its checked date, TV channel width and sources; or what choosing one does.
[[nodiscard]] QString countryHelp(const std::optional<RFRegion>& region);

} // namespace HubRangeText
