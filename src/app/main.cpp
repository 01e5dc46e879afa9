#include "app/CommandLine.h"
#include "app/compose/AppFamilies.h"
#include "app/compose/views/AppComposition.h"
#include "coordination/live/PlenqoLive.h"
#include "feedback/FeedbackDiagnostics.h"
#include "foundation/net/NetworkAdapterWatcher.h"
#include "foundation/settings/AppPaths.h"
#include "foundation/settings/AppSettings.h"
#include "foundation/settings/SettingsTransfer.h"
#include "links/family/FamilyRegistry.h"
#include "platform/Environment.h"
#include "platform/FirstPaint.h"
#include "platform/FontconfigStart.h"
#include "platform/QuitSignals.h"
#include "platform/SharedInstance.h"
#include "platform/SingleInstance.h"
#include "platform/UserDefaults.h"
#include "session/SessionManager.h"
#include "ui/main/window/MainWindow.h"
#include "ui/session/SessionDialogs.h"
#include "zadezavu/stations/StationManager.h"

#include <QApplication>
#include <QFontDatabase>
#include <QIcon>
#include <QIconEngine>
#include <QLoggingCategory>
#include <QPainter>
#include <QThreadPool>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

/// What Qt says while the application object is made: kept back, so that a
/// missing display is said in one line instead of Qt's advice to reinstall
/// (and its abort), and handed on once a window can be opened.
struct StartMessages
{
    static inline QList<std::pair<QtMsgType, QString>> kept;
    static inline QtMessageHandler previous = nullptr;

    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (type != QtFatalMsg) {
            kept.append({type, text});
            return;
        }
        if (QByteArrayView(context.category).startsWith("qt.qpa") || text.contains(u"platform plugin")) {
            std::fputs("corvaneth-air: cannot open a window: no display could be reached "
                       "(is DISPLAY or WAYLAND_DISPLAY set?)\n",
                       stderr);
            std::_Exit(1);
        }
        previous(type, context, text);
    }
    static void install() { previous = qInstallMessageHandler(&StartMessages::handle); }
    static void release()
    {
        qInstallMessageHandler(previous);
        for (const auto& [type, text] : std::as_const(kept))
            qt_message_output(type, QMessageLogContext(), text);
        kept.clear();
    }
};

/// The bundled icon, its files read when a picture of it is first asked
/// for: a window system that shows window icons asks for each size as the
/// first window is made, one that shows none never decodes them.
class BundledIconEngine final : public QIconEngine
{
public:
    static constexpr int kSizes[] = {32, 48, 128, 256};

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return loaded().pixmap(size, 1.0, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return pixmap(size, mode, state).size();
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size() * painter->device()->devicePixelRatio(), mode, state));
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const int size : kSizes)
            sizes.append(QSize(size, size));
        return sizes;
    }
    QIconEngine* clone() const override { return new BundledIconEngine(*this); }

private:
    const QIcon& loaded()
    {
        if (m_icon.isNull()) {
            for (const int size : kSizes)
                m_icon.addFile(QStringLiteral(":/icons/corvaneth-air-%1.png").arg(size), QSize(size, size));
        }
        return m_icon;
    }

    QIcon m_icon;
};

QIcon appIcon()
{
    return QIcon::fromTheme(QStringLiteral("corvaneth-air"), QIcon(new BundledIconEngine));
}

/// The application's shared parts and its window, from their making to the
/// end of the event loop; they end with it, inside the application's life.
int runWindow(SingleInstance& instance, const QStringList& files, const FontconfigStart& fontconfig)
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

} // namespace

int main(int argc, char* argv[])
{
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
    QApplication::setWindowIcon(appIcon());
    const CommandLine::Result command = CommandLine::read(QApplication::arguments());
    if (const int* exitCode = std::get_if<int>(&command))
        return *exitCode;
    const QStringList files = std::get<CommandLine::Open>(command).files;

    // One process per profile: a later start hands its files to this one.
    // An unattended self-check runs on its own whatever else runs.
    SingleInstance instance(SingleInstance::keyFor(UserDefaults::root()));
    // The families first: their self-check switches are theirs to name.
    AppFamilies::registerAll(FamilyRegistry::shared());
    const bool selfCheck = std::ranges::any_of(StationManager::selfCheckSwitches(), [](const QString& name) {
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

    const int exitCode = runWindow(instance, files, fontconfig);
    // The window and the stations have ended: what they handed to deleteLater
    // as they went (every station tab's model) is deleted now, while the
    // application still exists. No event loop runs again to do it, and the
    // application would drop those deletions unrun.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return exitCode;
}
