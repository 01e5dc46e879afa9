#include "ui/main/ShellSymbol.h"

#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/UIScale.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>

namespace {

QRectF square(const QRectF& rect)
{
    const double side = std::min(rect.width(), rect.height());
    return {rect.center().x() - side / 2, rect.center().y() - side / 2, side, side};
}

QPointF at(const QRectF& sq, double x, double y)
{
    return {sq.left() + x * sq.width(), sq.top() + y * sq.height()};
}

QRectF box(const QRectF& sq, double x, double y, double w, double h)
{
    return {at(sq, x, y), QSizeF(w * sq.width(), h * sq.height())};
}

QPen stroke(const QColor& c, const QRectF& sq, double width = 0.1)
{
    return QPen(c, sq.width() * width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void lock(QPainter& p, const QRectF& sq, const QColor& c, bool open, bool filled)
{
    p.setPen(stroke(c, sq, 0.1));
    p.setBrush(Qt::NoBrush);
    QPainterPath shackle;
    const double right = open ? 0.92 : 0.72;
    const double left = open ? 0.52 : 0.28;
    shackle.moveTo(at(sq, left, 0.48));
    shackle.lineTo(at(sq, left, 0.3));
    shackle.arcTo(box(sq, left, 0.08, right - left, 0.42), 180, -180);
    if (!open)
        shackle.lineTo(at(sq, right, 0.48));
    p.drawPath(shackle);
    const QRectF body = box(sq, open ? 0.08 : 0.16, 0.46, 0.68, 0.48);
    if (filled) {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
    }
    p.drawRoundedRect(body, sq.width() * 0.08, sq.width() * 0.08);
}

void person(QPainter& p, const QRectF& sq, const QColor& c, double x, double scale)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(at(sq, x, 0.3), sq.width() * 0.16 * scale, sq.width() * 0.16 * scale);
    QPainterPath body;
    const double w = 0.5 * scale;
    body.addRoundedRect(box(sq, x - w / 2, 0.52, w, 0.38), sq.width() * 0.18 * scale,
                        sq.width() * 0.18 * scale);
    p.drawPath(body);
}

void radiowaves(QPainter& p, const QRectF& sq, const QColor& c, bool antenna)
{
    p.setPen(stroke(c, sq, 0.08));
    p.setBrush(Qt::NoBrush);
    for (int i = 1; i <= 2; ++i) {
        const double r = 0.16 + 0.16 * i;
        const QRectF arc(at(sq, 0.5 - r, 0.42 - r), QSizeF(2 * r * sq.width(), 2 * r * sq.height()));
        p.drawArc(arc, 135 * 16, 90 * 16);
        p.drawArc(arc, -45 * 16, 90 * 16);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(at(sq, 0.5, 0.42), sq.width() * 0.1, sq.width() * 0.1);
    if (antenna) {
        p.setPen(stroke(c, sq, 0.09));
        p.drawLine(at(sq, 0.5, 0.5), at(sq, 0.5, 0.95));
    }
}

} // namespace

ShellSymbol::ShellSymbol(const QString& name, QColor color, double sizePt, QWidget* parent)
    : QWidget(parent)
    , m_name(name)
    , m_color(color)
    , m_sizePt(sizePt)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ShellSymbol::setSymbol(const QString& name, QColor color)
{
    if (name == m_name && color == m_color)
        return;
    m_name = name;
    m_color = color;
    update();
}

QSize ShellSymbol::sizeHint() const
{
    const int side = UIScale::px(this, m_sizePt);
    return {side, side};
}

void ShellSymbol::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p, m_name, QRectF(rect()), m_color);
}

QIcon ShellSymbol::icon(const QString& name, const QColor& color, int size, double devicePixelRatio)
{
    QPixmap pixmap(QSize(size, size) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p, name, QRectF(0, 0, size, size), color);
    p.end();
    return QIcon(pixmap);
}

