/*
 * Runs one receiver's link without the manager: a DeviceLink whose factory makes a new EWDXSession
 * for each attempt, with a recorder as the session's owner. The session reports its steps to the
 * recorder, which turns them into strings, so a test compares the exact order of calls with the
 * link's state and the requests the fakes saw. An HTTPS fake and an SSCv1 fake stand side by side,
 * and script() decides which of them answers. Waits and timeouts run on the kit's manual clock,
 * network traffic in real time. The sessions hold a reference to the recorder, so the link has to
 * be gone before it.
 */
#include "fakes/FakeEWDXReceiver.h"
#include "fakes/FakeSSCDevice.h"
#include "foundation/net/CertificateTrust.h"
#include "foundation/net/HttpsClient.h"
#include "links/family/kit/DeviceLink.h"
#include "links/sennheiser/ewdx/EWDXCodec.h"
#include "links/sennheiser/ewdx/EWDXLegacyCodec.h"
#include "links/sennheiser/ewdx/EWDXReceiver.h"
#include "links/sennheiser/ewdx/EWDXSession.h"
#include "platform/UserDefaults.h"
#include "support/EWDXTestKit.h"
#include "support/LoopbackQuiet.h"

#include <QPointer>
#include <QTest>

// A receiver's link on its own: DeviceLink with the receiver's timings, each attempt an
// EWDXSession, against the loopback fakes. The owner only writes down what it is told.

namespace {

const QString kLinkPassword = QStringLiteral("pw-link");

// Gives refusals a readable name in the recorded calls. There is no default case, so the compiler
// can warn when a new refusal is not listed; the empty return only serves a value outside the
// enum.
QString linkRefusalName(EWDXSessionOwner::Refusal refusal)
{
    switch (refusal) {
    case EWDXSessionOwner::Refusal::certificateChanged: return QStringLiteral("certificateChanged");
    case EWDXSessionOwner::Refusal::noAnswer: return QStringLiteral("noAnswer");
    case EWDXSessionOwner::Refusal::noPassword: return QStringLiteral("noPassword");
    case EWDXSessionOwner::Refusal::wrongPassword: return QStringLiteral("wrongPassword");
    case EWDXSessionOwner::Refusal::answerRefused: return QStringLiteral("answerRefused");
    }
    return {};
}

/// Writes down each step an attempt tells (a pass that goes on is counted
/// apart, there are many) and keeps the record its questions read.
class LinkRecorder final : public EWDXSessionOwner
{
public:
    // Filled by identityRead and legacyReply and handed out again by device(), so a session finds
    // here what it has told before.
    EWDXDevice record;
    bool poll = true;
    QStringList calls;
    int passes = 0;
    // Clears itself when the client is destroyed, so a test can see that the client went even if
    // no call says so.
    QPointer<HttpsClient> client;

    // Matches whole entries, so "online 2" does not count "online 4".
    [[nodiscard]] int count(const QString& call) const { return int(calls.count(call)); }

