// The inspector column of a family page in front of the Axient inspector:
// planned receivers' channels get the planning views' inspector where the
// application has one.
#include "links/shure/axient/AxientManager.h"
#include "platform/SharedInstance.h"
#include "session/SessionManager.h"
#include "support/AxientTestKit.h"
#include "ui/families/PlanningAwareInspector.h"
#include "ui/families/axient/AxientInspector.h"
#include "ui/shell/ShellSlots.h"

#include <QLabel>
#include <QTest>

// Puts a PlanningAwareInspector column around a real AxientInspector and checks which of the two
// kinds of inspector a selection brings up. The choice depends on the channels' receivers and on
// the factory in the shared ShellSlots, which the test fills in and later empties.
class TestAxientPlanningInspector : public QObject
{
    Q_OBJECT

    std::unique_ptr<AxientTestKit> m_kit;
    static inline const QString kPlanned = QStringLiteral("offline-ax-1");

private Q_SLOTS:
    void init() { m_kit = std::make_unique<AxientTestKit>(); }
    void cleanup()
    {
        // The slots are shared by the whole process, and the factory stored there refers to a
        // local of the test. It must not stay behind after the test returns.
        SharedInstance<ShellSlots>::reset();
        m_kit.reset();
    }

    void plannedChannelsGetThePlannedInspector()
    {
        AxientManager& m = m_kit->connect({AxientTestKit::kSim1});
        // The session gets the planned channel and the planning part gets the receiver itself; the
        // check that follows makes sure the manager knows it as a device.
        SessionManager::shared().setPlanned(OtherSystemKind::axient, kPlanned, kPlanned,
                                            QStringLiteral("AD4D"), kPlanned + "/1", 1, QStringLiteral("Vox"),
                                            606000, QStringLiteral("Rack"));
        m.planning().addOfflineDevice(kPlanned, QStringLiteral("Rack"), QStringLiteral("AD4D"));
        QVERIFY(m.device(kPlanned));
        QSet<QString> seen;
        ShellSlots::shared().plannedInspector = [&seen](OtherSystemKind, const QSet<QString>& ids,
                                                        QWidget* parent) {
            // Kept so that the test can tell that the factory received the whole selection,
            // including channel 2, for which no plan was set.
            seen = ids;
            return new QLabel(QStringLiteral("planned"), parent);
        };
        auto* inspector = new AxientInspector(m);
        PlanningAwareInspector column(OtherSystemKind::axient, inspector);
        column.setChannelIds({kPlanned + "/1", kPlanned + "/2"});
        QVERIFY(column.showsPlanned());
        QCOMPARE(seen, (QSet<QString>{kPlanned + "/1", kPlanned + "/2"}));

        // A live channel among them: the family's own inspector.
        column.setChannelIds({kPlanned + "/1", AxientTestKit::kSim1 + "/1"});
        QVERIFY(!column.showsPlanned());
        QCOMPARE(column.normal(), inspector);

        // Without planning views the family's inspector shows planned channels too.
        ShellSlots::shared().plannedInspector = {};
        // An empty factory is the sign that the application has no planning views, so even a
        // purely planned selection falls back to the family's inspector.
        column.setChannelIds({kPlanned + "/1"});
        QVERIFY(!column.showsPlanned());
        inspector->setChannelIds({kPlanned + "/1"});
        QCOMPARE(inspector->channels().size(), 1);
    }
};

QTEST_MAIN(TestAxientPlanningInspector)
#include "tst_axientplanninginspector.moc"
