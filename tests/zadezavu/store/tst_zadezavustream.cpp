/*
 * Drives ZadezavuClient::subscribe against a FakeStation and checks how an event stream opens,
 * delivers events and ends. A Subscription collects what the callbacks report into string lists,
 * so a test starts it, acts on the station and polls those lists with the QTRY macros while the
 * event loop runs. An end requested through the stop token gives a result without an error,
 * whereas a close by the station, a refused opening or a destroyed client gives a result that
 * carries one. Tests wait until the stream is open, or the request has arrived, before they send,
 * close or cancel.
 */
#include "fakes/FakeStation.h"
#include "foundation/net/NetworkStats.h"
#include "platform/SharedInstance.h"
#include "support/LoopbackQuiet.h"
#include "support/TestProfile.h"
#include "zadezavu/transport/ZadezavuClient.h"

#include <QCoroTask>
#include <QTest>

namespace {

/// One running subscription and everything its callbacks reported.
struct Subscription
{
    QStringList opened;
    QStringList rejected; ///< "path status"
    QStringList events;   ///< "path=json"
    std::stop_source stop;
    // Shared with the completion callback, which holds its own reference. The inner optional stays
    // empty until the operation ends, so "still running" differs from "ended without error".
    std::shared_ptr<std::optional<ZadezavuResult<void>>> result =
        std::make_shared<std::optional<ZadezavuResult<void>>>();
    QObject context;

    void start(ZadezavuClient& client, const QStringList& paths)
    {
        ZadezavuClient::StreamHandlers handlers;
        handlers.onOpen = [this](const QString& id) { opened << id; };
        handlers.onRejected = [this](const QString& path, int status) {
            rejected << path + ' ' + QString::number(status);
        };
        handlers.onEvent = [this](const QString& path, const JSONValue& v) {
            events << path + '=' + v.encoded();
        };
        QCoro::connect(client.subscribe(paths, handlers, stop.get_token()), &context,
                       [r = result](ZadezavuResult<void>&& value) { r->emplace(std::move(value)); });
    }
    [[nodiscard]] bool finished() const { return result->has_value(); }
    // Call only once finished() is true, because the optional is dereferenced without a check.
    [[nodiscard]] const ZadezavuResult<void>& value() const { return **result; }
};

// The order matters: subscribedPaths() is compared with this list element by element.
const QStringList kPaths{"/api/devices", "/api/rfchannels", "/api/ssc/version"};

} // namespace

class TestZadezavuStream : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;
    std::unique_ptr<FakeStation> m_station;
    std::unique_ptr<ZadezavuClient> m_client;

