#include "ui/zadezavu/ZadezavuScreens.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationUsage.h"
#include "zadezavu/store/StationWrites.h"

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

namespace ZadezavuScreens {

void install(ShellSlots& slots)
{
    slots.sheets.insert(ShellSheet::newOffline, [](const ShellContext& c, QWidget* parent) -> QDialog* {
        return new NewOfflineStationSheet(c.manager, parent);
    });
    slots.sheets.insert(ShellSheet::offlineSync, [](const ShellContext& c, QWidget* parent) -> QDialog* {
        const std::optional<OfflineSyncRequest> request = c.app().syncRequest();
        if (!request || !request->source)
            return nullptr;
        return new OfflineSyncSheet(c.manager, request->source, parent);
    });
    slots.offlineBadge = [](const ShellContext& c, QWidget* parent) -> QWidget* {
        return c.store ? new OfflineBadge(c.manager, c.store, parent) : nullptr;
    };
    slots.loadSetupSheet = [](const SetupFile& file, const QString& title,
                              const std::shared_ptr<ZadezavuStore>& store, QWidget* parent) -> QDialog* {
        return new LoadSetupSheet(file, title, StationWrites::of(store), StationState::of(store), parent);
    };
    slots.sectionPages.insert(AppSection::overview, [](const ShellContext& c, QWidget* parent) -> QWidget* {
        return new OverviewView(StationWrites::of(c.store), StationUsage::of(c.store),
                                StationState::of(c.store), &c.manager, parent);
    });
    slots.sectionPages.insert(AppSection::links, [](const ShellContext& c, QWidget* parent) -> QWidget* {
        return new AudioLinksView(StationWrites::of(c.store), parent);
    });
    slots.sectionPages.insert(AppSection::devices, [](const ShellContext& c, QWidget* parent) -> QWidget* {
        return new MobileDevicesView(StationWrites::of(c.store), parent, &c.manager);
    });
    slots.sectionPages.insert(AppSection::pairing, [](const ShellContext& c, QWidget* parent) -> QWidget* {
        return new PairingView(StationWrites::of(c.store), &c.manager, parent);
    });
    slots.sectionPages.insert(AppSection::firmware, [](const ShellContext& c, QWidget* parent) -> QWidget* {
        return new FirmwareView(StationFaces::read(c.store), *StationWrites::of(c.store),
                                *StationState::of(c.store), &c.manager, parent);
    });
    slots.sectionPages.insert(AppSection::explorer, [](const ShellContext& c, QWidget* parent) -> QWidget* {
        return new ExplorerView(StationFaces::read(c.store), *StationWrites::of(c.store), parent);
    });
    slots.sectionPages.insert(AppSection::audioIO, [](const ShellContext& c, QWidget* parent) -> QWidget* {
        return new AudioIOView(StationWrites::of(c.store), &c.manager, parent);
    });
    slots.scanningTag = [](StationRead* store, const QString& antennaId, QWidget* parent) -> QWidget* {
        return new ScanningTag(store, antennaId, parent);
    };
    slots.rfDraftEditor = [](StationWrites* writes, StationTabs* tabs, ScanRFDrafts& drafts,
                             std::function<void(double)> onReveal, QWidget* parent) -> QWidget* {
        auto* editor = new ScanRFChannelEditor(writes, tabs, drafts, parent);
        editor->setOnReveal(std::move(onReveal));
        return editor;
    };
    slots.sectionPages.insert(AppSection::rf, [](const ShellContext& c, QWidget* parent) -> QWidget* {
        return new RFConfigurationView(StationWrites::of(c.store), StationState::of(c.store), &c.manager,
                                       parent);
    });
    // The place of the settings' Mobile Devices tab.
    slots.settingsTabs.append({30, [] { return QStringLiteral("Mobile Devices"); },
                               [](const ShellContext&, QWidget* parent) -> QWidget* {
                                   return new DeviceMemorySettingsTab(parent);
                               }});
    slots.showReset = [](const ShellContext& c) { AppSheetPresenter::showReset(c.store, {}); };
    slots.showNewStation = [](const ShellContext& c) { AppSheetPresenter::showNewStation(c.store); };
    slots.showBackups = [](const ShellContext& c) { AppSheetPresenter::showBackups(c.store); };
    slots.showFactoryInfo = [](const ShellContext& c) { AppSheetPresenter::showFactoryInfo(c.store); };
    slots.openFileAsOffline = [](const ShellContext& c) { OfflineFiles::open(c.manager); };
    slots.saveOfflineToFile = [](const ShellContext& c) {
        if (c.store)
            OfflineFiles::save(*StationWrites::of(c.store));
    };
}

} // namespace ZadezavuScreens
