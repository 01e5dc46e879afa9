/*
 * Places the visible items row by row in as many equal columns as the width allows. arrange serves
 * both measuring and placing: heightForWidth runs it without moving anything and keeps the answer
 * for that width, setGeometry runs it to place the items. A change of items or columns goes
 * through invalidate, which drops the kept heights.
 */
#include "ui/kit/chrome/AdaptiveGridLayout.h"

#include "ui/kit/scale/UIScale.h"

#include <QWidget>
#include <algorithm>

AdaptiveGridLayout::AdaptiveGridLayout(QWidget* parent)
    : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

AdaptiveGridLayout::~AdaptiveGridLayout()
{
    // The layout owns its items; takeAt returns null once the list is empty, which ends the loop.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void AdaptiveGridLayout::setColumns(double minWidth, std::optional<double> maxWidth, double columnGap,
                                    double rowGap)
{
    // The limits are put in order before the comparison below: a maximum under the minimum becomes
    // the minimum, so the same call made twice compares equal.
    const double min = std::max(1.0, minWidth);
    const std::optional<double> max = maxWidth ? std::optional(std::max(min, *maxWidth)) : std::nullopt;
    // A page sets its columns on every publication of its records: the same
    // columns lay nothing out again (a pass of the whole window each time).
    if (min == m_min && max == m_max && std::max(0.0, columnGap) == m_columnGap &&
        std::max(0.0, rowGap) == m_rowGap)
        return;
    m_min = min;
    m_max = max;
    m_columnGap = std::max(0.0, columnGap);
    m_rowGap = std::max(0.0, rowGap);
    invalidate();
}

void AdaptiveGridLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
    invalidate();
}

QLayoutItem* AdaptiveGridLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem* item = m_items.takeAt(index);
    invalidate();
    return item;
}

int AdaptiveGridLayout::px(double points) const
{
    return UIScale::px(parentWidget(), points);
}

int AdaptiveGridLayout::heightForWidth(int width) const
{
    if (const std::optional<int> height = m_heights.find(width))
        return *height;
    const int height = arrange(QRect(0, 0, width, 0), false);
    m_heights.keep(width, height);
    return height;
}

void AdaptiveGridLayout::invalidate()
{
    // Qt calls this also when a child's size hint changes; without the clearing, heightForWidth
    // would go on answering with the old heights.
    m_heights.clear();
    QLayout::invalidate();
}

QSize AdaptiveGridLayout::minimumSize() const
{
    // One row of its tallest cell at the narrowest: the grid's real height for a width is its height for
    // that width. The height of a single column here would keep a scroll area holding the grid that tall
    // at any width, scrolling on into blank space below the last row.
    const QMargins m = contentsMargins();
    const int cell = px(m_min);
    int tallest = 0;
    for (const QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        const int h = item->hasHeightForWidth() ? item->heightForWidth(cell) : item->sizeHint().height();
        tallest = std::max(tallest, std::max(h, item->minimumSize().height()));
    }
    return {cell + m.left() + m.right(), tallest + m.top() + m.bottom()};
}

QSize AdaptiveGridLayout::sizeHint() const
{
    const QMargins m = contentsMargins();
    // At the width of one column arrange stacks all the cells, so this is the height of the
    // narrowest grid.
    return {px(m_min) + m.left() + m.right(), heightForWidth(px(m_min) + m.left() + m.right())};
}

void AdaptiveGridLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int AdaptiveGridLayout::arrange(const QRect& rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    QList<QLayoutItem*> shown;
    for (QLayoutItem* item : m_items) {
        if (!item->isEmpty())
            shown.append(item);
    }
    if (shown.isEmpty())
        return 0;
    const int gap = px(m_columnGap);
    const int rowGap = px(m_rowGap);
    const int minWidth = px(m_min);
    // n columns need n widths and n - 1 gaps, hence the gap added to the width. With a width of
    // 714, a minimum of 230 and a gap of 12, 726 / 242 gives 3 columns of 230; at 713 it gives 2,
    // each (713 - 12) / 2 = 350.
    const int columns = std::max(1, (area.width() + gap) / std::max(1, minWidth + gap));
    int cell = (area.width() - gap * (columns - 1)) / columns;
    if (m_max)
        cell = std::min(cell, px(*m_max));
    // In an area narrower than one column the cell keeps its minimum width and reaches past the
    // right edge.
    cell = std::max(cell, minWidth);
    int y = area.top();
    for (qsizetype start = 0; start < shown.size(); start += columns) {
        const qsizetype end = std::min(shown.size(), start + columns);
        int rowHeight = 0;
        for (qsizetype i = start; i < end; ++i) {
            QLayoutItem* item = shown.at(i);
            const int h = item->hasHeightForWidth() ? item->heightForWidth(cell) : item->sizeHint().height();
            rowHeight = std::max(rowHeight, std::max(h, item->minimumSize().height()));
        }
        if (apply) {
            for (qsizetype i = start; i < end; ++i)
                shown.at(i)->setGeometry(
                    QRect(area.left() + int(i - start) * (cell + gap), y, cell, rowHeight));
        }
        y += rowHeight + rowGap;
    }
    // Takes off the gap added after the last row: two rows of 40 with a gap of 12 end at 104 and
    // count as 92.
    return y - rowGap - area.top() + contentsMargins().top() + contentsMargins().bottom();
}
