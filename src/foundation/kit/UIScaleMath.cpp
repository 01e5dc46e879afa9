/*
 * Does the sizing sums for a scaled window, each a pure function of its arguments, with fixed
 * fallback sizes when no screen is given.
 */
#include "foundation/kit/UIScaleMath.h"

#include <algorithm>
#include <cmath>

namespace UIScale {

QString label(double factor)
{
    const double pct = std::round(factor * 100.0); // std::round: halves away from zero
    // Checked before the cast, since converting NaN or infinity to an integer is undefined.
    if (!std::isfinite(pct))
        return QStringLiteral("– %");
    return QString::number(static_cast<qint64>(pct)) + QStringLiteral(" %");
}

QSizeF minWindow(double factor, std::optional<QSizeF> screenVisible)
{
    const QSizeF area = screenVisible ? QSizeF(screenVisible->width() - 40, screenVisible->height() - 40)
                                      : kFallbackMinWindowArea;
    const auto dim = [factor](double avail, double base) {
        // At factor 1.5 on a screen 1440 wide, 1400 is available and 1560 wanted, so the result is
        // 1400; at 0.9 it is 936.
        return std::min(std::max(avail, base), factor * base);
    };
    return {dim(area.width(), kBaseMinWindow.width()), dim(area.height(), kBaseMinWindow.height())};
}

bool isIdentity(double factor)
{
    return std::abs(factor - 1.0) < 0.001;
}

QSizeF screenRoom(std::optional<QSizeF> screenVisible)
{
    return screenVisible ? QSizeF(screenVisible->width() - 60, screenVisible->height() - 90) : kFallbackRoom;
}

double effectiveFactor(double setting, bool fitScreen, QSizeF natural, QSizeF room)
{
    if (!fitScreen || !(setting > 1.0) || !(natural.width() > 1.0) || !(natural.height() > 1.0))
        return setting;
    // The tighter side decides: natural 1200 × 700 in room 1380 × 810 allows 1.15 and about 1.157,
    // so a setting of 1.5 becomes 1.15.
    const double f = std::min({room.width() / natural.width(), room.height() / natural.height(), setting});
    return std::max(f, 1.0);
}

bool naturalSizeChanged(QSizeF stored, QSizeF measured)
{
    return std::abs(stored.width() - measured.width()) > 0.5 ||
           std::abs(stored.height() - measured.height()) > 0.5;
}

} // namespace UIScale
