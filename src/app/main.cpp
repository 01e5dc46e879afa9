#include "app/BundledIcon.h"
#include "app/CommandLine.h"
#include "app/StartMessages.h"
#include "app/WindowRun.h"
#include "app/compose/AppFamilies.h"
#include "feedback/FeedbackDiagnostics.h"
#include "foundation/settings/AppPaths.h"
#include "foundation/settings/SettingsTransfer.h"
#include "links/family/FamilyRegistry.h"
#include "platform/CoreDumps.h"
#include "platform/Environment.h"
#include "platform/FontconfigStart.h"
#include "platform/QuitSignals.h"
#include "platform/SingleInstance.h"
#include "platform/UserDefaults.h"
#include "zadezavu/stations/SelfCheckLaunch.h"

#include <QApplication>
#include <QLoggingCategory>

#include <algorithm>

int main(int argc, char* argv[])
{
    // Before anything holds a secret.
    CoreDumps::refuseUnlessAsked();
    QCoreApplication::setApplicationName(QStringLiteral("CorvanethAir"));
    QCoreApplication::setApplicationVersion(FeedbackDiagnostics::appVersion());
#ifdef QT_NO_DEBUG
    // A release build keeps the application's debug lines to itself;
    // QT_LOGGING_RULES (or QT_LOGGING_CONF) turns them back on.
    QLoggingCategory::setFilterRules(QStringLiteral("cvair.*.debug=false"));
#endif
    // Help and version need no display.
    if (CommandLine::asksForTextOnly(argc, argv)) {
        QCoreApplication text(argc, argv);
        return std::get<int>(CommandLine::read(QCoreApplication::arguments()));
    }

    StartMessages::install();
    QApplication app(argc, argv);
    // Not before the application object: making it sets the locale and takes
    // the startup notice's id out of the environment, which fontconfig reads
    // as it sets up, and neither is safe beside a reader on another thread.
    // It ends before the application, which takes Qt's font database and
    // fontconfig's configuration with it, on every way out from here.
    const FontconfigStart fontconfig;
    StartMessages::release();
    QApplication::setApplicationDisplayName(QStringLiteral("Corvaneth Air"));
    QGuiApplication::setDesktopFileName(QStringLiteral("corvaneth-air"));
    QApplication::setWindowIcon(bundledAppIcon());
    const CommandLine::Result command = CommandLine::read(QApplication::arguments());
    if (const int* exitCode = std::get_if<int>(&command))
        return *exitCode;
    const QStringList files = std::get<CommandLine::Open>(command).files;

    // One process per profile: a later start hands its files to this one.
    // An unattended self-check runs on its own whatever else runs.
    SingleInstance instance(SingleInstance::keyFor(UserDefaults::root()));
    // The families first: their self-check switches are theirs to name.
    AppFamilies::registerAll(FamilyRegistry::shared());
    const bool selfCheck = std::ranges::any_of(SelfCheckLaunch::switches(), [](const QString& name) {
        return !Environment::value(name).value_or(QString()).isEmpty();
    });
    if (!selfCheck && instance.start(files) == SingleInstance::Role::handedOver)
        return 0;
    // Before anything reads the settings, so the former program's are loaded.
    AppPaths::migrateFromTellarion();
    // An import the last run did not finish lands whole, or its leftovers go.
    SettingsTransfer::finishInterruptedImport(AppPaths::support());
    // A logout's SIGTERM ends through the quit path: the quit-time saves run.
    QuitSignals::install();

    const int exitCode = WindowRun::run(instance, files, fontconfig);
    // The window and the stations have ended: what they handed to deleteLater
    // as they went (every station tab's model) is deleted now, while the
    // application still exists. No event loop runs again to do it, and the
    // application would drop those deletions unrun.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return exitCode;
}
