#pragma once

#include "devices/LevelHistoryLayout.h"

#include <QDateTime>
#include <QList>
#include <QString>

/// The CSV text of the level history's visible window and the names of the
/// exported files. Times are reference seconds; clock texts are local time.
namespace LevelHistoryExport {

/// Tenths of a second up to ten minutes, whole seconds beyond.
[[nodiscard]] double csvStep(double duration);
/// "time", then a quoted Peak and RMS cell per track (a `"` in a title
/// becomes `'`), then one line per step from the whole step at or before
/// end − duration while before `end`: the step's local time to the tenth,
/// then peak and RMS with one decimal (both empty without a peak, the peak
/// twice without an RMS). Every line ends with a line feed.
[[nodiscard]] QString csv(const LevelHistory& history, const QList<LevelHistoryTrack>& tracks, double end,
                          double duration, double now);
/// "yyyy-MM-dd_HH-mm-ss" of the local time.
[[nodiscard]] QString fileStamp(const QDateTime& time);
[[nodiscard]] QString csvFileName(const QDateTime& time);
[[nodiscard]] QString pngFileName(const QDateTime& time);

} // namespace LevelHistoryExport
