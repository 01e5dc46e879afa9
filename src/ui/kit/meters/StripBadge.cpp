#include "ui/kit/meters/StripBadge.h"

#include "ui/kit/scale/UIScale.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

StripBadge::StripBadge(const QString& text, const QColor& fill, StripSize size, QWidget* parent)
    : QWidget(parent)
    , m_text(text)
    , m_fill(fill)
    , m_size(size)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void StripBadge::setSize(StripSize size)
{
    if (size == m_size)
        return;
    m_size = size;
    updateGeometry();
    update();
}

QFont StripBadge::badgeFont() const
{
    return UIScale::font(this, m_size.bodyFontPt(), QFont::Bold);
}

QSize StripBadge::sizeHint() const
{
    const QFontMetrics metrics(badgeFont());
    return {metrics.horizontalAdvance(m_text) + 2 * UIScale::px(this, 3), metrics.height()};
}

void StripBadge::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double radius = UIScale::pt(this, 3);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), radius, radius);
    p.fillPath(shape, m_fill);
    p.setFont(badgeFont());
    p.setPen(Qt::white);
    p.drawText(rect(), Qt::AlignCenter, m_text);
}

void StripBadge::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        updateGeometry();
    QWidget::changeEvent(event);
}
