// The level history chart with 8, 32 and 128 tracks of a full hour: one
// repaint of the chart (of all of it, or of the part a window shows) and
// one export picture, each next to a plain drawing
// of the same polylines (a line through every column's peak, per track, on
// a picture of the same size) in the same run ("x_baseline"); and the
// longest time the GUI thread stood still while the PNG export ran
// ("gap_ms", through the stall probe).

#include "GuiBenchMain.h"
#include "WidgetBaseline.h"
#include "devices/LevelHistory.h"
#include "platform/GuiStallProbe.h"
#include "records/session/SessionPrompts.h"
#include "ui/metering/LevelHistoryView.h"

#include <QDateTime>
#include <QEventLoop>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <cmath>
#include <map>
#include <memory>

namespace {

/// Lets the event loop run for `ms` milliseconds.
void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

constexpr double kPlotLeft = 228;

QList<LevelHistoryTrack> tracks(int count)
{
    QList<LevelHistoryTrack> out;
    for (int i = 0; i < count; ++i) {
        const QString device = QStringLiteral("bench/%1").arg(i / 2);
        out.append(LevelHistoryTrack{
            device + (i % 2 ? QStringLiteral("/iem") : QStringLiteral("/mic")),
            QStringLiteral("Track %1").arg(i), QColor::fromHsv((i * 37) % 360, 200, 200), device,
            QStringLiteral("Device %1").arg(i / 2), i % 2 ? QStringLiteral("IEM") : QStringLiteral("MIC")});
    }
    return out;
}

/// An hour of levels at ten samples a second for every track, once.
void fill(int count)
{
    static int filled = 0;
    LevelHistory& history = LevelHistory::shared();
    const double end = LevelHistory::seconds(QDateTime::currentDateTimeUtc());
    const QList<LevelHistoryTrack> all = tracks(count);
    for (int i = filled; i < count; ++i) {
        for (int k = 0; k < 36000; ++k) {
            const double level = -45 + 44 * std::abs(std::sin(k * 0.0021 + i)) - (k % 5);
            history.record(all[i].id, level, level - 10, false, end - 3600 + k * 0.1);
        }
    }
    filled = std::max(filled, count);
}

struct Chart
{
    std::unique_ptr<LevelHistoryView> view;
    QWidget* area = nullptr;
};

Chart& chart(int count)
{
    static std::map<int, Chart>* charts = [] {
        auto* made = new std::map<int, Chart>;
        GuiBenchMain::atEnd([made] { delete made; });
        return made;
    }();
    Chart& c = (*charts)[count];
    if (!c.view) {
        fill(count);
        c.view = std::make_unique<LevelHistoryView>(tracks(count));
        c.view->resize(1660, 900);
        c.view->show();
        spin(50);
        QWidget* holder = c.view->findChild<QScrollArea*>()->widget();
        for (QWidget* w : holder->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!c.area || w->height() > c.area->height())
                c.area = w;
        }
    }
    return c;
}

/// The plain drawing: per track a polyline through its columns, on a picture of `size`.
double polylines(int count, QSize size, double dpr)
{
    const int columns = 700;
    QList<QPolygonF> lines;
    for (int i = 0; i < count; ++i) {
        QPolygonF line;
        const double top = 22 + 66 * i;
        for (int k = 0; k < columns; ++k)
            line.append(QPointF(kPlotLeft + 2 * k, top + 30 - 28 * std::abs(std::sin(k * 0.05 + i))));
        lines.append(line);
    }
    QImage image(size * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    return WidgetBaseline::fastest([&] {
        image.fill(Qt::white);
        QPainter p(&image);
        p.setPen(QPen(Qt::darkGreen, 1));
        for (const QPolygonF& line : std::as_const(lines))
            p.drawPolyline(line);
    });
}

void BM_Repaint(benchmark::State& state)
{
    const int count = int(state.range(0));
    Chart& c = chart(count);
    QImage image(c.area->size(), QImage::Format_ARGB32_Premultiplied);
    const double baseline = polylines(count, c.area->size(), 1);
    double total = 0;
    for (auto _ : state) {
        const double t = WidgetBaseline::seconds([&] {
            image.fill(Qt::white);
            c.area->render(&image);
        });
        state.SetIterationTime(t);
        total += t;
    }
    WidgetBaseline::report(state, total, baseline);
}
BENCHMARK(BM_Repaint)->Arg(8)->Arg(32)->UseManualTime()->Unit(benchmark::kMillisecond);

/// One repaint of the part of a tall chart a window shows (900 points of
/// it), against the plain polylines of the rows in that part.
void BM_RepaintInSight(benchmark::State& state)
{
    const int count = int(state.range(0));
    Chart& c = chart(count);
    const QRect sight(0, 0, c.area->width(), std::min(c.area->height(), 900));
    QImage image(sight.size(), QImage::Format_ARGB32_Premultiplied);
    const double baseline = polylines(std::min(count, sight.height() / 66 + 1), sight.size(), 1);
    double total = 0;
    for (auto _ : state) {
        const double t = WidgetBaseline::seconds([&] {
            image.fill(Qt::white);
            c.area->render(&image, QPoint(), QRegion(sight));
        });
        state.SetIterationTime(t);
        total += t;
    }
    WidgetBaseline::report(state, total, baseline);
}
BENCHMARK(BM_RepaintInSight)->Arg(128)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ExportPicture(benchmark::State& state)
{
    const int count = int(state.range(0));
    Chart& c = chart(count);
    QSize size;
    double total = 0;
    for (auto _ : state) {
        const double t =
            WidgetBaseline::seconds([&] { size = c.view->snapshot().deviceIndependentSize().toSize(); });
        state.SetIterationTime(t);
        total += t;
    }
    WidgetBaseline::report(state, total, polylines(count, size, 2));
}
BENCHMARK(BM_ExportPicture)->Arg(8)->Arg(32)->Arg(128)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ExportStall(benchmark::State& state)
{
    const int count = int(state.range(0));
    Chart& c = chart(count);
    qint64 worst = 0;
    for (auto _ : state) {
        GuiStallProbe probe;
        // The picture is made and the save panel asked for; it answers Cancel, so nothing is written.
        bool asked = false;
        SessionPrompts::Handlers handlers;
        handlers.savePath = [&asked](const SessionPrompts::SavePanel&) {
            asked = true;
            return std::optional<QString>();
        };
        const SessionPrompts::Handlers before = SessionPrompts::install(handlers);
        const double t = WidgetBaseline::seconds([&] {
            c.view->exportPNG();
            while (!asked)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        });
        SessionPrompts::install(before);
        state.SetIterationTime(t);
        worst = std::max(worst, probe.longestGapMs());
    }
    state.counters["gap_ms"] = double(worst);
}
BENCHMARK(BM_ExportStall)->Arg(128)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return GuiBenchMain::run(argc, argv);
}
