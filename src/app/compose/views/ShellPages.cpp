#include "app/compose/views/ShellPages.h"

#include "feedback/FeedbackCenter.h"
#include "foundation/net/NetworkAdapterWatcher.h"
#include "foundation/settings/AppSettings.h"
#include "session/OtherDeviceRemoval.h"
#include "session/SessionManager.h"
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
#include "ui/planning/PlannedDevicesSheet.h"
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

#include <QPointer>

namespace ShellPages {

namespace {
/// The work's commands over the tabs of a page's context.
WorkCommands workOver(const ShellContext& context)
{
    return workCommands(StationManager::of(context.tabs()));
}

/// What the Settings window and the welcome sheet show of other areas.
SettingsParts settingsParts()
{
    SettingsParts parts;
    parts.work = &workOver;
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

WorkCommands workCommands(StationManager& manager)
{
    StationManager* tabs = &manager;
    WorkCommands commands;
    commands.newWork = [tabs] { SessionManager::shared().newSession(*tabs); };
    commands.openWork = [tabs] { SessionManager::shared().openPanel(*tabs); };
    commands.open = [tabs](const QString& path) { SessionManager::shared().open(path, *tabs); };
    commands.save = [tabs] {
        SessionManager& sessions = SessionManager::shared();
        if (const std::optional<QString> current = sessions.currentPath())
            sessions.write(*current, *tabs, true, true);
        else
            sessions.saveAs(*tabs);
    };
    commands.saveAs = [tabs] { SessionManager::shared().saveAs(*tabs); };
    return commands;
}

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
    HubScreens::install(slots, &workOver);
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
    slots.sheets[ShellSheet::planned] = [](const ShellContext& context, QWidget* parent) -> QDialog* {
        const QPointer<StationManager> tabs(&StationManager::of(context.tabs()));
        return new PlannedDevicesSheet(
            context.app(),
            [tabs] {
                if (tabs)
                    tabs->setShowNewOffline(true);
            },
            parent);
    };
    SennheiserViews::installPage(slots);
    slots.fileMenuEntries = [](QMenu& file, const ShellContext& context) {
        SessionCommands::addTo(file, workOver(context), context.app());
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
