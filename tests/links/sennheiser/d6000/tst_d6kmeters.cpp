/*
 * Feeds parsed messages straight into D6000Manager::handle(), as if receiver R1 had sent them, and
 * checks what the manager makes of them: channel levels, level history, meter interval, repolls,
 * errors and notices. D6000TestKit supplies the manager, a clock the tests advance and a log of
 * the sent texts. init() selects and links R1 before each test, so its state exists when a message
 * comes in. Ticks and delayed repolls run as the clock advances, which is why many checks follow
 * an advance() and some tests clear the log first.
 */
#include "devices/LevelHistory.h"
#include "foundation/kit/ToastCenter.h"
#include "platform/SharedInstance.h"
#include "support/D6000TestKit.h"

#include <QSignalSpy>
#include <QTest>

namespace {

/// A meter row of nine values: rf1, peak1, rf2, peak2, div1, div2, lqi, af, afPeak.
JSONValue meterRowD6K(std::initializer_list<JSONValue> values)
{
    // The number of values is not checked, so the tests can also build rows that are too short and
    // flat lists that cover both channels.
    return JSONValue(JSONValue::Array(values));
}

JSONValue meterReplyD6K(const JSONValue& mm)
{
    return JSONValue::object({{"mm", mm}});
}

} // namespace

class TestD6KMeters : public QObject
{
    Q_OBJECT

    std::unique_ptr<D6000TestKit> m_kit;
    const QString m_id = QStringLiteral("R1");

    D6000Manager& manager() { return m_kit->manager(); }
    // Takes the channel number as in rx1 and rx2, so 1 is the first entry. The result is a copy;
    // call again after each handle() to see new values.
    D6KChannel channel(int index) { return manager().state(m_id)->channels.at(index - 1); }

private Q_SLOTS:
    void init()
    {
        m_kit = std::make_unique<D6000TestKit>();
        // The history is shared by the whole process, so it is emptied before R1 is linked and
        // again once the kit is gone.
        SharedInstance<LevelHistory>::reset();
        m_kit->select({m_id});
        m_kit->link(m_id);
    }
    void cleanup()
    {
        m_kit.reset();
        SharedInstance<LevelHistory>::reset();
    }

    // Levels come in half steps, value / 2 - 127.5: 175 gives -40, 0 gives -127.5 and 255 gives 0.
    // The lqi value loses its fraction, so 3.9 becomes 3.
    void meterRows_data()
    {
        QTest::addColumn<JSONValue>("mm");
        QTest::addColumn<std::optional<double>>("rf1");
        QTest::addColumn<std::optional<qint64>>("lqi");
        QTest::addColumn<std::optional<double>>("af");
        QTest::addColumn<bool>("div2");
        QTest::addColumn<std::optional<double>>("af2");
        using D = std::optional<double>;
        using I = std::optional<qint64>;
        const JSONValue second = meterRowD6K({255, 0, 255, 0, 0, 0, 0, 255, 0});
        QTest::newRow("two rows") << JSONValue::array(
                                         {meterRowD6K({175, 0, 200, 1, 0, 1, 3.9, 0, 1}), second})
                                  << D(-40) << I(3) << D(-127.5) << true << D(0);
        QTest::newRow("numbers as text")
            << JSONValue::array({meterRowD6K({"175", "0", "200", "1", "0", "1", "3.9", "255", "0"}), second})
            << D(-40) << I(3) << D(0) << true << D(0);
        // Text that is no number, a boolean and null each read as 0 and not as missing, so rf1
        // becomes -127.5 and lqi 0.
        QTest::newRow("unreadable values count 0")
            << JSONValue::array({meterRowD6K({"x", true, 0, 0, 0, 0, nullptr, 0, 0}), second}) << D(-127.5)
            << I(0) << D(-127.5) << false << D(0);
        // Eight values are one too few, so the whole row is dropped, readable values such as 175
        // included. The second row still reaches channel 2.
        QTest::newRow("short first row")
            << JSONValue::array({meterRowD6K({175, 0, 0, 0, 0, 0, 0, 0}), second}) << D() << I() << D()
            << false << D(0);
        // A flat list is cut after nine values, so af of channel 2 sits at index 9 + 7 = 16, where
        // 255 gives 0. Anything past the 18th value is ignored.
        QTest::newRow("flat 20 values")
            << meterRowD6K({175, 0, 200, 1, 0, 1, 7, 0, 1, 255, 0, 255, 0, 0, 0, 0, 255, 0, 9, 9}) << D(-40)
            << I(7) << D(-127.5) << true << D(0);
        // One value short of two rows: neither channel is read, although the first nine values are
        // complete.
        QTest::newRow("flat 17 values")
            << meterRowD6K({175, 0, 200, 1, 0, 1, 7, 0, 1, 255, 0, 255, 0, 0, 0, 0, 255}) << D() << I() << D()
            << false << D();
        // Only lqi stays without a value; the rest of the row is used. Converting so large a
        // double to an integer is undefined in C++, so its range has to be checked first.
        QTest::newRow("lqi beyond any integer")
            << JSONValue::array({meterRowD6K({175, 0, 200, 1, 0, 1, 1e300, 0, 1}), second}) << D(-40) << I()
            << D(-127.5) << true << D(0);
    }
    void meterRows()
    {
        QFETCH(JSONValue, mm);
        QFETCH(std::optional<double>, rf1);
        QFETCH(std::optional<qint64>, lqi);
        QFETCH(std::optional<double>, af);
        QFETCH(bool, div2);
        QFETCH(std::optional<double>, af2);
        manager().handle(meterReplyD6K(mm), m_id);
        QCOMPARE(channel(1).rf1Dbm, rf1);
        QCOMPARE(channel(1).lqi, lqi);
        QCOMPARE(channel(1).afDbfs, af);
        QCOMPARE(channel(1).div2, div2);
        QCOMPARE(channel(2).afDbfs, af2);
        // Whatever the rows held, the branch counts as a meter message.
        QCOMPARE(manager().state(m_id)->lastMeter, std::optional(m_kit->clock().now()));
    }

