#include "selfcheck/kit/RubberRealCheck.h"

#include <QTest>

/// Where the real rubber-band check drags over a page's strips, and how it
/// writes what it read.
class TestRubberRealCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rectanglesKeepAFraction()
    {
        QCOMPARE(RubberRealTest::rectText(QRectF(12, 40, 300, 22.5)),
                 QStringLiteral("(12.0, 40.0, 300.0, 22.5)"));
        QCOMPARE(RubberRealTest::rectText(QRectF()), QStringLiteral("(0.0, 0.0, 0.0, 0.0)"));
        QCOMPARE(RubberRealTest::rectText(QRectF(0.1, -3, 1e-3, 2)),
                 QStringLiteral("(0.1, -3.0, 0.001, 2.0)"));
    }

    void dragsFollowTheFirstRow()
    {
        // Two rows of two, the first row's top edges 1 point apart, given out of order.
        const QHash<QString, QRectF> strips{{QStringLiteral("d"), QRectF(120, 200, 100, 150)},
                                            {QStringLiteral("b"), QRectF(120, 21, 100, 150)},
                                            {QStringLiteral("c"), QRectF(10, 200, 100, 150)},
                                            {QStringLiteral("a"), QRectF(10, 20, 100, 150)}};
        QCOMPARE(RubberRealTest::readingOrder(strips), (QStringList{"a", "b", "c", "d"}));
        const QList<RubberRealTest::Drag> drags = RubberRealTest::drags(QRectF(0, 10, 600, 500), strips);
        QCOMPARE(drags.size(), 3);
        QCOMPARE(drags.at(0).name, QStringLiteral("alt üles"));
        QCOMPARE(drags.at(0).start, QPointF(250, 390)); // below the lowest strip, inside the area
        QCOMPARE(drags.at(0).end, QPointF(20, 30));
        QCOMPARE(drags.at(1).name, QStringLiteral("ülevalt alla"));
        QCOMPARE(drags.at(1).start, QPointF(15, 14)); // kept 4 inside the area's top
        QCOMPARE(drags.at(1).end, QPointF(170, 95));
        QCOMPARE(drags.at(2).name, QStringLiteral("kasti kõrvalt"));
        QCOMPARE(drags.at(2).start, QPointF(250, 95));
        QCOMPARE(drags.at(2).end, QPointF(60, 100));
    }

    void aLoneStripIsFirstAndLast()
    {
        const QHash<QString, QRectF> strips{{QStringLiteral("x"), QRectF(10, 20, 100, 150)}};
        const QList<RubberRealTest::Drag> drags = RubberRealTest::drags(QRectF(), strips);
        QCOMPARE(drags.size(), 3);
        // With no area the first drag starts 10 above its top.
        QCOMPARE(drags.at(0).start, QPointF(140, -10));
        QCOMPARE(drags.at(1).end, QPointF(60, 95));
        QVERIFY(RubberRealTest::drags(QRectF(), {}).isEmpty());
    }
};

QTEST_MAIN(TestRubberRealCheck)
#include "tst_rubberrealcheck.moc"
