/*
 * Drives the charger manager through whole connections, against the simulator or a fake device on
 * the loopback address, and checks its state, log, messages and saved names. Time comes from the
 * kit's manual clock: a test moves it on and then waits for the real socket traffic to land, as
 * the two do not run together. state() shows a change at once, while charger() shows it after the
 * publication delay. Each link has a generation number, which tells a reconnection from a line
 * that stayed up and keeps late messages out.
 */
#include "fakes/FakeShureDevice.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/kit/ToastCenter.h"
#include "links/shure/sbc/SBCManager.h"
#include "links/shure/sbc/SBCProtocol.h"
#include "platform/UserDefaults.h"
#include "support/LoopbackQuiet.h"
#include "support/RefusingPort.h"
#include "support/SBCTestKit.h"
#include "support/SessionTestKit.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

class TestSBCEngine : public QObject
{
    Q_OBJECT

    std::unique_ptr<SBCTestKit> m_kit;

    static inline const QString kFake = QStringLiteral("127.0.0.1");

    /// A charger that answers its model and name and nothing else.
    static FakeShureDevice::Table sbrc()
    {
        FakeShureDevice::Table table;
        table.values.insert({FakeShureDevice::kDevice, QStringLiteral("MODEL")}, QStringLiteral("SBRC"));
        table.values.insert({FakeShureDevice::kDevice, QStringLiteral("DEVICE_ID")}, QStringLiteral("Fake"));
        table.bracedKeys = {QStringLiteral("MODEL"), QStringLiteral("DEVICE_ID")};
        return table;
    }
    static void quietOnTheRest(FakeShureDevice& fake)
    {
        for (const char* key : {"ALL", "FW_VER", "STORAGE_MODE", "BATT_MODULE_TYPE"})
            fake.setKeyMode(QString::fromLatin1(key), FakeShureDevice::KeyMode::ignore);
    }

    /// The manager against a fake at 127.0.0.1, its line ready.
    SBCManager& startFake(FakeShureDevice& fake, SystemAccess access = SystemAccess::online)
    {
        // The port is set before the reload, so that the host is then dialled on the fake's port.
        SBCManager& m = SBCTestKit::start({kFake}, access);
        m.engine().setPort(fake.port());
        m.reloadFromDefaults();
        // QTRY_VERIFY returns without a value on failure, which does not compile in a function
        // that returns a reference, hence the lambda. A failure inside it is recorded but does not
        // stop this function, which goes on to return the manager.
        [&] { QTRY_VERIFY(m.state(kFake)->connected); }();
        return m;
    }
    /// startFake() and the fake's answers to the ready requests are in.
    SBCManager& startFakeSettled(FakeShureDevice& fake)
    {
        SBCManager& m = startFake(fake);
        [&] { QTRY_COMPARE(m.state(kFake)->name, QStringLiteral("Fake")); }();
        return m;
    }

    /// The manual clock moved on in steps of a second, each step's traffic
    /// with the fake landed (both ends read, the loop idle) before the next.
    void advanceSeconds(int seconds)
    {
        // One large jump would let the keep-alive and silence times run past replies still in the
        // socket. Going second by second gives each reply its place on the clock, which the 120 s
        // run in keepAliveKeepsTheLineUp() depends on.
        for (int i = 0; i < seconds; ++i) {
            m_kit->clock().advance(1000);
            // Once the test failed the clock only runs on, so a wait that never
            // ends fails it once rather than at every step.
            if (!QTest::currentTestFailed())
                [] { QVERIFY2(LoopbackQuiet::settle(), "the loopback traffic of a step never landed"); }();
        }
    }

private Q_SLOTS:
    void init() { m_kit = std::make_unique<SBCTestKit>(); }
    void cleanup() { m_kit.reset(); }

