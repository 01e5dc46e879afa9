#include "ui/zadezavu/devices/ColumnItem.h"

void ColumnItem::setGeometry(const QRect& rect)
{
    const bool moved = rect != m_rect;
    m_rect = rect;
    QWidget* part = widget();
    const QRect room = rect.adjusted(m_left, 0, 0, -m_below);
    const QSize want = this->want();
    QSize s = room.size().boundedTo(want);
    int x = room.x() + std::max(0, (room.width() - s.width()) / 2);
    int y = room.y() + (room.height() - s.height()) / 2;
    if (m_fit == Fit::filling) {
        s.setWidth(want.width());
        const bool grows = part->sizePolicy().verticalPolicy() & QSizePolicy::GrowFlag;
        s.setHeight(std::min(room.height(), grows ? part->maximumHeight() : want.height()));
        x = room.x() + std::max(0, (room.width() - s.width()) / 2);
        y = room.y() + (room.height() - s.height()) / 2;
    } else if (m_fit == Fit::leading) {
        x = room.x();
        y = rect.y() + std::max(0, (rect.height() - s.height() - m_below) / 2);
    }
    part->setGeometry(x, y, s.width(), s.height());
    if (moved && m_placed)
        m_placed(rect);
}

QSize ColumnItem::want() const
{
    const QWidget* part = widget();
    return part->sizeHint()
        .expandedTo(part->minimumSizeHint())
        .boundedTo(part->maximumSize())
        .expandedTo(part->minimumSize());
}
