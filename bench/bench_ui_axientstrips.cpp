// One publication of the Axient page with 200 strips: new meter values for
// every channel of 50 AD4Q receivers shown by the strips the page keeps
// (AXStripGrid places them, each strip updates in place), next to the same
// values shown by 200 strips built anew in the same run. The counters give
// both times per publication and their ratio.

#include "GuiBenchMain.h"
#include "ui/families/axient/AXStrip.h"
#include "ui/families/axient/AXStripGrid.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace {

struct Receivers
{
    QList<AXDevice> devices;
    QList<AXChannel> channels;
};

Receivers receivers()
{
    Receivers r;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (int n = 1; n <= 50; ++n) {
        AXDevice d(QStringLiteral("10.0.%1.%2").arg(n / 200).arg(n % 200), 4);
        d.deviceName = QStringLiteral("Rack %1").arg(n);
        d.connected = true;
        d.lastSeen = now;
        for (AXChannel& c : d.channels) {
            c.tx.model = QStringLiteral("ADX2");
            c.tx.batteryPercent = 80;
            c.tx.batteryMinutes = 125;
            c.frequencyKHz = 470000 + n * 1000 + c.index * 250;
            c.antennas = QStringLiteral("BBXR");
            r.channels.append(c);
        }
        r.devices.append(d);
    }
    return r;
}

/// The meters of one publication.
void meter(QList<AXChannel>& channels, int step)
{
    for (qsizetype i = 0; i < channels.size(); ++i) {
        const double level = double((step + i) % 30);
        channels[i].rssi = {-60.0 - level, -62.0 - level, -70.0, -85.0};
        channels[i].quality = 1 + (step + i) % 5;
        channels[i].audioRms = -40.0 + level;
        channels[i].audioPeak = -30.0 + level;
    }
}

std::optional<AXDevice> receiverOf(const Receivers& r, const AXChannel& c)
{
    for (const AXDevice& d : r.devices)
        if (d.id == c.deviceId)
            return d;
    return std::nullopt;
}

void BM_PublishInPlaceAgainstRebuild(benchmark::State& state)
{
    Receivers r = receivers();
    QWidget page;
    auto* row = new QHBoxLayout(&page);
    AXStripGrid kept(row, [&page](const QString&) { return new AXStrip(StripSize::normal, &page); });
    meter(r.channels, 0);
    kept.place(r.channels);

    using Clock = std::chrono::steady_clock;
    double inPlace = 0;
    double rebuilt = 0;
    int step = 1;
    for (auto _ : state) {
        meter(r.channels, step++);
        const auto t0 = Clock::now();
        kept.place(r.channels);
        for (const AXChannel& c : std::as_const(r.channels))
            kept.strip(c.id)->setChannel(c, receiverOf(r, c));
        const auto t1 = Clock::now();
        {
            QWidget fresh;
            auto* freshRow = new QHBoxLayout(&fresh);
            for (const AXChannel& c : std::as_const(r.channels)) {
                auto* strip = new AXStrip(StripSize::normal, &fresh);
                strip->setChannel(c, receiverOf(r, c));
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
BENCHMARK(BM_PublishInPlaceAgainstRebuild)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return GuiBenchMain::run(argc, argv);
}
