/*
 * Checks the analysis that turns a sweep of frequency and level points into signals. Levels above
 * a threshold are joined into ranges, and each range is classed by the carriers that lie in it.
 * Carriers without a signal come out as missing, and the result then drives the ranges
 * coordination avoids and the points left once own signals are taken out. Most tests pass points
 * and carriers directly; the last one reads the carriers from the shared family registry and
 * settings, and has to put both back.
 */
#include "coordination/scans/SpectrumAnalysis.h"
#include "fakes/FakeFamily.h"
#include "foundation/families/OtherSystems.h"
#include "platform/SharedInstance.h"
#include "support/TestProfile.h"

#include <QTest>
#include <cmath>
#include <limits>

namespace {

/// Every 25 kHz from 550 to 570 MHz at −100 dBm with three bumps falling
/// 1 dB per 10 kHz from their centre, ending 100 kHz from it.
QList<ScanPoint> analysisScan()
{
    // Each bump covers nine points of the 25 kHz grid. The one at 560875 falls from −40 to −50 dBm
    // at 100 kHz off and then drops straight to −100, so with a threshold of −85 the edges of a
    // range lie exactly 100 kHz from its centre.
    const std::pair<qint64, double> bumps[] = {{560875, -40}, {557200, -50}, {563100, -60}};
    QList<ScanPoint> points;
    for (qint64 k = 550000; k <= 570000; k += 25) {
        double level = -100;
        for (const auto& [centre, top] : bumps) {
            const qint64 off = std::abs(k - centre);
            if (off <= 100)
                level = std::max(level, top - double(off) / 10.0);
        }
        points.append({k, level});
    }
    return points;
}

// onAir has three states: true, false, and empty when it is not known. The analysis treats a
// signal on a carrier that is off as foreign.
ForeignCarrier psmCarrier(const char* id, qint64 kHz, std::optional<bool> onAir)
{
    return ForeignCarrier{QString::fromLatin1(id), OtherSystemKind::psm1000, QString::fromLatin1(id), kHz,
                          onAir};
}

} // namespace

