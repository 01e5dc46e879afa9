#include "links/shure/axient/AXSimulator.h"
#include "links/shure/common/ShureSimClient.h"
#include "links/shure/common/ShureSimulator.h"
#include "links/shure/sbc/SBCSimulator.h"
#include "links/shure/ulxd/ULXSimulator.h"
#include "support/LoopbackQuiet.h"
#include "support/ManualClock.h"
#include "support/RawLineClient.h"
#include "support/ShureLineClient.h"
#include "support/SilentClients.h"

#include <QDir>
#include <QFile>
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

/// The names of this process's threads.
QStringList threadNames()
{
    QStringList names;
    for (const QString& task :
         QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(task));
        if (comm.open(QIODevice::ReadOnly))
            names.append(QString::fromUtf8(comm.readAll()).trimmed());
    }
    return names;
}

/// The most the kernel gives one TCP socket of this kind (tcp_wmem,
/// tcp_rmem) as it grows its buffer.
qint64 kernelBufferMax(const char* kind)
{
    QFile file(QStringLiteral("/proc/sys/net/ipv4/") + QLatin1String(kind));
    if (!file.open(QIODevice::ReadOnly))
        return 64 * 1024 * 1024; // unknown: more than any default
    return QString::fromLatin1(file.readAll()).split(u'\t').value(2).trimmed().toLongLong();
}

/// Waits for the condition while time on the clock moves on, a second at a
/// time: what only a stall of many seconds brings about.
bool waitAdvancing(ManualClock& clock, const std::function<bool()>& done, int timeoutMs = 30000)
{
    return QTest::qWaitFor(
        [&] {
            if (done())
                return true;
            clock.advance(1000);
            return false;
        },
        timeoutMs);
}

/// The bytes "GET 0 ALL" is answered with on the port: the most one answer
/// takes a turn past its bound. -1 when it did not come.
qint64 answerToAllBytes(quint16 port)
{
    RawLineClient once(port);
    if (!once.send("< GET 0 ALL >"))
        return -1;
    once.halfClose();
    return once.readToEnd() ? once.received().size() : -1;
}

/// What the turns of the host's clients held, against their bounds: each
/// answered no more than the bound and the one answer that crossed it, and
/// read its client's input once at most; empty when they kept to them.
QString turnFaults(ShureSimulator& sim, const QString& host, qint64 answerBytes)
{
    const ShureSimDevice::TurnPeak peak = sim.withDevice(
        host, [](ShureSimDevice* d) { return d ? d->turnPeak() : ShureSimDevice::TurnPeak{}; });
    QStringList faults;
    if (peak.replyBytes > ShureSimDevice::kTurnReplyBytes + answerBytes)
        faults << QStringLiteral("a turn answered %1 bytes, %2 allowed")
                      .arg(peak.replyBytes)
                      .arg(ShureSimDevice::kTurnReplyBytes + answerBytes);
    if (peak.reads != 1)
        faults << QStringLiteral("a turn read its client %1 times").arg(peak.reads);
    return faults.join(QStringLiteral("; "));
}

} // namespace

Q_DECLARE_METATYPE(QList<ShureSimFrames::Frame>)

/// What every simulated Shure device does with its clients: how their text
/// becomes commands, and that each command is answered.
class TestShureSimulator : public QObject
{
    Q_OBJECT

    /// Only against a hang: far above what a loaded machine needs.
    static constexpr int kHangGuardMs = TestRegistry::kHangGuardMs;

    /// Made before each test's simulator and gone after it.
    std::unique_ptr<ScopedManualClock> m_clock;

    [[nodiscard]] ManualClock& clock() { return m_clock->clock; }

private Q_SLOTS:
    void init() { m_clock = std::make_unique<ScopedManualClock>(); }
    void cleanup() { m_clock.reset(); }

