/*
 * Checks for each family that can be planned whether PlanningBarModel offers the rack button, and
 * that the button stays disabled while no receiver is online.
 */
#include "session/planning/PlanningBarModel.h"
#include "support/SessionTestKit.h"

#include <QTest>

class TestPlanningBarFamilies : public QObject
{
    Q_OBJECT

    std::unique_ptr<SessionTestKit> m_kit;

private Q_SLOTS:
    // With false the kit leaves the application's own families in place of the fakes, so the
    // answers of hasRack() come from the real code.
    void init() { m_kit = std::make_unique<SessionTestKit>(false); }
    void cleanup() { m_kit.reset(); }

    // The application's own family objects; all switched off, so none searches.
    void rackButtonWhereTheFamilySortsByRack_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<bool>("rack");
        QTest::newRow("d6000") << int(OtherSystemKind::d6000) << true;
        QTest::newRow("psm1000") << int(OtherSystemKind::psm1000) << false;
        QTest::newRow("ewdx") << int(OtherSystemKind::ewdx) << true;
        QTest::newRow("axient") << int(OtherSystemKind::axient) << true;
        QTest::newRow("ulxd") << int(OtherSystemKind::ulxd) << true;
    }
    void rackButtonWhereTheFamilySortsByRack()
    {
        QFETCH(int, family);
        QFETCH(bool, rack);
        const PlanningBarModel bar{OtherSystemKind(OtherSystemKind::Value(family))};
        QCOMPARE(bar.hasRack(), rack);
        // Having the button and being able to press it are separate: with the families switched
        // off there are no receivers to sort.
        QVERIFY(!bar.rackEnabled());
    }
};

QTEST_GUILESS_MAIN(TestPlanningBarFamilies)
#include "tst_planningbarfamilies.moc"
