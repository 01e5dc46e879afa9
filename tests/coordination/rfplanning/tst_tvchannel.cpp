// The country's TV raster: the channel at a frequency, the channels of a
// range, a channel's levels over a sweep and the occupancy verdict.

#include "coordination/rfplanning/TVChannel.h"
#include "coordination/scans/ScanResult.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QTest>
#include <cmath>
#include <limits>
#include <memory>

using TVNumbers = QList<int>;
using TVStats = std::optional<TVChannel::Stats>;
Q_DECLARE_METATYPE(TVRaster)
Q_DECLARE_METATYPE(TVStats)

namespace {

const TVRaster kEightMHz{};
const TVRaster kSixMHz{14, 470000, 6000};

TVNumbers tvNumbers(const QList<TVChannel>& channels)
{
    TVNumbers out;
    for (const TVChannel& c : channels)
        out.append(c.number);
    return out;
}

ScanResult tvSweep(double startMHz, double incMHz, QList<double> rms)
{
    ScanResult r;
    r.startMHz = startMHz;
    r.incMHz = incMHz;
    r.rms = std::move(rms);
    return r;
}

} // namespace

class TestTVChannel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { m_profile = std::make_unique<TestProfile>(); }
    void cleanup() { m_profile.reset(); }

    void channelAtAFrequency_data()
    {
        QTest::addColumn<TVRaster>("raster");
        QTest::addColumn<double>("mhz");
        QTest::addColumn<int>("number"); // 0: none
        QTest::newRow("470") << kEightMHz << 470.0 << 21;
        QTest::newRow("477.999") << kEightMHz << 477.999 << 21;
        QTest::newRow("478 belongs to the upper") << kEightMHz << 478.0 << 22;
        QTest::newRow("789.9") << kEightMHz << 789.9 << 60;
        QTest::newRow("790") << kEightMHz << 790.0 << 0;
        QTest::newRow("below the raster") << kEightMHz << 469.99 << 0;
        QTest::newRow("not a number") << kEightMHz << std::nan("") << 0;
        QTest::newRow("6 MHz raster") << kSixMHz << 476.0 << 15;
        QTest::newRow("6 MHz past 790") << kSixMHz << 791.0 << 0;
        QTest::newRow("width 0") << TVRaster{21, 470000, 0} << 480.0 << 0;
        QTest::newRow("negative width") << TVRaster{21, 470000, -8000} << 480.0 << 0;
        QTest::newRow("hostile start") << TVRaster{21, std::numeric_limits<qint64>::min(), 1} << 480.0 << 0;
    }
    void channelAtAFrequency()
    {
        QFETCH(TVRaster, raster);
        QFETCH(double, mhz);
        QFETCH(int, number);
        const std::optional<TVChannel> tv = TVChannel::at(mhz, raster);
        QCOMPARE(tv ? tv->number : 0, number);
        if (tv) {
            QVERIFY(tv->startMHz <= mhz && mhz < tv->endMHz);
            QCOMPARE(tv->centerMHz, (tv->startMHz + tv->endMHz) / 2);
        }
    }

    void withoutACountryTheDefaultRasterHolds()
    {
        UserDefaults::standard().remove(QString::fromLatin1(RegionRules::kKey));
        QCOMPARE(TVChannel::raster(), TVRaster{});
        const std::optional<TVChannel> tv = TVChannel::at(470.0);
        QVERIFY(tv);
        QCOMPARE(tv->number, 21);
        QCOMPARE(tv->startMHz, 470.0);
        QCOMPARE(tv->endMHz, 478.0);
        QCOMPARE(tvNumbers(TVChannel::all(474, 490)), (TVNumbers{21, 22, 23}));
    }

    void channelsOfARange_data()
    {
        QTest::addColumn<TVRaster>("raster");
        QTest::addColumn<double>("lo");
        QTest::addColumn<double>("hi");
        QTest::addColumn<TVNumbers>("numbers");
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("474…490") << kEightMHz << 474.0 << 490.0 << TVNumbers{21, 22, 23};
        QTest::newRow("below the raster") << kEightMHz << 400.0 << 469.0 << TVNumbers{};
        QTest::newRow("ends at 790") << kEightMHz << 780.0 << 900.0 << TVNumbers{59, 60};
        QTest::newRow("inside one") << kEightMHz << 471.0 << 472.0 << TVNumbers{21};
        QTest::newRow("a point on a start") << kEightMHz << 470.0 << 470.0 << TVNumbers{};
        QTest::newRow("6 MHz") << kSixMHz << 470.0 << 482.0 << TVNumbers{14, 15};
        QTest::newRow("reversed") << kEightMHz << 490.0 << 474.0 << TVNumbers{};
        QTest::newRow("infinite upper bound") << kEightMHz << 775.0 << inf << TVNumbers{59, 60};
        QTest::newRow("infinite lower bound") << kEightMHz << -inf << 480.0 << TVNumbers{};
        QTest::newRow("not a number") << kEightMHz << std::nan("") << 480.0 << TVNumbers{};
        QTest::newRow("far above") << kEightMHz << 1e300 << inf << TVNumbers{};
        QTest::newRow("width 0") << TVRaster{21, 470000, 0} << 470.0 << 500.0 << TVNumbers{};
        QTest::newRow("negative width") << TVRaster{21, 470000, -1} << 470.0 << 500.0 << TVNumbers{};
    }
    void channelsOfARange()
    {
        QFETCH(TVRaster, raster);
        QFETCH(double, lo);
        QFETCH(double, hi);
        QFETCH(TVNumbers, numbers);
        QCOMPARE(tvNumbers(TVChannel::all(lo, hi, raster)), numbers);
    }

    void aHostileRasterEndsItsWalk()
    {
        // A raster starting far below with the narrowest width would hold
        // more channels than a step can count: the walk still ends.
        const TVRaster hostile{21, std::numeric_limits<qint64>::min(), 1};
        const QList<TVChannel> channels = TVChannel::all(-1e300, 790, hostile);
        QVERIFY(channels.size() <= 100000);
    }

    void channelStatistics_data()
    {
        QTest::addColumn<ScanResult>("result");
        QTest::addColumn<QList<double>>("peak");
        QTest::addColumn<TVStats>("stats");
        QTest::newRow("rms and one peak")
            << tvSweep(470, 1, {-90, -91, -92}) << QList<double>{-70} << TVStats(TVChannel::Stats{-91, -70});
        QList<double> nine(9, -100);
        nine[8] = -20; // the point at 478 MHz belongs to channel 22
        QTest::newRow("eight points, not the ninth")
            << tvSweep(470, 1, nine) << QList<double>{} << TVStats(TVChannel::Stats{-100, -100});
        QTest::newRow("all below -200")
            << tvSweep(470, 1, {-250, -260}) << QList<double>{} << TVStats(TVChannel::Stats{-255, -200});
        QTest::newRow("step 0") << tvSweep(470, 0, {-90}) << QList<double>{} << TVStats();
        QTest::newRow("no rms") << tvSweep(470, 1, {}) << QList<double>{-50} << TVStats();
        QTest::newRow("no point inside") << tvSweep(500, 1, {-90, -80}) << QList<double>{} << TVStats();
    }
    void channelStatistics()
    {
        QFETCH(ScanResult, result);
        QFETCH(QList<double>, peak);
        QFETCH(TVStats, stats);
        QCOMPARE(TVChannel::stats(TVChannel{21, 474, 470, 478}, result, peak), stats);
    }

    void verdict_data()
    {
        QTest::addColumn<double>("dBm");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("estonian");
        QTest::newRow("-74.9") << -74.9 << "occupied"
                               << "hõivatud";
        QTest::newRow("-75") << -75.0 << "weak signal"
                             << "nõrk signaal";
        QTest::newRow("-87.9") << -87.9 << "weak signal"
                               << "nõrk signaal";
        QTest::newRow("-88") << -88.0 << "free"
                             << "vaba";
        QTest::newRow("not a number") << std::nan("") << "free"
                                      << "vaba";
    }
    void verdict()
    {
        QFETCH(double, dBm);
        QFETCH(QString, english);
        QFETCH(QString, estonian);
        setTestLanguage("en");
        QCOMPARE(TVChannel::verdict(dBm).text, english);
        setTestLanguage("et");
        QCOMPARE(TVChannel::verdict(dBm).text, estonian);
        QCOMPARE(TVChannel::verdict(-60).color, TVChannel::verdict(-10).color);
        QVERIFY(TVChannel::verdict(-60).color != TVChannel::verdict(-100).color);
    }

private:
    std::unique_ptr<TestProfile> m_profile;
};

QTEST_MAIN(TestTVChannel)
#include "tst_tvchannel.moc"
