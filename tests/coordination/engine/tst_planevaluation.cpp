/*
 * Runs the coordination engine on whole plans and compares the margins, warning texts, products,
 * marks and suggestions it returns with expected values. Small cases carry numbers worked out by
 * hand; larger ones recompute the answer plainly from the written product list or the candidate
 * list, or take it from EvaluationBaseline. Each case builds a CoordInput and a CoordPlan joined
 * by channel id, and a channel missing from the plan has no frequency. Warnings are compared as
 * text, so the language kept in UserDefaults is shared state that must be set before a plan is
 * evaluated. Random cases use fixed seeds, so the order of the draws is part of the test data.
 */
#include "../../../bench/CoordinationShows.h"
#include "../../../bench/EvaluationBaseline.h"
#include "coordination/engine/FrequencyCoordinator.h"
#include "coordination/engine/PlanEvaluation.h"
#include "platform/UserDefaults.h"
#include "support/CoordinationTestShows.h"
#include "support/TestProfile.h"

#include <QTest>
#include <algorithm>
#include <limits>
#include <random>
#include <set>

namespace FC = FrequencyCoordinator;

namespace {

// Must run before the evaluation whose warnings are compared, since expected texts differ between
// "en" and "et" in wording and in decimal sign (0.300 against 0,300).
void setLanguage(const QString& lang)
{
    UserDefaults::standard().set(QStringLiteral("language"), lang);
}

// The default range of 470000 to 700000 kHz is wide enough that most tests get no tuning range
// warning. Without `current` the channel has no current frequency; tests that use it as a target
// must pass one.
CoordChannel planChan(const QString& id, CoordTechnology tech, qint64 lo = 470000, qint64 hi = 700000,
                      std::optional<qint64> current = {})
{
    return CoordinationTestShows::chan(id, tech, lo, hi, current);
}

/// A crowded plan: in-ear transmitters and receivers of two families, each
/// on some frequency of its range (conflicts and all), with a hot point and
/// an exclusion.
CoordInput crowdedPlan(quint64 seed, bool imd5, CoordPlan& plan)
{
    // One generator feeds both the ranges and the planned frequencies, two draws per channel.
    // Adding or moving a draw changes every later channel, and so the plan a seed stands for.
    std::mt19937_64 g(seed);
    auto pick = [&g](qint64 lo, qint64 hi) { return std::uniform_int_distribution<qint64>(lo, hi)(g); };
    CoordInput in;
    in.settings.imd5 = imd5;
    in.settings.digitalIMDSpacingMHz = 0.05;
    for (int i = 0; i < 14; ++i) {
        const bool analog = i % 2 == 0;
        // Lower ends fall on 600000, 600500 ... 605000, so the 12 MHz ranges all overlap between
        // 605000 and 612000 and the channels crowd each other.
        const qint64 lo = 600000 + pick(0, 10) * 500;
        auto c = planChan(QStringLiteral("c%1").arg(i),
                          analog ? CoordTechnology::analogFM : CoordTechnology::digital, lo, lo + 12000,
                          lo + 6000);
        // Odd channels take turns between two families: 1, 5, 9 and 13 get the first, 3, 7 and 11
        // the second. Tests that pick a channel by index depend on this pattern and on even ones
        // being in-ear transmitters.
        if (!analog)
            c.rule = CoordRule{i % 4 == 1 ? QStringLiteral("d6000.LD") : QStringLiteral("ewdx.LD"), 200, {}};
        in.channels << c;
        // The largest draw is 480 * 25 = 12000, so the frequency stays inside the channel's own
        // range, both ends included.
        plan.insert(c.id, lo + pick(0, 480) * 25);
    }
    // 606000 and the exclusion below lie in the part all ranges share, so they bear on the
    // candidates of every channel.
    in.hot << ScanPoint{606000, -60};
    in.exclusions << CoordExclusion{609000, 609400, "x", CoordExclusionKind::manual};
    return in;
}

/// The shows the coordinator is tested on, by name, for a seed.
CoordInput namedShow(const QString& name, quint64 seed)
{
    // The seed changes only the two random shows. The other three are the same for every seed, and
    // there only the plan laid over them varies.
    if (name == QLatin1String("crowded"))
        return CoordinationTestShows::crowded(12, 20);
    if (name == QLatin1String("random mixed"))
        return CoordinationTestShows::randomShow(seed, 8, 24);
    if (name == QLatin1String("a quarter analogue"))
        return CoordinationShows::show(72);
    if (name == QLatin1String("random in-ear"))
        return CoordinationTestShows::randomInEarShow(seed, 40, 0, 478000);
    // Reached by "all analogue", and by any name not matched above, so a new show needs a branch
    // of its own before this line.
    return CoordinationShows::inEarShow(44);
}

/// A random plan of a show: each channel somewhere on the raster of
/// `step` kHz from `offset` within 2 MHz of its tuning range; one in twenty
/// left without a frequency and one in twenty on the frequency of the
/// channel before.
CoordPlan randomPlan(const CoordInput& in, quint64 seed, qint64 step, qint64 offset)
{
    std::mt19937_64 g(seed);
    auto pick = [&g](qint64 lo, qint64 hi) { return std::uniform_int_distribution<qint64>(lo, hi)(g); };
    CoordPlan plan;
    std::optional<qint64> previous;
    for (const CoordChannel& c : in.channels) {
        // Drawn for every channel, even one that ends up skipped. 0 leaves the channel out and 1
        // repeats the last frequency; a 1 with nothing planned yet falls through to an ordinary
        // draw.
        const qint64 roll = pick(0, 19);
        if (roll == 0)
            continue;
        qint64 f = 0;
        if (roll == 1 && previous) {
            f = *previous;
        } else {
            // Rounds up to the first raster point not below the range's lower end less 2000. For
            // 470000 with step 10 and offset 3: (470000 - 2000 - 3 + 9) / 10 = 46800, which gives
            // 468003. The division truncates, so this is a true round-up only for positive values.
            const qint64 lo = (c.tuningMinKHz - 2000 - offset + step - 1) / step;
            // Rounds down in the same way: for 700000 it is (702000 - 3) / 10 = 70199, which gives
            // 701993. The extra 2000 on both sides lets some channels land outside their tuning
            // range, so that check is exercised too.
            const qint64 hi = (c.tuningMaxKHz + 2000 - offset) / step;
            f = offset + step * pick(lo, hi);
        }
        plan.insert(c.id, f);
        // Set after a repeat as well, so a run of channels can share one frequency. A skipped
        // channel leaves it alone, so "the channel before" means the last one that was planned.
        previous = f;
    }
    return plan;
}

/// The evaluation of the engine, each way it finds the products, against
/// the one kept beside the benchmarks: the same checks, products in the
/// same order and marks.
void compareWithTheKeptEvaluation(const CoordPlan& plan, const CoordInput& in)
{
    using FC::detail::ProductSurvey;
    // Evaluated once, because the reference does not depend on the way. It has to outlive the
    // loop: `keptProducts` refers into it.
    const FC::Evaluation kept = EvaluationBaseline::evaluate(plan, in);
    const QList<IMDProduct>& keptProducts = kept.products.list();
    for (const ProductSurvey way :
         {ProductSurvey::cheaper, ProductSurvey::everyProduct, ProductSurvey::onRaster}) {
        // The way is a choice of method only, so all three must give equal results. Its number
        // goes into the failure texts, as nothing else tells the three passes apart.
        const FC::Evaluation got = FC::detail::evaluate(plan, in, way);
        const QString how = QStringLiteral(" (way %1)").arg(int(way));
        // The loop below walks the kept rows only, so a surplus row from the engine is caught
        // here. A missing one would also show up there, as value() gives a default check for an
        // unknown key.
        QCOMPARE(got.checks.size(), kept.checks.size());
        for (auto it = kept.checks.cbegin(); it != kept.checks.cend(); ++it) {
            const CoordRowCheck check = got.checks.value(it.key());
            // -99999 in the message stands for a check without a margin; it plays no part in the
            // comparison.
            QVERIFY2(check == it.value(),
                     qPrintable(it.key() + how + QStringLiteral(": ") +
                                QString::number(check.marginKHz.value_or(-99999)) + QLatin1Char(' ') +
                                check.warnings.join(QStringLiteral("; ")) + QStringLiteral(" | kept: ") +
                                QString::number(it.value().marginKHz.value_or(-99999)) + QLatin1Char(' ') +
                                it.value().warnings.join(QStringLiteral("; "))));
        }
        QVERIFY2(got.marks == kept.marks, qPrintable(QStringLiteral("marks") + how));
        // The count is asked before list() is called and the list's own length is compared after
        // it, so the two must agree with the reference separately.
        QCOMPARE(got.products.size(), kept.products.size());
        const QList<IMDProduct>& products = got.products.list();
        QCOMPARE(products.size(), keptProducts.size());
        // This form of std::mismatch has no end for the second list and would read past it if that
        // were shorter. The size comparison above returns on a difference, which rules that out.
        const auto [ours, theirs] = std::mismatch(products.cbegin(), products.cend(), keptProducts.cbegin());
        // Only the first difference is reported. `theirs` can be read here because both lists have
        // the same length and `ours` is not at the end.
        if (ours != products.cend())
            QFAIL(qPrintable(QStringLiteral("product %1: %2 kHz %3 against %4 kHz %5")
                                 .arg(ours - products.cbegin())
                                 .arg(ours->kHz)
                                 .arg(ours->formula)
                                 .arg(theirs->kHz)
                                 .arg(theirs->formula) +
                             how));
    }
}

} // namespace

