#include "ui/zadezavu/tiles/TileFlowLayout.h"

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

void TileFlowLayout::setCellSize(QSize size)
{
    if (size == m_cell)
        return;
    m_cell = size;
    invalidate();
}

void TileFlowLayout::setGap(int pixels)
{
    m_gap = std::max(0, pixels);
    invalidate();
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
    return std::max(1, (width + m_gap) / std::max(1, m_cell.width() + m_gap));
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
    return rows * m_cell.height() + (rows - 1) * m_gap;
}

QSize TileFlowLayout::minimumSize() const
{
    return {m_cell.width(), heightForWidth(m_cell.width())};
}

QSize TileFlowLayout::sizeHint() const
{
    const int columns = std::max(1, std::min(shownCount(), 4));
    const int width = columns * m_cell.width() + (columns - 1) * m_gap;
    return {width, heightForWidth(width)};
}

void TileFlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const int columns = columnsFor(rect.width());
    int i = 0;
    for (QLayoutItem* item : std::as_const(m_items)) {
        if (item->isEmpty())
            continue;
        const int row = i / columns;
        const int column = i % columns;
        item->setGeometry(QRect(rect.x() + column * (m_cell.width() + m_gap),
                                rect.y() + row * (m_cell.height() + m_gap), m_cell.width(), m_cell.height()));
        ++i;
    }
}
