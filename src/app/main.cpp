#include "app/compose/AppFamilies.h"
#include "app/compose/views/AppFamilyViews.h"
#include "app/compose/views/AppSelfChecks.h"
#include "coordination/live/PlenqoLive.h"
#include "foundation/net/NetworkAdapterWatcher.h"
#include "foundation/settings/AppPaths.h"
#include "foundation/settings/AppSettings.h"
#include "links/family/FamilyRegistry.h"
#include "platform/SharedInstance.h"
#include "selfcheck/SelfCheckTable.h"
#include "session/SessionManager.h"
#include "session/SystemCounts.h"
#include "session/records/PlanWrites.h"
#include "shell/AppModel.h"
#include "ui/families/FamilyViewRegistry.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ShellPages.h"
#include "ui/session/SessionDialogs.h"
#include "zadezavu/firmware/UpdateChecker.h"
#include "zadezavu/setup/apply/SetupApplier.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/ZadezavuStore.h"

#include <QApplication>
#include <QFileInfo>
#include <QLoggingCategory>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("CorvanethAir"));
    QApplication::setApplicationDisplayName(QStringLiteral("Corvaneth Air"));

    // Before anything reads the settings, so the former program's are loaded.
    AppPaths::migrateFromTellarion();

    SystemCounts::noteStart();
    // Everything above the links reaches the device families through the registry.
    AppFamilies::registerAll(FamilyRegistry::shared());
    // The links write planned names and frequencies into the session's plan through this one.
    PlanWrites::setWriter(PlanWrites::Writer{
        [](OtherSystemKind kind, const QString& deviceId, const QString& host, const QString& product,
           const QString& channelKey, qint64 index, const std::optional<QString>& name,
           const std::optional<qint64>& frequencyKHz) {
            SessionManager::shared().setPlanned(kind, deviceId, host, product, channelKey, index, name,
                                                frequencyKHz, std::nullopt);
        },
        [](OtherSystemKind kind, const QString& deviceId, const QString& channelKey,
           const std::optional<QString>& name, const std::optional<qint64>& frequencyKHz) {
            SessionManager::shared().noteDeviceWrite(kind, deviceId, channelKey, name, frequencyKHz);
        }});
    // The family links list the planned devices of the work from the start.
    SessionManager::shared().publishPlanned();
    // Where the window is, its sheets and the page zoom; the station tabs navigate through it too.
    AppModel appModel;
    // Every self-check switch with its harness; it outlives the station manager that runs them.
    SelfCheckTable selfChecks;
    AppSelfChecks::registerAll(selfChecks);
    StationManager manager(appModel);
    manager.setSetupExporter([](const ZadezavuStore& store) { return store.exportSetup(); });
    manager.setGroupImporter(&SetupApplier::importGroupsOfCopy);
    // Once at start-up, before the stations are read; a self-check run skips it.
    manager.setFirmwareCheck([] { UpdateChecker::shared().checkIfDue(); });
    manager.setSelfCheckRunner(selfChecks.runner());
    ShellPages::install();
    AppFamilyViews::registerAll(FamilyViewRegistry::shared());
    UIScaleController::shared().install();
    // Before the window is built: texts laid out at construction (links in
    // rich text among them) take their colours from the palette of that moment.
    AppSettings::shared().appearance().apply();
    MainWindow window(manager);
    SessionDialogs::install(&window);

    // Files given on the command line (the desktop's "open with") open as the File menu would.
    QStringList files;
    for (const QString& argument : QApplication::arguments().mid(1)) {
        if (QFileInfo(argument).isFile())
            files.append(QFileInfo(argument).absoluteFilePath());
    }

    // The start step: once the event loop runs, like the platform's main queue.
    QMetaObject::invokeMethod(
        &app,
        [&window, &manager, files] {
            QApplication::setActiveWindow(&window);
            AppSettings::shared().appearance().apply();
            NetworkAdapterWatcher::shared().start();
            PlenqoLive::shared().restart();
            window.restoreWindowState();
            for (const QString& file : files)
                SessionManager::shared().open(file, manager);
        },
        Qt::QueuedConnection);
    window.show();
    const int exitCode = QApplication::exec();
    // The feed's send under way ends while its network still has an application.
    SharedInstance<PlenqoLive>::reset();
    return exitCode;
}
