/*
 * Runs the Shure text link inside a DeviceLink against a fake device on loopback and checks what
 * its owner gets to see. Control goes from start() through the ready signal to send(), and the
 * answers come back as received signals, one message each, until a dropped signal or stop() ends
 * the attempt. A Recorder notes these signals in order, and the tests wait on it by running the
 * event loop. Timeouts and meter streams run on a manual clock, so they need no real waiting. The
 * language setting and the traffic counters are shared by the whole process and are set up again
 * around each test.
 */
#include "fakes/FakeShureDevice.h"
#include "foundation/net/NetworkStats.h"
#include "links/family/kit/DeviceLink.h"
#include "links/shure/common/PSMCommand.h"
#include "links/shure/common/PSMLink.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/LoopbackQuiet.h"
#include "support/ManualClock.h"
#include "support/RefusingPort.h"
#include "support/TestProfile.h"

#include <QTcpServer>
#include <QTest>
#include <QTimer>

namespace {

// Also the key under which NetworkStats counts the link's bytes, so the totals are looked up with
// the same text.
const QString kTarget = QStringLiteral("PSM 1000");
/// Everything a link reported, in order, with the attempt it came from.
struct Recorder
{
    struct State
    {
        quint64 generation;
        bool ready;
        QString error;
    };
    QList<State> states;
    QList<QStringList> batches;
    // Runs parallel to batches: entry i is the generation in which batch i arrived. Both lists
    // must grow together.
    QList<quint64> batchGenerations;

    [[nodiscard]] QList<State> failures() const
    {
        QList<State> out;
        for (const auto& s : states)
            if (!s.ready)
                out.append(s);
        return out;
    }
    [[nodiscard]] QStringList lines() const
    {
        QStringList out;
        for (const auto& b : batches)
            out += b;
        return out;
    }
    // Looks at the last state only, so a link that was ready and then dropped no longer counts as
    // ready.
    [[nodiscard]] bool isReady() const { return !states.isEmpty() && states.last().ready; }
};

/// The line transport as a family uses it: inside a DeviceLink that tries
/// once (no tick runs here), each message a batch of its own.
std::unique_ptr<DeviceLink> makeLink(Recorder& rec, const QString& host, quint16 port)
{
    // The factory runs when the DeviceLink opens an attempt, after this function has returned, so
    // it holds host and port by value.
    auto link = std::make_unique<DeviceLink>(
        LinkTimings{}, [host, port] { return std::make_unique<PSMLink>(host, port, kTarget); });
    // The lambdas need a pointer that stays good when the unique_ptr is moved out to the caller.
    // With the link itself as context, the connections end with it. They hold the Recorder by
    // reference, so a test declares its Recorder before the link and the link is destroyed first.
    DeviceLink* raw = link.get();
    QObject::connect(raw, &DeviceLink::ready, raw, [&rec, raw] {
        rec.states.append({raw->generation(), true, QString()});
    });
    QObject::connect(raw, &DeviceLink::dropped, raw,
                     [&rec, raw](DeviceLink::DropReason, const QString& error) {
                         rec.states.append({raw->generation(), false, error});
                     });
    QObject::connect(raw, &DeviceLink::received, raw, [&rec, raw](const QByteArray& bytes) {
        rec.batches.append(QStringList{QString::fromUtf8(bytes)});
        rec.batchGenerations.append(raw->generation());
    });
    return link;
}

// The failure texts follow this setting. init() puts it back to "en" before each test and each
// data row, so a test that changes it needs no undo.
void setLanguage(const char* language)
{
    UserDefaults::standard().set(QStringLiteral("language"), QString::fromLatin1(language));
}

/// The bytes of a literal, NULs inside it included.
template<qsizetype N> QByteArray psmRawBytes(const char (&text)[N])
{
    // N counts the literal's closing NUL, which is left out. The size has to be given: from a bare
    // pointer, QByteArray would stop at the first NUL inside the text.
    return QByteArray(text, N - 1);
}

/// A port on 127.0.0.1 that nothing listens on.
quint16 closedPort()
{
    // Static, so the object that supplies the port lives until the program ends, not just until
    // this call returns.
    static const RefusingPort refusing;
    return refusing.port();
}

} // namespace

class TestPSMLink : public QObject
{
    Q_OBJECT

