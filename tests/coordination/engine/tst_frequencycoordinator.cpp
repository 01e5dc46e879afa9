#include "../../../bench/AttemptBaseline.h"
#include "coordination/engine/Attempts.h"
#include "coordination/engine/EngineContext.h"
#include "coordination/engine/FrequencyCoordinator.h"
#include "platform/UserDefaults.h"
#include "support/CoordinationTestShows.h"
#include "support/ManualClock.h"
#include "support/TestProfile.h"

#include <QCoroTask>
#include <QScopeGuard>
#include <QTest>
#include <limits>
#include <random>
#include <span>

namespace FC = FrequencyCoordinator;

namespace {

using CoordinationTestShows::chan;
using CoordinationTestShows::crowded;
using CoordinationTestShows::familyRule;
using CoordinationTestShows::randomInEarShow;
using CoordinationTestShows::randomShow;

/// Moves on by a fixed step at every reading; readings come one at a time.
class SteppingTestClock final : public Clock
{
public:
    explicit SteppingTestClock(qint64 stepMs)
        : m_step(stepMs)
    {
    }
    void reset() { m_ms = 0; }
    QDateTime now() const override { return QDateTime::fromMSecsSinceEpoch(m_ms, Qt::UTC); }
    qint64 monotonicMs() const override { return m_ms += m_step; }
    ClockTimer* createTimer(QObject*) override { return nullptr; }

private:
    qint64 m_step;
    mutable qint64 m_ms = 0;
};

/// The assignment pass written plainly, term by term in the order it is
/// described, without any of the engine's shortcuts: the engine's pass must
/// choose exactly what this one chooses, random draws included.
namespace plain {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

qint64 margin(qint64 f, const CoordChannel& c, const FC::State& st, const CoordInput& in)
{
    qint64 m = kMax;
    for (size_t j = 0; j < st.carriers.size(); ++j)
        m = std::min(m, std::abs(f - st.carriers[j]) - FC::requiredSpacing(c.technology, c.rule,
                                                                           st.technologies[j], st.rules[j],
                                                                           in.settings));
    if (const auto p = FC::nearestIndex(st.products, f))
        m = std::min(m, std::abs(st.products[*p] - f) - in.settings.imdSpacingKHz(c.technology));
    if (const auto h = FC::nearestPoint(in.hot, f))
        m = std::min(m, std::abs(h->kHz - f) - FC::kHotPointSpacingKHz);
    for (const CoordExclusion& e : in.exclusions) {
        if (f < e.lowKHz)
            m = std::min(m, e.lowKHz - f);
        else if (f > e.highKHz)
            m = std::min(m, f - e.highKHz);
        else
            m = std::min<qint64>(m, -1);
    }
    return m;
}

qint64 slack(qint64 f, const FC::State& st, const CoordinatorSettings& s, qint64 floor)
{
    const qint64 a = s.imdSpacingKHz(CoordTechnology::analogFM);
    const qint64 d = s.imdSpacingKHz(CoordTechnology::digital);
    qint64 r = kMax;
    for (const qint64 p : FC::productsWith(f, st.analog, s.imd5)) {
        r = std::min(r, std::abs(p - f) - a);
        if (const auto i = FC::nearestIndex(st.carriers, p)) {
            const qsizetype last = qsizetype(st.carriers.size()) - 1;
            for (qsizetype j = std::max<qsizetype>(*i - 1, 0); j <= std::min(*i + 1, last); ++j)
                r = std::min(r, std::abs(p - st.carriers[j]) - (st.technologies[j].isAnalog() ? a : d));
        }
        if (r < floor)
            return r;
    }
    return r;
}

CoordPlan greedy(const QList<CoordChannel>& order, const CoordPlan& fixed,
                 const QHash<QString, std::vector<qint64>>& cands, const CoordInput& in, bool jitter,
                 bool pack, FC::Random& rng)
{
    CoordPlan result = fixed;
    FC::State st;
    for (const CoordChannel& c : in.channels) {
        if (fixed.contains(c.id))
            st.place(fixed.value(c.id), c.technology, c.rule, in.settings.imd5);
    }
    std::uniform_int_distribution<qint64> jitterKHz(0, 300);
    for (const CoordChannel& c : order) {
        const std::vector<qint64> F = cands.value(c.id);
        if (F.empty())
            continue;
        const bool analog = c.technology.isAnalog();
        const qsizetype n = qsizetype(F.size());
        qsizetype chosen = -1;
        if (pack) {
            for (qsizetype i = 0; i < n && chosen < 0; ++i) {
                if (margin(F[i], c, st, in) >= 0 && (!analog || slack(F[i], st, in.settings, 0) >= 0))
                    chosen = i;
            }
        }
        if (chosen < 0) {
            const qint64 target = c.currentKHz.value_or((c.tuningMinKHz + c.tuningMaxKHz) / 2);
            const qsizetype stride = n >= 2500 ? n / 2500 : 1;
            qint64 bestM = kMin;
            qint64 bestD = kMax;
            auto visit = [&](qsizetype i) {
                const qint64 f = F[i];
                const qint64 capped = std::min<qint64>(margin(f, c, st, in), 1000);
                qint64 dist = std::abs(f - target);
                if (jitter)
                    dist += jitterKHz(rng);
                if (capped < bestM || (capped == bestM && dist >= bestD))
                    return;
                if (!analog) {
                    chosen = i;
                    bestM = capped;
                    bestD = dist;
                    return;
                }
                const qint64 s = std::min(slack(f, st, in.settings, bestM), capped);
                if (s < bestM || (s == bestM && dist >= bestD))
                    return;
                chosen = i;
                bestM = s;
                bestD = dist;
            };
            const qsizetype o =
                jitter && stride > 1 ? std::uniform_int_distribution<qsizetype>(0, stride - 1)(rng) : 0;
            visit(*FC::nearestIndex(F, target));
            for (qsizetype i = o; i < n; i += stride)
                visit(i);
            if (stride >= 2) {
                const qsizetype b = chosen;
                for (qsizetype i = std::max<qsizetype>(b - stride, 0); i <= std::min(b + stride, n - 1); ++i)
                    visit(i);
            }
        }
        st.place(F[chosen], c.technology, c.rule, in.settings.imd5);
        result.insert(c.id, F[chosen]);
    }
    return result;
}

} // namespace plain

} // namespace

