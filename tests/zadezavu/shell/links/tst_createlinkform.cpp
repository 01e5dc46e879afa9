// The new audio link form: what it chooses and offers from the mirror, and
// the creation run as request sequences on an offline store and on the
// loopback station where an answer has to fail or lack the new id.

#include "fakes/FakeStation.h"
#include "fakes/FaultyOfflineStation.h"
#include "platform/UserDefaults.h"
#include "support/OfflineStoreKit.h"
#include "support/OptionalMetaTypes.h"
#include "support/StoreTestData.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestStore.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/shell/links/CreateLinkForm.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationWrites.h"

#include <QCoroTask>
#include <QTest>

using namespace StoreTestData;

using Direction = CreateLinkForm::Direction;
using Step = CreateLinkForm::Step;
using Header = std::pair<QByteArray, QByteArray>;

Q_DECLARE_METATYPE(CreateLinkForm::Direction)
Q_DECLARE_METATYPE(QList<CreateLinkForm::Step>)

namespace {

const QString kNoId = QStringLiteral(
    "The link was created, but the base station returned no ID. Check the audio links list and assign it to "
    "the device manually. Note: the WebUI may delete an unassigned link after 5 s.");

} // namespace

class TestCreateLinkForm : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;
    std::unique_ptr<FakeStation> m_fake;

    /// A live store on the faulty loopback station with one SKM "Vox" (mtUid 1), live updates off.
    std::unique_ptr<FaultyOfflineStation> faultyStation(StationRead& store)
    {
        auto offline = OfflineStation::create("T", "purple", false, false);
        (void)offline->handle("POST", "/api/mts/paired/all", parsed(R"({"type":"SKM","name":"Vox"})"));
        auto station = std::make_unique<FaultyOfflineStation>(*m_fake, offline);
        QCoro::waitFor(TestStore::connection(store).connect(m_fake->host(), QStringLiteral("pw"), false));
        [&] {
            QCOMPARE(TestStore::connection(store).state().kind(), StationState::ConnectionState::connected);
        }();
        station->clearRecords();
        return station;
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

    // ---- choices ------------------------------------------------------------------------

    void opening_data()
    {
        QTest::addColumn<QByteArray>("devices");
        QTest::addColumn<std::optional<qint64>>("chosen");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("rf");
        QTest::newRow("first connected") << QByteArray(R"([
            {"mtUid":1,"serial":"A1","type":"SKM","state":"Offline","rfChannelId":1},
            {"mtUid":2,"serial":"A2","type":"SKM","state":"Connected","rfChannelId":2}])")
                                         << std::optional<qint64>(2) << R"({"modeId":4,"rfChannelId":2})"
                                         << "RF 3 (device channel)";
        QTest::newRow("syncing before connected")
            << QByteArray(R"([
            {"mtUid":1,"serial":"A1","type":"SKM","state":"Syncing","rfChannelId":1},
            {"mtUid":2,"serial":"A2","type":"SKM","state":"Connected","rfChannelId":2}])")
            << std::optional<qint64>(1) << R"({"modeId":4,"rfChannelId":1})"
            << "RF 2 (device channel)";
        QTest::newRow("none live: the first") << QByteArray(R"([
            {"mtUid":0,"serial":"0000000000","type":"SKM","state":"Connected"},
            {"mtUid":5,"serial":"A5","type":"SEK","state":"Offline","rfChannelId":1},
            {"mtUid":6,"serial":"A6","type":"SEK","state":"Updating"}])")
                                              << std::optional<qint64>(6) << R"({"modeId":4,"rfChannelId":0})"
                                              << "choose a device";
        QTest::newRow("no RF channel")
            << QByteArray(R"([{"mtUid":3,"serial":"A3","type":"SKM","state":"?"}])")
            << std::optional<qint64>(3) << R"({"modeId":4,"rfChannelId":0})"
            << "choose a device";
        QTest::newRow("no devices") << QByteArray("[]") << std::optional<qint64>()
                                    << R"({"modeId":4,"rfChannelId":0})"
                                    << "choose a device";
    }
    void opening()
    {
        QFETCH(QByteArray, devices);
        QFETCH(std::optional<qint64>, chosen);
        QFETCH(QString, body);
        QFETCH(QString, rf);
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        TestStore::ingest(store, "/api/mts/paired/all", *JSONValue::parse(devices));
        CreateLinkForm form(&TestStore::writes(store));
        form.appear();
        QCOMPARE(form.deviceId(), chosen);
        QCOMPARE(form.defaultBody(), *JSONValue::parse(body));
        QCOMPARE(*JSONValue::parse(form.customBody()), form.defaultBody());
        QVERIFY(form.customBody().contains(u'\n'));
        QCOMPARE(form.canCreate(), chosen.has_value());
        QCOMPARE(form.rfText(), rf);
    }

    void portsOffered_data()
    {
        QTest::addColumn<Direction>("direction");
        QTest::addColumn<qint64>("modeId");
        QTest::addColumn<QByteArray>("outputs");
        QTest::addColumn<QStringList>("entries");
        QStringList mono, pairs;
        for (int i = 1; i <= 32; ++i)
            mono << QString::number(i);
        for (int i = 1; i <= 31; i += 2)
            pairs << QString::number(i) + u'–' + QString::number(i + 1);
        QTest::newRow("no outputs: 1 to 32") << Direction::mic << qint64(4) << QByteArray() << mono;
        QTest::newRow("no inputs, stereo: pairs") << Direction::iem << qint64(7) << QByteArray() << pairs;
        QTest::newRow("the station's outputs")
            << Direction::mic << qint64(4) << QByteArray(R"([{"outputId":0},{"outputId":1},{"outputId":7}])")
            << QStringList{"1", "2", "8"};
        // The outputs are MIC only: an IEM link offers the fallback inputs.
        QTest::newRow("outputs do not serve IEM")
            << Direction::iem << qint64(4) << QByteArray(R"([{"outputId":0}])") << mono;
    }
    void portsOffered()
    {
        QFETCH(Direction, direction);
        QFETCH(qint64, modeId);
        QFETCH(QByteArray, outputs);
        QFETCH(QStringList, entries);
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        if (!outputs.isEmpty())
            TestStore::ingest(store, "/api/audio/outputs", *JSONValue::parse(outputs));
        CreateLinkForm form(&TestStore::writes(store));
        form.setDirection(direction);
        form.setModeId(modeId);
        QStringList shown;
        for (const qint64 port : form.ports())
            shown << form.portEntry(port);
        QCOMPARE(shown, entries);
    }

    void reactions()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        TestStore::ingest(
            store, "/api/mts/paired/all",
            parsed(R"([{"mtUid":1,"serial":"A1","type":"SEK","state":"Connected","rfChannelId":1}])"));
        CreateLinkForm form(&TestStore::writes(store));
        form.appear();

        // A stereo mode moves an odd port to the first even id.
        form.setDirection(Direction::iem);
        form.setPort(3);
        form.setModeId(7);
        QCOMPARE(form.port(), 0);
        QCOMPARE(*JSONValue::parse(form.customBody()), parsed(R"({"modeId":7,"rfChannelId":1})"));

        // A direction whose modes lack the chosen one moves to its first mode.
        form.setDirection(Direction::mic);
        QCOMPARE(form.modeId(), LinkMode::micModes().first().id);
        form.setModeId(4);
        form.setDirection(Direction::iem);
        QCOMPARE(form.modeId(), 4);

        // Once edited by hand the body text stays; the built body still follows.
        form.setUseCustomBody(true);
        form.setCustomBody(QStringLiteral("[1]"));
        form.setModeId(3);
        form.setDeviceId(std::nullopt);
        QCOMPARE(form.customBody(), "[1]");
        QCOMPARE(form.defaultBody(), parsed(R"({"modeId":3,"rfChannelId":0})"));
        QVERIFY(!form.canCreate());
        QCOMPARE(form.createTip(), "No mobile device selected – choose one first.");
    }

    void capacityAndExistingLink_data()
    {
        QTest::addColumn<QByteArray>("links");
        QTest::addColumn<std::optional<qint64>>("free");
        QTest::addColumn<bool>("isShort");
        QTest::addColumn<QString>("tip");
        QTest::newRow("room") << QByteArray(R"([{"audiolinkId":3,"rfChannelId":1,"modeId":4}])")
                              << std::optional<qint64>(120) << false
                              << "120 time slots are free on the device's RF Channel; this link needs 8.";
        // Nine stereo links of 16 slots on RF 2: 144 taken, more than the channel has.
        QTest::newRow("over-booked")
            << QByteArray(R"([
            {"audiolinkId":0,"rfChannelId":1,"modeId":8},{"audiolinkId":1,"rfChannelId":1,"modeId":8},
            {"audiolinkId":2,"rfChannelId":1,"modeId":8},{"audiolinkId":3,"rfChannelId":1,"modeId":8},
            {"audiolinkId":4,"rfChannelId":1,"modeId":8},{"audiolinkId":5,"rfChannelId":1,"modeId":8},
            {"audiolinkId":6,"rfChannelId":1,"modeId":8},{"audiolinkId":7,"rfChannelId":1,"modeId":8},
            {"audiolinkId":8,"rfChannelId":1,"modeId":8},{"audiolinkId":9,"rfChannelId":0,"modeId":9}])")
            << std::optional<qint64>(-16) << true
            << "The selected Link Mode needs 8 slots, -16 are free – pick a smaller mode "
               "or free up the RF Channel.";
    }
    void capacityAndExistingLink()
    {
        QFETCH(QByteArray, links);
        QFETCH(std::optional<qint64>, free);
        QFETCH(bool, isShort);
        QFETCH(QString, tip);
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        TestStore::ingest(store, "/api/audio/links", *JSONValue::parse(links));
        TestStore::ingest(
            store, "/api/mts/paired/all",
            parsed(R"([{"mtUid":1,"serial":"A1","type":"SKM","rfChannelId":1,"micAudiolinkId":3}])"));
        CreateLinkForm form(&TestStore::writes(store));
        form.appear();
        QCOMPARE(form.freeSlots(), free);
        QCOMPARE(form.freeSlotsShort(), isShort);
        QCOMPARE(form.freeTip(), tip);
        QCOMPARE(form.existingLink(), 3);
        QCOMPARE(form.existingLinkWarning(3),
                 "The device already has MIC link #3. The new link replaces it on the device.");
        form.setDirection(Direction::iem);
        QCOMPARE(form.existingLink(), std::nullopt);
        QVERIFY(form.canCreate());
    }

    // ---- the run ---------------------------------------------------------------------------

    void createsAssignsAndRoutes_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<Direction>("direction");
        QTest::addColumn<qint64>("port");
        QTest::addColumn<QString>("portWrite");
        QTest::addColumn<QString>("portBody");
        QTest::addColumn<QList<Step>>("steps");
        QTest::newRow("MIC on output 1") << "en" << Direction::mic << qint64(0) << "PUT /api/audio/outputs/0"
                                         << R"({"micAudiolinkId":0})"
                                         << QList<Step>{{true, "Link #0 created"},
                                                        {true, "Assigned to Vox"},
                                                        {true, "Assigned to base station output 1"}};
        QTest::newRow("IEM on input 6, Estonian")
            << "et" << Direction::iem << qint64(5) << "PUT /api/audio/inputs/5"
            << R"({"iemAudiolinkId":0})"
            << QList<Step>{{true, "Link #0 loodud"},
                           {true, "Määratud seadmele Vox"},
                           {true, "Määratud baasjaama sisendile 6"}};
    }
    void createsAssignsAndRoutes()
    {
        QFETCH(QString, language);
        QFETCH(Direction, direction);
        QFETCH(qint64, port);
        QFETCH(QString, portWrite);
        QFETCH(QString, portBody);
        QFETCH(QList<Step>, steps);
        UserDefaults::standard().set("language", language);
        OfflineStoreKit kit;
        const qint64 vox = kit.addDevice(direction == Direction::iem ? "SEK" : "SKM", "Vox", 1);
        kit.mark();
        CreateLinkForm form(&TestStore::writes(kit.store));
        form.appear();
        form.setDirection(direction);
        form.setPort(port);
        QCoro::waitFor(form.create());
        QCOMPARE(kit.writes(), (QStringList{"POST /api/audio/links",
                                            "PUT /api/mts/paired/all/" + QString::number(vox), portWrite}));
        const QList<JSONValue> bodies = kit.bodies();
        QCOMPARE(bodies.at(0), parsed(R"({"modeId":4,"rfChannelId":1})"));
        const QString key = direction == Direction::iem ? "iemAudiolinkId" : "micAudiolinkId";
        QCOMPARE(bodies.at(1),
                 JSONValue::object(
                     {{"mtUid", vox}, {"type", direction == Direction::iem ? "SEK" : "SKM"}, {key, 0}}));
        QCOMPARE(bodies.at(2), *JSONValue::parse(portBody));
        QCOMPARE(form.steps(), steps);
        QVERIFY(form.done());
        QVERIFY(!form.running());
        // The mirror shows the new routing.
        const QString portPath =
            (direction == Direction::iem ? "/api/audio/inputs/" : "/api/audio/outputs/") +
            QString::number(port);
        QCOMPARE(kit.member(portPath, key), JSONValue(0));
        QCOMPARE(kit.member("/api/mts/paired/all/" + QString::number(vox), key), JSONValue(0));
        QVERIFY(!StationNotices::lastError(kit.store));
    }

    void customBody_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("writes");
        QTest::addColumn<QList<Step>>("steps");
        QTest::newRow("empty") << QString() << QStringList()
                               << QList<Step>{{false, "POST body is not valid JSON."}};
        QTest::newRow("not JSON") << "{modeId: 4" << QStringList()
                                  << QList<Step>{{false, "POST body is not valid JSON."}};
        // Any JSON is sent as it is; the station refuses an array.
        QTest::newRow("array") << "[4, 0]" << QStringList{"POST /api/audio/links"}
                               << QList<Step>{{false, "Creating the link failed (see the error below)."}};
    }
    void customBody()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, writes);
        QFETCH(QList<Step>, steps);
        OfflineStoreKit kit;
        kit.addDevice("SKM", "Vox");
        kit.mark();
        CreateLinkForm form(&TestStore::writes(kit.store));
        form.appear();
        form.setUseCustomBody(true);
        form.setCustomBody(text);
        QCoro::waitFor(form.create());
        QCOMPARE(kit.writes(), writes);
        if (!writes.isEmpty())
            QCOMPARE(kit.bodies().first(), *JSONValue::parse(text));
        QCOMPARE(form.steps(), steps);
        QVERIFY(!form.running());
        QVERIFY(!form.done());
        QCOMPARE(StationNotices::lastError(kit.store).has_value(), !writes.isEmpty());
    }

    void newLinkId_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QList<Header>>("headers");
        QTest::addColumn<QString>("firstStep");
        QTest::newRow("audiolinkId") << 201 << QByteArray(R"({"audiolinkId":12})") << QList<Header>()
                                     << "Link #12 created";
        QTest::newRow("Location") << 201 << QByteArray() << QList<Header>{{"Location", "/api/audio/links/12"}}
                                  << "Link #12 created";
        QTest::newRow("id only") << 200 << QByteArray(R"({"id":12})") << QList<Header>()
                                 << "Link #12 created";
    }
    void newLinkId()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QList<Header>, headers);
        QFETCH(QString, firstStep);
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        const auto station = faultyStation(store);
        station->fail("POST", "/api/audio/links", status, body, 1, headers);
        CreateLinkForm form(&TestStore::writes(store));
        form.appear();
        QCoro::waitFor(form.create());
        QCOMPARE(form.steps().first(), (Step{true, firstStep}));
        QCOMPARE(station->writeLines().value(1), "PUT /api/mts/paired/all/1");
        QCOMPARE(*JSONValue::parse(station->writeBodies().value(1)),
                 parsed(R"({"mtUid":1,"type":"SKM","micAudiolinkId":12})"));
    }

    void failedRun_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("portKey");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<QList<Step>>("steps");
        const QString post = QStringLiteral("POST /api/audio/links");
        const QString device = QStringLiteral("PUT /api/mts/paired/all/1");
        // The store reads the links again after every accepted write; the form once more.
        QTest::newRow("no id: the links are read again")
            << QByteArray("POST") << "/api/audio/links" << 201 << QByteArray("{}") << QString()
            << QStringList{post, "GET /api/audio/links", "GET /api/audio/links"}
            << QList<Step>{{false, kNoId}};
        QTest::newRow("link refused")
            << QByteArray("POST") << "/api/audio/links" << 500 << QByteArray("busy") << QString()
            << QStringList{post} << QList<Step>{{false, "Creating the link failed (see the error below)."}};
        QTest::newRow("device refused")
            << QByteArray("PUT") << "/api/mts/paired/all/1" << 409 << QByteArray("busy") << QString()
            << QStringList{post, device}
            << QList<Step>{{true, "Link #0 created"}, {false, "Assigning to the device failed."}};
        QTest::newRow("port refused, own field name")
            << QByteArray("PUT") << "/api/audio/outputs/0" << 400 << QByteArray("bad") << "audiolink"
            << QStringList{post, device, "PUT /api/audio/outputs/0"}
            << QList<Step>{{true, "Link #0 created"},
                           {true, "Assigned to Vox"},
                           {false, "Assigning base station output 1 failed (field “audiolink”). The link and "
                                   "device remain – try another field name under “Advanced” or assign it in "
                                   "the API console."}};
    }
    void failedRun()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, portKey);
        QFETCH(QStringList, requests);
        QFETCH(QList<Step>, steps);
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        const auto station = faultyStation(store);
        station->fail(method, path, status, body);
        CreateLinkForm form(&TestStore::writes(store));
        form.appear();
        form.setPortKeyOverride(portKey);
        QCoro::waitFor(form.create());
        QStringList seen = station->requestLines();
        // Reads after a 2xx write while live updates are off are the store's own.
        seen.removeIf(
            [&](const QString& line) { return line.startsWith("GET") && !requests.contains(line); });
        QCOMPARE(seen, requests);
        QCOMPARE(form.steps(), steps);
        QVERIFY(!form.running());
        QVERIFY(!form.done());
        QVERIFY(form.canCreate());
        // Nothing is undone: what was made stays on the station.
        QCOMPARE(station->station()->linkExists(0), steps.size() > 1);
    }

    void closingTheSheetDoesNotStopTheRun()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        const auto station = faultyStation(store);
        auto* form = new CreateLinkForm(&TestStore::writes(store));
        form->appear();
        QCoro::Task<> run = form->create();
        delete form;
        QTRY_COMPARE(station->writeLines().size(), 3);
        QVERIFY(QTest::qWaitFor([&] { return run.isReady(); }, TestRegistry::kTryGuardMs));
        QCOMPARE(StationLookups::device(store, 1)->micLink(), 0);
    }
};

QTEST_GUILESS_MAIN(TestCreateLinkForm)
#include "tst_createlinkform.moc"
