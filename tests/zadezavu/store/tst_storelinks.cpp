// Device, input and output writes, the link and port lookups, and the link
// lifecycle of the store: on an offline store, and on the loopback station
// where an answer has to fail on purpose.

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
#include "zadezavu/rules/RoutingRecords.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationLinks.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationPreferences.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/LinkRouting.h"
#include "zadezavu/store/operations/PreferenceWrites.h"

#include <QCoroTask>
#include <QSignalSpy>
#include <QTest>

using namespace StoreTestData;

namespace {

// Takes any list whose items have an id and keeps its order, so a compare with it checks the
// sorting of a lookup as well as its content.
QList<qint64> ids(const auto& list)
{
    QList<qint64> result;
    for (const auto& item : list)
        result << item.id;
    return result;
}

} // namespace

class TestStoreLinks : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;
    std::unique_ptr<FakeStation> m_fake;

    /// A store connected to the loopback station, live updates off.
    void connectTo(StationRead& store)
    {
        // waitFor() returns however the attempt ended, so the state is checked next. A failed
        // QCOMPARE leaves this helper alone, and the calling test goes on.
        QCoro::waitFor(TestStore::connection(store).connect(m_fake->host(), QStringLiteral("pw"), false));
        QCOMPARE(TestStore::connection(store).state().kind(), StationState::ConnectionState::connected);
        QVERIFY(!StationNotices::liveUpdates(store));
    }
    /// A mirror filled by hand, for the lookups.
    static void fill(StationRead& store)
    {
        // The link ids come in several forms, and the lookups have to read them alike: "7" as text
        // is 7, 3.4 rounds to 3, 7.5 rounds to 8, and -1 means no link.
        TestStore::ingest(store, "/api/mts/paired/all", parsed(R"([
            {"mtUid":1,"serial":"A1","type":"SKM","micAudiolinkId":"7"},
            {"mtUid":2,"serial":"A2","type":"SEK","micAudiolinkId":-1,"iemAudiolinkId":3},
            {"mtUid":3,"serial":"A3","type":"SEK","iemAudiolinkId":3.4},
            {"mtUid":4,"serial":"A4","type":"SKM","micAudiolinkId":7.5}])"));
        // Outputs 0 and 2 belong to link 7, as 7.4 rounds down, and output 3 belongs to link 8.
        // Output 1 carries -1, as does device 2, and the two must not be matched through it.
        TestStore::ingest(store, "/api/audio/outputs", parsed(R"([
            {"outputId":0,"micAudiolinkId":7},{"outputId":1,"micAudiolinkId":-1},
            {"outputId":2,"micAudiolinkId":7.4},{"outputId":3,"micAudiolinkId":8}])"));
        // Listed as 5, 2, 9, so a result in ascending order comes from the lookup and not from the
        // order of the records.
        TestStore::ingest(store, "/api/audio/inputs", parsed(R"([
            {"inputId":5,"iemAudiolinkId":3},{"inputId":2,"iemAudiolinkId":"3"},{"inputId":9,"iemAudiolinkId":4}])"));
        TestStore::ingest(store, "/api/audio/links", parsed(R"([
            {"audiolinkId":3,"rfChannelId":0,"modeId":4},{"audiolinkId":4,"rfChannelId":0,"modeId":999},
            {"audiolinkId":7,"rfChannelId":1,"modeId":2},{"audiolinkId":8,"rfChannelId":1,"modeId":11}])"));
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        m_fake = std::make_unique<FakeStation>();
        QVERIFY(m_fake->listen());
    }
    void cleanup()
    {
        m_fake.reset();
        m_env.reset();
    }

    // ---- writes ----------------------------------------------------------------------

    void deviceWriteStatus_data()
    {
        // Success is the range from 200 to 299. The rows stand at its upper edge, and 304 counts
        // as a failure like any other status outside it.
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("ok");
        QTest::newRow("200") << 200 << true;
        QTest::newRow("299") << 299 << true;
        QTest::newRow("300") << 300 << false;
        QTest::newRow("304") << 304 << false;
        QTest::newRow("403") << 403 << false;
        QTest::newRow("409") << 409 << false;
    }
    void deviceWriteStatus()
    {
        QFETCH(int, status);
        QFETCH(bool, ok);
        QByteArray sent;
        // The live stream is refused, so the store connects without live updates, which
        // connectTo() checks.
        m_fake->setFault(FakeStation::Fault::Unavailable, FakeStation::kStreamPath);
        m_fake->setHandler([&](const FakeStation::Request& r) -> std::optional<FakeStation::Response> {
            if (r.path == "/api/ssc/version")
                return FakeStation::Response::json(200, R"({"schema":"3.1"})");
            if (r.method == "PUT" && r.path == "/api/mts/paired/all/12") {
                // Keeps the body for the compare below. The row's status answers this one request,
                // so the connection itself is not disturbed.
                sent = r.body;
                return FakeStation::Response{status, {}, "no"};
            }
            return r.method == "GET" ? FakeStation::Response::json(404, "{}")
                                     : FakeStation::Response::empty(200);
        });
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        connectTo(store);
        // A record without "type", and a caller map naming another device.
        const MobileDevice device{12, parsed(R"({"serial":"X1"})")};
        const JSONValue::Object fields{{"name", JSONValue("Vox")}, {"mtUid", JSONValue(99)}};
        QCOMPARE(QCoro::waitFor(TestStore::writes(store).setDevice(device, fields)).has_value(), ok);
        // The id comes from the device and replaces the caller's 99, so body and path name the
        // same device. A record without a type is sent with "?".
        QCOMPARE(*JSONValue::parse(sent), parsed(R"({"mtUid":12,"type":"?","name":"Vox"})"));
        // The identity was added to a copy: the caller's map still holds its own 99 and can be
        // used again.
        QCOMPARE(fields.value("mtUid"), JSONValue(99));
        // The error names the method, path and status on a failure. On success value_or() stands
        // in for the missing text and nothing is found.
        QCOMPARE(StationNotices::lastError(store).value_or("").contains("PUT /api/mts/paired/all/12 → HTTP"),
                 !ok);
        // A 403 is the one status here that is remembered as forbidden; a 409 fails the write
        // without setting the mark.
        QCOMPARE(TestStore::connection(store).forbiddenSeen(), status == 403);
    }

    void writesWithoutAnswerFail()
    {
        TestStore neverHolder;
        StationRead& never = *neverHolder; // never connected: nothing can be sent
        // With no station to ask, the write has to come back as failed rather than keep its caller
        // waiting.
        QVERIFY(!QCoro::waitFor(TestStore::writes(never).setDevice(MobileDevice{1, JSONValue()}, {})));
        QVERIFY(!QCoro::waitFor(TestStore::writes(never).setInput(1, {})));

        OfflineStoreKit kit;
        QVERIFY(
            !QCoro::waitFor(TestStore::writes(kit.store).setOutput(77, {{"name", JSONValue("x")}}))); // 404
        // The text opens with the request and its status, which is the part that shortReason()
        // cuts off.
        QVERIFY(StationNotices::lastError(kit.store)->startsWith("PUT /api/audio/outputs/77 → HTTP 404"));
    }

    void identityKeysOnOffline()
    {
        OfflineStoreKit kit;
        const qint64 mic = kit.addDevice("SKM", "Vox");
        kit.mark();
        // The caller's outputId of 9 gives way to the 3 of the call, in the path and in the body.
        QVERIFY(QCoro::waitFor(TestStore::writes(kit.store).setOutput(
            3, {{"outputId", JSONValue(9)}, {"name", JSONValue("FOH")}})));
        // Empty fields still make a body, with the identity as its only member.
        QVERIFY(QCoro::waitFor(TestStore::writes(kit.store).setInput(7, {})));
        QVERIFY(QCoro::waitFor(
            TestStore::writes(kit.store).setDevice(*StationLookups::device(kit.store, mic), {})));
        QCOMPARE(kit.writes(), (QStringList{"PUT /api/audio/outputs/3", "PUT /api/audio/inputs/7",
                                            "PUT /api/mts/paired/all/" + QString::number(mic)}));
        QCOMPARE(kit.bodies(),
                 (QList<JSONValue>{parsed(R"({"name":"FOH","outputId":3})"), parsed(R"({"inputId":7})"),
                                   JSONValue::object({{"mtUid", mic}, {"type", "SKM"}})}));
        // The name is found on output 3, the one the call named, and not on the 9 among the
        // fields.
        QCOMPARE(kit.member(path(kOutputs, 3), "name"), JSONValue("FOH"));
    }

    // ---- lookups ---------------------------------------------------------------------

    void lookupsMatchLinkReferences()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        fill(store);
        const MobileDevice one = *StationLookups::device(store, 1);
        const MobileDevice two = *StationLookups::device(store, 2);
        QCOMPARE(ids(StationLookups::outputs(store, one)), (QList<qint64>{0, 2})); // "7" and 7.4 name link 7
        // Device 2 has a mic link of -1 and so has output 1. Comparing the raw numbers would pair
        // them, so a negative id has to count as no link.
        QCOMPARE(ids(StationLookups::outputs(store, two)),
                 QList<qint64>{}); // -1 matches nothing, not even -1
        QCOMPARE(ids(StationLinks::devicesOnOutput(store, *StationLookups::audioOutput(store, 3))),
                 QList<qint64>{4}); // 7.5 is 8
        QCOMPARE(ids(StationLinks::devicesOnOutput(store, *StationLookups::audioOutput(store, 1))),
                 QList<qint64>{});
        // Input 5 names link 3 as a number and input 2 as text. Both match and come in ascending
        // id order.
        QCOMPARE(ids(StationLookups::iemInputs(store, two)), (QList<qint64>{2, 5}));
        // With several inputs on the link, input() gives the first of the sorted list, here 2 out
        // of 2 and 5.
        QCOMPARE(StationLookups::input(store, two)->id, 2);
        QVERIFY(!StationLookups::input(store, one));
        // Device 3 names the link as 3.4 and is still found on it.
        QCOMPARE(ids(StationLinks::devicesOnInput(store, *StationLookups::audioInput(store, 5))),
                 (QList<qint64>{2, 3}));
        QVERIFY(!StationLookups::audioLink(store, 99));
        QCOMPARE(StationLookups::audioLink(store, 7)->json["modeId"]->intValue(), 2);
        QVERIFY(!StationLookups::device(store, 99));

        QVERIFY(!StationLinks::releasableIEMLink(store, two)); // device 3 hears link 3 too
        QCOMPARE(ids(StationLinks::devicesOnIEMLink(store, 3)), (QList<qint64>{2, 3}));
        // The arguments are the link, the member that names it and the device to leave out.
        // Devices 2 and 3 are on link 3, so leaving out 2 gives one.
        QCOMPARE(StationLookups::routingRecords(store).otherDevicesOn(3, "iemAudiolinkId", 2).size(), 1);
        TestStore::ingest(store, "/api/mts/paired/all/3",
                          parsed(R"({"mtUid":3,"serial":"A3","type":"SEK","iemAudiolinkId":-1})"));
        // With device 3 gone from the link, device 2 is its last listener and the link may be
        // released.
        QCOMPARE(StationLinks::releasableIEMLink(store, two), 3);
        // The devices are grouped by link once: a changed device is grouped again.
        QCOMPARE(ids(StationLinks::devicesOnIEMLink(store, 3)), QList<qint64>{2});
        QCOMPARE(StationLookups::routingRecords(store).otherDevicesOn(3, "iemAudiolinkId", 2), QStringList{});
        // Device 1 names no IEM link, so there is nothing to release, which is a different case
        // from a link still shared.
        QVERIFY(!StationLinks::releasableIEMLink(store, one));
        // The outputs are grouped by link once: a changed output is grouped again.
        TestStore::ingest(store, "/api/audio/outputs/2",
                          JSONValue::object({{"outputId", 2}, {"micAudiolinkId", 8}}));
        // Output 2 went from 7.4 to 8, so link 7 keeps output 0 alone.
        QCOMPARE(ids(StationLookups::outputs(store, one)), QList<qint64>{0});
        // routingRecords() answers the same question by its own path. Both have to follow the
        // change, or views and routing would disagree about what is connected.
        QCOMPARE(ids(StationLookups::routingRecords(store).outputsFor(one)), QList<qint64>{0});
        TestStore::ingest(store, "/api/audio/inputs/2",
                          JSONValue::object({{"inputId", 2}, {"iemAudiolinkId", 4}}));
        // Input 2 moved to link 4, which leaves input 5 on link 3.
        QCOMPARE(ids(StationLookups::iemInputs(store, two)), QList<qint64>{5});
        QCOMPARE(ids(StationLookups::routingRecords(store).iemInputs(two)), QList<qint64>{5});
    }

    void portsAndUsedSlots()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        fill(store);
        // Port names count from 1 and ids from 0: outputs 0 and 2 become Output 1 and Output 3.
        QCOMPARE(StationLinks::ports(store, 7), (QStringList{"Output 1", "Output 3"}));
        QCOMPARE(StationLinks::ports(store, 3), (QStringList{"Input 3", "Input 6"}));
        QCOMPARE(StationLinks::ports(store, 5), QStringList{});
        // The language is looked up when the text is made, so the next call already answers in the
        // new one.
        UserDefaults::standard().set("language", "et");
        QCOMPARE(StationLinks::ports(store, 7), (QStringList{"Väljund 1", "Väljund 3"}));
        // Channel 0 has links 3 and 4. Mode 4 takes 8 slots and the unknown mode 999 takes none,
        // so the sum is 8.
        QCOMPARE(StationLookups::usedSlots(store, 0), 8); // mode 999 counts nothing
        QCOMPARE(StationLookups::usedSlots(store, 1), 17);
        QCOMPARE(StationLookups::usedSlots(store, 5), 0);
    }

    // A channel has 128 slots. Mode 5 takes 16 and mode 9 takes 32, so 128 - 16 - 32 leaves 80,
    // and leaving out the second link gives 112. The third link is on channel 0 and does not count
    // for channel 1.
    void freeSlots_data()
    {
        QTest::addColumn<QByteArray>("links");
        QTest::addColumn<int>("excluding");
        QTest::addColumn<int>("free");
        const QByteArray two =
            R"([{"audiolinkId":0,"rfChannelId":1,"modeId":5},{"audiolinkId":1,"rfChannelId":1,"modeId":9},
                                   {"audiolinkId":2,"rfChannelId":0,"modeId":9}])";
        QTest::newRow("16 and 32 used") << two << -1 << 80;
        QTest::newRow("the 32-slot link not counted") << two << 1 << 112;
        QTest::newRow("no links") << QByteArray("[]") << -1 << 128;
        // Five links of 32 slots ask for 160 of 128. The answer stops at 0 and does not become
        // -32.
        QTest::newRow("over full") << QByteArray(R"([{"audiolinkId":0,"rfChannelId":1,"modeId":9},
            {"audiolinkId":1,"rfChannelId":1,"modeId":9},{"audiolinkId":2,"rfChannelId":1,"modeId":9},
            {"audiolinkId":3,"rfChannelId":1,"modeId":9},{"audiolinkId":4,"rfChannelId":1,"modeId":9}])")
                                   << -1 << 0;
    }
    void freeSlots()
    {
        QFETCH(QByteArray, links);
        QFETCH(int, excluding);
        QFETCH(int, free);
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        TestStore::ingest(store, "/api/audio/links", *JSONValue::parse(links));
        // The column holds a plain int, so a negative number stands for no exclusion. 0 cannot,
        // because it is a valid link id.
        const std::optional<qint64> skip = excluding < 0 ? std::nullopt : std::optional<qint64>(excluding);
        QCOMPARE(StationLinks::freeSlots(store, 1, skip), free);
    }

    void texts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("capacity");
        QTest::addColumn<QString>("reason");
        // The request line as it stands at the head of an error text. Its line break parts it from
        // the station's own words.
        const QString failure = "PUT /api/audio/inputs/4 → HTTP 409 (conflict with device state)\n";
        QTest::newRow("en short body") << "en" << failure + "  IN 5 is busy \n"
                                       << "No room on RF2: needs 12, 10 free"
                                       << "IN 5 is busy";
        // The capacity text is translated, but the station's words are passed on as they came.
        QTest::newRow("et short body") << "et" << failure + "IN 5 is busy"
                                       << "RF2 mahtu pole: vaja 12, vaba 10"
                                       << "IN 5 is busy";
        // A body in JSON tells a user little by itself, so the whole message is kept, request line
        // included.
        QTest::newRow("json body") << "en" << failure + R"({"error":1})"
                                   << "No room on RF2: needs 12, 10 free" << failure + R"({"error":1})";
        QTest::newRow("array body") << "en" << failure + "[1]"
                                    << "No room on RF2: needs 12, 10 free" << failure + "[1]";
        // At 241 characters the body is too long to be shown as a short reason, and the message
        // stays whole.
        QTest::newRow("long body") << "en" << failure + QString(241, u'x')
                                   << "No room on RF2: needs 12, 10 free" << failure + QString(241, u'x');
        // Without a line break there is no body to single out. The request line itself is the
        // reason, trimmed at both ends.
        QTest::newRow("no line break") << "en"
                                       << " PUT /x → HTTP 500 "
                                       << "No room on RF2: needs 12, 10 free"
                                       << "PUT /x → HTTP 500";
        // The text does not open with a request line, so its first line is part of the reason.
        // Trimming takes the outer blanks and keeps the break inside.
        QTest::newRow("plain text") << "en"
                                    << "\n Device gone.\nagain "
                                    << "No room on RF2: needs 12, 10 free"
                                    << "Device gone.\nagain";
        QTest::newRow("blank") << "en"
                               << " \n "
                               << "No room on RF2: needs 12, 10 free" << QString();
    }
    void texts()
    {
        QFETCH(QString, language);
        QFETCH(QString, message);
        QFETCH(QString, capacity);
        QFETCH(QString, reason);
        UserDefaults::standard().set("language", language);
        QCOMPARE(StationLinks::capacityText(1, 12, 10), capacity);
        // value_or() makes a missing reason and an empty one look alike, so the blank row accepts
        // either.
        QCOMPARE(StationLinks::shortReason(message).value_or(QString()), reason);
        QVERIFY(!StationLinks::shortReason(std::nullopt));
    }

    // ---- link lifecycle ----------------------------------------------------------------

    void createLinkOffline()
    {
        OfflineStoreKit kit;
        kit.mark();
        const LinkRouting::LinkOutcome id =
            QCoro::waitFor(TestStore::writes(kit.store).links().createLink(4, 1));
        // The first link gets id 0. A caller has to ask whether the outcome holds a value, since a
        // test for a non-zero id would take this success for a failure.
        QCOMPARE(id.value_or(-1), 0);
        QCOMPARE(kit.writes(), QStringList{"POST /api/audio/links"});
        // The body names the mode and the channel alone: the id is the station's to give.
        QCOMPARE(kit.bodies(), QList<JSONValue>{parsed(R"({"modeId":4,"rfChannelId":1})")});
        QCOMPARE(kit.member(path(kLinks, 0), "rfChannelId"), JSONValue(1));
        QVERIFY(!StationNotices::lastError(kit.store));

        // 16 free slots left on channel 1, a 32-slot mode is refused.
        for (int i = 0; i < 14; ++i)
            kit.addLink(4, 1);
        kit.mark();
        QVERIFY(!QCoro::waitFor(TestStore::writes(kit.store).links().createLink(9, 1)));
        // Fifteen links of mode 4 at 8 slots each use 120 of 128, so 8 are free where mode 9 needs
        // 32. Channel 1 is shown as RF2.
        QVERIFY(StationNotices::lastError(kit.store)->contains("No room on RF2: needs 32, 8 free"));
    }

    void createLinkWithoutIdOnStation()
    {
        FaultyOfflineStation station(*m_fake, OfflineStation::create("T", "purple", false, false));
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        connectTo(store);
        station.clearRecords();
        // The status says created but the body is empty. The link may exist, yet without its id
        // the store cannot use it, so the call has to fail.
        station.fail("POST", "/api/audio/links", 201, {}, 1);
        QVERIFY(!QCoro::waitFor(TestStore::writes(store).links().createLink(4, 0)));
        QCOMPARE(StationNotices::lastError(store),
                 "The base station created the link but did not return its ID.");
        // send() re-reads what it wrote, then the links are read once more.
        QCOMPARE(station.requestLines(),
                 (QStringList{"POST /api/audio/links", "GET /api/audio/links", "GET /api/audio/links"}));

        UserDefaults::standard().set("language", "et");
        station.clearRecords();
        // Here the body is valid JSON but holds no id, which is treated just like the empty one.
        station.fail("POST", "/api/audio/links", 200, "{}", 1);
        QVERIFY(!QCoro::waitFor(TestStore::writes(store).links().createLink(4, 0)));
        QCOMPARE(StationNotices::lastError(store), "Baasjaam lõi lingi, kuid ei tagastanud selle ID-d.");

        // A refusal re-reads nothing; a numeric body is an id.
        station.clearRecords();
        station.fail("POST", "/api/audio/links", 409, "full", 1);
        QVERIFY(!QCoro::waitFor(TestStore::writes(store).links().createLink(4, 0)));
        QCOMPARE(station.requestLines(), QStringList{"POST /api/audio/links"});
        station.fail("POST", "/api/audio/links", 201, "5", 1);
        // The records were not cleared for this call, since the outcome is all that is checked.
        QCOMPARE(QCoro::waitFor(TestStore::writes(store).links().createLink(4, 0)).value_or(-1), 5);
    }

    // The link starts in mode 4. Asking for the mode it already has sends nothing, and a step from
    // mono to stereo is stopped in the store. An unknown mode is left to the station to judge, so
    // the store sends it and the link keeps mode 4.
    void setLinkMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<int>("after");
        QTest::newRow("same mode") << 4 << false << 4;
        QTest::newRow("mono to stereo") << 7 << false << 4;
        QTest::newRow("mono to mono") << 3 << true << 3;
        QTest::newRow("unknown mode") << 555 << true << 4; // sent, the station refuses it
    }
    void setLinkMode()
    {
        QFETCH(int, mode);
        QFETCH(bool, sent);
        QFETCH(int, after);
        OfflineStoreKit kit;
        const qint64 link = kit.addLink(4);
        kit.mark();
        QCoro::waitFor(TestStore::writes(kit.store).links().setLinkMode(link, mode));
        QCOMPARE(kit.writes(), sent ? QStringList{"PUT " + path(kLinks, link)} : QStringList{});
        // The link is named in the body as well as in the path.
        if (sent)
            QCOMPARE(kit.bodies().first(), JSONValue::object({{"audiolinkId", link}, {"modeId", mode}}));
        QCOMPARE(kit.member(path(kLinks, link), "modeId"), JSONValue(after));
    }

    void resyncReadsRoutingWhenNotLive()
    {
        FaultyOfflineStation station(*m_fake, OfflineStation::create("T", "purple", false, false));
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        connectTo(store);
        station.clearRecords();
        QCoro::waitFor(TestStore::writes(store).links().resync());
        // The compare fixes the four reads and their order: the ports first, then the links and
        // last the devices.
        QCOMPARE(station.requestLines(), (QStringList{"GET /api/audio/outputs", "GET /api/audio/inputs",
                                                      "GET /api/audio/links", "GET /api/mts/paired/all"}));
    }

    // Device A uses a mic link that two outputs play and an IEM link that B hears as well.
    // Releasing A may delete the first but has to leave the second for B.
    void releaseDeviceLinksOffline()
    {
        OfflineStoreKit kit;
        const qint64 a = kit.addDevice("SEK", "A");
        const qint64 b = kit.addDevice("SEK", "B");
        const qint64 mic = kit.addLink(4);
        const qint64 iem = kit.addLink(3);
        kit.put(path(kOutputs, 0), "micAudiolinkId", mic);
        kit.put(path(kOutputs, 1), "micAudiolinkId", mic);
        kit.put(path(kPaired, a), "micAudiolinkId", mic);
        kit.put(path(kInputs, 4), "iemAudiolinkId", iem);
        kit.put(path(kPaired, a), "iemAudiolinkId", iem);
        kit.put(path(kPaired, b), "iemAudiolinkId", iem);

        kit.mark();
        QCoro::waitFor(TestStore::writes(kit.store).links().releaseMicLink(mic)); // outputs still play it
        // releaseMicLink() checks for outputs that still name the link and, while there are some,
        // writes nothing at all.
        QCOMPARE(kit.writes(), QStringList{});

        QCoro::waitFor(
            TestStore::writes(kit.store).links().releaseDeviceLinks(*StationLookups::device(kit.store, a)));
        // The outputs and the device let go of the mic link before it is deleted, so no record is
        // left naming a link that is gone. The last write takes A off the IEM link.
        QCOMPARE(kit.writes(), (QStringList{"PUT " + path(kOutputs, 0), "PUT " + path(kOutputs, 1),
                                            "PUT " + path(kPaired, a), "DELETE " + path(kLinks, mic),
                                            "PUT " + path(kPaired, a)}));
        // A cleared reference is sent as -1, together with the id and type that each device write
        // carries.
        QCOMPARE(kit.bodies().at(4),
                 JSONValue::object({{"iemAudiolinkId", -1}, {"mtUid", a}, {"type", "SEK"}}));
        QVERIFY(!StationLookups::audioLink(kit.store, mic));
        QVERIFY(StationLookups::audioLink(kit.store, iem)); // B still listens
        QCOMPARE(kit.member(path(kInputs, 4), "iemAudiolinkId"), JSONValue(iem));
        // The stored -1 is read as no link, so callers never see the number.
        QVERIFY(!StationLookups::device(kit.store, a)->micLink());
        QVERIFY(!StationLookups::device(kit.store, a)->iemLink());

        // The last listener leaves: the input is cleared and the link goes.
        kit.mark();
        QCoro::waitFor(TestStore::writes(kit.store).links().releaseIEMLink(iem, b));
        // The listener leaves first, then the input stops feeding, and the link is deleted last,
        // when nothing names it.
        QCOMPARE(kit.writes(), (QStringList{"PUT " + path(kPaired, b), "PUT " + path(kInputs, 4),
                                            "DELETE " + path(kLinks, iem)}));
        QCOMPARE(kit.member(path(kInputs, 4), "iemAudiolinkId"), JSONValue(-1));
    }

    void releaseMicWithoutOutputs()
    {
        OfflineStoreKit kit;
        const qint64 a = kit.addDevice("SKM", "A");
        const qint64 mic = kit.addLink(4);
        kit.put(path(kPaired, a), "micAudiolinkId", mic);
        kit.mark();
        QCoro::waitFor(
            TestStore::writes(kit.store).links().releaseDeviceLinks(*StationLookups::device(kit.store, a)));
        // With no output to clear, the release starts at the device, and the link still goes last.
        QCOMPARE(kit.writes(), (QStringList{"PUT " + path(kPaired, a), "DELETE " + path(kLinks, mic)}));
        QVERIFY(kit.store.audioLinks().isEmpty());
    }

    // A failed unlinking leaves the link in place while a device still names it.
    void releaseKeepsLinksStillInUse_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("device without outputs") << "device";
        QTest::newRow("mic link of the last output") << "mic";
        QTest::newRow("iem link of the leaving device") << "iem";
    }
    void releaseKeepsLinksStillInUse()
    {
        QFETCH(QString, operation);
        auto offline = OfflineStation::create("T", "purple", false, false);
        // Fills the station directly, before a store connects, so the first read already finds
        // these records. A failed QVERIFY returns from the lambda alone and leaves the test marked
        // as failed.
        const auto handle = [&](const char* method, const QString& p, const JSONValue& body) {
            QVERIFY(offline->handle(method, p, body).response.ok());
        };
        // The new device gets id 1 and the new link id 0, which are the numbers used from here on.
        handle("POST", "/api/mts/paired/all", parsed(R"({"type":"SEK","name":"A"})"));
        handle("POST", "/api/audio/links", parsed(R"({"modeId":4,"rfChannelId":0})"));
        const QString key = operation == "iem" ? "iemAudiolinkId" : "micAudiolinkId";
        handle("PUT", path(kPaired, 1), JSONValue::object({{key, 0}}));
        if (operation == "mic")
            handle("PUT", path(kOutputs, 2), parsed(R"({"micAudiolinkId":0})"));
        if (operation == "iem")
            handle("PUT", path(kInputs, 6), parsed(R"({"iemAudiolinkId":0})"));

        // Serves the same station object that the test keeps in hand, so its own state can be
        // asked at the end and compared with the store's mirror.
        FaultyOfflineStation station(*m_fake, offline);
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        connectTo(store);
        station.clearRecords();
        // Refuses the change that would take the device off its link. Writes to outputs, inputs
        // and links still go through.
        station.fail("PUT", path(kPaired, 1), 409, "device busy");
        if (operation == "iem")
            QCoro::waitFor(TestStore::writes(store).links().releaseIEMLink(0, 1));
        else
            QCoro::waitFor(
                TestStore::writes(store).links().releaseDeviceLinks(*StationLookups::device(store, 1)));

        // The device still names link 0, so deleting it would leave that reference pointing at
        // nothing.
        QVERIFY(!station.writeLines().contains("DELETE /api/audio/links/0"));
        QVERIFY(StationLookups::audioLink(store, 0));
        // Asks the station itself as well, since the mirror could still show a link that the
        // station had dropped.
        QVERIFY(offline->linkExists(0));
        // The refusal stays as the last error: no later step of the release may cover it up.
        QVERIFY(StationNotices::lastError(store)->endsWith("device busy"));
        if (operation == "iem")
            QCOMPARE(station.writeLines(),
                     QStringList{"PUT " + path(kPaired, 1)}); // the input keeps feeding it
        // The output was cleared before the device refused. The release stops there and does not
        // put the output back.
        if (operation == "mic")
            QCOMPARE(station.writeLines(),
                     (QStringList{"PUT " + path(kOutputs, 2), "PUT " + path(kPaired, 1)}));
    }

    void plannedModes()
    {
        OfflineStoreKit kit;
        QSignalSpy changed(&kit.store, &StationRead::changed);
        TestStore::writes(kit.store).preferences().setPlannedMode(7, "S1");
        TestStore::writes(kit.store).preferences().setPlannedIEMMode(3, "S1");
        QCOMPARE(StationPreferences::plannedMode("S1"), 7);
        QCOMPARE(StationPreferences::plannedIEMMode("S1"), 3);
        QCOMPARE(UserDefaults::standard().integer("plan.mode.S1"), 7);
        // Counted without letting the event loop run: this signal is sent as each plan is set,
        // while plannedModesChanged waits for the turn.
        QCOMPARE(changed.size(), 2);
        // No mode means no plan, and the key is removed rather than set to a number that would
        // have to mean none.
        TestStore::writes(kit.store).preferences().setPlannedMode(std::nullopt, "S1");
        QVERIFY(!UserDefaults::standard().contains("plan.mode.S1"));
        QVERIFY(!StationPreferences::plannedMode("S1"));
        // A device without a serial gets no plan. Otherwise all such devices would share the bare
        // "plan.mode." key.
        TestStore::writes(kit.store).preferences().setPlannedMode(4, "");
        QVERIFY(!UserDefaults::standard().contains("plan.mode."));
        QVERIFY(!StationPreferences::plannedMode(""));
        // Written past the store, as text. The reader does not take what it finds there unchecked
        // and reports no plan.
        UserDefaults::standard().set("plan.iemMode.S2", "7");
        QVERIFY(!StationPreferences::plannedIEMMode("S2"));
    }

    void deviceOrderIsKeptWhereTheStationLives()
    {
        OfflineStoreKit kit;
        TestStore::writes(kit.store).preferences().setDeviceOrder({3, 1});
        // An offline station keeps the order in its own data and has it waiting to be saved.
        // Nothing goes to the user defaults, so the order has a single home.
        QCOMPARE(kit.station->deviceOrder(), (QList<qint64>{3, 1}));
        QVERIFY(kit.station->savePending());
        QVERIFY(!UserDefaults::standard().contains("deviceOrder." + StationIdentity::host(kit.store)));

        FaultyOfflineStation station(*m_fake, OfflineStation::create("T", "purple", false, false));
        TestStore liveHolder;
        StationRead& live = *liveHolder;
        connectTo(live);
        TestStore::writes(live).preferences().setDeviceOrder({2, 5});
        // For a connected station the order is kept on this side, under its host, with the ids as
        // qint64 in the order given.
        QCOMPARE(UserDefaults::standard().array("deviceOrder." + m_fake->host()),
                 (QVariantList{qint64(2), qint64(5)}));

        TestStore unconnectedHolder;

        StationRead& unconnected = *unconnectedHolder;
        TestStore::writes(unconnected).preferences().setDeviceOrder({9});
        // A store that was never connected still keeps the order and gives it back.
        QCOMPARE(StationPreferences::deviceOrder(unconnected), QList<qint64>{9});
    }
};

QTEST_GUILESS_MAIN(TestStoreLinks)
#include "tst_storelinks.moc"
