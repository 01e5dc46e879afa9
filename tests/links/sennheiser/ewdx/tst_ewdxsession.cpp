/*
 * Runs the EW-DX manager against a fake receiver on the loopback and checks how a session comes
 * online, takes events, fails, retries and ends. init() gives each test a fresh kit, then
 * receiver() or connected() places the fake in m_rx, which tests adjust before or after
 * addDevice() starts the session. Results are read from the manager's records and log and from the
 * requests the fake kept. The work runs on the event loop, so expected changes are polled with
 * QTRY_ macros, while the absence of traffic is checked after LoopbackQuiet::settle(). Retry
 * pauses pass only when a test advances the kit's clock.
 */
#include "fakes/FakeEWDXReceiver.h"
#include "fakes/FakeSSCDevice.h"
#include "links/sennheiser/ewdx/EWDXManager.h"
#include "support/EWDXTestKit.h"
#include "support/LoopbackQuiet.h"

#include <QTest>

namespace {

// healthyReceiver() searches the log for this text, so it must stay distinctive enough not to turn
// up in a log entry by chance.
const QString kSessionPassword = QStringLiteral("pw-Secure-1");

// Needs both the record's online flag and the manager's own view of the connection. An unknown
// host yields no record and so false, which lets tests poll it early.
bool sessionOnline(const QString& host)
{
    const std::optional<EWDXDevice> d = EWDXTestKit::manager().device(host);
    return d && d->online && EWDXTestKit::manager().isConnected(host);
}

// Counts entries equal to the whole text, not entries that merely contain it.
int sessionLogCount(const QString& host, const QString& text)
{
    return int(EWDXTestKit::logTexts(host).count(text));
}

} // namespace

