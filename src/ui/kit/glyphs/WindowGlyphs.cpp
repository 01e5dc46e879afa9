/*
 * Paints window, sidebar, toolbar and form symbols with QPainter, chosen by a dotted name. paint()
 * tries two groups in turn: wgOutline() looks the name up in a hash of draw functions and works in
 * a square inset by a tenth, while wgSolid() walks an if-chain and places shapes as fractions of
 * the whole square. Each reports whether it drew something, so a name found in neither gives
 * false. Measures scale from the square's width, and the code assumes width and height are equal.
 * The painter's pen, brush and, for symbols with a letter, font stay changed afterwards, so a
 * caller that needs them must save them first.
 */
#include "ui/kit/glyphs/WindowGlyphs.h"

#include "ui/kit/glyphs/FrequencyGlyphs.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QTransform>
#include <cmath>

namespace {

// Maps fractions of the square to painter coordinates, with (0, 0) at the top left and y growing
// downwards. In a 20 by 20 square at (10, 10), the fractions (0.5, 0.25) give the point (20, 15).
QPointF wgAt(const QRectF& sq, double x, double y)
{
    return {sq.left() + x * sq.width(), sq.top() + y * sq.height()};
}

// Position and size are both fractions of the square, so a right edge is x + w: wgBox(sq, 0.1,
// 0.12, 0.8, 0.22) ends at 0.9 across and 0.34 down.
QRectF wgBox(const QRectF& sq, double x, double y, double w, double h)
{
    return {wgAt(sq, x, y), QSizeF(w * sq.width(), h * sq.height())};
}

// The width is a fraction of the side, with no lower limit here, unlike the pen wgOutline() makes.
// Round caps also turn a drawPoint() with this pen into a dot as wide as the line.
QPen wgStroke(const QColor& c, const QRectF& sq, double width = 0.1)
{
    return QPen(c, sq.width() * width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// ---- outlines in a tenth-inset square, for the sidebar and the toolbar ----

void wgGrid(QPainter& p, const QRectF& r, int cols, int rows, bool firstFilled)
{
    const double gap = r.width() * 0.12;
    const double w = (r.width() - gap * (cols - 1)) / cols;
    const double h = (r.height() - gap * (rows - 1)) / rows;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < cols; ++x) {
            // The painter's current brush decides whether the rounded cells are hollow or solid.
            // The first cell takes its fill from the pen's colour instead, so firstFilled needs a
            // pen that carries the symbol's colour.
            const QRectF cell(r.left() + x * (w + gap), r.top() + y * (h + gap), w, h);
            if (firstFilled && x == 0 && y == 0)
                p.fillRect(cell, p.pen().color());
            else
                p.drawRoundedRect(cell, w * 0.2, h * 0.2);
        }
    }
}

// Draws a filled dot with two arcs opening to the right. The brush is set only for the dot and
// then restored, so the caller's brush survives.
void wgWaves(QPainter& p, const QRectF& r)
{
    const QPointF c = r.center();
    const double unit = r.width() / 2;
    p.save();
    p.setBrush(p.pen().color());
    p.drawEllipse(c, unit * 0.18, unit * 0.18);
    p.restore();
    for (int i = 1; i <= 2; ++i) {
        // The radii come to 0.45 and 0.87 of half the width, which keeps both arcs inside r.
        // QPainter counts angles in sixteenths of a degree, anticlockwise from three o'clock, so
        // -45 with a sweep of 90 is the right-hand quarter.
        const double rad = unit * (0.45 + 0.42 * (i - 1));
        p.drawArc(QRectF(c.x() - rad, c.y() - rad, rad * 2, rad * 2), -45 * 16, 90 * 16);
    }
}

void wgZigzag(QPainter& p, const QRectF& r)
{
    QPainterPath path;
    const double y = r.center().y();
    const double h = r.height() * 0.42;
    path.moveTo(r.left(), y);
    const double step = r.width() / 6;
    // Offsets from the centre line, one for each step; negative is up. The zeros at both ends give
    // a flat lead-in and bring the line back to the middle, and the largest swing of 0.42 of the
    // height stays within r.
    const double heights[] = {0, -h * 0.5, h, -h, h * 0.5, 0};
    for (int i = 1; i <= 6; ++i)
        path.lineTo(r.left() + i * step, y + heights[i - 1]);
    p.drawPath(path);
}

void wgMic(QPainter& p, const QRectF& r)
{
    const double w = r.width() * 0.34;
    const QRectF body(r.center().x() - w / 2, r.top(), w, r.height() * 0.6);
    p.drawRoundedRect(body, w / 2, w / 2);
    // The cup is twice as wide as the body, and only its lower half is drawn (from 180 degrees,
    // sweeping 180). It ends at 0.2 + 0.6 = 0.8 of the height, where the stem takes over down to
    // the bottom edge.
    const QRectF cup(r.center().x() - w, r.top() + r.height() * 0.2, w * 2, r.height() * 0.6);
    p.drawArc(cup, 180 * 16, 180 * 16);
    p.drawLine(QPointF(r.center().x(), cup.bottom()), QPointF(r.center().x(), r.bottom()));
}

void wgBattery(QPainter& p, const QRectF& r)
{
    // The body takes 0.86 of the width and the terminal 0.1, so the whole battery ends at 0.96.
    // wgoBatteryThreeQuarters() repeats these proportions; change both together to keep the two
    // batteries alike.
    const QRectF body(r.left(), r.top() + r.height() * 0.25, r.width() * 0.86, r.height() * 0.5);
    p.drawRoundedRect(body, 2, 2);
    p.fillRect(
        QRectF(body.right(), body.center().y() - body.height() * 0.2, r.width() * 0.1, body.height() * 0.4),
        p.pen().color());
    // The bolt is an open path, so it stays a zigzag line only while the brush is empty, as
    // wgOutline() leaves it. It reaches s, 0.4 of the body height, above and below the centre.
    QPainterPath bolt;
    const QPointF c = body.center();
    const double s = body.height() * 0.4;
    bolt.moveTo(c.x() + s * 0.2, c.y() - s);
    bolt.lineTo(c.x() - s * 0.5, c.y() + s * 0.1);
    bolt.lineTo(c.x() + s * 0.1, c.y() + s * 0.1);
    bolt.lineTo(c.x() - s * 0.2, c.y() + s);
    p.drawPath(bolt);
}

/// Two chain links across the box, slanted.
QPainterPath wgChainPath(const QRectF& box)
{
    // The links are built around the origin so that they can be turned about their common centre.
    // They run from -0.85w to 0.15w and from -0.15w to 0.85w, overlapping by 0.3w in the middle.
    const double w = box.width() * 0.62;
    const double h = box.height() * 0.34;
    QPainterPath links;
    links.addRoundedRect(QRectF(-w * 0.85, -h / 2, w, h), h / 2, h / 2);
    links.addRoundedRect(QRectF(-w * 0.15, -h / 2, w, h), h / 2, h / 2);
    QTransform slant;
    // QTransform applies the last call first: the links are rotated about the origin and then
    // moved to the centre of the box. Swapping the two calls would swing them around the painter's
    // origin instead. With y pointing down, -45 degrees makes the chain rise to the right.
    slant.translate(box.center().x(), box.center().y());
    slant.rotate(-45);
    return slant.map(links);
}

// Strokes with whatever pen is set. wgoLinkDisc() uses the same path but cuts it out, so a change
// in wgChainPath() shows in every link symbol.
void wgChain(QPainter& p, const QRectF& box)
{
    p.setBrush(Qt::NoBrush);
    p.drawPath(wgChainPath(box));
}

/// Where an outlined symbol is drawn: the tenth-inset square, the whole side,
/// the pen already set on the painter, the colour and the symbol's name.
struct WgOutlineBox
{
    // These are references to locals and arguments of wgOutline(), valid only during the draw
    // call. A draw function must not keep the box.
    const QRectF& in;
    double side;
    const QPen& pen;
    const QColor& color;
    const QString& name;
};

using WgOutlineDraw = void (*)(QPainter&, const WgOutlineBox&);

void wgoHouse(QPainter& p, const WgOutlineBox& b)
{
    const QRectF& in = b.in;
    QPainterPath path;
    path.moveTo(in.left(), in.top() + in.height() * 0.45);
    path.lineTo(in.center().x(), in.top());
    path.lineTo(in.right(), in.top() + in.height() * 0.45);
    p.drawPath(path);
    // The walls are inset 15 percent on each side and start at 0.4 of the height, just above the
    // eaves at 0.45, so roof and walls join without a gap.
    p.drawRect(QRectF(in.left() + in.width() * 0.15, in.top() + in.height() * 0.4, in.width() * 0.7,
                      in.height() * 0.6));
}

/// Filled cells: the tile-size segments, from large tiles to small ones.
void wgoFilledGrid(QPainter& p, const WgOutlineBox& b)
{
    const QRectF& in = b.in;
    // A name other than the 2x2 and 3x3 ones is drawn as four columns by three rows, so a new name
    // registered for this function needs its own case here.
    const int cols = b.name == u"square.grid.2x2.fill" ? 2 : b.name == u"square.grid.3x3.fill" ? 3 : 4;
    const int rows = cols == 4 ? 3 : cols;
    // Four columns in three rows would give tall cells in a square. Trimming a tenth off the top
    // and bottom makes them nearly square: 0.16 wide and (0.8 - 0.24) / 3, about 0.19, high.
    const QRectF grid = cols == 4 ? in.adjusted(0, in.height() * 0.1, 0, -in.height() * 0.1) : in;
    p.save();
    p.setBrush(b.color);
    // Without a pen the cells keep their exact size and gaps. The pen then no longer carries the
    // symbol's colour, which is why the fill comes from the brush and firstFilled is false below.
    p.setPen(Qt::NoPen);
    wgGrid(p, grid, cols, rows, false);
    p.restore();
}

void wgoDiamond(QPainter& p, const WgOutlineBox& b)
{
    const QRectF& in = b.in;
    QPainterPath diamond;
    diamond.moveTo(in.center().x(), in.top());
    diamond.lineTo(in.right(), in.center().y());
    diamond.lineTo(in.center().x(), in.bottom());
    diamond.lineTo(in.left(), in.center().y());
    diamond.closeSubpath();
    p.fillPath(diamond, b.color);
}

void wgoBars(QPainter& p, const WgOutlineBox& b)
{
    const QRectF& in = b.in;
    const double w = in.width() / 4;
    for (int i = 0; i < 3; ++i) {
        // The heights are 0.45, 0.72 and 0.99 of the square, measured up from a common base. The
        // bars start 1.45 widths apart, so the last one ends at 2 * 1.45 + 1 = 3.9 quarters of the
        // width, just inside the edge.
        const double h = in.height() * (0.45 + 0.27 * i);
        p.fillRect(QRectF(in.left() + i * w * 1.45, in.bottom() - h, w, h), b.color);
    }
}

void wgoLinkCircle(QPainter& p, const WgOutlineBox& b)
{
    const QRectF& in = b.in;
    p.drawEllipse(in);
    wgChain(p, in.adjusted(in.width() * 0.2, in.height() * 0.2, -in.width() * 0.2, -in.height() * 0.2));
}

/// The chain cut out of the disc, so the background shows through in any colour
/// scheme.
void wgoLinkDisc(QPainter& p, const WgOutlineBox& b)
{
    const QRectF& in = b.in;
    // The outline of link.circle reaches half a pen width beyond its ellipse. Growing the disc by
    // the same half gives both symbols the same outer size.
    const double half = b.pen.widthF() / 2;
    QPainterPath disc;
    disc.addEllipse(in.adjusted(-half, -half, half, half));
    // The stroker turns the chain's line into an area of the pen's width, caps and joins, because
    // only an area can be subtracted from the disc. The inset of 0.2 matches wgoLinkCircle().
    QPainterPathStroker stroker(b.pen);
    const QRectF box =
        in.adjusted(in.width() * 0.2, in.height() * 0.2, -in.width() * 0.2, -in.height() * 0.2);
    p.setPen(Qt::NoPen);
    p.setBrush(b.color);
    p.drawPath(disc.subtracted(stroker.createStroke(wgChainPath(box))));
}

void wgoLinkPlus(QPainter& p, const WgOutlineBox& b)
{
    const QRectF& in = b.in;
    // The chain keeps to the upper left four fifths, leaving the corner free for the plus. The
    // plus reaches 0.02 of the width past the inset square, which the outer margin absorbs.
    wgChain(p, in.adjusted(0, 0, -in.width() * 0.2, -in.height() * 0.2));
    const QPointF c(in.right() - in.width() * 0.12, in.bottom() - in.height() * 0.12);
    const double s = in.width() * 0.14;
    p.drawLine(QPointF(c.x() - s, c.y()), QPointF(c.x() + s, c.y()));
    p.drawLine(QPointF(c.x(), c.y() - s), QPointF(c.x(), c.y() + s));
}

void wgoTray(QPainter& p, const WgOutlineBox& b)
{
    const QRectF& in = b.in;
    const double top = in.top() + in.height() * 0.45;
    QPainterPath tray;
    // The upper line dips by 0.15 between 0.38 and 0.62 of the width, forming the tray's notch.
    // The rounded case drawn next runs from 0.2 to 0.85 of the height around it.
    tray.moveTo(in.left(), top);
    tray.lineTo(in.left() + in.width() * 0.3, top);
    tray.lineTo(in.left() + in.width() * 0.38, top + in.height() * 0.15);
    tray.lineTo(in.right() - in.width() * 0.38, top + in.height() * 0.15);
    tray.lineTo(in.right() - in.width() * 0.3, top);
    tray.lineTo(in.right(), top);
    p.drawPath(tray);
    p.drawRoundedRect(QRectF(in.left(), in.top() + in.height() * 0.2, in.width(), in.height() * 0.65), 2, 2);
}

/// A dial with its hands at three o'clock.
void wgoClock(QPainter& p, const WgOutlineBox& b)
{
    const QRectF& in = b.in;
    p.drawEllipse(in);
    const QPointF c = in.center();
    // The upright hand is 0.5 - 0.22 = 0.28 long and the level one 0.24; the longer one reads as
    // the minute hand.
    p.drawLine(c, QPointF(c.x(), in.top() + in.height() * 0.22));
    p.drawLine(c, QPointF(c.x() + in.width() * 0.24, c.y()));
}

void wgoArrowDownCircle(QPainter& p, const WgOutlineBox& b)
{
    const QRectF& in = b.in;
    p.drawEllipse(in);
    const QPointF c = in.center();
    const double s = in.width() * 0.25;
    p.drawLine(QPointF(c.x(), c.y() - s), QPointF(c.x(), c.y() + s));
    p.drawLine(QPointF(c.x() - s * 0.7, c.y() + s * 0.3), QPointF(c.x(), c.y() + s));
    p.drawLine(QPointF(c.x() + s * 0.7, c.y() + s * 0.3), QPointF(c.x(), c.y() + s));
}

/// "?" or "i" in a circle.
void wgoLetterCircle(QPainter& p, const WgOutlineBox& b)
{
    const QRectF& in = b.in;
    p.drawEllipse(in);
    QFont font = p.font();
    // QFont accepts only pixel sizes above zero, so a tiny square, whose size truncates to 0, is
    // raised to 1. The letter is drawn in the pen colour set by wgOutline().
    font.setPixelSize(std::max(1, int(in.height() * 0.7)));
    font.setBold(true);
    p.setFont(font);
    p.drawText(in, Qt::AlignCenter, b.name == u"info.circle" ? QStringLiteral("i") : QStringLiteral("?"));
}

void wgoBatteryThreeQuarters(QPainter& p, const WgOutlineBox& b)
{
    const QRectF& in = b.in;
    const QRectF body(in.left(), in.top() + in.height() * 0.25, in.width() * 0.86, in.height() * 0.5);
    p.drawRoundedRect(body, 2, 2);
    p.fillRect(
        QRectF(body.right(), body.center().y() - body.height() * 0.2, in.width() * 0.1, body.height() * 0.4),
        b.color);
    // The gap is measured from the middle of the outline, whose inner half takes 0.5 of the pen
    // width. That leaves 0.7 of a pen width clear between the outline and the charge.
    const double gap = b.pen.widthF() * 1.2;
    const QRectF charge = body.adjusted(gap, gap, -gap, -gap);
    p.fillRect(QRectF(charge.left(), charge.top(), charge.width() * 0.75, charge.height()), b.color);
}

/// A wheel of eight teeth around a hole.
void wgoGear(QPainter& p, const WgOutlineBox& b)
{
    const QPointF c = b.in.center();
    const double outer = b.in.width() / 2;
    const double inner = outer * 0.72;
    QPainterPath wheel;
    for (int i = 0; i < 16; ++i) {
        // Sixteen arcs of 22.5 degrees make the full turn, even ones on the outer radius (teeth)
        // and odd ones on the inner (gaps). The half-step offset centres the first tooth at three
        // o'clock: it runs from -11.25 to 11.25 degrees.
        const double from = (i - 0.5) * 22.5;
        const double radius = i % 2 == 0 ? outer : inner;
        const QRectF ring(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius);
        // An empty path starts at the origin, and arcTo() would draw a line from there to the
        // first arc. Later arcs rely on that same joining line: it forms the flanks between the
        // two radii.
        if (i == 0)
            wheel.arcMoveTo(ring, from);
        wheel.arcTo(ring, from, 22.5);
    }
    wheel.closeSubpath();
    p.drawPath(wheel);
    p.drawEllipse(c, outer * 0.28, outer * 0.28);
}

void wgoTerminal(QPainter& p, const WgOutlineBox& b)
{
    const QRectF& in = b.in;
    const double side = b.side;
    p.drawRoundedRect(in.adjusted(0, in.height() * 0.1, 0, -in.height() * 0.1), 2, 2);
    // The point is the tip of the prompt's angle; the line to its lower right is the cursor. These
    // offsets are fractions of the whole side, not of the inset square.
    const QPointF c(in.left() + in.width() * 0.3, in.center().y());
    p.drawLine(QPointF(c.x() - side * 0.08, c.y() - side * 0.12), c);
    p.drawLine(QPointF(c.x() - side * 0.08, c.y() + side * 0.12), c);
    p.drawLine(QPointF(c.x() + side * 0.1, c.y() + side * 0.14),
               QPointF(c.x() + side * 0.35, c.y() + side * 0.14));
}

void wgoBook(QPainter& p, const WgOutlineBox& b)
{
    const QRectF& in = b.in;
    const QPointF top(in.center().x(), in.top() + in.height() * 0.15);
    const QPointF bottom(in.center().x(), in.bottom());
    QPainterPath path;
    // One continuous line: up the spine, around the left page back to the foot of the spine, then
    // around the right page to its top. The spine is drawn once and both pages meet it exactly.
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
    p.drawPath(path);
}

void wgoEarbuds(QPainter& p, const WgOutlineBox& b)
{
    const QRectF& in = b.in;
    p.drawEllipse(QRectF(in.left(), in.top(), in.width() * 0.42, in.height() * 0.5));
    p.drawEllipse(QRectF(in.right() - in.width() * 0.42, in.top(), in.width() * 0.42, in.height() * 0.5));
    p.drawLine(QPointF(in.left() + in.width() * 0.2, in.top() + in.height() * 0.5),
               QPointF(in.left() + in.width() * 0.2, in.bottom()));
    p.drawLine(QPointF(in.right() - in.width() * 0.2, in.top() + in.height() * 0.5),
               QPointF(in.right() - in.width() * 0.2, in.bottom()));
}

/// A speech bubble with its tail and an exclamation mark.
void wgoBubble(QPainter& p, const WgOutlineBox& box)
{
    const QRectF& in = box.in;
    QPainterPath path;
    // The bubble's body leaves the lowest quarter free for the tail, whose two lines start on the
    // body's lower edge and meet at the bottom of the square.
    const QRectF b = in.adjusted(0, 0, 0, -in.height() * 0.25);
    path.addRoundedRect(b, box.side * 0.15, box.side * 0.15);
    p.drawPath(path);
    p.drawLine(QPointF(b.left() + b.width() * 0.3, b.bottom()),
               QPointF(b.left() + b.width() * 0.2, in.bottom()));
    p.drawLine(QPointF(b.left() + b.width() * 0.2, in.bottom()),
               QPointF(b.left() + b.width() * 0.5, b.bottom()));
    p.drawLine(QPointF(b.center().x(), b.top() + b.height() * 0.25),
               QPointF(b.center().x(), b.top() + b.height() * 0.6));
    // The point is visible as the mark's dot because the pen is wide and has round caps.
    p.drawPoint(QPointF(b.center().x(), b.top() + b.height() * 0.8));
}

/// The band across the lid is cut out, so it shows the background in any colour
/// scheme.
void wgoShippingBox(QPainter& p, const WgOutlineBox& b)
{
    const QRectF& in = b.in;
    const double width = b.pen.widthF();
    const double half = width / 2;
    QPainterPath box;
    // Filled without a pen, the box is grown by half a pen width so that it is as large as a
    // stroked one would be.
    box.addRect(in.adjusted(-half, in.height() * 0.15 - half, half, -in.height() * 0.05 + half));
    QPainterPath band;
    // The band is one pen width high and sticks out past both sides of the box, so the cut goes
    // clean through instead of leaving slivers at the edges.
    band.addRect(
        QRectF(in.left() - width, in.top() + in.height() * 0.4 - half, in.width() + 2 * width, width));
    p.setPen(Qt::NoPen);
    p.setBrush(b.color);
    p.drawPath(box.subtracted(band));
}

/// A window with its side bar on the left or the right.
void wgoSidebar(QPainter& p, const WgOutlineBox& box)
{
    const QRectF b = box.in.adjusted(0, box.in.height() * 0.1, 0, -box.in.height() * 0.1);
    // The divider sits at 0.35 of the width from the side the name gives; any name but
    // sidebar.right puts it on the left.
    const double at = box.name == u"sidebar.right" ? 0.65 : 0.35;
    p.drawRoundedRect(b, 2, 2);
    p.drawLine(QPointF(b.left() + b.width() * at, b.top()), QPointF(b.left() + b.width() * at, b.bottom()));
}

/// A crescent: the disc less a disc shifted up and right.
void wgoMoon(QPainter& p, const WgOutlineBox& b)
{
    const QRectF& in = b.in;
    const QRectF round =
        in.adjusted(in.width() * 0.08, in.height() * 0.08, -in.width() * 0.08, -in.height() * 0.08);
    QPainterPath disc;
    disc.addEllipse(round);
    QPainterPath bite;
    // The bite is the same size as the disc, moved by 0.32 of the width and 0.2 of the height. A
    // larger shift gives a fatter moon, a smaller one a thinner sickle.
    bite.addEllipse(round.translated(in.width() * 0.32, -in.height() * 0.2));
    p.drawPath(disc.subtracted(bite));
}

/// A raised finger over the palm, with the tap's arc above its tip.
void wgoHandTap(QPainter& p, const WgOutlineBox& b)
{
    const QRectF& in = b.in;
    const double w = in.width();
    // Vertical measures use the width too, which is right only in a square. The finger's middle,
    // 0.36 + 0.1 = 0.46, matches that of the arc's box, 0.24 + 0.22, so the arc stays centred over
    // the tip.
    const QRectF finger(in.left() + w * 0.36, in.top() + w * 0.22, w * 0.2, w * 0.5);
    p.drawRoundedRect(finger, w * 0.1, w * 0.1);
    p.drawRoundedRect(QRectF(in.left() + w * 0.3, in.top() + w * 0.55, w * 0.5, w * 0.42), w * 0.14,
                      w * 0.14);
    p.drawArc(QRectF(in.left() + w * 0.24, in.top(), w * 0.44, w * 0.3), 30 * 16, 120 * 16);
}

/// Which outlined symbol each name draws.
const QHash<QString, WgOutlineDraw>& wgOutlines()
{
    // Built once, on the first call, and then shared by later lookups. The entries are plain
    // function pointers, so a lambda added here must not capture anything. Adding a name twice
    // would keep the later entry.
    static const QHash<QString, WgOutlineDraw> table = [] {
        QHash<QString, WgOutlineDraw> t;
        const auto add = [&t](std::initializer_list<const char16_t*> names, WgOutlineDraw draw) {
            for (const char16_t* name : names)
                t.insert(QString::fromUtf16(name), draw);
        };
        add({u"house"}, wgoHouse);
        add({u"square.grid.2x2"}, [](QPainter& p, const WgOutlineBox& b) { wgGrid(p, b.in, 2, 2, false); });
        // Three columns in two rows: trimming 0.15 from the top and bottom makes the cells wider
        // than they are high.
        add({u"rectangle.grid.3x2"}, [](QPainter& p, const WgOutlineBox& b) {
            wgGrid(p, b.in.adjusted(0, b.in.height() * 0.15, 0, -b.in.height() * 0.15), 3, 2, false);
        });
        add({u"square.grid.3x3"}, [](QPainter& p, const WgOutlineBox& b) { wgGrid(p, b.in, 3, 3, false); });
        add({u"square.grid.2x2.fill", u"square.grid.3x3.fill", u"square.grid.4x3.fill"}, wgoFilledGrid);
        add({u"diamond.fill"}, wgoDiamond);
        add({u"square.grid.3x3.topleft.filled"},
            [](QPainter& p, const WgOutlineBox& b) { wgGrid(p, b.in, 3, 3, true); });
        add({u"wave.3.right"}, [](QPainter& p, const WgOutlineBox& b) { wgWaves(p, b.in); });
        add({u"waveform.path", u"waveform.badge.mic"},
            [](QPainter& p, const WgOutlineBox& b) { wgZigzag(p, b.in); });
        add({u"chart.bar.fill"}, wgoBars);
        add({u"link"}, [](QPainter& p, const WgOutlineBox& b) { wgChain(p, b.in); });
        add({u"link.circle"}, wgoLinkCircle);
        add({u"link.circle.fill"}, wgoLinkDisc);
        add({u"link.badge.plus"}, wgoLinkPlus);
        add({u"tray"}, wgoTray);
        add({u"circle"}, [](QPainter& p, const WgOutlineBox& b) { p.drawEllipse(b.in); });
        add({u"clock"}, wgoClock);
        add({u"arrow.down.circle"}, wgoArrowDownCircle);
        add({u"questionmark.circle", u"info.circle"}, wgoLetterCircle);
        add({u"battery.100.bolt", u"battery.100percent.bolt"},
            [](QPainter& p, const WgOutlineBox& b) { wgBattery(p, b.in); });
        add({u"battery.75percent"}, wgoBatteryThreeQuarters);
        add({u"gearshape"}, wgoGear);
        add({u"terminal"}, wgoTerminal);
        add({u"book"}, wgoBook);
        add({u"mic.and.signal.meter", u"mic.badge.xmark", u"mic.circle"},
            [](QPainter& p, const WgOutlineBox& b) { wgMic(p, b.in); });
        add({u"earbuds"}, wgoEarbuds);
        add({u"bubble.left.and.exclamationmark.bubble.right"}, wgoBubble);
        add({u"shippingbox.fill"}, wgoShippingBox);
        add({u"sidebar.left", u"sidebar.right"}, wgoSidebar);
        add({u"moon"}, wgoMoon);
        add({u"hand.tap"}, wgoHandTap);
        return t;
    }();
    return table;
}

/// The outlined symbols; false for a name that is not one of them.
bool wgOutline(QPainter& p, const QString& name, const QRectF& r, const QColor& color)
{
    const double side = r.width();
    const QRectF in = r.adjusted(side * 0.1, side * 0.1, -side * 0.1, -side * 0.1);
    // The stroke is at least one unit wide so that small symbols stay visible: a side of 16 gives
    // 1.36, while a side of 10 would give 0.85 and is raised to 1.
    QPen pen(color, std::max(1.0, side * 0.085));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // QHash::value() returns a null pointer for a name not in the table. The pen and brush are
    // already changed by then, so the branches of wgSolid() set their own.
    const WgOutlineDraw draw = wgOutlines().value(name);
    if (!draw)
        return false;
    draw(p, WgOutlineBox{in, side, pen, color, name});
    return true;
}

// ---- the banners', pills' and forms' symbols, drawn on the whole square ----

void wgLock(QPainter& p, const QRectF& sq, const QColor& c)
{
    p.setPen(wgStroke(c, sq, 0.1));
    p.setBrush(Qt::NoBrush);
    QPainterPath shackle;
    shackle.moveTo(wgAt(sq, 0.28, 0.48));
    shackle.lineTo(wgAt(sq, 0.28, 0.3));
    // Starting at 180 degrees with a sweep of -180 goes clockwise over the top, from the left leg
    // to the right one. The legs end at 0.48, slightly inside the body that begins at 0.46, so no
    // gap shows.
    shackle.arcTo(wgBox(sq, 0.28, 0.08, 0.44, 0.42), 180, -180);
    shackle.lineTo(wgAt(sq, 0.72, 0.48));
    p.drawPath(shackle);
    p.drawRoundedRect(wgBox(sq, 0.16, 0.46, 0.68, 0.48), sq.width() * 0.08, sq.width() * 0.08);
}

// x is the middle of the figure as a fraction of the width. The scale changes the head and the
// body's width, but not the head's centre or the body's top and height, so two figures side by
// side share one base line.
void wgPerson(QPainter& p, const QRectF& sq, const QColor& c, double x, double scale)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(wgAt(sq, x, 0.3), sq.width() * 0.16 * scale, sq.width() * 0.16 * scale);
    QPainterPath body;
    const double w = 0.5 * scale;
    body.addRoundedRect(wgBox(sq, x - w / 2, 0.52, w, 0.38), sq.width() * 0.18 * scale,
                        sq.width() * 0.18 * scale);
    p.drawPath(body);
}

