#include "foundation/kit/HorizontalPin.h"
#include "foundation/kit/HoverTracker.h"

#include <QSignalSpy>
#include <QTest>
#include <limits>

class TestHorizontalPin : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void viewportHasAFloorAndIgnoresHalfPointChanges()
    {
        HorizontalPin pin;
        QSignalSpy spy(&pin, &HorizontalPin::widthChanged);
        pin.setViewport(150);
        QCOMPARE(pin.width(), 200.0);
        pin.setViewport(200.4);
        QCOMPARE(pin.width(), 200.0);
        pin.setViewport(200.6);
        QCOMPARE(pin.width(), 200.6);
        QCOMPARE(spy.count(), 2);
    }

    void readerOffsets_data()
    {
        QTest::addColumn<double>("inset");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("offset");
        QTest::newRow("scrolled 120") << 16.0 << 16.0 - 120 << 120.0;
        QTest::newRow("at rest") << 16.0 << 16.0 << 0.0;
        QTest::newRow("pulled right") << 16.0 << 40.0 << 0.0;
        QTest::newRow("not a number") << 16.0 << std::numeric_limits<double>::quiet_NaN() << 0.0;
    }
    void readerOffsets()
    {
        QFETCH(double, inset);
        QFETCH(double, minimum);
        QTEST(HorizontalPin::offset(inset, minimum), "offset");
    }

    void readingsMoveThePinInStepsOverAQuarterPoint()
    {
        HorizontalPin pin;
        QSignalSpy xs(&pin, &HorizontalPin::xChanged);
        QSignalSpy ys(&pin, &HorizontalPin::yChanged);
        pin.applyReading(10, 0, true);
        pin.applyReading(10.2, 0.25, false);
        QCOMPARE(pin.x(), 10.0);
        QCOMPARE(pin.y(), 0.0);
        pin.applyReading(10.3, 0, false);
        QCOMPARE(pin.x(), 10.3);
        QCOMPARE(xs.count(), 2);
        QCOMPARE(ys.count(), 0); // y never moved, so it never notified
    }

    void hoverMovesOneMarkAndTakesLateExitsCalmly()
    {
        HoverTracker tracker;
        HoverFlag* three = tracker.flag(3);
        QCOMPARE(tracker.flag(3), three);
        QSignalSpy threeSpy(three, &HoverFlag::onChanged);
        tracker.set(3);
        tracker.set(3);
        QCOMPARE(threeSpy.count(), 1);

        HoverFlag* five = tracker.flag(5);
        tracker.set(5);
        QVERIFY(!three->on());
        QVERIFY(five->on());

        // Row 3 reports its exit only now: it checks current() and leaves it.
        if (tracker.current() == 3)
            tracker.set(std::nullopt);
        QCOMPARE(tracker.current(), 5);

        tracker.set(std::nullopt);
        QVERIFY(!five->on());
        QSignalSpy fiveSpy(five, &HoverFlag::onChanged);
        tracker.set(std::nullopt);
        QCOMPARE(fiveSpy.count(), 0);
        QCOMPARE(tracker.current(), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestHorizontalPin)
#include "tst_horizontalpin.moc"
