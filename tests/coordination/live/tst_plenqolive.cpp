#include "coordination/live/PlenqoLive.h"
#include "fakes/FakeStation.h"
#include "fakes/FloodPeer.h"
#include "fakes/PlainHttpServer.h"
#include "foundation/data/JSONValue.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/security/Keychain.h"
#include "foundation/security/SecretRedactor.h"
#include "links/family/FamilyRegistry.h"
#include "platform/MemorySecretStore.h"
#include "platform/UserDefaults.h"
#include "support/LiveFeedTestEnvironment.h"
#include "support/LoopbackQuiet.h"
#include "support/PeakMemory.h"
#include "support/RefusingPort.h"
#include "support/TestLanguage.h"

#include <QSignalSpy>
#include <QTest>

namespace {

const QString kOff = QStringLiteral("Off");
const QString kNoKey =
    QStringLiteral("No key: create it in plenqo (Coordination → Online → Connect Corvaneth Air…)");
const QString kConnecting = QStringLiteral("Connecting…");

QList<int> viewerLog(LiveFeedTestEnvironment& env)
{
    QList<int> all;
    for (const OtherSystemKind kind : FamilyRegistry::shared().ordered(FamilyOrder::coordination))
        all << env.link(kind).viewerCounts;
    return all;
}

} // namespace

class TestPlenqoLive : public QObject
{
    Q_OBJECT

    std::unique_ptr<LiveFeedTestEnvironment> m_env;
    std::unique_ptr<PlainHttpServer> m_server;

