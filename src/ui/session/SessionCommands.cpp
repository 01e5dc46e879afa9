/*
 * Fills the File menu with the work-session entries. New, open, save and save as run the callbacks
 * in the WorkCommands, the submenu passes a chosen path to `work.open`, and the last three entries
 * raise a flag on the AppModel. The recent files are read from the shared SessionManager while the
 * menu is built, so a later change shows only after another call.
 */
#include "ui/session/SessionCommands.h"

#include "ui/kit/scale/KitText.h"

#include "foundation/settings/AppLanguage.h"
#include "session/SessionManager.h"
#include "shell/AppModel.h"

#include <QFileInfo>
#include <QMenu>

namespace SessionCommands {

// Only the old recent submenu is removed here. The caller clears the other entries before calling
// again, or they would stand in the menu twice.
void addTo(QMenu& file, const WorkCommands& work, AppModel& app)
{
    SessionManager& sessions = SessionManager::shared();

    QAction* newWork = file.addAction(L("Uus töö", "New Work"), &file, work.newWork);
    newWork->setObjectName(QStringLiteral("actionNewWork"));
    newWork->setShortcut(QKeySequence::New);
    QAction* openWork = file.addAction(L("Ava töö…", "Open Work…"), &file, work.openWork);
    openWork->setObjectName(QStringLiteral("actionOpenWork"));
    openWork->setShortcut(QKeySequence::Open);

    // A cleared menu keeps its submenus; the one of an earlier build goes (later:
    // one of its entries may be the action being delivered).
    for (QMenu* old :
         file.findChildren<QMenu*>(QStringLiteral("menuOpenRecent"), Qt::FindDirectChildrenOnly)) {
        // The old submenu stays a child until the event loop deletes it. Without its name, a
        // search for menuOpenRecent finds only the new one.
        old->setObjectName(QString());
        old->deleteLater();
    }
    QMenu* recent = file.addMenu(L("Ava viimati kasutatud", "Open Recent"));
    recent->setObjectName(QStringLiteral("menuOpenRecent"));
    // With no recent files the entry stays in the menu but is greyed out.
    recent->menuAction()->setEnabled(!sessions.recent().isEmpty());
    for (const QString& path : sessions.recent()) {
        // The label comes from the file name without folder and last suffix (plan.v2.abc gives
        // plan.v2), so two files can read alike; the captured full path decides which one opens.
        QAction* entry = recent->addAction(KitText::buttonText(QFileInfo(path).completeBaseName()), recent,
                                           [open = work.open, path] { open(path); });
        entry->setData(path);
    }

    file.addSeparator();
    QAction* save = file.addAction(L("Salvesta töö", "Save Work"), &file, work.save);
    save->setObjectName(QStringLiteral("actionSaveWork"));
    save->setShortcut(QKeySequence::Save);
    QAction* saveAs = file.addAction(L("Salvesta töö nimega…", "Save Work As…"), &file, work.saveAs);
    saveAs->setObjectName(QStringLiteral("actionSaveWorkAs"));
    saveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));

    file.addSeparator();
    AppModel* sheets = &app;
    file.addAction(L("Planeeri ilma võrguta…", "Plan Without a Network…"), &file,
                   [sheets] { sheets->setShowPlanned(true); })
        ->setObjectName(QStringLiteral("actionPlanWithoutNetwork"));
    file.addAction(L("Sünkroniseeri töö ja seadmed…", "Sync Work and Devices…"), &file,
                   [sheets] { sheets->setShowSync(true); })
        ->setObjectName(QStringLiteral("actionSyncWork"));
    QAction* search = file.addAction(L("Otsi võrgust seadmeid…", "Find Devices on the Network…"), &file,
                                     [sheets] { sheets->setShowNetworkSearch(true); });
    search->setObjectName(QStringLiteral("actionFindDevices"));
    search->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
}

} // namespace SessionCommands