    void readyLineReadsEverything()
    {
        SBCManager& m = m_kit->connect({SBCTestKit::kSim1});
        QCOMPARE(SBCTestKit::logWith(m, QStringLiteral("sim-sbc-1 • TCP 2202 connected")).size(), 1);
        QStringList sent = SBCTestKit::logWith(m, QStringLiteral(" → "));
        for (QString& line : sent)
            line = line.section(QStringLiteral(" → "), 1);
        // The whole list is compared, so the order of the six ready requests is fixed as well as
        // their number.
        QCOMPARE(sent, (QStringList{"< GET 0 ALL >", "< GET MODEL >", "< GET DEVICE_ID >", "< GET FW_VER >",
                                    "< GET STORAGE_MODE >", "< GET 0 BATT_MODULE_TYPE >"}));
        const SBCCharger c = m.chargers().value(0);
        QVERIFY(c.connected && !c.error);
        QCOMPARE(c.name, QStringLiteral("SBRC 1"));
        QCOMPARE(c.model, QStringLiteral("SBRC"));
        QCOMPARE(c.firmware, QStringLiteral("2.4.4.0"));
        QCOMPARE(c.storageMode, std::optional(false));
        QCOMPARE(c.modules, (QMap<int, int>{{1, 4}, {2, 5}, {3, 3}, {4, 0}}));
        QCOMPARE(c.bays.size(), 8);
        QCOMPARE(c.bays[0].charge, std::optional(35));
        QCOMPARE(c.bays[0].capacityNowMax, std::optional(2321));
        QCOMPARE(c.bays[4].warning(), std::optional<QString>("Check battery"));
        QVERIFY(!c.bays[7].detected);
        QCOMPARE(UserDefaults::standard().textMap(SBCManager::kNamesKey).value(SBCTestKit::kSim1),
                 QStringLiteral("SBRC 1"));
        QCOMPARE(UserDefaults::standard().textMap(SBCManager::kModelsKey).value(SBCTestKit::kSim1),
                 QStringLiteral("SBRC"));
        // The batteries charge on the simulator's clock.
        m_kit->clock().advance(2000);
        QTRY_COMPARE(m.state(SBCTestKit::kSim1)->bays[0].charge, std::optional(36));
    }

    void silenceDropsAndRetries()
    {
        FakeShureDevice fake(sbrc());
        fake.setSilent(true);
        SBCManager& m = startFake(fake);
        const quint64 gen = m.linkGeneration(kFake);
        advanceSeconds(40);
        QVERIFY(m.state(kFake)->connected);
        // The silence limit lies just past 40 s: the line is still up at 40 and down at 41. This
        // drop puts Not responding in the state and logs no failure line, unlike a connection
        // closed by the other end.
        advanceSeconds(1);
        QVERIFY(!m.state(kFake)->connected);
        QCOMPARE(m.state(kFake)->error, std::optional<QString>("Not responding"));
        QVERIFY(SBCTestKit::logWith(m, QStringLiteral("failure")).isEmpty());
        // The failures were counted afresh when the line got ready: the next try 2 s later.
        advanceSeconds(1);
        QCOMPARE(m.linkGeneration(kFake), gen);
        advanceSeconds(1);
        QCOMPARE(m.linkGeneration(kFake), gen + 1);
        QTRY_VERIFY(m.state(kFake)->connected);
    }

    void keepAliveKeepsTheLineUp()
    {
        FakeShureDevice fake(sbrc());
        quietOnTheRest(fake);
        SBCManager& m = startFake(fake);
        // The keep-alive is the same GET MODEL as the one sent when the line gets ready, so the
        // count starts at 1 and each keep-alive adds one.
        const auto keepAlives = [&fake] {
            return fake.commands().filter(QStringLiteral("GET MODEL")).size();
        };
        QTRY_COMPARE(keepAlives(), 1); // the ready one
        advanceSeconds(15);
        QCOMPARE(keepAlives(), 1);
        // A keep-alive due is on its way over loopback when the clock has
        // moved: wait for it to arrive rather than for a fixed time.
        advanceSeconds(1);
        QTRY_COMPARE(keepAlives(), 2);
        advanceSeconds(120);
        QVERIFY(m.state(kFake)->connected);
        // Still the first generation, so the line did not drop and come back in between; the
        // answered keep-alives hold off the silence limit.
        QCOMPARE(m.linkGeneration(kFake), quint64(1));
        // In whole numbers 120 / 16 is 7, which makes 9. Counted from the start, the clock stands
        // at 136 s: keep-alives fell due at 16, 32 and so on up to 128, eight of them, plus the
        // ready request.
        QTRY_COMPARE(keepAlives(), 2 + 120 / 16);
    }

