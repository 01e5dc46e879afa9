/*
 * Checks how NetworkPorts reads the station's network document and how setDanteNetwork() writes a
 * Dante port, using a fake station that records requests. The reading tests ingest documents into
 * a store and compare names, labels and the Control summary. The writing tests connect first, then
 * follow one path: a PUT to the collection, a second PUT to the port's own path after certain
 * refusals, and a GET to read the document again. Refusals and failures end in a message in
 * StationNotices::lastError(). init() builds a new environment and fake station for each test, and
 * connectStore() must come before any check of recorded requests.
 */
#include "fakes/DocumentStation.h"
#include "fakes/FakeStation.h"
#include "foundation/security/Keychain.h"
#include "platform/MemorySecretStore.h"
#include "platform/UserDefaults.h"
#include "support/StoreTestData.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestProfile.h"
#include "support/TestStore.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/store/NetworkPorts.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationUsage.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StationWrites.h"

#include <QCoroTask>
#include <QFile>
#include <QTest>
#include <QUuid>

using namespace StoreTestData;

namespace {

// The four members travel unchanged as the "ipv4" object of a port record. The address also serves
// as proof of a successful write, since the starting document has none.
const JSONValue::Object kSettings{{"method", JSONValue("Fixed")},
                                  {"address", JSONValue("192.168.10.20")},
                                  {"netmask", JSONValue("255.255.255.0")},
                                  {"gateway", JSONValue("192.168.10.1")}};

} // namespace

