#include "ui/zadezavu/devicekit/HeadphoneIcon.h"

#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/devicekit/HeadphonePlug.h"

#include <QPainter>
#include <QPainterPath>

HeadphoneIcon::HeadphoneIcon(double size, QWidget* parent)
    : QWidget(parent)
    , m_size(size)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setDevice({});
}

void HeadphoneIcon::setDevice(const MobileDevice& device)
{
    m_device = device;
    KitLook::setTip(this, HeadphonePlug::plugTip(device));
    update();
}

QColor HeadphoneIcon::symbolColor() const
{
    if (!HeadphonePlug::isKnown(m_device))
        return KitLook::secondary(this);
    return *HeadphonePlug::headphonesPlugged(m_device) ? KitLook::kGreen : KitLook::kRed;
}

bool HeadphoneIcon::isStruck() const
{
    return !(HeadphonePlug::isKnown(m_device) && *HeadphonePlug::headphonesPlugged(m_device));
}

QSize HeadphoneIcon::sizeHint() const
{
    const int side = UIScale::px(this, m_size * 1.3);
    return {side, side};
}

void HeadphoneIcon::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = UIScale::factorFor(this) * m_size;
    const QPointF c = QRectF(rect()).center();
    const QColor color = symbolColor();
    // Headband and two ear cups.
    QPen band(color, s * 0.12, Qt::SolidLine, Qt::RoundCap);
    p.setPen(band);
    p.setBrush(Qt::NoBrush);
    const QRectF arc(c.x() - s * 0.4, c.y() - s * 0.45, s * 0.8, s * 0.8);
    p.drawArc(arc, 0, 180 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawRoundedRect(QRectF(c.x() - s * 0.48, c.y() - s * 0.05, s * 0.24, s * 0.45), s * 0.08, s * 0.08);
    p.drawRoundedRect(QRectF(c.x() + s * 0.24, c.y() - s * 0.05, s * 0.24, s * 0.45), s * 0.08, s * 0.08);
    if (isStruck()) {
        p.save();
        p.translate(c);
        p.rotate(-40);
        p.fillRect(
            QRectF(-s * 1.3 / 2, -0.75 * UIScale::factorFor(this), s * 1.3, 1.5 * UIScale::factorFor(this)),
            color);
        p.restore();
    }
}
