/*
 * Checks three helpers of TabTest against small windows built in the test: fields() walks a widget
 * tree, reading() describes the widget that has focus, and quotedList() formats strings. Only the
 * focus test needs an active window; the field test needs a shown one, since visibility decides
 * what counts.
 */
#include "selfcheck/planning/TabChainCheck.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

/// What the Tab-chain check reads of a window: which text fields it counts,
/// in which order, and how the focused one is named.
class TestTabChainCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fieldsAreTheShownEditableTextFieldsInTreeOrder()
    {
        QWidget window;
        auto* row = new QHBoxLayout(&window);
        auto* outer = new QWidget;
        auto* inner = new QHBoxLayout(outer);
        auto* first = new QLineEdit(QStringLiteral("a"));
        auto* nested = new QLineEdit(QStringLiteral("b"));
        inner->addWidget(nested);
        row->addWidget(outer);
        // Index 0 puts this field left of the nested one, yet it joins the window after outer did.
        // The layout reads a, b while the child tree reads b, a, so the two orders can be told
        // apart.
        row->insertWidget(0, first);
        auto* readOnly = new QLineEdit;
        readOnly->setReadOnly(true);
        row->addWidget(readOnly);
        // A spin box holds a line edit of its own as a child; the expected list leaves it out.
        row->addWidget(new QSpinBox);
        auto* hiddenPage = new QWidget;
        new QLineEdit(hiddenPage);
        row->addWidget(hiddenPage);
        // An explicit hide() outlasts window.show(), so the line edit on this page stays
        // invisible.
        hiddenPage->hide();
        window.show();

        const QList<QWidget*> found = TabTest::fields(&window);
        // Tree order is the order the widgets were made children, not the layout's.
        QCOMPARE(found, (QList<QWidget*>{nested, first}));
        QCOMPARE(TabTest::fields(nullptr), QList<QWidget*>{});
    }

    void readingNamesTheFocusedField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("placeholder");
        QTest::addColumn<bool>("onButton");
        QTest::addColumn<QString>("expected");
        QTest::newRow("text") << "HH 1"
                              << "Nimi" << false << "HH 1";
        QTest::newRow("empty with placeholder") << ""
                                                << "Nimi" << false << "(tühi:Nimi)";
        QTest::newRow("empty without placeholder") << ""
                                                   << "" << false << "(tühi:)";
        // The field has text here but the button has focus, so the text must not show up.
        QTest::newRow("no text field") << "HH 1"
                                       << "" << true << "-";
    }
    void readingNamesTheFocusedField()
    {
        QFETCH(QString, text);
        QFETCH(QString, placeholder);
        QFETCH(bool, onButton);
        QFETCH(QString, expected);
        QWidget window;
        auto* row = new QHBoxLayout(&window);
        auto* field = new QLineEdit(text);
        field->setPlaceholderText(placeholder);
        auto* button = new QPushButton(QStringLiteral("OK"));
        button->setFocusPolicy(Qt::StrongFocus);
        row->addWidget(field);
        row->addWidget(button);
        window.show();
        window.activateWindow();
        // Qt reports a focus widget only while its window is active, so setFocus() has to wait for
        // this.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        (onButton ? static_cast<QWidget*>(button) : field)->setFocus();
        QCOMPARE(TabTest::reading(), expected);
    }

    void listsAreQuotedInBrackets()
    {
        QCOMPARE(TabTest::quotedList({}), QStringLiteral("[]"));
        // An empty string keeps its place as a pair of quotes, which tells it apart from an empty
        // list.
        QCOMPARE(TabTest::quotedList({QStringLiteral("EM 6000 1"), QString()}),
                 QStringLiteral("[\"EM 6000 1\", \"\"]"));
    }
};

QTEST_MAIN(TestTabChainCheck)
#include "tst_tabchaincheck.moc"
