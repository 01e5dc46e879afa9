// Audio routing of the store: microphones onto outputs and inputs onto in-ear
// receivers, as request sequences and the mirror they leave, on an offline
// store; the loopback station where a station answer has to fail.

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
#include "zadezavu/store/StationLinks.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/InEarRouting.h"
#include "zadezavu/store/operations/LinkRouting.h"
#include "zadezavu/store/operations/PreferenceWrites.h"

#include <QCoroTask>
#include <QTest>

using namespace StoreTestData;

// Drives the store's routing coroutines to completion and checks the requests they send, the error
// they leave and the links found in the mirror afterwards. The tests come in two shapes. Those on
// an OfflineStoreKit build a situation, call mark() and compare what was sent after it. Those that
// need a refused request prepare an OfflineStation, put a FaultyOfflineStation between it and the
// loopback fake, connect a store and then name the request to refuse. Devices, inputs and outputs
// are tied together by a shared link id, so most checks ask whether both ends hold the same id and
// whether an abandoned link is gone.
class TestStoreRouting : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;
    // The tests that connect over loopback hand this object to their FaultyOfflineStation, so it
    // has to outlive the test body. The tests on an OfflineStoreKit leave it listening unused.
    std::unique_ptr<FakeStation> m_fake;

    // Waits until the connection attempt has finished, so the mirror can be read straight after
    // the call. Devices and links a test expects to find must be put into the offline station
    // before this. A failed comparison here returns from the helper and marks the running test as
    // failed.
    void connectTo(StationRead& store)
    {
        QCoro::waitFor(TestStore::connection(store).connect(m_fake->host(), QStringLiteral("pw"), false));
        QCOMPARE(TestStore::connection(store).state().kind(), StationState::ConnectionState::connected);
    }

