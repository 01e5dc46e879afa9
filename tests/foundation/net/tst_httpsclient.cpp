/*
 * Runs the HTTPS client against local peers and checks what it sends, how each way of ending is
 * reported and what the traffic counters record. Before each test init() provides a new profile,
 * empty shared statistics and a listening station; the test then scripts a peer, launches a
 * coroutine and waits for its result. An HTTP error status is an answer, while a refused, broken
 * or late exchange is an error with a kind. Time limits are reached by moving a manual clock, so a
 * week passes in moments, and size limits by bodies one byte over them or far larger.
 */
#include "fakes/FakeStation.h"
#include "fakes/FloodPeer.h"
#include "foundation/net/HttpsClient.h"
#include "foundation/net/NetworkStats.h"
#include "foundation/security/SecretRedactor.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/LoopbackQuiet.h"
#include "support/ManualClock.h"
#include "support/PeakMemory.h"
#include "support/RefusingPort.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QCoroTask>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QTcpServer>
#include <QTest>

namespace {

// Long enough for the redactor to register, unlike the "ab" in secretsNeverShowInTexts(); several
// tests search messages for it.
const QString kPassword = QStringLiteral("s3cret-pw");

/// Runs a task on the event loop; nothing when it has not finished in time.
template<class T> std::shared_ptr<std::optional<T>> launch(QCoro::Task<T>&& task, QObject* context)
{
    // The callback shares ownership of the slot, so a task that ends after its caller has gone
    // still writes to valid memory. An empty slot means that the task has not ended.
    auto out = std::make_shared<std::optional<T>>();
    QCoro::connect(std::move(task), context, [out](T&& value) { out->emplace(std::move(value)); });
    return out;
}
// The result has two levels: the outer optional tells whether the task ended in time, the inner
// value whether it succeeded. That is why the tests check r first and r->has_value() after it.
template<class T> std::optional<T> await(QCoro::Task<T>&& task, int timeoutMs = TestRegistry::kTryGuardMs)
{
    // Once this is destroyed on return, a task that ran out of time can no longer deliver its
    // result.
    QObject context;
    auto out = launch(std::move(task), &context);
    // A timeout leaves nothing, which the caller's comparison shows.
    (void)QTest::qWaitFor([&] { return out->has_value(); }, timeoutMs);
    return *out;
}

quint16 closedPort()
{
    // Static, because callers go on using the port number after this function has returned.
    static const RefusingPort refusing;
    return refusing.port();
}

} // namespace

