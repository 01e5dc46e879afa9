#pragma once

#include <QSizeF>
#include <optional>

class AppSettings;
class OtherSystems;
class UserDefaults;

/// What each tab's "Restore defaults" puts back. Every reset writes through
/// the settings' setters, so each key is stored at once; nothing asks first.
namespace SettingsResets {

/// resetGeneral() and the maximum zoom; language, user name, firmware
/// check, interface size and the stored page zooms stay.
void general(AppSettings& settings);
void battery(AppSettings& settings);
void metering(AppSettings& settings);
void rf(AppSettings& settings);
/// Strip size and meter style, every family off with view only at start-up,
/// every "feature." key removed. "set.stripsAlwaysDark" and the passwords
/// stay.
void systems(AppSettings& settings, OtherSystems& others, UserDefaults& defaults);

} // namespace SettingsResets

/// The Settings window's remembered content size ("settings.windowWidth" and
/// "settings.windowHeight", 760 × 560 until stored).
namespace SettingsWindowSize {

inline constexpr QSizeF kDefault{760, 560};
inline constexpr QSizeF kMinimum{640, 440};

[[nodiscard]] QSizeF stored(const UserDefaults& defaults);
/// Stores a new size: nothing below the minimum; otherwise each side rounded
/// to whole points and written only when it moves by more than one point.
void update(UserDefaults& defaults, QSizeF size);

} // namespace SettingsWindowSize
