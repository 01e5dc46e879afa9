// Other base stations' tiles on the Device View: two live stations in one
// station manager each show the other's read-only block and never their
// own; offline stations, the setting, a dropped connection, groups and the
// double click that opens the device on its own station.

#include "devices/DeviceGroupStore.h"
#include "fakes/LoopbackStation.h"
#include "foundation/settings/AppSettings.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/OfflineStoreKit.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestStore.h"
#include "ui/kit/chrome/CollapsibleTileSection.h"
#include "ui/zadezavu/tiles/DeviceTile.h"
#include "ui/zadezavu/tiles/DeviceTilesView.h"
#include "ui/zadezavu/tiles/OtherStationTiles.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/WriteTab.h"

#include <QLabel>
#include <QTest>
#include <QUuid>

namespace {

// The parse result is dereferenced unchecked, so the text must be valid JSON; only literals from
// this test are passed in.
JSONValue otherStationDevices(const char* json)
{
    return *JSONValue::parse(QByteArray(json));
}

// Gives the stations in the order of their blocks, so one comparison with an expected list checks
// which stations are shown, their order and that there are no others. A view without blocks gives
// an empty list.
QList<StationRead*> blockStations(const DeviceTilesView& view)
{
    QList<StationRead*> out;
    for (const OtherStationBlock* b : view.otherStations()->blocks())
        out.append(b->station());
    return out;
}

} // namespace

// Runs two loopback stations, A and B, each connected to its own store, with both stores in one
// manager. A test makes a DeviceTilesView for one store and looks in it for the block of the
// other. The device lists are put into the loopback stations before connecting, because a store
// gets them from its station; changing a list later takes a new connection.
class TestOtherStationTiles : public QObject
{
    Q_OBJECT
    std::unique_ptr<StoreTestEnvironment> m_env;
    std::unique_ptr<LoopbackStation> m_a;
    std::unique_ptr<LoopbackStation> m_b;
    std::unique_ptr<StationManager> m_manager;
    StationManager::StorePtr m_storeA;
    StationManager::StorePtr m_storeB;

    // Blocks until the connection attempt is over, then requires the connected state. A failed
    // QCOMPARE returns only from this helper: the test is marked as failed, but the caller goes
    // on.
    static void connectTo(StationState& connection, LoopbackStation& station)
    {
        QCoro::waitFor(connection.connect(station.host(), LoopbackStation::kPassword, false));
        QCOMPARE(connection.state().kind(), StationState::ConnectionState::connected);
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        SharedInstance<AppSettings>::reset();
        // Groups are kept in a shared object too, so those set by one test must not sort another
        // test's tiles.
        SharedInstance<DeviceGroupStore>::reset();
        // One tab per base station: different serials and names.
        m_a = std::make_unique<LoopbackStation>(QStringLiteral("1111111111"), QStringLiteral("Stage A"));
        m_b = std::make_unique<LoopbackStation>(QStringLiteral("2222222222"), QStringLiteral("Stage B"));
        m_a->docs.insert(
            "/api/mts/paired/all",
            otherStationDevices(R"([{"mtUid":1,"serial":"3000000001","type":"SKM","name":"A1"}])"));
        m_b->docs.insert(
            "/api/mts/paired/all",
            otherStationDevices(
                R"([{"mtUid":7,"serial":"3000000007","type":"SEK","name":"B7","state":"Connected"},
                                                {"mtUid":8,"serial":"3000000008","type":"SKM","name":"B8"}])"));
        m_manager = std::make_unique<StationManager>();
        m_storeA = StationManager::makeStore();
        m_storeB = StationManager::makeStore();
        m_manager->add(m_storeA, false);
        m_manager->add(m_storeB, false);
        connectTo(*WriteTab::of(m_storeA).connection, *m_a);
        connectTo(*WriteTab::of(m_storeB).connection, *m_b);
        // Waits for data, not just for the connection: B's two devices must be in its store before
        // a view is expected to show tiles for them.
        QTRY_COMPARE(StationFaces::read(m_storeB)->devices().size(), 2);
    }
    void cleanup()
    {
        // Connections are closed while the loopback stations still exist. Then the manager goes
        // before the stores it was given, the stations after the stores, and the environment last,
        // once the event loop has run what was still waiting.
        WriteTab::of(m_storeA).connection->disconnect();
        WriteTab::of(m_storeB).connection->disconnect();
        m_manager.reset();
        m_storeA.reset();
        m_storeB.reset();
        m_a.reset();
        m_b.reset();
        QTest::qWait(1);
        SharedInstance<DeviceGroupStore>::reset();
        m_env.reset();
    }

