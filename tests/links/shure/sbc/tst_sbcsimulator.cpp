/*
 * Drives a simulated charger over loopback TCP and checks the text replies, the broadcasts and the
 * charging model behind them. Tests open with client(), which starts charger 1 and connects
 * m_client; ask() then sends a command and returns whatever arrived in answer. The simulator's own
 * state is reached only through charger(), which runs a function on the simulator's thread, so a
 * test can compare what was sent with what is stored. Network silence, awaited with
 * LoopbackQuiet::settle(), marks the end of an exchange, and the kit made in init() must outlive
 * the client.
 */
#include "links/shure/sbc/SBCProtocol.h"
#include "links/shure/sbc/SBCSimulator.h"
#include "support/LoopbackQuiet.h"
#include "support/SBCTestKit.h"

#include <QTest>

class TestSBCSimulator : public QObject
{
    Q_OBJECT

    std::unique_ptr<SBCTestKit> m_kit;
    // Declared after m_kit, so that it is also destroyed first if the object goes away without
    // cleanup().
    std::unique_ptr<ShureLineClient> m_client;

    /// A fresh simulated charger 1 and a connected client.
    ShureLineClient& client()
    {
        const std::optional<quint16> port = SBCSimulator::shared().ensure(SBCTestKit::kSim1);
        m_client = std::make_unique<ShureLineClient>(*port);
        // The check macros leave the enclosing function with a plain return, which a function
        // returning a reference cannot do, hence the lambda. A failure is recorded but ends only
        // the lambda; the caller carries on.
        [&] {
            QVERIFY(m_client->waitConnected());
            // Accepted, so that what the charger tells every client reaches this one.
            QTRY_COMPARE(SBCSimulator::shared().clientCount(SBCTestKit::kSim1), 1);
        }();
        return *m_client;
    }
    /// Sends the command and returns the `count` messages it brought.
    QStringList ask(const QString& command, qsizetype count)
    {
        // Without this wait a late message from an earlier action would be counted as part of the
        // answer.
        [] { QVERIFY(LoopbackQuiet::settle()); }(); // what came before has arrived
        const qsizetype from = m_client->messages().size();
        m_client->send(command);
        // `count` is a lower bound here. Surplus messages are caught by the settle that follows
        // and end up in the returned list, so comparing the whole list also proves that nothing
        // extra was sent.
        [&] { QVERIFY(m_client->waitFor(from + count)); }();
        [] { QVERIFY(LoopbackQuiet::settle()); }(); // nothing more follows
        return m_client->since(from);
    }
    /// What `f` reads of charger 1, read on the simulator's thread.
    template<class F> static auto charger(F&& f)
    {
        // Return plain values from `f`, not pointers into the device, which belongs to the
        // simulator's thread.
        return SBCSimulator::shared().withCharger(SBCTestKit::kSim1, std::forward<F>(f));
    }
    static QString deviceId()
    {
        return charger([](const SBCSimDevice* c) { return c->deviceId(); });
    }
    static int charge(int bay)
    {
        // Bays are numbered from 1, and the result is dereferenced unchecked, so pass only a bay
        // the charger has.
        return charger([bay](const SBCSimDevice* c) { return c->bay(bay)->charge; });
    }
    /// Charging steps of charger 1, made at once.
    static void steps(int count)
    {
        // All steps run within one visit to the simulator's thread and leave the kit's clock where
        // it was.
        charger([count](SBCSimDevice* c) {
            for (int i = 0; i < count; ++i)
                c->step();
        });
    }

private Q_SLOTS:
    // Qt Test calls this before every test function and every data row, so each grammar row starts
    // with its own kit.
    void init() { m_kit = std::make_unique<SBCTestKit>(); }
    void cleanup()
    {
        // The client goes first, while the kit it was used with still exists.
        m_client.reset();
        m_kit.reset();
    }

    void hostsAndPorts()
    {
        // A separately built simulator uses predictable ports, 22820 plus the number in the host
        // name: 1 gives 22821 and 399 gives 23219.
        SBCSimulator fixed;
        QCOMPARE(fixed.portOf(QStringLiteral("sim-sbc-1")), std::optional<quint16>(22821));
        QCOMPARE(fixed.portOf(QStringLiteral("sim-sbc-399")), std::optional<quint16>(23219));
        // Just below and just above the range 1 to 399, no number, an empty number, and one too
        // large for 32 bits. Each must yield no port.
        for (const char* host : {"sim-sbc-0", "sim-sbc-400", "sim-sbc-x", "sim-sbc-", "sim-sbc-99999999999"})
            QCOMPARE(fixed.ensure(QString::fromLatin1(host)), std::nullopt);
        SBCSimulator& shared = SBCSimulator::shared();
        const std::optional<quint16> port = shared.ensure(SBCTestKit::kSim1);
        QVERIFY(port && *port != 0);
        // The device's address serves purely as an identity: if it is unchanged after a second
        // ensure(), the running charger was kept and not rebuilt.
        const auto identity = [] { return charger([](const SBCSimDevice* c) { return quintptr(c); }); };
        const quintptr running = identity();
        QCOMPARE(shared.ensure(SBCTestKit::kSim1), port);
        QCOMPARE(identity(), running);
    }

