#include "ui/main/ConnectionScreens.h"

#include "foundation/settings/AppLanguage.h"
#include "ui/main/banners/WarningBanners.h"
#include "ui/main/connect/AddStationSheet.h"
#include "ui/main/connect/ConnectForm.h"
#include "ui/main/sidebar/ConnectionFooter.h"
#include "ui/main/status/ScanningPill.h"
#include "ui/main/status/StatusPill.h"
#include "ui/main/window/PageZoomContainer.h"
#include "ui/shell/ShellSlots.h"
#include "zadezavu/shell/window/ConnectFormModel.h"
#include "zadezavu/stations/StationDiscovery.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/WriteTab.h"

namespace {

using Part = WarningBanners::Part;

/// The manager of the context's tabs, which the connect form and the add-station sheet open tabs through.
StationManager& managerOf(const ShellContext& c)
{
    return StationManager::of(c.tabs());
}

/// The faces of the tab a bar or pill is made over, opened through the manager.
WriteTab tabOf(const ShellContext& c)
{
    return WriteTab::of(managerOf(c).station(c.station.get()));
}

ShellSlots::Factory banner(Part part)
{
    return [part](const ShellContext& c, QWidget* parent) -> QWidget* {
        const WriteTab tab = tabOf(c);
        if (!tab)
            return nullptr;
        return new WarningBanners(tab, &c.app(), QList<Part>{part}, parent);
    };
}

} // namespace

namespace ConnectionScreens {

void install(ShellSlots& slots)
{
    slots.connectForm = [](const ShellContext& c, QWidget* parent) -> QWidget* {
        ConnectForm::Options options;
        options.title = ConnectFormModel::texts().mainTitle;
        StationManager* manager = &managerOf(c);
        options.onOpenFile = [manager] {
            runShellAction(ShellSlots::shared().openFileAsOffline,
                           ShellContext{*manager, StationFaces::shared(manager->active())},
                           ConnectFormModel::texts().openFile.label);
        };
        StationManager::StorePtr store =
            c.station ? managerOf(c).station(c.station.get()) : managerOf(c).active();
        if (!store)
            return nullptr;
        options.kept = KeptWork::Key{KeptWork::Page::connectForm,
                                     StationIdentity::id(*StationFaces::read(store)).toString()};
        return new ConnectForm(&managerOf(c), store, options, StationDiscovery::shared(), parent);
    };
    slots.controlBanner = banner(Part::control);
    slots.versionBanner = banner(Part::version);
    slots.routingBar = banner(Part::routing);
    slots.errorBanner = banner(Part::error);
    slots.statusPill = [](const ShellContext& c, QWidget* parent) -> QWidget* {
        const WriteTab tab = tabOf(c);
        return tab ? new StatusPill(tab, parent) : nullptr;
    };
    slots.scanningPill = [](const ShellContext& c, QWidget* parent) -> QWidget* {
        return c.station ? new ScanningPill(c.station, &c.app(), parent) : nullptr;
    };
    slots.connectionFooter = [](const ShellContext& c, QWidget* parent) -> QWidget* {
        const WriteTab tab = tabOf(c);
        return tab ? new ConnectionFooter(tab, parent) : nullptr;
    };
    slots.zoomContainer = [](QWidget* page, const QString& key, const ShellContext& c,
                             QWidget* parent) -> QWidget* {
        AppModel* app = &c.app();
        auto* container = new PageZoomContainer(
            page, app->zoomLevel(key), [app, key](double z) { app->setZoom(z, key); }, parent);
        // Menu commands change the stored zoom; the container follows.
        QObject::connect(app, &AppModel::zoomChanged, container,
                         [container, app, key] { container->setScale(app->zoomLevel(key)); });
        return container;
    };
    slots.sheets.insert(ShellSheet::addStation, [](const ShellContext& c, QWidget* parent) -> QDialog* {
        return new AddStationSheet(managerOf(c), StationDiscovery::shared(), parent);
    });
}

} // namespace ConnectionScreens
