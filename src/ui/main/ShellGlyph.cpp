#include "ui/main/ShellGlyph.h"

#include "ui/kit/glyphs/SymbolGlyph.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>

namespace ShellGlyph {

namespace {

void grid(QPainter& p, const QRectF& r, int cols, int rows, bool firstFilled)
{
    const double gap = r.width() * 0.12;
    const double w = (r.width() - gap * (cols - 1)) / cols;
    const double h = (r.height() - gap * (rows - 1)) / rows;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < cols; ++x) {
            const QRectF cell(r.left() + x * (w + gap), r.top() + y * (h + gap), w, h);
            if (firstFilled && x == 0 && y == 0)
                p.fillRect(cell, p.pen().color());
            else
                p.drawRoundedRect(cell, w * 0.2, h * 0.2);
        }
    }
}

void waves(QPainter& p, const QRectF& r, bool bothSides)
{
    const QPointF c = r.center();
    const double unit = r.width() / 2;
    p.save();
    p.setBrush(p.pen().color());
    p.drawEllipse(c, unit * 0.18, unit * 0.18);
    p.restore();
    for (int i = 1; i <= 2; ++i) {
        const double rad = unit * (0.45 + 0.42 * (i - 1));
        const QRectF arc(c.x() - rad, c.y() - rad, rad * 2, rad * 2);
        p.drawArc(arc, -45 * 16, 90 * 16);
        if (bothSides)
            p.drawArc(arc, 135 * 16, 90 * 16);
    }
}

void zigzag(QPainter& p, const QRectF& r)
{
    QPainterPath path;
    const double y = r.center().y();
    const double h = r.height() * 0.42;
    path.moveTo(r.left(), y);
    const double step = r.width() / 6;
    const double heights[] = {0, -h * 0.5, h, -h, h * 0.5, 0};
    for (int i = 1; i <= 6; ++i)
        path.lineTo(r.left() + i * step, y + heights[i - 1]);
    p.drawPath(path);
}

void mic(QPainter& p, const QRectF& r)
{
    const double w = r.width() * 0.34;
    const QRectF body(r.center().x() - w / 2, r.top(), w, r.height() * 0.6);
    p.drawRoundedRect(body, w / 2, w / 2);
    const QRectF cup(r.center().x() - w, r.top() + r.height() * 0.2, w * 2, r.height() * 0.6);
    p.drawArc(cup, 180 * 16, 180 * 16);
    p.drawLine(QPointF(r.center().x(), cup.bottom()), QPointF(r.center().x(), r.bottom()));
}

void battery(QPainter& p, const QRectF& r)
{
    const QRectF body(r.left(), r.top() + r.height() * 0.25, r.width() * 0.86, r.height() * 0.5);
    p.drawRoundedRect(body, 2, 2);
    p.fillRect(
        QRectF(body.right(), body.center().y() - body.height() * 0.2, r.width() * 0.1, body.height() * 0.4),
        p.pen().color());
    QPainterPath bolt;
    const QPointF c = body.center();
    const double s = body.height() * 0.4;
    bolt.moveTo(c.x() + s * 0.2, c.y() - s);
    bolt.lineTo(c.x() - s * 0.5, c.y() + s * 0.1);
    bolt.lineTo(c.x() + s * 0.1, c.y() + s * 0.1);
    bolt.lineTo(c.x() - s * 0.2, c.y() + s);
    p.drawPath(bolt);
}

void dot(QPainter& p, const QRectF& r)
{
    p.save();
    p.setBrush(p.pen().color());
    p.drawEllipse(r.center(), r.width() * 0.18, r.width() * 0.18);
    p.restore();
}

} // namespace

