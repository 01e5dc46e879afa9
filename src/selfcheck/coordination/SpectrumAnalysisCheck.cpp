/*
 * Carries one synthetic scan through the whole chain of spectrum analysis and writes down what
 * each stage returns. lines() does the work in order: the scan is analysed against the own
 * carriers, the points that remain feed the coordinator's input, and that same input serves the
 * replacement suggestions and the backup searches. The region rules, the TV raster and the
 * analyser's protocol are then checked on fixed values that do not depend on the scan. The scan,
 * the carriers and the channels repeat the same frequencies, so a change to one has to be made in
 * the others. run() only passes the finished lines to the report.
 */
#include "selfcheck/coordination/SpectrumAnalysisCheck.h"

#include "coordination/analysers/RFExplorerProtocol.h"
#include "coordination/engine/FrequencyCoordinator.h"
#include "coordination/hub/HubBackupSearch.h"
#include "coordination/rfplanning/TVChannel.h"
#include "coordination/rules/RegionRules.h"
#include "coordination/scans/SpectrumAnalysis.h"
#include "foundation/settings/SelfCheckTexts.h"
#include "selfcheck/SelfCheckReport.h"
#include "selfcheck/SelfCheckTable.h"

#include <algorithm>
#include <cmath>

namespace SpectrumAnalysisCheck {

namespace {

// Used for the analysis, the hot points and the coordinator's settings alike, so all stages cut at
// the same level. The peaks' weakest edge is −70 dBm and the floor −100 dBm, so the threshold
// separates them clearly.
constexpr double kSpectrumThreshold = -85.0;
// Centre of the strongest peak in scan(), and also the frequency of the first carrier and of the
// channel to be replaced.
constexpr qint64 kReplacedKHz = 560875;
// Centre of the peak that matches no own carrier; the nearest one, 562450, is 650 kHz away.
constexpr qint64 kUnknownKHz = 563100;

QString kindName(ScanSignal::Kind kind)
{
    switch (kind) {
    case ScanSignal::Kind::own: return QStringLiteral("own");
    case ScanSignal::Kind::foreignOnOwn: return QStringLiteral("foreignOnOwn");
    case ScanSignal::Kind::unknown: break;
    }
    return QStringLiteral("unknown");
}

// A missing level prints as "-", so it cannot be mistaken for a measured 0 dBm.
QString carrierLevel(const MissingCarrier& m)
{
    return m.carrier.name + QLatin1Char(' ') +
           (m.levelDBm ? QString::asprintf("%.0f", *m.levelDBm) : QStringLiteral("-"));
}

CoordChannel spectrumChannel(const QString& id, OtherSystemKind system, CoordTechnology technology,
                             const QString& name, qint64 kHz, qint64 minKHz, qint64 maxKHz)
{
    CoordChannel c;
    c.id = id;
    c.system = system;
    c.technology = technology;
    c.name = name;
    c.currentKHz = kHz;
    c.tuningMinKHz = minKHz;
    c.tuningMaxKHz = maxKHz;
    c.stepKHz = 25;
    c.writable = true;
    c.rule = CoordRule::general();
    return c;
}

RFRegion spectrumRegion()
{
    const QList<RFRegion>& all = RegionRules::all();
    const auto it = std::find_if(all.cbegin(), all.cend(), [](const RFRegion& r) { return r.id == u"ee"; });
    // An id that is not in the list yields a default region, and the remaining lines are still
    // written.
    return it != all.cend() ? *it : RFRegion{};
}

QString khzList(const QList<qint64>& values)
{
    QStringList texts;
    for (const qint64 v : values)
        texts << QString::number(v);
    return QLatin1Char('[') + texts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

} // namespace

QList<ScanPoint> scan()
{
    const std::pair<qint64, double> peaks[] = {{560875, -40.0}, {557200, -50.0}, {563100, -60.0}};
    QList<ScanPoint> points;
    points.reserve(801);
    // Both ends are included: 20000 / 25 + 1 gives the 801 points reserved above. All three
    // centres are multiples of 25, so each peak's exact top is sampled.
    for (qint64 kHz = 550000; kHz <= 570000; kHz += 25) {
        double level = -100.0;
        for (const auto& [centre, top] : peaks) {
            const qint64 off = std::abs(kHz - centre);
            // The point 50 kHz from the first centre gets −40 − 5 = −45 dBm, the one at 100 kHz
            // −50, and the one at 125 kHz stays at the floor. The centres are at least 2225 kHz
            // apart, so the slopes never meet.
            if (off <= 100)
                level = std::max(level, top - double(off) / 10.0);
        }
        points.append({kHz, level});
    }
    return points;
}

QList<ForeignCarrier> carriers(const SelfCheckFamilies& families)
{
    const OtherSystemKind system = families.transmitters;
    return {{QStringLiteral("iem1"), system, QStringLiteral("IEM1"), 560875, true},
            {QStringLiteral("iem2"), system, QStringLiteral("IEM2"), 557200, false},
            {QStringLiteral("iem3"), system, QStringLiteral("IEM3"), 562450, true}};
}

// Takes its own copy of the bytes, because skipped stretches are cut from the front until a real
// frame comes first.
QString sweepText(QByteArray bytes)
{
    while (const std::optional<RFExplorerProtocol::Sweep> sweep = RFExplorerProtocol::parseSweep(bytes)) {
        if (sweep->kind == RFExplorerProtocol::Sweep::Kind::skip) {
            // At least one byte goes each time, so the loop advances even if the reader reports a
            // skip of zero length.
            bytes.remove(0, std::max<qsizetype>(sweep->bytes, 1));
            continue;
        }
        const QList<double>& levels = sweep->levels;
        // The placeholders are filled from the lowest number up, so the order of the arg() calls
        // has to follow the text. A frame without levels prints 0 for both ends, as first() and
        // last() need a non-empty list. "used" counts the final frame only, not what was skipped
        // before it.
        return QStringLiteral("%1 pts first %2 last %3 used %4")
            .arg(levels.size())
            .arg(SelfCheckTexts::number(levels.isEmpty() ? 0.0 : levels.first()),
                 SelfCheckTexts::number(levels.isEmpty() ? 0.0 : levels.last()))
            .arg(sweep->bytes);
    }
    return QStringLiteral("nil");
}

QStringList lines(const SelfCheckFamilies& families)
{
    QStringList out;
    const QList<ScanPoint> points = scan();
    const QList<ForeignCarrier> own = carriers(families);
    const ScanAnalysis analysis = SpectrumAnalysis::analyze(points, kSpectrumThreshold, own);

    for (const ScanSignal& s : analysis.signalList) {
        QStringList names;
        for (const ForeignCarrier& c : s.carriers)
            names << c.name;
        out << QString::asprintf("%.3f %.0f dBm ", s.peakMHz, s.peakDBm) + kindName(s.kind) +
                   QLatin1Char(' ') + names.join(QLatin1Char(','));
    }
    for (const MissingCarrier& m : analysis.missing)
        out << QStringLiteral("missing ") + carrierLevel(m);
    for (const MissingCarrier& m : analysis.weak)
        out << QStringLiteral("weak ") + carrierLevel(m);

    const QList<ScanPoint> hot = FrequencyCoordinator::hotPoints({points}, kSpectrumThreshold);
    const QList<ScanPoint> left = SpectrumAnalysis::withoutOwnSignals(hot, analysis);
    // The 200 kHz window takes in the whole peak, which reaches 100 kHz to either side, and stays
    // far from the next one at 557200. The flag is also true when no points are left at all.
    const bool ownRemoved = std::none_of(
        left.cbegin(), left.cend(), [](const ScanPoint& p) { return std::abs(p.kHz - kReplacedKHz) < 200; });
    out << QStringLiteral("hot %1 → coordinator %2 (own removed: %3)")
               .arg(hot.size())
               .arg(left.size())
               .arg(SelfCheckTexts::flag(ownRemoved));

    QStringList excluded;
    for (const auto& [low, high] : analysis.exclusions())
        excluded << QString::asprintf("%.3f–%.3f", low, high);
    out << QStringLiteral("exclusions ") + SelfCheckTexts::list(excluded);

    // These channels share names and frequencies with the carriers but have ids of their own, and
    // the plan below is keyed by those ids. The scan ends at 570000, so the upper part of their
    // 554200 to 625800 range has no measured points.
    const CoordChannel replaced =
        spectrumChannel(QStringLiteral("psm/1"), families.transmitters, CoordTechnology::analogFM,
                        own[0].name, 560875, 554200, 625800);
    const CoordChannel second =
        spectrumChannel(QStringLiteral("psm/2"), families.transmitters, CoordTechnology::analogFM,
                        own[1].name, 557200, 554200, 625800);
    const CoordChannel digital =
        spectrumChannel(QStringLiteral("ew/1"), families.networkReceivers, CoordTechnology::digital,
                        QStringLiteral("MIC1"), 470200, 470200, 526000);
    const CoordPlan plan{{replaced.id, 560875}, {second.id, 557200}, {digital.id, 470200}};
    const RFRegion region = spectrumRegion();
    CoordInput input;
    input.channels = {replaced, second, digital};
    input.exclusions = RegionRules::coordExclusions(region);
    // Takes the points left after the own signals were removed. With `hot` in its place, the
    // points handed to the coordinator would be the ones from before that removal.
    input.hot = left;
    input.settings.thresholdDBm = kSpectrumThreshold;
    input.settings.zadezavuGuardMHz = 0.5;
    input.settings.analogSpacingMHz = 0.4;
    input.settings.analogIMDSpacingMHz = 0.1;
    input.settings.imd5 = true;
    input.settings.digitalSpacingMHz = 0.4;
    input.settings.digitalIMDSpacingMHz = 0.1;
    input.settings.avoidTV = {};
    input.settings.d6000LinkDensity = false;
    input.settings.useLicenseZones = true;
    input.settings.timeBudget = 1.0;

    const QList<CoordSuggestion> suggestions = FrequencyCoordinator::suggestions(replaced, plan, input, 4);
    QStringList offered;
    for (const CoordSuggestion& s : suggestions)
        offered << QStringLiteral("%1 (%2)").arg(s.kHz).arg(s.roomKHz);
    out << QStringLiteral("replace ") + replaced.name + QStringLiteral(": ") +
               offered.join(QStringLiteral(", "));

    const QList<qint64> psmBackups = HubBackupSearch::familySearch(replaced, 2, plan, input, {}, {});
    // The first family's backups are passed to the second search as carriers already taken, so the
    // two searches cannot change places. Each is paired with `replaced`, the channel it was found
    // for.
    QList<FrequencyCoordinator::ExtraCarrier> taken;
    for (const qint64 kHz : psmBackups)
        taken.append({kHz, replaced});
    const QList<qint64> digitalBackups = HubBackupSearch::familySearch(digital, 2, plan, input, {}, taken);
    QStringList fits;
    for (qsizetype i = 0; i < psmBackups.size(); ++i) {
        QList<FrequencyCoordinator::ExtraCarrier> others = taken;
        // `taken` has the same order as psmBackups, so index i is the backup being tested. It must
        // be left out, or it would be measured against itself at a distance of 0. Only this
        // family's backups are tested again; the digital ones are just listed.
        others.removeAt(i);
        const FrequencyCoordinator::State st = FrequencyCoordinator::state(plan, input, std::nullopt, others);
        fits << SelfCheckTexts::flag(FrequencyCoordinator::room(psmBackups[i], replaced, st, input) >= 0);
    }
    out << QStringLiteral("backups PSM ") + khzList(psmBackups) + QStringLiteral(" EW-DX ") +
               khzList(digitalBackups) + QStringLiteral(" fits [") + fits.join(QStringLiteral(", ")) +
               QLatin1Char(']');

    // The raster is asked in MHz, while the region rules below take kHz. A frequency without a TV
    // channel prints as 0.
    const std::optional<TVChannel> tv = TVChannel::at(600.0);
    out << QStringLiteral("EE forbidden 694–703? %1 600 MHz licence? %2 TV at 600: %3")
               .arg(SelfCheckTexts::flag(RegionRules::rule(region, 700000).forbidden),
                    SelfCheckTexts::flag(RegionRules::rule(region, 600000).licence))
               .arg(tv ? tv->number : 0);

    // Also true when there are no suggestions, so this flag has to be read together with the
    // "replace" line.
    const bool avoided = std::none_of(suggestions.cbegin(), suggestions.cend(), [](const CoordSuggestion& s) {
        return std::abs(s.kHz - kUnknownKHz) < 100;
    });
    out << QStringLiteral("unknown 563.1 avoided by suggestions: ") + SelfCheckTexts::flag(avoided);

    const QByteArray command = RFExplorerProtocol::rangeCommand(470000, 700000);
    // The second byte is read as unsigned, since a plain char may be signed and would then print
    // values above 127 as negative. The text starts at the third byte, and a shorter command gives
    // an empty text.
    out << QStringLiteral("rfe cmd len %1 byte1 %2 text ")
                   .arg(command.size())
                   .arg(command.size() > 1 ? int(static_cast<unsigned char>(command[1])) : 0) +
               QString::fromUtf8(command.mid(2));

    // The buffer holds stray text ahead of the first '#' and two lines in one piece, so the reader
    // has to find its own start and go past the model line.
    const std::optional<RFExplorerProtocol::Config> config = RFExplorerProtocol::parseConfig(
        QByteArrayLiteral("junk#C2-M:003,255,01.12\r\n"
                          "#C2-F:0470000,0002053,-010,-120,0112,0,000,0000240,0960000,0350000\r\n"));
    out << (config ? QStringLiteral("rfe cfg %1 %2–%3 pts %4")
                         .arg(config->model)
                         .arg(config->minKHz)
                         .arg(config->maxKHz)
                         .arg(config->points)
                   : QStringLiteral("rfe cfg nil"));

    // The first buffer has a 00 byte in front of its dollar sign (24 hex), which makes the reader
    // deal with a frame that does not start at the beginning.
    const std::pair<const char*, QByteArray> sweeps[] = {
        {"$S", QByteArray::fromHex("002453035064F00D0A")},
        {"$z", QByteArray::fromHex("247A00023CC8")},
        {"$s", QByteArray::fromHex("247300") + QByteArray(16, char(0xAA))},
    };
    for (const auto& [label, bytes] : sweeps)
        out << QStringLiteral("rfe ") + QLatin1String(label) + QStringLiteral(": ") + sweepText(bytes);
    return out;
}

void run(const QString& reportPath, const SelfCheckFamilies& families, const std::function<void()>& quit)
{
    SelfCheckLines report;
    for (const QString& line : lines(families))
        report.append(line);
    report.finish(reportPath, quit);
}

void registerIn(SelfCheckTable& table, const SelfCheckFamilies& families)
{
    // The families are copied, as the callback is called after this function has returned.
    table.add(kSwitch, [families](const ShellContext&, const SelfCheckLaunch& launch,
                                  const SelfCheckTable::Quit& quit) { run(launch.value, families, quit); });
}

} // namespace SpectrumAnalysisCheck
