/*
 * Checks how Tab and Shift-Tab move between the fields of a form. A field that gains focus
 * registers its id, the form's order and a callback. handleTab() then looks up the neighbour,
 * calls the callback with its id and returns whether it took the key. The registration is state
 * shared by the whole program, so it is reset before each test.
 */
#include "foundation/kit/TabChain.h"

#include <QTest>

class TestTabChain : public QObject
{
    Q_OBJECT
    QStringList moves;
    // Stands in for a field gaining focus. The callback only records where the chain wants to go,
    // and focus itself does not move, so currentId() stays as registered.
    void focus(const QString& id, const QStringList& order)
    {
        TabChain::fieldFocused(id, order, [this](const QString& to) { moves << to; });
    }
private Q_SLOTS:
    // QTest calls this before each test function and each table row, so no row sees the focus or
    // the moves of the one before.
    void init()
    {
        TabChain::reset();
        moves.clear();
    }

    void nextAndPrevious_data()
    {
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("back");
        QTest::addColumn<QString>("expected"); // empty: left to the toolkit
        const QStringList abc{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
        QTest::newRow("tab from b") << abc << "b" << false << "c";
        QTest::newRow("shift-tab from b") << abc << "b" << true << "a";
        // The ends do not wrap. Returning false lets the toolkit's own Tab handling carry the
        // focus out of the form.
        QTest::newRow("no wrap after c") << abc << "c" << false << "";
        QTest::newRow("no wrap before a") << abc << "a" << true << "";
        // An id that is not in its own order has no neighbour, so the key is passed on.
        QTest::newRow("id missing") << abc << "z" << false << "";
        // The position is the first match, so "a" at index 0 leads to "b" and not to the "c" that
        // follows its second place.
        QTest::newRow("listed twice: first occurrence")
            << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c")}
            << "a" << false << "b";
    }
    void nextAndPrevious()
    {
        QFETCH(QStringList, order);
        QFETCH(QString, current);
        QFETCH(bool, back);
        QFETCH(QString, expected);
        focus(current, order);
        // The return value and the callback must agree: true comes with exactly one move, false
        // with none.
        QCOMPARE(TabChain::handleTab(back, false), !expected.isEmpty());
        QCOMPARE(moves, expected.isEmpty() ? QStringList{} : QStringList{expected});
    }

    void modifiedTabsPass()
    {
        focus(QStringLiteral("a"), {QStringLiteral("a"), QStringLiteral("b")});
        // The second argument says that another modifier is held. There is a next field "b" here,
        // but such key presses belong to someone else.
        QVERIFY(!TabChain::handleTab(false, true));
        QVERIFY(moves.isEmpty());
    }

    // Focus callbacks can arrive out of order, the new field's gain before the old field's loss.
    // Clearing must therefore compare ids, or the late call would wipe the new entry.
    void focusLeavingClearsOnlyItsOwnEntry()
    {
        const QStringList x{QStringLiteral("x1"), QStringLiteral("x2")};
        const QStringList y{QStringLiteral("y1"), QStringLiteral("y2")};
        focus(QStringLiteral("x1"), x);
        focus(QStringLiteral("y1"), y);                 // moved by mouse to another form
        TabChain::fieldUnfocused(QStringLiteral("x1")); // the old field's late callback
        QCOMPARE(TabChain::currentId(), QStringLiteral("y1"));
        QCOMPARE(TabChain::order(), y);
        TabChain::fieldUnfocused(QStringLiteral("y1")); // clicked out of the form
        QVERIFY(!TabChain::currentId());
        // Losing focus drops only the current id. The order stays, but without a current field
        // handleTab() has no starting point and declines the key.
        QCOMPARE(TabChain::order(), y);
        QVERIFY(!TabChain::handleTab(false, false));
    }
};

QTEST_GUILESS_MAIN(TestTabChain)
#include "tst_tabchain.moc"
