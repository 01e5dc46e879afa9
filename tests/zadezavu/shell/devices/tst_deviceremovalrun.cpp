// Unpairing several devices one after another on a live (loopback) station:
// the request order, a failure in the middle, and a cancel that lets the
// request under way finish but starts no other.

#include "fakes/FakeStation.h"
#include "fakes/FaultyOfflineStation.h"
#include "support/LoopbackQuiet.h"
#include "support/StoreTestData.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestStore.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/shell/devices/DeviceRemovalRun.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"

#include <QCoroTask>
#include <QSignalSpy>
#include <QTest>

// Runs DeviceRemovalRun against a store connected over loopback, and judges it by the DELETE lines
// the station recorded and by its signals. Each test keeps the station from fiveDevices alive
// until it ends, because the requests are answered there.
class TestDeviceRemovalRun : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;
    // The station built in fiveDevices refers to this object, so it must be gone before cleanup
    // resets the fake. As a local of the test it is.
    std::unique_ptr<FakeStation> m_fake;

    /// A live store on the faulty station with five unlinked SKMs (mtUids 1…5).
    std::unique_ptr<FaultyOfflineStation> fiveDevices(StationRead& store)
    {
        auto offline = OfflineStation::create("T", "purple", false, false);
        for (int i = 0; i < 5; ++i)
            (void)offline->handle("POST", "/api/mts/paired/all", StoreTestData::parsed(R"({"type":"SKM"})"));
        // Built before connecting, since the five devices the store is expected to load come from
        // here.
        auto station = std::make_unique<FaultyOfflineStation>(*m_fake, offline);
        QCoro::waitFor(TestStore::connection(store).connect(m_fake->host(), QStringLiteral("pw"), false));
        // QCOMPARE returns without a value on failure, which a function returning a pointer cannot
        // do; the lambda gives it a void scope. A failure is recorded but leaves only the lambda.
        [&] { QCOMPARE(store.devices().size(), 5); }();
        // Drops what was recorded while connecting, so the tests see only their own requests.
        station->clearRecords();
        return station;
    }

    static QStringList deletes(const FaultyOfflineStation& station)
    {
        return station.writeLines().filter(QStringLiteral("DELETE"));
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

    void unpairsInOrderAndAFailureDoesNotStopTheRun()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        auto station = fiveDevices(store);
        // Device 2 fails with three more to go, so requests for 3, 4 and 5 prove that the run
        // carries on.
        station->fail("DELETE", "/api/mts/paired/all/2", 500, "busy");
        DeviceRemovalRun run(&storeHolder.writes());
        QSignalSpy finished(&run, &DeviceRemovalRun::finished);
        QSignalSpy working(&run, &DeviceRemovalRun::workingChanged);
        run.start({1, 2, 3, 4, 5});
        // start raises the flag before it returns, with no event loop turn needed.
        QVERIFY(run.working());
        QTRY_COMPARE(finished.size(), 1);
        QVERIFY(!run.working());
        QCOMPARE(deletes(*station),
                 (QStringList{"DELETE /api/mts/paired/all/1", "DELETE /api/mts/paired/all/2",
                              "DELETE /api/mts/paired/all/3", "DELETE /api/mts/paired/all/4",
                              "DELETE /api/mts/paired/all/5"}));
        // One change to working and one back, not a pair per device.
        QCOMPARE(working.size(), 2);
        QVERIFY(StationNotices::lastError(store).has_value()); // the store published the failure

        run.start({1}); // a run happens once
        // Gives a wrongly started request time to arrive; otherwise the unchanged counts below
        // would prove nothing.
        QVERIFY(LoopbackQuiet::settle());
        QCOMPARE(deletes(*station).size(), 5);
        QCOMPARE(finished.size(), 1);
    }

    void cancelStopsBeforeTheNextUnpair()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        auto station = fiveDevices(store);
        DeviceRemovalRun run(&storeHolder.writes());
        QSignalSpy finished(&run, &DeviceRemovalRun::finished);
        run.start({1, 2, 3, 4, 5});
        // No event loop turn lies between start and cancel, yet the request for device 1 already
        // counts as under way and completes. Devices 2 to 5 are never asked for.
        run.cancel();
        QCOMPARE(finished.size(), 1); // at once, for the sheet to close
        QTRY_VERIFY(!run.working());  // the request under way came back
        QVERIFY(LoopbackQuiet::settle());
        QCOMPARE(deletes(*station), QStringList{"DELETE /api/mts/paired/all/1"});
        QCOMPARE(finished.size(), 1);
        // The completed request still takes effect: 5 devices less 1 leaves 4, once the store has
        // caught up.
        QTRY_COMPARE(store.devices().size(), 4);
    }

    void cancelBeforeStartEndsAtOnce()
    {
        TestStore storeHolder;
        DeviceRemovalRun run(&storeHolder.writes());
        QSignalSpy finished(&run, &DeviceRemovalRun::finished);
        // The first cancel ends the run, so neither the second one nor the later start emits
        // finished again. No station is connected, as no request is expected.
        run.cancel();
        run.cancel();
        run.start({1});
        QCOMPARE(finished.size(), 1);
        QVERIFY(!run.working());
    }
};

QTEST_GUILESS_MAIN(TestDeviceRemovalRun)
#include "tst_deviceremovalrun.moc"