private Q_SLOTS:
    // Runs before each test function and each data row. The counters start from zero because tests
    // compare streamOpenCount() with exact values.
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        SharedInstance<NetworkStats>::reset();
        m_station = std::make_unique<FakeStation>();
        QVERIFY(m_station->listen());
        m_client = std::make_unique<ZadezavuClient>(m_station->host(), "pw-123", "controlSennheiser");
    }
    void cleanup()
    {
        m_client.reset();
        m_station.reset();
        SharedInstance<NetworkStats>::reset();
        m_profile.reset();
    }

    void sessionFromContentLocation()
    {
        Subscription s;
        s.start(*m_client, kPaths);
        QTRY_COMPARE(s.opened, QStringList{m_station->sessionId()});
        QTRY_COMPARE(m_station->subscribedPaths(), kPaths);
        QCOMPARE(m_station->requestsTo(FakeStation::kStreamPath + "/").size(), kPaths.size());
        QCOMPARE(m_station->requests().first().header("accept"), QByteArray("text/event-stream"));
        QCOMPARE(NetworkStats::shared().streamOpenCount(m_client->host()), 1);

        // A later open event opens nothing again.
        m_station->sendEvent("open", R"({"sessionUUID":"another"})");
        // This follows the open event on the same stream, so once it has arrived the open event
        // has been handled too and the counts below are conclusive. The object's key becomes the
        // path and its value is encoded again after the "=".
        m_station->sendEvent("", R"({"/api/devices/1":{"name":"Vocal 1"}})");
        QTRY_COMPARE(s.events, QStringList{R"(/api/devices/1={"name":"Vocal 1"})"});
        QCOMPARE(s.opened.size(), 1);
        QCOMPARE(m_station->requestsTo(FakeStation::kStreamPath + "/").size(), kPaths.size());

        // Cancelling ends the operation without an error.
        s.stop.request_stop();
        QTRY_VERIFY(s.finished());
        QVERIFY(s.value().has_value());
        QTRY_COMPARE(m_station->openStreamCount(), 0);
    }

    void sessionFromOpenEvent()
    {
        m_station->setSendsContentLocation(false);
        m_station->setSessionId("from-event");
        Subscription s;
        s.start(*m_client, kPaths);
        // No session id has been reported yet, so the station's own count is what shows that there
        // is a stream to send on.
        QTRY_COMPARE(m_station->openStreamCount(), 1);
        // An open event without a sessionUUID must not start a session. The settling comes first
        // because an immediate isEmpty() would also pass while the event was still on its way.
        m_station->sendEvent("open", R"({"nothing":1})");
        QVERIFY(LoopbackQuiet::settle());
        QVERIFY(s.opened.isEmpty());
        m_station->sendEvent("open", R"({"sessionUUID":"from-event"})");
        QTRY_COMPARE(s.opened, QStringList{"from-event"});
        QTRY_COMPARE(m_station->subscribedPaths(), kPaths);
        s.stop.request_stop();
        QTRY_VERIFY(s.finished());
    }

    void refusedPathIsReportedOnce()
    {
        m_station->rejectSubscriptionPath("/api/rfchannels", 404);
        Subscription s;
        s.start(*m_client, kPaths);
        QTRY_COMPARE(m_station->subscribedPaths(), (QStringList{"/api/devices", "/api/ssc/version"}));
        // Compared without waiting, so the refusal of the middle path has to be reported by the
        // time the path after it is subscribed.
        QCOMPARE(s.rejected, QStringList{"/api/rfchannels 404"});
        m_station->sendEvent("", R"({"/api/devices":[]})");
        QTRY_COMPARE(s.events.size(), 1);
        // A refused path costs only that path; events still arrive and the operation keeps
        // running.
        QVERIFY(!s.finished());
        s.stop.request_stop();
        QTRY_VERIFY(s.finished());
    }

    void eventSplitOverTwoDataLines()
    {
        Subscription s;
        s.start(*m_client, {});
        QTRY_COMPARE(s.opened.size(), 1);
        // In an event stream a blank line completes an event. This text ends in a single newline,
        // so nothing may be delivered yet.
        m_station->sendStreamText("data: {\"/api/devices/2\":\n");
        QVERIFY(LoopbackQuiet::settle());
        QVERIFY(s.events.isEmpty());
        // The blank line completes the event. Its data lines are joined by a newline, which JSON
        // treats as whitespace, giving {"/api/devices/2": {"name":"B"}}.
        m_station->sendStreamText("data: {\"name\":\"B\"}}\n\n");
        QTRY_COMPARE(s.events, QStringList{R"(/api/devices/2={"name":"B"})"});
        QVERIFY(LoopbackQuiet::settle());
        QCOMPARE(s.events.size(), 1);
        s.stop.request_stop();
        QTRY_VERIFY(s.finished());
    }

    void closeEventEndsTheStream()
    {
        Subscription s;
        s.start(*m_client, {});
        QTRY_COMPARE(s.opened.size(), 1);
        m_station->sendEvent("", R"({"/a":1})");
        m_station->sendEvent("close", "{}");
        QTRY_VERIFY(s.finished());
        QVERIFY(!s.value().has_value());
        QCOMPARE(s.value().error().kind(), ZadezavuError::streamClosed);
        QCOMPARE(s.value().error().description(), QString("Baasjaam sulges uuenduste voo."));
        // The event sent just before the close must not be lost: it has to be delivered by the
        // time the operation finishes.
        QCOMPARE(s.events, QStringList{"/a=1"});
        // The stream's bytes were counted when it ended.
        QVERIFY(NetworkStats::shared().totals(m_client->trafficTarget()).received > 20);
    }

    void stationClosingTheConnectionEndsTheStream()
    {
        Subscription s;
        s.start(*m_client, {});
        QTRY_COMPARE(m_station->openStreamCount(), 1);
        m_station->closeStreams();
        QTRY_VERIFY(s.finished());
        QCOMPARE(s.value().error().kind(), ZadezavuError::streamClosed);
    }

    void refusedOpening_data()
    {
        QTest::addColumn<FakeStation::Fault>("fault");
        QTest::addColumn<int>("status");
        QTest::newRow("401") << FakeStation::Fault::Unauthorized << 401;
        QTest::newRow("403") << FakeStation::Fault::Forbidden << 403;
        QTest::newRow("503 at the connection limit") << FakeStation::Fault::Unavailable << 503;
    }
    void refusedOpening()
    {
        QFETCH(FakeStation::Fault, fault);
        QFETCH(int, status);
        // Set before start(), so the very first request for the stream is refused.
        m_station->setFault(fault, FakeStation::kStreamPath);
        Subscription s;
        s.start(*m_client, kPaths);
        QTRY_VERIFY(s.finished());
        QVERIFY(!s.value().has_value());
        QCOMPARE(s.value().error().kind(), ZadezavuError::http);
        QCOMPARE(s.value().error().status(), status);
        QCOMPARE(s.value().error().description(), "HTTP " + QString::number(status));
        QVERIFY(s.opened.isEmpty());
        // A refused attempt does not count as an opened stream.
        QCOMPARE(NetworkStats::shared().streamOpenCount(m_client->host()), 0);
    }

    void cancelBeforeTheHeadReturnsNormally()
    {
        m_station->setFault(FakeStation::Fault::Silent);
        Subscription s;
        s.start(*m_client, kPaths);
        // The station has the request but stays silent, which places the cancellation between
        // sending the request and receiving the response head.
        QTRY_COMPARE(m_station->requests().size(), 1);
        s.stop.request_stop();
        QTRY_VERIFY(s.finished());
        QVERIFY(s.value().has_value());
    }

    void droppingTheClientEndsTheStream()
    {
        Subscription s;
        s.start(*m_client, {});
        QTRY_COMPARE(s.opened.size(), 1);
        m_client.reset();
        QTRY_VERIFY(s.finished());
        // Unlike a stop request, which returns normally, destroying the client is reported as a
        // cancelled error.
        QVERIFY(s.value().error().isCancelled());
    }
};

QTEST_GUILESS_MAIN(TestZadezavuStream)
#include "tst_zadezavustream.moc"
