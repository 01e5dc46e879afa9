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

void sgSidebarRight(QPainter& p, const QRectF& sq, const QColor& c)
{
    p.setPen(sgStroke(c, sq, 0.08));
    p.setBrush(Qt::NoBrush);
    const QRectF frame(sgAt(sq, 0.06, 0.18), sgAt(sq, 0.94, 0.82));
    p.drawRoundedRect(frame, sq.width() * 0.08, sq.width() * 0.08);
    p.drawLine(sgAt(sq, 0.64, 0.18), sgAt(sq, 0.64, 0.82));
}

void sgChevronUp(QPainter& p, const QRectF& sq, const QColor& c)
{
    p.setPen(sgStroke(c, sq, 0.13));
    p.setBrush(Qt::NoBrush);
    const QPointF pts[] = {sgAt(sq, 0.18, 0.64), sgAt(sq, 0.5, 0.32), sgAt(sq, 0.82, 0.64)};
    p.drawPolyline(pts, 3);
}

void sgRadioWavesRight(QPainter& p, const QRectF& sq, const QColor& c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(sgAt(sq, 0.26, 0.5), sq.width() * 0.1, sq.width() * 0.1);
    p.setPen(sgStroke(c, sq, 0.08));
    p.setBrush(Qt::NoBrush);
    for (int i = 1; i <= 2; ++i) {
        const double r = 0.2 * i;
        p.drawArc(QRectF(sgAt(sq, 0.26 - r, 0.5 - r), sgAt(sq, 0.26 + r, 0.5 + r)), -50 * 16, 100 * 16);
    }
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

void sgEllipsisCircle(QPainter& p, const QRectF& sq, const QColor& c)
{
    p.setPen(sgStroke(c, sq, 0.08));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(sgAt(sq, 0.08, 0.08), sgAt(sq, 0.92, 0.92)));
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    for (const double x : {0.3, 0.5, 0.7})
        p.drawEllipse(sgAt(sq, x, 0.5), sq.width() * 0.06, sq.width() * 0.06);
}

} // namespace

namespace StripGlyphs {

QStringList names()
{
    return {QStringLiteral("sidebar.right"),
            QStringLiteral("chevron.up"),
            QStringLiteral("lightbulb"),
            QStringLiteral("dot.radiowaves.right"),
            QStringLiteral("exclamationmark.bubble"),
            QStringLiteral("ellipsis.circle")};
}

bool paint(QPainter& p, const QString& name, const QRectF& sq, const QColor& c)
{
    if (name == u"sidebar.right")
        sgSidebarRight(p, sq, c);
    else if (name == u"chevron.up")
        sgChevronUp(p, sq, c);
    else if (name == u"lightbulb")
        KitSymbols::lightbulb(p, sq, c);
    else if (name == u"dot.radiowaves.right")
        sgRadioWavesRight(p, sq, c);
    else if (name == u"exclamationmark.bubble")
        sgBubbleExclamation(p, sq, c);
    else if (name == u"ellipsis.circle")
        sgEllipsisCircle(p, sq, c);
    else
        return false;
    return true;
}

} // namespace StripGlyphs
