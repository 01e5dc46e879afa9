#include "ui/zadezavu/devices/ColumnAlignedCells.h"

#include "foundation/kit/HorizontalPin.h"
#include "ui/kit/chrome/StickyColumns.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLayout>
#include <cmath>

ColumnAlignedCells::ColumnAlignedCells(QWidget* cells, HorizontalPin* pin, std::function<void()> roomChanged)
    : m_clip(new QWidget(this))
    , m_cells(cells)
    , m_pin(pin)
    , m_roomChanged(std::move(roomChanged))
{
    cells->setParent(m_clip);
    cells->installEventFilter(this);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    if (pin)
        connect(pin, &HorizontalPin::xChanged, this, [this] { place(); });
}

int ColumnAlignedCells::overhang() const
{
    const PinnedToViewport* box = nullptr;
    for (const QWidget* at = parentWidget(); at && !box; at = at->parentWidget())
        box = qobject_cast<const PinnedToViewport*>(at);
    if (box && m_pin && box->width() != int(std::lround(m_pin->width())) && m_overhang)
        return *m_overhang;
    m_overhang = m_cells->sizeHint().width() - width();
    return *m_overhang;
}

void ColumnAlignedCells::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
    if (m_roomChanged)
        m_roomChanged();
}

bool ColumnAlignedCells::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_cells && event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        place();
    }
    return QWidget::eventFilter(watched, event);
}

void ColumnAlignedCells::place()
{
    const int shift = m_pin ? int(std::lround(m_pin->x())) : 0;
    const int width = std::max(m_cells->sizeHint().width(), this->width() + shift);
    if (m_cells->size() != QSize(width, height()))
        m_cells->resize(width, height());
    if (QLayout* cells = m_cells->layout())
        cells->activate();
    // The part of the cells in the room, narrowed to whole cells.
    int from = shift;
    int to = shift + this->width();
    QList<std::pair<int, int>> cells;
    cellSpans(m_cells, 0, cells);
    for (const auto& [left, right] : std::as_const(cells)) {
        if (left < from && from < right)
            from = right;
        if (left < to && to < right)
            to = left;
    }
    to = std::max(from, to);
    m_clip->setGeometry(from - shift, 0, to - from, height());
    m_cells->move(-from, 0);
}

void ColumnAlignedCells::cellSpans(const QWidget* widget, int x, QList<std::pair<int, int>>& spans)
{
    if (const auto* row = qobject_cast<const QHBoxLayout*>(widget->layout())) {
        for (int i = 0; i < row->count(); ++i)
            if (const QWidget* cell = row->itemAt(i)->widget(); cell && !cell->isHidden())
                cellSpans(cell, x + cell->x(), spans);
        return;
    }
    spans.append({x, x + widget->width()});
}
