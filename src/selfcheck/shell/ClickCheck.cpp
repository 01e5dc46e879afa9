/*
 * Clicks through a fixed list of sidebar rows and reports whether each click led to the expected
 * page. The run is a coroutine: it surveys the window, then for each target looks up the row's
 * frame by its label, notes the navigation state, sends the click, sleeps and reads the state
 * again. Frames are found by translated label, so the labels must be read in the language the rows
 * were recorded in. A missing window or frame costs only that target its click, and the report is
 * written once after the last one.
 */
#include "selfcheck/shell/ClickCheck.h"

#include "foundation/settings/AppLanguage.h"
#include "platform/Clock.h"
#include "selfcheck/SelfCheckReport.h"
#include "selfcheck/SelfCheckTable.h"
#include "shell/AppModel.h"
#include "ui/shell/ShellSlots.h"
#include "zadezavu/stations/StationTabs.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QWindow>

namespace {

// Walks the widget tree parent first, adding a line for each scroll area, hidden ones included.
// Positions are mapped into the window, so nested areas can be compared directly.
void clickSurveyWalk(QWidget* widget, QWidget* window, QStringList& lines)
{
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) {
        const QPoint at = area->mapTo(window, QPoint(0, 0));
        lines.append(QStringLiteral("scroll x=%1 y=%2 w=%3 h=%4 insets.top=%5 auto=false clip.y=%6")
                         .arg(at.x())
                         .arg(at.y())
                         .arg(area->width())
                         .arg(area->height())
                         .arg(area->viewport()->y())
                         .arg(area->verticalScrollBar()->value()));
    }
    // Child widgets that are windows of their own, such as dialogs, are skipped, because their
    // coordinates do not belong to this window's content.
    for (QObject* child : widget->children()) {
        auto* sub = qobject_cast<QWidget*>(child);
        if (sub && !sub->isWindow())
            clickSurveyWalk(sub, window, lines);
    }
}

/// A press and a release of the left button at `point`, handed to the
/// window's QWindow, which finds the widget under it as for a user's click.
void clickAt(QWidget* window, QPointF point)
{
    // A widget has no QWindow until its native window is created. Without one nothing is sent, and
    // the caller's later look simply finds the navigation unchanged.
    QWindow* handle = window->windowHandle();
    if (!handle)
        return;
    const QPointF global = window->mapToGlobal(point);
    QMouseEvent press(QEvent::MouseButtonPress, point, point, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &press);
    // The buttons argument holds the state after the event, so the release passes NoButton where
    // the press passes LeftButton. Both events are delivered synchronously, which lets them live
    // on the stack.
    QMouseEvent release(QEvent::MouseButtonRelease, point, point, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &release);
}

// Both verdicts are four characters wide, so the labels line up. A frame with top 120 and height
// 28 reads "frame=120…148", and its middle gives "@y=134"; fractions are dropped.
QString clickResultLine(const ClickTest::Target& target, const QRectF& frame, int y, const QString& before,
                        const QString& now)
{
    return (now == target.expected ? QStringLiteral("OK  ") : QStringLiteral("FAIL")) + u' ' + target.label +
           QStringLiteral(" @y=") + QString::number(y) + QStringLiteral(" frame=") +
           QString::number(int(frame.top())) + QStringLiteral("…") +
           QString::number(int(frame.top() + frame.height())) + QStringLiteral(" → ") + now +
           QStringLiteral(" (expected ") + target.expected + QStringLiteral(", before ") + before + u')';
}

} // namespace

