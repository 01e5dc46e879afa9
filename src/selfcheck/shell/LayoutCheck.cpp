/*
 * Opens every page in turn at a requested size and scale, measures it for layout faults and leaves
 * a report line and a picture for each. Settings come from environment variables, and pages()
 * supplies the openers that act on the application model. For each page the coroutine finds and
 * resizes the window, opens the page, waits until it is still, then joins the results of three
 * recursive walks: scroll overflow, cut texts and overlaps. In live mode the starting scale and
 * language are put back before each page opens. The stricter LayoutWalk results are gathered
 * separately and written before the report, because finishing the report ends the run.
 */
#include "selfcheck/shell/LayoutCheck.h"

#include "foundation/settings/AppSettings.h"
#include "platform/Clock.h"
#include "platform/Environment.h"
#include "platform/SafeSave.h"
#include "selfcheck/SelfCheckReport.h"
#include "selfcheck/SelfCheckSnapshot.h"
#include "selfcheck/SelfCheckTable.h"
#include "selfcheck/shell/LayoutSettle.h"
#include "selfcheck/shell/LayoutWalk.h"
#include "shell/AppModel.h"
#include "ui/kit/chrome/ElidedLabel.h"
#include "ui/kit/chrome/TextFit.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/settings/WelcomeSheet.h"
#include "ui/shell/ShellSlots.h"
#include "zadezavu/stations/StationTabs.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationRead.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>

namespace {

// An absent variable becomes an empty string, which fails to parse and so yields the fallback.
// Fractions are dropped: "1040.7" gives 1040.
int layoutDimension(const QString& variable, int fallback)
{
    bool ok = false;
    const double value = Environment::value(variable).value_or(QString()).toDouble(&ok);
    return ok ? int(value) : fallback;
}

/// The main window, else the first shown ordinary window.
QWidget* layoutWindow()
{
    QWidget* fallback = nullptr;
    // A QMainWindow returns at once, wherever it stands in the list. Other windows only fill the
    // fallback, the first one found being kept, while popups and tooltips never count.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!widget->isVisible() || widget->windowType() == Qt::Popup || widget->windowType() == Qt::ToolTip)
            continue;
        if (qobject_cast<QMainWindow*>(widget))
            return widget;
        if (!fallback)
            fallback = widget;
    }
    return fallback;
}

// Visibility is tested for the scroll area itself, not before going down, so the walk passes
// through hidden widgets too; an area under a hidden parent is not visible and adds nothing.
void layoutOverflowWalk(QWidget* widget, QWidget* window, QStringList& found)
{
    auto* area = qobject_cast<QScrollArea*>(widget);
    if (area && area->isVisible())
        if (const std::optional<QString> entry = LayoutCheck::overflowEntry(area, window))
            found.append(*entry);
    for (QObject* child : widget->children()) {
        auto* sub = qobject_cast<QWidget*>(child);
        if (sub && !sub->isWindow())
            layoutOverflowWalk(sub, window, found);
    }
}

/// axis: "w" when the text lacks width, "h" when its lines lack height.
void layoutCut(QWidget* widget, const QString& text, int shown, int need, QStringList& found,
               const QString& axis = QStringLiteral("w"))
{
    found.append(QStringLiteral("cut %1 '%2' %3=%4 need=%5")
                     .arg(LayoutCheck::widgetName(widget), LayoutCheck::entryText(text), axis)
                     .arg(shown)
                     .arg(need));
}

/// The widest line of a plain text in the widget's font.
int layoutTextWidth(const QWidget* widget, const QString& text)
{
    // The text is measured line by line, because a line break starts a new line in the label and
    // the widths of the lines must not add up.
    int widest = 0;
    for (const QString& line : text.split(u'\n'))
        widest = std::max(widest, widget->fontMetrics().horizontalAdvance(line));
    return widest;
}

