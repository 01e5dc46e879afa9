/*
 * Registers factories with the shell, which hold no state of their own. Each one is called later
 * with a ShellContext and a parent and makes a widget for the station in that context. The manager
 * is looked up from the context's tabs at that moment, and the settings are the shared ones.
 */
#include "ui/zadezavu/tiles/DeviceTileScreens.h"

#include "foundation/settings/AppSettings.h"
#include "ui/shell/ShellSlots.h"
#include "ui/zadezavu/tiles/DeviceTilesView.h"
#include "ui/zadezavu/tiles/DeviceViewSettingsTab.h"
#include "ui/zadezavu/tiles/OtherStationTiles.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/WriteTab.h"

namespace DeviceTileScreens {

void install(ShellSlots& slots)
{
    // The chargers section opens this page too.
    slots.sectionPages.insert(
        AppSection::deviceView, [](const ShellContext& context, QWidget* parent) -> QWidget* {
            // The page takes its store from these writes too, so they alone decide which station
            // it shows.
            const WriteTab tab =
                WriteTab::of(StationManager::of(context.tabs()).station(context.station.get()));
            return new DeviceTilesView(tab.writes, &StationManager::of(context.tabs()), AppSettings::shared(),
                                       parent);
        });
    // A connected station's devices on the hub's all-devices page, read only.
    slots.stationTiles = [](const ShellContext& context, QWidget* parent) -> QWidget* {
        // Without a station there is nothing to show, and the null result says so.
        if (!context.station)
            return nullptr;
        return new OtherStationBlock(context.station.get(), &StationManager::of(context.tabs()),
                                     AppSettings::shared(), parent);
    };
    slots.settingsTabs.append({20, [] { return QStringLiteral("Device View"); },
                               [](const ShellContext& context, QWidget* parent) -> QWidget* {
                                   return new DeviceViewSettingsTab(
                                       AppSettings::shared(), &StationManager::of(context.tabs()), parent);
                               }});
}

} // namespace DeviceTileScreens