    void meterBranchThatIsNoArrayChangesNothing()
    {
        // The counterpart to the rows above: an array with unusable rows still sets lastMeter, an
        // object does not.
        manager().handle(meterReplyD6K(JSONValue::object({{"a", 1}})), m_id);
        QCOMPARE(manager().state(m_id)->lastMeter, std::nullopt);
    }

    void levelHistoryGetsOneSamplePerChannelAndRow()
    {
        // The af values 255 and 235 become 0 and -10 dBFS (235 / 2 - 127.5). Both rows set afPeak,
        // yet only the first leaves a clip event, so that flag alone does not cause one.
        manager().handle(meterReplyD6K(JSONValue::array({meterRowD6K({175, 0, 200, 1, 0, 1, 3, 255, 1}),
                                                         meterRowD6K({175, 0, 200, 1, 0, 1, 3, 235, 1})})),
                         m_id);
        const LevelHistory::Track* first = LevelHistory::shared().track(QStringLiteral("d6000/R1/rx1"));
        const LevelHistory::Track* second = LevelHistory::shared().track(QStringLiteral("d6000/R1/rx2"));
        QVERIFY(first && second);
        // A fine slot lasts a tenth of a second, so its number is the time in seconds times ten,
        // rounded down. position() turns that number into an index into peak.
        const qint64 slot = qint64(std::floor(10 * LevelHistory::seconds(m_kit->clock().now())));
        QCOMPARE(first->fine.last, slot);
        QCOMPARE(first->fine.peak.at(size_t(first->fine.position(slot))), quint8(255)); // 0 dBFS
        QCOMPARE(first->clipEvents.size(), 1);
        QCOMPARE(second->fine.peak.at(size_t(second->fine.position(slot))), LevelRing::quantise(-10));
        QVERIFY(second->clipEvents.isEmpty());
    }