// The order of the cases matters: ElidedLabel is asked first and keeps its own rule even where a
// later cast would match it too. A widget that fits no case adds nothing.
void layoutCutsOf(QWidget* widget, QStringList& found)
{
    if (auto* elided = qobject_cast<ElidedLabel*>(widget)) {
        // It shortens its text itself: cut whenever it shows less than the
        // whole, or more lines than its height holds (a wrapped one).
        const int tall = elided->linesHeight(int(elided->text().count(u'\n')) + 1);
        // A shortened text is reported by width. Otherwise a text with line breaks is checked by
        // height: two breaks ask for the height of three lines, with one pixel of tolerance.
        if (elided->isElided())
            layoutCut(elided, elided->fullText(), elided->contentsRect().width(),
                      layoutTextWidth(elided, elided->fullText()), found);
        else if (elided->text().contains(u'\n') && elided->height() + 1 < tall)
            layoutCut(elided, elided->fullText(), elided->height(), tall, found, QStringLiteral("h"));
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        const QString text = label->text();
        // Rich text is left out because its tags would be measured as visible characters, and
        // AutoText counts as plain only when Qt would not take it for markup. Wrapped labels are
        // left out as well, since they may break a line that is too wide.
        const bool plain = label->textFormat() == Qt::PlainText ||
                           (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(text));
        if (!text.isEmpty() && plain && !label->wordWrap()) {
            const int shown = label->contentsRect().width();
            const int need = layoutTextWidth(label, text);
            // One pixel of tolerance absorbs rounding: with room for 100, a need of 101 passes and
            // 102 is reported.
            if (need > shown + 1)
                layoutCut(label, text, shown, need, found);
        }
    } else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
        for (int i = 0; i < tabs->count(); ++i) {
            // What the tab's size hint asks for its text (the hint itself is not public).
            const int shown = tabs->tabRect(i).width();
            const int need = tabs->fontMetrics().size(Qt::TextShowMnemonic, tabs->tabText(i)).width() +
                             tabs->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, tabs);
            // Hidden tabs keep their index in the bar, so they are passed over here rather than by
            // the loop's range.
            if (tabs->isTabVisible(i) && need > shown + 1)
                layoutCut(tabs, tabs->tabText(i), shown, need, found);
        }
    } else if (qobject_cast<QPushButton*>(widget) || qobject_cast<QToolButton*>(widget) ||
               qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget)) {
        // The style's buttons: narrower than their hint, the style cuts the text.
        // A button drawn in code answers for its own text.
        auto* button = static_cast<QAbstractButton*>(widget);
        const int need = button->sizeHint().width();
        // A button without text has nothing to cut, so an icon button squeezed below its hint is
        // not reported.
        if (!button->text().isEmpty() && need > button->width() + 1)
            layoutCut(button, button->text(), button->width(), need, found);
    }
}

// Unlike the overflow walk, this one stops at a hidden child and leaves out its whole subtree. The
// widget it starts from is measured without a visibility test.
void layoutClipWalk(QWidget* widget, QStringList& found)
{
    layoutCutsOf(widget, found);
    for (QObject* child : widget->children()) {
        auto* sub = qobject_cast<QWidget*>(child);
        if (sub && !sub->isWindow() && sub->isVisible())
            layoutClipWalk(sub, found);
    }
}

/// The shown widgets a layout places, those of its nested layouts included.
void layoutPlaced(QLayout* layout, QList<QWidget*>& placed)
{
    // An item is a widget, a nested layout or a spacer. A hidden widget falls to the second test,
    // where its item has no layout, so it is dropped just as a spacer is.
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QWidget* w = item->widget(); w && w->isVisible())
            placed.append(w);
        else if (QLayout* nested = item->layout())
            layoutPlaced(nested, placed);
    }
}

