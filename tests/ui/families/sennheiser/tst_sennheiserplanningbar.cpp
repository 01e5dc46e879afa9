/*
 * Builds SennheiserPlanningBar over chosen sets of switched-on families and planned, found or
 * linked devices, then checks its label, button states and menu texts. Switches and plans are set
 * through the test kit before the bar is made; later changes reach it on a turn of the event loop
 * or through refresh(). Sheets are opened by way of the shared shell slots, which are reset before
 * and after each test so that a handler set by one test does not reach the next.
 */
#include "foundation/families/OtherSystems.h"
#include "platform/SharedInstance.h"
#include "support/SennheiserTestKit.h"
#include "ui/families/sennheiser/SennheiserPlanningBar.h"
#include "ui/kit/chrome/AdaptiveHeader.h"
#include "ui/planning/AddDevicesWizard.h"
#include "ui/shell/ShellSlots.h"

#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

QStringList barMenuTexts(const QToolButton* button)
{
    // Expects a button that already has its menu. The texts come in menu order, so comparing lists
    // checks order and number too.
    QStringList out;
    for (const QAction* action : button->menu()->actions())
        out.append(action->text());
    return out;
}

} // namespace

/// The planning bar of the combined Sennheiser page: what it counts, the
/// bind menu's words and the sheets its triggers open.
class TestSennheiserPlanningBar : public QObject
{
    Q_OBJECT
    std::optional<SennheiserTestKit> m_kit;

private Q_SLOTS:
    void init()
    {
        m_kit.emplace();
        SharedInstance<ShellSlots>::reset();
    }
    void cleanup()
    {
        // Queued calls run first, while the shell slots and the kit they may use are still there.
        QTest::qWait(1);
        SharedInstance<ShellSlots>::reset();
        m_kit.reset();
    }

    void plannedDevicesOfTheSwitchedOnFamilies()
    {
        SennheiserTestKit::switchOn({OtherSystemKind::ewdx});
        SennheiserTestKit::plan(
            OtherSystemKind::ewdx,
            {QStringLiteral("offline-aa"), QStringLiteral("offline-bb"), QStringLiteral("10.0.0.9")});
        SennheiserTestKit::plan(OtherSystemKind::d6000, {QStringLiteral("offline-cc")}); // switched off
        SennheiserPlanningBar bar;
        QVERIFY(!bar.offlineRow()->isHidden());
        QCOMPARE(bar.offlineLabel()->text(), QStringLiteral("2 offline devices"));
        QVERIFY(!bar.bindButton()->isHidden());
        QCOMPARE(bar.bindButton()->text(), QStringLiteral("Bind to real devices…"));
        QCOMPARE(barMenuTexts(bar.bindButton()), QStringList{"EW-DX: bind to real devices…"});
        // The import menu, like the bind menu, lists just the family that is switched on.
        QCOMPARE(barMenuTexts(bar.importButton()), QStringList{"EW-DX"});
        QVERIFY(bar.importButton()->isEnabled());
        QVERIFY(!bar.rackButton()->isEnabled());

        // A new plan shows on the next turn.
        SennheiserTestKit::plan(OtherSystemKind::ewdx, {QStringLiteral("offline-aa")});
        QTRY_COMPARE(bar.offlineLabel()->text(), QStringLiteral("1 offline devices"));
    }

    void bothOffStillAdds()
    {
        SennheiserTestKit::switchOn({});
        SennheiserPlanningBar bar;
        QVERIFY(bar.offlineRow()->isHidden());
        QVERIFY(bar.bindButton()->isHidden());
        QVERIFY(!bar.importButton()->isEnabled());
        QVERIFY(!bar.rackButton()->isEnabled());
        // Adding devices does not depend on a family being on, unlike import and sorting by rack.
        QVERIFY(bar.addButton()->isEnabled());
        // Returns with the wizard still open, so the test can look at its type and then close it.
        QDialog* wizard = bar.openWizard();
        QVERIFY(qobject_cast<AddDevicesWizard*>(wizard));
        wizard->reject();
    }

    void foundDevicesWaitOnTheNetwork()
    {
        SennheiserTestKit::switchOn({OtherSystemKind::d6000});
        m_kit->d6k().found(QStringLiteral("127.0.0.5"), QStringLiteral("C"), QStringLiteral("Spare"));
        SennheiserPlanningBar bar;
        QVERIFY(!bar.bindButton()->isHidden());
        // With nothing planned, the found device alone brings up the bind button, and the button's
        // words change from binding to waiting. The row of offline devices stays hidden, since a
        // found device is not a planned one.
        QCOMPARE(bar.bindButton()->text(), QStringLiteral("● 1 waiting on the network"));
        QCOMPARE(barMenuTexts(bar.bindButton()), QStringList{"Digital 6000: 1 waiting on the network…"});
        QVERIFY(bar.offlineRow()->isHidden());
    }

    void sortingByRackNeedsTwoOnlineReceivers()
    {
        SennheiserTestKit::switchOn({OtherSystemKind::d6000, OtherSystemKind::ewdx});
        // Selects and links A alone and gives it a name, so one receiver is online; that is one
        // too few for sorting.
        m_kit->d6k().select({QStringLiteral("A")});
        m_kit->d6k().link(QStringLiteral("A"));
        m_kit->d6k().manager().handle(*JSONValue::parse(QStringLiteral(R"({"device":{"name":"Stage"}})")),
                                      QStringLiteral("A"));
        m_kit->d6k().manager().publishReceivers();
        SennheiserPlanningBar bar;
        QVERIFY(!bar.rackButton()->isEnabled());
        m_kit->stageAndSide();
        // Updates the bar at once instead of waiting for the event loop.
        bar.refresh();
        QVERIFY(bar.rackButton()->isEnabled());

        // The sheet is the planning views'; until it exists the shell says so.
        QList<QList<OtherSystemKind>> asked;
        // Stands in for the shell's sheet and notes which families it was asked for. The lambda
        // refers to the local list and stays in the shared slots until they are reset.
        ShellSlots::shared().rackOrderSheet = [&](const QList<OtherSystemKind>& kinds,
                                                  QWidget* parent) -> QDialog* {
            asked.append(kinds);
            return new QDialog(parent);
        };
        bar.rackButton()->click();
        // One click asks once, passing both families in a single list.
        QCOMPARE(asked, (QList<QList<OtherSystemKind>>{{OtherSystemKind::d6000, OtherSystemKind::ewdx}}));
        QVERIFY(bar.openSheet());
        bar.openSheet()->reject();
    }

    void wrapsOnANarrowWindow()
    {
        SennheiserTestKit::switchOn({OtherSystemKind::ewdx});
        SennheiserTestKit::plan(OtherSystemKind::ewdx, {QStringLiteral("offline-aa")});
        SennheiserPlanningBar bar;
        bar.resize(1400, 60);
        bar.show();
        // The layout follows the resize through events, so both widths are waited for: one row at
        // 1400, more than one at 420.
        QTRY_VERIFY(bar.header()->isOneRow());
        bar.resize(420, 60);
        QTRY_VERIFY(!bar.header()->isOneRow());
    }
};

QTEST_MAIN(TestSennheiserPlanningBar)
#include "tst_sennheiserplanningbar.moc"
