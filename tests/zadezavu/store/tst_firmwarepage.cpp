/*
 * Checks FirmwarePage in two ways: its static helpers and texts with plain tables, and its uploads
 * and device updates against a FakeStation. For the second kind serveScript() gives the station a
 * small web interface, in whose script the page must discover the addresses to use. Such a test
 * serves the script, connects the store, runs upload() or updateDevice() to its end and then
 * compares the page's message with the recorded requests. A RecordingUrlOpener stands in for the
 * browser, so the fallback to the web interface can be counted.
 */
#include "fakes/DocumentStation.h"
#include "fakes/FakeStation.h"
#include "platform/SharedInstance.h"
#include "support/RecordingUrlOpener.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestStore.h"
#include "zadezavu/store/FirmwarePage.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StationWrites.h"

#include <QCoroTask>
#include <QFile>
#include <QTest>

// Qt Test keeps column values in QVariant, which needs these types declared. The macro must stand
// at global scope, outside any namespace.
Q_DECLARE_METATYPE(FirmwarePage::Tone)
Q_DECLARE_METATYPE(FirmwarePage::DeviceStatus)

namespace {

std::optional<JSONValue> firmwareStateOf(const char* json)
{
    // An empty text stands for "no state document at all", which is a different case from a
    // document without the fields looked for.
    if (!*json)
        return std::nullopt;
    return JSONValue::parse(QByteArray(json));
}

MobileDevice deviceOf(qint64 id, const char* json)
{
    // The parse result is used without a check, so the text passed in has to be valid JSON.
    return MobileDevice{id, *JSONValue::parse(QByteArray(json))};
}

// A start page that loads app.js and carries the given paths in an HTML comment. With an empty
// argument the paths can come only from the script.
FakeStation::Response pageNaming(const QByteArray& paths)
{
    return FakeStation::Response{
        200, {}, "<!doctype html><script src=\"app.js\"></script><!-- " + paths + " -->"};
}

} // namespace

