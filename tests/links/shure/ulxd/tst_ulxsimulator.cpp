#include "links/shure/ulxd/ULXSimulator.h"
#include "support/LoopbackQuiet.h"
#include "support/ULXDTestKit.h"

#include <QTest>

class TestULXSimulator : public QObject
{
    Q_OBJECT

    std::unique_ptr<ULXDTestKit> m_kit;

    /// Sends one command and returns the `count` replies it brings.
    static QStringList ask(ShureLineClient& c, const QString& command, qsizetype count = 1)
    {
        const qsizetype from = c.messages().size();
        c.send(command);
        [&] { QVERIFY2(c.waitFor(from + count), qPrintable(c.since(from).join(u'|'))); }();
        return c.since(from);
    }

    /// Nothing more arrives once all under way landed.
    static void quiet(ShureLineClient& c, qsizetype count)
    {
        QVERIFY(LoopbackQuiet::settle());
        QCOMPARE(c.messages().size(), count);
    }

private Q_SLOTS:
    void init() { m_kit = std::make_unique<ULXDTestKit>(); }
    void cleanup() { m_kit.reset(); }

    void portsOfHosts_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::newRow("first") << "sim-ulxd-1" << 22421;
        QTest::newRow("last") << "sim-ulxd-399" << 22819;
        QTest::newRow("leading zeros") << "sim-ulxd-007" << 22427;
        QTest::newRow("zero") << "sim-ulxd-0" << -1;
        QTest::newRow("beyond") << "sim-ulxd-400" << -1;
        QTest::newRow("bare prefix") << "sim-ulxd-" << -1;
        QTest::newRow("not a number") << "sim-ulxd-x1" << -1;
        QTest::newRow("other family") << "sim-ad4q-1" << -1;
    }
    void portsOfHosts()
    {
        QFETCH(QString, host);
        QFETCH(int, port);
        // The application's port numbers; nothing started.
        ULXSimulator sim;
        const std::optional<quint16> got = sim.portOf(host);
        QCOMPARE(got ? int(*got) : -1, port);
    }

    void removedReceiverStartsAfresh()
    {
        ULXSimulator& sim = ULXSimulator::shared();
        const std::optional<quint16> port = sim.ensure(ULXDTestKit::kSim1);
        QVERIFY(port && *port != 0);
        std::unique_ptr<ShureLineClient> c = ULXDTestKit::client();
        QCOMPARE(ask(*c, "SET 1 CHAN_NAME Lead"), QStringList{"REP 1 CHAN_NAME {Lead    }"});
        QCOMPARE(sim.ensure(ULXDTestKit::kSim1), port);
        const auto channel1 = [&sim] {
            return sim.withReceiver(ULXDTestKit::kSim1, [](const ULXSimDevice* r) { return *r->chan(1); });
        };
        QCOMPARE(channel1().name, QStringLiteral("Lead"));
        sim.stop(ULXDTestKit::kSim1);
        QVERIFY(!sim.running(ULXDTestKit::kSim1));
        QVERIFY(sim.ensure(ULXDTestKit::kSim1));
        QCOMPARE(channel1().name, QStringLiteral("ULX1-1"));
        QCOMPARE(channel1().gain, 30);
    }

    void getAllAnswersEverything()
    {
        std::unique_ptr<ShureLineClient> c = ULXDTestKit::client();
        const QStringList all = ask(*c, "GET 0 ALL", 85);
        QCOMPARE(all.size(), 85);
        QCOMPARE(all.mid(0, 5),
                 (QStringList{"REP DEVICE_ID {ULX 1   }", "REP MODEL {ULXD4Q                          }",
                              "REP FW_VER {2.7.6.0                 }", "REP HIGH_DENSITY OFF",
                              "REP ENCRYPTION AUTO"}));
        QCOMPARE(all.filter("SAMPLE").size(), 4);
        QCOMPARE(all[5], QStringLiteral("REP 1 CHAN_NAME {ULX1-1  }"));
        QVERIFY(all.contains("REP 1 FREQUENCY 472600"));
        QVERIFY(all.contains("REP 4 FREQUENCY 473800"));
        QVERIFY(all.contains("REP 1 BATT_BARS 003"));
        QVERIFY(all.contains("REP 4 BATT_RUN_TIME 65535"));
        QVERIFY(all.contains("REP 4 TX_DEVICE_ID {        }"));
        QVERIFY(all.contains("REP 2 NA_CHAN_NAME {ULXD4Q-2                       }"));
        QCOMPARE(all.last(), QStringLiteral("SAMPLE 4 ALL XX 028 000"));
        QCOMPARE(ask(*c, "GET 1 ALL", 25).size(), 25);
        QCOMPARE(ask(*c, "GET 9 ALL", 5).size(), 5);
        quiet(*c, 115);
    }

    void replies_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("replies");
        QTest::newRow("lower case") << "get 1 chan_name" << QStringList{"REP 1 CHAN_NAME {ULX1-1  }"};
        QTest::newRow("model") << "GET MODEL" << QStringList{"REP MODEL {ULXD4Q                          }"};
        QTest::newRow("dante name") << "GET NA_DEVICE_NAME"
                                    << QStringList{"REP NA_DEVICE_NAME {Y001-Shure-ULXD4Q-SIM1         }"};
        QTest::newRow("every channel") << "GET 0 AUDIO_GAIN"
                                       << QStringList{"REP 1 AUDIO_GAIN 030", "REP 2 AUDIO_GAIN 030",
                                                      "REP 3 AUDIO_GAIN 030", "REP 4 AUDIO_GAIN 030"};
        QTest::newRow("unknown transmitter key") << "GET 0 BATT_HEALTH" << QStringList{"REP ERR"};
        QTest::newRow("channel without key") << "GET 1" << QStringList{"REP ERR"};
        QTest::newRow("nothing after verb") << "GET" << QStringList{"REP ERR"};
        QTest::newRow("other verb") << "PUT 1 CHAN_NAME x" << QStringList{"REP ERR"};
        QTest::newRow("channel key without channel") << "GET CHAN_NAME" << QStringList{"REP ERR"};
        QTest::newRow("device key with channel") << "GET 1 MODEL" << QStringList{"REP ERR"};
        QTest::newRow("off grid") << "SET 1 FREQUENCY 534010" << QStringList{"REP ERR"};
        QTest::newRow("above band") << "SET 1 FREQUENCY 534025" << QStringList{"REP ERR"};
        QTest::newRow("band edge") << "SET 1 FREQUENCY 534000"
                                   << QStringList{"REP 1 GROUP_CHAN --,--", "REP 1 FREQUENCY 534000"};
        QTest::newRow("group chan") << "SET 1 GROUP_CHAN 01,05" << QStringList{"REP ERR"};
        QTest::newRow("model") << "SET MODEL ULXD4" << QStringList{"REP ERR"};
        QTest::newRow("channel 5") << "SET 5 AUDIO_MUTE ON" << QStringList{"REP ERR"};
        QTest::newRow("gain inc beyond") << "SET 1 AUDIO_GAIN INC 40" << QStringList{"REP ERR"};
        QTest::newRow("gain dec") << "SET 1 AUDIO_GAIN DEC 30" << QStringList{"REP 1 AUDIO_GAIN 000"};
        QTest::newRow("gain other word") << "SET 1 AUDIO_GAIN UP 5" << QStringList{"REP 1 AUDIO_GAIN 030"};
        QTest::newRow("gain 61") << "SET 1 AUDIO_GAIN 61" << QStringList{"REP ERR"};
        QTest::newRow("gain overflow")
            << "SET 1 AUDIO_GAIN 99999999999999999999999" << QStringList{"REP ERR"};
        QTest::newRow("meter 50") << "SET 1 METER_RATE 50" << QStringList{"REP ERR"};
        QTest::newRow("nine characters") << "SET 1 CHAN_NAME {Lead Voxx}" << QStringList{"REP ERR"};
        QTest::newRow("empty braces") << "SET 1 CHAN_NAME {}" << QStringList{"REP ERR"};
        QTest::newRow("bar") << "SET 1 CHAN_NAME {A|B}" << QStringList{"REP ERR"};
        QTest::newRow("blanks kept") << "SET 2 CHAN_NAME {Vox     }"
                                     << QStringList{"REP 2 CHAN_NAME {Vox     }"};
        QTest::newRow("device name") << "SET DEVICE_ID {Stage L}" << QStringList{"REP DEVICE_ID {Stage L }"};
        QTest::newRow("high density lower case") << "SET HIGH_DENSITY on" << QStringList{"REP ERR"};
        QTest::newRow("high density") << "SET HIGH_DENSITY ON" << QStringList{"REP HIGH_DENSITY ON"};
        QTest::newRow("summing") << "SET AUDIO_SUMMING_MODE 1+2+3+4"
                                 << QStringList{"REP AUDIO_SUMMING_MODE 1+2+3+4"};
        QTest::newRow("diversity refuses 1+2+3+4")
            << "SET FREQUENCY_DIVERSITY_MODE 1+2+3+4" << QStringList{"REP ERR"};
        QTest::newRow("flash") << "SET FLASH whatever" << QStringList{"REP FLASH ON"};
        QTest::newRow("channel flash") << "SET 1 FLASH ON" << QStringList{"REP 1 FLASH ON"};
        QTest::newRow("key while auto")
            << "SET ENCRYPTION_REGENERATE_KEY REQUESTED" << QStringList{"REP ERR"};
        QTest::newRow("line end after the key") << "GET 1 CHAN_NAME\n" << QStringList{"REP ERR"};
        QTest::newRow("line end after the value") << "SET 1 FREQUENCY 534000\r\n" << QStringList{"REP ERR"};
        QTest::newRow("tabs around") << "\tGET 1 AUDIO_GAIN\t" << QStringList{"REP 1 AUDIO_GAIN 030"};
        QTest::newRow("tab before the value")
            << "SET 1 FREQUENCY \t534000" << QStringList{"REP 1 GROUP_CHAN --,--", "REP 1 FREQUENCY 534000"};
    }
    void replies()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, replies);
        std::unique_ptr<ShureLineClient> c = ULXDTestKit::client();
        QCOMPARE(ask(*c, command, replies.size()), replies);
        quiet(*c, replies.size());
    }

    void setsReachEveryClientAnswersOnlyTheAsker()
    {
        std::unique_ptr<ShureLineClient> a = ULXDTestKit::client();
        std::unique_ptr<ShureLineClient> b = ULXDTestKit::client();
        QCOMPARE(ask(*a, "SET 1 FREQUENCY 534000"),
                 (QStringList{"REP 1 GROUP_CHAN --,--", "REP 1 FREQUENCY 534000"}));
        QVERIFY(b->waitFor(2));
        QCOMPARE(b->messages(), (QStringList{"REP 1 GROUP_CHAN --,--", "REP 1 FREQUENCY 534000"}));
        QCOMPARE(ask(*a, "GET 1 AUDIO_MUTE"), QStringList{"REP 1 AUDIO_MUTE OFF"});
        QCOMPARE(ask(*a, "SET 1 FREQUENCY 534025"), QStringList{"REP ERR"});
        QCOMPARE(ask(*a, "SET 1 AUDIO_MUTE TOGGLE"), QStringList{"REP 1 AUDIO_MUTE ON"});
        QCOMPARE(ask(*a, "SET 1 AUDIO_MUTE TOGGLE"), QStringList{"REP 1 AUDIO_MUTE OFF"});
        QVERIFY(b->waitFor(4));
        QCOMPARE(b->since(2), (QStringList{"REP 1 AUDIO_MUTE ON", "REP 1 AUDIO_MUTE OFF"}));
    }

    void keyRenewalNeedsManual()
    {
        std::unique_ptr<ShureLineClient> a = ULXDTestKit::client();
        std::unique_ptr<ShureLineClient> b = ULXDTestKit::client();
        QCOMPARE(ask(*a, "SET ENCRYPTION_REGENERATE_KEY REQUESTED"), QStringList{"REP ERR"});
        QCOMPARE(ask(*a, "SET ENCRYPTION MANUAL"), QStringList{"REP ENCRYPTION MANUAL"});
        QCOMPARE(ask(*a, "SET ENCRYPTION_REGENERATE_KEY NOW"), QStringList{"REP ERR"});
        QCOMPARE(ask(*a, "SET ENCRYPTION_REGENERATE_KEY REQUESTED"),
                 QStringList{"REP ENCRYPTION_REGENERATE_KEY REQUESTED"});
        m_kit->clock().advance(999);
        quiet(*a, 4);
        m_kit->clock().advance(1);
        QVERIFY(a->waitFor(5));
        QCOMPARE(a->messages().last(), QStringLiteral("REP ENCRYPTION_REGENERATE_KEY COMPLETED"));
        m_kit->clock().advance(500);
        QVERIFY(a->waitFor(6));
        QCOMPARE(a->messages().last(), QStringLiteral("REP ENCRYPTION_REGENERATE_KEY INACTIVE"));
        QVERIFY(b->waitFor(4));
        QCOMPARE(b->messages(),
                 (QStringList{"REP ENCRYPTION MANUAL", "REP ENCRYPTION_REGENERATE_KEY REQUESTED",
                              "REP ENCRYPTION_REGENERATE_KEY COMPLETED",
                              "REP ENCRYPTION_REGENERATE_KEY INACTIVE"}));
    }

    void metersStreamToEveryClient()
    {
        std::unique_ptr<ShureLineClient> a = ULXDTestKit::client();
        std::unique_ptr<ShureLineClient> b = ULXDTestKit::client();
        QCOMPARE(ask(*a, "SET 4 METER_RATE 00100"), QStringList{"REP 4 METER_RATE 00100"});
        QCOMPARE(ask(*a, "SET 1 AUDIO_MUTE ON"), QStringList{"REP 1 AUDIO_MUTE ON"});
        QCOMPARE(ask(*a, "SET 1 METER_RATE 100"), QStringList{"REP 1 METER_RATE 00100"});
        m_kit->clock().advance(100);
        QVERIFY(a->waitFor(5));
        QVERIFY(b->waitFor(5));
        const QStringList samples = a->since(3);
        QVERIFY(samples.contains("SAMPLE 4 ALL XX 028 000"));
        const QString muted = samples.filter("SAMPLE 1").value(0);
        QVERIFY2(muted.endsWith(" 000") && muted.startsWith("SAMPLE 1 ALL "), qPrintable(muted));
        b->close();
        QTRY_COMPARE(ULXSimulator::shared().clientCount(ULXDTestKit::kSim1), 1);
        QCOMPARE(ask(*a, "SET 1 METER_RATE 0"), QStringList{"REP 1 METER_RATE 00000"});
        QCOMPARE(ask(*a, "SET 4 METER_RATE 0"), QStringList{"REP 4 METER_RATE 00000"});
        const qsizetype after = a->messages().size();
        m_kit->clock().advance(500);
        quiet(*a, after);
    }

    void sampleMoves()
    {
        // Fresh receiver: the first sample has tick 1, t = 1 + 1/6 (odd: XB).
        std::unique_ptr<ShureLineClient> c = ULXDTestKit::client();
        QCOMPARE(ask(*c, "GET 1 ALL", 25).last(), QStringLiteral("SAMPLE 1 ALL XB 071 038"));
        QCOMPARE(ULXSimulator::shared().withReceiver(ULXDTestKit::kSim1,
                                                     [](const ULXSimDevice* r) { return r->tickCount(); }),
                 1);
    }

    void framing()
    {
        std::unique_ptr<ShureLineClient> c = ULXDTestKit::client();
        c->sendRaw("noise < GET 1 AUD");
        QVERIFY(LoopbackQuiet::settle());
        QVERIFY(c->messages().isEmpty());
        c->sendRaw("IO_GAIN >< GET 1 AUDIO_MUTE >\r\n");
        QVERIFY(c->waitFor(2));
        QCOMPARE(c->messages(), (QStringList{"REP 1 AUDIO_GAIN 030", "REP 1 AUDIO_MUTE OFF"}));
    }
};

QTEST_GUILESS_MAIN(TestULXSimulator)
#include "tst_ulxsimulator.moc"
