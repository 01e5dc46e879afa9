/*
 * Measures how long each page of the layout check's list keeps the event loop from turning. The
 * coroutine first waits for a visible main window, then puts every page opening between a restart
 * of the stall probe and a reading of its longest gap, keeping the worst one for the closing line.
 * Both ways out pass through finish, which receives the report path and quit.
 */
#include "selfcheck/pages/PageStallCheck.h"

#include "platform/Clock.h"
#include "platform/GuiStallProbe.h"
#include "selfcheck/SelfCheckReport.h"
#include "selfcheck/SelfCheckTable.h"
#include "selfcheck/shell/LayoutCheck.h"
#include "shell/AppModel.h"
#include "ui/shell/ShellSlots.h"

#include <QApplication>
#include <QMainWindow>
#include <QPointer>

namespace {

QMainWindow* stallWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* main = qobject_cast<QMainWindow*>(widget); main && main->isVisible())
            return main;
    }
    return nullptr;
}

} // namespace

namespace PageStallCheck {

QCoro::Task<> run(AppModel& app, QString reportPath, std::function<void()> quit)
{
    SelfCheckLines lines;
    QPointer<QMainWindow> window = stallWindow();
    // Only the sleeps are counted: at 200 ms each, 150 retries use up the 30000 ms before the
    // missing window is reported.
    for (qint64 waited = 0; !window && waited < kWindowWaitMs; waited += kRetryMs) {
        co_await Clock::shared().sleep(kRetryMs);
        window = stallWindow();
    }
    if (!window) {
        lines.append(QStringLiteral("NO WINDOW"));
        lines.finish(reportPath, quit);
        co_return;
    }
    window->resize(1200, 800);
    co_await Clock::shared().sleep(kStartMs);

    GuiStallProbe probe;
    // Below zero so that even a first page with a 0 ms gap gets named; on a tie the earlier page
    // stays.
    qint64 longest = -1;
    QString longestName;
    for (const LayoutCheck::Page& page : LayoutCheck::pages()) {
        probe.restart();
        page.open(app);
        co_await Clock::shared().sleep(kPageMs);
        const qint64 gap = probe.longestGapMs();
        lines.append(QStringLiteral("%1: %2 ms").arg(page.name).arg(gap));
        if (gap > longest) {
            longest = gap;
            longestName = page.name;
        }
    }
    lines.append(QStringLiteral("longest: %1 ms (%2)").arg(longest).arg(longestName));
    lines.finish(reportPath, quit);
}

void registerIn(SelfCheckTable& table)
{
    table.add(kSwitch, [](const ShellContext& context, const SelfCheckLaunch& launch,
                          const SelfCheckTable::Quit& quit) { run(context.app(), launch.value, quit); });
}

} // namespace PageStallCheck
