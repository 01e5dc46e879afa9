/*
 * Checks how the store orders its devices, how that order is written by preference calls and how
 * an attached offline station mirrors it. Each test feeds JSON to a fresh store under the paths it
 * would be read from, changes the order through the preferences, then compares both the device
 * list read back and the stored ids. The device list has to be ingested or refreshed first,
 * because reorders work on the devices the store knows. Nearly all steps build on the order left
 * by the step before, so moving or removing one changes the expected values after it.
 */
#include "support/TestProfile.h"
#include "support/TestStore.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/rules/DeviceOrder.h"
#include "zadezavu/rules/RoutingRecords.h"
#include "zadezavu/store/StationLinks.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationPreferences.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/PreferenceWrites.h"

#include <QCoroTask>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

namespace {

using OrderIds = QList<qint64>;

// Builds one paired-device entry; for id 3 the serial becomes "100000003", so serials differ
// whenever ids do.
JSONValue orderDevice(qint64 id, const QString& name, const QString& type = QStringLiteral("SKM"),
                      std::optional<qint64> rf = std::nullopt, JSONValue::Object extra = {})
{
    JSONValue::Object o = std::move(extra);
    o.insert(QStringLiteral("mtUid"), JSONValue(id));
    o.insert(QStringLiteral("serial"), JSONValue(QStringLiteral("10000000%1").arg(id)));
    o.insert(QStringLiteral("name"), JSONValue(name));
    o.insert(QStringLiteral("type"), JSONValue(type));
    // Tests for presence, not value: an rf of 0 is still written, and only nullopt leaves the key
    // out.
    if (rf)
        o.insert(QStringLiteral("rfChannelId"), JSONValue(*rf));
    return JSONValue(o);
}

// Reduces devices to their ids in list order, so a failed comparison concerns order and membership
// alone.
OrderIds orderOf(const QList<MobileDevice>& devices)
{
    OrderIds list;
    for (const MobileDevice& d : devices)
        list << d.id;
    return list;
}

} // namespace

/// The store's device order: it starts from the store's own device list and
/// keeps the order where the next start reads it.
class TestStoreOrder : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;

