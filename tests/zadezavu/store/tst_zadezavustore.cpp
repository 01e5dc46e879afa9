#include "devices/DeviceGroupStore.h"
#include "devices/MonitorStore.h"
#include "fakes/FakeStation.h"
#include "foundation/net/CertificateTrust.h"
#include "foundation/security/Keychain.h"
#include "foundation/security/SecretRedactor.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/LoopbackQuiet.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestStore.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/records/LogEntry.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/store/MirrorChanges.h"
#include "zadezavu/store/MirroredResources.h"
#include "zadezavu/store/StationDiagnostics.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationUsage.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/UsageMark.h"
#include "zadezavu/store/ZadezavuStore.h"

#include <QDateTime>

#include <algorithm>

#include "fakes/LoopbackStation.h"
#include "foundation/net/HttpsClient.h"
#include "support/TestLanguage.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationMeters.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationPreferences.h"
#include "zadezavu/store/StationRouting.h"
#include "zadezavu/store/WriteGate.h"
#include "zadezavu/store/operations/PreferenceWrites.h"
#include <QCoroTask>
#include <QSignalSpy>
#include <QTest>

namespace {

// Some station answers repeat this text on purpose, to check that it is masked wherever it would
// be shown.
const QString kPassword = QStringLiteral("s3cret-pass");

// Dereferences the encoder's result unchecked, so it is meant for values known to be encodable; a
// NaN, for example, has no JSON form.
QByteArray json(const JSONValue& value)
{
    return *value.encodedBytes();
}

} // namespace

/// A scripted base station behind the loopback test station: documents by
/// path (collections as arrays), PUTs stored into them, and answers that a
/// test overrides per method and path.
class ScriptedStation
{
public:
    // The starting documents describe a free station: nobody holds the usage mark, two channels
    // exist and one device is paired. Tests count on these numbers after connecting.
    explicit ScriptedStation(FakeStation& fake)
    {
        docs.insert("/api/ssc/version", JSONValue::object({{"schema", "3.1.0"}}));
        docs.insert("/api/device/site", JSONValue::object({{"deviceName", "Stage Left"}}));
        docs.insert("/api/device/state", JSONValue::object({{"state", "Normal"}}));
        docs.insert("/api/ssc/usagemark", JSONValue::object({{"usedBy", ""}, {"timer", 0}}));
        docs.insert("/api/rf/channels",
                    JSONValue::array({JSONValue::object({{"rfChannelId", 0}, {"frequency", 500000}}),
                                      JSONValue::object({{"rfChannelId", 1}, {"frequency", 600000}})}));
        docs.insert(
            "/api/mts/paired/all",
            JSONValue::array({JSONValue::object({{"mtUid", 4}, {"serial", "1234567890"}, {"type", "SEK"}})}));
        fake.setHandler([this](const FakeStation::Request& r) -> std::optional<FakeStation::Response> {
            // Returning nothing hands the event stream and its subscriptions back to FakeStation,
            // which handles them itself.
            if (r.path.startsWith(FakeStation::kStreamPath))
                return std::nullopt;
            const auto key = std::make_pair(r.method, r.path);
            // An override wins over the documents, so a refused PUT leaves the stored document as
            // it was.
            if (overrides.contains(key))
                return overrides.value(key);
            if (r.method == "GET") {
                if (!docs.contains(r.path))
                    return FakeStation::Response::json(404, R"j({"error":"not found"})j");
                return FakeStation::Response::json(200, json(docs.value(r.path)));
            }
            if (r.method == "PUT") {
                // The body replaces the document as a whole; nothing is merged. A body that is not
                // JSON is not stored, though the answer is still 204.
                if (const std::optional<JSONValue> body = JSONValue::parse(r.body))
                    docs.insert(r.path, *body);
                return FakeStation::Response::empty(204);
            }
            return FakeStation::Response::empty(200);
        });
    }
    // A collection is one array under its own path, so an item path such as "/api/rf/channels/0"
    // answers 404 until a test inserts it or a PUT creates it.
    QMap<QString, JSONValue> docs;
    // Keyed by method and exact path; reading and writing the same resource can be made to answer
    // differently.
    QMap<std::pair<QByteArray, QString>, FakeStation::Response> overrides;
};