namespace ClickTest {

QList<Target> targets()
{
    return {{L("Kõik seadmed", "All devices"), QStringLiteral("hub:allDevices")},
            {L("Spekter ja koordineerimine", "Spectrum & coordination"), QStringLiteral("freq:spectrum")},
            {QStringLiteral("test"), QStringLiteral("station:test")},
            {QStringLiteral("test 6"), QStringLiteral("station:test 6")},
            {QStringLiteral("Digital 6000"), QStringLiteral("other:d6000")},
            {QStringLiteral("EW-DX"), QStringLiteral("other:ewdx")},
            {L("Juhend", "Manual"), QStringLiteral("section:manual")},
            {L("Avaleht", "Home"), QStringLiteral("hub:home")}};
}

// The first match wins: a hub page hides a frequency page, which hides another system, then the
// manual section, and only then is the active station tab looked up. The prefixes must match those
// in targets(), since the two strings are compared whole.
QString navigationState(const ShellContext& context)
{
    const AppModel& app = context.app();
    if (const auto hub = app.hubPage())
        return QStringLiteral("hub:") + hub->rawValue();
    if (const auto freq = app.freqPage())
        return QStringLiteral("freq:") + freq->rawValue();
    if (const auto other = app.otherSystem())
        return QStringLiteral("other:") + other->rawValue();
    if (app.section() == AppSection::manual)
        return QStringLiteral("section:manual");
    const StationTabs& tabs = context.tabs();
    for (const ReadTab& tab : tabs.tabs()) {
        if (StationIdentity::id(*tab.read) == tabs.activeId())
            return QStringLiteral("station:") + StationIdentity::displayName(*tab.read);
    }
    return QStringLiteral("station:-");
}

QWidget* window()
{
    // Comparing windowType with Qt::Window leaves out dialogs, popups and tooltips, and equal
    // minimum and maximum sizes mark a window of fixed size, which is passed over.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->windowType() == Qt::Window &&
            widget->minimumSize() != widget->maximumSize())
            return widget;
    }
    return nullptr;
}

QStringList survey(QWidget* window)
{
    QStringList lines;
    if (!window)
        return lines;
    const auto* main = qobject_cast<QMainWindow*>(window);
    const QWidget* central = main ? main->centralWidget() : nullptr;
    // QRect's bottom() is top plus height minus one, hence the added 1: a central widget at 0 with
    // height 680 gives 680. Without a central widget the window's own height stands in.
    lines.append(QStringLiteral("window content ") + QString::number(window->height()) +
                 QStringLiteral(" layoutRect.maxY=") +
                 QString::number(central ? central->geometry().bottom() + 1 : window->height()) +
                 QStringLiteral(" fullSize=false"));
    clickSurveyWalk(window, window, lines);
    return lines;
}

// The context, folder and callback are taken by value because the coroutine goes on after its
// caller has returned, and references would then dangle.
QCoro::Task<> run(ShellContext context, QString dir, std::function<void()> quit)
{
    QDir().mkpath(dir);
    SelfCheckLines lines;
    co_await Clock::shared().sleep(kStartMs);
    for (const QString& line : survey(window()))
        lines.append(line);

    const qsizetype count = targets().size();
    for (qsizetype index = 0; index < count; ++index) {
        // The list is built anew for each target, so the label follows the language in force at
        // that moment.
        const Target target = targets().at(index);
        QPointer<QWidget> shown = window();
        if (!shown) {
            lines.append(target.label + QStringLiteral(": NO WINDOW"));
            continue;
        }
        const auto found = frames().constFind(target.label);
        if (found == frames().constEnd()) {
            lines.append(target.label + QStringLiteral(": NOT FOUND"));
            co_await Clock::shared().sleep(0);
            continue;
        }
        // The frame is copied before the click, since the page change may record new frames while
        // the coroutine sleeps, and the result line must give the place that was clicked.
        const QRectF frame = *found;
        const QPointF middle = frame.center();
        const QString before = navigationState(context);
        shown->raise();
        shown->activateWindow();
        clickAt(shown, middle);
        co_await Clock::shared().sleep(kClickMs);
        lines.append(clickResultLine(target, frame, int(middle.y()), before, navigationState(context)));
    }
    lines.finish(dir + QStringLiteral("/report.txt"), quit);
}

void registerIn(SelfCheckTable& table)
{
    table.add(kSwitch, [](const ShellContext& context, const SelfCheckLaunch& launch,
                          const SelfCheckTable::Quit& quit) { run(context, launch.value, quit); });
}

} // namespace ClickTest
