#include "selfcheck/shell/LayoutCheck.h"

#include "platform/Clock.h"
#include "platform/Environment.h"
#include "selfcheck/SelfCheckReport.h"
#include "selfcheck/SelfCheckSnapshot.h"
#include "selfcheck/SelfCheckTable.h"
#include "ui/settings/WelcomeSheet.h"
#include "ui/shell/ShellSlots.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationRead.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMainWindow>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

namespace {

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

void layoutOverflowWalk(QWidget* widget, QWidget* window, QStringList& found)
{
    auto* area = qobject_cast<QScrollArea*>(widget);
    if (area && area->widget() && area->isVisible() && area->width() > 40) {
        const int visible = area->viewport()->width();
        const int content = area->widget()->width();
        if (content > visible + 2) {
            const QPoint at = area->mapTo(window, QPoint(0, 0));
            found.append(QStringLiteral("scroll x=%1 y=%2 w=%3 sisu=%4")
                             .arg(at.x())
                             .arg(at.y())
                             .arg(visible)
                             .arg(content));
        }
    }
    for (QObject* child : widget->children()) {
        auto* sub = qobject_cast<QWidget*>(child);
        if (sub && !sub->isWindow())
            layoutOverflowWalk(sub, window, found);
    }
}

/// The first-run sheet as a user meets it; left out when no sheet is installed.
void layoutWelcome(StationManager& stations, const QString& dir)
{
    const ShellSlots::SheetFactory factory = ShellSlots::shared().sheets.value(ShellSheet::welcome);
    if (!factory)
        return;
    const ShellContext context{stations, nullptr};
    if (QDialog* sheet = factory(context, nullptr))
        SelfCheckSnapshot::snap(sheet, WelcomeSheet::kWidth, WelcomeSheet::kHeight,
                                dir + QStringLiteral("/welcome.png"));
}

/// The offline tab with the most devices becomes the active one (the earlier on a tie).
void layoutActivateBusiest(StationManager& stations)
{
    std::shared_ptr<ZadezavuStore> busiest;
    for (const auto& store : stations.stations()) {
        if (StationRead::of(store)->isOffline() &&
            (!busiest ||
             StationRead::of(store)->devices().size() > StationRead::of(busiest)->devices().size()))
            busiest = store;
    }
    if (busiest)
        stations.setActiveId(StationRead::of(busiest)->id());
}

void layoutPicture(QWidget* window, int index, const QString& name, const QString& dir)
{
    window->grab().save(dir + QStringLiteral("/%1-%2.png").arg(index, 2, 10, QLatin1Char('0')).arg(name),
                        "PNG");
}

} // namespace

namespace LayoutCheck {

QSize requestedSize()
{
    return {layoutDimension(QStringLiteral("TELLARION_LAYOUT_WIDTH"), 1040),
            layoutDimension(QStringLiteral("TELLARION_LAYOUT_HEIGHT"), 680)};
}

QList<Page> pages()
{
    QList<Page> list;
    for (const HubPage page : {HubPage::home, HubPage::allDevices, HubPage::sennheiser})
        list.append(
            {QStringLiteral("hub-") + page.rawValue(), [page](StationManager& s) { s.setHubPage(page); }});
    for (const AppSection section : AppSection::sidebar())
        list.append({section.rawValue(), [section](StationManager& s) { s.setSection(section); }});
    for (const OtherSystemKind kind : OtherSystemKind::allCases())
        list.append({QStringLiteral("other-") + kind.rawValue(),
                     [kind](StationManager& s) { s.setOtherSystem(kind); }});
    for (const FreqPage page : FreqPage::allCases())
        list.append(
            {QStringLiteral("freq-") + page.rawValue(), [page](StationManager& s) { s.setFreqPage(page); }});
    return list;
}

QStringList horizontalOverflow(QWidget* root)
{
    QStringList found;
    if (root)
        layoutOverflowWalk(root, root->window(), found);
    return found;
}

QString pageLine(const QString& name, const QStringList& overflow, QSize window, QSize requested)
{
    QString line = name + QStringLiteral(": ") +
                   (overflow.isEmpty() ? QStringLiteral("OK") : overflow.join(QStringLiteral("; ")));
    if (std::abs(window.width() - requested.width()) > 1 ||
        std::abs(window.height() - requested.height()) > 1)
        line += QStringLiteral(" · aken %1×%2 (oodati %3×%4)")
                    .arg(window.width())
                    .arg(window.height())
                    .arg(requested.width())
                    .arg(requested.height());
    return line;
}

QCoro::Task<> run(StationManager& stations, QString dir, std::function<void()> quit)
{
    QDir().mkpath(dir);
    layoutWelcome(stations, dir);
    const QSize requested = requestedSize();
    layoutActivateBusiest(stations);
    const QList<Page> list = pages();
    co_await Clock::shared().sleep(kStartMs);

    SelfCheckLines lines;
    for (qsizetype index = 0; index < list.size(); ++index) {
        QPointer<QWidget> window = layoutWindow();
        for (qint64 waited = 0; !window && waited < kWindowWaitMs; waited += kRetryMs) {
            co_await Clock::shared().sleep(kRetryMs);
            window = layoutWindow();
        }
        if (!window) {
            lines.append(QStringLiteral("NO WINDOW"));
            break;
        }
        window->resize(requested);
        list.at(index).open(stations);
        co_await Clock::shared().sleep(kPageMs);
        if (!window)
            continue; // looked for again on the next page
        lines.append(pageLine(list.at(index).name, horizontalOverflow(window), window->size(), requested));
        layoutPicture(window, int(index), list.at(index).name, dir);
    }
    lines.finish(dir + QStringLiteral("/report.txt"), quit);
}

void registerIn(SelfCheckTable& table)
{
    table.add(kSwitch, [](StationManager& stations, const SelfCheckLaunch& launch,
                          const SelfCheckTable::Quit& quit) { run(stations, launch.value, quit); });
}

} // namespace LayoutCheck