// Each test gets its own environment and station from init(), so settings, pins and stored
// passwords of one test do not carry over into another.
class TestZadezavuStore : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;
    std::unique_ptr<FakeStation> m_fake;
    std::unique_ptr<ScriptedStation> m_station;

    ManualClock& clock() { return m_env->clock(); }

    // Waits for the connection alone. The event stream opens afterwards, so a test that needs live
    // updates calls connectLive() instead.
    void connectStore(StationRead& store, bool remember = false)
    {
        QCoro::waitFor(TestStore::connection(store).connect(m_fake->host(), kPassword, remember));
        QCOMPARE(TestStore::connection(store).state().kind(), StationState::ConnectionState::connected);
    }
    /// Connected with the stream open and every path added.
    void connectLive(StationRead& store)
    {
        connectStore(store);
        QTRY_VERIFY(StationNotices::liveUpdates(store));
        // The paths are added after the stream has opened. Waiting for the full number keeps late
        // subscription requests from mixing with what the test does next.
        QTRY_COMPARE(m_fake->subscribedPaths().size(), MirroredResources::subscribedPaths().size());
    }
    /// The station refuses the event stream (503), so live updates stay off.
    void noStream() { m_fake->setFault(FakeStation::Fault::Unavailable, FakeStation::kStreamPath); }
    // Lists method and path in the order of arrival. Requests on the stream path are left out,
    // since their timing would make exact comparisons unreliable.
    QStringList requestLines(const QString& prefix = {}) const
    {
        QStringList lines;
        for (const FakeStation::Request& r : m_fake->requestsTo(prefix)) {
            if (!r.path.startsWith(FakeStation::kStreamPath))
                lines << QString::fromLatin1(r.method) + u' ' + r.path;
        }
        return lines;
    }
    /// One watchdog tick, with time for its requests to be answered.
    void tick()
    {
        // The clock moves first, which releases the watchdog; settling then gives its requests
        // time to be answered before the next advance.
        clock().advance(StationState::kWatchdogTickMs);
        QVERIFY(LoopbackQuiet::settle());
    }
    // A held mark has a name and a running timer. A free one is written as mark("", 0), the form
    // the release tests look for.
    static JSONValue mark(const QString& usedBy, int timer = 30)
    {
        return JSONValue::object({{"usedBy", usedBy}, {"timer", timer}});
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        m_fake = std::make_unique<FakeStation>();
        QVERIFY(m_fake->listen());
        m_station = std::make_unique<ScriptedStation>(*m_fake);
    }
    void cleanup()
    {
        // The answers go first, then the fake station, and last the environment the others were
        // created in.
        m_station.reset();
        m_fake.reset();
        m_env.reset();
    }

    // ---- connect -------------------------------------------------------------------

    void probeFailureTexts_data()
    {
        // These texts reach the user unchanged, so they are compared in full. Statuses without a
        // text of their own show the number and the body of the answer.
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        QTest::newRow("401")
            << 401
            << "Wrong password (HTTP 401). The username is wrkapaiNylhfffnvc; the password is the one "
               "you set in WebUI or LinkDesk. Note: repeated wrong attempts block your IP for a while.";
        QTest::newRow("403")
            << 403
            << "Access denied (HTTP 403). Your IP may be temporarily blocked after too many wrong "
               "attempts.";
        QTest::newRow("503")
            << 503
            << "The base station has reached its connection limit – close a WebUI window or another "
               "program and try again.";
        QTest::newRow("418 with body") << 418 << "Base station replied HTTP 418: teapot";
        // The body ends with the password in use; the state must show bullets in its place.
        QTest::newRow("body repeating the password") << 500 << "Base station replied HTTP 500: bad ••••";
    }
    void probeFailureTexts()
    {
        QFETCH(int, status);
        QFETCH(QString, text);
        QByteArray body;
        if (status == 418)
            body = "teapot";
        else if (status == 500)
            body = "bad " + kPassword.toUtf8();
        // Overriding the version request makes the very first request of connect() fail.
        m_station->overrides.insert({"GET", "/api/ssc/version"}, FakeStation::Response{status, {}, body});
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        QCoro::waitFor(TestStore::connection(store).connect(m_fake->host(), kPassword, true));
        QCOMPARE(TestStore::connection(store).state(), StationState::ConnectionState::failure(text));
        // A failed probe leaves nothing behind: no host, no log entry, no client and no further
        // request. Even with remembering switched on, the password is not stored.
        QVERIFY(StationIdentity::host(store).isEmpty());
        QVERIFY(StationNotices::log(store).isEmpty());
        QVERIFY(!TestStore::connection(store).client());
        QCOMPARE(requestLines(), QStringList{"GET /api/ssc/version"});
        QVERIFY(!Keychain::exists(m_fake->host()));
    }

    void connectProbesThenReadsEverythingInOrder()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        QSignalSpy states(&store, &StationRead::stateChanged);
        connectStore(store, true);
        QCOMPARE(StationIdentity::host(store), m_fake->host());

        // The probe reads the version, so that path is taken out of the list of single resources
        // that follows. Collections come after all the single ones.
        QStringList expected{"GET /api/ssc/version"};
        for (const QString& path : MirroredResources::singlePaths()) {
            if (path != "/api/ssc/version")
                expected << "GET " + path;
        }
        for (const MirrorCollection& c : MirroredResources::collections())
            expected << "GET " + c.path;
        // Just the beginning is compared, because further requests may follow the first read. The
        // 28 counts the probe together with every single path and collection.
        QCOMPARE(requestLines().mid(0, expected.size()), expected);
        QCOMPARE(expected.size(), 28);

        QVERIFY(!StationNotices::log(store).isEmpty());
        // The log is kept newest first, so last() is the earliest entry, here the successful
        // probe.
        const LogEntry& first = StationNotices::log(store).last();
        QCOMPARE(first.method, "GET");
        QCOMPARE(first.path, "/api/ssc/version");
        QCOMPARE(first.status, 200);
        QCOMPARE(first.note, "Ühendatud");

        // The major version is taken from the schema text: "3.1.0" gives 3.
        QCOMPARE(StationIdentity::apiMajor(store), 3);
        QCOMPARE(StationIdentity::displayName(store), "Stage Left");
        QCOMPARE(store.rfChannels().size(), 2);
        QCOMPARE(store.devices().size(), 1);
        // A collection is not kept under its own path. Its elements are filed one by one under
        // their id, which gives "/api/rf/channels/0" and "/api/rf/channels/1".
        QVERIFY(!store.resources().contains("/api/rf/channels"));
        QVERIFY(store.resources().contains("/api/rf/channels/1"));
        QCOMPARE(Keychain::load(m_fake->host()), kPassword);

        // Connecting again without remembering forgets the password.
        QCoro::waitFor(TestStore::connection(store).connect(m_fake->host(), kPassword, false));
        // Connecting without remembering actively deletes a password stored earlier; it does not
        // merely skip storing.
        QVERIFY(!Keychain::exists(m_fake->host()));
        TestStore::connection(store).disconnect();
        QCOMPARE(TestStore::connection(store).state(), StationState::ConnectionState::disconnected);
        QVERIFY(!store.resources().isEmpty()); // the mirror stays
    }

    void hostOfBlanksChangesNothing()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        QSignalSpy changed(&store, &StationRead::changed);
        QCoro::waitFor(TestStore::connection(store).connect("   ", kPassword, false));
        // The host is trimmed before use. A blank one ends the call before any state changes, so
        // no signal is sent and no request goes out.
        QCOMPARE(changed.count(), 0);
        QVERIFY(m_fake->requests().isEmpty());
    }

    void changedCertificateIsShownAndTrustedOnlyOnRequest()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        // The first connection pins the certificate the station shows, which is what the change to
        // certificate B is then measured against.
        connectStore(store);
        TestStore::connection(store).disconnect();
        m_fake->setCertificate(FakeStation::Certificate::B);

        QCoro::waitFor(TestStore::connection(store).connect(m_fake->host(), kPassword, false));
        QCOMPARE(TestStore::connection(store).state(),
                 StationState::ConnectionState::failure(
                     "The base station certificate has changed since the previous connection."));
        const QString shown =
            CertificateTrust::fingerprint(FakeStation::certificate(FakeStation::Certificate::B));
        // The fingerprint offered to the user must be that of the certificate just presented,
        // since trusting will pin exactly this value.
        QCOMPARE(TestStore::connection(store).certificateMismatch(), shown);

        // Still refused until the user trusts it.
        QCoro::waitFor(TestStore::connection(store).connect(m_fake->host(), kPassword, false));
        QCOMPARE(TestStore::connection(store).state().kind(), StationState::ConnectionState::failed);

        // Trusting pins exactly the fingerprint shown: a third certificate is still refused.
        TestStore::connection(store).trustNewCertificate(m_fake->host());
        // Trusting clears the mismatch and turns the failed state back into disconnected. It does
        // not connect by itself; the caller has to do that.
        QCOMPARE(TestStore::connection(store).certificateMismatch(), std::nullopt);
        QCOMPARE(TestStore::connection(store).state(), StationState::ConnectionState::disconnected);
        // The new pin replaces the stored one instead of joining it. That is why certificate A,
        // accepted at the very start, is refused afterwards.
        QCOMPARE(UserDefaults::standard().string(CertificateTrust::pinKey(m_fake->host())), shown);
        m_fake->setCertificate(FakeStation::Certificate::A);
        QCoro::waitFor(TestStore::connection(store).connect(m_fake->host(), kPassword, false));
        QCOMPARE(TestStore::connection(store).state().kind(), StationState::ConnectionState::failed);
        m_fake->setCertificate(FakeStation::Certificate::B);
        connectStore(store);
    }

    // ---- mirror intake -----------------------------------------------------------------

    void ingestKeepsTheMirrorLayout()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        TestStore::ingest(store, "/api/rf/channels",
                          JSONValue::array({JSONValue::object({{"rfChannelId", 1}}),
                                            JSONValue::object({{"rfChannelId", 2}}),
                                            JSONValue::object({{"rfChannelId", 3}})}));
        // A resource below an item. The second list has no channel 3, so the item itself goes, but
        // this path stays, because a list speaks for its own elements only.
        TestStore::ingest(store, "/api/rf/channels/3/scan", JSONValue::object({{"x", 1}}));
        // The second element gives its id as text. It still lands on "/api/rf/channels/2", so an
        // id in either form names the same item.
        TestStore::ingest(store, "/api/rf/channels",
                          JSONValue::array({JSONValue::object({{"rfChannelId", 1}, {"f", 9}}),
                                            JSONValue::object({{"rfChannelId", "2"}})}));
        QCOMPARE(store.resources().keys(),
                 QStringList({"/api/rf/channels/1", "/api/rf/channels/2", "/api/rf/channels/3/scan"}));
        QCOMPARE(store.resource("/api/rf/channels/1"), JSONValue::object({{"rfChannelId", 1}, {"f", 9}}));

        // Elements without an id are filed by position.
        TestStore::ingest(store, "/api/audio/links", JSONValue::array({JSONValue::object({{"modeId", 4}})}));
        // The element's place in the array, counted from zero, stands in for the missing id.
        QVERIFY(store.resources().contains("/api/audio/links/0"));

        // An empty object never replaces an item, but does replace a single resource.
        TestStore::ingest(store, "/api/rf/channels/1", JSONValue(JSONValue::Object{}));
        // The empty object was ignored here, so an item keeps its last known content. For a single
        // resource, as below, empty is a valid new value.
        QCOMPARE(store.resource("/api/rf/channels/1"), JSONValue::object({{"rfChannelId", 1}, {"f", 9}}));
        TestStore::ingest(store, "/api/device/site", JSONValue::object({{"deviceName", "A"}}));
        TestStore::ingest(store, "/api/device/site", JSONValue(JSONValue::Object{}));
        QCOMPARE(store.resource("/api/device/site"), JSONValue(JSONValue::Object{}));

        // null removes the path and everything below it; for a collection path it is a value.
        TestStore::ingest(store, "/api/rf/channels/3", JSONValue());
        // Channel 3 had no item of its own any more; removing it still clears the path beneath.
        QVERIFY(!store.resources().contains("/api/rf/channels/3/scan"));
        TestStore::ingest(store, "/api/mts/paired/all", JSONValue());
        // For a collection path null is stored under the path itself, so the key exists
        // afterwards.
        QVERIFY(store.resources().contains("/api/mts/paired/all"));

        // Meters bypass the mirror but count as signs of life.
        const qint64 before = TestStore::connection(store).eventsReceived();
        QSignalSpy resources(&store, &StationRead::resourcesChanged);
        TestStore::ingest(store, "/api/audio/levels", JSONValue::object({{"in", 1}}));
        // Level data arrives often. It counts as a received event but sends no resource signal, so
        // views of the mirror are not woken by it.
        QCOMPARE(resources.count(), 0);
        QCOMPARE(TestStore::connection(store).eventsReceived(), before + 1);
        QVERIFY(!store.resources().contains("/api/audio/levels"));
    }

    // A station is a peer: its names reach the records without NUL or
    // other control characters, and its texts keep their line breaks.
    void stationTextsAreCleaned()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        // The control characters are written as JSON escapes, which are valid JSON and pass the
        // parser. The cleaning therefore has to work on the decoded strings.
        TestStore::ingest(
            store, "/api/mts/paired/all",
            *JSONValue::parse(
                QByteArray(R"([{"mtUid":4,"type":"SKM","name":"Vo\u0000x\u001b","serial":"12\u00003"}])")));
        TestStore::ingest(store, "/api/device/site",
                          *JSONValue::parse(QByteArray(R"({"deviceName":"Main\u0000","note":"a\nb"})")));
        QCOMPARE(store.devices().size(), 1);
        QCOMPARE(store.devices().first().name(), QStringLiteral("Vox"));
        // The NUL is gone from the name, while the line break inside "note" is kept.
        QCOMPARE(store.resource("/api/device/site"),
                 *JSONValue::parse(QByteArray(R"({"deviceName":"Main","note":"a\nb"})")));
    }

    // What the station shows on one line (its name, the devices' names and
    // serials) comes through the connection on one line, read or streamed;
    // a text of several lines keeps its line breaks.
    void oneLineTextsArriveOnOneLine_data()
    {
        QTest::addColumn<bool>("streamed");
        QTest::newRow("read on connecting") << false;
        QTest::newRow("sent on the event stream") << true;
    }
    void oneLineTextsArriveOnOneLine()
    {
        QFETCH(bool, streamed);
        // The name mixes an escape sequence, a line break and a tab. The escape character is
        // removed but its printable rest "[2J" stays, and nothing is put in place of the removed
        // breaks: the result is "Main[2JStageLeft1".
        const JSONValue site =
            JSONValue::object({{"deviceName", QStringLiteral("Main\u001b[2JStage\r\nLeft\t1")},
                               {"note", QStringLiteral("a\nb")}});
        const JSONValue paired =
            JSONValue::array({JSONValue::object({{"mtUid", 4},
                                                 {"serial", QStringLiteral("12\r\n34")},
                                                 {"type", "SEK"},
                                                 {"name", QStringLiteral("Line\r\nBreak")}}),
                              JSONValue::object({{"mtUid", 5},
                                                 {"serial", "56"},
                                                 {"type", "SKM"},
                                                 {"name", QStringLiteral("Tab\tName\u2028")}})});
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        if (streamed) {
            connectLive(store);
            // One event carries several resources, as an object whose keys are their paths.
            m_fake->sendEvent(
                {}, json(JSONValue::object({{"/api/device/site", site}, {"/api/mts/paired/all", paired}})));
            // Sending returns before the event has arrived, so the streamed case waits for the
            // devices to appear. In the other case connect() has read them by the time it returns.
            QTRY_COMPARE(store.devices().size(), 2);
        } else {
            m_station->docs.insert("/api/device/site", site);
            m_station->docs.insert("/api/mts/paired/all", paired);
            connectStore(store);
        }
        QTRY_COMPARE(StationIdentity::displayName(store), QStringLiteral("Main[2JStageLeft1"));
        QCOMPARE(store.devices().size(), 2);
        QCOMPARE(store.devices().at(0).name(), QStringLiteral("LineBreak"));
        QCOMPARE(store.devices().at(0).serial(), QStringLiteral("1234"));
        QCOMPARE(store.devices().at(1).name(), QStringLiteral("TabName"));
        QCOMPARE((*store.resource("/api/device/site"))["note"], JSONValue(QStringLiteral("a\nb")));
    }

    // A stray byte in one device's name hides no device: the name reads with
    // each bad sequence replaced, read on connecting or streamed, and the
    // station's version too; an answer that is still no JSON changes nothing.
    void invalidUtf8HidesNothing_data()
    {
        QTest::addColumn<bool>("streamed");
        QTest::newRow("read on connecting") << false;
        QTest::newRow("sent on the event stream") << true;
    }
    void invalidUtf8HidesNothing()
    {
        QFETCH(bool, streamed);
        // Three kinds of invalid UTF-8: bytes that occur in no sequence, an overlong form and an
        // encoded surrogate. The letter K after each group also ends the C++ hex escape, which
        // would otherwise swallow following hex digits.
        const QByteArray name = "K14a\xff\xfe\xc0\xafK14b\xed\xa0\x80K14c";
        // JSONValue holds text and could not carry the bad bytes through encoding, so the name is
        // encoded as "@" and swapped in the finished bytes.
        const QByteArray paired =
            json(JSONValue::array(
                     {JSONValue::object({{"mtUid", 4}, {"serial", "11"}, {"type", "SKM"}, {"name", "Vox 1"}}),
                      JSONValue::object({{"mtUid", 5}, {"serial", "22"}, {"type", "SKM"}, {"name", "@"}}),
                      JSONValue::object(
                          {{"mtUid", 6}, {"serial", "33"}, {"type", "SEK"}, {"name", "Vox 3"}})}))
                .replace("\"@\"", QByteArray('"' + name + '"'));
        // The expected name is made by Qt's own decoder, so the test does not fix by hand how many
        // replacement characters each group yields.
        const QString read = QStringLiteral("K14a") + QString::fromUtf8("\xff\xfe\xc0\xaf") +
                             QStringLiteral("K14b") + QString::fromUtf8("\xed\xa0\x80") +
                             QStringLiteral("K14c");
        QVERIFY(read.contains(QChar::ReplacementCharacter));
        // The probe itself meets a bad byte here: connecting must still succeed with such a
        // version text.
        m_station->overrides.insert({"GET", "/api/ssc/version"},
                                    FakeStation::Response::json(200, "{\"schema\":\"3.1\xff\"}"));
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        if (streamed) {
            connectLive(store);
            m_fake->sendEvent({}, QByteArray("{\"/api/mts/paired/all\":" + paired + '}'));
            // All three must appear; the devices before and after the damaged name are checked by
            // id below.
            QTRY_COMPARE(store.devices().size(), 3);
        } else {
            m_station->overrides.insert({"GET", "/api/mts/paired/all"},
                                        FakeStation::Response::json(200, paired));
            connectStore(store);
        }
        QCOMPARE(store.devices().size(), 3);
        QCOMPARE(StationLookups::device(store, 4)->name(), QStringLiteral("Vox 1"));
        QCOMPARE(StationLookups::device(store, 5)->name(), read);
        QCOMPARE(StationLookups::device(store, 6)->name(), QStringLiteral("Vox 3"));
        QCOMPARE((*store.resource("/api/ssc/version"))["schema"],
                 JSONValue(QStringLiteral("3.1") + QChar::ReplacementCharacter));

        // Bytes that are no JSON even with the bad ones replaced: the
        // devices read before stay.
        m_station->overrides.insert({"GET", "/api/mts/paired/all"},
                                    FakeStation::Response::json(200, "[{\"mtUid\":7,\xff}]"));
        // The request count proves that the second read really took place. Without it, an
        // unchanged device list would also result from a refresh that asked nothing.
        const qsizetype asked = m_fake->requestsTo(QStringLiteral("/api/mts/paired/all")).size();
        QCoro::waitFor(store.refresh(QStringLiteral("/api/mts/paired/all")));
        QCOMPARE(m_fake->requestsTo(QStringLiteral("/api/mts/paired/all")).size(), asked + 1);
        QCOMPARE(store.devices().size(), 3);
    }

    // A station's answer past the client's size limit is refused: the
    // request log and the user's error say so.
    void answerOverItsLimitIsLoggedAndShown()
    {
        // The error texts compared below depend on the interface language, so it is fixed first.
        setTestLanguage("en");
        LoopbackStation station;
        QVERIFY(station.listening());
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        QCoro::waitFor(
            TestStore::connection(store).connect(station.host(), LoopbackStation::kPassword, false));
        QCOMPARE(TestStore::connection(store).state().kind(), StationState::ConnectionState::connected);
        // The body is a single byte over the limit, so the refusal is tested right at its edge. It
        // is set after connecting, so the first reads are not affected.
        station.overrides.insert(
            {"GET", QStringLiteral("/api/device/site")},
            FakeStation::Response{200,
                                  {},
                                  QByteArray(HttpsClient::kRequestLimits.maxBodyBytes + 1, ' '),
                                  FakeStation::Response::Delivery::unannounced});
        const QString text = QStringLiteral("The answer is larger than 16 MB; it was refused.");
        QVERIFY(!QCoro::waitFor(
            TestStore::writes(store).path().send(QStringLiteral("GET"), QStringLiteral("/api/device/site"))));
        QCOMPARE(StationNotices::lastError(store),
                 std::optional(QStringLiteral("GET /api/device/site: ") + text));
        QVERIFY2(StationNotices::log(store).first().note.contains(text),
                 qPrintable(StationNotices::log(store).first().note));
        // The station did send status 200, but since the answer was refused the entry carries
        // none, as with any request that gave no usable answer.
        QCOMPARE(StationNotices::log(store).first().status, std::nullopt);
        TestStore::connection(store).disconnect();
    }

    // A disconnect ends the requests under way at once, not when the
    // station answers: a silent station's read fails without its idle time.
    void disconnectEndsTheRequestsUnderWay()
    {
        LoopbackStation station;
        QVERIFY(station.listening());
        ZadezavuStore store;
        QCoro::waitFor(store.connection().connect(station.host(), LoopbackStation::kPassword, false));
        QCOMPARE(store.connection().state().kind(), StationState::ConnectionState::connected);
        // Silenced after connecting, which reads resources itself and would otherwise wait on the
        // fault.
        station.fake().setFault(FakeStation::Fault::Silent, QStringLiteral("/api/device/site"));
        QObject context;
        // Two optionals are nested: the outer one tells whether the task has finished, the inner
        // one is its answer, empty on failure. The shared pointer keeps the place alive for the
        // callback.
        auto answer = std::make_shared<std::optional<std::optional<APIResponse>>>();
        QCoro::connect(store.writes().path().send(QStringLiteral("GET"), QStringLiteral("/api/device/site")),
                       &context, [answer](std::optional<APIResponse>&& r) { answer->emplace(std::move(r)); });
        // Disconnecting before the station has the request would test something else, namely a
        // request that never went out.
        QTRY_VERIFY(station.requestLines().contains(QStringLiteral("GET /api/device/site")));
        store.connection().disconnect();
        // The clock is not advanced here, so the request can end through the disconnect and not
        // through a timeout.
        QTRY_VERIFY(answer->has_value());
        QCOMPARE(**answer, std::nullopt);
    }

    void burstIsOneChangePerKindPerTurn()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        const QString paired = QStringLiteral("/api/mts/paired/all");
        const QString channels = QStringLiteral("/api/rf/channels");
        TestStore::ingest(store, channels, JSONValue::array({JSONValue::object({{"rfChannelId", 0}})}));
        // Lets the change of this first channel be told before the spies are attached, so they
        // start from zero.
        QCoreApplication::processEvents();
        QSignalSpy devices(store.changesOf(paired), &ResourceKindSignal::changed);
        QSignalSpy rf(store.changesOf(channels), &ResourceKindSignal::changed);
        QSignalSpy kinds(&store.mirrorChanges(), &MirrorChanges::kindsChanged);

        // Consecutive values differ, so each of the thousand ingests is a real change; they must
        // still be gathered into one signal for the collection.
        for (int i = 0; i < 1000; ++i)
            TestStore::ingest(
                store, paired + QStringLiteral("/4"),
                JSONValue::object({{"mtUid", 4}, {"serial", "S4"}, {"batteryFillLevel", i % 100}}));
        // Meters keep their own path and mark nothing.
        TestStore::ingest(store, ResourcePaths::kAudioLevels, JSONValue::object({{"in", 1}}));
        // Nothing has returned to the event loop yet. A listener reading the mirror at this point
        // sees the new data but has not been told of it.
        QCOMPARE(devices.count(), 0); // told in the next turn, not per event
        QCoreApplication::processEvents();
        QCOMPARE(devices.count(), 1);
        QCOMPARE(rf.count(), 0);
        QCOMPARE(kinds.count(), 1);
        // The signal names the collection although the events came under the item path, and level
        // data leaves no trace in the list.
        QCOMPARE(kinds.first().first().toStringList(), QStringList{paired});

        // A turn with both kinds tells each once; an unchanged value tells nothing.
        TestStore::ingest(store, paired + QStringLiteral("/5"),
                          JSONValue::object({{"mtUid", 5}, {"serial", "S5"}}));
        TestStore::ingest(store, channels + QStringLiteral("/0"),
                          JSONValue::object({{"rfChannelId", 0}, {"frequency", 1}}));
        // A second change of the same channel in the same turn; together with the first it counts
        // once.
        TestStore::ingest(store, channels + QStringLiteral("/0"),
                          JSONValue::object({{"rfChannelId", 0}, {"frequency", 2}}));
        QCoreApplication::processEvents();
        QCOMPARE(devices.count(), 2);
        QCOMPARE(rf.count(), 1);
        TestStore::ingest(store, channels + QStringLiteral("/0"),
                          JSONValue::object({{"rfChannelId", 0}, {"frequency", 2}}));
        QCoreApplication::processEvents();
        QCOMPARE(rf.count(), 1);
        // The repeated frequency 2 compares equal to the stored value, so neither the channel
        // signal nor the common one is sent.
        QCOMPARE(kinds.count(), 2);
    }

    void recordsFollowEveryChangeOfTheirKind()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        // Reads the ids through the record list, so each step below checks the derived records and
        // not the raw mirror.
        const auto linkIds = [&store] {
            QList<qint64> ids;
            for (const AudioLink& link : store.audioLinks())
                ids << link.id;
            return ids;
        };
        const auto link = [](int id) { return JSONValue::object({{"audiolinkId", id}}); };
        TestStore::ingest(store, "/api/audio/links", JSONValue::array({link(1), link(2)}));
        TestStore::ingest(store, "/api/rf/channels",
                          JSONValue::array({JSONValue::object({{"rfChannelId", 0}})}));
        QCOMPARE(linkIds(), (QList<qint64>{1, 2}));
        QCOMPARE(store.rfChannels().size(), 1);

        // The records must follow every way a collection can change: an item added, one removed by
        // null, one replaced, and the whole list emptied.
        TestStore::ingest(store, "/api/audio/links/3", link(3));
        QCOMPARE(linkIds(), (QList<qint64>{1, 2, 3}));
        TestStore::ingest(store, "/api/audio/links/1", JSONValue());
        QCOMPARE(linkIds(), (QList<qint64>{2, 3}));
        TestStore::ingest(store, "/api/audio/links/2",
                          JSONValue::object({{"audiolinkId", 2}, {"modeId", 5}}));
        // The ids are the same as before this step. A cache that compared ids alone would still
        // hold the old content.
        QCOMPARE(store.audioLinks().first().json["modeId"], JSONValue(5));
        TestStore::ingest(store, "/api/audio/links", JSONValue::array({}));
        QVERIFY(store.audioLinks().isEmpty());
        // Emptying the links must not disturb the records of another kind.
        QCOMPARE(store.rfChannels().size(), 1);

        TestStore::ingest(store, "/api/mts/paired/all/4",
                          JSONValue::object({{"mtUid", 4}, {"serial", "S4"}}));
        QCOMPARE(store.devices().size(), 1);
        // Attaching an offline station replaces the mirror as a whole, so the device ingested
        // before must vanish together with its record.
        TestStore::connection(store).attachOffline(
            OfflineStation::create(QStringLiteral("Plan"), QStringLiteral("green"), false, false));
        QCOMPARE(store.rfChannels().size(), store.items("/api/rf/channels").size());
        QVERIFY(store.devices().isEmpty());
    }

    void viewsHearOnceATurnOnlyTheKindsTheyShow()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        const QString paired = QStringLiteral("/api/mts/paired/all");
        int channelView = 0;
        int routingView = 0;
        int broad = 0;
        // hear() takes a list of kinds or one general fact, and an object whose lifetime bounds
        // the subscription. Three views with different interests are counted side by side.
        StationChanges::hear(store, {QStringLiteral("/api/rf/channels")}, &store, [&] { ++channelView; });
        StationChanges::hear(store, StationRouting::routingKinds(), &store, [&] { ++routingView; });
        StationChanges::hear(store, StationFact::Changed, &store, [&] { ++broad; });

        for (int i = 0; i < 1000; ++i)
            TestStore::ingest(
                store, paired + QStringLiteral("/4"),
                JSONValue::object({{"mtUid", 4}, {"serial", "S4"}, {"batteryFillLevel", i % 100}}));
        QCOMPARE(broad, 0);
        QCoreApplication::processEvents();
        // The battery changes concern paired devices. Those belong to the routing kinds but not to
        // the channel view, which stays silent.
        QCOMPARE(channelView, 0);
        QCOMPARE(routingView, 1);
        QCOMPARE(broad, 1);

        // Several of a view's kinds in one turn still make one call; an item path names its collection.
        TestStore::ingest(store, QStringLiteral("/api/rf/channels/0"),
                          JSONValue::object({{"rfChannelId", 0}}));
        TestStore::ingest(store, QStringLiteral("/api/audio/links/2"),
                          JSONValue::object({{"audiolinkId", 2}}));
        QCoreApplication::processEvents();
        QCOMPARE(channelView, 1);
        // The channel and the link both belong to the routing view, yet its count rises by one,
        // from 1 to 2.
        QCOMPARE(routingView, 2);

        // A view gone hears nothing more; a mirror replaced by a station is told once per view.
        auto* gone = new QObject;
        int goneView = 0;
        StationChanges::hear(store, {paired}, gone, [&] { ++goneView; });
        // The listener is deleted before anything changes, so the replaced mirror below would
        // reach it if the subscription outlived the object.
        delete gone;
        TestStore::connection(store).attachOffline(
            OfflineStation::create(QStringLiteral("Plan"), QStringLiteral("green"), false, false));
        QCoreApplication::processEvents();
        QCOMPARE(goneView, 0);
        // Both views count one more for the replacement, however many of their resources it
        // touched.
        QCOMPARE(channelView, 2);
        QCOMPARE(routingView, 3);
    }

    void devicesFollowTheUserOrder()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        JSONValue::Array paired;
        for (int id : {3, 5, 7, 9})
            paired << JSONValue::object({{"mtUid", id}, {"serial", JSONValue("S" + QString::number(id))}});
        // These two are left out of the device list: a serial of zeros, and a serial that is a
        // number and not text.
        paired << JSONValue::object({{"mtUid", 11}, {"serial", "0000000000"}});
        paired << JSONValue::object({{"mtUid", 12}, {"serial", 5}});
        TestStore::ingest(store, "/api/mts/paired/all", JSONValue(paired));
        // The order names 7 twice and leaves out 5 and 9. The repeat is ignored and unnamed
        // devices follow in their former order, which gives 7, 3, 5, 9.
        TestStore::writes(store).preferences().setDeviceOrder({7, 3, 7});
        QList<qint64> ids;
        for (const MobileDevice& d : store.devices())
            ids << d.id;
        QCOMPARE(ids, QList<qint64>({7, 3, 5, 9}));
    }

    void groupsFiledUnderTheHostFollowTheSerial()
    {
        // The shared group store outlives a single test and init() does not touch it, so the test
        // begins and ends with a reset.
        SharedInstance<DeviceGroupStore>::reset();
        DeviceGroupStore& groups = DeviceGroupStore::shared();
        // A group already filed under the serial, holding S1. It decides later which of the moved
        // members are still free.
        const DeviceGroup kept = groups.create("Band", "teal", {"S1"}, "S9");
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        connectStore(store); // the station has no identity yet
        // As long as the station has given no serial, groups are filed under its host.
        const QString host = StationIdentity::groupsKey(store);
        QCOMPARE(host, StationIdentity::host(store));
        const DeviceGroup early = groups.create("Vocals", "red", {"S1", "S2"}, host);

        // The arrival of the serial triggers the move: groups under the host are appended to those
        // under S9, and the host's own entry disappears.
        TestStore::ingest(store, ResourcePaths::kIdentity, JSONValue::object({{"serial", "S9"}}));
        QCOMPARE(StationIdentity::groupsKey(store), QStringLiteral("S9"));
        const QList<DeviceGroup> moved = groups.groups("S9");
        QCOMPARE(moved.size(), 2);
        QCOMPARE(moved.at(0), kept); // the groups already there stay first
        QCOMPARE(moved.at(1).id, early.id);
        // A device belongs to one group. S1 is already in "Band", so the moved group keeps S2
        // alone.
        QCOMPARE(moved.at(1).members, QStringList{"S2"}); // S1 is not taken twice
        QVERIFY(!groups.groups().contains(host));

        // Stored so: a restart finds them under the serial.
        SharedInstance<DeviceGroupStore>::reset();
        // The reset drops the instance in memory, so the two groups found here were read back from
        // storage.
        QCOMPARE(DeviceGroupStore::shared().groups("S9").size(), 2);
        SharedInstance<DeviceGroupStore>::reset();
    }

    // ---- write path --------------------------------------------------------------------

    void viewOnlyLockStopsWritesNotReads()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        connectStore(store);
        // The lock is set after connecting, and the records are cleared after that, so what
        // follows shows the write path alone.
        TestStore::usage(store).setUserLock(true);
        m_fake->clearRecords();
        const int logBefore = StationNotices::log(store).size();

        const auto put = QCoro::waitFor(TestStore::writes(store).path().send(
            "PUT", "/api/device/site", JSONValue::object({{"deviceName", "X"}})));
        QVERIFY(!put);
        QCOMPARE(StationNotices::lastError(store),
                 "The app is locked to view-only. Unlock it in the status bar at the top.");
        // A write stopped by the lock never became a request, hence there is no log entry; the
        // user learns of it through the last error.
        QCOMPARE(StationNotices::log(store).size(), logBefore);
        QCOMPARE(StationNotices::readOnlyReason(store), "Locked to view-only (your lock)");

        const auto get = QCoro::waitFor(TestStore::writes(store).path().send("GET", "/api/device/site"));
        QVERIFY(get);
        // The refused PUT did not even cause a read of the usage mark: the lock is checked before
        // the station is asked anything.
        QCOMPARE(requestLines(), QStringList{"GET /api/device/site"});
    }

    void failedAnswersBecomeLastError_data()
    {
        // The last column marks the one case that blocks further writing: a 403 to a PUT. The same
        // status to a GET leaves the store writable.
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("forbidden");
        QTest::newRow("PUT 400")
            << QByteArray("PUT") << 400
            << "PUT /api/rf/channels/0 → HTTP 400 (bad request – value out of range or wrong "
               "field)\nout of range"
            << false;
        QTest::newRow("PUT 403") << QByteArray("PUT") << 403
                                 << "PUT /api/rf/channels/0 → HTTP 403 (forbidden)\nout of range" << true;
        QTest::newRow("GET 403") << QByteArray("GET") << 403
                                 << "GET /api/rf/channels/0 → HTTP 403 (forbidden)\nout of range" << false;
        QTest::newRow("PUT 418") << QByteArray("PUT") << 418
                                 << "PUT /api/rf/channels/0 → HTTP 418\nout of range" << false;
    }
    void failedAnswersBecomeLastError()
    {
        QFETCH(QByteArray, method);
        QFETCH(int, status);
        QFETCH(QString, expected);
        QFETCH(bool, forbidden);
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        connectStore(store);
        m_station->overrides.insert({method, "/api/rf/channels/0"},
                                    FakeStation::Response{status, {}, "out of range"});
        const std::optional<JSONValue> body =
            method == "GET" ? std::nullopt : std::optional(JSONValue::object({{"frequency", 1}}));
        const auto answer = QCoro::waitFor(
            TestStore::writes(store).path().send(QString::fromLatin1(method), "/api/rf/channels/0", body));
        // An HTTP error is still an answer: send() returns it with its status and sets the last
        // error as well. An empty result means that no answer came or nothing was sent.
        QVERIFY(answer);
        QCOMPARE(answer->status, status);
        QCOMPARE(StationNotices::lastError(store), expected);
        QCOMPARE(TestStore::connection(store).forbiddenSeen(), forbidden);
        QCOMPARE(StationNotices::readOnlyReason(store),
                 forbidden ? std::optional<QString>("The base station denied changes (HTTP 403)")
                           : std::nullopt);
        QCOMPARE(StationNotices::log(store).first().status, status);
        // Writes are logged with the user's name in brackets and the body sent; a read leaves the
        // note empty.
        QCOMPARE(StationNotices::log(store).first().note,
                 method == "GET" ? QString() : QString(R"j([Tech] {"frequency":1})j"));
    }

    void concurrentWritesReportOnlyTheirOwnFailure()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        connectStore(store);
        m_station->overrides.insert({"PUT", "/api/device/site"}, FakeStation::Response{409, {}, "busy"});
        const JSONValue body = JSONValue::object({{"frequency", 1}});

        // Both under way at once: each caller hears its own outcome only.
        auto good = TestStore::writes(store).path().request("PUT", "/api/rf/channels/0", body);
        // Both tasks are started before either is awaited, so they overlap. The failing one is
        // awaited first although it began second, which would expose a result shared between them.
        auto bad = TestStore::writes(store).path().request("PUT", "/api/device/site",
                                                           JSONValue::object({{"deviceName", "X"}}));
        const StationWrites::RequestResult failed = QCoro::waitFor(std::move(bad));
        const StationWrites::RequestResult succeeded = QCoro::waitFor(std::move(good));
        QVERIFY(succeeded);
        QCOMPARE(succeeded->status, 204);
        QVERIFY(!failed);
        QVERIFY(failed.error().text.startsWith("PUT /api/device/site → HTTP 409"));
        // The error carries the station's answer along, so a caller can still decide by the
        // status.
        QCOMPARE(failed.error().answer->status, 409);
        // The difference between the two calls: request() returns the failure, while send() also
        // shows it to the user.
        QVERIFY(!StationNotices::lastError(store)); // request() leaves the display to its caller

        // Through send(): the failure is shown once, the other write still reads as done.
        auto shownGood = TestStore::writes(store).path().send("PUT", "/api/rf/channels/0", body);
        auto shownBad = TestStore::writes(store).path().send("PUT", "/api/device/site",
                                                             JSONValue::object({{"deviceName", "Y"}}));
        QCOMPARE(QCoro::waitFor(std::move(shownBad))->status, 409);
        QCOMPARE(QCoro::waitFor(std::move(shownGood))->status, 204);
        // The successful write finishing around the same time must not clear or replace the
        // message of the failed one.
        QVERIFY(StationNotices::lastError(store) &&
                StationNotices::lastError(store)->startsWith("PUT /api/device/site → HTTP 409"));
    }

    void lastErrorMasksSecretsTheStationRepeats()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        connectStore(store);
        // The station quotes the password it was connected with, so an unmasked body would put it
        // on the screen.
        m_station->overrides.insert(
            {"PUT", "/api/device/site"},
            FakeStation::Response{400, {}, "rejected password " + kPassword.toUtf8()});
        QCoro::waitFor(TestStore::writes(store).path().send("PUT", "/api/device/site",
                                                            JSONValue::object({{"deviceName", "X"}})));
        QVERIFY(StationNotices::lastError(store));
        QVERIFY(!StationNotices::lastError(store)->contains(kPassword));
        // The rest of the station's text is kept; just the password itself is replaced by four
        // bullets.
        QVERIFY(StationNotices::lastError(store)->endsWith("rejected password ••••"));
    }

    // A password the store sends in a body (a raw request of the API console)
    // is never kept in clear in the log, not even when the station repeats it.
    void passwordsSentInBodiesAreMasked()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        connectStore(store);
        m_station->overrides.insert({"PUT", "/api/device/password"},
                                    FakeStation::Response{400, {}, "weak: Hunter-2024"});
        // The secrets are recognised by their keys, whatever stands before "Password" and at any
        // depth: one lies at the top, the other in an object inside an array.
        const JSONValue body = JSONValue::object(
            {{"newPassword", "Hunter-2024"},
             {"users", JSONValue::array({JSONValue::object({{"AdminPassword", "zz-top-99"}})})},
             {"name", "Stage"}});
        QCoro::waitFor(TestStore::writes(store).path().send("PUT", "/api/device/password", body));
        const LogEntry& entry = StationNotices::log(store).first();
        QVERIFY2(!entry.note.contains("Hunter-2024") && !entry.note.contains("zz-top-99"),
                 qPrintable(entry.note));
        // The key stays readable and harmless values such as "Stage" do too, so the entry is still
        // of use when a request is looked up.
        QVERIFY(entry.note.contains(R"("newPassword":"••••")"));
        QVERIFY(entry.note.contains("Stage"));
        // The station repeated the new password without any key beside it. It can be masked there
        // because its value was remembered when the body was sent.
        QVERIFY(!StationNotices::lastError(store)->contains("Hunter-2024"));
    }

    // A station that echoes the password escaped for JSON or encoded for a
    // URL must not bring it back into the error, the request log or the
    // support snapshot.
    void encodedEchoesOfThePasswordStayMasked_data()
    {
        QTest::addColumn<QByteArray>("echo");
        QTest::newRow("plain") << QByteArray("pa\"ss\\w\xc3\xb6rd");
        // The password holds a quote, a backslash and a non-ASCII letter, the characters that
        // change under encoding. The rows cover each resulting spelling, including both cases of
        // the hex digits.
        QTest::newRow("JSON escapes") << QByteArray(R"(pa\"ss\\w\u00f6rd)");
        QTest::newRow("JSON escapes, upper-case hex") << QByteArray(R"(pa\"ss\\w\u00F6rd)");
        QTest::newRow("percent, upper-case hex") << QByteArray("pa%22ss%5Cw%C3%B6rd");
        QTest::newRow("percent, lower-case hex") << QByteArray("pa%22ss%5cw%c3%b6rd");
    }
    void encodedEchoesOfThePasswordStayMasked()
    {
        QFETCH(QByteArray, echo);
        const QString password = QStringLiteral("pa\"ss\\w\u00f6rd");
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        QCoro::waitFor(TestStore::connection(store).connect(m_fake->host(), password, false));
        QCOMPARE(TestStore::connection(store).state().kind(), StationState::ConnectionState::connected);
        // Set after connecting, so the password is already known to the store when the echo comes
        // back.
        m_station->overrides.insert({"PUT", "/api/device/site"},
                                    FakeStation::Response{400, {}, "{\"error\":\"bad " + echo + "\"}"});
        QCoro::waitFor(TestStore::writes(store).path().send("PUT", "/api/device/site",
                                                            JSONValue::object({{"deviceName", "X"}})));
        // Writes the echo straight into the log as well, so masking is checked for notes that did
        // not come from an answer.
        TestStore::writes(store).path().addLogEntry("PUT", "/api/device/site", 400, QString::fromUtf8(echo));

        const QString shown = QString::fromUtf8(echo);
        QVERIFY(StationNotices::lastError(store));
        // The whole encoded form must become one run of four bullets. Masking a part of it would
        // leave the remaining characters to be read.
        QVERIFY2(StationNotices::lastError(store)->endsWith("{\"error\":\"bad ••••\"}"),
                 qPrintable(*StationNotices::lastError(store)));
        for (const LogEntry& entry : StationNotices::log(store))
            QVERIFY2(!entry.note.contains(shown) && !entry.path.contains(shown), qPrintable(entry.note));
        // The snapshot gathers from several places, so it is searched both for the echoed spelling
        // and for the password itself.
        const QString snapshot = StationDiagnostics::text(
            store, TestStore::connection(store), TestStore::usage(store), QDateTime::currentDateTime());
        QVERIFY(!snapshot.contains(shown));
        QVERIFY(!snapshot.contains(password));
    }

    void readOnlyReasons_data()
    {
        QTest::addColumn<QString>("deviceState");
        QTest::addColumn<QString>("firmwareState");
        QTest::addColumn<QString>("reason");
        QTest::newRow("ready") << "Normal"
                               << "Idle" << QString();
        // Both states would block writing; the device state is the one reported.
        QTest::newRow("booting before firmware") << "Booting"
                                                 << "Running"
                                                 << "Base station is not ready (Booting)";
        QTest::newRow("firmware update") << "Normal"
                                         << "Running"
                                         << "Firmware update in progress";
        // The comparison with "Normal" is exact, so another spelling counts as not ready and is
        // quoted as the station sent it.
        QTest::newRow("lower case is not normal") << "normal"
                                                  << "Idle"
                                                  << "Base station is not ready (normal)";
    }
    void readOnlyReasons()
    {
        QFETCH(QString, deviceState);
        QFETCH(QString, firmwareState);
        QFETCH(QString, reason);
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        // No connection is needed: the reason is worked out from the mirror, which the two ingests
        // fill.
        TestStore::ingest(store, "/api/device/state", JSONValue::object({{"state", deviceState}}));
        TestStore::ingest(store, "/api/firmware/update/state", JSONValue::object({{"state", firmwareState}}));
        QCOMPARE(StationNotices::readOnlyReason(store),
                 reason.isEmpty() ? std::nullopt : std::optional(reason));
        // Another user's mark comes before the station's state.
        TestStore::ingest(store, "/api/ssc/usagemark", mark("Anna (Other App)"));
        // All rows end with this check, so the other user is named first even while the station is
        // booting or updating.
        QCOMPARE(StationNotices::readOnlyReason(store),
                 "The base station is currently controlled by Anna (Other App)");
    }

    void logKeepsTheNewest300()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        connectStore(store);
        const QString firstPath = StationNotices::log(store).last().path;
        QCOMPARE(firstPath, "/api/ssc/version");
        // Connecting already left entries in the log. Another kLogLimit of them must push out
        // every older one, so the oldest entry left is one of these reads.
        for (int i = 0; i < WriteGate::kLogLimit; ++i)
            QCoro::waitFor(TestStore::writes(store).path().send("GET", "/api/device/state"));
        QCOMPARE(StationNotices::log(store).size(), WriteGate::kLogLimit);
        QCOMPARE(StationNotices::log(store).last().path, "/api/device/state"); // the connect entry is gone
    }

    void writesAreReadBackOnlyWithoutLiveUpdates()
    {
        // Refused before connecting, so the stream never comes up and the store cannot expect
        // events to confirm its writes.
        noStream();
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        connectStore(store);
        QVERIFY(!StationNotices::liveUpdates(store));
        m_station->docs.insert("/api/rf/channels/0", JSONValue::object({{"rfChannelId", 0}}));
        m_fake->clearRecords();
        const auto answer = QCoro::waitFor(TestStore::writes(store).path().send(
            "PUT", "/api/rf/channels/0", JSONValue::object({{"rfChannelId", 0}, {"frequency", 7}})));
        QCOMPARE(answer->status, 204);
        // The GET straight after the PUT takes the place of the missing event. The prefix keeps
        // the usage mark traffic of the write out of the comparison.
        QCOMPARE(requestLines("/api/rf"), QStringList({"PUT /api/rf/channels/0", "GET /api/rf/channels/0"}));
        QCOMPARE(store.resource("/api/rf/channels/0"),
                 JSONValue::object({{"rfChannelId", 0}, {"frequency", 7}}));

        m_fake->clearRecords();
        QCoro::waitFor(TestStore::writes(store).path().send("DELETE", "/api/audio/links/3"));
        // A deleted resource has nothing to read back, so the DELETE stands alone.
        QCOMPARE(requestLines("/api/audio"), QStringList{"DELETE /api/audio/links/3"});
    }

    void transportFailureIsLoggedWithoutStatus()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        connectStore(store);
        m_fake->setFault(FakeStation::Fault::Silent, "/api/device/identity");
        // Connecting may already have read this path, so the count is taken relative to it.
        const qsizetype asked = m_fake->requestsTo("/api/device/identity").size();
        auto task = TestStore::writes(store).path().send("GET", "/api/device/identity");
        // Its time runs from the sending: once the station has it, the time can pass.
        QTRY_COMPARE(m_fake->requestsTo("/api/device/identity").size(), asked + 1);
        // The timer of the request is on the manual clock; a little over 15 s lets it run out.
        clock().advance(15'001);
        const auto answer = QCoro::waitFor(task);
        QVERIFY(!answer);
        // No answer came, so there is no status to log. The log note holds the bare reason, while
        // the last error puts method and path before it.
        QCOMPARE(StationNotices::log(store).first().status, std::nullopt);
        QCOMPARE(StationNotices::log(store).first().note,
                 "Connection timed out. Is the IP address correct and the base station on the same network?");
        QCOMPARE(StationNotices::lastError(store),
                 "GET /api/device/identity: Connection timed out. Is the IP address correct and "
                 "the base station on the same network?");
    }

    // ---- usage mark and control ------------------------------------------------------------

    void foreignMarkBlocksWritesUntilStale()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        // The mark is in place before connecting, so the first read already finds another user.
        m_station->docs.insert("/api/ssc/usagemark", mark("Anna (Other App)"));
        connectStore(store);
        QCOMPARE(TestStore::usage(store).otherUser(), "Anna (Other App)");
        m_fake->clearRecords();

        const auto refused = QCoro::waitFor(TestStore::writes(store).path().send(
            "PUT", "/api/device/site", JSONValue::object({{"deviceName", "X"}})));
        QVERIFY(!refused);
        QCOMPARE(StationNotices::lastError(store),
                 "The base station is currently controlled by “Anna (Other App)”. Writing is paused "
                 "for safety. Click “Take control” at the top if you are sure.");
        // The mark is read afresh before the write is decided, since the mirror might be out of
        // date. It is still held, so the PUT is not sent.
        QCOMPARE(requestLines(), QStringList{"GET /api/ssc/usagemark"}); // the mark was read, nothing written

        // The mark stops changing: after the release time it no longer counts.
        clock().advance(121'000);
        const auto sent = QCoro::waitFor(TestStore::writes(store).path().send(
            "PUT", "/api/device/site", JSONValue::object({{"deviceName", "X"}})));
        QVERIFY(sent);
        // The write goes through because the mark did not change over the time that passed. Doing
        // so also takes control: the store now holds it and its own mark replaces the old one.
        QVERIFY(TestStore::usage(store).otherMarkStale());
        QVERIFY(TestStore::usage(store).holdingControl());
        QCOMPARE(m_station->docs.value("/api/ssc/usagemark"), mark("Tech (Corvaneth Air)"));
    }

    void takingControlWritesTheOwnMark()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        m_station->docs.insert("/api/ssc/usagemark", mark("Anna (Other App)"));
        connectStore(store);
        // The station refuses the new mark but would accept other writes, so taking control and
        // announcing it can be told apart.
        m_station->overrides.insert({"PUT", "/api/ssc/usagemark"}, FakeStation::Response::empty(409));
        QCoro::waitFor(TestStore::usage(store).takeControl());
        // Control is held although the mark could not be written; the user is warned that the
        // other side may not see it.
        QVERIFY(TestStore::usage(store).holdingControl());
        QVERIFY(TestStore::usage(store).overrideUsagemark());
        QCOMPARE(StationNotices::log(store).first().note,
                 "Control taken over: Tech"); // the re-read after it is not logged
        QCOMPARE(StationNotices::lastError(store),
                 "Could not mark control in your name on the base station. Writing is still allowed "
                 "– the other user may not see it.");
        // The other name still stands in the station's mark. The override keeps it from blocking
        // this user's writes.
        QVERIFY(!StationNotices::readOnlyReason(store));
    }

    void controlIsReleasedAfterTheSetTimeWithoutWrites()
    {
        // The release time is set to one minute, which the twelve ticks below just fill.
        UserDefaults::standard().set("set.controlRelease", 1);
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        connectLive(store);
        const auto sent = QCoro::waitFor(TestStore::writes(store).path().send(
            "PUT", "/api/device/site", JSONValue::object({{"deviceName", "X"}})));
        QVERIFY(sent);
        QVERIFY(TestStore::usage(store).holdingControl());
        // Twelve ticks of 5 s make 60 s. Exactly at the limit control is still held, and the
        // station still carries the own mark.
        for (int i = 0; i < 12; ++i) // 60 s: not yet
            tick();
        QVERIFY(TestStore::usage(store).holdingControl());
        QCOMPARE(m_station->docs.value("/api/ssc/usagemark"), mark("Tech (Corvaneth Air)"));
        // A slow tick may still be renewing the mark when the clock moves on, and its next pause
        // starts only after that: tick on until the watchdog has seen the time pass.
        QTRY_VERIFY((tick(), !TestStore::usage(store).holdingControl()));
        QTRY_COMPARE(StationNotices::log(store).first().note, "Control released: Tech");
        // Releasing clears the name and sets the timer to zero, so other programs can see the
        // station as free.
        QCOMPARE(m_station->docs.value("/api/ssc/usagemark"), mark("", 0));
    }

    void markEventOfAnotherUserTakesControlAway()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        connectLive(store);
        // A successful write is what takes control; no separate call is needed when nobody else
        // holds the mark.
        QCoro::waitFor(TestStore::writes(store).path().send("PUT", "/api/device/site",
                                                            JSONValue::object({{"deviceName", "X"}})));
        QVERIFY(TestStore::usage(store).holdingControl());
        m_fake->sendEvent({}, R"j({"/api/ssc/usagemark":{"usedBy":"Anna (Other App)","timer":30}})j");
        // The name is kept in controlTakenBy(), so the loss of control can be told from one's own
        // release.
        QTRY_COMPARE(TestStore::usage(store).controlTakenBy(), "Anna (Other App)");
        QVERIFY(!TestStore::usage(store).holdingControl());
        QCOMPARE(TestStore::usage(store).otherUser(), "Anna (Other App)");
    }

    void otherUser_data()
    {
        QTest::addColumn<QString>("markJson");
        QTest::addColumn<QString>("other");
        QTest::newRow("named") << R"j({"usedBy":"Anna","timer":30})j"
                               << "Anna";
        // A timer of zero means the mark has run out, even if the name is still there. The next
        // two rows show that a missing or unreadable timer does not free it.
        QTest::newRow("released by timer") << R"j({"usedBy":"Anna","timer":0})j"
                                           << "";
        QTest::newRow("timer missing") << R"j({"usedBy":"Anna"})j"
                                       << "Anna";
        QTest::newRow("timer not a number") << R"j({"usedBy":"Anna","timer":"soon"})j"
                                            << "Anna";
        QTest::newRow("empty") << R"j({"usedBy":"","timer":30})j"
                               << "";
        // The own tag is the user name followed by the program name in parentheses. Two such
        // endings are recognised as one's own, so neither counts as another user.
        QTest::newRow("own") << R"j({"usedBy":"Tech (Corvaneth Air)","timer":30})j"
                             << "";
        QTest::newRow("old own") << R"j({"usedBy":"Tech (Tellarion)","timer":30})j"
                                 << "";
        QTest::newRow("not an object") << R"j("Anna")j"
                                       << "";
    }
    void otherUser()
    {
        QFETCH(QString, markJson);
        QFETCH(QString, other);
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        TestStore::ingest(store, "/api/ssc/usagemark", *JSONValue::parse(markJson));
        QCOMPARE(TestStore::usage(store).otherUser(), other.isEmpty() ? std::nullopt : std::optional(other));
    }

    void usageTagAndMarkTime()
    {
        // The name is trimmed first and then cut to 40 characters: 45 letters with blanks around
        // them leave 40, and the program name is added after the cut.
        QCOMPARE(UsageMark::usageTag("  " + QString(45, u'x') + " \n"),
                 QString(40, u'x') + " (Corvaneth Air)");
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        // The unit of the time is told by its size. 1,700,000,000 is read as seconds, and a value
        // a thousand times larger as milliseconds, so both give the same moment.
        TestStore::ingest(store, "/api/ssc/usagemark",
                          JSONValue::object({{"usedBy", "A"}, {"timestamp", 1'700'000'000}}));
        QCOMPARE(TestStore::usage(store).usagemarkTimestamp(),
                 QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC));
        TestStore::ingest(store, "/api/ssc/usagemark",
                          JSONValue::object({{"usedBy", "A"}, {"timestamp", 1'700'000'000'000.0}}));
        QCOMPARE(TestStore::usage(store).usagemarkTimestamp(),
                 QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC));
        // Each field is tried in turn: 999,999,999 is too small to count as a time, "yesterday"
        // does not parse, and so the text in "time" is used.
        TestStore::ingest(store, "/api/ssc/usagemark",
                          JSONValue::object({{"usedBy", "A"},
                                             {"timestamp", 999'999'999},
                                             {"lastChange", "yesterday"},
                                             {"time", "2026-01-01T10:00:00Z"}}));
        QCOMPARE(TestStore::usage(store).usagemarkTimestamp(),
                 QDateTime(QDate(2026, 1, 1), QTime(10, 0), Qt::UTC));
    }

    void disconnectReleasesHeldControl()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        connectStore(store);
        QCoro::waitFor(TestStore::writes(store).path().send("PUT", "/api/device/site",
                                                            JSONValue::object({{"deviceName", "X"}})));
        QVERIFY(TestStore::usage(store).holdingControl());
        // Clears the records of the write and of taking the mark, so that the release is the only
        // request left to see.
        m_fake->clearRecords();
        TestStore::connection(store).disconnect();
        // disconnect() is not awaited: client and control are gone when it returns, while the
        // request freeing the mark is still on its way, hence the polling below.
        QVERIFY(!TestStore::connection(store).client());
        QVERIFY(!TestStore::usage(store).holdingControl());
        QTRY_COMPARE(requestLines(), QStringList{"PUT /api/ssc/usagemark"});
        QTRY_COMPARE(m_station->docs.value("/api/ssc/usagemark"), mark("", 0));
    }

    // ---- live loops --------------------------------------------------------------------------

    void streamSubscribesAndFeedsTheMirror()
    {
        // One refused path must not stop the others. It is reported with its status, and the
        // remaining 25 of the 26 are subscribed in their usual order.
        m_fake->rejectSubscriptionPath("/api/health/psu", 404);
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        connectStore(store);
        QTRY_VERIFY(StationNotices::liveUpdates(store));
        QTRY_COMPARE(TestStore::connection(store).rejectedSubscriptions(),
                     QStringList{"/api/health/psu (404)"});
        QStringList accepted = MirroredResources::subscribedPaths();
        QCOMPARE(accepted.size(), 26);
        accepted.removeOne("/api/health/psu");
        QTRY_COMPARE(m_fake->subscribedPaths(), accepted);
        // The event changes one channel by its item path. The mirror takes it over without another
        // read.
        m_fake->sendEvent({}, R"j({"/api/rf/channels/1":{"rfChannelId":1,"frequency":610000}})j");
        QTRY_COMPARE(store.resource("/api/rf/channels/1"),
                     JSONValue::object({{"rfChannelId", 1}, {"frequency", 610000}}));
    }

    void closedStreamReReadsAndSubscribesAgainAfterThreeSeconds()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        connectLive(store);
        m_fake->clearRecords();
        m_fake->sendEvent("close", "{}");
        QTRY_VERIFY(!StationNotices::liveUpdates(store));
        QVERIFY(LoopbackQuiet::settle());
        // Nothing is sent before the retry time has passed; the settling gives a request that came
        // too early the chance to show up.
        QVERIFY(requestLines().isEmpty());
        clock().advance(StationState::kStreamRetryMs);
        QTRY_VERIFY(StationNotices::liveUpdates(store));
        QTRY_COMPARE(m_fake->subscribedPaths().size(), MirroredResources::subscribedPaths().size());
        // Changes may have been missed while the stream was closed, so single resources and
        // collections are both read again.
        QVERIFY(requestLines().contains("GET /api/device/identity"));
        QVERIFY(requestLines().contains("GET /api/audio/outputs"));
        // The reason for the last interruption is kept even though the stream runs again.
        QVERIFY(TestStore::connection(store).subscriptionError());
    }

    void silentStreamIsRestartedWithoutReRead()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        connectLive(store);
        // Clearing the records empties the list of subscribed paths too, so any path found there
        // later belongs to a new stream.
        m_fake->clearRecords();
        for (int i = 0; i < 12; ++i) // exactly 60 s of silence: left alone
            tick();
        QVERIFY(StationNotices::liveUpdates(store));
        // At exactly 60 s the stream has not been restarted, so no path was subscribed again.
        QVERIFY(m_fake->subscribedPaths().isEmpty());
        QVERIFY(requestLines().contains("GET /api/ssc/version")); // the reachability check
        QVERIFY(TestStore::connection(store).reachable());

        // A tick whose reachability check is still under way when the clock moves on is
        // lost (the watchdog's next pause starts after it): tick on until the restart, and
        // no further, since every later tick of silence restarts the stream again.
        for (int i = 0; i < 50 && !TestStore::connection(store).subscriptionError(); ++i)
            tick();
        QTRY_COMPARE(m_fake->subscribedPaths().size(), MirroredResources::subscribedPaths().size());
        QTRY_VERIFY(StationNotices::liveUpdates(store));
        QCOMPARE(TestStore::connection(store).subscriptionError(),
                 "Nothing received from the live stream for 60 s – restarting.");
        // Here the stream went quiet without being closed, and the restart does without the full
        // read that follows a closed one.
        QVERIFY(!requestLines().contains("GET /api/device/identity"));
    }

    void reachabilityFollowsTheVersionAnswer()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        connectLive(store);
        // A station that answers 503 is busy but there, so it still counts as reachable. The 404
        // set afterwards does not.
        m_station->overrides.insert({"GET", "/api/ssc/version"}, FakeStation::Response::empty(503));
        // Two ticks are needed because the check runs on every other one; after a single tick the
        // answer might not have been asked for yet.
        tick();
        tick();
        QVERIFY(TestStore::connection(store).reachable());
        m_station->overrides.insert({"GET", "/api/ssc/version"}, FakeStation::Response::empty(404));
        // Every other tick asks; one lost to a slow answer must not end the test.
        for (int i = 0; i < 50 && TestStore::connection(store).reachable(); ++i)
            tick();
        QVERIFY(!TestStore::connection(store).reachable());
    }

    void connectionLimitOfTheStreamIsReportedOnce()
    {
        // The refusal concerns the stream path alone, so the connection itself succeeds and only
        // live updates are missing.
        noStream();
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        connectStore(store);
        const QString expected =
            "Live updates cannot start: The base station has reached its connection limit – "
            "close a WebUI window or another program and try again.";
        QTRY_COMPARE(StationNotices::lastError(store), expected);
        // Clears the message as a user would. If a later attempt reported the same refusal again,
        // it would be set once more and the final check would fail.
        TestStore::writes(store).path().setLastError(std::nullopt);
        // A retry is armed only once the attempt before it was refused and that was
        // handled: the third retry reaching the station shows the first two handled.
        const auto attempts = [this] {
            const QList<FakeStation::Request> all = m_fake->requestsTo(FakeStation::kStreamPath);
            // Requests for single subscriptions lie below the same path, so the method and the
            // exact path are both compared to count openings of the stream alone.
            return std::count_if(all.cbegin(), all.cend(), [](const FakeStation::Request& r) {
                return r.method == "GET" && r.path == FakeStation::kStreamPath;
            });
        };
        const qsizetype first = attempts();
        // The condition is evaluated again on each poll: while the expected attempt is missing,
        // the right-hand side moves the clock on by one retry time and yields false.
        for (int retry = 1; retry <= 3; ++retry)
            QTRY_VERIFY(attempts() >= first + retry ||
                        (clock().advance(StationState::kStreamRetryMs), false));
        QCOMPARE(StationNotices::lastError(store), std::nullopt);
        // The details stay available here even though the user is not told a second time.
        QVERIFY(TestStore::connection(store).subscriptionError());
    }

    void samplingFollowsTheSettings()
    {
        // An interval of zero does not sample without pause: one sample is taken on connecting and
        // the next comes after 1 s.
        UserDefaults::standard().set("set.monInterval", 0);
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        connectStore(store);
        // Looks at the samples of the paired device with mtUid 4. value() gives an empty list when
        // the device has none yet, so the count is then zero.
        const auto count = [&store] { return StationMeters::monitor(store).samples().value(4).size(); };
        QCOMPARE(count(), 1);
        clock().advance(1000);
        QCOMPARE(count(), 2);
        UserDefaults::standard().set("set.monEnabled", false);
        clock().advance(1000);
        // The setting is read again as sampling goes on, so switching it off takes effect without
        // a new connection.
        QCOMPARE(count(), 2);
        TestStore::connection(store).disconnect();
        UserDefaults::standard().set("set.monEnabled", true);
        clock().advance(5000);
        // Sampling belongs to the connection. Switching the setting back on after a disconnect
        // adds nothing, however much time passes.
        QCOMPARE(count(), 2);
    }

    // ---- offline front ------------------------------------------------------------------------

    void offlineStoreAnswersInProcess()
    {
        const auto station = OfflineStation::create("Plan A", "green", false, false);
        // The list holds a number among the names. It is dropped on reading, so the preference
        // below contains "aoIp" alone.
        station->setDefaults({{"inputSource", "Madi1"}, {"outputInterfaces", JSONValue::array({"aoIp", 5})}});
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        // Locked before attaching, so the later write shows that the lock has no effect on an
        // offline station.
        TestStore::usage(store).setUserLock(true);
        TestStore::connection(store).attachOffline(station);
        // The host is made from the station's id and not from an address, so data filed by host
        // stays apart for each offline station.
        QCOMPARE(StationIdentity::host(store), "offline:" + station->uuidText());
        QCOMPARE(TestStore::connection(store).state(), StationState::ConnectionState::connected);
        QVERIFY(StationNotices::liveUpdates(store));
        QVERIFY(StationIdentity::isOffline(store));
        QCOMPARE(StationPreferences::defaultInputSource(store), "Madi1");
        QCOMPARE(StationPreferences::defaultOutputInterfaces(store), QSet<QString>{"aoIp"});
        QCOMPARE(StationIdentity::displayName(store), "Plan A");
        QVERIFY(!store.rfChannels().isEmpty());

        // Neither the lock nor another user's mark applies; the write's event is in the mirror on return.
        TestStore::ingest(store, "/api/ssc/usagemark", mark("Anna (Other App)"));
        // The mark was ingested and lies in the mirror, but an offline station has no other users,
        // so it is not counted.
        QCOMPARE(TestStore::usage(store).otherUser(), std::nullopt);
        QCOMPARE(StationNotices::readOnlyReason(store), std::nullopt);
        const auto answer = QCoro::waitFor(TestStore::writes(store).path().send(
            "PUT", "/api/device/site", JSONValue::object({{"deviceName", "Plan B"}})));
        QVERIFY(answer && answer->ok());
        // No waiting is needed: the station answers in the same process, and its change event has
        // been applied before send() finishes.
        QCOMPARE(store.resource("/api/device/site")->operator[]("deviceName"), JSONValue("Plan B"));
        QCOMPARE(StationNotices::log(store).first().note, R"j([Tech] {"deviceName":"Plan B"})j");

        const auto read = QCoro::waitFor(TestStore::writes(store).path().send("GET", "/api/device/site"));
        QVERIFY(read && read->ok());
        QCOMPARE(StationNotices::log(store).first().note, QString());

        const auto refused = QCoro::waitFor(TestStore::writes(store).path().send(
            "PUT", "/api/rf/channels/99", JSONValue::object({{"frequency", 1}})));
        QVERIFY(refused);
        // The offline station refuses an unknown channel as a real one would, and the refusal
        // takes the same way into the last error and the log.
        QCOMPARE(refused->status, 404);
        QVERIFY(StationNotices::lastError(store)->startsWith(
            "PUT /api/rf/channels/99 → HTTP 404 (resource not found)\n"));
        QCOMPARE(StationNotices::log(store).first().status, 404);

        // connect() binds it again to the same station, without a request; disconnect() does nothing.
        QCoro::waitFor(TestStore::connection(store).connect(m_fake->host(), kPassword, false));
        // The host passed to connect() is ignored while an offline station is attached, so the
        // fake station hears nothing.
        QVERIFY(m_fake->requests().isEmpty());
        TestStore::connection(store).disconnect();
        QCOMPARE(TestStore::connection(store).state(), StationState::ConnectionState::connected);
        // The earlier change is still there: binding again takes the station's current content and
        // does not start it over.
        QCOMPARE(store.resource("/api/device/site")->operator[]("deviceName"), JSONValue("Plan B"));
    }

    // ---- lifetime ------------------------------------------------------------------------------

    void destroyingTheStoreMidOperationIsSafe()
    {
        // Held by a shared pointer, so that the test can end the store at a chosen moment while
        // its tasks are still running.
        std::shared_ptr<ZadezavuStore> store = TestStore::shared();
        connectLive(store->read());
        // Neither task is awaited before the store goes, so a write and a second connect are both
        // suspended in the middle of their work.
        auto write =
            store->writes().path().send("PUT", "/api/device/site", JSONValue::object({{"deviceName", "X"}}));
        auto reconnect = store->connection().connect(m_fake->host(), kPassword, false);
        // Gives up the test's own reference. The suspended tasks have to finish without using a
        // store that is no longer there.
        store.reset();
        // What was under way ends once its time is up, store or none; the time is moved
        // on until then, as a request may reach its timer only after a first move.
        QTRY_VERIFY((clock().advance(70'000), write.isReady()));
    }

    void disconnectDuringConnectWins()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        auto task = TestStore::connection(store).connect(m_fake->host(), kPassword, false);
        // connect() has returned its task and is waiting for the probe at this point, so the
        // disconnect comes between the request and its answer.
        TestStore::connection(store).disconnect();
        QCoro::waitFor(task);
        // When the answer arrives, the connect must notice that it has been overtaken: it neither
        // reports connected nor leaves a client behind.
        QCOMPARE(TestStore::connection(store).state(), StationState::ConnectionState::disconnected);
        QVERIFY(!TestStore::connection(store).client());
    }
};

// Runs on QCoreApplication, which gives the sockets, timers and queued signals of these tests
// their event loop.
QTEST_GUILESS_MAIN(TestZadezavuStore)
#include "tst_zadezavustore.moc"
