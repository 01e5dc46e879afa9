#include "devices/MeterStore.h"
#include "devices/MonitorStore.h"
#include "support/StoreTestEnvironment.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/store/MirrorChanges.h"
#include "zadezavu/store/StationConnection.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationMeters.h"
#include "zadezavu/store/StationMirror.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/ZadezavuStore.h"

#include <QTest>

class TestStationFaces : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // What outlives a tab (a popover, a run) finds the face gone, not dangling.
    void aHeldFaceIsNullOnceItsStoreIsGone()
    {
        StoreTestEnvironment env;
        auto store = std::make_unique<ZadezavuStore>();
        WeakStationRead held = StationFaces::read(store.get());
        const WeakStationRead copy = held;
        QCOMPARE(held.data(), &store->read());
        QVERIFY(!held.isNull());
        QCOMPARE(&*copy, &store->read());

        store.reset();
        QVERIFY(held.isNull());
        QCOMPARE(held.data(), nullptr);
        QCOMPARE(static_cast<StationRead*>(copy), nullptr);
    }

    void aHeldFaceFollowsWhatItIsGiven()
    {
        StoreTestEnvironment env;
        ZadezavuStore first;
        ZadezavuStore second;
        WeakStationRead held;
        QVERIFY(held.isNull());
        held = &first.read();
        QCOMPARE(held.data(), &first.read());
        held = StationFaces::read(&second);
        QCOMPARE(held.data(), &second.read());
        held.clear();
        QVERIFY(held.isNull());
        QCOMPARE(StationFaces::read(static_cast<ZadezavuStore*>(nullptr)), nullptr);
    }

    // A reader holds the read face and what it hands out; climbing their
    // parents never reaches the store, and nothing below where the climb
    // ends writes to the station or its mirror.
    void nothingAReaderHoldsClimbsToTheStore()
    {
        StoreTestEnvironment env;
        ZadezavuStore store;
        const StationRead& read = store.read();
        const QList<const QObject*> held{&read, &read.mirrorChanges(), read.changesOf(ResourcePaths::kLinks),
                                         &StationMeters::meters(read), &StationMeters::monitor(read)};
        for (const QObject* object : held) {
            const QObject* top = object;
            while (top->parent())
                top = top->parent();
            QVERIFY(top != &store);
            QCOMPARE(top->findChild<StationWrites*>(), nullptr);
            QCOMPARE(top->findChild<StationConnection*>(), nullptr);
            QCOMPARE(top->findChild<StationMirror*>(), nullptr);
        }
        // Nor does the write face hang below the store.
        QCOMPARE(store.findChild<StationWrites*>(), nullptr);
        QCOMPARE(static_cast<const QObject&>(store.writes()).parent(), nullptr);
    }
};

QTEST_GUILESS_MAIN(TestStationFaces)
#include "tst_stationfaces.moc"