void ShellSymbol::paint(QPainter& p, const QString& name, const QRectF& rect, const QColor& c)
{
    if (SymbolGlyph::knows(name)) {
        SymbolGlyph::paint(p, name, rect, c);
        return;
    }
    const QRectF sq = square(rect);
    const double w = sq.width();
    p.save();
    if (name == QLatin1String("lock.fill") || name == QLatin1String("lock") ||
        name == QLatin1String("lock.open")) {
        lock(p, sq, c, name == QLatin1String("lock.open"), name == QLatin1String("lock.fill"));
    } else if (name == QLatin1String("person.2.fill")) {
        QColor back = c;
        back.setAlphaF(c.alphaF() * 0.6f);
        person(p, sq, back, 0.66, 0.8);
        person(p, sq, c, 0.38, 1.0);
    } else if (name == QLatin1String("person.fill.questionmark")) {
        person(p, sq, c, 0.38, 1.0);
        p.setPen(c);
        QFont f = p.font();
        f.setPixelSize(std::max(1, int(w * 0.6)));
        f.setBold(true);
        p.setFont(f);
        p.drawText(box(sq, 0.62, 0.05, 0.38, 0.7), Qt::AlignCenter, QStringLiteral("?"));
    } else if (name == QLatin1String("exclamationmark.triangle")) {
        QPainterPath tri;
        tri.moveTo(at(sq, 0.5, 0.08));
        tri.lineTo(at(sq, 0.95, 0.88));
        tri.lineTo(at(sq, 0.05, 0.88));
        tri.closeSubpath();
        p.setPen(stroke(c, sq, 0.08));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tri);
        p.drawLine(at(sq, 0.5, 0.38), at(sq, 0.5, 0.6));
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(at(sq, 0.5, 0.74), w * 0.05, w * 0.05);
    } else if (name == QLatin1String("exclamationmark.octagon.fill")) {
        QPolygonF oct;
        for (int i = 0; i < 8; ++i) {
            const double a = (22.5 + 45 * i) * M_PI / 180;
            oct << at(sq, 0.5 + 0.46 * std::cos(a), 0.5 + 0.46 * std::sin(a));
        }
        QPainterPath shape;
        shape.addPolygon(oct);
        QPainterPath mark;
        mark.addRoundedRect(box(sq, 0.445, 0.22, 0.11, 0.36), w * 0.05, w * 0.05);
        mark.addEllipse(at(sq, 0.5, 0.73), w * 0.065, w * 0.065);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawPath(shape.subtracted(mark));
    } else if (name == QLatin1String("magnifyingglass")) {
        p.setPen(stroke(c, sq, 0.11));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(box(sq, 0.12, 0.12, 0.52, 0.52));
        p.drawLine(at(sq, 0.58, 0.58), at(sq, 0.88, 0.88));
    } else if (name == QLatin1String("antenna.radiowaves.left.and.right")) {
        radiowaves(p, sq, c, true);
    } else if (name == QLatin1String("dot.radiowaves.left.and.right")) {
        radiowaves(p, sq.translated(0, w * 0.08), c, false);
    } else if (name == QLatin1String("checkmark.circle.fill")) {
        QPainterPath disc;
        disc.addEllipse(box(sq, 0.06, 0.06, 0.88, 0.88));
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawPath(disc);
        p.setPen(stroke(Qt::white, sq, 0.1));
        const QPointF tick[] = {at(sq, 0.3, 0.52), at(sq, 0.45, 0.66), at(sq, 0.71, 0.36)};
        p.drawPolyline(tick, 3);
    } else if (name == QLatin1String("server.rack")) {
        p.setPen(stroke(c, sq, 0.07));
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < 3; ++i) {
            p.drawRoundedRect(box(sq, 0.1, 0.12 + 0.27 * i, 0.8, 0.22), w * 0.04, w * 0.04);
            p.drawPoint(at(sq, 0.24, 0.23 + 0.27 * i));
        }
    } else if (name == QLatin1String("key.fill")) {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        QPainterPath ring;
        ring.addEllipse(box(sq, 0.06, 0.3, 0.4, 0.4));
        QPainterPath hole;
        hole.addEllipse(at(sq, 0.22, 0.5), w * 0.07, w * 0.07);
        p.drawPath(ring.subtracted(hole));
        p.drawRect(box(sq, 0.42, 0.45, 0.5, 0.1));
        p.drawRect(box(sq, 0.74, 0.5, 0.08, 0.18));
        p.drawRect(box(sq, 0.86, 0.5, 0.06, 0.14));
    } else if (name == QLatin1String("hand.raised.fill")) {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        for (int i = 0; i < 4; ++i)
            p.drawRoundedRect(box(sq, 0.22 + 0.15 * i, 0.08 + (i == 0 || i == 3 ? 0.08 : 0), 0.12, 0.5),
                              w * 0.06, w * 0.06);
        p.drawRoundedRect(box(sq, 0.22, 0.42, 0.57, 0.5), w * 0.16, w * 0.16);
        p.save();
        p.translate(at(sq, 0.2, 0.62));
        p.rotate(-35);
        p.drawRoundedRect(QRectF(-w * 0.06, -w * 0.25, w * 0.12, w * 0.3), w * 0.06, w * 0.06);
        p.restore();
    } else if (name == QLatin1String("arrow.clockwise")) {
        p.setPen(stroke(c, sq, 0.1));
        p.setBrush(Qt::NoBrush);
        p.drawArc(box(sq, 0.14, 0.14, 0.72, 0.72), 80 * 16, 290 * 16);
        QPolygonF head{at(sq, 0.5, 0.02), at(sq, 0.72, 0.16), at(sq, 0.5, 0.3)};
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawPolygon(head);
    } else if (name == QLatin1String("folder")) {
        p.setPen(stroke(c, sq, 0.08));
        p.setBrush(Qt::NoBrush);
        QPainterPath f;
        f.moveTo(at(sq, 0.06, 0.82));
        f.lineTo(at(sq, 0.06, 0.2));
        f.lineTo(at(sq, 0.38, 0.2));
        f.lineTo(at(sq, 0.46, 0.3));
        f.lineTo(at(sq, 0.94, 0.3));
        f.lineTo(at(sq, 0.94, 0.82));
        f.closeSubpath();
        p.drawPath(f);
    } else if (name == QLatin1String("icloud.slash")) {
        p.setPen(stroke(c, sq, 0.08));
        p.setBrush(Qt::NoBrush);
        // One outline: the puffs and a flat base merged (winding, so overlaps do not cancel).
        QPainterPath cloud;
        cloud.setFillRule(Qt::WindingFill);
        cloud.addRoundedRect(box(sq, 0.08, 0.5, 0.84, 0.28), sq.width() * 0.14, sq.width() * 0.14);
        cloud.addEllipse(box(sq, 0.14, 0.38, 0.32, 0.32));
        cloud.addEllipse(box(sq, 0.3, 0.2, 0.44, 0.44));
        cloud.addEllipse(box(sq, 0.56, 0.4, 0.3, 0.3));
        p.drawPath(cloud.simplified());
        p.drawLine(at(sq, 0.1, 0.1), at(sq, 0.9, 0.9));
    } else {
        // "circle.fill" and anything unknown: a dot.
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(sq.adjusted(w * 0.05, w * 0.05, -w * 0.05, -w * 0.05));
    }
    p.restore();
}
