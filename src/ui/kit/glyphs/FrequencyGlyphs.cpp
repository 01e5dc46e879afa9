#include "ui/kit/glyphs/FrequencyGlyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <cmath>

namespace {

QPointF fgAt(const QRectF& sq, double x, double y)
{
    return {sq.left() + x * sq.width(), sq.top() + y * sq.height()};
}

QPen fgPen(const QRectF& sq, const QColor& c, double width)
{
    return QPen(c, sq.width() * width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A filled shape with the stroke of `mark` cut out of it.
void fgCutOut(QPainter& p, const QRectF& sq, const QColor& c, const QPainterPath& shape,
              const QPainterPath& mark, double width = 0.12)
{
    QPainterPathStroker stroker;
    stroker.setWidth(sq.width() * width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(shape.subtracted(stroker.createStroke(mark)));
}

void fgLock(QPainter& p, const QRectF& sq, const QColor& c, bool open)
{
    const double w = sq.width();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRoundedRect(QRectF(fgAt(sq, 0.18, 0.44), QSizeF(0.64 * w, 0.5 * w)), 0.1 * w, 0.1 * w);
    p.setPen(fgPen(sq, c, 0.1));
    p.setBrush(Qt::NoBrush);
    QPainterPath shackle;
    if (open) {
        // Swung up and to the right, its left leg free.
        shackle.moveTo(fgAt(sq, 0.62, 0.44));
        shackle.lineTo(fgAt(sq, 0.62, 0.26));
        shackle.arcTo(QRectF(fgAt(sq, 0.62, 0.06), QSizeF(0.32 * w, 0.36 * w)), 180, -180);
        shackle.lineTo(fgAt(sq, 0.94, 0.32));
    } else {
        shackle.moveTo(fgAt(sq, 0.3, 0.44));
        shackle.lineTo(fgAt(sq, 0.3, 0.28));
        shackle.arcTo(QRectF(fgAt(sq, 0.3, 0.08), QSizeF(0.4 * w, 0.4 * w)), 180, -180);
        shackle.lineTo(fgAt(sq, 0.7, 0.44));
    }
    p.drawPath(shackle);
}

void fgNoSign(QPainter& p, const QRectF& sq, const QColor& c)
{
    p.setPen(fgPen(sq, c, 0.11));
    p.setBrush(Qt::NoBrush);
    const QRectF ring = sq.adjusted(sq.width() * 0.1, sq.width() * 0.1, -sq.width() * 0.1, -sq.width() * 0.1);
    p.drawEllipse(ring);
    const double d = ring.width() / 2 * std::sqrt(0.5);
    p.drawLine(ring.center() + QPointF(-d, -d), ring.center() + QPointF(d, d));
}

void fgCirclingArrows(QPainter& p, const QRectF& sq, const QColor& c)
{
    const double w = sq.width();
    p.setPen(fgPen(sq, c, 0.09));
    p.setBrush(Qt::NoBrush);
    const QRectF ring(fgAt(sq, 0.16, 0.16), QSizeF(0.68 * w, 0.68 * w));
    p.drawArc(ring, 30 * 16, 130 * 16);
    p.drawArc(ring, 210 * 16, 130 * 16);
    // Arrow heads at the ends of both arcs, each pointing along its turn.
    const auto head = [&](double angleDeg, double dir) {
        const double a = angleDeg * M_PI / 180.0;
        const QPointF tip =
            ring.center() + QPointF(std::cos(a) * ring.width() / 2, -std::sin(a) * ring.height() / 2);
        const QPointF along(std::sin(a) * dir, std::cos(a) * dir);
        const QPointF across(std::cos(a), -std::sin(a));
        const double s = 0.14 * w;
        const QPointF pts[] = {tip - along * s + across * s, tip, tip - along * s - across * s};
        p.drawPolyline(pts, 3);
    };
    head(160, 1);
    head(340, 1);
}

void fgQuestionCircle(QPainter& p, const QRectF& sq, const QColor& c)
{
    const double w = sq.width();
    QPainterPath disc;
    disc.addEllipse(sq.adjusted(w * 0.04, w * 0.04, -w * 0.04, -w * 0.04));
    QPainterPath dot;
    dot.addEllipse(fgAt(sq, 0.5, 0.75), 0.065 * w, 0.065 * w);
    QPainterPath mark;
    mark.moveTo(fgAt(sq, 0.36, 0.38));
    mark.arcTo(QRectF(fgAt(sq, 0.36, 0.22), QSizeF(0.28 * w, 0.28 * w)), 180, -220);
    mark.lineTo(fgAt(sq, 0.5, 0.58));
    fgCutOut(p, sq, c, disc.subtracted(dot), mark, 0.1);
}

void fgWifiWarning(QPainter& p, const QRectF& sq, const QColor& c)
{
    const double w = sq.width();
    p.setPen(fgPen(sq, c, 0.08));
    p.setBrush(Qt::NoBrush);
    const QPointF base = fgAt(sq, 0.42, 0.82);
    for (const double r : {0.2, 0.4, 0.6}) {
        const QRectF arc(base - QPointF(r * w, r * w), QSizeF(2 * r * w, 2 * r * w));
        p.drawArc(arc, 50 * 16, 80 * 16);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(base, 0.06 * w, 0.06 * w);
    p.setPen(fgPen(sq, c, 0.09));
    p.drawLine(fgAt(sq, 0.86, 0.3), fgAt(sq, 0.86, 0.66));
    p.setPen(Qt::NoPen);
    p.drawEllipse(fgAt(sq, 0.86, 0.84), 0.055 * w, 0.055 * w);
}

void fgWand(QPainter& p, const QRectF& sq, const QColor& c)
{
    p.setPen(fgPen(sq, c, 0.1));
    p.drawLine(fgAt(sq, 0.12, 0.88), fgAt(sq, 0.62, 0.38));
    p.setPen(fgPen(sq, c, 0.06));
    const auto star = [&](double x, double y, double r) {
        p.drawLine(fgAt(sq, x - r, y), fgAt(sq, x + r, y));
        p.drawLine(fgAt(sq, x, y - r), fgAt(sq, x, y + r));
    };
    star(0.78, 0.22, 0.12);
    star(0.42, 0.16, 0.08);
    star(0.86, 0.58, 0.08);
}

void fgLifebuoy(QPainter& p, const QRectF& sq, const QColor& c)
{
    const double w = sq.width();
    p.setPen(fgPen(sq, c, 0.08));
    p.setBrush(Qt::NoBrush);
    const QPointF mid = fgAt(sq, 0.5, 0.5);
    p.drawEllipse(mid, 0.42 * w, 0.42 * w);
    p.drawEllipse(mid, 0.2 * w, 0.2 * w);
    const double a = 0.2 * w * std::sqrt(0.5);
    const double b = 0.42 * w * std::sqrt(0.5);
    for (const QPointF d : {QPointF(1, 1), QPointF(-1, 1), QPointF(1, -1), QPointF(-1, -1)})
        p.drawLine(mid + d * a, mid + d * b);
}

void fgPaperPlane(QPainter& p, const QRectF& sq, const QColor& c)
{
    p.setPen(fgPen(sq, c, 0.07));
    p.setBrush(Qt::NoBrush);
    const QPointF outline[] = {fgAt(sq, 0.08, 0.46), fgAt(sq, 0.92, 0.1), fgAt(sq, 0.62, 0.9),
                               fgAt(sq, 0.44, 0.56), fgAt(sq, 0.08, 0.46)};
    p.drawPolyline(outline, 5);
    p.drawLine(fgAt(sq, 0.44, 0.56), fgAt(sq, 0.92, 0.1));
}

} // namespace

namespace FrequencyGlyphs {

QStringList names()
{
    static const QStringList list{QStringLiteral("lock.fill"),
                                  QStringLiteral("lock.open"),
                                  QStringLiteral("nosign"),
                                  QStringLiteral("arrow.triangle.2.circlepath"),
                                  QStringLiteral("questionmark.circle.fill"),
                                  QStringLiteral("wifi.exclamationmark"),
                                  QStringLiteral("wand.and.stars"),
                                  QStringLiteral("lifepreserver"),
                                  QStringLiteral("paperplane")};
    return list;
}

bool paint(QPainter& p, const QString& name, const QRectF& sq, const QColor& c)
{
    if (name == QLatin1String("lock.fill") || name == QLatin1String("lock.open"))
        fgLock(p, sq, c, name == QLatin1String("lock.open"));
    else if (name == QLatin1String("nosign"))
        fgNoSign(p, sq, c);
    else if (name == QLatin1String("arrow.triangle.2.circlepath"))
        fgCirclingArrows(p, sq, c);
    else if (name == QLatin1String("questionmark.circle.fill"))
        fgQuestionCircle(p, sq, c);
    else if (name == QLatin1String("wifi.exclamationmark"))
        fgWifiWarning(p, sq, c);
    else if (name == QLatin1String("wand.and.stars"))
        fgWand(p, sq, c);
    else if (name == QLatin1String("lifepreserver"))
        fgLifebuoy(p, sq, c);
    else if (name == QLatin1String("paperplane"))
        fgPaperPlane(p, sq, c);
    else
        return false;
    return true;
}

} // namespace FrequencyGlyphs
