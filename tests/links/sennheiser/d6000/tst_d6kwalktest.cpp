/*
 * Runs walk tests on a simulated receiver: JSON replies are fed in and the clock is moved by hand,
 * while the session of a channel shows what was recorded. The helpers build on each other:
 * online() links a receiver and lets it answer, and started() then starts a test and empties the
 * log of sent messages. Meter replies become samples and dropouts, walktest replies become the
 * receiver's own session and summary, and passing time drives the loop that asks for summaries and
 * ends tests.
 */
#include "foundation/families/OtherSystems.h"
#include "links/sennheiser/d6000/D6KWalkTest.h"
#include "support/D6000TestKit.h"

#include <QTest>

namespace {

const QString kWalkReceiver = QStringLiteral("R1");
const QString kWalkChannel = QStringLiteral("R1/rx1");
// Compared with the sent text character by character, so key order and spacing count.
const QString kWalkStart = QStringLiteral(R"({"rx1":{"walktest":{"start":1}}})");
const QString kWalkInfo = QStringLiteral(R"({"rx1":{"walktest":{"info":null}}})");
// Lies outside the raw quality range of 0 to 255 and so can mark a missing reading.
constexpr qint64 kNoLqi = -1;

/// A meter row of rx1 (rx2 silent): antenna 1 at −50 dBm, antenna 2 at −45 dBm, the raw link quality.
QByteArray walkMeterRow(qint64 lqi)
{
    // A quality no integer holds is no reading.
    const QByteArray quality = lqi == kNoLqi ? QByteArray("1e300") : QByteArray::number(lqi);
    return R"({"mm":[[155,0,165,0,1,0,)" + quality + ",200,0]]}";
}

} // namespace

class TestD6KWalkTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<D6000TestKit> m_kit;

    D6000Manager& manager() { return m_kit->manager(); }
    D6KWalkTest& walk() { return D6KWalkTest::shared(); }
    void reply(const QByteArray& json) { manager().handle(*JSONValue::parse(json), kWalkReceiver); }
    // Hands out a copy, so call it again after time has passed or a reply has come in. value()
    // throws when the channel has no session.
    D6KWalkSession session() { return walk().session(kWalkChannel).value(); }
    /// A linked receiver that answered a moment ago.
    void online()
    {
        m_kit->select({kWalkReceiver});
        m_kit->link(kWalkReceiver);
        // Linking alone is not enough: the receiver has to have answered for it to count as
        // online.
        reply(R"({"device":{"name":"EM A"}})");
        m_kit->clock().advance(D6000Manager::kFlushDelayMs);
    }
    void started()
    {
        online();
        walk().start(manager().channel(kWalkChannel).value());
        QVERIFY(walk().isRunning(kWalkChannel));
        // Drops the start request, so that tests count just the messages that follow it.
        m_kit->log->sent.clear();
    }

