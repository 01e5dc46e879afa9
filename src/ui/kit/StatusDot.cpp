#include "ui/kit/StatusDot.h"

#include "ui/kit/DeviceTexts.h"
#include "ui/kit/KitPoints.h"

#include <QPainter>

StatusDot::StatusDot(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setConnected(false);
}

void StatusDot::setConnected(bool connected)
{
    m_connected = connected;
    if (connected)
        KitPoints::setTip(this, DeviceTexts::connectedTip());
    else
        setToolTip(DeviceTexts::notConnectedWarning()); // a warning shows whatever the setting
    update();
}

QColor StatusDot::fillColor() const
{
    if (m_connected)
        return KitPoints::kGreen;
    QColor c = KitPoints::secondary(this);
    c.setAlphaF(c.alphaF() * 0.5f);
    return c;
}

QSize StatusDot::sizeHint() const
{
    const int side = KitPoints::px(this, 9);
    return {side, side};
}

void StatusDot::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(fillColor());
    const double side = KitPoints::scale(this) * 9;
    p.drawEllipse(QRectF((width() - side) / 2, (height() - side) / 2, side, side));
}
