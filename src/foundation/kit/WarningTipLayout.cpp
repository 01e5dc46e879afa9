/*
 * Sizes the bubble's text column and places the bubble near the pointer, correcting each axis
 * against the visible area of the chosen screen.
 */
#include "foundation/kit/WarningTipLayout.h"

#include <algorithm>
#include <cmath>

namespace WarningTipLayout {

double columnWidth(const QList<double>& lineWidths)
{
    double widest = 0;
    for (double w : lineWidths)
        widest = std::max(widest, w);
    return std::min(std::ceil(widest) + 2.0, kMaxColumn);
}

QPointF place(QPointF p, QSizeF size, const QList<Screen>& screens, std::optional<Screen> mainScreen)
{
    const double w = size.width();
    const double h = size.height();
    std::optional<Screen> screen;
    for (const Screen& s : screens) {
        if (s.frame.contains(p)) {
            screen = s;
            break;
        }
    }
    if (!screen)
        screen = mainScreen;
    double x = p.x() + 14;
    double y = p.y() + 22;
    if (!screen)
        return {x, y};
    const QRectF v = screen->visible;
    if (x + w > v.right())
        x = v.right() - w - 4;
    // Runs after the right-edge correction, so a bubble wider than the screen keeps its left edge
    // in view.
    if (x < v.left())
        x = v.left() + 4;
    // With the bottom at 1000, a pointer at 990 and height 50, y goes from 1012 to 924.
    if (y + h > v.bottom())
        y = p.y() - 16 - h;
    if (y < v.top())
        y = v.top() + 4;
    return {x, y};
}

} // namespace WarningTipLayout
