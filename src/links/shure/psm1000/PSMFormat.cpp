#include "links/shure/psm1000/PSMFormat.h"

#include "links/shure/common/ShureFormat.h"

#include <climits>
#include <cmath>

namespace PSMFormat {

QString raw(std::optional<double> value)
{
    if (!value)
        return QStringLiteral("–");
    if (std::isfinite(*value) && std::trunc(*value) == *value)
        return QString::asprintf("%.0f", *value);
    return QString::asprintf("%.1f", *value);
}

QString mhz(int kHz)
{
    return ShureFormat::mhz(kHz);
}

QString mhzFigure(int kHz)
{
    if (kHz % 1000 == 0)
        return QString::number(kHz / 1000);
    return mhz(kHz);
}

std::optional<int> kHz(double mhz)
{
    const double exact = mhz * 1000;
    if (!std::isfinite(exact) || std::abs(exact) > double(INT_MAX))
        return std::nullopt;
    return int(std::lround(exact));
}

} // namespace PSMFormat
