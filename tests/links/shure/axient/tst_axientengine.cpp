/*
 * Tests the connection engine of the receivers: connecting, reading, keep-alive, dropping silent
 * lines, retrying and the guard on sending. Most tests connect the manager to the simulator or to
 * a fake on loopback and then look at its published state, its log or the commands the fake
 * received. Waiting times run on the kit's clock, which moves when a test advances it, while
 * socket traffic needs the real event loop. A check that something did not happen after socket
 * work therefore settles the loopback first.
 */
#include "fakes/FakeShureDevice.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/kit/ToastCenter.h"
#include "links/shure/axient/AXSimulator.h"
#include "links/shure/axient/AxientManager.h"
#include "platform/UserDefaults.h"
#include "support/AxientTestKit.h"
#include "support/LoopbackQuiet.h"
#include "support/RefusingPort.h"
#include "support/SessionTestKit.h"

#include <QTcpServer>
#include <QTest>

class TestAxientEngine : public QObject
{
    Q_OBJECT

    std::unique_ptr<AxientTestKit> m_kit;

    static inline const QString kFake = QStringLiteral("127.0.0.1");

    /// An AD4Q that answers its model and meter rates and nothing else.
    static FakeShureDevice::Table ad4q()
    {
        FakeShureDevice::Table table;
        table.channels = {1, 2, 3, 4};
        table.values.insert({FakeShureDevice::kDevice, QStringLiteral("MODEL")}, QStringLiteral("AD4Q"));
        for (int c : table.channels)
            table.values.insert({c, QStringLiteral("METER_RATE")}, QStringLiteral("00000"));
        // Reads outside this table are answered with REP ERR, which the split frame test relies
        // on.
        return table;
    }

    /// The manager against a fake at 127.0.0.1, its line ready.
    AxientManager& startFake(FakeShureDevice& fake)
    {
        AxientManager& m = AxientTestKit::start({kFake});
        // Set before the reload, since the reload opens the connection to this port.
        m.engine().setPort(fake.port());
        m.reloadFromDefaults();
        // The lambda gives the macro a void function to return from. If the line does not come up,
        // the test is marked failed but startFake still returns the manager.
        [&] { QTRY_VERIFY(m.state(kFake)->connected); }();
        return m;
    }

    // Takes the commands from a remembered index on, so meter rates set at an earlier stage of a
    // test are not counted again.
    static QStringList meterCommands(const FakeShureDevice& fake, qsizetype from)
    {
        return fake.commands().mid(from).filter(QStringLiteral("METER_RATE"));
    }

private Q_SLOTS:
    void init() { m_kit = std::make_unique<AxientTestKit>(); }
    void cleanup() { m_kit.reset(); }

    void readyLineReadsEverything()
    {
        AxientManager& m = m_kit->connect({AxientTestKit::kSim1});
        QCOMPARE(AxientTestKit::logWith(m, QStringLiteral("sim-ad4q-1 • TCP 2202 connected")).size(), 1);
        // A single request for everything is sent, and the fields checked below are filled from
        // its answers.
        QCOMPARE(AxientTestKit::logWith(m, QStringLiteral("→ < GET 0 ALL >")).size(), 1);
        QVERIFY(AxientTestKit::logWith(m, QStringLiteral("← < REP 1 FREQUENCY 0472500 >")).size() == 1);
        const AXDevice rx = m.devices().value(0);
        QVERIFY(rx.connected);
        QCOMPARE(rx.deviceName, QStringLiteral("SIM 1"));
        QCOMPARE(rx.model, QStringLiteral("AD4Q-A"));
        QCOMPARE(rx.band, std::optional<QString>(QStringLiteral("G56")));
        QCOMPARE(rx.channels[2].frequencyKHz, std::optional(473300));
        // activeSlot() gives a slot number and its slot, so the name sits in the second half.
        QCOMPARE(rx.channels[0].activeSlot()->second.name, QStringLiteral("Vox"));
        QVERIFY(m.frequencyReportedAt(QStringLiteral("sim-ad4q-1/1")));
        // Name and model are also written to the defaults under the host, apart from the live
        // record.
        QCOMPARE(UserDefaults::standard().textMap(AxientManager::kNamesKey).value(AxientTestKit::kSim1),
                 QStringLiteral("SIM 1"));
        QCOMPARE(UserDefaults::standard().textMap(AxientManager::kModelsKey).value(AxientTestKit::kSim1),
                 QStringLiteral("AD4Q-A"));
        // Samples never reach the log; the keep-alive waits for its 10 s.
        QVERIFY(AxientTestKit::logWith(m, QStringLiteral("SAMPLE")).isEmpty());
        // At exactly 10 s nothing has gone out; the request comes with the step to 11 s.
        m_kit->clock().advance(10000);
        QVERIFY(AxientTestKit::logWith(m, QStringLiteral("GET MODEL")).isEmpty());
        m_kit->clock().advance(1000);
        QCOMPARE(AxientTestKit::logWith(m, QStringLiteral("→ < GET MODEL >")).size(), 1);
    }

