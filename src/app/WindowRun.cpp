#include "app/WindowRun.h"

#include "app/compose/views/AppComposition.h"
#include "coordination/live/PlenqoLive.h"
#include "foundation/net/NetworkAdapterWatcher.h"
#include "foundation/settings/AppSettings.h"
#include "platform/FirstPaint.h"
#include "platform/FontconfigStart.h"
#include "platform/SharedInstance.h"
#include "platform/SingleInstance.h"
#include "session/SessionManager.h"
#include "ui/main/window/MainWindow.h"
#include "ui/session/SessionDialogs.h"
#include "zadezavu/stations/StationManager.h"

#include <QApplication>
#include <QFontDatabase>
#include <QThreadPool>

int WindowRun::run(SingleInstance& instance, const QStringList& files, const FontconfigStart& fontconfig)
{
    // Qt's font database is read on a worker while the window is being made,
    // once fontconfig's part of it (under way since the start) is over: the
    // first text measured waits there for what is left of it. Not earlier: a
    // start that ends before its window (a wrong option, a handover) would
    // take the application away under the worker.
    QThreadPool::globalInstance()->start([&fontconfig] {
        fontconfig.wait();
        (void)QFontDatabase::families();
    });
    // The shared parts: the families and their plan writes, the work's planned devices, the
    // application model, the station tabs with their hooks and self-checks, the shell pages.
    AppComposition parts;
    StationManager& manager = parts.stations();
    // Before the window is built: texts laid out at construction (links in
    // rich text among them) take their colours from the palette of that moment.
    AppSettings::shared().appearance().apply();
    MainWindow window(manager);
    SessionDialogs::install(&window);

    // Files handed over by a later start open as the File menu would, and the window comes forward.
    QObject::connect(&instance, &SingleInstance::filesReceived, &window,
                     [&window, &manager](const QStringList& more) {
                         window.showNormal();
                         window.raise();
                         window.activateWindow();
                         for (const QString& file : more)
                             SessionManager::shared().open(file, manager);
                     });

    // The start step: once the event loop runs, like the platform's main queue.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [&window, &manager, files] {
            QApplication::setActiveWindow(&window);
            AppSettings::shared().appearance().apply();
            // Before any family browses: the chosen adapter counts once it was seen.
            NetworkAdapterWatcher::shared().start();
            window.restoreWindowState();
            // Files given on the command line (the desktop's "open with") open as the File menu would.
            for (const QString& file : files)
                SessionManager::shared().open(file, manager);
        },
        Qt::QueuedConnection);
    // What the first window does not show waits for its first paint: the
    // live feed here, the firmware check in the station manager's hook.
    FirstPaint::watch(&window);
    FirstPaint::then(QCoreApplication::instance(), [] { PlenqoLive::shared().restart(); });
    // The window measures its first texts as it is shown: what reads the
    // fonts first must find fontconfig set up, or would set it up again.
    fontconfig.wait();
    window.show();
    const int exitCode = QApplication::exec();
    // The feed's send under way ends while its network still has an application.
    SharedInstance<PlenqoLive>::reset();
    return exitCode;
}
