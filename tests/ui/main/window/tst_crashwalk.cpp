// Everything a page opens (a sheet, a box, a file panel, a popover, a menu,
// a field edited in place), found by pressing each of its buttons and menu
// entries, left open while the user leaves the page, switches the language
// or quits, and then answered: nothing of a page that went is reached, no
// sanitizer speaks, nothing crashes or hangs. Switched to the other language
// and back with a field typed into and a box's entry chosen, what stays open
// speaks the new language only and every sheet, box and panel is there still
// with what the user did in it. Each case runs in a process of its own,
// forked from one that made the window once.

#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "records/session/SessionPrompts.h"
#include "selfcheck/shell/LayoutSettle.h"
#include "shell/AppModel.h"
#include "support/FamilyDevices.h"
#include "support/ForkedCases.h"
#include "support/LanguageHalves.h"
#include "support/ShellWindowKit.h"
#include "ui/kit/chrome/PopoverOpener.h"
#include "ui/kit/chrome/SheetOverlay.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/main/window/AppMenus.h"
#include "ui/main/window/DetailColumn.h"
#include "ui/main/window/MainWindow.h"
#include "ui/main/window/RootView.h"
#include "ui/main/window/StationView.h"
#include "ui/session/SessionDialogs.h"
#include "ui/settings/SettingsView.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMutex>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTextEdit>

namespace {

/// What a case child ends with besides 0 and a sanitizer's or a crash's own.
constexpr int kNotReached = 20; ///< the page or its devices never came
constexpr int kNoOpener = 21;   ///< the survey's opener is not there
constexpr int kNothingOpened = 22;
constexpr int kNotKept = 23; ///< a switch of the language left old words or lost what the user did

/// Guards against a hang only: a case takes a second or two on a loaded two-core machine.
constexpr qint64 kCaseGuardMs = 45000;
constexpr qint64 kReachGuardMs = 20000;
/// The children that run at once: most of a case waits for its window to settle.
constexpr int kParallel = 3;

/// A page of the walk: how a child reaches it and the families it connects first.
struct WalkPage
{
    QString name;
    QStringList families; ///< FamilyDevices names
    std::function<void(ShellWindowKit::PlanWindow&)> open;
    int settingsTab = -1; ///< a tab of the Settings window instead of a page
    /// Its family's planning bar is pressed too. The bar is one part for every
    /// family, with the same sheets: it is walked on two families' pages.
    bool planningBar = false;
};

/// The access modes a page is walked in: a family's page in View only (its
/// access picker's Online then asks) and online (what writes is enabled).
QList<SystemAccess> walkModes(const WalkPage& page)
{
    if (page.families.isEmpty())
        return {SystemAccess::online};
    return {SystemAccess::viewOnly, SystemAccess::online};
}

QString walkModeName(SystemAccess mode)
{
    return mode == SystemAccess::viewOnly ? QStringLiteral("view only") : QStringLiteral("online");
}

// ---- what is open --------------------------------------------------------------------------

/// A thing the press opened, and what it is.
struct WalkOpened
{
    QPointer<QWidget> widget;
    QString kind; ///< menu, popover, box, file panel, sheet, dialog, window, field
    QString name;
};

/// "<class>#<object name>"; a long number in the name (a device's port, which
/// each process's fake picks anew) as "N", so that another process finds it.
QString walkName(const QWidget* w)
{
    static const QRegularExpression number(QStringLiteral("\\d{4,}"));
    QString name = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        name += u'#' + QString(w->objectName()).replace(number, QStringLiteral("N"));
    return name;
}

bool walkIsEditor(const QWidget* w)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(w))
        return !line->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(w))
        return !text->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w))
        return !plain->isReadOnly();
    return false;
}

/// What shows over or beside the main window's page, at one moment.
struct WalkShown
{
    QList<QPointer<QWidget>> tops;
    QList<QPointer<QWidget>> sheets;
    QList<QPointer<QWidget>> editors;

    static WalkShown now(const QList<QWidget*>& roots)
    {
        WalkShown shown;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            // A window drawn offscreen (a preview's tile) is none the user sees.
            if (!top->isVisible() || top->windowType() == Qt::ToolTip ||
                top->testAttribute(Qt::WA_DontShowOnScreen))
                continue;
            const bool holdsRoot = std::any_of(roots.cbegin(), roots.cend(), [top](const QWidget* root) {
                return root && root->window() == top;
            });
            if (!qobject_cast<MainWindow*>(top) && !holdsRoot)
                shown.tops.append(top);
            for (SheetOverlay* overlay : top->findChildren<SheetOverlay*>())
                if (overlay->isVisible() && overlay->dialog() && overlay->dialog()->isVisible())
                    shown.sheets.append(overlay->dialog());
        }
        for (QWidget* root : roots)
            if (root)
                for (QWidget* w : root->findChildren<QWidget*>())
                    if (w->isVisible() && walkIsEditor(w))
                        shown.editors.append(w);
        return shown;
    }

    /// What shows now that did not before; a field only when it has the focus.
    [[nodiscard]] QList<WalkOpened> since(const WalkShown& before) const
    {
        QList<WalkOpened> opened;
        const auto kindOf = [](QWidget* w, bool sheet) {
            if (qobject_cast<QMenu*>(w))
                return QStringLiteral("menu");
            if (qobject_cast<QMessageBox*>(w))
                return QStringLiteral("box");
            if (qobject_cast<QFileDialog*>(w))
                return QStringLiteral("file panel");
            if (sheet)
                return QStringLiteral("sheet");
            // A popup closes as the user clicks elsewhere (the menu bar's language entry too), a dialog made
            // one as well.
            if (w->windowType() == Qt::Popup || w->windowType() == Qt::Tool)
                return QStringLiteral("popover");
            if (qobject_cast<QDialog*>(w))
                return QStringLiteral("dialog");
            return QStringLiteral("window");
        };
        for (const QPointer<QWidget>& top : tops)
            if (top && !before.tops.contains(top))
                opened.append({top, kindOf(top, false), walkName(top)});
        for (const QPointer<QWidget>& sheet : sheets)
            if (sheet && !before.sheets.contains(sheet))
                opened.append({sheet, kindOf(sheet, true), walkName(sheet)});
        // A field made to edit in place takes its window's focus (whichever window is active).
        for (const QPointer<QWidget>& editor : editors)
            if (editor && !before.editors.contains(editor) && editor->window()->focusWidget() == editor)
                opened.append({editor, QStringLiteral("field"), walkName(editor)});
        return opened;
    }
};