// Each private slot is a test, and a slot named with `_data` supplies the rows for the one it is
// named after. init() and cleanup() run around every single row, so a language chosen by one row
// does not reach the next.
class TestPlanEvaluation : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;

private Q_SLOTS:
    // The language is written only after the row's profile exists, and a test wanting Estonian
    // overrides it at its start.
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        setLanguage(QStringLiteral("en"));
    }
    // Ends the profile before the next init(). Left to the assignment there, the new profile would
    // be built while the old one was still alive.
    void cleanup() { m_profile.reset(); }

    // A channel without a frequency gets a row with neither frequency nor margin and one warning.
    // It also counts for nothing against the other channel.
    void channelWithoutFrequencyAndLoneChannel()
    {
        CoordInput in;
        in.channels << planChan("a", CoordTechnology::digital) << planChan("b", CoordTechnology::analogFM);
        const auto ev = FC::evaluate({{"b", 600000}}, in);
        QCOMPARE(ev.checks.value("a"),
                 (CoordRowCheck{std::nullopt, std::nullopt, {"No suitable frequency found"}}));
        // 5000 is the margin of a carrier with nothing near it: the value is capped, not
        // unlimited. One analogue carrier makes no products either, as each needs at least two.
        QCOMPARE(ev.checks.value("b"), (CoordRowCheck{600000, 5000, {}}));
        QVERIFY(ev.products.isEmpty());
    }

    // 470100 breaks three rules at once: it is below 500000 for the device and for the licence,
    // and inside TV channel 21 (470 to 478 MHz).
    void rangeLicenceAndTVChecks()
    {
        CoordInput in;
        in.channels << planChan("a", CoordTechnology::digital, 500000, 600000);
        in.allowed << KHzRange{500000, 520000};
        in.settings.avoidTV = {21};
        const auto ev = FC::evaluate({{"a", 470100}}, in);
        // The margin is a flat -1 even though the carrier is 29900 kHz below its range: these
        // checks do not measure how far off it is, and several failures do not add up.
        QCOMPARE(ev.checks.value("a").marginKHz, -1);
        QCOMPARE(ev.checks.value("a").warnings,
                 (QStringList{"Outside the device tuning range", "Outside the allowed licence zone",
                              "TV channel 21 is on the avoid list"}));
    }

    // Covers the translated sentence and the decimal sign of the language, a point in one row and
    // a comma in the other.
    void spacingConflict_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("warningOfA");
        QTest::newRow("en") << "en"
                            << "Too close: Shure PSM 1000 IEM B (0.300 MHz, 0.400 needed)";
        QTest::newRow("et") << "et"
                            << "Liiga lähedal: Shure PSM 1000 IEM B (0,300 MHz, vaja 0,400)";
    }
    // The carriers are 300 kHz apart where 400 are needed, so both get 300 - 400 = -100 and each
    // warning names the other channel. The nearest third-order products, 599700 and 600600, are
    // 300 away from any carrier and add no warning.
    void spacingConflict()
    {
        QFETCH(QString, lang);
        QFETCH(QString, warningOfA);
        setLanguage(lang);
        CoordInput in;
        in.settings.imd5 = false;
        auto a = planChan("psm1000/a", CoordTechnology::analogFM);
        auto b = planChan("psm1000/b", CoordTechnology::analogFM);
        a.name = "IEM A";
        b.name = "IEM B";
        in.channels << a << b;
        const auto ev = FC::evaluate({{a.id, 600000}, {b.id, 600300}}, in);
        QCOMPARE(ev.checks.value(a.id).marginKHz, -100);
        QCOMPARE(ev.checks.value(b.id).marginKHz, -100);
        QCOMPARE(ev.checks.value(a.id).warnings, QStringList{warningOfA});
        QCOMPARE(ev.checks.value(b.id).warnings.size(), 1);
        QVERIFY(ev.checks.value(b.id).warnings.first().contains("IEM A"));
    }

    // B sits on A + C - B = 600000 + 601000 - 600500 = 600500. That is a distance of 0 with 100
    // needed, hence the margin of -100.
    void intermodulationWarnings()
    {
        CoordInput in;
        auto a = planChan("a", CoordTechnology::analogFM);
        auto b = planChan("b", CoordTechnology::analogFM);
        auto c = planChan("c", CoordTechnology::analogFM);
        a.name = "A";
        b.name = "B";
        c.name = "C";
        in.channels << a << b << c;
        // Far enough apart for spacing, so only the products speak.
        in.settings.analogSpacingMHz = 0.2;
        const auto ev = FC::evaluate({{"a", 600000}, {"b", 600500}, {"c", 601000}}, in);
        QCOMPARE(ev.checks.value("b").warnings, QStringList{"IMD3 A + C − B · 0.000 MHz"});
        QCOMPARE(ev.checks.value("b").marginKHz, -100);
        // Both products fall on 600000: 2·600000 + 601000 - 2·600500 and 2·600500 - 601000. With
        // the frequency equal, the order in which the products are labelled decides, and it puts
        // the fifth-order one first here.
        QCOMPARE(ev.checks.value("a").warnings,
                 (QStringList{"IMD5 2·A + C − 2·B · 0.000 MHz", "IMD3 2·B − C · 0.000 MHz"}));
        QVERIFY(std::is_sorted(ev.products.cbegin(), ev.products.cend(),
                               [](const IMDProduct& x, const IMDProduct& y) { return x.kHz < y.kHz; }));
    }

    // A single carrier yields nothing. Of the two third-order products of 100 and 300, 2·Y - X =
    // 500 is kept, while 2·X - Y = -100 is dropped for not being above zero.
    void labeledProducts()
    {
        QVERIFY(FC::labeledProducts({{"X", 100}}, true).isEmpty());
        QCOMPARE(FC::labeledProducts({{"X", 100}, {"Y", 300}}, false),
                 (QList<IMDProduct>{{500, 3, "2·Y − X"}}));
    }

    // The margin is the distance to the signal less 100, and 0 still fits: 600100 gives 0 without
    // a warning, 600099 gives -1 with one.
    void scanSignal_data()
    {
        QTest::addColumn<qint64>("kHz");
        QTest::addColumn<qint64>("margin");
        QTest::addColumn<QStringList>("warnings");
        QTest::newRow("100 kHz away fits") << qint64(600100) << qint64(0) << QStringList{};
        QTest::newRow("99 kHz away") << qint64(600099) << qint64(-1)
                                     << QStringList{"Scan shows a signal of -62 dBm"};
    }
    void scanSignal()
    {
        QFETCH(qint64, kHz);
        QFETCH(qint64, margin);
        QFETCH(QStringList, warnings);
        CoordInput in;
        in.channels << planChan("a", CoordTechnology::digital);
        // The stronger signal at 500000 is 100 MHz away and must not appear in the result. The
        // level -61.6 is there to show that the warning rounds to whole dBm, -62.
        in.hot << ScanPoint{500000, -40} << ScanPoint{600000, -61.6};
        const auto check = FC::evaluate({{"a", kHz}}, in).checks.value("a");
        QCOMPARE(check.marginKHz, margin);
        QCOMPARE(check.warnings, warnings);
    }

    // Both ends belong to the exclusion. The expected margins inside it follow -1 less the
    // distance to the farther end: 600100 is 100 from each end and gives -101, while 600000 and
    // 600200 are 200 from the other end and give -201. Outside, 600250 gives its distance to the
    // near end, +50.
    void exclusions_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<int>("kind");
        QTest::addColumn<qint64>("kHz");
        QTest::addColumn<qint64>("margin");
        QTest::addColumn<QString>("warning");
        const int rf = int(CoordExclusionKind::zadezavuRF);
        const int manual = int(CoordExclusionKind::manual);
        const int country = int(CoordExclusionKind::country);
        QTest::newRow("middle of an RF channel")
            << "en" << rf << qint64(600100) << qint64(-101) << "Inside a Zadezavu RF Channel: Range";
        QTest::newRow("edge") << "en" << rf << qint64(600000) << qint64(-201)
                              << "Inside a Zadezavu RF Channel: Range";
        QTest::newRow("RF channel et")
            << "et" << rf << qint64(600000) << qint64(-201) << "Zadezavu RF-kanali alas: Range";
        QTest::newRow("manual says its own label")
            << "en" << manual << qint64(600100) << qint64(-101) << "Range";
        QTest::newRow("country says its own label")
            << "et" << country << qint64(600200) << qint64(-201) << "Range";
        QTest::newRow("outside counts the distance") << "en" << rf << qint64(600250) << qint64(50) << "";
    }
    void exclusions()
    {
        QFETCH(QString, lang);
        QFETCH(int, kind);
        QFETCH(qint64, kHz);
        QFETCH(qint64, margin);
        QFETCH(QString, warning);
        setLanguage(lang);
        CoordInput in;
        in.channels << planChan("a", CoordTechnology::digital);
        in.exclusions << CoordExclusion{600000, 600200, "Range", CoordExclusionKind(kind)};
        const auto check = FC::evaluate({{"a", kHz}}, in).checks.value("a");
        QCOMPARE(check.marginKHz, margin);
        // An empty text in the row means that no warning at all is expected, not one empty
        // warning.
        QCOMPARE(check.warnings, warning.isEmpty() ? QStringList{} : QStringList{warning});
    }

    void suggestionsKeepTheirDistance()
    {
        CoordInput in;
        auto a = planChan("a", CoordTechnology::digital, 600000, 620000, 610000);
        auto b = planChan("b", CoordTechnology::digital, 600000, 620000);
        in.channels << a << b;
        // b makes the first suggestion unambiguous. 609000 and 611000 are equally far from a's
        // 610000, but 611000 is only 1000 from b even before any spacing is taken off, so it has
        // less room.
        const CoordPlan plan{{"a", 610000}, {"b", 612000}};
        const auto got = FC::suggestions(a, plan, in, 6);
        QCOMPARE(got.size(), 6);
        for (qsizetype i = 0; i < got.size(); ++i) {
            QVERIFY(std::abs(got[i].kHz - 610000) > 999);
            QVERIFY(got[i].roomKHz >= 0 && got[i].roomKHz <= 1000);
            // The state is built without a. Left in at 610000, a's own carrier would count as a
            // neighbour of its suggestions.
            QVERIFY(FC::room(got[i].kHz, a, FC::state(plan, in, a.id, {}), in) >= 0);
            for (qsizetype j = 0; j < i; ++j)
                QVERIFY(std::abs(got[i].kHz - got[j].kHz) > 999);
            if (i > 0)
                QVERIFY(got[i - 1].roomKHz >= got[i].roomKHz);
        }
        // Equal room: the nearest to the current frequency first.
        QCOMPARE(got.first(), (CoordSuggestion{609000, 1000}));
        // A limit of zero is a valid request and gives an empty list.
        QVERIFY(FC::suggestions(a, plan, in, 0).isEmpty());
    }

    // First the planned b has to be avoided. Then b is left out of the state and a carrier
    // modelled on it is added at 601000.
    void suggestionsAvoidTheRestOfThePlanAndExtraCarriers()
    {
        CoordInput in;
        auto a = planChan("a", CoordTechnology::analogFM, 600000, 603000, 600000);
        auto b = planChan("b", CoordTechnology::analogFM, 600000, 603000);
        in.channels << a << b;
        const CoordPlan plan{{"a", 600000}, {"b", 602000}};
        for (const auto& s : FC::suggestions(a, plan, in, 6))
            QVERIFY(std::abs(s.kHz - 602000) >= 400);
        // The backup search: extra carriers count, the left-out channel does not.
        const auto st = FC::state(plan, in, QStringLiteral("b"), {{601000, b}});
        QCOMPARE(st.carriers, (std::vector<qint64>{600000, 601000}));
        // 601200 is 200 kHz from the added carrier where 400 are needed, so the room is negative.
        // This proves that extra carriers weigh like planned ones.
        QVERIFY(FC::room(601200, a, st, in) < 0);
    }

    // The suggestions as described: the room of every candidate against the
    // plan without the channel, kept when it fits, capped at 1000, roomiest
    // and then nearest first, more than 999 kHz from the target and from
    // each other.
    void suggestionsAreTheRoomiestCandidates_data()
    {
        QTest::addColumn<quint64>("seed");
        QTest::addColumn<bool>("imd5");
        // An index into crowdedPlan()'s channels: 0 and 4 are in-ear transmitters, 1 and 3 are
        // receivers of two different families.
        QTest::addColumn<int>("channel");
        QTest::newRow("in-ear transmitter") << quint64(1) << true << 0;
        QTest::newRow("in-ear transmitter, third order") << quint64(2) << false << 4;
        QTest::newRow("receiver of a family") << quint64(3) << true << 1;
        QTest::newRow("receiver, another plan") << quint64(4) << true << 3;
    }
    // Rebuilds the answer in three steps: the room of every candidate, then a sort, then a pick
    // from the top. Capping must come before sorting, since it decides which candidates count as
    // equal.
    void suggestionsAreTheRoomiestCandidates()
    {
        QFETCH(quint64, seed);
        QFETCH(bool, imd5);
        QFETCH(int, channel);
        CoordPlan plan;
        const CoordInput in = crowdedPlan(seed, imd5, plan);
        const CoordChannel& c = in.channels[channel];
        const FC::State st = FC::state(plan, in, c.id, {});
        QList<CoordSuggestion> kept;
        for (const qint64 f : FC::candidates(c, in)) {
            const qint64 room = FC::room(f, c, st, in);
            // Room 0 still fits. Rooms of 1400 and 3000 both become 1000, so between them only the
            // distance to the target decides.
            if (room >= 0)
                kept.append({f, std::min<qint64>(room, 1000)});
        }
        // The target is the channel's current frequency, not the one in the plan. Reading it
        // unchecked is allowed only because crowdedPlan() gives every channel one, 6000 above its
        // lower end.
        const qint64 target = *c.currentKHz;
        // Two candidates equally roomy and equally far, one on each side of the target, compare as
        // equal. The stable sort then keeps them in candidate order, where a plain sort could swap
        // them.
        std::stable_sort(
            kept.begin(), kept.end(), [target](const CoordSuggestion& a, const CoordSuggestion& b) {
                return a.roomKHz != b.roomKHz ? a.roomKHz > b.roomKHz
                                              : std::abs(a.kHz - target) < std::abs(b.kHz - target);
            });
        QList<CoordSuggestion> expected;
        for (const CoordSuggestion& s : kept) {
            // Each candidate is held against those already taken, so the roomiest in a
            // neighbourhood wins and shuts out the rest within 999 kHz. The result depends on
            // `kept` being sorted first.
            if (std::abs(s.kHz - target) > 999 &&
                std::none_of(expected.cbegin(), expected.cend(),
                             [&s](const CoordSuggestion& t) { return std::abs(t.kHz - s.kHz) <= 999; }))
                expected.append(s);
        }
        // With nothing kept, both comparisons below would pass on empty lists and prove nothing.
        QVERIFY(!kept.isEmpty());
        QCOMPARE(FC::suggestions(c, plan, in, 1000), expected);
        // A small limit must return the head of the same list, not a different choice.
        QCOMPARE(FC::suggestions(c, plan, in, 3), expected.mid(0, 3));
    }

    // The evaluation as it was is kept beside the benchmarks: on random plans
    // of every show the coordinator is tested on, on rasters of 25, 10 (off
    // whole kHz multiples), 5 and 1 kHz, with fifth order and without, the
    // engine's checks, products and marks are that evaluation's.
    void randomPlansMatchTheKeptEvaluation_data()
    {
        QTest::addColumn<QString>("show");
        QTest::addColumn<qint64>("step");
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<bool>("imd5");
        const QString shows[] = {QStringLiteral("crowded"), QStringLiteral("random mixed"),
                                 QStringLiteral("a quarter analogue"), QStringLiteral("random in-ear"),
                                 QStringLiteral("all analogue")};
        // Pairs of step and offset. The offset of 3 puts every frequency of the 10 kHz raster on a
        // value ending in 3, so its remainder is not zero.
        const std::pair<qint64, qint64> rasters[] = {{25, 0}, {10, 3}, {5, 0}, {1, 0}};
        for (const QString& show : shows) {
            for (const auto& [step, offset] : rasters) {
                for (const bool imd5 : {true, false}) {
                    // The name holds show, step and order, so each of the 5 * 4 * 2 = 40 rows can
                    // be run by name.
                    QTest::addRow("%s, %lld kHz raster%s", qPrintable(show), step,
                                  imd5 ? "" : ", third order")
                        << show << step << offset << imd5;
                }
            }
        }
    }
    void randomPlansMatchTheKeptEvaluation()
    {
        QFETCH(QString, show);
        QFETCH(qint64, step);
        QFETCH(qint64, offset);
        QFETCH(bool, imd5);
        for (quint64 seed = 1; seed <= 3; ++seed) {
            CoordInput in = namedShow(show, seed);
            // Overrides whatever the show itself asks for, so each show is covered with fifth
            // order and without.
            in.settings.imd5 = imd5;
            // The factor is larger than any step, so no two pairs of seed and step share a plan
            // seed. Rows that differ only in fifth order get the same plan.
            compareWithTheKeptEvaluation(randomPlan(in, seed * 7919 + quint64(step), step, offset), in);
            // A failed comparison returns from the helper only, not from this test. Without this
            // check the loop would go on to the next seed and report further failures.
            if (QTest::currentTestFailed())
                return;
        }
    }

    // The same for plans at the edges: products at or below 0 kHz, beyond any
    // band, carriers sharing frequencies, too few analogue carriers for any
    // product, and warnings in Estonian.
    void edgePlansMatchTheKeptEvaluation_data()
    {
        QTest::addColumn<QList<qint64>>("analog");
        QTest::addColumn<QList<qint64>>("digital");
        QTest::addColumn<QString>("lang");
        // 3·1000 - 2·1500 = 0 and 2·1000 - 30000 = -28000 are at and below zero, while 2·1000 -
        // 1500 = 500 is a valid product that falls on a receiver.
        QTest::newRow("products at and below 0 kHz")
            << QList<qint64>{1000, 1500, 30000, 30025, 470000, 470050, 900000, 900025}
            << QList<qint64>{500, 1000, 29950, 470100} << "en";
        // The receiver is on a product here too: 2·300000500 - 300000000 = 300001000.
        QTest::newRow("beyond any band")
            << QList<qint64>{300000000, 300000500, 300002000} << QList<qint64>{300001000} << "en";
        // Two carriers on 600000 give 2A - B = 600000, a product on the carriers themselves.
        QTest::newRow("carriers sharing frequencies")
            << QList<qint64>{600000, 600000, 600400, 600400, 600800, 601300}
            << QList<qint64>{600400, 600800, 599600} << "en";
        QTest::newRow("one analogue carrier") << QList<qint64>{600000} << QList<qint64>{600100} << "en";
        // Each receiver sits on a product: 2·600300 - 600000 = 600600, 2·600000 - 600300 = 599700
        // and, with fifth order only, 3·600300 - 2·600000 = 600900.
        QTest::newRow("two analogue carriers")
            << QList<qint64>{600000, 600300} << QList<qint64>{600600, 599700, 600900} << "en";
        QTest::newRow("no analogue carrier") << QList<qint64>{} << QList<qint64>{600000, 600100} << "en";
        QList<qint64> grid;
        for (int i = 0; i < 24; ++i)
            grid << 600000 + i * 500;
        // Every product of the grid is a multiple of 500, so the receiver at 603250 is 250 from
        // the nearest while the other two sit on multiples.
        QTest::newRow("equal spacing, in Estonian") << grid << QList<qint64>{601000, 603250, 612000} << "et";
    }
    void edgePlansMatchTheKeptEvaluation()
    {
        QFETCH(QList<qint64>, analog);
        QFETCH(QList<qint64>, digital);
        QFETCH(QString, lang);
        setLanguage(lang);
        for (const bool imd5 : {true, false}) {
            CoordInput in;
            in.settings.imd5 = imd5;
            CoordPlan plan;
            for (const qint64 f : analog + digital) {
                // The analogue frequencies come first in the joined list, so the number of
                // channels added so far tells which list this one is from. It has to be read
                // before the append below.
                const bool isAnalog = in.channels.size() < analog.size();
                in.channels << planChan(QStringLiteral("c%1").arg(in.channels.size()),
                                        isAnalog ? CoordTechnology::analogFM : CoordTechnology::digital);
                plan.insert(in.channels.last().id, f);
            }
            // Added after the loop, since an earlier channel would shift the count that separates
            // analogue from digital. Its row without a frequency is compared as well.
            in.channels << planChan(QStringLiteral("unplanned"), CoordTechnology::analogFM);
            compareWithTheKeptEvaluation(plan, in);
            if (QTest::currentTestFailed())
                return;
        }
    }

    // The checks weigh the products without the list: they must say what
    // the written list says. Spacing is 0, so the margin is the nearest
    // other channel, the nearest product less the IMD spacing, or 5000, and
    // every warning is an intermodulation one: the first three products
    // closer than the spacing, in the list's order.
    void checksAgreeWithTheWrittenList_data()
    {
        QTest::addColumn<QList<qint64>>("analog");
        QTest::addColumn<QList<qint64>>("digital");
        QTest::addColumn<bool>("imd5");
        // A grid: many products on one frequency, so the order among them
        // decides which three are named.
        QList<qint64> grid;
        for (int i = 0; i < 12; ++i)
            grid << 600000 + i * 500;
        // 612000 is above the highest third-order product, 2·605500 - 600000 = 611000. Only fifth
        // order reaches it, for example 2·605500 + 605000 - 2·602000.
        QTest::newRow("equal spacing") << grid << QList<qint64>{601000, 603250, 612000} << true;
        QTest::newRow("equal spacing, third order") << grid << QList<qint64>{601000, 599500} << false;
        // 2B − A = 600800: victims on it, at the spacing less 1, at it, and 1 beyond.
        QTest::newRow("guard edges") << QList<qint64>{600000, 600400, 600899, 600700}
                                     << QList<qint64>{600751, 600750, 600749, 600800, 599551} << false;
        QTest::newRow("channels sharing a frequency")
            << QList<qint64>{600000, 600400, 600400, 601300} << QList<qint64>{600400, 600800, 600800} << true;
        // The three random lists below draw from this one generator in turn, so a change to the
        // length of one also changes those after it.
        std::mt19937_64 g(7);
        auto pick = [&g](qint64 lo, qint64 hi) { return std::uniform_int_distribution<qint64>(lo, hi)(g); };
        QList<qint64> scattered;
        QList<qint64> receivers;
        for (int i = 0; i < 25; ++i)
            scattered << 600000 + pick(0, 400) * 25;
        for (int i = 0; i < 10; ++i)
            receivers << 600000 + pick(0, 400) * 25;
        QTest::newRow("scattered") << scattered << receivers << true;
        // Enough products to be weighed on the engine's threads.
        QList<qint64> many;
        for (int i = 0; i < 66; ++i)
            many << 470000 + pick(0, 2800) * 25;
        // The carriers lie between 470000 and 540000 and the receivers from 600000 up, so the
        // receivers are troubled by products and by each other, not by the carriers directly.
        QTest::newRow("many carriers") << many << receivers << true;
    }
    void checksAgreeWithTheWrittenList()
    {
        QFETCH(QList<qint64>, analog);
        QFETCH(QList<qint64>, digital);
        QFETCH(bool, imd5);
        CoordInput in;
        in.settings.imd5 = imd5;
        in.settings.analogSpacingMHz = 0;
        in.settings.digitalSpacingMHz = 0;
        in.settings.analogIMDSpacingMHz = 0.1;
        in.settings.digitalIMDSpacingMHz = 0.05;
        CoordPlan plan;
        for (const qint64 f : analog + digital) {
            const bool isAnalog = in.channels.size() < analog.size();
            in.channels << planChan(QStringLiteral("c%1").arg(in.channels.size()),
                                    isAnalog ? CoordTechnology::analogFM : CoordTechnology::digital, 400000,
                                    800000);
            plan.insert(in.channels.last().id, f);
        }
        // A channel without a frequency counts for nothing.
        in.channels << planChan(QStringLiteral("unplanned"), CoordTechnology::analogFM);
        const FC::Evaluation ev = FC::evaluate(plan, in);
        // Must come before list() is called. It shows that the checks were made while the list was
        // still unwritten, which is what makes the comparison below a real one.
        QVERIFY(!ev.products.isWritten());
        const QList<IMDProduct>& products = ev.products.list();
        QCOMPARE(ev.products.size(), products.size());
        QVERIFY(!products.isEmpty());
        for (const CoordChannel& c : in.channels) {
            if (!plan.contains(c.id))
                continue;
            const qint64 f = plan.value(c.id);
            const qint64 guard = in.settings.imdSpacingKHz(c.technology);
            qint64 margin = 5000;
            for (auto it = plan.cbegin(); it != plan.cend(); ++it) {
                // Compares ids, not frequencies: another channel on the same frequency has to
                // count, with distance 0.
                if (it.key() != c.id)
                    margin = std::min(margin, std::abs(it.value() - f));
            }
            qint64 nearest = std::numeric_limits<qint64>::max();
            QStringList warnings;
            for (const IMDProduct& p : products) {
                nearest = std::min(nearest, std::abs(p.kHz - f));
                // The comparison is strict, so a product exactly at the spacing gives margin 0 and
                // no warning. The three named are the first in the list, which ascends by
                // frequency, and not the three nearest.
                if (std::abs(p.kHz - f) < guard && warnings.size() < 3)
                    warnings << QStringLiteral("IMD%1 %2 · %3 MHz")
                                    .arg(p.order)
                                    .arg(p.formula)
                                    .arg(double(std::abs(p.kHz - f)) / 1000.0, 0, 'f', 3);
            }
            // A product right on the carrier gives 0 - 100 = -100 for an in-ear transmitter and 0
            // - 50 = -50 for a receiver.
            margin = std::min(margin, nearest - guard);
            const CoordRowCheck check = ev.checks.value(c.id);
            QCOMPARE(check.marginKHz, margin);
            QCOMPARE(check.warnings, warnings);
        }
    }

    // A chart's marks are the written list's frequencies, once per order:
    // from bits the parts of a survey share, or beyond any band from the
    // list itself.
    void marksAreTheWrittenListsFrequencies_data()
    {
        QTest::addColumn<QList<qint64>>("analog");
        QTest::addColumn<bool>("imd5");
        QList<qint64> grid;
        for (int i = 0; i < 12; ++i)
            grid << 600000 + i * 500;
        QTest::newRow("grid") << grid << true;
        QTest::newRow("grid, third order") << grid << false;
        std::mt19937_64 g(11);
        QList<qint64> many;
        for (int i = 0; i < 66; ++i)
            many << 470000 + std::uniform_int_distribution<qint64>(0, 2800)(g) * 25;
        QTest::newRow("on the engine's threads") << many << true;
        // 300000000 kHz is 300 GHz, and three carriers are enough there to give products of both
        // orders.
        QTest::newRow("beyond any band") << QList<qint64>{300000000, 300000500, 300002000} << true;
    }
    void marksAreTheWrittenListsFrequencies()
    {
        QFETCH(QList<qint64>, analog);
        QFETCH(bool, imd5);
        CoordInput in;
        in.settings.imd5 = imd5;
        CoordPlan plan;
        for (const qint64 f : analog) {
            in.channels << planChan(QStringLiteral("c%1").arg(in.channels.size()), CoordTechnology::analogFM);
            plan.insert(in.channels.last().id, f);
        }
        const FC::Evaluation ev = FC::evaluate(plan, in);
        // The set drops repeats and sorts by frequency, then by order, which is also the sequence
        // expected of the marks. A frequency hit by both orders stays as two entries.
        std::set<std::pair<qint64, int>> once;
        for (const IMDProduct& p : ev.products.list())
            once.insert({p.kHz, p.order});
        QList<IMDProduct> expected;
        // Marks carry no formula, as one mark can stand for many products.
        for (const auto& [kHz, order] : once)
            expected << IMDProduct{kHz, order, {}};
        // Keeps an empty list on both sides from passing as agreement.
        QVERIFY(!expected.isEmpty());
        QCOMPARE(ev.marks, expected);
    }

    // The products of a plan ascend by frequency; equal frequencies keep the
    // order labeledProducts() gives them.
    void productsAreSortedStably_data()
    {
        QTest::addColumn<QList<qint64>>("carriers");
        // Equal spacing: many products on the same frequencies.
        QTest::newRow("equal spacing") << QList<qint64>{600000, 600500, 601000, 601500, 602000, 602500};
        QTest::newRow("uneven") << QList<qint64>{470125, 471000, 473350, 480000, 480025};
        // More products than one thread labels alone.
        QList<qint64> twenty;
        // The second term shifts each carrier by a different amount (37 for i = 1, 74 for i = 2,
        // 33 for i = 9), which breaks up the even spacing.
        for (int i = 0; i < 20; ++i)
            twenty << 600000 + i * 1375 + (i * 37) % 300;
        QTest::newRow("twenty carriers") << twenty;
        // Beyond the range the packed sort takes: sorted another way.
        QTest::newRow("far up") << QList<qint64>{3000000000, 3000000500, 3000001000, 3000001500};
    }
    void productsAreSortedStably()
    {
        QFETCH(QList<qint64>, carriers);
        CoordInput in;
        CoordPlan plan;
        QList<FC::NamedCarrier> named;
        for (const qint64 f : carriers) {
            in.channels << planChan(QStringLiteral("t%1").arg(in.channels.size()), CoordTechnology::analogFM,
                                    f, f);
            plan.insert(in.channels.last().id, f);
            // Formulas are compared as well, so the carriers must be named as the evaluation names
            // them, here by id, and be listed in the channels' order.
            named.append({in.channels.last().id, f});
        }
        QList<IMDProduct> expected = FC::labeledProducts(named, true);
        // Stability is the point: with equal spacing many products share a frequency, and a plain
        // sort could leave them in any order.
        std::stable_sort(expected.begin(), expected.end(),
                         [](const IMDProduct& a, const IMDProduct& b) { return a.kHz < b.kHz; });
        // The evaluation is a temporary that ends with this statement, so `got` has to hold the
        // products on its own.
        QList<IMDProduct> got = FC::evaluate(plan, in).products;
        QCOMPARE(got, expected);
        // Each formula is a string of its own: it ends where it ends, an
        // edit changes it alone, and it outlives the list.
        const QString kept = got.at(got.size() / 2).formula;
        // Reads the place just after the last character, where a terminated string has its zero. A
        // string cut out of a longer text would show the next character instead.
        QCOMPARE(kept.utf16()[kept.size()], u'\0');
        QString edited = got.at(1).formula;
        edited[0] = QLatin1Char('X');
        // Cleared before the two comparisons below, so that they read strings whose list is
        // already gone.
        got.clear();
        QCOMPARE(kept, expected.at(expected.size() / 2).formula);
        // The first character was overwritten with X, so only the rest can be compared.
        QCOMPARE(edited.mid(1), expected.at(1).formula.mid(1));
    }
};

// Runs the tests without a GUI application. The moc output is included after it because the
// Q_OBJECT class is defined in a source file, not in a header.
QTEST_GUILESS_MAIN(TestPlanEvaluation)
#include "tst_planevaluation.moc"
