#include "ui/main/window/AppMenus.h"

#include "ui/kit/chrome/PeerName.h"

#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppPaths.h"
#include "foundation/settings/AppSettings.h"
#include "session/SessionManager.h"
#include "ui/kit/input/WindowUndo.h"
#include "ui/manual/ManualCommands.h"
#include "ui/shell/ShellSlots.h"
#include "zadezavu/shell/window/MenuModel.h"
#include "zadezavu/shell/window/ShellNavigation.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/WriteTab.h"

#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QUndoStack>

AppMenus::AppMenus(QMenuBar& bar, StationManager& manager, QWidget& window)
    : QObject(&window)
    , m_bar(bar)
    , m_manager(manager)
    , m_window(window)
{
    m_file = new QMenu(&m_bar);
    m_edit = new QMenu(&m_bar);
    m_station = new QMenu(QStringLiteral("Base Station"), &m_bar);
    m_view = new QMenu(&m_bar);
    m_language = new QMenu(QStringLiteral("Language"), &m_bar);
    m_file->setObjectName(QStringLiteral("menuFile"));
    m_edit->setObjectName(QStringLiteral("menuEdit"));
    m_station->setObjectName(QStringLiteral("menuStation"));
    m_view->setObjectName(QStringLiteral("menuView"));
    m_language->setObjectName(QStringLiteral("menuLanguage"));
    m_help = new QMenu(&m_bar);
    m_help->setObjectName(QStringLiteral("menuHelp"));
    m_bar.addMenu(m_file);
    m_bar.addMenu(m_edit);
    m_bar.addMenu(m_view);
    m_bar.addMenu(m_station);
    m_bar.addMenu(m_language);
    m_bar.addMenu(m_help);

    connect(&m_manager, &StationManager::stationsChanged, this, &AppMenus::scheduleRebuild);
    connect(&m_manager, &StationManager::activeIdChanged, this, &AppMenus::scheduleRebuild);
    connect(&m_manager, &StationManager::sidebarVisibilityChanged, this, &AppMenus::scheduleRebuild);
    connect(&AppSettings::shared(), &AppSettings::changed, this, &AppMenus::scheduleRebuild);
    connect(&SessionManager::shared(), &SessionManager::recentChanged, this, &AppMenus::scheduleRebuild);
    connect(&SessionManager::shared(), &SessionManager::currentChanged, this, &AppMenus::scheduleRebuild);
    connect(m_station, &QMenu::aboutToShow, this, &AppMenus::rebuild);
    rebuild();
}

void AppMenus::scheduleRebuild()
{
    if (m_rebuildQueued)
        return;
    m_rebuildQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_rebuildQueued)
                rebuild();
        },
        Qt::QueuedConnection);
}

void AppMenus::rebuild()
{
    m_rebuildQueued = false;
    buildFile();
    buildEdit();
    buildStation();
    buildView();
    buildLanguage();
    buildHelp();
    watchActive();
    updateEnabled();
}

void AppMenus::watchActive()
{
    for (const QMetaObject::Connection& c : std::as_const(m_activeState))
        QObject::disconnect(c);
    m_activeState.clear();
    if (const StationManager::StorePtr store = m_manager.active()) {
        m_activeState =
            StationChanges::hear(*StationFaces::read(store), {},
                                 {StationFact::State, StationFact::ReadOnlyReason, StationFact::Offline},
                                 this, [this] { updateEnabled(); });
    }
}

void AppMenus::updateEnabled()
{
    const bool adjacent = MenuModel::adjacentEnabled(m_manager);
    if (m_next)
        m_next->setEnabled(adjacent);
    if (m_previous)
        m_previous->setEnabled(adjacent);
    const bool maintenance = MenuModel::maintenanceEnabled(m_manager);
    if (m_reset)
        m_reset->setEnabled(maintenance);
    if (m_backups)
        m_backups->setEnabled(maintenance);
    if (m_factory)
        m_factory->setEnabled(MenuModel::factoryResetEnabled(m_manager));
}

void AppMenus::buildFile()
{
    m_file->clear();
    m_file->setTitle(L("&Fail", "&File"));
    if (const auto& entries = ShellSlots::shared().fileMenuEntries) {
        entries(*m_file, ShellContext{m_manager, StationFaces::shared(m_manager.active())});
        m_file->addSeparator();
    }
    QAction* settings = m_file->addAction(L("Seaded…", "Settings…"), this, &AppMenus::settingsRequested);
    settings->setObjectName(QStringLiteral("actionSettings"));
    settings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    settings->setMenuRole(QAction::PreferencesRole);
    m_file->addSeparator();
    QAction* quit = m_file->addAction(L("Välju", "Quit"), qApp, &QApplication::closeAllWindows);
    quit->setShortcut(QKeySequence::Quit);
    quit->setMenuRole(QAction::QuitRole);
}

