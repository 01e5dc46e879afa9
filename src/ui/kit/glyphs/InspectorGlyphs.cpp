#include "ui/kit/glyphs/InspectorGlyphs.h"

#include <QPainter>
#include <QPainterPath>

namespace {

QPointF igAt(const QRectF& sq, double x, double y)
{
    return {sq.left() + x * sq.width(), sq.top() + y * sq.height()};
}

QPen igStroke(const QColor& c, const QRectF& sq, double width = 0.08)
{
    return QPen(c, sq.width() * width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

/// A box on a line with a short stem down to it: a receiver on its network.
void igReceiverOnLine(QPainter& p, const QRectF& sq, const QColor& c)
{
    p.setPen(igStroke(c, sq));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(igAt(sq, 0.12, 0.14), igAt(sq, 0.88, 0.56)), sq.width() * 0.06,
                      sq.width() * 0.06);
    p.drawLine(igAt(sq, 0.5, 0.56), igAt(sq, 0.5, 0.8));
    p.drawLine(igAt(sq, 0.06, 0.84), igAt(sq, 0.94, 0.84));
}

void igChartBar(QPainter& p, const QRectF& sq, const QColor& c)
{
    p.setPen(igStroke(c, sq));
    p.setBrush(Qt::NoBrush);
    const double bars[][2] = {{0.14, 0.56}, {0.4, 0.34}, {0.66, 0.14}};
    for (const auto& bar : bars)
        p.drawRoundedRect(QRectF(igAt(sq, bar[0], bar[1]), igAt(sq, bar[0] + 0.2, 0.86)), sq.width() * 0.03,
                          sq.width() * 0.03);
}

void igFigureWalk(QPainter& p, const QRectF& sq, const QColor& c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(igAt(sq, 0.56, 0.14), sq.width() * 0.09, sq.width() * 0.09);
    p.setPen(igStroke(c, sq, 0.1));
    p.setBrush(Qt::NoBrush);
    // Body leaning forward, one arm swinging, legs mid-stride.
    p.drawLine(igAt(sq, 0.52, 0.3), igAt(sq, 0.44, 0.58));
    p.drawPolyline(QPolygonF{igAt(sq, 0.3, 0.5), igAt(sq, 0.42, 0.36), igAt(sq, 0.52, 0.3),
                             igAt(sq, 0.66, 0.42), igAt(sq, 0.74, 0.5)});
    p.drawPolyline(QPolygonF{igAt(sq, 0.44, 0.58), igAt(sq, 0.58, 0.72), igAt(sq, 0.62, 0.9)});
    p.drawPolyline(QPolygonF{igAt(sq, 0.44, 0.58), igAt(sq, 0.36, 0.74), igAt(sq, 0.24, 0.88)});
}

/// Three filled points joined by a dotted triangle: coordination.
void igThreePointsFilled(QPainter& p, const QRectF& sq, const QColor& c)
{
    const QPointF pts[] = {igAt(sq, 0.22, 0.76), igAt(sq, 0.5, 0.22), igAt(sq, 0.78, 0.76)};
    QPen dotted = igStroke(c, sq, 0.06);
    dotted.setStyle(Qt::DotLine);
    p.setPen(dotted);
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(pts, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    for (const QPointF& pt : pts)
        p.drawEllipse(pt, sq.width() * 0.12, sq.width() * 0.12);
}

void igPencilCircleFill(QPainter& p, const QRectF& sq, const QColor& c)
{
    QPainterPath disc;
    disc.addEllipse(QRectF(igAt(sq, 0.04, 0.04), igAt(sq, 0.96, 0.96)));
    // The pencil is cut out of the disc so it shows the background.
    QPainterPath pencil;
    pencil.moveTo(igAt(sq, 0.3, 0.7));
    pencil.lineTo(igAt(sq, 0.34, 0.56));
    pencil.lineTo(igAt(sq, 0.62, 0.28));
    pencil.lineTo(igAt(sq, 0.72, 0.38));
    pencil.lineTo(igAt(sq, 0.44, 0.66));
    pencil.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(disc.subtracted(pencil));
}

} // namespace

namespace InspectorGlyphs {

QStringList names()
{
    return {QStringLiteral("rectangle.connected.to.line.below"), QStringLiteral("chart.bar"),
            QStringLiteral("figure.walk"), QStringLiteral("point.3.filled.connected.trianglepath.dotted"),
            QStringLiteral("pencil.circle.fill")};
}

bool paint(QPainter& p, const QString& name, const QRectF& sq, const QColor& c)
{
    if (name == u"rectangle.connected.to.line.below")
        igReceiverOnLine(p, sq, c);
    else if (name == u"chart.bar")
        igChartBar(p, sq, c);
    else if (name == u"figure.walk")
        igFigureWalk(p, sq, c);
    else if (name == u"point.3.filled.connected.trianglepath.dotted")
        igThreePointsFilled(p, sq, c);
    else if (name == u"pencil.circle.fill")
        igPencilCircleFill(p, sq, c);
    else
        return false;
    return true;
}

} // namespace InspectorGlyphs
