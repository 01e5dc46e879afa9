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

void FlowRowLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

QLayoutItem* FlowRowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.takeAt(index);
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
    // As narrow as the widest widget: the others go on in rows below.
    QSize size;
    for (QLayoutItem* item : m_items) {
        if (!item->isEmpty())
            size = size.expandedTo(item->minimumSize());
    }
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowRowLayout::sizeHint() const
{
    // All on one row.
    int width = 0;
    int height = 0;
    int shown = 0;
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        width += item->sizeHint().width();
        height = std::max(height, item->sizeHint().height());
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
    int x = area.x();
    int y = area.y();
    int rowHeight = 0;
    bool any = false;
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint().boundedTo(QSize(area.width(), QWIDGETSIZE_MAX));
        if (x > area.x() && x + hint.width() > area.right() + 1) {
            x = area.x();
            y += rowHeight + rowGap;
            rowHeight = 0;
        }
        if (apply)
            item->setGeometry(QRect(QPoint(x, y), hint));
        x += hint.width() + gap;
        rowHeight = std::max(rowHeight, hint.height());
        any = true;
    }
    const QMargins m = contentsMargins();
    return any ? y + rowHeight - area.y() + m.top() + m.bottom() : 0;
}
