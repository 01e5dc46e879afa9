/*
 * Drives the shared FeedbackCenter, and in one test FeedbackService directly, against peers on the
 * loopback interface and compares the user's error text, the kept records and the requests the
 * peers saw. The centre takes its records and base addresses from UserDefaults, so a test writes
 * these first and then calls freshCenter(). Calling freshCenter() again stands for a restart and
 * shows what was really stored. Where a test expects no request, it lets the loopback traffic
 * settle before it counts.
 */
#include "fakes/FakeStation.h"
#include "fakes/FloodPeer.h"
#include "fakes/PlainHttpServer.h"
#include "feedback/FeedbackCenter.h"
#include "feedback/FeedbackService.h"
#include "foundation/data/ReferenceSeconds.h"
#include "foundation/security/SecretRedactor.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/LoopbackQuiet.h"
#include "support/ManualClock.h"
#include "support/PeakMemory.h"
#include "support/TaskProbe.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QBuffer>
#include <QImageReader>
#include <QSignalSpy>
#include <QTest>

namespace {

const QByteArray kSendPath = "/api/feedback";
const QByteArray kStatusPath = "/api/feedback/status";

// Builds a record as it would stand after a successful send. The token follows from the id, "a1"
// giving "tok-a1", which refreshMergesAndStores() expects in the status request. replySeen keeps
// its default, and seenAndForgotten() relies on such a record not counting as unseen.
FeedbackItem sentRecord(const QString& id, const QString& status = QStringLiteral("new"),
                        std::optional<QString> reply = std::nullopt)
{
    FeedbackItem item;
    item.id = id;
    item.token = QStringLiteral("tok-") + id;
    item.kind = QStringLiteral("idea");
    item.text = QStringLiteral("Message ") + id;
    item.sentAt = *ReferenceSeconds::time(720000000);
    item.status = status;
    item.reply = std::move(reply);
    return item;
}

/// The stored list a new centre loads.
void storeRecords(const QList<FeedbackItem>& items)
{
    // Must run before freshCenter(), because a centre that already exists has its list loaded.
    UserDefaults::standard().set(FeedbackCenter::key, *FeedbackItems::encode(items));
}

// Replaces the whole list of base addresses; their order is the order in which the service tries
// them.
void setBases(const QStringList& bases)
{
    QVariantList list;
    for (const QString& base : bases)
        list.append(base);
    UserDefaults::standard().set(FeedbackCenter::serviceKey, list);
}

// A body that cannot be parsed becomes a default JSONValue, so the comparison in the test fails on
// the content.
JSONValue bodyOf(const PlainHttpServer::Request& request)
{
    return JSONValue::parse(request.body).value_or(JSONValue());
}

// Asks the reader for the size alone, without decoding the picture here. QImageReader opens the
// buffer itself, and bytes that are no JPEG give an invalid size, which matches no expected one.
QSize jpegSize(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, "jpeg");
    return reader.size();
}

} // namespace

// Lets labels_data() carry the tone as a column and QFETCH read it back.
Q_DECLARE_METATYPE(FeedbackTone)

/// The feedback centre against a loopback service: sending and its
/// failures, the fail-over between base addresses, the status refresh and
/// its guards, the kept list and the labels.
class TestFeedbackCenter : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;
    // Holds the time still, so a record's sentAt can be compared for equality with the clock.
    std::unique_ptr<ScopedManualClock> m_clock;
    std::unique_ptr<PlainHttpServer> m_server;

    // Drops the shared centre and builds a new one from what UserDefaults holds. References to the
    // earlier centre or to its items are invalid afterwards, so a test reads all it needs from
    // them first.
    FeedbackCenter& freshCenter()
    {
        SharedInstance<FeedbackCenter>::reset();
        return FeedbackCenter::shared();
    }
    // Sends one fixed report and runs the event loop until the task ends. An empty result means
    // the message was accepted; otherwise it is the text shown to the user.
    std::optional<QString> sendBug(FeedbackCenter& center, bool screenshot = false, bool diagnostics = false)
    {
        return QCoro::waitFor(center.send(QStringLiteral("bug"), QStringLiteral("The meters freeze"),
                                          QStringLiteral("Mari"), QStringLiteral("mari@example.org"),
                                          screenshot, diagnostics));
    }

