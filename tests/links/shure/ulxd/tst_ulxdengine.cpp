/*
 * Checks the engine that keeps the lines to ULX-D receivers: the reads sent at link-up, the
 * keep-alive and silence limits, the growing wait after failed connections, meter rates,
 * permissions and the handling of reports. Some tests use the simulator, others a fake on the
 * loopback address that sends raw reports on demand. Reports change the live state() at once and
 * reach the published devices() later, so tests of the latter move the clock first. Timers follow
 * the kit's clock, while sockets need real time; the QTRY waits and the settling of the loopback
 * traffic bridge the two.
 */
#include "fakes/FakeShureDevice.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/kit/ToastCenter.h"
#include "links/shure/ulxd/ULXDManager.h"
#include "platform/UserDefaults.h"
#include "support/LoopbackQuiet.h"
#include "support/RefusingPort.h"
#include "support/SessionTestKit.h"
#include "support/ULXDTestKit.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

class TestULXDEngine : public QObject
{
    Q_OBJECT

    std::unique_ptr<ULXDTestKit> m_kit;

    static inline const QString kFake = QStringLiteral("127.0.0.1");

    /// A ULXD4Q that answers its model and meter rates and nothing else.
    static FakeShureDevice::Table ulxd4q()
    {
        FakeShureDevice::Table table;
        table.channels = {1, 2, 3, 4};
        // kDevice takes the place of the channel number for keys that belong to the receiver as a
        // whole.
        table.values.insert({FakeShureDevice::kDevice, QStringLiteral("MODEL")}, QStringLiteral("ULXD4Q"));
        for (int c : table.channels)
            table.values.insert({c, QStringLiteral("METER_RATE")}, QStringLiteral("00000"));
        return table;
    }

    /// The manager against a fake at 127.0.0.1, its line ready and, unless
    /// the fake is silent, the 28 reads of the link-up answered (the model,
    /// and a refusal for every key the fake does not know).
    static ULXDManager& startFake(FakeShureDevice& fake, bool silent = false)
    {
        ULXDManager& m = ULXDTestKit::start({kFake});
        // Set before the reload, so that the line is brought up on the fake's port.
        m.engine().setPort(fake.port());
        m.reloadFromDefaults();
        [&] { QTRY_VERIFY(m.state(kFake)->connected); }();
        // A silent fake gives no answers to count. In the other case the wait keeps late link-up
        // answers out of what a test measures afterwards.
        if (!silent)
            [&] { QTRY_COMPARE(ULXDTestKit::logWith(m, QStringLiteral("127.0.0.1 ← ")).size(), 28); }();
        return m;
    }

    // Takes the sent commands from the log in the order of sending and keeps what follows the
    // first arrow, so a line ending in `→ < GET MODEL >` yields `< GET MODEL >`.
    static QStringList sent(const ULXDManager& m)
    {
        QStringList out;
        for (const QString& line : ULXDTestKit::logWith(m, QStringLiteral(" → ")))
            out.append(line.section(QStringLiteral(" → "), 1));
        return out;
    }

    // Asks the fake for what it received, because meter commands do not show up in the log. `from`
    // cuts off the commands that came before the step under test.
    static QStringList meterCommands(const FakeShureDevice& fake, qsizetype from)
    {
        return fake.commands().mid(from).filter(QStringLiteral("METER_RATE"));
    }

private Q_SLOTS:
    void init() { m_kit = std::make_unique<ULXDTestKit>(); }
    void cleanup() { m_kit.reset(); }

