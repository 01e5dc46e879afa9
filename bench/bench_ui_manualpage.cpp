// Opening the Manual page: the page built, shown and painted at 1200×800
// offscreen with its chapter's first part, next to a plain widget tree of
// the same size (a sidebar of 120 labels and a column of 60 paragraphs)
// built in the same run ("x_baseline"). "gap_ms" is the longest time the GUI thread stood still
// from the first open of the process (the book read from its resources
// then) until half a second after it, through the stall probe.

#include "GuiBenchMain.h"
#include "WidgetBaseline.h"
#include "platform/GuiStallProbe.h"
#include "shell/AppModel.h"
#include "ui/manual/ManualView.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

namespace {

/// Lets the event loop run for `ms` milliseconds.
void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void buildBaselineTree()
{
    QWidget page;
    auto* row = new QHBoxLayout(&page);
    auto* sidebar = new QWidget(&page);
    auto* list = new QVBoxLayout(sidebar);
    for (int i = 0; i < 120; ++i)
        list->addWidget(new QLabel(QStringLiteral("Section title %1").arg(i), sidebar));
    row->addWidget(sidebar);
    auto* text = new QWidget(&page);
    auto* column = new QVBoxLayout(text);
    for (int i = 0; i < 60; ++i) {
        auto* paragraph =
            new QLabel(QStringLiteral("A paragraph of the chapter that wraps over a few lines of "
                                      "the page, as the manual's text does. %1")
                           .arg(i),
                       text);
        paragraph->setWordWrap(true);
        column->addWidget(paragraph);
    }
    row->addWidget(text, 1);
    page.resize(1200, 800);
    page.grab(QRect(0, 0, 1, 1));
}

const WidgetBaseline::Tree baseline(buildBaselineTree);

void openPage(AppModel& app)
{
    ManualView page(app);
    page.resize(1200, 800);
    page.show();
    // The chapter comes on a timer turn after the sidebar: the open counts it.
    while (!page.chapterView())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    page.grab(QRect(0, 0, 1, 1));
}

void BM_FirstOpenGap(benchmark::State& state)
{
    AppModel app;
    qint64 worst = 0;
    for (auto _ : state) {
        GuiStallProbe probe;
        auto page = std::make_unique<ManualView>(app);
        page->resize(1200, 800);
        page->show();
        spin(500);
        worst = probe.longestGapMs();
    }
    state.counters["gap_ms"] = double(worst);
}
BENCHMARK(BM_FirstOpenGap)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Open(benchmark::State& state)
{
    AppModel app;
    baseline.report(state, WidgetBaseline::firstBuilds(state, [&app] { openPage(app); }));
}
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return GuiBenchMain::run(argc, argv);
}
