#include "coordination/screen/LiveScanResults.h"
#include "fakes/LoopbackStation.h"
#include "support/LoopbackQuiet.h"
#include "support/StoreTestEnvironment.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/WriteTab.h"
#include "zadezavu/store/pollers/ScanResultsPoller.h"

#include <QTest>

/// The live scanner results the coordination model reads: which antennas a
/// pass asks for, how their ids reach the station, and what it tells.
class TestLiveScanResults : public QObject
{
    Q_OBJECT
    std::unique_ptr<StoreTestEnvironment> m_env;
    std::shared_ptr<ZadezavuStore> m_store;

    /// What a reader told, in order.
    struct Heard
    {
        QList<std::pair<QString, JSONValue>> reads;
        explicit Heard(LiveScanResults& live)
        {
            QObject::connect(&live, &LiveScanResults::resultsRead, &live,
                             [this](const QString& id, const JSONValue& results) {
                                 reads.append({id, results});
                             });
        }
    };

    static QString resultsLine(const QString& antennaId)
    {
        return QStringLiteral("GET ") + LiveScanResults::path(antennaId);
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        m_store = StationManager::makeStore();
    }
    void cleanup()
    {
        m_store.reset();
        m_env.reset();
    }

    void path_data()
    {
        QTest::addColumn<QString>("antennaId");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "1"
                               << "/api/rf/scan/1/0/results";
        QTest::newRow("space") << "Rack A"
                               << "/api/rf/scan/Rack%20A/0/results";
        QTest::newRow("slash") << "rx/2"
                               << "/api/rf/scan/rx%2F2/0/results";
        QTest::newRow("query and percent") << "9?x=1%"
                                           << "/api/rf/scan/9%3Fx%3D1%25/0/results";
        QTest::newRow("non-ASCII") << "ä"
                                   << "/api/rf/scan/%C3%A4/0/results";
    }
    void path()
    {
        QFETCH(QString, antennaId);
        QFETCH(QString, expected);
        QCOMPARE(LiveScanResults::path(antennaId), expected);
    }

    void followsExactlyTheNamedAntennas()
    {
        LoopbackStation station;
        QVERIFY(station.listening());
        const JSONValue first = *JSONValue::parse(QByteArray(R"({"start":470000,"inc":25,"results":[-80]})"));
        const JSONValue second =
            *JSONValue::parse(QByteArray(R"({"start":480000,"inc":25,"results":[-70]})"));
        station.docs.insert("/api/rf/scan/1/0/results", first);
        station.docs.insert("/api/rf/scan/2/0/results", second);
        QCoro::waitFor(
            WriteTab::of(m_store).connection->connect(station.host(), LoopbackStation::kPassword, false));
        QCOMPARE(WriteTab::of(m_store).connection->state().kind(), StationState::ConnectionState::connected);

        LiveScanResults live(StationFaces::reading(m_store));
        Heard heard(live);
        const auto& read = heard.reads;
        // Nothing is asked before anything is followed: what the pause set
        // off has reached the station before it is looked at.
        m_env->clock().advance(LiveScanResults::kPauseMs);
        QVERIFY(LoopbackQuiet::settle());
        QVERIFY(!station.requestLines().contains(resultsLine("1")));

        // The first follow reads at once; an antenna without results tells nothing.
        live.follow({"1", "Rack A"});
        QTRY_COMPARE(read.size(), 1);
        QCOMPARE(read.at(0).first, QStringLiteral("1"));
        QCOMPARE(read.at(0).second, first);
        QTRY_VERIFY(station.requestLines().contains("GET /api/rf/scan/Rack%20A/0/results"));

        // Another set: the next pass asks for it alone.
        live.follow({"2"});
        const auto countOf = [&station](const QString& id) {
            return station.requestLines().count(resultsLine(id));
        };
        QTRY_VERIFY([&] {
            m_env->clock().advance(LiveScanResults::kPauseMs);
            return countOf("2") > 0;
        }());
        QTRY_COMPARE(read.last().first, QStringLiteral("2"));
        QCOMPARE(read.last().second, second);
        const qsizetype firstAsked = countOf("1");
        const qsizetype secondAsked = countOf("2");
        QTRY_VERIFY([&] {
            m_env->clock().advance(LiveScanResults::kPauseMs);
            return countOf("2") > secondAsked;
        }());
        QCOMPARE(countOf("1"), firstAsked);

        // None: passes ask nothing more. A pass the clock set off may still be
        // on its way to the station: it lands first, so from here on only the
        // clock could start a read. The reader lets go at once, and whatever
        // that or each pause after it set off lands before the reads are counted.
        QVERIFY(LoopbackQuiet::settle());
        // Only the scan reads count: the store may ask for other things meanwhile.
        const auto scanReads = [&station] {
            return station.requestLines().filter(QStringLiteral("/api/rf/scan/"));
        };
        const QStringList before = scanReads();
        ScanResultsPoller* reader =
            ScanResultsPoller::of(StationFaces::read(m_store), WriteTab::of(m_store).connection, "2");
        live.follow({});
        QVERIFY(!reader->running());
        QVERIFY(LoopbackQuiet::settle());
        for (int pass = 0; pass < 3; ++pass) {
            m_env->clock().advance(LiveScanResults::kPauseMs);
            QVERIFY(LoopbackQuiet::settle());
        }
        QCOMPARE(scanReads(), before);
        WriteTab::of(m_store).connection->disconnect();
    }

