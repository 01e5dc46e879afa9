#include "shell/PageZoomMath.h"

#include <QString>
#include <algorithm>
#include <cmath>

namespace PageZoomMath {

double maximum(double maxSetting)
{
    return (std::isfinite(maxSetting) && maxSetting >= 1.2) ? maxSetting : 2.5;
}

std::optional<double> request(double wanted, double current, double maxSetting)
{
    if (!std::isfinite(wanted))
        return std::nullopt;
    const double c = std::min(maximum(maxSetting), std::max(1.0, wanted));
    if (std::abs(c - current) <= kEpsilon)
        return std::nullopt;
    return c;
}

double wheelZoom(double current, double dy, bool precise)
{
    if (dy == 0)
        return current;
    const double wanted =
        precise ? (dy * kPreciseWheelFactor + 1) * current : current + (dy > 0 ? kWheelStep : -kWheelStep);
    return std::max(1.0, wanted);
}

std::optional<QPointF> anchoredOffset(double a, double b, QPointF anchor, QPointF offset)
{
    if (!(a > 0) || b <= kUnzoomed)
        return std::nullopt;
    const QPointF o = a <= kUnzoomed ? QPointF(0, 0) : offset;
    return (o + anchor) / a * b - anchor;
}

QPointF clampOffset(QPointF offset, QSizeF doc, QSizeF view)
{
    const double maxX = std::max(0.0, doc.width() - view.width());
    const double maxY = std::max(0.0, doc.height() - view.height());
    return {std::min(maxX, std::max(0.0, offset.x())), std::min(maxY, std::max(0.0, offset.y()))};
}

Layout layout(QSizeF view, double u, double z)
{
    if (!(u > 0))
        u = 1;
    const auto axis = [u](double v, double minimum) {
        const double l = std::max(std::min(minimum, v), v / u);
        return std::pair(l, std::max(v, u * l));
    };
    const auto [lw, fw] = axis(view.width(), kMinLayoutWidth);
    const auto [lh, fh] = axis(view.height(), kMinLayoutHeight);
    Layout out;
    out.layoutSize = {lw, lh};
    out.baseSize = {fw, fh};
    const double grow = std::max(1.0, z);
    out.documentSize = {fw * grow, fh * grow};
    out.scrolls = z > kUnzoomed || fw - view.width() > 0.5 || fh - view.height() > 0.5;
    return out;
}

QString badgeText(double z)
{
    return QString::number(std::llround(z * 100)) + QStringLiteral(" %");
}

} // namespace PageZoomMath
