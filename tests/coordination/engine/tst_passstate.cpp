#include "coordination/engine/PassState.h"
#include "platform/UserDefaults.h"
#include "support/TestProfile.h"

#include <QTest>
#include <limits>
#include <random>
#include <set>

namespace FC = FrequencyCoordinator;
using FrequencyCoordinator::detail::Context;
using FrequencyCoordinator::detail::Lattice;
using FrequencyCoordinator::detail::PassState;
using FrequencyCoordinator::detail::Placing;
using FrequencyCoordinator::detail::SpacingClasses;

namespace {

/// Every product of the analogue carriers, written out from its definition
/// (2A − B, A + B − C and, with fifth order, 3A − 2B, 2A + B − 2C), each
/// combination of carriers once.
std::vector<qint64> productsByHand(const QList<qint64>& analog, bool imd5)
{
    std::vector<qint64> out;
    const qsizetype n = analog.size();
    auto put = [&out](qint64 p) {
        if (p > 0)
            out.push_back(p);
    };
    for (qsizetype i = 0; i < n; ++i) {
        for (qsizetype j = 0; j < n; ++j) {
            if (j == i)
                continue;
            put(2 * analog[i] - analog[j]);
            if (imd5)
                put(3 * analog[i] - 2 * analog[j]);
            for (qsizetype k = 0; k < n; ++k) {
                if (k == i || k == j)
                    continue;
                if (i < j)
                    put(analog[i] + analog[j] - analog[k]);
                if (imd5)
                    put(2 * analog[i] + analog[j] - 2 * analog[k]);
            }
        }
    }
    return out;
}

CoordChannel hitChannel(const QString& id, CoordTechnology tech, qint64 kHz)
{
    CoordChannel c;
    c.id = id;
    c.system = tech.isAnalog() ? OtherSystemKind::psm1000 : OtherSystemKind::ewdx;
    c.technology = tech;
    c.name = id;
    c.tuningMinKHz = kHz;
    c.tuningMaxKHz = kHz;
    return c;
}

/// Unequal IMD spacings for in-ear transmitters and receivers, and a
/// narrower analogue spacing than the default.
CoordInput unequalSpacings(bool imd5)
{
    CoordInput in;
    in.settings.imd5 = imd5;
    in.settings.analogIMDSpacingMHz = 0.12;
    in.settings.digitalIMDSpacingMHz = 0.045;
    in.settings.analogSpacingMHz = 0.3;
    return in;
}

} // namespace