private Q_SLOTS:
    void init() { m_kit = std::make_unique<D6000TestKit>(); }
    void cleanup() { m_kit.reset(); }

    void startRefusals_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("toast");
        // An empty toast stands for a test that starts; any other text is the expected refusal.
        QTest::newRow("starts") << ""
                                << "";
        QTest::newRow("seen 12 s ago") << "silent"
                                       << "Receiver is not online";
        QTest::newRow("being scanned") << "scanning"
                                       << "The receiver is scanning – wait until it finishes";
        QTest::newRow("view only") << "viewOnly"
                                   << "Digital 6000 is view only – choose Online to make changes";
    }
    void startRefusals()
    {
        QFETCH(QString, setup);
        QFETCH(QString, toast);
        online();
        if (setup == u"silent")
            m_kit->clock().advance(12000);
        else if (setup == u"scanning")
            manager().scans().start(kWalkReceiver, 500000, 510000, 2);
        else if (setup == u"viewOnly")
            D6000TestKit::setFamily(true, SystemAccess::viewOnly);
        // Clears whatever the setup sent, so the log can hold nothing but the start request.
        m_kit->log->sent.clear();
        const D6KChannel channel = manager().channel(kWalkChannel).value();
        walk().start(channel);
        QCOMPARE(D6000TestKit::toast(), toast);
        QCOMPARE(walk().isRunning(kWalkChannel), toast.isEmpty());
        QCOMPARE(m_kit->sentTexts(kWalkReceiver), toast.isEmpty() ? QStringList{kWalkStart} : QStringList{});
        if (!toast.isEmpty())
            return;
        // The first sample is taken from the channel's present values at the start, before a meter
        // row arrives.
        QCOMPARE(session().samples.size(), 1);
        QVERIFY(walk().loopRunning());
        walk().start(channel); // running: nothing
        QCOMPARE(m_kit->sentTexts(kWalkReceiver).size(), 1);
        QCOMPARE(session().samples.size(), 1);
    }

    void samplesAndDropouts_data()
    {
        QTest::addColumn<QList<qint64>>("lqi");
        QTest::addColumn<QList<D6KWalkDropout>>("dropouts");
        QTest::addColumn<qint64>("minLQI");
        // Rows arrive one second apart, from second 1. Quality 0 opens a dropout at 1 s, the
        // second 0 continues it, 12 closes it at 3 s, and the last 0 opens another at 4 s that has
        // no end yet.
        QTest::newRow("0, 0, 12, 0: the second still open")
            << QList<qint64>{0, 0, 12, 0} << QList<D6KWalkDropout>{{1, 3}, {4, std::nullopt}} << qint64(0);
        // The missing reading at 2 s closes the dropout that began at 1 s, but opens none. The 0
        // at 4 s does.
        QTest::newRow("no reading closes and opens nothing")
            << QList<qint64>{0, kNoLqi, kNoLqi, 0} << QList<D6KWalkDropout>{{1, 2}, {4, std::nullopt}}
            << qint64(0);
        // The raw quality becomes a percentage: 12 of 255 is 4.7, rounded to 5. That is low but
        // not zero, so no dropout begins.
        QTest::newRow("no dropout") << QList<qint64>{255, 12} << QList<D6KWalkDropout>{} << qint64(5);
    }
    void samplesAndDropouts()
    {
        QFETCH(QList<qint64>, lqi);
        QFETCH(QList<D6KWalkDropout>, dropouts);
        QFETCH(qint64, minLQI);
        started();
        for (const qint64 quality : lqi) {
            // The clock moves before the reply, which puts the first meter sample at 1 s and
            // leaves 0 s to the sample from the start.
            m_kit->clock().advance(1000);
            reply(walkMeterRow(quality));
        }
        const D6KWalkSession s = session();
        QCOMPARE(s.samples.size(), lqi.size() + 1); // the first from the channel at the start
        QCOMPARE(s.sampleCount, lqi.size() + 1);
        QCOMPARE(s.samples.last().rfA, std::optional(-50.0));
        QCOMPARE(s.samples.last().t, double(lqi.size()));
        QCOMPARE(s.dropouts, dropouts);
        QCOMPARE(s.minRFA, std::optional(-50.0));
        // Takes the stronger antenna of each sample, -45 against -50, and then the lowest of
        // those.
        QCOMPARE(s.minRFBest, std::optional(-45.0));
        QCOMPARE(s.minLQI, std::optional(minLQI));
        // The rest concerns an open dropout, so rows without one end here.
        if (dropouts.isEmpty() || dropouts.last().end)
            return;
        // An open dropout grows while the test runs and is closed by the stop.
        m_kit->clock().advance(2000);
        // The open dropout runs from 4 s to the present 6 s and already counts as 2 s. In the
        // second row that beats the closed one of 1 s.
        QCOMPARE(session().longestDropout(m_kit->clock().now()), 2.0);
        m_kit->log->sent.clear();
        walk().stop(kWalkChannel, std::nullopt);
        // The stop writes the end, 6 s in both rows, so the total no longer grows with the time
        // passed in: 4 s in the first row and 3 s in the second.
        QCOMPARE(session().dropouts.last().end, std::optional(double(lqi.size() + 2)));
        const double total = session().dropoutTotal(m_kit->clock().now());
        m_kit->clock().advance(5000);
        QCOMPARE(session().dropoutTotal(m_kit->clock().now()), total);
        QCOMPARE(m_kit->sentTexts(kWalkReceiver), QStringList{kWalkInfo}); // the final summary
        reply(walkMeterRow(0));
        QCOMPARE(session().sampleCount, lqi.size() + 1); // stopped: no more samples
    }

    void compaction()
    {
        // The two samples are merged into one that keeps the id and time of the first and the
        // worse of each pair of values. A missing value loses to a present one: -75 out of -70 and
        // -75, but -60 and 80 because their partners are empty.
        QList<D6KWalkSample> pair{{0, 0.0, -70.0, std::nullopt, 80}, {1, 0.5, -75.0, -60.0, std::nullopt}};
        D6KWalkTest::compact(pair);
        QCOMPARE(pair, (QList<D6KWalkSample>{{0, 0.0, -75.0, -60.0, 80}}));

        started();
        const D6KChannel channel = manager().channel(kWalkChannel).value();
        // Counts from 1 because the start has already recorded a sample. The list is then exactly
        // full and not yet thinned.
        for (int i = 1; i < D6KWalkSession::kMostSamples; ++i)
            walk().record(channel);
        QCOMPARE(session().samples.size(), D6KWalkSession::kMostSamples);
        walk().record(channel); // the 12001st
        // 6000 merged pairs and the newest sample. The sample count ignores the merging and goes
        // on to 12001.
        QCOMPARE(session().samples.size(), 6001);
        QCOMPARE(session().sampleCount, 12001);
        // Ids are not renumbered: the second entry was merged from samples 2 and 3 and keeps the
        // 2.
        QCOMPARE(session().samples.at(1).id, 2);
        walk().record(channel);
        // The next id follows from the samples ever taken, not from the length of the list. Ids
        // begin at 0, so the 12002nd sample has 12001.
        QCOMPARE(session().samples.last().id, 12001);
    }

    void replies_data()
    {
        QTest::addColumn<QByteArray>("walktest");
        QTest::addColumn<qint64>("deviceSession"); // -1 for none
        QTest::addColumn<qint64>("infoSession");   // -1 for no summary
        QTest::addColumn<QString>("note");
        // Holds eleven numbers; the session number put in front of them makes the twelve that a
        // summary needs.
        const QByteArray twelve = "155,0,0,0,0,0,255,0,199,0,0";
        QTest::newRow("a session number") << QByteArray(R"({"start":8})") << qint64(8) << qint64(-1) << "";
        // Session 0 counts as none. The test goes on with the meter levels, and the note says so.
        QTest::newRow("no session")
            << QByteArray(R"({"start":0})") << qint64(-1) << qint64(-1)
            << "The receiver returned no walk test session (reply 0) – the graph is based on /mm levels";
        // One value short, so the summary is dropped as a whole instead of being read in part.
        QTest::newRow("eleven values")
            << QByteArray(R"({"info":[7,155,0,0,0,0,0,255,0,199,0]})") << qint64(-1) << qint64(-1) << "";
        // 7.9 is cut to 7, not rounded to 8. With no session number known from the receiver, there
        // is nothing the summary could contradict.
        QTest::newRow("a summary without a session")
            << QByteArray(R"({"info":[7.9,)" + twelve + "]}") << qint64(-1) << qint64(7) << "";
        // The start reply names session 8, so a summary of session 7 is left over from an earlier
        // test and must not be shown for this one.
        QTest::newRow("a summary of an older session")
            << QByteArray(R"({"start":8,"info":[7,)" + twelve + "]}") << qint64(8) << qint64(-1) << "";
        // Numbers sent as text are read too, and compare equal once read.
        QTest::newRow("a summary of this session")
            << QByteArray(R"({"start":"8","info":["8",)" + twelve + "]}") << qint64(8) << qint64(8) << "";
        QTest::newRow("a session no integer holds")
            << QByteArray(R"({"info":[1e300,)" + twelve + "]}") << qint64(-1) << qint64(-1) << "";
    }
    void replies()
    {
        QFETCH(QByteArray, walktest);
        QFETCH(qint64, deviceSession);
        QFETCH(qint64, infoSession);
        QFETCH(QString, note);
        started();
        reply(R"({"rx1":{"walktest":)" + walktest + "}}");
        const D6KWalkSession s = session();
        QCOMPARE(s.deviceSession.value_or(-1), deviceSession);
        QCOMPARE(s.deviceNote.value_or(QString()), note);
        QCOMPARE(s.deviceInfo.has_value(), infoSession != -1);
        if (!s.deviceInfo)
            return;
        QCOMPARE(s.deviceInfo->session, infoSession);
        // The raw 155 becomes -50 dBm, 255 becomes 100 percent and 199 becomes -28 dB.
        QCOMPARE(s.deviceInfo->rf1Min, -50.0);
        QCOMPARE(s.deviceInfo->lqiMin, 100);
        QCOMPARE(s.deviceInfo->afMin, -28.0);
    }

    void errors_data()
    {
        QTest::addColumn<QByteArray>("error");
        QTest::addColumn<QString>("note");
        QTest::newRow("404 on rx2")
            << QByteArray(R"({"rx2":{"walktest":{"start":[404,{"desc":"not found"}]}}})")
            << "This EM 6000 does not support the walk test via SSC (404) – the graph is based on /mm levels";
        QTest::newRow("another code")
            << QByteArray(R"({"rx2":{"walktest":{"info":[500,{"desc":"busy"}]}}})")
            << "Receiver walk test error: 500 busy – the graph is based on /mm levels";
    }
    void errors()
    {
        QFETCH(QByteArray, error);
        QFETCH(QString, note);
        online();
        const QByteArray datagram = R"({"osc":{"error":[)" + error + "]}}";
        // Without a test on that channel the error has nowhere to be noted, but it still must not
        // show up as a protocol error of the receiver.
        reply(datagram); // no session: swallowed all the same
        QCOMPARE(manager().state(kWalkReceiver)->protocolError, std::nullopt);
        walk().start(manager().channel(QStringLiteral("R1/rx2")).value());
        reply(datagram);
        QCOMPARE(walk().session(QStringLiteral("R1/rx2"))->deviceNote, std::optional(note));
        // The error leaves a note and does not end the test, since the graph can be drawn from the
        // meter rows alone.
        QVERIFY(walk().isRunning(QStringLiteral("R1/rx2")));
        QCOMPARE(manager().state(kWalkReceiver)->protocolError, std::nullopt);
        QCOMPARE(manager().lastMessage(), std::nullopt);
    }

    void loopAsksAndEnds()
    {
        started();
        for (int second = 1; second <= 4; ++second) {
            // An answer in each second keeps the receiver online. Without it the loop would in
            // time end the test, as it does further below.
            reply(R"({"device":{"name":"EM A"}})");
            m_kit->clock().advance(1000);
        }
        QCOMPARE(m_kit->sentTexts(kWalkReceiver), (QStringList{kWalkInfo, kWalkInfo})); // at 2 s and 4 s
        m_kit->log->sent.clear();
        walk().stop(kWalkChannel, std::nullopt);
        // Stopping does not end the loop at once: its next pass asks for the final summary and
        // then finds no test left.
        QVERIFY(walk().loopRunning());
        m_kit->clock().advance(1000);
        QVERIFY(!walk().loopRunning()); // the last test stopped: the loop ended with this pass
        QCOMPARE(m_kit->sentTexts(kWalkReceiver), QStringList{kWalkInfo});
        // Removes the session because the test is stopped. The same call on a running test,
        // further below, changes nothing.
        walk().clear(kWalkChannel);
        QVERIFY(!walk().session(kWalkChannel));

        walk().start(manager().channel(kWalkChannel).value());
        QVERIFY(walk().loopRunning()); // a new loop
        walk().clear(kWalkChannel);    // running: stays
        QVERIFY(walk().session(kWalkChannel));
        // Ten seconds without an answer count as a lost connection. The reason is kept in the
        // session.
        m_kit->clock().advance(10000);
        QCOMPARE(session().message,
                 std::optional(QStringLiteral("Connection to the receiver was lost – test stopped")));
        QVERIFY(!walk().loopRunning());

        // The receiver has to answer again first, or the next start would be refused as not
        // online.
        reply(R"({"device":{"name":"EM A"}})");
        m_kit->clock().advance(D6000Manager::kFlushDelayMs);
        walk().start(manager().channel(kWalkChannel).value());
        QVERIFY(walk().isRunning(kWalkChannel));
        // Switching the family off ends the test at the loop's next pass, although the receiver
        // itself answered a moment ago.
        D6000TestKit::setFamily(false, SystemAccess::online);
        m_kit->clock().advance(1000);
        QCOMPARE(session().message,
                 std::optional(QStringLiteral("Digital 6000 went offline – test stopped")));
        QVERIFY(!walk().loopRunning());
    }
};

QTEST_MAIN(TestD6KWalkTest)
#include "tst_d6kwalktest.moc"