void layoutOverlapWalk(QWidget* widget, QStringList& found)
{
    if (QLayout* layout = widget->layout()) {
        QList<QWidget*> placed;
        layoutPlaced(layout, placed);
        // Starting j after i compares each pair once and never a widget with itself. The
        // geometries can be compared directly because a layout and its nested layouts place
        // children of the same parent widget.
        for (qsizetype i = 0; i < placed.size(); ++i) {
            for (qsizetype j = i + 1; j < placed.size(); ++j) {
                const QRect both = placed.at(i)->geometry().intersected(placed.at(j)->geometry());
                // Touching frames or a shared edge one pixel wide pass. Frames at x 0 and x 98,
                // the first 100 wide, cross by 2 and are reported if they also cross by more than
                // 1 in height.
                if (both.width() > 1 && both.height() > 1)
                    found.append(QStringLiteral("overlap %1 %2")
                                     .arg(LayoutCheck::widgetName(placed.at(i)),
                                          LayoutCheck::widgetName(placed.at(j))));
            }
        }
    }
    for (QObject* child : widget->children()) {
        auto* sub = qobject_cast<QWidget*>(child);
        if (sub && !sub->isWindow() && sub->isVisible())
            layoutOverlapWalk(sub, found);
    }
}

/// The first-run sheet as a user meets it; left out when no sheet is installed.
void layoutWelcome(const ShellContext& context, const QString& dir)
{
    // A missing entry yields an empty function, so the test below covers a shell that has
    // installed no welcome sheet.
    const ShellSlots::SheetFactory factory = ShellSlots::shared().sheets.value(ShellSheet::welcome);
    if (!factory)
        return;
    if (QDialog* sheet = factory(context, nullptr))
        SelfCheckSnapshot::snap(sheet, WelcomeSheet::kWidth, WelcomeSheet::kHeight,
                                dir + QStringLiteral("/welcome.png"));
}

/// The offline tab with the most devices becomes the active one (the earlier on a tie).
void layoutActivateBusiest(StationTabs& tabs)
{
    const StationRead* busiest = nullptr;
    for (const ReadTab& tab : tabs.tabs()) {
        if (StationIdentity::isOffline(*tab.read) &&
            (!busiest || tab.read->devices().size() > busiest->devices().size()))
            busiest = tab.read.get();
    }
    // Without an offline tab the selection stays as it was.
    if (busiest)
        tabs.select(*busiest);
}

// The index counts from zero and is padded to two digits, so index 3 gives a name starting with
// "03-" and the files sort in walk order. The folder must already exist, which run() sees to.
void layoutPicture(QWidget* window, int index, const QString& name, const QString& dir)
{
    window->grab().save(dir + QStringLiteral("/%1-%2.png").arg(index, 2, 10, QLatin1Char('0')).arg(name),
                        "PNG");
}

} // namespace