/// Closes what a press opened without answering yes: a box, a panel or a
/// sheet cancelled, a menu or popover closed, a field by Escape.
void walkDismiss(const WalkOpened& thing)
{
    QWidget* w = thing.widget;
    if (!w || !w->isVisible())
        return;
    if (auto* dialog = qobject_cast<QDialog*>(w)) {
        dialog->reject();
    } else if (thing.kind == u"field") {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &escape);
    } else {
        w->close();
    }
}

/// Closes what is open as the user does: a box by its default button (Return), anything else as
/// walkDismiss() does.
void walkAnswer(const WalkOpened& thing)
{
    auto* box = qobject_cast<QMessageBox*>(thing.widget.data());
    QPushButton* button = box && box->isVisible() ? box->defaultButton() : nullptr;
    if (button)
        button->click();
    else
        walkDismiss(thing);
}

/// Everything open over the window and its page now, newest first.
QList<WalkOpened> walkOpenNow(const QList<QWidget*>& roots)
{
    QList<WalkOpened> open = WalkShown::now(roots).since(WalkShown{});
    std::reverse(open.begin(), open.end());
    return open;
}

// ---- what a page offers to press -----------------------------------------------------------

/// One thing to press: a button, a marked control, a widget that takes a
/// click, a context menu, an action; named so that another process finds it.
struct WalkPressable
{
    QString key;
    std::function<void()> press;
    /// What it presses; gone with it.
    QPointer<QObject> target;
    /// What it opens shows within the turn (a context menu): no wait for the window to settle.
    bool quick = false;
};

QString walkText(const QWidget* w)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(w); button && !button->text().isEmpty())
        return button->text();
    return w->toolTip().isEmpty() ? w->accessibleName() : w->toolTip();
}

/// The chain of classes and names from below `root` down to `w`.
QString walkChain(const QWidget* root, const QWidget* w)
{
    QStringList chain;
    for (const QWidget* at = w; at && at != root; at = at->parentWidget())
        chain.prepend(walkName(at));
    return chain.join(u'/');
}

/// A widget that shows no menu of its own or shows the editing menu every text field has.
bool walkTakesNoMenu(const QWidget* w)
{
    return walkIsEditor(w) || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QScrollBar*>(w) || w->contextMenuPolicy() == Qt::NoContextMenu ||
           w->contextMenuPolicy() == Qt::PreventContextMenu;
}

void walkPressables(QWidget* root, const QString& rootName, QList<WalkPressable>& out, QSet<QString>& keys)
{
    const QList<QWidget*> popovers = PopoverOpener::marked(root);
    const QList<QWidget*> sheets = SheetOpener::marked(root);
    const auto add = [&](const QString& key, QObject* target, std::function<void()> press,
                         bool quick = false) {
        if (!keys.contains(key)) {
            keys.insert(key);
            out.append({key, std::move(press), target, quick});
        }
    };
    QList<QWidget*> walk;
    for (QWidget* w : root->findChildren<QWidget*>())
        if (!w->isWindow() && w->isVisible() && w->isEnabled())
            walk.append(w);
    for (QWidget* w : std::as_const(walk)) {
        const QString where = rootName + u' ' + walkChain(root, w);
        const QPointer<QWidget> at(w);
        if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            const bool menu = button->property("menu").value<QMenu*>() != nullptr;
            add(QStringLiteral("button %1 '%2'").arg(where, walkText(w)), w, [at, menu] {
                if (auto* b = qobject_cast<QAbstractButton*>(at.data()))
                    menu ? (void)QMetaObject::invokeMethod(b, "showMenu") : b->click();
            });
        } else if (popovers.contains(w)) {
            add(QStringLiteral("popover %1").arg(where), w, [at] { (void)PopoverOpener::open(at); });
        } else if (sheets.contains(w)) {
            add(QStringLiteral("sheet %1").arg(where), w, [at] { (void)SheetOpener::open(at); });
        } else if (w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::PointingHandCursor) {
            add(QStringLiteral("click %1 '%2'").arg(where, walkText(w)), w, [at] {
                if (at)
                    QTest::mouseClick(at, Qt::LeftButton, {}, at->rect().center());
            });
        }
    }
    // A context menu: once for each kind of widget (a right click on any of a
    // page's strips opens the same menu).
    for (QWidget* w : std::as_const(walk)) {
        if (walkTakesNoMenu(w))
            continue;
        const QPointer<QWidget> at(w);
        add(
            QStringLiteral("context %1 %2").arg(rootName, walkName(w)), w,
            [at] {
                if (!at)
                    return;
                const QPoint middle = at->rect().center();
                QContextMenuEvent ask(QContextMenuEvent::Mouse, middle, at->mapToGlobal(middle));
                QCoreApplication::sendEvent(at, &ask);
            },
            true);
    }
    // Actions of the page that no menu of it holds: its shortcuts.
    for (QAction* action : root->findChildren<QAction*>()) {
        if (!action->isVisible() || !action->isEnabled() || action->isSeparator() || action->text().isEmpty())
            continue;
        const QList<QObject*> holders = action->associatedObjects();
        if (std::any_of(holders.cbegin(), holders.cend(), [](QObject* o) { return qobject_cast<QMenu*>(o); }))
            continue;
        const QPointer<QAction> held(action);
        add(QStringLiteral("action %1 '%2'").arg(rootName, action->text()), action, [held] {
            if (held)
                held->trigger();
        });
    }
}

/// The enabled entries of a menu, by their text.
QStringList walkEntries(const QMenu& menu)
{
    QStringList entries;
    for (const QAction* action : menu.actions())
        if (action->isVisible() && action->isEnabled() && !action->isSeparator() &&
            !action->text().isEmpty() && !entries.contains(action->text()))
            entries.append(action->text());
    return entries;
}

