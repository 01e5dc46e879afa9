#include "foundation/settings/SettingsResets.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemFeature.h"
#include "foundation/settings/AppSettings.h"
#include "platform/UserDefaults.h"

#include <cmath>

namespace SettingsResets {

void general(AppSettings& settings)
{
    settings.resetGeneral();
    settings.setMaxZoom(2.5);
}

void battery(AppSettings& settings)
{
    settings.setBatteryGreenAbove(50);
    settings.setBatteryRedAtOrBelow(10);
    settings.setBatteryListBelow(20);
}

void metering(AppSettings& settings)
{
    settings.setMeterRate(10);
    settings.setPeakHoldSeconds(1.5);
    settings.setLevelHistoryEnabled(true);
    settings.setMeteringHideAbsent(false);
    settings.setMonitorEnabled(true);
    settings.setMonitorMinutes(60);
    settings.setMonitorInterval(1);
}

void rf(AppSettings& settings)
{
    settings.setAllow10MHz(false);
    settings.setDanteSecondaryUnused(false);
}

void systems(AppSettings& settings, OtherSystems& others, UserDefaults& defaults)
{
    settings.setStripSize(1);
    settings.setStripLEDStyle(false);
    others.resetDefaults();
    for (const SystemFeature feature : SystemFeature::allCases())
        defaults.remove(feature.key());
}

} // namespace SettingsResets

namespace SettingsWindowSize {

namespace {
const QString kWidthKey = QStringLiteral("settings.windowWidth");
const QString kHeightKey = QStringLiteral("settings.windowHeight");

double storedSide(const UserDefaults& defaults, const QString& key, double fallback)
{
    return defaults.contains(key) ? defaults.doubleValue(key) : fallback;
}

void updateSide(UserDefaults& defaults, const QString& key, double fallback, double length)
{
    const double rounded = std::round(length);
    if (std::abs(rounded - storedSide(defaults, key, fallback)) > 1)
        defaults.set(key, rounded);
}
} // namespace

QSizeF stored(const UserDefaults& defaults)
{
    return {storedSide(defaults, kWidthKey, kDefault.width()),
            storedSide(defaults, kHeightKey, kDefault.height())};
}

void update(UserDefaults& defaults, QSizeF size)
{
    if (size.width() < kMinimum.width() || size.height() < kMinimum.height())
        return;
    updateSide(defaults, kWidthKey, kDefault.width(), size.width());
    updateSide(defaults, kHeightKey, kDefault.height(), size.height());
}

} // namespace SettingsWindowSize