    void eachStationShowsTheOtherNeverItself()
    {
        DeviceTilesView viewA(WriteTab::of(m_storeA).writes, m_manager.get(), AppSettings::shared());
        DeviceTilesView viewB(WriteTab::of(m_storeB).writes, m_manager.get(), AppSettings::shared());
        // Comparing the whole list also proves that A's own station has no block here.
        QCOMPARE(blockStations(viewA), QList<StationRead*>{StationFaces::read(m_storeB)});
        QCOMPARE(blockStations(viewB), QList<StationRead*>{StationFaces::read(m_storeA)});

        OtherStationBlock* b = viewA.otherStations()->block(StationFaces::read(m_storeB));
        // The section's id comes from the station's host, and the saved folded state uses the same
        // id in its key.
        QCOMPARE(b->section()->id(), "station." + StationIdentity::host(*StationFaces::read(m_storeB)));
        QStringList names;
        for (const DeviceTile* t : b->tiles()) {
            QVERIFY(t->isReadOnly());
            names.append(t->device().name());
        }
        QCOMPARE(names, (QStringList{"B7", "B8"}));
        // Without groups: the caption and one grid, no headers.
        QCOMPARE(b->texts(),
                 QStringList{"View only – to make changes, open base station Stage B (double-click a tile)"});

        // The setting hides every block and brings them back.
        AppSettings::shared().setTileOtherStations(false);
        // Checked without waiting: the view must have dropped the block by the time the setter
        // returns.
        QVERIFY(blockStations(viewA).isEmpty());
        AppSettings::shared().setTileOtherStations(true);
        QCOMPARE(blockStations(viewA), QList<StationRead*>{StationFaces::read(m_storeB)});

        // A station that drops its connection loses its block, and gets it back.
        WriteTab::of(m_storeB).connection->disconnect();
        // Unlike the setting, a lost connection may take a few turns of the event loop to reach
        // the view.
        QTRY_VERIFY(blockStations(viewA).isEmpty());
        connectTo(*WriteTab::of(m_storeB).connection, *m_b);
        QTRY_COMPARE(blockStations(viewA), QList<StationRead*>{StationFaces::read(m_storeB)});
    }

    void offlineStationsNeitherShowNorGetBlocks()
    {
        OfflineStoreKit kit;
        kit.addDevice("SKM", "Planned");
        // The manager still holds two connected stations with devices, so the empty result comes
        // from the view's own station being offline, not from a lack of candidates.
        DeviceTilesView offlineView(&TestStore::writes(kit.store), m_manager.get(), AppSettings::shared());
        QVERIFY(offlineView.otherStations()->blocks().isEmpty());
        QVERIFY(offlineView.otherStations()->isHidden());
        // A station without paired devices gets no block either.
        m_a->docs.insert("/api/mts/paired/all", otherStationDevices("[]"));
        // The changed list reaches the store only through a new connection, so A is dropped and
        // connected again before the view is made.
        WriteTab::of(m_storeA).connection->disconnect();
        connectTo(*WriteTab::of(m_storeA).connection, *m_a);
        DeviceTilesView viewB(WriteTab::of(m_storeB).writes, m_manager.get(), AppSettings::shared());
        QVERIFY(blockStations(viewB).isEmpty());
    }

    void groupsWithoutTheseDevicesLeaveOnlyUngrouped()
    {
        // The group is stored under B's key, since a block sorts its tiles by the groups of the
        // station it shows. It has no members, so neither B7 nor B8 belongs to it.
        DeviceGroupStore::shared().setGroups(StationIdentity::groupsKey(*StationFaces::read(m_storeB)),
                                             {DeviceGroup{QUuid::createUuid(), "Band", "green", {}}});
        DeviceTilesView viewA(WriteTab::of(m_storeA).writes, m_manager.get(), AppSettings::shared());
        OtherStationBlock* b = viewA.otherStations()->block(StationFaces::read(m_storeB));
        QVERIFY(b);
        // The first text is the caption, skipped here. What remains is a single header with its
        // count; "Band" must not appear, as it would have no tiles under it.
        QCOMPARE(b->texts().mid(1), (QStringList{"Ungrouped", "2 devices"}));
        QCOMPARE(b->tiles().size(), 2);
        // Folded: no tiles; the state is kept under the station's host.
        b->section()->setCollapsed(true);
        // Folding removes the tiles rather than only hiding them, so pointers taken from tiles()
        // must not be kept across it.
        QVERIFY(b->tiles().isEmpty());
        // B7 is sent with the state "Connected" and B8 without any state, which makes one of two.
        QVERIFY(b->section()->shownSummary().contains("2 devices · 1 connected"));
        QVERIFY(UserDefaults::standard().contains("tileSection.collapsed.station." +
                                                  StationIdentity::host(*StationFaces::read(m_storeB))));
    }

    void doubleClickOpensTheDeviceOnItsStation()
    {
        // Starts on A and in the Device View, so that both the change of station and the change of
        // section can be seen afterwards.
        m_manager->activate(m_storeA);
        m_manager->setSection(AppSection::deviceView);
        DeviceTilesView viewA(WriteTab::of(m_storeA).writes, m_manager.get(), AppSettings::shared());
        viewA.resize(1000, 800);
        viewA.show();
        OtherStationBlock* b = viewA.otherStations()->block(StationFaces::read(m_storeB));
        // The first tile is B7, whose mtUid is 7; the same number is expected under "openDevice"
        // at the end.
        DeviceTile* tile = b->tiles().first();
        QTest::mouseDClick(tile, Qt::LeftButton);
        QVERIFY(m_manager->active() == m_storeB);
        QVERIFY(m_manager->section() == AppSection::devices);
        // The device to open is handed over through the user defaults, not through the manager.
        QCOMPARE(UserDefaults::standard().integer(QStringLiteral("openDevice")), 7);
    }
};

QTEST_MAIN(TestOtherStationTiles)
#include "tst_otherstationtiles.moc"
