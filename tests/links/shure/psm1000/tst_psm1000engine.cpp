/*
 * Runs PSM1000Manager and its line engine against a FakeShureDevice on loopback, with real sockets
 * but a ManualClock for the engine's own timing. Each test starts the manager through
 * PSM1000TestKit, waits with the QTRY macros for socket traffic to arrive, and calls advance() to
 * make polls, time-outs, back-off steps and flushes fall due. Results are read in three places:
 * the live record from state(), the published copy from devices(), which lags behind it until a
 * flush, and the diagnostics log. The commands the fake has received show what really went out.
 * init() builds a new kit for each test and cleanup() destroys it, so manager and clock may be
 * used only in between.
 */
#include "fakes/FakeShureDevice.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/net/NetworkStats.h"
#include "foundation/settings/DevTest.h"
#include "links/shure/common/PSMLink.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/OptionalMetaTypes.h"
#include "support/PSM1000TestKit.h"
#include "support/RefusingPort.h"
#include "support/TestLanguage.h"

#include <QTcpServer>
#include <QTest>

namespace {

/// A port on 127.0.0.1 that nothing listens on.
quint16 psmEngineClosedPort()
{
    // Static, so the object is made at the first call and lives until the program ends; each test
    // that asks gets the same port number.
    static const RefusingPort refusing;
    return refusing.port();
}

/// Keeps the line transports of earlier attempts alive after their link
/// let them go (it takes their deferred deletion), so that a test can make
/// them speak late; they go with the keeper.
class PSMEngineKeeper final : public QObject
{
public:
    // Deletes only the transports whose deferred deletion was taken. One that is still in use
    // belongs to the engine and is not in m_kept, so nothing is deleted twice.
    ~PSMEngineKeeper() override { qDeleteAll(m_kept); }

    /// Makes the transports of the manager's attempts and keeps each.
    [[nodiscard]] ShureLineEngine::TransportFactory factory()
    {
        // The lambda holds a plain pointer to the keeper, so the engine must make no link once the
        // keeper has gone. commandGate() meets this by ending offline, with the engine stopped,
        // before its local keeper is destroyed.
        return [this](const QString& host, quint16 port) {
            auto transport = std::make_unique<PSMLink>(host, port, PSM1000Manager::kStatsTarget);
            // Installed before the engine gets the transport, so that a deletion requested at any
            // later time passes through eventFilter().
            transport->installEventFilter(this);
            m_made.append(transport.get());
            return transport;
        };
    }

    /// The transports made for the host, oldest first.
    [[nodiscard]] QList<PSMLink*> made(const QString& host) const
    {
        QList<PSMLink*> out;
        // Reads host() through each stored pointer, including those of links long ended. This
        // works only because eventFilter() keeps such transports from being deleted.
        for (PSMLink* transport : m_made) {
            if (transport->host() == host)
                out.append(transport);
        }
        return out;
    }

protected:
    // Returning true swallows the event, so Qt does not carry out the deleteLater() and the object
    // stays usable, signals included. Other events return false and reach the transport as usual.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::DeferredDelete)
            return false;
        // deleteLater() may be called again on an object whose first event was swallowed. A second
        // entry in the list would make qDeleteAll() free it twice.
        if (!m_kept.contains(watched))
            m_kept.append(watched);
        return true;
    }

private:
    // Does not own its entries; it is there for order and lookup by host. Ownership lies with the
    // engine until the deferred deletion, and after that with m_kept.
    QList<PSMLink*> m_made;
    QList<QObject*> m_kept;
};

/// The log lines (as logText() writes them) that contain the text.
QStringList psmLogLinesWith(const PSM1000Manager& manager, const QString& text)
{
    // The match is case-sensitive and takes the text anywhere in a line. An empty log splits into
    // one empty line, which a non-empty text does not match, so the result is then an empty list.
    return manager.diagnostics().logText().split(u'\n').filter(text);
}

const QString& kPSMEngineHost = PSM1000TestKit::kHost;

} // namespace

/// The engine against a simulated P10T on loopback, on a clock the test
/// moves: connect, poll, meters, drops and back-off, the command gate, and
/// the reports the transmitter sends.
class TestPSM1000Engine : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PSM1000TestKit> m_kit;

    // Valid only between init() and cleanup(), as it goes through m_kit.
    ManualClock& clock() { return m_kit->clock(); }