    void quickRowsConfirmTheMeters()
    {
        const JSONValue rows = JSONValue::array({meterRowD6K({175, 0, 200, 1, 0, 1, 3, 0, 1})});
        // Listed as a fallback by the tick: meters are polled.
        manager().start();
        m_kit->clock().advance(2000);
        QVERIFY(manager().events().meterFallbackIds().contains(m_id));
        // Created after R1 was listed, so the one signal expected below is its removal.
        QSignalSpy fallback(&manager(), &D6000Manager::meterFallbackIdsChanged);
        manager().handle(meterReplyD6K(rows), m_id); // the first branch has no gap
        m_kit->clock().advance(700);
        manager().handle(meterReplyD6K(rows), m_id); // 0.7 s: not quick
        // These two gaps of 0.5 s are quick but not yet enough; the third one below confirms the
        // meters and takes R1 off the fallback list.
        for (int i = 0; i < 2; ++i) {
            m_kit->clock().advance(500);
            manager().handle(meterReplyD6K(rows), m_id);
        }
        QVERIFY(!manager().meterConfirmed(m_id));
        m_kit->clock().advance(500);
        manager().handle(meterReplyD6K(rows), m_id);
        QVERIFY(manager().meterConfirmed(m_id));
        QVERIFY(!manager().events().meterFallbackIds().contains(m_id));
        QCOMPARE(fallback.size(), 1);
        manager().stop();
    }

    void grantedIntervalIsAdopted_data()
    {
        QTest::addColumn<QList<qint64>>("granted");
        QTest::addColumn<qint64>("interval");
        QTest::newRow("100 stores nothing") << QList<qint64>{100} << qint64(100);
        // A grant can only raise the interval: 120 after 150 is ignored, 200 after 150 is taken.
        QTest::newRow("150 then 120") << QList<qint64>{150, 120} << qint64(150);
        QTest::newRow("150 then 200") << QList<qint64>{150, 200} << qint64(200);
    }
    void grantedIntervalIsAdopted()
    {
        QFETCH(QList<qint64>, granted);
        QFETCH(qint64, interval);
        for (const qint64 min : granted) {
            // Shaped like an entry of the subscribe list, with the options under "#" beside the
            // subscribed branch. As min and max are equal, the test does not tell which of them is
            // adopted.
            const JSONValue element = JSONValue::object(
                {{"#", JSONValue::object({{"min", min}, {"max", min}})}, {"mm", JSONValue::array({})}});
            manager().handle(
                JSONValue::object(
                    {{"osc",
                      JSONValue::object(
                          {{"state", JSONValue::object({{"subscribe", JSONValue::array({element})}})}})}}),
                m_id);
        }
        QCOMPARE(manager().meterInterval(m_id), interval);
    }

    void slowDownSteps_data()
    {
        QTest::addColumn<qint64>("start");
        QTest::addColumn<std::optional<qint64>>("atLeast");
        QTest::addColumn<qint64>("next");
        using A = std::optional<qint64>;
        QTest::newRow("100 → 150") << qint64(100) << A() << qint64(150);
        // The larger of the next step and atLeast wins. The step after 150 is 200, so asking for
        // 250 gives 250 and asking for 100 gives 200.
        QTest::newRow("150 at least 250") << qint64(150) << A(250) << qint64(250);
        QTest::newRow("150 at least 100") << qint64(150) << A(100) << qint64(200);
        QTest::newRow("300 → 480") << qint64(300) << A() << qint64(480);
        // 480 is the top step: the interval stays, and no new subscription is expected.
        QTest::newRow("480 stays") << qint64(480) << A() << qint64(480);
    }
    void slowDownSteps()
    {
        QFETCH(qint64, start);
        QFETCH(std::optional<qint64>, atLeast);
        QFETCH(qint64, next);
        // 100 is the interval in force without any set-up, and a call with it would already step
        // on to 150.
        if (start > 100)
            manager().slowDownMeter(m_id, start);
        manager().start(); // the meter subscription goes out at once
        // Drops the subscription that start() has just sent, so that only one caused by the
        // slow-down can match below.
        m_kit->log->sent.clear();
        manager().slowDownMeter(m_id, atLeast);
        QCOMPARE(manager().meterInterval(m_id), next);
        m_kit->clock().advance(1000);
        // The bracket that closes the subscribe list tells a meter subscription from a plain read
        // of mm.
        const bool resubscribed = m_kit->sentTexts(m_id).join(u' ').contains(u"\"mm\":null}]");
        QCOMPARE(resubscribed, next != start);
        manager().stop();
    }

