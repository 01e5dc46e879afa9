#include "links/shure/axient/AXSimulator.h"
#include "links/shure/common/ShureSimulator.h"
#include "links/shure/sbc/SBCSimulator.h"
#include "links/shure/ulxd/ULXSimulator.h"
#include "support/ShureLineClient.h"
#include "support/SilentClients.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTest>

#include <sys/socket.h>

namespace {

using Frame = ShureSimFrames::Frame;

Frame command(const char* text)
{
    return Frame{QString::fromLatin1(text), false};
}

const Frame kOverlong{{}, true};

/// A simulated device of one family on a port the system picks.
std::unique_ptr<ShureSimulator> simulator(const QString& family)
{
    std::unique_ptr<ShureSimulator> sim;
    if (family == QLatin1String("AD4Q"))
        sim = std::make_unique<AXSimulator>();
    else if (family == QLatin1String("ULXD4Q"))
        sim = std::make_unique<ULXSimulator>();
    else
        sim = std::make_unique<SBCSimulator>();
    sim->setPortBase(0);
    return sim;
}

} // namespace

Q_DECLARE_METATYPE(QList<ShureSimFrames::Frame>)

/// What every simulated Shure device does with its clients: how their text
/// becomes commands, and that each command is answered.
class TestShureSimulator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A command still open past the bound is one malformed command: one
    // refusal, the rest of it up to its ">" dropped (a "<" in that rest
    // opens nothing); text outside a command is never answered.
    void framesOfAClient_data()
    {
        QTest::addColumn<QStringList>("pieces");
        QTest::addColumn<QList<Frame>>("frames");
        const QString open = u'<' + QString(20, u'x'); // past the bound of 16
        QTest::newRow("commands in one piece") << QStringList{"< GET 1 X >< GET 2 Y >"}
                                               << QList<Frame>{command(" GET 1 X "), command(" GET 2 Y ")};
        QTest::newRow("a command over pieces, text outside dropped")
            << QStringList{"noise < GET", " 1 X >tail"} << QList<Frame>{command(" GET 1 X ")};
        QTest::newRow("at the bound")
            << QStringList{u'<' + QString(15, u'y'), ">"} << QList<Frame>{Frame{QString(15, u'y'), false}};
        QTest::newRow("open past the bound")
            << QStringList{open, "yyy", "zz>< GET 1 X >"} << QList<Frame>{kOverlong, command(" GET 1 X ")};
        QTest::newRow("a \"<\" in the dropped rest")
            << QStringList{open, "< GET 1 X >< GET 2 Y >"} << QList<Frame>{kOverlong, command(" GET 2 Y ")};
        QTest::newRow("past the bound and ended in one piece")
            << QStringList{open + "><GET 1 X>"} << QList<Frame>{kOverlong, command("GET 1 X")};
        QTest::newRow("two overlong commands")
            << QStringList{open, ">", open, ">"} << QList<Frame>{kOverlong, kOverlong};
        QTest::newRow("text outside a command, however long")
            << QStringList{QString(40, u'x'), QString(40, u'x')} << QList<Frame>{};
    }
    void framesOfAClient()
    {
        QFETCH(QStringList, pieces);
        QFETCH(QList<Frame>, frames);
        ShureSimFrames reader(16);
        QList<Frame> got;
        for (const QString& piece : pieces)
            got += reader.take(piece);
        QCOMPARE(got, frames);
    }

    // The same over the wire, at the device's own bound.
    void overlongCommandIsRefusedOnce_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<QStringList>("replies");
        const QByteArray open = '<' + QByteArray(140'000, 'x');
        QTest::newRow("140 KB in one command") << open + '>' << QStringList{"REP ERR"};
        QTest::newRow("a command after it in the dropped rest")
            << open + "< GET 1 AUDIO_GAIN >" << QStringList{"REP ERR"};
        QTest::newRow("one more than the bound")
            << '<' + QByteArray(PSMLink::kBufferLimitChars, 'x') + '>' << QStringList{"REP ERR"};
        QTest::newRow("two of them") << open + '>' + open + '>' << QStringList{"REP ERR", "REP ERR"};
        QTest::newRow("140 KB outside a command") << QByteArray(140'000, 'x') << QStringList{};
    }
    void overlongCommandIsRefusedOnce()
    {
        QFETCH(QByteArray, sent);
        QFETCH(QStringList, replies);
        const std::unique_ptr<ShureSimulator> sim = simulator(QStringLiteral("AD4Q"));
        ShureLineClient client(sim->ensure(AXSimulator::kPrefix + u'1').value_or(0));
        QVERIFY(client.waitConnected());
        client.sendRaw(sent);
        client.send(QStringLiteral("GET 1 AUDIO_MUTE"));
        QVERIFY(client.waitFor(replies.size() + 1));
        QCOMPARE(client.messages(), replies + QStringList{"REP 1 AUDIO_MUTE OFF"});
    }

    // A client that closes its side right with its command still gets the
    // answer, round after round, from every family's simulated device.
    void halfClosingClientIsAnswered_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("host");
        QTest::newRow("AD4Q") << "AD4Q" << AXSimulator::kPrefix + u'1';
        QTest::newRow("ULXD4Q") << "ULXD4Q" << ULXSimulator::kPrefix + u'1';
        QTest::newRow("SBC charger") << "SBC" << SBCSimulator::kPrefix + u'1';
    }
    void halfClosingClientIsAnswered()
    {
        QFETCH(QString, family);
        QFETCH(QString, host);
        constexpr int kRounds = 40;
        const std::unique_ptr<ShureSimulator> sim = simulator(family);
        const std::optional<quint16> port = sim->ensure(host);
        QVERIFY(port);
        int answered = 0;
        for (int round = 0; round < kRounds; ++round) {
            QTcpSocket client;
            client.connectToHost(QHostAddress::LocalHost, *port);
            QVERIFY(client.waitForConnected(5000));
            client.write("< GET MODEL >\r\n");
            QVERIFY(client.flush());
            // The end of the stream goes out right behind the command.
            QCOMPARE(::shutdown(int(client.socketDescriptor()), SHUT_WR), 0);
            QTRY_COMPARE_WITH_TIMEOUT(client.state(), QAbstractSocket::UnconnectedState, 5000);
            answered += client.readAll().startsWith("< REP MODEL ") ? 1 : 0;
        }
        QCOMPARE(answered, kRounds);
        QTRY_COMPARE(sim->device(host)->clientCount(), 0);
    }

    // A change told to every client while a crowd of them resets: each
    // write to a reset client fails inside the walk over the clients, and
    // that client leaves then. The device goes on, and the one who asked
    // hears the change, round after round.
    void crowdResetsWhileAChangeGoesToAll_data() { halfClosingClientIsAnswered_data(); }
    void crowdResetsWhileAChangeGoesToAll()
    {
        QFETCH(QString, family);
        QFETCH(QString, host);
        constexpr int kRounds = 20;
        constexpr int kCrowd = 40;
        const std::unique_ptr<ShureSimulator> sim = simulator(family);
        ShureLineClient asker(sim->ensure(host).value_or(0));
        QVERIFY(asker.waitConnected());
        for (int round = 0; round < kRounds; ++round) {
            SilentClients crowd(sim->device(host)->port(), kCrowd);
            QVERIFY(crowd.connected());
            QVERIFY(crowd.send(QByteArray("< GET 0 ALL >").repeated(5)));
            QVERIFY(crowd.waitAnswered());
            QCOMPARE(sim->device(host)->clientCount(), kCrowd + 1);
            const qsizetype heard = asker.messages().size();
            const QString name = QStringLiteral("Crash%1").arg(round);
            asker.send(QStringLiteral("SET DEVICE_ID {%1}").arg(name));
            QVERIFY(asker.flush());
            crowd.reset();
            // The echo, among what the device reports meanwhile on its own
            // (the charger's batteries do).
            const auto echoed = [&asker, heard, &name] {
                for (const QString& message : asker.since(heard))
                    if (message.startsWith(QStringLiteral("REP DEVICE_ID {") + name))
                        return true;
                return false;
            };
            QTRY_VERIFY2(echoed(), qPrintable(asker.since(heard).join(u'|')));
            QTRY_COMPARE(sim->device(host)->clientCount(), 1);
        }
    }

    // A client that asks and never reads is cut off once the answers it
    // left waiting pass the bound, well before all it asked for; the
    // device goes on serving the others.
    void clientThatNeverReadsIsCutOff()
    {
        const QString host = AXSimulator::kPrefix + u'1';
        const std::unique_ptr<ShureSimulator> sim = simulator(QStringLiteral("AD4Q"));
        ShureLineClient reader(sim->ensure(host).value_or(0));
        QVERIFY(reader.waitConnected());
        SilentClients silent(sim->device(host)->port(), 1);
        QVERIFY(silent.connected());
        // Some 100 MB of answers: over twenty times the bound.
        silent.send(QByteArray("< GET 0 ALL >").repeated(30'000));
        QVERIFY(silent.waitEnded());
        QTRY_COMPARE(sim->device(host)->clientCount(), 1);
        reader.send(QStringLiteral("GET 1 AUDIO_MUTE"));
        QVERIFY(reader.waitFor(1));
        QCOMPARE(reader.messages(), QStringList{"REP 1 AUDIO_MUTE OFF"});
    }
};

QTEST_GUILESS_MAIN(TestShureSimulator)
#include "tst_shuresimulator.moc"
