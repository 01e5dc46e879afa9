#include "ui/kit/chrome/AdaptiveGridLayout.h"

#include <QLabel>
#include <QTest>

namespace {

enum class GridChange { addCell, hideCell, longerText, columns };

const QString kCellText = QStringLiteral("A card with a short text");
const QString kLongerCellText =
    QStringLiteral("A card whose text is long enough to need a few more lines at a narrow "
                   "column width, and then a few more again");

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
        for (const int width : widths)
            before.append(grid.grid->heightForWidth(width));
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
        QVERIFY(after != before);
    }
};

QTEST_MAIN(TestAdaptiveGridLayout)
#include "tst_adaptivegridlayout.moc"
