/*
 * Checks the network indicator, the statistics view and the line chart against real NetworkStats
 * fed with made-up traffic. The fixture holds the byte counters, and a small source hands their
 * current state to the stats whenever they ask. Tests change the counters or record events,
 * advance the manual clock by a second where a sample is needed, and then read the texts the
 * widgets would show. The chart is tested on its own, by counting how often each of its layers is
 * rendered.
 */
#include "foundation/net/NetworkStats.h"
#include "platform/UserDefaults.h"
#include "support/ManualClock.h"
#include "support/TestProfile.h"
#include "ui/kit/charts/NetworkStatsView.h"
#include "ui/kit/charts/TimeLineChart.h"
#include "ui/kit/meters/NetworkIndicator.h"

#include <QTest>

namespace {

/// One interface whose byte counters the test moves by hand.
class Counters final : public InterfaceCounterSource
{
public:
    // Keeps only the pointer, so the counters must live as long as the stats that own this source.
    explicit Counters(InterfaceCounters* now)
        : m_now(now)
    {
    }
    // Gives the same interface for every host, so a change of station never changes the interface
    // in these tests.
    std::optional<MacInterfaceInfo> interfaceForHost(const QString&) const override
    {
        return MacInterfaceInfo{QStringLiteral("eth0"), QStringLiteral("10.0.0.2"),
                                QStringLiteral("255.255.255.0")};
    }
    // Reads through the pointer at each call, so a change made by the test shows up in the next
    // sample.
    std::optional<InterfaceCounters> counters(const QString&) const override { return *m_now; }

private:
    InterfaceCounters* m_now;
};

const QString kHost = QStringLiteral("10.0.0.5");

} // namespace

class TestNetworkIndicator : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;
    std::unique_ptr<ScopedManualClock> m_clock;
    std::unique_ptr<NetworkStats> m_stats;
    InterfaceCounters m_counters;

