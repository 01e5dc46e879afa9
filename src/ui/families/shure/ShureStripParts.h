#pragma once

#include "foundation/kit/StripStyle.h"

#include <QString>
#include <QStringList>
#include <optional>

class ChannelStripFrame;
class QLabel;
class QWidget;
class StripMeter;

/// What one meter of a Shure receiver's strip shows.
struct ShureMeterState
{
    std::optional<double> value;
    QString label;
    /// The activity mark: none, on or off.
    std::optional<bool> active;
    QString tip;

    friend bool operator==(const ShureMeterState&, const ShureMeterState&) = default;
};

/// The rules and pieces the channel strips of the Shure receiver families
/// share: the header's alert, the status tip, the frame's live look, the
/// title's symbol and a meter updated in place. GUI thread for the widgets.
namespace ShureStripParts {

/// The warnings joined by ", ": red (2) when `severe` (interference, key
/// mismatch), else orange (1); none without warnings.
[[nodiscard]] std::optional<StripAlert> alert(const QStringList& warnings, bool severe);
/// "<receiver> · CH <n>", then " – online" while online.
[[nodiscard]] QString statusTip(const QString& receiver, int index, bool online);
/// A family's strip height group of a size: "<prefix>.compact", ….
[[nodiscard]] QString heightKey(const QString& prefix, StripSize size);

/// The frame's title, alert, status dot (green live, else grey), tip and dimming.
void showFrame(ChannelStripFrame& strip, const QString& title, const std::optional<StripAlert>& alert,
               bool online, const QString& statusTip);
/// The symbol beside the title, in the strip's body font size.
[[nodiscard]] QLabel* accessoryLabel(const QString& symbol, StripSize size, QWidget* strip);
/// Value and activity always; label and tip only when they differ from `before` (none: all).
void showMeter(StripMeter* meter, const ShureMeterState& m, const ShureMeterState* before);

} // namespace ShureStripParts
