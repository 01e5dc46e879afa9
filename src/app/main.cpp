#include "app/compose/views/AppComposition.h"
#include "coordination/live/PlenqoLive.h"
#include "foundation/net/NetworkAdapterWatcher.h"
#include "foundation/settings/AppPaths.h"
#include "foundation/settings/AppSettings.h"
#include "foundation/settings/SettingsTransfer.h"
#include "platform/SharedInstance.h"
#include "session/SessionManager.h"
#include "ui/main/window/MainWindow.h"
#include "ui/session/SessionDialogs.h"
#include "zadezavu/stations/StationManager.h"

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
    // An import the last run did not finish lands whole, or its leftovers go.
    SettingsTransfer::finishInterruptedImport(AppPaths::support());

    // The shared parts: the families and their plan writes, the work's planned devices, the
    // application model, the station tabs with their hooks and self-checks, the shell pages.
    AppComposition parts;
    StationManager& manager = parts.stations();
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