// ---- a child's stage -----------------------------------------------------------------------

/// The page a child reached, with its family devices connected.
class WalkStage
{
public:
    explicit WalkStage(ShellWindowKit::PlanWindow& shown)
        : m_shown(shown)
    {
    }

    [[nodiscard]] MainWindow& window() { return m_shown.window; }

    /// The page and what it stands on, as the user sees them: the devices
    /// connected in `mode` (added the first time), the page shown and laid out.
    QCoro::Task<bool> reach(const WalkPage& page, SystemAccess mode)
    {
        if (!m_connected) {
            m_connected = [] { return true; };
            for (const QString& family : page.families) {
                const std::function<bool()> one = m_devices.add(family);
                // A device planned too: the planning bar offers to bind it, and a search waits for it.
                FamilyDevices::plan(family);
                m_connected = [all = m_connected, one] { return all() && one(); };
            }
        }
        (void)restoreMode(page, mode);
        page.open(m_shown);
        m_planningBar = page.planningBar;
        m_tab = page.settingsTab;
        const qint64 start = Clock::shared().monotonicMs();
        while (!m_connected() || roots().isEmpty()) {
            if (Clock::shared().monotonicMs() - start > kReachGuardMs)
                co_return false;
            co_await Clock::shared().sleep(20);
        }
        co_return co_await LayoutSettle::settled();
    }

    /// Sets the page's families back to `mode`; whether any had left it.
    bool restoreMode(const WalkPage& page, SystemAccess mode)
    {
        bool changed = false;
        for (const QString& family : page.families) {
            const OtherSystemKind kind = FamilyDevices::kindOf(family);
            if (!OtherSystems::shared().isEnabled(kind) || OtherSystems::shared().access(kind) != mode) {
                OtherSystems::shared().setEnabled(true, kind);
                OtherSystems::shared().setAccess(mode, kind);
                changed = true;
            }
        }
        return changed;
    }

    /// Where its pressables are: the page and its planning bar, or the Settings window's tab.
    [[nodiscard]] QList<QWidget*> roots() const
    {
        QList<QWidget*> found;
        if (m_tab >= 0) {
            if (const SettingsView* view = settingsView())
                if (QWidget* tab = view->tabs()->widget(m_tab))
                    found.append(tab);
            return found;
        }
        const StationView* view = m_shown.window.rootView()->stationView();
        if (QWidget* page = view ? view->detail()->page() : nullptr)
            found.append(page);
        if (m_planningBar)
            for (QWidget* bar : m_shown.window.findChildren<QWidget*>(QStringLiteral("systemPlanningBar")))
                if (bar->isVisible())
                    found.append(bar);
        return found;
    }

    [[nodiscard]] QList<WalkPressable> pressables() const
    {
        QList<WalkPressable> all;
        QSet<QString> keys;
        const QList<QWidget*> at = roots();
        for (qsizetype i = 0; i < at.size(); ++i)
            walkPressables(at.at(i), i == 0 ? QStringLiteral("page") : QStringLiteral("bar"), all, keys);
        return all;
    }

    [[nodiscard]] QWidget* settingsWindow() const
    {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == u"settingsWindow" && top->isVisible())
                return top;
        return nullptr;
    }

    [[nodiscard]] SettingsView* settingsView() const
    {
        QWidget* settings = settingsWindow();
        return settings ? settings->findChild<SettingsView*>() : nullptr;
    }

    /// Presses what `path` names (a pressable, then an entry of each menu it
    /// opens) and returns what the last step opened; none when a step is not
    /// there. `entries` gets the place of each entry in its menu; given, an
    /// entry is chosen by its place (its words may be another language's).
    QCoro::Task<std::optional<QList<WalkOpened>>>
    press(QStringList path, const QList<WalkPressable>* known = nullptr, QList<int>* entries = nullptr)
    {
        const bool byPlace = entries && entries->size() == path.size() - 1;
        std::optional<WalkPressable> first;
        for (const WalkPressable& p : known ? *known : pressables())
            if (p.key == path.value(0) && p.target)
                first = p;
        if (!first && known)
            for (const WalkPressable& p : pressables())
                if (p.key == path.value(0))
                    first = p;
        if (!first)
            co_return std::nullopt;
        WalkShown before = WalkShown::now(roots());
        // On the next turn: a press may wait in a loop of its own (a menu's exec()) that this walk runs on
        // in.
        QTimer::singleShot(0, &window(), first->press);
        QList<WalkOpened> opened;
        if (first->quick) {
            co_await Clock::shared().sleep(0);
            opened = WalkShown::now(roots()).since(before);
        }
        if (!first->quick || !opened.isEmpty()) {
            (void)co_await LayoutSettle::settled();
            opened = WalkShown::now(roots()).since(before);
        }
        for (qsizetype step = 1; step < path.size(); ++step) {
            QMenu* menu = nullptr;
            for (const WalkOpened& thing : std::as_const(opened))
                if (auto* m = qobject_cast<QMenu*>(thing.widget.data()))
                    menu = m;
            QAction* entry = nullptr;
            const QList<QAction*> actions = menu ? menu->actions() : QList<QAction*>();
            if (byPlace)
                entry = actions.value(entries->at(step - 1));
            for (QAction* action : actions)
                if (!byPlace && !entry && action->text() == path.at(step) && action->isEnabled())
                    entry = action;
            if (!entry)
                co_return std::nullopt;
            if (entries && !byPlace)
                entries->append(int(actions.indexOf(entry)));
            before = WalkShown::now(roots());
            const QPointer<QMenu> held(menu);
            QTimer::singleShot(0, menu, [held, entry] {
                if (!held)
                    return;
                held->setActiveAction(entry);
                QKeyEvent choose(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QCoreApplication::sendEvent(held, &choose);
            });
            (void)co_await LayoutSettle::settled();
            opened = WalkShown::now(roots()).since(before);
        }
        co_return opened;
    }

    /// Answers what is open, newest first, until nothing is.
    QCoro::Task<> answerAll()
    {
        for (int round = 0; round < 4; ++round) {
            const QList<WalkOpened> open = walkOpenNow(roots());
            if (open.isEmpty())
                break;
            for (const WalkOpened& thing : open)
                walkAnswer(thing);
            (void)co_await LayoutSettle::settled();
        }
    }

private:
    ShellWindowKit::PlanWindow& m_shown;
    FamilyDevices m_devices;
    /// Whether the page's devices are connected; none before they are added.
    std::function<bool()> m_connected;
    int m_tab = -1;
    bool m_planningBar = false;
};