    void silentReceiverIsDropped()
    {
        FakeShureDevice fake(ad4q());
        fake.setSilent(true);
        AxientManager& m = startFake(fake);
        // 20 s of silence is still within the limit, so the line stays up.
        m_kit->clock().advance(20000);
        fake.setSilent(false);
        fake.sendRaw("< REP MODEL {AD4Q} >");
        // Once the report is read, lastSeen is set and the silence counts from this point, 20 s
        // after the start.
        QTRY_VERIFY(m.state(kFake)->lastSeen);
        fake.setSilent(true);
        // 45 s after ready but 25 s after the report. Counted from ready, the line would have been
        // dropped long before.
        m_kit->clock().advance(25000);
        QVERIFY(m.state(kFake)->connected); // heard 25 s ago, not more
        m_kit->clock().advance(1000);
        QVERIFY(!m.state(kFake)->connected);
        QCOMPARE(m.state(kFake)->error, std::optional<QString>(QStringLiteral("Not responding")));
        // Dropping a silent line sets the error on the device but is not logged as a failed
        // connection.
        QVERIFY(AxientTestKit::logWith(m, QStringLiteral("failure")).isEmpty());
    }

    void silenceCountsFromReady()
    {
        FakeShureDevice fake(ad4q());
        fake.setSilent(true);
        AxientManager& m = startFake(fake);
        // Nothing was ever heard, so the limit runs from the moment the line became ready: 25 s is
        // still accepted, 26 s is not.
        m_kit->clock().advance(25000);
        QVERIFY(m.state(kFake)->connected);
        m_kit->clock().advance(1000);
        QCOMPARE(m.state(kFake)->error, std::optional<QString>(QStringLiteral("Not responding")));
    }

    void splitFramesAndGarbage()
    {
        FakeShureDevice fake(ad4q());
        AxientManager& m = startFake(fake);
        // The fake's answer to the first read must not land inside the split frame.
        QTRY_VERIFY(!AxientTestKit::logWith(m, QStringLiteral("← < REP ERR >")).isEmpty());
        const qsizetype logged = m.log().size();
        // Breaks off inside a key name, after text that belongs to no frame.
        fake.sendRaw("junk < REP 2 CHAN_");
        // Gives the first piece time to be read by itself. Sent back to back, the two could arrive
        // as one and the split would go untested.
        QVERIFY(LoopbackQuiet::settle());
        // Completes the first frame and adds a second with no space after its bracket. The text
        // between the two has to be skipped.
        fake.sendRaw("NAME {Keys} > more junk <REP 2 FREQUENCY 0606000>");
        QTRY_COMPARE(m.state(kFake)->channels[1].frequencyKHz, std::optional(606000));
        QCOMPARE(m.state(kFake)->channels[1].name, QStringLiteral("Keys"));
        // One incoming line for each of the two frames; the junk leaves none.
        QCOMPARE(m.log().mid(logged).filter(QStringLiteral("←")).size(), 2);
        // The clock has not moved since the line came up, so the stamp equals the present time
        // exactly.
        QCOMPARE(m.frequencyReportedAt(kFake + QStringLiteral("/2")), std::optional(m_kit->clock().now()));
    }

