/*
 * Checks the width of a warning bubble's text column and where the bubble goes beside the pointer.
 * place() tries below right first, flips above when the bottom is too near, and then keeps the
 * bubble 4 pt inside the visible area. Both functions work on plain numbers, so no window or real
 * screen is involved.
 */
#include "foundation/kit/WarningTipLayout.h"

#include <QTest>

using WarningTipLayout::Screen;

class TestWarningTipLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The widest line is rounded up to a whole point and given 2 more: 120.5 becomes 121 + 2 =
    // 123. The total stops at 340, and with no lines only the 2 remain.
    void columnWidth()
    {
        QCOMPARE(WarningTipLayout::columnWidth({100}), 102.0);
        QCOMPARE(WarningTipLayout::columnWidth({99.2}), 102.0);
        QCOMPARE(WarningTipLayout::columnWidth({40, 120.5, 80}), 123.0);
        QCOMPARE(WarningTipLayout::columnWidth({2000}), 340.0);
        QCOMPARE(WarningTipLayout::columnWidth({}), 2.0);
    }

    void placement_data()
    {
        QTest::addColumn<QPointF>("pointer");
        QTest::addColumn<QPointF>("origin");
        const QSizeF size(122, 40);
        Q_UNUSED(size);
        // Screen 0..1440 × 0..900, visible 0..1440 × 25..875.
        QTest::newRow("below right of the pointer") << QPointF(100, 100) << QPointF(114, 122);
        // The usual offset of 14 would end at 1400 + 14 + 122 = 1536, past the edge, so the bubble
        // moves left to end 4 before 1440.
        QTest::newRow("right edge") << QPointF(1400, 100) << QPointF(1440 - 122 - 4, 122);
        // Below the pointer it would end at 850 + 22 + 40 = 912, under the visible bottom of 875,
        // so it goes 16 above the pointer instead.
        QTest::newRow("flips above near the bottom") << QPointF(100, 850) << QPointF(114, 850 - 16 - 40);
        QTest::newRow("outside every screen uses the main one")
            << QPointF(3000, 100) << QPointF(1440 - 122 - 4, 122);
    }
    void placement()
    {
        QFETCH(QPointF, pointer);
        QFETCH(QPointF, origin);
        // The same screen serves as the list and as the main one, so the pointer at 3000 matches
        // no entry but still has a screen to fall back on.
        const Screen s{QRectF(0, 0, 1440, 900), QRectF(0, 25, 1440, 850)};
        QCOMPARE(WarningTipLayout::place(pointer, QSizeF(122, 40), {s}, s), origin);
    }

    void tallAndWideBubbles()
    {
        // A small screen whose visible part starts at 20. The tall bubble would flip to 250 - 16 -
        // 240 = -6 and is held at 20 + 4. For the wide one the right edge asks for 400 - 500 - 4 =
        // -104, so the left limit must be applied last.
        const Screen s{QRectF(0, 0, 400, 300), QRectF(0, 20, 400, 260)};
        // Taller than the room above the pointer: pulled down to 4 pt under the top.
        QCOMPARE(WarningTipLayout::place(QPointF(100, 250), QSizeF(100, 240), {s}, s).y(), 24.0);
        // Wider than the screen: the left edge wins.
        QCOMPARE(WarningTipLayout::place(QPointF(100, 100), QSizeF(500, 40), {s}, s).x(), 4.0);
        // No screen at all.
        QCOMPARE(WarningTipLayout::place(QPointF(10, 10), QSizeF(50, 20), {}, std::nullopt), QPointF(24, 32));
    }
};

QTEST_GUILESS_MAIN(TestWarningTipLayout)
#include "tst_warningtiplayout.moc"