class TestNetworkPorts : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;
    std::unique_ptr<FakeStation> m_fake;
    // Built on a reference to *m_fake, so it is created after the fake and must be released before
    // it.
    std::unique_ptr<DocumentStation> m_station;

    void connectStore(StationRead& store)
    {
        QCoro::waitFor(
            TestStore::connection(store).connect(m_fake->host(), QStringLiteral("pw-1234"), false));
        QCOMPARE(TestStore::connection(store).state().kind(), StationState::ConnectionState::connected);
        // With the stream on, writes are not read back by the write path itself.
        QTRY_VERIFY(StationNotices::liveUpdates(store));
        // Forgets the requests made while connecting. The tests below compare complete request
        // lists or expect none at all, which would fail with those still recorded.
        m_fake->clearRecords();
    }
    // Turns the recorded requests into lines such as "PUT /api/interfaces/network". Requests to a
    // path below the collection are included, which lets the tests check the order of the first
    // and second attempt.
    QStringList networkRequests() const
    {
        QStringList lines;
        for (const FakeStation::Request& r : m_fake->requestsTo(NetworkPorts::kPath))
            lines << QString::fromLatin1(r.method) + u' ' + r.path;
        return lines;
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>(
            StoreTestEnvironment::Options{.userName = std::nullopt, .manualClock = false});
        m_fake = std::make_unique<FakeStation>();
        QVERIFY(m_fake->listen());
        m_station = std::make_unique<DocumentStation>(*m_fake);
        // Neither port has an address or a link state, so any such value seen later must come from
        // a write or from a test's own ingest.
        m_station->docs.insert(NetworkPorts::kPath,
                               parsed(R"([{"name":"Control"},{"name":"DantePrimary"}])"));
    }
    void cleanup()
    {
        // Reverse order of init(): the document station goes before the fake it refers to, and the
        // environment goes last.
        m_station.reset();
        m_fake.reset();
        m_env.reset();
    }

    // ---- reading the ports ------------------------------------------------------------

    void portsOfAnObjectInKeyOrder()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        QVERIFY(loadFixture(store, "network-object.json"));
        const QList<NetworkInterfaceInfo> ports = NetworkPorts::ports(store);
        QStringList names;
        for (const NetworkInterfaceInfo& p : ports)
            names << p.name;
        // Sorting by name would not give this order: by character code "DantePrimary" comes before
        // "a", and without regard to case "d" comes before "danteprimary". The list follows the
        // keys of the document.
        QCOMPARE(names, (QStringList{"a", "DantePrimary", "d"}));

        const NetworkInterfaceInfo& a = ports.at(0);
        QCOMPARE(a.address(), "10.0.0.5"); // top level, "ipv4" has none
        QCOMPARE(a.method(), "Fixed");     // "ipv4" wins
        QCOMPARE(a.methodLabel(), "Fixed IP");
        QCOMPARE(a.netmask(), QString());
        QCOMPARE(a.gateway(), QString());
        QVERIFY(a.isLinkUp());
        QCOMPARE(a.linkLabel(), "1000Mbps");

        const NetworkInterfaceInfo& dante = ports.at(1);
        QCOMPARE(dante.address(), "169.254.1.2");
        QCOMPARE(dante.methodLabel(), "Auto IP");
        QCOMPARE(dante.netmask(), "255.255.0.0");
        QVERIFY(!dante.isLinkUp());
        QCOMPARE(dante.linkLabel(), "Link Down");

        const NetworkInterfaceInfo& d = ports.at(2);
        QCOMPARE(d.methodLabel(), "Manual");
        // Without a link state the label is a dash and the port does not count as up; unknown is
        // not treated as connected.
        QCOMPARE(d.linkLabel(), "–");
        QVERIFY(!d.isLinkUp());
        QCOMPARE(d.address(), QString());

        QCOMPARE(NetworkPorts::port(store, "DantePrimary"), std::optional<NetworkInterfaceInfo>(dante));
        // Port names match exactly, including case.
        QVERIFY(!NetworkPorts::port(store, "danteprimary"));
    }

    void portsOfAnArrayNeedAName()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        TestStore::ingest(store, NetworkPorts::kPath,
                          parsed(R"([{"name":"Control","ipv4":{"address":"192.168.0.10","method":"Auto"},
            "linkStatus":"LinkDown"},{"noname":1},5,{"name":"DantePrimary"}])"));
        // Two of the four entries remain: the object without a name and the bare 5 are dropped,
        // because a port can only be addressed by its name.
        QCOMPARE(NetworkPorts::ports(store).size(), 2);
        QCOMPARE(NetworkPorts::port(store, "DantePrimary")->methodLabel(), "–");
        QCOMPARE(NetworkPorts::controlSummary(store), "192.168.0.10 · Auto IP · Link Down");
        // Replaces the array from above with a document that is neither array nor object, which
        // yields an empty list.
        TestStore::ingest(store, NetworkPorts::kPath, parsed(R"("down")"));
        QVERIFY(NetworkPorts::ports(store).isEmpty());
    }

    void controlSummaryFallsBackToTheHost()
    {
        TestStore offlineHolder;
        StationRead& offline = *offlineHolder;
        TestStore::connection(offline).attachOffline(
            std::make_shared<OfflineStation>(QUuid::createUuid(), "Plan", "blue"));
        TestStore::ingest(offline, NetworkPorts::kPath, parsed(R"([{"name":"DantePrimary"}])"));
        // A Dante port does not stand in for Control, and an offline plan has no host to show, so
        // only the dash is left.
        QCOMPARE(NetworkPorts::controlSummary(offline), "–");

        TestStore storeHolder;

        StationRead& store = *storeHolder;
        connectStore(store);
        QCOMPARE(NetworkPorts::controlSummary(store), m_fake->host()); // a Control port without anything
        // Only the missing address is replaced by the host. The method is still appended, and the
        // empty link state adds no part and no separator.
        TestStore::ingest(store, NetworkPorts::kPath,
                          parsed(R"([{"name":"Control","method":"Fixed","linkStatus":""}])"));
        QCOMPARE(NetworkPorts::controlSummary(store), m_fake->host() + " · Fixed IP");
        TestStore::ingest(store, NetworkPorts::kPath, parsed(R"([])"));
        QCOMPARE(NetworkPorts::controlSummary(store), m_fake->host());
    }

    void interfacePresent()
    {
        TestStore emptyHolder;
        StationRead& empty = *emptyHolder;
        // With no documents at all, a MADI card is taken as absent, while the names below are
        // taken as present.
        QVERIFY(!NetworkPorts::interfacePresent(empty, "madi1"));
        QVERIFY(NetworkPorts::interfacePresent(empty, "aoip"));
        QVERIFY(NetworkPorts::interfacePresent(empty, "Control"));

        TestStore storeHolder;

        StationRead& store = *storeHolder;
        QVERIFY(loadFixture(store, "network-object.json"));
        // The name is compared without regard to case here, unlike the exact match in
        // NetworkPorts::port().
        QVERIFY(NetworkPorts::interfacePresent(store, "MADI1"));
        QVERIFY(!NetworkPorts::interfacePresent(store, "madi2")); // a module type that is not text
        // The empty store above answered yes for the same interface, so this no comes from the
        // fixture's documents and not from a default.
        QVERIFY(!NetworkPorts::interfacePresent(store, "AoIP"));
        QVERIFY(NetworkPorts::interfacePresent(store, "wordclock"));
    }

    // ---- writing a Dante port --------------------------------------------------------------

    void theControlPortIsNeverWritten_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("message");
        QTest::newRow("Control") << "Control"
                                 << "en"
                                 << "This app never changes the Control network.";
        QTest::newRow("Control, Estonian") << "Control"
                                           << "et"
                                           << "Control võrku see programm ei muuda.";
        // The write accepts the Dante names only in their exact spelling. This one differs just in
        // case, yet it is refused with the Control message instead of being sent.
        QTest::newRow("lower-case Dante name") << "danteprimary"
                                               << "en"
                                               << "This app never changes the Control network.";
    }
    void theControlPortIsNeverWritten()
    {
        QFETCH(QString, name);
        QFETCH(QString, language);
        QFETCH(QString, message);
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        connectStore(store);
        UserDefaults::standard().set("language", language);
        QVERIFY(!QCoro::waitFor(TestStore::writes(store).setDanteNetwork(name, kSettings)));
        QCOMPARE(StationNotices::lastError(store), std::optional<QString>(message));
        // The refusal has to come before any traffic; an error message alone would not prove that.
        QVERIFY(m_fake->requests().isEmpty());
    }

    void aLockedStoreSendsNothing()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        connectStore(store);
        // Locked only after connecting, so the connection is up and the lock is the one reason for
        // sending nothing.
        TestStore::usage(store).setUserLock(true);
        QVERIFY(!QCoro::waitFor(TestStore::writes(store).setDanteNetwork("DanteSecondary", kSettings)));
        QCOMPARE(StationNotices::lastError(store),
                 std::optional<QString>("Editing is locked: Locked to view-only (your lock)"));
        QVERIFY(m_fake->requests().isEmpty());
    }

    void theCollectionTakesTheSettings()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        connectStore(store);
        QVERIFY(QCoro::waitFor(TestStore::writes(store).setDanteNetwork("DantePrimary", kSettings)));
        // The write path does not read back while live updates are on, so this GET belongs to
        // setDanteNetwork() itself.
        QCOMPARE(networkRequests(),
                 (QStringList{"PUT /api/interfaces/network", "GET /api/interfaces/network"}));
        const QList<FakeStation::Request> puts = m_fake->requestsTo(NetworkPorts::kPath);
        // The collection takes an array, even for one port. It holds only the changed port, not
        // the Control entry.
        QCOMPARE(JSONValue::parse(puts.first().body),
                 std::optional<JSONValue>(JSONValue::array(
                     {JSONValue::object({{"name", "DantePrimary"}, {"ipv4", JSONValue(kSettings)}})})));
        // The re-read brought the stored document back into the mirror.
        QCOMPARE(NetworkPorts::port(store, "DantePrimary")->address(), "192.168.10.20");
    }

    void notFoundThenThePortPath()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        connectStore(store);
        // A 404 for the collection leads to one more try at the port's own path, which is set up
        // to accept it.
        m_station->answers.insert({"PUT", NetworkPorts::kPath}, {FakeStation::Response::json(404, "{}")});
        m_station->answers.insert({"PUT", NetworkPorts::kPath + "/DanteSecondary"},
                                  {FakeStation::Response::empty(200)});
        QVERIFY(QCoro::waitFor(TestStore::writes(store).setDanteNetwork("DanteSecondary", kSettings)));
        // The first refusal must not remain as an error once the second attempt has succeeded.
        QCOMPARE(StationNotices::lastError(store), std::optional<QString>());
        QCOMPARE(networkRequests(),
                 (QStringList{"PUT /api/interfaces/network", "PUT /api/interfaces/network/DanteSecondary",
                              "GET /api/interfaces/network"}));
        const QList<FakeStation::Request> requests = m_fake->requestsTo(NetworkPorts::kPath);
        // The port's own path takes the bare record, without the array around it that the
        // collection needs.
        QCOMPARE(JSONValue::parse(requests.at(1).body),
                 std::optional<JSONValue>(
                     JSONValue::object({{"name", "DanteSecondary"}, {"ipv4", JSONValue(kSettings)}})));
    }

    void failuresExplainWhereToChangeIt_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second"); // 0: no second attempt expected
        QTest::addColumn<QString>("start");
        QTest::newRow("500 gets no second attempt") << 500 << 0 << "PUT /api/interfaces/network → HTTP 500";
        // 422 also leads to the second attempt, as 404 does above. The message then reports the
        // last refusal, so it names the port path and 409.
        QTest::newRow("both refused") << 422 << 409 << "PUT /api/interfaces/network/DantePrimary → HTTP 409";
    }
    void failuresExplainWhereToChangeIt()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(QString, start);
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        connectStore(store);
        m_station->answers.insert({"PUT", NetworkPorts::kPath}, {FakeStation::Response::json(first, "{}")});
        // When no second attempt is expected, this answer is 200 on purpose: a stray retry would
        // succeed, and the check for a failed write below would catch it.
        m_station->answers.insert({"PUT", NetworkPorts::kPath + "/DantePrimary"},
                                  {FakeStation::Response::json(second ? second : 200, "{}")});
        QVERIFY(!QCoro::waitFor(TestStore::writes(store).setDanteNetwork("DantePrimary", kSettings)));
        QVERIFY2(StationNotices::lastError(store)->startsWith(start),
                 qPrintable(*StationNotices::lastError(store)));
        QVERIFY(StationNotices::lastError(store)->endsWith(
            "\n\nAccording to Sennheiser, the Dante port network settings can only be "
            "changed in Dante Controller."));
        QStringList expected{"PUT /api/interfaces/network"};
        if (second)
            expected << "PUT /api/interfaces/network/DantePrimary";
        // The document is read again after a failure too, so the GET closes the list in both rows:
        // PUT, GET after 500, and PUT, PUT, GET after 422 and 409.
        expected << "GET /api/interfaces/network";
        QCOMPARE(networkRequests(), expected);
    }

    void noAnswerStillExplains()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        connectStore(store);
        TestStore::connection(store).disconnect(); // no client: send() answers nothing and says nothing
        // Clears what connecting or disconnecting may have left, so the message checked below can
        // only come from this write.
        TestStore::writes(store).path().setLastError(std::nullopt);
        UserDefaults::standard().set("language", "et");
        QVERIFY(!QCoro::waitFor(TestStore::writes(store).setDanteNetwork("DantePrimary", kSettings)));
        // With no HTTP status to quote, a general sentence takes the place of the request line,
        // and the explanation follows after the same blank line.
        QCOMPARE(StationNotices::lastError(store),
                 std::optional<QString>("Baasjaam ei võtnud muudatust vastu.\n\nSennheiseri juhendi "
                                        "järgi saab Dante portide võrguseadeid muuta ainult Dante "
                                        "Controlleris."));
    }
};

// QCoro::waitFor() and the sockets need an event loop, which QCoreApplication provides without a
// display.
QTEST_GUILESS_MAIN(TestNetworkPorts)
#include "tst_networkports.moc"
