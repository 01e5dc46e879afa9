#include "links/shure/axient/AXSimulator.h"
#include "platform/SharedInstance.h"
#include "support/AxientTestKit.h"
#include "support/LoopbackQuiet.h"

#include <QTest>

class TestAXSimulator : public QObject
{
    Q_OBJECT

    std::unique_ptr<AxientTestKit> m_kit;

    /// A client of the kit's receiver 1, connected.
    static std::unique_ptr<ShureLineClient> client()
    {
        const std::optional<quint16> port = AXSimulator::shared().ensure(AxientTestKit::kSim1);
        auto c = std::make_unique<ShureLineClient>(port.value_or(0));
        [&] { QVERIFY(c->waitConnected()); }();
        return c;
    }

    /// Channel 1's name as receiver 1 keeps it.
    static QString channelName()
    {
        return AXSimulator::shared().withReceiver(AxientTestKit::kSim1,
                                                  [](const AXSimDevice* r) { return r->chan(1)->name; });
    }

    /// Sends one command and returns the `count` replies it brings.
    static QStringList ask(ShureLineClient& c, const QString& command, qsizetype count = 1)
    {
        const qsizetype from = c.messages().size();
        c.send(command);
        [&] { QVERIFY2(c.waitFor(from + count), qPrintable(c.since(from).join(u'|'))); }();
        return c.since(from);
    }

private Q_SLOTS:
    void init() { m_kit = std::make_unique<AxientTestKit>(); }
    void cleanup() { m_kit.reset(); }