private Q_SLOTS:
    void init() { m_profile = std::make_unique<TestProfile>(); }
    // Qt Test runs this after each test function, even a failed one, so the old profile is gone
    // before init() builds the next.
    void cleanup() { m_profile.reset(); }

    void storeStartsFromItsOwnDeviceList()
    {
        // The holder owns the store, so it has to outlive the reference taken from it.
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        TestStore::ingest(store, "/api/mts/paired/all",
                          JSONValue::array({orderDevice(1, "A"), orderDevice(2, "B"), orderDevice(3, "C"),
                                            JSONValue::object({{"mtUid", 9}, {"serial", "0000000000"}})}));
        // A stale id and a duplicate in the stored order: the first place counts,
        // and the next reorder writes exactly the paired devices.
        TestStore::writes(store).preferences().setDeviceOrder({3, 42, 1, 3});
        // Device 2 is not in the stored order and comes after the ordered ones; 42 matches no
        // device and adds nothing.
        QCOMPARE(orderOf(store.devices()), (OrderIds{3, 1, 2}));
        QSignalSpy changes(&store, &StationRead::changed);
        // The second argument is a relative step: 3 moves two places down from index 0, turning 3,
        // 1, 2 into 1, 2, 3.
        TestStore::writes(store).preferences().moveDevice(3, 2);
        QCOMPARE(StationPreferences::deviceOrder(store), (OrderIds{1, 2, 3}));
        QCOMPARE(changes.size(), 1);

        // 2 already stands directly before 3, so nothing moves: the result is empty and the signal
        // count stays at 1.
        QVERIFY(!TestStore::writes(store).preferences().placeDevices({2}, 3, false));
        QCOMPARE(changes.size(), 1);
        QCOMPARE(TestStore::writes(store).preferences().placeDevices({3}, 1, false),
                 std::optional<OrderIds>(OrderIds{3, 1, 2}));
        QCOMPARE(StationPreferences::deviceOrder(store), (OrderIds{3, 1, 2}));

        // A negative step moves towards the front: 2 goes from index 2 to index 1.
        TestStore::writes(store).preferences().moveDevices({2}, -1);
        QCOMPARE(StationPreferences::deviceOrder(store), (OrderIds{3, 2, 1}));
        // With false the devices go to the end of the list, with true to the front.
        TestStore::writes(store).preferences().moveDevicesToEdge({3}, false);
        QCOMPARE(StationPreferences::deviceOrder(store), (OrderIds{2, 1, 3}));
        // No device has id 7, so the move leaves the order as it was.
        TestStore::writes(store).preferences().moveDevice(7, 1);
        QCOMPARE(StationPreferences::deviceOrder(store), (OrderIds{2, 1, 3}));
    }

    /// The sorted list is kept between reads: every change of the order or
    /// of a device shows in the next read, never the list kept before it.
    void theDeviceListFollowsEachChangeOfOrderOrDevice()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        TestStore::ingest(store, "/api/mts/paired/all",
                          JSONValue::array({orderDevice(1, "A"), orderDevice(2, "B"), orderDevice(3, "C")}));
        TestStore::writes(store).preferences().setDeviceOrder({3, 1, 2});
        QCOMPARE(orderOf(store.devices()), (OrderIds{3, 1, 2}));
        TestStore::writes(store).preferences().setDeviceOrder({2, 3, 1});
        QCOMPARE(orderOf(store.devices()), (OrderIds{2, 3, 1}));

        TestStore::ingest(store, "/api/mts/paired/all/3", orderDevice(3, "Renamed"));
        QCOMPARE(store.devices().at(1).name(), QStringLiteral("Renamed"));
        // An empty value on a single device's path removes that device from the list.
        TestStore::ingest(store, "/api/mts/paired/all/3", JSONValue());
        QCOMPARE(orderOf(store.devices()), (OrderIds{2, 1}));
        // Id 0 is an ordinary device id here; as it is not in the stored order, it lands at the
        // end.
        TestStore::ingest(store, "/api/mts/paired/all/0", orderDevice(0, "New"));
        QCOMPARE(orderOf(store.devices()), (OrderIds{2, 1, 0}));
        QCOMPARE(orderOf(StationLookups::routingRecords(store).devices), (OrderIds{2, 1, 0}));
    }

    void anOfflineStationKeepsTheOrderInItsFile()
    {
        auto station = std::make_shared<OfflineStation>(QUuid::createUuid(), "Plan", "blue");
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        TestStore::connection(store).attachOffline(station);
        for (const char* type : {"skm", "sek", "skm"})
            (void)station->handle("POST", "/api/mts/paired/all", JSONValue::object({{"type", type}}));
        // The devices were posted straight to the station, so the store has to reload the list
        // before it can order them; waitFor runs the event loop until that is done.
        QCoro::waitFor(store.refresh("/api/mts/paired/all"));
        const OrderIds before = orderOf(store.devices());
        // A failed comparison leaves the test function, which keeps before.last() and before.at(2)
        // below within range.
        QCOMPARE(before.size(), 3);
        // Clears the flag after the setup, so that the check at the end can only pass through the
        // reorder.
        station->setChangedSinceFileSave(false);
        TestStore::writes(store).preferences().moveDevicesToEdge({before.last()}, true);
        const OrderIds after{before.at(2), before.at(0), before.at(1)};
        QCOMPARE(StationPreferences::deviceOrder(store), after);
        QCOMPARE(station->deviceOrder(), after);
        QVERIFY(station->changedSinceFileSave());
    }

    void sortByOutputFollowsTheAudioLinks()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        TestStore::ingest(store, "/api/mts/paired/all",
                          JSONValue::array({
                              orderDevice(1, "none", "SKM", 0, {{"micAudiolinkId", -1}}),
                              orderDevice(2, "iem on input 1", "SEK", 0, {{"iemAudiolinkId", 5}}),
                              orderDevice(3, "mic on output 12", "SKM", 0, {{"micAudiolinkId", 7}}),
                              orderDevice(4, "mic without output", "SKM", 0, {{"micAudiolinkId", 8}}),
                              orderDevice(5, "also mic on 12", "SKM", 0, {{"micAudiolinkId", "7"}}),
                          }));
        // Link 7 feeds outputs 12 and 15, and output 3 carries -1 just as device 1 does.
        TestStore::ingest(store, "/api/audio/outputs",
                          JSONValue::array({JSONValue::object({{"outputId", 12}, {"micAudiolinkId", 7}}),
                                            JSONValue::object({{"outputId", 15}, {"micAudiolinkId", 7}}),
                                            JSONValue::object({{"outputId", 3}, {"micAudiolinkId", -1}})}));
        TestStore::ingest(store, "/api/audio/inputs",
                          JSONValue::array({JSONValue::object({{"inputId", 4}, {"iemAudiolinkId", 5}}),
                                            JSONValue::object({{"inputId", 1}, {"iemAudiolinkId", 5}})}));
        // Inputs 4 and 1 share link 5 and the lower one counts, giving 1000 + 1.
        QCOMPARE(StationLinks::outputSortKey(store, store.devices().at(1)), 1001);
        // A link of -1 means no link, so device 1 does not match output 3 and gets the key that
        // sorts last.
        QCOMPARE(StationLinks::outputSortKey(store, store.devices().at(0)), 9999);
        // Devices 3 and 5 tie although 5 holds its link as the string "7"; "also mic on 12" then
        // sorts before "mic on output 12".
        TestStore::writes(store).preferences().sortDevices(DeviceSort::output);
        // MIC outputs first (ties by lower-cased name), then IEM inputs, unlinked last (by name).
        QCOMPARE(StationPreferences::deviceOrder(store), (OrderIds{5, 3, 2, 4, 1}));
    }
};

// Runs the tests with a core application and no GUI, which still gives the awaited refresh its
// event loop.
QTEST_GUILESS_MAIN(TestStoreOrder)
#include "tst_storeorder.moc"
