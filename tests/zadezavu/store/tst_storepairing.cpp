// Pairing and device actions of the store, and the operations only an
// offline store has (colour, renaming, planned devices).

#include "fakes/FakeStation.h"
#include "fakes/FaultyOfflineStation.h"
#include "foundation/security/Keychain.h"
#include "foundation/settings/AppPaths.h"
#include "platform/MemorySecretStore.h"
#include "platform/UserDefaults.h"
#include "support/ManualClock.h"
#include "support/OfflineStoreKit.h"
#include "support/StoreTestData.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestProfile.h"
#include "support/TestStore.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/records/LogEntry.h"
#include "zadezavu/store/StationFacts.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/LinkRouting.h"

#include <QCoroTask>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace StoreTestData;

// Drives pairing and the offline-only operations through a real store and compares the requests
// that reach the station with what the store then shows. Most tests use an OfflineStoreKit, whose
// station answers in-process; where an answer has to fail on purpose, a FaultyOfflineStation is
// put behind the loopback FakeStation and the store connects over it. Setup is done first, then
// the record of requests is restarted with mark() or clearRecords(), so that the compared lists
// hold just the operation under test. The environment and the loopback station are made anew for
// each test function and data row.
class TestStorePairing : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;
    std::unique_ptr<FakeStation> m_fake;

    // A failed QCOMPARE in here returns from this helper alone; the calling test is marked as
    // failed but carries on with its next line.
    void connectTo(StationRead& store)
    {
        // waitFor() runs an event loop until the coroutine is done, so the loopback station in the
        // same thread can answer meanwhile.
        QCoro::waitFor(TestStore::connection(store).connect(m_fake->host(), QStringLiteral("pw"), false));
        QCOMPARE(TestStore::connection(store).state().kind(), StationState::ConnectionState::connected);
    }

