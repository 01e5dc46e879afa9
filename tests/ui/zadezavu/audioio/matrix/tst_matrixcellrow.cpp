// One matrix row of painted cells offscreen: pointer to cell, clicks,
// blocked and disabled cells, the warning tip, the 6 pt drag, hover that
// redraws only the rows whose flags changed, and the self-check probe.

#include "foundation/settings/AppSettings.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/TestProfile.h"
#include "support/WidgetsQuiet.h"
#include "ui/kit/chrome/WarningTip.h"
#include "ui/zadezavu/audioio/matrix/MatrixCellRow.h"
#include "zadezavu/shell/audioio/matrix/MatrixHover.h"

#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>

/// What the cells of a row under test were asked to do.
struct CellLog
{
    QList<qint64> clicked;
    QList<std::pair<qint64, double>> dragged;
    int dragEnds = 0;
};

namespace {

QList<MatrixCellSpec> loggedCells(CellLog& log, int count)
{
    QList<MatrixCellSpec> cells;
    for (int i = 0; i < count; ++i) {
        MatrixCellSpec cell;
        cell.col = 10 + i;
        cell.help = QStringLiteral("help %1").arg(i);
        cell.action = [&log, i] { log.clicked.append(i); };
        cells.append(cell);
    }
    return cells;
}

void sendMouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

void clickAt(QWidget* w, QPoint pos)
{
    sendMouse(w, QEvent::MouseButtonPress, pos, Qt::LeftButton);
    sendMouse(w, QEvent::MouseButtonRelease, pos, Qt::NoButton);
}

void hoverTo(QWidget* w, QPoint pos)
{
    sendMouse(w, QEvent::MouseMove, pos, Qt::NoButton);
}

void leave(QWidget* w)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(w, &event);
}

} // namespace