void AppMenus::buildEdit()
{
    m_edit->clear();
    m_edit->setTitle(L("&Muuda", "&Edit"));
    QUndoStack* stack = WindowUndo::stack(&m_window);
    if (!stack)
        return;
    // The stack's own actions follow its state and name the step ("Undo Reorder devices").
    QAction* undo = stack->createUndoAction(m_edit, L("Võta tagasi", "Undo"));
    undo->setObjectName(QStringLiteral("actionUndo"));
    undo->setShortcut(QKeySequence::Undo);
    m_edit->addAction(undo);
    QAction* redo = stack->createRedoAction(m_edit, L("Tee uuesti", "Redo"));
    redo->setObjectName(QStringLiteral("actionRedo"));
    redo->setShortcut(QKeySequence::Redo);
    m_edit->addAction(redo);
}

void AppMenus::buildStation()
{
    m_station->clear();
    StationManager* manager = &m_manager;
    auto withActive = [manager](auto fn) {
        return [manager, fn] {
            if (const StationManager::StorePtr store = manager->active())
                fn(store);
        };
    };
    QAction* refresh = m_station->addAction(L("Värskenda kõik", "Refresh all"), this,
                                            withActive([](const StationManager::StorePtr& store) {
                                                WriteTab::of(store).connection->refreshAll();
                                            }));
    refresh->setObjectName(QStringLiteral("actionRefreshAll"));
    refresh->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    m_station->addAction(L("Identifitseeri baasjaam", "Identify base station"), this,
                         withActive([](const StationManager::StorePtr& store) {
                             WriteTab::of(store).writes->identifyBaseStation();
                         }));
    const QString diagnostics =
        L("Salvesta diagnostika (", "Save diagnostics (") + AppPaths::desktopFolderText() + u')';
    QAction* save =
        m_station->addAction(diagnostics, this, withActive([](const StationManager::StorePtr& store) {
                                 WriteTab::of(store).connection->writeDiagnostics();
                             }));
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
    m_station->addSeparator();
    m_next = m_station->addAction(L("Järgmine baasjaam", "Next base station"), manager,
                                  [manager] { manager->selectAdjacent(1); });
    m_next->setObjectName(QStringLiteral("actionNextStation"));
    m_next->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab));
    m_previous = m_station->addAction(L("Eelmine baasjaam", "Previous base station"), manager,
                                      [manager] { manager->selectAdjacent(-1); });
    m_previous->setObjectName(QStringLiteral("actionPreviousStation"));
    m_previous->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab));
    m_station->addSeparator();

    const QList<MenuModel::StationEntry> entries = MenuModel::stationEntries(m_manager);
    auto addEntries = [this, manager](const QList<MenuModel::StationEntry>& list) {
        for (const MenuModel::StationEntry& entry : list) {
            QAction* action =
                PeerName::addEntry(m_station, entry.name, [entry](const QString& name) -> QString {
                    return MenuModel::entryTitle(entry, name);
                });
            action->setObjectName(QStringLiteral("actionStation%1").arg(entry.id));
            action->setCheckable(true);
            action->setChecked(entry.active);
            if (entry.key)
                action->setShortcut(QKeySequence(Qt::ALT | Qt::CTRL | Qt::Key(entry.key->unicode())));
            const int id = entry.id;
            connect(action, &QAction::triggered, manager,
                    [manager, id] { MenuModel::activateEntry(*manager, id); });
        }
    };
    QList<MenuModel::StationEntry> online;
    QList<MenuModel::StationEntry> offline;
    for (const MenuModel::StationEntry& entry : entries)
        (entry.offline ? offline : online).append(entry);
    addEntries(online);
    if (!offline.isEmpty()) {
        m_station->addSeparator();
        addEntries(offline);
    }
    m_station->addSeparator();
    const QString resetTitle = L("Lähtesta seaded…", "Reset settings…");
    m_reset = m_station->addAction(
        resetTitle, this, withActive([manager, resetTitle](const StationManager::StorePtr& store) {
            if (WriteTab::of(store).connection->state().kind() == StationState::ConnectionState::connected)
                runShellAction(ShellSlots::shared().showReset,
                               ShellContext{*manager, StationFaces::shared(store)}, resetTitle);
        }));
    m_reset->setObjectName(QStringLiteral("actionReset"));
    const QString backupsTitle = L("Taasta varukoopiast…", "Restore from backup…");
    m_backups = m_station->addAction(
        backupsTitle, this, withActive([manager, backupsTitle](const StationManager::StorePtr& store) {
            if (WriteTab::of(store).connection->state().kind() == StationState::ConnectionState::connected)
                runShellAction(ShellSlots::shared().showBackups,
                               ShellContext{*manager, StationFaces::shared(store)}, backupsTitle);
        }));
    m_backups->setObjectName(QStringLiteral("actionBackups"));
    const QString factoryTitle = L("Tehaseseadetele lähtestamine…", "Factory reset…");
    m_factory = m_station->addAction(
        factoryTitle, this, withActive([manager, factoryTitle](const StationManager::StorePtr& store) {
            runShellAction(ShellSlots::shared().showFactoryInfo,
                           ShellContext{*manager, StationFaces::shared(store)}, factoryTitle);
        }));
    m_factory->setObjectName(QStringLiteral("actionFactoryReset"));
    m_station->addSeparator();
    m_station->addAction(L("Katkesta ühendus", "Disconnect"), this,
                         withActive([](const StationManager::StorePtr& store) {
                             WriteTab::of(store).connection->disconnect();
                         }));
}

