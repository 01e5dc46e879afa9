/*
 * Shows a sidebar row in a real window with the switch variable set or empty, and reads its
 * rectangle from the shared ClickTest::frames(), where it is filed under the row's title.
 */
#include "selfcheck/shell/ClickCheck.h"
#include "support/TestProfile.h"
#include "ui/shell/SidebarRow.h"

#include <QTest>

/// The sidebar rows' probe: frames only while the click check is switched
/// on, in window coordinates, the row's latest place winning.
class TestClickCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The frames are shared by the whole process: without clearing, "Home" from the first data row
    // would still be there when the second expects nothing.
    void cleanup() { ClickTest::frames().clear(); }

    void rowsRecordTheirFramesOnlyWhileSwitchedOn_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("recorded");
        QTest::newRow("switch set") << "/tmp/click" << true;
        // A variable that is present but empty counts as switched off.
        QTest::newRow("switch empty") << "" << false;
    }
    void rowsRecordTheirFramesOnlyWhileSwitchedOn()
    {
        QFETCH(QString, value);
        QFETCH(bool, recorded);
        // In place before the row is built and shown, so the row finds the switch from its start.
        TestProfile profile({{QStringLiteral("TELLARION_CLICK_TEST"), value}});
        QWidget window;
        window.resize(300, 300);
        auto* holder = new QWidget(&window);
        holder->setGeometry(10, 20, 250, 200);
        auto* row = new SidebarRow(QStringLiteral("house"), QStringLiteral("Home"), 0, holder);
        row->setGeometry(5, 30, 200, 26);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QCOMPARE(ClickTest::frames().contains(QStringLiteral("Home")), recorded);
        if (!recorded)
            return;
        // The holder's offset is added to the row's own: x is 10 + 5 = 15 and y is 20 + 30 = 50.
        QCOMPARE(ClickTest::frames().value(QStringLiteral("Home")), QRectF(15, 50, 200, 26));
        row->move(5, 90);
        // The new y is 20 + 90 = 110. It is expected at once, with no turn of the event loop
        // between the move and the reading.
        QCOMPARE(ClickTest::frames().value(QStringLiteral("Home")), QRectF(15, 110, 200, 26));
    }
};

QTEST_MAIN(TestClickCheck)
#include "tst_clickcheck.moc"
