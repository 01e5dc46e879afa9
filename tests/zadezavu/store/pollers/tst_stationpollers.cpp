// The shared pollers of a station against the loopback station: viewers of
// one antenna's scan results share one read, the last one to leave stops the
// reading, the antenna id reaches the station percent-encoded, an answer that
// is no results document keeps the newest one, and the waiting devices are
// read only without live updates, at the shortest pause a viewer asked for,
// as are the audio meters every half second.

#include "devices/MeterStore.h"
#include "fakes/LoopbackStation.h"
#include "support/LoopbackQuiet.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestStore.h"
#include "zadezavu/records/LogEntry.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/pollers/MeteringPoller.h"
#include "zadezavu/store/pollers/PairablePoller.h"
#include "zadezavu/store/pollers/ScanResultsPoller.h"

#include <QCoroTask>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString kResultsOfA = QStringLiteral("/api/rf/scan/a/0/results");

/// The poller's newest document; null when it holds none.
JSONValue latestOf(const ScanResultsPoller* poller)
{
    return poller->latest().value_or(JSONValue());
}

JSONValue resultsDocument(int sequence)
{
    return JSONValue::object({{"state", "Valid"},
                              {"sequenceNumber", sequence},
                              {"start", 470000},
                              {"inc", 25},
                              {"results", JSONValue::Array{JSONValue(-90), JSONValue(-80)}}});
}

} // namespace

