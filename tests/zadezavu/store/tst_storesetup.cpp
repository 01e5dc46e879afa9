// The setup file a store writes from its mirror: what goes in, what stays
// out, and how it is encoded.

#include "devices/DeviceGroupStore.h"
#include "foundation/security/SecretRedactor.h"
#include "platform/SharedInstance.h"
#include "support/OfflineStoreKit.h"
#include "support/StoreTestData.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestStore.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/setup/SetupFile.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationSetup.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/LinkRouting.h"
#include "zadezavu/store/operations/PreferenceWrites.h"

#include <QTest>

using namespace StoreTestData;

namespace {

// A failed export collapses to a null value here, so the lookups made on the result read as null
// and the comparisons fail, instead of an error being dereferenced.
JSONValue exported(const StationRead& store)
{
    const std::expected<QByteArray, QString> bytes = StationSetup::exportSetup(store);
    return bytes ? parsed(*bytes) : JSONValue();
}

// Reads one or two levels deep and turns a missing key into null. An absent key and an explicit
// null therefore look alike; where absence itself matters, the test asks the object directly, as
// with "convertedFrom".
JSONValue at(const JSONValue& value, const char* a, const char* b = nullptr)
{
    const JSONValue first = value[a].value_or(JSONValue());
    return b ? first[b].value_or(JSONValue()) : first;
}

} // namespace

