#pragma once

#include "foundation/data/JSONValue.h"

#include <QString>
#include <optional>

class UpdateChecker;

/// What the firmware notice shows and says, drawn from the release check and
/// the station's firmware version; every text in the current language.
namespace FirmwareNoteTexts {

enum class Content : quint8 { none, available, status };
enum class Tone : quint8 { secondary, orange, green };

/// "deviceVersion" of the station's firmware state; empty when the state is
/// not loaded or has no such text.
[[nodiscard]] QString stationVersion(const std::optional<JSONValue>& firmwareState);

/// Nothing for an offline station; the availability block for a newer
/// version (in the compact form only while the daily check is on); else the
/// status row in the full form and nothing in the compact one.
[[nodiscard]] Content content(const UpdateChecker& checker, bool offline, const QString& stationVersion,
                              bool dailyCheck, bool compact);

/// "Available 1.5.0 (now 1.4.1)"
[[nodiscard]] QString availableText(const QString& version, const QString& stationVersion);
[[nodiscard]] QString availableTextTip();
/// The availability symbol's warning tip; the compact form adds that a click
/// opens the Firmware view.
[[nodiscard]] QString availableTip(const QString& version, const QString& stationVersion, bool compact);
/// The release-notes button's tooltip, with the source lines when there are any.
[[nodiscard]] QString notesTip(const UpdateChecker& checker, const QString& version);
[[nodiscard]] QString downloadTip();

[[nodiscard]] QString statusIcon(const UpdateChecker& checker);
[[nodiscard]] Tone statusTone(const UpdateChecker& checker);
[[nodiscard]] QString statusText(const UpdateChecker& checker, const QString& stationVersion);
[[nodiscard]] QString statusIconTip(const UpdateChecker& checker, const QString& stationVersion);
[[nodiscard]] QString checkButtonText();
[[nodiscard]] QString checkButtonTip();
[[nodiscard]] QString vendorPageText();
[[nodiscard]] QString vendorPageTip();

/// The daily-check setting's label and its tooltip for the given value.
[[nodiscard]] QString toggleLabel();
[[nodiscard]] QString toggleTip(bool on);

} // namespace FirmwareNoteTexts