/// The menu bar's entry of the window whose object name is `name`, or whose text is `text`.
QAction* walkMenuEntry(QMenu* menu, const QString& name, const QString& text = {})
{
    for (QAction* action : menu->actions())
        if ((!name.isEmpty() && action->objectName() == name) || (!text.isEmpty() && action->text() == text))
            return action;
    return nullptr;
}

void walkQuit(MainWindow& window)
{
    if (QAction* entry = walkMenuEntry(window.menus()->fileMenu(), {}, L("Välju", "Quit")))
        entry->trigger();
}

/// The windows that show pages (the main window, the Settings window) paint
/// only when told (walkFrame()): half of what a case costs is the page's
/// live repaints (meters, the search's mark) while it settles.
void walkStill()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && (qobject_cast<MainWindow*>(top) || top->objectName() == u"settingsWindow"))
            top->setUpdatesEnabled(false);
}

/// One frame of every window as it is now, painted at once, so what a page
/// left open or made anew draws is drawn.
void walkFrame()
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible() || top->updatesEnabled())
            continue;
        top->setUpdatesEnabled(true);
        top->repaint();
        top->setUpdatesEnabled(false);
    }
}

// ---- the words of what is open -------------------------------------------------------------

/// Whether the thing is one the user works in and a switch must keep: a sheet, a box, a panel.
bool walkKeeps(const WalkOpened& thing)
{
    return thing.kind != u"menu" && thing.kind != u"field" && thing.kind != u"popover" &&
           thing.kind != u"window";
}

/// A thing's own fields and boxes the user types into and chooses in, each by where it lies.
QList<std::pair<QString, QWidget*>> walkInputs(QWidget* top)
{
    QList<std::pair<QString, QWidget*>> inputs;
    QHash<QString, int> seen;
    for (QWidget* w : top->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(top) || !w->isEnabled())
            continue;
        const QWidget* holder = w->parentWidget();
        const bool owned =
            qobject_cast<const QAbstractSpinBox*>(holder) || qobject_cast<const QComboBox*>(holder);
        const auto* box = qobject_cast<const QComboBox*>(w);
        if ((walkIsEditor(w) && !owned) || (box && box->count() > 1)) {
            const QString where = walkChain(top, w);
            inputs.append({where + u'[' + QString::number(seen[where]++) + u']', w});
        }
    }
    return inputs;
}

/// What the things open hold that the user typed or chose: by the thing's name and where each lies.
QHash<QString, QString> walkInputsHeld(const QList<WalkOpened>& open)
{
    QHash<QString, QString> held;
    QHash<QString, int> seen;
    for (const WalkOpened& thing : open) {
        if (!thing.widget || !walkKeeps(thing))
            continue;
        const QString of = thing.name + u'[' + QString::number(seen[thing.name]++) + QStringLiteral("] ");
        for (const auto& [where, w] : walkInputs(thing.widget)) {
            if (const auto* line = qobject_cast<const QLineEdit*>(w))
                held.insert(of + where, line->text());
            else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w))
                held.insert(of + where, plain->toPlainText());
            else if (const auto* text = qobject_cast<const QTextEdit*>(w))
                held.insert(of + where, text->toPlainText());
            else if (const auto* box = qobject_cast<const QComboBox*>(w))
                held.insert(of + where, QString::number(box->currentIndex()));
        }
    }
    return held;
}

/// Works in the things open as the user does: chooses another entry of each box, then types into each field.
void walkWorkIn(const QList<WalkOpened>& open)
{
    for (const WalkOpened& thing : open) {
        if (!thing.widget || !walkKeeps(thing))
            continue;
        for (const auto& [where, w] : walkInputs(thing.widget)) {
            if (auto* box = qobject_cast<QComboBox*>(w)) {
                box->setCurrentIndex((box->currentIndex() + 1) % box->count());
                Q_EMIT box->activated(box->currentIndex());
            }
        }
        for (const auto& [where, w] : walkInputs(thing.widget))
            if (thing.widget && walkIsEditor(w))
                QTest::keyClicks(w, QStringLiteral("Zq 7"));
    }
}

/// The words of the things open that the user reads (not a menu's, not a field's).
QStringList walkWordsOpen(const QList<WalkOpened>& open)
{
    QStringList words;
    for (const WalkOpened& thing : open)
        if (thing.widget && thing.kind != u"menu" && thing.kind != u"field")
            words.append(LanguageHalves::words(thing.widget));
    return words;
}

/// Switches the language to `to` with what was opened open and worked in,
/// and says what is wrong then: a sheet, box or panel gone, a text typed or
/// an entry chosen lost; `old` gets, by thing, the texts of the old
/// language it says.
QCoro::Task<QStringList> walkSwitchTo(WalkStage& stage, AppLanguage to, const QHash<QString, QString>& held,
                                      const QStringList& kept, QList<std::pair<QString, QStringList>>& old)
{
    QStringList wrong;
    const QString entry =
        to == AppLanguage::et ? QStringLiteral("actionEstonian") : QStringLiteral("actionEnglish");
    walkMenuEntry(stage.window().menus()->languageMenu(), entry)->trigger();
    (void)co_await LayoutSettle::settled();
    walkFrame();
    const QList<WalkOpened> open = walkOpenNow(stage.roots());
    QStringList names;
    for (const WalkOpened& thing : open)
        names.append(thing.name);
    for (const QString& name : kept)
        if (!names.removeOne(name))
            wrong.append(QStringLiteral("%1 went").arg(name));
    const LanguageHalves::Of of =
        LanguageHalves::shared().only(to == AppLanguage::et ? AppLanguage::en : AppLanguage::et);
    for (const WalkOpened& thing : open)
        if (thing.widget && thing.kind != u"menu" && thing.kind != u"field")
            if (const QStringList left = LanguageHalves::wordsOf(LanguageHalves::words(thing.widget), of);
                !left.isEmpty())
                old.append({thing.name, left});
    const QHash<QString, QString> now = walkInputsHeld(open);
    for (auto it = held.cbegin(); it != held.cend(); ++it)
        if (now.value(it.key(), QStringLiteral("(gone)")) != it.value())
            wrong.append(QStringLiteral("%1 held '%2', now '%3'")
                             .arg(it.key(), it.value(), now.value(it.key(), QStringLiteral("(gone)"))));
    co_return wrong;
}