    void backOffAfterFailures()
    {
        const RefusingPort refusing;
        QVERIFY(refusing.port() != 0);
        const quint16 closed = refusing.port();
        SBCManager& m = SBCTestKit::start({kFake});
        m.engine().setPort(closed);
        m.reloadFromDefaults();
        const auto failures = [&m] {
            return SBCTestKit::logWith(m, QStringLiteral("TCP 2202 failure: ")).size();
        };
        QTRY_COMPARE(failures(), 1);
        QVERIFY(m.state(kFake)->error && !m.state(kFake)->error->isEmpty());
        qsizetype expected = 1;
        // The wait doubles from 2 s and is capped at 30 s, so 32 becomes 30 and stays there. Each
        // round stops 1 s short, checks that no further failure came, then adds the last second
        // and expects one more.
        for (const qint64 wait : {2000, 4000, 8000, 16000, 30000, 30000}) {
            m_kit->clock().advance(wait - 1000);
            QVERIFY(LoopbackQuiet::settle());
            QCOMPARE(failures(), expected);
            m_kit->clock().advance(1000);
            ++expected;
            QTRY_COMPARE(failures(), expected);
        }
        // A refresh tries at once, with the count begun again.
        m.refresh();
        ++expected;
        QTRY_COMPARE(failures(), expected);
        // After the refresh the next attempt comes 2 s later, not 30, which is what shows that the
        // count began again: failures 8 and 9 follow the 7 from before.
        m_kit->clock().advance(2000);
        ++expected;
        QTRY_COMPARE(failures(), expected);
    }

    void sendFollowsTheAccessMode()
    {
        FakeShureDevice fake(sbrc());
        quietOnTheRest(fake);
        SBCManager& m = startFake(fake, SystemAccess::viewOnly);
        QVERIFY(!m.send(SBCManager::Kind::write, kFake, SBCProtocol::storageMode(true)));
        QCOMPARE(SessionTestKit::toast(), QStringLiteral("View only – switch to Online to make changes"));
        QCOMPARE(m.lastMessage(), std::optional<QString>(SessionTestKit::toast()));
        QCOMPARE(SBCManager::writeBlockReason(), m.lastMessage());
        // Identify is an action, not a write, and so goes out in view only although its command is
        // a SET.
        QVERIFY(m.send(SBCManager::Kind::action, kFake, SBCProtocol::identify()));
        QTRY_VERIFY(fake.commands().contains(QStringLiteral(" SET FLASH ON ")));
        QCOMPARE(SBCTestKit::logWith(m, QStringLiteral("127.0.0.1 → < SET FLASH ON >")).size(), 1);
        // Lets the toast of the refused write run out; otherwise the check for an empty toast
        // further down would find it still showing.
        m_kit->clock().advance(ToastCenter::kVisibleMs);
        OtherSystems::shared().setAccess(SystemAccess::offline, OtherSystemKind::sbc);
        // Counted after the mode change, so that lines logged by the change itself are not taken
        // for the sends'. Offline refuses all three kinds without a toast or a log line.
        const qsizetype logged = m.log().size();
        for (SBCManager::Kind kind :
             {SBCManager::Kind::poll, SBCManager::Kind::action, SBCManager::Kind::write})
            QVERIFY(!m.send(kind, kFake, SBCProtocol::identify()));
        QCOMPARE(SessionTestKit::toast(), QString());
        QCOMPARE(m.log().size(), logged);
        QCOMPARE(SBCManager::writeBlockReason(),
                 std::optional<QString>("Offline – switch to Online to make changes"));
    }

    void notConnected()
    {
        FakeShureDevice fake(sbrc());
        fake.stallHandshakes();
        SBCManager& m = SBCTestKit::start({kFake});
        m.engine().setPort(fake.port());
        m.reloadFromDefaults();
        const qsizetype logged = m.log().size();
        // A poll that cannot go out fails silently, while an action or a new name tells the user
        // that the charger is not connected.
        QVERIFY(!m.send(SBCManager::Kind::poll, kFake, SBCProtocol::keepAlive()));
        QCOMPARE(SessionTestKit::toast(), QString());
        QCOMPARE(m.lastMessage(), std::nullopt);
        QCOMPARE(m.log().size(), logged);
        QVERIFY(!m.send(SBCManager::Kind::action, kFake, SBCProtocol::identify()));
        QCOMPARE(SessionTestKit::toast(), QStringLiteral("Charger 127.0.0.1 is not connected"));
        QCOMPARE(m.lastMessage(), std::optional<QString>(SessionTestKit::toast()));
        m.setName(kFake, QStringLiteral("Rack"));
        QCOMPARE(m.lastMessage(), std::optional<QString>("Charger 127.0.0.1 is not connected"));
    }