    void readyLineReadsEverything()
    {
        ULXDManager& m = m_kit->connect({ULXDTestKit::kSim1});
        QCOMPARE(ULXDTestKit::logWith(m, QStringLiteral("sim-ulxd-1 • TCP 2202 connected")).size(), 1);
        // The order matters as well as the content: the read of everything first, then the
        // receiver's own keys, then the transmitter keys with channel number 0.
        QStringList expected{"< GET 0 ALL >"};
        for (const QString& key : ULXDManager::deviceKeys())
            expected.append("< GET " + key + " >");
        for (const QString& key : ULXDManager::txKeys())
            expected.append("< GET 0 " + key + " >");
        // startFake waits for the same number of answers, so a key added to either list changes
        // both places.
        QCOMPARE(expected.size(), 28);
        QCOMPARE(sent(m), expected);
        // Six transmitter keys the simulator does not know.
        QCOMPARE(ULXDTestKit::logWith(m, QStringLiteral("← < REP ERR >")).size(), 6);
        QCOMPARE(m.lastMessage(), std::optional(ULXDTestKit::kRefused));
        const ULXDevice rx = m.devices().value(0);
        QVERIFY(rx.connected);
        QCOMPARE(rx.deviceName, QStringLiteral("ULX 1"));
        QCOMPARE(rx.model, QStringLiteral("ULXD4Q"));
        QCOMPARE(rx.firmware, QStringLiteral("2.7.6.0"));
        QCOMPARE(rx.encryption, std::optional<QString>(QStringLiteral("AUTO")));
        QCOMPARE(rx.channels[0].frequencyKHz, std::optional(472600));
        QCOMPARE(rx.channels[0].tx.type, std::optional<QString>(QStringLiteral("ULXD2")));
        // UNKN is kept as reported and not turned into an absent type.
        QCOMPARE(rx.channels[3].tx.type, std::optional<QString>(QStringLiteral("UNKN")));
        QCOMPARE(rx.channels[1].danteName, QStringLiteral("ULXD4Q-2"));
        QVERIFY(m.frequencyReportedAt(QStringLiteral("sim-ulxd-1/1")));
        QCOMPARE(UserDefaults::standard().textMap(ULXDManager::kNamesKey).value(ULXDTestKit::kSim1),
                 QStringLiteral("ULX 1"));
        QCOMPARE(UserDefaults::standard().textMap(ULXDManager::kModelsKey).value(ULXDTestKit::kSim1),
                 QStringLiteral("ULXD4Q"));
        QVERIFY(ULXDTestKit::logWith(m, QStringLiteral("SAMPLE")).isEmpty());
        // Link-up counts as a poll: the keep-alive waits for more than 10 s.
        m_kit->clock().advance(10000 - ULXDManager::kFlushMs);
        // Together with the kFlushMs left out of the step this is the 10 s mark, where the read
        // from the link-up is still the only one. A second later the keep-alive adds another.
        QCOMPARE(ULXDTestKit::logWith(m, QStringLiteral("→ < GET MODEL >")).size(), 1);
        m_kit->clock().advance(1000);
        QCOMPARE(ULXDTestKit::logWith(m, QStringLiteral("→ < GET MODEL >")).size(), 2);
    }

    void silenceCountsFromReady()
    {
        FakeShureDevice fake(ulxd4q());
        // Silent from the start, so there is no last answer to count from and the limit has to run
        // from the moment the line became ready.
        fake.setSilent(true);
        ULXDManager& m = startFake(fake, true);
        // The line holds at 25 s and is given up at 26 s.
        m_kit->clock().advance(25000);
        QVERIFY(m.state(kFake)->connected);
        m_kit->clock().advance(1000);
        QVERIFY(!m.state(kFake)->connected);
        QCOMPARE(m.state(kFake)->error, std::optional<QString>(QStringLiteral("Not responding")));
        // Silence is noted as the receiver's error, but it is not logged as a failed connection.
        QVERIFY(ULXDTestKit::logWith(m, QStringLiteral("failure")).isEmpty());
    }

    void backOffAfterFailures()
    {
        // Connections to this port fail, so an attempt shows as one more failure line in the log,
        // which is what the test counts.
        const RefusingPort refusing;
        QVERIFY(refusing.port() != 0);
        const quint16 closed = refusing.port();
        ULXDManager& m = ULXDTestKit::start({kFake});
        m.engine().setPort(closed);
        m.reloadFromDefaults();
        const auto failures = [&m] {
            return ULXDTestKit::logWith(m, QStringLiteral("TCP 2202 failure")).size();
        };
        QTRY_COMPARE(failures(), 1);
        // The error in the state is the logged text after the label. The label says 2202 even
        // though the engine is using another port here.
        QCOMPARE(m.state(kFake)->error, std::optional(ULXDTestKit::logWith(m, "failure")
                                                          .value(0)
                                                          .section(QStringLiteral("TCP 2202 failure: "), 1)));
        qsizetype expected = 1;
        // The wait doubles from 2 s to 16 s and then stays at 30 s. It is checked from both sides:
        // for the 8 s wait the count is still 3 after 7 s and becomes 4 at 8 s.
        for (const qint64 wait : {2000, 4000, 8000, 16000, 30000, 30000}) {
            m_kit->clock().advance(wait - 1000);
            // An attempt made too early would need real time to turn into a failure line. Without
            // this pause the comparison could pass before that line arrives.
            QVERIFY(LoopbackQuiet::settle());
            QCOMPARE(failures(), expected);
            m_kit->clock().advance(1000);
            ++expected;
            QTRY_COMPARE(failures(), expected);
        }
        // A refresh tries at once and counts afresh.
        m.refresh();
        ++expected;
        QTRY_COMPARE(failures(), expected);
        // The next attempt comes after 2 s, the first wait of the series, and not after the 30 s
        // reached before the refresh.
        m_kit->clock().advance(2000);
        QTRY_COMPARE(failures(), expected + 1);
    }

