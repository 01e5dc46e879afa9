#pragma once

#include "records/zadezavu/MobileDevice.h"
#include "zadezavu/shell/settings/DSStepping.h"

#include <QList>
#include <QString>
#include <optional>

/// The preset lists of the headphone editors, and the rules of an SEK's
/// headphone rows: volume texts and typed volumes (mute words), the ranges
/// that keep Volume, Volume Min, Volume Max and Volume Limit consistent, the
/// preset menus, the phones output lock and the plug line. Pure; texts in
/// the current language.
namespace HeadphoneLimits {

/// −100 … 100 in steps of 10: negative left, positive right, 0 centre.
[[nodiscard]] QList<double> balancePresets();
/// Volume Min presets in dB; −100 is MUTE.
[[nodiscard]] const QList<double>& minPresets();
/// Volume Max presets in dB, highest first.
[[nodiscard]] const QList<double>& maxPresets();

inline constexpr double kMute = -100;
inline constexpr double kTop = 27.5;

/// "MUTE" at −100 or below, else "+6 dB", "0 dB", "-12 dB", "+27.5 dB".
[[nodiscard]] QString volumeText(double dB);
/// A typed volume: a mute word is −100, else the number; nothing for text
/// that is no number.
[[nodiscard]] std::optional<double> parseVolume(const QString& text);

/// The device's Volume Min and Max: −100 and 27.5 when missing or not numeric.
[[nodiscard]] double volMin(const MobileDevice& device);
[[nodiscard]] double volMax(const MobileDevice& device);
/// A numeric field (a number or a text that is one); nothing otherwise.
[[nodiscard]] std::optional<double> number(const MobileDevice& device, const QString& key);

/// The ranges of the four volume rows.
[[nodiscard]] DSStepping::Range volumeRange(double min, double max); ///< Volume and Volume Limit
[[nodiscard]] DSStepping::Range minRange(double max);
[[nodiscard]] DSStepping::Range maxRange(double min);
/// The Volume Min presets up to max(−100, Max); the Volume Max ones from min(27.5, Min).
[[nodiscard]] QList<double> minMenu(double max);
[[nodiscard]] QList<double> maxMenu(double min);
/// A preset's menu text: "Center" for 0, else its balance text ("L 30").
[[nodiscard]] QString balancePresetText(double preset, const QString& balanceText);
[[nodiscard]] bool balancePresetChecked(double preset, double value);
[[nodiscard]] bool volumePresetChecked(double preset, double value);

/// balanceText: the value as the fader writes it ("L 20").
[[nodiscard]] QString balanceTip(const QString& balanceText);
[[nodiscard]] QString balancePresetsTip();
[[nodiscard]] QString volumeTip(double value, double min, double upper);
[[nodiscard]] QString volumeMinTip(double value);
[[nodiscard]] QString volumeMaxTip(double value);

/// The phones output picker: locked while standard on a stereo link.
[[nodiscard]] bool phonesLocked(bool balanced, bool stereo);
[[nodiscard]] QString phonesTip(bool balanced, bool stereo);
[[nodiscard]] QString phonesLockText();
[[nodiscard]] QString phonesLockTip();

/// Plugged (true), not plugged (false) or unknown: what the device reports
/// counts only while it has radio contact.
[[nodiscard]] std::optional<bool> plugged(const MobileDevice& device, std::optional<bool> reported);
/// "connected", "not connected" or "unknown".
[[nodiscard]] QString plugText(std::optional<bool> plugged);

} // namespace HeadphoneLimits