void wgRadiowaves(QPainter& p, const QRectF& sq, const QColor& c, bool antenna)
{
    p.setPen(wgStroke(c, sq, 0.08));
    p.setBrush(Qt::NoBrush);
    for (int i = 1; i <= 2; ++i) {
        // The radii are 0.32 and 0.48 of the square around (0.5, 0.42). Each circle shows only its
        // left and right quarters, leaving the space above and below the dot open, where the mast
        // goes.
        const double r = 0.16 + 0.16 * i;
        const QRectF arc(wgAt(sq, 0.5 - r, 0.42 - r), QSizeF(2 * r * sq.width(), 2 * r * sq.height()));
        p.drawArc(arc, 135 * 16, 90 * 16);
        p.drawArc(arc, -45 * 16, 90 * 16);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(wgAt(sq, 0.5, 0.42), sq.width() * 0.1, sq.width() * 0.1);
    if (antenna) {
        p.setPen(wgStroke(c, sq, 0.09));
        p.drawLine(wgAt(sq, 0.5, 0.5), wgAt(sq, 0.5, 0.95));
    }
}

// The sign picks what is in the lens: 0 leaves it empty, a positive value draws a plus, a negative
// one a minus. The plus is the minus bar with an upright added; both are centred on the lens at
// (0.36, 0.36).
void wgMagnifier(QPainter& p, const QRectF& sq, const QColor& c, int sign)
{
    p.setPen(wgStroke(c, sq, 0.1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(wgBox(sq, 0.08, 0.08, 0.56, 0.56));
    p.drawLine(wgAt(sq, 0.58, 0.58), wgAt(sq, 0.9, 0.9));
    if (sign == 0)
        return;
    p.setPen(wgStroke(c, sq, 0.09));
    p.drawLine(wgAt(sq, 0.22, 0.36), wgAt(sq, 0.5, 0.36));
    if (sign > 0)
        p.drawLine(wgAt(sq, 0.36, 0.22), wgAt(sq, 0.36, 0.5));
}

/// A tube with a round bulb, filled to the middle.
void wgThermometer(QPainter& p, const QRectF& sq, const QColor& c)
{
    const double w = sq.width();
    QPainterPath glass;
    // Tube and bulb overlap between 0.55 and 0.68 of the height. With the winding rule the overlap
    // counts as inside, and simplified() below merges the two, so no inner edges are stroked
    // across the neck.
    glass.setFillRule(Qt::WindingFill);
    glass.addRoundedRect(wgBox(sq, 0.38, 0.04, 0.24, 0.64), 0.12 * w, 0.12 * w);
    glass.addEllipse(wgAt(sq, 0.5, 0.75), 0.2 * w, 0.2 * w);
    p.setPen(wgStroke(c, sq, 0.07));
    p.setBrush(Qt::NoBrush);
    p.drawPath(glass.simplified());
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(wgAt(sq, 0.5, 0.75), 0.11 * w, 0.11 * w);
    // The column runs from 0.36 to 0.76, ending inside the inner disc, which starts at 0.64, so
    // the two fills join up.
    p.drawRoundedRect(wgBox(sq, 0.46, 0.36, 0.08, 0.4), 0.04 * w, 0.04 * w);
    p.setPen(wgStroke(c, sq, 0.05));
    for (const double y : {0.2, 0.32, 0.44})
        p.drawLine(wgAt(sq, 0.66, y), wgAt(sq, 0.76, y));
}

// Draws one symbol and returns true, or returns false without drawing if no branch matches. A new
// branch must set both pen and brush, as it inherits whatever wgOutline() left behind.
bool wgSolid(QPainter& p, const QString& name, const QRectF& sq, const QColor& c)
{
    const double w = sq.width();
    if (name == u"lock") {
        wgLock(p, sq, c);
    } else if (name == u"arrow.down.circle.fill") {
        // A solid disc with the arrow cut out, so it reads on any background.
        QPainterPath disc;
        disc.addEllipse(wgBox(sq, 0.06, 0.06, 0.88, 0.88));
        QPainterPath arrow;
        // Shaft and head overlap from 0.52 to 0.58. Merging them with simplified() before the
        // subtraction keeps that strip part of the cutout; under the default odd-even rule it
        // would count as outside the arrow.
        arrow.addRect(wgBox(sq, 0.44, 0.24, 0.12, 0.34));
        QPolygonF head;
        head << wgAt(sq, 0.28, 0.52) << wgAt(sq, 0.72, 0.52) << wgAt(sq, 0.5, 0.78);
        arrow.addPolygon(head);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawPath(disc.subtracted(arrow.simplified()));
    } else if (name == u"person.2.fill") {
        QColor back = c;
        // The rear figure is smaller, at 60 percent of the colour's own opacity, and is drawn
        // first so that the front one covers it where their bodies overlap, from 0.46 to 0.63 of
        // the width.
        back.setAlphaF(c.alphaF() * 0.6f);
        wgPerson(p, sq, back, 0.66, 0.8);
        wgPerson(p, sq, c, 0.38, 1.0);
    } else if (name == u"person.fill.questionmark") {
        wgPerson(p, sq, c, 0.38, 1.0);
        // wgPerson() leaves the painter without a pen, and text is drawn with the pen, so it has
        // to be set again here.
        p.setPen(c);
        QFont f = p.font();
        f.setPixelSize(std::max(1, int(w * 0.6)));
        f.setBold(true);
        p.setFont(f);
        p.drawText(wgBox(sq, 0.62, 0.05, 0.38, 0.7), Qt::AlignCenter, QStringLiteral("?"));
    } else if (name == u"exclamationmark.octagon.fill") {
        QPolygonF oct;
        for (int i = 0; i < 8; ++i) {
            // Starting at 22.5 degrees instead of 0 puts flat edges at the top, bottom and sides.
            // Corners at 67.5 and 112.5 degrees, for example, have the same sine and so the same
            // height.
            const double a = (22.5 + 45 * i) * M_PI / 180;
            oct << wgAt(sq, 0.5 + 0.46 * std::cos(a), 0.5 + 0.46 * std::sin(a));
        }
        QPainterPath shape;
        shape.addPolygon(oct);
        QPainterPath mark;
        // The exclamation mark is cut out of the octagon, so the background shows through it.
        mark.addRoundedRect(wgBox(sq, 0.445, 0.22, 0.11, 0.36), w * 0.05, w * 0.05);
        mark.addEllipse(wgAt(sq, 0.5, 0.73), w * 0.065, w * 0.065);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawPath(shape.subtracted(mark));
    } else if (name == u"magnifyingglass") {
        wgMagnifier(p, sq, c, 0);
    } else if (name == u"plus.magnifyingglass" || name == u"minus.magnifyingglass") {
        wgMagnifier(p, sq, c, name == u"plus.magnifyingglass" ? 1 : -1);
    } else if (name == u"antenna.radiowaves.left.and.right") {
        wgRadiowaves(p, sq, c, true);
    } else if (name == u"dot.radiowaves.left.and.right") {
        // wgRadiowaves() centres the dot at 0.42 of the height to leave room for the mast. Without
        // a mast, moving the square down by 0.08 brings the dot to 0.5.
        wgRadiowaves(p, sq.translated(0, w * 0.08), c, false);
    } else if (name == u"dot.radiowaves.right") {
        // The dot at the left edge, its waves going right only.
        p.setPen(wgStroke(c, sq, 0.08));
        p.setBrush(Qt::NoBrush);
        for (int i = 1; i <= 2; ++i) {
            // The radii are 0.42 and 0.64 around x = 0.18, so the outer wave ends at 0.82. The
            // circles' boxes reach past the left edge, but only their right-hand quarters are
            // drawn.
            const double r = 0.2 + 0.22 * i;
            const QRectF arc(wgAt(sq, 0.18 - r, 0.5 - r), QSizeF(2 * r * w, 2 * r * sq.height()));
            p.drawArc(arc, -45 * 16, 90 * 16);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(wgAt(sq, 0.18, 0.5), w * 0.11, w * 0.11);
    } else if (name == u"server.rack") {
        p.setPen(wgStroke(c, sq, 0.07));
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < 3; ++i) {
            // The units start at 0.12, 0.39 and 0.66 and are 0.22 high, which leaves 0.05 between
            // them. The dot at 0.23 + 0.27 * i sits at mid-height of its unit, 0.11 below its top.
            p.drawRoundedRect(wgBox(sq, 0.1, 0.12 + 0.27 * i, 0.8, 0.22), w * 0.04, w * 0.04);
            p.drawPoint(wgAt(sq, 0.24, 0.23 + 0.27 * i));
        }
    } else if (name == u"key.fill") {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        QPainterPath ring;
        ring.addEllipse(wgBox(sq, 0.06, 0.3, 0.4, 0.4));
        QPainterPath hole;
        hole.addEllipse(wgAt(sq, 0.22, 0.5), w * 0.07, w * 0.07);
        p.drawPath(ring.subtracted(hole));
        // The shaft starts at 0.42, inside the ring that ends at 0.46, and the two teeth start at
        // 0.5, inside the shaft, so the parts join without seams.
        p.drawRect(wgBox(sq, 0.42, 0.45, 0.5, 0.1));
        p.drawRect(wgBox(sq, 0.74, 0.5, 0.08, 0.18));
        p.drawRect(wgBox(sq, 0.86, 0.5, 0.06, 0.14));
    } else if (name == u"key.horizontal.fill") {
        // The shared key: a round bow with a notch and a long, toothed shaft.
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        QPainterPath bow;
        bow.addEllipse(wgBox(sq, 0.04, 0.28, 0.44, 0.44));
        QPainterPath notch;
        notch.addEllipse(wgAt(sq, 0.17, 0.5), w * 0.06, w * 0.06);
        p.drawPath(bow.subtracted(notch));
        // The shaft ends at 0.44 + 0.12 = 0.56 of the height, exactly where the three teeth below
        // begin; move them together. The middle tooth is shorter than the outer two.
        p.drawRect(wgBox(sq, 0.44, 0.44, 0.52, 0.12));
        for (int i = 0; i < 3; ++i)
            p.drawRect(wgBox(sq, 0.6 + 0.12 * i, 0.56, 0.07, i == 1 ? 0.1 : 0.16));
    } else if (name == u"hand.raised.fill") {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        // The fingers start 0.15 apart and are 0.12 wide, so the last ends at 0.67 + 0.12 = 0.79,
        // level with the palm's right edge. The two outer ones sit 0.08 lower, and all four reach
        // into the palm at 0.42.
        for (int i = 0; i < 4; ++i)
            p.drawRoundedRect(wgBox(sq, 0.22 + 0.15 * i, 0.08 + (i == 0 || i == 3 ? 0.08 : 0), 0.12, 0.5),
                              w * 0.06, w * 0.06);
        p.drawRoundedRect(wgBox(sq, 0.22, 0.42, 0.57, 0.5), w * 0.16, w * 0.16);
        p.save();
        // The thumb is drawn around its joint: after the move and the turn, most of its length
        // lies above the new origin and leans left. The save and restore around it keep the
        // rotation from affecting later drawing.
        p.translate(wgAt(sq, 0.2, 0.62));
        p.rotate(-35);
        p.drawRoundedRect(QRectF(-w * 0.06, -w * 0.25, w * 0.12, w * 0.3), w * 0.06, w * 0.06);
        p.restore();
    } else if (name == u"folder") {
        p.setPen(wgStroke(c, sq, 0.08));
        p.setBrush(Qt::NoBrush);
        QPainterPath f;
        // Starts at the lower left and runs clockwise; the slope from 0.38 to 0.46 forms the tab,
        // and closing the path draws the bottom edge.
        f.moveTo(wgAt(sq, 0.06, 0.82));
        f.lineTo(wgAt(sq, 0.06, 0.2));
        f.lineTo(wgAt(sq, 0.38, 0.2));
        f.lineTo(wgAt(sq, 0.46, 0.3));
        f.lineTo(wgAt(sq, 0.94, 0.3));
        f.lineTo(wgAt(sq, 0.94, 0.82));
        f.closeSubpath();
        p.drawPath(f);
    } else if (name == u"icloud.slash" || name == u"arrow.triangle.2.circlepath.icloud") {
        p.setPen(wgStroke(c, sq, 0.08));
        p.setBrush(Qt::NoBrush);
        // One outline: the puffs and a flat base merged (winding, so overlaps do
        // not cancel).
        QPainterPath cloud;
        cloud.setFillRule(Qt::WindingFill);
        cloud.addRoundedRect(wgBox(sq, 0.08, 0.5, 0.84, 0.28), w * 0.14, w * 0.14);
        cloud.addEllipse(wgBox(sq, 0.14, 0.38, 0.32, 0.32));
        cloud.addEllipse(wgBox(sq, 0.3, 0.2, 0.44, 0.44));
        cloud.addEllipse(wgBox(sq, 0.56, 0.4, 0.3, 0.3));
        // simplified() drops the edges inside the merged shape; otherwise the stroke would show
        // every puff as a full circle.
        p.drawPath(cloud.simplified());
        if (name == u"icloud.slash")
            p.drawLine(wgAt(sq, 0.1, 0.1), wgAt(sq, 0.9, 0.9));
        else // the circling arrows inside the cloud
            FrequencyGlyphs::paint(p, QStringLiteral("arrow.triangle.2.circlepath"),
                                   wgBox(sq, 0.32, 0.34, 0.38, 0.38), c);
    } else if (name == u"thermometer.medium") {
        wgThermometer(p, sq, c);
    } else {
        return false;
    }
    return true;
}

} // namespace

namespace WindowGlyphs {

// A hand-written list that paint() does not consult. A symbol added to wgOutlines() or wgSolid()
// has to be added here as well, or it is drawn but not listed. The list is built once, on the
// first call.
QStringList names()
{
    static const QStringList list{
        QStringLiteral("house"),
        QStringLiteral("square.grid.2x2"),
        QStringLiteral("rectangle.grid.3x2"),
        QStringLiteral("square.grid.3x3"),
        QStringLiteral("square.grid.2x2.fill"),
        QStringLiteral("square.grid.3x3.fill"),
        QStringLiteral("square.grid.4x3.fill"),
        QStringLiteral("diamond.fill"),
        QStringLiteral("square.grid.3x3.topleft.filled"),
        QStringLiteral("wave.3.right"),
        QStringLiteral("waveform.path"),
        QStringLiteral("waveform.badge.mic"),
        QStringLiteral("chart.bar.fill"),
        QStringLiteral("link"),
        QStringLiteral("link.circle"),
        QStringLiteral("link.circle.fill"),
        QStringLiteral("link.badge.plus"),
        QStringLiteral("tray"),
        QStringLiteral("circle"),
        QStringLiteral("clock"),
        QStringLiteral("arrow.down.circle"),
        QStringLiteral("arrow.down.circle.fill"),
        QStringLiteral("questionmark.circle"),
        QStringLiteral("info.circle"),
        QStringLiteral("battery.100.bolt"),
        QStringLiteral("battery.100percent.bolt"),
        QStringLiteral("battery.75percent"),
        QStringLiteral("gearshape"),
        QStringLiteral("terminal"),
        QStringLiteral("book"),
        QStringLiteral("mic.and.signal.meter"),
        QStringLiteral("mic.badge.xmark"),
        QStringLiteral("mic.circle"),
        QStringLiteral("earbuds"),
        QStringLiteral("bubble.left.and.exclamationmark.bubble.right"),
        QStringLiteral("shippingbox.fill"),
        QStringLiteral("sidebar.left"),
        QStringLiteral("sidebar.right"),
        QStringLiteral("moon"),
        QStringLiteral("hand.tap"),
        QStringLiteral("lock"),
        QStringLiteral("person.2.fill"),
        QStringLiteral("person.fill.questionmark"),
        QStringLiteral("exclamationmark.octagon.fill"),
        QStringLiteral("magnifyingglass"),
        QStringLiteral("plus.magnifyingglass"),
        QStringLiteral("minus.magnifyingglass"),
        QStringLiteral("antenna.radiowaves.left.and.right"),
        QStringLiteral("dot.radiowaves.left.and.right"),
        QStringLiteral("dot.radiowaves.right"),
        QStringLiteral("server.rack"),
        QStringLiteral("key.fill"),
        QStringLiteral("key.horizontal.fill"),
        QStringLiteral("hand.raised.fill"),
        QStringLiteral("folder"),
        QStringLiteral("icloud.slash"),
        QStringLiteral("arrow.triangle.2.circlepath.icloud"),
        QStringLiteral("thermometer.medium"),
    };
    return list;
}

// The second group is tried only if the first does not know the name, so a name entered in both
// would be drawn by wgOutline(). False means nothing was drawn, though the pen and brush have
// changed.
bool paint(QPainter& p, const QString& name, const QRectF& sq, const QColor& c)
{
    return wgOutline(p, name, sq, c) || wgSolid(p, name, sq, c);
}

} // namespace WindowGlyphs