void paint(QPainter& painter, const QString& name, const QRectF& rect, const QColor& color)
{
    if (SymbolGlyph::knows(name)) {
        SymbolGlyph::paint(painter, name, rect, color);
        return;
    }
    const double side = std::min(rect.width(), rect.height());
    const QRectF r(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
    const QRectF in = r.adjusted(side * 0.1, side * 0.1, -side * 0.1, -side * 0.1);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(color, std::max(1.0, side * 0.085));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);

    if (name == u"house") {
        QPainterPath path;
        path.moveTo(in.left(), in.top() + in.height() * 0.45);
        path.lineTo(in.center().x(), in.top());
        path.lineTo(in.right(), in.top() + in.height() * 0.45);
        painter.drawPath(path);
        painter.drawRect(QRectF(in.left() + in.width() * 0.15, in.top() + in.height() * 0.4, in.width() * 0.7,
                                in.height() * 0.6));
    } else if (name == u"square.grid.2x2") {
        grid(painter, in, 2, 2, false);
    } else if (name == u"rectangle.grid.3x2") {
        grid(painter, in.adjusted(0, in.height() * 0.15, 0, -in.height() * 0.15), 3, 2, false);
    } else if (name == u"square.grid.3x3") {
        grid(painter, in, 3, 3, false);
    } else if (name == u"square.grid.3x3.topleft.filled") {
        grid(painter, in, 3, 3, true);
    } else if (name == u"wave.3.right" || name == u"antenna.radiowaves.left.and.right" ||
               name == u"dot.radiowaves.left.and.right") {
        waves(painter, in, name != u"wave.3.right");
    } else if (name.startsWith(u"waveform")) {
        zigzag(painter, in);
    } else if (name == u"wand.and.stars") {
        painter.drawLine(QPointF(in.left(), in.bottom()),
                         QPointF(in.right() - in.width() * 0.3, in.top() + in.height() * 0.3));
        dot(painter, QRectF(in.right() - in.width() * 0.35, in.top(), in.width() * 0.35, in.width() * 0.35));
        dot(painter, QRectF(in.left() + in.width() * 0.1, in.top(), in.width() * 0.3, in.width() * 0.3));
    } else if (name == u"chart.bar.fill") {
        const double w = in.width() / 4;
        for (int i = 0; i < 3; ++i) {
            const double h = in.height() * (0.45 + 0.27 * i);
            painter.fillRect(QRectF(in.left() + i * w * 1.45, in.bottom() - h, w, h), color);
        }
    } else if (name == u"point.3.connected.trianglepath.dotted") {
        const QPointF a(in.left() + in.width() * 0.15, in.bottom() - in.height() * 0.15);
        const QPointF b(in.center().x(), in.top() + in.height() * 0.1);
        const QPointF c(in.right() - in.width() * 0.15, in.bottom() - in.height() * 0.15);
        painter.drawLine(a, b);
        painter.drawLine(b, c);
        painter.drawLine(a, c);
        painter.setBrush(color);
        for (const QPointF& pt : {a, b, c})
            painter.drawEllipse(pt, side * 0.1, side * 0.1);
    } else if (name == u"link" || name == u"link.circle" || name == u"link.circle.fill") {
        // Two chain links across the square, in a ring for the circled forms.
        QRectF box = in;
        if (name != u"link") {
            painter.drawEllipse(in);
            box = in.adjusted(in.width() * 0.2, in.height() * 0.2, -in.width() * 0.2, -in.height() * 0.2);
        }
        painter.save();
        painter.translate(box.center());
        painter.rotate(-45);
        const double w = box.width() * 0.62;
        const double h = box.height() * 0.34;
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(-w * 0.85, -h / 2, w, h), h / 2, h / 2);
        painter.drawRoundedRect(QRectF(-w * 0.15, -h / 2, w, h), h / 2, h / 2);
        painter.restore();
    } else if (name == u"tray") {
        const double top = in.top() + in.height() * 0.45;
        QPainterPath tray;
        tray.moveTo(in.left(), top);
        tray.lineTo(in.left() + in.width() * 0.3, top);
        tray.lineTo(in.left() + in.width() * 0.38, top + in.height() * 0.15);
        tray.lineTo(in.right() - in.width() * 0.38, top + in.height() * 0.15);
        tray.lineTo(in.right() - in.width() * 0.3, top);
        tray.lineTo(in.right(), top);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(tray);
        painter.drawRoundedRect(
            QRectF(in.left(), in.top() + in.height() * 0.2, in.width(), in.height() * 0.65), 2, 2);
    } else if (name == u"arrow.down.circle" || name == u"questionmark.circle" || name == u"plus.circle" ||
               name == u"info.circle" || name == u"questionmark.circle.fill") {
        painter.drawEllipse(in);
        const QPointF c = in.center();
        const double s = in.width() * 0.25;
        if (name == u"arrow.down.circle") {
            painter.drawLine(QPointF(c.x(), c.y() - s), QPointF(c.x(), c.y() + s));
            painter.drawLine(QPointF(c.x() - s * 0.7, c.y() + s * 0.3), QPointF(c.x(), c.y() + s));
            painter.drawLine(QPointF(c.x() + s * 0.7, c.y() + s * 0.3), QPointF(c.x(), c.y() + s));
        } else if (name == u"plus.circle") {
            painter.drawLine(QPointF(c.x(), c.y() - s), QPointF(c.x(), c.y() + s));
            painter.drawLine(QPointF(c.x() - s, c.y()), QPointF(c.x() + s, c.y()));
        } else {
            QFont font = painter.font();
            font.setPixelSize(int(in.height() * 0.7));
            font.setBold(true);
            painter.setFont(font);
            painter.drawText(in, Qt::AlignCenter,
                             name == u"info.circle" ? QStringLiteral("i") : QStringLiteral("?"));
        }
    } else if (name.startsWith(u"battery")) {
        battery(painter, in);
    } else if (name == u"terminal") {
        painter.drawRoundedRect(in.adjusted(0, in.height() * 0.1, 0, -in.height() * 0.1), 2, 2);
        const QPointF c(in.left() + in.width() * 0.3, in.center().y());
        painter.drawLine(QPointF(c.x() - side * 0.08, c.y() - side * 0.12), c);
        painter.drawLine(QPointF(c.x() - side * 0.08, c.y() + side * 0.12), c);
        painter.drawLine(QPointF(c.x() + side * 0.1, c.y() + side * 0.14),
                         QPointF(c.x() + side * 0.35, c.y() + side * 0.14));
    } else if (name == u"book") {
        const QPointF top(in.center().x(), in.top() + in.height() * 0.15);
        const QPointF bottom(in.center().x(), in.bottom());
        QPainterPath path;
        path.moveTo(bottom);
        path.lineTo(top);
        path.quadTo(QPointF(in.left() + in.width() * 0.2, in.top()),
                    QPointF(in.left(), in.top() + in.height() * 0.12));
        path.lineTo(in.left(), in.bottom() - in.height() * 0.1);
        path.quadTo(QPointF(in.left() + in.width() * 0.25, in.bottom() - in.height() * 0.2), bottom);
        path.quadTo(QPointF(in.right() - in.width() * 0.25, in.bottom() - in.height() * 0.2),
                    QPointF(in.right(), in.bottom() - in.height() * 0.1));
        path.lineTo(in.right(), in.top() + in.height() * 0.12);
        path.quadTo(QPointF(in.right() - in.width() * 0.2, in.top()), top);
        painter.drawPath(path);
    } else if (name.startsWith(u"mic")) {
        mic(painter, in);
    } else if (name == u"earbuds") {
        painter.drawEllipse(QRectF(in.left(), in.top(), in.width() * 0.42, in.height() * 0.5));
        painter.drawEllipse(
            QRectF(in.right() - in.width() * 0.42, in.top(), in.width() * 0.42, in.height() * 0.5));
        painter.drawLine(QPointF(in.left() + in.width() * 0.2, in.top() + in.height() * 0.5),
                         QPointF(in.left() + in.width() * 0.2, in.bottom()));
        painter.drawLine(QPointF(in.right() - in.width() * 0.2, in.top() + in.height() * 0.5),
                         QPointF(in.right() - in.width() * 0.2, in.bottom()));
    } else if (name.startsWith(u"bubble")) {
        QPainterPath path;
        const QRectF b = in.adjusted(0, 0, 0, -in.height() * 0.25);
        path.addRoundedRect(b, side * 0.15, side * 0.15);
        painter.drawPath(path);
        painter.drawLine(QPointF(b.left() + b.width() * 0.3, b.bottom()),
                         QPointF(b.left() + b.width() * 0.2, in.bottom()));
        painter.drawLine(QPointF(b.left() + b.width() * 0.2, in.bottom()),
                         QPointF(b.left() + b.width() * 0.5, b.bottom()));
        painter.drawLine(QPointF(b.center().x(), b.top() + b.height() * 0.25),
                         QPointF(b.center().x(), b.top() + b.height() * 0.6));
        painter.drawPoint(QPointF(b.center().x(), b.top() + b.height() * 0.8));
    } else if (name == u"shippingbox.fill") {
        painter.setBrush(color);
        painter.drawRect(in.adjusted(0, in.height() * 0.15, 0, -in.height() * 0.05));
        painter.setPen(QPen(Qt::white, pen.widthF()));
        painter.drawLine(QPointF(in.left(), in.top() + in.height() * 0.4),
                         QPointF(in.right(), in.top() + in.height() * 0.4));
    } else if (name == u"arrow.clockwise") {
        const QRectF arc = in.adjusted(side * 0.05, side * 0.05, -side * 0.05, -side * 0.05);
        painter.drawArc(arc, 60 * 16, 300 * 16);
        const QPointF tip(arc.center().x() + arc.width() / 2 * std::cos(M_PI / 3),
                          arc.center().y() - arc.height() / 2 * std::sin(M_PI / 3));
        painter.drawLine(tip, tip + QPointF(side * 0.25, 0));
        painter.drawLine(tip, tip + QPointF(0, side * 0.25));
    } else if (name == u"arrow.left" || name == u"arrow.up") {
        painter.save();
        painter.translate(in.center());
        if (name == u"arrow.up")
            painter.rotate(90);
        const double s = in.width() / 2;
        painter.drawLine(QPointF(-s, 0), QPointF(s, 0));
        painter.drawLine(QPointF(-s, 0), QPointF(-s * 0.4, -s * 0.6));
        painter.drawLine(QPointF(-s, 0), QPointF(-s * 0.4, s * 0.6));
        painter.restore();
    } else if (name == u"sidebar.left") {
        const QRectF b = in.adjusted(0, in.height() * 0.1, 0, -in.height() * 0.1);
        painter.drawRoundedRect(b, 2, 2);
        painter.drawLine(QPointF(b.left() + b.width() * 0.35, b.top()),
                         QPointF(b.left() + b.width() * 0.35, b.bottom()));
    } else {
        dot(painter, in);
    }
    painter.restore();
}

QIcon icon(const QString& name, const QColor& color, int size, double devicePixelRatio)
{
    QPixmap pixmap(QSize(size, size) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(painter, name, QRectF(0, 0, size, size), color);
    painter.end();
    return QIcon(pixmap);
}

} // namespace ShellGlyph
