// Which Dante device is an open Zadezavu base station: two live stations as
// tabs of one station manager and a planned (offline) one beside them.

#include "fakes/LoopbackStation.h"
#include "foundation/families/OtherSystemKind.h"
#include "shell/AppModel.h"
#include "support/OfflineStoreKit.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestStore.h"
#include "ui/families/network/DanteStationMatch.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/NetworkPorts.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/WriteTab.h"

#include <QTest>

namespace {

// Fixture text must be valid JSON: the parse result is dereferenced without a check.
JSONValue matchInterfaces(const char* json)
{
    return *JSONValue::parse(QByteArray(json));
}

} // namespace

// QtTest runs init() and cleanup() around each test function and each row of match_data(), so a
// row may drop a connection without touching the next one. The tests hand made-up DanteDevice
// values to DanteStationMatch; nothing here talks to a Dante network.
class TestDanteStationMatch : public QObject
{
    Q_OBJECT
    std::unique_ptr<StoreTestEnvironment> m_env;
    std::unique_ptr<LoopbackStation> m_a;
    std::unique_ptr<LoopbackStation> m_b;
    // Not added to m_manager; stations() puts it into the list by hand.
    std::unique_ptr<OfflineStoreKit> m_planned;
    std::unique_ptr<StationManager> m_manager;
    StationManager::StorePtr m_storeA;
    StationManager::StorePtr m_storeB;

    // Blocks until the connection attempt has finished. A failing QCOMPARE returns from this
    // helper only: init() runs on, but the test is marked failed and its body is skipped.
    static void connectTo(StationState& connection, LoopbackStation& station)
    {
        QCoro::waitFor(connection.connect(station.host(), LoopbackStation::kPassword, false));
        QCOMPARE(connection.state().kind(), StationState::ConnectionState::connected);
    }
    /// The tabs, the planned station among them (it is never a match).
    QList<ReadTab> stations() const
    {
        QList<ReadTab> list = m_manager->tabs();
        // In front of the live tabs, so a match that took it into account would come upon it
        // first.
        list.prepend(StationFaces::reading(TestStore::borrow(m_planned->store)));
        return list;
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        m_a = std::make_unique<LoopbackStation>(QStringLiteral("1111111111"), QStringLiteral("Stage A"));
        m_b = std::make_unique<LoopbackStation>(QStringLiteral("2222222222"), QStringLiteral("Stage B"));
        // The documents are in place before the connections below are made. The two stations use
        // different shapes on purpose: A answers with an array whose addresses sit under "ipv4", B
        // with an object keyed by id whose address is at the top level. A also has a Control
        // interface, the counterexample for the address match.
        m_a->docs.insert("/api/interfaces/network",
                         matchInterfaces(R"([{"name":"Control","ipv4":{"address":"10.0.0.99"}},
                                             {"name":"DantePrimary","ipv4":{"address":"10.0.0.21"}}])"));
        m_b->docs.insert("/api/interfaces/network",
                         matchInterfaces(R"({"p":{"name":"DantePrimary","address":"10.0.0.22"}})"));
        m_planned = std::make_unique<OfflineStoreKit>();
        m_manager = std::make_unique<StationManager>();
        m_storeA = StationManager::makeStore();
        m_storeB = StationManager::makeStore();
        m_manager->add(m_storeA, false);
        m_manager->add(m_storeB, false);
        connectTo(*WriteTab::of(m_storeA).connection, *m_a);
        connectTo(*WriteTab::of(m_storeB).connection, *m_b);
        QTRY_COMPARE(NetworkPorts::ports(*StationFaces::read(m_storeB)).size(), 1);
    }
    // Takes things down from the users to what they use: connections first, then the manager and
    // the stores, then the stations they talked to. The short wait runs the event loop, deferred
    // deletions included, while the environment still exists.
    void cleanup()
    {
        WriteTab::of(m_storeA).connection->disconnect();
        WriteTab::of(m_storeB).connection->disconnect();
        m_manager.reset();
        m_storeA.reset();
        m_storeB.reset();
        m_planned.reset();
        m_a.reset();
        m_b.reset();
        QTest::qWait(1);
        m_env.reset();
    }

    void match_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("ips");
        QTest::addColumn<QString>("model");
        // True makes match() disconnect B first; its tab stays in the list.
        QTest::addColumn<bool>("onlyAConnected");
        QTest::addColumn<QString>("station"); ///< "A", "B" or ""
        // Separate from the station column: a device can count as Zadezavu while no single station
        // is found for it.
        QTest::addColumn<bool>("zadezavu");
        QTest::newRow("Dante Primary address, any name")
            << "Stagebox" << QStringList{"10.0.0.21"} << "" << false << "A" << true;
        QTest::newRow("top-level address, second of the device's")
            << "Rack" << QStringList{"192.168.0.5", "10.0.0.22"} << "" << false << "B" << true;
        QTest::newRow("the Control interface never")
            << "Rack" << QStringList{"10.0.0.99"} << "" << false << "" << false;
        QTest::newRow("a planned station never")
            << "Rack" << QStringList{"169.254.10.20"} << "" << false << "" << false;
        QTest::newRow("BS- name, two connected: outlined only")
            << "bs-stage" << QStringList() << "" << false << "" << true;
        // With B disconnected, A is the one candidate left and the name is enough to pick it.
        QTest::newRow("BS- name, one connected") << "bs-stage" << QStringList() << "" << true << "A" << true;
        QTest::newRow("model names it") << "Rack" << QStringList() << "ZADEZAVU EM" << false << "" << true;
        QTest::newRow("nothing") << "Rack" << QStringList{"10.0.0.7"} << "Mixer" << false << "" << false;
    }
    void match()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, ips);
        QFETCH(QString, model);
        QFETCH(bool, onlyAConnected);
        QFETCH(QString, station);
        if (onlyAConnected)
            WriteTab::of(m_storeB).connection->disconnect();
        DanteDevice device;
        device.id = name;
        device.ips = ips;
        device.model = model;
        const auto found = DanteStationMatch::zadezavuStation(device, stations());
        // Compared by identity, not by content. A match that is neither A nor B becomes "?", which
        // no row expects, so it fails instead of passing for "no match".
        const StationRead* at = found.read.get();
        const QString which = at == StationFaces::read(m_storeA)   ? "A"
                              : at == StationFaces::read(m_storeB) ? "B"
                              : found                              ? "?"
                                                                   : "";
        QCOMPARE(which, station);
        // QTEST compares with the current row's "zadezavu" column, which is why that column is not
        // fetched above.
        QTEST(DanteStationMatch::isZadezavu(device, found), "zadezavu");
    }

    // The device has no address or model, its name says nothing and no station is passed, so the
    // router info alone decides. The quotation marks are part of the value.
    void routerInfoNamesIt()
    {
        DanteDevice device;
        device.id = "Rack";
        device.routerInfo = "\"Zadezavu\"";
        QVERIFY(DanteStationMatch::isZadezavu(device, ReadTab{}));
    }

    void openActivatesAndLeavesThePage()
    {
        m_manager->setOtherSystem(OtherSystemKind::dante);
        // A is active beforehand, so finding B active afterwards shows that open() changed the
        // tab.
        m_manager->activate(m_storeA);
        DanteStationMatch::open(*m_manager, m_manager->app(), StationFaces::reading(m_storeB));
        QCOMPARE(m_manager->active(), m_storeB);
        QVERIFY(!m_manager->otherSystem());
    }
};

QTEST_MAIN(TestDanteStationMatch)
#include "tst_dantestationmatch.moc"
