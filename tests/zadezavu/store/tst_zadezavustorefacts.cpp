/*
 * Checks what a station store reports about its station: firmware warnings, names, scanning
 * antennas, web address, device order and interference. Most tests feed JSON into a store through
 * TestStore::ingest and compare the derived values or texts. The tests for renaming, reconnecting
 * and opening the web interface instead connect a store to a loopback FakeStation, so real
 * requests are sent and can be inspected. Settings, clock and URL opener are shared state, which
 * init() and cleanup() renew around every test function and data row. Table-driven tests come in
 * pairs, where the _data function declares columns that the test fetches by the same name and
 * type.
 */
#include "fakes/DocumentStation.h"
#include "fakes/FakeStation.h"
#include "foundation/security/Keychain.h"
#include "platform/MemorySecretStore.h"
#include "platform/SharedInstance.h"
#include "platform/UrlOpener.h"
#include "platform/UserDefaults.h"
#include "support/ManualClock.h"
#include "support/OptionalMetaTypes.h"
#include "support/StoreTestData.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestProfile.h"
#include "support/TestStore.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/records/InterferenceInfo.h"
#include "zadezavu/store/StationFacts.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationPreferences.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/PreferenceWrites.h"

#include <QCoroTask>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

using namespace StoreTestData;

namespace {

// Stands in for the system's URL opener, so that a test can see which addresses would have been
// opened without starting a browser.
class RecordingOpener final : public UrlOpener
{
public:
    bool open(const QUrl& url) override
    {
        opened << url;
        // Reports success, which lets openWebUI() return true for a connected station.
        return true;
    }
    QList<QUrl> opened;
};

/// A loopback station with a name, and a connected store in front of it.
struct StationFixture
{
    // Must stay declared before docs, which is built from it; members are destroyed in reverse
    // order, so the station also outlives docs.
    FakeStation fake;
    DocumentStation docs{fake};
    std::shared_ptr<MemorySecretStore> secrets = std::make_shared<MemorySecretStore>();

    StationFixture()
    {
        // Goes in before the station listens, so the first connect already finds the site document
        // and its name "Stage Left".
        docs.docs.insert("/api/device/site", JSONValue::object({{"deviceName", "Stage Left"}}));
        Keychain::installSecretStore(secrets);
        // A test without its listener could only fail later in confusing ways, so the whole run
        // aborts here.
        if (!fake.listen())
            qFatal("no loopback listener");
    }
    ~StationFixture()
    {
        // Clients and replies go with deleteLater.
        QTest::qWait(20);
        // Flushes the deletions that are still pending for any object. This has to happen in the
        // destructor body, because the fake station is a member and is gone right after it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Keychain::installSecretStore(nullptr);
    }
    // Blocks in an event loop until the coroutine finishes, then checks the state, so callers can
    // go on with a live store. Declare the fixture before the store in a test, so that the store
    // is destroyed while the station still exists.
    void connect(StationRead& store)
    {
        QCoro::waitFor(TestStore::connection(store).connect(fake.host(), QStringLiteral("pw-1234"), false));
        QCOMPARE(TestStore::connection(store).state().kind(), StationState::ConnectionState::connected);
    }
};

} // namespace

class TestZadezavuStoreFacts : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;

    // Texts are built in the language set at the time of the call, so a test may switch in the
    // middle and ask again.
    static void setLanguage(const QString& language) { UserDefaults::standard().set("language", language); }