class TestPassState : public QObject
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

    // A carrier is hit by a product closer than its IMD spacing: 100 kHz for
    // an analogue carrier, 50 kHz for a digital one here. `distinct` counts
    // the product frequencies that hit each carrier (analogue ones first,
    // then digital), `all` every product, so several that coincide count
    // several times.
    void hitCountsAgree_data()
    {
        QTest::addColumn<QList<qint64>>("analog");
        QTest::addColumn<QList<qint64>>("digital");
        QTest::addColumn<bool>("imd5");
        QTest::addColumn<QList<int>>("distinct");
        QTest::addColumn<QList<int>>("all");
        // Equal spacing puts a third-order product on every carrier: 2B − C
        // on A, A + C − B on B, 2B − A on C ...
        QTest::newRow("equal spacing") << QList<qint64>{600000, 600500, 601000} << QList<qint64>{} << false
                                       << QList<int>{1, 1, 1} << QList<int>{1, 1, 1};
        // ... and with fifth order 2A + C − 2B on A and 2C + A − 2B on C too.
        QTest::newRow("equal spacing, fifth order")
            << QList<qint64>{600000, 600500, 601000} << QList<qint64>{} << true << QList<int>{1, 1, 1}
            << QList<int>{2, 1, 2};
        // All differences differ by 1 MHz or more: no third-order product
        // comes near a carrier.
        QTest::newRow("Golomb ruler")
            << QList<qint64>{600000, 601000, 604000, 609000, 611000} << QList<qint64>{} << false
            << QList<int>{0, 0, 0, 0, 0} << QList<int>{0, 0, 0, 0, 0};
        // The third carrier 99, 100 and 101 kHz from 2B − A, which also puts
        // 2B − C and A + C − B that far from A and B.
        QTest::newRow("guard edge - 1 kHz") << QList<qint64>{600000, 600400, 600899} << QList<qint64>{}
                                            << false << QList<int>{1, 1, 1} << QList<int>{1, 1, 1};
        QTest::newRow("guard edge") << QList<qint64>{600000, 600400, 600900} << QList<qint64>{} << false
                                    << QList<int>{0, 0, 0} << QList<int>{0, 0, 0};
        QTest::newRow("guard edge + 1 kHz") << QList<qint64>{600000, 600400, 600901} << QList<qint64>{}
                                            << false << QList<int>{0, 0, 0} << QList<int>{0, 0, 0};
        // Digital receivers make no products and keep their own spacing:
        // 49, 50 and 51 kHz from 2A − B (599600) and 2B − A (600800).
        QTest::newRow("digital victims at the guard edge")
            << QList<qint64>{600000, 600400} << QList<qint64>{599649, 599650, 599651, 600751, 600750, 600749}
            << false << QList<int>{0, 0, 1, 0, 0, 1, 0, 0} << QList<int>{0, 0, 1, 0, 0, 1, 0, 0};
        // A fifth-order product (3A − 2C = 598000) 49 kHz from a digital
        // receiver; 60 kHz would hit an analogue carrier, not a digital one.
        QTest::newRow("digital victim of fifth order")
            << QList<qint64>{600000, 600500, 601000} << QList<qint64>{598049, 598050, 598060} << true
            << QList<int>{1, 1, 1, 1, 0, 0} << QList<int>{2, 1, 2, 1, 0, 0};
    }
    void hitCountsAgree()
    {
        QFETCH(QList<qint64>, analog);
        QFETCH(QList<qint64>, digital);
        QFETCH(bool, imd5);
        QFETCH(QList<int>, distinct);
        QFETCH(QList<int>, all);
        CoordInput in;
        in.settings.imd5 = imd5;
        in.settings.analogIMDSpacingMHz = 0.1;
        in.settings.digitalIMDSpacingMHz = 0.05;
        CoordPlan plan;
        for (const qint64 f : analog) {
            in.channels << hitChannel(QStringLiteral("a%1").arg(in.channels.size()),
                                      CoordTechnology::analogFM, f);
            plan.insert(in.channels.last().id, f);
        }
        for (const qint64 f : digital) {
            in.channels << hitChannel(QStringLiteral("d%1").arg(in.channels.size()), CoordTechnology::digital,
                                      f);
            plan.insert(in.channels.last().id, f);
        }

        // The plain count.
        const std::vector<qint64> byHand = productsByHand(analog, imd5);
        const std::set<qint64> byHandOnce(byHand.begin(), byHand.end());
        QList<int> plainDistinct;
        QList<int> plainAll;
        // The pass's structures, the carriers placed in the input's order.
        const Context ctx(in);
        SpacingClasses classes(ctx);
        PassState st(ctx, classes, 1, 2000000);
        for (const CoordChannel& c : in.channels)
            st.place(plan.value(c.id), Placing{classes.classOf(c.technology, c.rule), c.technology.isAnalog(),
                                               ctx.imdSpacing(c.technology)});
        QList<int> indexed;
        // The evaluation's products.
        const FC::Evaluation ev = FC::evaluate(plan, in);
        QList<int> evaluated;
        // … and its marks, each frequency once.
        std::set<qint64> markedOnce;
        for (const IMDProduct& m : ev.marks)
            markedOnce.insert(m.kHz);
        QList<int> marked;
        for (const CoordChannel& c : in.channels) {
            const qint64 f = plan.value(c.id);
            const qint64 guard = ctx.imdSpacing(c.technology);
            auto hits = [&](qint64 p) { return std::abs(p - f) < guard; };
            plainDistinct << int(std::count_if(byHandOnce.begin(), byHandOnce.end(), hits));
            plainAll << int(std::count_if(byHand.begin(), byHand.end(), hits));
            marked << int(std::count_if(markedOnce.begin(), markedOnce.end(), hits));
            indexed << int(st.products().count(f - guard + 1, f + guard - 1));
            evaluated << int(std::count_if(ev.products.cbegin(), ev.products.cend(),
                                           [&](const IMDProduct& p) { return hits(p.kHz); }));
            // The margin a pass works with sees the same nearest product.
            const qint64 nearest =
                std::abs(*std::min_element(byHandOnce.begin(), byHandOnce.end(), [f](qint64 x, qint64 y) {
                    return std::abs(x - f) < std::abs(y - f);
                }) - f);
            QCOMPARE(st.productDistance(f, 5000), std::min<qint64>(nearest, 5001));
        }
        QCOMPARE(plainDistinct, distinct);
        QCOMPARE(indexed, distinct);
        QCOMPARE(marked, distinct);
        QCOMPARE(plainAll, all);
        QCOMPARE(evaluated, all);
    }

    // What a pass asks of its structures, against the State and
    // newProductSlack() it stands in for, frequency by frequency (1 kHz
    // apart, so products meet every edge of every range looked up).
    void marginAndSlackAgreeWithTheState_data()
    {
        QTest::addColumn<quint64>("seed");
        QTest::addColumn<bool>("imd5");
        QTest::newRow("fifth order") << quint64(1) << true;
        QTest::newRow("third order") << quint64(2) << false;
        QTest::newRow("fifth order, another state") << quint64(3) << true;
    }
    void marginAndSlackAgreeWithTheState()
    {
        QFETCH(quint64, seed);
        QFETCH(bool, imd5);
        std::mt19937_64 g(seed);
        auto pick = [&g](qint64 lo, qint64 hi) { return std::uniform_int_distribution<qint64>(lo, hi)(g); };
        const CoordInput in = unequalSpacings(imd5);
        const Context ctx(in);
        SpacingClasses classes(ctx);
        PassState st(ctx, classes, 600000, 606000);
        FC::State plain;
        // In-ear transmitters and receivers of a family, some on one frequency.
        const CoordRule family{QStringLiteral("d6000.LD"), 200, {}};
        for (int i = 0; i < 14; ++i) {
            const bool analog = i % 3 != 2;
            const qint64 f = i == 5 ? 600000 + 1500 : 597000 + pick(0, 120) * 100 + pick(0, 3);
            const CoordTechnology tech = analog ? CoordTechnology::analogFM : CoordTechnology::digital;
            const CoordRule& rule = analog ? CoordRule::general() : family;
            st.place(f, Placing{classes.classOf(tech, rule), analog, ctx.imdSpacing(tech)});
            plain.place(f, tech, rule, imd5);
        }
        const Placing analog{classes.classOf(CoordTechnology::analogFM, CoordRule::general()), true,
                             ctx.imdSpacing(CoordTechnology::analogFM)};
        const Placing digital{classes.classOf(CoordTechnology::digital, family), false,
                              ctx.imdSpacing(CoordTechnology::digital)};
        const CoordChannel inEar = hitChannel("a", CoordTechnology::analogFM, 0);
        CoordChannel receiver = hitChannel("d", CoordTechnology::digital, 0);
        receiver.rule = family;
        constexpr qint64 kNoFloor = std::numeric_limits<qint64>::min();
        for (qint64 f = 600000; f <= 606000; ++f) {
            const qint64 slack = std::min<qint64>(FC::newProductSlack(f, plain, in.settings, kNoFloor), 1000);
            QCOMPARE(st.slackUpTo(f, kNoFloor, 1000), slack);
            // Below the floor any value below it will do.
            const qint64 floor = pick(-150, 300);
            const qint64 got = st.slackUpTo(f, floor, 1000);
            if (slack >= floor)
                QCOMPARE(got, slack);
            else
                QVERIFY(got < floor);
            // A receiver's margin is its room; an in-ear transmitter's room
            // is its margin less its new products' slack when it fits.
            QCOMPARE(st.margin(f, digital, 1000, kNoFloor),
                     std::min<qint64>(FC::room(f, receiver, plain, in), 1000));
            const qint64 m = st.margin(f, analog, 1000, kNoFloor);
            const qint64 room = FC::room(f, inEar, plain, in);
            const qint64 fits = m >= 0 ? st.slackUpTo(f, 0, m) : m;
            if (room >= 0)
                QCOMPARE(fits, std::min<qint64>(room, 1000));
            else
                QVERIFY(fits < 0);
        }
    }

    // In-ear transmitters on a 25 kHz raster (and so their products too),
    // receivers of a family anywhere: a state that keeps its products and
    // pair sets on that raster answers every question, for frequencies on
    // it and off it, as one that keeps them on every kHz.
    void aStateOnTheCarriersRasterAnswersAsOneOnEveryKHz_data()
    {
        QTest::addColumn<bool>("imd5");
        QTest::newRow("fifth order") << true;
        QTest::newRow("third order") << false;
    }
    void aStateOnTheCarriersRasterAnswersAsOneOnEveryKHz()
    {
        QFETCH(bool, imd5);
        const CoordInput in = unequalSpacings(imd5);
        const Context ctx(in);
        SpacingClasses classes(ctx);
        std::mt19937_64 g(imd5 ? 11 : 12);
        auto pick = [&g](qint64 lo, qint64 hi) { return std::uniform_int_distribution<qint64>(lo, hi)(g); };
        PassState everyKHz(ctx, classes, 600000, 606000);
        PassState onRaster(ctx, classes, 600000, 606000, Lattice{470010, 25});
        const CoordRule family{QStringLiteral("d6000.LD"), 200, {}};
        const Placing analog{classes.classOf(CoordTechnology::analogFM, CoordRule::general()), true,
                             ctx.imdSpacing(CoordTechnology::analogFM)};
        const Placing digital{classes.classOf(CoordTechnology::digital, family), false,
                              ctx.imdSpacing(CoordTechnology::digital)};
        // Few enough and far enough apart that the products do not cover
        // the raster: one left out would show.
        for (int i = 0; i < 16; ++i) {
            const bool isAnalog = i % 4 != 3;
            const qint64 f = isAnalog ? 570010 + pick(0, 2400) * 25 : 597000 + pick(0, 12000);
            everyKHz.place(f, isAnalog ? analog : digital);
            onRaster.place(f, isAnalog ? analog : digital);
        }
        constexpr qint64 kNoFloor = std::numeric_limits<qint64>::min();
        for (qint64 f = 600000; f <= 606000; ++f) {
            QCOMPARE(onRaster.productDistance(f, 5000), everyKHz.productDistance(f, 5000));
            QCOMPARE(onRaster.products().count(f - 119, f + 119),
                     everyKHz.products().count(f - 119, f + 119));
            QCOMPARE(onRaster.margin(f, analog, 1000, kNoFloor), everyKHz.margin(f, analog, 1000, kNoFloor));
            QCOMPARE(onRaster.margin(f, digital, 1000, kNoFloor),
                     everyKHz.margin(f, digital, 1000, kNoFloor));
            if (f % 25 == 10)
                QCOMPARE(onRaster.slackUpTo(f, kNoFloor, 1000), everyKHz.slackUpTo(f, kNoFloor, 1000));
        }
    }

    // Every product a new carrier makes with two in-ear transmitters, with a
    // receiver just inside and just outside the reach of a slack of 1000:
    // its IMD spacing less one, or more. The products lie 20 MHz and more
    // apart, so each receiver meets one.
    void everyProductIsSeenAtTheEdgeOfItsReach()
    {
        CoordInput in;
        in.settings.digitalIMDSpacingMHz = 0.05;
        const Context ctx(in);
        SpacingClasses classes(ctx);
        const qint64 f = 600000;
        const std::vector<qint64> analog{700000, 720000};
        const std::vector<qint64> products = FC::productsWith(f, analog, true);
        QCOMPARE(products.size(), std::size_t(17));
        for (const qint64 p : products) {
            for (const qint64 offset : {-1050, -1049, 1049, 1050}) {
                PassState st(ctx, classes, 400000, 800000);
                FC::State plain;
                for (const qint64 e : analog) {
                    st.place(e, Placing{classes.classOf(CoordTechnology::analogFM, {}), true, 100});
                    plain.place(e, CoordTechnology::analogFM, {}, true);
                }
                st.place(p + offset, Placing{classes.classOf(CoordTechnology::digital, {}), false, 50});
                plain.place(p + offset, CoordTechnology::digital, {}, true);
                const qint64 expected = std::min<qint64>(std::abs(offset) - 50, 1000);
                QCOMPARE(st.slackUpTo(f, std::numeric_limits<qint64>::min(), 1000), expected);
                QCOMPARE(
                    std::min<qint64>(
                        FC::newProductSlack(f, plain, in.settings, std::numeric_limits<qint64>::min()), 1000),
                    expected);
            }
        }
    }

    // f + 2g − 2e = 601350 lies midway between the receivers at 601325 and
    // 601375: it is measured against the lower one and its neighbours, the
    // in-ear transmitter at 601300 among them (50 kHz against 300 needed),
    // not against the receivers alone.
    void aProductMidwayBetweenCarriersCountsAgainstTheLowerOnesNeighbours()
    {
        CoordInput in;
        in.settings.analogIMDSpacingMHz = 0.3;
        in.settings.digitalIMDSpacingMHz = 0.1;
        const Context ctx(in);
        SpacingClasses classes(ctx);
        PassState st(ctx, classes, 600000, 603000);
        FC::State plain;
        for (const qint64 e : {601300, 601125}) {
            st.place(e, Placing{classes.classOf(CoordTechnology::analogFM, {}), true, 300});
            plain.place(e, CoordTechnology::analogFM, {}, true);
        }
        for (const qint64 r : {601325, 601375}) {
            st.place(r, Placing{classes.classOf(CoordTechnology::digital, {}), false, 100});
            plain.place(r, CoordTechnology::digital, {}, true);
        }
        QCOMPARE(FC::newProductSlack(601700, plain, in.settings, std::numeric_limits<qint64>::min()), -250);
        QCOMPARE(st.slackUpTo(601700, std::numeric_limits<qint64>::min(), 1000), -250);
    }

    // Products outside the range asked about are left out only where no
    // margin capped at 1000 can see them.
    void productsJustOutsideTheRangeStillCount()
    {
        CoordInput in;
        in.settings.imd5 = false;
        const Context ctx(in);
        SpacingClasses classes(ctx);
        PassState st(ctx, classes, 600000, 600000);
        const Placing analog{classes.classOf(CoordTechnology::analogFM, CoordRule::general()), true, 100};
        // 2B − A = 599000, 1000 kHz below the range; 2A − B = 597500.
        st.place(598000, analog);
        st.place(598500, analog);
        QCOMPARE(st.margin(600000, analog, 1000, std::numeric_limits<qint64>::min()), 900);
        QCOMPARE(st.productDistance(600000, 5000), 1000);
    }
};

QTEST_GUILESS_MAIN(TestPassState)
#include "tst_passstate.moc"
