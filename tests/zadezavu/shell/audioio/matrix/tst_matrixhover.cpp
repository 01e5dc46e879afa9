// The hover protocol of a matrix section, the matrix geometry and how a
// cell looks in each style, hot or not.

#include "support/OptionalMetaTypes.h"
#include "zadezavu/shell/audioio/matrix/MatrixCell.h"
#include "zadezavu/shell/audioio/matrix/MatrixHover.h"

#include <QSignalSpy>
#include <QTest>

Q_DECLARE_METATYPE(MatrixCell::Style)
Q_DECLARE_METATYPE(MatrixCell::BarSide)
Q_DECLARE_METATYPE(MatrixCellLook::Ink)

class TestMatrixHover : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void labelsLightTheirRowOrColumn()
    {
        MatrixHover hover;
        hover.enterColumn(3);
        QVERIFY(hover.cols().flag(3)->on());
        QCOMPARE(hover.rows().current(), std::nullopt);
        hover.enterRow(12); // a name cell clears the column
        QVERIFY(hover.rows().flag(12)->on());
        QVERIFY(!hover.cols().flag(3)->on());
        hover.leaveRow(12);
        QCOMPARE(hover.rows().current(), std::nullopt);
        hover.enterRow(MatrixHover::interfaceRowKey(1));
        QCOMPARE(hover.rows().current(), std::optional<qint64>(-2));
    }

    void aLeaverClearsOnlyWhatItStillOwns()
    {
        MatrixHover hover;
        // Onto a number, then a cell of that column: the cell sets both.
        hover.enterColumn(2);
        hover.enterCell(7, 2);
        hover.leaveColumn(2); // the number's leave arrives late: a row is hovered
        QVERIFY(hover.rows().flag(7)->on());
        QVERIFY(hover.cols().flag(2)->on());
        // Back onto the number: the column stays lit, the row goes.
        hover.leaveCell(7, 2);
        hover.enterColumn(2);
        QVERIFY(hover.cols().flag(2)->on());
        QCOMPARE(hover.rows().current(), std::nullopt);
        // A name cell left while another row's cell is hovered leaves it alone.
        hover.enterCell(9, 4);
        hover.leaveRow(5);
        hover.leaveRow(9); // a column is hovered
        QVERIFY(hover.rows().flag(9)->on());
        QVERIFY(hover.cols().flag(4)->on());
        hover.leaveCell(8, 4); // another row's cell
        QVERIFY(hover.rows().flag(9)->on());
        hover.leaveCell(9, 4);
        QCOMPARE(hover.rows().current(), std::nullopt);
        QCOMPARE(hover.cols().current(), std::nullopt);
    }

    void aMoveTellsOnlyTheFlagsThatChange()
    {
        MatrixHover hover;
        QSignalSpy row5(hover.rows().flag(5), &HoverFlag::onChanged);
        QSignalSpy row6(hover.rows().flag(6), &HoverFlag::onChanged);
        QSignalSpy col1(hover.cols().flag(1), &HoverFlag::onChanged);
        hover.enterCell(5, 1);
        hover.enterCell(5, 1);
        hover.enterCell(6, 1); // along the column: only the rows change
        QCOMPARE(row5.count(), 2);
        QCOMPARE(row6.count(), 1);
        QCOMPARE(col1.count(), 1);
    }

    void geometry()
    {
        QCOMPARE(MatrixGeometry::headerWidth(0), 506.0);
        QCOMPARE(MatrixGeometry::headerWidth(8), 714.0);
        QCOMPARE(MatrixGeometry::cellCentre(0), 13.0);
        QCOMPARE(MatrixGeometry::cellCentre(3), 91.0);
    }

    void cellIndexClampsToTheRow_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<qsizetype>("count");
        QTest::addColumn<std::optional<qint64>>("index");
        QTest::newRow("left of the first") << -40.0 << qsizetype(4) << std::optional<qint64>(0);
        QTest::newRow("first") << 25.9 << qsizetype(4) << std::optional<qint64>(0);
        QTest::newRow("second") << 26.0 << qsizetype(4) << std::optional<qint64>(1);
        QTest::newRow("right of the last") << 900.0 << qsizetype(4) << std::optional<qint64>(3);
        QTest::newRow("empty row") << 10.0 << qsizetype(0) << std::optional<qint64>();
        QTest::newRow("not a number") << qQNaN() << qsizetype(4) << std::optional<qint64>();
    }
    void cellIndexClampsToTheRow()
    {
        QFETCH(double, x);
        QFETCH(qsizetype, count);
        QFETCH(std::optional<qint64>, index);
        const std::optional<qsizetype> at = MatrixGeometry::cellIndex(x, count);
        QCOMPARE(at ? std::optional<qint64>(*at) : std::nullopt, index);
    }

    void cellLook_data()
    {
        using S = MatrixCell::Style;
        using B = MatrixCell::BarSide;
        using I = MatrixCellLook::Ink;
        QTest::addColumn<S>("style");
        QTest::addColumn<bool>("weak"); // dim
        QTest::addColumn<bool>("blocked");
        QTest::addColumn<bool>("hot");
        QTest::addColumn<B>("bar");
        QTest::addColumn<double>("background");
        QTest::addColumn<I>("dot");
        QTest::addColumn<double>("dotOpacity");
        QTest::addColumn<double>("diameter");
        QTest::addColumn<double>("barOpacity");
        QTest::addColumn<I>("ring");
        QTest::newRow("empty") << S::empty << false << false << false << B::none << 0.12 << I::none << 0.0
                               << 0.0 << 0.0 << I::none;
        QTest::newRow("empty dim") << S::empty << true << false << false << B::none << 0.06 << I::none << 0.0
                                   << 0.0 << 0.0 << I::none;
        QTest::newRow("empty hot") << S::empty << false << false << true << B::none << 0.12 << I::accent
                                   << 0.25 << 14.0 << 0.0 << I::accent;
        QTest::newRow("empty hot blocked") << S::empty << false << true << true << B::none << 0.06 << I::none
                                           << 0.0 << 0.0 << 0.0 << I::secondary;
        QTest::newRow("dot with bar") << S::dot << true << false << false << B::right << 0.18 << I::accent
                                      << 1.0 << 12.0 << 1.0 << I::none;
        QTest::newRow("faint dot with bar") << S::faintDot << false << false << false << B::left << 0.12
                                            << I::accent << 0.3 << 12.0 << 0.3 << I::none;
        QTest::newRow("replace dot blocked") << S::replaceDot << false << true << false << B::none << 0.06
                                             << I::orange << 0.75 << 12.0 << 0.0 << I::none;
        QTest::newRow("disabled hot") << S::disabled << false << false << true << B::none << 0.25 << I::none
                                      << 0.0 << 0.0 << 0.0 << I::accent;
    }
    void cellLook()
    {
        QFETCH(MatrixCell::Style, style);
        QFETCH(bool, weak);
        QFETCH(bool, blocked);
        QFETCH(bool, hot);
        QFETCH(MatrixCell::BarSide, bar);
        QFETCH(double, background);
        QFETCH(MatrixCellLook::Ink, dot);
        QFETCH(double, dotOpacity);
        QFETCH(double, diameter);
        QFETCH(double, barOpacity);
        QFETCH(MatrixCellLook::Ink, ring);
        MatrixCellSpec spec;
        spec.style = style;
        spec.dim = weak;
        spec.bar = bar;
        if (blocked)
            spec.blocked = QStringLiteral("no");
        const MatrixCellLook look = MatrixCellLook::of(spec, hot);
        QCOMPARE(look.background, background);
        QCOMPARE(look.dot, dot);
        QCOMPARE(look.dotOpacity, dotOpacity);
        QCOMPARE(look.dotDiameter, diameter);
        QCOMPARE(look.barOpacity, barOpacity);
        QCOMPARE(look.bar, bar);
        QCOMPARE(look.ring, ring);
    }

    void previewBarOnlyOnAHotFreeCell()
    {
        MatrixCellSpec spec;
        spec.previewBar = MatrixCell::BarSide::left;
        QCOMPARE(MatrixCellLook::of(spec, false).preview, MatrixCell::BarSide::none);
        QCOMPARE(MatrixCellLook::of(spec, true).preview, MatrixCell::BarSide::left);
        QCOMPARE(MatrixCellLook::of(spec, true).previewOpacity, 0.25);
        spec.blocked = QStringLiteral("busy");
        QCOMPARE(MatrixCellLook::of(spec, true).preview, MatrixCell::BarSide::none);
        spec.blocked.reset();
        spec.style = MatrixCell::Style::dot;
        QCOMPARE(MatrixCellLook::of(spec, true).preview, MatrixCell::BarSide::none);
    }

    void tipShowsTheBlockedReasonWhateverTheSetting()
    {
        MatrixCellSpec spec;
        spec.help = QStringLiteral("Click to route");
        QCOMPARE(matrixCellTip(spec, true), spec.help);
        QCOMPARE(matrixCellTip(spec, false), QString());
        spec.blocked = QStringLiteral("Input busy");
        QCOMPARE(matrixCellTip(spec, false), QStringLiteral("Input busy"));
        QCOMPARE(matrixCellTip(spec, true), QStringLiteral("Input busy"));
    }
};

QTEST_MAIN(TestMatrixHover)
#include "tst_matrixhover.moc"
