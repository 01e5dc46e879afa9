#include "ui/zadezavu/tiles/TileFlowLayout.h"

#include "ui/kit/scale/UIScale.h"

#include <QWidget>
#include <algorithm>

TileFlowLayout::TileFlowLayout(QWidget* parent)
    : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

TileFlowLayout::~TileFlowLayout()
{
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void TileFlowLayout::setCell(QSizeF points)
{
    if (points == m_cell)
        return;
    m_cell = points;
    invalidate();
}

void TileFlowLayout::setGap(double points)
{
    m_gap = std::max(0.0, points);
    invalidate();
}

QSize TileFlowLayout::cellSize() const
{
    return {UIScale::px(parentWidget(), m_cell.width()), UIScale::px(parentWidget(), m_cell.height())};
}

int TileFlowLayout::gapPixels() const
{
    return UIScale::px(parentWidget(), m_gap);
}

void TileFlowLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

QLayoutItem* TileFlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.takeAt(index);
}

int TileFlowLayout::columnsFor(int width) const
{
    const int gap = gapPixels();
    return std::max(1, (width + gap) / std::max(1, cellSize().width() + gap));
}

int TileFlowLayout::shownCount() const
{
    return int(std::ranges::count_if(m_items, [](QLayoutItem* item) { return !item->isEmpty(); }));
}

int TileFlowLayout::heightForWidth(int width) const
{
    const int n = shownCount();
    if (n == 0)
        return 0;
    const int columns = columnsFor(width);
    const int rows = (n + columns - 1) / columns;
    return rows * cellSize().height() + (rows - 1) * gapPixels();
}

QSize TileFlowLayout::minimumSize() const
{
    // One cell: the height comes from heightForWidth at the width given. The
    // height of a single column here would stretch a scroll area's content
    // far below the last row.
    const QSize cell = cellSize();
    return {cell.width(), shownCount() > 0 ? cell.height() : 0};
}

QSize TileFlowLayout::sizeHint() const
{
    const int columns = std::max(1, std::min(shownCount(), 4));
    const int width = columns * cellSize().width() + (columns - 1) * gapPixels();
    return {width, heightForWidth(width)};
}

void TileFlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const int columns = columnsFor(rect.width());
    const QSize cell = cellSize();
    const int gap = gapPixels();
    int i = 0;
    for (QLayoutItem* item : std::as_const(m_items)) {
        if (item->isEmpty())
            continue;
        const int row = i / columns;
        const int column = i % columns;
        item->setGeometry(QRect(rect.x() + column * (cell.width() + gap),
                                rect.y() + row * (cell.height() + gap), cell.width(), cell.height()));
        ++i;
    }
}