class TestFirmwarePage : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;
    std::unique_ptr<FakeStation> m_fake;
    std::unique_ptr<DocumentStation> m_station;
    // Not owned: it points at the opener set by install() and is valid only until cleanup() resets
    // the shared instance. init() sets it anew for each test.
    RecordingUrlOpener* m_opener = nullptr;

    /// A web interface whose only script names these paths.
    void serveScript(const QByteArray& script)
    {
        // The start page itself names no path, so a test succeeds only if the page follows the
        // script link to /app.js.
        m_station->answers.insert({"GET", "/"}, {pageNaming("")});
        m_station->answers.insert({"GET", "/app.js"}, {FakeStation::Response{200, {}, script}});
    }
    // Connects and then forgets the requests made by connecting, so later counts hold only what
    // the page asked for. Answers have to be inserted before.
    void connectStore(StationRead& store)
    {
        QCoro::waitFor(
            TestStore::connection(store).connect(m_fake->host(), QStringLiteral("pw-1234"), false));
        QCOMPARE(TestStore::connection(store).state().kind(), StationState::ConnectionState::connected);
        m_fake->clearRecords();
    }
    QString firmwareFile()
    {
        // The file lies in the environment's profile folder, so it belongs to the test that wrote
        // it.
        const QString path = m_env->profile().path() + "/zadezavu-1.5.0.bin";
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("FIRMWARE-IMAGE");
        // The QFile closes as it goes out of scope, so the content is on disk before an upload
        // reads it.
        return path;
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>(StoreTestEnvironment::Options{.manualClock = false});
        m_fake = std::make_unique<FakeStation>();
        QVERIFY(m_fake->listen());
        m_station = std::make_unique<DocumentStation>(*m_fake);
        // The opener must be in place before any page runs, because two of the fallbacks open the
        // web interface.
        m_opener = &RecordingUrlOpener::install();
    }
    void cleanup()
    {
        // Removes the recording opener again, so the shared instance does not carry over to the
        // next test.
        SharedInstance<UrlOpener>::reset();
        m_station.reset();
        m_fake.reset();
        m_env.reset();
    }

    // ---- the state of the mirror ------------------------------------------------------

    void stateBadge_data()
    {
        // The tip column holds only the beginning of the expected tip; the test compares with
        // startsWith().
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<FirmwarePage::Tone>("tone");
        QTest::addColumn<QString>("tipStart");
        using T = FirmwarePage::Tone;
        QTest::newRow("idle") << "Idle"
                              << "Idle" << T::green << "No firmware update running";
        QTest::newRow("transferring") << "Transferring"
                                      << "Uploading" << T::blue << "The firmware file is being";
        QTest::newRow("flashing") << "Flashing"
                                  << "Installing" << T::orange << "The base station is installing";
        QTest::newRow("restarting") << "Restarting"
                                    << "Restarting" << T::orange << "The base station is restarting";
        QTest::newRow("failed") << "Failed"
                                << "Error" << T::red << "The firmware update failed";
        // Names are matched exactly. "installing" in small letters is none of the known ones and
        // is shown as received, in the neutral tone.
        QTest::newRow("another case as received")
            << "installing"
            << "installing" << T::secondary << "Firmware update state: installing";
        QTest::newRow("no state") << "?"
                                  << "?" << T::secondary << "Firmware update state: ?";
    }
    void stateBadge()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(FirmwarePage::Tone, tone);
        QFETCH(QString, tipStart);
        const FirmwarePage::Badge badge = FirmwarePage::stateBadge(name);
        QCOMPARE(badge.text, text);
        QCOMPARE(badge.tone, tone);
        QVERIFY2(badge.tip.startsWith(tipStart), qPrintable(badge.tip));
        // Red and orange count as warnings. Blue does not, so a running transfer is no warning
        // while the installation after it is.
        QCOMPARE(badge.warning(), tone == FirmwarePage::Tone::red || tone == FirmwarePage::Tone::orange);
    }

    // Covers when a progress bar is shown and which number it takes. The state decides first, then
    // "progress", then "percent".
    void progress_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<double>("percent"); // -1: no bar
        QTest::newRow("no state") << "" << -1.0;
        // The 50 does not help: without a text as state there is no bar.
        QTest::newRow("state not a text") << R"({"state":3,"progress":50})" << -1.0;
        // An idle station can still report the 100 of an earlier run, and that must not leave a
        // full bar standing.
        QTest::newRow("idle at 100") << R"({"state":"Idle","progress":100})" << -1.0;
        // A number written as text counts too: "42" gives 42.
        QTest::newRow("percent as text") << R"({"state":"Installing","percent":"42"})" << 42.0;
        QTest::newRow("progress before percent")
            << R"({"state":"Installing","progress":37.9,"percent":5})" << 37.9;
        // "x" cannot be read as a number, so the value falls back to "percent" and gives 7.
        QTest::newRow("progress not a number")
            << R"({"state":"Installing","progress":"x","percent":7})" << 7.0;
        // During an update without any number the bar is shown at 0 instead of vanishing.
        QTest::newRow("no number at all") << R"({"state":"Uploading"})" << 0.0;
    }
    void progress()
    {
        QFETCH(QString, state);
        QFETCH(double, percent);
        const std::optional<double> p = FirmwarePage::progress(firmwareStateOf(state.toUtf8().constData()));
        // Checks that a bar exists exactly when the row expects one; -1 stands for none. The value
        // is read only if there is one.
        QCOMPARE(p.has_value(), percent >= 0);
        if (p)
            QCOMPARE(*p, percent);
    }

    // The fraction is cut off, not rounded: 37.9 is shown as 37 %, so the tip never runs ahead of
    // the update.
    void progressTipNamesTheWholePart()
    {
        QCOMPARE(FirmwarePage::progressTip(37.9),
                 "Firmware update: 37 % – do not power off the base station until it finishes");
    }

    void infoRowsFromTheMirror()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        FirmwarePage page(store, TestStore::writes(store), TestStore::connection(store));
        using Row = FirmwarePage::InfoRow;
        // With an empty mirror the three fixed rows are still there, with a dash for the versions
        // and "?" for the API.
        QCOMPARE(page.infoRows(), (QList<Row>{{"Firmware", "–"}, {"Dante / AoIP", "–"}, {"API", "?"}}));
        QCOMPARE(page.badge().text, "?");
        QVERIFY(!page.progress());

        TestStore::ingest(store, "/api/ssc/version", JSONValue::object({{"schema", "3.1.0"}}));
        TestStore::ingest(
            store, "/api/firmware/update/state",
            *JSONValue::parse(QByteArray(R"({"state":"Idle","progress":100,"deviceVersion":"1.4.1",
                                          "danteVersion":"4.2","zeta":true,"alpha":"x"})")));
        // The fixed rows come first, then the remaining fields of the state document sorted by
        // name. "state" and the two version fields are not repeated among them.
        QCOMPARE(page.infoRows(), (QList<Row>{{"Firmware", "1.4.1"},
                                              {"Dante / AoIP", "4.2"},
                                              {"API", "3.1.0"},
                                              {"alpha", "x"},
                                              {"progress", "100"},
                                              {"zeta", JSONValue(true).displayString()}}));
        QCOMPARE(page.badge().text, "Idle");
        // The 100 appears as a row above, yet there is no bar, because the state is Idle.
        QVERIFY(!page.progress());
    }

    // ---- the upload ---------------------------------------------------------------------

    void uploadPath_data()
    {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QString>("path"); // empty: none
        // The words are looked for without regard to case, but the path is returned as the
        // interface spells it.
        QTest::newRow("capitals kept")
            << QStringList{"/api/device/info", "/api/FirmwareUpload"} << "/api/FirmwareUpload";
        // A path with a placeholder cannot be sent as it stands, so the search goes on to the next
        // one.
        QTest::newRow("placeholder never")
            << QStringList{"/api/firmware/{slot}/image", "/api/firmware/package"} << "/api/firmware/package";
        // Both would do; the order of the list decides.
        QTest::newRow("the first of two")
            << QStringList{"/api/firmware/file", "/api/firmware/upload"} << "/api/firmware/file";
        // "update" does not count as an upload word, so the state address cannot be taken for a
        // place to send a file.
        QTest::newRow("firmware without an upload word") << QStringList{"/api/firmware/update/state"} << "";
        QTest::newRow("none") << QStringList{} << "";
    }
    void uploadPath()
    {
        QFETCH(QStringList, paths);
        QFETCH(QString, path);
        // No path and an empty text compare equal here, which lets one QString column cover both
        // cases.
        QCOMPARE(FirmwarePage::uploadPath(paths).value_or(QString()), path);
    }

    void noUploadPathOpensTheWebUIOnce()
    {
        serveScript("get('/api/firmware/update/state')");
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        connectStore(store);
        FirmwarePage page(store, TestStore::writes(store), TestStore::connection(store));
        page.setPickedFile(firmwareFile());
        QCoro::waitFor(page.upload());
        QCOMPARE(page.message(),
                 "The upload address was not found. Opening the WebUI – update the firmware there.");
        // The address is built from the connected host, with https and the root path.
        QCOMPARE(m_opener->opened, (QList<QUrl>{QUrl("https://" + m_fake->host() + "/")}));
        QVERIFY(!page.uploading());

        // The paths of the first discovery stay: no second search.
        m_fake->clearRecords();
        QCoro::waitFor(page.upload());
        // The empty record proves that the result of the search is kept, even when it held no
        // upload path.
        QVERIFY(m_fake->requests().isEmpty());
        // The fallback itself is not remembered: each upload() without an address opens the web
        // interface again.
        QCOMPARE(m_opener->opened.size(), 2);
    }

    void uploadAnswers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << 500 << "Upload failed: HTTP 500 (/api/firmware/upload).";
        QTest::newRow("taken")
            << 200
            << "File uploaded (/api/firmware/upload). The base station installs the update "
               "and restarts – the app reconnects automatically.";
    }
    // Covers an upload whose address was found, once refused and once taken. In both cases the
    // message names the address used.
    void uploadAnswers()
    {
        QFETCH(int, status);
        QFETCH(QString, message);
        serveScript("post('/api/firmware/upload')");
        m_station->answers.insert({"POST", "/api/firmware/upload"}, {FakeStation::Response::empty(status)});
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        connectStore(store);
        FirmwarePage page(store, TestStore::writes(store), TestStore::connection(store));
        page.setPickedFile(firmwareFile());
        QCoro::waitFor(page.upload());
        QCOMPARE(page.message(), message);
        const QList<FakeStation::Request> sent = m_fake->requestsTo("/api/firmware/upload");
        QCOMPARE(sent.size(), 1);
        // The file goes out as the raw request body, byte for byte, without a form around it.
        QCOMPARE(sent.first().body, "FIRMWARE-IMAGE");
        QCOMPARE(sent.first().header("content-type"), "application/octet-stream");
        // The state is read again after either answer.
        QCOMPARE(m_fake->requestsTo("/api/firmware/update/state").size(), 1);
        // The page must be ready for another attempt after a refusal as well as after a success.
        QVERIFY(!page.uploading());
    }

    // The lock has to be checked again after the search, right before the file would be sent; a
    // check at the start alone would miss this case.
    void aStationThatTurnedReadOnlyGetsNoFile()
    {
        // While the page searches the web interface, an update starts elsewhere.
        serveScript("post('/api/firmware/upload')");
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        connectStore(store);
        // The request for /app.js is the moment between start and upload. The store is the context
        // object, so the connection ends with it.
        QObject::connect(m_fake.get(), &FakeStation::requestReceived, &store,
                         [&store](const FakeStation::Request& r) {
                             if (r.path == "/app.js")
                                 TestStore::ingest(store, "/api/firmware/update/state",
                                                   JSONValue::object({{"state", "Installing"}}));
                         });
        FirmwarePage page(store, TestStore::writes(store), TestStore::connection(store));
        page.setPickedFile(firmwareFile());
        // Still allowed here: the station turns read-only only while upload() is running.
        QVERIFY(page.canPick());
        QCoro::waitFor(page.upload());
        QVERIFY(StationNotices::readOnlyReason(store));
        QCOMPARE(page.message(), "Cannot update now: " + *StationNotices::readOnlyReason(store));
        QVERIFY(m_fake->requestsTo("/api/firmware/upload").isEmpty());
        QVERIFY(!page.canPick());
        QCOMPARE(page.pickTip(), "Cannot update now: " + *StationNotices::readOnlyReason(store));
    }

    void withoutAFileOrStationNothingHappens()
    {
        TestStore offlineHolder;
        StationRead& offline = *offlineHolder;
        FirmwarePage page(offline, TestStore::writes(offline), TestStore::connection(offline));
        page.setPickedFile(firmwareFile());
        // A file is picked but the store was never connected. upload() then ends at once, without
        // a message and without opening the web interface.
        QCoro::waitFor(page.upload());
        QVERIFY(!page.message());
        QVERIFY(m_opener->opened.isEmpty());
    }

    // ---- the mobile devices -------------------------------------------------------------

    void deviceUpdateAddresses_data()
    {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QStringList>("addresses");
        // The whole placeholder is replaced, dollar sign included: "/api/mts/${mtUid}/update"
        // becomes "/api/mts/7/update".
        QTest::newRow("dollar form") << QStringList{"/api/mts/${mtUid}/update"}
                                     << QStringList{"/api/mts/7/update"};
        QTest::newRow("brace form") << QStringList{"/api/Mobile/{mtUid}/swUpdate"}
                                    << QStringList{"/api/Mobile/7/swUpdate"};
        // Only the device id can be filled in. A path with any other placeholder is dropped, while
        // one without placeholders is used unchanged.
        QTest::newRow("another placeholder skipped")
            << QStringList{"/api/mts/{slot}/update", "/api/mts/update"} << QStringList{"/api/mts/update"};
        QTest::newRow("no update word") << QStringList{"/api/mts/paired/all"} << QStringList{};
    }
    void deviceUpdateAddresses()
    {
        QFETCH(QStringList, paths);
        QFETCH(QStringList, addresses);
        QCOMPARE(FirmwarePage::deviceUpdateAddresses(paths, 7), addresses);
    }

    void deviceStatus_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<FirmwarePage::DeviceStatus>("status");
        QTest::addColumn<bool>("canUpdate");
        using S = FirmwarePage::DeviceStatus;
        QTest::newRow("in progress") << R"({"name":"A","swUpdateProgress":40})" << S::updating << true;
        // A running update outranks everything else in the status, even where no new one may be
        // started. The progress is given as text here and still counts.
        QTest::newRow("in progress, not possible")
            << R"({"name":"A","swUpdateProgress":"40","swUpdatePossible":false})" << S::updating << false;
        // 100 means finished, so the other fields decide again.
        QTest::newRow("at 100 is not updating")
            << R"({"name":"A","swUpdateProgress":100})" << S::upToDate << true;
        QTest::newRow("mismatch") << R"({"name":"A","versionMismatch":true})" << S::needsUpdate << true;
        // The mismatch remains, but "swUpdatePossible" turns "needs an update" into "cannot".
        QTest::newRow("mismatch, not possible")
            << R"({"name":"A","versionMismatch":true,"swUpdatePossible":false})" << S::cannotUpdate << false;
        QTest::newRow("matching") << R"({"name":"A","version":"1.4.1"})" << S::upToDate << true;
    }
    void deviceStatus()
    {
        QFETCH(QString, json);
        QFETCH(FirmwarePage::DeviceStatus, status);
        QFETCH(bool, canUpdate);
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        FirmwarePage page(store, TestStore::writes(store), TestStore::connection(store));
        const MobileDevice device = deviceOf(3, json.toUtf8().constData());
        QCOMPARE(page.status(device), status);
        // Independent of the status: in these rows canUpdate() is false only where
        // "swUpdatePossible" is false, and a missing field counts as possible.
        QCOMPARE(page.canUpdate(device), canUpdate);
    }

    void deviceTextsNameTheTypeAndSerialWithoutAName()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        FirmwarePage page(store, TestStore::writes(store), TestStore::connection(store));
        const MobileDevice device = deviceOf(3, R"({"name":"","type":"SKM","serial":"12"})");
        // An empty name is treated like a missing one and replaced by type and serial, "SKM 12".
        // The version is missing too and shows as a dash.
        QCOMPARE(page.statusTip(device), "SKM 12 firmware (–) matches the base station");
        QCOMPARE(page.updateTip(device),
                 "Starts the firmware update of SKM 12; its audio stops while updating");
    }

    void updateStartsAndReadsTheDevicesAgain()
    {
        // The id is still a placeholder in the script; the page has to fill in the 7 of the device
        // it updates.
        serveScript("x('/api/mts/${mtUid}/update')");
        m_station->answers.insert({"POST", "/api/mts/7/update"}, {FakeStation::Response::empty(204)});
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        connectStore(store);
        FirmwarePage page(store, TestStore::writes(store), TestStore::connection(store));
        QCoro::waitFor(page.updateDevice(deviceOf(7, R"({"name":"Vocal 1","versionMismatch":true})")));
        QCOMPARE(page.message(), "Vocal 1: update started.");
        const QList<FakeStation::Request> sent = m_fake->requestsTo("/api/mts/7/update");
        QCOMPARE(sent.size(), 1);
        // The body carries nothing but the id, as a number.
        QCOMPARE(JSONValue::parse(sent.first().body), JSONValue::object({{"mtUid", 7}}));
        // The device list is read once more after the start, so the store can pick up the new
        // state.
        QCOMPARE(m_fake->requestsTo("/api/mts/paired/all").size(), 1);
        QVERIFY(!page.isBusy(7));
        QVERIFY(m_opener->opened.isEmpty());
    }

    void updateAllWithoutAnAddressFallsBackForEach()
    {
        // The only address has a placeholder the page cannot fill, so the search succeeds but
        // yields nothing usable.
        serveScript("x('/api/mts/{slot}/update')");
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        connectStore(store);
        FirmwarePage page(store, TestStore::writes(store), TestStore::connection(store));
        // An error left over from before. The check below shows that the run clears it, so it
        // cannot be taken for a result of the update.
        TestStore::writes(store).path().setLastError(QStringLiteral("older"));
        QCoro::waitFor(page.updateAll({deviceOf(1, R"({"name":"A"})"), deviceOf(2, R"({"name":"B"})")}));
        QCOMPARE(page.message(),
                 "The device update address was not found. Opening the WebUI – update the device there.");
        QVERIFY(!StationNotices::lastError(store));
        // One opening for each device, although the message is the same for both.
        QCOMPARE(m_opener->opened.size(), 2);
        QVERIFY(!page.isBusy(1) && !page.isBusy(2));
        // One discovery for both: "/" asked twice (its body, then its final path).
        qsizetype starts = 0;
        // The comparison yields 0 or 1, so the sum counts the requests for exactly "/".
        for (const FakeStation::Request& r : m_fake->requests())
            starts += r.path == u"/";
        QCOMPARE(starts, 2);
    }
};

// No GUI application is needed: opening an address is only recorded, and the page is tested
// without a window.
QTEST_GUILESS_MAIN(TestFirmwarePage)
#include "tst_firmwarepage.moc"