private Q_SLOTS:
    void init()
    {
        // Qt Test runs this before each test function and each data row, so settings such as the
        // language or the default output interfaces are set again by every test that needs them.
        // The environment is made before the fake station.
        m_env = std::make_unique<StoreTestEnvironment>();
        m_fake = std::make_unique<FakeStation>();
        QVERIFY(m_fake->listen());
    }
    void cleanup()
    {
        // Torn down in the reverse of the order in init(), so the environment is still there while
        // the fake station goes away.
        m_fake.reset();
        m_env.reset();
    }

    // ---- microphone to output -------------------------------------------------------

    void unlinkedDeviceToEmptyOutput()
    {
        OfflineStoreKit kit;
        // Must be set before routing, because the switches travel with the write that gives a
        // silent output its link. With aoIp and madi2 chosen, the third body below has those two
        // On and madi1 Off.
        TestStore::writes(kit.store).preferences().setDefaultOutputInterfaces({"aoIp", "madi2"});
        const qint64 mic = kit.addDevice("SKM", "Vox");
        // From here on writes() and bodies() report what the routing sends; the requests of the
        // setup are left out.
        kit.mark();
        QCoro::waitFor(TestStore::writes(kit.store).links().routeDeviceToOutput(mic, 5, 4));
        // The link has to be created first, since the device and the output are then written with
        // the id it was given. The body at each index belongs to the write at the same index.
        QCOMPARE(kit.writes(), (QStringList{"POST /api/audio/links", "PUT " + path(kPaired, mic),
                                            "PUT " + path(kOutputs, 5)}));
        const QList<JSONValue> bodies = kit.bodies();
        QCOMPARE(bodies.at(0), parsed(R"({"modeId":4,"rfChannelId":0})"));
        // The device write carries the uid and the type next to the link id, not the link id
        // alone.
        QCOMPARE(bodies.at(1), JSONValue::object({{"micAudiolinkId", 0}, {"mtUid", mic}, {"type", "SKM"}}));
        QCOMPARE(bodies.at(2),
                 parsed(R"({"micAudiolinkId":0,"outputId":5,"aoIpEnableIfCommandIsDisabled":"On",
                                         "madi1EnableIfCommandIsDisabled":"Off","madi2EnableIfCommandIsDisabled":"On"})"));
        // Link ids start at 0, so 0 is a real link here. A missing link is an empty optional,
        // which is why tests for absence use !micLink() and not a comparison with 0.
        QCOMPARE(StationLookups::device(kit.store, mic)->micLink(), 0);
        QCOMPARE(StationLinks::outputLink(*StationLookups::audioOutput(kit.store, 5)), 0);
        QCOMPARE(kit.member(path(kLinks, 0), "modeId"), JSONValue(4));
        QVERIFY(!StationNotices::lastError(kit.store));
    }

    void linkedDeviceOnItsOutputChangesOnlyTheMode()
    {
        // Three routings of one device show which writes drop out when part of the route already
        // stands: first a full route, then a new mode on the same output, then a further output in
        // an unchanged mode.
        OfflineStoreKit kit;
        const qint64 mic = kit.addDevice("SKM", "Vox");
        QCoro::waitFor(TestStore::writes(kit.store).links().routeDeviceToOutput(mic, 2, 4));
        kit.mark();
        QCoro::waitFor(TestStore::writes(kit.store).links().routeDeviceToOutput(mic, 2, 3));
        // Device and output already share link 0, so going from mode 4 to mode 3 needs a single
        // write to the link. Both ends keep their id.
        QCOMPARE(kit.writes(), QStringList{"PUT " + path(kLinks, 0)});
        QCOMPARE(kit.member(path(kLinks, 0), "modeId"), JSONValue(3));

        // A second output that played nothing gets the link and the default switches.
        kit.mark();
        // Mode 3 is what link 0 already has and the device already holds that link, so neither is
        // written again. The output is the one end still missing.
        QCoro::waitFor(TestStore::writes(kit.store).links().routeDeviceToOutput(mic, 3, 3));
        QCOMPARE(kit.writes(), QStringList{"PUT " + path(kOutputs, 3)});
        // No default interfaces were chosen in this test, and all three switches are sent as On.
        QCOMPARE(kit.bodies().first(),
                 parsed(R"({"micAudiolinkId":0,"outputId":3,"aoIpEnableIfCommandIsDisabled":"On",
                                                  "madi1EnableIfCommandIsDisabled":"On","madi2EnableIfCommandIsDisabled":"On"})"));
    }

    void takingAnotherDevicesOutput_data()
    {
        // The flag decides whether B's link is still needed once A has taken output 6, and so
        // whether it is kept or cleaned up.
        QTest::addColumn<bool>("otherOutput");
        QTest::newRow("B on no other output") << false;
        QTest::newRow("B also on output 7") << true;
    }
    void takingAnotherDevicesOutput()
    {
        QFETCH(bool, otherOutput);
        OfflineStoreKit kit;
        const qint64 a = kit.addDevice("SKM", "A");
        const qint64 b = kit.addDevice("SKM", "B");
        // B gets its link here. The optional second routing below puts the same link on output 7
        // as well.
        QCoro::waitFor(TestStore::writes(kit.store).links().routeDeviceToOutput(b, 6, 4));
        if (otherOutput)
            QCoro::waitFor(TestStore::writes(kit.store).links().routeDeviceToOutput(b, 7, 4));
        // Read before A takes over, because in the row without output 7 the device no longer holds
        // this id afterwards.
        const qint64 linkB = *StationLookups::device(kit.store, b)->micLink();
        kit.mark();
        // A has no link yet, so it gets one of its own in mode 3 instead of joining the one output
        // 6 is playing.
        QCoro::waitFor(TestStore::writes(kit.store).links().routeDeviceToOutput(a, 6, 3));
        const qint64 linkA = *StationLookups::device(kit.store, a)->micLink();
        QCOMPARE(StationLinks::outputLink(*StationLookups::audioOutput(kit.store, 6)), linkA);
        // Output 6 was already playing something, so its write changes the link and leaves the
        // interface switches out. Compare the empty output in unlinkedDeviceToEmptyOutput, where
        // they are sent.
        QCOMPARE(kit.bodies().at(2), JSONValue::object({{"micAudiolinkId", linkA}, {"outputId", 6}}));
        if (otherOutput) {
            // Output 7 still plays B, so the takeover stops after the three writes for A and B's
            // device and link stay as they were.
            QCOMPARE(kit.writes(), (QStringList{"POST /api/audio/links", "PUT " + path(kPaired, a),
                                                "PUT " + path(kOutputs, 6)}));
            QCOMPARE(StationLookups::device(kit.store, b)->micLink(), linkB);
            QVERIFY(StationLookups::audioLink(kit.store, linkB));
        } else {
            // Nothing plays B any more. The output is moved to A's link first, then B is detached,
            // and the link is deleted last, when neither end refers to it.
            QCOMPARE(kit.writes(), (QStringList{"POST /api/audio/links", "PUT " + path(kPaired, a),
                                                "PUT " + path(kOutputs, 6), "PUT " + path(kPaired, b),
                                                "DELETE " + path(kLinks, linkB)}));
            QVERIFY(!StationLookups::device(kit.store, b)->micLink());
            QVERIFY(!StationLookups::audioLink(kit.store, linkB));
        }
    }

    void deviceWithoutRFChannel_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("en") << "en"
                            << "Device Vox has no RF Channel.";
        QTest::newRow("et") << "et"
                            << "Seadmel Vox pole RF-kanalit.";
    }
    void deviceWithoutRFChannel()
    {
        QFETCH(QString, language);
        QFETCH(QString, text);
        // The error text is made in the language set at the time, so this has to come before the
        // routing. The device name is inserted into the translated sentence.
        UserDefaults::standard().set("language", language);
        OfflineStoreKit kit;
        // The record goes straight into the mirror and has no rfChannelId member. A device made
        // with addDevice can be routed, so it would not reach this refusal.
        TestStore::ingest(kit.store, path(kPaired, 9),
                          parsed(R"({"mtUid":9,"serial":"X9","type":"SKM","name":"Vox"})"));
        kit.mark();
        QCoro::waitFor(TestStore::writes(kit.store).links().routeDeviceToOutput(9, 0, 4));
        // The refusal comes before the first request, so no half-made link is left to clean up.
        QCOMPARE(kit.writes(), QStringList{});
        QCOMPARE(StationNotices::lastError(kit.store), text);
    }

    void clearingOutputs()
    {
        // First the calls that have nothing to do, then the release of a link shared by two
        // outputs, one output at a time.
        OfflineStoreKit kit;
        const qint64 mic = kit.addDevice("SKM", "Vox");
        kit.mark();
        QCoro::waitFor(TestStore::writes(kit.store).links().clearOutput(1));                // plays nothing
        QCoro::waitFor(TestStore::writes(kit.store).links().routeDeviceToOutput(99, 1, 4)); // no such device
        QCoro::waitFor(
            TestStore::writes(kit.store).links().routeDeviceToOutput(mic, 99, 4)); // no such output
        // An output that plays nothing, an unknown device and an unknown output are passed over
        // without a request and without an error, unlike the device lacking an RF channel, which
        // is reported.
        QCOMPARE(kit.writes(), QStringList{});
        QVERIFY(!StationNotices::lastError(kit.store));

        QCoro::waitFor(TestStore::writes(kit.store).links().routeDeviceToOutput(mic, 1, 4));
        // The device keeps its link from the line above, so outputs 1 and 2 both play link 0.
        QCoro::waitFor(TestStore::writes(kit.store).links().routeDeviceToOutput(mic, 2, 4));
        kit.mark();
        QCoro::waitFor(TestStore::writes(kit.store).links().clearOutput(1));
        // While another output plays the link, clearing takes one write and both the device and
        // the link stay.
        QCOMPARE(kit.writes(), QStringList{"PUT " + path(kOutputs, 1)}); // output 2 still plays it
        QCoro::waitFor(TestStore::writes(kit.store).links().clearOutput(2));
        // The list runs on from the mark, so the write for output 1 is still its first entry.
        // Clearing the last output also detaches the device and then deletes the link.
        QCOMPARE(kit.writes(), (QStringList{"PUT " + path(kOutputs, 1), "PUT " + path(kOutputs, 2),
                                            "PUT " + path(kPaired, mic), "DELETE " + path(kLinks, 0)}));
        QVERIFY(kit.store.audioLinks().isEmpty());
        QVERIFY(!StationLookups::device(kit.store, mic)->micLink());
    }

    void failedRouteWriteDeletesTheNewLink_data()
    {
        // Each row refuses the write that directly follows the creation of the link. For a
        // microphone that is the device; for an in-ear route it is the input, as the device is
        // written last there.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("error");
        QTest::newRow("MIC: the device's write")
            << "SKM" << path(kPaired, 1)
            << "PUT /api/mts/paired/all/1 → HTTP 409 (conflict with device "
               "state)\nbusy";
        QTest::newRow("IEM: the input's write")
            << "SEK" << path(kInputs, 3)
            << "PUT /api/audio/inputs/3 → HTTP 409 (conflict with device state)\nbusy";
    }
    void failedRouteWriteDeletesTheNewLink()
    {
        QFETCH(QString, type);
        QFETCH(QString, refused);
        QFETCH(QString, error);
        // The device is created in the offline station before the store connects, so it is in the
        // mirror from the start. As the first device it has uid 1.
        auto offline = OfflineStation::create("T", "purple", false, false);
        QVERIFY(offline
                    ->handle("POST", "/api/mts/paired/all",
                             JSONValue::object({{"type", JSONValue(type)}, {"name", JSONValue("Vox")}}))
                    .response.ok());
        FaultyOfflineStation station(*m_fake, offline);
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        connectTo(store);
        // Drops the requests made while connecting, so writeLines() below holds the routing alone.
        station.clearRecords();
        station.fail("PUT", refused, 409, "busy");
        if (type == "SKM")
            QCoro::waitFor(TestStore::writes(store).links().routeDeviceToOutput(1, 0, 4));
        else
            QCoro::waitFor(TestStore::writes(store).inEar().routeInputToDevice(3, 1, 4));
        // The refused PUT is recorded too. The DELETE after it shows that the link just made is
        // taken back when its first user cannot be attached.
        QCOMPARE(station.writeLines(),
                 (QStringList{"POST /api/audio/links", "PUT " + refused, "DELETE " + path(kLinks, 0)}));
        // The clean-up that follows the refusal does not replace the error; the first failure is
        // what the user reads.
        QCOMPARE(StationNotices::lastError(store), error);
        // Checked in the station as well as in the mirror, since a link dropped from the mirror
        // alone would go on existing in the station.
        QVERIFY(!offline->linkExists(0));
        QVERIFY(store.audioLinks().isEmpty());
        QVERIFY(!StationLookups::device(store, 1)->micLink());
        QVERIFY(!StationLookups::device(store, 1)->iemLink());
        QCOMPARE(StationLinks::outputLink(*StationLookups::audioOutput(store, 0)), std::nullopt);
    }

    void failedOutputWriteStops()
    {
        // Here the third write fails, after the device has taken the link. Unlike
        // failedRouteWriteDeletesTheNewLink, no DELETE follows, because the link now has a user.
        auto offline = OfflineStation::create("T", "purple", false, false);
        QVERIFY(offline->handle("POST", "/api/mts/paired/all", parsed(R"({"type":"SKM","name":"Vox"})"))
                    .response.ok());
        FaultyOfflineStation station(*m_fake, offline);
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        connectTo(store);
        station.clearRecords();
        station.fail("PUT", path(kOutputs, 0), 400, "bad");
        QCoro::waitFor(TestStore::writes(store).links().routeDeviceToOutput(1, 0, 4));
        QCOMPARE(station.writeLines(), (QStringList{"POST /api/audio/links", "PUT " + path(kPaired, 1),
                                                    "PUT " + path(kOutputs, 0)}));
        // The new link stays with the device; nothing is re-synced after the stop.
        QCOMPARE(station.requestLines().last(), "PUT " + path(kOutputs, 0));
        // Link 0 is held by device 1 although no output plays it. Removing it at this point would
        // leave the device pointing at a link that is gone.
        QCOMPARE(StationLookups::device(store, 1)->micLink(), 0);
        QVERIFY(StationNotices::lastError(store)->startsWith("PUT /api/audio/outputs/0 → HTTP 400"));
    }

    // Two routings under way at once: each caller hears its own outcome only,
    // whichever failure lastError shows last.
    void concurrentRoutingsReportTheirOwnOutcome_data()
    {
        QTest::addColumn<QByteArray>("secondRefusal"); // empty: the second is accepted
        QTest::newRow("only the first refused") << QByteArray();
        QTest::newRow("both refused") << QByteArray("second busy");
    }
    void concurrentRoutingsReportTheirOwnOutcome()
    {
        QFETCH(QByteArray, secondRefusal);
        auto offline = OfflineStation::create("T", "purple", false, false);
        // The devices get uids 1 and 2 in this order, which is what the refused paths and the
        // routings below rely on.
        for (const char* name : {"One", "Two"}) {
            const JSONValue device = JSONValue::object({{"type", "SKM"}, {"name", name}});
            QVERIFY(offline->handle("POST", "/api/mts/paired/all", device).response.ok());
        }
        FaultyOfflineStation station(*m_fake, offline);
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        connectTo(store);
        // Each refusal is bound to the path of one device and has its own text, so an outcome
        // mixed up between the two callers would show in the comparison.
        station.fail("PUT", path(kPaired, 1), 409, "first busy");
        if (!secondRefusal.isEmpty())
            station.fail("PUT", path(kPaired, 2), 409, secondRefusal);

        // Both routings are started before either is waited for. Waiting on the first right away
        // would run them one after the other and test nothing concurrent.
        auto first = TestStore::writes(store).links().routeDeviceToOutput(1, 0, 4);
        auto second = TestStore::writes(store).links().routeDeviceToOutput(2, 1, 4);
        const StationWrites::Outcome firstOutcome = QCoro::waitFor(std::move(first));
        const StationWrites::Outcome secondOutcome = QCoro::waitFor(std::move(second));
        QVERIFY(!firstOutcome);
        // The outcome carries the full error text and the station's answer, so a caller can look
        // at the status without reading the shared lastError.
        QCOMPARE(firstOutcome.error().text,
                 "PUT /api/mts/paired/all/1 → HTTP 409 (conflict with device state)\nfirst busy");
        QCOMPARE(firstOutcome.error().answer->status, 409);
        if (secondRefusal.isEmpty()) {
            QVERIFY(secondOutcome);
            // The two ends are compared with each other and not with a fixed id, because the test
            // does not settle which routing is given which link id.
            QCOMPARE(StationLinks::outputLink(*StationLookups::audioOutput(store, 1)),
                     StationLookups::device(store, 2)->micLink());
        } else {
            QVERIFY(!secondOutcome);
            QCOMPARE(secondOutcome.error().text,
                     "PUT /api/mts/paired/all/2 → HTTP 409 (conflict with device state)\nsecond busy");
        }
        QVERIFY(!StationLookups::device(store, 1)->micLink());
    }

    // ---- inputs to in-ear receivers -----------------------------------------------------

    void inEarRefusals_data()
    {
        // The situation names the setup built in the test body. Two rows may share one situation
        // and differ in language alone.
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("SKM target") << "skm"
                                    << "en"
                                    << "IEM can only be routed to a SEK.";
        QTest::newRow("SKM target, Estonian") << "skm"
                                              << "et"
                                              << "IEM-i saab suunata ainult SEK-ile.";
        QTest::newRow("no RF channel") << "norf"
                                       << "en"
                                       << "Device Ear has no RF Channel.";
        // Fifteen links in mode 4 take 15 × 8 = 120 slots and one in mode 3 takes 4, which leaves
        // 128 − 124 = 4. Another mode 4 link needs 8.
        QTest::newRow("mode needs more slots than free") << "full"
                                                         << "en"
                                                         << "No room on RF1: needs 8, 4 free";
        QTest::newRow("mode needs more slots, Estonian") << "full"
                                                         << "et"
                                                         << "RF1 mahtu pole: vaja 8, vaba 4";
        // Texts count inputs from 1 while ids count from 0. Stereo on input 2 needs the pair 2 and
        // 3, and input 3, shown as IN 4, already feeds Other.
        QTest::newRow("stereo pair partner busy") << "busy"
                                                  << "en"
                                                  << "Stereo link not created: IN 4 is already used by Other";
        // The pair would be ids 32 and 33, shown as IN 33–34.
        QTest::newRow("stereo pair beyond the inputs")
            << "edge"
            << "en"
            << "Stereo link not created: Input pair IN 33–34 does not exist";
    }
    void inEarRefusals()
    {
        QFETCH(QString, situation);
        QFETCH(QString, language);
        QFETCH(QString, text);
        UserDefaults::standard().set("language", language);
        OfflineStoreKit kit;
        // These defaults would make a valid mono routing; each situation below changes just what
        // is needed to have it refused. For "skm" the device type alone does it.
        qint64 target = kit.addDevice(situation == "skm" ? "SKM" : "SEK", "Ear");
        qint64 input = 2;
        qint64 mode = 4;
        if (situation == "norf") {
            target = 9;
            TestStore::ingest(kit.store, path(kPaired, 9),
                              parsed(R"({"mtUid":9,"serial":"X9","type":"SEK","name":"Ear"})"));
        } else if (situation == "full") {
            for (int i = 0; i < 15; ++i)
                kit.addLink(4); // 120 of 128 slots
            kit.addLink(3);     // 4 more
        } else if (situation == "busy") {
            // Other gets input 3 through an ordinary routing. Mode 7 then turns the request for
            // input 2 into one for the pair that includes it.
            const qint64 other = kit.addDevice("SEK", "Other");
            QCoro::waitFor(TestStore::writes(kit.store).inEar().routeInputToDevice(3, other, 4));
            mode = 7;
        } else if (situation == "edge") {
            input = 32; // mirrored here only: its partner 33 does not exist
            mode = 7;
            // An iemAudiolinkId of -1 means the input feeds no link. The input itself is free, so
            // the missing partner is what stops the routing.
            TestStore::ingest(kit.store, path(kInputs, 32), parsed(R"({"inputId":32,"iemAudiolinkId":-1})"));
        }
        kit.mark();
        QCoro::waitFor(TestStore::writes(kit.store).inEar().routeInputToDevice(input, target, mode));
        // All of these are found out beforehand from the mirror: not one request is sent, and
        // in-ear routing that already exists stays untouched.
        QCOMPARE(kit.writes(), QStringList{});
        QCOMPARE(StationNotices::lastError(kit.store), text);
    }

    void ownReleasableLinkCountsAsFree()
    {
        // Slots held by a link that the move itself gives up must count as available, otherwise a
        // device could not switch to a larger mode on a nearly full channel.
        OfflineStoreKit kit;
        const qint64 ear = kit.addDevice("SEK", "Ear");
        for (int i = 0; i < 15; ++i)
            kit.addLink(4);
        // The fifteen links leave 8 slots, and this routing in mode 3 uses 4 of them.
        QCoro::waitFor(TestStore::writes(kit.store).inEar().routeInputToDevice(
            9, ear, 3)); // its own 4-slot link: 4 free now
        QCOMPARE(StationLinks::freeSlots(kit.store, 0), 4);
        // Noted before the move, since the device holds another link afterwards.
        const qint64 old = *StationLookups::device(kit.store, ear)->iemLink();
        kit.mark();
        QCoro::waitFor(TestStore::writes(kit.store).inEar().routeInputToDevice(
            2, ear, 4)); // needs 8: its own 4 go with the move
        QVERIFY(!StationNotices::lastError(kit.store));
        // The old link is released and deleted before the new one is requested. With the order
        // reversed, the station would be asked for 8 slots while 4 are free.
        QCOMPARE(kit.writes().mid(0, 4),
                 (QStringList{"PUT " + path(kPaired, ear), "PUT " + path(kInputs, 9),
                              "DELETE " + path(kLinks, old), "POST /api/audio/links"}));
        const qint64 link = *StationLookups::device(kit.store, ear)->iemLink();
        QCOMPARE(StationLinks::inputLink(*StationLookups::audioInput(kit.store, 2)), link);
        QCOMPARE(kit.member(path(kLinks, link), "modeId"), JSONValue(4));
        // 120 slots for the fifteen links and 8 for the new one fill all 128.
        QCOMPARE(StationLinks::freeSlots(kit.store, 0), 0);
    }

    void stereoOnOddInputStartsAtTheEvenOne()
    {
        OfflineStoreKit kit(true);
        const qint64 ear = kit.addDevice("SEK", "Ear");
        // The source is set on the odd input that is asked for. The routing has to carry it to
        // input 4 as well, so that both sides of the pair take the same source.
        kit.put(path(kInputs, 5), "inputSource", "Madi1");
        kit.mark();
        QCoro::waitFor(TestStore::writes(kit.store).inEar().routeInputToDevice(5, ear, 7));
        QVERIFY2(!StationNotices::lastError(kit.store),
                 qPrintable(StationNotices::lastError(kit.store).value_or("")));
        const QStringList writes = kit.writes();
        // Input 5 is moved down to the even start of its pair, so the link is written to input 4.
        // The first two writes and the last are fixed here; what comes between them is left open.
        QCOMPARE(writes.mid(0, 2), (QStringList{"POST /api/audio/links", "PUT " + path(kInputs, 4)}));
        QCOMPARE(kit.bodies().at(1), parsed(R"({"iemAudiolinkId":0,"inputId":4})"));
        // The device is attached last, once the inputs feed the link.
        QCOMPARE(writes.last(), "PUT " + path(kPaired, ear));
        QCOMPARE(StationLookups::device(kit.store, ear)->iemLink(), 0);
        QCOMPARE(kit.member(path(kLinks, 0), "modeId"), JSONValue(7));
        for (const qint64 input : {4, 5}) {
            // Input 5 has the link in the mirror too, although the body above names input 4 alone.
            QCOMPARE(kit.member(path(kInputs, input), "iemAudiolinkId"), JSONValue(0));
            QCOMPARE(kit.member(path(kInputs, input), "inputSource"), JSONValue("Madi1"));
        }
    }

    void joiningTheLinkAnInputFeeds_data()
    {
        // In each row C leaves link 1 on input 8 for link 0, which input 2 already feeds to A and
        // B. The rows differ in the mode asked for and in whether link 1 still has another
        // listener.
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("oldLinkShared");
        QTest::addColumn<QStringList>("writes");
        // No link is created, as C can join the existing one. Input 8 then has no listener left,
        // so it is detached and link 1 is deleted.
        QTest::newRow("same mode, old link alone")
            << 4 << false
            << QStringList{"PUT /api/mts/paired/all/3", "PUT /api/audio/inputs/8",
                           "DELETE /api/audio/links/1"};
        // Joining in another mode changes link 0 itself, and does so before C is attached. A and B
        // hear the new mode too.
        QTest::newRow("other mode, old link alone")
            << 3 << false
            << QStringList{"PUT /api/audio/links/0", "PUT /api/mts/paired/all/3", "PUT /api/audio/inputs/8",
                           "DELETE /api/audio/links/1"};
        // D still listens to link 1, so C's own write is all that is needed.
        QTest::newRow("old link shared") << 4 << true << QStringList{"PUT /api/mts/paired/all/3"};
        // Asking for stereo does not convert a link that others already hear in mono. C joins it
        // as it is, and the mode is not written.
        QTest::newRow("stereo asked of a mono link") << 7 << true << QStringList{"PUT /api/mts/paired/all/3"};
    }
    void joiningTheLinkAnInputFeeds()
    {
        QFETCH(int, mode);
        QFETCH(bool, oldLinkShared);
        QFETCH(QStringList, writes);
        OfflineStoreKit kit;
        const qint64 a = kit.addDevice("SEK", "A");
        const qint64 b = kit.addDevice("SEK", "B");
        const qint64 c = kit.addDevice("SEK", "C");
        QCoro::waitFor(TestStore::writes(kit.store).inEar().routeInputToDevice(2, a, 4)); // link 0
        // B joins the link made for A, so input 2 has two listeners on link 0 and the next new
        // link gets id 1.
        QCoro::waitFor(TestStore::writes(kit.store).inEar().routeInputToDevice(2, b, 4));
        QCoro::waitFor(TestStore::writes(kit.store).inEar().routeInputToDevice(8, c, 4)); // link 1
        if (oldLinkShared)
            QCoro::waitFor(
                TestStore::writes(kit.store).inEar().routeInputToDevice(8, kit.addDevice("SEK", "D"), 4));
        kit.mark();
        QCoro::waitFor(TestStore::writes(kit.store).inEar().routeInputToDevice(2, c, mode));
        QVERIFY(!StationNotices::lastError(kit.store));
        QCOMPARE(kit.writes(), writes);
        QCOMPARE(StationLookups::device(kit.store, c)->iemLink(), 0);
        QCOMPARE(StationLookups::audioLink(kit.store, 1).has_value(), oldLinkShared);
        QCOMPARE(kit.member(path(kLinks, 0), "modeId"),
                 JSONValue(mode == 7 ? 4 : mode)); // a mono link stays mono
        // A, B and C: the two earlier listeners were not dropped when C joined.
        QCOMPARE(StationLinks::devicesOnInput(kit.store, *StationLookups::audioInput(kit.store, 2)).size(),
                 3);
    }

    // The device left its old link for a new one that could not be made.
    void oldInEarRoutingIsPutBack_data()
    {
        // The times column says how often the station refuses the request: 1 lets a later attempt
        // through, −1 refuses each one.
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("failing");
        QTest::addColumn<int>("times");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("restored");
        const QString post = "POST /api/audio/links → HTTP 409 (conflict with device state)\nno room\n";
        // The refusal of the new link uses up the single failure, so creating the old link again
        // succeeds.
        QTest::newRow("link refused once") << QByteArray("POST") << "/api/audio/links" << 1
                                           << post + "The previous IEM routing was restored." << true;
        // The same request is needed to restore the old link, so it fails as well and the device
        // is left without one. The second line of the error then tells the user to choose again.
        QTest::newRow("link refused always")
            << QByteArray("POST") << "/api/audio/links" << -1
            << post + "Could not restore the previous IEM routing – choose the input again." << false;
        // Input 6 goes on refusing, but the old routing used input 2, so it can be restored.
        QTest::newRow("input write refused") << QByteArray("PUT") << "/api/audio/inputs/6" << -1
                                             << "PUT /api/audio/inputs/6 → HTTP 409 (conflict with device "
                                                "state)\nno room\nThe previous IEM routing was restored."
                                             << true;
    }
    void oldInEarRoutingIsPutBack()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, failing);
        QFETCH(int, times);
        QFETCH(QString, error);
        QFETCH(bool, restored);
        auto offline = OfflineStation::create("T", "purple", false, false);
        const auto handle = [&](const char* m, const QString& p, const JSONValue& body) {
            QVERIFY(offline->handle(m, p, body).response.ok());
        };
        // The old routing is built piece by piece: device 1, link 0 in mode 3, then the input and
        // the device that refer to that link. The link must exist before anything can point to it.
        handle("POST", "/api/mts/paired/all", parsed(R"({"type":"SEK","name":"Ear"})"));
        handle("POST", "/api/audio/links", parsed(R"({"modeId":3,"rfChannelId":0})"));
        handle("PUT", path(kInputs, 2), parsed(R"({"iemAudiolinkId":0})"));
        handle("PUT", path(kPaired, 1), parsed(R"({"iemAudiolinkId":0})"));
        FaultyOfflineStation station(*m_fake, offline);
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        connectTo(store);
        station.clearRecords();
        station.fail(method, failing, 409, "no room", times);
        QCoro::waitFor(TestStore::writes(store).inEar().routeInputToDevice(6, 1, 4));
        QCOMPARE(StationNotices::lastError(store), error);
        // The old routing is taken apart completely before the first request for the new one. By
        // the time the failure comes there is nothing to fall back on, so restoring means creating
        // the link anew.
        QCOMPARE(
            station.writeLines().mid(0, 3),
            (QStringList{"PUT " + path(kPaired, 1), "PUT " + path(kInputs, 2), "DELETE " + path(kLinks, 0)}));
        const std::optional<qint64> link = StationLookups::device(store, 1)->iemLink();
        QCOMPARE(link.has_value(), restored);
        // The restored link is checked by its input and its mode 3, not by a fixed id, because it
        // is a newly created link.
        if (restored) {
            QCOMPARE(StationLinks::inputLink(*StationLookups::audioInput(store, 2)), link);
            QCOMPARE(StationLookups::audioLink(store, *link)->json["modeId"]->intValue(), 3);
        }
        // Whichever step failed, the input that was asked for must not keep a link.
        QVERIFY(!StationLinks::inputLink(*StationLookups::audioInput(store, 6)));
    }

    // ---- stereo in-ear ------------------------------------------------------------------

    void makeStereoIEMPicksThePair_data()
    {
        // A pair starts at an even input, so an odd choice could mean the pair on either side.
        // What the device hears now settles it; −1 stands for hearing nothing.
        QTest::addColumn<int>("heard");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<int>("left");
        // Input 3 lies between the pairs 2–3 and 4–5. Hearing input 4 picks 4–5; hearing input 2,
        // or nothing, picks 2–3. An even choice such as 6 is already a start.
        QTest::newRow("L 3, hearing input 4") << 4 << 3 << 4;
        QTest::newRow("L 3, hearing input 2") << 2 << 3 << 2;
        QTest::newRow("L 3, hearing nothing") << -1 << 3 << 2;
        QTest::newRow("L 6, hearing input 6") << 6 << 6 << 6;
    }
    void makeStereoIEMPicksThePair()
    {
        QFETCH(int, heard);
        QFETCH(int, chosen);
        QFETCH(int, left);
        OfflineStoreKit kit(true);
        const qint64 ear = kit.addDevice("SEK", "Ear");
        if (heard >= 0) {
            // Marks the heard input with its own source, so the checks at the end can tell whether
            // stereo took it over for both sides. With nothing heard, both are expected on AoIp.
            kit.put(path(kInputs, heard), "inputSource", "Madi1");
            QCoro::waitFor(TestStore::writes(kit.store).inEar().routeInputToDevice(heard, ear, 4));
        }
        QCoro::waitFor(TestStore::writes(kit.store).inEar().makeStereoIEM(ear, chosen, 7));
        QVERIFY2(!StationNotices::lastError(kit.store),
                 qPrintable(StationNotices::lastError(kit.store).value_or("")));
        // Looked up after the change, since making stereo may have replaced the mono link with a
        // new one.
        const std::optional<qint64> link = StationLookups::device(kit.store, ear)->iemLink();
        QVERIFY(link);
        QCOMPARE(kit.member(path(kLinks, *link), "modeId"), JSONValue(7));
        QCOMPARE(StationLinks::inputLink(*StationLookups::audioInput(kit.store, left)), link);
        QCOMPARE(StationLinks::inputLink(*StationLookups::audioInput(kit.store, left + 1)), link);
        QCOMPARE(StationLookups::iemInputs(kit.store, *StationLookups::device(kit.store, ear)).size(), 2);
        const JSONValue source(heard >= 0 ? "Madi1" : "AoIp");
        QCOMPARE(kit.member(path(kInputs, left), "inputSource"), source);
        QCOMPARE(kit.member(path(kInputs, left + 1), "inputSource"), source);
    }

    void makeStereoIEMRefusals_data()
    {
        // The first three rows fail on the mode or the device type alone. The last needs an
        // occupied input, which the test body sets up.
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("text");
        QTest::newRow("mono mode") << "SEK" << 4 << "The selected mode is not stereo.";
        // A mode that is not known gets the same text as a known mono mode.
        QTest::newRow("unknown mode") << "SEK" << 77 << "The selected mode is not stereo.";
        QTest::newRow("SKM") << "SKM" << 7 << "IEM can only be routed to a SEK.";
        // The chosen input 0 gives the pair 0 and 1. Other is on input 1, shown as IN 2, so the
        // chosen input is free but its partner is not.
        QTest::newRow("odd pair start taken")
            << "SEK" << 7 << "Stereo link not created: IN 2 is already used by Other";
    }
    void makeStereoIEMRefusals()
    {
        QFETCH(QString, type);
        QFETCH(int, mode);
        QFETCH(QString, text);
        OfflineStoreKit kit;
        const qint64 ear = kit.addDevice(type, "Ear");
        // Recognised by its row name, as the table has no column for this setup. It must run
        // before mark(), or its writes would be counted as part of the refused call.
        if (QByteArray(QTest::currentDataTag()) == "odd pair start taken")
            QCoro::waitFor(
                TestStore::writes(kit.store).inEar().routeInputToDevice(1, kit.addDevice("SEK", "Other"), 4));
        kit.mark();
        QCoro::waitFor(TestStore::writes(kit.store).inEar().makeStereoIEM(ear, 0, mode));
        QCOMPARE(kit.writes(), QStringList{});
        QCOMPARE(StationNotices::lastError(kit.store), text);
    }

    void makeStereoIEMFallsBackToMono_data()
    {
        // As in oldInEarRoutingIsPutBack, 1 refuses the first attempt and −1 refuses all of them.
        // Stereo needs a new link, and so does going back to mono.
        QTest::addColumn<int>("times");
        QTest::addColumn<QString>("error");
        QTest::newRow("mono put back") << 1 << "Stereo stayed mono: no room";
        QTest::newRow("mono lost")
            << -1 << "Stereo stayed mono: no room\nCould not restore the mono IEM – choose the input again.";
    }
    void makeStereoIEMFallsBackToMono()
    {
        QFETCH(int, times);
        QFETCH(QString, error);
        auto offline = OfflineStation::create("T", "purple", false, false);
        const auto handle = [&](const char* m, const QString& p, const JSONValue& body) {
            QVERIFY(offline->handle(m, p, body).response.ok());
        };
        // Leaves device 1 hearing input 6 in mode 3, the mono state the fallback has to return to.
        handle("POST", "/api/mts/paired/all", parsed(R"({"type":"SEK","name":"Ear"})"));
        handle("POST", "/api/audio/links", parsed(R"({"modeId":3,"rfChannelId":0})"));
        handle("PUT", path(kInputs, 6), parsed(R"({"iemAudiolinkId":0})"));
        handle("PUT", path(kPaired, 1), parsed(R"({"iemAudiolinkId":0})"));
        FaultyOfflineStation station(*m_fake, offline);
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        connectTo(store);
        station.fail("POST", "/api/audio/links", 409, "no room", times);
        QCoro::waitFor(TestStore::writes(store).inEar().makeStereoIEM(1, 6, 7));
        QCOMPARE(StationNotices::lastError(store), error);
        const std::optional<qint64> link = StationLookups::device(store, 1)->iemLink();
        // One refusal is spent on the stereo link, so mono comes back. With each attempt refused
        // the device ends without a link, and the error's second line says so.
        QCOMPARE(link.has_value(), times > 0);
        if (link) {
            QCOMPARE(StationLinks::inputLink(*StationLookups::audioInput(store, 6)), link);
            // Mode 3 shows that the earlier mono mode was remembered and used again, not one
            // derived from the stereo mode asked for.
            QCOMPARE(StationLookups::audioLink(store, *link)->json["modeId"]->intValue(), 3);
        }
    }
};

// Provides a core application without a GUI, which is enough for the sockets and coroutines used
// here. The moc include below is needed because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestStoreRouting)
#include "tst_storerouting.moc"
