// The commit field driven with keys and focus changes, offscreen.
#include "foundation/kit/TabChain.h"
#include "support/TestProfile.h"
#include "ui/kit/controls/CommitTextField.h"
#include "ui/kit/input/TabNavigation.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

// Checks when an edit becomes a commit and when a new value may replace the text on screen. The
// rule for trimming is tested as a plain function; the rest types into a shown field and moves the
// focus to another widget. Each test gets a fresh profile from init().
class TestCommitTextField : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;

    /// The field beside another one that can take the focus.
    struct Form
    {
        QWidget window;
        CommitTextField* field = nullptr;
        QLineEdit* other = nullptr;

        // Focus changes take effect only in an active window, so the constructor waits for that.
        // The result is dropped, since a constructor cannot use the QVERIFY macros that return
        // from a test. The window's layout takes over both fields.
        explicit Form(const QString& value)
        {
            auto* column = new QVBoxLayout(&window);
            field = new CommitTextField(value, QStringLiteral("up to 8 characters"), 150);
            other = new QLineEdit;
            column->addWidget(field);
            column->addWidget(other);
            window.show();
            window.activateWindow();
            [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(&window);
        }
        // Selecting everything first makes the typed text replace the old value: "Keys" over "Vox"
        // gives "Keys", not "VoxKeys".
        void type(const QString& text)
        {
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, text);
        }
    };