    void backOffAfterFailures()
    {
        // Has to live until the end of the test, because it keeps the port refusing connections.
        const RefusingPort refusing;
        QVERIFY(refusing.port() != 0);
        const quint16 closed = refusing.port();
        AxientManager& m = AxientTestKit::start({kFake});
        m.engine().setPort(closed);
        m.reloadFromDefaults();
        const auto failures = [&m] {
            return AxientTestKit::logWith(m, QStringLiteral("TCP 2202 failure")).size();
        };
        // The first attempt is made by the reload itself, without any step of the clock.
        QTRY_COMPARE(failures(), 1);
        qsizetype expected = 1;
        // The pause doubles after each failure from 2 s up to 16 s and is then held at 30 s, where
        // 32 s would have been next; the second 30 shows that it stays there.
        for (const qint64 wait : {2000, 4000, 8000, 16000, 30000, 30000}) {
            // Stops one second short of the retry: for the first pause, 1 s of 2 s has passed and
            // the count must still be 1. The remaining second brings the next failure.
            m_kit->clock().advance(wait - 1000);
            QVERIFY(LoopbackQuiet::settle());
            QCOMPARE(failures(), expected);
            m_kit->clock().advance(1000);
            ++expected;
            QTRY_COMPARE(failures(), expected);
        }
    }

    void metersFollowTheViewers()
    {
        FakeShureDevice fake(ad4q());
        AxientManager& m = startFake(fake);
        // Waits for the first read to reach the fake, so that the mark taken next lies behind the
        // start-up traffic.
        QTRY_VERIFY(!fake.commands().isEmpty());
        qsizetype from = fake.commands().size();
        m.addViewer();
        // One command per channel of the four channel fake.
        QTRY_COMPARE(meterCommands(fake, from).size(), 4);
        QCOMPARE(meterCommands(fake, from),
                 (QStringList{" SET 1 METER_RATE 00200 ", " SET 2 METER_RATE 00200 ",
                              " SET 3 METER_RATE 00200 ", " SET 4 METER_RATE 00200 "}));
        m.addViewer();
        // A second viewer finds the meters running already. The time and the settling show that no
        // repeat follows later either.
        m_kit->clock().advance(2000);
        QVERIFY(LoopbackQuiet::settle());
        QCOMPARE(meterCommands(fake, from).size(), 4);
        from = fake.commands().size();
        m.removeViewer();
        m.removeViewer();
        // Both viewers have left by now, and the four channels are set back to 00000 just once.
        QTRY_COMPARE(meterCommands(fake, from).size(), 4);
        QVERIFY(meterCommands(fake, from).first().contains(QStringLiteral("00000")));
        m_kit->clock().advance(2000);
        QVERIFY(LoopbackQuiet::settle());
        QCOMPARE(meterCommands(fake, from).size(), 4);
        // Meter rate commands are kept out of the log, though the fake did receive them.
        QVERIFY(AxientTestKit::logWith(m, QStringLiteral("METER_RATE")).isEmpty());
    }

    void stalePeersMetersClear()
    {
        AxientManager& m = m_kit->connect({AxientTestKit::kSim1});
        QVERIFY(m.state(AxientTestKit::kSim1)->channels[0].meterAt);
        // After 3 s without a new sample the old readings are removed, so a stale level cannot
        // pass for a present one.
        m_kit->clock().advance(3000);
        const AXChannel c = m.state(AxientTestKit::kSim1)->channels[0];
        QVERIFY(!c.meterAt && c.rssi.isEmpty() && c.antennas.isEmpty() && !c.audioPeak);
    }