    void getAll()
    {
        client();
        // Four charger values, four module types, then 8 bays with 12 values each, 96 in all.
        const QStringList all = ask(QStringLiteral("GET 0 ALL"), 4 + 4 + 96);
        QCOMPARE(all.size(), 104);
        // Text values are padded with blanks inside the braces, and the padding is part of the
        // comparison.
        QCOMPARE(all.mid(0, 4),
                 (QStringList{"REP DEVICE_ID {SBRC 1                         }",
                              "REP MODEL {SBRC                            }",
                              "REP FW_VER {2.4.4.0                 }", "REP STORAGE_MODE OFF"}));
        QCOMPARE(all.mid(4, 4), (QStringList{"REP 1 BATT_MODULE_TYPE 004", "REP 2 BATT_MODULE_TYPE 005",
                                             "REP 3 BATT_MODULE_TYPE 003", "REP 4 BATT_MODULE_TYPE 000"}));
        QCOMPARE(all.mid(8, 12),
                 (QStringList{"REP 1 BATT_DETECTED YES", "REP 1 BATT_CHARGE 035", "REP 1 BATT_BARS 001",
                              "REP 1 BATT_TIME_TO_FULL 00130", "REP 1 BATT_STATE NORMAL",
                              "REP 1 BATT_HEALTH 097", "REP 1 BATT_CYCLE 00027", "REP 1 BATT_TEMP_C 065",
                              "REP 1 BATT_CAPACITY_MAX 02393", "REP 1 BATT_CURRENT_CAPACITY 00812",
                              "REP 1 BATT_CURRENT_CAPACITY_MAX 02321", "REP 1 BATT_ERROR 000"}));
        // A bay's values start at 8 + (bay - 1) * 12. Bay 5 starts at 56, and its state is the
        // fifth value, index 60.
        QCOMPARE(all.at(8 + 4 * 12 + 4), QStringLiteral("REP 5 BATT_STATE ERROR"));
        QCOMPARE(all.at(8 + 4 * 12 + 3), QStringLiteral("REP 5 BATT_TIME_TO_FULL 65534"));
        QCOMPARE(all.at(8 + 3 * 12 + 1), QStringLiteral("REP 4 BATT_CHARGE 255"));
        QCOMPARE(all.last(), QStringLiteral("REP 8 BATT_ERROR 255"));
    }

