#pragma once

#include "devices/LevelHistoryLayout.h"

#include <QList>
#include <optional>
#include <utility>

/// The overview strip under the level history chart: the whole last hour
/// as an envelope of the loudest peak of all tracks, with a box for the
/// chart's window that can be dragged, or a press elsewhere that jumps.
namespace LevelHistoryStrip {

inline constexpr double kHour = 3600;
inline constexpr double kMinBox = 4;
inline constexpr double kHitSlack = 4;

/// One optional peak level per 2-point column over the hour before now,
/// read straight from the rings (the coarse one for columns of 2 s and more).
[[nodiscard]] QList<std::optional<double>>
envelope(const LevelHistory& history, const QList<LevelHistoryTrack>& tracks, double width, double now);
/// The drawn box, left and right x: the window's exact place, or 4 points
/// around its middle when narrower (at the left edge when wholly before
/// the hour), never past the strip's ends.
[[nodiscard]] std::pair<double, double> box(double width, double now, double end, double duration);

/// One press-drag-release on the strip. The first change decides: a start
/// within 4 points of the exact box drags it, anywhere else jumps and
/// follows the pointer with the window centred under it.
class Drag
{
public:
    /// The right edge to ask the chart for; nothing on a strip of no width.
    std::optional<double> change(double startX, double currentX, double translationX, double width,
                                 double now, std::optional<double> viewEnd, double duration);
    void finish();
    [[nodiscard]] bool isBoxDrag() const { return m_dragStartEnd.has_value(); }
    [[nodiscard]] bool isJump() const { return m_jumping; }

private:
    std::optional<double> m_dragStartEnd;
    bool m_jumping = false;
};

} // namespace LevelHistoryStrip