    /// Only against a hang: far above what a loaded machine needs.
    static constexpr int kHangGuardMs = TestRegistry::kHangGuardMs;
private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        setLanguage("en");
    }
    void cleanup()
    {
        // The counters are one shared object. Without the reset, the bytes of one test would be
        // added to the exact totals the next one compares.
        SharedInstance<NetworkStats>::reset();
        m_profile.reset();
    }

    void getIsAnsweredAndCounted()
    {
        FakeShureDevice device;
        Recorder rec;
        auto link = makeLink(rec, device.host(), device.port());
        link->start();
        QTRY_VERIFY(rec.isReady());
        QCOMPARE(rec.states.size(), 1);
        QCOMPARE(rec.states.first().generation, quint64(1));

        const QString request = PSMCommand::request(PSMCommand::get(1, QStringLiteral("FREQUENCY"))) +
                                PSMCommand::request(PSMCommand::get(QStringLiteral("DEVICE_NAME")));
        QVERIFY(link->send(request.toUtf8()));
        QTRY_COMPARE(rec.lines().size(), 2);
        // The fake records what stands between the angle brackets, blanks included. Two requests
        // written in one send() are still two commands.
        QCOMPARE(device.commands(), (QStringList{" GET 1 FREQUENCY ", " GET DEVICE_NAME "}));
        QCOMPARE(rec.lines(), (QStringList{" REP 1 FREQUENCY 518000 ", " REP DEVICE_NAME {P10T Fake} "}));
        for (quint64 gen : rec.batchGenerations)
            QCOMPARE(gen, quint64(1));

        const auto totals = NetworkStats::shared().totals(kTarget);
        // The counts are of raw bytes, framing included: each request has 19 characters and a
        // two-byte line end, 42 in all. The two answers make 26 + 31 = 57.
        QCOMPARE(totals.sent, request.toUtf8().size());
        QCOMPARE(totals.received,
                 QByteArray("< REP 1 FREQUENCY 518000 >< REP DEVICE_NAME {P10T Fake} >").size());
    }

    void messagesSplitAcrossReads()
    {
        FakeShureDevice device;
        Recorder rec;
        auto link = makeLink(rec, device.host(), device.port());
        link->start();
        QTRY_COMPARE(device.connectionCount(), 1);
        QTRY_VERIFY(rec.isReady());

        // "junk" and the line end between messages vanish, the complete message is delivered, and
        // "< REP 1 FREQ" waits in the link until the next read finishes it.
        device.sendRaw("junk< REP 1 CHAN_NAME {A} >\r\n< REP 1 FREQ");
        QTRY_COMPARE(rec.batches.size(), 1);
        QCOMPARE(rec.batches[0], QStringList{" REP 1 CHAN_NAME {A} "});
        device.sendRaw("UENCY 518000 >");
        QTRY_COMPARE(rec.batches.size(), 2);
        QCOMPARE(rec.batches[1], QStringList{" REP 1 FREQUENCY 518000 "});

        // A letter whose bytes arrive in two reads stays one letter.
        const QByteArray name = QStringLiteral("< REP 1 CHAN_NAME {Äänepult} >").toUtf8();
        const qsizetype cut = name.indexOf('{') + 2; // inside the two bytes of "Ä"
        device.sendRaw(name.left(cut));
        // Gives the link time to read the first part. Sent back to back, both parts could arrive
        // in one read and the split letter would not be tested.
        QVERIFY(LoopbackQuiet::settle());
        device.sendRaw(name.mid(cut));
        QTRY_COMPARE(rec.batches.size(), 3);
        QCOMPARE(rec.batches[2], QStringList{QStringLiteral(" REP 1 CHAN_NAME {Äänepult} ")});
        QVERIFY(rec.failures().isEmpty());
    }

    // Every Shure family's names come through this link: none keeps a NUL
    // or another control character, whatever the device sent.
    void namesArriveWithoutControlCharacters_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<QString>("message");
        // "\0" is an octal escape and "\x1b" a hexadecimal one, and both take in any fitting
        // digits that follow. Here the "x" and the blank end them; keep that in mind when changing
        // the text.
        QTest::newRow("Axient Digital channel name")
            << psmRawBytes("< REP 1 CHAN_NAME {Vo\0x\x1b 1} >") << " REP 1 CHAN_NAME {Vox 1} ";
        QTest::newRow("ULX-D device id")
            << psmRawBytes("< REP DEVICE_ID {Rack\0\0A} >") << " REP DEVICE_ID {RackA} ";
        QTest::newRow("PSM 1000 device name")
            << psmRawBytes("< REP DEVICE_NAME {P10T\r\n\x7f} >") << " REP DEVICE_NAME {P10T} ";
        // U+0085 takes two bytes in UTF-8 (C2 85), so it can only be recognised after decoding,
        // not by looking at single bytes.
        QTest::newRow("charger name, C1 control")
            << QStringLiteral("< REP DEVICE_NAME {SBC\u0085\u0000 220} >").toUtf8()
            << " REP DEVICE_NAME {SBC 220} ";
    }
    void namesArriveWithoutControlCharacters()
    {
        QFETCH(QByteArray, sent);
        FakeShureDevice device;
        Recorder rec;
        auto link = makeLink(rec, device.host(), device.port());
        link->start();
        QTRY_VERIFY(rec.isReady());
        device.sendRaw(sent);
        QTRY_COMPARE(rec.lines().size(), 1);
        QTEST(rec.lines().first(), "message");
    }

    void unfinishedMessageIsBounded()
    {
        FakeShureDevice device;
        Recorder rec;
        auto link = makeLink(rec, device.host(), device.port());
        link->start();
        QTRY_COMPARE(device.connectionCount(), 1);
        QTRY_VERIFY(rec.isReady());

        // A "<" followed by more than 64 K characters and no ">": dropped, so
        // the ">" that finally comes closes nothing.
        device.sendRaw("< REP 1 CHAN_NAME " + QByteArray(70000, 'x'));
        // The oversized start has to be read, and dropped, before the rest is sent, so that the
        // ">" arrives on its own.
        QVERIFY(LoopbackQuiet::settle());
        device.sendRaw("> < REP 1 RF_MUTE ON >");
        QTRY_COMPARE(rec.lines().size(), 1);
        QCOMPARE(rec.lines(), QStringList{" REP 1 RF_MUTE ON "});

        // Complete messages of a long burst are kept, however long it is.
        QByteArray burst;
        // Each message is far below the limit but together they come to 190,890 characters, so a
        // limit applied to all text received, not just to the unfinished part, would lose some.
        for (int i = 0; i < 6000; ++i)
            burst += "< SAMPLE 1 AUDIO_IN_LVL_L " + QByteArray::number(i) + " >";
        QVERIFY(burst.size() > 2 * PSMLink::kBufferLimitChars);
        device.sendRaw(burst);
        // The 6000 samples and the RF_MUTE message from before.
        QTRY_COMPARE(rec.lines().size(), 6001);
        QCOMPARE(rec.lines().last(), QStringLiteral(" SAMPLE 1 AUDIO_IN_LVL_L 5999 "));
    }

    // A flood of messages reaches its owner one read of them per turn of
    // the event loop, also while more of it keeps arriving, piece after
    // piece (each telling the socket has more): whatever else the thread
    // serves runs between, and every message arrives in order.
    void floodArrivesOneReadATurn()
    {
        FakeShureDevice device;
        Recorder rec;
        auto link = makeLink(rec, device.host(), device.port());
        link->start();
        QTRY_COMPARE(device.connectionCount(), 1);
        QTRY_VERIFY(rec.isReady());
        QByteArray burst;
        // Starting at 100000 keeps each number at six digits and each message at 34 bytes, which
        // the division by 34 below relies on. The one added there is for a message begun in an
        // earlier read and finished in this one.
        constexpr int kMessages = 40'000;
        for (int i = 0; i < kMessages; ++i)
            burst += "< SAMPLE 1 AUDIO_IN_LVL_L " + QByteArray::number(100000 + i) + " >";
        // What one read brings at most, of messages this long.
        const qsizetype perRead = PSMLink::kReadLimitBytes / 34 + 1;
        // 100 pieces: the first holds many reads, the rest come one a turn
        // while those reads go on.
        QList<QByteArray> pieces{burst.left(burst.size() / 2)};
        const qsizetype rest = burst.size() - pieces.first().size();
        // Both ends of a piece are computed from the total, so rounding loses no byte: of 680,000
        // bytes the first piece ends at 6868 and the next runs from there to 13737.
        for (int i = 0; i < 99; ++i)
            pieces.append(
                burst.mid(pieces.first().size() + rest * i / 99, rest * (i + 1) / 99 - rest * i / 99));
        qsizetype longestTurn = 0;
        qsizetype seen = 0;
        qsizetype sent = 0;
        QTimer turns;
        // A timer of 0 ms fires once per turn of the event loop, so the growth of the list between
        // two calls is what one turn delivered. Sending the next piece here keeps new data coming
        // while earlier data is still being read.
        connect(&turns, &QTimer::timeout, this, [&] {
            longestTurn = std::max(longestTurn, rec.lines().size() - seen);
            seen = rec.lines().size();
            if (sent < pieces.size())
                device.sendRaw(pieces.at(sent++));
        });
        turns.start(0);
        QTRY_COMPARE_WITH_TIMEOUT(rec.lines().size(), kMessages, kHangGuardMs);
        // Shows that the flood really was fed in piece by piece to the end, which is the condition
        // the turn limit is tested under.
        QCOMPARE(sent, pieces.size());
        QVERIFY2(longestTurn <= perRead, qPrintable(QString::number(longestTurn)));
        QCOMPARE(rec.lines().last(),
                 QStringLiteral(" SAMPLE 1 AUDIO_IN_LVL_L %1 ").arg(100000 + kMessages - 1));
    }

    void peerCloseIsReportedOnce_data()
    {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("en") << QByteArray("en") << "The transmitter closed the connection";
        QTest::newRow("et") << QByteArray("et") << "Saatja sulges ühenduse";
    }
    void peerCloseIsReportedOnce()
    {
        QFETCH(QByteArray, language);
        QFETCH(QString, text);
        // Set before the link exists, so the failure text is made in the language of this row.
        setLanguage(language.constData());
        FakeShureDevice device;
        Recorder rec;
        auto link = makeLink(rec, device.host(), device.port());
        link->start();
        QTRY_COMPARE(device.connectionCount(), 1);
        QTRY_VERIFY(rec.isReady());

        // The last words before the close still arrive, then one failure.
        device.sendRaw("< REP 1 CHAN_NAME {Last} >");
        device.closeConnections();
        QTRY_COMPARE(rec.failures().size(), 1);
        QCOMPARE(rec.lines(), QStringList{" REP 1 CHAN_NAME {Last} "});
        QCOMPARE(rec.failures().first().error, text);
        // Time for a second report to turn up. Comparing at once would pass even if one were still
        // on its way.
        QVERIFY(LoopbackQuiet::settle());
        QCOMPARE(rec.failures().size(), 1);
        // The link object is still there after the drop, but it takes nothing more: send() returns
        // false and no bytes are counted as sent.
        QVERIFY(!link->send("< GET MODEL >\r\n")); // refused after the failure
        QCOMPARE(NetworkStats::shared().totals(kTarget).sent, 0);
    }

    void cancelIsSilent()
    {
        FakeShureDevice device;
        Recorder rec;
        auto link = makeLink(rec, device.host(), device.port());
        link->start();
        QTRY_COMPARE(device.connectionCount(), 1);
        QTRY_VERIFY(rec.isReady());
        const int statesBefore = int(rec.states.size());

        device.sendRaw("< REP 1 CHAN_NAME {Late} >");
        // No event loop runs between sendRaw() and stop(), so the message is still undelivered
        // when the link is stopped. It must not surface afterwards, nor may the stop or the peer's
        // close be reported as a drop.
        link->stop();
        device.closeConnections();
        QTRY_COMPARE(device.connectionCount(), 0);
        QVERIFY(LoopbackQuiet::settle());
        QCOMPARE(rec.states.size(), statesBefore);
        QVERIFY(rec.batches.isEmpty());
    }

    void closedPortFailsOnce()
    {
        Recorder rec;
        auto link = makeLink(rec, QStringLiteral("127.0.0.1"), closedPort());
        link->start();
        QTRY_COMPARE(rec.failures().size(), 1);
        QVERIFY(!rec.failures().first().error.isEmpty());
        QVERIFY(LoopbackQuiet::settle());
        // One state in all: the failure, with no ready before it and no second failure after it.
        QCOMPARE(rec.states.size(), 1);
    }

    void unansweredHandshakeTimesOut()
    {
        // Installed before the link is made, so that the connect timer runs on this clock and
        // moves only through advance().
        ScopedManualClock clock;
        FakeShureDevice device;
        device.stallHandshakes();
        Recorder rec;
        auto link = makeLink(rec, device.host(), device.port());
        link->start();
        // Lets the link begin its attempt, and so arm the timer, before the clock is moved.
        QVERIFY(LoopbackQuiet::settle());
        clock.clock.advance(PSMLink::kConnectTimeoutMs - 1);
        QVERIFY(LoopbackQuiet::settle());
        QVERIFY(rec.states.isEmpty());

        // The timeout falls due exactly at kConnectTimeoutMs, and advance() fires it before
        // returning, so the plain compare needs no waiting.
        clock.clock.advance(1);
        QCOMPARE(rec.failures().size(), 1);
        QCOMPARE(rec.failures().first().error, PSMLink::timeoutText());
        // Ten more timeouts' worth of time must bring neither a second failure nor a new attempt
        // that reports something.
        clock.clock.advance(10 * PSMLink::kConnectTimeoutMs);
        QVERIFY(LoopbackQuiet::settle());
        QCOMPARE(rec.states.size(), 1);
    }

    void fakeAppliesSetsAndKeyModes()
    {
        FakeShureDevice device;
        // A read-only key answers a SET with its old value, here 10 and not 50. An ignored key
        // gets no answer at all.
        device.setKeyMode(QStringLiteral("RF_TX_LVL"), FakeShureDevice::KeyMode::readOnly);
        device.setKeyMode(QStringLiteral("AUDIO_IN_LVL"), FakeShureDevice::KeyMode::ignore);
        Recorder rec;
        auto link = makeLink(rec, device.host(), device.port());
        link->start();
        QTRY_VERIFY(rec.isReady());

        using namespace PSMCommand;
        // The bare style drops the braces, so "Vox {2}" is stored as "Vox 2"; the fake adds braces
        // of its own in the answer.
        const auto bare = [](const char* text) { return name(QString::fromUtf8(text), NameStyle::bare); };
        link->send((request(set(2, QStringLiteral("CHAN_NAME"), bare("Vox {2}"))) +
                    request(set(1, QStringLiteral("RF_TX_LVL"), QStringLiteral("50"))) +
                    request(get(1, QStringLiteral("AUDIO_IN_LVL"))) +
                    request(get(1, QStringLiteral("NO_SUCH_KEY"))) + request(get(QStringLiteral("MODEL"))))
                       .toUtf8());
        QTRY_COMPARE(rec.lines().size(), 4);
        // Five commands give four answers: the ignored AUDIO_IN_LVL is missing, and the unknown
        // key is answered with ERR.
        QCOMPARE(rec.lines(), (QStringList{" REP 2 CHAN_NAME {Vox 2} ", " REP 1 RF_TX_LVL 10 ", " REP ERR ",
                                           " REP MODEL P10T "}));
        QCOMPARE(device.value(2, QStringLiteral("CHAN_NAME")), QStringLiteral("Vox 2"));
        QCOMPARE(device.commands().size(), 5);

        // A silent device still takes in and records commands. The count goes to six while the
        // answers stay at four.
        device.setSilent(true);
        link->send(request(get(QStringLiteral("MODEL"))).toUtf8());
        QTRY_COMPARE(device.commands().size(), 6);
        QVERIFY(LoopbackQuiet::settle());
        QCOMPARE(rec.lines().size(), 4);
    }

    void metersStreamOnTheClock()
    {
        ScopedManualClock clock;
        FakeShureDevice device;
        device.setValue(1, QStringLiteral("AUDIO_IN_LVL_L"), QStringLiteral("123456"));
        Recorder rec;
        auto link = makeLink(rec, device.host(), device.port());
        link->start();
        QTRY_VERIFY(rec.isReady());

        link->send(PSMCommand::request(PSMCommand::set(1, QStringLiteral("METER_RATE"), QStringLiteral("50")))
                       .toUtf8());
        QTRY_COMPARE(rec.lines(), QStringList{" REP 1 METER_RATE 50 "});
        // At a rate of 50, 100 ms hold two rounds of a left and a right sample. With the
        // METER_RATE answer that makes five lines.
        clock.clock.advance(100);
        QTRY_COMPARE(rec.lines().size(), 5);
        QCOMPARE(rec.lines().mid(1, 2),
                 (QStringList{" SAMPLE 1 AUDIO_IN_LVL_L 123456 ", " SAMPLE 1 AUDIO_IN_LVL_R 0 "}));
    }

private:
    std::unique_ptr<TestProfile> m_profile;
};

QTEST_GUILESS_MAIN(TestPSMLink)
#include "tst_psmlink.moc"
