// Number entry and name field driven with key and mouse events, offscreen.
#include "foundation/kit/ToastCenter.h"
#include "platform/UserDefaults.h"
#include "support/TestProfile.h"
#include "support/WidgetsQuiet.h"
#include "ui/kit/controls/LimitedNameField.h"
#include "ui/kit/controls/NumberEntryText.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

class TestNumberAndNameFields : public QObject
{
    Q_OBJECT

    struct Form
    {
        QWidget window;
        NumberEntryText* entry = nullptr;
        QPushButton* button = nullptr;
        LimitedNameField* other = nullptr;
    };

    std::unique_ptr<Form> makeForm(double value, double lo, double hi, double step, const QString& text)
    {
        auto f = std::make_unique<Form>();
        auto* column = new QVBoxLayout(&f->window);
        f->entry = new NumberEntryText(&f->window);
        f->entry->setText(text);
        f->entry->setValue(value);
        f->entry->setRange(lo, hi);
        f->entry->setStep(step);
        f->button = new QPushButton(QStringLiteral("Other"), &f->window);
        f->other = new LimitedNameField(LimitedNameField::Mode::form, &f->window);
        column->addWidget(f->entry);
        column->addWidget(f->button);
        column->addWidget(f->other);
        f->window.resize(240, 140);
        f->window.show();
        f->window.activateWindow();
        [[maybe_unused]] bool active = QTest::qWaitForWindowActive(&f->window);
        return f;
    }

