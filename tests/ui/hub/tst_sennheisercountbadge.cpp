#include "foundation/families/OtherSystems.h"
#include "support/SennheiserTestKit.h"
#include "ui/hub/CountDot.h"

#include <QTest>

/// The sidebar's Sennheiser count: the families' counts added while each is
/// switched on and not offline.
class TestSennheiserCountBadge : public QObject
{
    Q_OBJECT
    std::optional<SennheiserTestKit> m_kit;

private Q_SLOTS:
    void init() { m_kit.emplace(); }
    void cleanup()
    {
        QTest::qWait(1);
        m_kit.reset();
    }

    void sumsTheFamiliesThatTalk()
    {
        m_kit->stageAndSide(); // two Digital 6000 receivers, heard now
        SennheiserTestKit::ewdxReceiver(QStringLiteral("127.0.0.2"), 1);
        SennheiserTestKit::ewdxReceiver(QStringLiteral("127.0.0.3"), 1);
        OtherSystems::shared().setAccess(SystemAccess::offline, OtherSystemKind::ewdx);
        SennheiserCountBadge badge;
        QCOMPARE(badge.count().total, 2);
        QCOMPARE(badge.count().online, 2);
        // View only counts again, and the badge follows.
        OtherSystems::shared().setAccess(SystemAccess::viewOnly, OtherSystemKind::ewdx);
        QTRY_COMPARE(badge.count().total, 4);
        QCOMPARE(badge.count().online, 2);
        OtherSystems::shared().setEnabled(false, OtherSystemKind::d6000);
        QTRY_COMPARE(badge.count().total, 2);
        QCOMPARE(badge.count().online, 0);
    }
};

QTEST_MAIN(TestSennheiserCountBadge)
#include "tst_sennheisercountbadge.moc"
