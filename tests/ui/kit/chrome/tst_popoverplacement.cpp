// Where a popover opens by its anchor: below it, above it when the room
// below is short, and always inside the screen's available area.

#include "ui/kit/chrome/PopoverPlacement.h"

#include <QTest>

class TestPopoverPlacement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void staysOnScreen_data()
    {
        QTest::addColumn<QRect>("anchor");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("centred");
        QTest::addColumn<QPoint>("at");
        // The screen's available area is 0,0 1000×800 throughout.
        QTest::newRow("room below") << QRect(100, 100, 40, 20) << QSize(200, 300) << false
                                    << QPoint(100, 120);
        QTest::newRow("centred") << QRect(100, 100, 40, 20) << QSize(200, 300) << true << QPoint(20, 120);
        QTest::newRow("bottom edge: above")
            << QRect(100, 760, 40, 20) << QSize(200, 300) << false << QPoint(100, 460);
        QTest::newRow("right edge: moved in")
            << QRect(950, 100, 40, 20) << QSize(200, 300) << false << QPoint(800, 120);
        QTest::newRow("left edge: moved in")
            << QRect(10, 100, 40, 20) << QSize(200, 300) << true << QPoint(0, 120);
        QTest::newRow("taller than either side")
            << QRect(100, 390, 40, 20) << QSize(200, 700) << false << QPoint(100, 100);
        QTest::newRow("taller than the screen")
            << QRect(100, 700, 40, 20) << QSize(200, 900) << false << QPoint(100, 0);
    }
    void staysOnScreen()
    {
        QFETCH(QRect, anchor);
        QFETCH(QSize, size);
        QFETCH(bool, centred);
        QFETCH(QPoint, at);
        const QRect screen(0, 0, 1000, 800);
        QCOMPARE(PopoverPlacement::place(anchor, size, screen, centred), at);
    }
};

QTEST_MAIN(TestPopoverPlacement)
#include "tst_popoverplacement.moc"
