// Framing a 64 KiB burst of Shure line messages: what one read of a meter
// stream or a full poll delivers at once. The baselines in the same run are
// a single scan over the same text that copies nothing out, and the same
// framing erasing the consumed text after every message.

#include "links/shure/common/PSMParse.h"

#include <benchmark/benchmark.h>

namespace {

const QString& burst()
{
    static const QString text = []() -> QString {
        QString t;
        int i = 0;
        while (t.size() < 65536 - 64) {
            t += (i % 10 == 0) ? QStringLiteral("< REP %1 CHAN_NAME {Vocal %2} >\r\n").arg(1 + i % 2).arg(i)
                               : QStringLiteral("< SAMPLE %1 AUDIO_IN_LVL_L %2 >").arg(1 + i % 2).arg(i * 37);
            ++i;
        }
        return t + QStringLiteral("< REP 2 FREQ"); // an unfinished message stays behind
    }();
    return text;
}

void extractBurst(benchmark::State& state)
{
    for (auto _ : state) {
        QString buffer = burst();
        const QStringList messages = PSMParse::extract(buffer);
        benchmark::DoNotOptimize(messages.size());
    }
    state.SetBytesProcessed(state.iterations() * burst().size() * qsizetype(sizeof(QChar)));
}
BENCHMARK(extractBurst);

// Baseline: one pass that finds every bracket and copies nothing out.
void scanBurst(benchmark::State& state)
{
    for (auto _ : state) {
        QString buffer = burst();
        buffer.detach();
        qsizetype brackets = 0;
        for (qsizetype at = buffer.indexOf(u'<'); at >= 0; at = buffer.indexOf(u'<', at + 1))
            brackets += buffer.indexOf(u'>', at) >= 0;
        benchmark::DoNotOptimize(brackets);
    }
    state.SetBytesProcessed(state.iterations() * burst().size() * qsizetype(sizeof(QChar)));
}
BENCHMARK(scanBurst);

// Baseline: the same framing, erasing the consumed text after each message.
void extractErasingEachMessage(benchmark::State& state)
{
    for (auto _ : state) {
        QString buffer = burst();
        QStringList messages;
        for (;;) {
            const qsizetype open = buffer.indexOf(u'<');
            if (open < 0) {
                buffer.clear();
                break;
            }
            const qsizetype close = buffer.indexOf(u'>', open + 1);
            if (close < 0) {
                buffer.remove(0, open);
                break;
            }
            messages.append(buffer.mid(open + 1, close - open - 1));
            buffer.remove(0, close + 1);
        }
        benchmark::DoNotOptimize(messages.size());
    }
    state.SetBytesProcessed(state.iterations() * burst().size() * qsizetype(sizeof(QChar)));
}
BENCHMARK(extractErasingEachMessage);

void parseBurst(benchmark::State& state)
{
    QString buffer = burst();
    const QStringList messages = PSMParse::extract(buffer);
    for (auto _ : state) {
        qsizetype parsed = 0;
        for (const QString& m : messages)
            parsed += PSMParse::message(m).has_value();
        benchmark::DoNotOptimize(parsed);
    }
    state.SetItemsProcessed(state.iterations() * messages.size());
}
BENCHMARK(parseBurst);

} // namespace

BENCHMARK_MAIN();
