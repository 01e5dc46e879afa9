#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

/// What a microphone low-cut setting looks like: which face its glyph shows
/// and where its slope starts. Widget-free, so every family's strip and the
/// device table draw and describe the setting alike.
namespace LowCutShape {

enum class Face {
    off,  ///< "OFF", dimmed: switched off, whatever the frequency
    none, ///< "–", dimmed: no frequency reported
    hz,   ///< the frequency over "Hz", active
};

[[nodiscard]] Face face(std::optional<qint64> hz, bool off);
/// Where the active curve's slope starts, as a fraction of the curve width:
/// 0.04 up to 20 Hz, rising to 0.38 at 120 Hz and above.
[[nodiscard]] double curveStart(qint64 hz);

} // namespace LowCutShape

/// The tooltip of a low-cut setting ("Low cut:" is the same in both languages).
[[nodiscard]] QString lowCutTip(std::optional<qint64> hz, bool off);