    void countersRepollAndTellForeignChanges()
    {
        manager().start();
        m_kit->log->sent.clear();
        auto counter = [this](qint64 value) {
            manager().handle(JSONValue::object({{"sys", JSONValue::object({{"wsm_master_cnt", value}})}}),
                             m_id);
        };
        // A full poll holds "clock":null in one datagram, so counting these counts the polls.
        auto polls = [this] {
            return m_kit->sentTexts(m_id).filter(QStringLiteral("\"clock\":null")).size();
        };
        // The first value only sets the baseline and the repeat is no change, so neither leads to
        // a poll or a toast.
        counter(7);
        counter(7);
        m_kit->clock().advance(400);
        QCOMPARE(polls(), 0);
        QCOMPARE(D6000TestKit::toast(), QString());
        counter(8);
        // The repoll is due 400 ms after the change: nothing at 399, one poll at 400.
        m_kit->clock().advance(399);
        QCOMPARE(polls(), 0);
        m_kit->clock().advance(1);
        QCOMPARE(polls(), 1);
        QCOMPARE(D6000TestKit::toast(), QStringLiteral("Device changed from another computer: R1"));

        // A second foreign change 3 s later is not told again; an own write makes it ours.
        QSignalSpy toasts(&ToastCenter::shared(), &ToastCenter::changed);
        m_kit->clock().advance(3000);
        // Read after the advance, so that a signal raised while time passes is not put down to
        // counter().
        qsizetype before = toasts.size();
        counter(9);
        QCOMPARE(toasts.size(), before);
        m_kit->clock().advance(3000);
        manager().writes().noteOwnWrite(m_id);
        before = toasts.size();
        counter(10);
        QCOMPARE(toasts.size(), before);
        manager().stop();
    }

    void repollSkipsADroppedLink()
    {
        // The first value is the baseline, the second arms the 400 ms repoll. Deselecting R1
        // before it is due has to leave the log empty when the time is up.
        manager().handle(JSONValue::object({{"rx1", JSONValue::object({{"wsm_master_cnt", 1}})}}), m_id);
        manager().handle(JSONValue::object({{"rx1", JSONValue::object({{"wsm_master_cnt", 2}})}}), m_id);
        manager().setSelected(m_id, false);
        m_kit->clock().advance(400);
        QVERIFY(m_kit->sentTexts(m_id).isEmpty());
    }

    void errors_data()
    {
        QTest::addColumn<JSONValue>("error");
        QTest::addColumn<qint64>("sinceWriteMs");
        QTest::addColumn<std::optional<QString>>("protocolError");
        QTest::addColumn<std::optional<QString>>("message");
        QTest::addColumn<QStringList>("unsupported"); // paths left out of the next poll
        using T = std::optional<QString>;
        const JSONValue refused = JSONValue::object(
            {{"rx1", JSONValue::object(
                         {{"carrier", JSONValue::array({404, JSONValue::object({{"desc", "D"}})})}})}});
        // The nesting names the path, and the leaf holds the code, alone or in a list with
        // details: here "/rx1/carrier: 404 D". One second after an own write the user is told as
        // well; after four seconds only protocolError keeps it.
        QTest::newRow("404 after an own write")
            << refused << qint64(1000) << T("/rx1/carrier: 404 D")
            << T("R1: device refused – /rx1/carrier: 404 D") << QStringList{"rx1/carrier"};
        QTest::newRow("404 4 s after the write")
            << refused << qint64(4000) << T("/rx1/carrier: 404 D") << T() << QStringList{"rx1/carrier"};
        // The last entry ends up in protocolError, a code sent as text is accepted, and a missing
        // description leaves a blank at the end. The 404 in the earlier entry still takes its path
        // out of the polls. With -1 no own write is noted at all.
        QTest::newRow("404 then 409")
            << JSONValue::array({JSONValue::object({{"rx2", JSONValue::object({{"name", 404}})}}),
                                 JSONValue::object({{"sys", JSONValue::object({{"clock", "409"}})}})})
            << qint64(-1) << T("/sys/clock: 409 ") << T() << QStringList{"rx2/name"};
        QTest::newRow("310 is silent")
            << JSONValue::object({{"mm", 310}}) << qint64(1000) << T() << T() << QStringList();
        // With no path to name, the raw text of the error stands in for the description.
        QTest::newRow("no entries") << JSONValue::array({}) << qint64(1000) << T("[]")
                                    << T("R1: device refused – []") << QStringList();
    }
    void errors()
    {
        QFETCH(JSONValue, error);
        QFETCH(qint64, sinceWriteMs);
        QFETCH(std::optional<QString>, protocolError);
        QFETCH(std::optional<QString>, message);
        QFETCH(QStringList, unsupported);
        if (sinceWriteMs >= 0) {
            manager().writes().noteOwnWrite(m_id);
            m_kit->clock().advance(sinceWriteMs);
        }
        // Handled before start(), so the very first poll already has to leave out the refused
        // paths.
        manager().handle(JSONValue::object({{"osc", JSONValue::object({{"error", error}})}}), m_id);
        QCOMPARE(manager().state(m_id)->protocolError, protocolError);
        QCOMPARE(manager().lastMessage(), message);

        manager().start();
        // The limits questions (the receiver has answered) are not polls.
        QStringList sent = m_kit->sentTexts(m_id);
        sent.removeIf([](const QString& text) { return text.contains(u"\"limits\""); });
        for (const QString& text : sent) {
            const JSONValue datagram = *JSONValue::parse(text);
            for (const QString& path : unsupported)
                QVERIFY2(!SSC::value(path.split(u'/'), datagram), qPrintable(text));
        }
        // An error naming no path makes every poll path a datagram of its own.
        const bool split = protocolError == std::optional<QString>(QStringLiteral("[]"));
        // Four subscriptions go out in either case. With a datagram for each of the 70 paths that
        // makes 74; otherwise the paths are bundled into five datagrams, which makes 9.
        QCOMPARE(sent.size(), split ? 4 + 70 : 9);
        manager().stop();
    }