    std::optional<EWDXDevice> device() const override { return record; }
    // A legacy session that asks here leaves the meters out.
    bool metersWanted() const override { return false; }
    bool mayPoll() const override { return poll; }
    void legacyAnswered() override { calls << QStringLiteral("legacyAnswered"); }
    void legacyReply(const JSONValue& reply) override
    {
        // Only values of the device go into the record. Changes to channels are dropped, as
        // nothing here looks at them.
        calls << QStringLiteral("legacyReply");
        EWDXLegacy::ingest(reply, {[this](const std::function<void(EWDXDevice&)>& mutate) { mutate(record); },
                                   [](qint64, const std::function<void(EWDXChannel&)>&) {}});
    }
    void legacyChannels(int count) override { calls << QStringLiteral("legacyChannels %1").arg(count); }
    void legacyPassEnded() override { ++passes; }
    void legacySilent() override { calls << QStringLiteral("legacySilent"); }
    void legacyStopped() override { calls << QStringLiteral("legacyStopped"); }
    void log(const QString&) override {}
    void attemptStarted() override { calls << QStringLiteral("attemptStarted"); }
    void versionRead(const JSONValue&) override { calls << QStringLiteral("versionRead"); }
    void identityRead(const QByteArray& body) override
    {
        // The identity has to be in the record when the call returns, since device() is what the
        // session can ask afterwards.
        calls << QStringLiteral("identityRead");
        EWDXCodec::applyIdentity(body, record);
    }
    void refused(Refusal refusal, int status, const QString&) override
    {
        // The status is 0 when no HTTP status stands behind the refusal, as with a missing
        // password or a changed certificate. The text is not recorded.
        calls << QStringLiteral("refused %1 %2").arg(linkRefusalName(refusal)).arg(status);
    }
    void connected(HttpsClient* c) override
    {
        calls << QStringLiteral("connected");
        client = c;
    }
    void legacyModeRead(int, const QByteArray&) override { calls << QStringLiteral("legacyModeRead"); }
    void online(int channels) override { calls << QStringLiteral("online %1").arg(channels); }
    void stateEvent(const QString& path, const JSONValue&) override
    {
        calls << QStringLiteral("event ") + path;
    }
    void streamEnded(const std::optional<QString>& failure) override
    {
        // A stream that ends without a failure text was closed in order; with one it broke. Tests
        // can tell the two apart by the entry.
        calls << (failure ? QStringLiteral("streamBroke") : QStringLiteral("streamEnded"));
        client = nullptr;
    }
};

/// What the receiver on loopback is, row by row.
enum class LinkPeer : quint8 {
    healthy,      ///< SSCv2, "EWDX2CHS"
    fourChannels, ///< SSCv2, "EWDX4CHDS"
    wrong401,
    wrong403,
    noPassword,
    newCertificate, ///< another certificate than the one pinned
    legacy,         ///< no SSCv2; SSCv1 answers
    silent,         ///< neither answers
};

} // namespace

// Needed to use the enum as a test data column. It specialises a template of Qt and must stand at
// global scope, which is why the unnamed namespace is closed before it and opened again after.
Q_DECLARE_METATYPE(LinkPeer)

