/*
 * Tests the coordination report twice over: as a whole, from a seeded run written to a file, and
 * as the plan lines built from a hand-made outcome. The seeded run is judged by band, raster,
 * order and spacing, so it holds for another valid plan too. The hand-made outcome fixes what a
 * random plan rarely shows, such as equal frequencies, a row without a frequency and an empty
 * outcome.
 */
#include "platform/UserDefaults.h"
#include "selfcheck/coordination/CoordRulesCheck.h"
#include "support/ManualClock.h"
#include "support/TestProfile.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

// The three families give the rows their letters d, p and e. Both tests use this one set, so the
// ranges and spacings below belong to it.
const SelfCheckFamilies kCoordRulesFamilies{OtherSystemKind::d6000, OtherSystemKind::psm1000,
                                            OtherSystemKind::ewdx};

} // namespace

/// The coordination-rules report: the rows and the four lines after them.
class TestCoordRulesCheck : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        // The report carries translated warning texts, so the language is fixed before any of them
        // is made.
        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("en"));
    }
    void cleanup() { m_profile.reset(); }

    // The rows differ with the seed: judged by the rules, never by frequency.
    void aSeededRunReportsAPlanMeetingTheRules()
    {
        ScopedManualClock clock;
        const QString path = m_profile->path() + QStringLiteral("/coord.txt");
        FrequencyCoordinator::Random rng(11);
        int quits = 0;
        CoordRulesCheck::run(path, kCoordRulesFamilies, rng, [&quits] { ++quits; });
        // The quit has come by the time run() returns; the clock is not advanced in this test.
        QCOMPARE(quits, 1);

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString report = QString::fromUtf8(file.readAll());
        QVERIFY(!report.endsWith(u'\n'));
        const QStringList lines = report.split(u'\n');
        // Eleven rows and four closing lines. As the text has no final line feed, split() adds no
        // empty entry.
        QCOMPARE(lines.size(), 15);

        // Lowest and highest kHz for each row letter, both included. Neighbours share an edge, so
        // 472400 is valid for a d row and for an e row.
        const QHash<QChar, std::pair<qint64, qint64>> ranges{
            {u'd', {470000, 472400}}, {u'e', {472400, 476000}}, {u'p', {476000, 480000}}};
        static const QRegularExpression row(QStringLiteral("^([dep])[0-9] ([0-9]+)$"));
        qint64 previous = 0;
        for (const QString& line : lines.first(11)) {
            const QRegularExpressionMatch m = row.match(line);
            QVERIFY2(m.hasMatch(), qPrintable(line));
            const qint64 kHz = m.captured(2).toLongLong();
            const auto [lo, hi] = ranges.value(m.captured(1).at(0));
            // In range, on the 25 kHz raster and not below the row before. 470425 passes (18817 ×
            // 25), 470410 does not; two equal rows in a sequence are allowed.
            QVERIFY2(kHz >= lo && kHz <= hi && kHz % 25 == 0 && kHz >= previous, qPrintable(line));
            previous = kHz;
        }
        QVERIFY(lines[11].startsWith(QStringLiteral("minSpacing ")));
        // Least distance in kHz for each pair of families: 600 as soon as an e row takes part, 400
        // otherwise.
        const QHash<QString, qint64> least{{"dd", 400}, {"dp", 400}, {"pp", 400},
                                           {"de", 600}, {"ee", 600}, {"ep", 600}};
        // "minSpacing " is 11 characters long, so mid(11) starts at the first pair. Six entries
        // follow, like "dd=400".
        const QStringList entries = lines[11].mid(11).split(u' ');
        QCOMPARE(entries.size(), 6);
        for (const QString& entry : entries) {
            const QStringList keyed = entry.split(u'=');
            QVERIFY2(keyed.size() == 2 && least.contains(keyed[0]), qPrintable(entry));
            QVERIFY2(keyed[1].toLongLong() >= least.value(keyed[0]), qPrintable(entry));
        }
        QCOMPARE(lines[12], QStringLiteral("warnings none"));
        QCOMPARE(lines[13], QStringLiteral("parseList [470800, 471200, 470900, 472800, 473200]"));
        // The report shows an input that is no frequency as "nil" and keeps its place in the list.
        QCOMPARE(lines[14],
                 QStringLiteral("parseKHz [\"518000\", \"518000\", \"518000\", \"nil\", \"nil\"]"));
    }

    void planLinesKeepInputOrderAmongEqualsAndInTheWarnings()
    {
        const CoordInput input = CoordRulesCheck::input(kCoordRulesFamilies);
        CoordOutcome outcome;
        // e0 and d0 share 470400 and e0 is inserted first, yet d0 must come first in the result,
        // because ties follow the order of the input rows.
        outcome.assignment = {{"e0", 470400}, {"d0", 470400}, {"d1", 470000}};
        outcome.checks.insert("e0", CoordRowCheck{470400, -200, {"first", "second"}});
        outcome.checks.insert("d0", CoordRowCheck{470400, 0, {}});
        // d2 has no assigned frequency: it gets no row line and takes no part in the spacing, but
        // its warning is still listed.
        outcome.checks.insert("d2",
                              CoordRowCheck{std::nullopt, std::nullopt, {"No suitable frequency found"}});
        // dd is 470400 - 470000 = 400. For de the nearest pair counts: d0 and e0 are equal, so it
        // is 0 and not the 400 from d1. d0 has an empty warning list and is left out of the
        // warnings.
        QCOMPARE(
            CoordRulesCheck::planLines(input, outcome),
            (QStringList{"d1 470000", "d0 470400", "e0 470400", "minSpacing dd=400 de=0",
                         "warnings d2: [\"No suitable frequency found\"]; e0: [\"first\", \"second\"]"}));

        // With nothing assigned the spacing line keeps its label and closing space, and the
        // warnings line says "none".
        QCOMPARE(CoordRulesCheck::planLines(input, {}), (QStringList{"minSpacing ", "warnings none"}));
    }
};

QTEST_MAIN(TestCoordRulesCheck)
#include "tst_coordrulescheck.moc"
