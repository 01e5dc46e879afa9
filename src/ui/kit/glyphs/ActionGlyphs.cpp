#include "ui/kit/glyphs/ActionGlyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

QPointF agAt(const QRectF& sq, double x, double y)
{
    return {sq.left() + x * sq.width(), sq.top() + y * sq.height()};
}

QPen agPen(const QRectF& sq, const QColor& c, double width)
{
    return QPen(c, sq.width() * width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QPainterPath agPolygon(const QRectF& sq, std::initializer_list<QPointF> unitPoints)
{
    QPainterPath path;
    bool first = true;
    for (const QPointF& u : unitPoints) {
        if (first)
            path.moveTo(agAt(sq, u.x(), u.y()));
        else
            path.lineTo(agAt(sq, u.x(), u.y()));
        first = false;
    }
    path.closeSubpath();
    return path;
}

/// Filled, its corners softened by a thin outline in the same colour.
void agFill(QPainter& p, const QRectF& sq, const QColor& c, const QPainterPath& shape)
{
    p.setPen(agPen(sq, c, 0.06));
    p.setBrush(c);
    p.drawPath(shape);
}

void agPlay(QPainter& p, const QRectF& sq, const QColor& c)
{
    agFill(p, sq, c, agPolygon(sq, {{0.26, 0.12}, {0.86, 0.5}, {0.26, 0.88}}));
}

void agStop(QPainter& p, const QRectF& sq, const QColor& c)
{
    const double w = sq.width();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRoundedRect(QRectF(agAt(sq, 0.14, 0.14), QSizeF(0.72 * w, 0.72 * w)), 0.14 * w, 0.14 * w);
}

/// Two upright bars.
void agPause(QPainter& p, const QRectF& sq, const QColor& c)
{
    const double w = sq.width();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRoundedRect(QRectF(agAt(sq, 0.2, 0.12), QSizeF(0.2 * w, 0.76 * w)), 0.06 * w, 0.06 * w);
    p.drawRoundedRect(QRectF(agAt(sq, 0.6, 0.12), QSizeF(0.2 * w, 0.76 * w)), 0.06 * w, 0.06 * w);
}

/// An open ring, its arrow head at the top pointing the way it turns.
void agTurnArrow(QPainter& p, const QRectF& sq, const QColor& c, bool clockwise)
{
    const double w = sq.width();
    p.save();
    if (clockwise) {
        // The counter-clockwise drawing mirrored about the vertical middle.
        p.translate(sq.center());
        p.scale(-1, 1);
        p.translate(-sq.center());
    }
    p.setPen(agPen(sq, c, 0.09));
    p.setBrush(Qt::NoBrush);
    const QRectF ring(agAt(sq, 0.16, 0.2), QSizeF(0.68 * w, 0.68 * w));
    p.drawArc(ring, 80 * 16, -290 * 16);
    agFill(p, sq, c, agPolygon(sq, {{0.3, 0.2}, {0.52, 0.05}, {0.52, 0.35}}));
    p.restore();
}

/// An arrow pointing down from the top into what lies below it.
void agDownArrow(QPainter& p, const QRectF& sq, double top, double tip)
{
    p.drawLine(agAt(sq, 0.5, top), agAt(sq, 0.5, tip));
    const QPointF head[] = {agAt(sq, 0.32, tip - 0.18), agAt(sq, 0.5, tip), agAt(sq, 0.68, tip - 0.18)};
    p.drawPolyline(head, 3);
}

void agTrayArrow(QPainter& p, const QRectF& sq, const QColor& c)
{
    p.setPen(agPen(sq, c, 0.08));
    p.setBrush(Qt::NoBrush);
    const QPointF tray[] = {agAt(sq, 0.08, 0.52), agAt(sq, 0.08, 0.92), agAt(sq, 0.92, 0.92),
                            agAt(sq, 0.92, 0.52)};
    p.drawPolyline(tray, 4);
    const QPointF lip[] = {agAt(sq, 0.08, 0.68), agAt(sq, 0.3, 0.68), agAt(sq, 0.36, 0.78),
                           agAt(sq, 0.64, 0.78), agAt(sq, 0.7, 0.68), agAt(sq, 0.92, 0.68)};
    p.drawPolyline(lip, 6);
    agDownArrow(p, sq, 0.06, 0.56);
}

void agSquareArrow(QPainter& p, const QRectF& sq, const QColor& c)
{
    p.setPen(agPen(sq, c, 0.08));
    p.setBrush(Qt::NoBrush);
    const QPointF box[] = {agAt(sq, 0.34, 0.36), agAt(sq, 0.14, 0.36), agAt(sq, 0.14, 0.94),
                           agAt(sq, 0.86, 0.94), agAt(sq, 0.86, 0.36), agAt(sq, 0.66, 0.36)};
    p.drawPolyline(box, 6);
    agDownArrow(p, sq, 0.05, 0.66);
}

void agListRectangle(QPainter& p, const QRectF& sq, const QColor& c)
{
    const double w = sq.width();
    p.setPen(agPen(sq, c, 0.07));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(agAt(sq, 0.05, 0.14), QSizeF(0.9 * w, 0.72 * w)), 0.12 * w, 0.12 * w);
    for (const double y : {0.33, 0.5, 0.67})
        p.drawLine(agAt(sq, 0.38, y), agAt(sq, 0.8, y));
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    for (const double y : {0.33, 0.5, 0.67})
        p.drawEllipse(agAt(sq, 0.22, y), 0.05 * w, 0.05 * w);
}

/// Three lines with the numbers 1 to 3 before them, drawn as one, two and three dots.
void agListNumber(QPainter& p, const QRectF& sq, const QColor& c)
{
    const double w = sq.width();
    p.setPen(agPen(sq, c, 0.08));
    for (const double y : {0.22, 0.5, 0.78})
        p.drawLine(agAt(sq, 0.42, y), agAt(sq, 0.94, y));
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    const double rows[] = {0.22, 0.5, 0.78};
    for (int row = 0; row < 3; ++row) {
        for (int dot = 0; dot <= row; ++dot)
            p.drawEllipse(agAt(sq, 0.3 - dot * 0.11, rows[row]), 0.045 * w, 0.045 * w);
    }
}

/// An upright lightning bolt.
void agBolt(QPainter& p, const QRectF& sq, const QColor& c)
{
    agFill(p, sq, c,
           agPolygon(sq, {{0.6, 0.04}, {0.22, 0.56}, {0.47, 0.56}, {0.4, 0.96}, {0.78, 0.44}, {0.53, 0.44}}));
}

/// A lightning bolt lying on its side, its point to the right.
void agBoltHorizontal(QPainter& p, const QRectF& sq, const QColor& c)
{
    p.save();
    p.translate(sq.center());
    p.rotate(-90);
    p.translate(-sq.center());
    agBolt(p, sq, c);
    p.restore();
}

/// The lying bolt inside a ring.
void agBoltHorizontalCircle(QPainter& p, const QRectF& sq, const QColor& c)
{
    p.setPen(agPen(sq, c, 0.08));
    p.setBrush(Qt::NoBrush);
    const double w = sq.width();
    p.drawEllipse(sq.adjusted(w * 0.06, w * 0.06, -w * 0.06, -w * 0.06));
    agBoltHorizontal(p, sq.adjusted(w * 0.22, w * 0.22, -w * 0.22, -w * 0.22), c);
}

/// A box with a lid and a handle slot: an archive.
void agArchiveBox(QPainter& p, const QRectF& sq, const QColor& c)
{
    p.setPen(agPen(sq, c, 0.07));
    p.setBrush(Qt::NoBrush);
    const double w = sq.width();
    p.drawRoundedRect(QRectF(agAt(sq, 0.08, 0.16), QSizeF(0.84 * w, 0.2 * w)), 0.04 * w, 0.04 * w);
    p.drawRoundedRect(QRectF(agAt(sq, 0.14, 0.36), QSizeF(0.72 * w, 0.5 * w)), 0.05 * w, 0.05 * w);
    p.drawLine(agAt(sq, 0.4, 0.52), agAt(sq, 0.6, 0.52));
}

/// A ring with Europe and Africa in it.
void agGlobeEuropeAfrica(QPainter& p, const QRectF& sq, const QColor& c)
{
    const double w = sq.width();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(
        agPolygon(sq, {{0.34, 0.24}, {0.46, 0.16}, {0.62, 0.18}, {0.66, 0.27}, {0.55, 0.33}, {0.4, 0.33}}));
    p.drawPath(agPolygon(sq, {{0.34, 0.45},
                              {0.47, 0.41},
                              {0.62, 0.44},
                              {0.7, 0.54},
                              {0.62, 0.64},
                              {0.56, 0.82},
                              {0.5, 0.84},
                              {0.45, 0.66},
                              {0.35, 0.57}}));
    p.setPen(agPen(sq, c, 0.07));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(agAt(sq, 0.5, 0.5), 0.43 * w, 0.43 * w);
}

void agPerson(QPainter& p, const QRectF& sq, const QColor& c, double x)
{
    const double w = sq.width();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(agAt(sq, x, 0.35), 0.09 * w, 0.09 * w);
    p.drawRoundedRect(QRectF(agAt(sq, x - 0.13, 0.5), QSizeF(0.26 * w, 0.26 * w)), 0.11 * w, 0.11 * w);
}

/// Two people between radio waves.
void agPeopleWaves(QPainter& p, const QRectF& sq, const QColor& c)
{
    QColor back = c;
    back.setAlphaF(c.alphaF() * 0.6f);
    agPerson(p, sq, back, 0.59);
    agPerson(p, sq, c, 0.41);
    const double w = sq.width();
    p.setPen(agPen(sq, c, 0.06));
    p.setBrush(Qt::NoBrush);
    for (const double r : {0.34, 0.47}) {
        const QRectF arc(agAt(sq, 0.5 - r, 0.55 - r), QSizeF(2 * r * w, 2 * r * w));
        p.drawArc(arc, 150 * 16, 60 * 16);
        p.drawArc(arc, -30 * 16, 60 * 16);
    }
}

void agHeartbeat(QPainter& p, const QRectF& sq, const QColor& c)
{
    p.setPen(agPen(sq, c, 0.08));
    p.setBrush(Qt::NoBrush);
    const QPointF trace[] = {agAt(sq, 0.04, 0.54), agAt(sq, 0.26, 0.54), agAt(sq, 0.36, 0.14),
                             agAt(sq, 0.5, 0.88),  agAt(sq, 0.6, 0.38),  agAt(sq, 0.68, 0.54),
                             agAt(sq, 0.96, 0.54)};
    p.drawPolyline(trace, 7);
}

/// A straight arrow; `degrees` turns the right-pointing one clockwise.
void agArrow(QPainter& p, const QRectF& sq, const QColor& c, double degrees)
{
    p.save();
    p.translate(sq.center());
    p.rotate(degrees);
    p.translate(-sq.center());
    p.setPen(agPen(sq, c, 0.09));
    p.setBrush(Qt::NoBrush);
    p.drawLine(agAt(sq, 0.1, 0.5), agAt(sq, 0.88, 0.5));
    const QPointF head[] = {agAt(sq, 0.58, 0.2), agAt(sq, 0.88, 0.5), agAt(sq, 0.58, 0.8)};
    p.drawPolyline(head, 3);
    p.restore();
}

/// A ring with three dots across its middle (a row's menu).
void agEllipsisCircle(QPainter& p, const QRectF& sq, const QColor& c)
{
    const double w = sq.width();
    p.setPen(agPen(sq, c, 0.08));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(agAt(sq, 0.5, 0.5), 0.42 * w, 0.42 * w);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    for (const double x : {0.3, 0.5, 0.7})
        p.drawEllipse(agAt(sq, x, 0.5), 0.055 * w, 0.055 * w);
}

/// A filled arrow turning back to the left over a tail that bends down (a reply).
void agReplyArrow(QPainter& p, const QRectF& sq, const QColor& c)
{
    QPainterPath shape;
    shape.moveTo(agAt(sq, 0.08, 0.46));
    shape.lineTo(agAt(sq, 0.44, 0.16));
    shape.lineTo(agAt(sq, 0.44, 0.34));
    shape.cubicTo(agAt(sq, 0.74, 0.34), agAt(sq, 0.92, 0.5), agAt(sq, 0.92, 0.86));
    shape.cubicTo(agAt(sq, 0.8, 0.66), agAt(sq, 0.64, 0.58), agAt(sq, 0.44, 0.58));
    shape.lineTo(agAt(sq, 0.44, 0.76));
    shape.closeSubpath();
    agFill(p, sq, c, shape);
}

/// A rounded square with a plus, or a minus when `plus` is false.
void agSignSquare(QPainter& p, const QRectF& sq, const QColor& c, bool plus)
{
    const double w = sq.width();
    p.setPen(agPen(sq, c, 0.08));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(agAt(sq, 0.1, 0.1), agAt(sq, 0.9, 0.9)), 0.16 * w, 0.16 * w);
    p.drawLine(agAt(sq, 0.3, 0.5), agAt(sq, 0.7, 0.5));
    if (plus)
        p.drawLine(agAt(sq, 0.5, 0.3), agAt(sq, 0.5, 0.7));
}

