#pragma once

#include "foundation/kit/MarkedText.h"

#include <QString>
#include <optional>

class StationRead;
class StationUsage;

/// What the control and warning banners above and below a live station's
/// page show, and their texts (in the current language at the moment they
/// are built). The texts that name a user set the name in bold, as a run of
/// its own: a view shows each run as it is, whatever the name holds. GUI
/// thread.
namespace ControlBannerText {

/// The control banner above the page: at most one.
enum class ControlBanner : quint8 { none, usagemark, controlTaken };
[[nodiscard]] ControlBanner controlBanner(const StationRead& store, const StationUsage& usage);
/// The API version banner shows for a major version other than 18.
[[nodiscard]] bool showsVersionBanner(const StationRead& store);

/// Who controls the station (in bold) and since when.
[[nodiscard]] MarkedText usagemarkMessage(const StationUsage& usage, const QString& other);
[[nodiscard]] QString takeControlLabel();
[[nodiscard]] QString takeControlTip(const QString& other);
[[nodiscard]] QString confirmTitle();
/// Plain text: the take-control question.
[[nodiscard]] QString confirmMessage(const StationUsage& usage, const QString& other);
[[nodiscard]] QString cancelLabel();
/// Who took control away (in bold).
[[nodiscard]] MarkedText controlTakenMessage(const QString& by);
[[nodiscard]] QString controlTakenCloseTip();
[[nodiscard]] QString versionMessage(const StationRead& store);
[[nodiscard]] QString versionTip();
/// The error text with every registered secret and Basic credential masked.
[[nodiscard]] QString errorMessage(const QString& message);
[[nodiscard]] QString errorCloseTip();

} // namespace ControlBannerText
