// The colour row of the group editors, laid out offscreen.
#include "ui/kit/controls/GroupColorRow.h"
#include "ui/kit/scale/UIScale.h"

#include <QTest>
#include <QVBoxLayout>

// Compares whole pixel positions of a shown row, with the expected sizes rounded from points at
// each scale.
class TestGroupColorRow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { UIScaleController::shared().install(); }
    // The scale controller is shared, so a factor of 1.5 would otherwise carry over into the next
    // test.
    void cleanup() { UIScaleController::shared().setFactor(1.0); }

    // The 20-point circles stand 8 points apart with 4 points of room above
    // and below (the ring's), in every editor and at every scale.
    void circlesStandEightPointsApart_data()
    {
        QTest::addColumn<double>("scale");
        QTest::newRow("100 %") << 1.0;
        QTest::newRow("150 %") << 1.5;
    }
    void circlesStandEightPointsApart()
    {
        QFETCH(double, scale);
        UIScaleController::shared().setFactor(scale);
        QWidget sheet;
        UIScaleController::shared().addRoot(&sheet, true);
        auto* column = new QVBoxLayout(&sheet);
        // With no margins the row starts at the sheet's left edge, and its height is not squeezed.
        column->setContentsMargins(0, 0, 0, 0);
        auto* row = new GroupColorRow(
            {QStringLiteral("blue"), QStringLiteral("green"), QStringLiteral("red")}, &sheet);
        column->addWidget(row);
        sheet.resize(int(400 * scale), row->sizeHint().height());
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        const QList<GroupColorSwatch*>& swatches = row->swatches();
        QCOMPARE(swatches.size(), 3);
        // At 1.5 the circle is 30 px and the room 6, so row height and distance between circle
        // starts are both 30 + 12 = 42; at 1.0 they are 28.
        const int circle = qRound(20 * scale);
        const int room = qRound(4 * scale);
        QCOMPARE(row->height(), circle + 2 * room);
        // The first circle stands flush left, with no ring room before it.
        QCOMPARE(swatches.first()->x(), 0);
        for (qsizetype i = 1; i < swatches.size(); ++i)
            QCOMPARE(swatches.at(i)->x() - swatches.at(i - 1)->x(), circle + 2 * room);
    }
};

QTEST_MAIN(TestGroupColorRow)
#include "tst_groupcolorrow.moc"