/// An application's window, open at its top right corner, with an arrow
/// leaving it there: opens another program.
void agForwardApp(QPainter& p, const QRectF& sq, const QColor& c)
{
    p.setPen(agPen(sq, c, 0.08));
    p.setBrush(Qt::NoBrush);
    QPainterPath frame;
    frame.moveTo(agAt(sq, 0.46, 0.12));
    frame.lineTo(agAt(sq, 0.12, 0.12));
    frame.lineTo(agAt(sq, 0.12, 0.88));
    frame.lineTo(agAt(sq, 0.88, 0.88));
    frame.lineTo(agAt(sq, 0.88, 0.54));
    p.drawPath(frame);
    p.drawLine(agAt(sq, 0.42, 0.58), agAt(sq, 0.86, 0.14));
    const QPointF head[] = {agAt(sq, 0.56, 0.14), agAt(sq, 0.86, 0.14), agAt(sq, 0.86, 0.44)};
    p.drawPolyline(head, 3);
}

/// A ring around two arrows, the upper pointing right, the lower left (a swap).
void agSwapCircle(QPainter& p, const QRectF& sq, const QColor& c)
{
    const double w = sq.width();
    p.setPen(agPen(sq, c, 0.07));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(agAt(sq, 0.5, 0.5), 0.43 * w, 0.43 * w);
    p.drawLine(agAt(sq, 0.28, 0.38), agAt(sq, 0.72, 0.38));
    const QPointF right[] = {agAt(sq, 0.6, 0.27), agAt(sq, 0.72, 0.38), agAt(sq, 0.6, 0.49)};
    p.drawPolyline(right, 3);
    p.drawLine(agAt(sq, 0.72, 0.62), agAt(sq, 0.28, 0.62));
    const QPointF left[] = {agAt(sq, 0.4, 0.51), agAt(sq, 0.28, 0.62), agAt(sq, 0.4, 0.73)};
    p.drawPolyline(left, 3);
}

