// The foot row of a sheet driven with keys and clicks, offscreen.
#include "ui/kit/controls/SheetButtons.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

class TestSheetButtons : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Return in a field of the sheet presses the action unless it wants a click;
    // it never presses Cancel, which ends the sheet as Escape does.
    void returnAndEscape_data()
    {
        QTest::addColumn<bool>("returnPresses");
        QTest::addColumn<int>("actionClicks");
        QTest::newRow("default action") << true << 1;
        QTest::newRow("action that wants a click") << false << 0;
    }
    void returnAndEscape()
    {
        QFETCH(bool, returnPresses);
        QFETCH(int, actionClicks);
        QDialog sheet;
        auto* column = new QVBoxLayout(&sheet);
        auto* field = new QLineEdit(&sheet);
        column->addWidget(field);
        const SheetButtons foot = SheetButtons::make(
            &sheet, {QStringLiteral("Cancel"), QStringLiteral("Save"), QStringLiteral("Closes (Esc)"),
                     QString(), QStringLiteral("cancel"), QStringLiteral("save"), returnPresses});
        column->addLayout(foot.row);
        QCOMPARE(sheet.findChild<QPushButton*>(QStringLiteral("cancel")), foot.cancel);
        QCOMPARE(sheet.findChild<QPushButton*>(QStringLiteral("save")), foot.action);
        QSignalSpy action(foot.action, &QPushButton::clicked);
        QSignalSpy rejected(&sheet, &QDialog::rejected);
        sheet.show();
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(action.size(), actionClicks);
        QCOMPARE(rejected.size(), 0);
        QVERIFY(!foot.cancel->autoDefault());

        foot.cancel->click();
        QCOMPARE(rejected.size(), 1);
        QVERIFY(!sheet.isVisible());
    }

    // Cancel at the trailing edge before the action, after a stretch that
    // pushes both there, past what the caller put in the row first.
    void theButtonsSitAtTheTrailingEdge()
    {
        QDialog sheet;
        auto* column = new QVBoxLayout(&sheet);
        auto* row = new QHBoxLayout;
        auto* extra = new QPushButton(QStringLiteral("Remove"), &sheet);
        row->addWidget(extra);
        const SheetButtons foot =
            SheetButtons::make(&sheet, {QStringLiteral("Cancel"), QStringLiteral("Add")}, row);
        QCOMPARE(foot.row, row);
        column->addLayout(row);
        sheet.resize(600, 80);
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        QVERIFY(foot.action->isDefault());
        QVERIFY(extra->geometry().right() < foot.cancel->geometry().left() - 100);
        QVERIFY(foot.cancel->geometry().right() < foot.action->geometry().left());
        QVERIFY(foot.action->geometry().right() > sheet.width() - 30);
    }

    // A further choice goes in beside the action, steps ahead of Cancel:
    // the row and Tab both read left to right.
    void addBeforeKeepsTheRowAndTheTabOrder_data()
    {
        QTest::addColumn<bool>("beforeAction");
        QTest::newRow("beside the action") << true;
        QTest::newRow("ahead of Cancel") << false;
    }
    void addBeforeKeepsTheRowAndTheTabOrder()
    {
        QFETCH(bool, beforeAction);
        QDialog sheet;
        auto* column = new QVBoxLayout(&sheet);
        auto* field = new QLineEdit(&sheet);
        column->addWidget(field);
        const SheetButtons foot =
            SheetButtons::make(&sheet, {QStringLiteral("Close"), QStringLiteral("Send")});
        auto* extra = new QPushButton(QStringLiteral("Keep"), &sheet);
        foot.addBefore(beforeAction ? foot.action : foot.cancel, extra);
        column->addLayout(foot.row);
        sheet.resize(600, 120);
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        const QList<QWidget*> expected = beforeAction ? QList<QWidget*>{foot.cancel, extra, foot.action}
                                                      : QList<QWidget*>{extra, foot.cancel, foot.action};
        for (qsizetype i = 1; i < expected.size(); ++i)
            QVERIFY(expected.at(i - 1)->geometry().right() < expected.at(i)->geometry().left());
        QVERIFY(foot.action->geometry().right() > sheet.width() - 30);
        QWidget* at = field;
        for (QWidget* next : expected) {
            at = at->nextInFocusChain();
            while (at->focusPolicy() == Qt::NoFocus)
                at = at->nextInFocusChain();
            QCOMPARE(at, next);
        }
        QVERIFY(foot.action->isDefault());
    }

    // Cancel closes the sheet it stands in, found when clicked: from a page
    // still outside its sheet at building time, a sheet shown inside a window
    // (no window of its own), or a popup over a sheet, which alone closes.
    void cancelClosesTheSheetItStandsIn()
    {
        QDialog sheet;
        auto* page = new QWidget;
        const SheetButtons onPage =
            SheetButtons::make(page, {QStringLiteral("Cancel"), QStringLiteral("Go")});
        page->setLayout(onPage.row);
        auto* stack = new QStackedWidget(&sheet);
        stack->addWidget(page);
        (new QVBoxLayout(&sheet))->addWidget(stack);
        QSignalSpy rejected(&sheet, &QDialog::rejected);
        sheet.show();
        onPage.cancel->click();
        QCOMPARE(rejected.size(), 1);

        QWidget window;
        auto* inside = new QDialog(&window);
        inside->setWindowFlags(Qt::Widget);
        const SheetButtons inWindow =
            SheetButtons::make(inside, {QStringLiteral("Cancel"), QStringLiteral("Go")});
        inside->setLayout(inWindow.row);
        QSignalSpy insideRejected(inside, &QDialog::rejected);
        window.show();
        inWindow.cancel->click();
        QCOMPARE(insideRejected.size(), 1);
        QVERIFY(window.isVisible());

        sheet.show();
        auto* popup = new QFrame(&sheet, Qt::Popup);
        const SheetButtons onPopup =
            SheetButtons::make(popup, {QStringLiteral("Cancel"), QStringLiteral("Save")});
        popup->setLayout(onPopup.row);
        popup->show();
        onPopup.cancel->click();
        QVERIFY(!popup->isVisible());
        QCOMPARE(rejected.size(), 1);
        QVERIFY(sheet.isVisible());
    }
};

QTEST_MAIN(TestSheetButtons)
#include "tst_sheetbuttons.moc"
