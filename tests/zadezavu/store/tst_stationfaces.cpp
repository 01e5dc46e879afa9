#include "support/StoreTestEnvironment.h"
#include "zadezavu/store/StationFaces.h"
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
};

QTEST_GUILESS_MAIN(TestStationFaces)
#include "tst_stationfaces.moc"