private Q_SLOTS:
    void init()
    {
        // The environment comes first and outlives the station; cleanup() releases the two in the
        // reverse order.
        m_env = std::make_unique<StoreTestEnvironment>();
        m_fake = std::make_unique<FakeStation>();
        QVERIFY(m_fake->listen());
    }
    void cleanup()
    {
        m_fake.reset();
        m_env.reset();
    }

    // ---- pairing -------------------------------------------------------------------------

    void pairingSwitch_data()
    {
        // The resource as raw JSON; empty bytes stand for a resource that was removed, which the
        // test ingests as a null value.
        QTest::addColumn<QByteArray>("pairing");
        // The member the switch is read from and must also be written back to.
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("enabled");
        // A name containing "enable" in any case wins over an earlier boolean: "active" comes
        // first here, yet "isEnabled" is taken.
        QTest::newRow("mixed-case enable after a boolean")
            << QByteArray(R"({"active":false,"isEnabled":true})") << "isEnabled" << true;
        // With no such name the boolean member serves as the switch; "mode" holds a string and
        // does not qualify.
        QTest::newRow("no enable, one boolean") << QByteArray(R"({"mode":"x","on":true})") << "on" << true;
        QTest::newRow("plain") << QByteArray(R"({"enable":false})") << "enable" << false;
        // A number is not read as a boolean, so 1 counts as off, while the key stays "enable".
        QTest::newRow("enable not a boolean") << QByteArray(R"({"enable":1})") << "enable" << false;
        // Without an object there is no member to find: the key falls back to "enable" and the
        // switch reads as off. The next row expects the same of a removed resource.
        QTest::newRow("not an object") << QByteArray("[true]") << "enable" << false;
        QTest::newRow("absent") << QByteArray() << "enable" << false;
    }
    // Reads the switch from the mirror, then writes it, to prove that both directions use the same
    // key. For the first row the body must be {"isEnabled":true}, with none of the other members
    // sent along.
    void pairingSwitch()
    {
        QFETCH(QByteArray, pairing);
        QFETCH(QString, key);
        QFETCH(bool, enabled);
        OfflineStoreKit kit;
        if (pairing.isEmpty())
            TestStore::ingest(kit.store, "/api/mts/pairing", JSONValue()); // removed
        else
            TestStore::ingest(kit.store, "/api/mts/pairing", *JSONValue::parse(pairing));
        QCOMPARE(StationFacts::pairingKey(kit.store), key);
        QCOMPARE(StationFacts::pairingEnabled(kit.store), enabled);
        kit.mark();
        QCoro::waitFor(TestStore::writes(kit.store).setPairing(true));
        QCOMPARE(kit.writes(), QStringList{"PUT /api/mts/pairing"});
        QCOMPARE(kit.bodies().first(), JSONValue(JSONValue::Object{{key, JSONValue(true)}}));
    }

    // Switching on changes the flag the store reads back, but the list of pairable devices stays
    // empty, so pair() reports failure and leaves a notice.
    void pairingOnOffline()
    {
        OfflineStoreKit kit;
        QVERIFY(!StationFacts::pairingEnabled(kit.store));
        QCoro::waitFor(TestStore::writes(kit.store).setPairing(true));
        QVERIFY(StationFacts::pairingEnabled(kit.store));
        QVERIFY(StationLookups::pairable(kit.store).isEmpty());
        // An offline station has nothing waiting to be paired.
        QVERIFY(!QCoro::waitFor(TestStore::writes(kit.store).pair(3)));
        QVERIFY(StationNotices::lastError(kit.store)->contains("There are no pairable devices offline."));
    }

    // A refusal may mean that the mirror is out of date, so both lists are fetched after the
    // failed POST too, while pair() still returns false.
    void pairRefusedStillReadsBothLists()
    {
        FaultyOfflineStation station(*m_fake, OfflineStation::create("T", "purple", false, false));
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        connectTo(store);
        // Connecting sends requests of its own; they are dropped here so that the exact list below
        // starts with the POST.
        station.clearRecords();
        station.fail("POST", "/api/mts/paired/all", 409, "taken");
        QVERIFY(!QCoro::waitFor(TestStore::writes(store).pair(5)));
        QCOMPARE(station.requestLines(), (QStringList{"POST /api/mts/paired/all", "GET /api/mts/pairable",
                                                      "GET /api/mts/paired/all"}));
        QCOMPARE(station.writeBodies().first(), QByteArray(R"({"mtUid":5})"));
    }

    // Removal first addresses the device in the path. When that is refused, the collection is
    // addressed with the id in the body, and the list is read again whatever came of it.
    void removePairableTriesTheCollection()
    {
        FaultyOfflineStation station(*m_fake, OfflineStation::create("T", "purple", false, false));
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        connectTo(store);
        station.clearRecords();
        station.fail("DELETE", "/api/mts/pairable/5", 404, "gone");
        QCoro::waitFor(TestStore::writes(store).removePairable(5));
        QCOMPARE(station.requestLines(), (QStringList{"DELETE /api/mts/pairable/5",
                                                      "DELETE /api/mts/pairable", "GET /api/mts/pairable"}));
        QCOMPARE(station.writeBodies().last(), QByteArray(R"({"mtUid":5})"));
        // The 404 of the first attempt must not remain as a notice once the second attempt has
        // worked.
        QVERIFY(!StationNotices::lastError(store));

        // Both refused: the first failure's text stays.
        station.clearRecords();
        station.fail("DELETE", "/api/mts/pairable", 500, "no");
        QCoro::waitFor(TestStore::writes(store).removePairable(5));
        // With the collection refusing as well, the notice begins with the request to the
        // collection and its HTTP 500, and the list is still read last.
        QVERIFY(StationNotices::lastError(store)->startsWith("DELETE /api/mts/pairable → HTTP 500"));
        QCOMPARE(station.requestLines().last(), "GET /api/mts/pairable");
    }

    // The order matters: output 4 lets go of the link, the device drops it, the link itself is
    // deleted, and the device goes last. Device ids start at 1 and link ids at 0 here, hence the
    // two different numbers in the paths.
    void unpairReleasesLinksFirst()
    {
        OfflineStoreKit kit;
        const qint64 mic = kit.addDevice("SKM", "Vox");
        QCoro::waitFor(TestStore::writes(kit.store).links().routeDeviceToOutput(mic, 4, 4));
        kit.mark();
        QCoro::waitFor(TestStore::writes(kit.store).links().unpair(mic));
        QCOMPARE(kit.writes(), (QStringList{"PUT /api/audio/outputs/4", "PUT /api/mts/paired/all/1",
                                            "DELETE /api/audio/links/0", "DELETE /api/mts/paired/all/1"}));
        QVERIFY(!StationLookups::device(kit.store, mic));
        QVERIFY(kit.store.audioLinks().isEmpty());

        // Unknown to the mirror: only the DELETE, whose refusal changes nothing.
        kit.mark();
        // Id 42 has no device in the mirror, so there are no links to release first.
        QCoro::waitFor(TestStore::writes(kit.store).links().unpair(42));
        QCOMPARE(kit.writes(), QStringList{"DELETE /api/mts/paired/all/42"});
        QVERIFY(StationNotices::lastError(kit.store)->startsWith("DELETE /api/mts/paired/all/42 → HTTP 404"));
    }

    // The body is built from the device handed in, not from the stored one: the station holds a
    // SEK, but the record passed here has no type, so "?" is sent.
    void identifying()
    {
        OfflineStoreKit kit;
        const qint64 id = kit.addDevice("SEK", "Ear");
        kit.mark();
        QCoro::waitFor(TestStore::writes(kit.store).identify(MobileDevice{id, parsed(R"({"serial":"1"})")}));
        QCoro::waitFor(TestStore::writes(kit.store).identifyBaseStation());
        QCOMPARE(kit.writes(), (QStringList{"PUT /api/mts/paired/all/1", "PUT /api/device/identification"}));
        QCOMPARE(kit.bodies(), (QList<JSONValue>{parsed(R"({"identify":true,"mtUid":1,"type":"?"})"),
                                                 parsed(R"({"visual":true})")}));
    }

    // ---- offline front ----------------------------------------------------------------------

    void renameOffline()
    {
        OfflineStoreKit kit;
        // The spy and the log size are taken before the first call, so the checks cover both the
        // ignored and the accepted name.
        QSignalSpy changed(&kit.store, &StationRead::changed);
        const qsizetype logSize = StationNotices::log(kit.store).size();
        // A name of nothing but white space is ignored: no new name, no file, no signal.
        TestStore::writes(kit.store).renameOffline(" \n\t ");
        QCOMPARE(kit.station->name(), "Test");
        QVERIFY(!QFile::exists(kit.station->filePath()));
        QCOMPARE(changed.size(), 0);

        TestStore::writes(kit.store).renameOffline("  Main Stage \n");
        QCOMPARE(kit.station->name(), "Main Stage");
        QCOMPARE(StationIdentity::displayName(kit.store), "Main Stage");
        // The trimmed name must also reach the site resource, or clients reading that would see
        // the old one.
        QCOMPARE(kit.member("/api/device/site", "deviceName"), JSONValue("Main Stage"));
        // Renaming saves at once instead of leaving a save pending, so the file can be read right
        // here.
        QVERIFY(!kit.station->savePending());
        QFile file(kit.station->filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("Main Stage"));
        QCOMPARE(StationNotices::log(kit.store).size(), logSize);
        QVERIFY(!StationNotices::lastError(kit.store));
        QVERIFY(changed.size() > 0);

        TestStore liveHolder;

        StationRead& live = *liveHolder;
        // A store with no offline station attached ignores the call and keeps its default name.
        TestStore::writes(live).renameOffline("Nothing");
        QCOMPARE(StationIdentity::displayName(live), "New base station");
    }

    // Input is tidied before it is sent: the name is cut to 16 characters ("A very long devi"),
    // the serial is trimmed, and a serial that is blank after trimming is left out of the body
    // altogether.
    void addOfflineDevice()
    {
        OfflineStoreKit kit;
        kit.mark();
        QVERIFY(QCoro::waitFor(
            TestStore::writes(kit.store).addOfflineDevice("SEK", "A very long device name", "   ")));
        QVERIFY(QCoro::waitFor(TestStore::writes(kit.store).addOfflineDevice("SKM", "Vox", " 1234567 ")));
        QCOMPARE(kit.writes(), (QStringList{"POST /api/mts/paired/all", "POST /api/mts/paired/all"}));
        QCOMPARE(kit.bodies(),
                 (QList<JSONValue>{parsed(R"({"name":"A very long devi","type":"SEK"})"),
                                   parsed(R"({"name":"Vox","serial":"1234567","type":"SKM"})")}));
        QCOMPARE(kit.store.devices().size(), 2);
        QCOMPARE(StationLookups::device(kit.store, 2)->serial(), "1234567");

        // The same serial again is refused by the station.
        QVERIFY(!QCoro::waitFor(TestStore::writes(kit.store).addOfflineDevice("SKM", "Vox", "1234567")));
        QVERIFY(StationNotices::lastError(kit.store)->contains("HTTP 409"));

        TestStore liveHolder;

        StationRead& live = *liveHolder;
        // Without an offline station the call fails with a notice of its own.
        QVERIFY(!QCoro::waitFor(TestStore::writes(live).addOfflineDevice("SKM", "Vox", "")));
        QCOMPARE(StationNotices::lastError(live),
                 "Devices can only be added this way to an offline base station.");
        // The same refusal must now come in Estonian: the text follows the language set at the
        // time of the failure.
        UserDefaults::standard().set("language", "et");
        QVERIFY(!QCoro::waitFor(TestStore::writes(live).addOfflineDevice("SKM", "Vox", "")));
        QCOMPARE(StationNotices::lastError(live),
                 "Seadmeid saab niimoodi lisada ainult offline baasjaamale.");
        // These refusals show up as the last error but add nothing to the log.
        QVERIFY(StationNotices::log(live).isEmpty());
    }

    void offlineColor_data()
    {
        QTest::addColumn<QString>("colorName");
        QTest::addColumn<QColor>("color");
        QTest::newRow("green") << "green" << QColor(52, 199, 89);
        QTest::newRow("orange") << "orange" << QColor(255, 149, 0);
        QTest::newRow("pink") << "pink" << QColor(255, 45, 85);
        QTest::newRow("purple") << "purple" << QColor(175, 82, 222);
        // An unknown name falls back to purple's colour instead of giving an invalid one.
        QTest::newRow("outside the table") << "teal" << QColor(175, 82, 222);
    }
    void offlineColor()
    {
        QFETCH(QString, colorName);
        QFETCH(QColor, color);
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        // The fallback colour applies before a station is attached as well.
        QCOMPARE(StationIdentity::offlineColor(store), QColor(175, 82, 222));
        TestStore::connection(store).attachOffline(OfflineStation::create("C", colorName, false, false));
        QCOMPARE(StationIdentity::offlineColor(store), color);
    }
};

// Supplies main() with a QCoreApplication, which gives the coroutines their event loop without a
// window system. The moc include that follows is needed because the Q_OBJECT class is defined in
// this .cpp.
QTEST_GUILESS_MAIN(TestStorePairing)
#include "tst_storepairing.moc"
