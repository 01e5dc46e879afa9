#include "foundation/net/NetworkStats.h"
#include "platform/SharedInstance.h"
#include "support/ManualClock.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

/// Interface readings the test sets between ticks.
struct FakeLink
{
    std::optional<MacInterfaceInfo> info;
    std::optional<InterfaceCounters> counters;
    QString askedHost;
};

class FakeSource final : public InterfaceCounterSource
{
public:
    explicit FakeSource(FakeLink* link)
        : m_link(link)
    {
    }
    std::optional<MacInterfaceInfo> interfaceForHost(const QString& host) const override
    {
        m_link->askedHost = host;
        return m_link->info;
    }
    std::optional<InterfaceCounters> counters(const QString&) const override { return m_link->counters; }

private:
    FakeLink* m_link;
};

const MacInterfaceInfo kEth0{"eth0", "10.0.0.2", "255.255.255.0"};

class TestNetworkStats : public QObject
{
    Q_OBJECT

    std::unique_ptr<ScopedManualClock> m_clock;
    std::unique_ptr<NetworkStats> m_stats;
    FakeLink m_link;

    ManualClock& clock() { return m_clock->clock; }

private Q_SLOTS:
    void init()
    {
        m_clock = std::make_unique<ScopedManualClock>();
        m_link = {};
        m_stats = std::make_unique<NetworkStats>();
        m_stats->setCounterSource(std::make_unique<FakeSource>(&m_link));
    }
    void cleanup()
    {
        m_stats.reset();
        m_clock.reset();
    }

    void reportsBecomeRatesPerTarget()
    {
        auto& s = *m_stats;
        s.add("A", 0, 0);  // nothing: not a known target
        s.add("B", -5, 7); // negative sent taken as 0
        s.add("C", 2048, 1024);
        s.addDatagram("D", 100, 50); // 128 sent, 78 received
        s.addDatagram("D", 10);      // no reply: 38 sent only
        QCOMPARE(s.totals("B").sent, 0);
        QCOMPARE(s.totals("B").received, 7);
        QCOMPARE(s.totals("D").sent, 166);
        QCOMPARE(s.totals("D").received, 78);
        QCOMPARE(s.totals("nobody").sent, 0);

        s.start();
        QSignalSpy updated(&s, &NetworkStats::updated);
        clock().advance(1000);
        QCOMPARE(updated.count(), 1);
        const auto rates = s.targetRates();
        QCOMPARE(rates.keys(), (QStringList{"B", "C", "D"}));
        QCOMPARE(rates["C"].up, 2.0);
        QCOMPARE(rates["C"].down, 1.0);
        QCOMPARE(s.appDown(), (7.0 + 1024 + 78) / 1024);
        QCOMPARE(s.appUp(), (2048.0 + 166) / 1024);
        QCOMPARE(s.appHistory().size(), 3);

        // A silent target keeps a zero rate and a zero point every second.
        clock().advance(1000);
        QCOMPARE(s.targetRates()["C"], (NetworkStats::Rates{0, 0}));
        QCOMPARE(s.appHistory().size(), 6);
        QCOMPARE(s.appHistory().last().value, 0.0);
        QCOMPARE(s.appDown(), 0.0);
        // Totals never reset.
        QCOMPARE(s.totals("C").sent, 2048);
    }

    void countsPerHost()
    {
        auto& s = *m_stats;
        s.recordFailure("h");
        s.recordFailure("h");
        s.recordStreamOpen("h");
        QCOMPARE(s.failureCount("h"), 2);
        QCOMPARE(s.failureCount("other"), 0);
        QCOMPARE(s.streamOpenCount("h"), 1);
    }

    void interfaceRates_data()
    {
        QTest::addColumn<quint64>("firstIn");
        QTest::addColumn<quint64>("secondIn");
        QTest::addColumn<double>("expectedDown");
        QTest::newRow("plain") << quint64(1000) << quint64(3048) << 2.0;
        QTest::newRow("32-bit wrap") << quint64(4294967296ULL - 296) << quint64(200) << 496.0 / 1024;
        QTest::newRow("64-bit counter") << quint64(5'000'000'000ULL) << quint64(5'000'001'024ULL) << 1.0;
    }
    void interfaceRates()
    {
        QFETCH(quint64, firstIn);
        QFETCH(quint64, secondIn);
        QFETCH(double, expectedDown);
        auto& s = *m_stats;
        s.setFocusHost("10.0.0.7");
        m_link.info = kEth0;
        m_link.counters = InterfaceCounters{firstIn, 0};
        QSignalSpy ifSpy(&s, &NetworkStats::macInterfaceChanged);
        s.start();
        clock().advance(1000);
        QCOMPARE(m_link.askedHost, QString("10.0.0.7"));
        // The first reading gives no rate and no points.
        QVERIFY(!s.ifDown());
        QVERIFY(s.ifHistory().isEmpty());
        QCOMPARE(s.macInterface(), kEth0);
        QCOMPARE(ifSpy.count(), 1);

        m_link.counters = InterfaceCounters{secondIn, 1024};
        clock().advance(1000);
        QCOMPARE(*s.ifDown(), expectedDown);
        QCOMPARE(*s.ifUp(), 1.0);
        QCOMPARE(s.ifHistory().size(), 2);
        QCOMPARE(s.ifHistory()[0].series, QString("↓"));
        QCOMPARE(s.ifHistory()[1].series, QString("↑"));
        QCOMPARE(ifSpy.count(), 1); // same interface: not published again
    }