namespace {

class TestEWDXLink : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_kit.emplace();
        m_rx.emplace();
        // A failure here keeps the test function itself from running.
        QVERIFY(!m_rx->host().isEmpty());
        m_v1.emplace();
        m_owner.emplace();
        // The same object serves all tests and rows, so this count would otherwise carry over.
        m_attempts = 0;
    }
    void cleanup()
    {
        // The link goes first because its session still refers to the recorder, then the recorder,
        // the kit and at last the two peers.
        m_link.reset();
        m_owner.reset();
        m_kit.reset();
        m_v1.reset();
        m_rx.reset();
    }

    void timingsDoubleToThirtyAndNeverReset()
    {
        const LinkTimings t = EWDXReceiver::linkTimings();
        QCOMPARE(t.backoffMs, (QList<qint64>{2000, 4000, 8000, 16000, 30000}));
        // Far past the end of the list the wait stays at its last entry.
        QCOMPARE(t.waitAfter(9), 30000);
        QCOMPARE(t.reset, LinkTimings::FailureReset::never);
        QCOMPARE(t.retry, LinkTimings::Retry::onTimer);
        QCOMPARE(t.silenceMs, 0); // a quiet state stream is no reason to drop it
    }

    void attempts_data()
    {
        QTest::addColumn<LinkPeer>("peer");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<DeviceLink::State>("state");
        /// Requests the HTTPS peer saw, and SSCv1 datagrams (-1: not counted).
        QTest::addColumn<int>("requests");
        QTest::addColumn<int>("datagrams");

        // Common to each row in which HTTPS gets as far as the identity; neither of the two reads
        // needs a password to succeed.
        const QStringList head{"attemptStarted", "versionRead", "identityRead"};
        const QStringList up{"connected", "legacyModeRead"};
        using State = DeviceLink::State;
        QTest::newRow("healthy: connected, the stream follows")
            << LinkPeer::healthy << head + up + QStringList{"online 2"} << State::ready << -1 << 0;
        QTest::newRow("four channels")
            << LinkPeer::fourChannels << head + up + QStringList{"online 4"} << State::ready << -1 << 0;
        // Version and identity are answered, and the third request is the one turned down. Without
        // a password the session stops after two.
        QTest::newRow("password refused 401")
            << LinkPeer::wrong401 << head + QStringList{"refused wrongPassword 401"} << State::waiting << 3
            << 0;
        QTest::newRow("password refused 403")
            << LinkPeer::wrong403 << head + QStringList{"refused wrongPassword 403"} << State::waiting << 3
            << 0;
        QTest::newRow("no password: nothing after the identity")
            << LinkPeer::noPassword << head + QStringList{"refused noPassword 0"} << State::waiting << 2 << 0;
        // The refusal comes before any request reaches the peer. A changed certificate must not
        // lead to the older protocol, so the SSCv1 fake sees no datagram.
        QTest::newRow("a changed certificate: no SSCv1 either")
            << LinkPeer::newCertificate << QStringList{"attemptStarted", "refused certificateChanged 0"}
            << State::waiting << 0 << 0;
        // One HTTPS request, then three SSCv1 answers before the channel count is known. Datagrams
        // are not counted, because polling goes on after that.
        QTest::newRow("SSCv1 in the same attempt")
            << LinkPeer::legacy << QStringList{"attemptStarted", "legacyAnswered", "legacyReply",
                                               "legacyReply",    "legacyReply",    "legacyChannels 2"}
            << State::ready << 1 << -1;
        QTest::newRow("neither answers")
            << LinkPeer::silent << QStringList{"attemptStarted", "refused noAnswer 0"} << State::waiting << 1
            << 1;
    }
    void attempts()
    {
        QFETCH(LinkPeer, peer);
        QFETCH(QStringList, calls);
        QFETCH(DeviceLink::State, state);
        QFETCH(int, requests);
        QFETCH(int, datagrams);
        // Replaces the two-channel fake from init. It has to happen before script() sets it up and
        // before the link reads its host.
        if (peer == LinkPeer::fourChannels)
            m_rx.emplace(QStringLiteral("EWDX4CHDS"));
        script(peer);
        makeLink(peer == LinkPeer::noPassword ? QString() : kLinkPassword);
        m_link->start();
        // The probe must have been sent before the clock moves, or its timeout would not have
        // started yet.
        if (peer == LinkPeer::silent) {
            QTRY_COMPARE(m_v1->requests().size(), 1);
            m_kit->clock().advance(EWDXLegacySession::kTimeoutMs);
        }

        // Waits for at least the expected number and compares that first part, since a legacy
        // session goes on reporting as it polls.
        QTRY_VERIFY(m_owner->calls.size() >= calls.size());
        QCOMPARE(m_owner->calls.mid(0, calls.size()), calls);
        QTRY_COMPARE(m_link->state(), state);
        if (peer != LinkPeer::legacy) {
            QVERIFY(LoopbackQuiet::settle());
            QCOMPARE(m_owner->calls, calls); // nothing more in this attempt
        }
        if (requests >= 0)
            QCOMPARE(m_rx->requests().size(), requests);
        if (datagrams >= 0)
            QCOMPARE(m_v1->requests().size(), datagrams);
        // The first attempt is followed by the shortest pause, whatever the reason it was refused.
        if (state == DeviceLink::State::waiting)
            QCOMPARE(m_kit->clock().now().msecsTo(*m_link->nextAttemptAt()), EWDXReceiver::kFirstPauseMs);
        if (peer == LinkPeer::healthy || peer == LinkPeer::fourChannels) {
            const int channels = peer == LinkPeer::healthy ? 2 : 4;
            // The order counts as well: the paths must be subscribed just as the codec lists them
            // for this number of channels.
            QTRY_COMPARE(m_rx->subscribedPaths(), EWDXCodec::statePaths(channels));
            QVERIFY(m_owner->client);
            QCOMPARE(m_rx->openStreamCount(), 1);
        }
    }

    /// The waits between attempts grow the same whether an attempt connected
    /// and followed its stream or never got an answer, and only a stopped and
    /// started link begins again at the first.
    void backoffGrowsAndOnlyARestartResetsIt_data()
    {
        QTest::addColumn<LinkPeer>("peer");
        QTest::newRow("every attempt connects, then its stream ends") << LinkPeer::healthy;
        QTest::newRow("no attempt is answered") << LinkPeer::silent;
    }
    void backoffGrowsAndOnlyARestartResetsIt()
    {
        QFETCH(LinkPeer, peer);
        script(peer);
        makeLink(kLinkPassword);
        ManualClock& clock = m_kit->clock();
        m_link->start();
        QCOMPARE(m_attempts, 1); // the first at once

        // The last wait stands twice to show that it stays at 30 s once it is reached.
        const QList<qint64> waits{2000, 4000, 8000, 16000, 30000, 30000};
        for (qsizetype i = 0; i < waits.size(); ++i) {
            const int attempt = int(i) + 1;
            QVERIFY2(endAttempt(peer, attempt), qPrintable(QStringLiteral("attempt %1").arg(attempt)));
            QTRY_COMPARE(m_link->state(), DeviceLink::State::waiting);
            QCOMPARE(clock.now().msecsTo(*m_link->nextAttemptAt()), waits.at(i));
            // One millisecond short of the wait nothing may start. Settling the loopback first
            // gives an early attempt the time to show up.
            clock.advance(waits.at(i) - 1);
            QVERIFY(LoopbackQuiet::settle());
            QCOMPARE(m_attempts, attempt);
            clock.advance(1);
            QTRY_COMPARE(m_attempts, attempt + 1);
        }

        // The seventh attempt is cut short by the restart; the eighth follows at once.
        QVERIFY(underWay(peer, 7));
        m_link->stop();
        m_link->start();
        // Checked without waiting, as start() makes its first attempt at once.
        QCOMPARE(m_attempts, 8);
        QVERIFY(endAttempt(peer, 8));
        QTRY_COMPARE(m_link->state(), DeviceLink::State::waiting);
        // Back at the first pause; without the restart this would be 30000 again.
        QCOMPARE(clock.now().msecsTo(*m_link->nextAttemptAt()), EWDXReceiver::kFirstPauseMs);
        m_link->stop();
    }

    // No script is needed, as the fake from init is healthy. The 17 paths are the full
    // subscription for two channels, so the session is following its stream when it is stopped.
    void stoppedAttemptTellsNothingMore()
    {
        makeLink(kLinkPassword);
        m_link->start();
        QTRY_COMPARE(m_rx->subscribedPaths().size(), 17);
        m_rx->sendEvent(QStringLiteral("/rf/channels/0"), R"({"frequency":548325})");
        QTRY_COMPARE(m_owner->count(QStringLiteral("event /rf/channels/0")), 1);
        QVERIFY(m_owner->client);

        const QStringList before = m_owner->calls;
        m_link->stop();
        // Sent after stop() with another frequency; if the session still listened, a second event
        // would be recorded.
        m_rx->sendEvent(QStringLiteral("/rf/channels/0"), R"({"frequency":548350})");
        QTRY_COMPARE(m_rx->openStreamCount(), 0); // the attempt's client went, and its stream
        // No streamEnded is recorded for a stop, so only the destruction of the client can have
        // cleared this pointer.
        QVERIFY(!m_owner->client);
        QVERIFY(LoopbackQuiet::settle());
        QCOMPARE(m_owner->calls, before);
        QCOMPARE(m_link->state(), DeviceLink::State::stopped);
    }