private Q_SLOTS:
    // The manual clock is set before the stats are created, and the counters return to zero so
    // that each test measures from the same start.
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("en"));
        m_clock = std::make_unique<ScopedManualClock>();
        m_counters = {};
        m_stats = std::make_unique<NetworkStats>();
        m_stats->setCounterSource(std::make_unique<Counters>(&m_counters));
    }
    void cleanup()
    {
        // Takes things down in the reverse order of init(). The stats go first, while the clock
        // and the counters their source points to still exist.
        m_stats.reset();
        m_clock.reset();
        m_profile.reset();
    }

    void showingStartsTheTickAndFollowsTheInterfaceOnceMeasured()
    {
        NetworkIndicator indicator(*m_stats);
        indicator.setStation({kHost, true, false, {}});
        // Setting a station is not enough to start the tick; showing the indicator does that.
        QVERIFY(!m_stats->isRunning());
        indicator.show();
        QVERIFY(m_stats->isRunning());
        QCOMPARE(m_stats->focusHost(), kHost);

        // The second number is what was sent and the third what was received: 3 * 1024 bytes in
        // one second read as 3.0 kB/s down. The latency of 7.5 is shown rounded, as 8 ms.
        m_stats->add(QStringLiteral("Zadezavu"), 0, 3 * 1024);
        m_stats->recordLatency(kHost, 7.5);
        m_clock->clock.advance(1000); // first interface sample: app rates
        QCOMPARE(indicator.summary(), QStringLiteral("↓ 3.0 kB/s  ↑ 0.0 kB/s · 8 ms"));

        // A rate needs two samples. The difference over one second is 1536 * 1024 bytes in, which
        // is 1.5 MB/s, and 12 * 1024 out, which is 12 kB/s. These now replace the app's own rates.
        m_counters.inBytes += 1536 * 1024;
        m_counters.outBytes += 12 * 1024;
        m_clock->clock.advance(1000);
        QCOMPARE(indicator.summary(), QStringLiteral("↓ 1.5 MB/s  ↑ 12 kB/s · 8 ms"));
        QVERIFY(indicator.toolTip().contains(QStringLiteral("(eth0)")));

        indicator.setStation({kHost, false, false, {}}); // connecting: no response time
        QCOMPARE(indicator.summary(), QStringLiteral("↓ 1.5 MB/s  ↑ 12 kB/s"));
        // A new station moves the focus at once while the indicator is shown.
        indicator.setStation({QStringLiteral("10.0.0.9"), true, false, {}});
        QCOMPARE(m_stats->focusHost(), QStringLiteral("10.0.0.9"));
    }

    void statsViewLeavesStationRowsOutForOfflineStations()
    {
        NetworkStatsView view(*m_stats);
        QCOMPARE(view.summaryRows().size(), 3);
        QVERIFY(!view.showsLatencyChart());
        QVERIFY(view.interfaceChart()->isEmpty()); // "Collecting data…"

        // The first open is the connection itself and only the second counts as a reconnect, so
        // the row below reads 1.
        m_stats->recordStreamOpen(kHost);
        m_stats->recordStreamOpen(kHost);
        m_stats->recordFailure(kHost);
        view.setStation(
            {kHost, true, false, {{QStringLiteral("DantePrimary"), QStringLiteral("Link Down"), {}, false}}});
        const auto rows = view.summaryRows();
        // The station adds three rows to the three general ones. Dashes stand where nothing has
        // been measured: the clock was not advanced and no latency recorded.
        QCOMPARE(rows.size(), 6);
        QCOMPARE(rows[0], std::pair(QStringLiteral("Mac interface"), QStringLiteral("–")));
        QCOMPARE(rows[3], std::pair(QStringLiteral("Base station response"), QStringLiteral("–")));
        QCOMPARE(rows[4], std::pair(QStringLiteral("Reconnects"), QStringLiteral("1")));
        QCOMPARE(rows[5], std::pair(QStringLiteral("Failed requests"), QStringLiteral("1")));
        QVERIFY(view.showsLatencyChart());
        QVERIFY(view.showsPorts());

        // The counts for this host are still in the stats, but the third field alone takes the
        // station's rows, chart and ports away.
        view.setStation({kHost, true, true, {}});
        QCOMPARE(view.summaryRows().size(), 3);
        QVERIFY(!view.showsLatencyChart());
        QVERIFY(!view.showsPorts());
    }

    void chartRedrawsOnlyTheLayerThatChanged()
    {
        TimeLineChart chart;
        chart.resize(400, 160);
        const QDateTime now = m_clock->clock.now();
        QList<NetPoint> points{{1, now.addSecs(-700), QStringLiteral("↓"), 50},
                               {2, now.addSecs(-20), QStringLiteral("↓"), 4},
                               {3, now.addSecs(-10), QStringLiteral("↑"), 6}};
        chart.setPoints(points, now);
        // The series come in the order in which they first appear in the points.
        QCOMPARE(chart.seriesNames(), (QStringList{QStringLiteral("↓"), QStringLiteral("↑")}));
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        // The first grab brings both layers up to date. Later checks compare with the counts taken
        // after it, because showing the window may already have rendered them a varying number of
        // times.
        chart.grab();
        const int background = chart.backgroundRenders();
        const int trace = chart.traceRenders();
        chart.grab(); // nothing changed: both layers are copied
        QCOMPARE(chart.backgroundRenders(), background);
        QCOMPARE(chart.traceRenders(), trace);

        points << NetPoint{4, now, QStringLiteral("↓"), 5}; // same series, same axis
        chart.setPoints(points, now);
        chart.grab();
        QCOMPARE(chart.backgroundRenders(), background);
        // The new point costs one rendering of the trace, and the grid behind it is reused.
        QCOMPARE(chart.traceRenders(), trace + 1);

        points << NetPoint{5, now, QStringLiteral("↓"), 90}; // a new axis: the grid is redrawn
        chart.setPoints(points, now);
        chart.grab();
        // 90 is above all earlier values, so the old axis no longer fits and the background is
        // rendered once more.
        QCOMPARE(chart.backgroundRenders(), background + 1);
    }
};

QTEST_MAIN(TestNetworkIndicator)
#include "tst_networkindicator.moc"