private Q_SLOTS:
    void init() { m_kit = std::make_unique<PSM1000TestKit>(); }

    void cleanup()
    {
        m_kit.reset();
        // noLinkWithoutNetwork() changes the environment DevTest goes by. Resetting after each
        // test, once the kit is gone, keeps that from reaching the next one.
        DevTest::resetForTesting();
    }

    void connectsPollsAndPublishes()
    {
        FakeShureDevice tx;
        tx.setValue(1, QStringLiteral("CHAN_NAME"), QStringLiteral("Vocal 1"));
        // The counters are shared by the whole process and may already hold traffic of an earlier
        // test, so the check below is for growth and not for a fixed value.
        const qint64 sentBefore = NetworkStats::shared().totals(PSM1000Manager::kStatsTarget).sent;
        PSM1000Manager& m = PSM1000TestKit::start({kPSMEngineHost}, tx.port());
        QVERIFY(m.hasLink(kPSMEngineHost));
        // The record exists as soon as the manager starts, but connected stays false until the
        // event loop has run and the socket has come up.
        QVERIFY(!m.state(kPSMEngineHost)->connected);

        // The macro runs the event loop in real time while the manual clock stands still. Socket
        // traffic gets through, yet no poll, time-out or flush can fall due during the wait.
        QTRY_VERIFY(PSM1000TestKit::settled(m, kPSMEngineHost));
        // The name request, then channel 1 and 2 with the nine keys each.
        QCOMPARE(PSM1000TestKit::sent(tx).first(), QStringLiteral("GET DEVICE_NAME"));
        // One name request and two channels with nine keys each: 1 + 2 × 9 = 19.
        QCOMPARE(PSM1000TestKit::sent(tx).size(), 19);
        QCOMPARE(PSM1000TestKit::sent(tx)[1], QStringLiteral("GET 1 CHAN_NAME"));
        QCOMPARE(PSM1000TestKit::sent(tx).last(), QStringLiteral("GET 2 METER_RATE"));
        QVERIFY(NetworkStats::shared().totals(PSM1000Manager::kStatsTarget).sent > sentBefore);

        // A copy, so the checks below look at one moment even if another report comes in.
        const PSMDevice device = *m.state(kPSMEngineHost);
        QCOMPARE(device.deviceName, QStringLiteral("P10T Fake"));
        QCOMPARE(device.channels[0].name, QStringLiteral("Vocal 1"));
        QCOMPARE(device.channels[0].frequencyKHz, 518000);
        QCOMPARE(device.channels[1].groupChan, QStringLiteral("01,06"));
        QCOMPARE(device.channels[1].rfMute, false);
        // The name is also stored under the host's address, so it can be read from the settings
        // without a link.
        QCOMPARE(UserDefaults::standard().dictionary(PSM1000Manager::kNamesKey)->value(kPSMEngineHost),
                 QVariant(QStringLiteral("P10T Fake")));
        QCOMPARE(psmLogLinesWith(m, QStringLiteral("  127.0.0.1  • TCP 2202 connected")).size(), 1);

        // Nothing is published until the coalescing delay has passed.
        QVERIFY(m.devices().isEmpty() || !m.devices().first().connected);
        // Made before the clock moves, so that it counts the one flush: several changes gathered
        // during the delay lead to a single signal.
        QSignalSpy published(&m, &PSM1000Manager::changed);
        clock().advance(PSM1000Manager::kFlushMs);
        QCOMPARE(published.size(), 1);
        QCOMPARE(m.devices().size(), 1);
        QVERIFY(m.devices().first().connected);
        QCOMPARE(m.devices().first().channels[0].name, QStringLiteral("Vocal 1"));

        // A band report with or without a channel sets the band; an empty one
        // and a bandwidth do not.
        tx.sendRaw("< REP RF_BAND G10E >< REP 1 RF_BANDWIDTH X >< REP 2 RF_BAND  >< REP ERR >");
        // The error report is the last of the four messages. Once it is in the log, the three
        // before it have been handled, and the checks that follow need no wait of their own.
        QTRY_VERIFY(!psmLogLinesWith(m, QStringLiteral("← < REP ERR >")).isEmpty());
        QCOMPARE(m.state(kPSMEngineHost)->reportedBand, QStringLiteral("G10E"));
        // The blank at the end of the text leaves out RF_BANDWIDTH. The two hits are the report
        // with G10E and the empty one for channel 2, which is logged although it does not change
        // the band.
        QCOMPARE(psmLogLinesWith(m, QStringLiteral("RF_BAND ")).size(), 2);

        // The next poll goes out at the first tick more than 5 s after the last.
        clock().advance(5000);
        // The fake still has the 19 commands of the first round. The second round adds only the 2
        // × 9 channel keys, without the device name, which gives the 37 below.
        QCOMPARE(PSM1000TestKit::sent(tx).size(), 19);
        clock().advance(1000);
        QTRY_COMPARE(PSM1000TestKit::sent(tx).size(), 37);
    }

    void silentTransmitterIsDropped()
    {
        FakeShureDevice tx;
        PSM1000Manager& m = PSM1000TestKit::start({kPSMEngineHost}, tx.port());
        QTRY_VERIFY(PSM1000TestKit::settled(m, kPSMEngineHost));
        tx.setSilent(true);
        // Taken once the transmitter has gone silent, so that lines added later can be told from
        // those of the connect.
        const int logLines = m.diagnostics().logText().split(u'\n').size();

        // At exactly 20 s of silence the link still stands; the tick at 21 s drops it. The limit
        // must therefore be exceeded, not just reached.
        clock().advance(20000);
        QVERIFY(m.state(kPSMEngineHost)->connected);
        clock().advance(1000);
        const PSMDevice device = *m.state(kPSMEngineHost);
        QVERIFY(!device.connected);
        QCOMPARE(device.error, QStringLiteral("Not responding"));
        QVERIFY(!m.hasLink(kPSMEngineHost));
        // Only the polls of the silent time were logged.
        QVERIFY(psmLogLinesWith(m, QStringLiteral("Not responding")).isEmpty());
        QVERIFY(psmLogLinesWith(m, QStringLiteral("TCP 2202 failure")).isEmpty());
        const QStringList lines = m.diagnostics().logText().split(u'\n');
        QVERIFY(lines.size() > logLines);
        QVERIFY(lines.last().contains(QStringLiteral("→")));
    }

    void freshLinkIsGivenTwentySeconds()
    {
        auto tx = std::make_unique<FakeShureDevice>();
        const quint16 port = tx->port();
        PSM1000Manager& m = PSM1000TestKit::start({kPSMEngineHost}, port);
        QTRY_VERIFY(PSM1000TestKit::settled(m, kPSMEngineHost));
        // Kept to compare with later: this time must survive the drop and the reconnect unchanged.
        const QDateTime heard = *m.state(kPSMEngineHost)->lastSeen;

        // Destroying the fake closes its connection and also frees its port. The number was saved
        // above so that the second fake can listen at the same place.
        tx.reset();
        QTRY_VERIFY(!m.state(kPSMEngineHost)->connected);
        QCOMPARE(m.state(kPSMEngineHost)->error, QStringLiteral("The transmitter closed the connection"));
        QVERIFY(!psmLogLinesWith(m, QStringLiteral("TCP 2202 failure: The transmitter closed the connection"))
                     .isEmpty());

        // A minute later the transmitter is back but says nothing.
        for (int second = 0; second < 60; ++second) {
            clock().advance(1000);
            // Lets the attempt of this second, if there was one, fail before the clock moves on.
            // The back-off is counted on the manual clock, while the refusal comes from a real
            // socket.
            QTRY_VERIFY(!m.state(kPSMEngineHost)->connected && !m.hasLink(kPSMEngineHost));
        }
        FakeShureDevice back(FakeShureDevice::p10t(), QHostAddress(kPSMEngineHost), port);
        back.setSilent(true);
        // The comma expression moves the clock one second each time the macro looks, until a due
        // attempt gets through. A plain wait would not end, because the back-off does not run down
        // while the clock stands still.
        QTRY_VERIFY((clock().advance(1000), m.state(kPSMEngineHost)->connected));
        const QDateTime up = *m.connectedAt(kPSMEngineHost);
        // The silent transmitter has sent nothing, so lastSeen is still from before the drop, at
        // least 60 s ago. If silence were measured from it alone, the new link would be dropped at
        // its first check; the time of the connect has to count too.
        QCOMPARE(m.state(kPSMEngineHost)->lastSeen, heard);
        QVERIFY(heard.secsTo(up) >= 60);

        // Goes to exactly 20 s after the connect. If the loop above ran 1 s past it, for example,
        // 19000 ms are left to advance.
        clock().advance(20000 - up.msecsTo(clock().now()));
        QVERIFY(m.state(kPSMEngineHost)->connected);
        clock().advance(1000);
        QVERIFY(!m.state(kPSMEngineHost)->connected);
        QCOMPARE(m.state(kPSMEngineHost)->error, QStringLiteral("Not responding"));
    }

    void failedConnectionsBackOff()
    {
        PSM1000Manager& m = PSM1000TestKit::start({kPSMEngineHost}, psmEngineClosedPort());
        QList<qint64> attempts;
        // Generation 0 means that no link has been made yet, so the attempt made by start() is
        // recorded at second 0.
        quint64 generation = 0;
        for (qint64 second = 0; second <= 95; ++second) {
            if (second > 0)
                clock().advance(1000);
            // The attempt must have failed before the next second begins. With a link still open,
            // the following back-off step would start late and the recorded seconds would shift.
            QTRY_VERIFY(!m.hasLink(kPSMEngineHost));
            // The generation goes up by one with each attempt. It shows an attempt even when the
            // link has already failed and gone by the time of the check.
            if (m.linkGeneration(kPSMEngineHost) != generation) {
                attempts.append(second);
                generation = m.linkGeneration(kPSMEngineHost);
            }
        }
        // The gaps are 2, 4, 8, 16, 30 and 30 s: doubled each time up to 30 s, where they stay.
        // After 90 the next attempt would be due at 120, beyond the 95 s of the loop.
        QCOMPARE(attempts, (QList<qint64>{0, 2, 6, 14, 30, 60, 90}));
        QVERIFY(!m.state(kPSMEngineHost)->connected);
        QVERIFY(m.state(kPSMEngineHost)->error.has_value());
        QVERIFY(!psmLogLinesWith(m, QStringLiteral("TCP 2202 failure: ")).isEmpty());
    }

    // A transmitter that goes and comes back is tried again 2, 4, 8, 16 and
    // then every 30 s, reached at the next due attempt once it is back, and
    // counted afresh from then on.
    void droppedTransmitterReturnsOnTheBackOffSteps()
    {
        auto tx = std::make_unique<FakeShureDevice>();
        const quint16 port = tx->port();
        PSM1000Manager& m = PSM1000TestKit::start({kPSMEngineHost}, port);
        QTRY_VERIFY(PSM1000TestKit::settled(m, kPSMEngineHost));
        tx.reset();
        QTRY_VERIFY(!m.state(kPSMEngineHost)->connected);

        QList<qint64> attempts;
        // Starts from the generation of the link that worked, so that only attempts made after the
        // drop are recorded.
        quint64 generation = m.linkGeneration(kPSMEngineHost);
        for (qint64 second = 1; second <= 60; ++second) {
            clock().advance(1000);
            QTRY_VERIFY(!m.hasLink(kPSMEngineHost));
            if (m.linkGeneration(kPSMEngineHost) != generation) {
                attempts.append(second);
                generation = m.linkGeneration(kPSMEngineHost);
            }
        }
        QCOMPARE(attempts, (QList<qint64>{2, 6, 14, 30, 60}));

        FakeShureDevice back(FakeShureDevice::p10t(), QHostAddress(kPSMEngineHost), port);
        // The last attempt was at second 60 and the next is due 30 s later. At second 89 the
        // generation has not moved, although the transmitter is already listening again; at second
        // 90 the attempt goes out and connects.
        clock().advance(29000);
        QCOMPARE(m.linkGeneration(kPSMEngineHost), generation);
        clock().advance(1000);
        QTRY_VERIFY(m.state(kPSMEngineHost)->connected);
        QCOMPARE(m.state(kPSMEngineHost)->error, std::nullopt);
        QCOMPARE(m.linkGeneration(kPSMEngineHost), generation + 1);

        // Cuts the connection but leaves the fake listening, so the next attempt succeeds. It
        // comes 2 s after this drop and not 30 s, which shows that the successful connect set the
        // back-off to its first step again.
        back.closeConnections();
        QTRY_VERIFY(!m.state(kPSMEngineHost)->connected);
        clock().advance(1000);
        QCOMPARE(m.linkGeneration(kPSMEngineHost), generation + 1);
        clock().advance(1000);
        QTRY_VERIFY(m.state(kPSMEngineHost)->connected);
        QCOMPARE(m.linkGeneration(kPSMEngineHost), generation + 2);
    }

    void commandGate()
    {
        FakeShureDevice tx;
        PSMEngineKeeper keeper;
        const QString away = QStringLiteral("127.0.0.2");
        const QString planned = QStringLiteral("offline-1a2b3c4d");
        PSM1000Manager& m = PSM1000TestKit::start({planned, kPSMEngineHost, away}, tx.port(),
                                                  SystemAccess::viewOnly, keeper.factory());
        QTRY_VERIFY(PSM1000TestKit::settled(m, kPSMEngineHost));
        // This pointer is used again after the engine has let the transport go. That is allowed
        // only because the keeper holds back its deletion.
        DeviceTransport* const first = keeper.made(kPSMEngineHost).first();

        // A planned host never gets a link or a record of the engine's.
        QVERIFY(!m.hasLink(planned));
        QCOMPARE(m.linkGeneration(planned), 0u);

        // View only: polling goes on, a write is refused with a toast and
        // nothing is sent or logged.
        const QString log = m.diagnostics().logText();
        QVERIFY(!m.engine().send(PSMCommandKind::write, kPSMEngineHost, QStringLiteral("SET 1 RF_MUTE ON")));
        QCOMPARE(m.lastMessage(), QStringLiteral("View only – switch to Online to make changes"));
        QCOMPARE(ToastCenter::shared().message(),
                 QStringLiteral("View only – switch to Online to make changes"));
        QCOMPARE(m.diagnostics().logText(), log);
        QVERIFY(m.engine().send(PSMCommandKind::read, kPSMEngineHost, QStringLiteral("GET 1 RF_MUTE")));
        QTRY_COMPARE(PSM1000TestKit::sent(tx).last(), QStringLiteral("GET 1 RF_MUTE"));
        QVERIFY(!PSM1000TestKit::sent(tx).contains(QStringLiteral("SET 1 RF_MUTE ON")));
        // One line is from the first round of polling, the other from the read just sent. The
        // refused write left none.
        QCOMPARE(psmLogLinesWith(m, QStringLiteral("→ < GET 1 RF_MUTE >")).size(), 2);
        QVERIFY(psmLogLinesWith(m, QStringLiteral("RF_MUTE ON")).isEmpty());

        // Online: a write to a transmitter that is not connected says so.
        OtherSystems::shared().setAccess(SystemAccess::online, OtherSystemKind::psm1000);
        // Waits until the attempt to the second address has failed, so that the write below meets
        // a host without a link.
        QTRY_VERIFY(!m.hasLink(away));
        QVERIFY(!m.engine().send(PSMCommandKind::write, away, QStringLiteral("SET 1 RF_MUTE ON")));
        QCOMPARE(m.lastMessage(), QStringLiteral("Transmitter 127.0.0.2 is not connected"));
        QVERIFY(m.engine().send(PSMCommandKind::write, kPSMEngineHost, QStringLiteral("SET 1 RF_MUTE ON")));
        // The transmitter's answer, logged too, has come back.
        QTRY_COMPARE(m.state(kPSMEngineHost)->channels[0].rfMute, true);
        QCOMPARE(tx.value(1, QStringLiteral("RF_MUTE")), QStringLiteral("ON"));

        // Reports of an older link change nothing: the transmitter drops
        // the line, the next attempt connects, and the first one speaks late.
        tx.closeConnections();
        // The loss must have been noticed before the clock moves, since the back-off is counted
        // from that moment.
        QTRY_VERIFY(!m.state(kPSMEngineHost)->connected);
        clock().advance(PSM1000Manager::kBackoffMs.first());
        QTRY_VERIFY(PSM1000TestKit::settled(m, kPSMEngineHost));
        // The first connect was generation 1, the reconnect is 2. A signal from the first
        // transport thus belongs to a generation that is no longer current.
        QCOMPARE(m.linkGeneration(kPSMEngineHost), 2u);
        const int lines = m.diagnostics().logText().split(u'\n').size();
        // A failure taken at face value would drop the working link, and the report would rename
        // channel 1 to Stale. Both come through the signals of the old transport, as a late event
        // from a socket would.
        Q_EMIT first->failed(QStringLiteral("old failure"));
        Q_EMIT first->received(QByteArrayLiteral(" REP 1 CHAN_NAME {Stale} "));
        QVERIFY(m.state(kPSMEngineHost)->connected);
        QCOMPARE(m.state(kPSMEngineHost)->channels[0].name, QStringLiteral("IEM 1"));
        QCOMPARE(m.diagnostics().logText().split(u'\n').size(), lines);

        // Offline: nothing goes out, silently, and the engine stops.
        OtherSystems::shared().setAccess(SystemAccess::offline, OtherSystemKind::psm1000);
        QVERIFY(!m.engineRunning());
        QVERIFY(!m.hasLink(kPSMEngineHost));
        QVERIFY(!m.state(kPSMEngineHost)->connected);
        QVERIFY(!m.engine().send(PSMCommandKind::write, kPSMEngineHost, QStringLiteral("SET 1 RF_MUTE OFF")));
        QCOMPARE(m.lastMessage(), QStringLiteral("Transmitter 127.0.0.2 is not connected"));
        // A report of the cancelled link is ignored.
        Q_EMIT keeper.made(kPSMEngineHost).last()->ready();
        QVERIFY(!m.state(kPSMEngineHost)->connected);
    }

    void metersFollowViewersAndGoStale()
    {
        FakeShureDevice tx;
        PSM1000Manager& m = PSM1000TestKit::start({kPSMEngineHost}, tx.port());
        QTRY_VERIFY(PSM1000TestKit::settled(m, kPSMEngineHost));

        // Waited for through the simulator's answers, which also end up in the log.
        const auto rates = [&m] {
            const PSMDevice device = *m.state(kPSMEngineHost);
            return QList<std::optional<int>>{device.channels[0].meterRateMs, device.channels[1].meterRateMs};
        };
        // Viewers are counted: the first one switches the meters on at 50 ms, and only the leaving
        // of the last one sends rate 0. The second addViewer() and the first removeViewer() cancel
        // out and send no stop.
        m.addViewer();
        QTRY_COMPARE(rates(), (QList<std::optional<int>>{50, 50}));
        QVERIFY(PSM1000TestKit::sent(tx).contains(QStringLiteral("SET 1 METER_RATE 50")));
        m.addViewer();
        m.removeViewer();
        QVERIFY(!PSM1000TestKit::sent(tx).contains(QStringLiteral("SET 1 METER_RATE 0")));
        m.removeViewer();
        QTRY_COMPARE(rates(), (QList<std::optional<int>>{0, 0}));
        QVERIFY(PSM1000TestKit::sent(tx).contains(QStringLiteral("SET 2 METER_RATE 0")));

        // A batch of meter messages updates meters and lastSeen, logs nothing.
        clock().advance(500);
        const QString log = m.diagnostics().logText();
        tx.sendRaw("< SAMPLE 1 AUDIO_IN_LVL_L +0123.5 >< SAMPLE 1 AUDIO_IN_LVL_R 99 >");
        // The right side is the second message of the batch, so once it has a value the left side
        // has been handled too.
        QTRY_VERIFY(m.state(kPSMEngineHost)->channels[0].meterR.has_value());
        const PSMChannel channel = m.state(kPSMEngineHost)->channels[0];
        // The sign and the leading zero fall away when the number is read: +0123.5 becomes 123.5.
        // With a single sample the average is the same value.
        QCOMPARE(channel.meterL, 123.5);
        QCOMPARE(channel.meterAvgL, 123.5);
        QCOMPARE(channel.meterAt, clock().now());
        QCOMPARE(m.state(kPSMEngineHost)->lastSeen, clock().now());
        QCOMPARE(m.diagnostics().logText(), log);
        QCOMPARE(m.meters().rawMaxEver(), 123.5);
        const QString id = kPSMEngineHost + QStringLiteral("/1");
        QCOMPARE(m.meters().history(id, 1).size(), 2);
        // Both sides go into one average: (123.5 + 99) / 2 = 111.25.
        QCOMPARE(m.meters().recentRawAverage(id, 1), (123.5 + 99) / 2);
        const QString at = clock().now().toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        QCOMPARE(m.meters().samplesText(id), QStringLiteral("time\tchannel\tside\traw\n") + at +
                                                 QStringLiteral("\tP10T Fake CH1 IEM 1\tL\t123.5\n") + at +
                                                 QStringLiteral("\tP10T Fake CH1 IEM 1\tR\t99"));

        // 2.5 s later the next tick blanks the values and keeps the time.
        clock().advance(2500);
        const PSMChannel stale = m.state(kPSMEngineHost)->channels[0];
        QVERIFY(!stale.meterL && !stale.meterR && !stale.meterAvgL);
        QCOMPARE(stale.meterAt, channel.meterAt);

        // The store keeps the newest 3000 samples.
        QByteArray burst;
        // Sends the values 1 to 3001. With the two samples of channel 1 from above, 3003 have then
        // come in, and the oldest three make way: those two and the value 1. This leaves 2 to
        // 3001. The limit holds for all channels together, so a busy channel can push out the
        // samples of a quiet one.
        for (int i = 1; i <= PSMMeters::kSampleLimit + 1; ++i)
            burst += "< SAMPLE 2 AUDIO_IN_LVL_L " + QByteArray::number(i) + " >";
        tx.sendRaw(burst);
        QTRY_COMPARE(m.meters().samples().last().raw, double(PSMMeters::kSampleLimit + 1));
        QCOMPARE(m.meters().samples().size(), PSMMeters::kSampleLimit);
        QCOMPARE(m.meters().samples().first().raw, 2.0);
        QCOMPARE(m.meters().samplesCount(kPSMEngineHost + QStringLiteral("/1")), 0);
        QCOMPARE(m.meters().rawMaxEver(), double(PSMMeters::kSampleLimit + 1));
        // The highest raw value is written to the settings with the flush, so the delay has to
        // pass before it can be read there.
        clock().advance(PSM1000Manager::kFlushMs);
        QCOMPARE(UserDefaults::standard().doubleValue(PSM1000Manager::kRawMaxKey),
                 double(PSMMeters::kSampleLimit + 1));

        // The next viewer starts them again, and its leaving stops them.
        m.addViewer();
        QTRY_COMPARE(rates(), (QList<std::optional<int>>{50, 50}));
        m.removeViewer();
        QTRY_COMPARE(rates(), (QList<std::optional<int>>{0, 0}));
    }

    void meterRateAdoptedOrRestored()
    {
        FakeShureDevice tx;
        PSM1000Manager& m = PSM1000TestKit::start({kPSMEngineHost}, tx.port());
        QTRY_VERIFY(PSM1000TestKit::settled(m, kPSMEngineHost));
        m.addViewer();
        QTRY_VERIFY(PSM1000TestKit::sent(tx).contains(QStringLiteral("SET 2 METER_RATE 50")));
        // Counts the commands with rate 20 for both channels together.
        const auto setsOf20 = [&tx] {
            return PSM1000TestKit::sent(tx).filter(QStringLiteral("METER_RATE 20")).size();
        };
        // Sends a harmless read and waits until the fake has it as its latest command. Commands
        // arrive in the order they were sent on the one connection, so an earlier rate command
        // would be there by then. This is what makes a check for "nothing was sent" meaningful.
        const auto roundTrip = [&m, &tx] {
            m.engine().send(PSMCommandKind::read, kPSMEngineHost, QStringLiteral("GET 2 RF_MUTE"));
            return QTest::qWaitFor(
                [&tx] { return PSM1000TestKit::sent(tx).last() == QStringLiteral("GET 2 RF_MUTE"); },
                TestRegistry::kTryGuardMs);
        };

        // Within 5 s of the setting another rate is the transmitter's choice.
        tx.setValue(1, QStringLiteral("METER_RATE"), QStringLiteral("20"));
        tx.setValue(2, QStringLiteral("METER_RATE"), QStringLiteral("20"));
        tx.sendRaw("< REP 1 METER_RATE 20 >");
        QTRY_COMPARE(
            psmLogLinesWith(m, QStringLiteral("• Transmitter uses METER_RATE 20 ms (requested 50)")).size(),
            1);

        // Later a different rate was set elsewhere: logged, and the adopted
        // rate goes out again at the next tick, at most once per 30 s.
        clock().advance(6000);
        QVERIFY(roundTrip());
        QCOMPARE(setsOf20(), 0);
        tx.sendRaw("< REP 1 METER_RATE 100 >");
        QTRY_COMPARE(psmLogLinesWith(m, QStringLiteral("! METER_RATE is 100 ms (changed elsewhere?)")).size(),
                     1);
        clock().advance(1000);
        // Only channel 1 reported a different rate, but the count is 2, as the rate is set for
        // both channels again. It is the adopted 20 that goes out, not the 50 first requested.
        QTRY_COMPARE(setsOf20(), 2);
        // The next tick comes 7 s after the resend, well within the 30 s. The second report is
        // logged like the first, but no command follows, so two controllers that disagree do not
        // keep overwriting each other at each tick.
        clock().advance(6000);
        tx.sendRaw("< REP 1 METER_RATE 100 >");
        QTRY_COMPARE(psmLogLinesWith(m, QStringLiteral("! METER_RATE is 100 ms (changed elsewhere?)")).size(),
                     2);
        clock().advance(1000);
        QVERIFY(roundTrip());
        QCOMPARE(setsOf20(), 2);
    }

    void frequencyChangedElsewhere()
    {
        FakeShureDevice tx;
        PSM1000Manager& m = PSM1000TestKit::start({kPSMEngineHost}, tx.port());
        QTRY_VERIFY(PSM1000TestKit::settled(m, kPSMEngineHost));
        const QString id = kPSMEngineHost + QStringLiteral("/1");
        // The first report raises no notice.
        QVERIFY(!m.state(kPSMEngineHost)->channels[0].freqChange);
        QVERIFY(psmLogLinesWith(m, QStringLiteral("changed elsewhere")).isEmpty());

        tx.sendRaw("< REP 1 FREQUENCY 520125 >");
        QTRY_COMPARE(m.state(kPSMEngineHost)->channels[0].frequencyKHz, 520125);
        const std::optional<PSMFreqChange> notice = m.state(kPSMEngineHost)->channels[0].freqChange;
        QVERIFY(notice);
        QCOMPARE(notice->fromKHz, 518000);
        QCOMPARE(notice->toKHz, 520125);
        QCOMPARE(
            psmLogLinesWith(m, QStringLiteral("  ! CH1 Frequency changed elsewhere (518.000 → 520.125 MHz) – "
                                              "the pack may need an IR re-sync"))
                .size(),
            1);

        // Inside the window after our own write the report clears it.
        m.channelWrites().expectOwnFrequencyChange(id);
        tx.sendRaw("< REP 1 FREQUENCY 530000 >");
        QTRY_COMPARE(m.state(kPSMEngineHost)->channels[0].frequencyKHz, 530000);
        QVERIFY(!m.state(kPSMEngineHost)->channels[0].freqChange);
        QCOMPARE(psmLogLinesWith(m, QStringLiteral("changed elsewhere")).size(), 1);

        // A notice is dismissed at once, without the coalescing delay.
        clock().advance(PSMChannelWrites::kOwnFrequencyWindowMs + 1);
        tx.sendRaw("< REP 1 FREQUENCY 531000 >");
        QTRY_VERIFY(m.state(kPSMEngineHost)->channels[0].freqChange.has_value());
        // Made only after the notice has arrived, and the clock does not move from here on. The
        // one signal counted can therefore come only from the dismissal.
        QSignalSpy published(&m, &PSM1000Manager::changed);
        m.channelWrites().dismissFrequencyChange(id);
        QCOMPARE(published.size(), 1);
        QVERIFY(!m.devices().first().channels[0].freqChange);
    }

    void noLinkWithoutNetwork()
    {
        FakeShureDevice tx;
        // Set before the manager starts. DevTest is reset afterwards so that it goes by the new
        // environment and not by an answer it already has.
        m_kit->profile().setEnvironment({{QStringLiteral("TELLARION_PLAN_TEST"), QStringLiteral("1")}});
        DevTest::resetForTesting();
        PSM1000Manager& m = PSM1000TestKit::start({kPSMEngineHost}, tx.port());
        // The engine runs and the host is listed, but generation 0 shows that not even an attempt
        // was made, although the fake is listening.
        QVERIFY(m.engineRunning());
        QVERIFY(!m.hasLink(kPSMEngineHost));
        QCOMPARE(m.linkGeneration(kPSMEngineHost), 0u);
        QCOMPARE(m.devices().size(), 1);
    }

    void connectionTestOfClosedPort()
    {
        PSM1000Manager& m = PSM1000TestKit::start({kPSMEngineHost}, psmEngineClosedPort());
        m.diagnostics().runTest(kPSMEngineHost);
        // Read before the event loop has run again, so the test is seen while it is still under
        // way.
        QCOMPARE(m.diagnostics().tests().value(kPSMEngineHost).kind, PSMConnResult::Kind::testing);
        QVERIFY(!psmLogLinesWith(m, QStringLiteral("• Connection test…")).isEmpty());
        QTRY_COMPARE(m.diagnostics().tests().value(kPSMEngineHost).kind, PSMConnResult::Kind::refused);
        // The duration is taken from the manual clock, which has not moved since the test began,
        // so it is exactly 0 and the log text can be compared word for word.
        QCOMPARE(m.diagnostics().tests().value(kPSMEngineHost).ms, 0);
        QVERIFY(!psmLogLinesWith(m, QStringLiteral("• Test: Refused (port closed) (0 ms)")).isEmpty());

        // Clearing empties the published log at once and keeps the results.
        m.publish();
        QVERIFY(!m.diagnostics().log().isEmpty());
        QSignalSpy published(&m, &PSM1000Manager::changed);
        m.diagnostics().clearLog();
        QVERIFY(m.diagnostics().log().isEmpty());
        QCOMPARE(m.diagnostics().logText(), QString());
        QCOMPARE(published.size(), 1);
        QCOMPARE(m.diagnostics().tests().value(kPSMEngineHost).kind, PSMConnResult::Kind::refused);

        // While offline, asking for a test sets a message instead of opening a connection.
        OtherSystems::shared().setAccess(SystemAccess::offline, OtherSystemKind::psm1000);
        m.diagnostics().runTests();
        QCOMPARE(m.lastMessage(), QStringLiteral("PSM 1000 is offline – the test is stopped"));
    }
};

QTEST_GUILESS_MAIN(TestPSM1000Engine)
#include "tst_psm1000engine.moc"
