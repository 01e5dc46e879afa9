#include "foundation/families/FamilyLabels.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QTest>

/// How the sidebar groups and names the families besides Zadezavu, in both languages.
class TestFamilyLabels : public QObject
{
    Q_OBJECT
    std::optional<TestProfile> m_profile;

private Q_SLOTS:
    void init() { m_profile.emplace(); }
    void cleanup() { m_profile.reset(); }

    void groupsAndTitles_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("wsm");
        QTest::addColumn<bool>("shure");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("estonian");
        QTest::newRow("d6000") << int(OtherSystemKind::d6000) << true << false << "Digital 6000"
                               << "Digital 6000";
        QTest::newRow("psm1000") << int(OtherSystemKind::psm1000) << false << true << "PSM 1000"
                                 << "PSM 1000";
        QTest::newRow("ewdx") << int(OtherSystemKind::ewdx) << true << false << "EW-DX"
                              << "EW-DX";
        QTest::newRow("l6000") << int(OtherSystemKind::l6000) << true << false << "L 6000"
                               << "L 6000";
        QTest::newRow("axient") << int(OtherSystemKind::axient) << false << true << "Axient Digital"
                                << "Axient Digital";
        QTest::newRow("ulxd") << int(OtherSystemKind::ulxd) << false << true << "ULX-D"
                              << "ULX-D";
        QTest::newRow("sbc: its own Estonian") << int(OtherSystemKind::sbc) << false << true << "Chargers"
                                               << "Laadijad";
        QTest::newRow("dante: in neither group") << int(OtherSystemKind::dante) << false << false << "Dante"
                                                 << "Dante";
    }
    void groupsAndTitles()
    {
        QFETCH(int, kind);
        const OtherSystemKind family = OtherSystemKind::Value(kind);
        QTEST(FamilyLabels::isWSM(family), "wsm");
        QTEST(FamilyLabels::isShure(family), "shure");
        setTestLanguage("en");
        QTEST(FamilyLabels::sidebarTitle(family), "english");
        setTestLanguage("et");
        QTEST(FamilyLabels::sidebarTitle(family), "estonian");
    }

    void sennheiserOrderPutsChargersLast()
    {
        QCOMPARE(FamilyLabels::wsm(), (QList<OtherSystemKind>{OtherSystemKind::d6000, OtherSystemKind::ewdx,
                                                              OtherSystemKind::l6000}));
    }
};

QTEST_MAIN(TestFamilyLabels)
#include "tst_familylabels.moc"