private Q_SLOTS:
    // Runs before each test function and again for each data row, so no row sees another's
    // records. The profile comes first because setBases() writes into UserDefaults, and the server
    // must exist before its address can be stored.
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        m_clock = std::make_unique<ScopedManualClock>();
        setTestLanguage("en");
        m_server = std::make_unique<PlainHttpServer>();
        setBases({m_server->baseUrl()});
        // Short limits let the row with a silent first base in failOver() time out quickly and
        // move on to the second.
        FeedbackService::setLimits({300, 2000});
        SharedInstance<FeedbackCenter>::reset();
    }
    // The centre goes first, while the server, the clock and the profile it may use still exist;
    // these then go in the reverse order of init(). Limits and registered secrets are process-wide
    // and would otherwise reach the next test.
    void cleanup()
    {
        SharedInstance<FeedbackCenter>::reset();
        FeedbackService::setLimits({});
        SecretRedactor::resetForTesting();
        m_server.reset();
        m_clock.reset();
        m_profile.reset();
    }

    void anAcceptedMessageIsKeptFirst()
    {
        // An older record is stored beforehand, so that finding "a1" first proves the new one was
        // put in front and not merely added.
        storeRecords({sentRecord(QStringLiteral("old"))});
        m_server->setAnswer(200, R"({"ok":true,"id":"a1","token":"t"})");
        FeedbackCenter& center = freshCenter();
        QSignalSpy changed(&center, &FeedbackCenter::itemsChanged);
        QCOMPARE(sendBug(center), std::nullopt);
        // Accepting a message announces the changed list exactly once.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(center.items().size(), 2);
        const FeedbackItem& item = center.items().first();
        QCOMPARE(item.id, QStringLiteral("a1"));
        QCOMPARE(item.token, QStringLiteral("t"));
        QCOMPARE(item.kind, QStringLiteral("bug"));
        QCOMPARE(item.text, QStringLiteral("The meters freeze"));
        QCOMPARE(item.status, QStringLiteral("new"));
        QVERIFY(item.replySeen);
        // Exact equality works because the manual clock does not move during the send.
        QCOMPARE(item.sentAt, m_clock->clock.now());
        // Stored: a new run reads the same list.
        QCOMPARE(freshCenter().items().first().id, QStringLiteral("a1"));

        QCOMPARE(m_server->requests().size(), 1);
        const PlainHttpServer::Request& request = m_server->requests().first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, kSendPath);
        QCOMPARE(request.headers.value("content-type"), QByteArray("application/json"));
        // The message must carry no cookie and no login header.
        QVERIFY(!request.headers.contains("cookie"));
        QVERIFY(!request.headers.contains("authorization"));
        const JSONValue body = bodyOf(request);
        QStringList keys;
        for (const JSONValue::Member& member : body.members())
            keys << member.first;
        // The exact list pins what leaves the machine: a new field, or a screenshot or diagnostics
        // sent without being asked for, fails here. "context" is present although this test sets
        // no sources.
        QCOMPARE(keys, (QStringList{"appVersion", "context", "email", "kind", "machineName", "name",
                                    "osVersion", "text"}));
        QCOMPARE(body.member(QStringLiteral("name"))->stringValue(), QStringLiteral("Mari"));
        QCOMPARE(body.member(QStringLiteral("appVersion"))->stringValue(), FeedbackCenter::appVersion());
    }

    void failedSends_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("error");
        // "ok" and an id are not enough: without a token the answer counts as invalid, and nothing
        // is kept.
        QTest::newRow("no token") << 200 << QByteArray(R"({"ok":true,"id":"a1"})")
                                  << QStringLiteral("The server returned an invalid response.");
        QTest::newRow("JSON but no object")
            << 200 << QByteArray(R"(["a1"])") << QStringLiteral("The server returned an invalid response.");
        // The service's own message takes precedence over the fixed texts, here even with status
        // 429.
        QTest::newRow("the service's message, whatever the status")
            << 429 << QByteArray(R"({"ok":false,"message":"Too many messages today"})")
            << QStringLiteral("Too many messages today");
        QTest::newRow("refused") << 200 << QByteArray(R"({"ok":false})")
                                 << QStringLiteral("The server refused.");
        // An answer that is no JSON is reported like a server that could not be reached, in
        // contrast to the JSON array above, which is an invalid response.
        QTest::newRow("an HTML page")
            << 502 << QByteArray("<html>Bad gateway</html>")
            << QStringLiteral("Could not reach the server. Check the internet connection.");
    }
    void failedSends()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, error);
        m_server->setAnswer(status, answer);
        FeedbackCenter& center = freshCenter();
        QCOMPARE(sendBug(center), std::optional<QString>(error));
        QVERIFY(center.items().isEmpty());
        // Stricter than an empty list: a failed send must not write the key at all.
        QVERIFY(!UserDefaults::standard().contains(FeedbackCenter::key));
    }

    void anEmptyBaseListSendsNothing_data()
    {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<QString>("error");
        QTest::newRow("en") << QByteArray("en")
                            << QStringLiteral("Could not reach the server. Check the internet connection.");
        QTest::newRow("et") << QByteArray("et")
                            << QStringLiteral("Serveriga ei saanud ühendust. Kontrolli internetiühendust.");
    }
    // The server is ready to accept the message, so an unexpected request would show both as a
    // success and in its record. The error text is checked in two languages because it is chosen
    // in the client, with no answer to take it from.
    void anEmptyBaseListSendsNothing()
    {
        QFETCH(QByteArray, language);
        QFETCH(QString, error);
        setTestLanguage(language.constData());
        // Undoes the address init() stored; with the key gone, the list of bases is empty.
        UserDefaults::standard().remove(FeedbackCenter::serviceKey);
        QVERIFY(FeedbackCenter::serviceBaseURLs().isEmpty());
        m_server->setAnswer(200, R"({"ok":true,"id":"a1","token":"t"})");
        FeedbackCenter& center = freshCenter();
        QCOMPARE(sendBug(center), std::optional<QString>(error));
        // A request sent by mistake could still be on its way, so the traffic must come to rest
        // before the record is read.
        QVERIFY(LoopbackQuiet::settle());
        QVERIFY(m_server->requests().isEmpty());
    }

    void failOver_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<bool>("firstAsked");
        QTest::newRow("an HTML page from the first") << 502 << true;
        // The silent and hang-up rows use the route codes of PlainHttpServer as if they were
        // statuses, so one integer column describes all of these failures.
        QTest::newRow("the first never answers") << int(PlainHttpServer::kSilent) << true;
        QTest::newRow("the first hangs up") << int(PlainHttpServer::kHangUp) << true;
        // -2 is no route code of PlainHttpServer. It selects the branch that puts a plain-HTTP
        // address outside the loopback range first.
        QTest::newRow("the first is no safe address") << -2 << false;
    }
    /// A base that cannot be reached or answers no JSON hands over to the
    /// next: the second's answer counts.
    void failOver()
    {
        QFETCH(int, first);
        QFETCH(bool, firstAsked);
        PlainHttpServer second;
        second.setAnswer(200, R"({"ok":true,"id":"b7","token":"t7"})");
        if (first == -2) {
            // m_server is left out of the list here, so its empty record agrees with firstAsked
            // being false.
            setBases({QStringLiteral("http://192.0.2.1:9"), second.baseUrl()});
        } else {
            m_server->setRoute(kSendPath, {first, "<html><body>Bad gateway</body></html>"});
            // The trailing slash is deliberate test input: the route and requestsFor() match
            // "/api/feedback" exactly, so a joined path of "//api/feedback" would miss both and
            // fail the last check.
            setBases({m_server->baseUrl() + QStringLiteral("/"), second.baseUrl()});
        }
        FeedbackCenter& center = freshCenter();
        QCOMPARE(sendBug(center), std::nullopt);
        QCOMPARE(center.items().first().id, QStringLiteral("b7"));
        QCOMPARE(second.requestsFor(kSendPath).size(), 1);
        // Checks whether the first base was asked, not how often; the second must get the message
        // exactly once.
        QCOMPARE(!m_server->requestsFor(kSendPath).isEmpty(), firstAsked);
    }

    // An answer the service broke off after its head is no answer, whatever
    // its first bytes say: the next base is asked, and with none left the
    // service could not be reached.
    void aCutAnswerIsNoAnswer_data()
    {
        using Delivery = FakeStation::Response::Delivery;
        QTest::addColumn<FakeStation::Response>("answer");
        QTest::addColumn<bool>("nextBase");
        // The JSON object is complete at the start and followed by 4000 spaces. A client that
        // parsed whatever had arrived could take the broken answer for an acceptance.
        const QByteArray accepted = R"({"ok":true,"id":"c1","token":"t1"})" + QByteArray(4000, ' ');
        // Two kinds of cut, each without and with a second base, make four rows.
        for (const bool next : {false, true}) {
            const char* const after = next ? ", then the next base" : ", no other base";
            QTest::addRow("body short of its length%s", after)
                << FakeStation::Response{200, {}, accepted, Delivery::cutShort} << next;
            QTest::addRow("chunked without its last chunk%s", after)
                << FakeStation::Response{200, {}, accepted, Delivery::chunkedCut} << next;
        }
    }
    void aCutAnswerIsNoAnswer()
    {
        QFETCH(FakeStation::Response, answer);
        QFETCH(bool, nextBase);
        const TrustedWebPeer cut(answer);
        QVERIFY(cut.listening());
        m_server->setAnswer(200, R"({"ok":true,"id":"b7","token":"t7"})");
        setBases(nextBase ? QStringList{cut.baseUrl(), m_server->baseUrl()} : QStringList{cut.baseUrl()});
        FeedbackCenter& center = freshCenter();
        const std::optional<QString> error = sendBug(center);
        // The broken answer must not cause a second attempt at the same base; repeating the
        // message there could deliver it twice.
        QCOMPARE(cut.station.requestsTo(QString::fromLatin1(kSendPath)).size(), 1);
        if (nextBase) {
            QCOMPARE(error, std::nullopt);
            QCOMPARE(center.items().size(), 1);
            // The id tells the two answers apart: "c1" would mean the cut one had been believed,
            // "b7" comes from the next base.
            QCOMPARE(center.items().first().id, QStringLiteral("b7"));
        } else {
            QCOMPARE(error, std::optional<QString>(QStringLiteral(
                                "Could not reach the server. Check the internet connection.")));
            QVERIFY(center.items().isEmpty());
        }
    }

    // A service that answers a message without end, or with 20 MB, waits in
    // the sockets while the application is busy, and its answer is refused
    // at the limit: the service counts as unreachable, and the process does
    // not grow by what it sent.
    void floodedAnswerIsRefusedAtItsLimit_data()
    {
        QTest::addColumn<qint64>("bodyBytes");
        QTest::newRow("endless") << FloodPeer::kEndless;
        // 20 << 20 is 20,971,520 bytes, less than the default cap of 64 MB. A client that kept
        // reading while busy could take this body whole, and the peer would then not be held back.
        QTest::newRow("20 MB") << qint64(20 << 20);
    }
    // Calls the service directly and has three phases: the request reaches the peer, this thread
    // is kept busy while the peer floods, and the event loop then runs until the answer is
    // refused. Memory is judged for the busy phase alone.
    void floodedAnswerIsRefusedAtItsLimit()
    {
        QFETCH(qint64, bodyBytes);
        // Time-outs far beyond the exchange: only the size limit ends it.
        FeedbackService::setLimits({});
        const FloodPeer service(FloodPeer::Scheme::http, bodyBytes);
        QVERIFY(service.listening());
        QObject context;
        std::optional<FeedbackService::Answer> answer;
        PeakMemory peak;
        // Started without waiting, because this thread has to be blocked while the exchange is
        // open. The callback fills the answer once the event loop runs again.
        QCoro::connect(FeedbackService::postJSON({service.baseUrl()}, QString::fromLatin1(kSendPath),
                                                 JSONValue::object({{"kind", "bug"}})),
                       &context, [&answer](FeedbackService::Answer&& a) { answer = std::move(a); });
        // The event loop must run here for the request to leave; blocking the thread earlier would
        // leave the peer with nothing to answer.
        QTRY_COMPARE(service.waiting(), 1);

        const FloodPeer::Busy busy = service.keepBusyUntilHeldBack();
        // Read before the next wait lets the event loop run, so what the client reads afterwards,
        // up to its limit, is not counted.
        const qint64 busyGrowth = peak.growthBytes();
        QTRY_VERIFY_WITH_TIMEOUT(answer.has_value(), TestRegistry::kHangGuardMs);
        QCOMPARE(answer->error, std::optional<QString>(QStringLiteral(
                                    "Could not reach the server. Check the internet connection.")));
        // Exactly one request: a refused flood must not be asked for again.
        QCOMPARE(service.requests(), QList<QByteArray>{"POST " + kSendPath});
        // On failure the message gives the bytes sent while busy, which shows how far the client
        // read on.
        QVERIFY2(busy.heldBack, qPrintable(QString::number(busy.sentBytes)));
        QVERIFY2(busyGrowth <= FloodPeer::kBusyGrowthBytes, qPrintable(QString::number(busyGrowth)));
    }

    void attachmentsGoWhenAsked()
    {
        m_server->setAnswer(200, R"({"ok":true,"id":"a1","token":"t"})");
        // Registered before the send, so that the same word in the facts below must come out
        // masked.
        SecretRedactor::registerSecret(QStringLiteral("hunter22"));
        FeedbackCenter& center = freshCenter();
        FeedbackCenter::Sources sources;
        sources.capture = [] {
            // Twice the expected width, so the scaling to 1600 by 500 shows in the picture that
            // was sent.
            QImage window(3200, 1000, QImage::Format_ARGB32);
            window.fill(Qt::darkCyan);
            return window;
        };
        sources.context = [] { return QStringLiteral("Zadezavu · Overview"); };
        sources.facts = [] {
            FeedbackFacts facts;
            facts.messages.append({QStringLiteral("Axient"), QStringLiteral("login hunter22 refused")});
            return facts;
        };
        // The sources have to be in place before openSend(), as context() is expected to give
        // their text right after it.
        center.setSources(sources);
        center.openSend();
        QVERIFY(center.showSend());
        QCOMPARE(center.context(), QStringLiteral("Zadezavu · Overview"));
        QCOMPARE(sendBug(center, true, true), std::nullopt);
        const JSONValue body = bodyOf(m_server->requests().first());
        QCOMPARE(body.member(QStringLiteral("context"))->stringValue(),
                 QStringLiteral("Zadezavu · Overview"));
        const QString diagnostics = *body.member(QStringLiteral("diagnostics"))->stringValue();
        // The eight letters of the secret become four bullets, so the mask does not give away the
        // length. The words around it stay readable.
        QVERIFY(diagnostics.contains(QStringLiteral("Axient: login \u2022\u2022\u2022\u2022 refused")));
        QVERIFY(!diagnostics.contains(QStringLiteral("hunter22")));
        // By default Qt skips characters that are not Base64. With this option they make the
        // decoding fail, so a prefix before the picture data would be noticed.
        const QByteArray picture =
            QByteArray::fromBase64(body.member(QStringLiteral("screenshot"))->stringValue()->toLatin1(),
                                   QByteArray::AbortOnBase64DecodingErrors);
        QCOMPARE(jpegSize(picture), QSize(1600, 500));

        // Without the flags neither goes.
        QCOMPARE(sendBug(center, false, false), std::nullopt);
        // The sources are still set for this second send, so it is the flags alone that keep the
        // attachments out.
        const JSONValue plain = bodyOf(m_server->requests().last());
        QVERIFY(!plain.member(QStringLiteral("diagnostics")));
        QVERIFY(!plain.member(QStringLiteral("screenshot")));
    }

    void pictureSizes_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QSize>("sent");
        QTest::newRow("halved") << QSize(3200, 1000) << QSize(1600, 500);
        // Half of 3201 by 1001 is 1600.5 by 500.5; the expected size drops both fractions instead
        // of rounding up.
        QTest::newRow("truncated") << QSize(3201, 1001) << QSize(1600, 500);
        // A picture narrower than 1600 is not enlarged.
        QTest::newRow("kept") << QSize(1200, 800) << QSize(1200, 800);
    }
    void pictureSizes()
    {
        QFETCH(QSize, window);
        QFETCH(QSize, sent);
        QImage image(window, QImage::Format_ARGB32_Premultiplied);
        // JPEG has no transparency, so a fully transparent picture checks that one with an alpha
        // channel can still be encoded.
        image.fill(QColor(0, 0, 0, 0));
        const std::optional<QByteArray> jpeg = FeedbackCenter::jpeg(image);
        QVERIFY(jpeg);
        QCOMPARE(jpegSize(*jpeg), sent);
        // A null image yields no value at all, not an empty byte array.
        QCOMPARE(FeedbackCenter::jpeg(QImage()), std::nullopt);
    }

    void refreshMergesAndStores()
    {
        storeRecords(
            {sentRecord(QStringLiteral("a1"), QStringLiteral("reviewing"), QStringLiteral("Thanks")),
             sentRecord(QStringLiteral("b2"), QStringLiteral("reviewing"), QStringLiteral("Looking"))});
        // The two items test different halves of the merge. "a1" brings a new status and the reply
        // already known; "b2" brings a new reply and no status.
        m_server->setAnswer(200, R"({"ok":true,"items":[{"id":"a1","status":"done","reply":"Thanks"},)"
                                 R"({"id":"b2","reply":"Fixed in 1.5"}]})");
        FeedbackCenter& center = freshCenter();
        QCoro::waitFor(center.refresh());
        QVERIFY(!center.refreshing());
        QCOMPARE(center.items().at(0).status, QStringLiteral("done"));
        // An unchanged reply stays seen, although the status beside it has changed.
        QVERIFY(center.items().at(0).replySeen);
        // A status missing from the answer leaves the stored one as it was.
        QCOMPARE(center.items().at(1).status, QStringLiteral("reviewing"));
        QCOMPARE(center.items().at(1).reply, QStringLiteral("Fixed in 1.5"));
        // A reply that differs from the stored one becomes unseen, which makes the count below 1.
        QVERIFY(!center.items().at(1).replySeen);
        QCOMPARE(center.unseenReplies(), 1);
        // Replaces the centre to read the stored list; the earlier reference must not be used
        // after this line.
        QCOMPARE(freshCenter().items().at(1).reply, QStringLiteral("Fixed in 1.5"));
        const JSONValue request = bodyOf(m_server->requestsFor(kStatusPath).first());
        // The status request names each record by id and token and carries nothing else, neither
        // the message text nor the sender.
        QCOMPARE(request, *JSONValue::parse(QByteArray(
                              R"({"items":[{"id":"a1","token":"tok-a1"},{"id":"b2","token":"tok-b2"}]})")));
    }

    void aFailedRefreshChangesNothing()
    {
        storeRecords({sentRecord(QStringLiteral("a1"))});
        // The answer is well-formed JSON with status 200, so it is "ok" being false that must stop
        // the merge.
        m_server->setAnswer(200, R"({"ok":false,"message":"Down for maintenance"})");
        FeedbackCenter& center = freshCenter();
        QSignalSpy changed(&center, &FeedbackCenter::itemsChanged);
        QCoro::waitFor(center.refresh());
        QVERIFY(!center.refreshing());
        QCOMPARE(changed.size(), 0);
        // Compares whole records, so a change to any compared field would show, not just one to
        // the status.
        QCOMPARE(center.items(), QList<FeedbackItem>{sentRecord(QStringLiteral("a1"))});
    }

    // The first refresh is held open at its network wait while a second is started, which works
    // because the event loop does not run between the two calls.
    void oneRefreshAtATime()
    {
        storeRecords({sentRecord(QStringLiteral("a1"))});
        m_server->setAnswer(200, R"({"ok":true,"items":[]})");
        FeedbackCenter& center = freshCenter();
        auto first = probeTask(center.refresh());
        // The flag must be set before the first suspension; otherwise the second call below would
        // not see it.
        QVERIFY(center.refreshing());
        auto second = probeTask(center.refresh());
        QVERIFY(second->done); // returns at once, it does not wait
        QTRY_VERIFY(first->done);
        QCOMPARE(m_server->requestsFor(kStatusPath).size(), 1);

        // Without records nothing is asked.
        center.forget(QStringLiteral("a1"));
        // The count stays at 1 from the first refresh, which shows that this one asked nothing.
        QCoro::waitFor(center.refresh());
        QCOMPARE(m_server->requestsFor(kStatusPath).size(), 1);
    }

    void backgroundRefresh_data()
    {
        QTest::addColumn<QStringList>("statuses");
        QTest::addColumn<bool>("asked");
        // "done" and "wontfix" count as closed, and a list of closed records alone asks for no
        // news. One open record is enough to ask.
        QTest::newRow("all closed") << QStringList{"done", "wontfix"} << false;
        QTest::newRow("one open") << QStringList{"done", "reviewing"} << true;
        QTest::newRow("none kept") << QStringList{} << false;
    }
    void backgroundRefresh()
    {
        QFETCH(QStringList, statuses);
        QFETCH(bool, asked);
        QList<FeedbackItem> items;
        // The size before each append serves as the id, so the records are named "0", "1" and so
        // on.
        for (const QString& status : statuses)
            items.append(sentRecord(QString::number(items.size()), status));
        storeRecords(items);
        m_server->setAnswer(200, R"({"ok":true,"items":[]})");
        FeedbackCenter& center = freshCenter();
        center.refreshInBackground();
        // Passes at once when no refresh was started, so the settling below is what makes the
        // count of 0 trustworthy.
        QTRY_VERIFY(!center.refreshing());
        QVERIFY(LoopbackQuiet::settle());
        QCOMPARE(m_server->requestsFor(kStatusPath).size(), asked ? 1 : 0);
    }

    void openMineShowsAndRefreshes()
    {
        storeRecords({sentRecord(QStringLiteral("a1"))});
        m_server->setAnswer(200, R"({"ok":true,"items":[]})");
        FeedbackCenter& center = freshCenter();
        QSignalSpy sheets(&center, &FeedbackCenter::sheetsChanged);
        center.openMine();
        QVERIFY(center.showMine());
        // Opening the list starts the refresh before openMine() returns, so the flag is set before
        // the event loop runs.
        QVERIFY(center.refreshing());
        // Opening gives one signal, already emitted when the call returns; the spy is read before
        // the answer can arrive.
        QCOMPARE(sheets.size(), 1);
        QTRY_VERIFY(!center.refreshing());
        QCOMPARE(m_server->requestsFor(kStatusPath).size(), 1);
    }

    void seenAndForgotten()
    {
        FeedbackItem unseen1 =
            sentRecord(QStringLiteral("a1"), QStringLiteral("done"), QStringLiteral("Fixed"));
        unseen1.replySeen = false;
        FeedbackItem unseen2 = sentRecord(QStringLiteral("b2"));
        unseen2.replySeen = false; // its reply has gone since, it still counts
        storeRecords({unseen1, unseen2, sentRecord(QStringLiteral("c3"))});
        FeedbackCenter& center = freshCenter();
        QCOMPARE(center.unseenReplies(), 2);
        // Counts writes to the settings rather than signals of the centre, so unnecessary storing
        // becomes visible.
        QSignalSpy writes(&UserDefaults::standard(), &UserDefaults::changed);
        center.markRepliesSeen();
        QCOMPARE(center.unseenReplies(), 0);
        // Two records are marked, yet the list is stored once, not once per record.
        QCOMPARE(writes.size(), 1);
        center.markRepliesSeen();
        QCOMPARE(writes.size(), 1); // nothing to store
        center.forget(QStringLiteral("nobody"));
        QCOMPARE(writes.size(), 2); // stored all the same
        center.forget(QStringLiteral("b2"));
        QStringList ids;
        // Reads the list through a new centre, so the ids prove that the removal was stored and
        // the order kept.
        for (const FeedbackItem& item : freshCenter().items())
            ids << item.id;
        QCOMPARE(ids, (QStringList{"a1", "c3"}));
    }

    void labels_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("estonian");
        QTest::addColumn<FeedbackTone>("tone");
        QTest::newRow("reviewing") << "reviewing"
                                   << "Under review"
                                   << "Vaatamisel" << FeedbackTone::orange;
        QTest::newRow("in_progress") << "in_progress"
                                     << "In progress"
                                     << "Töös" << FeedbackTone::orange;
        QTest::newRow("done") << "done"
                              << "Resolved"
                              << "Lahendatud" << FeedbackTone::green;
        QTest::newRow("wontfix") << "wontfix"
                                 << "Won\u2019t do"
                                 << "Ei tee" << FeedbackTone::secondary;
        QTest::newRow("new") << "new"
                             << "Sent"
                             << "Saadetud" << FeedbackTone::blue;
        // The capital letter matters: "Done" is not "done". An unrecognised status falls back to
        // the text and tone of "new".
        QTest::newRow("unknown") << "Done"
                                 << "Sent"
                                 << "Saadetud" << FeedbackTone::blue;
    }
    void labels()
    {
        QFETCH(QString, status);
        QFETCH(QString, english);
        QFETCH(QString, estonian);
        QFETCH(FeedbackTone, tone);
        QCOMPARE(FeedbackCenter::statusText(status), english);
        QCOMPARE(FeedbackCenter::statusColor(status), tone);
        // Switched between two calls on the same status, so the text must be looked up at each
        // call and not kept from the first. The tone is checked once, since no language enters
        // into it.
        setTestLanguage("et");
        QCOMPARE(FeedbackCenter::statusText(status), estonian);
    }

    void kindLabels()
    {
        QCOMPARE(FeedbackCenter::kindText(QStringLiteral("bug")), QStringLiteral("Problem"));
        QCOMPARE(FeedbackCenter::kindText(QStringLiteral("question")), QStringLiteral("Question"));
        QCOMPARE(FeedbackCenter::kindText(QStringLiteral("idea")), QStringLiteral("Suggestion"));
        // A kind that is not recognised gets the same label as "idea".
        QCOMPARE(FeedbackCenter::kindText(QStringLiteral("other")), QStringLiteral("Suggestion"));
        setTestLanguage("et");
        QCOMPARE(FeedbackCenter::kindText(QStringLiteral("bug")), QStringLiteral("Probleem"));
        QCOMPARE(FeedbackCenter::kindText(QStringLiteral("idea")), QStringLiteral("Ettepanek"));
    }
};

// Supplies main() and runs the test slots. The class with Q_OBJECT is defined in a .cpp, so the
// moc output has to be included below it.
QTEST_MAIN(TestFeedbackCenter)
#include "tst_feedbackcenter.moc"
