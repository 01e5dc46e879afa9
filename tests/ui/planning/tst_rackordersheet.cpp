// The rack order sheet over fake families, driven with clicks and keys, offscreen.
#include "fakes/FakeFamily.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemAccess.h"
#include "support/SessionTestKit.h"
#include "ui/planning/PlanningScreens.h"
#include "ui/planning/RackOrderSheet.h"
#include "ui/shell/ShellSlots.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

namespace {

// Drives the rack order sheet as a user would, finding its buttons, labels and rows by object
// name. A test first fills the fake Digital 6000 family's rack and only then makes the sheet and
// shows it, as blinking starts with the show and not with construction. Clicks and keys then move
// devices from the remaining column to the sorted one. The outcome is read from three places: the
// sheet itself, the fake family's record of blink requests and written orders, and the toast.
FamilyDevice sheetReceiver(const QString& id, const QString& name)
{
    FamilyDevice device;
    device.id = id;
    device.host = id;
    device.name = name;
    device.model = QStringLiteral("EM 6000");
    device.lastSeen = Clock::shared().now();
    return device;
}

/// The rows of a column ("rackRemaining" or "rackSorted"), top down.
QList<QWidget*> sheetRows(QWidget& sheet, const QString& column)
{
    // The column has to name an existing scroll area, as the result is used without a null check.
    // Rows marked "retired" are still children of its widget, so they are filtered out by that
    // property.
    auto* scroll = sheet.findChild<QScrollArea*>(column);
    QList<QWidget*> rows;
    for (QWidget* row :
         scroll->widget()->findChildren<QWidget*>(QStringLiteral("rackRow"), Qt::FindDirectChildrenOnly))
        if (!row->property("retired").toBool())
            rows.append(row);
    // findChildren follows the order of the child list, which need not be the order on screen.
    // Sorting by y gives the order the user sees, so the sheet must have been laid out before this
    // is called.
    std::ranges::sort(rows, {}, [](QWidget* row) { return row->y(); });
    return rows;
}

QStringList sheetRowIds(QWidget& sheet, const QString& column)
{
    QStringList ids;
    for (QWidget* row : sheetRows(sheet, column))
        ids.append(row->property("deviceId").toString());
    return ids;
}

QString sheetText(QWidget& sheet, const QString& name)
{
    return sheet.findChild<QLabel*>(name)->text();
}

QPushButton* sheetButton(QWidget& sheet, const QString& name)
{
    return sheet.findChild<QPushButton*>(name);
}

} // namespace

// Holds one kit per test. The family settings are shared, so init sets them again for each test,
// whatever mode the last one left behind.
class TestRackOrderSheet : public QObject
{
    Q_OBJECT

    std::unique_ptr<SessionTestKit> m_kit;

    // Returns a reference into the kit, so what a test assigns to rack is what the sheet reads.
    // Valid only between init and cleanup.
    FakeFamily& d6000() { return m_kit->link(OtherSystemKind::d6000); }

    static void showSheet(QDialog& sheet)
    {
        sheet.show();
        sheet.activateWindow();
        // The result is dropped on purpose: a platform that never activates the window costs a
        // wait but does not fail the test. Keys are sent straight to the sheet, not to whichever
        // window is active.
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(&sheet);
        // Delivers what showing the sheet has queued, so callers can check rows and blinking at
        // once.
        QCoreApplication::processEvents();
    }

private Q_SLOTS:
    void init()
    {
        m_kit = std::make_unique<SessionTestKit>();
        OtherSystems::shared().setEnabled(true, OtherSystemKind::d6000);
        // Online is the starting point the tests count on; in offline mode the sheet would show
        // its warning.
        OtherSystems::shared().setAccess(SystemAccess::online, OtherSystemKind::d6000);
    }
    void cleanup() { m_kit.reset(); }

    // The family is online here but its rack is empty, so the hint speaks of missing devices and
    // not of the access mode.
    void nothingOnlineShowsTheHints()
    {
        RackOrderSheet sheet({OtherSystemKind::d6000});
        showSheet(sheet);
        QCOMPARE(sheet.size(), QSize(760, 560));
        QCOMPARE(sheetText(sheet, QStringLiteral("rackRemainingHint")), QStringLiteral("No devices online"));
        QVERIFY(sheet.findChild<QLabel*>(QStringLiteral("rackSortedHint"))->isVisible());
        QCOMPARE(sheetText(sheet, QStringLiteral("rackStatus")), QString());
        // With nothing blinking and nothing sorted, these four have nothing to act on; Cancel must
        // still work.
        for (const char* name : {"rackUndo", "rackSkip", "rackConfirm", "rackApply"})
            QVERIFY2(!sheetButton(sheet, QString::fromLatin1(name))->isEnabled(), name);
        QVERIFY(sheetButton(sheet, QStringLiteral("rackCancel"))->isEnabled());
        QVERIFY(!sheet.findChild<QWidget*>(QStringLiteral("rackOfflineWarning"))->isVisible());
    }