/// What `old` holds that `fresh` (the words of the same things opened fresh
/// in that language) lacks, one line a thing: a name kept from the old
/// language's time, or a word the device's own tongue gives in both, is in both.
QStringList walkLeftOver(const QList<std::pair<QString, QStringList>>& old, const QStringList& fresh)
{
    QStringList lines;
    for (const auto& [name, words] : old) {
        QStringList left;
        for (const QString& word : words)
            if (!fresh.contains(word))
                left.append(word);
        if (!left.isEmpty())
            lines.append(QStringLiteral("%1 still says '%2'").arg(name, left.join(QStringLiteral("', '"))));
    }
    return lines;
}

/// Works in what the path opened as the user does, switches to Estonian
/// and back, and says what is wrong: after each switch, what stays open
/// speaks the new language only (against the same things opened fresh in
/// it) and every sheet, box and panel is there still with what was typed
/// and chosen in it. `entries`: the places of the path's menu entries.
QCoro::Task<QStringList> walkSwitchBothWays(WalkStage& stage, QStringList path, QList<int> entries)
{
    const QStringList english = walkWordsOpen(walkOpenNow(stage.roots()));
    walkWorkIn(walkOpenNow(stage.roots()));
    (void)co_await LayoutSettle::settled();
    const QList<WalkOpened> worked = walkOpenNow(stage.roots());
    const QHash<QString, QString> held = walkInputsHeld(worked);
    QStringList kept;
    for (const WalkOpened& thing : worked)
        if (walkKeeps(thing))
            kept.append(thing.name);
    QStringList wrong;
    QList<std::pair<QString, QStringList>> oldEnglish;
    QList<std::pair<QString, QStringList>> oldEstonian;
    const QStringList toEstonian = co_await walkSwitchTo(stage, AppLanguage::et, held, kept, oldEnglish);
    const QStringList toEnglish = co_await walkSwitchTo(stage, AppLanguage::en, held, kept, oldEstonian);
    for (const QString& line : toEstonian)
        wrong.append(QStringLiteral("to et: ") + line);
    for (const QString& line : toEnglish + walkLeftOver(oldEstonian, english))
        wrong.append(QStringLiteral("to en: ") + line);
    co_await stage.answerAll();
    if (oldEnglish.isEmpty())
        co_return wrong;
    // Opened fresh in Estonian from the page as it stands: the language is
    // set without a word to anyone, so the page keeps the words its path names.
    const auto speak = [](AppLanguage language) {
        const QSignalBlocker quiet(&UserDefaults::standard());
        UserDefaults::standard().set(QStringLiteral("language"), language.rawValue());
    };
    speak(AppLanguage::et);
    const std::optional<QList<WalkOpened>> fresh = co_await stage.press(path, nullptr, &entries);
    const QStringList estonian = walkWordsOpen(walkOpenNow(stage.roots()));
    co_await stage.answerAll();
    speak(AppLanguage::en);
    if (!fresh || fresh->isEmpty())
        wrong.append(QStringLiteral("to et: nothing opened fresh in Estonian to compare with"));
    for (const QString& line : walkLeftOver(oldEnglish, estonian))
        wrong.append(QStringLiteral("to et: ") + line);
    co_return wrong;
}

// ---- the child's run -----------------------------------------------------------------------

/// What a body gives back once it has quit the window: the loop ends as the window closes.
constexpr int kQuits = -1;

/// Runs `body` on the application's event loop until it gives its code, or,
/// once it quit the window (kQuits), until the loop ends as the application's
/// does, and then ends as the application does: the window, then the station
/// manager it stood on. The code the body gave, or 0 after the quit.
int walkOnTheLoop(std::unique_ptr<ShellWindowKit::PlanWindow>& shown,
                  const std::function<QCoro::Task<int>(WalkStage&)>& body)
{
    std::optional<int> code;
    bool looping = false;
    WalkStage stage(*shown);
    auto run = [&]() -> QCoro::Task<> {
        code = co_await body(stage);
        if (looping && code != kQuits)
            QCoreApplication::exit(0);
    };
    QCoro::Task<> running = run();
    // A body done before the loop ran gave its code at once, unless it quit.
    if (!code || code == kQuits) {
        looping = true;
        QApplication::exec();
        looping = false;
    }
    if (code != kQuits)
        return code.value_or(0);
    shown.reset();
    return 0;
}

/// How the lines of a survey child begin.
constexpr QLatin1StringView kFound("found\t");
constexpr QLatin1StringView kPressing("pressing\t");
constexpr QLatin1StringView kDone("done\t");
constexpr QLatin1StringView kGone("gone\t");
constexpr QLatin1StringView kLeft("left");
constexpr QLatin1StringView kMenu("menu\t");
/// How often a survey child goes back to its page before a fresh child takes over.
constexpr int kReturns = 20;
const QString kStep = QStringLiteral(" \u203a ");

/// What a survey child starts from: what children before it pressed, by
/// the mode it was pressed in, what opened something in any mode, and the
/// context menus met.
struct WalkSurveyed
{
    QHash<QString, QSet<QString>> pressed;
    QSet<QString> openers;
    /// The openers of a menu: pressed again in a later mode, whose menu may offer more then.
    QSet<QString> menuOpeners;
    /// By mode, what each context menu met offered.
    QSet<QString> menus;
};