    void refusedSubscriptionSlowsTheMeters()
    {
        // An error at osc/state concerns the subscription itself. Each one slows the meters by a
        // step, 100 to 150 to 200, and is not kept as a protocol error.
        const JSONValue refusal = JSONValue::object(
            {{"osc", JSONValue::object(
                         {{"error", JSONValue::object({{"osc", JSONValue::object({{"state", 500}})}})}})}});
        manager().handle(refusal, m_id);
        QCOMPARE(manager().meterInterval(m_id), qint64(150));
        manager().handle(refusal, m_id);
        QCOMPARE(manager().meterInterval(m_id), qint64(200));
        QCOMPARE(manager().state(m_id)->protocolError, std::nullopt);
    }

    void codeThreeTenRenewsBothSubscriptions()
    {
        manager().start();
        // Lets the first subscriptions go out before the log is cleared, so the four counted below
        // are renewals.
        m_kit->clock().advance(1000);
        m_kit->log->sent.clear();
        // The error names rx1 alone, yet the subscriptions for rx2, the counter and the meters are
        // renewed with it.
        manager().handle(
            JSONValue::object({{"osc", JSONValue::object({{"error", JSONValue::object({{"rx1", 310}})}})}}),
            m_id);
        m_kit->clock().advance(1000);
        const QStringList sent = m_kit->sentTexts(m_id).filter(QStringLiteral("subscribe"));
        QCOMPARE(sent.size(), 4); // rx1, rx2, counter, meters
        manager().stop();
    }

    void unsupportedLeafLeavesTheSubscription()
    {
        manager().handle(
            JSONValue::object(
                {{"osc",
                  JSONValue::object(
                      {{"error", JSONValue::object(
                                     {{"rx1", JSONValue::object(
                                                  {{"skx", JSONValue::object({{"battery", 404}})}})}})}})}}),
            m_id);
        manager().start();
        const QStringList sent = m_kit->sentTexts(m_id);
        const JSONValue first = *JSONValue::parse(sent.at(0));
        const JSONValue tree = (*(*(*first["osc"])["state"])["subscribe"]->arrayValue()).first();
        const JSONValue rx1 = *tree["rx1"];
        // skx is itself an entry of rx1, so adding both sizes counts it as a leaf. Taking 1 off
        // leaves the 11 real leaves.
        QCOMPARE(rx1.objectValue()->size() + (*rx1["skx"]).objectValue()->size() - 1, 11);
        QVERIFY(!(*rx1["skx"])["battery"]);
        manager().stop();
    }
};

QTEST_MAIN(TestD6KMeters)
#include "tst_d6kmeters.moc"