class TestFrequencyCoordinator : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("en"));
    }
    void cleanup() { m_profile.reset(); }

    void candidates_data()
    {
        QTest::addColumn<qint64>("lo");
        QTest::addColumn<qint64>("hi");
        QTest::addColumn<qint64>("step");
        QTest::addColumn<QList<qint64>>("avoidTV");
        QTest::addColumn<QList<qint64>>("expected");
        QTest::newRow("step below 6 becomes 5")
            << qint64(470000) << qint64(470020) << qint64(1) << QList<qint64>{}
            << QList<qint64>{470000, 470005, 470010, 470015, 470020};
        QTest::newRow("step 6 kept") << qint64(470000) << qint64(470013) << qint64(6) << QList<qint64>{}
                                     << QList<qint64>{470000, 470006, 470012};
        QTest::newRow("empty range") << qint64(470000) << qint64(469999) << qint64(25) << QList<qint64>{}
                                     << QList<qint64>{};
        QTest::newRow("TV 21 avoided") << qint64(477975) << qint64(478025) << qint64(25) << QList<qint64>{21}
                                       << QList<qint64>{478000, 478025};
        QTest::newRow("861999 is channel 69, 862000 no channel")
            << qint64(861998) << qint64(862000) << qint64(1) << QList<qint64>{69} << QList<qint64>{};
        QTest::newRow("862000 never a TV channel") << qint64(862000) << qint64(862010) << qint64(10)
                                                   << QList<qint64>{69} << QList<qint64>{862000, 862010};
    }
    void candidates()
    {
        QFETCH(qint64, lo);
        QFETCH(qint64, hi);
        QFETCH(qint64, step);
        QFETCH(QList<qint64>, avoidTV);
        QFETCH(QList<qint64>, expected);
        CoordInput in;
        in.settings.avoidTV = avoidTV;
        const auto got = FC::candidates(chan("c", CoordTechnology::digital, lo, hi, {}, step), in);
        QCOMPARE(QList<qint64>(got.begin(), got.end()), expected);
    }

    void candidatesRespectExclusionsAndAllowedRanges()
    {
        CoordInput in;
        in.exclusions << CoordExclusion{600000, 600200, "x", CoordExclusionKind::manual};
        auto got = FC::candidates(chan("c", CoordTechnology::digital, 599900, 600300, {}, 100), in);
        QCOMPARE(QList<qint64>(got.begin(), got.end()), (QList<qint64>{599900, 600300}));
        in.allowed << KHzRange{599900, 600000} << KHzRange{600250, 600300};
        got = FC::candidates(chan("c", CoordTechnology::digital, 599800, 600400, {}, 50), in);
        QCOMPARE(QList<qint64>(got.begin(), got.end()), (QList<qint64>{599900, 599950, 600250, 600300}));
    }

    void products()
    {
        QVERIFY(FC::productsWith(500000, {}, true).empty());
        QCOMPARE(FC::productsWith(500000, {400000}, false), (std::vector<qint64>{600000, 300000}));
        // Only products above 0.
        QCOMPARE(FC::productsWith(100, {300}, false), (std::vector<qint64>{500}));
        QCOMPARE(FC::productsWith(500, {300}, true), (std::vector<qint64>{700, 100, 900}));
        // Every third-order product of three carriers once: 6 two-tone, 3 three-tone.
        auto all = FC::allProducts({1000000, 1001000, 1003000}, false);
        std::sort(all.begin(), all.end());
        QCOMPARE(all, (std::vector<qint64>{997000, 998000, 999000, 999000, 1002000, 1002000, 1004000, 1005000,
                                           1006000}));
        // The State keeps the same products sorted, whatever the order of placing.
        FC::State st;
        for (const qint64 f : {1003000, 1000000, 1001000})
            st.place(f, CoordTechnology::analogFM, CoordRule{}, false);
        QCOMPARE(st.products, all);
        QCOMPARE(st.carriers, (std::vector<qint64>{1000000, 1001000, 1003000}));
        QCOMPARE(st.analog, (std::vector<qint64>{1003000, 1000000, 1001000}));
    }

    void nearest_data()
    {
        QTest::addColumn<qint64>("kHz");
        QTest::addColumn<int>("index");
        QTest::newRow("tie goes low") << qint64(15) << 0;
        QTest::newRow("above all") << qint64(25) << 1;
        QTest::newRow("below all") << qint64(-5) << 0;
        QTest::newRow("nearer upper") << qint64(16) << 1;
    }
    void nearest()
    {
        QFETCH(qint64, kHz);
        QFETCH(int, index);
        QCOMPARE(FC::nearestIndex({10, 20}, kHz), qsizetype(index));
        QVERIFY(!FC::nearestIndex({}, kHz));
        QCOMPARE(FC::nearestPoint({{10, -1}, {20, -2}}, kHz)->kHz, index == 0 ? 10 : 20);
    }

    void nearestFromAnyHintAgreesWithBisection()
    {
        const std::vector<qint64> values{10, 20, 20, 20, 35, 50, 51, 90, 200, 200, 400};
        const qsizetype n = qsizetype(values.size());
        for (qsizetype start = 0; start <= n + 1; ++start) {
            for (qint64 kHz = 0; kHz <= 410; kHz += 3) {
                qsizetype hint = start;
                QCOMPARE(FrequencyCoordinator::detail::nearestFrom(values.data(), n, kHz, hint),
                         FC::nearestIndex(values, kHz));
            }
        }
        qsizetype hint = 3;
        QVERIFY(!FrequencyCoordinator::detail::nearestFrom(values.data(), 0, 15, hint));
    }

    void hotPointsAreStrictlyAboveTheThresholdAndSorted()
    {
        const QList<QList<ScanPoint>> scans = {{{500, -80}, {300, -85}, {100, -70}},
                                               {{300, -50}, {200, -84.9}}};
        const auto hot = FC::hotPoints(scans, -85);
        QCOMPARE(hot, (QList<ScanPoint>{{100, -70}, {200, -84.9}, {300, -50}, {500, -80}}));
    }

    void requiredSpacing()
    {
        CoordinatorSettings s; // digital 0.4 MHz
        const auto a = familyRule("d6000.LD", 200);
        const auto b = familyRule("ewdx.LD", 200);
        QCOMPARE(FC::requiredSpacing(CoordTechnology::digital, a, CoordTechnology::digital, a, s), 200);
        QCOMPARE(FC::requiredSpacing(CoordTechnology::digital, a, CoordTechnology::digital, b, s), 400);
        QCOMPARE(FC::requiredSpacing(CoordTechnology::digital, familyRule("d6000.LR", 600),
                                     CoordTechnology::analogFM, CoordRule{}, s),
                 600);
        s.analogSpacingMHz = 0.3;
        QCOMPARE(FC::requiredSpacing(CoordTechnology::analogFM, CoordRule{}, CoordTechnology::wideband,
                                     CoordRule{}, s),
                 300);
        // A family without a spacing gets no family treatment.
        const CoordRule bare{QStringLiteral("d6000.LD"), std::nullopt, {}};
        QCOMPARE(FC::requiredSpacing(CoordTechnology::digital, a, CoordTechnology::digital, bare, s), 400);
    }

    void sameFamilyChannelsFitCloserThanTheGeneralSpacing()
    {
        CoordInput in;
        auto x = chan("d6000/1", CoordTechnology::digital, 500000, 500000);
        auto y = chan("d6000/2", CoordTechnology::digital, 500200, 500200);
        x.rule = y.rule = familyRule("d6000.LD", 200);
        in.channels << x << y;
        const FC::State st = FC::state({{x.id, 500000}}, in, std::nullopt, {});
        QCOMPARE(FC::room(500200, y, st, in), 0);
        y.rule = familyRule("ewdx.LD", 200);
        QCOMPARE(FC::room(500200, y, st, in), -200);
    }

    // Six receivers fill their 2.4 MHz exactly at 400 kHz; the 600 kHz family
    // next to them must keep its spacing to them too, and the two analogue
    // carriers above clear each other's products.
    void threeFamiliesInAdjoiningBandsMeetEveryRule()
    {
        ScopedManualClock clock;
        CoordInput in;
        for (int i = 0; i < 6; ++i) {
            auto c = chan(QStringLiteral("d%1").arg(i), CoordTechnology::digital, 470000, 472400);
            c.rule = familyRule("d6000.LR", 400);
            in.channels << c;
        }
        for (int i = 0; i < 3; ++i) {
            auto c = chan(QStringLiteral("e%1").arg(i), CoordTechnology::digital, 472400, 476000);
            c.rule = familyRule("ewdx.Standard", 600);
            in.channels << c;
        }
        for (int i = 0; i < 2; ++i)
            in.channels << chan(QStringLiteral("p%1").arg(i), CoordTechnology::analogFM, 476000, 480000);
        in.settings.timeBudget = 0.5;
        FC::Random rng(2024);
        const CoordOutcome out = FC::run(in, rng);

        QCOMPARE(out.assignment.size(), in.channels.size());
        const QHash<QString, qint64> least{{"dd", 400}, {"dp", 400}, {"pp", 400},
                                           {"de", 600}, {"ee", 600}, {"ep", 600}};
        for (const CoordChannel& a : std::as_const(in.channels)) {
            const qint64 f = out.assignment.value(a.id);
            QVERIFY2(f >= a.tuningMinKHz && f <= a.tuningMaxKHz && f % 25 == 0, qPrintable(a.id));
            QVERIFY2(out.checks.value(a.id).warnings.isEmpty(), qPrintable(a.id));
            for (const CoordChannel& b : std::as_const(in.channels)) {
                const qint64 g = out.assignment.value(b.id);
                if (a.id == b.id || f > g)
                    continue;
                QString pair = a.id.left(1) + b.id.left(1);
                std::sort(pair.begin(), pair.end());
                QVERIFY2(g - f >= least.value(pair), qPrintable(a.id + u' ' + b.id));
            }
        }
    }

    void hotPointMargin()
    {
        CoordInput in;
        in.hot << ScanPoint{600000, -50};
        const auto c = chan("c", CoordTechnology::digital, 500000, 700000);
        QCOMPARE(FC::room(600100, c, FC::State{}, in), 0);
        QCOMPARE(FC::room(599901, c, FC::State{}, in), -1);
    }

    void scores()
    {
        CoordInput in;
        QCOMPARE(FC::score({}, in), (FC::Score{0, 1000, 0}));
        in.channels << chan("a", CoordTechnology::digital, 500000, 600000);
        QCOMPARE(FC::score({{"a", 550000}}, in), (FC::Score{0, 1000, 1000}));
        in.channels << chan("b", CoordTechnology::digital, 500000, 600000);
        QCOMPARE(FC::score({{"a", 550000}}, in), (FC::Score{-1, 1000, 1000}));
        QCOMPARE(FC::score({{"a", 550000}, {"b", 550300}}, in), (FC::Score{0, -100, -200}));
    }

    void greedyGivesEveryCandidateChannelAFrequency()
    {
        CoordInput in;
        in.channels << chan("a", CoordTechnology::digital, 500000, 500000, 500000)
                    << chan("b", CoordTechnology::digital, 500000, 500025, 500000);
        QHash<QString, std::vector<qint64>> cands;
        for (const auto& c : in.channels)
            cands.insert(c.id, FC::candidates(c, in));
        FC::Random rng(1);
        const auto plan = FC::greedy(in.channels, {{"kept", 1}}, cands, in, false, false, rng);
        // Even a conflicting candidate is taken; an unknown fixed entry stays.
        QCOMPARE(plan.value("a"), 500000);
        QCOMPARE(plan.value("b"), 500025);
        QCOMPARE(plan.value("kept"), 1);
    }

    void greedyMatchesThePlainPass_data()
    {
        QTest::addColumn<quint64>("seed");
        QTest::addColumn<bool>("imd5");
        QTest::addColumn<bool>("jitter");
        QTest::addColumn<bool>("pack");
        QTest::addColumn<int>("analog");
        QTest::addColumn<int>("digital");
        QTest::newRow("plain") << quint64(1) << true << false << false << 9 << 14;
        QTest::newRow("jitter") << quint64(2) << true << true << false << 9 << 14;
        QTest::newRow("pack") << quint64(3) << true << false << true << 9 << 14;
        QTest::newRow("third order only, jitter") << quint64(4) << false << true << false << 9 << 14;
        QTest::newRow("third order only, pack") << quint64(5) << false << false << true << 9 << 14;
        QTest::newRow("another show, jitter") << quint64(6) << true << true << false << 9 << 14;
        // Mostly in-ear transmitters: most candidates lose on their new
        // products' slack, the part chosen by bounds rather than in order.
        QTest::newRow("in-ear show") << quint64(7) << true << false << false << 16 << 5;
        QTest::newRow("in-ear show, jitter") << quint64(8) << true << true << false << 16 << 5;
        QTest::newRow("in-ear show, pack") << quint64(9) << true << false << true << 16 << 5;
        QTest::newRow("in-ear show, third order, jitter") << quint64(10) << false << true << false << 16 << 5;
    }
    void greedyMatchesThePlainPass()
    {
        QFETCH(quint64, seed);
        QFETCH(bool, imd5);
        QFETCH(bool, jitter);
        QFETCH(bool, pack);
        QFETCH(int, analog);
        QFETCH(int, digital);
        CoordInput in = randomShow(seed, analog, digital);
        in.settings.imd5 = imd5;
        QHash<QString, std::vector<qint64>> cands;
        for (const auto& c : in.channels)
            cands.insert(c.id, FC::candidates(c, in));
        QList<CoordChannel> order = in.channels;
        std::shuffle(order.begin(), order.end(), std::mt19937_64(seed));
        FC::Random a(seed);
        FC::Random b(seed);
        const CoordPlan fast = FC::greedy(order, in.fixed, cands, in, jitter, pack, a);
        const CoordPlan slow = plain::greedy(order, in.fixed, cands, in, jitter, pack, b);
        QCOMPARE(fast, slow);
        QCOMPARE(fast.size(), in.channels.size());
        // Both drew the same numbers.
        QCOMPARE(a(), b());
    }

    void anAnalogueTieGoesToTheCandidateExaminedFirst()
    {
        // 599975 and 600025 both lie 25 kHz from the current frequency. A
        // receiver at 599275 leaves them 300 and 350 kHz of margin; the
        // later one's product with the in-ear transmitter at 610000
        // (2f − e = 590050) lies 400 kHz from a receiver at 590450, which
        // brings its slack down to 300 as well.
        CoordInput in;
        in.settings.imd5 = false;
        const auto c = chan("psm1000/c", CoordTechnology::analogFM, 599975, 600025, 600000, 50);
        in.channels << c << chan("psm1000/e", CoordTechnology::analogFM, 610000, 610000)
                    << chan("ewdx/r", CoordTechnology::digital, 599275, 599275)
                    << chan("ewdx/s", CoordTechnology::digital, 590450, 590450);
        in.fixed = {{"psm1000/e", 610000}, {"ewdx/r", 599275}, {"ewdx/s", 590450}};
        const QHash<QString, std::vector<qint64>> cands{{c.id, FC::candidates(c, in)}};
        FC::Random a(1);
        FC::Random b(1);
        const CoordPlan fast = FC::greedy({c}, in.fixed, cands, in, false, false, a);
        QCOMPARE(fast.value(c.id), 599975);
        QCOMPARE(fast, plain::greedy({c}, in.fixed, cands, in, false, false, b));
    }

    void runWithNothingToAssignMakesOneAttempt()
    {
        ScopedManualClock clock;
        CoordInput in;
        auto locked = chan("a", CoordTechnology::analogFM, 500000, 600000, 510000);
        auto readOnly = chan("b", CoordTechnology::digital, 500000, 600000, 510100);
        readOnly.writable = false;
        in.channels << locked << readOnly;
        in.fixed = {{"a", 520000}};
        FC::Random rng(7);
        const auto out = FC::run(in, rng);
        QCOMPARE(out.attempts, 1);
        QCOMPARE(out.assignment, (CoordPlan{{"a", 520000}, {"b", 510100}}));
        QCOMPARE(out.checks.size(), 2);
    }

    void timeBudgetOfZeroMakesOneAttempt()
    {
        ScopedManualClock clock;
        CoordInput in = crowded(3, 3);
        in.settings.timeBudget = 0;
        FC::Random rng(7);
        QCOMPARE(FC::run(in, rng).attempts, 1);
    }

    void aStillClockAllowsAllAttemptsAndOneSeedGivesOneOutcome()
    {
        ScopedManualClock clock;
        CoordInput in = crowded(6, 10);
        auto readOnly = chan("axient/ro", CoordTechnology::digital, 470000, 550000, 505000);
        readOnly.writable = false;
        auto none = chan("ulxd/none", CoordTechnology::digital, 500200, 500800);
        in.channels << readOnly << none;
        FC::Random first(42);
        FC::Random second(42);
        const auto a = FC::run(in, first);
        const auto b = FC::run(in, second);
        QCOMPARE(a.attempts, FC::kMaxAttempts);
        QCOMPARE(a.assignment, b.assignment);
        QCOMPARE(a.checks, b.checks);
        QCOMPARE(a.elapsed, 0.0);
        QCOMPARE(a.assignment.value("axient/ro"), 505000);
        // The one inside the exclusion has no candidates.
        QVERIFY(!a.assignment.contains("ulxd/none"));
        QCOMPARE(a.checks.value("ulxd/none").warnings, QStringList{"No suitable frequency found"});
        QVERIFY(!a.checks.value("ulxd/none").kHz);
        // Everything else fits.
        for (const auto& c : in.channels) {
            if (c.id != "ulxd/none")
                QVERIFY2(*a.checks.value(c.id).marginKHz >= 0, qPrintable(c.id));
        }
        // The products are those of the assigned analogue carriers, ascending.
        QVERIFY(!a.products.isEmpty());
        QVERIFY(std::is_sorted(a.products.cbegin(), a.products.cend(),
                               [](const IMDProduct& x, const IMDProduct& y) { return x.kHz < y.kHz; }));
    }

    // The attempts are deterministic per (seed, k) and the best is chosen
    // with ties to the lowest k, so the number of threads changes nothing;
    // a clock that moves on at every reading ends both runs after the same
    // attempt.
    void oneSeedGivesOnePlanWithAnyNumberOfThreads_data()
    {
        QTest::addColumn<qint64>("stepMs");
        QTest::addColumn<int>("attempts");
        QTest::newRow("manual clock") << qint64(0) << FC::kMaxAttempts;
        // Budget 0.1 s: attempt 0 ends 10 ms in, attempt k is started 10·(k + 1) ms in.
        QTest::newRow("clock moving 10 ms a reading") << qint64(10) << 9;
    }
    void oneSeedGivesOnePlanWithAnyNumberOfThreads()
    {
        QFETCH(qint64, stepMs);
        QFETCH(int, attempts);
        std::optional<ScopedManualClock> still;
        SteppingTestClock moving(stepMs);
        if (stepMs == 0)
            still.emplace();
        else
            Clock::setShared(&moving);
        const auto restore = qScopeGuard([&] {
            if (stepMs != 0)
                Clock::setShared(nullptr);
        });
        CoordInput in = crowded(6, 10);
        in.settings.timeBudget = 0.1;
        const CoordOutcome one = FC::run(in, {.seed = 74, .threads = 1});
        moving.reset();
        const CoordOutcome eight = FC::run(in, {.seed = 74, .threads = 8});
        QCOMPARE(one.attempts, attempts);
        QCOMPARE(eight.attempts, attempts);
        QCOMPARE(eight.assignment, one.assignment);
        QCOMPARE(eight.checks, one.checks);
        QCOMPARE(eight.products, one.products);
    }

    // Plans this seed gave before the pass got quicker: the search may
    // become cheaper, never choose otherwise. With one IMD spacing for all
    // a pass also carries what it learnt of a candidate's slack from one
    // channel to the next.
    void aSeedGivesItsStoredPlan_data()
    {
        QTest::addColumn<int>("threads");
        QTest::addColumn<bool>("oneIMDSpacing");
        QTest::newRow("one thread") << 1 << false;
        QTest::newRow("eight threads") << 8 << false;
        QTest::newRow("one IMD spacing, one thread") << 1 << true;
        QTest::newRow("one IMD spacing, eight threads") << 8 << true;
    }
    void aSeedGivesItsStoredPlan()
    {
        QFETCH(int, threads);
        QFETCH(bool, oneIMDSpacing);
        ScopedManualClock clock;
        CoordInput in = randomShow(2026, 8, 24);
        if (oneIMDSpacing)
            in.settings.digitalIMDSpacingMHz = in.settings.analogIMDSpacingMHz;
        using Stored = std::pair<const char*, qint64>;
        const Stored twoSpacings[] = {
            {"psm1000/0", 478000}, {"psm1000/1", 501350}, {"psm1000/2", 496200}, {"psm1000/3", 570425},
            {"psm1000/4", 491650}, {"psm1000/5", 485100}, {"psm1000/6", 483875}, {"psm1000/7", 549000},
            {"ewdx/8", 481000},    {"ewdx/9", 487975},    {"ewdx/10", 494500},   {"ewdx/11", 545100},
            {"ewdx/12", 474475},   {"ewdx/13", 507600},   {"ewdx/14", 515950},   {"ewdx/15", 540550},
            {"ewdx/16", 480200},   {"ewdx/17", 503000},   {"ewdx/18", 482275},   {"ewdx/19", 604100},
            {"ewdx/20", 477050},   {"ewdx/21", 476400},   {"ewdx/22", 497800},   {"ewdx/23", 610200},
            {"ewdx/24", 481675},   {"ewdx/25", 492550},   {"ewdx/26", 493250},   {"ewdx/27", 609350},
            {"ewdx/28", 479600},   {"ewdx/29", 486800},   {"ewdx/30", 506875},   {"ewdx/31", 600800}};
        const Stored oneSpacing[] = {
            {"psm1000/0", 478000}, {"psm1000/1", 501450}, {"psm1000/2", 495750}, {"psm1000/3", 579200},
            {"psm1000/4", 491600}, {"psm1000/5", 479200}, {"psm1000/6", 487175}, {"psm1000/7", 549500},
            {"ewdx/8", 481000},    {"ewdx/9", 477075},    {"ewdx/10", 488750},   {"ewdx/11", 600250},
            {"ewdx/12", 492000},   {"ewdx/13", 508450},   {"ewdx/14", 516050},   {"ewdx/15", 589825},
            {"ewdx/16", 485200},   {"ewdx/17", 494850},   {"ewdx/18", 484000},   {"ewdx/19", 605000},
            {"ewdx/20", 472600},   {"ewdx/21", 475325},   {"ewdx/22", 502100},   {"ewdx/23", 610100},
            {"ewdx/24", 496625},   {"ewdx/25", 503400},   {"ewdx/26", 490950},   {"ewdx/27", 613450},
            {"ewdx/28", 476350},   {"ewdx/29", 494250},   {"ewdx/30", 513200},   {"ewdx/31", 552800}};
        CoordPlan expected;
        for (const auto& [id, kHz] :
             oneIMDSpacing ? std::span<const Stored>(oneSpacing) : std::span<const Stored>(twoSpacings))
            expected.insert(QString::fromLatin1(id), kHz);
        const CoordOutcome out = FC::run(in, {.seed = 150, .threads = threads});
        QCOMPARE(out.attempts, FC::kMaxAttempts);
        QCOMPARE(out.assignment, expected);
    }

    // The attempt kept beside the benchmarks is the engine as it was before
    // its attempts got cheaper: seed by seed every attempt of the engine
    // gives that one's plan and score, and a run on one thread or eight
    // keeps the best of them.
    void attemptsAndRunsMatchTheKeptAttempt_data()
    {
        QTest::addColumn<bool>("imd5");
        QTest::addColumn<int>("analog");
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<qint64>("fixedKHz");
        // Enough transmitters that their products are written from the
        // pair sets, on the 25 kHz raster ...
        QTest::newRow("in-ear show") << true << 40 << qint64(0) << qint64(478000);
        QTest::newRow("in-ear show, third order, a raster off whole MHz")
            << false << 40 << qint64(10) << qint64(478010);
        // ... on a 5 kHz one, which a carrier off the first leaves them ...
        QTest::newRow("in-ear show, a fixed carrier off the raster")
            << true << 40 << qint64(12) << qint64(478017);
        // ... on every kHz ...
        QTest::newRow("in-ear show, a fixed carrier 1 kHz off the raster")
            << true << 40 << qint64(0) << qint64(478001);
        // ... and too few for that, among many receivers.
        QTest::newRow("mixed show") << true << 0 << qint64(0) << qint64(0);
    }
    void attemptsAndRunsMatchTheKeptAttempt()
    {
        QFETCH(bool, imd5);
        QFETCH(int, analog);
        QFETCH(qint64, offset);
        QFETCH(qint64, fixedKHz);
        SteppingTestClock moving(10);
        Clock::setShared(&moving);
        const auto restore = qScopeGuard([] { Clock::setShared(nullptr); });
        for (quint64 seed = 1; seed <= 6; ++seed) {
            CoordInput in =
                analog > 0 ? randomInEarShow(seed, analog, offset, fixedKHz) : randomShow(seed, 8, 24);
            in.settings.imd5 = imd5;
            // Attempt 0 ends 10 ms in, attempt k is started 10·(k + 1) ms in.
            in.settings.timeBudget = 0.1;
            constexpr int kAttempts = 9;
            FC::detail::AttemptMaker engine(in);
            const AttemptBaseline::RunSetup setup(in);
            AttemptBaseline::Worker worker(setup);
            std::optional<AttemptBaseline::Attempt> best;
            for (int k = 0; k < kAttempts; ++k) {
                const auto ours = engine.make(k, seed);
                auto kept = AttemptBaseline::attempt(setup, k, seed, worker);
                QCOMPARE(ours.has_value(), kept.has_value());
                if (!kept)
                    continue;
                QCOMPARE(ours->first, kept->plan);
                QCOMPARE(ours->second, kept->score);
                if (!best || kept->score > best->score)
                    best = std::move(kept);
            }
            for (const int threads : {1, 8}) {
                moving.reset();
                const CoordOutcome out = FC::run(in, {.seed = seed, .threads = threads});
                QCOMPARE(out.attempts, kAttempts);
                QCOMPARE(out.assignment, best->plan);
            }
        }
    }

    void noChannelWithoutCandidatesInEstonian()
    {
        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("et"));
        ScopedManualClock clock;
        CoordInput in;
        in.channels << chan("c", CoordTechnology::digital, 600000, 500000);
        FC::Random rng(3);
        const auto out = FC::run(in, rng);
        QVERIFY(out.assignment.isEmpty());
        QCOMPARE(out.checks.value("c").warnings, QStringList{QStringLiteral("Sobivat sagedust ei leitud")});
    }

    void runStopsWhenTheBudgetIsUsed()
    {
        // Real time: a tiny budget ends the run long before 400 attempts.
        CoordInput in = crowded(10, 30);
        in.settings.timeBudget = 0.0001;
        FC::Random rng(5);
        const auto out = FC::run(in, rng);
        QVERIFY(out.attempts >= 1);
        QVERIFY(out.attempts < FC::kMaxAttempts);
        QCOMPARE(out.checks.size(), in.channels.size());
    }

    void runAsyncWorksOnACopyAndMatchesRun()
    {
        ScopedManualClock clock;
        CoordInput in = crowded(4, 6);
        in.settings.timeBudget = 0; // one deterministic attempt
        FC::Random rng(9);
        const auto direct = FC::run(in, rng);
        auto task = FC::runAsync(in, 9);
        in.channels.clear();
        const CoordOutcome out = QCoro::waitFor(std::move(task));
        QCOMPARE(out.assignment, direct.assignment);
        QCOMPARE(out.attempts, 1);
    }
};

QTEST_GUILESS_MAIN(TestFrequencyCoordinator)
#include "tst_frequencycoordinator.moc"
