/*
 * Drives a receiver scan from the start request to the saved result by feeding the manager JSON
 * replies and comparing the messages it sends back. A scan first runs while blocks of levels come
 * in, then fetches the blocks still missing, and finally keeps its levels as a result. Time is the
 * kit's clock, moved by hand, and the tests call tick() themselves, so polls, timeouts and the end
 * of fetching fall at chosen moments. The test with the fake device takes the same path, but there
 * the replies arrive by themselves and have to be waited for.
 */
#include "fakes/FakeSSCDevice.h"
#include "foundation/families/OtherSystems.h"
#include "support/D6000TestKit.h"

#include <QTest>
#include <QUuid>

namespace {

const QString kSweepId = QStringLiteral("R1");
// Both ends count: 10,000,000 / 25,000 + 1 gives 401 steps for this range. The block and point
// counts in the tests below build on that number.
constexpr qint64 kSweepLowHz = 500000000;
constexpr qint64 kSweepHighHz = 510000000;

// The four values are 1 for start, the first and last frequency in Hz, and the step in Hz; a stop
// is the single value 0. Sent messages are compared as text, so key order and spacing have to
// match exactly.
const QString kSweepStart = QStringLiteral(R"({"rx1":{"scan":{"config":[1,500000000,510000000,25000]}}})");
// Written for rx1; startChecks() replaces the channel name when it expects a scan on rx2.
const QString kSweepSubscribe = QStringLiteral(
    R"({"osc":{"state":{"subscribe":[{"#":{"count":100000,"lifetime":15},"rx1":{"scan":{"result":null}}}]}}})");
const QString kSweepResultPoll = QStringLiteral(R"({"rx1":{"scan":{"result":null}}})");
const QString kSweepConfigPoll = QStringLiteral(R"({"rx1":{"scan":{"config":null}}})");
const QString kSweepStop = QStringLiteral(R"({"rx1":{"scan":{"config":[0]}}})");

/// A result block of `steps` steps from `fromHz`, every step at raw 155 (−50 dBm).
QByteArray sweepBlock(qint64 fromHz, int steps)
{
    // Six header values come before the levels, with step, start and stop at index 2 to 4. The
    // stop is the frequency of the last step itself: 100 steps from 500 MHz end at 502.475 MHz,
    // not at 502.5.
    QByteArray block = "[0,0,25000," + QByteArray::number(fromHz) + ',' +
                       QByteArray::number(fromHz + qint64(steps - 1) * 25000) + ",0";
    // Each step has two raw values and the larger one counts: 155 gives (155 − 255) × 0.5 = −50
    // dBm, and the 100 beside it has no effect.
    for (int i = 0; i < steps; ++i)
        block += ",155,100";
    return block + ']';
}

} // namespace

class TestD6KScan : public QObject
{
    Q_OBJECT

    std::unique_ptr<D6000TestKit> m_kit;

    D6000Manager& manager() { return m_kit->manager(); }
    // Hands the manager a message as if R1 had sent it. The text has to be valid JSON, because the
    // parse result is dereferenced straight away.
    void reply(const QByteArray& json) { manager().handle(*JSONValue::parse(json), kSweepId); }
    /// A receiver answer under rx1's scan object.
    void scanReply(const QByteArray& members) { reply(R"({"rx1":{"scan":{)" + members + "}}}"); }
    // Runs one scan step at the kit's current time. Moving the clock alone sends no polls or
    // fetches here, so a test advances the clock and then calls this.
    void tick() { manager().scans().tick(m_kit->clock().now()); }
    QStringList sent() { return m_kit->sentTexts(kSweepId); }
    /// A linked receiver "EM A" that answered a moment ago.
    void online()
    {
        // The receiver is selected and linked before its answer is handled, since start() accepts
        // only a known receiver that was heard from recently.
        m_kit->select({kSweepId});
        m_kit->link(kSweepId);
        reply(R"({"device":{"name":"EM A"},"rx1":{"carrier":505000,"audio_mute":false}})");
        // Lets the flush delay pass after the answer. The receiver was therefore last heard
        // kFlushDelayMs ago when a test goes on, which startChecks() subtracts again.
        m_kit->clock().advance(D6000Manager::kFlushDelayMs);
    }
    /// A scan of 500–510 MHz on rx1, the start messages cleared.
    void scanning()
    {
        online();
        manager().scans().start(kSweepId, 500000, 510000, 1);
        QVERIFY(manager().scans().session());
        // No time passes after start(), so second 0 in the timing tests is the moment the scan
        // began.
        m_kit->log->sent.clear();
    }

private Q_SLOTS:
    // QtTest calls init() and cleanup() around each test function and each data row, so a running
    // scan, its results and the clock never carry over to the next one.
    void init() { m_kit = std::make_unique<D6000TestKit>(); }
    void cleanup() { m_kit.reset(); }