    static void openAndType(NumberEntryText* entry, const QString& text)
    {
        QTest::mouseDClick(entry, Qt::LeftButton);
        QVERIFY(entry->isEditing());
        entry->field()->selectAll();
        QTest::keyClicks(entry->field(), text);
    }

private Q_SLOTS:
    void init()
    {
        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("en"));
        ToastCenter::shared().show(QString());
    }

    void typedValueIsLimitedWithToast()
    {
        auto f = makeForm(3, -20, 6, 1, QStringLiteral("3 dB"));
        QSignalSpy commits(f->entry, &NumberEntryText::committed);
        openAndType(f->entry, QStringLiteral("10"));
        QTest::keyClick(f->entry->field(), Qt::Key_Return);
        QCOMPARE(commits.size(), 1);
        QCOMPARE(commits.at(0).at(0).toDouble(), 6.0);
        QCOMPARE(commits.at(0).at(1).toBool(), false);
        QCOMPARE(ToastCenter::shared().message(),
                 std::optional<QString>(QStringLiteral("Value limited: +6 dB")));
        QTRY_VERIFY(!f->entry->isEditing());
    }

    void unreadableAndSameValue()
    {
        auto f = makeForm(3, -20, 6, 1, QStringLiteral("3 dB"));
        QSignalSpy commits(f->entry, &NumberEntryText::committed);
        QSignalSpy beeps(f->entry, &NumberEntryText::beeped);
        openAndType(f->entry, QStringLiteral("abc"));
        QTest::keyClick(f->entry->field(), Qt::Key_Return);
        QCOMPARE(beeps.size(), 1);
        QCOMPARE(ToastCenter::shared().message(),
                 std::optional<QString>(QStringLiteral("Not a number: abc")));
        openAndType(f->entry, QStringLiteral("3"));
        QTest::keyClick(f->entry->field(), Qt::Key_Return);
        QCOMPARE(commits.size(), 0);
    }

    void arrowsStepTheText()
    {
        auto f = makeForm(-12, -60, 20, 0.5, QStringLiteral("-12 dB"));
        QSignalSpy commits(f->entry, &NumberEntryText::committed);
        QTest::mouseDClick(f->entry, Qt::LeftButton);
        auto* field = f->entry->field();
        QCOMPARE(field->text(), QStringLiteral("-12.0"));
        field->setText(QStringLiteral("-12"));
        QTest::keyClick(field, Qt::Key_Up);
        QCOMPARE(field->text(), QStringLiteral("-11.5"));
        field->setText(QStringLiteral("-12"));
        QTest::keyClick(field, Qt::Key_Up, Qt::ShiftModifier);
        QCOMPARE(field->text(), QStringLiteral("-7.0"));
        QCOMPARE(commits.size(), 0); // stepping only changes the text
        QTest::keyClick(field, Qt::Key_Escape);
        QCOMPARE(commits.size(), 0);
        QVERIFY(!f->entry->isEditing());
    }

    void tabAndFocusLossCommitOnce()
    {
        auto f = makeForm(0, -20, 6, 1, QStringLiteral("0 dB"));
        QSignalSpy commits(f->entry, &NumberEntryText::committed);
        openAndType(f->entry, QStringLiteral("4"));
        QTest::keyClick(f->entry->field(), Qt::Key_Tab);
        QCOMPARE(commits.size(), 1);

        openAndType(f->entry, QStringLiteral("5"));
        f->other->setFocus();
        QTRY_COMPARE(commits.size(), 2);
        QCOMPARE(commits.at(1).at(0).toDouble(), 5.0);
        QVERIFY(WidgetsQuiet::settle());
        QCOMPARE(commits.size(), 2);
    }

    void clickOutsideCommitsAndIsSwallowed()
    {
        auto f = makeForm(0, -20, 6, 1, QStringLiteral("0 dB"));
        QSignalSpy commits(f->entry, &NumberEntryText::committed);
        QSignalSpy clicks(f->button, &QPushButton::clicked);
        openAndType(f->entry, QStringLiteral("-3"));
        QTest::mouseClick(f->button, Qt::LeftButton);
        QCOMPARE(commits.size(), 1);
        QCOMPARE(commits.at(0).at(0).toDouble(), -3.0);
        QCOMPARE(clicks.size(), 0);
        QVERIFY(WidgetsQuiet::settle());
        QCOMPARE(commits.size(), 1);
    }

    void relativeWithAlt()
    {
        auto f = makeForm(0, -20, 6, 1, QStringLiteral("0 dB"));
        f->entry->setAllowsRelative(true);
        QSignalSpy commits(f->entry, &NumberEntryText::committed);
        openAndType(f->entry, QStringLiteral("3"));
        QTest::keyClick(f->entry->field(), Qt::Key_Return, Qt::AltModifier);
        QCOMPARE(commits.size(), 1);
        QCOMPARE(commits.at(0).at(1).toBool(), true);
    }

    void disabledDoesNotOpen()
    {
        auto f = makeForm(0, -20, 6, 1, QStringLiteral("0 dB"));
        f->entry->setDisabled(true);
        QTest::mouseDClick(f->entry, Qt::LeftButton);
        QVERIFY(!f->entry->isEditing());
    }

    void nameFieldPasteAndLimit()
    {
        QWidget window;
        auto* field = new LimitedNameField(LimitedNameField::Mode::form, &window);
        window.show();
        QSignalSpy names(field, &LimitedNameField::nameChanged);
        QSignalSpy beeps(field, &LimitedNameField::beeped);
        field->setFocus();
        field->insert(QStringLiteral("ABCDEFGHIJKLMNOPQRST")); // a paste
        QCOMPARE(field->text(), QStringLiteral("ABCDEFGHIJKLMNOP"));
        QCOMPARE(ToastCenter::shared().message(),
                 std::optional<QString>(QStringLiteral("Name shortened to 16 characters")));
        QCOMPARE(names.last().at(0).toString(), QStringLiteral("ABCDEFGHIJKLMNOP"));
        ToastCenter::shared().show(QString());

        field->setCursorPosition(16);
        QTest::keyClick(field, Qt::Key_X);
        QCOMPARE(field->text(), QStringLiteral("ABCDEFGHIJKLMNOP"));
        QCOMPARE(field->cursorPosition(), 16);
        QCOMPARE(beeps.size(), 1);
        QCOMPARE(names.size(), 1);
    }

    void nameFieldDropsDisallowedKeepingCaret()
    {
        QWidget window;
        auto* field = new LimitedNameField(LimitedNameField::Mode::form, &window);
        window.show();
        field->setName(QStringLiteral("Mc"));
        field->setCursorPosition(1);
        QSignalSpy beeps(field, &LimitedNameField::beeped);
        field->insert(QStringLiteral("Ä"));
        QCOMPARE(field->text(), QStringLiteral("Mc"));
        QCOMPARE(field->cursorPosition(), 1);
        field->insert(QStringLiteral("i"));
        QCOMPARE(field->text(), QStringLiteral("Mic"));
        QCOMPARE(beeps.size(), 0);

        // A stored name too long is cut at its first edit.
        field->setName(QString(20, u'a'));
        field->setCursorPosition(20);
        field->backspace();
        QCOMPARE(field->text(), QString(16, u'a'));
    }

    void inlineModeEndsOnce()
    {
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        auto* field = new LimitedNameField(LimitedNameField::Mode::inline_, &window);
        field->setAutoFocus(true);
        auto* button = new QPushButton(QStringLiteral("B"), &window);
        column->addWidget(field);
        column->addWidget(button);
        QSignalSpy commits(field, &LimitedNameField::committed);
        QSignalSpy tabs(field, &LimitedNameField::tabbed);
        QSignalSpy cancels(field, &LimitedNameField::cancelled);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClicks(field, QStringLiteral("Vox"));
        QTest::keyClick(field, Qt::Key_Tab);
        QCOMPARE(commits.size(), 1);
        QCOMPARE(commits.at(0).at(0).toString(), QStringLiteral("Vox"));
        QCOMPARE(tabs.size(), 1);
        QTest::keyClick(field, Qt::Key_Escape);
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(WidgetsQuiet::settle());
        QCOMPARE(commits.size(), 1);
        QCOMPARE(cancels.size(), 0);
    }

    void inlineClickOutsideIsSwallowed()
    {
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        auto* field = new LimitedNameField(LimitedNameField::Mode::inline_, &window);
        field->setAutoFocus(true);
        auto* button = new QPushButton(QStringLiteral("B"), &window);
        column->addWidget(field);
        column->addWidget(button);
        QSignalSpy commits(field, &LimitedNameField::committed);
        QSignalSpy clicks(button, &QPushButton::clicked);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(commits.size(), 1);
        QCOMPARE(clicks.size(), 0);
        QVERIFY(WidgetsQuiet::settle());
        QCOMPARE(commits.size(), 1);
    }

    void formModeReturnTwiceAndTab()
    {
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        auto* field = new LimitedNameField(LimitedNameField::Mode::form, &window);
        auto* next = new LimitedNameField(LimitedNameField::Mode::form, &window);
        column->addWidget(field);
        column->addWidget(next);
        QSignalSpy commits(field, &LimitedNameField::committed);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(commits.size(), 2);
        QTest::keyClick(field, Qt::Key_Tab);
        QTRY_VERIFY(next->hasFocus());
        QCOMPARE(commits.size(), 2);
    }

private:
    TestProfile m_profile;
};

QTEST_MAIN(TestNumberAndNameFields)
#include "tst_numberandnamefields.moc"
