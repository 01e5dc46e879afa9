#include "foundation/kit/KitSettings.h"

#include "platform/UserDefaults.h"

#include <cmath>

namespace KitSettings {

bool tooltipsOn()
{
    auto& d = UserDefaults::standard();
    const QString key = QStringLiteral("set.tooltips");
    return !d.contains(key) || d.boolValue(key);
}

double peakHoldSeconds()
{
    auto& d = UserDefaults::standard();
    const QString key = QStringLiteral("set.peakHold");
    if (!d.contains(key))
        return 1.5;
    const double v = d.doubleValue(key);
    return std::isfinite(v) ? v : 1.5;
}

bool stripLEDStyle()
{
    return UserDefaults::standard().boolValue(QStringLiteral("set.stripLED"));
}

bool stripsAlwaysDark()
{
    return UserDefaults::standard().boolValue(QStringLiteral("set.stripsAlwaysDark"));
}

StripSize stripSize()
{
    auto& d = UserDefaults::standard();
    const QString key = QStringLiteral("set.stripSize");
    if (!d.contains(key))
        return StripSize::normal;
    return StripSize::fromRaw(d.integer(key)).value_or(StripSize::normal);
}

} // namespace KitSettings
