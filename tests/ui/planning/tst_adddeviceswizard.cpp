// The add-devices wizard driven with keys, clicks and focus, offscreen.
#include "foundation/families/OtherSystems.h"
#include "foundation/kit/TabChain.h"
#include "session/SessionManager.h"
#include "support/SessionTestKit.h"
#include "ui/planning/AddDevicesWizard.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

// Drives a real AddDevicesWizard offscreen and checks both the widgets a user sees and the plan
// behind them. A test builds its own wizard, makes its window active, then acts through clicks and
// keys or straight on wizard.plan(), and reads the result from the other side. Fields are looked
// up by ids that AddDevicesPlan builds from a device id and a channel index. The last test goes on
// to what reaches SessionManager and OtherSystems once the wizard ends. The kit is made new for
// each test.
class TestAddDevicesWizard : public QObject
{
    Q_OBJECT

    std::unique_ptr<SessionTestKit> m_kit;

    // Tests reach models by position in what is built from this list, so changing it can shift
    // them: topLevelItem(1)->child(2) is expected to be the EM 4 Dante.
    static QList<OtherSystemKind> sennheiser() { return {OtherSystemKind::d6000, OtherSystemKind::ewdx}; }

    // The focus checks need an active window, since hasFocus() stays false in an inactive one.
    static void showActive(QWidget& window)
    {
        window.show();
        window.activateWindow();
        // The result is not checked, so a window that never becomes active shows up only in a
        // later focus check.
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(&window);
    }

private Q_SLOTS:
    void init() { m_kit = std::make_unique<SessionTestKit>(); }
    void cleanup()
    {
        // Each wizard is a local of its test and is destroyed before this runs, so none outlives
        // the kit.
        m_kit.reset();
        TabChain::reset();
    }

    void emptyWizardOffersOnlyTheFirstStep()
    {
        AddDevicesWizard wizard(sennheiser());
        showActive(wizard);
        QCOMPARE(wizard.size(), QSize(820, 600));
        QVERIFY(!wizard.nextButton()->isEnabled());
        QVERIFY(wizard.emptyHint()->isVisible());
        QCOMPARE(wizard.emptyHint()->text(), QStringLiteral("Choose a model on the left and press →"));
        // Chip 2 stands for the third step; with no device in the plan a click on it must leave
        // the step at 0.
        QTest::mouseClick(wizard.chip(2), Qt::LeftButton);
        QCOMPARE(wizard.plan().step(), 0);
        // The quantity reaches the plan held to 1 to 64: 99 arrives as 64, and 0 as 1.
        wizard.quantity()->setValue(99);
        QCOMPARE(wizard.plan().count(), 64);
        wizard.quantity()->setValue(0);
        QCOMPARE(wizard.plan().count(), 1);
    }