    // The coordination screen and another view of the same antenna share one
    // reader: one read per pause between them, and none once both let go.
    void sharesOneReadWithOtherViews()
    {
        LoopbackStation station;
        QVERIFY(station.listening());
        station.docs.insert(LiveScanResults::path("a b"),
                            *JSONValue::parse(QByteArray(R"({"start":470000,"inc":25,"results":[-80]})")));
        QCoro::waitFor(
            WriteTab::of(m_store).connection->connect(station.host(), LoopbackStation::kPassword, false));
        QCOMPARE(WriteTab::of(m_store).connection->state().kind(), StationState::ConnectionState::connected);
        const auto reads = [&station] { return station.requestLines().count(resultsLine("a b")); };

        auto live = std::make_unique<LiveScanResults>(StationFaces::reading(m_store));
        Heard heard(*live);
        live->follow({"a b"});
        QTRY_COMPARE(heard.reads.size(), 1);
        // The other view joins later and is told the newest document at once by the reader.
        ScanResultsPoller* reader =
            ScanResultsPoller::of(StationFaces::read(m_store), WriteTab::of(m_store).connection, "a b");
        PollWatch preview = reader->watch();
        auto second = std::make_unique<LiveScanResults>(StationFaces::reading(m_store));
        Heard secondHeard(*second);
        second->follow({"a b"});
        QCOMPARE(secondHeard.reads.size(), 1);

        const qsizetype start = reads();
        for (int pause = 1; pause <= 3; ++pause) {
            // The pause starts when a read has ended, and lasts all of kPauseMs:
            // short of it by a millisecond, what the clock set off has landed
            // and nothing was asked.
            QTRY_VERIFY(reader->waiting());
            m_env->clock().advance(LiveScanResults::kPauseMs - 1);
            QVERIFY(LoopbackQuiet::settle());
            QVERIFY(reader->waiting());
            QCOMPARE(reads(), start + pause - 1);
            m_env->clock().advance(1);
            QTRY_COMPARE(reads(), start + pause);
        }

        // Once all let go the reader stops. The last read reached the station
        // and the clock stands, so nothing more may come: whatever letting go
        // or each pause after it set off lands before the count is read again.
        const qsizetype stopped = reads();
        live.reset();
        second->follow({});
        preview.reset();
        QVERIFY(!reader->running());
        QVERIFY(LoopbackQuiet::settle());
        for (int pause = 0; pause < 3; ++pause) {
            m_env->clock().advance(LiveScanResults::kPauseMs);
            QVERIFY(LoopbackQuiet::settle());
        }
        QCOMPARE(reads(), stopped);
        WriteTab::of(m_store).connection->disconnect();
    }

    void anOfflineStoreAsksNothing()
    {
        LiveScanResults live(StationFaces::reading(m_store));
        Heard heard(live);
        const auto& read = heard.reads;
        live.follow({"1"});
        QCoro::waitFor(live.readOnce({"1"}));
        // The reader runs and has ended a pass it began with the pause (it
        // waits again): whatever that pass or the one-off read set off has
        // run before nothing told is believed.
        ScanResultsPoller* reader =
            ScanResultsPoller::of(StationFaces::read(m_store), WriteTab::of(m_store).connection, "1");
        QVERIFY(reader->running());
        m_env->clock().advance(LiveScanResults::kPauseMs);
        QVERIFY(LoopbackQuiet::settle());
        QVERIFY(reader->waiting());
        QVERIFY(read.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestLiveScanResults)
#include "tst_livescanresults.moc"
