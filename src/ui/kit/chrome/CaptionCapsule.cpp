/*
 * Draws a rounded, tinted background and lets QLabel write the text over it, with the side margins
 * making the room at the round ends.
 */
#include "ui/kit/chrome/CaptionCapsule.h"

#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/UIScale.h"

#include <QPainter>

CaptionCapsule::CaptionCapsule(const QString& text, Look look, QWidget* parent)
    : QLabel(text, parent)
    , m_look(std::move(look))
{
    setTextFormat(Qt::PlainText);
    UIScale::followText(this, UIScale::kCaption, m_look.weight);
    UIScale::track(this, [this] {
        const int side = UIScale::px(this, m_look.sidePad);
        setContentsMargins(side, UIScale::px(this, 2), side, UIScale::px(this, 2));
    });
}

void CaptionCapsule::paintEvent(QPaintEvent* event)
{
    {
        // The inner block ends this painter before QLabel paints, as a widget can have just one
        // active painter at a time.
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(KitColors::withAlpha(m_look.base(palette()), m_look.alpha));
        if (m_look.inset) {
            // A 20 px high label gives a 19 px capsule with radius 9.5.
            const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
            p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
        } else {
            p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        }
    }
    QLabel::paintEvent(event);
}
