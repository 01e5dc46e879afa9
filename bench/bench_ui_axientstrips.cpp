// One publication of the Axient page with 200 strips: new meter values for
// every channel of 50 AD4Q receivers shown by the strips the page keeps
// (placed once, each strip updated in place), next to the same values
// shown by 200 strips built anew in the same run. The counters give
// both times per publication and their ratio.

#include "GuiBenchMain.h"
#include "ShureStripBench.h"
#include "ui/families/axient/AXStrip.h"

namespace {

using AxientRack = ShureStripBench::Receivers<AXDevice, AXChannel>;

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

void BM_PublishInPlaceAgainstRebuild(benchmark::State& state)
{
    const AxientRack r =
        ShureStripBench::rack<AXDevice, AXChannel>(50, QStringLiteral("10.0"), [](AXChannel& c) {
            c.tx.model = QStringLiteral("ADX2");
            c.antennas = QStringLiteral("BBXR");
        });
    ShureStripBench::inPlaceAgainstRebuild<AXStrip>(
        state, r, meter, [&r](const AXChannel& c) { return ShureStripBench::receiverOf(r, c); });
}
BENCHMARK(BM_PublishInPlaceAgainstRebuild)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return GuiBenchMain::run(argc, argv);
}
