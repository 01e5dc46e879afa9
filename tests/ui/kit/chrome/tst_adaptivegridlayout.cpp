/*
 * Checks that the grid layout reports the right height for a width, both after its contents change
 * and when it sits in a scrolled page. The first test measures a grid, changes it and compares it
 * with a second grid that was never measured before the same change. The second puts two grids
 * into a scroll area and compares the page's real height with the sum of what the grids report.
 */
#include "ui/kit/chrome/AdaptiveGridLayout.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

namespace {

enum class GridChange { addCell, hideCell, longerText, columns };

const QString kCellText = QStringLiteral("A card with a short text");
const QString kLongerCellText =
    QStringLiteral("A card whose text is long enough to need a few more lines at a narrow "
                   "column width, and then a few more again");

// A shown window with a grid of cards. The box is declared before the grid because the grid's
// initializer takes its address; as their parent, it also deletes the grid and the labels.
struct CardGrid
{
    QWidget box;
    AdaptiveGridLayout* grid = new AdaptiveGridLayout(&box);
    QList<QLabel*> cells;

    explicit CardGrid(int count)
    {
        grid->setColumns(120, std::nullopt, 8, 8);
        for (int i = 0; i < count; ++i)
            add(kCellText);
        // Shown: a hidden window's cells all count as hidden ones.
        box.resize(400, 300);
        box.show();
    }
    void add(const QString& text)
    {
        auto* cell = new QLabel(text, &box);
        cell->setWordWrap(true);
        grid->addWidget(cell);
        // A child added to a window already on screen stays hidden until it is shown, and the grid
        // would leave it out.
        cell->show();
        cells.append(cell);
    }
};

} // namespace

/// The grid's height for a width follows what changes in it: the heights
/// it measured before are not taken for the new contents.
class TestAdaptiveGridLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void heightFollowsChanges_data()
    {
        QTest::addColumn<GridChange>("change");
        QTest::newRow("a cell added") << GridChange::addCell;
        QTest::newRow("a cell hidden") << GridChange::hideCell;
        QTest::newRow("a longer text") << GridChange::longerText;
        QTest::newRow("wider columns") << GridChange::columns;
    }
    void heightFollowsChanges()
    {
        QFETCH(GridChange, change);
        CardGrid grid(3);
        const QList<int> widths{130, 260, 400};
        QList<int> before;
        // Measuring before the change gives the grid the chance to remember heights that the
        // change makes wrong.
        for (const int width : widths)
            before.append(grid.grid->heightForWidth(width));
        // Not measured until it has changed, so its heights cannot come from earlier contents.
        CardGrid fresh(3);
        for (CardGrid* g : {&grid, &fresh}) {
            switch (change) {
            case GridChange::addCell: g->add(kLongerCellText); break;
            case GridChange::hideCell: g->cells.first()->hide(); break;
            case GridChange::longerText: g->cells.last()->setText(kLongerCellText); break;
            case GridChange::columns: g->grid->setColumns(250, std::nullopt, 8, 8); break;
            }
        }
        QList<int> after;
        QList<int> expected;
        for (const int width : widths) {
            after.append(grid.grid->heightForWidth(width));
            expected.append(fresh.grid->heightForWidth(width));
        }
        QCOMPARE(after, expected);
        // Guards the comparison above: had the change altered no height, remembered values would
        // pass too. The lists are compared whole, so a difference at one width is enough.
        QVERIFY(after != before);
    }

    // A page of grids in a scroll area (All devices) scrolled on below its last row into blank space as
    // high as the grids would be in one column.
    void aScrolledPageOfGridsEndsWithItsLastRow_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("one column") << 150;
        // Three columns of 120 with two gaps of 8 need 376 and four need 504, so 420 holds three.
        // All eight need 1016 and fit into 1200.
        QTest::newRow("three columns") << 420;
        QTest::newRow("all in a row") << 1200;
    }
    void aScrolledPageOfGridsEndsWithItsLastRow()
    {
        QFETCH(int, width);
        QScrollArea area;
        area.setWidgetResizable(true);
        area.setFrameShape(QFrame::NoFrame);
        area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Always on, so the bar cannot appear during layout and change the width the grids are
        // measured for.
        area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        // Margins and spacing are zero throughout, so the page's height can be exactly the sum of
        // the two grids.
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        QList<AdaptiveGridLayout*> grids;
        for (int section = 0; section < 2; ++section) {
            auto* box = new QWidget(content);
            auto* grid = new AdaptiveGridLayout(box);
            grid->setContentsMargins(0, 0, 0, 0);
            grid->setColumns(120, std::nullopt, 8, 8);
            for (int i = 0; i < 8; ++i) {
                auto* cell = new QLabel(kCellText, box);
                cell->setWordWrap(true);
                grid->addWidget(cell);
            }
            column->addWidget(box);
            grids.append(grid);
        }
        // Takes up the height left over when the rows are shorter than the view.
        column->addStretch(1);
        area.setWidget(content);
        area.resize(width + area.verticalScrollBar()->sizeHint().width(), 200);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        // Delivers the layout requests still waiting, so the page has its final height when it is
        // read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const int view = area.viewport()->width();
        const int rows = grids.at(0)->heightForWidth(view) + grids.at(1)->heightForWidth(view);
        // A resizable scroll area stretches its page to at least the view's height, so short grids
        // give that height and longer ones their own sum.
        QCOMPARE(content->height(), std::max(rows, area.viewport()->height()));
    }
};

QTEST_MAIN(TestAdaptiveGridLayout)
#include "tst_adaptivegridlayout.moc"
