#pragma once

#include <QPointF>
#include <QSizeF>
#include <optional>

/// The arithmetic of page zoom, apart from any widget: limits of a zoom
/// request, the wheel and pinch steps, the scroll offset that keeps the page
/// point under the pointer still, and the layout of a zoomed page. Points
/// and offsets are top-left based (x right, y down), in points.
namespace PageZoomMath {

/// Changes smaller than this are no change.
inline constexpr double kEpsilon = 0.0001;
/// At or below this a page counts as unzoomed.
inline constexpr double kUnzoomed = 1.001;
/// A pinch ending below this (and above 1) snaps back to 1.
inline constexpr double kPinchSnap = 1.03;
inline constexpr double kWheelStep = 0.1;
inline constexpr double kPreciseWheelFactor = 0.005;
/// A page keeps at least this much room at an interface scale above 1.
inline constexpr double kMinLayoutWidth = 800;
inline constexpr double kMinLayoutHeight = 560;

/// The largest zoom: maxSetting when it is at least 1.2, else 2.5.
[[nodiscard]] double maximum(double maxSetting);
/// The zoom a request for `wanted` gives: within 1 and the maximum;
/// nothing when it is within kEpsilon of `current`.
[[nodiscard]] std::optional<double> request(double wanted, double current, double maxSetting);
/// The zoom wanted by a Ctrl + wheel event with vertical delta dy (never below 1).
[[nodiscard]] double wheelZoom(double current, double dy, bool precise);
/// The scroll offset after zooming from a to b around anchor g (a point of
/// the visible area), given the offset o before; nothing when b counts as
/// unzoomed (no offset waits) or a is not positive.
[[nodiscard]] std::optional<QPointF> anchoredOffset(double a, double b, QPointF anchor, QPointF offset);
/// An offset held inside a document of size doc seen through a view of size view.
[[nodiscard]] QPointF clampOffset(QPointF offset, QSizeF doc, QSizeF view);

/// The layout of a zoomed page in a container of size view, at interface
/// scale u and page zoom z.
struct Layout
{
    QSizeF layoutSize;   ///< the page's own layout size, in points
    QSizeF baseSize;     ///< the unzoomed document size
    QSizeF documentSize; ///< the scrolled document: baseSize × max(1, z)
    bool scrolls = false;
};
[[nodiscard]] Layout layout(QSizeF view, double u, double z);

/// The badge: the zoom in whole percent and " %".
[[nodiscard]] QString badgeText(double z);

} // namespace PageZoomMath