    void startChecks_data()
    {
        // Either a word that startChecks() turns into a special situation, or a number: the
        // milliseconds since the receiver last answered. Empty means a plain online receiver.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<qint64>("fromKHz");
        QTest::addColumn<qint64>("toKHz");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("config"); // the start message sent, "" for none
        const QString scanning = QStringLiteral("Scanning: EM A RX1, 500.000–510.000 MHz");
        QTest::newRow("starts") << "" << qint64(500000) << qint64(510000) << 1 << scanning << kSweepStart;
        QTest::newRow("ends swapped")
            << "" << qint64(510000) << qint64(500000) << 1 << scanning << kSweepStart;
        // Both ends are rounded down to a multiple of 25 kHz: 500012 becomes 500000 and 510037
        // becomes 510025.
        QTest::newRow("cut to the 25 kHz grid")
            << "" << qint64(500012) << qint64(510037) << 1 << "Scanning: EM A RX1, 500.000–510.025 MHz"
            << R"({"rx1":{"scan":{"config":[1,500000000,510025000,25000]}}})";
        // A range that only partly lies within the limits is cut to them, not refused. The row
        // wholly below the carriers shows the other case.
        QTest::newRow("clamped to the carrier limits")
            << "" << qint64(400000) << qint64(800000) << 1 << "Scanning: EM A RX1, 470.100–713.900 MHz"
            << R"({"rx1":{"scan":{"config":[1,470100000,713900000,25000]}}})";
        // Channel numbers other than 2 fall back to rx1 and are not an error.
        for (const int channel : {0, 3, -1})
            QTest::newRow(qPrintable(QStringLiteral("channel %1 scans rx1").arg(channel)))
                << "" << qint64(500000) << qint64(510000) << channel << scanning << kSweepStart;
        QTest::newRow("channel 2") << "" << qint64(500000) << qint64(510000) << 2
                                   << "Scanning: EM A RX2, 500.000–510.000 MHz"
                                   << R"({"rx2":{"scan":{"config":[1,500000000,510000000,25000]}}})";
        QTest::newRow("seen 9.9 s ago")
            << "9900" << qint64(500000) << qint64(510000) << 1 << scanning << kSweepStart;
        // The limit itself is already too old: 9,900 ms passes, 10,000 ms does not.
        QTest::newRow("seen exactly 10 s ago")
            << "10000" << qint64(500000) << qint64(510000) << 1 << "Receiver is not online"
            << "";
        QTest::newRow("already scanning")
            << "twice" << qint64(500000) << qint64(510000) << 1 << "A scan is already running"
            << "";
        QTest::newRow("unknown receiver")
            << "unknown" << qint64(500000) << qint64(510000) << 1 << "Receiver not found"
            << "";
        QTest::newRow("view only") << "viewOnly" << qint64(500000) << qint64(510000) << 1
                                   << "Choose Online for Digital 6000 to scan"
                                   << "";
        QTest::newRow("locked") << "locked" << qint64(500000) << qint64(510000) << 1
                                << "This receiver is locked (view only)"
                                << "";
        QTest::newRow("wholly below the carriers")
            << "" << qint64(400000) << qint64(450000) << 1 << "The scan range is invalid"
            << "";
        // Both ends round down to 500000, which leaves a range without width.
        QTest::newRow("one point only")
            << "" << qint64(500010) << qint64(500020) << 1 << "The scan range is invalid"
            << "";
    }
    void startChecks()
    {
        QFETCH(QString, setup);
        QFETCH(qint64, fromKHz);
        QFETCH(qint64, toKHz);
        QFETCH(int, channel);
        QFETCH(QString, message);
        QFETCH(QString, config);
        online();
        bool ok = false;
        // toInt() reports failure for the empty text and for the words, so only the numeric rows
        // take this branch. online() has already moved the clock by the flush delay; with that
        // taken off, the answer is exactly `ago` milliseconds old.
        if (const int ago = setup.toInt(&ok); ok)
            m_kit->clock().advance(ago - D6000Manager::kFlushDelayMs); // heard before the flush
        else if (setup == u"twice")
            manager().scans().start(kSweepId, 520000, 530000, 1);
        else if (setup == u"viewOnly")
            D6000TestKit::setFamily(true, SystemAccess::viewOnly);
        else if (setup == u"locked")
            manager().strips().setLocked(kSweepId, true);
        m_kit->log->sent.clear();
        const QString id = setup == u"unknown" ? QStringLiteral("R9") : kSweepId;
        manager().scans().start(id, fromKHz, toKHz, channel);
        QCOMPARE(manager().lastMessage().value_or(QString()), message);
        const bool started = !config.isEmpty();
        // In the "twice" row the first scan is still running, so receiverId() has a value although
        // this start was refused.
        if (setup != u"twice")
            QCOMPARE(manager().scans().receiverId().has_value(), started);
        if (!started) {
            // A refused start must not reach the receiver at all, not even with a subscription.
            QVERIFY(sent().isEmpty());
            return;
        }
        const int node = channel == 2 ? 2 : 1;
        QString subscribe = kSweepSubscribe;
        subscribe.replace(QStringLiteral("rx1"), QStringLiteral("rx%1").arg(node));
        QCOMPARE(sent(), (QStringList{config, subscribe}));
        QCOMPARE(manager().scans().channel(), node);
        // Before the first block the progress is 0 and the live position stands at the start of
        // the range, so both have a value from the outset.
        QCOMPARE(manager().scans().progress(), std::optional(0.0));
        const qint64 startHz = manager().scans().session()->startHz;
        QCOMPARE(manager().scans().liveRangeKHz()->first, startHz / 1000);
        QCOMPARE(manager().scans().livePositionKHz(), std::optional(startHz / 1000));
    }

