// One meter batch of the ULX-D page with 400 strips, as a 5 Hz meter stream
// brings them: new RF and audio levels for every channel of 100 ULXD4Q
// receivers shown by the strips the page keeps (placed once, each updated
// in place), next to the same values shown by 400 strips built anew in the
// same run. The counters give both times per batch and their ratio.

#include "GuiBenchMain.h"
#include "ShureStripBench.h"
#include "ui/families/ulxd/ULXStrip.h"

namespace {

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
    const auto r =
        ShureStripBench::rack<ULXDevice, ULXChannel>(100, QStringLiteral("10.1"), [](ULXChannel& c) {
            c.tx.type = QStringLiteral("ULXD2");
            c.groupChan = QStringLiteral("01,05");
        });
    const std::optional<ULXDevice> receiver = r.devices.first();
    ShureStripBench::inPlaceAgainstRebuild<ULXStrip>(state, r, ulxMeter,
                                                     [&receiver](const ULXChannel&) { return receiver; });
}
BENCHMARK(BM_MeterBatchInPlaceAgainstRebuild)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return GuiBenchMain::run(argc, argv);
}
