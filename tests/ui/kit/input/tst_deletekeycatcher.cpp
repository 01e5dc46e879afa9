// The Delete key as a page's removal command: it reaches the page only in
// its active window without a sheet, modifier or text editing; Shift is
// fine and a key the page declines passes on.

#include "support/TestProfile.h"
#include "ui/kit/chrome/SheetOverlay.h"
#include "ui/kit/input/DeleteKeyCatcher.h"
#include "ui/kit/input/TextFocus.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

class TestDeleteKeyCatcher : public QObject
{
    Q_OBJECT
    TestProfile m_profile;

private Q_SLOTS:
    void deleteReachesThePageOnlyWhenNothingElseWantsIt()
    {
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        auto* page = new QWidget(&window);
        auto* button = new QToolButton(page);
        button->setFocusPolicy(Qt::StrongFocus);
        auto* field = new QLineEdit(&window);
        column->addWidget(page);
        column->addWidget(button);
        column->addWidget(field);
        int calls = 0;
        bool handles = true;
        new DeleteKeyCatcher(page, [&] {
            ++calls;
            return handles;
        });
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));

        button->setFocus();
        QTest::keyClick(button, Qt::Key_Delete);
        QCOMPARE(calls, 1);
        QTest::keyClick(button, Qt::Key_Backspace, Qt::ShiftModifier);
        QCOMPARE(calls, 2);
        for (const Qt::KeyboardModifier held : {Qt::ControlModifier, Qt::AltModifier, Qt::MetaModifier})
            QTest::keyClick(button, Qt::Key_Delete, held);
        QTest::keyClick(button, Qt::Key_X);
        QCOMPARE(calls, 2);

        // A declined key is asked once, however far it travels up.
        handles = false;
        QTest::keyClick(button, Qt::Key_Delete);
        QCOMPARE(calls, 3);
        handles = true;

        // Text being edited keeps its key.
        field->setText(QStringLiteral("ab"));
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Backspace);
        QCOMPARE(calls, 3);
        QCOMPARE(field->text(), QStringLiteral("a"));

        // Not while a sheet is open over the window.
        button->setFocus();
        auto* sheet = new QDialog;
        SheetOverlay::present(sheet, &window);
        QTest::keyClick(&window, Qt::Key_Delete);
        QCOMPARE(calls, 3);
        sheet->reject();
        QTRY_VERIFY(window.findChildren<SheetOverlay*>().isEmpty());
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Delete);
        QCOMPARE(calls, 4);

        // A hidden page or another window's key is not the page's.
        page->hide();
        QTest::keyClick(button, Qt::Key_Delete);
        QCOMPARE(calls, 4);
        page->show();
        QWidget other;
        auto* otherButton = new QToolButton(&other);
        other.show();
        QApplication::setActiveWindow(&other);
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QTest::keyClick(otherButton, Qt::Key_Delete);
        QCOMPARE(calls, 4);
    }

    void editingTextFocus()
    {
        QWidget host;
        auto* combo = new QComboBox(&host);
        auto* editableCombo = new QComboBox(&host);
        editableCombo->setEditable(true);
        auto* readOnly = new QPlainTextEdit(&host);
        readOnly->setReadOnly(true);
        QVERIFY(TextFocus::isEditingText(new QLineEdit(&host)));
        QVERIFY(TextFocus::isEditingText(new QSpinBox(&host)));
        QVERIFY(TextFocus::isEditingText(editableCombo));
        QVERIFY(TextFocus::isEditingText(new QPlainTextEdit(&host)));
        QVERIFY(!TextFocus::isEditingText(combo));
        QVERIFY(!TextFocus::isEditingText(readOnly));
        QVERIFY(!TextFocus::isEditingText(nullptr));
    }
};

QTEST_MAIN(TestDeleteKeyCatcher)
#include "tst_deletekeycatcher.moc"