/// Presses what the page offers, one at a time in its order, in each of its
/// modes (in a later mode only what opened nothing before), except what was
/// pressed before, and says of each what it opened (closing it again) and
/// what the menus it opened offer; stops once it cannot get back to its page.
QCoro::Task<int> walkSurvey(WalkStage& stage, WalkPage page, WalkSurveyed before,
                            const ForkedCases::Report& report)
{
    int returns = 0;
    for (const SystemAccess mode : walkModes(page)) {
        const QString in = walkModeName(mode) + u'\t';
        if (!co_await stage.reach(page, mode))
            co_return kNotReached;
        QPointer<QWidget> first(stage.roots().value(0));
        QList<WalkPressable> known = stage.pressables();
        QList<QStringList> queue;
        for (const WalkPressable& p : std::as_const(known)) {
            queue.append({p.key});
            report.say(kFound + in + p.key);
        }
        for (qsizetype i = 0; i < queue.size(); ++i) {
            const QStringList path = queue.at(i);
            const QString joined = path.join(kStep);
            if (before.pressed[in].contains(joined) ||
                (before.openers.contains(joined) && !before.menuOpeners.contains(joined)))
                continue;
            report.say(kPressing + in + joined);
            const std::optional<QList<WalkOpened>> opened = co_await stage.press(path, &known);
            if (!opened) {
                report.say(kGone + in + joined);
                continue;
            }
            QStringList kinds;
            for (const WalkOpened& thing : *opened) {
                const auto* menu = qobject_cast<const QMenu*>(thing.widget.data());
                const QStringList entries = menu ? walkEntries(*menu) : QStringList();
                // Many parts of a strip open its one context menu: it counts once.
                if (menu && path.size() == 1 && path.at(0).startsWith(QLatin1String("context "))) {
                    // Its maker and its length: the same menu after an entry turned "Mute" into "Unmute".
                    const QString signature =
                        in + walkName(menu) + u' ' +
                        (menu->parentWidget() ? walkName(menu->parentWidget()) : QString()) + u' ' +
                        QString::number(menu->actions().size());
                    if (before.menus.contains(signature))
                        continue;
                    before.menus.insert(signature);
                    report.say(kMenu + signature);
                }
                kinds.append(thing.kind + u' ' + thing.name);
                for (qsizetype e = entries.size() - 1; e >= 0; --e) {
                    queue.insert(i + 1, path + QStringList{entries.at(e)});
                    report.say(kFound + in + (path + QStringList{entries.at(e)}).join(kStep));
                }
            }
            if (!kinds.isEmpty())
                before.openers.insert(joined);
            if (std::any_of(kinds.cbegin(), kinds.cend(),
                            [](const QString& kind) { return kind.startsWith(QLatin1String("menu ")); }))
                before.menuOpeners.insert(joined);
            report.say(kDone + in + joined + u'\t' + kinds.join(QStringLiteral(", ")));
            for (qsizetype t = opened->size() - 1; t >= 0; --t)
                walkDismiss(opened->at(t));
            (void)co_await LayoutSettle::settled();
            for (const WalkOpened& still : walkOpenNow(stage.roots()))
                walkDismiss(still);
            // What was pressed may have led elsewhere, made the page anew or switched the family's
            // access (its picker's segments): back to the page in the mode it is walked in.
            const bool moved = !first || stage.roots().value(0) != first;
            if (stage.restoreMode(page, mode) || moved) {
                if (++returns > kReturns || !co_await stage.reach(page, mode)) {
                    report.say(kLeft);
                    co_return 0;
                }
                first = stage.roots().value(0);
                known = stage.pressables();
            }
        }
    }
    co_return 0;
}

/// What the user does while a thing stays open.
enum class WalkLeave : quint8 { page, language, quit };

QString walkLeaveName(WalkLeave leave)
{
    switch (leave) {
    case WalkLeave::page: return QStringLiteral("leave the page");
    case WalkLeave::language: return QStringLiteral("switch the language both ways");
    case WalkLeave::quit: return QStringLiteral("quit");
    }
    return {};
}

/// Opens what `path` opens, does `leave` while it stays open, answers what
/// is still open and quits.
QCoro::Task<int> walkLeaveOpen(WalkStage& stage, WalkPage page, SystemAccess mode, QStringList path,
                               WalkLeave leave)
{
    if (!co_await stage.reach(page, mode))
        co_return kNotReached;
    QList<int> entries;
    const std::optional<QList<WalkOpened>> opened = co_await stage.press(path, nullptr, &entries);
    if (!opened)
        co_return kNoOpener;
    if (opened->isEmpty())
        co_return kNothingOpened;
    MainWindow& window = stage.window();
    switch (leave) {
    case WalkLeave::page:
        if (page.settingsTab >= 0) {
            if (QWidget* settings = stage.settingsWindow())
                settings->close();
        } else {
            // To a page quick to make: the firmware section, or from there the metering.
            const AppSection to =
                page.name == u"section firmware" ? AppSection::metering : AppSection::firmware;
            walkMenuEntry(window.menus()->viewMenu(), {}, to.title())->trigger();
        }
        break;
    case WalkLeave::language: {
        if (const QStringList wrong = co_await walkSwitchBothWays(stage, path, entries); !wrong.isEmpty()) {
            qWarning("%s", qPrintable(wrong.join(u'\n')));
            co_return kNotKept;
        }
        break;
    }
    case WalkLeave::quit: walkQuit(window); co_return kQuits;
    }
    (void)co_await LayoutSettle::settled();
    walkFrame();
    co_await stage.answerAll();
    co_return 0;
}

/// What a path presses, as the control's own kind (its class and name) and
/// the entries after it: the same control of each row, antenna or strip,
/// whatever it says and wherever it stands. A control without a name is
/// known by its text too.
QString walkShape(QStringList path)
{
    QString& first = path.first();
    const qsizetype said = first.endsWith(u'\'') ? first.indexOf(QLatin1String(" '")) : -1;
    const QString where = said < 0 ? first : first.left(said);
    QString control = where.mid(where.lastIndexOf(u'/') + 1);
    control = control.mid(control.lastIndexOf(u' ') + 1);
    if (!control.contains(u'#') && said >= 0)
        control += first.mid(said);
    first = first.left(first.indexOf(u' ')) + u' ' + control;
    return path.join(kStep);
}

