#pragma once

#include <QString>

/// The hover texts of the metering page and its device monitoring view, in
/// one table; the view applies them again when tooltips are switched.
namespace MonitorViewTexts {

enum class Tip {
    tabs,
    all,
    clear,
    allSek,
    allSkm,
    groups,
    noGroups,
    deviceOn,
    deviceOff,
    rowConnected,
    headerConnected,
    notConnected,
    mode,
    metric,
    longer,
    longest,
    window,
    shorter,
    shortest,
    seriesShown,
    seriesHidden,
    deviceShown,
    deviceHidden,
};

/// The tip in the current language with "%1", "%2" filled in: the device
/// count, a name or label, the status word or the minutes, as the tip takes.
[[nodiscard]] QString tip(Tip which, const QString& first = {}, const QString& second = {});
/// "connected" / "not connected" for the device checkbox's tip.
[[nodiscard]] QString status(bool connected);

} // namespace MonitorViewTexts
