#include "ui/kit/glyphs/StripGlyphs.h"

#include "ui/kit/meters/ChannelStripKit.h"

#include <QPainter>
#include <QPainterPath>

namespace {

QPointF sgAt(const QRectF& sq, double x, double y)
{
    return {sq.left() + x * sq.width(), sq.top() + y * sq.height()};
}

QPen sgStroke(const QColor& c, const QRectF& sq, double width = 0.09)
{
    return QPen(c, sq.width() * width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void sgBubbleExclamation(QPainter& p, const QRectF& sq, const QColor& c)
{
    p.setPen(sgStroke(c, sq, 0.08));
    p.setBrush(Qt::NoBrush);
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(sgAt(sq, 0.08, 0.14), sgAt(sq, 0.92, 0.7)), sq.width() * 0.16,
                          sq.width() * 0.16);
    QPainterPath tail;
    tail.moveTo(sgAt(sq, 0.28, 0.68));
    tail.lineTo(sgAt(sq, 0.22, 0.9));
    tail.lineTo(sgAt(sq, 0.46, 0.7));
    p.drawPath(bubble.united(tail));
    p.drawLine(sgAt(sq, 0.5, 0.26), sgAt(sq, 0.5, 0.46));
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(sgAt(sq, 0.5, 0.57), sq.width() * 0.05, sq.width() * 0.05);
}

/// A price tag, its hole at the pointed end (a name kept only here).
void sgTag(QPainter& p, const QRectF& sq, const QColor& c)
{
    p.setPen(sgStroke(c, sq, 0.08));
    p.setBrush(Qt::NoBrush);
    QPainterPath tag;
    tag.moveTo(sgAt(sq, 0.1, 0.14));
    tag.lineTo(sgAt(sq, 0.48, 0.14));
    tag.lineTo(sgAt(sq, 0.9, 0.56));
    tag.lineTo(sgAt(sq, 0.56, 0.9));
    tag.lineTo(sgAt(sq, 0.1, 0.46));
    tag.closeSubpath();
    p.drawPath(tag);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(sgAt(sq, 0.3, 0.34), sq.width() * 0.07, sq.width() * 0.07);
}

/// A filled bulb with rays: a device being made to blink.
void sgBulbShining(QPainter& p, const QRectF& sq, const QColor& c)
{
    const double w = sq.width();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(sgAt(sq, 0.5, 0.46), w * 0.22, w * 0.22);
    p.drawRoundedRect(QRectF(sgAt(sq, 0.38, 0.6), sgAt(sq, 0.62, 0.8)), w * 0.04, w * 0.04);
    p.setPen(sgStroke(c, sq, 0.07));
    p.setBrush(Qt::NoBrush);
    p.drawLine(sgAt(sq, 0.5, 0.08), sgAt(sq, 0.5, 0.15));
    p.drawLine(sgAt(sq, 0.08, 0.46), sgAt(sq, 0.16, 0.46));
    p.drawLine(sgAt(sq, 0.84, 0.46), sgAt(sq, 0.92, 0.46));
    p.drawLine(sgAt(sq, 0.2, 0.16), sgAt(sq, 0.25, 0.21));
    p.drawLine(sgAt(sq, 0.8, 0.16), sgAt(sq, 0.75, 0.21));
    p.drawLine(sgAt(sq, 0.42, 0.9), sgAt(sq, 0.58, 0.9));
}

} // namespace

namespace StripGlyphs {

QStringList names()
{
    return {QStringLiteral("lightbulb"), QStringLiteral("exclamationmark.bubble"), QStringLiteral("tag"),
            QStringLiteral("lightbulb.max.fill")};
}

bool paint(QPainter& p, const QString& name, const QRectF& sq, const QColor& c)
{
    if (name == u"lightbulb")
        KitSymbols::lightbulb(p, sq, c);
    else if (name == u"exclamationmark.bubble")
        sgBubbleExclamation(p, sq, c);
    else if (name == u"tag")
        sgTag(p, sq, c);
    else if (name == u"lightbulb.max.fill")
        sgBulbShining(p, sq, c);
    else
        return false;
    return true;
}

} // namespace StripGlyphs