namespace LayoutCheck {

QString widgetName(const QWidget* widget)
{
    QString name = QString::fromLatin1(widget->metaObject()->className());
    // Only the part after the last "::" is kept, so "A::B::Panel" becomes "Panel"; a class outside
    // a namespace keeps its full name.
    const qsizetype colons = name.lastIndexOf(QStringLiteral("::"));
    if (colons >= 0)
        name = name.mid(colons + 2);
    return widget->objectName().isEmpty() ? name : name + u'#' + widget->objectName();
}

std::optional<QString> overflowEntry(const QScrollArea* area, const QWidget* window)
{
    // The null tests must come first, since the area and its content widget are used right after.
    // Areas no wider than 40 are skipped even when their content overflows.
    if (!area || !area->widget() || area->width() <= 40)
        return std::nullopt;
    const int visible = area->viewport()->width();
    const int content = area->widget()->width();
    // Two pixels of overflow are tolerated: a view of 600 accepts content of 602 and reports 603.
    if (content <= visible + 2)
        return std::nullopt;
    const QPoint at = area->mapTo(window, QPoint(0, 0));
    return QStringLiteral("scroll x=%1 y=%2 w=%3 sisu=%4").arg(at.x()).arg(at.y()).arg(visible).arg(content);
}

QString entryText(QString text)
{
    // The replacements swap one character for one, so the length tested below is that of the
    // original. A text of 30 stays whole; one of 31 keeps 29 characters and gains the ellipsis.
    text.replace(u'\n', u' ').replace(u';', u',').replace(u'[', u'(').replace(u']', u')');
    return text.size() > 30 ? text.left(29) + QStringLiteral("…") : text;
}

QSize requestedSize()
{
    return {layoutDimension(QStringLiteral("TELLARION_LAYOUT_WIDTH"), 1040),
            layoutDimension(QStringLiteral("TELLARION_LAYOUT_HEIGHT"), 680)};
}

double requestedScale()
{
    bool ok = false;
    const double value =
        Environment::value(QStringLiteral("TELLARION_LAYOUT_SCALE")).value_or(QString()).toDouble(&ok);
    // A value outside the range is not clamped but dropped: "1.5" gives 1.5, while "2.5" gives
    // 1.0.
    return ok && value >= 1.0 && value <= 2.0 ? value : 1.0;
}

std::optional<AppLanguage> requestedLiveLanguage()
{
    return AppLanguage::fromRaw(
        Environment::value(QStringLiteral("TELLARION_LAYOUT_LIVE")).value_or(QString()).trimmed());
}

// Each opener captures its page by value, because it is called long after the loop variable has
// gone. The order of this list also decides the numbers of the pictures.
QList<Page> pages()
{
    QList<Page> list;
    for (const HubPage page : {HubPage::home, HubPage::allDevices, HubPage::sennheiser})
        list.append(
            {QStringLiteral("hub-") + page.rawValue(), [page](AppModel& app) { app.setHubPage(page); }});
    for (const AppSection section : AppSection::sidebar())
        list.append({section.rawValue(), [section](AppModel& app) { app.setSection(section); }});
    for (const OtherSystemKind kind : OtherSystemKind::allCases())
        list.append({QStringLiteral("other-") + kind.rawValue(),
                     [kind](AppModel& app) { app.setOtherSystem(kind); }});
    for (const FreqPage page : FreqPage::allCases())
        list.append(
            {QStringLiteral("freq-") + page.rawValue(), [page](AppModel& app) { app.setFreqPage(page); }});
    return list;
}

QStringList horizontalOverflow(QWidget* root)
{
    QStringList found;
    // Positions are taken relative to the top-level window of the root, so the entries of a
    // subtree can be matched with a picture of the whole window.
    if (root)
        layoutOverflowWalk(root, root->window(), found);
    return found;
}

QStringList clippedTexts(QWidget* root)
{
    QStringList found;
    if (root)
        layoutClipWalk(root, found);
    return found;
}

QStringList cutsOf(QWidget* widget)
{
    QStringList found;
    if (widget)
        layoutCutsOf(widget, found);
    return found;
}

QStringList overlaps(QWidget* root)
{
    QStringList found;
    if (root)
        layoutOverlapWalk(root, found);
    return found;
}

QString pageLine(const QString& name, const QStringList& overflow, QSize window, QSize requested)
{
    QString line = name + QStringLiteral(": ") +
                   (overflow.isEmpty() ? QStringLiteral("OK") : overflow.join(QStringLiteral("; ")));
    // One pixel of difference either way is accepted. For a requested 1040×680, a width of 1041
    // adds nothing, while 1042 appends the actual and the requested size, even to a page reported
    // as OK.
    if (std::abs(window.width() - requested.width()) > 1 ||
        std::abs(window.height() - requested.height()) > 1)
        line += QStringLiteral(" · aken %1×%2 (oodati %3×%4)")
                    .arg(window.width())
                    .arg(window.height())
                    .arg(requested.width())
                    .arg(requested.height());
    return line;
}

// Parameters are taken by value because the coroutine outlives the call that starts it. Everything
// before the first sleep, including the welcome picture, runs within that call.
QCoro::Task<> run(ShellContext context, QString dir, std::function<void()> quit)
{
    QDir().mkpath(dir);
    layoutWelcome(context, dir);
    const QSize requested = requestedSize();
    const double scale = requestedScale();
    const std::optional<AppLanguage> live = requestedLiveLanguage();
    const AppLanguage start = AppLanguage::current();
    // With a live language the scale is left alone here, since the loop applies it to each page
    // only after the page has been built at 100 %.
    if (scale != 1.0 && !live)
        UIScaleController::shared().setFactor(scale);
    layoutActivateBusiest(context.tabs());
    // The walk's stricter look goes to a file of its own; the report stays as it is.
    const bool walk =
        !Environment::value(QString::fromLatin1(LayoutWalk::kSwitch)).value_or(QString()).isEmpty();
    TextFit::setRecording(walk);
    // The list is taken once, so sections shown or hidden during the walk change neither its
    // length nor the numbering.
    const QList<Page> list = pages();
    co_await Clock::shared().sleep(kStartMs);

    SelfCheckLines lines;
    SelfCheckLines walked;
    for (qsizetype index = 0; index < list.size(); ++index) {
        QPointer<QWidget> window = layoutWindow();
        // The wait starts afresh for each page: 30000 ms in steps of 500 allow 60 further looks.
        // Running out ends the loop, yet the lines gathered so far are still written.
        for (qint64 waited = 0; !window && waited < kWindowWaitMs; waited += kRetryMs) {
            co_await Clock::shared().sleep(kRetryMs);
            window = layoutWindow();
        }
        if (!window) {
            lines.append(QStringLiteral("NO WINDOW"));
            break;
        }
        // The size is requested for every page, because the window may have been replaced or have
        // grown to fit the page before.
        window->resize(requested);
        if (live) {
            // The shell makes a page anew each time it is opened, so a live
            // change only ever meets the page on screen: each one is made in
            // the starting language at 100 % and changed while it shows.
            UIScaleController::shared().setFactor(1.0);
            // The page before left the live language and scale in force, so both are reset before
            // the new page is built.
            AppSettings::shared().setLanguage(start);
            list.at(index).open(context.app());
            co_await Clock::shared().sleep(kLiveBuiltMs);
            UIScaleController::shared().setFactor(scale);
            AppSettings::shared().setLanguage(*live);
        } else {
            list.at(index).open(context.app());
        }
        co_await Clock::shared().sleep(kPageMs);
        (void)co_await LayoutSettle::settled();
        // The window may be destroyed during the sleeps. The QPointer then turns null, and the
        // page is left without a report line or picture.
        if (!window)
            continue; // looked for again on the next page
        const QStringList found = horizontalOverflow(window) + clippedTexts(window) + overlaps(window);
        lines.append(pageLine(list.at(index).name, found, window->size(), requested));
        // The picture is saved before LayoutWalk::opened runs, so it shows the page as it was
        // measured.
        layoutPicture(window, int(index), list.at(index).name, dir);
        if (walk) {
            QStringList faults = LayoutWalk::findings(window, scale);
            faults += co_await LayoutWalk::opened(
                window, scale,
                dir + QStringLiteral("/%1-%2").arg(index, 2, 10, QLatin1Char('0')).arg(list.at(index).name));
            walked.append(list.at(index).name + QStringLiteral(": ") +
                          (faults.isEmpty() ? QStringLiteral("OK") : faults.join(QStringLiteral("; "))));
        }
    }
    // This has to come before finish(), which ends the run. The result is dropped on purpose, so
    // that a failed write does not hold back the main report.
    if (walk)
        (void)SafeSave::write(dir + u'/' + QString::fromLatin1(LayoutWalk::kFile), walked.text().toUtf8());
    lines.finish(dir + QStringLiteral("/report.txt"), quit);
}

void registerIn(SelfCheckTable& table)
{
    // The returned task is not kept: a QCoro coroutine starts at once and goes on by itself from
    // the event loop after this handler returns.
    table.add(kSwitch, [](const ShellContext& context, const SelfCheckLaunch& launch,
                          const SelfCheckTable::Quit& quit) { run(context, launch.value, quit); });
}

} // namespace LayoutCheck