    void repliesOffTheWire()
    {
        FakeShureDevice fake(sbrc());
        quietOnTheRest(fake);
        SBCManager& m = startFakeSettled(fake);
        const qsizetype logged = m.log().size();
        // One message split over two writes, with junk before it. Settling in between makes the
        // manager read the first half on its own, so it has to keep it until the rest arrives: 042
        // then lands as 42 in bay 3, at position 2.
        fake.sendRaw("junk < REPORT 3 BATT_");
        QVERIFY(LoopbackQuiet::settle());
        fake.sendRaw("CHARGE 042 > more junk <SAMPLE 1 ALL 3><REP 2 BATT_STATE HOT>");
        QTRY_COMPARE(m.state(kFake)->bays[2].charge, std::optional(42));
        QTRY_COMPARE(m.state(kFake)->bays[1].state, std::optional<QString>("HOT"));
        // Three complete messages arrived and two log lines are expected, so one of them is kept
        // out of the log.
        QCOMPARE(m.log().mid(logged).filter(QStringLiteral("←")).size(), 2);
        QCOMPARE(m.log().mid(logged).filter(QStringLiteral("←")).first().section(QStringLiteral(" ← "), 1),
                 QStringLiteral("< REPORT 3 BATT_CHARGE 042 >"));
        // An unfinished message beyond the link's limit is dropped; the line reads on.
        fake.sendRaw("<" + QByteArray(70000, 'x'));
        QVERIFY(LoopbackQuiet::settle());
        fake.sendRaw("< REP DEVICE_ID {After} >");
        QTRY_COMPARE(m.state(kFake)->name, QStringLiteral("After"));
        QVERIFY(m.state(kFake)->connected);
        // Views see it all after the publication delay.
        m_kit->clock().advance(SBCManager::kFlushMs);
        QCOMPARE(m.charger(kFake)->name, QStringLiteral("After"));
        QCOMPARE(m.charger(kFake)->warnings(), QStringList{"Bay 2: too hot"});
    }

    void refusalAndClosedConnection()
    {
        FakeShureDevice fake(sbrc());
        quietOnTheRest(fake);
        SBCManager& m = startFake(fake);
        // REP ERR does not say which command it answers, so the message is a general one; it is
        // kept as lastMessage() and raises no toast.
        fake.sendRaw("< REP ERR >");
        QTRY_COMPARE(m.lastMessage(), std::optional<QString>("The charger rejected a command (REP ERR)"));
        QCOMPARE(SessionTestKit::toast(), QString());
        QCOMPARE(SBCTestKit::logWith(m, QStringLiteral("← <REP ERR>")).size(), 0);
        QCOMPARE(SBCTestKit::logWith(m, QStringLiteral("← < REP ERR >")).size(), 1);
        fake.closeConnections();
        QTRY_VERIFY(!m.state(kFake)->connected);
        QCOMPARE(m.state(kFake)->error, std::optional<QString>("The transmitter closed the connection"));
        QCOMPARE(
            SBCTestKit::logWith(m, QStringLiteral("TCP 2202 failure: The transmitter closed the connection"))
                .size(),
            1);
    }

    void oldGenerationsAreIgnored()
    {
        FakeShureDevice fake(sbrc());
        quietOnTheRest(fake);
        SBCManager& m = startFakeSettled(fake);
        const quint64 gen = m.linkGeneration(kFake);
        const std::optional<QDateTime> seen = m.state(kFake)->lastSeen;
        // Moves the clock so that a message let through by mistake would give a later lastSeen; at
        // the same instant the two times would be equal and the check would prove nothing.
        m_kit->clock().advance(1000);
        const qsizetype logged = m.log().size();
        m.handle({QStringLiteral("REP DEVICE_ID {Late}")}, kFake, gen - 1);
        m.handle({QStringLiteral("REP DEVICE_ID {Late}")}, kFake, gen + 1);
        QCOMPARE(m.state(kFake)->lastSeen, seen);
        QCOMPARE(m.log().size(), logged);
        m.removeHost(kFake);
        // Even the current generation is refused once the host is removed: the message neither
        // brings the charger's state back nor saves its name.
        m.handle({QStringLiteral("REP DEVICE_ID {Late}")}, kFake, gen);
        QVERIFY(!m.state(kFake));
        QVERIFY(!UserDefaults::standard()
                     .textMap(SBCManager::kNamesKey)
                     .values()
                     .contains(QStringLiteral("Late")));
    }