    void grammar_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("replies");
        const QStringList err{"REP ERR"};
        QTest::newRow("one word") << "GET" << err;
        QTest::newRow("index only") << "GET 5" << err;
        QTest::newRow("bay 9") << "GET 9 BATT_CHARGE" << err;
        QTest::newRow("model is no bay key") << "GET 0 MODEL" << err;
        QTest::newRow("unknown charger key") << "GET FOO" << err;
        // Verb and key are accepted in lower case, whereas the value `on` a few rows below is
        // refused.
        QTest::newRow("model") << "get model" << QStringList{"REP MODEL {SBRC                            }"};
        QTest::newRow("module 2") << "GET 2 BATT_MODULE_TYPE" << QStringList{"REP 2 BATT_MODULE_TYPE 005"};
        QTest::newRow("storage with index") << "SET 0 STORAGE_MODE ON" << err;
        QTest::newRow("storage lower case") << "SET STORAGE_MODE on" << err;
        QTest::newRow("nine characters") << "SET DEVICE_ID {123456789}" << err;
        QTest::newRow("empty braces") << "SET DEVICE_ID {}" << err;
        QTest::newRow("bar") << "SET DEVICE_ID {A|B}" << err;
        QTest::newRow("flash") << "SET FLASH OFF" << QStringList{"REP FLASH ON"};
        QTest::newRow("unknown set") << "SET MODEL X" << err;
        QTest::newRow("other verb") << "PUT MODEL" << err;
    }
    void grammar()
    {
        client();
        QFETCH(QStringList, replies);
        QFETCH(QString, command);
        // The expected list also supplies the number of replies to wait for, so a row needs no
        // separate count.
        QCOMPARE(ask(command, replies.size()), replies);
    }

    void bayAndModuleRanges()
    {
        client();
        // Index 0 addresses all eight bays; for module types, leaving out the index likewise
        // brings all four.
        const QStringList charges = ask(QStringLiteral("GET 0 BATT_CHARGE"), 8);
        QCOMPARE(charges.first(), QStringLiteral("REP 1 BATT_CHARGE 035"));
        QCOMPARE(charges.last(), QStringLiteral("REP 8 BATT_CHARGE 255"));
        QCOMPARE(ask(QStringLiteral("GET BATT_MODULE_TYPE"), 4).size(), 4);
        // No module 7: nothing at all.
        QVERIFY(ask(QStringLiteral("GET 7 BATT_MODULE_TYPE"), 0).isEmpty());
    }

    void renameGoesToEveryClient()
    {
        client();
        ShureLineClient second(*SBCSimulator::shared().portOf(SBCTestKit::kSim1));
        QVERIFY(second.waitConnected());
        // The rename must not be sent before the simulator has accepted the second connection, or
        // its broadcast could miss that client.
        QTRY_COMPARE(SBCSimulator::shared().clientCount(SBCTestKit::kSim1), 2);
        QCOMPARE(ask(QStringLiteral("SET DEVICE_ID Bar 2"), 1),
                 QStringList{"REP DEVICE_ID {Bar 2                          }"});
        QVERIFY(second.waitFor(1));
        QCOMPARE(deviceId(), QStringLiteral("Bar 2"));
        QCOMPARE(ask(QStringLiteral("SET DEVICE_ID {Rack}"), 1).first().left(19),
                 QStringLiteral("REP DEVICE_ID {Rack"));
    }

    void splitAndJoinedCommands()
    {
        ShureLineClient& c = client();
        // The first write stops in the middle of a key, so no reply may come yet. The second
        // completes it and carries another whole command directly behind, and both must be
        // answered in order.
        c.sendRaw("< GET FW_");
        QVERIFY(LoopbackQuiet::settle());
        QVERIFY(c.messages().isEmpty());
        c.sendRaw("VER >< GET STORAGE_MODE >");
        QVERIFY(c.waitFor(2));
        QVERIFY(LoopbackQuiet::settle());
        QCOMPARE(c.messages(),
                 (QStringList{"REP FW_VER {2.4.4.0                 }", "REP STORAGE_MODE OFF"}));
    }

    void chargingSteps()
    {
        ShureLineClient& c = client();
        // One step's worth of simulated time triggers one charging step, with no real waiting.
        m_kit->clock().advance(SBCSimDevice::kStepMs);
        // Bay 1 (35 %), 2 full, 3 (72 %), 5 in error, 6 (55 %): three batteries move.
        QVERIFY(c.waitFor(6));
        QVERIFY(LoopbackQuiet::settle());
        QCOMPARE(c.messages(), (QStringList{"REP 1 BATT_CHARGE 036", "REP 1 BATT_TIME_TO_FULL 00128",
                                            "REP 3 BATT_CHARGE 073", "REP 3 BATT_TIME_TO_FULL 00054",
                                            "REP 6 BATT_CHARGE 056", "REP 6 BATT_TIME_TO_FULL 00088"}));
        steps(4);
        QCOMPARE(charge(1), 40);
        // The first 6 messages, then 4 steps with 3 batteries and 2 messages each, plus 2 more, 32
        // in total. Bay 1's new bar count, on its way from 36 to 40 %, is among them.
        QVERIFY(c.waitFor(6 + 4 * 6 + 2));
        QVERIFY(c.messages().contains(QStringLiteral("REP 1 BATT_BARS 002")));
        QCOMPARE(charge(5), 18);
    }

    void storageMode()
    {
        client();
        // The mode itself, then state and time for each of 8 bays. Bay 1 takes indexes 1 and 2, so
        // bay 2 is at 3 and 4.
        const QStringList replies = ask(QStringLiteral("SET STORAGE_MODE ON"), 1 + 16);
        QCOMPARE(replies.first(), QStringLiteral("REP STORAGE_MODE ON"));
        QCOMPARE(replies.at(3), QStringLiteral("REP 2 BATT_STATE DISCHARGING"));
        QCOMPARE(replies.at(4), QStringLiteral("REP 2 BATT_TIME_TO_FULL 00100"));
        // Bay 2 loses one percent a step, so 50 steps take it from 100 to the storage level of 50.
        // The many reports this causes are absorbed by the settle at the start of the next ask().
        steps(50);
        QCOMPARE(charge(2), 50);
        QCOMPARE(ask(QStringLiteral("GET 2 BATT_STATE"), 1), QStringList{"REP 2 BATT_STATE READY_TO_STORE"});
        QCOMPARE(ask(QStringLiteral("GET 2 BATT_TIME_TO_FULL"), 1),
                 QStringList{"REP 2 BATT_TIME_TO_FULL 65529"});
        QCOMPARE(ask(QStringLiteral("SET STORAGE_MODE TOGGLE"), 17).first(),
                 QStringLiteral("REP STORAGE_MODE OFF"));
        // With storage mode off again the same battery charges upwards, from 50 to 51.
        steps(1);
        QCOMPARE(charge(2), 51);
    }

    void stopForgetsTheState()
    {
        client();
        (void)ask(QStringLiteral("SET DEVICE_ID Other"), 1);
        SBCSimulator::shared().stop(SBCTestKit::kSim1);
        QVERIFY(!SBCSimulator::shared().running(SBCTestKit::kSim1));
        // Stopping a charger that this test never started must do no harm.
        SBCSimulator::shared().stop(QStringLiteral("sim-sbc-7"));
        QVERIFY(SBCSimulator::shared().ensure(SBCTestKit::kSim1));
        QCOMPARE(deviceId(), QStringLiteral("SBRC 1"));
    }
};

// No test here needs a GUI, so a core application with its event loop is enough. The moc include
// below is required because the Q_OBJECT class lives in a .cpp file.
QTEST_GUILESS_MAIN(TestSBCSimulator)
#include "tst_sbcsimulator.moc"