    void portsOfHosts_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::newRow("first") << "sim-ad4q-1" << 22021;
        QTest::newRow("last") << "sim-ad4q-399" << 22419;
        QTest::newRow("zero") << "sim-ad4q-0" << -1;
        QTest::newRow("beyond") << "sim-ad4q-400" << -1;
        QTest::newRow("bare prefix") << "sim-ad4q-" << -1;
        QTest::newRow("sign") << "sim-ad4q-+3" << -1;
        QTest::newRow("other family") << "sim-ulxd-1" << -1;
    }
    void portsOfHosts()
    {
        QFETCH(QString, host);
        QFETCH(int, port);
        // The application's port numbers; nothing started.
        AXSimulator sim;
        const std::optional<quint16> got = sim.portOf(host);
        QCOMPARE(got ? int(*got) : -1, port);
    }

    void ensureKeepsARunningReceiver()
    {
        AXSimulator& sim = AXSimulator::shared();
        const std::optional<quint16> port = sim.ensure(AxientTestKit::kSim1);
        QVERIFY(port && *port != 0);
        std::unique_ptr<ShureLineClient> c = client();
        QCOMPARE(ask(*c, "SET 1 CHAN_NAME {Lead Vox}"),
                 QStringList{"REP 1 CHAN_NAME {Lead Vox                       }"});
        QCOMPARE(sim.ensure(AxientTestKit::kSim1), port);
        QCOMPARE(channelName(), QStringLiteral("Lead Vox"));
        sim.stop(AxientTestKit::kSim1);
        QVERIFY(!sim.running(AxientTestKit::kSim1));
        QVERIFY(sim.ensure(AxientTestKit::kSim1));
        QCOMPARE(channelName(), QStringLiteral("SIM1-1"));
    }

    void getAllAnswersEverything()
    {
        std::unique_ptr<ShureLineClient> c = client();
        const QStringList all = ask(*c, "GET 0 ALL", 120);
        QCOMPARE(all.size(), 120);
        QCOMPARE(all.first(), QStringLiteral("REP DEVICE_ID {SIM 1                          }"));
        QCOMPARE(all.filter(QRegularExpression("^REP \\d SLOT_")).size(), 33);
        QCOMPARE(all.filter("SAMPLE").size(), 4);
        QCOMPARE(all.last(), QStringLiteral("SAMPLE 4 ALL 255 031 006 000 XX 31 020 31 020"));
        QVERIFY(all.contains("REP 4 TX_BATT_MINS 65535"));
        QVERIFY(all.contains("REP 1 FREQUENCY 0472500"));
        QVERIFY(all.contains("REP 3 FREQUENCY 0473300"));
    }

    void replies_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("replies");
        QTest::newRow("frequency") << "GET 1 FREQUENCY" << QStringList{"REP 1 FREQUENCY 0472500"};
        QTest::newRow("line end after the key") << "GET 1 FREQUENCY\n" << QStringList{"REP ERR"};
        QTest::newRow("line end after the value") << "SET 1 AUDIO_GAIN 20\n" << QStringList{"REP ERR"};
        QTest::newRow("tab before the value")
            << "SET 1 AUDIO_GAIN \t20" << QStringList{"REP 1 AUDIO_GAIN 020"};
        QTest::newRow("lower case") << "get 1 chan_name"
                                    << QStringList{"REP 1 CHAN_NAME {SIM1-1                         }"};
        QTest::newRow("missing channel") << "GET 5 CHAN_NAME" << QStringList{"REP ERR"};
        QTest::newRow("slot of missing channel")
            << "GET 5 SLOT_STATUS 1" << QStringList{"REP 5 SLOT_STATUS 1 EMPTY"};
        QTest::newRow("one word") << "GET" << QStringList{"REP ERR"};
        QTest::newRow("other verb") << "PUT 1 CHAN_NAME x" << QStringList{"REP ERR"};
        QTest::newRow("no transmitter bars") << "GET 4 TX_BATT_BARS" << QStringList{"REP 4 TX_BATT_BARS 255"};
        QTest::newRow("meter rate 50") << "SET 1 METER_RATE 50" << QStringList{"REP ERR"};
        QTest::newRow("gain 61") << "SET 1 AUDIO_GAIN 61" << QStringList{"REP ERR"};
        QTest::newRow("gain inc") << "SET 1 AUDIO_GAIN INC 5" << QStringList{"REP 1 AUDIO_GAIN 035"};
        QTest::newRow("gain dec below 0") << "SET 1 AUDIO_GAIN DEC 40" << QStringList{"REP ERR"};
        QTest::newRow("gain lower-case word")
            << "SET 1 AUDIO_GAIN inc 5" << QStringList{"REP 1 AUDIO_GAIN 030"};
        QTest::newRow("off grid") << "SET 1 FREQUENCY 470010" << QStringList{"REP ERR"};
        QTest::newRow("above band") << "SET 1 FREQUENCY 636025" << QStringList{"REP ERR"};
        QTest::newRow("frequency") << "SET 2 FREQUENCY 472650"
                                   << QStringList{"REP 2 GROUP_CHANNEL {--,--     }",
                                                  "REP 2 FREQUENCY 0472650"};
        QTest::newRow("nine characters") << "SET 1 CHAN_NAME {Lead Voxx}" << QStringList{"REP ERR"};
        QTest::newRow("empty name") << "SET 1 CHAN_NAME {}" << QStringList{"REP ERR"};
        QTest::newRow("bar in name") << "SET 1 CHAN_NAME {A|B}" << QStringList{"REP ERR"};
        QTest::newRow("offset on unlinked slot") << "SET 2 SLOT_OFFSET 1 10" << QStringList{"REP ERR"};
        QTest::newRow("pad on ADX2") << "SET 1 SLOT_INPUT_PAD 1 12" << QStringList{"REP ERR"};
        QTest::newRow("pad on ADX1") << "SET 3 SLOT_INPUT_PAD 1 12"
                                     << QStringList{"REP 3 SLOT_INPUT_PAD 1 012"};
        QTest::newRow("offset 34") << "SET 1 SLOT_OFFSET 1 34" << QStringList{"REP ERR"};
        QTest::newRow("offset 33") << "SET 1 SLOT_OFFSET 1 33" << QStringList{"REP 1 SLOT_OFFSET 1 033"};
        QTest::newRow("power mode") << "SET 3 SLOT_RF_POWER_MODE 1 HIGH"
                                    << QStringList{"REP 3 SLOT_RF_POWER 1 040",
                                                   "REP 3 SLOT_RF_POWER_MODE 1 HIGH"};
        QTest::newRow("slot name") << "SET 1 SLOT_TX_DEVICE_ID 1 {Lead}"
                                   << QStringList{
                                          "REP 1 SLOT_TX_DEVICE_ID 1 {Lead                           }",
                                          "REP 1 TX_DEVICE_ID {Lead                           }"};
        QTest::newRow("toggle") << "SET 1 AUDIO_MUTE TOGGLE" << QStringList{"REP 1 AUDIO_MUTE ON"};
        QTest::newRow("mute yes") << "SET 1 AUDIO_MUTE YES" << QStringList{"REP ERR"};
    }
    void replies()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, replies);
        std::unique_ptr<ShureLineClient> c = client();
        QCOMPARE(ask(*c, command, replies.size()), replies);
    }

    void slotStatusOfEverySlot()
    {
        std::unique_ptr<ShureLineClient> c = client();
        const QStringList got = ask(*c, "GET 1 SLOT_STATUS", 8);
        QCOMPARE(got.first(), QStringLiteral("REP 1 SLOT_STATUS 1 LINKED.ACTIVE"));
        QCOMPARE(got.filter("EMPTY").size(), 7);
    }

    void framingInPiecesAndGarbage()
    {
        std::unique_ptr<ShureLineClient> c = client();
        c->sendRaw("noise < GET 1 AUD");
        QVERIFY(LoopbackQuiet::settle());
        QVERIFY(c->messages().isEmpty());
        c->sendRaw("IO_GAIN >< GET 1 AUDIO_MUTE >\r\n");
        QVERIFY(c->waitFor(2));
        QCOMPARE(c->messages(), (QStringList{"REP 1 AUDIO_GAIN 030", "REP 1 AUDIO_MUTE OFF"}));
    }

    void meterRateGoesToEveryClientAndStreams()
    {
        std::unique_ptr<ShureLineClient> a = client();
        std::unique_ptr<ShureLineClient> b = client();
        QCOMPARE(ask(*a, "SET 1 METER_RATE 100"), QStringList{"REP 1 METER_RATE 00100"});
        QVERIFY(b->waitFor(1));
        QCOMPARE(b->messages(), QStringList{"REP 1 METER_RATE 00100"});
        m_kit->clock().advance(100);
        QVERIFY(a->waitFor(2));
        // The first sample of a fresh receiver.
        QCOMPARE(a->messages().last(), QStringLiteral("SAMPLE 1 ALL 005 031 102 096 BB 31 062 31 062"));
        b->close();
        QTRY_COMPARE(AXSimulator::shared().clientCount(AxientTestKit::kSim1), 1);
        m_kit->clock().advance(100);
        QVERIFY(a->waitFor(3));
        QCOMPARE(ask(*a, "SET 1 METER_RATE 0"), QStringList{"REP 1 METER_RATE 00000"});
        const qsizetype after = a->messages().size();
        m_kit->clock().advance(500);
        QVERIFY(LoopbackQuiet::settle());
        QCOMPARE(a->messages().size(), after);
    }

    void flashOffFollowsToEveryClient()
    {
        std::unique_ptr<ShureLineClient> a = client();
        std::unique_ptr<ShureLineClient> b = client();
        QCOMPARE(ask(*a, "SET FLASH ON"), QStringList{"REP FLASH ON"});
        m_kit->clock().advance(2999);
        QVERIFY(LoopbackQuiet::settle());
        QVERIFY(b->messages().isEmpty());
        m_kit->clock().advance(1);
        QVERIFY(a->waitFor(2));
        QVERIFY(b->waitFor(1));
        QCOMPARE(a->messages().last(), QStringLiteral("REP FLASH OFF"));
        QCOMPARE(b->messages(), QStringList{"REP FLASH OFF"});
    }

    void batteryDrainsEverySixHundredSamples()
    {
        std::unique_ptr<ShureLineClient> c = client();
        QCOMPARE(ask(*c, "SET 1 METER_RATE 100"), QStringList{"REP 1 METER_RATE 00100"});
        m_kit->clock().advance(600 * 100);
        QTRY_VERIFY(c->messages().contains("REP 1 TX_BATT_MINS 00405"));
        QVERIFY(c->messages().contains("REP 1 TX_BATT_CHARGE_PERCENT 087"));
        QCOMPARE(ask(*c, "SET 1 METER_RATE 0"), QStringList{"REP 1 METER_RATE 00000"});
    }

    void requestSplit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("parsed");
        QTest::addColumn<QString>("verb");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("device") << " SET  FLASH ON " << true << "SET" << -1 << "FLASH"
                                << "ON";
        QTest::newRow("channel") << "get 1 chan_name" << true << "GET" << 1 << "CHAN_NAME"
                                 << "";
        QTest::newRow("signed") << "GET -2 X" << true << "GET" << -2 << "X"
                                << "";
        QTest::newRow("rest unsplit")
            << "SET 1 SLOT_TX_DEVICE_ID 1  {A  B}" << true << "SET" << 1 << "SLOT_TX_DEVICE_ID"
            << "1  {A  B}";
        QTest::newRow("device name joined") << "SET DEVICE_ID {A B}" << true << "SET" << -1 << "DEVICE_ID"
                                            << "{A B}";
        QTest::newRow("one word") << "GET" << false << "" << -1 << ""
                                  << "";
        QTest::newRow("channel without key") << "GET 1" << false << "" << -1 << ""
                                             << "";
        QTest::newRow("tabs trimmed") << "\tGET 1 X\t" << true << "GET" << 1 << "X"
                                      << "";
        QTest::newRow("line end kept") << "GET 1 CHAN_NAME\n"
                                       << true << "GET" << 1 << "CHAN_NAME\n"
                                       << "";
    }
    void requestSplit()
    {
        QFETCH(QString, text);
        QFETCH(bool, parsed);
        const std::optional<ShureSimRequest> request = ShureSimRequest::parse(text);
        QCOMPARE(request.has_value(), parsed);
        if (!request)
            return;
        QFETCH(QString, verb);
        QFETCH(int, channel);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QCOMPARE(request->verb, verb);
        QCOMPARE(request->channel.value_or(-1), channel);
        QCOMPARE(request->key, key);
        QCOMPARE(request->value, value);
    }
};

QTEST_GUILESS_MAIN(TestAXSimulator)
#include "tst_axsimulator.moc"
