// The viewer count of the other families as tile sections take part in it:
// first and last actions, a stop without a start, a family switched off,
// and the removal of real and planned devices by id.

#include "fakes/FakeFamilyManager.h"
#include "foundation/families/OtherSystems.h"
#include "session/FamilyViewers.h"
#include "session/OtherDeviceRemoval.h"
#include "session/SessionManager.h"
#include "support/D6000TestKit.h"
#include "support/SessionTestKit.h"

#include <QTest>
#include <memory>

class TestFamilyViewers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void twoViewersStopOnlyWhenTheSecondLeaves_data()
    {
        QTest::addColumn<int>("family");
        for (const OtherSystemKind kind : OtherSystemKind::allCases())
            QTest::newRow(qPrintable(kind.rawValue())) << int(OtherSystemKind::Value(kind));
    }
    void twoViewersStopOnlyWhenTheSecondLeaves()
    {
        QFETCH(int, family);
        const OtherSystemKind kind{OtherSystemKind::Value(family)};
        ScopedFakeFamilyManagers fakes(OtherSystemKind::allCases());
        FakeFamilyManager& fake = fakes[kind];
        FamilyViewers::start(kind);
        FamilyViewers::start(kind);
        QCOMPARE(fake.starts, 1);
        QCOMPARE(FamilyViewers::count(kind), 2);
        FamilyViewers::stop(kind);
        QCOMPARE(fake.stops, 0);
        FamilyViewers::stop(kind);
        QCOMPARE(fake.stops, 1);
        QCOMPARE(FamilyViewers::count(kind), 0);
        // A stop without a start keeps the count at 0 and still stops.
        FamilyViewers::stop(kind);
        QCOMPARE(FamilyViewers::count(kind), 0);
        QCOMPARE(fake.stops, 2);
        // Another family's count is its own.
        for (const OtherSystemKind other : OtherSystemKind::allCases()) {
            if (other != kind)
                QCOMPARE(fakes[other].starts, 0);
        }
    }

    void familySwitchedOffCountsButStartsNothing()
    {
        D6000TestKit kit;
        D6000TestKit::setFamily(false, SystemAccess::online);
        FamilyViewers::start(OtherSystemKind::d6000);
        QCOMPARE(FamilyViewers::count(OtherSystemKind::d6000), 1);
        QVERIFY(!kit.manager().engineRunning());
        FamilyViewers::stop(OtherSystemKind::d6000);
        QCOMPARE(FamilyViewers::count(OtherSystemKind::d6000), 0);
        // A stop at 0 reaches the manager's own stop again.
        FamilyViewers::stop(OtherSystemKind::d6000);
        QCOMPARE(kit.manager().viewers(), 0);
    }

    void removalOfPlannedAndRealDevices()
    {
        SessionTestKit kit;
        ScopedFakeFamilyManagers fakes({OtherSystemKind::psm1000});
        SessionManager& sessions = SessionManager::shared();
        const OtherSystemKind kind = OtherSystemKind::psm1000;
        const QString offline = sessions.addOfflineDevice(kind, QString(), QString(), 1);
        sessions.setPlanned(kind, QStringLiteral("10.0.0.3"), QStringLiteral("10.0.0.3"), QString(),
                            QStringLiteral("10.0.0.3/1"), 1, QStringLiteral("A"), std::nullopt, std::nullopt);
        OtherDeviceRemoval::perform(kind, {offline, QStringLiteral("10.0.0.3"), QStringLiteral("10.0.0.4"),
                                           QStringLiteral("10.0.0.3")});
        QVERIFY(!sessions.plannedDevice(kind, offline));
        QVERIFY(!sessions.plannedDevice(kind, QStringLiteral("10.0.0.3")));
        // Real devices go to the manager once, together, in order.
        QCOMPARE(fakes[kind].removed, (QList<QStringList>{{"10.0.0.3", "10.0.0.4"}}));

        // Planned only: the manager is not asked.
        const QString second = sessions.addOfflineDevice(kind, QString(), QString(), 1);
        OtherDeviceRemoval::perform(kind, {second});
        QCOMPARE(fakes[kind].removed.size(), 1);
    }
};

QTEST_MAIN(TestFamilyViewers)
#include "tst_familyviewers.moc"
