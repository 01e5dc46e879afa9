/*
 * Builds a fixed coordination input, has the engine assign it once, and reduces the outcome to
 * text lines that can be compared by eye. input() expands a small table of groups into channels,
 * run() hands that one object to both the engine and planLines(), and planLines() looks results up
 * by channel id. The first letter of an id therefore carries the family from the input through to
 * the spacing summary. parserLines() is independent of the plan and only adds the frequency
 * readers' results at the end.
 */
#include "selfcheck/coordination/CoordRulesCheck.h"

#include "coordination/external/ExternalDevices.h"
#include "foundation/settings/DevTest.h"
#include "foundation/settings/SelfCheckTexts.h"
#include "selfcheck/SelfCheckTable.h"

#include <algorithm>
#include <map>
#include <random>

namespace CoordRulesCheck {

namespace {

struct CoordRulesGroup
{
    QChar letter;
    int count = 0;
    OtherSystemKind system;
    CoordTechnology technology;
    qint64 minKHz = 0;
    qint64 maxKHz = 0;
    CoordRule rule;
};

// The three ranges join without overlapping, sharing only their edge values (472400 and 476000).
// Each group has room for its spacing: six channels at 400 kHz need 5 × 400 = 2000 kHz of the 2400
// available, and three at 600 kHz need 1200 of 3600.
QList<CoordRulesGroup> coordRulesGroups(const SelfCheckFamilies& families)
{
    return {
        {u'd', 6, families.receivers, CoordTechnology::digital, 470000, 472400,
         CoordRule{QStringLiteral("d6000.LR"), 400, QStringLiteral("D6000 LR")}},
        {u'e', 3, families.networkReceivers, CoordTechnology::digital, 472400, 476000,
         CoordRule{QStringLiteral("ewdx.Standard"), 600, QStringLiteral("EW-DX")}},
        {u'p', 2, families.transmitters, CoordTechnology::analogFM, 476000, 480000, CoordRule::general()},
    };
}

} // namespace

CoordInput input(const SelfCheckFamilies& families)
{
    CoordInput in;
    for (const CoordRulesGroup& group : coordRulesGroups(families)) {
        for (int i = 0; i < group.count; ++i) {
            CoordChannel channel;
            // Ids count from 0 within each group, so they stay unique only while every group has
            // its own letter. The letter must remain a single character, because planLines() takes
            // exactly one as the family key.
            channel.id = QString(group.letter) + QString::number(i);
            channel.name = QString(group.letter.toUpper()) + QString::number(i);
            channel.system = group.system;
            channel.technology = group.technology;
            channel.tuningMinKHz = group.minKHz;
            channel.tuningMaxKHz = group.maxKHz;
            channel.stepKHz = 25;
            channel.writable = true;
            channel.rule = group.rule;
            in.channels.append(channel);
        }
    }
    CoordinatorSettings& settings = in.settings;
    settings.thresholdDBm = -85;
    settings.zadezavuGuardMHz = 0.5;
    settings.analogSpacingMHz = 0.4;
    settings.analogIMDSpacingMHz = 0.1;
    settings.imd5 = true;
    settings.digitalSpacingMHz = 0.4;
    settings.digitalIMDSpacingMHz = 0.1;
    settings.avoidTV = {};
    settings.d6000LinkDensity = false;
    settings.useLicenseZones = true;
    settings.timeBudget = 0.5;
    return in;
}

QStringList planLines(const CoordInput& input, const CoordOutcome& outcome)
{
    QList<std::pair<QString, qint64>> rows;
    for (const CoordChannel& channel : input.channels) {
        // A channel without an assignment gets no row, and so takes no part in the spacing figures
        // either.
        if (const auto it = outcome.assignment.constFind(channel.id); it != outcome.assignment.cend())
            rows.append({channel.id, *it});
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });

    QStringList lines;
    for (const auto& [id, kHz] : std::as_const(rows))
        lines << id + QLatin1Char(' ') + QString::number(kHz);

    std::map<QString, qint64> minima; // ordered: the keys come out sorted
    // Every pair is compared, not just neighbours, because the closest member of another family
    // need not be the adjacent row. With d0 at 470000, d1 at 470400 and e0 at 472600 the result is
    // dd=400 and de=2200, the 2600 from d0 to e0 being dropped.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        for (qsizetype j = i + 1; j < rows.size(); ++j) {
            // The rows are already sorted, so the lower frequency gives the first letter. Without
            // that order one pair of families could be split between two keys such as "de" and
            // "ed".
            const QString key = rows[i].first.left(1) + rows[j].first.left(1);
            const qint64 distance = std::abs(rows[i].second - rows[j].second);
            const auto [it, added] = minima.try_emplace(key, distance);
            if (!added)
                it->second = std::min(it->second, distance);
        }
    }
    QStringList spacing;
    for (const auto& [key, distance] : minima)
        spacing << key + QLatin1Char('=') + QString::number(distance);
    // With fewer than two assigned channels there is no pair, and the line ends after its label.
    lines << QStringLiteral("minSpacing ") + spacing.join(QLatin1Char(' '));

    // In input order: the checks table's own order would change from run to run.
    QStringList warnings;
    for (const CoordChannel& channel : input.channels) {
        const auto it = outcome.checks.constFind(channel.id);
        if (it != outcome.checks.cend() && !it->warnings.isEmpty())
            warnings << channel.id + QStringLiteral(": ") + SelfCheckTexts::list(it->warnings);
    }
    lines << QStringLiteral("warnings ") +
                 (warnings.isEmpty() ? QStringLiteral("none") : warnings.join(QStringLiteral("; ")));
    return lines;
}

QStringList parserLines()
{
    QStringList listed;
    for (const qint64 kHz :
         ExternalDevices::parseList(QStringLiteral("470.800, 471.200\n470,900\n472800\n473200000 abc 2.5")))
        listed << QString::number(kHz);
    QStringList single;
    for (const char* text : {"518.000 MHz", "518000", "518000000", "0.5", "7000"}) {
        const std::optional<qint64> kHz = ExternalDevices::parseKHz(QString::fromLatin1(text));
        // A refused text is reported as "nil", which keeps it distinct from a parsed 0.
        single << (kHz ? QString::number(*kHz) : QStringLiteral("nil"));
    }
    return {QStringLiteral("parseList [") + listed.join(QStringLiteral(", ")) + QLatin1Char(']'),
            QStringLiteral("parseKHz ") + SelfCheckTexts::list(single)};
}

void run(const QString& reportPath, const SelfCheckFamilies& families, FrequencyCoordinator::Random& rng,
         const std::function<void()>& quit)
{
    const CoordInput in = input(families);
    const CoordOutcome outcome = FrequencyCoordinator::run(in, rng);
    const QStringList lines = planLines(in, outcome) + parserLines();
    DevTest::finishReport(reportPath, lines.join(QLatin1Char('\n')), quit);
}

void registerIn(SelfCheckTable& table, const SelfCheckFamilies& families)
{
    // The families are copied into the callback, since it runs after the reference passed here may
    // have ended.
    table.add(kSwitch, [families](const ShellContext&, const SelfCheckLaunch& launch,
                                  const SelfCheckTable::Quit& quit) {
        std::random_device source;
        // Two 32-bit draws fill the 64-bit seed. The cast comes before the shift because shifting
        // a 32-bit value by 32 is undefined.
        FrequencyCoordinator::Random rng((quint64(source()) << 32) | source());
        run(launch.value, families, rng, quit);
    });
}

} // namespace CoordRulesCheck