// Runs without any network: the stores are filled either through TestStore::ingest or by an
// offline station, so each exported value can be traced to a line of the test.
class TestStoreSetup : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        // The group store is shared by the whole process, so it is dropped before and after each
        // test; otherwise groups imported by one test would show up in the next export.
        SharedInstance<DeviceGroupStore>::reset();
        OfflineStation::testNoSave = true;
    }
    void cleanup()
    {
        // The flag and the registered secrets are process-wide too. A secret left registered would
        // go on masking equal texts in later tests. The environment goes last, after everything
        // that was set up on top of it.
        OfflineStation::testNoSave = false;
        SecretRedactor::resetForTesting();
        SharedInstance<DeviceGroupStore>::reset();
        m_env.reset();
    }

    void deviceKeysAndClockPaths()
    {
        // The comparison covers the order as well as the names. A key missing from this list is
        // not written for a device, which is what keeps live values such as "rssi" out of the
        // file.
        QCOMPARE(StationSetup::setupDeviceKeys(),
                 (QStringList{"name", "connectedStateColor", "rfChannelId", "sleep", "micPreampGain",
                              "micLowCutHz", "micLineSelection", "cableEmulation", "micTestToneEnabled",
                              "micTestToneLevel", "commandBehavior", "headphoneVolumeMin",
                              "headphoneVolumeMax", "headphoneVolume", "headphoneVolumeLimit",
                              "headphoneBalance", "headphoneMonoBalanced", "ledBrightness"}));
        QCOMPARE(StationSetup::setupClockPaths(),
                 (QStringList{"/api/audio/interface/madi1/output", "/api/audio/interface/madi2/output",
                              "/api/audio/interface/wordclock/output"}));
    }

    void aBareMirror()
    {
        // No identity, no version, only the word clock: the parts that are
        // missing never fail the export.
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        const QString kPaired = "/api/mts/paired/all/";
        // Neither of the first two devices reaches the file: one has a serial of zeros, the other
        // has no serial at all. The third is the one exported.
        TestStore::ingest(store, kPaired + "1", parsed(R"({"mtUid":1,"serial":"0000000000","type":"SKM"})"));
        TestStore::ingest(store, kPaired + "2", parsed(R"({"mtUid":2,"type":"SKM","name":"No serial"})"));
        TestStore::ingest(store, kPaired + "3",
                          parsed(R"({"mtUid":3,"serial":"A123","type":"SEK","name":"Drums",
            "iemAudiolinkId":2,"ledBrightness":null,"identify":true,"state":"Connected","rssi":-40,
            "headphoneVolume":-6,"micLineSelectionAutoValue":"Mic","PairingPinCode":"1234"})"));
        // Of the three clock paths just this one is in the mirror, and "clocks" below holds one
        // entry: a path without a resource is skipped, not written as null.
        TestStore::ingest(store, "/api/audio/interface/wordclock/output",
                          parsed(R"({"outputClockSource":"External"})"));
        // Given out of order on purpose: the file lists them sorted as aoIp, madi1, madi2, so the
        // same preferences give the same text.
        TestStore::writes(store).preferences().setDefaultOutputInterfaces({"madi2", "aoIp", "madi1"});

        const QByteArray bytes = *StationSetup::exportSetup(store);
        // Slashes are written escaped and the text is indented, with whole numbers free of a
        // fraction. This has to be checked on the raw bytes, since parsing undoes all of it.
        QVERIFY(bytes.contains(R"("\/api\/audio\/interface\/wordclock\/output")"));
        QVERIFY(bytes.contains("\"version\": 1\n") && bytes.contains("\"mtUid\": 3,"));
        const JSONValue root = parsed(bytes);
        QCOMPARE(at(root, "format"), JSONValue("TellarionSetup"));
        QCOMPARE(at(root, "app"), JSONValue("Corvaneth Air"));
        QCOMPARE(at(root, "savedBy"), JSONValue("Tech"));
        QCOMPARE(at(root, "savedAt"), JSONValue("2026-01-01T12:00:00Z"));
        QVERIFY(!root["convertedFrom"]);
        // Missing station data has two forms in the file: the identity reads as null, while the
        // API version becomes a question mark.
        QCOMPARE(at(root, "station", "identity"), JSONValue());
        QCOMPARE(at(root, "station", "api"), JSONValue("?"));
        // The expected device shows three rules at once: "ledBrightness" was null and is dropped,
        // keys outside the device list such as "state" or "PairingPinCode" are left out, and the
        // missing microphone link becomes -1 while the monitor link keeps its 2.
        QCOMPARE(at(root, "devices"), JSONValue::array({parsed(R"({"mtUid":3,"serial":"A123","type":"SEK",
            "micAudiolinkId":-1,"iemAudiolinkId":2,"name":"Drums","headphoneVolume":-6})")}));
        QCOMPARE(at(root, "audio"), parsed(R"({"links":[],"inputs":[],"outputs":[],
            "clocks":{"/api/audio/interface/wordclock/output":{"outputClockSource":"External"}}})"));
        QCOMPARE(at(root, "defaults", "outputInterfaces"), parsed(R"(["aoIp","madi1","madi2"])"));
        QCOMPARE(at(root, "groups"), JSONValue(JSONValue::Array{}));
    }

    void anOfflineStationWithGroupsAndSecrets()
    {
        OfflineStoreKit kit(true);
        const qint64 vox = kit.addDevice("SKM", "Vox");
        const qint64 drums = kit.addDevice("SEK", "s3cretname");
        // This routing creates the one audio link counted below. Vox then carries microphone link
        // 0, which is a real id, whereas -1 stands for no link.
        QCoro::waitFor(TestStore::writes(kit.store).links().routeDeviceToOutput(vox, 2, 4));
        // The second device already bears this text as its name. Registering it as a secret makes
        // the export write four bullets in its place.
        SecretRedactor::registerSecret("s3cretname");
        const QString serial = StationLookups::device(kit.store, vox)->serial();
        DeviceGroupStore::shared().importJSON(
            JSONValue::array({JSONValue::object(
                {{"name", "Band"}, {"color", "teal"}, {"members", JSONValue::array({serial})}})}),
            StationIdentity::groupsKey(kit.store), {});

        // Marks the point from which writes are counted, so the device and routing writes above
        // are not held against the export.
        kit.mark();
        const JSONValue root = exported(kit.store);
        QVERIFY(kit.writes().isEmpty()); // reads the mirror, sends nothing
        QCOMPARE(at(root, "station", "name"), JSONValue("Test"));
        QCOMPARE(at(root, "station", "api"), JSONValue("18.1"));
        QCOMPARE(at(root, "station", "identity"), *kit.store.resource("/api/device/identity"));
        const JSONValue::Array devices = *at(root, "devices").arrayValue();
        QCOMPARE(devices.size(), 2);
        QCOMPARE(at(devices.at(1), "name"), JSONValue("\u2022\u2022\u2022\u2022"));
        QCOMPARE(at(devices.at(0), "micAudiolinkId"), JSONValue(0));
        QCOMPARE(at(devices.at(0), "iemAudiolinkId"), JSONValue(-1));
        QCOMPARE(at(root, "audio", "links").arrayValue()->size(), 1);
        QCOMPARE(at(root, "audio", "outputs").arrayValue()->size(), 32);
        // The keys are compared as a whole, so a clock path the offline station does not have must
        // be absent here.
        QCOMPARE(at(root, "audio", "clocks").objectValue()->keys(),
                 (QStringList{"/api/audio/interface/madi1/output", "/api/audio/interface/wordclock/output"}));
        QCOMPARE(at(root, "rf", "channels").arrayValue()->size(), 2);
        QCOMPARE(*at(at(root, "rf", "antennas").arrayValue()->at(3), "antennaPortId").stringValue(), "d");
        QCOMPARE(
            at(root, "groups"),
            parsed(
                QStringLiteral(R"([{"name":"Band","color":"teal","members":["%1"]}])").arg(serial).toUtf8()));
        Q_UNUSED(drums);

        // The offline station's own reader takes the file back.
        const std::expected<SetupFile, SetupFile::Problem> file =
            SetupFile::load(*StationSetup::exportSetup(kit.store), "t");
        // Although an offline store wrote the file, the reader does not class it as coming from an
        // offline session.
        QVERIFY(file && !file->isFromOfflineSession());
    }

    void groupsKeyIsTheSerialElseTheHost()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        // This store was never connected, so the host it falls back to is empty as well. An empty
        // serial is treated like a missing one and gives the same result.
        QCOMPARE(StationIdentity::groupsKey(store), QString());
        TestStore::ingest(store, "/api/device/identity", parsed(R"({"serial":""})"));
        QCOMPARE(StationIdentity::groupsKey(store), QString());
        TestStore::ingest(store, "/api/device/identity", parsed(R"({"serial":"S1"})"));
        QCOMPARE(StationIdentity::groupsKey(store), QStringLiteral("S1"));
    }

    void aNumberJsonCannotCarryFailsTheExport()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        // NaN has no form in JSON. It is put into a clock resource because clocks are copied into
        // the file, so the encoder is sure to meet it; the export then returns an error text and
        // no bytes.
        TestStore::ingest(store, "/api/audio/interface/madi1/output",
                          JSONValue::object({{"level", std::nan("")}}));
        const std::expected<QByteArray, QString> bytes = StationSetup::exportSetup(store);
        QVERIFY(!bytes);
        QVERIFY(!bytes.error().isEmpty());
    }
};

// The guiless main runs on QCoreApplication and needs no display. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestStoreSetup)
#include "tst_storesetup.moc"
