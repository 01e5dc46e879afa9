#include "shell/PageZoomMath.h"

#include <QTest>

class TestPageZoomMath : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void requestIsClamped_data()
    {
        QTest::addColumn<double>("wanted");
        QTest::addColumn<double>("current");
        QTest::addColumn<double>("maxSetting");
        QTest::addColumn<double>("expected"); // -1: nothing changes
        QTest::newRow("below 100 % gives 100 %") << 0.5 << 1.5 << 0.0 << 1.0;
        QTest::newRow("no setting stops at 2.5") << 9.0 << 1.0 << 0.0 << 2.5;
        QTest::newRow("setting 1.1 ignored") << 9.0 << 1.0 << 1.1 << 2.5;
        QTest::newRow("setting 4 honoured") << 9.0 << 1.0 << 4.0 << 4.0;
        QTest::newRow("within 0.0001 is no change") << 1.50005 << 1.5 << 0.0 << -1.0;
        QTest::newRow("already at 100 %") << 0.8 << 1.0 << 0.0 << -1.0;
        QTest::newRow("not a number") << qQNaN() << 1.0 << 0.0 << -1.0;
    }
    void requestIsClamped()
    {
        QFETCH(double, wanted);
        QFETCH(double, current);
        QFETCH(double, maxSetting);
        QFETCH(double, expected);
        const std::optional<double> got = PageZoomMath::request(wanted, current, maxSetting);
        if (expected < 0)
            QVERIFY(!got);
        else
            QCOMPARE(got, expected);
    }

    void wheelSteps()
    {
        QCOMPARE(PageZoomMath::wheelZoom(1.5, 120, false), 1.6);
        QCOMPARE(PageZoomMath::wheelZoom(1.5, -120, false), 1.4);
        QCOMPARE(PageZoomMath::wheelZoom(1.0, -120, false), 1.0);
        QVERIFY(qFuzzyCompare(PageZoomMath::wheelZoom(1.0, 20, true), 1.1));
    }

    void pointUnderThePointerStays()
    {
        // 100 % → 200 % with the pointer at (100, 50): the page point there
        // moves to (200, 100), so the offset is (100, 50).
        QCOMPARE(PageZoomMath::anchoredOffset(1.0, 2.0, QPointF(100, 50), QPointF(40, 40)), QPointF(100, 50));
        // From a zoomed, scrolled page the offset counts.
        QCOMPARE(PageZoomMath::anchoredOffset(2.0, 3.0, QPointF(100, 50), QPointF(100, 50)),
                 QPointF(200, 100));
        // Back to 100 %: nothing waits.
        QVERIFY(!PageZoomMath::anchoredOffset(2.0, 1.0, QPointF(100, 50), QPointF(100, 50)));
    }

    void offsetsAreClamped()
    {
        QCOMPARE(PageZoomMath::clampOffset(QPointF(900, -5), QSizeF(1000, 800), QSizeF(500, 400)),
                 QPointF(500, 0));
    }

    void layoutKeepsRoomAtLargeInterfaceScale()
    {
        const PageZoomMath::Layout l = PageZoomMath::layout(QSizeF(1000, 700), 1.5, 1.0);
        QCOMPARE(l.layoutSize, QSizeF(800, 560));
        QCOMPARE(l.baseSize, QSizeF(1200, 840));
        QVERIFY(l.scrolls);
        const PageZoomMath::Layout plain = PageZoomMath::layout(QSizeF(1000, 700), 1.0, 1.0);
        QCOMPARE(plain.documentSize, QSizeF(1000, 700));
        QVERIFY(!plain.scrolls);
        QCOMPARE(PageZoomMath::layout(QSizeF(1000, 700), 1.0, 2.0).documentSize, QSizeF(2000, 1400));
    }

    void badge()
    {
        QCOMPARE(PageZoomMath::badgeText(1.5), "150 %");
        QCOMPARE(PageZoomMath::badgeText(1.006), "101 %");
    }
};

QTEST_GUILESS_MAIN(TestPageZoomMath)
#include "tst_pagezoommath.moc"
