#include "app/compose/views/ShellPages.h"

#include "feedback/FeedbackCenter.h"
#include "foundation/net/NetworkAdapterWatcher.h"
#include "foundation/settings/AppSettings.h"
#include "session/OtherDeviceRemoval.h"
#include "ui/families/FamilyViewRegistry.h"
#include "ui/families/sennheiser/SennheiserViews.h"
#include "ui/feedback/FeedbackSheet.h"
#include "ui/feedback/MyFeedbackSheet.h"
#include "ui/frequency/CoordinationScreens.h"
#include "ui/frequency/FrequencyScreens.h"
#include "ui/hub/HomeView.h"
#include "ui/hub/HubScreens.h"
#include "ui/main/ConnectionScreens.h"
#include "ui/main/connect/NetworkAdapterSection.h"
#include "ui/manual/ManualHelpButton.h"
#include "ui/manual/ManualView.h"
#include "ui/metering/MeteringHideAbsentToggle.h"
#include "ui/metering/MeteringScreens.h"
#include "ui/planning/BindDevicesSheet.h"
#include "ui/planning/PlannedViews.h"
#include "ui/planning/PlanningScreens.h"
#include "ui/planning/sync/SyncScreens.h"
#include "ui/session/OtherDevicesRemoveSheet.h"
#include "ui/session/SessionCommands.h"
#include "ui/settings/SettingsScreens.h"
#include "ui/shell/ShellSlots.h"
#include "ui/zadezavu/ZadezavuScreens.h"
#include "ui/zadezavu/devices/FirmwareUpdateNote.h"
#include "ui/zadezavu/tiles/DeviceTileScreens.h"
#include "zadezavu/stations/StationManager.h"

namespace ShellPages {

namespace {
/// What the Settings window and the welcome sheet show of other areas.
SettingsParts settingsParts()
{
    SettingsParts parts;
    parts.networkAdapter = [](QWidget* parent) -> QWidget* {
        return new NetworkAdapterSection(AppSettings::shared(), NetworkAdapterWatcher::shared(), parent);
    };
    parts.firmwareToggle = [](QWidget* parent) -> QWidget* { return new FirmwareUpdateToggle(parent); };
    parts.meteringHideAbsent = [](QWidget* parent) -> QWidget* {
        return new MeteringHideAbsentToggle(AppSettings::shared(), parent);
    };
    parts.startCard = [](const QString& icon, const QString& title, const QString& text, bool prominent,
                         std::function<void()> action, QWidget* parent) -> QWidget* {
        return new HomeAction(icon, title, text, prominent, std::move(action), parent);
    };
    return parts;
}
} // namespace

void install()
{
    ShellSlots& slots = ShellSlots::shared();
    // Screens register here as they are built.
    ConnectionScreens::install(slots);
    ZadezavuScreens::install(slots);
    CoordinationScreens::install(slots);
    FrequencyScreens::install(slots);
    DeviceTileScreens::install(slots);
    MeteringScreens::install(slots);
    HubScreens::install(slots);
    SyncScreens::install(slots);
    // Each family's page, as its views registered it.
    FamilyViewRegistry::shared().installPages(slots);
    PlanningScreens::install(slots);
    SettingsScreens::install(slots, settingsParts());
    slots.removalSheet = [](const OtherDeviceRemoval& request, QWidget* host) -> QDialog* {
        return OtherDevicesRemoveSheet::present(request, host);
    };
    slots.bindDevicesSheet = [](OtherSystemKind kind, const QStringList& only, QWidget* parent) -> QDialog* {
        return new BindDevicesSheet(kind, only, parent);
    };
    PlannedViews::install(slots);
    SennheiserViews::installPage(slots);
    slots.fileMenuEntries = [](QMenu& file, StationManager& manager) {
        SessionCommands::addTo(file, manager, manager.app());
    };
    slots.manualPage = [](const ShellContext& context, QWidget* parent) -> QWidget* {
        return new ManualView(context.app(), parent);
    };
    slots.manualHelpButton = [](const ShellContext& context, QWidget* parent) -> QWidget* {
        return new ManualHelpButton(context.app(), parent);
    };
    slots.sheets[ShellSheet::feedback] = [](const ShellContext&, QWidget* parent) -> QDialog* {
        return new FeedbackSheet(FeedbackCenter::shared(), parent);
    };
    slots.sheets[ShellSheet::myFeedback] = [](const ShellContext&, QWidget* parent) -> QDialog* {
        return new MyFeedbackSheet(FeedbackCenter::shared(), parent);
    };
}

} // namespace ShellPages
