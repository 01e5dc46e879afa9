/*
 * Drives ApiConsole through a store, mostly against a FakeStation, and compares the requests that
 * reached the station with the texts the console shows. init() and cleanup() renew the environment
 * and station around each test, so no answer or record passes from one test to the next. Tests
 * that need traffic insert their answers, call connectStore() and only then use the console. A
 * changing request takes the path trySend(), confirmWrite(), confirm(), while an awaited send()
 * goes straight to the sending. The last test leaves the console aside and checks how
 * RequestLogModel follows the store's log.
 */
#include "fakes/DocumentStation.h"
#include "fakes/FakeStation.h"
#include "support/LoopbackQuiet.h"
#include "support/OfflineStoreKit.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestStore.h"
#include "zadezavu/records/LogEntry.h"
#include "zadezavu/store/ApiConsole.h"
#include "zadezavu/store/RequestLogModel.h"
#include "zadezavu/store/StationFacts.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationUsage.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/WriteGate.h"

#include <QCoroTask>
#include <QKeySequence>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString kConsoleFirmwareState = QStringLiteral("/api/firmware/update/state");

/// Turns the store read-only the way a station starting an update does.
void startUpdateOn(StationRead& store)
{
    // The document is handed to the store as if it had been read from that path, so the fake
    // station itself never has to answer "Installing".
    TestStore::ingest(store, kConsoleFirmwareState, JSONValue::object({{"state", "Installing"}}));
}

} // namespace

class TestApiConsole : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;
    std::unique_ptr<FakeStation> m_fake;
    // Built on *m_fake, so it is declared after it: members are destroyed in reverse order, and
    // cleanup() keeps the same order by hand.
    std::unique_ptr<DocumentStation> m_station;

    // Brings the store to the connected state and leaves the station with an empty request record.
    // Answers a test needs are inserted before this call.
    void connectStore(StationRead& store)
    {
        // waitFor() runs an event loop until the task ends, so the connection is settled before
        // the next line looks at its state.
        QCoro::waitFor(
            TestStore::connection(store).connect(m_fake->host(), QStringLiteral("pw-1234"), false));
        QCOMPARE(TestStore::connection(store).state().kind(), StationState::ConnectionState::connected);
        // Drops the requests made by connecting. Without this, checks such as "exactly one
        // request" or "no request before the confirmation" would count those too.
        m_fake->clearRecords();
    }

