// The writes after a confirmed RF change and the ten-second watch of the
// channel's connected devices on the manual clock: the drop banner, quiet
// watches, changes that are never watched, restoring, the read-only rule
// and the frequency write's toast.

#include "coordination/rfconfig/RFChangeFlow.h"
#include "fakes/FakeStation.h"
#include "fakes/FaultyOfflineStation.h"
#include "foundation/kit/ToastCenter.h"
#include "support/LoopbackQuiet.h"
#include "support/OfflineStoreKit.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestStore.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationUsage.h"
#include "zadezavu/store/StationWrites.h"

#include <QTest>
#include <memory>

namespace {

/// Puts a state on a device of the mirror, as the station's event would.
void setFlowDeviceState(StationRead& store, qint64 id, const QString& state)
{
    // Edits a copy of the whole record, so the device keeps its other fields when the record is
    // ingested again. The lookup and the object are dereferenced directly: the id must already be
    // in the mirror.
    JSONValue::Object record = *StationLookups::device(store, id)->json.objectValue();
    // An empty string stands for a record without the key, not for a key with empty text.
    if (state.isEmpty())
        record.remove(QStringLiteral("state"));
    else
        record.insert(QStringLiteral("state"), JSONValue(state));
    TestStore::ingest(store, QStringLiteral("/api/mts/paired/all/%1").arg(id), JSONValue(record));
}

// The third member is the new value and the fourth the previous one: applying this change sends
// 20, and restoring it would send 50. Channel 0 is the one shown to the user as RF 1.
RFSettingChange powerChange(qint64 channel = 0)
{
    return RFSettingChange{channel, "txPower", JSONValue(20), JSONValue(50), "RF Power", "20 mW", "50 mW"};
}

} // namespace

// Drives RFChangeFlow against a store filled with test devices. The watch tests share one path:
// connect devices, apply a change, wait until watching() names the channel, then step the manual
// clock check by check and alter device states in between. The last test sets up a fake station of
// its own so that writes can be refused.
class TestRFChangeFlow : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;
    std::unique_ptr<OfflineStoreKit> m_kit;
    // Ids on channel 0 in the order A, B, C. Taking the first one offline makes the count fall
    // from 3 to 2.
    QList<qint64> m_onFirst;

    /// Three connected devices on RF 1, one on RF 2.
    void threeConnected()
    {
        for (const char* name : {"A", "B", "C"}) {
            const qint64 id = m_kit->addDevice("SKM", name, 0);
            setFlowDeviceState(m_kit->store, id, "Connected");
            m_onFirst << id;
        }
        // D is on the other channel, so a count that ignored channels would start at 4 and not at
        // 3.
        setFlowDeviceState(m_kit->store, m_kit->addDevice("SKM", "D", 1), "Connected");
        QVERIFY(StationNotices::liveUpdates(m_kit->store));
    }
    /// One second of the watch.
    void tick() { m_env->clock().advance(RFChangeFlow::kCheckIntervalMs); }