    void metersFollowTheViewers()
    {
        FakeShureDevice fake(ulxd4q());
        ULXDManager& m = startFake(fake);
        QTRY_VERIFY(!fake.commands().isEmpty());
        // Remembers how much the fake has received so far, so that the following counts cover the
        // viewer's commands alone.
        qsizetype from = fake.commands().size();
        m.addViewer();
        QTRY_COMPARE(meterCommands(fake, from).size(), 4);
        QCOMPARE(meterCommands(fake, from),
                 (QStringList{" SET 1 METER_RATE 00200 ", " SET 2 METER_RATE 00200 ",
                              " SET 3 METER_RATE 00200 ", " SET 4 METER_RATE 00200 "}));
        // The meters are running already, so a second viewer adds no command, neither at once nor
        // during the next 2 s.
        m.addViewer();
        m_kit->clock().advance(2000);
        QVERIFY(LoopbackQuiet::settle());
        QCOMPARE(meterCommands(fake, from).size(), 4);
        from = fake.commands().size();
        // Two viewers were added, so two have to leave before the rate goes back to 00000. That
        // gives four commands, one for each channel.
        m.removeViewer();
        m.removeViewer();
        QTRY_COMPARE(meterCommands(fake, from).size(), 4);
        QVERIFY(meterCommands(fake, from).first().contains(QStringLiteral("00000")));
        QVERIFY(ULXDTestKit::logWith(m, QStringLiteral("METER_RATE")).isEmpty());
    }

    void staleMetersClear()
    {
        ULXDManager& m = m_kit->connect({ULXDTestKit::kSim1});
        // The antenna starts out as the text XX and not empty, which makes the clearing below
        // visible.
        QCOMPARE(m.state(ULXDTestKit::kSim1)->channels[3].antenna, QStringLiteral("XX"));
        // There is no viewer to keep the meters running. After 3 s the meter time, both levels and
        // the antenna are empty, and the published list shows the same for the antenna.
        m_kit->clock().advance(3000);
        const ULXChannel c = m.state(ULXDTestKit::kSim1)->channels[3];
        QVERIFY(!c.meterAt && !c.rfDbm && !c.audioDbfs && c.antenna.isEmpty());
        QVERIFY(m.devices().value(0).channels[3].antenna.isEmpty());
    }

