#include "ui/kit/meters/ThermometerView.h"

#include "foundation/data/JSONValue.h"
#include "foundation/settings/AppLanguage.h"
#include "ui/kit/chrome/WarningTip.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitPoints.h"
#include "ui/kit/scale/UIScale.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

ThermometerView::ThermometerView(double scale, QWidget* parent)
    : QWidget(parent)
    , m_scale(scale > 0 ? scale : 1.0)
{
    setObjectName(QStringLiteral("thermometer"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize ThermometerView::sizeHint() const
{
    return {UIScale::px(this, 10 * m_scale), UIScale::px(this, 24 * m_scale)};
}

void ThermometerView::setReading(std::optional<double> celsius, double warnAt)
{
    m_celsius = celsius;
    m_warnAt = warnAt;
    updateTip();
    update();
}

void ThermometerView::setShowsTip(bool on)
{
    m_showsTip = on;
    updateTip();
}

void ThermometerView::updateTip()
{
    const QString text = m_showsTip && warning() ? L("Liiga kuum: " + JSONValue::format(*m_celsius) +
                                                         " °C (piir " + JSONValue::format(m_warnAt) + " °C)",
                                                     "Too hot: " + JSONValue::format(*m_celsius) +
                                                         " °C (limit " + JSONValue::format(m_warnAt) + " °C)")
                                                 : QString();
    if (!m_tip)
        m_tip = WarningTip::attach(this, text);
    else
        m_tip->setText(text);
}

void ThermometerView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = width();
    const double h = height();
    const double bulb = w * 0.9;
    const double tube = w * 0.45;
    const QRectF bulbRect((w - bulb) / 2, h - bulb, bulb, bulb);
    const QRectF tubeRect((w - tube) / 2, 0.5, tube, h - bulb * 0.6);
    QPainterPath outline;
    outline.addRoundedRect(tubeRect, tube / 2, tube / 2);
    outline.addEllipse(bulbRect);
    outline = outline.simplified();
    const QColor ink = warning() ? KitColors::orange() : KitColors::red();
    p.setPen(QPen(KitColors::withAlpha(KitPoints::secondary(this), 0.6), std::max(1.0, w * 0.08)));
    p.setBrush(Qt::NoBrush);
    p.drawPath(outline);
    if (!m_celsius)
        return;
    const double level = std::clamp(*m_celsius / 100.0, 0.0, 1.0);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    const QRectF inner = bulbRect.adjusted(bulb * 0.2, bulb * 0.2, -bulb * 0.2, -bulb * 0.2);
    p.drawEllipse(inner);
    const double top = tubeRect.bottom() - (tubeRect.height() - tube / 2) * level;
    p.drawRect(QRectF(w / 2 - tube * 0.2, top, tube * 0.4, inner.center().y() - top));
}
