#include "ui/kit/chrome/Pill.h"

#include "ui/kit/scale/KitPoints.h"

#include <QPainter>

Pill::Pill(const QString& text, QColor color, QWidget* parent)
    : QLabel(parent)
    , m_color(std::move(color))
{
    setTextFormat(Qt::PlainText);
    setText(text);
    QFont f = font();
    f.setPointSizeF(f.pointSizeF() * 0.85);
    f.setWeight(QFont::DemiBold);
    setFont(f);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void Pill::setColor(QColor color)
{
    m_color = std::move(color);
    update();
}

QSize Pill::sizeHint() const
{
    const QFontMetrics fm(font());
    return {fm.horizontalAdvance(text()) + 2 * KitPoints::px(this, 6),
            fm.height() + 2 * KitPoints::px(this, 2)};
}

void Pill::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = m_color;
    fill.setAlphaF(0.18f);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    const QRectF r(rect());
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    p.setPen(m_color);
    p.setFont(font());
    p.drawText(r, Qt::AlignCenter, text());
}