    // send() returns false when it refuses, and the kind decides what is allowed and what the user
    // sees. A write needs online access, while identify also passes in view only. For an unknown
    // receiver identify raises a toast and a read stays quiet.
    void guard()
    {
        ULXDManager& m = m_kit->connect({ULXDTestKit::kSim1}, SystemAccess::viewOnly);
        const qsizetype before = sent(m).size();
        QVERIFY(!m.engine().send(ULXDManager::Kind::write, ULXDTestKit::kSim1,
                                 QStringLiteral("SET 1 CHAN_NAME {x}")));
        QCOMPARE(SessionTestKit::toast(), QStringLiteral("View only – switch to Online to make changes"));
        QCOMPARE(m.lastMessage(), std::optional<QString>(SessionTestKit::toast()));
        QVERIFY(
            m.engine().send(ULXDManager::Kind::identify, ULXDTestKit::kSim1, QStringLiteral("SET FLASH ON")));
        // The identify command is the one new line in the log, so the refused write was stopped
        // before sending.
        QCOMPARE(sent(m).mid(before), QStringList{"< SET FLASH ON >"});
        QTRY_COMPARE(ULXDTestKit::logWith(m, QStringLiteral("← < REP FLASH ON >")).size(), 1);
        QVERIFY(!m.engine().send(ULXDManager::Kind::identify, QStringLiteral("10.9.9.9"),
                                 QStringLiteral("SET FLASH ON")));
        QCOMPARE(SessionTestKit::toast(), QStringLiteral("Receiver 10.9.9.9 is not connected"));
        // Lets the previous toast run out. Otherwise the empty toast expected next would say
        // nothing about the read.
        m_kit->clock().advance(ToastCenter::kVisibleMs);
        QVERIFY(!m.engine().send(ULXDManager::Kind::read, QStringLiteral("10.9.9.9"),
                                 QStringLiteral("GET MODEL")));
        QCOMPARE(SessionTestKit::toast(), QString());
        OtherSystems::shared().setAccess(SystemAccess::offline, OtherSystemKind::ulxd);
        // Kept for comparison: in offline mode both refusals have to leave the last message as it
        // was and raise no toast.
        const std::optional<QString> message = m.lastMessage();
        QVERIFY(!m.engine().send(ULXDManager::Kind::write, ULXDTestKit::kSim1,
                                 QStringLiteral("SET 1 CHAN_NAME {x}")));
        QVERIFY(!m.engine().send(ULXDManager::Kind::identify, ULXDTestKit::kSim1,
                                 QStringLiteral("SET FLASH ON")));
        QCOMPARE(SessionTestKit::toast(), QString());
        QCOMPARE(m.lastMessage(), message);
        QVERIFY(!m.state(ULXDTestKit::kSim1)->connected);
    }

    void repliesSaveNamesAndModels()
    {
        FakeShureDevice fake(ulxd4q());
        ULXDManager& m = startFake(fake);
        // Created after the link-up, so the settings saved during it do not count.
        QSignalSpy saves(&UserDefaults::standard(), &UserDefaults::changed);
        // The reported name ends in a blank, which is trimmed before the name is kept and saved.
        fake.sendRaw("< REP DEVICE_ID {Stage L } >");
        QTRY_COMPARE(m.state(kFake)->deviceName, QStringLiteral("Stage L"));
        QCOMPARE(UserDefaults::standard().textMap(ULXDManager::kNamesKey).value(kFake),
                 QStringLiteral("Stage L"));
        fake.sendRaw("< REP 1 CHAN_NAME {Vox} >< REP 2 CHAN_NAME {Gtr} >");
        QTRY_COMPARE(m.state(kFake)->channels[1].name, QStringLiteral("Gtr"));
        const qsizetype namesSaved = saves.size();
        QVERIFY(namesSaved > 0);
        // This model has one channel, so the list shrinks from four to one. The reports for
        // channels 2 and 4 that follow it in the same write no longer find a channel and are
        // dropped, which leaves channel 4 without a report time.
        fake.sendRaw("< REP MODEL {ULXD4} >< REP 2 CHAN_NAME {Late} >< REP 4 FREQUENCY 500000 >");
        QTRY_COMPARE(m.state(kFake)->channels.size(), 1);
        QCOMPARE(m.state(kFake)->channels[0].name, QStringLiteral("Vox"));
        QCOMPARE(UserDefaults::standard().textMap(ULXDManager::kModelsKey).value(kFake),
                 QStringLiteral("ULXD4"));
        QVERIFY(!m.frequencyReportedAt(kFake + QStringLiteral("/4")));
        const qsizetype modelSaved = saves.size();
        QVERIFY(modelSaved > namesSaved);
        // Model and name repeat known values and must not be saved again. The changed channel name
        // comes last, so once it is seen the reports before it have been handled; it causes no
        // save either.
        fake.sendRaw("< REP MODEL {ULXD4} >< REP DEVICE_ID {Stage L } >< REP 1 CHAN_NAME {Vox 2} >");
        QTRY_COMPARE(m.state(kFake)->channels[0].name, QStringLiteral("Vox 2"));
        QCOMPARE(saves.size(), modelSaved);
        // The live state already has one channel; the published list is compared after the flush
        // interval.
        m_kit->clock().advance(ULXDManager::kFlushMs);
        QCOMPARE(m.devices().value(0).channels.size(), 1);
    }

