// The store's writes of an RF channel's settings and of an antenna port's
// identification against the loopback station: the body each one sends, the
// station's refusal landing in lastError with the mirror untouched, and the
// channels read again after switching one on while live updates are off.

#include "fakes/LoopbackStation.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestStore.h"
#include "zadezavu/shell/pairing/PairingRules.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/RFWrites.h"

#include <QCoroTask>
#include <QTest>

namespace {

const QString kChannelZero = QStringLiteral("/api/rf/channels/0");

// Starts the write named by a data row and hands its task to the caller, who has to wait for it. A
// name that matches neither test falls through to identifying antenna "a", so a misspelt row would
// run that write.
QCoro::Task<StationWrites::Outcome> runRFWrite(StationRead& store, const QString& operation)
{
    if (operation == u"switch on")
        return TestStore::writes(store).rf().switchRFChannelOn(0);
    if (operation == u"set member")
        return TestStore::writes(store).rf().setRFChannel(0, QStringLiteral("txPower"),
                                                          JSONValue(QStringLiteral("Low")));
    return TestStore::writes(store).rf().identifyAntenna(QStringLiteral("a"), true);
}

} // namespace

// The station and the store live for one data row. A test connects through connectStation(), runs
// one write, then compares what the station received with what the store reports.
class TestRFChannelWrites : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;
    std::unique_ptr<LoopbackStation> m_station;
    // Starts empty because the test object is built once, before an environment exists. init()
    // fills it with renew() for each run.
    TestStore m_store{nullptr};

    // Connects to a station whose channel 0 is muted. The document and the stream fault are set
    // first, since connecting is what reads the one and meets the other.
    void connectStation(bool liveUpdates)
    {
        if (!liveUpdates)
            m_station->fake().setFault(FakeStation::Fault::Unavailable, FakeStation::kStreamPath);
        m_station->docs.insert("/api/rf/channels",
                               *JSONValue::parse(QByteArray(R"([{"rfChannelId":0,"rfState":"RfMuted"}])")));
        QCoro::waitFor(
            TestStore::connection(*m_store).connect(m_station->host(), LoopbackStation::kPassword, false));
        QCOMPARE(TestStore::connection(*m_store).state().kind(), StationState::ConnectionState::connected);
        // The stream may come up a little after connect() has finished, so its arrival is polled.
        // With the stream refused there is nothing to wait for and one look is enough.
        if (liveUpdates)
            QTRY_VERIFY(StationNotices::liveUpdates(*m_store));
        else
            QVERIFY(!StationNotices::liveUpdates(*m_store));
        // Drops the requests made while connecting, so that the lists compared later begin with
        // the write under test.
        m_station->fake().clearRecords();
    }
    // An empty channel list counts as not muted, so a mirror that lost its channels fails the
    // refusal test instead of passing it.
    [[nodiscard]] bool channelZeroMuted() const
    {
        const QList<RFChannel> channels = m_store->rfChannels();
        return !channels.isEmpty() && channels.first().rfState() == u"RfMuted";
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        m_station = std::make_unique<LoopbackStation>();
        QVERIFY(m_station->listening());
        // Comes last, so the new store is made with the environment and the listening station
        // already in place.
        m_store.renew();
    }
    void cleanup()
    {
        // If init() stops at its listening check, renew() has not run and the store is empty, so
        // it must not be dereferenced.
        if (m_store)
            TestStore::connection(*m_store).disconnect();
        QTest::qWait(1);
        // Undoes init() in reverse: the store goes before the station it was connected to, and the
        // environment outlasts both.
        m_store.reset();
        m_station.reset();
        m_env.reset();
    }

    void eachWriteSendsItsBodyAndAcceptedLeavesNoError_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("switch on") << "switch on" << kChannelZero
                                   << QByteArray(R"({"rfChannelId":0,"rfState":"RfActive"})");
        // The channel number and the member's name and value make up the body: 0, txPower and Low
        // become an object with just rfChannelId and txPower, so no other setting is sent along.
        QTest::newRow("set member") << "set member" << kChannelZero
                                    << QByteArray(R"({"rfChannelId":0,"txPower":"Low"})");
        QTest::newRow("identify") << "identify"
                                  << "/api/rf/antennas/a"
                                  << QByteArray(R"({"antennaPortId":"a","identify":true})");
    }
    void eachWriteSendsItsBodyAndAcceptedLeavesNoError()
    {
        QFETCH(QString, operation);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        connectStation(true);
        const StationWrites::Outcome outcome = QCoro::waitFor(runRFWrite(*m_store, operation));
        QVERIFY(outcome.has_value());
        // Beside the usage mark's claim, only the write.
        QCOMPARE(m_station->requestLines().filter(" /api/rf/"), QStringList{"PUT " + path});
        // The fake station keeps an accepted PUT as the document at its path, so this reads back
        // the body that was sent. Both sides are parsed values, so spacing does not matter.
        QCOMPARE(m_station->docs.value(path), *JSONValue::parse(body));
        QCOMPARE(StationNotices::lastError(*m_store), std::nullopt);
    }

    void aRefusalIsTheStoresLastError_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("path");
        QTest::newRow("switch on") << "switch on" << kChannelZero;
        QTest::newRow("set member") << "set member" << kChannelZero;
        QTest::newRow("identify") << "identify"
                                  << "/api/rf/antennas/a";
    }
    void aRefusalIsTheStoresLastError()
    {
        QFETCH(QString, operation);
        QFETCH(QString, path);
        connectStation(true);
        // Answers just this method and path with the refusal. The reads and the usage mark's claim
        // are served as before.
        m_station->overrides.insert({"PUT", path}, FakeStation::Response::json(409, "channel locked"));
        const StationWrites::Outcome outcome = QCoro::waitFor(runRFWrite(*m_store, operation));
        QVERIFY(!outcome.has_value());
        // Checked first because the next lines dereference the optional. The text must name the
        // request and the status, and carry the station's own words.
        QVERIFY(StationNotices::lastError(*m_store));
        QVERIFY2(StationNotices::lastError(*m_store)->startsWith("PUT " + path + " → HTTP 409"),
                 qPrintable(*StationNotices::lastError(*m_store)));
        QVERIFY(StationNotices::lastError(*m_store)->contains("channel locked"));
        // The caller's outcome and the store's lastError hold the same text, so either can be
        // shown to the user.
        QCOMPARE(outcome.error().text, *StationNotices::lastError(*m_store));
        // Matters most for switching on: a mirror changed ahead of the answer and not put back
        // would show the channel as active although the station refused.
        QVERIFY(channelZeroMuted());
    }

    /// Without live updates the channels are read again, refused or not, so
    /// the pre-flight warning follows what the station kept.
    void switchingOnWithoutLiveUpdatesReadsTheChannelsAgain_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("accepted") << false;
        QTest::newRow("refused") << true;
    }
    void switchingOnWithoutLiveUpdatesReadsTheChannelsAgain()
    {
        QFETCH(bool, refused);
        connectStation(false);
        // The mirror still says RfMuted in both cases. When the write is accepted, the list
        // document is changed by hand, and with the stream off only a new read can bring RfActive
        // into the store.
        if (refused)
            m_station->overrides.insert({"PUT", kChannelZero}, FakeStation::Response::json(409, "not now"));
        else
            m_station->docs.insert("/api/rf/channels", *JSONValue::parse(QByteArray(
                                                           R"([{"rfChannelId":0,"rfState":"RfActive"}])")));
        const StationWrites::Outcome outcome =
            QCoro::waitFor(TestStore::writes(*m_store).rf().switchRFChannelOn(0));
        QCOMPARE(outcome.has_value(), !refused);
        const QStringList rf = m_station->requestLines().filter(" /api/rf/");
        // The read must follow the write, or it would fetch the old state. On an empty list
        // value(0) gives an empty string, so this comparison fails and returns before last() is
        // reached.
        QCOMPARE(rf.value(0), "PUT " + kChannelZero);
        QCOMPARE(rf.last(), "GET /api/rf/channels");
        QCOMPARE(channelZeroMuted(), refused);
        // The warning is worked out from the mirror. Refused, the channel stays RfMuted and an
        // issue with the unmute fix is found; accepted, it is RfActive and none is.
        const QList<PairingIssue> issues = PairingRules::issues(m_store->antennas(), m_store->rfChannels());
        const bool warned = std::any_of(issues.begin(), issues.end(), [](const PairingIssue& i) {
            return i.fix == PairingIssue::Fix::unmute;
        });
        QCOMPARE(warned, refused);
        if (refused)
            QVERIFY(StationNotices::lastError(*m_store).value_or(QString()).startsWith("PUT " + kChannelZero +
                                                                                       " → HTTP 409"));
    }
};

QTEST_MAIN(TestRFChannelWrites)
#include "tst_rfchannelwrites.moc"