private Q_SLOTS:
    void init()
    {
        // Each test function and each data row starts with fresh settings. The _data functions run
        // before this, so they must not use m_env.
        m_env =
            std::make_unique<StoreTestEnvironment>(StoreTestEnvironment::Options{.userName = std::nullopt});
    }
    void cleanup()
    {
        // Done here rather than in the test, because a failed check leaves the test early and
        // would otherwise let its opener reach the next one.
        SharedInstance<UrlOpener>::reset();
        m_env.reset();
    }

    // ---- firmware ------------------------------------------------------------------

    void firmwareWarning_data()
    {
        QTest::addColumn<QString>("device");
        // When true, the test first ingests a firmware state with device version 2.0, which the
        // warning then quotes.
        QTest::addColumn<bool>("stationVersion");
        // An empty optional means that there is no warning.
        QTest::addColumn<std::optional<QString>>("expected");
        // Names the optional type in full, since a row value must have exactly the type its column
        // was declared with.
        const auto text = [](const char* t) { return std::optional<QString>(QString::fromUtf8(t)); };
        // A running update wins over a mismatch. Progress counts as running strictly between 0 and
        // 100: 50 here and 99 in the Estonian test give a percentage, while 0 and 100 do not.
        QTest::newRow("running, mismatch ignored") << R"({"swUpdateProgress":50,"versionMismatch":true})"
                                                   << true << text("Firmware update in progress: 50 %");
        QTest::newRow("0 falls through to the mismatch")
            << R"({"swUpdateProgress":0,"versionMismatch":true,"version":"1.2"})" << true
            << text("Firmware 1.2 does not match the base station version 2.0. Update it in the Firmware "
                    "view.");
        QTest::newRow("100 and no mismatch")
            << R"({"swUpdateProgress":100})" << true << std::optional<QString>();
        // Only a JSON true is a mismatch; the number 1 and the text "true" are not converted.
        QTest::newRow("mismatch as a number")
            << R"({"versionMismatch":1})" << true << std::optional<QString>();
        QTest::newRow("mismatch as a text")
            << R"({"versionMismatch":"true"})" << true << std::optional<QString>();
        // A missing version is shown as "?", and the station's version is left out of the sentence
        // when it is unknown. The reason "None" counts as no obstacle, so the hint to the Firmware
        // view stays.
        QTest::newRow("no version, no station state")
            << R"({"versionMismatch":true,"swUpdateNotPossibleReason":"None"})" << false
            << text("Firmware ? does not match the base station. Update it in the Firmware view.");
        // A real reason replaces the hint to the Firmware view.
        QTest::newRow("battery reason")
            << R"({"versionMismatch":true,"version":"1.2","swUpdateNotPossibleReason":"LowBattery"})" << true
            << text(
                   "Firmware 1.2 does not match the base station version 2.0. Update not possible right now: "
                   "battery too low");
        // An empty version is treated like a missing one and becomes "?".
        QTest::newRow("unknown reason shown as is")
            << R"({"versionMismatch":true,"version":"","swUpdateNotPossibleReason":"Frobbed"})" << true
            << text("Firmware ? does not match the base station version 2.0. Update not possible right now: "
                    "Frobbed");
        QTest::newRow("empty record") << R"({})" << true << std::optional<QString>();
        QTest::newRow("not an object") << R"([1])" << true << std::optional<QString>();
    }
    void firmwareWarning()
    {
        QFETCH(QString, device);
        QFETCH(bool, stationVersion);
        QFETCH(std::optional<QString>, expected);
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        if (stationVersion)
            TestStore::ingest(store, "/api/firmware/update/state",
                              parsed(R"({"deviceVersion":"2.0","state":"Idle"})"));
        // The record is built by hand and is not among the store's devices; the store contributes
        // just the base station's version.
        QCOMPARE(StationFacts::firmwareWarning(store, MobileDevice{1, parsed(device.toUtf8().constData())}),
                 expected);
    }

    void firmwareWarningInEstonianAndDevicesNeedingUpdate()
    {
        setLanguage("et");
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        TestStore::ingest(store, "/api/mts/paired/all", parsed(R"([
            {"mtUid":1,"serial":"1111111111","swUpdateProgress":99},
            {"mtUid":2,"serial":"2222222222"},
            {"mtUid":3,"serial":"3333333333","versionMismatch":true,"version":"1.0","swUpdateNotPossibleReason":"Busy"}])"));
        // Puts the devices in the reverse of the document's order, to show that the result below
        // follows the user's order.
        TestStore::writes(store).preferences().setDeviceOrder({3, 2, 1});
        QList<qint64> ids;
        for (const MobileDevice& d : StationFacts::devicesNeedingUpdate(store))
            ids << d.id;
        // Device 3 has a mismatch and device 1 is at 99 %, while device 2 has neither and drops
        // out, which leaves 3 and 1 in that order.
        QCOMPARE(ids, (QList<qint64>{3, 1}));
        // Index 2 is device 1 and index 0 is device 3, because devices() follows the order set
        // above.
        QCOMPARE(StationFacts::firmwareWarning(store, store.devices().at(2)), "Püsivara uuendus käib: 99 %");
        QCOMPARE(StationFacts::firmwareWarning(store, store.devices().at(0)),
                 "Püsivara 1.0 ei vasta baasjaama omale. Uuendus pole praegu võimalik: seade on kasutusel");
    }

    void updateReasonTexts_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("en");
        QTest::addColumn<QString>("et");
        // Different codes may share a text: "LowBattery" in the firmware rows reads the same as
        // "BatteryLow" here.
        QTest::newRow("BatteryLow") << "BatteryLow"
                                    << "battery too low"
                                    << "aku on liiga tühi";
        QTest::newRow("Disconnected") << "Disconnected"
                                      << "device not connected"
                                      << "seade pole ühendatud";
        QTest::newRow("AudioActive") << "AudioActive"
                                     << "device in use"
                                     << "seade on kasutusel";
        QTest::newRow("NoImage") << "NoImage"
                                 << "no matching firmware on the base station"
                                 << "baasjaamas pole sobivat püsivara";
        // "Busy" is a known code, but "busy" is not, so it comes back unchanged in both languages.
        QTest::newRow("case matters") << "busy"
                                      << "busy"
                                      << "busy";
    }
    void updateReasonTexts()
    {
        QFETCH(QString, code);
        QFETCH(QString, en);
        QFETCH(QString, et);
        // Relies on the fresh environment from init() giving English texts until the language is
        // set.
        QCOMPARE(StationFacts::updateReasonText(code), en);
        setLanguage("et");
        QCOMPARE(StationFacts::updateReasonText(code), et);
    }

    // ---- name, scans, web interface -------------------------------------------------

    void baseStationName()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        QCOMPARE(StationFacts::baseStationName(store), QString());
        // A name that is not a text is ignored, so 7 gives an empty name and not "7".
        TestStore::ingest(store, "/api/device/site", parsed(R"({"deviceName":7})"));
        QCOMPARE(StationFacts::baseStationName(store), QString());
        TestStore::ingest(store, "/api/device/site", parsed(R"({"deviceName":"Stage Left"})"));
        QCOMPARE(StationFacts::baseStationName(store), "Stage Left");
    }

    void scanningAntennas()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        // A counts through its second binding and E through its first. B fails because case
        // matters, C because its entries are a bare text and a number, D because its bindings are
        // an object and not a list.
        TestStore::ingest(store, "/api/rf/antennas", parsed(R"([
            {"antennaPortId":"A","bindings":[{"binding":"Off"},{"binding":"Scan"}]},
            {"antennaPortId":"B","bindings":[{"binding":"scan"}]},
            {"antennaPortId":"C","bindings":["Scan",{"binding":5}]},
            {"antennaPortId":"D","bindings":{"binding":"Scan"}},
            {"antennaPortId":"E","bindings":[{"binding":"Scan"}]}])"));
        QCOMPARE(StationFacts::scanningAntennas(store), (QStringList{"A", "E"}));
    }

    void scanStartMarksArePerHostAndAntenna()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        QVERIFY(!StationPreferences::scanStarted(store, "A"));
        // The manual clock stands still until advanced, so the mark set next must equal this time
        // exactly.
        const QDateTime start = m_env->clock().now();
        TestStore::writes(store).preferences().markScanStart("A", true);
        QCOMPARE(StationPreferences::scanStarted(store, "A"), std::optional<QDateTime>(start));
        QVERIFY(!StationPreferences::scanStarted(store, "B"));
        // With the clock 5000 further on, an unchanged answer shows that the start was stored and
        // is not derived from the current time.
        m_env->clock().advance(5000);
        QCOMPARE(StationPreferences::scanStarted(store, "A"), std::optional<QDateTime>(start));
        TestStore::writes(store).preferences().markScanStart("A", false);
        QVERIFY(!StationPreferences::scanStarted(store, "A"));
        // Values in the file that are not a time are no start.
        UserDefaults::standard().set("scanStart..A", 0.0);
        QVERIFY(!StationPreferences::scanStarted(store, "A"));
        // Far beyond the range of a 64-bit integer, so it cannot be turned into a time and has to
        // be rejected before any conversion.
        UserDefaults::standard().set("scanStart..A", 1e300);
        QVERIFY(!StationPreferences::scanStarted(store, "A"));
    }

    void webUIAddress_data()
    {
        QTest::addColumn<QString>("host");
        // Empty here stands for a refused host. Accepted is a bare name or address with an
        // optional port; anything that would add another URL part is refused.
        QTest::addColumn<QString>("address");
        QTest::newRow("address") << "192.168.1.20"
                                 << "https://192.168.1.20/";
        QTest::newRow("address and port") << "10.0.0.5:8443"
                                          << "https://10.0.0.5:8443/";
        QTest::newRow("name") << "station.local"
                              << "https://station.local/";
        // In a URL the text before "@" is user info and the real host follows it, so such an entry
        // could show one host and lead to another.
        QTest::newRow("user info") << "evil.example@10.0.0.5"
                                   << "";
        QTest::newRow("path and query") << "10.0.0.5/admin?x=1"
                                        << "";
        QTest::newRow("fragment") << "10.0.0.5#x"
                                  << "";
        QTest::newRow("blank inside") << "10.0 .0.5"
                                      << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void webUIAddress()
    {
        QFETCH(QString, host);
        QFETCH(QString, address);
        const std::optional<QUrl> url = StationState::webUIAddress(host);
        QCOMPARE(url ? url->toString() : QString(), address);
    }

    void openWebUIOnlyForAConnectedStation()
    {
        auto opener = std::make_unique<RecordingOpener>();
        // Kept because the opener itself is moved into SharedInstance on the next line. The
        // pointer stays valid until cleanup() resets the instance.
        RecordingOpener* recorder = opener.get();
        SharedInstance<UrlOpener>::install(std::move(opener));

        TestStore neverHolder;

        StationRead& never = *neverHolder;
        QVERIFY(!TestStore::connection(never).openWebUI());
        TestStore offlineHolder;
        StationRead& offline = *offlineHolder;
        // An attached offline station is not enough to open a page, since it is no connected
        // device with a web interface.
        TestStore::connection(offline).attachOffline(std::make_shared<OfflineStation>(
            QUuid::createUuid(), QStringLiteral("Plan"), QStringLiteral("blue")));
        QVERIFY(!TestStore::connection(offline).openWebUI());
        // A false return alone would not prove that nothing was opened, so the record is checked
        // for both refusals.
        QVERIFY(recorder->opened.isEmpty());

        StationFixture station;
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        station.connect(store);
        QVERIFY(TestStore::connection(store).openWebUI());
        // Comparing the whole list also proves that the address was opened exactly once.
        QCOMPARE(recorder->opened, (QList<QUrl>{QUrl("https://" + station.fake.host() + "/")}));
    }

    // ---- renaming ----------------------------------------------------------------------

    void renameRefusesEmptyNamesWithoutSending_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("blanks") << "   \t ";
        QTest::newRow("only disallowed characters") << "õäöü@!?";
        // Removing "@" leaves a single blank, so the test for an empty name has to come after both
        // cleaning and trimming.
        QTest::newRow("disallowed around blanks") << "@ @";
    }
    void renameRefusesEmptyNamesWithoutSending()
    {
        QFETCH(QString, name);
        StationFixture station;
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        station.connect(store);
        // Connecting reads the site document too; without this the check for no requests would
        // find that earlier read.
        station.fake.clearRecords();
        QVERIFY(!QCoro::waitFor(TestStore::writes(store).renameBaseStation(name)));
        QCOMPARE(StationNotices::lastError(store), std::optional<QString>("The name cannot be empty."));
        QVERIFY(station.fake.requestsTo("/api/device/site").isEmpty());
        // The second attempt must replace the stored error with one in the new language.
        setLanguage("et");
        QVERIFY(!QCoro::waitFor(TestStore::writes(store).renameBaseStation(name)));
        QCOMPARE(StationNotices::lastError(store), std::optional<QString>("Nimi ei tohi olla tühi."));
    }

    void renameCleansCutsAndTrimsThenReadsTheSiteAgain()
    {
        StationFixture station;
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        station.connect(store);
        // A nickname takes precedence over the station's own name, which makes its removal visible
        // further down.
        TestStore::writes(store).preferences().setNickname("My stage");
        QCOMPARE(StationIdentity::displayName(store), "My stage");
        station.fake.clearRecords();
        QSignalSpy changes(&store, &StationRead::changed);

        // 40 characters with a leading blank and an "ä" the station does not take.
        const QString name = QStringLiteral(" Stage äLeft 0123456789 ABCDEFGHIJ KLMNO");
        QCOMPARE(name.size(), 40);
        // The order of steps decides the result. Dropping "ä" leaves 39 characters, cutting to 32
        // ends at "I", and trimming the leading blank gives 31. Trimming before the cut would keep
        // "J", and cutting before the cleaning would end at "H".
        QVERIFY(QCoro::waitFor(TestStore::writes(store).renameBaseStation(name)));
        const QList<FakeStation::Request> puts = station.fake.requestsTo("/api/device/site");
        QVERIFY(!puts.isEmpty());
        QCOMPARE(puts.first().method, "PUT");
        // Compares parsed values, so spacing in the request body does not matter.
        QCOMPARE(
            JSONValue::parse(puts.first().body),
            std::optional<JSONValue>(JSONValue::object({{"deviceName", "Stage Left 0123456789 ABCDEFGHI"}})));
        // After a successful PUT the store fetches the site again, so the name below is what the
        // station now reports.
        QCOMPARE(puts.last().method, "GET");
        QCOMPARE(StationFacts::baseStationName(store), "Stage Left 0123456789 ABCDEFGHI");
        // A successful rename deletes the nickname saved for this host; otherwise displayName()
        // would go on hiding the new name.
        QVERIFY(!UserDefaults::standard().contains("nickname." + StationIdentity::host(store)));
        QCOMPARE(StationIdentity::displayName(store), "Stage Left 0123456789 ABCDEFGHI");
        QVERIFY(!changes.isEmpty());
    }

    void refusedRenameKeepsTheNickname()
    {
        StationFixture station;
        // Refuses just the PUT. The GET made while connecting is still answered from the
        // documents, so the store knows the old name.
        station.docs.answers.insert({"PUT", "/api/device/site"}, {FakeStation::Response::json(422, "{}")});
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        station.connect(store);
        TestStore::writes(store).preferences().setNickname("My stage");
        QVERIFY(!QCoro::waitFor(TestStore::writes(store).renameBaseStation("New")));
        // The notice begins with method, path and status; the rest of the text is left open.
        QVERIFY(StationNotices::lastError(store)->startsWith("PUT /api/device/site → HTTP 422"));
        // The nickname may go only once the station has accepted the new name, so a refusal leaves
        // both names as they were.
        QCOMPARE(StationIdentity::displayName(store), "My stage");
        QCOMPARE(StationFacts::baseStationName(store), "Stage Left");
    }

    // ---- order ---------------------------------------------------------------------------

    void theOrderOfALiveStationSurvivesAReconnect()
    {
        StationFixture station;
        station.docs.docs.insert("/api/mts/paired/all", parsed(R"([{"mtUid":1,"serial":"1111111111"},
            {"mtUid":2,"serial":"2222222222"},{"mtUid":3,"serial":"3333333333"}])"));
        {
            // Lives in its own block so that this store is destroyed before the next one connects.
            // The order found afterwards must then come from saved settings and not from memory.
            TestStore storeHolder;
            StationRead& store = *storeHolder;
            station.connect(store);
            // With true the device goes to the front, turning 1, 2, 3 into 3, 1, 2 while the
            // others keep their relative order.
            TestStore::writes(store).preferences().moveDevicesToEdge({3}, true);
            QCOMPARE(StationPreferences::deviceOrder(store), (QList<qint64>{3, 1, 2}));
        }
        TestStore againHolder;
        StationRead& again = *againHolder;
        station.connect(again);
        QCOMPARE(StationPreferences::deviceOrder(again), (QList<qint64>{3, 1, 2}));
    }

    // ---- interference --------------------------------------------------------------------

    void interference_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("device");
        QTest::addColumn<int>("level"); // -1: no result
        QTest::addColumn<QString>("text");
        // A severity counts only for a device in use: "Idle" or a missing state gives no result,
        // whereas "Connected", "Syncing" and "Updating" do.
        QTest::newRow("not connected")
            << "en"
            << R"({"state":"Idle","interference":{"severity":"High"}})" << -1 << "";
        QTest::newRow("no state") << "en"
                                  << R"({"interference":{"severity":"High"}})" << -1 << "";
        QTest::newRow("high, no interferers")
            << "en"
            << R"({"state":"Connected","interference":{"severity":"High"}})" << 3 << "Interference: High";
        // "Medium" is not a known severity, unlike "Mid", so it is treated as no interference.
        QTest::newRow("unknown severity")
            << "en"
            << R"({"state":"Syncing","interference":{"severity":"Medium"}})" << 0 << "No interference";
        // Three interferers are enough for level 3 without any severity, which then shows as "–".
        // The antenna is matched regardless of case, so "c" finds C and is shown in upper case.
        QTest::newRow("three interferers, no severity")
            << "en"
            << R"({"state":"Updating","dominantAntenna":"c"})" << 3
            << "Interference: – · antenna C\nInterferer 1: 470.000 MHz, -61 dBm\n"
               "Interferer 2: 0.000 MHz, ? dBm\nInterferer 3: 0.000 MHz, ? dBm";
        // The antenna lists six entries but the text stops after four. The interferers also lift
        // the level to 3 although the severity is "Low".
        QTest::newRow("low with six interferers")
            << "en"
            << R"({"state":"Connected","dominantAntenna":"B","interference":{"severity":"Low"}})" << 3
            << "Interference: Low · antenna B\nInterferer 1: 470.000 MHz, -61 dBm\n"
               "Interferer 2: 500.125 MHz, – dBm\nInterferer 3: 600.000 MHz, {\"x\":1} dBm\n"
               "Interferer 4: 0.000 MHz, ? dBm";
        // The language changes the words and the decimal separator, while the severity code "Mid"
        // stays as it is.
        QTest::newRow("Estonian")
            << "et"
            << R"({"state":"Connected","dominantAntenna":"b","interference":{"severity":"Mid"}})" << 3
            << "Häired: Mid · antenn B\nSegaja 1: 470,000 MHz, -61 dBm\n"
               "Segaja 2: 500,125 MHz, – dBm\nSegaja 3: 600,000 MHz, {\"x\":1} dBm\n"
               "Segaja 4: 0,000 MHz, ? dBm";
        // Without a matching antenna there are no interferers to count, so the level 2 comes from
        // "Mid" alone. The unknown name Z is still shown.
        QTest::newRow("no matching antenna")
            << "en"
            << R"({"state":"Connected","dominantAntenna":"Z","interference":{"severity":"Mid"}})" << 2
            << "Interference: Mid · antenna Z";
        QTest::newRow("none in Estonian") << "et"
                                          << R"({"state":"Connected"})" << 0 << "Segajaid pole";
    }
    void interference()
    {
        QFETCH(QString, language);
        QFETCH(QString, device);
        QFETCH(int, level);
        QFETCH(QString, text);
        setLanguage(language);
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        // The interferers are taken from the antenna that the device names as dominant.
        // Frequencies are divided by 1000 for MHz, and the text "500125" counts as a number,
        // giving 500.125. "abc", "nan" or a missing frequency gives 0.000. A null power shows as
        // "–", a missing one as "?", and an object as its JSON.
        TestStore::ingest(store, "/api/rf/antennas", parsed(R"([
            {"antennaPortId":"B","interference":{"mainInterferers":[
                {"frequency":470000,"power":-61},{"frequency":"500125","power":null},
                {"frequency":600000,"power":{"x":1}},{"frequency":"abc"},5,{"frequency":1}]}},
            {"antennaPortId":"C","interference":{"mainInterferers":[
                {"frequency":470000,"power":-61},{"frequency":"nan"},{}]}}])"));
        const std::optional<InterferenceInfo> info =
            StationFacts::interferenceInfo(store, MobileDevice{1, parsed(device.toUtf8().constData())});
        // Rows with level -1 expect no result at all, which differs from level 0, where a result
        // exists and says that there is no interference.
        if (level < 0) {
            QVERIFY(!info);
            return;
        }
        // Has to come before the optional is dereferenced below.
        QVERIFY(info);
        QCOMPARE(info->level, level);
        QCOMPARE(info->text, text);
    }
};

// Runs with a QCoreApplication and no GUI; the event loop it provides is enough for the network
// and timers used here. The moc include after it is needed because the Q_OBJECT class is defined
// in a source file.
QTEST_GUILESS_MAIN(TestZadezavuStoreFacts)
#include "tst_zadezavustorefacts.moc"