private Q_SLOTS:
    void init()
    {
        // These tests wait for real answers with QTRY_VERIFY, so the environment is set up without
        // the manual clock.
        m_env = std::make_unique<StoreTestEnvironment>(StoreTestEnvironment::Options{.manualClock = false});
        m_fake = std::make_unique<FakeStation>();
        // A failure in init() makes Qt Test skip the test function, so no test runs against a
        // station that is not listening.
        QVERIFY(m_fake->listen());
        m_station = std::make_unique<DocumentStation>(*m_fake);
    }
    void cleanup()
    {
        // The reverse of init(): the document station refers to the fake one and goes first, and
        // the environment outlives both. The stores are locals of the tests and are gone by now.
        m_station.reset();
        m_fake.reset();
        m_env.reset();
    }

    // ---- reading ------------------------------------------------------------------------

    void opensOnTheVersionAndReadsItAlsoWhileReadOnly()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        connectStore(store);
        // The user's own lock makes the store read-only, but a GET is still allowed: canSend()
        // stays true below and the request goes out.
        TestStore::usage(store).setUserLock(true);
        QVERIFY(StationNotices::readOnlyReason(store));
        ApiConsole console(TestStore::writes(store));
        QCOMPARE(console.method(), "GET");
        QCOMPARE(console.path(), "/api/ssc/version");
        QVERIFY(console.bodyText().isEmpty() && console.responseText().isEmpty());
        QVERIFY(console.canSend());
        // The number of quick paths and both ends of the list are pinned, so adding, removing or
        // moving a path at either end means changing these lines too.
        QCOMPARE(ApiConsole::quickPaths().size(), 19);
        QCOMPARE(ApiConsole::quickPaths().first(), "/api/ssc/version");
        QCOMPARE(ApiConsole::quickPaths().last(), "/api/audio/interface/aoip/status");

        // A GET needs no confirmation. It starts inside trySend(), which is why running() is
        // already true on the next lines, before any event has been handled.
        console.trySend();
        QVERIFY(!console.confirmWrite());
        QVERIFY(console.running());
        QTRY_VERIFY(!console.running());
        QCOMPARE(console.status(), 200);
        QCOMPARE(m_fake->requestsTo("/api/ssc/version").size(), 1);
        // Answers are shown with four spaces of indent and without a line break at the end.
        QCOMPARE(console.responseText(), "{\n    \"schema\": \"3.1.0\"\n}");
    }

    // Each row gives the station's status and raw body, the text the console must show for it, and
    // whether the store keeps the answer as a resource. Only a 2xx answer holding JSON is kept.
    void aReadAnswerIsShownPrettyAndMirroredUnderThePathSent_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("mirrored");
        // The keys come out sorted, "a" before "z", although the body has them the other way
        // round, and the slash in "x/y" is not escaped.
        QTest::newRow("2xx JSON") << 200 << QByteArray(R"({"z":1,"a":"x/y"})")
                                  << "{\n    \"a\": \"x/y\",\n    \"z\": 1\n}" << true;
        QTest::newRow("404 JSON") << 404 << QByteArray(R"({"error":"not found"})")
                                  << "{\n    \"error\": \"not found\"\n}" << false;
        // A body that is no JSON is shown as text. The byte 0xff is not valid UTF-8 and turns into
        // U+FFFD instead of spoiling the rest.
        QTest::newRow("2xx text") << 200 << QByteArray("plain \xff text") << "plain \uFFFD text" << false;
        // With an empty body there is nothing to show, and so nothing to copy: canCopyToPut() is
        // false in this row alone.
        QTest::newRow("2xx empty") << 204 << QByteArray() << "" << false;
    }
    void aReadAnswerIsShownPrettyAndMirroredUnderThePathSent()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, shown);
        QFETCH(bool, mirrored);
        m_station->answers.insert({"GET", "/api/device/time"}, {FakeStation::Response{status, {}, body}});
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        connectStore(store);
        ApiConsole console(TestStore::writes(store));
        // Sets the path for the request; the method is the GET the console opens with.
        console.pickQuickPath("/api/device/time");
        // A QCoro task runs at once up to its first suspension, so the request has taken its path
        // before the next statement changes the field.
        QCoro::Task<> sending = console.send();
        // The path field edited while the answer is on its way.
        console.setPath("/api/device/site");
        QCoro::waitFor(std::move(sending));
        QCOMPARE(console.status(), status);
        QCOMPARE(console.responseText(), shown);
        // The answer must be stored under the path that was sent. Reading the path field again
        // after the wait would file the time under "/api/device/site".
        QCOMPARE(store.resource("/api/device/time").has_value(), mirrored);
        QVERIFY(!store.resource("/api/device/site"));
        // An error answer such as the 404 can be copied as well: what counts is that some text is
        // shown, not the status.
        QCOMPARE(console.canCopyToPut(), !shown.isEmpty());
    }

    void theLocationLine_data()
    {
        // The headers are a flat list of name, value, name, value; the test function below pairs
        // them up.
        QTest::addColumn<QByteArrayList>("headers");
        QTest::addColumn<QString>("line");
        QTest::newRow("none") << QByteArrayList{} << "";
        QTest::newRow("content-location alone")
            << QByteArrayList{"Content-Location", "/api/audio/links/4"} << "Location: /api/audio/links/4";
        // Location wins whatever the order: Content-Location "/b" stands first in the answer, yet
        // the line names "/a".
        QTest::newRow("location first")
            << QByteArrayList{"Content-Location", "/b", "Location", "/a"} << "Location: /a";
    }
    // Also walks through the whole confirmation: the question opens, nothing is sent, confirm()
    // closes it and the request runs.
    void theLocationLine()
    {
        QFETCH(QByteArrayList, headers);
        QFETCH(QString, line);
        FakeStation::Response response = FakeStation::Response::empty(201);
        // Two entries make one header: a list of four gives i = 0 and i = 2, an empty list gives
        // no header at all.
        for (qsizetype i = 0; i + 1 < headers.size(); i += 2)
            response.headers.append({headers.at(i), headers.at(i + 1)});
        m_station->answers.insert({"POST", "/api/audio/links"}, {response});
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        connectStore(store);
        ApiConsole console(TestStore::writes(store));
        console.setMethod("POST");
        console.setPath("/api/audio/links");
        console.trySend();
        QVERIFY(console.confirmWrite());
        // trySend() with a changing method only opens the question. The station must not have seen
        // anything until confirm().
        QVERIFY(m_fake->requests().isEmpty());
        console.confirm();
        QVERIFY(!console.confirmWrite());
        QTRY_VERIFY(!console.running());
        QCOMPARE(console.status(), 201);
        QCOMPARE(console.headersText(), line);
    }

    // ---- changing requests ----------------------------------------------------------------

    void aBodyThatIsNoJsonSendsAndLogsNothing()
    {
        // The first answer carries a Location header so that the test can tell which of its traces
        // survive the refused request later on.
        m_station->answers.insert({"GET", "/api/ssc/version"},
                                  {FakeStation::Response{200, {{"Location", "/api/v"}}, "{}"}});
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        connectStore(store);
        ApiConsole console(TestStore::writes(store));
        QCoro::waitFor(console.send());
        QCOMPARE(console.status(), 200);
        // The count after the successful read. The refused request must leave it as it is, so the
        // comparison at the end is with this value and not with zero.
        const qsizetype logged = StationNotices::log(store).size();
        m_fake->clearRecords();

        console.setMethod("POST");
        console.setBodyText("{");
        console.trySend();
        console.confirm();
        // The refusal happens inside the console. It replaces the shown text and clears the status
        // 200, while the Location line of the earlier answer stays.
        QCOMPARE(console.responseText(), "The request body is not valid JSON.");
        QVERIFY(!console.status());
        QCOMPARE(console.headersText(), "Location: /api/v");
        QVERIFY(!console.running());
        QVERIFY(m_fake->requests().isEmpty());
        QCOMPARE(StationNotices::log(store).size(), logged);
    }

    // A body of nothing but spaces, tabs and line breaks counts as no body. It is neither refused
    // as invalid JSON nor sent as blanks.
    void aBlankBodyIsSentAsNone()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        connectStore(store);
        ApiConsole console(TestStore::writes(store));
        console.setMethod("PUT");
        console.setPath("/api/device/site");
        console.setBodyText("  \n\t ");
        console.trySend();
        console.confirm();
        QTRY_VERIFY(!console.running());
        const QList<FakeStation::Request> sent = m_fake->requestsTo("/api/device/site");
        QVERIFY(!sent.isEmpty());
        QCOMPARE(sent.first().method, "PUT");
        QVERIFY(sent.first().body.isEmpty());
        // The test inserts no answer for this path, so the 204 is the document station's own reply
        // to a PUT.
        QCOMPARE(console.status(), 204);
        // GET ignores the body but keeps it for the next changing request.
        console.setMethod("GET");
        // The method alone decides whether a request is a changing one; the text in the body field
        // has no say.
        QVERIFY(!console.changing());
        QCOMPARE(console.bodyText(), "  \n\t ");
    }

    // The lock is checked twice, when Send is pressed and again on confirm(), because the station
    // can turn read-only while the question is open.
    void readOnlyRefusesChangesBeforeAndAfterTheConfirmation()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        connectStore(store);
        ApiConsole console(TestStore::writes(store));
        // A successful read first gives the console a status of 200. The check further down then
        // shows that a refusal leaves the last status alone.
        QCoro::waitFor(console.send());
        console.setMethod("DELETE");
        console.setPath("/api/audio/links/3");
        QVERIFY(console.canSend());

        // The station starts an update while the dialog is open: Send in it sends nothing.
        console.trySend();
        QVERIFY(console.confirmWrite());
        startUpdateOn(store);
        // From here the record holds only what comes after the update began, which must not
        // include the DELETE.
        m_fake->clearRecords();
        console.confirm();
        QVERIFY(!console.confirmWrite());
        const QString refusal = "Changing requests are disabled: " + *StationNotices::readOnlyReason(store);
        QCOMPARE(console.responseText(), refusal);
        // Unlike the invalid body, which clears the status, the read-only refusal replaces the
        // text only.
        QCOMPARE(console.status(), 200);
        QVERIFY(!console.running());

        // From now on Send is off, and Return in the path field only explains.
        QVERIFY(!console.canSend());
        QCOMPARE(console.sendTip(), refusal);
        // "x" is no JSON, but the message stays the read-only one: the lock is looked at before
        // the body.
        console.setBodyText("x");
        console.trySend();
        QVERIFY(!console.confirmWrite());
        QCOMPARE(console.responseText(), refusal);
        // A request sent by mistake could still be on its way. Settling first gives it time to
        // show up, otherwise the empty record would prove little.
        QVERIFY(LoopbackQuiet::settle());
        QVERIFY(m_fake->requestsTo("/api/audio/links").isEmpty());
    }

    // When a request ends without a status, the console shows the store's last error, or a fixed
    // text if the store has none to give.
    void noAnswerShowsTheStoresError()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        connectStore(store);
        ApiConsole console(TestStore::writes(store));
        console.setMethod("PUT");
        // Locked after the confirmation: the store refuses and says why.
        TestStore::usage(store).setUserLock(true);
        // send() is called directly, past the question and the check in trySend(), so it is the
        // store's write path that refuses.
        QCoro::waitFor(console.send());
        QVERIFY(!console.status());
        QCOMPARE(console.responseText(), *StationNotices::lastError(store));
        QVERIFY(console.responseText().startsWith("The app is locked to view-only."));

        TestStore unconnectedHolder;

        StationRead& unconnected = *unconnectedHolder;
        ApiConsole idle(TestStore::writes(unconnected));
        QCoro::waitFor(idle.send());
        // A store that never connected leaves the console with the plain fallback text.
        QCOMPARE(idle.responseText(), "Request failed.");
        // The error text can go into a body like any answer.
        QVERIFY(idle.canCopyToPut());
        // The copy moves the shown text into the body and switches the method to PUT. Right after
        // it the same copy is no longer offered.
        idle.copyToPut();
        QCOMPARE(idle.method(), "PUT");
        QCOMPARE(idle.bodyText(), "Request failed.");
        QVERIFY(!idle.canCopyToPut());
        // Picking a path returns the console to GET but keeps the body, so a prepared change is
        // not lost by looking something up.
        idle.pickQuickPath("/api/rf/channels");
        QCOMPARE(idle.method(), "GET");
        QCOMPARE(idle.path(), "/api/rf/channels");
        QCOMPARE(idle.bodyText(), "Request failed.");
    }

    // The same steps as with a connected station, question included, but the change is answered by
    // the offline store and no FakeStation takes part.
    void anOfflineStationAnswersChangesInProcess()
    {
        OfflineStoreKit kit;
        ApiConsole console(TestStore::writes(kit.store));
        console.setMethod("PUT");
        console.setPath("/api/device/site");
        console.setBodyText(R"({"deviceName":"Stage"})");
        QVERIFY(console.canSend());
        console.trySend();
        QVERIFY(console.confirmWrite());
        console.confirm();
        QTRY_VERIFY(!console.running());
        // The status is optional, so its presence is checked before it is read. Any 2xx will do.
        QVERIFY(console.status() && *console.status() >= 200 && *console.status() <= 299);
        // Reading the name back shows that the change reached the store's data and was not merely
        // answered.
        QCOMPARE(StationFacts::baseStationName(kit.store), "Stage");
    }

    // ---- texts ----------------------------------------------------------------------------

    void effectText_data()
    {
        // The effect depends on method and path together: the same link path warns of lost audio
        // for DELETE and of changed routing for PUT.
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("effect");
        const QString linkGone = "Deletes an audio link – that device's audio stops.";
        const QString audio = "Changes audio routing – audio may stop.";
        const QString immediate = "The change applies on the base station immediately.";
        // Paths are matched without regard to case, here and in the "/api/Firmware/update" row.
        QTest::newRow("delete a link in capitals") << "DELETE"
                                                   << "/API/AUDIO/LINKS/3" << linkGone;
        QTest::newRow("put a link") << "PUT"
                                    << "/api/audio/links/3" << audio;
        QTest::newRow("delete a pairing") << "DELETE"
                                          << "/api/mts/paired/all/4"
                                          << "Removes the device pairing – the device disconnects.";
        // Only deleting a pairing disconnects the device; a PUT on the same path falls through to
        // the general text.
        QTest::newRow("put a paired device") << "PUT"
                                             << "/api/mts/paired/all/4" << immediate;
        QTest::newRow("delete an rf channel")
            << "DELETE"
            << "/api/rf/channels/1"
            << "Changes an RF channel – all devices on it may briefly lose connection.";
        QTest::newRow("antennas") << "PUT"
                                  << "/api/rf/antennas/A1"
                                  << "Changes antenna bindings – a channel may be left without an antenna.";
        QTest::newRow("firmware") << "POST"
                                  << "/api/Firmware/update"
                                  << "Affects firmware – the base station may restart.";
        QTest::newRow("other") << "POST"
                               << "/api/device/site" << immediate;
    }
    // The texts come from the method and path alone, so the store is never connected here.
    void effectText()
    {
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QString, effect);
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        ApiConsole console(TestStore::writes(store));
        console.setMethod(method);
        console.setPath(path);
        QCOMPARE(console.effectText(), effect);
        // The question is the request line, a blank line and the effect, for example "POST
        // /api/device/site", then "The change applies on the base station immediately."
        QCOMPARE(console.confirmationMessage(), method + " " + path + "\n\n" + effect);
    }

    void sendTipFollowsTheMethodAndTheLock()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        connectStore(store);
        ApiConsole console(TestStore::writes(store));
        // The shortcut is written differently from platform to platform, so the expected text is
        // built in the same way instead of being spelled out.
        const QString keys = QKeySequence(Qt::CTRL | Qt::Key_Return).toString(QKeySequence::NativeText);
        TestStore::usage(store).setUserLock(true);
        console.setMethod("PUT");
        QCOMPARE(console.sendTip(), "Changing requests are disabled: Locked to view-only (your lock)");
        // The lock is still on at this point: reading keeps its normal tip, only changing methods
        // show the reason.
        console.setMethod("GET");
        QCOMPARE(console.sendTip(), "Reads the data from the base station (" + keys + ").");
        TestStore::usage(store).setUserLock(false);
        console.setMethod("POST");
        QCOMPARE(console.sendTip(),
                 "Sends the POST request to the base station – asks for confirmation first (" + keys + ").");
    }

    // ---- the request log ------------------------------------------------------------------

    void theLogInsertsRowsInsteadOfRebuilding()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        // Logged before the model exists: the model must take over the entries already there, not
        // just those that follow.
        TestStore::writes(store).path().addLogEntry("GET", "/api/a", 200, "");
        RequestLogModel model(store);
        QCOMPARE(model.rowCount(), 1);
        // The spies are created after the first row, so they count only what happens from here on.
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

        TestStore::writes(store).path().addLogEntry("DELETE", "/api/b", std::nullopt, "timed out");
        QCOMPARE(inserted.size(), 1);
        // Arguments 1 and 2 of rowsInserted are the first and last row. Both are 0 because the
        // newest entry goes on top.
        QCOMPARE(inserted.first().at(1).toInt(), 0);
        QCOMPARE(inserted.first().at(2).toInt(), 0);
        const QModelIndex top = model.index(0);
        QCOMPARE(top.data(RequestLogModel::methodRole).toString(), "DELETE");
        QCOMPARE(top.data(RequestLogModel::pathRole).toString(), "/api/b");
        // An entry without an answer has an invalid status value, which a view can tell apart from
        // a number.
        QVERIFY(!top.data(RequestLogModel::statusRole).isValid());
        QCOMPARE(top.data(RequestLogModel::noteRole).toString(), "timed out");
        QCOMPARE(model.index(1).data(RequestLogModel::statusRole).toInt(), 200);

        // At the limit each new entry pushes the oldest row out.
        for (int i = 2; i < WriteGate::kLogLimit; ++i)
            TestStore::writes(store).path().addLogEntry("GET", "/api/" + QString::number(i), 200, "");
        // Two entries existed and the loop ran from 2 to the limit less one, which makes exactly
        // the limit. Nothing may have been dropped yet.
        QCOMPARE(model.rowCount(), WriteGate::kLogLimit);
        QVERIFY(removed.isEmpty());
        TestStore::writes(store).path().addLogEntry("PUT", "/api/last", 204, "");
        QCOMPARE(model.rowCount(), WriteGate::kLogLimit);
        QCOMPARE(removed.size(), 1);
        // The new row goes in before the old one goes out: for a moment there are limit + 1 rows,
        // and the oldest sits at index kLogLimit.
        QCOMPARE(removed.first().at(1).toInt(), WriteGate::kLogLimit);
        QCOMPARE(model.index(0).data(RequestLogModel::pathRole).toString(), "/api/last");
        // "/api/a" was the oldest and is gone, which leaves "/api/b" in the last row.
        QCOMPARE(model.index(WriteGate::kLogLimit - 1).data(RequestLogModel::pathRole).toString(), "/api/b");
        QVERIFY(reset.isEmpty());
        // One insert for "/api/b", the limit less two from the loop and one for "/api/last" add up
        // to the limit.
        QCOMPARE(inserted.size(), WriteGate::kLogLimit);
    }
};

// The test class has Q_OBJECT inside a .cpp file, so its moc output has to be included after the
// class.
QTEST_MAIN(TestApiConsole)
#include "tst_apiconsole.moc"