    void keyRenewalAndRefusal()
    {
        FakeShureDevice fake(ulxd4q());
        ULXDManager& m = startFake(fake);
        // A requested renewal changes the state without a toast; the toast comes with the
        // completed one.
        fake.sendRaw("< REP ENCRYPTION_REGENERATE_KEY REQUESTED >");
        QTRY_COMPARE(m.state(kFake)->regenerate, std::optional<QString>(QStringLiteral("REQUESTED")));
        QCOMPARE(SessionTestKit::toast(), QString());
        fake.sendRaw("< REP ENCRYPTION_REGENERATE_KEY COMPLETED >");
        QTRY_COMPARE(SessionTestKit::toast(),
                     QStringLiteral("A new encryption key was created – IR sync the transmitters"));
        // Clears the renewal toast, so that the empty toast at the end speaks for the refusal
        // alone.
        m_kit->clock().advance(ToastCenter::kVisibleMs);
        // The fake refuses the keys it does not know; no toast for any of it.
        const qsizetype refusals = ULXDTestKit::logWith(m, QStringLiteral("127.0.0.1 ← < REP ERR >")).size();
        fake.sendRaw("< REP ERR >");
        QTRY_COMPARE(ULXDTestKit::logWith(m, QStringLiteral("127.0.0.1 ← < REP ERR >")).size(), refusals + 1);
        QCOMPARE(m.lastMessage(), std::optional(ULXDTestKit::kRefused));
        QCOMPARE(SessionTestKit::toast(), QString());
    }

    void oldGenerationChangesNothing()
    {
        ULXDManager& m = m_kit->connect({ULXDTestKit::kSim1});
        const QString host = ULXDTestKit::kSim1;
        const quint64 gen = m.linkGeneration(host);
        const ULXDevice before = *m.state(host);
        // Moves the time on, so that an old line which wrongly counted as a sign of life would
        // show as a changed lastSeen.
        m_kit->clock().advance(500);
        // The lower number belongs to an earlier link. Its late lines must be dropped whole,
        // whereas the same kind of line with the current number changes both the name and
        // lastSeen.
        m.handle({QStringLiteral("REP 1 CHAN_NAME {Old}")}, host, gen - 1);
        QCOMPARE(*m.state(host), before);
        m.handle({QStringLiteral("REP 1 CHAN_NAME {New}")}, host, gen);
        QCOMPARE(m.state(host)->channels[0].name, QStringLiteral("New"));
        QCOMPARE(m.state(host)->lastSeen, std::optional(m_kit->clock().now()));
    }

    void refreshAsksChannelsAgain()
    {
        ULXDManager& m = m_kit->connect({ULXDTestKit::kSim1});
        const qsizetype before = sent(m).size();
        m.refresh();
        const QStringList again = sent(m).mid(before);
        // On a standing line a refresh asks 18 of the 28 reads of the link-up.
        QCOMPARE(again.size(), 18);
        QCOMPARE(again.first(), QStringLiteral("< GET 0 ALL >"));
        QCOMPARE(again.last(), QStringLiteral("< GET 0 NA_CHAN_NAME >"));
        // The filter also matches parts of a key, so TX_DEVICE_ID gives the one hit; a second
        // would mean that the receiver's own DEVICE_ID was read again.
        QVERIFY(again.filter(QStringLiteral("DEVICE_ID")).size() == 1); // TX_DEVICE_ID only
    }

    void offlineStopsAndComesBack()
    {
        ULXDManager& m = m_kit->connect({ULXDTestKit::kSim1});
        OtherSystems::shared().setAccess(SystemAccess::offline, OtherSystemKind::ulxd);
        QVERIFY(!m.state(ULXDTestKit::kSim1)->connected);
        // Going offline keeps the names last read, while the connection flag and the meter time
        // are cleared.
        QCOMPARE(m.state(ULXDTestKit::kSim1)->channels[0].name, QStringLiteral("ULX1-1"));
        QVERIFY(!m.state(ULXDTestKit::kSim1)->channels[0].meterAt);
        // The published list shows the loss of the line at once, with no step of the clock in
        // between.
        QVERIFY(!m.devices().value(0).connected);
        OtherSystems::shared().setAccess(SystemAccess::viewOnly, OtherSystemKind::ulxd);
        // View only is enough to bring the line back, and it returns without a reload or refresh
        // from the test.
        QTRY_VERIFY(m.state(ULXDTestKit::kSim1)->connected);
    }
};

QTEST_GUILESS_MAIN(TestULXDEngine)
#include "tst_ulxdengine.moc"
