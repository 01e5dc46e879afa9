#include "ui/zadezavu/ZadezavuScreens.h"

#include "coordination/scans/FrequencyScanModel.h"
#include "session/files/OfflineFiles.h"
#include "ui/shell/ShellSlots.h"
#include "ui/zadezavu/audioio/AudioIOView.h"
#include "ui/zadezavu/devices/MobileDevicesView.h"
#include "ui/zadezavu/explorer/ExplorerView.h"
#include "ui/zadezavu/firmware/FirmwareView.h"
#include "ui/zadezavu/links/AudioLinksView.h"
#include "ui/zadezavu/links/CreateLinkSheet.h" // AudioLinksView.h holds it in a QPointer
#include "ui/zadezavu/maintenance/AppSheetPresenter.h"
#include "ui/zadezavu/offline/NewOfflineStationSheet.h"
#include "ui/zadezavu/offline/OfflineBadge.h"
#include "ui/zadezavu/offline/OfflineSyncSheet.h"
#include "ui/zadezavu/overview/OverviewView.h"
#include "ui/zadezavu/pairing/PairingView.h"
#include "ui/zadezavu/rf/RFConfigurationView.h"
#include "ui/zadezavu/rf/RFScanViews.h"
#include "ui/zadezavu/scan/ScanRFChannelEditor.h"
#include "ui/zadezavu/settings/DeviceMemorySettingsTab.h"
#include "ui/zadezavu/setup/LoadSetupSheet.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/WriteTab.h"

namespace ZadezavuScreens {

namespace {

/// The manager of the context's tabs, which a writing page opens and closes tabs through.
StationManager& managerOf(const ShellContext& c)
{
    return StationManager::of(c.tabs());
}

/// The faces of the tab a page or sheet is made over, opened through the manager.
WriteTab tabOf(const ShellContext& c)
{
    return WriteTab::of(managerOf(c).station(c.station.get()));
}

} // namespace

void install(ShellSlots& slots)
{
    slots.sheets.insert(ShellSheet::newOffline, [](const ShellContext& c, QWidget* parent) -> QDialog* {
        return new NewOfflineStationSheet(managerOf(c), parent);
    });
    slots.sheets.insert(ShellSheet::offlineSync, [](const ShellContext& c, QWidget* parent) -> QDialog* {
        const std::optional<OfflineSyncRequest> request = c.app().syncRequest();
        if (!request || !request->source)
            return nullptr;
        return new OfflineSyncSheet(managerOf(c), request->source, parent);
    });
    slots.offlineBadge = [](const ShellContext& c, QWidget* parent) -> QWidget* {
        const WriteTab tab = tabOf(c);
        return tab ? new OfflineBadge(managerOf(c), tab, parent) : nullptr;
    };
    slots.loadSetupSheet = [](const SetupFile& file, const QString& title, const ShellContext& c,
                              QWidget* parent) -> QDialog* {
        const WriteTab tab = tabOf(c);
        return new LoadSetupSheet(file, title, tab.writes, tab.connection, parent);
    };
    slots.sectionPages.insert(AppSection::overview, [](const ShellContext& c, QWidget* parent) -> QWidget* {
        const WriteTab tab = tabOf(c);
        return new OverviewView(tab.writes, tab.usage, tab.connection, &managerOf(c), parent);
    });
    slots.sectionPages.insert(AppSection::links, [](const ShellContext& c, QWidget* parent) -> QWidget* {
        return new AudioLinksView(tabOf(c).writes, parent);
    });
    slots.sectionPages.insert(AppSection::devices, [](const ShellContext& c, QWidget* parent) -> QWidget* {
        return new MobileDevicesView(tabOf(c).writes, parent, &managerOf(c));
    });
    slots.sectionPages.insert(AppSection::pairing, [](const ShellContext& c, QWidget* parent) -> QWidget* {
        return new PairingView(tabOf(c).writes, &managerOf(c), parent);
    });
    slots.sectionPages.insert(AppSection::firmware, [](const ShellContext& c, QWidget* parent) -> QWidget* {
        const WriteTab tab = tabOf(c);
        return new FirmwareView(tab.read.get(), *tab.writes, *tab.connection, &managerOf(c), parent);
    });
    slots.sectionPages.insert(AppSection::explorer, [](const ShellContext& c, QWidget* parent) -> QWidget* {
        const WriteTab tab = tabOf(c);
        return new ExplorerView(tab.read.get(), *tab.writes, parent);
    });
    slots.sectionPages.insert(AppSection::audioIO, [](const ShellContext& c, QWidget* parent) -> QWidget* {
        return new AudioIOView(tabOf(c).writes, &managerOf(c), parent);
    });
    slots.scanningTag = [](StationRead* store, const QString& antennaId, QWidget* parent) -> QWidget* {
        return new ScanningTag(store, antennaId, parent);
    };
    slots.rfDraftEditor = [](FrequencyScanModel& scan, QWidget* parent) -> QWidget* {
        auto* editor = new ScanRFChannelEditor(scan.writes(), scan.tabs(), scan.drafts(), parent);
        editor->setOnReveal([&scan](double mhz) { scan.reveal(mhz); });
        return editor;
    };
    slots.sectionPages.insert(AppSection::rf, [](const ShellContext& c, QWidget* parent) -> QWidget* {
        const WriteTab tab = tabOf(c);
        return new RFConfigurationView(tab.writes, tab.connection, &managerOf(c), parent);
    });
    // The place of the settings' Mobile Devices tab.
    slots.settingsTabs.append({30, [] { return QStringLiteral("Mobile Devices"); },
                               [](const ShellContext&, QWidget* parent) -> QWidget* {
                                   return new DeviceMemorySettingsTab(parent);
                               }});
    slots.showReset = [](const ShellContext& c) { AppSheetPresenter::showReset(tabOf(c), {}); };
    slots.showNewStation = [](const ShellContext& c) { AppSheetPresenter::showNewStation(tabOf(c)); };
    slots.showBackups = [](const ShellContext& c) { AppSheetPresenter::showBackups(tabOf(c)); };
    slots.showFactoryInfo = [](const ShellContext& c) { AppSheetPresenter::showFactoryInfo(tabOf(c)); };
    slots.openFileAsOffline = [](const ShellContext& c) { OfflineFiles::open(managerOf(c)); };
    slots.saveOfflineToFile = [](const ShellContext& c) {
        if (const WriteTab tab = tabOf(c))
            OfflineFiles::save(*tab.writes);
    };
}

} // namespace ZadezavuScreens
