/*
 * Builds small windows around a FlowRowLayout and compares the geometry it gives its widgets with
 * positions worked out in the tests. The data-driven cases cover free-width buttons and cells of a
 * set size; the others cover a scale change, a widget added after showing, and a row of unequal
 * heights. Geometry is read only once the window is exposed, and activate() or a retrying check
 * follows where a later change has to reach the layout first.
 */
#include "ui/kit/chrome/FlowRowLayout.h"

#include "ui/kit/scale/UIScale.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

/// Buttons stay on one row while they fit and go on below when they do not,
/// never wider than the box they stand in; in cells (strips, tiles) every
/// widget takes the cell's sides, as many per row as fit, also after a
/// scale change while shown.
class TestFlowRowLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wrapsWhenNarrow_data()
    {
        QTest::addColumn<bool>("wide");
        QTest::newRow("room for all") << true;
        QTest::newRow("narrower than the row") << false;
    }
    void wrapsWhenNarrow()
    {
        QFETCH(bool, wide);
        QWidget box;
        auto* column = new QVBoxLayout(&box);
        column->setContentsMargins(0, 0, 0, 0);
        auto* flow = new FlowRowLayout;
        flow->setGaps(6, 6);
        QList<QPushButton*> buttons;
        for (const char* title : {"Turn on: Digital 6000", "Turn on: EW-DX", "Turn on: L 6000"}) {
            buttons.append(new QPushButton(QString::fromLatin1(title)));
            flow->addWidget(buttons.last());
        }
        column->addLayout(flow);
        column->addStretch(1);
        // The hint is the width of all three buttons on one row. With the column's margins at 0
        // the flow gets the box's whole width, so 20 pixels less must push the last button down.
        const int oneRow = flow->sizeHint().width();
        box.resize(wide ? oneRow + 40 : oneRow - 20, 200);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QCOMPARE(buttons.first()->geometry().top(), 0);
        QCOMPARE(buttons.first()->geometry().left(), 0);
        for (QPushButton* b : buttons) {
            QVERIFY(b->geometry().right() < box.width());
            // Wrapping must not stretch or squeeze a button, even when it stands alone on its row.
            QCOMPARE(b->size(), b->sizeHint());
        }
        const bool sameRow = buttons.last()->geometry().top() == buttons.first()->geometry().top();
        QCOMPARE(sameRow, wide);
        if (!wide)
            QVERIFY(buttons.last()->geometry().top() >= buttons.first()->geometry().bottom());
        // The first button has the longest title, so its hint is the least width at which no
        // button is cut.
        QCOMPARE(flow->minimumSize().width(), buttons.first()->sizeHint().width());
    }

    void cellsInRows_data()
    {
        QTest::addColumn<bool>("fixedHeight");
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("boxWidth");
        QTest::addColumn<int>("perRow");
        // The widths count gaps between cells only: three cells and two gaps are 320, so 319
        // leaves room for two. At 150 % the gap grows too, from 10 to 15, and two cells need 315.
        QTest::newRow("strips: width only, 3 of 5 fit") << false << 1.0 << 3 * 100 + 2 * 10 << 3;
        QTest::newRow("strips: one pixel short of 3") << false << 1.0 << 3 * 100 + 2 * 10 - 1 << 2;
        QTest::newRow("tiles: width and height") << true << 1.0 << 2 * 100 + 10 << 2;
        // A row takes one cell even when the box is narrower than it, here 60 against 100.
        QTest::newRow("tiles: narrower than one cell") << true << 1.0 << 60 << 1;
        QTest::newRow("tiles at 150 %") << true << 1.5 << 2 * 150 + 15 << 2;
    }
    void cellsInRows()
    {
        QFETCH(bool, fixedHeight);
        QFETCH(double, scale);
        QFETCH(int, boxWidth);
        QFETCH(int, perRow);
        QWidget box;
        auto* flow = new FlowRowLayout(&box);
        flow->setCell(100, fixedHeight ? std::optional<double>(80) : std::nullopt);
        flow->setGaps(10, 10);
        flow->setHintColumns(4);
        QList<QWidget*> cells;
        for (int i = 0; i < 5; ++i) {
            auto* cell = new QWidget(&box);
            cell->setMinimumHeight(20 + 10 * i); // rows as high as their tallest widget
            cells.append(cell);
            flow->addWidget(cell);
        }
        UIScale::setRootFactor(&box, scale);
        const int width = int(std::lround(100 * scale));
        const int gap = int(std::lround(10 * scale));
        // A cell without a set height reports 0 there, and its widgets then keep their own
        // heights.
        QCOMPARE(flow->cellSize(), QSize(width, fixedHeight ? int(std::lround(80 * scale)) : 0));
        box.resize(boxWidth, 600);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // Runs any pending layout now, so the geometry below is not read from before the scale or
        // size changed.
        flow->activate();
        int rowTop = 0;
        int rowHeight = 0;
        for (int i = 0; i < cells.size(); ++i) {
            // A new row starts below the tallest widget of the last one. With strips three per
            // row, the heights 20, 30, 40 make the first row 40 high, the second starts at 50, and
            // its tallest, 60, brings the total to 110.
            if (i > 0 && i % perRow == 0) {
                rowTop += rowHeight + gap;
                rowHeight = 0;
            }
            const QRect g = cells[i]->geometry();
            const int height = fixedHeight ? flow->cellSize().height() : cells[i]->minimumHeight();
            QCOMPARE(g, QRect((i % perRow) * (width + gap), rowTop, width, height));
            rowHeight = std::max(rowHeight, height);
        }
        QCOMPARE(flow->heightForWidth(boxWidth), rowTop + rowHeight);
        // The preferred width follows the four hint columns, not the box or the five cells: 430 at
        // 100 %, 645 at 150 %. The minimum is a single cell.
        QCOMPARE(flow->sizeHint().width(), 4 * width + 3 * gap);
        QCOMPARE(flow->minimumSize().width(), width);
    }

    void cellsFollowALiveScaleChange()
    {
        QWidget box;
        auto* flow = new FlowRowLayout(&box);
        flow->setCell(100, 80);
        auto* cell = new QWidget(&box);
        flow->addWidget(cell);
        box.resize(400, 300);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        flow->activate();
        QCOMPARE(cell->size(), QSize(100, 80));
        UIScale::setRootFactor(&box, 1.5);
        // The new factor must reach the cell without setCell being called again: 100 × 80 becomes
        // 150 × 120.
        flow->activate();
        QCOMPARE(cell->size(), QSize(150, 120));
    }

    // A widget added to a row already shown is placed, and the box grows to hold it.
    void placesAWidgetAddedWhileShown()
    {
        QWidget box;
        auto* column = new QVBoxLayout(&box);
        auto* holder = new QWidget;
        auto* flow = new FlowRowLayout(holder);
        column->addWidget(holder);
        // The stretch takes the spare height, so the holder, empty at first, can only hold the
        // button if the added widget makes it ask for more.
        column->addStretch(1);
        box.resize(400, 200);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        auto* later = new QPushButton(QStringLiteral("Interference"), holder);
        flow->addWidget(later);
        QTRY_COMPARE(later->size(), later->sizeHint());
        QVERIFY(holder->height() >= later->height());
    }

    // A centred row puts a low label on the middle line of the taller button.
    void centresARowOfUnequalHeights()
    {
        QWidget box;
        auto* flow = new FlowRowLayout(&box);
        flow->setRowAlignment(Qt::AlignVCenter);
        auto* tall = new QPushButton(QStringLiteral("Threshold -90 dBm"));
        tall->setMinimumHeight(40);
        auto* low = new QLabel(QStringLiteral("12 exclusions"));
        flow->addWidget(tall);
        flow->addWidget(low);
        // Ten pixels over the hint keep both widgets on one row, as centring is checked within a
        // row.
        box.resize(flow->sizeHint().width() + 10, 100);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QCOMPARE(tall->geometry().top(), 0);
        // With equal heights the centre check below would pass under top alignment too.
        QVERIFY(low->height() < tall->height());
        // Centres are whole pixels, so rounding may put them one apart.
        QVERIFY(std::abs(low->geometry().center().y() - tall->geometry().center().y()) <= 1);
    }
};

QTEST_MAIN(TestFlowRowLayout)
#include "tst_flowrowlayout.moc"