    void oneDeviceBlinksAndIsSortedAsFirst()
    {
        d6000().rack = {sheetReceiver(QStringLiteral("rx1"), QStringLiteral("Stage"))};
        RackOrderSheet sheet({OtherSystemKind::d6000});
        // Making the sheet must not blink anything yet; the request comes with the show, and just
        // once.
        QVERIFY(d6000().identified.isEmpty());
        showSheet(sheet);
        QCOMPARE(d6000().identified, QStringList{QStringLiteral("rx1")});
        QCOMPARE(sheetText(sheet, QStringLiteral("rackStatus")), QStringLiteral("Blinking: Stage"));
        QVERIFY(sheetRows(sheet, QStringLiteral("rackRemaining")).first()->property("blinking").toBool());
        // Skip moves the blinking on to another device, so a single remaining one leaves it
        // disabled.
        QVERIFY(!sheetButton(sheet, QStringLiteral("rackSkip"))->isEnabled());
        QTest::mouseClick(sheetButton(sheet, QStringLiteral("rackConfirm")), Qt::LeftButton);
        QCOMPARE(sheetRowIds(sheet, QStringLiteral("rackSorted")), QStringList{QStringLiteral("rx1")});
        QCOMPARE(sheetRows(sheet, QStringLiteral("rackSorted"))
                     .first()
                     ->findChild<QLabel*>(QStringLiteral("rackMarker"))
                     ->text(),
                 QStringLiteral("1."));
        QCOMPARE(sheetText(sheet, QStringLiteral("rackStatus")), QStringLiteral("All sorted"));
        // The same label read "No devices online" for an empty rack. Here the column is empty
        // because its only device was sorted, and the words tell the two cases apart.
        QCOMPARE(sheetText(sheet, QStringLiteral("rackRemainingHint")), QStringLiteral("All are sorted"));
    }

    void keysAndClicksPickTheNextDevice()
    {
        d6000().rack = {sheetReceiver(QStringLiteral("a"), QStringLiteral("A")),
                        sheetReceiver(QStringLiteral("b"), QStringLiteral("B")),
                        sheetReceiver(QStringLiteral("c"), QStringLiteral("C"))};
        RackOrderSheet sheet({OtherSystemKind::d6000});
        showSheet(sheet);
        // Space skips: A blinked first, so B is next and A stays in the remaining column.
        QTest::keyClick(&sheet, Qt::Key_Space);
        QCOMPARE(sheet.order().blinking()->id, QStringLiteral("b"));
        QTest::keyClick(&sheet, Qt::Key_Return);
        QCOMPARE(sheetRowIds(sheet, QStringLiteral("rackSorted")), QStringList{QStringLiteral("b")});
        QCOMPARE(sheetRowIds(sheet, QStringLiteral("rackRemaining")), (QStringList{"a", "c"}));
        // After B is confirmed the blinking goes on to C, which followed B, and not back to A at
        // the top.
        QCOMPARE(sheet.order().blinking()->id, QStringLiteral("c"));
        QTest::mouseClick(sheetRows(sheet, QStringLiteral("rackRemaining")).first(), Qt::LeftButton);
        QCOMPARE(sheet.order().blinking()->id, QStringLiteral("a"));
        // The whole trail of requests: a on show, b by Space, c after the confirm, a again by
        // click. A device may be asked to blink more than once.
        QCOMPARE(d6000().identified, (QStringList{"a", "b", "c", "a"}));
        // A sorted row takes no click.
        QTest::mouseClick(sheetRows(sheet, QStringLiteral("rackSorted")).first(), Qt::LeftButton);
        QCOMPARE(sheet.order().blinking()->id, QStringLiteral("a"));
        QTest::mouseClick(sheetButton(sheet, QStringLiteral("rackUndo")), Qt::LeftButton);
        // Undo puts B at the top of the remaining column, not back between A and C, and makes it
        // the blinking one again.
        QCOMPARE(sheetRowIds(sheet, QStringLiteral("rackRemaining")), (QStringList{"b", "a", "c"}));
        QCOMPARE(sheet.order().blinking()->id, QStringLiteral("b"));
    }

