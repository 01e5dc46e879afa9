#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemAccess.h"
#include "links/dante/network/DanteManager.h"
#include "platform/SharedInstance.h"
#include "session/FamilyViewers.h"
#include "support/TestProfile.h"

#include <QTest>

class TestDanteManager : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        SharedInstance<DanteManager>::reset();
        OtherSystems::shared().setEnabled(true, OtherSystemKind::dante);
        OtherSystems::shared().setAccess(SystemAccess::viewOnly, OtherSystemKind::dante);
    }
    void cleanup()
    {
        SharedInstance<DanteManager>::reset();
        m_profile.reset();
    }

    void loopFollowsViewersAndSwitch()
    {
        DanteManager& m = DanteManager::shared();
        FamilyViewers::start(OtherSystemKind::dante);
        FamilyViewers::start(OtherSystemKind::dante);
        QVERIFY(m.engineRunning());
        FamilyViewers::stop(OtherSystemKind::dante);
        QVERIFY(m.engineRunning());
        OtherSystems::shared().setEnabled(false, OtherSystemKind::dante);
        m.accessChanged();
        QVERIFY(!m.engineRunning());
        OtherSystems::shared().setEnabled(true, OtherSystemKind::dante);
        m.accessChanged();
        QVERIFY(m.engineRunning());
        FamilyViewers::stop(OtherSystemKind::dante);
        QVERIFY(!m.engineRunning());
    }

    void switchedOffCountsButStartsNothing()
    {
        OtherSystems::shared().setEnabled(false, OtherSystemKind::dante);
        FamilyViewers::start(OtherSystemKind::dante);
        QCOMPARE(FamilyViewers::count(OtherSystemKind::dante), 1);
        QVERIFY(!DanteManager::shared().engineRunning());
        FamilyViewers::stop(OtherSystemKind::dante);
    }
};

QTEST_MAIN(TestDanteManager)
#include "tst_dantemanager.moc"
