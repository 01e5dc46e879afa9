// Where a popover opens by its anchor: below it, above it when the room
// below is short, and always inside its room, the anchor's window within
// the screen's available area; and how a control says which popover it
// opens.

#include "ui/kit/chrome/PopoverOpener.h"
#include "ui/kit/chrome/PopoverPlacement.h"

#include <QFrame>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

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

    /// Beside its anchor: on the trailing side, on the leading side when only
    /// that side has room, and moved up or down inside the room.
    void besideStaysOnScreen_data()
    {
        QTest::addColumn<QRect>("anchor");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("at");
        // The screen's available area is 0,0 1000×800 throughout.
        QTest::newRow("room on the trailing side")
            << QRect(100, 300, 20, 20) << QSize(300, 200) << QPoint(120, 210);
        QTest::newRow("right edge: leading side")
            << QRect(900, 300, 20, 20) << QSize(300, 200) << QPoint(600, 210);
        QTest::newRow("no room on either side: moved in")
            << QRect(500, 300, 20, 20) << QSize(600, 200) << QPoint(400, 210);
        QTest::newRow("top edge: moved down") << QRect(100, 10, 20, 20) << QSize(300, 200) << QPoint(120, 0);
        QTest::newRow("bottom edge: moved up")
            << QRect(100, 770, 20, 20) << QSize(300, 200) << QPoint(120, 600);
    }
    void besideStaysOnScreen()
    {
        QFETCH(QRect, anchor);
        QFETCH(QSize, size);
        QFETCH(QPoint, at);
        QCOMPARE(PopoverPlacement::placeBeside(anchor, size, QRect(0, 0, 1000, 800)), at);
    }

    /// A window smaller than its screen holds its popovers: one anchored at
    /// its right edge moves left along the edge below the anchor, one at its
    /// bottom opens above; a window partly off its screen gives what of it
    /// the screen shows.
    void staysInsideItsWindow_data()
    {
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QPoint>("anchorAt");
        QTest::addColumn<QRect>("room");
        QTest::addColumn<QPoint>("at");
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QTest::newRow("right edge") << QRect(screen.topLeft() + QPoint(40, 30), QSize(400, 300))
                                    << QPoint(370, 20)
                                    << QRect(screen.topLeft() + QPoint(40, 30), QSize(400, 300))
                                    << screen.topLeft() + QPoint(40 + 400 - 200, 30 + 20 + 20);
        QTest::newRow("bottom edge") << QRect(screen.topLeft() + QPoint(40, 30), QSize(400, 300))
                                     << QPoint(10, 270)
                                     << QRect(screen.topLeft() + QPoint(40, 30), QSize(400, 300))
                                     << screen.topLeft() + QPoint(40 + 10, 30 + 270 - 120);
        const QPoint off(screen.right() + 1 - 300, screen.top() + 30);
        QTest::newRow("partly off the screen") << QRect(off, QSize(400, 300)) << QPoint(10, 20)
                                               << QRect(off, QSize(300, 300)) << off + QPoint(10, 40);
    }
    void staysInsideItsWindow()
    {
        QFETCH(QRect, window);
        QFETCH(QPoint, anchorAt);
        QFETCH(QRect, room);
        QFETCH(QPoint, at);
        QWidget top;
        top.setGeometry(window);
        auto* anchor = new QPushButton(&top);
        anchor->setGeometry(QRect(anchorAt, QSize(20, 20)));
        top.show();
        QVERIFY(QTest::qWaitForWindowExposed(&top));
        QCOMPARE(PopoverPlacement::room(anchor), room);
        auto* popover = new QFrame(anchor, Qt::Popup);
        popover->setFixedSize(200, 120);
        PopoverPlacement::moveBy(popover, anchor, false);
        QCOMPARE(popover->pos(), at);
        QVERIFY(room.contains(popover->geometry()));
    }

    /// A popover that grows once shown (a row appears) takes its place by its
    /// anchor again, still inside the window.
    void aGrownPopoverIsPlacedAgain()
    {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget top;
        top.setGeometry(QRect(screen.topLeft() + QPoint(20, 20), QSize(400, 300)));
        auto* anchor = new QPushButton(&top);
        anchor->setGeometry(10, 150, 20, 20);
        top.show();
        QVERIFY(QTest::qWaitForWindowExposed(&top));
        auto* popover = new QFrame(anchor, Qt::Popup);
        auto* column = new QVBoxLayout(popover);
        auto* content = new QWidget(popover);
        content->setFixedSize(150, 60);
        column->addWidget(content);
        PopoverPlacement::show(popover, anchor, false);
        QTRY_VERIFY(popover->isVisible());
        // Below the anchor while it fits there.
        QVERIFY(popover->y() >= anchor->mapToGlobal(QPoint(0, anchor->height())).y());
        QVERIFY(PopoverPlacement::room(anchor).contains(popover->geometry()));
        content->setFixedSize(150, 200);
        PopoverPlacement::refitAround(content);
        QTRY_VERIFY(popover->height() > 200);
        // No room below for it now: above the anchor, inside the window.
        QTRY_VERIFY(PopoverPlacement::room(anchor).contains(popover->geometry()));
        QVERIFY(popover->y() < anchor->mapToGlobal(QPoint(0, 0)).y());
        popover->close();
    }

    /// A marked control opens its popover as a click does; the marks of a
    /// tree are found in it, and a control marked again opens the new way.
    void markedControlsOpen()
    {
        QWidget root;
        auto* first = new QPushButton(&root);
        auto* second = new QPushButton(&root);
        auto* plain = new QPushButton(&root);
        int opened = 0;
        PopoverOpener::mark(first, [&opened] { opened += 1; });
        PopoverOpener::mark(second, [&opened] { opened += 10; });
        QCOMPARE(PopoverOpener::marked(&root), (QList<QWidget*>{first, second}));
        QVERIFY(PopoverOpener::open(first));
        QVERIFY(!PopoverOpener::open(plain));
        QCOMPARE(opened, 1);
        PopoverOpener::mark(first, [&opened] { opened += 100; });
        QVERIFY(PopoverOpener::open(first));
        QCOMPARE(opened, 101);
        QCOMPARE(PopoverOpener::marked(&root).size(), 2);
        delete second;
        QCOMPARE(PopoverOpener::marked(&root), QList<QWidget*>{first});
    }
};

QTEST_MAIN(TestPopoverPlacement)
#include "tst_popoverplacement.moc"