class TestMatrixCellRow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        SharedInstance<AppSettings>::reset();
    }
    void cleanup()
    {
        WarningTipPanel::reset();
        MatrixRowProbe::setOn(false);
        MatrixRowProbe::frames().clear();
        m_profile.reset();
    }

    void pointerOutsideTheCellsHitsTheNearestEnd()
    {
        MatrixHover hover;
        CellLog log;
        MatrixCellRow row(1, loggedCells(log, 4), &hover);
        QCOMPARE(row.width(), 104);
        QCOMPARE(row.height(), 26);
        clickAt(&row, QPoint(-5, 13));
        clickAt(&row, QPoint(103, 13));
        clickAt(&row, QPoint(52, 13));
        QCOMPARE(log.clicked, (QList<qint64>{0, 3, 2}));
        QCOMPARE(row.index(-30), std::optional<qsizetype>(0));
        QCOMPARE(row.index(5000), std::optional<qsizetype>(3));
    }

    void emptyRowTakesNoHoverOrClick()
    {
        MatrixHover hover;
        MatrixCellRow row(1, {}, &hover);
        QCOMPARE(row.width(), 0);
        hoverTo(&row, QPoint(0, 5));
        clickAt(&row, QPoint(0, 5));
        QCOMPARE(hover.rows().current(), std::nullopt);
        QCOMPARE(hover.cols().current(), std::nullopt);
        QVERIFY(row.tipAt(QPoint(0, 5)).isEmpty());
    }

    void disabledAndBlockedCells()
    {
        MatrixHover hover;
        CellLog log;
        QList<MatrixCellSpec> cells = loggedCells(log, 3);
        cells[0].style = MatrixCell::Style::disabled;
        cells[0].blocked = QStringLiteral("also blocked");
        cells[1].blocked = QStringLiteral("Input 2 is busy");
        MatrixCellRow row(1, cells, &hover);
        row.show();
        clickAt(&row, row.cellCentre(0));
        QVERIFY(log.clicked.isEmpty());
        QVERIFY(!WarningTipPanel::existing() || !WarningTipPanel::existing()->owner());

        clickAt(&row, row.cellCentre(1));
        QVERIFY(log.clicked.isEmpty());
        QVERIFY(WarningTipPanel::existing());
        QCOMPARE(WarningTipPanel::existing()->text(), QStringLiteral("Input 2 is busy"));
        QCOMPARE(WarningTipPanel::existing()->owner(), std::optional<QUuid>(row.noteToken()));
        // Moving to another cell hides the row's tip.
        hoverTo(&row, row.cellCentre(1));
        hoverTo(&row, row.cellCentre(2));
        QCOMPARE(WarningTipPanel::existing()->owner(), std::nullopt);

        // Tooltips off: the blocked reason still shows, the help does not.
        UserDefaults::standard().set(QStringLiteral("set.tooltips"), false);
        clickAt(&row, row.cellCentre(1));
        QCOMPARE(WarningTipPanel::existing()->text(), QStringLiteral("Input 2 is busy"));
        QCOMPARE(row.tipAt(row.cellCentre(1)), QStringLiteral("Input 2 is busy"));
        QVERIFY(row.tipAt(row.cellCentre(2)).isEmpty());
        UserDefaults::standard().set(QStringLiteral("set.tooltips"), true);
        QCOMPARE(row.tipAt(row.cellCentre(2)), QStringLiteral("help 2"));
    }

    void dragStartsAfterSixPointsAndStaysWithItsCell()
    {
        MatrixHover hover;
        CellLog log;
        QList<MatrixCellSpec> cells = loggedCells(log, 3);
        cells[1].drag = [&log](double dy) { log.dragged.append({1, dy}); };
        MatrixCellRow row(1, cells, &hover, [&log] { ++log.dragEnds; });
        const QPoint start = row.cellCentre(1);
        sendMouse(&row, QEvent::MouseButtonPress, start, Qt::LeftButton);
        sendMouse(&row, QEvent::MouseMove, start + QPoint(0, 5), Qt::LeftButton);
        QVERIFY(!row.dragging());
        QVERIFY(log.dragged.isEmpty());
        sendMouse(&row, QEvent::MouseMove, start + QPoint(30, 20), Qt::LeftButton); // into another cell
        QVERIFY(row.dragging());
        QCOMPARE(log.dragged, (QList<std::pair<qint64, double>>{{1, 20.0}}));
        sendMouse(&row, QEvent::MouseButtonRelease, start + QPoint(30, 40), Qt::NoButton);
        QCOMPARE(log.dragEnds, 1);
        QVERIFY(log.clicked.isEmpty()); // a drag is no click
        QVERIFY(!row.dragging());

        // A drag from a cell without a callback calls nothing, and still ends.
        sendMouse(&row, QEvent::MouseButtonPress, row.cellCentre(0), Qt::LeftButton);
        sendMouse(&row, QEvent::MouseMove, row.cellCentre(0) + QPoint(0, 12), Qt::LeftButton);
        sendMouse(&row, QEvent::MouseButtonRelease, row.cellCentre(0) + QPoint(0, 12), Qt::NoButton);
        QCOMPARE(log.dragged.size(), 1);
        QCOMPARE(log.dragEnds, 2);

        // A short wobble is still a click.
        sendMouse(&row, QEvent::MouseButtonPress, row.cellCentre(2), Qt::LeftButton);
        sendMouse(&row, QEvent::MouseMove, row.cellCentre(2) + QPoint(3, 3), Qt::LeftButton);
        sendMouse(&row, QEvent::MouseButtonRelease, row.cellCentre(2) + QPoint(3, 3), Qt::NoButton);
        QCOMPARE(log.clicked, QList<qint64>{2});
    }

    void rowsWithoutDragEndHaveNoDrag()
    {
        MatrixHover hover;
        CellLog log;
        QList<MatrixCellSpec> cells = loggedCells(log, 2);
        cells[0].drag = [&log](double dy) { log.dragged.append({0, dy}); };
        MatrixCellRow row(1, cells, &hover);
        sendMouse(&row, QEvent::MouseButtonPress, row.cellCentre(0), Qt::LeftButton);
        sendMouse(&row, QEvent::MouseMove, row.cellCentre(0) + QPoint(0, 20), Qt::LeftButton);
        sendMouse(&row, QEvent::MouseButtonRelease, row.cellCentre(0) + QPoint(0, 20), Qt::NoButton);
        QVERIFY(log.dragged.isEmpty());
        QVERIFY(!row.dragging());
    }

    void hoverLightsTheCrossingAndRedrawsOnlyChangedRows()
    {
        MatrixHover hover;
        CellLog log;
        QWidget host;
        auto* column = new QVBoxLayout(&host);
        auto* a = new MatrixCellRow(1, loggedCells(log, 4), &hover, {}, {}, &host);
        auto* b = new MatrixCellRow(2, loggedCells(log, 4), &hover, {}, {}, &host);
        QList<MatrixCellSpec> other = loggedCells(log, 4);
        for (MatrixCellSpec& cell : other)
            cell.col += 100; // another section's columns
        auto* c = new MatrixCellRow(3, other, &hover, {}, {}, &host);
        column->addWidget(a);
        column->addWidget(b);
        column->addWidget(c);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QTRY_VERIFY(a->paintCount() > 0 && b->paintCount() > 0 && c->paintCount() > 0);
        const int a0 = a->paintCount(), b0 = b->paintCount(), c0 = c->paintCount();

        hoverTo(a, a->cellCentre(2));
        QCOMPARE(hover.rows().current(), std::optional<qint64>(1));
        QCOMPARE(hover.cols().current(), std::optional<qint64>(12));
        QCOMPARE(a->hotIndex(), std::optional<qsizetype>(2));
        QCOMPARE(b->hotIndex(), std::nullopt);
        QCOMPARE(b->hotColumnIndex(), std::optional<qsizetype>(2)); // the column band in every row
        QTRY_VERIFY(a->paintCount() > a0 && b->paintCount() > b0);
        QVERIFY(WidgetsQuiet::settle());
        QCOMPARE(c->paintCount(), c0); // no flag of row 3 changed

        const int b1 = b->paintCount();
        const int c1 = c->paintCount();
        hoverTo(a, a->cellCentre(2)); // the same cell: nothing changes
        QVERIFY(WidgetsQuiet::settle());
        QCOMPARE(b->paintCount(), b1);
        QCOMPARE(c->paintCount(), c1);

        // Another row has claimed the hover: leaving this one leaves it alone.
        hoverTo(b, b->cellCentre(1));
        leave(a);
        QCOMPARE(hover.rows().current(), std::optional<qint64>(2));
        QCOMPARE(hover.cols().current(), std::optional<qint64>(11));
        leave(b);
        QCOMPARE(hover.rows().current(), std::nullopt);
        QCOMPARE(hover.cols().current(), std::nullopt);
    }

    void probeRecordsFramesOnlyWhileOn()
    {
        MatrixHover hover;
        CellLog log;
        {
            MatrixCellRow row(1, loggedCells(log, 2), &hover, {}, QStringLiteral("mic:1"));
            row.show();
            row.move(30, 40);
        }
        QVERIFY(MatrixRowProbe::frames().isEmpty());
        MatrixRowProbe::setOn(true);
        QWidget window;
        auto* row = new MatrixCellRow(1, loggedCells(log, 2), &hover, {}, QStringLiteral("mic:1"), &window);
        row->move(30, 40);
        auto* band = new QWidget(&window);
        auto* inBand = new MatrixCellRow(2, loggedCells(log, 2), &hover, {}, QStringLiteral("iem:2"), band);
        inBand->move(5, 0);
        window.show();
        QCOMPARE(MatrixRowProbe::frames().value(QStringLiteral("mic:1")), QRectF(30, 40, 52, 26));
        // The band moves the row in the window, not in its parent: the frame follows once it is drawn.
        band->move(100, 200);
        (void)inBand->grab();
        QCOMPARE(MatrixRowProbe::frames().value(QStringLiteral("iem:2")), QRectF(105, 200, 52, 26));
    }
};

QTEST_MAIN(TestMatrixCellRow)
#include "tst_matrixcellrow.moc"
