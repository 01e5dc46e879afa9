#include "coordination/analysers/TinySAPort.h"
#include "fakes/FakeSerialDevice.h"
#include "support/LoopbackQuiet.h"
#include "support/ManualClock.h"
#include "support/TaskProbe.h"
#include "support/TestProfile.h"

#include <QTest>

using OptionalReply = std::optional<QString>;
using TinySAEnvironment = QHash<QString, QString>;

class TestTinySAPort : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void commandReply_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("echo");
        QTest::addColumn<bool>("highByte");
        QTest::addColumn<bool>("splitPrompt");
        QTest::addColumn<OptionalReply>("expected");
        QTest::newRow("echo, two lines, prompt")
            << "info" << true << false << false << OptionalReply(QStringLiteral("line one\nline two"));
        QTest::newRow("prompt split across reads")
            << "info" << true << false << true << OptionalReply(QStringLiteral("line one\nline two"));
        QTest::newRow("empty command") << "" << true << false << false << OptionalReply(QString());
        QTest::newRow("empty command without echo")
            << "" << false << false << false << OptionalReply(QString());
        QTest::newRow("no echo") << "info" << false << false << false << OptionalReply();
        QTest::newRow("byte above 0x7F") << "info" << true << true << false << OptionalReply();
    }
    // The analyser's lines keep their breaks; NUL and other control characters go.
    void replyTextIsCleaned()
    {
        const QByteArray received("version\r\ntinySA\0_v1.4\x1b\r\nHW\x07 3.3\r\nch> ", 37);
        QCOMPARE(TinySAPort::reply(received, QStringLiteral("version")),
                 std::optional<QString>(QStringLiteral("tinySA_v1.4\nHW 3.3")));
    }
    void commandReply()
    {
        QFETCH(QString, command);
        QFETCH(OptionalReply, expected);
        ScopedManualClock clock;
        FakeSerialPorts ports;
        FakeTinySA& fake = ports.addTinySA();
        fake.info = QStringLiteral("line one\r\n line two ");
        QFETCH(bool, echo);
        QFETCH(bool, highByte);
        QFETCH(bool, splitPrompt);
        fake.echo = echo;
        fake.highByte = highByte;
        fake.splitPrompt = splitPrompt;
        {
            auto port = std::make_shared<TinySAPort>(QStringLiteral("/dev/ttyACM0"));
            const auto opened = probeTask(port->open());
            QTRY_VERIFY(opened->done);
            QVERIFY(*opened->value);

            const auto reply = probeTask(port->command(command, 2.0));
            QTRY_COMPARE(fake.written, command.toUtf8() + '\r');
            if (expected) {
                QTRY_VERIFY(reply->done);
                QCOMPARE(clock.clock.monotonicMs(), 0);
            } else {
                // Everything has arrived, yet the reply only ends at its deadline.
                QVERIFY(LoopbackQuiet::settle());
                QVERIFY(!reply->done);
                clock.clock.advance(1999);
                QVERIFY(LoopbackQuiet::settle());
                QVERIFY(!reply->done);
                clock.clock.advance(1);
                QTRY_VERIFY(reply->done);
            }
            QCOMPARE(*reply->value, expected);
            port->closePort();
        }
        QCOMPARE(fake.closes, 1);
    }

    void failedOpenOrRefusedRate_data()
    {
        QTest::addColumn<bool>("openable");
        QTest::addColumn<qint32>("rate");
        QTest::newRow("cannot open") << false << qint32(115200);
        QTest::newRow("rate refused") << true << qint32(9600);
    }
    void failedOpenOrRefusedRate()
    {
        QFETCH(bool, openable);
        QFETCH(qint32, rate);
        ScopedManualClock clock;
        FakeSerialPorts ports;
        FakeTinySA& fake = ports.addTinySA();
        fake.openable = openable;
        fake.acceptedRate = rate;
        auto port = std::make_shared<TinySAPort>(QStringLiteral("/dev/ttyACM0"));
        const auto opened = probeTask(port->open());
        QTRY_VERIFY(opened->done);
        QVERIFY(!*opened->value);
        QVERIFY(!fake.isOpen());
        // A command on it returns at once, without waiting for its deadline.
        const auto reply = probeTask(port->command(QStringLiteral("version"), 2.0));
        QTRY_VERIFY(reply->done);
        QCOMPARE(*reply->value, std::nullopt);
        QVERIFY(fake.written.isEmpty());
    }

    void commandsRunInCallOrderAndCloseWaits()
    {
        ScopedManualClock clock;
        FakeSerialPorts ports;
        FakeTinySA& fake = ports.addTinySA();
        fake.replies.insert(QStringLiteral("a"), QStringLiteral("A\r\n"));
        fake.replies.insert(QStringLiteral("b"), QStringLiteral("B\r\n"));
        auto port = std::make_shared<TinySAPort>(QStringLiteral("/dev/ttyACM0"));
        const auto opened = probeTask(port->open());
        const auto a = probeTask(port->command(QStringLiteral("a"), 2.0));
        const auto b = probeTask(port->command(QStringLiteral("b"), 2.0));
        port->closePort();
        const auto c = probeTask(port->command(QStringLiteral("c"), 2.0));
        QTRY_VERIFY(c->done);
        QVERIFY(*opened->value);
        QCOMPARE(*a->value, OptionalReply(QStringLiteral("A")));
        QCOMPARE(*b->value, OptionalReply(QStringLiteral("B")));
        QCOMPARE(*c->value, std::nullopt);
        QCOMPARE(fake.commands, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
        QCOMPARE(fake.closes, 1);
    }

    void thePortStaysOpenAfterAFailedCommand()
    {
        ScopedManualClock clock;
        FakeSerialPorts ports;
        FakeTinySA& fake = ports.addTinySA();
        fake.echo = false;
        auto port = std::make_shared<TinySAPort>(QStringLiteral("/dev/ttyACM0"));
        probeTask(port->open());
        const auto first = probeTask(port->command(QStringLiteral("version"), 1.0));
        QTRY_VERIFY((clock.clock.advance(100), first->done));
        QCOMPARE(*first->value, std::nullopt);
        // The device answers late, with its echo this time; the next command drains it first.
        fake.echo = true;
        fake.replies.insert(QStringLiteral("x"), QStringLiteral("late\r\n"));
        const auto stale = probeTask(port->command(QStringLiteral("x"), 1.0));
        QTRY_VERIFY(stale->done);
        QCOMPARE(*stale->value, OptionalReply(QStringLiteral("late")));
    }

    void candidatePorts_data()
    {
        QTest::addColumn<QHash<QString, QString>>("environment");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("listed in plain text order")
            << QHash<QString, QString>()
            << QStringList{QStringLiteral("/dev/ttyACM1101"), QStringLiteral("/dev/ttyACM2101")};
        QTest::newRow("empty override ignored")
            << QHash<QString, QString>{{QStringLiteral("TINYSA_PORT"), QString()}}
            << QStringList{QStringLiteral("/dev/ttyACM1101"), QStringLiteral("/dev/ttyACM2101")};
        QTest::newRow("override alone")
            << QHash<QString, QString>{{QStringLiteral("TINYSA_PORT"), QStringLiteral("/dev/none")}}
            << QStringList{QStringLiteral("/dev/none")};
    }
    void candidatePorts()
    {
        QFETCH(TinySAEnvironment, environment);
        TestProfile profile(environment);
        FakeSerialPorts ports;
        ports.names = {QStringLiteral("ttyACM2101"), QStringLiteral("ttyUSB0"), QStringLiteral("ttyACM1101"),
                       QStringLiteral("ttyS0"), QStringLiteral("cu.usbmodem1")};
        QTEST(TinySAPort::candidatePorts(), "expected");
    }
};

QTEST_MAIN(TestTinySAPort)
#include "tst_tinysaport.moc"
