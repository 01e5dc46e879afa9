// The popover choice list: ids reported a moment after the click (also for
// the checked row), nothing for a list closed otherwise, one hovered row.

#include "support/TestProfile.h"
#include "ui/kit/controls/PopoverChoiceMenu.h"

#include <QAbstractButton>
#include <QEnterEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

// The tests drive the menu by clicks, by open() and by hand-sent pointer events, and find its rows
// through the popover's object names. Each test function gets a new TestProfile from init(),
// dropped again in cleanup().
class TestPopoverChoiceMenu : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestProfile> m_profile;

    // Row 2, for example, is the button named "choiceRow2". The result is null both when no
    // popover is open and when the popover has no such row, so a null alone does not tell which.
    static QAbstractButton* choiceRow(const PopoverChoiceMenu& menu, int id)
    {
        return menu.popover()
                   ? menu.popover()->findChild<QAbstractButton*>(QStringLiteral("choiceRow%1").arg(id))
                   : nullptr;
    }

private Q_SLOTS:
    void init() { m_profile = std::make_unique<TestProfile>(); }
    void cleanup() { m_profile.reset(); }

    void aClickedRowReportsItsIdAfterTheListCloses()
    {
        PopoverChoiceMenu menu(new QLabel(QStringLiteral("80 Hz")));
        menu.setTitle(QStringLiteral("Low cut – Ear"));
        menu.setItems({{0, "Off", false}, {1, "30 Hz", true}, {2, "60 Hz", true}});
        menu.show();
        QSignalSpy spy(&menu, &PopoverChoiceMenu::selected);

        QTest::mouseClick(&menu, Qt::LeftButton); // the label's whole rectangle opens it
        QVERIFY(menu.popover());
        QCOMPARE(menu.popover()->findChild<QLabel*>(QStringLiteral("choiceTitle"))->text(), "Low cut – Ear");
        QVERIFY(menu.popover()->width() >= 150);
        QVERIFY(choiceRow(menu, 2));
        choiceRow(menu, 2)->click(); // checked, and still reported
        QTRY_VERIFY(!menu.popover());
        // The popover is already gone here while the signal is still to come. This must be checked
        // before the wait below: spy.wait() counts only signals that arrive after it is called.
        QCOMPARE(spy.size(), 0);
        QVERIFY(spy.wait(TestRegistry::kTryGuardMs));
        // takeFirst() also empties the spy, so the count further down covers the second opening
        // alone.
        QCOMPARE(spy.takeFirst().at(0).toInt(), 2);

        // Closed by a click outside: nothing.
        menu.open();
        menu.popover()->close();
        // A report comes with a delay, so a check made right after close() would pass even with
        // one still on its way.
        QTest::qWait(250);
        QCOMPARE(spy.size(), 0);
    }

    void anEmptyListOpensWithoutRows()
    {
        PopoverChoiceMenu menu(new QLabel(QStringLiteral("x")));
        menu.open();
        QVERIFY(menu.popover());
        QVERIFY(menu.popover()->findChildren<QAbstractButton*>().isEmpty());
        QVERIFY(menu.popover()->width() >= 150);
        menu.popover()->close();
    }

    void onlyTheRowUnderThePointerIsHighlighted()
    {
        PopoverChoiceMenu menu(new QLabel(QStringLiteral("x")));
        menu.setItems({{0, "A", false}, {1, "B", false}});
        menu.open();
        QAbstractButton* first = choiceRow(menu, 0);
        QAbstractButton* second = choiceRow(menu, 1);
        // Sent by hand, so the result does not depend on where the real pointer is. The same event
        // serves both rows.
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(first, &enter);
        QCOMPARE(menu.hovered(), std::optional<int>(0));
        // The next row's enter comes before the first row's leave.
        QCoreApplication::sendEvent(second, &enter);
        // A late leave from row 0 must not clear the highlight row 1 has just taken: only the
        // leave of the hovered row empties hovered().
        QCoreApplication::sendEvent(first, &leave);
        QCOMPARE(menu.hovered(), std::optional<int>(1));
        QCoreApplication::sendEvent(second, &leave);
        QCOMPARE(menu.hovered(), std::nullopt);
        menu.popover()->close();
    }
};

QTEST_MAIN(TestPopoverChoiceMenu)
#include "tst_popoverchoicemenu.moc"