void AppMenus::buildView()
{
    m_view->clear();
    m_view->setTitle(L("&Vaade", "&View"));
    StationManager* manager = &m_manager;
    QAction* sidebar =
        m_view->addAction(MenuModel::sidebarToggleTitle(m_manager), manager, &StationManager::toggleSidebar);
    sidebar->setObjectName(QStringLiteral("actionToggleSidebar"));
    sidebar->setShortcut(QKeySequence(Qt::CTRL | Qt::META | Qt::Key_S));
    m_view->addSeparator();
    AppModel* app = &m_manager.app();
    for (const MenuModel::SectionEntry& entry : MenuModel::sectionEntries()) {
        QAction* action = m_view->addAction(entry.section.title());
        action->setObjectName(QStringLiteral("actionSection%1").arg(entry.id + 1));
        action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(entry.key.unicode())));
        const AppSection section = entry.section;
        connect(action, &QAction::triggered, app,
                [app, section] { ShellNavigation::openSection(*app, section); });
    }
    m_view->addSeparator();
    QAction* zoomIn =
        m_view->addAction(L("Suurenda", "Zoom In"), app, [app] { MenuModel::zoomBy(*app, 0.1); });
    zoomIn->setObjectName(QStringLiteral("actionZoomIn"));
    // One entry for both keys: "+" needs Shift on most layouts, "=" does not.
    zoomIn->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    QAction* zoomOut =
        m_view->addAction(L("Vähenda", "Zoom Out"), app, [app] { MenuModel::zoomBy(*app, -0.1); });
    zoomOut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    m_view->addSeparator();
    AppSettings& settings = AppSettings::shared();
    QAction* technical = m_view->addAction(L("Tehnilised vaated", "Technical views"));
    technical->setObjectName(QStringLiteral("actionTechnical"));
    technical->setCheckable(true);
    technical->setChecked(settings.showTechnical());
    connect(technical, &QAction::toggled, &settings, [](bool on) {
        // Deferred: the change rebuilds this menu.
        QMetaObject::invokeMethod(
            &AppSettings::shared(), [on] { AppSettings::shared().setShowTechnical(on); },
            Qt::QueuedConnection);
    });
    QMenu* appearance = m_view->addMenu(L("Välimus", "Appearance"));
    auto* group = new QActionGroup(appearance);
    for (const AppAppearance look : AppAppearance::allCases()) {
        QAction* action = appearance->addAction(look.label());
        action->setCheckable(true);
        action->setChecked(settings.appearance() == look);
        group->addAction(action);
        connect(action, &QAction::triggered, &settings, [look] {
            QMetaObject::invokeMethod(
                &AppSettings::shared(), [look] { AppSettings::shared().setAppearance(look); },
                Qt::QueuedConnection);
        });
    }
    m_view->addSeparator();
    QAction* actual =
        m_view->addAction(L("Tegelik suurus", "Actual Size"), app, [app] { MenuModel::zoomReset(*app); });
    actual->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
}

void AppMenus::buildHelp()
{
    ManualCommands::fill(
        *m_help, m_manager.app(), [this] { Q_EMIT feedbackRequested(); },
        [this] { Q_EMIT myFeedbackRequested(); });
}

void AppMenus::buildLanguage()
{
    m_language->clear();
    auto* group = new QActionGroup(m_language);
    AppSettings& settings = AppSettings::shared();
    for (const AppLanguage language : AppLanguage::allCases()) {
        QAction* action = m_language->addAction(language == AppLanguage::et ? QStringLiteral("Eesti")
                                                                            : QStringLiteral("English"));
        action->setObjectName(language == AppLanguage::et ? QStringLiteral("actionEstonian")
                                                          : QStringLiteral("actionEnglish"));
        action->setCheckable(true);
        action->setChecked(settings.language() == language);
        group->addAction(action);
        connect(action, &QAction::triggered, &settings, [language] {
            QMetaObject::invokeMethod(
                &AppSettings::shared(), [language] { AppSettings::shared().setLanguage(language); },
                Qt::QueuedConnection);
        });
    }
}
