#include "ui/kit/chrome/ColorSwatch.h"

#include "ui/kit/scale/UIScale.h"

#include <QPainter>

ColorSwatch::ColorSwatch(QColor color, int sidePoints, Shape shape, QWidget* parent)
    : QWidget(parent)
    , m_color(std::move(color))
    , m_shape(shape)
{
    UIScale::track(this, [this, sidePoints] {
        setFixedSize(UIScale::px(this, sidePoints), UIScale::px(this, sidePoints));
    });
}

void ColorSwatch::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_color);
    if (m_shape == Shape::Round) {
        p.drawEllipse(rect());
        return;
    }
    const double radius = UIScale::px(this, 2);
    p.drawRoundedRect(QRectF(rect()), radius, radius);
}