    void families_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("host");
        QTest::newRow("AD4Q") << "AD4Q" << AXSimulator::kPrefix + u'1';
        QTest::newRow("ULXD4Q") << "ULXD4Q" << ULXSimulator::kPrefix + u'1';
        QTest::newRow("SBC charger") << "SBC" << SBCSimulator::kPrefix + u'1';
    }

    // A simulated device answers while the thread that started it (the
    // window's, in the application) never returns to its event loop: the
    // family's devices run on a thread of the family's own.
    void devicesRunOnTheFamilysThread_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("thread");
        QTest::newRow("AD4Q") << "AD4Q" << AXSimulator::kPrefix + u'1' << "axient.sim";
        QTest::newRow("ULXD4Q") << "ULXD4Q" << ULXSimulator::kPrefix + u'1' << "ulxd.sim";
        QTest::newRow("SBC charger") << "SBC" << SBCSimulator::kPrefix + u'1' << "sbc.sim";
    }
    void devicesRunOnTheFamilysThread()
    {
        QFETCH(QString, family);
        QFETCH(QString, host);
        QFETCH(QString, thread);
        const std::unique_ptr<ShureSimulator> sim = simulator(family);
        QVERIFY(threadNames().contains(thread));
        // Listening once ensure() returns.
        RawLineClient client(sim->ensure(host).value_or(0));
        QVERIFY(client.connected());
        const QByteArray ask("< GET MODEL >");
        QCOMPARE(client.sendWhatFits(ask), ask.size());
        QVERIFY(client.waitForMessage());
        QVERIFY2(client.messages().value(0).startsWith(QStringLiteral("REP MODEL {")),
                 client.received().constData());
        // Its work reaches it in order: a stop, then a fresh start.
        QVERIFY(sim->withDevice(host, [](const ShureSimDevice* d) { return d && d->clientCount() == 1; }));
        sim->stop(host);
        QVERIFY(!sim->running(host));
        QVERIFY(sim->ensure(host));
        QCOMPARE(sim->clientCount(host), 0);
    }

    // One client writes far more commands at once than the device answers
    // in a while, and reads everything it gets: another client's question
    // is answered before the flood's next few turns, round after round.
    // Only this thread reads the flood, so the device runs ahead of it by
    // no more than the bound and the kernel's buffers, however slowly
    // this thread is served.
    void floodingClientStallsNoOther_data() { families_data(); }
    void floodingClientStallsNoOther()
    {
        QFETCH(QString, family);
        QFETCH(QString, host);
        const std::unique_ptr<ShureSimulator> sim = simulator(family);
        const quint16 port = sim->ensure(host).value_or(0);
        const qint64 answer = answerToAllBytes(port);
        QVERIFY(answer > 0);
        RawLineClient flood(port);
        QVERIFY(flood.connected());
        const qint64 floodKernelBytes = flood.holdReceiveBuffer(64 * 1024);
        // 1.3 MB of commands (over 300 MB of answers): what the kernel takes
        // of them now is plenty.
        const QByteArray commands = QByteArray("< GET 0 ALL >").repeated(100'000);
        QVERIFY(flood.sendWhatFits(commands) > 64 * 1024);
        ShureLineClient asker(port);
        QVERIFY(asker.waitConnected());
        // What may be on its way to the flood before the asker's turn: what
        // waits for it at the device, what the kernel holds on both sides,
        // and a few turns more.
        const qint64 ahead = ShureSimClient::kUnsentBytesLimit + 4 * ShureSimDevice::kTurnReplyBytes +
                             kernelBufferMax("tcp_wmem") + floodKernelBytes;
        for (int round = 1; round <= 3; ++round) {
            asker.send(QStringLiteral("GET MODEL"));
            QVERIFY(asker.flush());
            qint64 floodRead = 0;
            const bool answered = QTest::qWaitFor(
                [&] {
                    floodRead += flood.readAvailable(64 * 1024);
                    return asker.messages().size() >= round;
                },
                kHangGuardMs);
            QVERIFY2(answered, qPrintable(QStringLiteral("round %1").arg(round)));
            QVERIFY2(floodRead <= ahead,
                     qPrintable(QStringLiteral("round %1: %2 bytes of the flood first, %3 allowed")
                                    .arg(round)
                                    .arg(floodRead)
                                    .arg(ahead)));
            QVERIFY(asker.messages().last().startsWith(QStringLiteral("REP MODEL {")));
        }
        const QString turns = turnFaults(*sim, host, answer);
        QVERIFY2(turns.isEmpty(), qPrintable(turns));
    }

    // A call from this thread (the window's, in the application) waits for
    // one client's turn at most, however many clients keep the device
    // busy: the thread takes its work between their turns. Devices started
    // meanwhile listen when the call returns.
    void callWaitsOneTurnBehindAFlood_data() { families_data(); }
    void callWaitsOneTurnBehindAFlood()
    {
        QFETCH(QString, family);
        QFETCH(QString, host);
        constexpr int kFlooding = 50;
        const std::unique_ptr<ShureSimulator> sim = simulator(family);
        const quint16 port = sim->ensure(host).value_or(0);
        const qint64 answer = answerToAllBytes(port);
        QVERIFY(answer > 0);
        std::vector<std::unique_ptr<RawLineClient>> flood;
        const QByteArray commands = QByteArray("< GET 0 ALL >").repeated(20'000);
        for (int i = 0; i < kFlooding; ++i) {
            flood.push_back(std::make_unique<RawLineClient>(port));
            QVERIFY(flood.back()->connected());
            flood.back()->drainOnThread();
            QVERIFY(flood.back()->sendWhatFits(commands) > 0);
        }
        const auto allAnswered = [&flood](const std::vector<qint64>& since) {
            for (std::size_t i = 0; i < flood.size(); ++i)
                if (flood[i]->drainedBytes() <= since[i])
                    return false;
            return true;
        };
        QVERIFY(
            QTest::qWaitFor([&] { return allAnswered(std::vector<qint64>(kFlooding, 0)); }, kHangGuardMs));
        const qint64 turnsBefore = sim->turns();
        for (int n = 2; n <= 11; ++n) {
            const QString other = sim->prefix() + QString::number(n);
            const std::optional<quint16> started = sim->ensure(other);
            QVERIFY(started);
            RawLineClient probe(*started);
            QVERIFY(probe.connected());
            QVERIFY(sim->ensure(host));
        }
        QVERIFY2(sim->longestCallWait() <= 1, qPrintable(QString::number(sim->longestCallWait())));
        // One turn is little work: the call waited for no more.
        const QString turns = turnFaults(*sim, host, answer);
        QVERIFY2(turns.isEmpty(), qPrintable(turns));
        // The flood went on all the while, and still does.
        QVERIFY(sim->turns() > turnsBefore);
        std::vector<qint64> drained;
        for (const auto& client : flood)
            drained.push_back(client->drainedBytes());
        QVERIFY(QTest::qWaitFor([&] { return allAnswered(drained); }, kHangGuardMs));
    }

    // 50 000 flashes in one write: each is answered "ON" at once, and 3 s
    // later every client hears each "OFF", all through one timer of the
    // device's; channel flashes alike.
    void flashStormWaitsOnOneTimer_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("receiver") << "SET FLASH ON"
                                  << "REP ";
        QTest::newRow("channel") << "SET 2 FLASH ON"
                                 << "REP 2 ";
    }
    void flashStormWaitsOnOneTimer()
    {
        QFETCH(QString, command);
        QFETCH(QString, prefix);
        constexpr int kFlashes = 50'000;
        const QString host = AXSimulator::kPrefix + u'1';
        const std::unique_ptr<ShureSimulator> sim = simulator(QStringLiteral("AD4Q"));
        const quint16 port = sim->ensure(host).value_or(0);
        RawLineClient flasher(port);
        RawLineClient other(port);
        QTRY_COMPARE(sim->clientCount(host), 2);
        QVERIFY(flasher.send(QStringLiteral("< %1 >").arg(command).toUtf8().repeated(kFlashes)));
        const auto heard = [](RawLineClient& client, qsizetype count) {
            return QTest::qWaitFor(
                [&] {
                    client.readAvailable();
                    return client.messageCount() >= count;
                },
                kHangGuardMs);
        };
        QVERIFY(heard(flasher, kFlashes));
        QCOMPARE(clock().activeTimerCount(), 1);
        clock().advance(AXSimulator::kFlashMs - 1);
        QVERIFY(LoopbackQuiet::settle());
        QCOMPARE(other.readAvailable(), 0);
        clock().advance(1);
        QVERIFY(heard(flasher, 2 * kFlashes));
        QVERIFY(heard(other, kFlashes));
        const QStringList off = other.messages();
        QCOMPARE(off.size(), kFlashes);
        QCOMPARE(off.count(prefix + QStringLiteral("FLASH OFF")), kFlashes);
        QCOMPARE(flasher.messages().mid(kFlashes), off);
        QCOMPARE(flasher.messages().count(prefix + QStringLiteral("FLASH ON")), kFlashes);
        QCOMPARE(clock().activeTimerCount(), 0);
    }

    // A client that takes what it is sent, however late or slowly, is never
    // cut off, also when the changes another client floods the device with
    // would leave far more than the bound waiting for it: past the bound
    // it misses them, and once it took its backlog while seconds pass on
    // the clock it hears what is told to all again.
    void readingClientIsNeverCutOff_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QByteArray>("change");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("readBytes");
        // Over 10 MB told to every client each.
        QTest::newRow("AD4Q renamed")
            << "AD4Q" << QByteArray("< SET DEVICE_ID {Flood} >") << 200'000 << 16 * 1024;
        QTest::newRow("charger storage mode")
            << "SBC" << QByteArray("< SET STORAGE_MODE TOGGLE >") << 20'000 << 16 * 1024;
        // A reader's kernel reopens its shut window only once a segment's
        // worth is free (64 KiB on loopback, far more in a buffer the kernel
        // grew): reading 4 KiB a second, it acknowledges nothing for longer
        // than a stall may last, and still reads all the while.
        QTest::newRow("charger storage mode, 4 KiB a second")
            << "SBC" << QByteArray("< SET STORAGE_MODE TOGGLE >") << 20'000 << 4 * 1024;
    }
    void readingClientIsNeverCutOff()
    {
        QFETCH(QString, family);
        QFETCH(QByteArray, change);
        QFETCH(int, count);
        QFETCH(int, readBytes);
        const QString host =
            family == QLatin1String("AD4Q") ? AXSimulator::kPrefix + u'1' : SBCSimulator::kPrefix + u'1';
        const std::unique_ptr<ShureSimulator> sim = simulator(family);
        const quint16 port = sim->ensure(host).value_or(0);
        RawLineClient reader(port);
        RawLineClient writer(port);
        QTRY_COMPARE(sim->clientCount(host), 2);
        writer.drainOnThread();
        QVERIFY(writer.send(change.repeated(count)));
        // The reader takes nothing until the writer heard every change (the
        // last one is its last message while the clock stands), then reads a
        // little at a time while the seconds pass (the charger's batteries
        // report meanwhile), until it is back within the bound; then it is
        // told the next change.
        const qint64 echoes = change.contains("STORAGE_MODE") ? 17 : 1;
        QTRY_COMPARE_WITH_TIMEOUT(writer.drainedMessages(), count * echoes, kHangGuardMs);
        const bool readOn = QTest::qWaitFor(
            [&] {
                reader.readAvailable(readBytes);
                clock().advance(1000);
                // Within the bound again: counted among those told.
                return reader.ending() != RawLineClient::Ending::open ||
                       (clock().monotonicMs() > 2 * ShureSimClient::kStallMs && sim->clientCount(host) == 2);
            },
            kHangGuardMs);
        QVERIFY(readOn);
        QCOMPARE(reader.ending(), RawLineClient::Ending::open);
        QVERIFY(writer.send("< SET DEVICE_ID {Last} >"));
        const bool heard = QTest::qWaitFor(
            [&] {
                reader.readAvailable();
                return reader.ending() != RawLineClient::Ending::open ||
                       reader.received().contains("REP DEVICE_ID {Last");
            },
            kHangGuardMs);
        QVERIFY(heard);
        QCOMPARE(reader.ending(), RawLineClient::Ending::open);
    }

    // Clients that never read, beside one that keeps changing what all
    // hear and reads its echoes: what waits for each of them at the device
    // stays within the bound however much is told (with no bound it grows
    // with every change, here to far more than all the bounds together),
    // the writer hears every change, and only it is counted among those
    // told.
    void silentClientsStayBounded_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QByteArray>("change");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("echoes");
        // Some 15 MB told to each: far more than the kernel holds for one.
        QTest::newRow("AD4Q renamed") << "AD4Q" << QByteArray("< SET DEVICE_ID {Flood} >") << 300'000 << 1;
        QTest::newRow("charger storage mode")
            << "SBC" << QByteArray("< SET STORAGE_MODE TOGGLE >") << 30'000 << 17;
    }
    void silentClientsStayBounded()
    {
        QFETCH(QString, family);
        QFETCH(QByteArray, change);
        QFETCH(int, count);
        QFETCH(int, echoes);
        constexpr int kSilent = 20;
        const QString host =
            family == QLatin1String("AD4Q") ? AXSimulator::kPrefix + u'1' : SBCSimulator::kPrefix + u'1';
        const std::unique_ptr<ShureSimulator> sim = simulator(family);
        const quint16 port = sim->ensure(host).value_or(0);
        SilentClients silent(port, kSilent);
        QVERIFY(silent.connected());
        RawLineClient writer(port);
        QTRY_COMPARE_WITH_TIMEOUT(sim->clientCount(host), kSilent + 1, kHangGuardMs);
        writer.drainOnThread();
        QVERIFY(writer.send(change.repeated(count)));
        QTRY_COMPARE_WITH_TIMEOUT(writer.drainedMessages(), qint64(count) * echoes, kHangGuardMs);
        const qint64 queued = sim->withDevice(host, [](const ShureSimDevice* d) { return d->queuedBytes(); });
        const qint64 bound =
            (kSilent + 1) * (ShureSimClient::kUnsentBytesLimit + ShureSimDevice::kTurnReplyBytes);
        QVERIFY2(queued <= bound,
                 qPrintable(QStringLiteral("%1 bytes queued, %2 allowed").arg(queued).arg(bound)));
        QCOMPARE(sim->clientCount(host), 1);
        QVERIFY(silent.waitAnswered()); // each was told what fitted
    }

    // A client that closes its side after asking for more than the kernel
    // holds, and reads only later, gets every answer to what it asked, then
    // an orderly close.
    void halfClosedClientGetsEveryAnswer_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("asks");
        QTest::addColumn<int>("answersEach");
        QTest::addColumn<int>("readAfterMs");
        const struct
        {
            const char* family;
            QString host;
            int asks;
            int answersEach;
        } families[] = {{"AD4Q", AXSimulator::kPrefix + u'1', 1500, 120},
                        {"ULXD4Q", ULXSimulator::kPrefix + u'1', 2000, 85},
                        {"SBC", SBCSimulator::kPrefix + u'1', 2000, 104}};
        for (const auto& f : families) {
            for (const int asks : {1, f.asks}) {
                for (const int after : {0, 500}) {
                    QTest::addRow("%s, %d asks, read after %d ms", f.family, asks, after)
                        << f.family << f.host << asks << f.answersEach << after;
                }
            }
        }
    }
    void halfClosedClientGetsEveryAnswer()
    {
        QFETCH(QString, family);
        QFETCH(QString, host);
        QFETCH(int, asks);
        QFETCH(int, answersEach);
        QFETCH(int, readAfterMs);
        const std::unique_ptr<ShureSimulator> sim = simulator(family);
        RawLineClient client(sim->ensure(host).value_or(0));
        QVERIFY(client.connected());
        QVERIFY(client.send(QByteArray("< GET 0 ALL >").repeated(asks)));
        client.halfClose();
        QTest::qWait(readAfterMs);
        QVERIFY(client.readToEnd());
        QCOMPARE(client.ending(), RawLineClient::Ending::closed);
        QCOMPARE(client.messageCount(), qsizetype(asks) * answersEach);
        QTRY_COMPARE(sim->clientCount(host), 0);
    }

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
    void halfClosingClientIsAnswered_data() { families_data(); }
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
            QVERIFY(client.waitForConnected(TestRegistry::kTryGuardMs));
            client.write("< GET MODEL >\r\n");
            QVERIFY(client.flush());
            // The end of the stream goes out right behind the command.
            QCOMPARE(::shutdown(int(client.socketDescriptor()), SHUT_WR), 0);
            QTRY_COMPARE(client.state(), QAbstractSocket::UnconnectedState);
            answered += client.readAll().startsWith("< REP MODEL ") ? 1 : 0;
        }
        QCOMPARE(answered, kRounds);
        QTRY_COMPARE(sim->clientCount(host), 0);
    }

    // A change told to every client while a crowd of them resets: each
    // write to a reset client fails inside the walk over the clients, and
    // that client leaves then. The device goes on, and the one who asked
    // hears the change, round after round.
    void crowdResetsWhileAChangeGoesToAll_data() { families_data(); }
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
            SilentClients crowd(*sim->portOf(host), kCrowd);
            QVERIFY(crowd.connected());
            QVERIFY(crowd.send(QByteArray("< GET 0 ALL >").repeated(5)));
            QVERIFY(crowd.waitAnswered());
            QCOMPARE(sim->clientCount(host), kCrowd + 1);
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
            QTRY_COMPARE(sim->clientCount(host), 1);
        }
    }

    // A client that asks and never reads is cut off once the answers it
    // left waiting pass the bound and it has taken none of them for 10 s on
    // the clock, well before all it asked for; the device goes on serving
    // the others.
    void clientThatNeverReadsIsCutOff()
    {
        const QString host = AXSimulator::kPrefix + u'1';
        const std::unique_ptr<ShureSimulator> sim = simulator(QStringLiteral("AD4Q"));
        ShureLineClient reader(sim->ensure(host).value_or(0));
        QVERIFY(reader.waitConnected());
        SilentClients silent(*sim->portOf(host), 1);
        QVERIFY(silent.connected());
        // Some 10 MB of answers: over twice the bound, beyond what the kernel holds.
        QVERIFY(silent.send(QByteArray("< GET 0 ALL >").repeated(3000)));
        QVERIFY(silent.waitAnswered());
        QVERIFY(waitAdvancing(clock(), [&silent] { return silent.waitEnded(0); }));
        QVERIFY(clock().monotonicMs() >= ShureSimClient::kStallMs);
        QTRY_COMPARE(sim->clientCount(host), 1);
        reader.send(QStringLiteral("GET 1 AUDIO_MUTE"));
        QVERIFY(reader.waitFor(1));
        QCOMPARE(reader.messages(), QStringList{"REP 1 AUDIO_MUTE OFF"});
    }
};

QTEST_GUILESS_MAIN(TestShureSimulator)
#include "tst_shuresimulator.moc"
