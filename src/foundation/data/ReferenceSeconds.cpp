#include "foundation/data/ReferenceSeconds.h"

#include <cmath>

namespace ReferenceSeconds {

namespace {

/// Far beyond any date a record holds, well inside what QDateTime and a
/// 64-bit count of milliseconds can hold.
constexpr double kMaxSeconds = 1e12;

} // namespace

double of(const QDateTime& time)
{
    return fromUnix(double(time.toMSecsSinceEpoch()) / 1000.0);
}

std::optional<QDateTime> time(double seconds)
{
    if (!std::isfinite(seconds) || std::abs(seconds) > kMaxSeconds)
        return std::nullopt;
    const auto ms = qint64(std::llround(toUnix(seconds) * 1000.0));
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}

} // namespace ReferenceSeconds