// The fixtures are rebuilt for each test. Clients are created on the heap and deleted by the test
// that made them, normally before cleanup() takes the station away.
class TestHttpsClient : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;
    std::unique_ptr<FakeStation> m_station;

    HttpsClient* makeClient(const QString& password = kPassword)
    {
        // The parent only catches a client that a failed check left behind, since QVERIFY and
        // QCOMPARE return from the test at once.
        return new HttpsClient(m_station->host(), password, "controlSennheiser", this);
    }

    /// One request of a kind ("request", "upload", "raw"); the text of its
    /// failure once it ends, empty when it got its answer.
    static std::shared_ptr<std::optional<QString>> launchKind(HttpsClient& client, const QString& kind,
                                                              QObject& context)
    {
        // All three kinds end in the same plain text, so the table tests below can compare one
        // message whichever call produced it.
        auto out = std::make_shared<std::optional<QString>>();
        const auto ended = [out](const HttpsResult<APIResponse>& r) {
            out->emplace(r ? QString() : r.error().description());
        };
        if (kind == QLatin1String("request")) {
            QCoro::connect(client.request("GET", "/api/devices"), &context, ended);
        } else if (kind == QLatin1String("upload")) {
            QCoro::connect(
                client.upload("POST", "/api/firmware", QByteArray(100, 'f'), "application/octet-stream"),
                &context, ended);
        } else {
            // A raw fetch has no error object, only its note, so the description is cut out of
            // that: split at blanks, "viga: 99 The answer" has the fields "viga:" and "99", and
            // everything from the third field on is kept.
            QCoro::connect(client.fetchRawDetailed("/web/app.js"), &context,
                           [out](const HttpsClient::RawFetch& r) {
                               // "viga: <code> <text>" on a failure
                               out->emplace(r.data ? QString() : r.note.section(u' ', 2, -1));
                           });
        }
        return out;
    }

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        // The statistics are shared by the whole process; without a reset the exact failure counts
        // in the tests would include those of earlier tests.
        SharedInstance<NetworkStats>::reset();
        m_station = std::make_unique<FakeStation>();
        QVERIFY(m_station->listen());
    }
    void cleanup()
    {
        // Taken down in the reverse order of init(): the station first, the profile last.
        m_station.reset();
        SharedInstance<NetworkStats>::reset();
        m_profile.reset();
    }

    void urls_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("url");
        QTest::newRow("slash added") << "10.0.0.5"
                                     << "api/ssc/version"
                                     << "https://10.0.0.5/api/ssc/version";
        QTest::newRow("port kept") << "10.0.0.5:8443"
                                   << "/api/x"
                                   << "https://10.0.0.5:8443/api/x";
        // The brackets and the port stay as configured, even though 443 is the default for https.
        QTest::newRow("IPv6") << "[fe80::1]:443"
                              << "/api"
                              << "https://[fe80::1]:443/api";
        // An empty cell means that no URL can be made; urls() turns the missing value into an
        // empty text for the comparison.
        QTest::newRow("invalid host") << "bad host"
                                      << "/api" << QString();
        QTest::newRow("empty host") << ""
                                    << "/api" << QString();
    }
    void urls()
    {
        QFETCH(QString, host);
        QFETCH(QString, path);
        QFETCH(QString, url);
        const auto made = HttpsClient::makeUrl(host, path);
        QCOMPARE(made ? made->toString() : QString(), url);
    }

    void hostIsTrimmed()
    {
        // Trimming has to come before the pin key and the traffic name are derived, or the same
        // station typed with a stray line end would have a second pin and separate totals.
        HttpsClient client(" 10.0.0.5\n", "pw1", "api");
        QCOMPARE(client.host(), QString("10.0.0.5"));
        QCOMPARE(client.trust().pinKey(), QString("certPin.10.0.0.5"));
        QCOMPARE(client.trafficTarget(), QString("Zadezavu 10.0.0.5"));
    }

    void badPathFailsBeforeSending()
    {
        HttpsClient client("10.0.0.5", "pw1", "api");
        // "%zz" is not a valid percent escape, so no URL comes about, and the error quotes the
        // path exactly as it was given.
        const auto r = await(client.request("GET", "/a b%zz"));
        QVERIFY(r && !r->has_value());
        QCOMPARE(r->error().kind(), HttpsError::badURL);
        QCOMPARE(r->error().description(), QString("Vigane aadress: /a b%zz"));
    }

    void headersAndBody()
    {
        auto* client = makeClient();
        // Basic authentication is the Base64 form of "user:password"; it is worked out here
        // independently of the client.
        const QByteArray basic = "Basic " + QByteArray("controlSennheiser:" + kPassword.toUtf8()).toBase64();

        auto r = await(client->request("PUT", "/api/devices/1"));
        QVERIFY(r && r->has_value());
        r = await(
            client->request("PUT", "/api/devices/2", JSONValue::object({{"name", "Vocal/1"}, {"gain", 12}})));
        QVERIFY(r && r->has_value());

        const auto requests = m_station->requests();
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[0].method, QByteArray("PUT"));
        QCOMPARE(requests[0].header("authorization"), basic);
        QCOMPARE(requests[0].header("accept"), QByteArray("application/json"));
        // Without a body the request must not claim a content type; the second request, which has
        // one, does.
        QVERIFY(!requests[0].headers.contains("content-type"));
        QCOMPARE(requests[1].header("content-type"), QByteArray("application/json"));
        // Compared as parsed values, so the order of the members and the way the slash in the name
        // is escaped do not matter.
        QCOMPARE(JSONValue::parse(requests[1].body), JSONValue::object({{"name", "Vocal/1"}, {"gain", 12}}));
        delete client;
    }

    void nonFiniteBodyIsRefusedUnsent()
    {
        auto* client = makeClient();
        // JSON has no way to write NaN. The request ends with an error of its own kind, and the
        // station never sees it.
        const auto r = await(client->request("PUT", "/x", JSONValue(std::nan(""))));
        QVERIFY(r && !r->has_value());
        QCOMPARE(r->error().kind(), HttpsError::invalidBody);
        QVERIFY(m_station->requests().isEmpty());
        delete client;
    }

    void errorStatusIsAnAnswer()
    {
        m_station->setRoute("POST", "/api/devices",
                            {201, {{"Location", "/api/devices/7"}, {"X-Extra", "1"}}, "{}"});
        auto* client = makeClient();
        const QString host = client->host();

        const auto missing = await(client->request("GET", "/api/nothing"));
        QVERIFY(missing && missing->has_value());
        QCOMPARE((*missing)->status, 404);
        // Two separate questions: has_value() tells that an answer came, ok() that its status
        // means success. A 404 is a yes to the first and a no to the second, and does not count as
        // a network failure.
        QVERIFY(!(*missing)->ok());
        QCOMPARE(NetworkStats::shared().failureCount(host), 0);

        const auto created = await(client->request("POST", "/api/devices", JSONValue::object({})));
        QVERIFY(created && created->has_value());
        QVERIFY((*created)->ok());
        QCOMPARE((*created)->location(), QString("/api/devices/7"));
        // The station sent "X-Extra"; the client keeps header names in lower case, so lookups must
        // use that form.
        QCOMPARE((*created)->headers.value("x-extra"), QString("1"));

        m_station->setFault(FakeStation::Fault::Unauthorized);
        const auto denied = await(client->request("GET", "/api/ssc/version"));
        QVERIFY(denied && denied->has_value());
        QCOMPARE((*denied)->status, 401);
        QCOMPARE(NetworkStats::shared().failureCount(host), 0);
        // Every answer was counted, with the estimates of both directions.
        const auto totals = NetworkStats::shared().totals(client->trafficTarget());
        QVERIFY(totals.sent > 0 && totals.received > 0);
        delete client;
    }

    // An answer the station breaks off after its head is no answer: the
    // request fails with the platform's transport error, counted as a
    // failure with nothing received, and a web-interface file is not used
    // truncated. An error status with its whole body stays an answer.
    void brokenOffAnswerIsATransportFailure_data()
    {
        using Delivery = FakeStation::Response::Delivery;
        QTest::addColumn<FakeStation::Response>("answer");
        QTest::addColumn<bool>("broken");
        const QByteArray body(4096, 'j');
        QTest::newRow("body short of its length")
            << FakeStation::Response{200, {}, body, Delivery::cutShort} << true;
        QTest::newRow("chunked without its last chunk")
            << FakeStation::Response{200, {}, body, Delivery::chunkedCut} << true;
        QTest::newRow("reset after the head")
            << FakeStation::Response{200, {}, body, Delivery::resetAfterHead} << true;
        // The status in the head is not enough: a 500 whose body breaks off must be a transport
        // error and not an answer with that status.
        QTest::newRow("error status cut short")
            << FakeStation::Response{500, {}, body, Delivery::cutShort} << true;
        QTest::newRow("error status, whole")
            << FakeStation::Response{404, {}, body, Delivery::whole} << false;
    }
    void brokenOffAnswerIsATransportFailure()
    {
        QFETCH(FakeStation::Response, answer);
        QFETCH(bool, broken);
        // The handler keeps its own copy of the answer because it is called twice, for the PUT and
        // again for the raw fetch.
        m_station->setHandler([answer](const FakeStation::Request&) { return answer; });
        auto* client = makeClient();
        const QString host = client->host();

        const auto r = await(client->request("PUT", "/api/device/site", JSONValue::object({{"a", 1}})));
        QVERIFY(r);
        const auto raw = await(client->fetchRawDetailed("/web/app.js"));
        QVERIFY(raw);
        // Holds in both branches: a broken fetch has no data, and neither has one that ended with
        // 404.
        QVERIFY(!raw->data);
        const auto totals = NetworkStats::shared().totals(client->trafficTarget());
        if (broken) {
            QVERIFY(!r->has_value());
            QCOMPARE(r->error().kind(), HttpsError::transport);
            QCOMPARE(r->error().networkError(), QNetworkReply::RemoteHostClosedError);
            QVERIFY(!r->error().detail().isEmpty());
            QVERIFY2(raw->note.startsWith(
                         QStringLiteral("viga: %1 ").arg(int(QNetworkReply::RemoteHostClosedError))),
                     qPrintable(raw->note));
            // Two requests broke off, yet the count is one: request() records the failure and
            // fetchRawDetailed() adds none.
            QCOMPARE(NetworkStats::shared().failureCount(host), 1);
            QCOMPARE(totals.received, 0);
        } else {
            QVERIFY(r->has_value());
            QCOMPARE((*r)->status, answer.status);
            QCOMPARE((*r)->data, answer.body);
            QCOMPARE(raw->note, QStringLiteral("HTTP %1").arg(answer.status));
            QCOMPARE(NetworkStats::shared().failureCount(host), 0);
            // The body is 4096 bytes and was received by both calls, so the total has to exceed
            // 8192. Raw fetches therefore do count as traffic, though not as failures.
            QVERIFY(totals.received > 2 * answer.body.size());
        }
        delete client;
    }

    void contentLocationIsALocation()
    {
        // "content-location" serves only while there is no "location"; once both are present,
        // "location" wins.
        APIResponse r{200, {{"content-location", "/b"}}, {}};
        QCOMPARE(r.location(), QString("/b"));
        r.headers.insert("location", "/a");
        QCOMPARE(r.location(), QString("/a"));
        // The byte 0xFF cannot occur in UTF-8. text() puts the replacement character in its place
        // and keeps the rest, so a damaged answer can still be shown.
        r.data = "\xff"
                 "ok";
        QCOMPARE(r.text(), QString(QChar::ReplacementCharacter) + "ok");
    }

    void refusedConnectionFailsAndCounts()
    {
        const QString host = QStringLiteral("127.0.0.1:%1").arg(closedPort());
        HttpsClient client(host, kPassword, "controlSennheiser");
        const auto r = await(client.request("GET", "/api/ssc/version"));
        QVERIFY(r && !r->has_value());
        QCOMPARE(r->error().kind(), HttpsError::transport);
        QCOMPARE(r->error().networkError(), QNetworkReply::ConnectionRefusedError);
        QCOMPARE(NetworkStats::shared().failureCount(host), 1);
        const auto totals = NetworkStats::shared().totals(client.trafficTarget());
        const QUrl url("https://" + host + "/api/ssc/version");
        const QByteArray basic = "Basic " + QByteArray("controlSennheiser:" + kPassword.toUtf8()).toBase64();
        // A refused request still counts as sent at its full estimated size. The headers listed
        // here must match those the client adds to a request without a body; a further default
        // header in the client would have to be added here as well.
        QCOMPARE(totals.sent, HttpsClient::estimatedRequestSize(
                                  "GET", url, {{"Authorization", basic}, {"Accept", "application/json"}}, 0));
        QCOMPARE(totals.received, 0);
        QVERIFY(!r->error().description().contains(kPassword));
    }

    void onlyTheVersionProbeIsTimed()
    {
        // Has to be in place before start(), so that the timer of the statistics runs on this
        // clock, and the statistics must be reset before the clock goes out of scope.
        ScopedManualClock clock;
        NetworkStats& stats = NetworkStats::shared();
        stats.start();
        auto* client = makeClient();
        QVERIFY(await(client->request("GET", "/api/ssc/version")));
        QVERIFY(await(client->request("GET", "/api/devices")));
        // The path of the probe with another method: three requests are answered, but only the GET
        // of this path may leave a latency.
        QVERIFY(await(client->request("PUT", "/api/ssc/version")));
        clock.clock.advance(1000);
        QCOMPARE(stats.latencyHistory().size(), 1);
        QVERIFY(stats.lastLatency().contains(client->host()));
        delete client;
        SharedInstance<NetworkStats>::reset(); // its timer belongs to the manual clock
    }

    // Creating a client registers its password, and the whole Basic header value as well. The
    // Base64 text does not contain the password in readable form, so masking the password alone
    // would let the header through.
    void secretsNeverShowInTexts()
    {
        HttpsClient shortPw("10.0.0.9", "ab", "controlSennheiser");
        QCOMPARE(SecretRedactor::redact("ab"), QString("ab")); // too short to register
        const QString basic =
            QString::fromLatin1("Basic " + QByteArray("controlSennheiser:" + kPassword.toUtf8()).toBase64());
        HttpsClient client(QStringLiteral("127.0.0.1:%1").arg(closedPort()), kPassword, "controlSennheiser");
        const QString mask = QString::fromUtf16(SecretRedactor::kMask);
        QCOMPARE(SecretRedactor::redact("pw " + kPassword), "pw " + mask);
        QCOMPARE(SecretRedactor::redact("hdr " + basic), "hdr " + mask);
        // The password is part of the path, so an error text or note that quotes the address would
        // show it.
        const auto r = await(client.request("GET", "/api/" + kPassword));
        QVERIFY(r && !r->has_value());
        QVERIFY(!r->error().description().contains(kPassword));
        const auto raw = await(client.fetchRawDetailed("/api/" + kPassword));
        QVERIFY(raw);
        QVERIFY(raw->note.startsWith("viga: "));
        QVERIFY(!raw->note.contains(kPassword));
    }

    void rawFetchAndFinalPath()
    {
        m_station->setRoute("GET", "/web/app.js", {200, {{"Content-Type", "text/javascript"}}, "var a=1;"});
        m_station->setRoute("GET", "/old", {302, {{"Location", "/web/app.js"}}, {}});
        auto* client = makeClient();

        // The path has no leading slash and still reaches the route "/web/app.js".
        auto raw = await(client->fetchRawDetailed("web/app.js"));
        QVERIFY(raw);
        QCOMPARE(raw->data, QByteArray("var a=1;"));
        QCOMPARE(raw->note, QString("HTTP 200"));
        QCOMPARE(m_station->requests().last().header("accept"), QByteArray("*/*"));

        // The redirect is followed, and what comes back is the path it ended at, not the one asked
        // for.
        QCOMPARE(await(client->finalPath("/old")), std::optional<QString>("/web/app.js"));

        m_station->setFault(FakeStation::Fault::Unauthorized);
        raw = await(client->fetchRawDetailed("/web/app.js"));
        QVERIFY(raw);
        QVERIFY(!raw->data);
        // The station did answer, so the note gives the status; notes that start with "viga:" are
        // for exchanges without an answer.
        QCOMPARE(raw->note, QString("HTTP 401"));
        delete client;

        HttpsClient refused(QStringLiteral("127.0.0.1:%1").arg(closedPort()), "pw1", "api");
        const auto refusedPath = await(refused.finalPath("/old"));
        // The outer optional says that the call ended, the inner one that there is no path,
        // because nothing was reached.
        QVERIFY(refusedPath);
        QVERIFY(!*refusedPath);
        HttpsClient bad("bad host", "pw1", "api");
        raw = await(bad.fetchRawDetailed("/x"));
        // No URL can be made from this host, so the fetch ends with a fixed note that has neither
        // a status nor an error code.
        QCOMPARE(raw->note, QString("vigane tee"));
    }

    void uploadSendsRawBytes()
    {
        auto* client = makeClient();
        const auto r =
            await(client->upload("POST", "/api/firmware", QByteArray(3000, 'x'), "application/octet-stream"));
        QVERIFY(r && r->has_value());
        // The body goes out as the bytes given, with the caller's content type in place of the
        // JSON one.
        QCOMPARE(m_station->requests().last().body.size(), 3000);
        QCOMPARE(m_station->requests().last().header("content-type"), QByteArray("application/octet-stream"));
        delete client;
    }

    void silentStationTimesOut()
    {
        ScopedManualClock clock;
        m_station->setFault(FakeStation::Fault::Silent);
        auto* client = makeClient();
        QObject context;
        // launch() and not await(): the result can come only after the clock is moved below, and
        // await() would sit waiting for it.
        auto result = launch(client->request("GET", "/api/devices"), &context);
        // The request has to be under way before the clock moves, so that its time-out is already
        // running.
        QTRY_COMPARE(m_station->requests().size(), 1);
        // One millisecond short of the limit nothing may have happened yet, and the single step
        // after it must end the request. Together they fix the limit exactly.
        clock.clock.advance(HttpsClient::kRequestTimeoutMs - 1);
        QVERIFY(!result->has_value());
        clock.clock.advance(1);
        QTRY_VERIFY(result->has_value());
        QVERIFY(!(*result)->has_value());
        QVERIFY((*result)->error().isTimeout());
        QCOMPARE(NetworkStats::shared().failureCount(client->host()), 1);
        delete client;
    }

    // Every kind of request has a deadline beyond its idle time-out: a station
    // that sends one byte a second keeps the idle time-out from firing, and
    // is still stopped at the deadline with a clear message.
    void tricklingAnswerStopsAtTheDeadline_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qint64>("deadlineMs");
        QTest::newRow("request") << "request" << HttpsClient::kRequestLimits.deadlineMs;
        QTest::newRow("upload") << "upload" << HttpsClient::kUploadLimits.deadlineMs;
        QTest::newRow("web interface file") << "raw" << HttpsClient::kRawFetchLimits.deadlineMs;
    }
    void tricklingAnswerStopsAtTheDeadline()
    {
        QFETCH(QString, kind);
        QFETCH(qint64, deadlineMs);
        ScopedManualClock clock;
        // The expected message is the English one; the tests that set no language see Estonian
        // texts such as "Vigane aadress".
        setTestLanguage("en");
        using Delivery = FakeStation::Response::Delivery;
        // One byte is released per simulated second, so the body must hold more bytes than the
        // longest deadline has seconds; otherwise the answer would be complete before the
        // deadline.
        m_station->setHandler([](const FakeStation::Request&) {
            return FakeStation::Response{200, {}, QByteArray(4000, 'x'), Delivery::trickled};
        });
        auto* client = makeClient();
        QObject context;
        const auto failure = launchKind(*client, kind, context);
        QTRY_COMPARE(m_station->requests().size(), 1);
        // With a deadline of 5000 ms this would run five rounds, checking at 0 to 4000 that the
        // request is still alive, and the fifth advance would reach the deadline. It lands exactly
        // only for deadlines of whole seconds.
        for (qint64 elapsed = 0; elapsed < deadlineMs; elapsed += 1000) {
            QVERIFY2(!failure->has_value(), qPrintable(QString::number(elapsed)));
            m_station->trickle(1);
            QTRY_VERIFY(m_station->trickleSent());
            // The byte has to arrive before the clock moves, because its arrival is what starts
            // the idle time-out afresh.
            QVERIFY(LoopbackQuiet::settle()); // the client took the byte
            clock.clock.advance(1000);
        }
        // The last second reached the deadline: once what it set off has run,
        // the request has failed (a deadline that let it run on fails here at
        // once, not after a wait for a failure that never comes).
        QVERIFY(LoopbackQuiet::settle());
        QVERIFY(failure->has_value());
        QCOMPARE(**failure,
                 QStringLiteral("The answer did not arrive whole within %1 s; the request was stopped.")
                     .arg(deadlineMs / 1000));
        delete client;
    }

    // An answer's body is held to its kind's limit: announced longer, or
    // running past it, the request is refused as it comes, and the client
    // never holds more than the limit.
    void answerOverItsLimitIsRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("delivery");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<bool>("refused");
        using Delivery = FakeStation::Response::Delivery;
        // The sizes come from the client's own limits, so the rows follow when a limit changes.
        // One byte over is the smallest body that must be refused, and exactly the limit must
        // still pass.
        const qint64 request = HttpsClient::kRequestLimits.maxBodyBytes;
        const qint64 upload = HttpsClient::kUploadLimits.maxBodyBytes;
        const qint64 raw = HttpsClient::kRawFetchLimits.maxBodyBytes;
        QTest::newRow("request, announced") << "request" << int(Delivery::whole) << request + 1 << true;
        // Without an announced length the client cannot refuse at the head; it has to count the
        // bytes as they come.
        QTest::newRow("request, running over")
            << "request" << int(Delivery::unannounced) << request + 1 << true;
        QTest::newRow("upload answer, announced") << "upload" << int(Delivery::whole) << upload + 1 << true;
        QTest::newRow("upload answer, at the limit")
            << "upload" << int(Delivery::unannounced) << upload << false;
        QTest::newRow("web interface file, running over")
            << "raw" << int(Delivery::unannounced) << raw + 1 << true;
    }
    void answerOverItsLimitIsRefused()
    {
        QFETCH(QString, kind);
        QFETCH(int, delivery);
        QFETCH(qint64, bytes);
        QFETCH(bool, refused);
        setTestLanguage("en");
        const QByteArray body(bytes, '7');
        m_station->setHandler([body, delivery](const FakeStation::Request&) {
            return FakeStation::Response{200, {}, body, FakeStation::Response::Delivery(delivery)};
        });
        auto* client = makeClient();
        QObject context;
        const auto failure = launchKind(*client, kind, context);
        QTRY_VERIFY_WITH_TIMEOUT(failure->has_value(), TestRegistry::kHangGuardMs);
        const qint64 limit = kind == QLatin1String("request")  ? HttpsClient::kRequestLimits.maxBodyBytes
                             : kind == QLatin1String("upload") ? HttpsClient::kUploadLimits.maxBodyBytes
                                                               : HttpsClient::kRawFetchLimits.maxBodyBytes;
        // An empty text is what launchKind() gives for a request that got its answer, here a body
        // of exactly the limit.
        if (refused)
            QCOMPARE(**failure, QStringLiteral("The answer is larger than %1 MB; it was refused.")
                                    .arg(limit / (1024 * 1024)));
        else
            QCOMPARE(**failure, QString());
        delete client;
    }

    // The answer to a write is held to its kind's limit in memory as the
    // answer to a read is: while the application is busy, a station that
    // answers a PUT, a POST or an upload without end, or with 20 MB, waits
    // in the sockets, and the answer is refused at the limit.
    void answerToAWriteTakesAtMostItsLimit_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qint64>("bodyBytes");
        const qint64 endless = FloodPeer::kEndless;
        // 20 << 20 is 20,971,520 bytes. The finite size has to lie above the limits of both kinds,
        // as every row expects a refusal.
        const qint64 twenty = 20 << 20;
        QTest::newRow("PUT, endless") << "PUT" << endless;
        QTest::newRow("PUT, 20 MB") << "PUT" << twenty;
        QTest::newRow("POST, endless") << "POST" << endless;
        QTest::newRow("POST, 20 MB") << "POST" << twenty;
        QTest::newRow("upload, endless") << "upload" << endless;
        QTest::newRow("upload, 20 MB") << "upload" << twenty;
    }
    void answerToAWriteTakesAtMostItsLimit()
    {
        QFETCH(QString, kind);
        QFETCH(qint64, bodyBytes);
        setTestLanguage("en");
        const FloodPeer station(FloodPeer::Scheme::https, bodyBytes);
        QVERIFY(station.listening());
        auto* client = new HttpsClient(station.host(), kPassword, "controlSennheiser", this);
        const bool upload = kind == QLatin1String("upload");
        // PUT and POST both go through request() and share its limit. The upload is a POST on the
        // wire as well, but has a limit of its own.
        const ReplyLimits limits = upload ? HttpsClient::kUploadLimits : HttpsClient::kRequestLimits;
        QObject context;
        // Shared with the callback, so that it stays valid even if a failed check leaves this
        // function while the request is still running.
        auto failure = std::make_shared<std::optional<QString>>();
        const auto ended = [failure](const HttpsResult<APIResponse>& r) {
            failure->emplace(r ? QString() : r.error().description());
        };
        PeakMemory peak;
        if (upload)
            QCoro::connect(
                client->upload("POST", "/api/firmware", QByteArray(1000, 'f'), "application/octet-stream"),
                &context, ended);
        else
            QCoro::connect(client->request(kind, "/api/devices/1", JSONValue::object({{"name", "A"}})),
                           &context, ended);
        // The request must have reached the station before the busy spell starts, or there would
        // be no answer to hold back.
        QTRY_COMPARE(station.waiting(), 1);

        const FloodPeer::Busy busy = station.keepBusyUntilHeldBack();
        // Read before the event loop runs again, so the figure covers the busy spell and not the
        // reading up to the limit that follows.
        const qint64 busyGrowth = peak.growthBytes();
        QTRY_VERIFY_WITH_TIMEOUT(failure->has_value(), TestRegistry::kHangGuardMs);
        QCOMPARE(**failure, QStringLiteral("The answer is larger than %1 MB; it was refused.")
                                .arg(limits.maxBodyBytes >> 20));
        // Unless the station was really held back, the small growth in memory would prove nothing
        // about where the answer waited.
        QVERIFY2(busy.heldBack, qPrintable(QString::number(busy.sentBytes)));
        QVERIFY2(busyGrowth <= FloodPeer::kBusyGrowthBytes, qPrintable(QString::number(busyGrowth)));
        delete client;
    }

    // However the client's work ends, a request and the stream waiting on a
    // silent station end at once as cancelled; after cancelRequests() the
    // client still sends, after close() it sends nothing and keeps no network.
    void endingTheClientsWorkCancelsRequests_data()
    {
        QTest::addColumn<QString>("end");
        QTest::newRow("client deleted") << "delete";
        QTest::newRow("requests cancelled") << "cancel";
        QTest::newRow("client closed") << "close";
    }
    void endingTheClientsWorkCancelsRequests()
    {
        QFETCH(QString, end);
        m_station->setFault(FakeStation::Fault::Silent);
        // Becomes null when the client is deleted, which is how the test later tells that row from
        // the two whose client lives on.
        QPointer<HttpsClient> client = makeClient();
        // The results hang on this object and not on the client, so they are delivered even when
        // the client is what gets deleted.
        QObject context;
        auto result = launch(client->request("GET", "/api/devices"), &context);
        auto stream = launch(client->subscribe({"/api/devices"}, {}), &context);
        // Both the GET and the subscription must be waiting at the station; work that had not been
        // sent yet would be a different case.
        QTRY_COMPARE(m_station->requests().size(), 2);
        if (end == QLatin1String("delete"))
            delete client.data();
        else if (end == QLatin1String("cancel"))
            client->cancelRequests();
        else
            client->close();
        QTRY_VERIFY(result->has_value() && stream->has_value());
        QVERIFY((*result)->error().isCancelled());
        QVERIFY((*stream)->error().isCancelled());
        if (!client)
            return;

        // The station answers again, so a later request that ends as cancelled can owe that only
        // to the closed client.
        m_station->setFault(FakeStation::Fault::None);
        const auto later = await(client->request("GET", "/api/ssc/version"));
        QVERIFY(later);
        if (end == QLatin1String("cancel")) {
            QVERIFY(later->has_value());
            // The two requests from before plus the new one; a closed client leaves the count at
            // two.
            QCOMPARE(m_station->requests().size(), 3);
        } else {
            QVERIFY(!later->has_value() && later->error().isCancelled());
            QCOMPARE(m_station->requests().size(), 2);
            // Closing also removes the network manager among the client's children, and a refused
            // request must not create a new one.
            QVERIFY(client->findChildren<QNetworkAccessManager*>().isEmpty());
        }
        delete client.data();
    }

    // The state stream has time-outs of its own, far beyond any quiet device:
    // a day without news before its head or after it, a week however busy.
    void quietStreamTimesOut_data()
    {
        QTest::addColumn<bool>("silent");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<qint64>("timeoutMs");
        // Before the head and after it the same idle limit applies. Only the busy row reaches the
        // total limit, because its events keep the idle one from running out.
        QTest::newRow("no head") << true << false << HttpsClient::kStreamIdleTimeoutMs;
        QTest::newRow("quiet after the head") << false << false << HttpsClient::kStreamIdleTimeoutMs;
        QTest::newRow("busy for a week") << false << true << HttpsClient::kStreamTotalTimeoutMs;
    }
    void quietStreamTimesOut()
    {
        QFETCH(bool, silent);
        QFETCH(bool, busy);
        QFETCH(qint64, timeoutMs);
        ScopedManualClock clock;
        setTestLanguage("en");
        if (silent)
            m_station->setFault(FakeStation::Fault::Silent);
        auto* client = makeClient();
        QObject context;
        int events = 0;
        HttpsClient::StreamHandlers handlers;
        handlers.onEvent = [&events](const QString&, const JSONValue&) { ++events; };
        auto stream = launch(client->subscribe({}, handlers), &context);
        QTRY_COMPARE(m_station->requests().size(), 1);
        // The head has to be out and the stream open before the clock moves, otherwise this row
        // would test the wait for the head once more.
        if (!silent)
            QTRY_COMPARE(m_station->openStreamCount(), 1);
        qint64 elapsed = 0;
        // News just before each day is out keeps the stream going, up to its week.
        for (; busy && elapsed + HttpsClient::kStreamIdleTimeoutMs < timeoutMs;
             elapsed += HttpsClient::kStreamIdleTimeoutMs - 1) {
            // With an idle limit of D and a total of 7D, this runs seven rounds of D - 1 and
            // leaves 7 ms of the week. The steps after the loop then take 6 ms and 1 ms. The quiet
            // rows skip the loop and take the whole limit in those two steps.
            clock.clock.advance(HttpsClient::kStreamIdleTimeoutMs - 1);
            m_station->sendEvent("", R"({"/a":1})");
            // The expected count is the number of the round: 0 / (D - 1) + 1 is 1 in the first.
            // Waiting for the event also makes sure that the client has seen the news before the
            // clock moves again.
            QTRY_COMPARE(events, int(elapsed / (HttpsClient::kStreamIdleTimeoutMs - 1)) + 1);
        }
        clock.clock.advance(timeoutMs - elapsed - 1);
        // Gives a time-out that fires too early the chance to show, so that the check below cannot
        // pass merely by being quick.
        QVERIFY(LoopbackQuiet::settle());
        QVERIFY(!stream->has_value());
        clock.clock.advance(1);
        QTRY_VERIFY(stream->has_value());
        QVERIFY(!(*stream)->has_value());
        QVERIFY((*stream)->error().isTimeout());
        QCOMPARE((*stream)->error().description(),
                 QStringLiteral("The base station did not answer within %1 s.").arg(timeoutMs / 1000));
        delete client;
    }

    void changedCertificateFailsThroughTheClient()
    {
        auto* first = makeClient();
        // The first client pins the station's starting certificate, and the pin outlives that
        // client in the user defaults.
        QVERIFY(await(first->request("GET", "/api/ssc/version")).value().has_value());
        delete first;
        const auto pin = UserDefaults::standard().string("certPin." + m_station->host());
        QVERIFY(pin);

        m_station->setCertificate(FakeStation::Certificate::B);
        m_station->clearRecords();
        auto* second = makeClient();
        const auto r = await(second->request("GET", "/api/ssc/version"));
        QVERIFY(r && !r->has_value());
        QCOMPARE(r->error().kind(), HttpsError::transport);
        QVERIFY(second->trust().mismatch());
        // The message must name the certificate as the cause and not just a lost connection. L()
        // takes the word in both languages, so the check does not depend on which one is set.
        QVERIFY(r->error().description().contains(L("sertifikaat", "certificate")));
        // A refused certificate must not replace the pin, and the attempt is counted as one
        // failure.
        QCOMPARE(UserDefaults::standard().string("certPin." + m_station->host()), pin);
        QCOMPARE(NetworkStats::shared().failureCount(second->host()), 1);
        QVERIFY(LoopbackQuiet::settle());
        // No byte of the request, and so none of its password header, went to the station with the
        // changed certificate.
        QCOMPARE(m_station->receivedBytes(), 0);
        delete second;
    }
};

QTEST_GUILESS_MAIN(TestHttpsClient)
#include "tst_httpsclient.moc"