    void doubleClickAddsOneAndDeleteRemovesTheSelection()
    {
        AddDevicesWizard wizard(sennheiser());
        showActive(wizard);
        // A quantity of 5 shows that a double click ignores it: the plan holds one device
        // afterwards, not five.
        wizard.quantity()->setValue(5);
        QTreeWidget* models = wizard.modelList();
        QTreeWidgetItem* em4 = models->topLevelItem(1)->child(2);
        QCOMPARE(em4->text(0), QStringLiteral("EW-DX EM 4 Dante"));
        // visualItemRect() answers in viewport coordinates, so the clicks go to the viewport and
        // not to the tree itself.
        const QPoint at = models->visualItemRect(em4).center();
        QTest::mouseClick(models->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(models->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(wizard.plan().devices().size(), 1);
        QCOMPARE(wizard.plan().devices().at(0).name, QStringLiteral("EM 4 #1"));
        QVERIFY(!wizard.emptyHint()->isVisible());
        QVERIFY(wizard.nextButton()->isEnabled());

        // Two more of the model chosen by the clicks above make three devices. model() is
        // dereferenced unchecked, so this line depends on that choice.
        wizard.plan().addModel(*wizard.plan().model(), 2);
        const QUuid first = wizard.plan().devices().at(0).id;
        // Ticks and list selection are separate sets in the plan. The device is put in both, so
        // that its deletion can be seen to clear the tick as well.
        wizard.plan().setTicked(first, true);
        QListWidget* list = wizard.deviceList();
        list->setFocus();
        list->item(0)->setSelected(true);
        QCOMPARE(wizard.plan().listSelection(), QSet<QUuid>{first});
        // One of three goes. A tick left behind would name a device the plan no longer holds.
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(wizard.plan().devices().size(), 2);
        QVERIFY(wizard.plan().ticks().isEmpty());
        QCOMPARE(list->count(), 2);
        // Nothing selected: the key is not the wizard's.
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(wizard.plan().devices().size(), 2);
    }

    void propertiesFollowTypingAndTabGoesDownTheNamesFirst()
    {
        const QList<OfflineModel> catalog = OfflineModel::catalog(sennheiser());
        // The third argument puts one device per listed model into the plan, and the fourth opens
        // the wizard on step 2, where the property fields are.
        AddDevicesWizard wizard(sennheiser(), {}, {catalog.at(0), catalog.at(1)}, 2);
        showActive(wizard);
        AddDevicesPlan& plan = wizard.plan();
        const QUuid a = plan.devices().at(0).id;
        const QUuid b = plan.devices().at(1).id;
        QCOMPARE(wizard.addButton()->text(), QStringLiteral("Add 2 devices"));

        // The last name field leads to the first frequency field.
        QLineEdit* lastName = wizard.field(AddDevicesPlan::nameFieldId(b, 1));
        lastName->setFocus();
        QTest::keyClicks(lastName, QStringLiteral("Bass"));
        QTest::keyClick(lastName, Qt::Key_Tab);
        // The second argument is the channel's own index, not its position: it starts at 1 for
        // device a and at 0 for device b.
        QLineEdit* firstFreq = wizard.field(AddDevicesPlan::frequencyFieldId(a, 1));
        QTRY_VERIFY(firstFreq->hasFocus());
        QCOMPARE(plan.device(b)->channels.at(1).name, QStringLiteral("Bass"));

        // Typing updates in place: the field keeps its focus and its place.
        firstFreq->selectAll();
        // A number with its unit is not taken as a frequency. The field gets a style of its own,
        // and this one field is enough to disable Add.
        QTest::keyClicks(firstFreq, QStringLiteral("556 MHz"));
        QVERIFY(firstFreq->hasFocus());
        QCOMPARE(wizard.field(AddDevicesPlan::frequencyFieldId(a, 1)), firstFreq);
        QVERIFY(!firstFreq->styleSheet().isEmpty());
        QVERIFY(!wizard.addButton()->isEnabled());

        firstFreq->selectAll();
        QTest::keyClicks(firstFreq, QStringLiteral("600"));
        QLineEdit* otherFreq = wizard.field(AddDevicesPlan::frequencyFieldId(b, 0));
        otherFreq->setFocus();
        // The comma counts as a decimal sign, and duplicates are found by value: "600" and
        // "600,000" are both 600.000 MHz.
        QTest::keyClicks(otherFreq, QStringLiteral("600,000"));
        QVERIFY(wizard.duplicateLine()->isVisible());
        // section(u' ', 1) drops everything before the first space, so the comparison leaves out
        // the line's leading mark.
        QCOMPARE(wizard.duplicateLine()->text().section(u' ', 1),
                 QStringLiteral("Same frequency on several channels: 600.000 MHz"));
        // A duplicate frequency only warns; unlike an unreadable one it does not block adding.
        QVERIFY(wizard.addButton()->isEnabled());

        QLineEdit* blank = wizard.field(AddDevicesPlan::frequencyFieldId(b, 1));
        blank->setFocus();
        // Spaces alone mark the field too, yet Add stays enabled.
        QTest::keyClicks(blank, QStringLiteral("  "));
        QVERIFY(!blank->styleSheet().isEmpty());
        QVERIFY(wizard.addButton()->isEnabled());

        // A paste shows in the fields of the target.
        QVERIFY(wizard.copyButton()->isEnabled());
        QTest::mouseClick(wizard.copyButton(), Qt::LeftButton);
        // The number counts ticked devices, and zero disables the button. Ticking through the plan
        // must update both.
        QCOMPARE(wizard.pasteButton()->text(), QStringLiteral("Paste to selected (0)"));
        QVERIFY(!wizard.pasteButton()->isEnabled());
        plan.setTicked(b, true);
        QCOMPARE(wizard.pasteButton()->text(), QStringLiteral("Paste to selected (1)"));
        QTest::mouseClick(wizard.pasteButton(), Qt::LeftButton);
        QCOMPARE(wizard.field(AddDevicesPlan::nameFieldId(b, 0))->text(), QStringLiteral("Vox 1"));
        // The "600" typed in a replaces the "600,000" typed in b. Channels are matched by
        // position, as a's first has index 1 and b's has index 0.
        QCOMPARE(wizard.field(AddDevicesPlan::frequencyFieldId(b, 0))->text(), QStringLiteral("600"));
        QCOMPARE(wizard.field(AddDevicesPlan::nameFieldId(b, 1))->text(), QString());
    }

    // A name longer than its field reads from its start while nobody edits
    // it: as the plan renames the device, and as the fields are made anew.
    // A card's menu opens without waiting in it: its entries act through
    // the wizard, and the cards made anew take an open menu along.
    void aCardsMenuDoesNotWait()
    {
        const QList<OfflineModel> catalog = OfflineModel::catalog(sennheiser());
        AddDevicesWizard wizard(sennheiser(), {}, {catalog.at(0)}, 1);
        showActive(wizard);
        // Emits the card's signal directly in place of a right click. Were the menu run with a
        // blocking exec(), the emit would not return and the test would hang here. The result is
        // null when no popup is open.
        const auto openMenu = [&wizard]() -> QMenu* {
            auto* card = wizard.findChild<QFrame*>(QStringLiteral("deviceCard"));
            Q_EMIT card->customContextMenuRequested(QPoint(4, 4));
            return qobject_cast<QMenu*>(QApplication::activePopupWidget());
        };
        QMenu* menu = openMenu();
        QVERIFY(menu && menu->isVisible());
        QCOMPARE(menu->actions().first()->text(), QStringLiteral("Copy properties"));
        QVERIFY(!wizard.plan().clipboard());
        menu->actions().first()->trigger();
        QVERIFY(wizard.plan().clipboard());
        // Closed so that the next openMenu() cannot get this menu back as the active popup.
        menu->close();

        // QPointer turns null when the menu is destroyed, which is how the test sees it go once
        // the added device has the cards made anew.
        const QPointer<QMenu> open = openMenu();
        QVERIFY(open && open->isVisible());
        wizard.plan().addModel(catalog.at(0), 1);
        QTRY_VERIFY(!open);
    }

    void longNamesShowTheirStart()
    {
        const QList<OfflineModel> catalog = OfflineModel::catalog(sennheiser());
        AddDevicesWizard wizard(sennheiser(), {}, {catalog.at(0)}, 1);
        showActive(wizard);
        AddDevicesPlan& plan = wizard.plan();
        const QUuid id = plan.devices().at(0).id;
        const QString name = QStringLiteral("Programme spare receiver for the second stage 1");
        // A failed check leaves only this lambda; the test is marked failed but runs on.
        const auto atStart = [&wizard](const QString& field) {
            QLineEdit* line = wizard.field(field);
            QVERIFY(line);
            // Guards the test itself: a name that fits its field would prove nothing about which
            // end is shown.
            QVERIFY(line->fontMetrics().horizontalAdvance(line->text()) > line->width());
            QVERIFY(!line->hasFocus());
            // QLineEdit::setText() leaves the cursor at the end, which scrolls a long text to its
            // tail. Position 0 shows that the wizard moved it back.
            QCOMPARE(line->cursorPosition(), 0);
        };
        plan.setDeviceName(id, name);
        plan.setChannelName(id, 1, name);
        atStart(AddDevicesPlan::deviceFieldId(id));
        atStart(AddDevicesPlan::nameFieldId(id, 1));

        // A second device makes the fields anew, so atStart looks them up by id again.
        plan.addModel(catalog.at(0), 1);
        QCOMPARE(plan.devices().size(), 2);
        atStart(AddDevicesPlan::deviceFieldId(id));
        atStart(AddDevicesPlan::nameFieldId(id, 1));
    }

    void addingAndCancelling()
    {
        // Switched off first, so that cancelling can be seen to leave it off and adding to turn it
        // on.
        OtherSystems::shared().setEnabled(false, OtherSystemKind::ewdx);
        int done = 0;
        {
            // The inner scope destroys the cancelled wizard before the second one is made; both
            // count into the same done.
            AddDevicesWizard wizard(sennheiser(), [&done] { ++done; });
            showActive(wizard);
            wizard.plan().addModel(OfflineModel::catalog({OtherSystemKind::ewdx}).at(0), 1);
            QTest::keyClick(&wizard, Qt::Key_Escape);
            QCOMPARE(done, 1);
            QVERIFY(!wizard.isVisible());
            QVERIFY(SessionManager::shared().planned().value(QStringLiteral("ewdx")).isEmpty());
            QVERIFY(!OtherSystems::shared().isEnabled(OtherSystemKind::ewdx));
        }
        AddDevicesWizard wizard(sennheiser(), [&done] { ++done; });
        showActive(wizard);
        AddDevicesPlan& plan = wizard.plan();
        plan.addModel(OfflineModel::catalog({OtherSystemKind::ewdx}).at(0), 1);
        // Two clicks lead from step 0 over 1 to 2, where the Add button is visible.
        QTest::mouseClick(wizard.nextButton(), Qt::LeftButton);
        QTest::mouseClick(wizard.nextButton(), Qt::LeftButton);
        QCOMPARE(plan.step(), 2);
        QVERIFY(wizard.addButton()->isVisible());
        QCOMPARE(wizard.addButton()->text(), QStringLiteral("Add 1 devices"));
        const QUuid id = plan.devices().at(0).id;
        QTest::keyClicks(wizard.field(AddDevicesPlan::nameFieldId(id, 0)), QStringLiteral("Lead"));
        // Typed in megahertz with a decimal comma, stored in kilohertz: "556,125" becomes 556125.
        QTest::keyClicks(wizard.field(AddDevicesPlan::frequencyFieldId(id, 0)), QStringLiteral("556,125"));
        QTest::mouseClick(wizard.addButton(), Qt::LeftButton);
        // One call came from Escape and one from Add: the callback runs for either ending.
        QCOMPARE(done, 2);
        QVERIFY(!wizard.isVisible());
        QCOMPARE(SessionTestKit::toast(), QStringLiteral("Added 1 offline devices"));
        QVERIFY(OtherSystems::shared().isEnabled(OtherSystemKind::ewdx));
        const QList<SessionDevice> planned = SessionManager::shared().planned().value(QStringLiteral("ewdx"));
        QCOMPARE(planned.size(), 1);
        QCOMPARE(planned.at(0).channels.at(0).name, QStringLiteral("Lead"));
        QCOMPARE(planned.at(0).channels.at(0).frequencyKHz, std::optional<qint64>(556125));
    }
};

QTEST_MAIN(TestAddDevicesWizard)
#include "tst_adddeviceswizard.moc"