    void interfaceLostOrRenamedRestartsMeasuring()
    {
        auto& s = *m_stats;
        m_link.info = kEth0;
        m_link.counters = InterfaceCounters{0, 0};
        s.start();
        clock().advance(2000);
        QVERIFY(s.ifDown());

        m_link.info.reset();
        clock().advance(1000);
        QVERIFY(!s.ifDown());
        QVERIFY(!s.macInterface());

        m_link.info = kEth0;
        clock().advance(1000);
        QVERIFY(!s.ifDown()); // first reading after it came back
        m_link.info = MacInterfaceInfo{"wlan0", "10.0.1.2", "255.255.255.0"};
        clock().advance(1000);
        QVERIFY(!s.ifDown()); // renamed: again one reading first
        clock().advance(1000);
        QVERIFY(s.ifDown());
    }

    void latencySamples()
    {
        auto& s = *m_stats;
        QSignalSpy latencySpy(&s, &NetworkStats::lastLatencyChanged);
        QSignalSpy historySpy(&s, &NetworkStats::latencyHistoryChanged);
        s.recordLatency("h", 10);
        s.recordLatency("h", 20);
        s.recordLatency("h", 30);
        s.start();
        clock().advance(1000);
        QCOMPARE(s.latencyHistory().size(), 3);
        QCOMPARE(s.lastLatency().value("h"), 30.0);
        QCOMPARE(latencySpy.count(), 1);
        QCOMPARE(historySpy.count(), 1);

        clock().advance(1000); // nothing new: neither is touched
        QCOMPARE(latencySpy.count(), 1);
        QCOMPARE(historySpy.count(), 1);
    }

    void historyKeepsTenMinutes()
    {
        auto& s = *m_stats;
        s.add("T", 1, 0);
        s.recordLatency("h", 5);
        s.start();
        clock().advance(1000); // points at t=1 s
        const QDateTime first = s.appHistory().first().time;
        clock().advance(600'000); // tick at t=601 s: the t=1 s point is exactly 600 s old
        QCOMPARE(s.appHistory().first().time, first);
        QCOMPARE(s.latencyHistory().size(), 1);
        QSignalSpy historySpy(&s, &NetworkStats::latencyHistoryChanged);
        clock().advance(1000); // now older: dropped
        QVERIFY(s.appHistory().first().time > first);
        QCOMPARE(s.appHistory().size(), 601);
        QVERIFY(s.latencyHistory().isEmpty());
        QCOMPARE(historySpy.count(), 1);
        // Identifiers are unique over the histories.
        QSet<qint64> ids;
        for (const NetPoint& p : s.appHistory())
            ids.insert(p.id);
        QCOMPARE(ids.size(), s.appHistory().size());
    }

    void rateText_data()
    {
        QTest::addColumn<std::optional<double>>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << std::optional<double>() << "–";
        QTest::newRow("1024") << std::optional<double>(1024) << "1.0 MB/s";
        QTest::newRow("1023.6") << std::optional<double>(1023.6) << "1024 kB/s";
        QTest::newRow("10") << std::optional<double>(10) << "10 kB/s";
        QTest::newRow("9.96") << std::optional<double>(9.96) << "10.0 kB/s";
        QTest::newRow("0.5") << std::optional<double>(0.5) << "0.5 kB/s";
        QTest::newRow("12.5 rounds away from zero") << std::optional<double>(12.5) << "13 kB/s";
    }
    void rateText()
    {
        QFETCH(std::optional<double>, value);
        QFETCH(QString, text);
        QCOMPARE(NetworkStats::rateText(value), text);
    }

    void procNetDevParsing()
    {
        const QByteArray text =
            "Inter-|   Receive                                                |  Transmit\n"
            " face |bytes    packets errs drop fifo frame compressed multicast|bytes    packets\n"
            "    lo:  100 1 0 0 0 0 0 0  100 1 0 0 0 0 0 0\n"
            "  eth0: 123456 10 0 0 0 0 0 0 654321 12 0 0 0 0 0 0\n";
        const auto c = SystemInterfaceCounterSource::parseProcNetDev(text, "eth0");
        QVERIFY(c);
        QCOMPARE(c->inBytes, 123456u);
        QCOMPARE(c->outBytes, 654321u);
        QVERIFY(!SystemInterfaceCounterSource::parseProcNetDev(text, "eth1"));
    }

    void systemSourceReadsSysfsThenProc()
    {
        QTemporaryDir dir;
        QDir(dir.path()).mkpath("sys/class/net/eth0/statistics");
        auto write = [&](const QString& rel, const QByteArray& data) {
            QFile f(dir.path() + "/" + rel);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(data);
        };
        write("sys/class/net/eth0/statistics/rx_bytes", "5000000000\n");
        write("sys/class/net/eth0/statistics/tx_bytes", "42\n");
        write("procnetdev", "  eth1: 7 0 0 0 0 0 0 0 9 0 0 0 0 0 0 0\n");
        SystemInterfaceCounterSource src(dir.path() + "/sys", dir.path() + "/procnetdev");
        const auto eth0 = src.counters("eth0");
        QVERIFY(eth0);
        QCOMPARE(eth0->inBytes, 5000000000ULL);
        QCOMPARE(eth0->outBytes, 42u);
        const auto eth1 = src.counters("eth1");
        QVERIFY(eth1);
        QCOMPARE(eth1->outBytes, 9u);
        QVERIFY(!src.counters("../../etc"));
    }

    void sharedInstanceResets()
    {
        NetworkStats::shared().add("X", 1, 1);
        QCOMPARE(NetworkStats::shared().totals("X").sent, 1);
        SharedInstance<NetworkStats>::reset();
        QCOMPARE(NetworkStats::shared().totals("X").sent, 0);
        SharedInstance<NetworkStats>::reset();
    }
};

} // namespace

QTEST_GUILESS_MAIN(TestNetworkStats)
#include "tst_networkstats.moc"