    void guardAndNotConnected()
    {
        FakeShureDevice fake(ad4q());
        // The connection never gets past its handshake, so the host is known but not connected
        // throughout.
        fake.stallHandshakes();
        AxientManager& m = AxientTestKit::start({kFake}, SystemAccess::viewOnly);
        m.engine().setPort(fake.port());
        m.reloadFromDefaults();
        // Access is checked before the connection: both stand in the way here, and the message
        // speaks of view only.
        QVERIFY(!m.engine().send(AxientManager::Kind::write, kFake, QStringLiteral("SET 1 CHAN_NAME {x}")));
        QCOMPARE(SessionTestKit::toast(), QStringLiteral("View only – switch to Online to make changes"));
        QCOMPARE(m.lastMessage(), std::optional<QString>(SessionTestKit::toast()));
        // Lets the toast run out, so that the empty text expected after the read proves that no
        // new one was shown.
        m_kit->clock().advance(ToastCenter::kVisibleMs);
        // A read fails without a toast, since nobody pressed anything for it in this test's terms:
        // just the return value tells.
        QVERIFY(!m.engine().send(AxientManager::Kind::read, kFake, QStringLiteral("GET MODEL")));
        QCOMPARE(SessionTestKit::toast(), QString());
        // View only does not block identifying, so this gets as far as the connection check and
        // fails there.
        QVERIFY(!m.engine().send(AxientManager::Kind::identify, kFake, QStringLiteral("SET FLASH ON")));
        QCOMPARE(SessionTestKit::toast(), QStringLiteral("Receiver 127.0.0.1 is not connected"));
        QCOMPARE(m.lastMessage(),
                 std::optional<QString>(QStringLiteral("Receiver 127.0.0.1 is not connected")));
        OtherSystems::shared().setAccess(SystemAccess::offline, OtherSystemKind::axient);
        // Offline refuses what view only still let through to the connection check.
        QVERIFY(!m.engine().send(AxientManager::Kind::identify, kFake, QStringLiteral("SET FLASH ON")));
    }

    void refusalAndModelAndOldGeneration()
    {
        AxientManager& m = m_kit->connect({AxientTestKit::kSim1});
        const QString host = AxientTestKit::kSim1;
        // The simulator answers this rate of 50 with REP ERR; send() returns true because the
        // command did go out.
        QVERIFY(m.engine().send(AxientManager::Kind::write, host, QStringLiteral("SET 1 METER_RATE 50")));
        QTRY_COMPARE(m.lastMessage(),
                     std::optional<QString>(QStringLiteral("The receiver rejected a command (REP ERR)")));
        // The rejection is kept as the last message and is not raised as a toast.
        QCOMPARE(SessionTestKit::toast(), QString());

        const quint64 gen = m.linkGeneration(host);
        m.handle({QStringLiteral("REP MODEL {AD4D}")}, host, gen);
        // The reported model shrinks the record from four channels to two, and those that stay
        // keep their names.
        QCOMPARE(m.state(host)->channels.size(), 2);
        QCOMPARE(m.state(host)->channels[1].name, QStringLiteral("SIM1-2"));
        const AXDevice before = *m.state(host);
        // Moves the time on, so that a wrongly accepted report would also differ in its time
        // stamps.
        m_kit->clock().advance(500);
        // A report from the previous generation belongs to a connection that has been replaced. It
        // must leave the whole record untouched.
        m.handle({QStringLiteral("REP 1 CHAN_NAME {Old}")}, host, gen - 1);
        QCOMPARE(*m.state(host), before);
    }

    void offlineStopsAndComesBack()
    {
        AxientManager& m = m_kit->connect({AxientTestKit::kSim1});
        OtherSystems::shared().setAccess(SystemAccess::offline, OtherSystemKind::axient);
        // Going offline ends the connection and clears the meter readings, but the record keeps
        // what was read, such as the channel names.
        QVERIFY(!m.state(AxientTestKit::kSim1)->connected);
        QCOMPARE(m.state(AxientTestKit::kSim1)->channels[0].name, QStringLiteral("SIM1-1"));
        QVERIFY(!m.state(AxientTestKit::kSim1)->channels[0].meterAt);
        OtherSystems::shared().setAccess(SystemAccess::viewOnly, OtherSystemKind::axient);
        // Raising the access again is enough to reconnect; the test makes no further call to the
        // engine.
        QTRY_VERIFY(AxientTestKit::settled(m, AxientTestKit::kSim1));
    }
};

QTEST_GUILESS_MAIN(TestAxientEngine)
#include "tst_axientengine.moc"