    void namesAndModelsSavedWhenChanged()
    {
        FakeShureDevice fake(sbrc());
        quietOnTheRest(fake);
        SBCManager& m = startFakeSettled(fake);
        // Set up after the fake's own name has arrived, so its save is not counted. The first Rack
        // A then causes one write of the names and the repeat none, as the padding blanks are gone
        // before the comparison.
        QSignalSpy writes(&UserDefaults::standard(), &UserDefaults::changed);
        const quint64 gen = m.linkGeneration(kFake);
        m.handle({QStringLiteral(" REP DEVICE_ID {Rack A    } ")}, kFake, gen);
        QCOMPARE(m.state(kFake)->name, QStringLiteral("Rack A"));
        QCOMPARE(UserDefaults::standard().textMap(SBCManager::kNamesKey).value(kFake),
                 QStringLiteral("Rack A"));
        const auto namesWrites = [&writes] {
            return std::ranges::count_if(writes, [](const QList<QVariant>& args) {
                return args.at(0).toString() == SBCManager::kNamesKey;
            });
        };
        QCOMPARE(namesWrites(), 1);
        m.handle({QStringLiteral(" REP DEVICE_ID {Rack A    } ")}, kFake, gen);
        QCOMPARE(namesWrites(), 1);
        m.handle({QStringLiteral("REP MODEL {SBC220}")}, kFake, gen);
        QCOMPARE(m.state(kFake)->bays.size(), 2);
        QCOMPARE(UserDefaults::standard().textMap(SBCManager::kModelsKey).value(kFake),
                 QStringLiteral("SBC220"));
        // The model gives two bays, yet a report for bay 3 extends the list to hold it, so the bay
        // count can grow past what the model suggests.
        m.handle({QStringLiteral("REP 3 BATT_CHARGE 050")}, kFake, gen);
        QCOMPARE(m.state(kFake)->bays.size(), 3);
        QCOMPARE(m.state(kFake)->bays[2].charge, std::optional(50));
    }

    void offlineStopsAndViewOnlyConnectsAtOnce()
    {
        SBCManager& m = m_kit->connect({SBCTestKit::kSim1});
        OtherSystems::shared().setAccess(SystemAccess::offline, OtherSystemKind::sbc);
        QVERIFY(!m.engineRunning());
        QVERIFY(!m.chargers().first().connected);
        QCOMPARE(m.chargers().first().name, QStringLiteral("SBRC 1"));
        // Another family's change is not the chargers'.
        OtherSystems::shared().setAccess(SystemAccess::viewOnly, OtherSystemKind::ulxd);
        QVERIFY(!m.engineRunning());
        OtherSystems::shared().setAccess(SystemAccess::viewOnly, OtherSystemKind::sbc);
        QVERIFY(m.engineRunning());
        QTRY_VERIFY(m.state(SBCTestKit::kSim1)->connected);
        // One line from the first connection and one from the second: going offline does not clear
        // the log.
        QCOMPARE(SBCTestKit::logWith(m, QStringLiteral("TCP 2202 connected")).size(), 2);
    }

    void logKeepsTheNewest()
    {
        SBCManager& m = SBCTestKit::start({}, SystemAccess::offline);
        // Entries run from 0 to the limit, one more than fits. Entry 0 is pushed out, 1 becomes
        // the oldest and 300 the newest.
        for (int i = 0; i < SBCManager::kLogLimit + 1; ++i)
            m.addLog(QStringLiteral("10.0.0.5"), QStringLiteral("•"), QString::number(i));
        QCOMPARE(m.log().size(), SBCManager::kLogLimit);
        QVERIFY(m.log().first().endsWith(QStringLiteral(" 10.0.0.5 • 1")));
        QVERIFY(m.log().last().endsWith(QStringLiteral(" • 300")));
        m.setLog({});
        QVERIFY(m.log().isEmpty());
        m_kit->clock().advance(SBCManager::kFlushMs);
    }
};

QTEST_GUILESS_MAIN(TestSBCEngine)
#include "tst_sbcengine.moc"