private:
    void script(LinkPeer peer)
    {
        switch (peer) {
        case LinkPeer::healthy:
        case LinkPeer::fourChannels:
        case LinkPeer::noPassword: break;
        case LinkPeer::wrong401: m_rx->setWrongPassword(401); break;
        case LinkPeer::wrong403: m_rx->setWrongPassword(403); break;
        case LinkPeer::newCertificate:
            // Pins a fingerprint that is not the fake's under the key for its host. It has to be
            // in place before the link starts.
            UserDefaults::standard().set(CertificateTrust::pinKey(m_rx->host()), QStringLiteral("00:11"));
            break;
        case LinkPeer::legacy:
            // An answer to the version request that is not JSON counts as no SSCv2, and the
            // session then tries SSCv1.
            m_rx->setNonJSONVersion();
            m_v1->setValue(QStringLiteral("device/identity/product"), "EWDX2CH");
            m_v1->setValue(QStringLiteral("device/name"), "Rack A");
            break;
        case LinkPeer::silent:
            m_rx->setNonJSONVersion();
            m_v1->setMode(FakeSSCDevice::Mode::silent);
            break;
        }
    }

    void makeLink(const QString& password)
    {
        // The factory runs once per attempt, which makes m_attempts the number of attempts. Host
        // and port are read at that moment, the password is copied when the link is made.
        m_link = std::make_unique<DeviceLink>(
            EWDXReceiver::linkTimings(), [this, password]() -> std::unique_ptr<DeviceTransport> {
                ++m_attempts;
                return std::make_unique<EWDXSession>(m_rx->host(), password, m_v1->port(), *m_owner);
            });
    }

    /// Attempt `n` has got as far as the peer lets it: streaming, or waiting for the SSCv1 probe.
    bool underWay(LinkPeer peer, int n)
    {
        // Exactly n, not at least n: each attempt adds one "online 2", or one probe datagram when
        // the peer is silent. The open stream is awaited too, so that closing it has something to
        // act on.
        if (peer == LinkPeer::healthy)
            return QTest::qWaitFor([&] { return m_owner->count(QStringLiteral("online 2")) == n; },
                                   TestRegistry::kTryGuardMs) &&
                   QTest::qWaitFor([&] { return m_rx->openStreamCount() == 1; }, TestRegistry::kTryGuardMs);
        return QTest::qWaitFor([&] { return m_v1->requests().size() == n; }, TestRegistry::kTryGuardMs);
    }

    /// Waits until attempt `n` is under way and makes it end the peer's way.
    bool endAttempt(LinkPeer peer, int n)
    {
        if (!underWay(peer, n))
            return false;
        const QString end =
            peer == LinkPeer::healthy ? QStringLiteral("streamEnded") : QStringLiteral("refused noAnswer 0");
        // Taken before the end is caused and then compared with one more. The attempt number would
        // not do: attempt 7 is stopped without an end, so attempt 8 gives only the seventh entry.
        const int ended = m_owner->count(end);
        // A healthy attempt ends when the peer closes its stream, a silent one when the probe's
        // time runs out.
        if (peer == LinkPeer::healthy)
            m_rx->closeStreams();
        else
            m_kit->clock().advance(EWDXLegacySession::kTimeoutMs);
        return QTest::qWaitFor([&] { return m_owner->count(end) == ended + 1; }, TestRegistry::kTryGuardMs);
    }

    // Declared in this order, the link is also the first of these objects to be destroyed if
    // cleanup has not done it.
    std::optional<EWDXTestKit> m_kit;
    std::optional<FakeEWDXReceiver> m_rx;
    std::optional<FakeSSCDevice> m_v1;
    std::optional<LinkRecorder> m_owner;
    std::unique_ptr<DeviceLink> m_link;
    int m_attempts = 0;
};

} // namespace

QTEST_MAIN(TestEWDXLink)
#include "tst_ewdxlink.moc"