/// A ring around an arrow that turns back to the left (taken back).
void agUndoCircle(QPainter& p, const QRectF& sq, const QColor& c)
{
    const double w = sq.width();
    p.setPen(agPen(sq, c, 0.07));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(agAt(sq, 0.5, 0.5), 0.43 * w, 0.43 * w);
    QPainterPath turn;
    turn.moveTo(agAt(sq, 0.3, 0.42));
    turn.lineTo(agAt(sq, 0.58, 0.42));
    turn.quadTo(agAt(sq, 0.72, 0.42), agAt(sq, 0.72, 0.56));
    turn.quadTo(agAt(sq, 0.72, 0.7), agAt(sq, 0.58, 0.7));
    turn.lineTo(agAt(sq, 0.42, 0.7));
    p.drawPath(turn);
    const QPointF head[] = {agAt(sq, 0.4, 0.31), agAt(sq, 0.29, 0.42), agAt(sq, 0.4, 0.53)};
    p.drawPolyline(head, 3);
}

/// A clock face inside an open ring that turns back (seen before, restored).
void agClockTurn(QPainter& p, const QRectF& sq, const QColor& c)
{
    const double w = sq.width();
    p.setPen(agPen(sq, c, 0.07));
    p.setBrush(Qt::NoBrush);
    const QRectF ring(agAt(sq, 0.08, 0.08), QSizeF(0.84 * w, 0.84 * w));
    p.drawArc(ring, 200 * 16, -310 * 16);
    const QPointF head[] = {agAt(sq, 0.02, 0.5), agAt(sq, 0.12, 0.64), agAt(sq, 0.26, 0.54)};
    p.drawPolyline(head, 3);
    p.drawLine(agAt(sq, 0.5, 0.5), agAt(sq, 0.5, 0.27));
    p.drawLine(agAt(sq, 0.5, 0.5), agAt(sq, 0.66, 0.6));
}
} // namespace