private Q_SLOTS:
    void init() { m_profile = std::make_unique<TestProfile>(); }
    void cleanup() { m_profile.reset(); }

    void commitTextIsTrimmedAndOnlyWhenChanged_data()
    {
        QTest::addColumn<QString>("edited");
        QTest::addColumn<QString>("shown");
        // No value means there is nothing to commit, while a value holding an empty string means
        // the field was cleared and that must be sent. Three spaces over "Vox" give the second, "
        // Vox " gives the first.
        QTest::addColumn<std::optional<QString>>("commit");
        QTest::newRow("changed") << "Vox 2"
                                 << "Vox" << std::optional<QString>(QStringLiteral("Vox 2"));
        QTest::newRow("trimmed") << "  Vox 2 \t"
                                 << "Vox" << std::optional<QString>(QStringLiteral("Vox 2"));
        QTest::newRow("only spaced") << " Vox "
                                     << "Vox" << std::optional<QString>();
        QTest::newRow("same") << "Vox"
                              << "Vox" << std::optional<QString>();
        QTest::newRow("emptied") << "   "
                                 << "Vox" << std::optional<QString>(QString());
        // The no-break and the thin space are trimmed like plain ones, so what is left equals
        // "Vox" and nothing is sent.
        QTest::newRow("no-break spaces") << "\u00a0Vox\u2009"
                                         << "Vox" << std::optional<QString>();
        // A line break is not trimmed away, so "Vox\n" differs from "Vox" and is committed with
        // the break in it.
        QTest::newRow("line break kept") << "Vox\n"
                                         << "Vox" << std::optional<QString>(QStringLiteral("Vox\n"));
    }
    void commitTextIsTrimmedAndOnlyWhenChanged()
    {
        QFETCH(QString, edited);
        QFETCH(QString, shown);
        QFETCH(std::optional<QString>, commit);
        QCOMPARE(CommitTextField::commitText(edited, shown), commit);
    }

    void returnAndFocusLossCommitOnce()
    {
        Form form(QStringLiteral("Vox"));
        QSignalSpy commits(form.field, &CommitTextField::committed);
        form.type(QStringLiteral(" Keys "));
        QTest::keyClick(form.field, Qt::Key_Return);
        QCOMPARE(commits.size(), 1);
        QCOMPARE(commits.at(0).at(0).toString(), QStringLiteral("Keys"));
        // Leaving after Return sends the same text no second time.
        form.other->setFocus();
        // The count is read only after the focus has gone; read earlier, it could miss a second
        // commit caused by leaving.
        QTRY_VERIFY(!form.field->hasFocus());
        QCOMPARE(commits.size(), 1);

        // Edited again, leaving commits.
        form.type(QStringLiteral("Drums"));
        form.other->setFocus();
        QTRY_COMPARE(commits.size(), 2);
        QCOMPARE(commits.at(1).at(0).toString(), QStringLiteral("Drums"));
    }

    void unchangedEntryCommitsNothing()
    {
        Form form(QStringLiteral("Vox"));
        QSignalSpy commits(form.field, &CommitTextField::committed);
        // The trailing space goes in trimming, so neither Return nor the loss of focus finds a
        // change to send.
        form.type(QStringLiteral("Vox "));
        QTest::keyClick(form.field, Qt::Key_Return);
        form.other->setFocus();
        QTRY_VERIFY(!form.field->hasFocus());
        QCOMPARE(commits.size(), 0);
    }

    void newValueShowsOnlyWithoutFocus()
    {
        Form form(QStringLiteral("Vox"));
        form.other->setFocus();
        QTRY_VERIFY(!form.field->hasFocus());
        form.field->setValue(QStringLiteral("Keys"));
        QCOMPARE(form.field->text(), QStringLiteral("Keys"));

        // While the user types, the edit stays.
        form.type(QStringLiteral("Dru"));
        // The new value arrives during typing and must not overwrite "Dru".
        form.field->setValue(QStringLiteral("Bass"));
        QCOMPARE(form.field->text(), QStringLiteral("Dru"));

        // An entry the owner refused stays until its value changes again.
        QSignalSpy commits(form.field, &CommitTextField::committed);
        // Leaving commits "Dru", and nothing in this test answers with a new value, which is how a
        // refusal looks to the field. It keeps the entry until setValue() brings "Gtr".
        form.other->setFocus();
        QTRY_COMPARE(commits.size(), 1);
        QCOMPARE(form.field->text(), QStringLiteral("Dru"));
        form.field->setValue(QStringLiteral("Gtr"));
        QCOMPARE(form.field->text(), QStringLiteral("Gtr"));
    }

    // A line edit keeps its cursor in sight and a new text puts it at the end: a long name showed only its
    // end ("…gramm tagavara vastuvotja 1") until someone clicked into it.
    void aLongTextShowsItsStartWhileNotEdited_data()
    {
        QTest::addColumn<QString>("how");
        for (const char* how : {"made", "given a new value", "left after typing"})
            QTest::newRow(how) << QString::fromLatin1(how);
    }
    void aLongTextShowsItsStartWhileNotEdited()
    {
        QFETCH(QString, how);
        const QString name = QStringLiteral("Saali raadioprogramm tagavara vastuvotja 1");
        Form form(how == u"made" ? name : QStringLiteral("Vox"));
        if (how == u"given a new value") {
            form.other->setFocus();
            QTRY_VERIFY(!form.field->hasFocus());
            form.field->setValue(name);
        } else if (how == u"left after typing") {
            form.type(name);
            form.other->setFocus();
            QTRY_VERIFY(!form.field->hasFocus());
        }
        QCOMPARE(form.field->text(), name);
        // The name must be wider than the field, or its start would be in sight wherever the
        // cursor stood and the check would prove nothing.
        QVERIFY(form.field->fontMetrics().horizontalAdvance(name) > form.field->width());
        // QLineEdit settles its horizontal scroll while painting, so the paint is forced before
        // asking which letter lies at the left edge. Position 0 there means the text is not
        // scrolled; with the end in sight the answer would be a later letter.
        form.field->repaint();
        // The first letter stands at the field's left edge.
        const QRect inside = form.field->contentsRect();
        QCOMPARE(form.field->cursorPositionAt(QPoint(inside.left() + 4, inside.center().y())), 0);
    }

    void chainFieldsCommitOnTabAndReloadOnEntry()
    {
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        auto* first = new CommitTextField(QStringLiteral("Vox"), {}, 150);
        auto* last = new CommitTextField(QStringLiteral("556.125"), {}, 110);
        column->addWidget(first);
        column->addWidget(last);
        // The names given here set the order of the chain, and each field joins under one of them:
        // "n" for the first, "f" for the last.
        auto* form = new TabForm({QStringLiteral("n"), QStringLiteral("f")}, &window);
        first->joinTabChain(QStringLiteral("n"), form);
        last->joinTabChain(QStringLiteral("f"), form);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QSignalSpy commits(first, &CommitTextField::committed);

        first->setFocus();
        first->selectAll();
        QTest::keyClicks(first, QStringLiteral("Lead"));
        QTest::keyClick(first, Qt::Key_Tab);
        QTRY_VERIFY(last->hasFocus());
        // Tab alone sends the entry, once, although the field also loses the focus on the way.
        QCOMPARE(commits.size(), 1);
        QCOMPARE(commits.at(0).at(0).toString(), QStringLiteral("Lead"));

        // The owner refused "Lead": the entry stays while away and shows
        // the stored value again on the way back.
        QCOMPARE(first->text(), QStringLiteral("Lead"));
        // Going back with Shift and Tab reloads the stored "Vox" over the refused "Lead". That
        // reload is not an edit, so the commit count must stay at 1.
        QTest::keyClick(last, Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_VERIFY(first->hasFocus());
        QCOMPARE(first->text(), QStringLiteral("Vox"));
        QCOMPARE(commits.size(), 1);
        // The chain's state is static and does not go away with the window, so it is cleared for
        // the tests that follow.
        TabChain::reset();
    }
};

QTEST_MAIN(TestCommitTextField)
#include "tst_committextfield.moc"