/// An opener a survey found: what it opens, in the mode it opens it.
struct WalkOpener
{
    QStringList path;
    SystemAccess mode = SystemAccess::online;
    QString opens;
};

} // namespace

class TestCrashWalk : public QObject
{
    Q_OBJECT
    std::unique_ptr<StoreTestEnvironment> m_env;
    std::unique_ptr<ShellWindowKit::PlanWindow> m_shown;

    /// Every page the walk visits: the hub's, the station's sections (the
    /// technical ones too), the families', the frequency pages and the
    /// Settings window's tabs.
    static QList<WalkPage> pages()
    {
        QList<WalkPage> list;
        for (const HubPage hub : {HubPage::home, HubPage::allDevices, HubPage::sennheiser})
            list.append({QStringLiteral("hub ") + hub.rawValue(),
                         hub == HubPage::sennheiser
                             ? QStringList{QStringLiteral("d6000:two"), QStringLiteral("ewdx")}
                             : QStringList{},
                         [hub](ShellWindowKit::PlanWindow& w) { w.manager.app().setHubPage(hub); }});
        // The sidebar's sections with the technical views on (as initTestCase turns them).
        for (const AppSection section : AppSection::allCases()) {
            if (section == AppSection::pairing || section == AppSection::chargers)
                continue;
            list.append({QStringLiteral("section ") + section.rawValue(),
                         {},
                         [section](ShellWindowKit::PlanWindow& w) { w.manager.setSection(section); }});
        }
        for (const OtherSystemKind kind : OtherSystemKind::allCases()) {
            const QString family =
                kind == OtherSystemKind::d6000 ? QStringLiteral("d6000:two") : kind.rawValue();
            // The Digital 6000's bar offers every sheet (rack order too); the PSM 1000's waits in a search.
            const bool bar = kind == OtherSystemKind::d6000 || kind == OtherSystemKind::psm1000;
            list.append({QStringLiteral("family ") + kind.rawValue(),
                         {family},
                         [kind](ShellWindowKit::PlanWindow& w) { w.manager.app().setOtherSystem(kind); },
                         -1,
                         bar});
        }
        for (const FreqPage freq : FreqPage::allCases())
            list.append({QStringLiteral("frequency ") + freq.rawValue(),
                         {},
                         [freq](ShellWindowKit::PlanWindow& w) { w.manager.app().setFreqPage(freq); }});
        for (int tab = 0; tab < 8; ++tab)
            list.append({QStringLiteral("settings %1").arg(tab + 1),
                         {},
                         [tab](ShellWindowKit::PlanWindow& w) {
                             w.window.showSettings();
                             for (QWidget* top : QApplication::topLevelWidgets())
                                 if (auto* view = top->findChild<SettingsView*>())
                                     view->tabs()->setCurrentIndex(tab);
                         },
                         tab});
        return list;
    }

    /// Runs the cases in children forked from this process and fails with
    /// every case that did not end well.
    QList<ForkedCases::Outcome> runCases(const QList<ForkedCases::Case>& cases, QStringList& failed,
                                         double& cpu)
    {
        const QList<ForkedCases::Outcome> done = ForkedCases::run(cases, kParallel, kCaseGuardMs);
        for (const ForkedCases::Outcome& outcome : done) {
            cpu += outcome.cpuSeconds;
            // An opener the survey met only after what it pressed before changed the page: a case
            // that starts from the page as it comes does not meet it. Said, not failed.
            if (!outcome.hung && (outcome.exitCode == kNoOpener || outcome.exitCode == kNothingOpened)) {
                qInfo("not met from the page as it comes: %s", qPrintable(outcome.name));
                continue;
            }
            if (!outcome.passed()) {
                const QString line = outcome.name + QStringLiteral(": ") + outcome.verdict();
                qWarning("%s", qPrintable(line));
                failed.append(line);
            }
        }
        return done;
    }

    /// What rows before this one left open already, named: a named sheet,
    /// dialog, popover, window or menu is one thing whichever page opened it.
    QSet<QString> m_leftOpen;

    /// Whether an opener's thing is one a case left open already: the same
    /// control of another row, antenna or strip of the page opening the same
    /// thing (`shapes`, the page's), or a named sheet, dialog, popover, window
    /// or menu another opener opened. A question, a file panel and a field are
    /// each their own: they answer to their asker.
    bool leftOpenBefore(const QStringList& path, const QString& opens, QSet<QString>& shapes)
    {
        const QString shape = walkShape(path) + u'\t' + opens;
        if (shapes.contains(shape))
            return true;
        shapes.insert(shape);
        const QString thing = opens.section(QStringLiteral(", "), 0, 0);
        static const QStringList kOnes{QStringLiteral("sheet "), QStringLiteral("dialog "),
                                       QStringLiteral("popover "), QStringLiteral("window "),
                                       QStringLiteral("menu ")};
        if (!thing.contains(u'#') ||
            std::none_of(kOnes.cbegin(), kOnes.cend(),
                         [&thing](const QString& kind) { return thing.startsWith(kind); }))
            return false;
        if (m_leftOpen.contains(thing))
            return true;
        m_leftOpen.insert(thing);
        return false;
    }

