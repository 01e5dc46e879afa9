#pragma once

// The fixture of the Shure receiver strip benchmarks: a rack of connected
// four-channel receivers, and one publication shown by the strips a page
// keeps (placed once, each updated in place) next to the same values shown
// by strips built anew in the same run. The counters give both times per
// publication and their ratio.

#include "foundation/kit/StripStyle.h"
#include "ui/families/shure/ShureStripGrid.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QList>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <chrono>
#include <optional>

namespace ShureStripBench {

template<class Device, class Channel> struct Receivers
{
    QList<Device> devices;
    QList<Channel> channels;
};

/// `count` connected receivers "<subnet>.<n / 200>.<n % 200>" named "Rack n",
/// heard now; `fill(channel)` gives each channel what its family reports.
template<class Device, class Channel, class Fill>
Receivers<Device, Channel> rack(int count, const QString& subnet, Fill fill)
{
    Receivers<Device, Channel> r;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (int n = 1; n <= count; ++n) {
        Device d(subnet + QStringLiteral(".%1.%2").arg(n / 200).arg(n % 200), 4);
        d.deviceName = QStringLiteral("Rack %1").arg(n);
        d.connected = true;
        d.lastSeen = now;
        for (Channel& c : d.channels) {
            c.tx.batteryPercent = 80;
            c.tx.batteryMinutes = 125;
            c.frequencyKHz = 470000 + n * 1000 + c.index * 250;
            fill(c);
            r.channels.append(c);
        }
        r.devices.append(d);
    }
    return r;
}

/// The receiver of a channel in the rack, looked up as a page does.
template<class Device, class Channel>
std::optional<Device> receiverOf(const Receivers<Device, Channel>& r, const Channel& c)
{
    for (const Device& d : r.devices)
        if (d.id == c.deviceId)
            return d;
    return std::nullopt;
}

/// Times one publication per iteration: `meter(channels, step)` gives the
/// new values, `receiver(channel)` the receiver a strip is handed.
template<class Strip, class Device, class Channel, class Meter, class Receiver>
void inPlaceAgainstRebuild(benchmark::State& state, Receivers<Device, Channel> r, Meter meter,
                           Receiver receiver)
{
    QWidget page;
    auto* row = new QHBoxLayout(&page);
    ShureStripGrid<Strip> kept(row, [&page](const QString&) { return new Strip(StripSize::normal, &page); });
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
        for (const Channel& c : std::as_const(r.channels))
            kept.strip(c.id)->setChannel(c, receiver(c));
        const auto t1 = Clock::now();
        {
            QWidget fresh;
            auto* freshRow = new QHBoxLayout(&fresh);
            for (const Channel& c : std::as_const(r.channels)) {
                auto* strip = new Strip(StripSize::normal, &fresh);
                strip->setChannel(c, receiver(c));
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

} // namespace ShureStripBench