class TestSpectrumAnalysis : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ownUnknownAndMissingSignals()
    {
        const QList<ScanPoint> points = analysisScan();
        // One carrier for each outcome: on air at a bump, off at a bump, and on air where the scan
        // shows only the floor. The bump at 563100 has no carrier and stays unknown.
        const QList<ForeignCarrier> carriers{psmCarrier("on", 560875, true), psmCarrier("off", 557200, false),
                                             psmCarrier("missing", 562450, true)};
        const ScanAnalysis a = SpectrumAnalysis::analyze(points, -85, carriers);
        QCOMPARE(a.signalList.size(), 3);
        // The points above the threshold run from 557100 to 557300 kHz; the range is widened by 50
        // kHz on each side, and the id is made of these widened ends.
        QCOMPARE(a.signalList[0].id(), QStringLiteral("557050-557350"));
        QCOMPARE(a.signalList[0].kind, ScanSignal::Kind::foreignOnOwn);
        QCOMPARE(a.signalList[0].peakDBm, -50.0);
        QCOMPARE(a.signalList[1].kind, ScanSignal::Kind::own);
        QCOMPARE(a.signalList[1].lowMHz, 560.725);
        QCOMPARE(a.signalList[1].highMHz, 561.025);
        QCOMPARE(a.signalList[1].peakMHz, 560.875);
        QCOMPARE(a.signalList[2].kind, ScanSignal::Kind::unknown);
        QCOMPARE(a.signalList[2].peakMHz, 563.1);
        // 27 of the 801 points are raised by the bumps, and the floor must not follow them.
        QCOMPARE(SpectrumAnalysis::noiseFloor(points), std::optional(-100.0));
        QCOMPARE(a.missing, (QList<MissingCarrier>{{carriers[2], -100.0}}));
        QVERIFY(a.weak.isEmpty());
        // Coordination keeps clear of every signal but the own one.
        QCOMPARE(a.exclusions(), (QList<std::pair<double, double>>{{557.05, 557.35}, {562.95, 563.25}}));

        const QList<ScanPoint> rest = SpectrumAnalysis::withoutOwnSignals(points, a);
        for (const ScanPoint& p : rest)
            QVERIFY(p.kHz < 560725 || p.kHz > 561025);
        QCOMPARE(points.size() - rest.size(), qsizetype(13)); // 560725 … 561025 every 25 kHz
        // Without carriers no signal is classed as own, so all points stay.
        QCOMPARE(SpectrumAnalysis::withoutOwnSignals(points, SpectrumAnalysis::analyze(points, -85, {})),
                 points);
    }

    // Two points above the threshold belong to one signal when they are at most 500 kHz apart,
    // that distance included.
    void runsJoinUpTo500KHz_data()
    {
        QTest::addColumn<qint64>("gap");
        QTest::addColumn<int>("count");
        QTest::newRow("500 kHz") << qint64(500) << 1;
        QTest::newRow("501 kHz") << qint64(501) << 2;
    }
    void runsJoinUpTo500KHz()
    {
        QFETCH(qint64, gap);
        QFETCH(int, count);
        // The higher frequency comes first on purpose: the ranges must be in ascending order
        // whatever the order of the points. The first one begins at 600000 − 50 kHz, which is
        // 599.95 MHz.
        const auto ranges = SpectrumAnalysis::excludedRanges({{600000 + gap, -50}, {600000, -60}}, -85);
        QCOMPARE(ranges.size(), count);
        QCOMPARE(ranges.first().first, 599.95);
        // The analysis of unsorted points finds the same signals and each one's peak.
        const ScanAnalysis a =
            SpectrumAnalysis::analyze({{600000 + gap, -50}, {610000, -100}, {600000, -60}}, -85, {});
        QCOMPARE(a.signalList.size(), count);
        // Joined, the signal has the louder level of −50. Split, the first signal holds only the
        // point at 600000, with −60.
        QCOMPARE(a.signalList.first().peakDBm, count == 1 ? -50.0 : -60.0);
    }

    void levelNearAFrequency_data()
    {
        QTest::addColumn<double>("mhz");
        QTest::addColumn<double>("tolerance");
        QTest::addColumn<std::optional<double>>("level");
        QTest::newRow("highest within") << 600.0 << 0.05 << std::optional(-60.0);
        // 600.0999 MHz is cut to 600099 kHz, where there is no point. Rounding would give 600100
        // and wrongly find −95.
        QTest::newRow("edge kHz truncated") << 600.0999 << 0.0 << std::optional<double>();
        QTest::newRow("exact point") << 600.1 << 0.0 << std::optional(-95.0);
        QTest::newRow("outside the tolerance") << 601.0 << 0.2 << std::optional<double>();
        QTest::newRow("only a NaN and an infinity near") << 602.0 << 0.01 << std::optional<double>();
    }
    void levelNearAFrequency()
    {
        QFETCH(double, mhz);
        QFETCH(double, tolerance);
        QFETCH(std::optional<double>, level);
        const double inf = std::numeric_limits<double>::infinity();
        // The first row searches 599950 to 600050 kHz and meets −70, −80, −60 and a NaN; the NaN
        // must neither win nor spoil the maximum. The points are not in ascending order.
        const QList<ScanPoint> points{{599960, -70},         {600000, -80},          {600040, -60},
                                      {600100, -95},         {602000, std::nan("")}, {602005, inf},
                                      {600020, std::nan("")}};
        QCOMPARE(SpectrumAnalysis::level(mhz, tolerance, points), level);
    }

    void levelsThatAreNotFiniteNeverCount()
    {
        const double inf = std::numeric_limits<double>::infinity();
        const QList<ScanPoint> points{{600000, inf}, {600010, std::nan("")}, {601000, -50}};
        // An infinite level would pass any threshold, so it has to be left out before the
        // comparison. The carrier at 600005 lies between two such points and is judged neither
        // missing nor weak.
        const ScanAnalysis a = SpectrumAnalysis::analyze(points, -85, {psmCarrier("c", 600005, true)});
        QCOMPARE(a.signalList.size(), 1);
        QCOMPARE(a.signalList.first().peakDBm, -50.0);
        QVERIFY(a.missing.isEmpty() && a.weak.isEmpty()); // no finite level near the carrier
    }

    void ownCarriersOfEnabledFamiliesWithAFrequency()
    {
        TestProfile profile;
        FakeFamily link;
        CoordChannel on{"psm1000/1"};
        on.currentKHz = 566125;
        // The second channel has no current frequency and must not become a carrier.
        link.channels = {on, CoordChannel{"psm1000/2"}};
        // The provider hands out a reference to the local link, so it can serve only while this
        // function runs; restoreProvider() below ends that.
        FamilyRegistry::shared().setProvider(OtherSystemKind::psm1000, [&link]() -> Family& { return link; });
        OtherSystems::shared().setEnabled(true, OtherSystemKind::psm1000);
        QCOMPARE(SpectrumAnalysis::ownCarriers(),
                 (QList<ForeignCarrier>{
                     {"psm1000/1", OtherSystemKind::psm1000, QString(), 566125, std::nullopt}}));
        // The provider is still set here, so the empty list comes from the switch alone.
        OtherSystems::shared().setEnabled(false, OtherSystemKind::psm1000);
        QVERIFY(SpectrumAnalysis::ownCarriers().isEmpty());
        FamilyRegistry::shared().restoreProvider(OtherSystemKind::psm1000);
        SharedInstance<OtherSystems>::reset();
    }
};

QTEST_GUILESS_MAIN(TestSpectrumAnalysis)
#include "tst_spectrumanalysis.moc"
