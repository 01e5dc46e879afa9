#pragma once

#include "foundation/families/OtherSystemKind.h"
#include "foundation/families/SystemFeature.h"
#include "foundation/settings/AppAppearance.h"
#include "foundation/settings/AppLanguage.h"

#include <QList>
#include <QString>

/// The Settings window's texts that follow a value, in the current language.
/// Views ask again whenever the value changes.
namespace SettingsTexts {

/// The choices of the release picker, in the order shown (0 is never).
inline const QList<qint64> kReleaseChoices = {1, 2, 5, 10, 0};
/// The choices of the maximum zoom.
inline constexpr double kMaxZoomChoices[] = {1.5, 2.0, 2.5, 3.0};

/// The platform's text of Ctrl (Command on a Mac) with the key: "Ctrl++".
[[nodiscard]] QString shortcut(int key);
[[nodiscard]] QString languageTip(AppLanguage language);
[[nodiscard]] QString appearanceTip(AppAppearance appearance);
/// The light tone as a truncated whole percentage.
[[nodiscard]] QString lightToneTip(double tone);
[[nodiscard]] QString technicalTip(bool on);
[[nodiscard]] QString autoConnectTip(bool on);
[[nodiscard]] QString releaseChoice(qint64 minutes);
/// The current release status followed by what the release does.
[[nodiscard]] QString releaseTip(qint64 minutes);
/// "100 % (default)" for 1.0, else the rounded percentage.
[[nodiscard]] QString uiScaleChoice(double factor);
/// The truncated percentage: "250 %".
[[nodiscard]] QString maxZoomChoice(double factor);
[[nodiscard]] QString maxZoomTip(double factor);

/// A family switch's explanation while on or off.
[[nodiscard]] QString familyTip(OtherSystemKind kind, bool on);
[[nodiscard]] QString ledStyleTip(bool on);
[[nodiscard]] QString featureTip(SystemFeature feature);

} // namespace SettingsTexts
