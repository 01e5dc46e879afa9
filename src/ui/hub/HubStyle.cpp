#include "ui/hub/HubStyle.h"

#include "ui/kit/chrome/PlainLabel.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/UIScale.h"

#include <QLabel>
#include <QPainter>

namespace HubStyle {

QColor purple()
{
    return QColor(175, 82, 222);
}

QColor accent(const QPalette& palette)
{
    return palette.color(QPalette::Highlight);
}

QColor color(SystemCountColor color, const QPalette& palette)
{
    switch (color) {
    case SystemCountColor::secondary: return KitColors::secondary(palette);
    case SystemCountColor::purple: return purple();
    case SystemCountColor::green: return KitColors::green();
    case SystemCountColor::orange: return KitColors::orange();
    case SystemCountColor::red: return KitColors::red();
    }
    return KitColors::secondary(palette);
}

QLabel* label(const QString& text, double relative, QFont::Weight weight, bool secondary, QWidget* parent)
{
    return PlainLabel::make(text, parent, relative, secondary, weight);
}

} // namespace HubStyle

HubPanel::HubPanel(double radius, bool outlined, QWidget* parent)
    : QWidget(parent)
    , m_radius(radius)
    , m_outlined(outlined)
{
}

void HubPanel::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor text = palette().color(QPalette::WindowText);
    const double radius = UIScale::pt(this, m_radius);
    p.setPen(m_outlined ? QPen(KitColors::withAlpha(text, 0.08), 1) : QPen(Qt::NoPen));
    p.setBrush(KitColors::withAlpha(text, 0.05));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}
