#include "ui/kit/chrome/Pill.h"

#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/UIScale.h"

#include <QApplication>
#include <QPainter>

Pill::Pill(const QString& text, QColor color, QWidget* parent)
    : QLabel(parent)
    , m_color(std::move(color))
{
    setTextFormat(Qt::PlainText);
    setText(text);
    // A font of its own no longer follows the parent's size: taken again
    // from it on every scale change, after the parent's.
    UIScale::track(this, [this] {
        QFont f = parentWidget() ? parentWidget()->font() : QApplication::font(this);
        f.setPointSizeF(f.pointSizeF() * 0.85);
        f.setWeight(QFont::DemiBold);
        setFont(f);
    });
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
    return {fm.horizontalAdvance(text()) + 2 * UIScale::px(this, 6), fm.height() + 2 * UIScale::px(this, 2)};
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
    // The text over the tint, kept readable on the tinted window behind it.
    const QColor window = palette().color(QPalette::Window);
    const QColor under = QColor::fromRgbF(window.redF() * 0.82f + m_color.redF() * 0.18f,
                                          window.greenF() * 0.82f + m_color.greenF() * 0.18f,
                                          window.blueF() * 0.82f + m_color.blueF() * 0.18f);
    p.setPen(KitColors::readable(m_color, under));
    p.setFont(font());
    p.drawText(r, Qt::AlignCenter, text());
}
