// One meter batch of the ULX-D page with 400 strips, as a 5 Hz meter stream
// brings them: new RF and audio levels for every channel of 100 ULXD4Q
// receivers shown by the strips the page keeps (placed once, each updated
// in place), next to the same values shown by 400 strips built anew in the
// same run. The counters give both times per batch and their ratio.

#include "GuiBenchMain.h"
#include "ui/families/shure/ShureStripGrid.h"
#include "ui/families/ulxd/ULXStrip.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

struct ULXReceivers
{
    QList<ULXDevice> devices;
    QList<ULXChannel> channels;
};

ULXReceivers ulxReceivers()
{
    ULXReceivers r;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (int n = 1; n <= 100; ++n) {
        ULXDevice d(QStringLiteral("10.1.%1.%2").arg(n / 200).arg(n % 200), 4);
        d.deviceName = QStringLiteral("Rack %1").arg(n);
        d.connected = true;
        d.lastSeen = now;
        for (ULXChannel& c : d.channels) {
            c.tx.type = QStringLiteral("ULXD2");
            c.tx.batteryPercent = 80;
            c.tx.batteryMinutes = 125;
            c.frequencyKHz = 470000 + n * 1000 + c.index * 250;
            c.groupChan = QStringLiteral("01,05");
            r.channels.append(c);
        }
        r.devices.append(d);
    }
    return r;
}

/// The meters of one batch (every 200 ms).
void ulxMeter(QList<ULXChannel>& channels, int step)
{
    for (qsizetype i = 0; i < channels.size(); ++i) {
        const double level = double((step + i) % 30);
        channels[i].antenna = (step + i) % 2 ? QStringLiteral("AX") : QStringLiteral("AB");
        channels[i].rfDbm = -60.0 - level;
        channels[i].audioDbfs = -40.0 + level;
    }
}

void BM_MeterBatchInPlaceAgainstRebuild(benchmark::State& state)
{
    ULXReceivers r = ulxReceivers();
    const std::optional<ULXDevice> receiver = r.devices.first();
    QWidget page;
    auto* row = new QHBoxLayout(&page);
    ShureStripGrid<ULXStrip> kept(row,
                                  [&page](const QString&) { return new ULXStrip(StripSize::normal, &page); });
    ulxMeter(r.channels, 0);
    kept.place(r.channels);

    using Clock = std::chrono::steady_clock;
    double inPlace = 0;
    double rebuilt = 0;
    int step = 1;
    for (auto _ : state) {
        ulxMeter(r.channels, step++);
        const auto t0 = Clock::now();
        kept.place(r.channels);
        for (const ULXChannel& c : std::as_const(r.channels))
            kept.strip(c.id)->setChannel(c, receiver);
        const auto t1 = Clock::now();
        {
            QWidget fresh;
            auto* freshRow = new QHBoxLayout(&fresh);
            for (const ULXChannel& c : std::as_const(r.channels)) {
                auto* strip = new ULXStrip(StripSize::normal, &fresh);
                strip->setChannel(c, receiver);
                freshRow->addWidget(strip);
            }
            QCoreApplication::processEvents();
        }
        const auto t2 = Clock::now();
        const double a = std::chrono::duration<double>(t1 - t0).count();
        inPlace += a;
        rebuilt += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(a);
    }
    const double n = double(state.iterations());
    state.counters["in_place_ms"] = n ? inPlace / n * 1000 : 0;
    state.counters["rebuilt_ms"] = n ? rebuilt / n * 1000 : 0;
    state.counters["ratio"] = rebuilt > 0 ? inPlace / rebuilt : 0;
}
BENCHMARK(BM_MeterBatchInPlaceAgainstRebuild)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return GuiBenchMain::run(argc, argv);
}