namespace ActionGlyphs {

QStringList names()
{
    static const QStringList list{QStringLiteral("play.fill"),
                                  QStringLiteral("pause.fill"),
                                  QStringLiteral("stop.fill"),
                                  QStringLiteral("arrow.counterclockwise"),
                                  QStringLiteral("arrow.clockwise"),
                                  QStringLiteral("tray.and.arrow.down"),
                                  QStringLiteral("square.and.arrow.down"),
                                  QStringLiteral("list.bullet.rectangle"),
                                  QStringLiteral("list.number"),
                                  QStringLiteral("bolt.horizontal"),
                                  QStringLiteral("bolt.horizontal.circle"),
                                  QStringLiteral("bolt.fill"),
                                  QStringLiteral("archivebox"),
                                  QStringLiteral("globe.europe.africa"),
                                  QStringLiteral("person.2.wave.2"),
                                  QStringLiteral("waveform.path.ecg"),
                                  QStringLiteral("arrow.right"),
                                  QStringLiteral("arrow.left"),
                                  QStringLiteral("arrow.up"),
                                  QStringLiteral("ellipsis.circle"),
                                  QStringLiteral("arrowshape.turn.up.left.fill"),
                                  QStringLiteral("arrow.down"),
                                  QStringLiteral("plus.square"),
                                  QStringLiteral("minus.square"),
                                  QStringLiteral("arrow.up.forward.app"),
                                  QStringLiteral("arrow.left.arrow.right.circle"),
                                  QStringLiteral("arrow.uturn.backward.circle"),
                                  QStringLiteral("clock.arrow.circlepath")};
    return list;
}

bool paint(QPainter& p, const QString& name, const QRectF& sq, const QColor& c)
{
    if (name == QLatin1String("play.fill"))
        agPlay(p, sq, c);
    else if (name == QLatin1String("pause.fill"))
        agPause(p, sq, c);
    else if (name == QLatin1String("stop.fill"))
        agStop(p, sq, c);
    else if (name == QLatin1String("arrow.counterclockwise") || name == QLatin1String("arrow.clockwise"))
        agTurnArrow(p, sq, c, name == QLatin1String("arrow.clockwise"));
    else if (name == QLatin1String("tray.and.arrow.down"))
        agTrayArrow(p, sq, c);
    else if (name == QLatin1String("square.and.arrow.down"))
        agSquareArrow(p, sq, c);
    else if (name == QLatin1String("list.bullet.rectangle"))
        agListRectangle(p, sq, c);
    else if (name == QLatin1String("list.number"))
        agListNumber(p, sq, c);
    else if (name == QLatin1String("bolt.horizontal"))
        agBoltHorizontal(p, sq, c);
    else if (name == QLatin1String("bolt.horizontal.circle"))
        agBoltHorizontalCircle(p, sq, c);
    else if (name == QLatin1String("bolt.fill"))
        agBolt(p, sq, c);
    else if (name == QLatin1String("archivebox"))
        agArchiveBox(p, sq, c);
    else if (name == QLatin1String("globe.europe.africa"))
        agGlobeEuropeAfrica(p, sq, c);
    else if (name == QLatin1String("person.2.wave.2"))
        agPeopleWaves(p, sq, c);
    else if (name == QLatin1String("waveform.path.ecg"))
        agHeartbeat(p, sq, c);
    else if (name == QLatin1String("arrow.right"))
        agArrow(p, sq, c, 0);
    else if (name == QLatin1String("arrow.left"))
        agArrow(p, sq, c, 180);
    else if (name == QLatin1String("arrow.up"))
        agArrow(p, sq, c, -90);
    else if (name == QLatin1String("ellipsis.circle"))
        agEllipsisCircle(p, sq, c);
    else if (name == QLatin1String("arrowshape.turn.up.left.fill"))
        agReplyArrow(p, sq, c);
    else if (name == QLatin1String("arrow.down"))
        agArrow(p, sq, c, 90);
    else if (name == QLatin1String("plus.square") || name == QLatin1String("minus.square"))
        agSignSquare(p, sq, c, name == QLatin1String("plus.square"));
    else if (name == QLatin1String("arrow.up.forward.app"))
        agForwardApp(p, sq, c);
    else if (name == QLatin1String("arrow.left.arrow.right.circle"))
        agSwapCircle(p, sq, c);
    else if (name == QLatin1String("arrow.uturn.backward.circle"))
        agUndoCircle(p, sq, c);
    else if (name == QLatin1String("clock.arrow.circlepath"))
        agClockTurn(p, sq, c);
    else
        return false;
    return true;
}

} // namespace ActionGlyphs