    // Checks three rhythms: the result is polled on each tick, the config three seconds apart, and
    // the subscription is renewed once more than five seconds have passed.
    void renewalsAndPolls()
    {
        scanning();
        tick(); // the first tick renews the subscription and polls the result
        QCOMPARE(sent(), (QStringList{kSweepSubscribe, kSweepResultPoll}));
        m_kit->log->sent.clear();
        scanReply(R"("config":[1])");
        QVERIFY(manager().scans().session()->confirmed);
        // Seconds count from the first tick above, which renewed the subscription. At 5 s the age
        // is exactly the limit and nothing is renewed; at 6 s it is.
        for (int second = 1; second <= 6; ++second) {
            m_kit->clock().advance(1000);
            tick();
        }
        const QStringList expected{kSweepResultPoll, kSweepConfigPoll,  // 1 s
                                   kSweepResultPoll,                    // 2 s
                                   kSweepResultPoll,                    // 3 s
                                   kSweepResultPoll, kSweepConfigPoll,  // 4 s
                                   kSweepResultPoll,                    // 5 s: renewed 5 s ago, not more
                                   kSweepSubscribe,  kSweepResultPoll}; // 6 s
        QCOMPARE(sent(), expected);
    }

    void configReplies_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("members");
        QTest::addColumn<bool>("scanning");
        QTest::addColumn<qint64>("startHz");
        QTest::addColumn<qint64>("stepHz");
        QTest::addColumn<qint64>("session");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("sent");
        // Five values replace the scan's own start and session number. The step of 0 is not
        // usable, so the 25000 stays.
        QTest::newRow("confirmed with its sweep")
            << QByteArray() << QByteArray(R"("config":[1,470000000,480000000,0,7])") << true
            << qint64(470000000) << qint64(25000) << qint64(7) << "" << QStringList{};
        // The start stays at 500 MHz although the reply names 470, and the −1 stands for a session
        // number that was never set.
        QTest::newRow("three values only confirm")
            << QByteArray() << QByteArray(R"("config":[1,"470000000",480000000])") << true << kSweepLowHz
            << qint64(25000) << qint64(-1) << "" << QStringList{};
        QTest::newRow("a step of its own")
            << QByteArray() << QByteArray(R"("config":[1,500000000,510000000,12500,3])") << true
            << kSweepLowHz << qint64(12500) << qint64(3) << "" << QStringList{};
        // The text is skipped, so the first number found is the 0. Coming before any confirmation
        // it means a refusal: the scan ends, a stop is sent and the reason is shown as a toast.
        QTest::newRow("refused: text no number, then 0")
            << QByteArray() << QByteArray(R"("config":["busy",0])") << false << qint64(0) << qint64(0)
            << qint64(0) << "The receiver refused to scan (e.g. another scan is running)"
            << QStringList{kSweepStop};
        QTest::newRow("no numbers: nothing")
            << QByteArray() << QByteArray(R"("config":["x",null,true])") << true << kSweepLowHz
            << qint64(25000) << qint64(-1) << "" << QStringList{};
        // The same 0 after a confirmation is the normal end of the sweep. The block in the same
        // message is left unread, and no stop is sent since the receiver has already ended by
        // itself.
        QTest::newRow("0 after the confirmation ends the sweep, the block unread")
            << QByteArray(R"("config":[1])")
            << QByteArray(R"("config":[0],"result":)") + sweepBlock(kSweepLowHz, 3) << true << kSweepLowHz
            << qint64(25000) << qint64(-1) << "" << QStringList{};
    }
    void configReplies()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, members);
        QFETCH(bool, scanning);
        QFETCH(qint64, startHz);
        QFETCH(qint64, stepHz);
        QFETCH(qint64, session);
        QFETCH(QString, message);
        QFETCH(QStringList, sent);
        // The fetched locals `scanning` and `sent` hide the member functions of the same name,
        // hence the explicit this.
        this->scanning();
        if (!before.isEmpty())
            scanReply(before);
        scanReply(members);
        QCOMPARE(this->sent(), sent);
        QCOMPARE(manager().scans().session().has_value(), scanning);
        if (!scanning) {
            QCOMPARE(manager().lastMessage(), std::optional(message));
            QCOMPARE(D6000TestKit::toast(), message);
            return;
        }
        const D6000Manager::ScanSession& scan = *manager().scans().session();
        QCOMPARE(scan.startHz, startHz);
        QCOMPARE(scan.stepHz, stepHz);
        QCOMPARE(scan.session.value_or(-1), session);
        QVERIFY(scan.levels.isEmpty());
        // Only the row that was confirmed beforehand gets to fetching; the other surviving rows
        // are still running.
        const bool ended = !before.isEmpty();
        QCOMPARE(scan.phase, ended ? D6000Manager::ScanSession::Phase::fetching
                                   : D6000Manager::ScanSession::Phase::running);
    }

    void blockEndsTheSweep_data()
    {
        QTest::addColumn<qint64>("shortHz");
        QTest::addColumn<bool>("ends");
        // Half a 25 kHz step decides: a block that stops at 509,987,500 Hz has reached the end of
        // the range, one that stops a single hertz lower has not.
        QTest::newRow("12500 Hz short") << qint64(12500) << true;
        QTest::newRow("12501 Hz short") << qint64(12501) << false;
    }
    void blockEndsTheSweep()
    {
        QFETCH(qint64, shortHz);
        QFETCH(bool, ends);
        scanning();
        const qint64 end = kSweepHighHz - shortHz;
        scanReply(R"("result":[0,0,25000,)" + QByteArray::number(end - 25000) + ',' +
                  QByteArray::number(end) + ",0,155,100,155,100]");
        QCOMPARE(manager().scans().session()->phase, ends ? D6000Manager::ScanSession::Phase::fetching
                                                          : D6000Manager::ScanSession::Phase::running);
        // Reaching the end makes the manager send the stop itself, unlike a config reply of 0,
        // after which nothing is sent.
        QCOMPARE(sent(), ends ? QStringList{kSweepStop} : QStringList{});
        // A reply for the other channel or receiver is not this scan's.
        reply(R"({"rx2":{"scan":{"config":[0]}}})");
        QVERIFY(manager().scans().session());
    }

    void sweepFetchesAndCompletes()
    {
        scanning();
        // Two blocks of the 401 steps arrive: the first and the last.
        scanReply(R"("result":)" + sweepBlock(kSweepLowHz, 100));
        // The last two steps, 509.975 and 510 MHz. Progress follows the highest block end, not the
        // number of levels, so it jumps to 1.0 although 299 steps are still missing.
        scanReply(R"("result":)" + sweepBlock(kSweepHighHz - 25000, 2));
        QCOMPARE(manager().scans().progress(), std::optional(1.0));
        QCOMPARE(sent(), QStringList{kSweepStop});
        QCOMPARE(manager().scans().session()->pending.size(), 3);
        m_kit->log->sent.clear();
        tick();
        // Missing steps are asked for in blocks of 100, counted from the start of the range. The
        // third block ends at 509.975 MHz, a step that is already there, because a block is
        // requested whole even if only part of it is missing.
        QCOMPARE(sent(), (QStringList{R"({"rx1":{"scan":{"result":[502500000,504975000]}}})",
                                      R"({"rx1":{"scan":{"result":[505000000,507475000]}}})",
                                      R"({"rx1":{"scan":{"result":[507500000,509975000]}}})"}));
        scanReply(R"("result":)" + sweepBlock(502500000, 100));
        // A block that arrives while fetching never ends the sweep again.
        QCOMPARE(sent().size(), 3);
        // Two of the three requests stay unanswered. The scan doesn't wait for them for good: it
        // completes once enough time has passed since the last fetch, still open after 1 s and
        // done after 2 s.
        m_kit->clock().advance(1000);
        tick();
        QVERIFY(manager().scans().session()); // 1 s after the last fetch
        m_kit->clock().advance(1000);
        tick();
        QVERIFY(!manager().scans().session());
        QCOMPARE(manager().scans().receiverId(), std::nullopt);
        QCOMPARE(manager().scans().liveRangeKHz(), std::nullopt);
        QVERIFY(manager().scans().livePoints().isEmpty());
        QCOMPARE(manager().lastMessage(),
                 std::optional(QStringLiteral("Scan finished: EM A RX1, 202 points")));
        QCOMPARE(manager().scans().results().size(), 1);
        const D6KScanResult& result = manager().scans().results().first();
        QCOMPARE(result.receiverName, QStringLiteral("EM A RX1"));
        // 100 steps from the first block, 100 fetched and 2 from the last block; gaps that were
        // never answered simply have no point.
        QCOMPARE(result.points.size(), 202);
        QCOMPARE(result.points.first().kHz, 500000);
        QCOMPARE(result.points.last().kHz, 510000);
        // The id has to be a valid UUID in upper case.
        QCOMPARE(result.id, result.id.toUpper());
        QVERIFY(!QUuid::fromString(result.id).isNull());
    }

    void tenFetchesPerTick()
    {
        scanning();
        // A config reply with five values also moves the end, here to 900 MHz. That makes 16,001
        // steps or 161 blocks of 100, of which 120 at most are kept as pending.
        reply(R"({"rx1":{"scan":{"config":[1,500000000,900000000,25000,1]}}})");
        // One level is needed, as a scan without levels has nothing to fetch.
        scanReply(R"("result":)" + sweepBlock(kSweepLowHz, 1));
        manager().scans().stop();
        QCOMPARE(manager().scans().session()->pending.size(), 120);
        m_kit->log->sent.clear();
        // Twelve ticks of ten requests use up the 120 pending blocks. The exact count also shows
        // that neither polls nor subscription renewals are sent while fetching, although the loop
        // spans more than five seconds.
        for (int ticks = 1; ticks <= 12; ++ticks) {
            tick();
            QCOMPARE(sent().size(), 10 * ticks);
            m_kit->clock().advance(1000);
        }
        tick();
        QVERIFY(manager().scans().session()); // the last fetch went 1 s ago
        m_kit->clock().advance(1000);
        tick();
        QCOMPARE(manager().lastMessage(), std::optional(QStringLiteral("Scan stopped – 1 points saved")));
    }

    void noStartFailsAfterEightSeconds()
    {
        scanning();
        // Ticks at 0 to 8 s and leaves the clock at 9 s, so the next tick is the first one past
        // the limit.
        for (int second = 0; second <= 8; ++second) {
            tick();
            m_kit->clock().advance(1000);
        }
        QVERIFY(manager().scans().session()); // exactly 8 s: not yet
        m_kit->log->sent.clear();
        tick();
        const QString reason = QStringLiteral("The receiver did not start the scan (no reply)");
        QVERIFY(!manager().scans().session());
        // The stop is sent even though the receiver never answered, so that a sweep which did
        // start unnoticed is ended too.
        QCOMPARE(sent().last(), kSweepStop);
        QCOMPARE(manager().lastMessage(), std::optional(reason));
        QCOMPARE(D6000TestKit::toast(), reason);
        QVERIFY(manager().scans().results().isEmpty());
    }

    void stallStopsAndSavesWhatCame()
    {
        scanning();
        // A block counts as a confirmation as well, so the eight second limit no longer applies
        // and only the wait for further data remains.
        scanReply(R"("result":)" + sweepBlock(kSweepLowHz, 40));
        // Up to and including 30 s without a block the scan keeps running; the clock then stands
        // at 31 s.
        for (int second = 0; second <= 30; ++second) {
            tick();
            m_kit->clock().advance(1000);
        }
        QCOMPARE(manager().scans().session()->phase, D6000Manager::ScanSession::Phase::running);
        m_kit->log->sent.clear();
        tick(); // 31 s without data
        QCOMPARE(manager().scans().session()->phase, D6000Manager::ScanSession::Phase::fetching);
        QCOMPARE(sent().last(), kSweepStop);
        // Sends the fetches for the missing blocks. They get no answer here, and the tick two
        // seconds later closes the scan with the 40 steps it has.
        tick();
        m_kit->clock().advance(2000);
        tick();
        QCOMPARE(manager().lastMessage(),
                 std::optional(QStringLiteral("Scan data stopped arriving – 40 points saved")));
        QCOMPARE(manager().scans().results().first().points.size(), 40);
        QCOMPARE(D6000TestKit::toast(), QString()); // a stop, not a failure
    }

    void scanErrors_data()
    {
        QTest::addColumn<QByteArray>("error");
        QTest::addColumn<bool>("handled");
        QTest::addColumn<QString>("reason");
        // Code 404 has a text of its own, and the receiver's description is not used.
        QTest::newRow("404 on the scan path")
            << QByteArray(R"({"rx1":{"scan":{"config":[404,{"desc":"not found"}]}}})") << true
            << "This EM 6000 does not support scanning via SSC";
        QTest::newRow("another code with its description")
            << QByteArray(R"({"rx1":{"scan":{"result":[503,{"desc":"busy"}]}}})") << true
            << "Scan error: 503 busy";
        // The error may also be a bare number without the array and description.
        QTest::newRow("another code alone")
            << QByteArray(R"({"rx1":{"scan":{"config":500}}})") << true << "Scan error: 500";
        QTest::newRow("the other channel's scan path")
            << QByteArray(R"({"rx2":{"scan":{"config":[404,{"desc":"not found"}]}}})") << false << "";
    }
    void scanErrors()
    {
        QFETCH(QByteArray, error);
        QFETCH(bool, handled);
        QFETCH(QString, reason);
        scanning();
        // Levels are in place before the error arrives, to show that a failing scan still saves
        // them.
        scanReply(R"("result":)" + sweepBlock(kSweepLowHz, 40));
        reply(R"({"osc":{"error":[)" + error + "]}}");
        QCOMPARE(!manager().scans().session(), handled);
        if (!handled) {
            // The general handling took it: the path is noted as unsupported.
            QVERIFY(manager().state(kSweepId)->protocolError->startsWith(u"/rx2/scan/config: 404"));
            return;
        }
        // The message adds the number of saved points to the reason, the toast shows the reason
        // alone. The scan ends at once, without fetching the missing blocks.
        QCOMPARE(manager().lastMessage(), std::optional(reason + QStringLiteral(" – 40 points saved")));
        QCOMPARE(D6000TestKit::toast(), reason);
        QCOMPARE(sent().last(), kSweepStop);
        QCOMPARE(manager().scans().results().size(), 1);
        QCOMPARE(manager().scans().results().first().points.size(), 40);
        // An error that the scan has dealt with must not also be noted as a protocol error of the
        // receiver.
        QVERIFY(manager().state(kSweepId)->protocolError == std::nullopt);
    }

    void userStopAndLostLink()
    {
        scanning();
        // The first stop only moves the scan on to fetching, even when there is nothing to fetch.
        manager().scans().stop();
        QCOMPARE(sent(), QStringList{kSweepStop});
        QCOMPARE(manager().scans().session()->phase, D6000Manager::ScanSession::Phase::fetching);
        manager().scans().stop(); // while fetching: at once
        QVERIFY(!manager().scans().session());
        QCOMPARE(manager().lastMessage(), std::optional(QStringLiteral("Scan stopped")));
        QVERIFY(manager().scans().results().isEmpty());

        manager().scans().start(kSweepId, 500000, 510000, 1);
        scanReply(R"("result":)" + sweepBlock(kSweepLowHz, 3));
        // Deselecting the receiver costs the scan its connection. After the next tick it is over,
        // with the three levels saved under the receiver's name.
        manager().setSelected(kSweepId, false);
        tick();
        QVERIFY(!manager().scans().session());
        QCOMPARE(manager().lastMessage(),
                 std::optional(QStringLiteral("Connection to the receiver was lost – 3 points saved")));
        QCOMPARE(manager().scans().results().first().receiverName, QStringLiteral("EM A RX1"));
    }

    void engineStopEndsTheScan()
    {
        scanning();
        manager().start();
        scanReply(R"("result":)" + sweepBlock(kSweepLowHz, 3));
        m_kit->log->sent.clear();
        // Offline: the engine stops, nothing would tick the scan again.
        D6000TestKit::setFamily(true, SystemAccess::offline);
        // Everything has to happen inside this call, as no tick follows: the stop is sent,
        // fetching is skipped and the levels are saved.
        manager().accessChanged();
        QCOMPARE(sent(), QStringList{kSweepStop});
        QVERIFY(!manager().scans().session());
        QCOMPARE(manager().lastMessage(), std::optional(QStringLiteral("Scan stopped – 3 points saved")));
        QCOMPARE(manager().scans().results().size(), 1);
    }

    void resultsNewestFirstAndNoneWithoutLevels()
    {
        scanning();
        scanReply(R"("config":[1])");
        scanReply(R"("config":[0])"); // ends without a level
        // A little more than the 1.5 s wait after the sweep ended, so this tick completes the
        // scan.
        m_kit->clock().advance(1600);
        tick();
        QCOMPARE(manager().lastMessage(), std::optional(QStringLiteral("Scan finished: EM A RX1, 0 points")));
        QVERIFY(manager().scans().results().isEmpty());
        for (const int steps : {3, 5}) {
            reply(R"({"device":{"name":"EM A"}})");
            manager().scans().start(kSweepId, 500000, 510000, 1);
            scanReply(R"("result":)" + sweepBlock(kSweepLowHz, steps));
            manager().scans().stop();
            // The second call ends the fetching at once, so no time has to pass between the two
            // scans.
            manager().scans().stop();
        }
        // The later scan with 5 points comes first. Their ids differ although the clock stood
        // still between them.
        QCOMPARE(manager().scans().results().size(), 2);
        QCOMPARE(manager().scans().results().at(0).points.size(), 5);
        QCOMPARE(manager().scans().results().at(1).points.size(), 3);
        QVERIFY(manager().scans().results().at(0).id != manager().scans().results().at(1).id);
    }

    void sweepAgainstTheDevice()
    {
        FakeSSCDevice device;
        device.setScanSweep(true);
        // Block numbers count from 0 here, so 1 leaves out the second block, 502.5 to 504.975 MHz.
        device.skipScanBlock(1);
        device.setValue(QStringLiteral("device/name"), JSONValue(QStringLiteral("EM A")));
        manager().setLinkFactory(nullptr);
        m_kit->select({kSweepId});
        manager().openLink(kSweepId, device.endpoint());
        manager().writes().requestPoll(kSweepId);
        // The answers come in through the event loop, so the test waits for them. Without a first
        // answer start() would take the receiver for offline.
        QTRY_VERIFY(manager().state(kSweepId)->lastSeen);
        m_kit->clock().advance(D6000Manager::kFlushDelayMs);
        manager().scans().start(kSweepId, 500000, 505000, 1);
        QVERIFY(manager().scans().session());
        // Blocks 1 and 3 of three arrive; the last ends the sweep.
        QTRY_COMPARE(manager().scans().session()->phase, D6000Manager::ScanSession::Phase::fetching);
        // 100 steps of the first block and the single step at 505 MHz, which makes up the third
        // block on its own.
        QCOMPARE(manager().scans().session()->levels.size(), 101);
        QCOMPARE(manager().scans().session()->pending,
                 (QList<std::pair<qint64, qint64>>{{502500000, 504975000}}));
        QTRY_VERIFY(device.requests().contains(kSweepStop.toUtf8()));
        // The manager asks for the skipped block with this tick; its 100 steps bring the 101
        // levels to 201.
        tick();
        QTRY_COMPARE(manager().scans().session()->levels.size(), 201);
        m_kit->clock().advance(2000);
        tick();
        QVERIFY(!manager().scans().session());
        QCOMPARE(manager().lastMessage(),
                 std::optional(QStringLiteral("Scan finished: EM A RX1, 201 points")));
        const QList<ScanPoint> points = manager().scans().results().first().points;
        QCOMPARE(points.size(), 201);
        // Index 150 is 500000 + 150 × 25 kHz and lies in the fetched block, so this checks that
        // fetched levels end up at the right frequency.
        QCOMPARE(points.at(150).kHz, 503750);
        QCOMPARE(points.at(150).dBm, (FakeSSCDevice::scanRaw(503750000) - 255) * 0.5);
    }
};

QTEST_MAIN(TestD6KScan)
#include "tst_d6kscan.moc"
