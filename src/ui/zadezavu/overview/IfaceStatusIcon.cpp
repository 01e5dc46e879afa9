#include "ui/zadezavu/overview/IfaceStatusIcon.h"

#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/UIScale.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

IfaceStatusIcon::IfaceStatusIcon(IfaceHealth health, double size, QWidget* parent)
    : QWidget(parent)
    , m_health(health)
    , m_size(size)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    UIScale::track(this, [this] { updateGeometry(); });
}

void IfaceStatusIcon::setHealth(IfaceHealth health)
{
    m_health = health;
    update();
}

QSize IfaceStatusIcon::sizeHint() const
{
    const int side = UIScale::px(this, m_size);
    return {side, side};
}

void IfaceStatusIcon::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(width(), height());
    const QRectF sq((width() - side) / 2, (height() - side) / 2, side, side);
    QColor shape;
    QColor mark = Qt::white;
    switch (m_health) {
    case IfaceHealth::ok: shape = KitColors::green(); break;
    case IfaceHealth::gray: shape = QColor(142, 142, 147); break;
    case IfaceHealth::warn:
        shape = KitColors::orange();
        mark = Qt::black;
        break;
    case IfaceHealth::error: shape = KitColors::red(); break;
    }
    const auto at = [&](double x, double y) { return QPointF(sq.left() + x * side, sq.top() + y * side); };
    QPen pen(mark, side * 0.11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    if (m_health == IfaceHealth::ok) {
        p.setPen(Qt::NoPen);
        p.setBrush(shape);
        p.drawEllipse(sq.adjusted(side * 0.04, side * 0.04, -side * 0.04, -side * 0.04));
        p.setPen(pen);
        const QPointF tick[] = {at(0.28, 0.52), at(0.44, 0.68), at(0.73, 0.35)};
        p.drawPolyline(tick, 3);
        return;
    }
    QPainterPath triangle;
    triangle.moveTo(at(0.5, 0.08));
    triangle.lineTo(at(0.96, 0.9));
    triangle.lineTo(at(0.04, 0.9));
    triangle.closeSubpath();
    p.setPen(QPen(shape, side * 0.06, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(shape);
    p.drawPath(triangle);
    p.setPen(pen);
    p.drawLine(at(0.5, 0.36), at(0.5, 0.6));
    p.setPen(Qt::NoPen);
    p.setBrush(mark);
    p.drawEllipse(at(0.5, 0.76), side * 0.065, side * 0.065);
}
