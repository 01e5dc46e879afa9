// Audio routing of the store: microphones onto outputs and inputs onto in-ear
// receivers, as request sequences and the mirror they leave, on an offline
// store; the loopback station where a station answer has to fail.

#include "fakes/FakeStation.h"
#include "fakes/FaultyOfflineStation.h"
#include "foundation/AppPaths.h"
#include "foundation/Keychain.h"
#include "platform/MemorySecretStore.h"
#include "platform/UserDefaults.h"
#include "support/ManualClock.h"
#include "support/OfflineStoreKit.h"
#include "support/TestProfile.h"
#include "zadezavu/OfflineStation.h"
#include "zadezavu/ZadezavuStore.h"

#include <QCoroTask>
#include <QTest>

namespace {

// Runs routing calls on a ZadezavuStore and compares the exact order of write requests, their
// bodies and the state the store holds afterwards. Five cases use an OfflineStoreKit, whose mark()
// is set just before the calls under test so that writes() and bodies() cover what follows it. The
// two failure cases connect a store to the fake station instead, where FaultyOfflineStation
// answers one chosen request with an error. init() puts a fresh profile, clock, secret store and
// fake station under each case, and cleanup() takes them away again.
const QString kPaired = QStringLiteral("/api/mts/paired/all/");
const QString kInputs = QStringLiteral("/api/audio/inputs/");
const QString kOutputs = QStringLiteral("/api/audio/outputs/");
const QString kLinks = QStringLiteral("/api/audio/links/");

// The number is appended as it is, so the prefix has to end in a slash: path(kOutputs, 5) gives
// /api/audio/outputs/5. Requests to a whole collection, such as the POST of a link, carry no slash
// at the end and are spelled out in the tests.
QString path(const QString& prefix, qint64 id) {
    return prefix + QString::number(id);
}

// The parse result is dereferenced unchecked, so the text must be valid JSON.
JSONValue parsed(const char* text) {
    return *JSONValue::parse(QByteArray(text));
}

} // namespace

class TestStoreRouting : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;
    std::unique_ptr<ScopedManualClock> m_clock;
    // Listens in every case, but the kit cases never connect to it.
    std::unique_ptr<FakeStation> m_fake;

    // The FaultyOfflineStation has to be set up before this call, because connecting is what gives
    // the store the device and outputs that the failure cases then route.
    void connectTo(ZadezavuStore& store) {
        QCoro::waitFor(store.connect(m_fake->host(), QStringLiteral("pw"), false));
        QCOMPARE(store.state().kind(), ZadezavuStore::ConnectionState::connected);
    }