// Qt Test runs the private slots in order and calls init() and cleanup() around each one, and
// around each data row as well.
class TestEWDXSession : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Access is set before a test adds its device, because going offline stops sessions, as
        // offlineStopsEverything() shows.
        m_kit.emplace();
        EWDXTestKit::setAccess(SystemAccess::online);
    }
    void cleanup()
    {
        // The kit goes first, while the receiver its sessions talk to still exists. Left to the
        // destructor the order would be the reverse, since m_rx is declared last. Fakes local to a
        // test are already gone by now.
        m_kit.reset();
        m_rx.reset();
    }

    // The channel count drives the expected numbers, so a new product needs only a row here if it
    // follows the same path scheme.
    void healthyReceiver_data()
    {
        QTest::addColumn<QString>("product");
        QTest::addColumn<int>("channels");
        QTest::newRow("two channels") << "EWDX2CHS" << 2;
        QTest::newRow("four channels") << "EWDX4CHDS" << 4;
    }
    void healthyReceiver()
    {
        QFETCH(QString, product);
        QFETCH(int, channels);
        FakeEWDXReceiver& rx = receiver(product);
        EWDXManager& m = EWDXTestKit::manager();
        QVERIFY(m.addDevice(rx.host(), kSessionPassword));
        QTRY_VERIFY(sessionOnline(rx.host()));
        // Seven paths belong to the device and five to each channel: 17 for two channels, 27 for
        // four.
        QTRY_COMPARE(rx.subscribedPaths().size(), 7 + 5 * channels);

        // The wait above has just found this record, so the optional holds a value. The copy lets
        // the checks below look at one state.
        const EWDXDevice d = *m.device(rx.host());
        QCOMPARE(d.product, product);
        QCOMPARE(d.serial, QStringLiteral("1234567890"));
        QCOMPARE(d.protocolVersion, QStringLiteral("2.1.0"));
        QCOMPARE(d.legacyMode, false);
        QVERIFY(!d.needsPassword && !d.error && !d.legacy);
        QCOMPARE(m.channels().size(), channels);
        QCOMPARE(m.strips().channelOrder().size(), channels);
        // Channel indices start at 0, so the last is channels - 1, for example
        // /api/syncSettings/3/ignore with four channels. Finding it shows that the subscription
        // reaches the last channel.
        QVERIFY(rx.subscribedPaths().contains(QStringLiteral("/api/syncSettings/") +
                                              QString::number(channels - 1) + QStringLiteral("/ignore")));

        // Basic as "api" on every request; the password never reaches the log.
        const QByteArray basic = "Basic " + QByteArray("api:" + kSessionPassword.toUtf8()).toBase64();
        // The list includes the version and identity requests, so the header is sent even before
        // the site request has shown whether the password is right.
        for (const FakeStation::Request& r : rx.requests())
            QCOMPARE(r.header("authorization"), basic);
        const QStringList log = EWDXTestKit::logTexts(rx.host());
        // The opening entry tells only whether a password is there; noPasswordStopsAfterIdentity()
        // checks the wording for none.
        QCOMPARE(log.first(), QStringLiteral("Ühendan (HTTPS 443), parool olemas"));
        QVERIFY(log.contains(QStringLiteral("GET /api/device/site → HTTP 200")));
        QVERIFY(log.contains(QStringLiteral("Tellin ") + QString::number(7 + 5 * channels) +
                             QStringLiteral(" teed")));
        // The text after the bracket is left open here, so only the start is compared.
        QTRY_VERIFY(EWDXTestKit::logTexts(rx.host()).last().startsWith(QStringLiteral("Voog avatud (")));
        for (const EWDXLogEntry& entry : m.log())
            QVERIFY(!entry.text.contains(kSessionPassword));
    }

    void eventsReachTheRecords()
    {
        FakeEWDXReceiver& rx = connected();
        EWDXManager& m = EWDXTestKit::manager();
        const QString ch1 = rx.host() + QStringLiteral("/1");
        // This path leaves out /api, yet the log entry checked below carries it as
        // /api/rf/channels/1.
        rx.sendEvent(QStringLiteral("/rf/channels/1"), R"({"frequency":548325})");
        rx.sendEvent(QStringLiteral("/api/device/site"), R"({"deviceName":"Stage Left"})");
        rx.sendEvent(QStringLiteral("/api/transmitters/1"), R"({"type":"SKM","name":"Vox"})");
        rx.sendEvent(QStringLiteral("/api/transmitters/1/battery"),
                     R"({"gauge":80,"lifetime":240,"type":"BA 70"})");
        // The battery event was sent last on the one stream. Once its value shows, the earlier
        // events have been applied too and need no polling.
        QTRY_COMPARE(m.channel(ch1)->batteryGauge, 80);
        QCOMPARE(m.channel(ch1)->frequencyKHz, 548325);
        QCOMPARE(m.device(rx.host())->name, QStringLiteral("Stage Left"));
        QVERIFY(m.channel(ch1)->tx);

        rx.sendEvent(QStringLiteral("/rf/channels/1"), R"({"frequency":548350})");
        // A JSON null reports that the transmitter is gone. It is sent after the new frequency, so
        // waiting for tx to clear covers both events.
        rx.sendEvent(QStringLiteral("/api/transmitters/1"), "null");
        QTRY_VERIFY(!m.channel(ch1)->tx);
        QCOMPARE(m.channel(ch1)->frequencyKHz, 548350);
        // Losing the transmitter clears the battery's level and remaining minutes, but its type
        // stays on the channel.
        QVERIFY(!m.channel(ch1)->batteryGauge && !m.channel(ch1)->batteryMinutes);
        QCOMPARE(m.channel(ch1)->batteryType, QStringLiteral("BA 70"));
        // The first frequency event was logged once. The second on the same path changed the
        // record without leaving its value in the log.
        QCOMPARE(sessionLogCount(rx.host(), QStringLiteral(R"(← /api/rf/channels/1 {"frequency":548325})")),
                 1);
        QVERIFY(!EWDXTestKit::logTexts(rx.host()).join(u'\n').contains(QStringLiteral("548350")));
    }

    // The receiver's one-line texts reach the records on one line: its
    // serial read on connecting, its name, a channel's and a transmitter's
    // streamed.
    void oneLineTextsArriveOnOneLine()
    {
        FakeEWDXReceiver& rx = receiver();
        // Identity is read while connecting, so the document must be replaced before addDevice().
        // In the raw string the escapes reach the JSON parser untouched, which turns them into a
        // real tab and a paragraph separator.
        rx.documents.docs.insert(
            QStringLiteral("/api/device/identity"),
            *JSONValue::parse(QByteArray(R"({"product":"EWDX2CHS","serial":"12\t34\u2029"})")));
        EWDXManager& m = EWDXTestKit::manager();
        QVERIFY(m.addDevice(rx.host(), kSessionPassword));
        QTRY_VERIFY(sessionOnline(rx.host()) && rx.openStreamCount() == 1);
        // Control characters and line separators are dropped, not replaced by a space: 12, tab, 34
        // becomes 1234.
        QCOMPARE(m.device(rx.host())->serial, QStringLiteral("1234"));

        const QString ch1 = rx.host() + QStringLiteral("/1");
        rx.sendEvent(QStringLiteral("/api/channel/1"), R"({"name":"Vo\r\nx\u2028"})");
        rx.sendEvent(QStringLiteral("/api/transmitters/1"), R"({"type":"SK\nM","name":"Lead\tVox"})");
        rx.sendEvent(QStringLiteral("/api/device/site"), R"({"deviceName":"Main\u0007\nStage"})");
        // The site event was sent last, so its arrival means the channel and transmitter events
        // are in as well.
        QTRY_COMPARE(m.device(rx.host())->name, QStringLiteral("MainStage"));
        QCOMPARE(m.channel(ch1)->name, QStringLiteral("Vox"));
        QVERIFY(m.channel(ch1)->tx);
        // The transmitter is kept as a JSON object, and the text values inside it are cleaned in
        // the same way.
        QCOMPARE(m.channel(ch1)->tx->value(QStringLiteral("name")), JSONValue(QStringLiteral("LeadVox")));
        QCOMPARE(m.channel(ch1)->tx->value(QStringLiteral("type")), JSONValue(QStringLiteral("SKM")));
    }

    void noPasswordStopsAfterIdentity()
    {
        FakeEWDXReceiver& rx = receiver(QStringLiteral("EWDX2CHDS"));
        EWDXManager& m = EWDXTestKit::manager();
        m.addDevice(rx.host(), QString());
        // Product and serial are still filled in below, because identity is read before the
        // missing password ends the attempt.
        QTRY_VERIFY(m.device(rx.host())->needsPassword);
        const EWDXDevice d = *m.device(rx.host());
        QCOMPARE(d.product, QStringLiteral("EWDX2CHDS"));
        QCOMPARE(d.serial, QStringLiteral("1234567890"));
        QVERIFY(!d.online);
        QCOMPARE(d.error,
                 QStringLiteral("No password – enable “3rd Party Access → Secure” in Control Cockpit and "
                                "enter that password."));
        // Gives a stray third request time to arrive; without this the count could pass too early.
        QVERIFY(LoopbackQuiet::settle());
        QCOMPARE(rx.requests().size(), 2); // version and identity, nothing after
        QCOMPARE(rx.requests().last().path, QStringLiteral("/api/device/identity"));
        QVERIFY(!m.isConnected(rx.host()));
        QCOMPARE(EWDXTestKit::logTexts(rx.host()).first(),
                 QStringLiteral("Ühendan (HTTPS 443), parool puudub"));
    }

    void sitePasswordCheck_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("401") << 401;
        QTest::newRow("403") << 403;
        // A missing site document still counts as a passed password check; only 401 and 403 mean a
        // wrong password.
        QTest::newRow("404 passes") << 404;
    }
    void sitePasswordCheck()
    {
        QFETCH(int, status);
        FakeEWDXReceiver& rx = receiver();
        // For 404 the fake simply has no such document, while the other rows make it refuse the
        // password with the given status.
        if (status == 404)
            rx.documents.docs.remove(QStringLiteral("/api/device/site"));
        else
            rx.setWrongPassword(status);
        EWDXManager& m = EWDXTestKit::manager();
        m.addDevice(rx.host(), kSessionPassword);
        if (status == 404) {
            QTRY_VERIFY(sessionOnline(rx.host()));
            QVERIFY(
                EWDXTestKit::logTexts(rx.host()).contains(QStringLiteral("GET /api/device/site → HTTP 404")));
            return;
        }
        QTRY_VERIFY(m.device(rx.host())->needsPassword);
        QCOMPARE(
            m.device(rx.host())->error,
            QStringLiteral("Wrong password (HTTP %1). It is the Control Cockpit 3rd Party Access password.")
                .arg(status));
        QVERIFY(!m.device(rx.host())->online);
        QVERIFY(!m.isConnected(rx.host()));
        QCOMPARE(rx.openStreamCount(), 0);
    }

    void nonJSONVersionIsNoSSCv2()
    {
        FakeEWDXReceiver& rx = receiver();
        rx.setNonJSONVersion();
        // Nor does it speak SSCv1: its UDP port answers with no JSON.
        FakeSSCDevice v1;
        // The legacy port must be redirected before addDevice(), so that the fallback probe
        // reaches this fake.
        v1.setMode(FakeSSCDevice::Mode::garbage);
        EWDXTestKit::manager().setLegacyPort(v1.port());
        EWDXManager& m = EWDXTestKit::manager();
        m.addDevice(rx.host(), kSessionPassword);
        QTRY_VERIFY(m.device(rx.host())->error.has_value());
        QCOMPARE(*m.device(rx.host())->error,
                 QStringLiteral("No HTTPS (SSCv2) answer. Is the device online? Firmware 3.x uses SSCv1."));
        QVERIFY(EWDXTestKit::logTexts(rx.host()).contains(
            QStringLiteral("SSCv2 ei vasta – proovin SSCv1 (UDP 45)")));
        // One HTTPS request and one UDP request: the version answer alone triggers the fallback,
        // which is tried once in the attempt.
        QCOMPARE(rx.requests().size(), 1);
        QCOMPARE(v1.requests().size(), 1);
    }

    // A receiver whose version answer runs past the client's size limit
    // speaks SSCv2: the attempt ends there, and the receiver shows why.
    void versionAnswerOverItsLimit()
    {
        FakeEWDXReceiver& rx = receiver();
        // One byte past maxBodyBytes is the smallest body that breaks the limit.
        rx.documents.answers[{"GET", QStringLiteral("/api/ssc/version")}] = {
            FakeStation::Response{200,
                                  {},
                                  QByteArray(HttpsClient::kRequestLimits.maxBodyBytes + 1, ' '),
                                  FakeStation::Response::Delivery::unannounced}};
        FakeSSCDevice v1;
        EWDXTestKit::manager().setLegacyPort(v1.port());
        EWDXManager& m = EWDXTestKit::manager();
        m.addDevice(rx.host(), kSessionPassword);
        QTRY_VERIFY(m.device(rx.host())->error.has_value());
        QCOMPARE(*m.device(rx.host())->error,
                 QStringLiteral("The answer is larger than 16 MB; it was refused."));
        QVERIFY(!m.device(rx.host())->online);
        // A probe would have landed on this port, so the empty list shows that the fallback was
        // not tried. An oversized answer is treated differently from one that is not JSON.
        QVERIFY(v1.requests().isEmpty());
    }

    // Steps the clock through six failed attempts. The pause doubles from 2000 to 16000, then is
    // held at 30000 instead of 32000; the repeated last value shows that it stays there.
    void retriesAfterGrowingPauses()
    {
        FakeEWDXReceiver& rx = receiver();
        rx.setNonJSONVersion();
        FakeSSCDevice v1;
        v1.setMode(FakeSSCDevice::Mode::silent);
        EWDXTestKit::manager().setLegacyPort(v1.port());
        EWDXTestKit::manager().addDevice(rx.host(), kSessionPassword);
        const QString failed = QStringLiteral("SSCv2 ei vasta – proovin SSCv1 (UDP 45)");
        // The attempt ends when the SSCv1 probe times out; the loop sleeps right after.
        for (const qint64 pause : {2000, 4000, 8000, 16000, 30000, 30000}) {
            const int attempts = sessionLogCount(rx.host(), failed);
            // Only the first pass has to wait here, for the first failure entry. Later passes
            // start with it already counted, since the previous one ended by waiting for before +
            // 1.
            QTRY_COMPARE(sessionLogCount(rx.host(), failed), attempts == 0 ? 1 : attempts);
            const int before = sessionLogCount(rx.host(), failed);
            // The failure entry comes before the probe, so wait until the probe has reached the
            // fake. Moving the clock sooner could miss its timeout.
            QTRY_COMPARE(v1.requests().size(), before);
            // The first step lets the probe time out and the pause begin. The second stops one
            // short of its end, at 1999 of 2000 in the first pass, where no new attempt may show.
            // The single step after settling then has to bring it.
            m_kit->clock().advance(1000);
            m_kit->clock().advance(pause - 1);
            QVERIFY(LoopbackQuiet::settle());
            QCOMPARE(sessionLogCount(rx.host(), failed), before);
            m_kit->clock().advance(1);
            QTRY_COMPARE(sessionLogCount(rx.host(), failed), before + 1);
        }
    }

    void streamEndTakesTheReceiverOffline()
    {
        FakeEWDXReceiver& rx = connected();
        EWDXManager& m = EWDXTestKit::manager();
        rx.closeStreams();
        QTRY_VERIFY(!m.device(rx.host())->online);
        QCOMPARE(EWDXTestKit::logTexts(rx.host()).last(), QStringLiteral("Voog lõppes"));
        QVERIFY(!m.isConnected(rx.host()));
        // A stream that merely ends takes the receiver offline without leaving an error on it.
        QVERIFY(!m.device(rx.host())->error);

        // Drops the requests made while connecting, so the PUT check below sees only what follows.
        // The channel's record outlives the connection and can still be passed to a write.
        rx.station.clearRecords();
        m.writes().setFrequency(*m.channel(rx.host() + QStringLiteral("/0")), 548325);
        QCOMPARE(EWDXTestKit::toast(), QStringLiteral("EW-DX device not connected"));
        QVERIFY(LoopbackQuiet::settle());
        QVERIFY(rx.requests("PUT", QStringLiteral("/api/rf/channels/0/frequency")).isEmpty());
    }

    void refusedPathIsLogged()
    {
        FakeEWDXReceiver& rx = receiver();
        rx.rejectSubscriptionPath(QStringLiteral("/api/rf/encryption"), 404);
        EWDXTestKit::manager().addDevice(rx.host(), kSessionPassword);
        QTRY_COMPARE(sessionLogCount(rx.host(),
                                     QStringLiteral("Tellimus tagasi lükatud: /api/rf/encryption HTTP 404")),
                     1);
        // One rejected path costs only that subscription; the session itself stays online.
        QVERIFY(sessionOnline(rx.host()));
    }

    void changedCertificateEndsTheAttempt()
    {
        // The first connection makes the original certificate known. Without it there would be
        // nothing for certificate B to differ from.
        FakeEWDXReceiver& rx = connected();
        EWDXManager& m = EWDXTestKit::manager();
        rx.setCertificate(FakeStation::Certificate::B);
        // Clears the first session's entries, so the log check below covers only the new attempt.
        m.clearLog();
        m.reconnectAll();
        QTRY_VERIFY(m.device(rx.host())->error.has_value());
        QCOMPARE(*m.device(rx.host())->error,
                 QStringLiteral("The device's certificate has changed since the last connection."));
        QVERIFY(!m.device(rx.host())->online);
        QVERIFY(!EWDXTestKit::logTexts(rx.host()).contains(
            QStringLiteral("SSCv2 ei vasta – proovin SSCv1 (UDP 45)")));
        QVERIFY(!m.isConnected(rx.host()));
    }

    // start() and stop() are counted: two starts share one extra stream, the first stop() leaves
    // it open and the second closes it.
    void meterStreamFollowsTheViewers()
    {
        FakeEWDXReceiver& rx = connected();
        EWDXManager& m = EWDXTestKit::manager();
        QVERIFY(!m.hasMeterStream(rx.host()));
        m.start();
        m.start();
        QTRY_COMPARE(rx.openStreamCount(), 2);
        QVERIFY(EWDXTestKit::logTexts(rx.host()).contains(
            QStringLiteral("Mõõdikud: tellin 10 teed (eraldi voog)")));
        // An event sent before the subscription is in place might not be delivered, so wait for
        // the path first.
        QTRY_VERIFY(rx.subscribedPaths().contains(QStringLiteral("/api/channel/1/signalStrengthIndicator")));
        rx.sendEvent(QStringLiteral("/api/channel/1/signalStrengthIndicator"), R"({"value":-63.5})");
        QTRY_COMPARE(m.channel(rx.host() + QStringLiteral("/1"))->rssi, -63.5);

        m.stop();
        QVERIFY(m.hasMeterStream(rx.host()));
        m.stop();
        QVERIFY(!m.hasMeterStream(rx.host()));
        // The manager drops the meter stream within the call, but the fake notices the close only
        // through the event loop. The state stream remains.
        QTRY_COMPARE(rx.openStreamCount(), 1);
        QVERIFY(sessionOnline(rx.host()));
    }

    void meterStreamStartsWithTheSession()
    {
        FakeEWDXReceiver& rx = receiver();
        EWDXManager& m = EWDXTestKit::manager();
        // The viewer is already there before the device, so the session must open the meter stream
        // itself once it is up.
        m.start();
        m.addDevice(rx.host(), kSessionPassword);
        QTRY_VERIFY(m.hasMeterStream(rx.host()));
        QTRY_COMPARE(rx.openStreamCount(), 2);
    }

    void offlineStopsEverything()
    {
        FakeEWDXReceiver& rx = connected();
        EWDXManager& m = EWDXTestKit::manager();
        m.start();
        QTRY_VERIFY(m.hasMeterStream(rx.host()));
        EWDXTestKit::setAccess(SystemAccess::offline);
        // Checked without polling: the task, both streams and the online flag are gone by the time
        // setAccess() returns.
        QVERIFY(!m.hasTask(rx.host()));
        QVERIFY(!m.hasMeterStream(rx.host()));
        QVERIFY(!m.isConnected(rx.host()));
        QVERIFY(!m.device(rx.host())->online);
        QTRY_COMPARE(rx.openStreamCount(), 0);

        EWDXTestKit::setAccess(SystemAccess::viewOnly);
        // View only is enough to bring the session back, without adding the device again.
        QVERIFY(m.hasTask(rx.host()));
        QTRY_VERIFY(sessionOnline(rx.host()));
    }

    void eachReceiverKeepsItsOwnLink()
    {
        FakeEWDXReceiver& rx = connected();
        FakeEWDXReceiver refusing;
        refusing.setWrongPassword(401);
        EWDXManager& m = EWDXTestKit::manager();
        m.addDevice(refusing.host(), kSessionPassword);
        QTRY_VERIFY(m.device(refusing.host())->needsPassword);
        m.start();
        QTRY_COMPARE(rx.openStreamCount(), 2);
        // Viewers get a meter stream only from a connected receiver, not from one that still waits
        // for a password.
        QVERIFY(!m.hasMeterStream(refusing.host()) && !m.isConnected(refusing.host()));
        QVERIFY(m.hasTask(refusing.host())); // waiting for its next attempt

        m.removeDevice(rx.host());
        QTRY_COMPARE(rx.openStreamCount(), 0);
        QVERIFY(!m.hasTask(rx.host()) && !m.isConnected(rx.host()) && !m.hasMeterStream(rx.host()));
        QVERIFY(m.device(refusing.host())->needsPassword);
        // The other one's attempts go on at their own pace.
        m_kit->clock().advance(2000);
        // The first site request was refused with 401; the second belongs to the retry after the
        // initial pause of 2000. Removing the other receiver did not disturb it.
        QTRY_COMPARE(refusing.requests("GET", QStringLiteral("/api/device/site")).size(), 2);
        m.stop();
    }