private Q_SLOTS:
    // Runs before each test and each data row on the same test object, so the id list has to be
    // emptied here or ids of an earlier store would stay in it.
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        m_kit = std::make_unique<OfflineStoreKit>();
        m_onFirst.clear();
    }
    void cleanup()
    {
        // Taken down in the reverse of the order in init(), so the kit goes while its environment
        // still exists.
        m_kit.reset();
        m_env.reset();
    }

    void connectedCount_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<qint64>("count");
        QTest::newRow("Connected") << "Connected" << qint64(1);
        QTest::newRow("Updating") << "Updating" << qint64(1);
        QTest::newRow("Syncing") << "Syncing" << qint64(1);
        // The match is case-sensitive: the same word in lower case does not count.
        QTest::newRow("lower case") << "connected" << qint64(0);
        QTest::newRow("Offline") << "Offline" << qint64(0);
        QTest::newRow("no state") << "" << qint64(0);
    }
    void connectedCount()
    {
        QFETCH(QString, state);
        QFETCH(qint64, count);
        setFlowDeviceState(m_kit->store, m_kit->addDevice("SKM", "A", 0), state);
        // This device is connected on channel 1 in every row, so the rows expecting 0 also show
        // that another channel's devices are not counted.
        setFlowDeviceState(m_kit->store, m_kit->addDevice("SKM", "B", 1), "Connected");
        QCOMPARE(RFConfigModel::connectedCount(m_kit->store, 0), count);
    }

    void dropShowsTheBannerAtTheNextCheck()
    {
        threeConnected();
        RFChangeFlow flow(&TestStore::writes(m_kit->store));
        // Makes writes() and bodies() start from here, so that only the flow's own requests are
        // compared.
        m_kit->mark();
        flow.applyRFChange(powerChange());
        // The change is applied asynchronously. This turns the event loop until the write is
        // through and the watch has begun; the manual clock stands still meanwhile, so no check is
        // used up.
        QTRY_COMPARE(flow.watching(), std::optional<qint64>(0));
        QCOMPARE(m_kit->writes(), QStringList{"PUT /api/rf/channels/0"});
        QCOMPARE(m_kit->bodies().first(), JSONValue::object({{"rfChannelId", 0}, {"txPower", 20}}));
        // Four checks pass with all three devices connected and raise nothing. The fall comes
        // after the fourth, so the fifth is the first that can see it.
        for (int second = 1; second <= 4; ++second)
            tick();
        QVERIFY(!flow.dropBanner());
        setFlowDeviceState(m_kit->store, m_onFirst.first(), "Offline");
        tick();
        // The banner carries the change, the count at the start (3) and the count now (2). Finding
        // a drop also ends the watch at once, with checks left over.
        QCOMPARE(flow.dropBanner(), std::optional<RFDropBanner>(RFDropBanner{powerChange(), 3, 2}));
        QCOMPARE(flow.watching(), std::nullopt);
    }

    void quietWatchEndsAfterTheTenthCheck()
    {
        threeConnected();
        RFChangeFlow flow(&TestStore::writes(m_kit->store));
        flow.applyRFChange(powerChange());
        QTRY_COMPARE(flow.watching(), std::optional<qint64>(0));
        // Stops one short of kChecks, so the watch is still running below and the single tick
        // there makes the last check.
        for (int check = 1; check < RFChangeFlow::kChecks; ++check)
            tick();
        // A fall that is over by the next check is not seen.
        setFlowDeviceState(m_kit->store, m_onFirst.first(), "Offline");
        // Back before the clock moves: the watch compares counts at each check and does not react
        // to the events in between.
        setFlowDeviceState(m_kit->store, m_onFirst.first(), "Connected");
        QCOMPARE(flow.watching(), std::optional<qint64>(0));
        tick();
        QCOMPARE(flow.watching(), std::nullopt);
        QVERIFY(!flow.dropBanner());
    }

    void changesThatAreNotWatched_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("devices");
        // Not watched because no device is connected that could drop. The same key is watched in
        // the restore test, where three devices are.
        QTest::newRow("bandwidth, nobody connected") << "bandwidthMode" << false;
        // Not watched because of the key itself, although three devices are connected.
        QTest::newRow("start-up state") << "rfStateOnStartup" << true;
    }
    void changesThatAreNotWatched()
    {
        QFETCH(QString, key);
        QFETCH(bool, devices);
        if (devices)
            threeConnected();
        RFChangeFlow flow(&TestStore::writes(m_kit->store));
        QSignalSpy changes(&flow, &RFChangeFlow::changed);
        m_kit->mark();
        const JSONValue value = key == "bandwidthMode" ? JSONValue(6000) : JSONValue("RfMuted");
        // Waits for the whole task, because the checks below expect nothing to happen and would
        // pass too early if the write were still under way.
        QCoro::waitFor(flow.applyRFChange(RFSettingChange{0, key, value, JSONValue(), key, "x", "–"}));
        QCOMPARE(m_kit->writes(), QStringList{"PUT /api/rf/channels/0"});
        QCOMPARE(changes.count(), 0);
        QCOMPARE(flow.watching(), std::nullopt);
    }

    void restoreSendsThePreviousValueEvenWhenAbsent()
    {
        threeConnected();
        RFChangeFlow flow(&TestStore::writes(m_kit->store));
        // The previous value is a default-constructed JSONValue, as for a setting the channel did
        // not have before.
        const RFSettingChange startless{
            0, "bandwidthMode", JSONValue(6000), JSONValue(), "Bandwidth", "6 MHz", "–"};
        flow.applyRFChange(startless);
        QTRY_COMPARE(flow.watching(), std::optional<qint64>(0));
        setFlowDeviceState(m_kit->store, m_onFirst.first(), "Offline");
        tick();
        QVERIFY(flow.dropBanner());
        // Leaves the first PUT out of the list, so the one expected below can only be the
        // restoring write.
        m_kit->mark();
        flow.restorePrevious();
        // No event loop runs between the call and this line, so the banner has to go at once and
        // not when the write is answered.
        QVERIFY(!flow.dropBanner());
        QTRY_COMPARE(m_kit->writes(), QStringList{"PUT /api/rf/channels/0"});
        QCOMPARE(m_kit->bodies().first(),
                 JSONValue::object({{"rfChannelId", 0}, {"bandwidthMode", JSONValue()}}));
    }

    void aNewWatchClearsAnOlderBanner()
    {
        threeConnected();
        RFChangeFlow flow(&TestStore::writes(m_kit->store));
        flow.applyRFChange(powerChange());
        QTRY_COMPARE(flow.watching(), std::optional<qint64>(0));
        setFlowDeviceState(m_kit->store, m_onFirst.first(), "Offline");
        tick();
        QVERIFY(flow.dropBanner());
        // The first device is still offline, so this watch starts from 2. Staying at 2 through all
        // the checks is no drop, and no new banner ends it early.
        flow.applyRFChange(powerChange());
        QTRY_COMPARE(flow.watching(), std::optional<qint64>(0));
        QVERIFY(!flow.dropBanner());
        for (int check = 1; check <= RFChangeFlow::kChecks; ++check)
            tick();
        QCOMPARE(flow.watching(), std::nullopt);
    }

    void destroyingTheFlowEndsItsWatch()
    {
        threeConnected();
        auto flow = std::make_unique<RFChangeFlow>(&TestStore::writes(m_kit->store));
        flow->applyRFChange(powerChange());
        QTRY_COMPARE(flow->watching(), std::optional<qint64>(0));
        // Destroyed in the middle of a watch, while its wait for the next check is still pending
        // on the manual clock.
        flow.reset();
        // The cancelled wait resumes on the event loop and finds its owner gone.
        QVERIFY(LoopbackQuiet::settle());
        // Moves the clock past the check that was due. Nothing is compared; the test passes by
        // getting through this step without the flow.
        tick();
    }

    void readOnlyAndRefusedWrites()
    {
        FakeStation fake;
        QVERIFY(fake.listen());
        FaultyOfflineStation station(fake, OfflineStation::create("T", "purple", false, false));
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        QCoro::waitFor(TestStore::connection(store).connect(fake.host(), QStringLiteral("pw"), false));
        RFChangeFlow flow(&TestStore::writes(store));

        // A refused frequency is not toasted; an accepted one is.
        station.fail("PUT", "/api/rf/channels/0", 409, "busy", 1);
        QCoro::waitFor(flow.applyFrequency(0, 606250));
        QCOMPARE(ToastCenter::shared().message(), std::nullopt);
        QCoro::waitFor(flow.applyFrequency(0, 606250));
        // The toast counts channels from 1 and shows kHz as MHz with three decimals: channel 0 and
        // 606250 become RF 1 and 606.250.
        QCOMPARE(ToastCenter::shared().message(), std::optional<QString>("RF 1: frequency 606.250 MHz"));

        TestStore::usage(store).setUserLock(true);
        // Drops the two frequency writes from the record, so an empty list below means that
        // nothing was sent after the lock.
        station.clearRecords();
        QCoro::waitFor(flow.applyRFChange(powerChange()));
        QCoro::waitFor(flow.applyFrequency(0, 600000));
        // Under the lock both calls end without a request, and the store's last error gives the
        // read-only reason.
        QCOMPARE(StationNotices::lastError(store), StationNotices::readOnlyReason(store));
        QCOMPARE(station.writeLines(), QStringList());
        TestStore::connection(store).disconnect();
    }
};

QTEST_MAIN(TestRFChangeFlow)
#include "tst_rfchangeflow.moc"