private Q_SLOTS:
    void init() {
        m_profile = std::make_unique<TestProfile>();
        AppPaths::resetForTesting();
        // Error texts depend on the language, and the failure cases compare them in English.
        // deviceWithoutRFChannel() overrides this for its Estonian row.
        UserDefaults::standard().set("language", "en");
        UserDefaults::standard().set("set.userName", "Tech");
        m_clock = std::make_unique<ScopedManualClock>();
        Keychain::installSecretStore(std::make_shared<MemorySecretStore>());
        m_fake = std::make_unique<FakeStation>();
        QVERIFY(m_fake->listen());
    }
    void cleanup() {
        // The fake station goes first. The short wait and the delivery of deferred deletes then
        // let leftover objects finish while the secret store, clock and profile they may use still
        // exist.
        m_fake.reset();
        QTest::qWait(20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Keychain::installSecretStore(nullptr);
        m_clock.reset();
        m_profile.reset();
    }

    // ---- microphone to output -------------------------------------------------------

    void unlinkedDeviceToEmptyOutput() {
        OfflineStoreKit kit;
        // The chosen interfaces show up in the third body: aoIp and madi2 are On, and madi1, left
        // out here, is Off.
        kit.store.setDefaultOutputInterfaces({"aoIp", "madi2"});
        const qint64 mic = kit.addDevice("SKM", "Vox");
        kit.mark();
        QCoro::waitFor(kit.store.routeDeviceToOutput(mic, 5, 4));
        // The link has to be created first, since the device and output writes both carry the id
        // the station gives it.
        QCOMPARE(kit.writes(), (QStringList{"POST /api/audio/links", "PUT " + path(kPaired, mic),
                                            "PUT " + path(kOutputs, 5)}));
        const QList<JSONValue> bodies = kit.bodies();
        QCOMPARE(bodies.at(0), parsed(R"({"modeId":4,"rfChannelId":0})"));
        QCOMPARE(bodies.at(1), JSONValue::object({{"micAudiolinkId", 0}, {"mtUid", mic}, {"type", "SKM"}}));
        QCOMPARE(bodies.at(2),
                 parsed(R"({"micAudiolinkId":0,"outputId":5,"aoIpEnableIfCommandIsDisabled":"On",
                                         "madi1EnableIfCommandIsDisabled":"Off","madi2EnableIfCommandIsDisabled":"On"})"));
        // 0 is a real link id, the first one handed out. Having no link is an empty optional, so a
        // plain test of the number would confuse the two.
        QCOMPARE(kit.store.device(mic)->micLink(), 0);
        QCOMPARE(ZadezavuStore::outputLink(*kit.store.audioOutput(5)), 0);
        QCOMPARE(kit.member(path(kLinks, 0), "modeId"), JSONValue(4));
        QVERIFY(!kit.store.lastError());
    }

    void linkedDeviceOnItsOutputChangesOnlyTheMode() {
        OfflineStoreKit kit;
        const qint64 mic = kit.addDevice("SKM", "Vox");
        QCoro::waitFor(kit.store.routeDeviceToOutput(mic, 2, 4));
        kit.mark();
        QCoro::waitFor(kit.store.routeDeviceToOutput(mic, 2, 3));
        // The device already plays on output 2, so its link is reused and the change from mode 4
        // to 3 needs one write, to the link itself.
        QCOMPARE(kit.writes(), QStringList{"PUT " + path(kLinks, 0)});
        QCOMPARE(kit.member(path(kLinks, 0), "modeId"), JSONValue(3));

        // A second output that played nothing gets the link and the default switches.
        kit.mark();
        QCoro::waitFor(kit.store.routeDeviceToOutput(mic, 3, 3));
        QCOMPARE(kit.writes(), QStringList{"PUT " + path(kOutputs, 3)});
        // No default interfaces were set on this kit, and all three switches are expected On.
        QCOMPARE(kit.bodies().first(),
                 parsed(R"({"micAudiolinkId":0,"outputId":3,"aoIpEnableIfCommandIsDisabled":"On",
                                                  "madi1EnableIfCommandIsDisabled":"On","madi2EnableIfCommandIsDisabled":"On"})"));
    }

    // The flag decides whether B's link must outlive the loss of output 6.
    void takingAnotherDevicesOutput_data() {
        QTest::addColumn<bool>("otherOutput");
        QTest::newRow("B on no other output") << false;
        QTest::newRow("B also on output 7") << true;
    }
    void takingAnotherDevicesOutput() {
        QFETCH(bool, otherOutput);
        OfflineStoreKit kit;
        const qint64 a = kit.addDevice("SKM", "A");
        const qint64 b = kit.addDevice("SKM", "B");
        QCoro::waitFor(kit.store.routeDeviceToOutput(b, 6, 4));
        if (otherOutput)
            QCoro::waitFor(kit.store.routeDeviceToOutput(b, 7, 4));
        // Read before A takes over, because in the first row B has no link left to read
        // afterwards.
        const qint64 linkB = *kit.store.device(b)->micLink();
        kit.mark();
        QCoro::waitFor(kit.store.routeDeviceToOutput(a, 6, 3));
        const qint64 linkA = *kit.store.device(a)->micLink();
        QCOMPARE(ZadezavuStore::outputLink(*kit.store.audioOutput(6)), linkA);
        // Index 2 is the output write. Output 6 was already playing B, so its interface switches
        // are left alone and just the link changes; an empty output gets the switches too.
        QCOMPARE(kit.bodies().at(2), JSONValue::object({{"micAudiolinkId", linkA}, {"outputId", 6}}));
        if (otherOutput) {
            QCOMPARE(kit.writes(), (QStringList{"POST /api/audio/links", "PUT " + path(kPaired, a),
                                                "PUT " + path(kOutputs, 6)}));
            QCOMPARE(kit.store.device(b)->micLink(), linkB);
            QVERIFY(kit.store.audioLink(linkB));
        } else {
            // B's link has lost its last output. It is cleared up after output 6 has been handed
            // over: first the device lets go of it, then the link is deleted.
            QCOMPARE(kit.writes(), (QStringList{"POST /api/audio/links", "PUT " + path(kPaired, a),
                                                "PUT " + path(kOutputs, 6), "PUT " + path(kPaired, b),
                                                "DELETE " + path(kLinks, linkB)}));
            QVERIFY(!kit.store.device(b)->micLink());
            QVERIFY(!kit.store.audioLink(linkB));
        }
    }

    void deviceWithoutRFChannel_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("en") << "en"
                            << "Device Vox has no RF Channel.";
        QTest::newRow("et") << "et"
                            << "Seadmel Vox pole RF-kanalit.";
    }
    void deviceWithoutRFChannel() {
        QFETCH(QString, language);
        QFETCH(QString, text);
        UserDefaults::standard().set("language", language);
        OfflineStoreKit kit;
        // Put straight into the mirror without an rfChannelId, since a device made by
        // kit.addDevice() gets channel 0.
        kit.store.ingest(path(kPaired, 9), parsed(R"({"mtUid":9,"serial":"X9","type":"SKM","name":"Vox"})"));
        kit.mark();
        QCoro::waitFor(kit.store.routeDeviceToOutput(9, 0, 4));
        // The refusal comes before any request, so no link is left to undo.
        QCOMPARE(kit.writes(), QStringList{});
        QCOMPARE(kit.store.lastError(), text);
    }

    void clearingOutputs() {
        OfflineStoreKit kit;
        const qint64 mic = kit.addDevice("SKM", "Vox");
        kit.mark();
        QCoro::waitFor(kit.store.clearOutput(1));                  // plays nothing
        QCoro::waitFor(kit.store.routeDeviceToOutput(99, 1, 4));   // no such device
        QCoro::waitFor(kit.store.routeDeviceToOutput(mic, 99, 4)); // no such output
        // Unknown ids and an output that plays nothing are ignored without an error, unlike the
        // missing RF channel above, which sets one.
        QCOMPARE(kit.writes(), QStringList{});
        QVERIFY(!kit.store.lastError());

        QCoro::waitFor(kit.store.routeDeviceToOutput(mic, 1, 4));
        QCoro::waitFor(kit.store.routeDeviceToOutput(mic, 2, 4));
        kit.mark();
        QCoro::waitFor(kit.store.clearOutput(1));
        QCOMPARE(kit.writes(), QStringList{"PUT " + path(kOutputs, 1)}); // output 2 still plays it
        QCoro::waitFor(kit.store.clearOutput(2));
        // The list counts from the last mark(), so the write for output 1 appears again. With
        // output 2 cleared nothing plays the link, and it goes after the output and the device
        // have released it.
        QCOMPARE(kit.writes(), (QStringList{"PUT " + path(kOutputs, 1), "PUT " + path(kOutputs, 2),
                                            "PUT " + path(kPaired, mic), "DELETE " + path(kLinks, 0)}));
        QVERIFY(kit.store.audioLinks().isEmpty());
        QVERIFY(!kit.store.device(mic)->micLink());
    }

    void failedDeviceWriteDeletesTheNewLink() {
        auto offline = OfflineStation::create("T", "purple", false, false);
        // Added on the station before the store connects. As its first device it gets id 1, which
        // the paths below rely on.
        QVERIFY(offline->handle("POST", "/api/mts/paired/all", parsed(R"({"type":"SKM","name":"Vox"})"))
                    .response.ok());
        FaultyOfflineStation station(*m_fake, offline);
        ZadezavuStore store;
        connectTo(store);
        // Drops the requests made while connecting, so the recorded lines start with the routing
        // call.
        station.clearRecords();
        station.fail("PUT", path(kPaired, 1), 409, "device busy");
        QCoro::waitFor(store.routeDeviceToOutput(1, 0, 4));
        // The refused device write is answered by deleting the link just created, and output 0 is
        // never touched.
        QCOMPARE(station.writeLines(), (QStringList{"POST /api/audio/links", "PUT " + path(kPaired, 1),
                                                    "DELETE " + path(kLinks, 0)}));
        // The successful DELETE that follows does not clear the first error. The station's own
        // text stands on a second line.
        QCOMPARE(store.lastError(),
                 "PUT /api/mts/paired/all/1 → HTTP 409 (conflict with device state)\ndevice busy");
        QVERIFY(!offline->linkExists(0));
        QVERIFY(store.audioLinks().isEmpty());
        QCOMPARE(ZadezavuStore::outputLink(*store.audioOutput(0)), std::nullopt);
    }

    void failedOutputWriteStops() {
        auto offline = OfflineStation::create("T", "purple", false, false);
        QVERIFY(offline->handle("POST", "/api/mts/paired/all", parsed(R"({"type":"SKM","name":"Vox"})"))
                    .response.ok());
        FaultyOfflineStation station(*m_fake, offline);
        ZadezavuStore store;
        connectTo(store);
        station.clearRecords();
        station.fail("PUT", path(kOutputs, 0), 400, "bad");
        QCoro::waitFor(store.routeDeviceToOutput(1, 0, 4));
        QCOMPARE(station.writeLines(), (QStringList{"POST /api/audio/links", "PUT " + path(kPaired, 1),
                                                    "PUT " + path(kOutputs, 0)}));
        // The new link stays with the device; nothing is re-synced after the stop.
        QCOMPARE(station.requestLines().last(), "PUT " + path(kOutputs, 0));
        // The device write succeeded before the output refused, so link 0 is in use by the device
        // and is not rolled back as in the case above.
        QCOMPARE(store.device(1)->micLink(), 0);
        QVERIFY(store.lastError()->startsWith("PUT /api/audio/outputs/0 → HTTP 400"));
    }
};

QTEST_GUILESS_MAIN(TestStoreRouting)
#include "tst_storerouting.moc"