private:
    // Replaces any earlier fake, so a reference stays valid only until the next call or cleanup().
    // It must return a reference, which rules out QVERIFY with its plain return, hence qFatal.
    FakeEWDXReceiver& receiver(const QString& product = QStringLiteral("EWDX2CHS"))
    {
        m_rx.emplace(product);
        if (m_rx->host().isEmpty())
            qFatal("the fake receiver could not listen");
        return *m_rx;
    }
    /// A healthy receiver, added and following its state stream.
    FakeEWDXReceiver& connected()
    {
        FakeEWDXReceiver& rx = receiver();
        EWDXTestKit::manager().addDevice(rx.host(), kSessionPassword);
        // QTRY_ macros leave with a plain return, which would not compile in a function that
        // returns a reference. Inside a lambda a failure is recorded, but connected() still
        // carries on and returns rx.
        [&] { QTRY_VERIFY(sessionOnline(rx.host()) && rx.openStreamCount() == 1); }();
        // 7 + 5 * 2 paths for the default two-channel product. Waiting for all of them keeps later
        // events from arriving ahead of their subscription.
        [&] { QTRY_COMPARE(rx.subscribedPaths().size(), 17); }();
        return rx;
    }

    // Optional, so that each test can build and drop its own kit and receiver in the order init()
    // and cleanup() set.
    std::optional<EWDXTestKit> m_kit;
    std::optional<FakeEWDXReceiver> m_rx;
};

QTEST_MAIN(TestEWDXSession)
#include "tst_ewdxsession.moc"
