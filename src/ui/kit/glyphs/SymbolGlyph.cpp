#include "ui/kit/glyphs/SymbolGlyph.h"

#include "ui/kit/glyphs/ActionGlyphs.h"
#include "ui/kit/glyphs/AudioGlyphs.h"
#include "ui/kit/glyphs/FrequencyGlyphs.h"
#include "ui/kit/glyphs/InspectorGlyphs.h"
#include "ui/kit/glyphs/ManualGlyphs.h"
#include "ui/kit/glyphs/StripGlyphs.h"
#include "ui/kit/glyphs/WindowGlyphs.h"
#include "ui/kit/scale/KitLook.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>
#include <QPointer>
#include <cmath>

namespace {

/// The largest square centred in rect; symbols are drawn in it on 0…1.
QRectF square(const QRectF& rect)
{
    const double side = std::min(rect.width(), rect.height());
    return QRectF(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
}

QPointF at(const QRectF& sq, double x, double y)
{
    return {sq.left() + x * sq.width(), sq.top() + y * sq.height()};
}

void chevron(QPainter& p, const QRectF& sq, const QColor& c)
{
    QPen pen(c, sq.width() * 0.13, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const QPointF pts[] = {at(sq, 0.36, 0.18), at(sq, 0.68, 0.5), at(sq, 0.36, 0.82)};
    p.drawPolyline(pts, 3);
}

void warningTriangle(QPainter& p, const QRectF& sq, const QColor& c)
{
    QPainterPath tri;
    tri.moveTo(at(sq, 0.5, 0.06));
    tri.lineTo(at(sq, 0.97, 0.9));
    tri.lineTo(at(sq, 0.03, 0.9));
    tri.closeSubpath();
    QPainterPath mark;
    const double w = sq.width();
    mark.addRoundedRect(QRectF(at(sq, 0.445, 0.33), QSizeF(0.11 * w, 0.33 * w)), 0.05 * w, 0.05 * w);
    mark.addEllipse(at(sq, 0.5, 0.77), 0.065 * w, 0.065 * w);
    p.setPen(QPen(c, w * 0.06, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(c);
    p.drawPath(tri.subtracted(mark));
    p.setPen(Qt::NoPen);
}

/// An outlined shield with an exclamation mark inside.
void warningShield(QPainter& p, const QRectF& sq, const QColor& c)
{
    const double w = sq.width();
    QPainterPath shield;
    shield.moveTo(at(sq, 0.5, 0.05));
    shield.cubicTo(at(sq, 0.64, 0.14), at(sq, 0.78, 0.17), at(sq, 0.88, 0.17));
    shield.cubicTo(at(sq, 0.88, 0.6), at(sq, 0.74, 0.82), at(sq, 0.5, 0.95));
    shield.cubicTo(at(sq, 0.26, 0.82), at(sq, 0.12, 0.6), at(sq, 0.12, 0.17));
    shield.cubicTo(at(sq, 0.22, 0.17), at(sq, 0.36, 0.14), at(sq, 0.5, 0.05));
    p.setPen(QPen(c, w * 0.07, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shield);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRoundedRect(QRectF(at(sq, 0.45, 0.27), QSizeF(0.1 * w, 0.34 * w)), 0.05 * w, 0.05 * w);
    p.drawEllipse(at(sq, 0.5, 0.73), 0.06 * w, 0.06 * w);
}

void globe(QPainter& p, const QRectF& sq, const QColor& c)
{
    const double w = sq.width();
    p.setPen(QPen(c, w * 0.08));
    p.setBrush(Qt::NoBrush);
    const QRectF outer = sq.adjusted(w * 0.08, w * 0.08, -w * 0.08, -w * 0.08);
    p.drawEllipse(outer);
    p.drawEllipse(
        QRectF(outer.center().x() - outer.width() * 0.22, outer.top(), outer.width() * 0.44, outer.height()));
    p.drawLine(QPointF(outer.left(), outer.center().y()), QPointF(outer.right(), outer.center().y()));
}

void moon(QPainter& p, const QRectF& sq, const QColor& c)
{
    const double w = sq.width();
    QPainterPath disc;
    disc.addEllipse(sq.adjusted(w * 0.12, w * 0.12, -w * 0.12, -w * 0.12));
    QPainterPath bite;
    bite.addEllipse(sq.adjusted(w * 0.38, -w * 0.05, w * 0.2, -w * 0.3));
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(disc.subtracted(bite));
}

void eye(QPainter& p, const QRectF& sq, const QColor& c)
{
    const double w = sq.width();
    QPainterPath almond;
    almond.moveTo(at(sq, 0.04, 0.5));
    almond.quadTo(at(sq, 0.5, 0.06), at(sq, 0.96, 0.5));
    almond.quadTo(at(sq, 0.5, 0.94), at(sq, 0.04, 0.5));
    p.setPen(QPen(c, w * 0.08, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(almond);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(at(sq, 0.5, 0.5), w * 0.14, w * 0.14);
}

void sliders(QPainter& p, const QRectF& sq, const QColor& c)
{
    const double w = sq.width();
    const double rows[] = {0.22, 0.5, 0.78};
    const double knobs[] = {0.68, 0.32, 0.56};
    for (int i = 0; i < 3; ++i) {
        p.setPen(QPen(c, w * 0.08, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(at(sq, 0.06, rows[i]), at(sq, 0.94, rows[i]));
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(at(sq, knobs[i], rows[i]), w * 0.12, w * 0.12);
    }
}

QPen strokePen(const QRectF& sq, const QColor& c, double width)
{
    return QPen(c, sq.width() * width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void plusSign(QPainter& p, const QRectF& sq, const QColor& c)
{
    p.setPen(strokePen(sq, c, 0.085));
    p.drawLine(at(sq, 0.5, 0.1), at(sq, 0.5, 0.9));
    p.drawLine(at(sq, 0.1, 0.5), at(sq, 0.9, 0.5));
}

void micFilled(QPainter& p, const QRectF& sq, const QColor& c)
{
    const double w = sq.width();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRoundedRect(QRectF(at(sq, 0.35, 0.04), QSizeF(0.3 * w, 0.56 * w)), 0.15 * w, 0.15 * w);
    p.setPen(strokePen(sq, c, 0.08));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(at(sq, 0.2, 0.16), QSizeF(0.6 * w, 0.56 * w)), 180 * 16, 180 * 16);
    p.drawLine(at(sq, 0.5, 0.72), at(sq, 0.5, 0.92));
    p.drawLine(at(sq, 0.34, 0.93), at(sq, 0.66, 0.93));
}

void headphones(QPainter& p, const QRectF& sq, const QColor& c)
{
    const double w = sq.width();
    p.setPen(strokePen(sq, c, 0.09));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(at(sq, 0.12, 0.1), QSizeF(0.76 * w, 0.8 * w)), 0, 180 * 16);
    p.drawLine(at(sq, 0.12, 0.5), at(sq, 0.12, 0.62));
    p.drawLine(at(sq, 0.88, 0.5), at(sq, 0.88, 0.62));
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRoundedRect(QRectF(at(sq, 0.06, 0.52), QSizeF(0.22 * w, 0.4 * w)), 0.07 * w, 0.07 * w);
    p.drawRoundedRect(QRectF(at(sq, 0.72, 0.52), QSizeF(0.22 * w, 0.4 * w)), 0.07 * w, 0.07 * w);
}

void trashCan(QPainter& p, const QRectF& sq, const QColor& c)
{
    p.setPen(strokePen(sq, c, 0.08));
    p.setBrush(Qt::NoBrush);
    p.drawLine(at(sq, 0.14, 0.2), at(sq, 0.86, 0.2));
    const QPointF handle[] = {at(sq, 0.38, 0.2), at(sq, 0.4, 0.08), at(sq, 0.6, 0.08), at(sq, 0.62, 0.2)};
    p.drawPolyline(handle, 4);
    const QPointF body[] = {at(sq, 0.24, 0.3), at(sq, 0.3, 0.92), at(sq, 0.7, 0.92), at(sq, 0.76, 0.3)};
    p.drawPolyline(body, 4);
    p.drawLine(at(sq, 0.43, 0.42), at(sq, 0.44, 0.8));
    p.drawLine(at(sq, 0.57, 0.42), at(sq, 0.56, 0.8));
}

void pencil(QPainter& p, const QRectF& sq, const QColor& c)
{
    p.setPen(strokePen(sq, c, 0.08));
    p.setBrush(Qt::NoBrush);
    // A slanted pencil: body, the tip's two edges and the end cap.
    const QPointF body[] = {at(sq, 0.72, 0.1), at(sq, 0.9, 0.28), at(sq, 0.34, 0.84), at(sq, 0.16, 0.66),
                            at(sq, 0.72, 0.1)};
    p.drawPolyline(body, 5);
    const QPointF tip[] = {at(sq, 0.16, 0.66), at(sq, 0.1, 0.9), at(sq, 0.34, 0.84)};
    p.drawPolyline(tip, 3);
    p.drawLine(at(sq, 0.62, 0.2), at(sq, 0.8, 0.38));
}

void uturnBack(QPainter& p, const QRectF& sq, const QColor& c)
{
    p.setPen(strokePen(sq, c, 0.08));
    p.setBrush(Qt::NoBrush);
    // A hook turning back to the left, its arrow head at the top left.
    QPainterPath hook;
    hook.moveTo(at(sq, 0.22, 0.36));
    hook.lineTo(at(sq, 0.62, 0.36));
    hook.cubicTo(at(sq, 0.92, 0.36), at(sq, 0.92, 0.82), at(sq, 0.62, 0.82));
    hook.lineTo(at(sq, 0.4, 0.82));
    p.drawPath(hook);
    const QPointF head[] = {at(sq, 0.38, 0.18), at(sq, 0.2, 0.36), at(sq, 0.38, 0.54)};
    p.drawPolyline(head, 3);
}

void hourglass(QPainter& p, const QRectF& sq, const QColor& c)
{
    p.setPen(strokePen(sq, c, 0.08));
    p.setBrush(Qt::NoBrush);
    p.drawLine(at(sq, 0.2, 0.07), at(sq, 0.8, 0.07));
    p.drawLine(at(sq, 0.2, 0.93), at(sq, 0.8, 0.93));
    QPainterPath glass;
    glass.moveTo(at(sq, 0.28, 0.08));
    glass.lineTo(at(sq, 0.72, 0.08));
    glass.lineTo(at(sq, 0.53, 0.5));
    glass.lineTo(at(sq, 0.72, 0.92));
    glass.lineTo(at(sq, 0.28, 0.92));
    glass.lineTo(at(sq, 0.47, 0.5));
    glass.closeSubpath();
    p.drawPath(glass);
    QPainterPath sand;
    sand.moveTo(at(sq, 0.5, 0.66));
    sand.lineTo(at(sq, 0.66, 0.9));
    sand.lineTo(at(sq, 0.34, 0.9));
    sand.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(sand);
}

void dottedCircle(QPainter& p, const QRectF& sq, const QColor& c)
{
    const double w = sq.width();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    for (int i = 0; i < 12; ++i) {
        const double angle = i * M_PI / 6;
        p.drawEllipse(at(sq, 0.5 + 0.4 * std::cos(angle), 0.5 + 0.4 * std::sin(angle)), w * 0.05, w * 0.05);
    }
}

/// A filled shape with a mark cut out of it, so the background shows through.
void cutOut(QPainter& p, const QRectF& sq, const QColor& c, const QPainterPath& shape,
            const QPainterPath& mark)
{
    QPainterPathStroker stroker;
    stroker.setWidth(sq.width() * 0.12);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(shape.subtracted(stroker.createStroke(mark)));
}

void checkCircle(QPainter& p, const QRectF& sq, const QColor& c)
{
    QPainterPath disc;
    disc.addEllipse(
        sq.adjusted(sq.width() * 0.04, sq.width() * 0.04, -sq.width() * 0.04, -sq.width() * 0.04));
    QPainterPath check;
    check.moveTo(at(sq, 0.3, 0.52));
    check.lineTo(at(sq, 0.45, 0.67));
    check.lineTo(at(sq, 0.71, 0.36));
    cutOut(p, sq, c, disc, check);
}

void checkCircleOutline(QPainter& p, const QRectF& sq, const QColor& c)
{
    p.setPen(strokePen(sq, c, 0.08));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(sq.adjusted(sq.width() * 0.08, sq.width() * 0.08, -sq.width() * 0.08, -sq.width() * 0.08));
    const QPointF check[] = {at(sq, 0.3, 0.52), at(sq, 0.45, 0.67), at(sq, 0.71, 0.36)};
    p.drawPolyline(check, 3);
}

void xCircle(QPainter& p, const QRectF& sq, const QColor& c)
{
    QPainterPath disc;
    disc.addEllipse(
        sq.adjusted(sq.width() * 0.04, sq.width() * 0.04, -sq.width() * 0.04, -sq.width() * 0.04));
    QPainterPath cross;
    cross.moveTo(at(sq, 0.35, 0.35));
    cross.lineTo(at(sq, 0.65, 0.65));
    cross.moveTo(at(sq, 0.65, 0.35));
    cross.lineTo(at(sq, 0.35, 0.65));
    cutOut(p, sq, c, disc, cross);
}

void xCircleOutline(QPainter& p, const QRectF& sq, const QColor& c)
{
    p.setPen(strokePen(sq, c, 0.08));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(sq.adjusted(sq.width() * 0.08, sq.width() * 0.08, -sq.width() * 0.08, -sq.width() * 0.08));
    p.drawLine(at(sq, 0.36, 0.36), at(sq, 0.64, 0.64));
    p.drawLine(at(sq, 0.64, 0.36), at(sq, 0.36, 0.64));
}

void swapArrows(QPainter& p, const QRectF& sq, const QColor& c)
{
    p.setPen(strokePen(sq, c, 0.08));
    p.setBrush(Qt::NoBrush);
    // Upper arrow to the left, lower arrow to the right.
    p.drawLine(at(sq, 0.1, 0.32), at(sq, 0.9, 0.32));
    const QPointF left[] = {at(sq, 0.26, 0.16), at(sq, 0.1, 0.32), at(sq, 0.26, 0.48)};
    p.drawPolyline(left, 3);
    p.drawLine(at(sq, 0.1, 0.68), at(sq, 0.9, 0.68));
    const QPointF right[] = {at(sq, 0.74, 0.52), at(sq, 0.9, 0.68), at(sq, 0.74, 0.84)};
    p.drawPolyline(right, 3);
}

void xOctagon(QPainter& p, const QRectF& sq, const QColor& c)
{
    QPainterPath octagon;
    for (int i = 0; i < 8; ++i) {
        const double angle = M_PI / 8 + i * M_PI / 4;
        const QPointF corner = at(sq, 0.5 + 0.47 * std::cos(angle), 0.5 + 0.47 * std::sin(angle));
        if (i == 0)
            octagon.moveTo(corner);
        else
            octagon.lineTo(corner);
    }
    octagon.closeSubpath();
    QPainterPath cross;
    cross.moveTo(at(sq, 0.34, 0.34));
    cross.lineTo(at(sq, 0.66, 0.66));
    cross.moveTo(at(sq, 0.66, 0.34));
    cross.lineTo(at(sq, 0.34, 0.66));
    cutOut(p, sq, c, octagon, cross);
}

void doubleArrow(QPainter& p, const QRectF& sq, const QColor& c)
{
    p.setPen(strokePen(sq, c, 0.08));
    p.setBrush(Qt::NoBrush);
    p.drawLine(at(sq, 0.08, 0.5), at(sq, 0.92, 0.5));
    const QPointF left[] = {at(sq, 0.26, 0.32), at(sq, 0.08, 0.5), at(sq, 0.26, 0.68)};
    const QPointF right[] = {at(sq, 0.74, 0.32), at(sq, 0.92, 0.5), at(sq, 0.74, 0.68)};
    p.drawPolyline(left, 3);
    p.drawPolyline(right, 3);
}

void connectedPoints(QPainter& p, const QRectF& sq, const QColor& c)
{
    const double w = sq.width();
    const QPointF pts[] = {at(sq, 0.5, 0.16), at(sq, 0.16, 0.8), at(sq, 0.84, 0.8)};
    QPen dashed = strokePen(sq, c, 0.05);
    dashed.setStyle(Qt::DotLine);
    p.setPen(dashed);
    p.drawLine(pts[0], pts[1]);
    p.drawLine(pts[1], pts[2]);
    p.drawLine(pts[2], pts[0]);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    for (const QPointF& pt : pts)
        p.drawEllipse(pt, w * 0.11, w * 0.11);
}

/// A sheet with a folded corner and three text lines.
void textDocument(QPainter& p, const QRectF& sq, const QColor& c)
{
    const double w = sq.width();
    QPainterPath sheet;
    sheet.moveTo(at(sq, 0.2, 0.06));
    sheet.lineTo(at(sq, 0.6, 0.06));
    sheet.lineTo(at(sq, 0.82, 0.28));
    sheet.lineTo(at(sq, 0.82, 0.94));
    sheet.lineTo(at(sq, 0.2, 0.94));
    sheet.closeSubpath();
    p.setPen(QPen(c, w * 0.07, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(sheet);
    const QPointF fold[] = {at(sq, 0.6, 0.06), at(sq, 0.6, 0.28), at(sq, 0.82, 0.28)};
    p.drawPolyline(fold, 3);
    p.setPen(QPen(c, w * 0.06, Qt::SolidLine, Qt::RoundCap));
    for (const double y : {0.48, 0.63, 0.78})
        p.drawLine(at(sq, 0.33, y), at(sq, y < 0.7 ? 0.69 : 0.56, y));
}

/// Two sheets, the front one over the back one's lower right: a copy.
void copiedDocuments(QPainter& p, const QRectF& sq, const QColor& c)
{
    const double w = sq.width();
    p.setPen(QPen(c, w * 0.07, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const QPointF back[] = {at(sq, 0.26, 0.7), at(sq, 0.14, 0.7), at(sq, 0.14, 0.08), at(sq, 0.6, 0.08),
                            at(sq, 0.6, 0.24)};
    p.drawPolyline(back, 5);
    p.drawRoundedRect(QRectF(at(sq, 0.36, 0.3), at(sq, 0.86, 0.94)), w * 0.06, w * 0.06);
}

/// A closed box seen from the front and above, with its tape.
void shippingBox(QPainter& p, const QRectF& sq, const QColor& c)
{
    const double w = sq.width();
    p.setPen(QPen(c, w * 0.07, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const QPointF outline[] = {at(sq, 0.5, 0.08), at(sq, 0.92, 0.28), at(sq, 0.92, 0.74),
                               at(sq, 0.5, 0.94), at(sq, 0.08, 0.74), at(sq, 0.08, 0.28)};
    p.drawPolygon(outline, 6);
    const QPointF ridge[] = {at(sq, 0.08, 0.28), at(sq, 0.5, 0.48), at(sq, 0.92, 0.28)};
    p.drawPolyline(ridge, 3);
    p.drawLine(at(sq, 0.5, 0.48), at(sq, 0.5, 0.94));
    p.drawLine(at(sq, 0.29, 0.18), at(sq, 0.71, 0.38));
}

// ---- the device table's cell symbols ----

void glyphMicOutline(QPainter& p, const QRectF& sq, const QColor& c)
{
    const double w = sq.width();
    p.setPen(strokePen(sq, c, 0.08));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(at(sq, 0.37, 0.06), QSizeF(0.26 * w, 0.52 * w)), 0.13 * w, 0.13 * w);
    p.drawArc(QRectF(at(sq, 0.2, 0.16), QSizeF(0.6 * w, 0.56 * w)), 180 * 16, 180 * 16);
    p.drawLine(at(sq, 0.5, 0.72), at(sq, 0.5, 0.92));
    p.drawLine(at(sq, 0.34, 0.93), at(sq, 0.66, 0.93));
}

void glyphCableConnector(QPainter& p, const QRectF& sq, const QColor& c)
{
    const double w = sq.width();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRoundedRect(QRectF(at(sq, 0.3, 0.3), QSizeF(0.4 * w, 0.36 * w)), 0.06 * w, 0.06 * w);
    p.drawRect(QRectF(at(sq, 0.36, 0.06), QSizeF(0.08 * w, 0.24 * w)));
    p.drawRect(QRectF(at(sq, 0.56, 0.06), QSizeF(0.08 * w, 0.24 * w)));
    p.setPen(strokePen(sq, c, 0.1));
    p.drawLine(at(sq, 0.5, 0.66), at(sq, 0.5, 0.96));
}

void glyphTriangleRight(QPainter& p, const QRectF& sq, const QColor& c)
{
    QPainterPath tri;
    tri.moveTo(at(sq, 0.2, 0.14));
    tri.lineTo(at(sq, 0.86, 0.5));
    tri.lineTo(at(sq, 0.2, 0.86));
    tri.closeSubpath();
    p.setPen(QPen(c, sq.width() * 0.08, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tri);
}

void glyphCurvePath(QPainter& p, const QRectF& sq, const QColor& c)
{
    const double w = sq.width();
    QPainterPath curve;
    curve.moveTo(at(sq, 0.16, 0.16));
    curve.cubicTo(at(sq, 0.9, 0.16), at(sq, 0.1, 0.84), at(sq, 0.84, 0.84));
    p.setPen(QPen(c, w * 0.08, Qt::DashLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(at(sq, 0.14, 0.14), 0.1 * w, 0.1 * w);
    p.drawEllipse(at(sq, 0.86, 0.86), 0.1 * w, 0.1 * w);
}

void glyphWaveform(QPainter& p, const QRectF& sq, const QColor& c)
{
    const double heights[] = {0.2, 0.5, 0.8, 0.45, 0.65, 0.3, 0.15};
    p.setPen(strokePen(sq, c, 0.08));
    for (int i = 0; i < 7; ++i) {
        const double x = 0.1 + i * 0.8 / 6;
        p.drawLine(at(sq, x, 0.5 - heights[i] / 2), at(sq, x, 0.5 + heights[i] / 2));
    }
}

void glyphProgrammableButton(QPainter& p, const QRectF& sq, const QColor& c)
{
    const double w = sq.width();
    p.setPen(strokePen(sq, c, 0.08));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(at(sq, 0.06, 0.26), QSizeF(0.88 * w, 0.48 * w)), 0.24 * w, 0.24 * w);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    for (const double x : {0.32, 0.5, 0.68})
        p.drawEllipse(at(sq, x, 0.5), 0.06 * w, 0.06 * w);
}

void glyphCheckmark(QPainter& p, const QRectF& sq, const QColor& c)
{
    p.setPen(QPen(c, sq.width() * 0.14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const QPointF pts[] = {at(sq, 0.14, 0.54), at(sq, 0.4, 0.8), at(sq, 0.88, 0.2)};
    p.drawPolyline(pts, 3);
}

void glyphEyeFilled(QPainter& p, const QRectF& sq, const QColor& c)
{
    const double w = sq.width();
    QPainterPath almond;
    almond.moveTo(at(sq, 0.04, 0.5));
    almond.quadTo(at(sq, 0.5, 0.06), at(sq, 0.96, 0.5));
    almond.quadTo(at(sq, 0.5, 0.94), at(sq, 0.04, 0.5));
    QPainterPath pupil;
    pupil.addEllipse(at(sq, 0.5, 0.5), w * 0.16, w * 0.16);
    QPainterPath ring;
    ring.addEllipse(at(sq, 0.5, 0.5), w * 0.22, w * 0.22);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(almond.subtracted(ring).united(pupil));
}

void glyphChevronDown(QPainter& p, const QRectF& sq, const QColor& c, bool up = false)
{
    p.setPen(QPen(c, sq.width() * 0.13, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const double edge = up ? 0.64 : 0.36;
    const double tip = up ? 0.32 : 0.68;
    const QPointF pts[] = {at(sq, 0.18, edge), at(sq, 0.5, tip), at(sq, 0.82, edge)};
    p.drawPolyline(pts, 3);
}

void glyphArrowSquare(QPainter& p, const QRectF& sq, const QColor& c, bool right)
{
    const double w = sq.width();
    p.setPen(strokePen(sq, c, 0.08));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(at(sq, 0.08, 0.08), QSizeF(0.84 * w, 0.84 * w)), 0.18 * w, 0.18 * w);
    const double from = right ? 0.28 : 0.72;
    const double to = right ? 0.72 : 0.28;
    const double back = right ? 0.54 : 0.46;
    p.drawLine(at(sq, from, 0.5), at(sq, to, 0.5));
    const QPointF head[] = {at(sq, back, 0.32), at(sq, to, 0.5), at(sq, back, 0.68)};
    p.drawPolyline(head, 3);
}

void glyphSun(QPainter& p, const QRectF& sq, const QColor& c)
{
    const double w = sq.width();
    const QPointF centre = at(sq, 0.5, 0.5);
    p.setPen(strokePen(sq, c, 0.09));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, 0.2 * w, 0.2 * w);
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        p.drawLine(centre + QPointF(std::cos(a), std::sin(a)) * 0.33 * w,
                   centre + QPointF(std::cos(a), std::sin(a)) * 0.46 * w);
    }
}

void glyphUpDownChevrons(QPainter& p, const QRectF& sq, const QColor& c)
{
    p.setPen(QPen(c, sq.width() * 0.12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const QPointF up[] = {at(sq, 0.26, 0.4), at(sq, 0.5, 0.16), at(sq, 0.74, 0.4)};
    const QPointF down[] = {at(sq, 0.26, 0.6), at(sq, 0.5, 0.84), at(sq, 0.74, 0.6)};
    p.drawPolyline(up, 3);
    p.drawPolyline(down, 3);
}

void glyphFilledCircle(QPainter& p, const QRectF& sq, const QColor& c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(at(sq, 0.5, 0.5), sq.width() * 0.42, sq.width() * 0.42);
}

void glyphXmark(QPainter& p, const QRectF& sq, const QColor& c)
{
    p.setPen(strokePen(sq, c, 0.11));
    p.drawLine(at(sq, 0.25, 0.25), at(sq, 0.75, 0.75));
    p.drawLine(at(sq, 0.75, 0.25), at(sq, 0.25, 0.75));
}

void glyphMinus(QPainter& p, const QRectF& sq, const QColor& c)
{
    p.setPen(strokePen(sq, c, 0.11));
    p.drawLine(at(sq, 0.18, 0.5), at(sq, 0.82, 0.5));
}

/// A ring with a plus or minus inside.
void glyphSignCircle(QPainter& p, const QRectF& sq, const QColor& c, bool plus)
{
    p.setPen(strokePen(sq, c, 0.08));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(at(sq, 0.5, 0.5), sq.width() * 0.42, sq.width() * 0.42);
    p.drawLine(at(sq, 0.3, 0.5), at(sq, 0.7, 0.5));
    if (plus)
        p.drawLine(at(sq, 0.5, 0.3), at(sq, 0.5, 0.7));
}

void glyphStack(QPainter& p, const QRectF& sq, const QColor& c)
{
    p.setPen(strokePen(sq, c, 0.07));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) {
        const double y = 0.22 + 0.2 * i;
        const QPointF layer[] = {at(sq, 0.5, y), at(sq, 0.9, y + 0.14), at(sq, 0.5, y + 0.28),
                                 at(sq, 0.1, y + 0.14), at(sq, 0.5, y)};
        p.drawPolyline(layer, 5);
    }
}

void glyphUpDownArrows(QPainter& p, const QRectF& sq, const QColor& c)
{
    p.setPen(strokePen(sq, c, 0.08));
    p.drawLine(at(sq, 0.32, 0.12), at(sq, 0.32, 0.88));
    const QPointF up[] = {at(sq, 0.14, 0.3), at(sq, 0.32, 0.12), at(sq, 0.5, 0.3)};
    p.drawPolyline(up, 3);
    p.drawLine(at(sq, 0.68, 0.12), at(sq, 0.68, 0.88));
    const QPointF down[] = {at(sq, 0.5, 0.7), at(sq, 0.68, 0.88), at(sq, 0.86, 0.7)};
    p.drawPolyline(down, 3);
}

void glyphLinkMinus(QPainter& p, const QRectF& sq, const QColor& c)
{
    const double w = sq.width();
    p.setPen(strokePen(sq, c, 0.08));
    p.setBrush(Qt::NoBrush);
    p.save();
    p.translate(at(sq, 0.4, 0.45));
    p.rotate(-45);
    p.drawRoundedRect(QRectF(-0.36 * w, -0.12 * w, 0.36 * w, 0.24 * w), 0.12 * w, 0.12 * w);
    p.drawRoundedRect(QRectF(-0.06 * w, -0.12 * w, 0.36 * w, 0.24 * w), 0.12 * w, 0.12 * w);
    p.restore();
    p.drawLine(at(sq, 0.62, 0.86), at(sq, 0.94, 0.86));
}

void glyphChecklist(QPainter& p, const QRectF& sq, const QColor& c)
{
    p.setPen(strokePen(sq, c, 0.07));
    for (int i = 0; i < 3; ++i) {
        const double y = 0.22 + 0.28 * i;
        const QPointF tick[] = {at(sq, 0.08, y), at(sq, 0.16, y + 0.08), at(sq, 0.3, y - 0.08)};
        p.drawPolyline(tick, 3);
        p.drawLine(at(sq, 0.42, y), at(sq, 0.92, y));
    }
}

} // namespace

namespace SymbolGlyph {

QStringList names()
{
    static const QStringList list{QStringLiteral("chevron.right"),
                                  QStringLiteral("chevron.left"),
                                  QStringLiteral("exclamationmark.triangle.fill"),
                                  QStringLiteral("minus"),
                                  QStringLiteral("plus.circle"),
                                  QStringLiteral("minus.circle"),
                                  QStringLiteral("square.stack.3d.up"),
                                  QStringLiteral("arrow.up.arrow.down"),
                                  QStringLiteral("link.badge.minus"),
                                  QStringLiteral("checklist"),
                                  QStringLiteral("exclamationmark.triangle"),
                                  QStringLiteral("exclamationmark.shield"),
                                  QStringLiteral("network"),
                                  QStringLiteral("powersleep"),
                                  QStringLiteral("eye"),
                                  QStringLiteral("slider.horizontal.3"),
                                  QStringLiteral("plus"),
                                  QStringLiteral("mic.fill"),
                                  QStringLiteral("headphones"),
                                  QStringLiteral("trash"),
                                  QStringLiteral("hourglass"),
                                  QStringLiteral("circle.dotted"),
                                  QStringLiteral("checkmark.circle.fill"),
                                  QStringLiteral("xmark.octagon.fill"),
                                  QStringLiteral("arrow.left.and.right"),
                                  QStringLiteral("checkmark.circle"),
                                  QStringLiteral("xmark.circle.fill"),
                                  QStringLiteral("xmark.circle"),
                                  QStringLiteral("arrow.left.arrow.right"),
                                  QStringLiteral("point.3.connected.trianglepath.dotted"),
                                  QStringLiteral("doc.text"),
                                  QStringLiteral("doc.on.doc"),
                                  QStringLiteral("shippingbox"),
                                  QStringLiteral("pencil"),
                                  QStringLiteral("mic"),
                                  QStringLiteral("cable.connector"),
                                  QStringLiteral("arrowtriangle.right"),
                                  QStringLiteral("point.topleft.down.to.point.bottomright.curvepath"),
                                  QStringLiteral("waveform"),
                                  QStringLiteral("button.programmable"),
                                  QStringLiteral("checkmark"),
                                  QStringLiteral("eye.fill"),
                                  QStringLiteral("chevron.down"),
                                  QStringLiteral("chevron.up"),
                                  QStringLiteral("arrow.right.square"),
                                  QStringLiteral("arrow.left.square"),
                                  QStringLiteral("sun.max"),
                                  QStringLiteral("chevron.up.chevron.down"),
                                  QStringLiteral("circle.fill"),
                                  QStringLiteral("arrow.uturn.backward"),
                                  QStringLiteral("xmark")};
    static const QStringList all = list + FrequencyGlyphs::names() + ActionGlyphs::names() +
                                   WindowGlyphs::names() + ManualGlyphs::names() + StripGlyphs::names() +
                                   InspectorGlyphs::names() + AudioGlyphs::names();
    return all;
}

bool knows(const QString& name)
{
    return names().contains(name);
}

void paint(QPainter& painter, const QString& name, const QRectF& rect, const QColor& color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF sq = square(rect);
    if (name == QLatin1String("chevron.right"))
        chevron(painter, sq, color);
    else if (name == QLatin1String("chevron.left")) {
        // The right one mirrored.
        painter.translate(sq.center());
        painter.scale(-1, 1);
        painter.translate(-sq.center());
        chevron(painter, sq, color);
    } else if (name == QLatin1String("exclamationmark.triangle.fill") ||
               name == QLatin1String("exclamationmark.triangle"))
        warningTriangle(painter, sq, color);
    else if (name == QLatin1String("exclamationmark.shield"))
        warningShield(painter, sq, color);
    else if (name == QLatin1String("network"))
        globe(painter, sq, color);
    else if (name == QLatin1String("powersleep"))
        moon(painter, sq, color);
    else if (name == QLatin1String("eye"))
        eye(painter, sq, color);
    else if (name == QLatin1String("slider.horizontal.3"))
        sliders(painter, sq, color);
    else if (name == QLatin1String("plus"))
        plusSign(painter, sq, color);
    else if (name == QLatin1String("mic.fill"))
        micFilled(painter, sq, color);
    else if (name == QLatin1String("headphones"))
        headphones(painter, sq, color);
    else if (name == QLatin1String("trash"))
        trashCan(painter, sq, color);
    else if (name == QLatin1String("hourglass"))
        hourglass(painter, sq, color);
    else if (name == QLatin1String("pencil"))
        pencil(painter, sq, color);
    else if (name == QLatin1String("arrow.uturn.backward"))
        uturnBack(painter, sq, color);
    else if (name == QLatin1String("circle.dotted"))
        dottedCircle(painter, sq, color);
    else if (name == QLatin1String("checkmark.circle.fill"))
        checkCircle(painter, sq, color);
    else if (name == QLatin1String("xmark.octagon.fill"))
        xOctagon(painter, sq, color);
    else if (name == QLatin1String("arrow.left.and.right"))
        doubleArrow(painter, sq, color);
    else if (name == QLatin1String("checkmark.circle"))
        checkCircleOutline(painter, sq, color);
    else if (name == QLatin1String("xmark.circle.fill"))
        xCircle(painter, sq, color);
    else if (name == QLatin1String("xmark.circle"))
        xCircleOutline(painter, sq, color);
    else if (name == QLatin1String("arrow.left.arrow.right"))
        swapArrows(painter, sq, color);
    else if (name == QLatin1String("point.3.connected.trianglepath.dotted"))
        connectedPoints(painter, sq, color);
    else if (name == QLatin1String("doc.text"))
        textDocument(painter, sq, color);
    else if (name == QLatin1String("doc.on.doc"))
        copiedDocuments(painter, sq, color);
    else if (name == QLatin1String("shippingbox"))
        shippingBox(painter, sq, color);
    else if (name == QLatin1String("mic"))
        glyphMicOutline(painter, sq, color);
    else if (name == QLatin1String("cable.connector"))
        glyphCableConnector(painter, sq, color);
    else if (name == QLatin1String("arrowtriangle.right"))
        glyphTriangleRight(painter, sq, color);
    else if (name == QLatin1String("point.topleft.down.to.point.bottomright.curvepath"))
        glyphCurvePath(painter, sq, color);
    else if (name == QLatin1String("waveform"))
        glyphWaveform(painter, sq, color);
    else if (name == QLatin1String("button.programmable"))
        glyphProgrammableButton(painter, sq, color);
    else if (name == QLatin1String("checkmark"))
        glyphCheckmark(painter, sq, color);
    else if (name == QLatin1String("eye.fill"))
        glyphEyeFilled(painter, sq, color);
    else if (name == QLatin1String("chevron.down") || name == QLatin1String("chevron.up"))
        glyphChevronDown(painter, sq, color, name == QLatin1String("chevron.up"));
    else if (name == QLatin1String("arrow.right.square") || name == QLatin1String("arrow.left.square"))
        glyphArrowSquare(painter, sq, color, name == QLatin1String("arrow.right.square"));
    else if (name == QLatin1String("sun.max"))
        glyphSun(painter, sq, color);
    else if (name == QLatin1String("chevron.up.chevron.down"))
        glyphUpDownChevrons(painter, sq, color);
    else if (name == QLatin1String("circle.fill"))
        glyphFilledCircle(painter, sq, color);
    else if (name == QLatin1String("xmark"))
        glyphXmark(painter, sq, color);
    else if (name == QLatin1String("minus"))
        glyphMinus(painter, sq, color);
    else if (name == QLatin1String("plus.circle") || name == QLatin1String("minus.circle"))
        glyphSignCircle(painter, sq, color, name == QLatin1String("plus.circle"));
    else if (name == QLatin1String("square.stack.3d.up"))
        glyphStack(painter, sq, color);
    else if (name == QLatin1String("arrow.up.arrow.down"))
        glyphUpDownArrows(painter, sq, color);
    else if (name == QLatin1String("link.badge.minus"))
        glyphLinkMinus(painter, sq, color);
    else if (name == QLatin1String("checklist"))
        glyphChecklist(painter, sq, color);
    else if (!FrequencyGlyphs::paint(painter, name, sq, color) &&
             !ActionGlyphs::paint(painter, name, sq, color) &&
             !ManualGlyphs::paint(painter, name, sq, color) &&
             !StripGlyphs::paint(painter, name, sq, color) &&
             !InspectorGlyphs::paint(painter, name, sq, color) &&
             !AudioGlyphs::paint(painter, name, sq, color))
        WindowGlyphs::paint(painter, name, sq, color);
    painter.restore();
}

namespace {

/// The symbol drawn on a transparent pixmap of size × devicePixelRatio
/// pixels, kept: a page asks for the same few symbols in every row, and a
/// button asks for its icon on every repaint, so each is drawn once per
/// colour, size and pixel ratio. The colour is part of the key, so a switch
/// between light and dark draws anew rather than showing the old ink.
QPixmap kept(const QString& name, const QColor& color, const QSize& size, double dpr)
{
    const QString key = QStringLiteral("SymbolGlyph|%1|%2|%3x%4|%5")
                            .arg(name, QString::number(color.rgba(), 16), QString::number(size.width()),
                                 QString::number(size.height()), QString::number(dpr));
    QPixmap pm;
    if (QPixmapCache::find(key, &pm))
        return pm;
    pm = QPixmap(int(size.width() * dpr), int(size.height() * dpr));
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    paint(p, name, QRectF(QPointF(), QSizeF(size)), color);
    p.end();
    QPixmapCache::insert(key, pm);
    return pm;
}

class RoleIconEngine final : public QIconEngine
{
public:
    RoleIconEngine(QString name, QPalette::ColorRole role)
        : m_name(std::move(name))
        , m_role(role)
    {
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        SymbolGlyph::paint(*painter, m_name, QRectF(rect), ink(mode));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        return kept(m_name, ink(mode), size, 1.0);
    }
    QIconEngine* clone() const override { return new RoleIconEngine(m_name, m_role); }

private:
    [[nodiscard]] QColor ink(QIcon::Mode mode) const
    {
        const QPalette::ColorGroup group = mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active;
        return QGuiApplication::palette().color(group, m_role);
    }

    QString m_name;
    QPalette::ColorRole m_role;
};

/// What a label was last told to show, kept beside it so that showing it
/// again (a row measured anew after a scale change) or a palette change
/// draws from this alone.
class ShownSymbol final : public QObject
{
public:
    static constexpr char kName[] = "kitShownSymbol";

    explicit ShownSymbol(QLabel* label)
        : QObject(label)
    {
        setObjectName(QLatin1String(kName));
    }
    /// Found by name: without a meta-object of its own, a cast would take
    /// any child of the label for it.
    [[nodiscard]] static ShownSymbol* of(const QLabel* label)
    {
        return static_cast<ShownSymbol*>(
            label->findChild<QObject*>(QLatin1String(kName), Qt::FindDirectChildrenOnly));
    }
    void apply() const
    {
        auto* label = static_cast<QLabel*>(parent());
        // In the colours of a label that takes input: disabled, the label
        // fades its picture itself (the style's disabled picture).
        QPalette palette = label->palette();
        palette.setCurrentColorGroup(QPalette::Active);
        const QColor ink = inkOf       ? inkOf(palette)
                           : role >= 0 ? palette.color(QPalette::ColorRole(role))
                                       : color;
        const QPixmap pm = kept(name, ink, QSize(side, side), label->devicePixelRatioF());
        if (label->pixmap().cacheKey() != pm.cacheKey())
            label->setPixmap(pm);
    }

    QString name;
    int role = -1;
    QColor color;
    std::function<QColor(const QPalette&)> inkOf;
    int side = 0;
};

void showSymbol(QLabel* label, const QString& name, int role, const QColor& color, int side,
                std::function<QColor(const QPalette&)> inkOf = {})
{
    ShownSymbol* shown = ShownSymbol::of(label);
    const bool follows = shown != nullptr;
    if (!follows)
        shown = new ShownSymbol(label);
    shown->name = name;
    shown->role = role;
    shown->color = color;
    shown->inkOf = std::move(inkOf);
    shown->side = side;
    if (follows)
        shown->apply();
    else
        KitLook::followPalette(label, [shown = QPointer<ShownSymbol>(shown)] {
            if (shown)
                shown->apply();
        });
}

} // namespace

QIcon icon(const QString& name, QPalette::ColorRole role)
{
    return QIcon(new RoleIconEngine(name, role));
}

void show(QLabel* label, const QString& name, QPalette::ColorRole role, int side)
{
    showSymbol(label, name, int(role), QColor(), side);
}

void show(QLabel* label, const QString& name, const QColor& color, int side)
{
    showSymbol(label, name, -1, color, side);
}

void show(QLabel* label, const QString& name, std::function<QColor(const QPalette&)> ink, int side)
{
    showSymbol(label, name, -1, QColor(), side, std::move(ink));
}

QIcon icon(const QString& name, const QColor& color, int size, double devicePixelRatio)
{
    return QIcon(kept(name, color, QSize(size, size), devicePixelRatio > 0 ? devicePixelRatio : 1.0));
}

} // namespace SymbolGlyph
