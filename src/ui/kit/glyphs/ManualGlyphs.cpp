#include "ui/kit/glyphs/ManualGlyphs.h"

#include <QPainter>
#include <QPainterPath>

namespace {

QPointF mgAt(const QRectF& sq, double x, double y)
{
    return {sq.left() + x * sq.width(), sq.top() + y * sq.height()};
}

QPen mgStroke(const QColor& c, const QRectF& sq, double width = 0.09)
{
    return QPen(c, sq.width() * width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void mgPower(QPainter& p, const QRectF& sq, const QColor& c)
{
    p.setPen(mgStroke(c, sq, 0.1));
    const QRectF ring(mgAt(sq, 0.16, 0.2), mgAt(sq, 0.84, 0.88));
    // An open ring, the gap at the top, with the stroke through it.
    p.drawArc(ring, 120 * 16, 300 * 16);
    p.drawLine(mgAt(sq, 0.5, 0.1), mgAt(sq, 0.5, 0.5));
}

void mgStethoscope(QPainter& p, const QRectF& sq, const QColor& c)
{
    p.setPen(mgStroke(c, sq));
    QPainterPath tube;
    tube.moveTo(mgAt(sq, 0.2, 0.1));
    tube.lineTo(mgAt(sq, 0.2, 0.42));
    tube.quadTo(mgAt(sq, 0.2, 0.66), mgAt(sq, 0.38, 0.66));
    tube.quadTo(mgAt(sq, 0.56, 0.66), mgAt(sq, 0.56, 0.42));
    tube.lineTo(mgAt(sq, 0.56, 0.1));
    tube.moveTo(mgAt(sq, 0.38, 0.66));
    tube.quadTo(mgAt(sq, 0.38, 0.92), mgAt(sq, 0.6, 0.9));
    tube.quadTo(mgAt(sq, 0.78, 0.88), mgAt(sq, 0.78, 0.68));
    p.drawPath(tube);
    p.setBrush(c);
    p.drawEllipse(mgAt(sq, 0.78, 0.6), sq.width() * 0.09, sq.width() * 0.09);
}

void mgWindow(QPainter& p, const QRectF& sq, const QColor& c)
{
    p.setPen(mgStroke(c, sq, 0.08));
    const QRectF frame(mgAt(sq, 0.08, 0.16), mgAt(sq, 0.92, 0.84));
    p.drawRoundedRect(frame, sq.width() * 0.08, sq.width() * 0.08);
    p.drawLine(mgAt(sq, 0.08, 0.34), mgAt(sq, 0.92, 0.34));
    p.setBrush(c);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(mgAt(sq, 0.18 + 0.09 * i, 0.25), sq.width() * 0.03, sq.width() * 0.03);
}

void mgBook(QPainter& p, const QRectF& sq, const QColor& c)
{
    p.setPen(mgStroke(c, sq, 0.08));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(mgAt(sq, 0.18, 0.08), mgAt(sq, 0.82, 0.92)), sq.width() * 0.06,
                      sq.width() * 0.06);
    p.drawLine(mgAt(sq, 0.3, 0.08), mgAt(sq, 0.3, 0.92));
    QFont font = p.font();
    font.setPixelSize(std::max(1, int(sq.height() * 0.4)));
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(mgAt(sq, 0.3, 0.1), mgAt(sq, 0.82, 0.8)), Qt::AlignCenter, QStringLiteral("A"));
}

void mgMagnifiedText(QPainter& p, const QRectF& sq, const QColor& c)
{
    p.setPen(mgStroke(c, sq, 0.08));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i)
        p.drawLine(mgAt(sq, 0.08, 0.2 + 0.2 * i), mgAt(sq, i == 2 ? 0.3 : 0.4, 0.2 + 0.2 * i));
    p.drawEllipse(QRectF(mgAt(sq, 0.42, 0.3), mgAt(sq, 0.78, 0.66)));
    p.drawLine(mgAt(sq, 0.74, 0.62), mgAt(sq, 0.92, 0.82));
}

