#pragma once

#include <QString>
#include <functional>

class QWidget;

class SelfCheckTable;

/// The unattended check of the kit's channel strips
/// ("TELLARION_STRIP_SNAPSHOT" names the picture): two sample strips, "HH 1"
/// and "HH 2" (dimmed, grey dot), in the light appearance as a 400 × 420
/// PNG at the path. With "STRIP_MEASURE" set (an empty value too) it writes
/// instead the natural height and width of a lone level meter in every
/// strip size for six values to the path followed by ".txt". Quits either
/// way. Touches no device, store or setting; the strips read
/// "set.stripLED" and "set.stripsAlwaysDark" as they are. GUI thread.
namespace StripSnapshotCheck {

inline const QString kSwitch = QStringLiteral("TELLARION_STRIP_SNAPSHOT");
inline const QString kMeasureOption = QStringLiteral("STRIP_MEASURE");
inline constexpr int kWidth = 400;
inline constexpr int kHeight = 420;
/// When the application quits after the picture was taken, in ms.
inline constexpr qint64 kQuitMs = 1000;

/// Sample strip 0 or 1: its title, dot, dimming and audio value differ.
[[nodiscard]] QWidget* sampleStrip(int index);
/// Both strips side by side on the strips' background, in their colour scheme.
[[nodiscard]] QWidget* scene();
/// "compact: nil=…x… -5=…x… …", then "normal:" and "large:", each line ended.
[[nodiscard]] QString measurements();

/// The picture (or with kMeasureOption the measurements), then `quit`
/// (the application's end when empty).
void run(const QString& path, const std::function<void()>& quit = {});

/// Registers the check under kSwitch.
void registerIn(SelfCheckTable& table);

} // namespace StripSnapshotCheck
