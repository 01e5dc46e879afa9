#include "ui/kit/glyphs/AudioGlyphs.h"

#include <QPainter>
#include <QPainterPath>

namespace {

QPointF audAt(const QRectF& sq, double x, double y)
{
    return {sq.left() + x * sq.width(), sq.top() + y * sq.height()};
}

QPen audStroke(const QColor& c, const QRectF& sq, double width = 0.08)
{
    return QPen(c, sq.width() * width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void audTriangleDown(QPainter& p, const QRectF& sq, const QColor& c)
{
    QPainterPath tri;
    tri.moveTo(audAt(sq, 0.14, 0.2));
    tri.lineTo(audAt(sq, 0.86, 0.2));
    tri.lineTo(audAt(sq, 0.5, 0.86));
    tri.closeSubpath();
    p.setPen(audStroke(c, sq));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tri);
}

/// The speaker's box and cone, filled.
void audSpeakerBody(QPainter& p, const QRectF& sq, const QColor& c)
{
    QPainterPath body;
    body.moveTo(audAt(sq, 0.08, 0.38));
    body.lineTo(audAt(sq, 0.24, 0.38));
    body.lineTo(audAt(sq, 0.46, 0.18));
    body.lineTo(audAt(sq, 0.46, 0.82));
    body.lineTo(audAt(sq, 0.24, 0.62));
    body.lineTo(audAt(sq, 0.08, 0.62));
    body.closeSubpath();
    p.setPen(audStroke(c, sq, 0.05));
    p.setBrush(c);
    p.drawPath(body);
}

void audSpeakerWaves(QPainter& p, const QRectF& sq, const QColor& c)
{
    audSpeakerBody(p, sq, c);
    p.setPen(audStroke(c, sq, 0.07));
    p.setBrush(Qt::NoBrush);
    for (const double r : {0.16, 0.3}) {
        const QRectF arc(audAt(sq, 0.48 - r, 0.5 - r), audAt(sq, 0.48 + r, 0.5 + r));
        p.drawArc(arc, -50 * 16, 100 * 16);
    }
}

void audSpeakerSlash(QPainter& p, const QRectF& sq, const QColor& c)
{
    audSpeakerBody(p, sq, c);
    p.setPen(audStroke(c, sq, 0.07));
    p.drawLine(audAt(sq, 0.06, 0.1), audAt(sq, 0.9, 0.9));
}

} // namespace

namespace AudioGlyphs {

QStringList names()
{
    return {QStringLiteral("arrowtriangle.down"), QStringLiteral("speaker.wave.2"),
            QStringLiteral("speaker.slash")};
}

bool paint(QPainter& p, const QString& name, const QRectF& sq, const QColor& c)
{
    if (name == u"arrowtriangle.down")
        audTriangleDown(p, sq, c);
    else if (name == u"speaker.wave.2")
        audSpeakerWaves(p, sq, c);
    else if (name == u"speaker.slash")
        audSpeakerSlash(p, sq, c);
    else
        return false;
    return true;
}

} // namespace AudioGlyphs