    /// Surveys the page in each of its modes until every pressable is
    /// pressed once; what opens something, in the first mode it opens it in.
    /// `pressables` gets what was found to press.
    QList<WalkOpener> surveyed(const WalkPage& page, QStringList& failed, double& cpu, int& children,
                               QSet<QString>& pressables)
    {
        QList<WalkOpener> openers;
        WalkSurveyed so;
        QSet<QString> rowShapes;
        for (int round = 0;; ++round) {
            const ForkedCases::Case one{QStringLiteral("%1 survey %2").arg(page.name).arg(round + 1),
                                        [this, page, so](const ForkedCases::Report& report) {
                                            return walkOnTheLoop(m_shown, [&](WalkStage& stage) {
                                                return walkSurvey(stage, page, so, report);
                                            });
                                        }};
            ++children;
            const ForkedCases::Outcome outcome = runCases({one}, failed, cpu).value(0);
            qsizetype progress = 0;
            QStringList inFlight;
            for (const QString& line : outcome.lines) {
                const QStringList fields = line.split(u'\t');
                const QString& mode = fields.value(1);
                if (line.startsWith(kMenu))
                    so.menus.insert(line.mid(kMenu.size()));
                if (line.startsWith(kFound))
                    pressables.insert(fields.value(2));
                if (line.startsWith(kPressing))
                    inFlight = fields;
                if (line.startsWith(kGone) || line.startsWith(kDone)) {
                    so.pressed[mode + u'\t'].insert(fields.value(2));
                    inFlight.clear();
                    ++progress;
                }
                if (!line.startsWith(kDone) || fields.value(3).isEmpty() ||
                    so.openers.contains(fields.value(2)))
                    continue;
                so.openers.insert(fields.value(2));
                if (fields.value(3).startsWith(QLatin1String("menu ")) ||
                    fields.value(3).contains(QLatin1String(", menu ")))
                    so.menuOpeners.insert(fields.value(2));
                if (leftOpenBefore(fields.value(2).split(kStep), fields.value(3), rowShapes))
                    continue;
                openers.append({fields.value(2).split(kStep),
                                mode == walkModeName(SystemAccess::viewOnly) ? SystemAccess::viewOnly
                                                                             : SystemAccess::online,
                                fields.value(3)});
            }
            // What the child was pressing as it ended is a finding of its own, pressed once.
            if (!inFlight.isEmpty()) {
                so.pressed[inFlight.value(1) + u'\t'].insert(inFlight.value(2));
                ++progress;
            }
            const bool left = outcome.lines.value(outcome.lines.size() - 1) == kLeft;
            if (progress == 0 || (outcome.passed() && !left))
                break;
        }
        return openers;
    }

private Q_SLOTS:
    void initTestCase()
    {
        AppLanguage::setPairObserverForTesting(&LanguageHalves::heard);
        UIScaleController::shared().install();
        m_env = ShellWindowKit::begin();
        UserDefaults::standard().set(QStringLiteral("set.showTechnical"), true);
        m_shown = std::make_unique<ShellWindowKit::PlanWindow>();
        QVERIFY(m_shown->open({"SKM", "SEK"}));
        // The work session's own dialogs, as the application has them.
        SessionDialogs::install(&m_shown->window);
        QVERIFY(QCoro::waitFor(LayoutSettle::settled()));
        walkStill();
    }
    void cleanupTestCase()
    {
        (void)SessionPrompts::install({});
        m_shown.reset();
        ShellWindowKit::end(m_env);
        AppLanguage::setPairObserverForTesting(nullptr);
    }

    void whatAPageOpensOutlivesNothing_data()
    {
        QTest::addColumn<int>("index");
        const QList<WalkPage> all = pages();
        for (qsizetype i = 0; i < all.size(); ++i)
            QTest::newRow(qPrintable(all.at(i).name)) << int(i);
    }
    void whatAPageOpensOutlivesNothing()
    {
        QFETCH(int, index);
        const WalkPage page = pages().at(index);
        // The children start on the page made: each of them makes only what it adds. A family's page
        // is made once its family is on, as the user comes to it: the children start elsewhere.
        if (page.families.isEmpty())
            page.open(*m_shown);
        else
            m_shown->manager.app().setHubPage(HubPage::home);
        QVERIFY(QCoro::waitFor(LayoutSettle::settled()));
        walkStill();
        QElapsedTimer wall;
        wall.start();
        QStringList failed;
        double cpu = 0;
        int children = 0;
        QSet<QString> pressables;
        const QList<WalkOpener> openers = surveyed(page, failed, cpu, children, pressables);
        QList<ForkedCases::Case> cases;
        for (const WalkOpener& opener : openers)
            for (const WalkLeave leave : {WalkLeave::page, WalkLeave::language, WalkLeave::quit})
                cases.append({QStringLiteral("%1 [%2] %3 (%4): %5")
                                  .arg(page.name, walkModeName(opener.mode), opener.path.join(kStep),
                                       opener.opens, walkLeaveName(leave)),
                              [this, page, opener, leave](const ForkedCases::Report&) {
                                  return walkOnTheLoop(m_shown, [&](WalkStage& stage) {
                                      return walkLeaveOpen(stage, page, opener.mode, opener.path, leave);
                                  });
                              }});
        children += int(cases.size());
        for (const WalkOpener& opener : openers)
            qInfo("[%s] %s opens %s", qPrintable(walkModeName(opener.mode)),
                  qPrintable(opener.path.join(kStep)), qPrintable(opener.opens));
        (void)runCases(cases, failed, cpu);
        qInfo("%s: %lld pressed, %lld openers, %d children, %.1f s of CPU, %lld ms", qPrintable(page.name),
              qlonglong(pressables.size()), qlonglong(openers.size()), children, cpu,
              qlonglong(wall.elapsed()));
        QVERIFY2(failed.isEmpty(), qPrintable(failed.join(u'\n')));
        QVERIFY2(!pressables.isEmpty(), "nothing to press was found on the page");
        // The walk reaches what it was made for: a family page's access picker asks before Online.
        const bool asks =
            std::any_of(page.families.cbegin(), page.families.cend(), [](const QString& family) {
                return FamilyDevices::kindOf(family).accessChoices().contains(SystemAccess::online);
            });
        QVERIFY2(!asks || std::any_of(openers.cbegin(), openers.cend(),
                                      [](const WalkOpener& opener) {
                                          return opener.path.value(0).contains(
                                                     QLatin1String("SystemAccessPicker")) &&
                                                 opener.opens.startsWith(QLatin1String("box "));
                                      }),
                 "the access picker's Online asked nothing");
    }
};

QTEST_MAIN(TestCrashWalk)
#include "tst_crashwalk.moc"
