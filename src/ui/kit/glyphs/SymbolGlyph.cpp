#include "ui/kit/glyphs/SymbolGlyph.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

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

} // namespace

namespace SymbolGlyph {

bool knows(const QString& name)
{
    static const QStringList names{
        QStringLiteral("chevron.right"), QStringLiteral("exclamationmark.triangle.fill"),
        QStringLiteral("network"),       QStringLiteral("powersleep"),
        QStringLiteral("eye"),           QStringLiteral("slider.horizontal.3")};
    return names.contains(name);
}

void paint(QPainter& painter, const QString& name, const QRectF& rect, const QColor& color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF sq = square(rect);
    if (name == QLatin1String("chevron.right"))
        chevron(painter, sq, color);
    else if (name == QLatin1String("exclamationmark.triangle.fill"))
        warningTriangle(painter, sq, color);
    else if (name == QLatin1String("network"))
        globe(painter, sq, color);
    else if (name == QLatin1String("powersleep"))
        moon(painter, sq, color);
    else if (name == QLatin1String("eye"))
        eye(painter, sq, color);
    else if (name == QLatin1String("slider.horizontal.3"))
        sliders(painter, sq, color);
    painter.restore();
}

QIcon icon(const QString& name, const QColor& color, int size, double devicePixelRatio)
{
    const double dpr = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    QPixmap pm(int(size * dpr), int(size * dpr));
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    paint(p, name, QRectF(0, 0, size, size), color);
    p.end();
    return QIcon(pm);
}

} // namespace SymbolGlyph