    void applyWritesAndCloses()
    {
        d6000().rack = {sheetReceiver(QStringLiteral("a"), QStringLiteral("A")),
                        sheetReceiver(QStringLiteral("b"), QStringLiteral("B"))};
        // Device b has one channel and a has two, so the written order shows whether devices were
        // expanded into their channels.
        d6000().rackChannels = {{QStringLiteral("a"), {"a/rx1", "a/rx2"}}, {QStringLiteral("b"), {"b/rx1"}}};
        RackOrderSheet sheet({OtherSystemKind::d6000});
        showSheet(sheet);
        // Space skips A, the first Return sorts B, and the second sorts A, which is the only one
        // left. The sorted order is b, a.
        QTest::keyClick(&sheet, Qt::Key_Space);
        QTest::keyClick(&sheet, Qt::Key_Return);
        QTest::keyClick(&sheet, Qt::Key_Return);
        QTest::mouseClick(sheetButton(sheet, QStringLiteral("rackApply")), Qt::LeftButton);
        // One write holds all channels in a single list: b's channel, then a's two in their own
        // order. The toast counts the 2 devices, not the 3 channels.
        QCOMPARE(d6000().rackOrders, (QList<QStringList>{{"b/rx1", "a/rx1", "a/rx2"}}));
        QCOMPARE(SessionTestKit::toast(), QStringLiteral("Order applied: 2 devices"));
        QCOMPARE(sheet.result(), int(QDialog::Accepted));
        QVERIFY(!sheet.isVisible());
    }

    void cancelAndEscapeWriteNothing_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Cancel") << false;
        QTest::newRow("Esc") << true;
    }
    void cancelAndEscapeWriteNothing()
    {
        QFETCH(bool, escape);
        d6000().rack = {sheetReceiver(QStringLiteral("a"), QStringLiteral("A"))};
        RackOrderSheet sheet({OtherSystemKind::d6000});
        showSheet(sheet);
        // Sorts the device first, so there is an order that could be written and closing has
        // something to discard.
        QTest::keyClick(&sheet, Qt::Key_Return);
        if (escape)
            QTest::keyClick(&sheet, Qt::Key_Escape);
        else
            QTest::mouseClick(sheetButton(sheet, QStringLiteral("rackCancel")), Qt::LeftButton);
        QCOMPARE(sheet.result(), int(QDialog::Rejected));
        QVERIFY(!sheet.isVisible());
        QVERIFY(d6000().rackOrders.isEmpty());
        QCOMPARE(SessionTestKit::toast(), QString());
    }

    void offlineWarningFollowsTheAccessMode()
    {
        RackOrderSheet sheet({OtherSystemKind::d6000});
        showSheet(sheet);
        auto* warning = sheet.findChild<QWidget*>(QStringLiteral("rackOfflineWarning"));
        QVERIFY(!warning->isVisible());
        OtherSystems::shared().setAccess(SystemAccess::offline, OtherSystemKind::d6000);
        // Checked without running the event loop, so the warning has to react to the mode change
        // at once, in the open sheet.
        QVERIFY(warning->isVisible());
        QVERIFY(warning->findChildren<QLabel*>().last()->text().startsWith(
            QStringLiteral("Digital 6000: offline mode – devices can't blink.")));
        // View only is not offline: the warning goes away although the family is not back online.
        OtherSystems::shared().setAccess(SystemAccess::viewOnly, OtherSystemKind::d6000);
        QVERIFY(!warning->isVisible());
    }

    void installedSlotOpensTheSheet()
    {
        // This name works only with Qt's keyword macros turned off (QT_NO_KEYWORDS), as "slots"
        // would otherwise be replaced by the preprocessor. The files use Q_SLOTS for the same
        // reason.
        ShellSlots& slots = ShellSlots::shared();
        // A copy of the whole shared set, since install may fill more than one slot; it is put
        // back at the end.
        const ShellSlots previous = slots;
        PlanningScreens::install(slots);
        QWidget window;
        window.show();
        // QPointer turns null when the dialog is deleted, which lets the wait after reject prove
        // that a closed sheet is destroyed and not just hidden.
        QPointer<QDialog> sheet = presentRackOrderSheet({OtherSystemKind::d6000}, &window);
        QVERIFY(sheet);
        QCOMPARE(sheet->objectName(), QStringLiteral("rackOrderSheet"));
        QCOMPARE(sheet->windowModality(), Qt::WindowModal);
        sheet->reject();
        QTRY_VERIFY(!sheet);
        slots = previous;
    }
};

QTEST_MAIN(TestRackOrderSheet)
#include "tst_rackordersheet.moc"