void mgChevronBack(QPainter& p, const QRectF& sq, const QColor& c)
{
    p.setPen(mgStroke(c, sq, 0.13));
    const QPointF pts[] = {mgAt(sq, 0.64, 0.18), mgAt(sq, 0.32, 0.5), mgAt(sq, 0.64, 0.82)};
    p.drawPolyline(pts, 3);
}

void mgTurnDownRight(QPainter& p, const QRectF& sq, const QColor& c)
{
    p.setPen(mgStroke(c, sq, 0.09));
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    path.moveTo(mgAt(sq, 0.22, 0.14));
    path.lineTo(mgAt(sq, 0.22, 0.48));
    path.quadTo(mgAt(sq, 0.22, 0.66), mgAt(sq, 0.4, 0.66));
    path.lineTo(mgAt(sq, 0.84, 0.66));
    p.drawPath(path);
    const QPointF head[] = {mgAt(sq, 0.66, 0.48), mgAt(sq, 0.84, 0.66), mgAt(sq, 0.66, 0.84)};
    p.drawPolyline(head, 3);
}

void mgArrowOutOfSquare(QPainter& p, const QRectF& sq, const QColor& c)
{
    p.setPen(mgStroke(c, sq, 0.08));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(mgAt(sq, 0.1, 0.1), mgAt(sq, 0.9, 0.9)), sq.width() * 0.14, sq.width() * 0.14);
    p.drawLine(mgAt(sq, 0.34, 0.66), mgAt(sq, 0.66, 0.34));
    const QPointF head[] = {mgAt(sq, 0.4, 0.34), mgAt(sq, 0.66, 0.34), mgAt(sq, 0.66, 0.6)};
    p.drawPolyline(head, 3);
}

void mgInfoFilled(QPainter& p, const QRectF& sq, const QColor& c)
{
    QPainterPath disc;
    disc.addEllipse(QRectF(mgAt(sq, 0.06, 0.06), mgAt(sq, 0.94, 0.94)));
    QPainterPath mark;
    const double w = sq.width();
    mark.addEllipse(mgAt(sq, 0.5, 0.3), w * 0.065, w * 0.065);
    mark.addRoundedRect(QRectF(mgAt(sq, 0.44, 0.42), QSizeF(w * 0.12, w * 0.34)), w * 0.04, w * 0.04);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(disc.subtracted(mark));
}

} // namespace

QStringList ManualGlyphs::names()
{
    return {QStringLiteral("power"),
            QStringLiteral("stethoscope"),
            QStringLiteral("macwindow"),
            QStringLiteral("character.book.closed"),
            QStringLiteral("text.magnifyingglass"),
            QStringLiteral("chevron.backward"),
            QStringLiteral("arrow.turn.down.right"),
            QStringLiteral("arrow.up.right.square"),
            QStringLiteral("info.circle.fill")};
}

bool ManualGlyphs::paint(QPainter& p, const QString& name, const QRectF& sq, const QColor& c)
{
    if (name == u"power")
        mgPower(p, sq, c);
    else if (name == u"stethoscope")
        mgStethoscope(p, sq, c);
    else if (name == u"macwindow")
        mgWindow(p, sq, c);
    else if (name == u"character.book.closed")
        mgBook(p, sq, c);
    else if (name == u"text.magnifyingglass")
        mgMagnifiedText(p, sq, c);
    else if (name == u"chevron.backward")
        mgChevronBack(p, sq, c);
    else if (name == u"arrow.turn.down.right")
        mgTurnDownRight(p, sq, c);
    else if (name == u"arrow.up.right.square")
        mgArrowOutOfSquare(p, sq, c);
    else if (name == u"info.circle.fill")
        mgInfoFilled(p, sq, c);
    else
        return false;
    return true;
}