    PlenqoLive& feed() { return m_env->feed(); }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<LiveFeedTestEnvironment>();
        m_server = std::make_unique<PlainHttpServer>();
        m_server->setAnswer(200, R"({"event":"Summer Gig"})");
        feed().setServer(m_server->baseUrl());
    }
    void cleanup()
    {
        m_env.reset();
        m_server.reset();
    }

    void idleStates_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("key");
        QTest::addColumn<QString>("status");
        QTest::newRow("off with a key") << false << true << kOff;
        QTest::newRow("off without a key") << false << false << kOff;
        QTest::newRow("on without a key") << true << false << kNoKey;
    }
    void idleStates()
    {
        QFETCH(bool, enabled);
        QFETCH(bool, key);
        QFETCH(QString, status);
        if (key)
            feed().setKey(QStringLiteral("pql_stored"));
        feed().setEnabled(enabled);
        QCOMPARE(feed().status(), status);
        QVERIFY(!feed().ok());
        m_env->clock().advance(2 * PlenqoLive::kPeriodMs);
        QVERIFY(LoopbackQuiet::settle());
        QVERIFY(m_server->requests().isEmpty());
        QVERIFY(viewerLog(*m_env).isEmpty());
        QCOMPARE(UserDefaults::standard().boolValue(PlenqoLive::kEnabledKey), enabled);
    }

    void savedKeyPostsAtOnceAndEvery5s()
    {
        feed().setEnabled(true);
        feed().setKey(QStringLiteral("  pql_abc123\n"));
        QCOMPARE(feed().status(), kConnecting);
        QVERIFY(feed().hasKey());
        QCOMPARE(viewerLog(*m_env), QList<int>({1, 1, 1, 1, 1}));
        QCOMPARE(Keychain::load(PlenqoLive::kKeyAccount), QStringLiteral("pql_abc123"));

        QTRY_COMPARE(m_server->requests().size(), 1);
        const PlainHttpServer::Request request = m_server->requests().first();
        QCOMPARE(request.method, "POST");
        QCOMPARE(request.path, "/api/live");
        QCOMPARE(request.headers.value("authorization"), "Bearer pql_abc123");
        QCOMPARE(request.headers.value("content-type"), "application/json");
        const std::optional<JSONValue> body = JSONValue::parse(request.body);
        QVERIFY(body);
        QVERIFY((*body)["source"]->stringValue()->startsWith(QStringLiteral("Corvaneth Air · ")));
        QCOMPARE((*body)["devices"], JSONValue(JSONValue::Array()));

        QTRY_VERIFY(feed().ok());
        QCOMPARE(feed().status(), QStringLiteral("Sent 0 channels"));
        QCOMPARE(feed().eventName(), QStringLiteral("Summer Gig"));
        QCOMPARE(feed().lastSent(), m_env->clock().now());
        QCOMPARE(feed().lastCount(), 0);

        // The next send 5 s after this one ended, to the address changed meanwhile.
        PlainHttpServer other;
        other.setAnswer(200, "not json");
        feed().setServer(QStringLiteral(" ") + other.baseUrl() + QStringLiteral("//"));
        QVERIFY(feed().ok());
        m_env->clock().advance(PlenqoLive::kPeriodMs - 1);
        QVERIFY(LoopbackQuiet::settle());
        QCOMPARE(other.requests().size(), 0);
        m_env->clock().advance(1);
        QTRY_COMPARE(other.requests().size(), 1);
        QCOMPARE(other.requests().first().path, "/api/live");
        QTRY_COMPARE(feed().eventName(), QString());
        QCOMPARE(m_server->requests().size(), 1);

        // Switching off ends the loop and the viewing.
        feed().setEnabled(false);
        QCOMPARE(feed().status(), kOff);
        QCOMPARE(viewerLog(*m_env), QList<int>({1, 0, 1, 0, 1, 0, 1, 0, 1, 0}));
        m_env->clock().advance(3 * PlenqoLive::kPeriodMs);
        QVERIFY(LoopbackQuiet::settle());
        QCOMPARE(other.requests().size(), 1);
    }

    void failedSendsKeepTheLastAcceptedOne()
    {
        m_server->queueAnswer(200, R"({"event":"Gig"})");
        m_server->queueAnswer(401, R"({"error":"unknown key"})");
        feed().setEnabled(true);
        feed().setKey(QStringLiteral("pql_old"));
        QTRY_VERIFY(feed().ok());
        const std::optional<QDateTime> sent = feed().lastSent();

        m_env->clock().advance(PlenqoLive::kPeriodMs);
        QTRY_COMPARE(feed().status(),
                     QStringLiteral("Key not valid (deleted or wrong) – create a new one in plenqo"));
        QVERIFY(!feed().ok());
        QCOMPARE(feed().eventName(), QStringLiteral("Gig"));
        QCOMPARE(feed().lastSent(), sent);
        QVERIFY(Keychain::exists(PlenqoLive::kKeyAccount));

        // A new key clears the event name; a blank one removes the key.
        feed().setKey(QStringLiteral("pql_new"));
        QCOMPARE(feed().eventName(), QString());
        feed().setKey(QStringLiteral(" \n\t"));
        QVERIFY(!feed().hasKey());
        QVERIFY(!Keychain::exists(PlenqoLive::kKeyAccount));
        QCOMPARE(feed().status(), kNoKey);
    }

    // A report whose answer the server broke off after its head, or that
    // found no server, was not accepted: the feed says the connection is
    // gone, in the user's language after the prefix as before it, and keeps
    // the last accepted send; an error status with its whole body is read as
    // before.
    void brokenOffAnswerIsNoConnection_data()
    {
        using Delivery = FakeStation::Response::Delivery;
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<FakeStation::Response>("answer"); // status 0: a port that refuses
        QTest::addColumn<QString>("status");
        const QByteArray accepted = R"({"event":"Gig"})" + QByteArray(4000, ' ');
        const FakeStation::Response cutShort{200, {}, accepted, Delivery::cutShort};
        const FakeStation::Response chunkedCut{200, {}, accepted, Delivery::chunkedCut};
        const FakeStation::Response reset{200, {}, accepted, Delivery::resetAfterHead};
        const FakeStation::Response refused{0, {}, {}};
        const QString closedEn =
            QStringLiteral("No connection: The server closed the connection before the answer was whole.");
        const QString closedEt = QStringLiteral("Ühendus puudub: Server sulges ühenduse enne vastuse lõppu.");
        QTest::newRow("body short of its length") << QByteArray("en") << cutShort << closedEn;
        QTest::newRow("body short of its length, et") << QByteArray("et") << cutShort << closedEt;
        QTest::newRow("chunked without its last chunk") << QByteArray("en") << chunkedCut << closedEn;
        QTest::newRow("chunked without its last chunk, et") << QByteArray("et") << chunkedCut << closedEt;
        QTest::newRow("reset after the head") << QByteArray("en") << reset << closedEn;
        QTest::newRow("reset after the head, et") << QByteArray("et") << reset << closedEt;
        QTest::newRow("refused") << QByteArray("en") << refused
                                 << QStringLiteral("No connection: The server refused the connection.");
        QTest::newRow("refused, et") << QByteArray("et") << refused
                                     << QStringLiteral("Ühendus puudub: Server keeldus ühendusest.");
        QTest::newRow("error status, whole")
            << QByteArray("en") << FakeStation::Response::json(500, R"({"error":"overloaded"})")
            << "Error 500: overloaded";
    }
    void brokenOffAnswerIsNoConnection()
    {
        QFETCH(QByteArray, language);
        QFETCH(FakeStation::Response, answer);
        QFETCH(QString, status);
        setTestLanguage(language.constData());
        const TrustedWebPeer server(answer);
        QVERIFY(server.listening());
        const RefusingPort refusing;
        QVERIFY(refusing.port() != 0);
        feed().setServer(answer.status == 0 ? QStringLiteral("http://127.0.0.1:%1").arg(refusing.port())
                                            : server.baseUrl());
        feed().setEnabled(true);
        feed().setKey(QStringLiteral("pql_abc"));
        const QString connecting = language == "et" ? QStringLiteral("Ühendan…") : kConnecting;
        QTRY_VERIFY(feed().status() != connecting);
        QCOMPARE(server.station.requestsTo(QStringLiteral("/api/live")).size(), answer.status == 0 ? 0 : 1);
        QCOMPARE(feed().status(), status);
        QVERIFY(!feed().ok());
        QVERIFY(!feed().lastSent());
        QCOMPARE(feed().eventName(), QString());
    }

    // The feed follows no redirection, which would take the key along: a
    // server that sends the report on, to itself or elsewhere, gave no
    // answer, and the feed says so in the user's language, never "Error 307: ".
    void redirectIsNoConnection_data()
    {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("location");
        QTest::addColumn<QString>("text");
        const QString en = QStringLiteral("No connection: The server redirected the request.");
        QTest::newRow("307 to itself") << QByteArray("en") << 307 << QByteArray("/api/live") << en;
        QTest::newRow("302 elsewhere") << QByteArray("en") << 302 << QByteArray("/api/live/next") << en;
        QTest::newRow("307 to itself, et") << QByteArray("et") << 307 << QByteArray("/api/live")
                                           << QStringLiteral("Ühendus puudub: Server suunas päringu edasi.");
    }
    void redirectIsNoConnection()
    {
        QFETCH(QByteArray, language);
        QFETCH(int, status);
        QFETCH(QByteArray, location);
        QFETCH(QString, text);
        setTestLanguage(language.constData());
        const TrustedWebPeer server(FakeStation::Response{status, {{"Location", location}}, {}});
        QVERIFY(server.listening());
        feed().setServer(server.baseUrl());
        feed().setEnabled(true);
        feed().setKey(QStringLiteral("pql_abc"));
        const QString connecting = language == "et" ? QStringLiteral("Ühendan…") : kConnecting;
        QTRY_VERIFY_WITH_TIMEOUT(feed().status() != connecting, 10000);
        QCOMPARE(feed().status(), text);
        QVERIFY(!feed().ok());
        QVERIFY(!feed().lastSent());
        QCOMPARE(server.station.requestsTo(QStringLiteral("/api/live")).size(), 1);
    }

    // A server that answers the report without end, or with 20 MB, waits in
    // the sockets while the application is busy, and the answer is refused
    // at its limit: the process does not grow by what the server sends.
    void floodedAnswerIsRefusedAtItsLimit_data()
    {
        QTest::addColumn<qint64>("bodyBytes");
        QTest::newRow("endless") << FloodPeer::kEndless;
        QTest::newRow("20 MB") << qint64(20 << 20);
    }
    void floodedAnswerIsRefusedAtItsLimit()
    {
        QFETCH(qint64, bodyBytes);
        const FloodPeer server(FloodPeer::Scheme::http, bodyBytes);
        QVERIFY(server.listening());
        feed().setServer(server.baseUrl());
        PeakMemory peak;
        feed().setEnabled(true);
        feed().setKey(QStringLiteral("pql_abc"));
        QTRY_COMPARE(server.waiting(), 1);

        const FloodPeer::Busy busy = server.keepBusyUntilHeldBack();
        const qint64 busyGrowth = peak.growthBytes();
        QTRY_VERIFY_WITH_TIMEOUT(feed().status() != kConnecting, TestRegistry::kHangGuardMs);
        QCOMPARE(feed().status(), QStringLiteral("The answer is larger than 1 MB; it was refused."));
        QVERIFY(!feed().ok());
        QCOMPARE(server.requests(), QList<QByteArray>{"POST /api/live"});
        QVERIFY2(busy.heldBack, qPrintable(QString::number(busy.sentBytes)));
        QVERIFY2(busyGrowth <= FloodPeer::kBusyGrowthBytes, qPrintable(QString::number(busyGrowth)));
    }

    void noAnswerWithinTheTimeOut()
    {
        m_server->setSilent(true);
        feed().setRequestTimeoutMs(150);
        feed().setEnabled(true);
        feed().setKey(QStringLiteral("pql_abc"));
        QTRY_COMPARE(feed().status(), QStringLiteral("No connection: The request timed out."));
        QVERIFY(!feed().ok());
        QVERIFY(!feed().lastSent());

        // The loop goes on after the pause.
        m_env->clock().advance(PlenqoLive::kPeriodMs);
        QTRY_COMPARE(m_server->requests().size(), 2);
    }

    void restartEndsTheSendUnderWay()
    {
        m_server->setSilent(true);
        feed().setEnabled(true);
        feed().setKey(QStringLiteral("pql_first"));
        QTRY_COMPARE(m_server->requests().size(), 1);
        QTRY_COMPARE(m_server->openConnections(), 1);

        feed().setKey(QStringLiteral("pql_second"));
        QTRY_COMPARE(m_server->requests().size(), 2);
        QCOMPARE(m_server->requests().last().headers.value("authorization"), "Bearer pql_second");
        // The first request was given up: only one is ever in flight.
        QTRY_COMPARE(m_server->openConnections(), 1);
        QCOMPARE(feed().status(), kConnecting);
    }

    void keyOnlyToASafeAddress_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("url");
        QTest::newRow("https") << "https://plenqo.app"
                               << "https://plenqo.app/api/live";
        QTest::newRow("blanks and slashes") << " \thttps://plenqo.app/ev// \t"
                                            << "https://plenqo.app/ev/api/live";
        QTest::newRow("http to loopback") << "http://127.0.0.1:8080/"
                                          << "http://127.0.0.1:8080/api/live";
        QTest::newRow("http to localhost") << "http://localhost"
                                           << "http://localhost/api/live";
        QTest::newRow("http to another host") << "http://plenqo.app"
                                              << "";
        QTest::newRow("http to a look-alike") << "http://127.0.0.1.example.org"
                                              << "";
        QTest::newRow("other scheme") << "ftp://plenqo.app"
                                      << "";
        QTest::newRow("no scheme") << "plenqo.app"
                                   << "";
        QTest::newRow("line break inside") << "https://plenqo.app\n"
                                           << "";
        QTest::newRow("empty") << "  //  "
                               << "";
    }
    void keyOnlyToASafeAddress()
    {
        QFETCH(QString, server);
        QFETCH(QString, url);
        const std::optional<QUrl> endpoint = PlenqoLive::endpoint(server);
        QCOMPARE(endpoint ? endpoint->toString() : QString(), url);
        if (!url.isEmpty())
            return;

        setTestLanguage("et");
        feed().setServer(server);
        feed().setEnabled(true);
        feed().setKey(QStringLiteral("pql_abc"));
        QCOMPARE(feed().status(), QStringLiteral("Vale serveri aadress"));
        QVERIFY(!feed().ok());
    }

    void answers_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("event");
        QTest::newRow("200 with event")
            << "en" << 200 << QByteArray(R"({"event":"Gig"})") << true << "Sent 3 channels"
            << "Gig";
        QTest::newRow("200 in Estonian") << "et" << 200 << QByteArray("{}") << true << "Saadetud 3 kanalit"
                                         << "";
        QTest::newRow("200 event not text")
            << "en" << 200 << QByteArray(R"({"event":7})") << true << "Sent 3 channels"
            << "";
        QTest::newRow("200 not JSON") << "en" << 200 << QByteArray("<html>") << true << "Sent 3 channels"
                                      << "";
        QTest::newRow("200 array") << "en" << 200 << QByteArray(R"(["event"])") << true << "Sent 3 channels"
                                   << "";
        QTest::newRow("401") << "et" << 401 << QByteArray() << false
                             << "Võti ei kehti (kustutatud või vale) – loo plenqois uus"
                             << "-";
        QTest::newRow("204") << "en" << 204 << QByteArray() << false << "Error 204: "
                             << "-";
        QTest::newRow("201 counts as an error")
            << "en" << 201 << QByteArray(R"({"event":"Gig"})") << false << "Error 201: "
            << "-";
        QTest::newRow("500 with error")
            << "et" << 500 << QByteArray(R"({"error":"overloaded"})") << false << "Viga 500: overloaded"
            << "-";
        QTest::newRow("not HTTP") << "en" << 0 << QByteArray(R"({"error":"odd"})") << false << "Error 0: odd"
                                  << "-";
        QTest::newRow("key echoed") << "en" << 400 << QByteArray(R"({"error":"bad key pql_echoed1"})")
                                    << false << QStringLiteral("Error 400: bad key \u2022\u2022\u2022\u2022")
                                    << "-";
    }
    void answers()
    {
        QFETCH(QString, language);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, ok);
        QFETCH(QString, text);
        QFETCH(QString, event);
        setTestLanguage(qPrintable(language));
        Keychain::save(QStringLiteral("pql_echoed1"), PlenqoLive::kKeyAccount);
        const PlenqoLive::Answer answer = PlenqoLive::answer(status, body, 3);
        QCOMPARE(answer.ok, ok);
        QCOMPARE(answer.status, text);
        QCOMPARE(answer.eventName.value_or(QStringLiteral("-")), event);
    }

    void refusedKeyringSaysSo()
    {
        m_env->secrets().failStores(PlenqoLive::kKeyAccount);
        feed().setEnabled(true);
        feed().setKey(QStringLiteral("pql_abc"));
        QVERIFY(!feed().hasKey());
        QCOMPARE(feed().status(), QStringLiteral("The key could not be saved: the keyring refused it"));
        QVERIFY(viewerLog(*m_env).isEmpty());
        QVERIFY(LoopbackQuiet::settle());
        QVERIFY(m_server->requests().isEmpty());
    }
};

QTEST_MAIN(TestPlenqoLive)
#include "tst_plenqolive.moc"
