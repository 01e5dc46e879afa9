#include "ui/kit/chrome/FlowRowLayout.h"

#include "ui/kit/scale/UIScale.h"

#include <QWidget>
#include <algorithm>

FlowRowLayout::FlowRowLayout(QWidget* parent)
    : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowRowLayout::~FlowRowLayout()
{
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowRowLayout::setGaps(double columnGap, double rowGap)
{
    m_columnGap = std::max(0.0, columnGap);
    m_rowGap = std::max(0.0, rowGap);
    invalidate();
}

void FlowRowLayout::setCell(std::optional<double> width, std::optional<double> height)
{
    if (width == m_cellWidth && height == m_cellHeight)
        return;
    m_cellWidth = width;
    m_cellHeight = height;
    invalidate();
}

void FlowRowLayout::setHintColumns(std::optional<int> columns)
{
    m_hintColumns = columns;
    invalidate();
}

QSize FlowRowLayout::cellSize() const
{
    return {m_cellWidth ? px(*m_cellWidth) : 0, m_cellHeight ? px(*m_cellHeight) : 0};
}

QSize FlowRowLayout::itemSize(const QLayoutItem* item, int areaWidth) const
{
    QSize size = item->sizeHint();
    if (m_cellWidth)
        size.setWidth(px(*m_cellWidth));
    else
        size = size.boundedTo(QSize(areaWidth, QWIDGETSIZE_MAX));
    if (m_cellHeight)
        size.setHeight(px(*m_cellHeight));
    return size;
}

int FlowRowLayout::shownCount() const
{
    return int(std::ranges::count_if(m_items, [](const QLayoutItem* item) { return !item->isEmpty(); }));
}

void FlowRowLayout::setRowAlignment(Qt::Alignment alignment)
{
    m_rowAlignment = alignment;
    invalidate();
}

void FlowRowLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
    // A widget added to a shown row is placed, and the row's height follows.
    invalidate();
}

QLayoutItem* FlowRowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem* item = m_items.takeAt(index);
    invalidate();
    return item;
}

int FlowRowLayout::px(double points) const
{
    return UIScale::px(parentWidget(), points);
}

int FlowRowLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

QSize FlowRowLayout::minimumSize() const
{
    const QMargins m = contentsMargins();
    const QSize margins(m.left() + m.right(), m.top() + m.bottom());
    if (m_cellWidth) {
        // One cell wide and one row high: the height comes from heightForWidth
        // at the width given. The height of a single column here would
        // stretch a scroll area's content far below the last row.
        const int width = px(*m_cellWidth);
        int height = 0;
        for (QLayoutItem* item : m_items) {
            if (!item->isEmpty())
                height = std::max(height, itemSize(item, width).height());
        }
        return QSize(width, height) + margins;
    }
    // As narrow as the widest widget: the others go on in rows below.
    QSize size;
    for (QLayoutItem* item : m_items) {
        if (!item->isEmpty())
            size = size.expandedTo(item->minimumSize());
    }
    return size + margins;
}

QSize FlowRowLayout::sizeHint() const
{
    if (m_hintColumns && m_cellWidth) {
        // So many cells on one row, as high as the rows that makes.
        const int columns = std::max(1, std::min(shownCount(), *m_hintColumns));
        const QMargins m = contentsMargins();
        const int width = columns * px(*m_cellWidth) + (columns - 1) * px(m_columnGap) + m.left() + m.right();
        return {width, heightForWidth(width)};
    }
    // All on one row.
    int width = 0;
    int height = 0;
    int shown = 0;
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize size = itemSize(item, QWIDGETSIZE_MAX);
        width += size.width();
        height = std::max(height, size.height());
        ++shown;
    }
    const QMargins m = contentsMargins();
    return {width + std::max(0, shown - 1) * px(m_columnGap) + m.left() + m.right(),
            height + m.top() + m.bottom()};
}

void FlowRowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowRowLayout::arrange(const QRect& rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int gap = px(m_columnGap);
    const int rowGap = px(m_rowGap);
    struct Placed
    {
        QLayoutItem* item;
        QRect at;
        qsizetype row;
    };
    QList<Placed> placed;
    QList<int> rowHeights;
    int x = area.x();
    int y = area.y();
    int rowHeight = 0;
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize hint = itemSize(item, area.width());
        if (x > area.x() && x + hint.width() > area.right() + 1) {
            rowHeights.append(rowHeight);
            x = area.x();
            y += rowHeight + rowGap;
            rowHeight = 0;
        }
        placed.append({item, QRect(QPoint(x, y), hint), rowHeights.size()});
        x += hint.width() + gap;
        rowHeight = std::max(rowHeight, hint.height());
    }
    if (placed.isEmpty())
        return 0;
    rowHeights.append(rowHeight);
    if (apply) {
        const bool centred = m_rowAlignment.testFlag(Qt::AlignVCenter);
        for (const Placed& p : std::as_const(placed))
            p.item->setGeometry(p.at.translated(0, centred ? (rowHeights[p.row] - p.at.height()) / 2 : 0));
    }
    const QMargins m = contentsMargins();
    return y + rowHeight - area.y() + m.top() + m.bottom();
}
