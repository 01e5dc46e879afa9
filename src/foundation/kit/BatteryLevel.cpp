#include "foundation/kit/BatteryLevel.h"

#include "platform/UserDefaults.h"

namespace {

qint64 storedOr(const char* key, qint64 fallback)
{
    const UserDefaults& defaults = UserDefaults::standard();
    const QString k = QString::fromLatin1(key);
    return defaults.contains(k) ? defaults.integer(k) : fallback;
}

} // namespace

BatteryLevel BatteryLevel::of(std::optional<qint64> percent)
{
    if (!percent || *percent < 0 || *percent > 100)
        return unknown;
    return of(percent, redThreshold(), greenThreshold());
}

BatteryLevel BatteryLevel::of(std::optional<qint64> percent, qint64 redAtOrBelow, qint64 greenAbove)
{
    if (!percent || *percent < 0 || *percent > 100)
        return unknown;
    if (*percent <= redAtOrBelow)
        return low;
    if (*percent <= greenAbove)
        return mid;
    return good;
}

qint64 BatteryLevel::redThreshold()
{
    return storedOr("set.batRed", kDefaultRedAtOrBelow);
}

qint64 BatteryLevel::greenThreshold()
{
    return storedOr("set.batGreen", kDefaultGreenAbove);
}