class TestStationPollers : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;
    std::unique_ptr<LoopbackStation> m_station;
    TestStore m_store{nullptr};

    void connectStation(bool liveUpdates = true)
    {
        // A stream that never answers keeps live updates off without the
        // store's retry loop, whose full re-reads would count as polls.
        if (!liveUpdates)
            m_station->fake().setFault(FakeStation::Fault::Silent, FakeStation::kStreamPath);
        QCoro::waitFor(
            TestStore::connection(*m_store).connect(m_station->host(), LoopbackStation::kPassword, false));
        QCOMPARE(TestStore::connection(*m_store).state().kind(), StationState::ConnectionState::connected);
        if (liveUpdates)
            QTRY_VERIFY(StationNotices::liveUpdates(*m_store));
        else
            QVERIFY(!StationNotices::liveUpdates(*m_store));
        m_station->fake().clearRecords();
    }
    [[nodiscard]] qsizetype reads(const QString& path) const
    {
        return m_station->requestLines().count(QStringLiteral("GET ") + path);
    }
    /// One pause of the poller, once it waits for it.
    void nextRound(StationPoller* poller, qint64 ms)
    {
        QTRY_VERIFY(poller->waiting());
        m_env->clock().advance(ms);
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        m_station = std::make_unique<LoopbackStation>();
        QVERIFY(m_station->listening());
        m_store.renew();
    }
    void cleanup()
    {
        if (m_store)
            TestStore::connection(*m_store).disconnect();
        QTest::qWait(1);
        m_store.reset();
        m_station.reset();
        m_env.reset();
    }

    void viewersOfOneAntennaShareOnePoll()
    {
        m_station->docs.insert(kResultsOfA, resultsDocument(1));
        connectStation();
        ScanResultsPoller* poller =
            ScanResultsPoller::of(m_store.get(), &TestStore::connection(*m_store), "a");
        QCOMPARE(ScanResultsPoller::of(m_store.get(), &TestStore::connection(*m_store), "a"), poller);
        QVERIFY(ScanResultsPoller::of(m_store.get(), &TestStore::connection(*m_store), "b") != poller);
        QSignalSpy changed(poller, &StationPoller::changed);

        PollWatch first = poller->watch();
        QTRY_COMPARE(reads(kResultsOfA), 1);
        QTRY_COMPARE(latestOf(poller), resultsDocument(1));
        QCOMPARE(changed.count(), 1);

        // The second viewer reads what the first one's poll brought.
        PollWatch second = poller->watch();
        QCOMPARE(poller->viewers(), 2);
        QVERIFY(LoopbackQuiet::settle());
        QCOMPARE(reads(kResultsOfA), 1);
        nextRound(poller, ScanResultsPoller::kIntervalMs - 1);
        QVERIFY(LoopbackQuiet::settle());
        QCOMPARE(reads(kResultsOfA), 1);
        m_env->clock().advance(1);
        QTRY_COMPARE(reads(kResultsOfA), 2);
        QCOMPARE(changed.count(), 1); // the same document again

        // One leaving keeps the poll for the other; a new document is told.
        first.reset();
        QVERIFY(poller->running());
        m_station->docs.insert(kResultsOfA, resultsDocument(2));
        nextRound(poller, ScanResultsPoller::kIntervalMs);
        QTRY_COMPARE(reads(kResultsOfA), 3);
        QTRY_COMPARE(changed.count(), 2);
        QCOMPARE(latestOf(poller), resultsDocument(2));
    }

    void theLastViewerLeavingStopsThePoll()
    {
        m_station->docs.insert(kResultsOfA, resultsDocument(1));
        connectStation();
        ScanResultsPoller* poller =
            ScanResultsPoller::of(m_store.get(), &TestStore::connection(*m_store), "a");
        {
            PollWatch first = poller->watch();
            PollWatch second = poller->watch();
            QTRY_VERIFY(poller->latest().has_value());
            // A watch moved over another ends the one it replaces, never the poll.
            second = poller->watch();
            QCOMPARE(poller->viewers(), 2);
            QVERIFY(poller->running());
            QTRY_VERIFY(poller->waiting());
        }
        QCOMPARE(poller->viewers(), 0);
        QVERIFY(!poller->running());
        QVERIFY(!poller->latest());
        m_env->clock().advance(10 * ScanResultsPoller::kIntervalMs);
        QVERIFY(LoopbackQuiet::settle());
        QCOMPARE(reads(kResultsOfA), 1);

        // A later viewer starts afresh with a read at once.
        PollWatch again = poller->watch();
        QTRY_COMPARE(reads(kResultsOfA), 2);
        QTRY_VERIFY(poller->latest().has_value());

        // A watch outliving its store is empty and harmless.
        TestStore::connection(*m_store).disconnect();
        m_store.reset();
        QVERIFY(!again);
        again.reset();
    }

    void theAntennaIdReachesTheStationEncoded_data()
    {
        QTest::addColumn<QString>("antenna");
        QTest::addColumn<QString>("path");
        QTest::newRow("plain") << "a"
                               << "/api/rf/scan/a/0/results";
        QTest::newRow("space") << "a b"
                               << "/api/rf/scan/a%20b/0/results";
        QTest::newRow("slash") << "x/y"
                               << "/api/rf/scan/x%2Fy/0/results";
        QTest::newRow("percent and question mark") << "5%?"
                                                   << "/api/rf/scan/5%25%3F/0/results";
        QTest::newRow("non-ASCII") << "ä"
                                   << "/api/rf/scan/%C3%A4/0/results";
    }
    void theAntennaIdReachesTheStationEncoded()
    {
        QFETCH(QString, antenna);
        QFETCH(QString, path);
        QCOMPARE(ScanResultsPoller::path(antenna), path);
        m_station->docs.insert(path, resultsDocument(7));
        connectStation();
        ScanResultsPoller* poller =
            ScanResultsPoller::of(m_store.get(), &TestStore::connection(*m_store), antenna);
        const PollWatch watch = poller->watch();
        QTRY_COMPARE(latestOf(poller), resultsDocument(7));
        QCOMPARE(m_station->requestLines(), QStringList{"GET " + path});
    }

    void answersThatAreNoDocumentKeepTheNewest_data()
    {
        QTest::addColumn<FakeStation::Response>("answer");
        QTest::newRow("refused") << FakeStation::Response::json(404, R"({"error":"not found"})");
        QTest::newRow("empty") << FakeStation::Response::empty(200);
        QTest::newRow("no JSON") << FakeStation::Response::json(200, "results: none");
    }
    void answersThatAreNoDocumentKeepTheNewest()
    {
        QFETCH(FakeStation::Response, answer);
        m_station->docs.insert(kResultsOfA, resultsDocument(1));
        connectStation();
        ScanResultsPoller* poller =
            ScanResultsPoller::of(m_store.get(), &TestStore::connection(*m_store), "a");
        QSignalSpy changed(poller, &StationPoller::changed);
        const PollWatch watch = poller->watch();
        QTRY_COMPARE(changed.count(), 1);
        m_station->overrides.insert({"GET", kResultsOfA}, answer);
        nextRound(poller, ScanResultsPoller::kIntervalMs);
        QTRY_COMPARE(reads(kResultsOfA), 2);
        QTRY_VERIFY(poller->waiting());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(latestOf(poller), resultsDocument(1));
        // Nothing of it reaches the store's log or its last error.
        for (const LogEntry& entry : StationNotices::log(*m_store))
            QVERIFY(!entry.path.contains("/api/rf/scan/"));
        QCOMPARE(StationNotices::lastError(*m_store), std::nullopt);
    }

    void anOfflineStoreAsksNothing()
    {
        TestStore neverHolder;
        StationRead& never = *neverHolder; // no client: nothing to ask
        ScanResultsPoller* poller = ScanResultsPoller::of(&never, &TestStore::connection(never), "a");
        const PollWatch watch = poller->watch();
        QVERIFY(poller->running());
        QTRY_VERIFY(poller->waiting());
        m_env->clock().advance(ScanResultsPoller::kIntervalMs);
        QTRY_VERIFY(poller->waiting());
        QVERIFY(!poller->latest());
        QVERIFY(m_station->requestLines().isEmpty());
    }

    void pairableIsReadOnlyWithoutLiveUpdates_data()
    {
        QTest::addColumn<bool>("live");
        QTest::newRow("live updates") << true;
        QTest::newRow("no live updates") << false;
    }
    void pairableIsReadOnlyWithoutLiveUpdates()
    {
        QFETCH(bool, live);
        m_station->docs.insert("/api/mts/pairable",
                               *JSONValue::parse(QByteArray(R"([{"mtUid":5,"type":"SEK"}])")));
        connectStation(live);
        PairablePoller* poller = PairablePoller::of(m_store.get());
        QCOMPARE(PairablePoller::of(m_store.get()), poller);
        const PollWatch watch = poller->watch();
        nextRound(poller, PairablePoller::kIntervalMs);
        QTRY_VERIFY(poller->waiting());
        QCOMPARE(reads("/api/mts/pairable"), live ? 0 : 2);
        QCOMPARE(poller->latest().size(), 1);
    }

    void pairableFollowsTheShortestPauseAndTheMirror()
    {
        m_station->docs.insert("/api/mts/pairable", JSONValue(JSONValue::Array{}));
        connectStation(false);
        PairablePoller* poller = PairablePoller::of(m_store.get());
        QSignalSpy changed(poller, &StationPoller::changed);
        PollWatch page = poller->watch(); // its own three seconds
        QTRY_COMPARE(reads("/api/mts/pairable"), 1);
        PollWatch banner = poller->watch(2000);
        QCOMPARE(poller->intervalMs(), 2000);
        nextRound(poller, 2000);
        QTRY_COMPARE(reads("/api/mts/pairable"), 2);
        banner.reset();
        QCOMPARE(poller->intervalMs(), PairablePoller::kIntervalMs);
        QVERIFY(poller->running());
        nextRound(poller, 2000);
        QVERIFY(LoopbackQuiet::settle());
        QCOMPARE(reads("/api/mts/pairable"), 2);
        m_env->clock().advance(1000);
        QTRY_COMPARE(reads("/api/mts/pairable"), 3);
        // The station counts a request before its answer is in: an answer
        // still on its way would land over the event below.
        QTRY_VERIFY(poller->waiting());

        // The value is the mirror's: an event tells the viewers as a read would.
        QCOMPARE(changed.count(), 0);
        TestStore::ingest(*m_store, "/api/mts/pairable",
                          *JSONValue::parse(QByteArray(R"([{"mtUid":9,"type":"SKM"}])")));
        QTRY_COMPARE(changed.count(), 1);
        QCOMPARE(poller->latest().first().id, 9);
        page.reset();
        QVERIFY(!poller->running());
    }

    void meteringIsReadEveryHalfSecondWithoutLiveUpdates_data()
    {
        QTest::addColumn<bool>("live");
        QTest::newRow("live updates") << true;
        QTest::newRow("no live updates") << false;
    }
    void meteringIsReadEveryHalfSecondWithoutLiveUpdates()
    {
        QFETCH(bool, live);
        m_station->docs.insert(ResourcePaths::kMetering,
                               *JSONValue::parse(QByteArray(R"({"aoIpIn":{"peak":[-9]}})")));
        connectStation(live);
        MeteringPoller* poller = MeteringPoller::of(m_store.get());
        QCOMPARE(MeteringPoller::of(m_store.get()), poller);
        const qsizetype expected = live ? 0 : 1;
        {
            const PollWatch watch = poller->watch();
            QTRY_VERIFY(poller->waiting());
            QCOMPARE(reads(ResourcePaths::kMetering), expected);
            // The next read half a second after the last one ended, not before.
            m_env->clock().advance(MeteringPoller::kIntervalMs - 1);
            QVERIFY(LoopbackQuiet::settle());
            QCOMPARE(reads(ResourcePaths::kMetering), expected);
            nextRound(poller, 1);
            QTRY_VERIFY(poller->waiting());
            QCOMPARE(reads(ResourcePaths::kMetering), 2 * expected);
        }
        QVERIFY(!poller->running());
        m_env->clock().advance(5 * MeteringPoller::kIntervalMs);
        QVERIFY(LoopbackQuiet::settle());
        QCOMPARE(reads(ResourcePaths::kMetering), 2 * expected);
    }
};

QTEST_MAIN(TestStationPollers)
#include "tst_stationpollers.moc"
