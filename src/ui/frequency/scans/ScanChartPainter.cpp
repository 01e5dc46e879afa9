/*
 * Draws the spectrum chart from a ScanChartInput and a ScanChartLook, one layer per call of paint.
 * Each call builds a Canvas that ties painter, input, look and geometry together, and the small
 * drawing functions take their places from it. Within a layer the order of calls decides what lies
 * on top, and clips decide what may leave the plot. The traces' legend needs a first pass:
 * takenTexts draws all layers without it and collects the texts, and the sweep layer then looks
 * for a free place among them. paintAll does both passes, while a caller of paint hands the texts
 * in.
 */
#include "ui/frequency/scans/ScanChartPainter.h"

#include "foundation/data/JSONValue.h"
#include "foundation/settings/AppLanguage.h"
#include "ui/kit/charts/KitRaster.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/UIScale.h"

#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using Geometry = ScanChartGeometry;

/// Far outside any canvas: coordinates beyond it are held there, so a
/// reversed or hostile range never hands the raster engine huge numbers.
constexpr double kFar = 1e6;

double held(double v)
{
    // NaN is caught first because clamp's comparisons cannot place it; it goes to the far left,
    // outside any canvas.
    return std::isnan(v) ? -kFar : std::clamp(v, -kFar, kFar);
}

QColor alpha(QColor c, double a)
{
    c.setAlphaF(float(std::clamp(a, 0.0, 1.0)));
    return c;
}

QColor pink()
{
    return QColor(255, 45, 85);
}

/// A rectangle from x1 to x2 over the given rows, at least `least` wide.
QRectF span(double x1, double x2, double top, double height, double least = 0)
{
    // A reversed range turns its rectangles over; they still cover x1…x2.
    const double a = std::min(held(x1), held(x2));
    // The minimum width grows to the right from the left edge. x1 = 200 and x2 = 100 give a
    // rectangle from 100 that is 100 wide.
    const double w = std::max(least, std::abs(held(x2) - held(x1)));
    return {a, top, w, height};
}

/// A whole number of a label: the truncated value.
QString whole(double v)
{
    if (!std::isfinite(v))
        return QStringLiteral("?");
    // The clamp keeps the value within what qint64 can hold, as casting a larger double is
    // undefined. -95.7 becomes "-95".
    return QString::number(qint64(std::trunc(std::clamp(v, -9e15, 9e15))));
}

/// `decimals` places; a comma for the point in Estonian.
QString fixed(double v, int decimals)
{
    // 606.5 with 3 places is "606.500", or "606,500" in Estonian.
    QString s = QString::number(v, 'f', decimals);
    if (AppLanguage::current() == AppLanguage::et)
        s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

/// Text centred on a point (lines centred under each other).
void centred(QPainter& p, const QPointF& at, const QString& text)
{
    // The box is far larger than a label, so its size does not shift or break the text. centredBox
    // measures with the same box; change both together, or notes will avoid the wrong places.
    p.drawText(QRectF(held(at.x()) - 1000, at.y() - 50, 2000, 100), Qt::AlignCenter, text);
}

/// A band label: level when the box holds it, else turned a quarter clockwise
/// (reading downwards) from `turnedAt`.
void fittedLabel(QPainter& p, const QRectF& box, double y, const QPointF& turnedAt, const QString& text,
                 double scale)
{
    const QFontMetricsF fm(p.font());
    const double w = fm.horizontalAdvance(text);
    // Two points must stay free on each side for the label to lie level.
    if (box.width() >= w + 4 * scale) {
        centred(p, QPointF(box.center().x(), y), text);
        return;
    }
    p.save();
    // The origin moves to the anchor before the turn, so the text starts there and runs down from
    // it.
    p.translate(held(turnedAt.x()), turnedAt.y());
    p.rotate(90);
    // Puts the middle of the letters on the anchor's x: ascent 10 and descent 2 set the baseline
    // at 4, so the text reaches 6 to either side.
    p.drawText(QPointF(0, fm.ascent() / 2 - fm.descent() / 2), text);
    p.restore();
}

void hatchIn(QPainter& p, const QRectF& r, const QPen& pen, double spacing)
{
    p.save();
    // Intersecting keeps the plot clip already in force; replacing it would let the hatch run over
    // the axis labels. The restore below brings back both clip and pen.
    p.setClipRect(r, Qt::IntersectClip);
    p.setPen(pen);
    const QList<QLineF> lines = Geometry::hatch(r, spacing);
    p.drawLines(lines.constData(), int(lines.size()));
    p.restore();
}

// What the drawing functions share during one call of paint. It holds references to the painter,
// input and look, so it must not outlive that call.
struct Canvas
{
    QPainter& p;
    const ScanChartInput& in;
    const ScanChartLook& look;
    Geometry g;
    double s; ///< points to pixels

    [[nodiscard]] double x(double mhz) const { return g.x(mhz); }
    [[nodiscard]] double top() const { return g.top(); }
    [[nodiscard]] double height() const { return g.plotHeight(); }
    [[nodiscard]] double bottom() const { return g.bottom(); }
    // Both tests are strict: a range of 470 to 480 on a chart that starts at 480 only touches the
    // edge and is not visible.
    [[nodiscard]] bool visible(double lo, double hi) const { return hi > in.minMHz && lo < in.maxMHz; }
    /// The visible part of lo…hi over the whole plot height, at least `least` points wide.
    [[nodiscard]] QRectF area(double lo, double hi, double least) const
    {
        // The range is cut in MHz before it is turned into pixels, so a label centred on the
        // result stays within the visible part.
        return span(x(std::max(lo, in.minMHz)), x(std::min(hi, in.maxMHz)), top(), height(), least * s);
    }
};

// ---- background ---------------------------------------------------------------------------------------

void levelGrid(Canvas& c)
{
    c.p.setFont(c.look.caption2);
    for (const double d : c.g.gridLevels()) {
        const double y = c.g.y(d);
        KitRaster::fillRect(c.p, QRectF(c.g.left(), y, c.g.plotWidth(), 0.5 * c.s),
                            alpha(c.look.secondary, 0.2));
        c.p.setPen(c.look.secondary);
        centred(c.p, QPointF(28 * c.s, y), whole(d) + QStringLiteral(" dBm"));
    }
}

void tvRaster(Canvas& c, const QList<TVChannel>& channels)
{
    // A number stands in its channel with 1.5 points to spare on each side,
    // in the larger font in channels over 26 points wide. When not even the
    // smaller fits a channel, only the even (shaded) channels are numbered,
    // each reaching into the unnumbered halves beside it.
    const QFontMetricsF large(c.look.number);
    const QFontMetricsF small(c.look.smallNumber);
    const double spare = 3 * c.s;
    const auto fits = [spare](const QFontMetricsF& fm, const QString& text, double room) {
        return fm.horizontalAdvance(text) + spare <= room;
    };
    double widest = 0;
    for (const TVChannel& tv : channels)
        widest = std::max(widest, std::abs(c.x(tv.endMHz) - c.x(tv.startMHz)));
    // Decided once for the whole chart from the widest uncut channel, so a channel cut by the
    // range's end cannot switch the numbering. "88" stands for any number of two digits.
    const bool everyOther = !fits(small, QStringLiteral("88"), widest);
    for (const TVChannel& tv : channels) {
        const double left = c.x(std::max(tv.startMHz, c.in.minMHz));
        const double right = c.x(std::min(tv.endMHz, c.in.maxMHz));
        // The same even channels that are shaded keep their numbers when there is not room for
        // all.
        if (tv.number % 2 == 0)
            KitRaster::fillRect(c.p, span(left, right, c.top(), c.height()), alpha(c.look.secondary, 0.07));
        KitRaster::fillRect(c.p, QRectF(held(c.x(tv.startMHz)), c.top(), 0.5 * c.s, c.height()),
                            alpha(c.look.secondary, 0.2));
        if (everyOther && tv.number % 2 != 0)
            continue;
        const QString text = QString::number(tv.number);
        // A channel cut by the range's end keeps its number within what is shown of it.
        const double shown = std::abs(right - left);
        // Half a pixel of tolerance lets rounding pass. A cut channel counts as not full and gets
        // no extra room, because at the range's end it has no neighbour half to reach into.
        const bool full = shown >= std::abs(c.x(tv.endMHz) - c.x(tv.startMHz)) - 0.5;
        // Example at scale 1: channels 12 wide and "88" 10 wide need 13, so only even ones are
        // numbered. Their room is 24, which holds the small font but is not over 26, so the large
        // one is not used.
        const double room = shown * (everyOther && full ? 2 : 1);
        // This also drops the number of a channel of which only a sliver is shown.
        if (!fits(small, text, room))
            continue;
        c.p.setFont(room > 26 * c.s && fits(large, text, room) ? c.look.number : c.look.smallNumber);
        c.p.setPen(c.look.secondary);
        centred(c.p, QPointF((left + right) / 2, 18 * c.s), text);
    }
}

void frequencyLabels(Canvas& c, const QList<TVChannel>& channels)
{
    c.p.setFont(c.look.caption2);
    const double y = c.g.height - 12 * c.s;
    for (const Geometry::FrequencyLabel& label : c.g.frequencyLabels(channels)) {
        const double x = c.x(label.mhz);
        if (label.line)
            KitRaster::fillRect(c.p, QRectF(held(x), c.top(), 0.5 * c.s, c.height()),
                                alpha(c.look.secondary, 0.1));
        c.p.setPen(c.look.secondary);
        centred(c.p, QPointF(x, y), whole(label.mhz));
    }
}

void licenceZones(Canvas& c)
{
    const QColor green = KitColors::green();
    // The lowest 46 points of the plot are the label strip. The pale tint above stops where the
    // strip begins, so the two greens do not add up.
    const double boxTop = c.bottom() - 46 * c.s;
    for (const Geometry::ZonePlace& z : Geometry::zonePlaces(c.in.zones, c.in.minMHz, c.in.maxMHz)) {
        c.p.setFont(c.look.caption2);
        // A gap before this zone gets its own text, drawn in the strip between the zones.
        if (z.gapMHz) {
            const QRectF gap = span(c.x(z.gapMHz->first), c.x(z.gapMHz->second), boxTop, 46 * c.s);
            c.p.setPen(c.look.secondary);
            c.p.drawText(gap, Qt::AlignCenter,
                         whole(z.gapMHz->first) + QStringLiteral(" … ") + whole(z.gapMHz->second) +
                             L(" MHz\npole lubatud", " MHz\nnot allowed"));
        }
        const double a = c.x(z.visibleStartMHz);
        const double b = c.x(z.visibleEndMHz);
        // On a plot lower than the strip the height would be negative; it is held at 0.
        KitRaster::fillRect(c.p, span(a, b, c.top(), std::max(0.0, c.height() - 46 * c.s)),
                            alpha(green, 0.045));
        QPen dashed(alpha(green, 0.35), 1 * c.s);
        dashed.setDashPattern({3, 3});
        c.p.setPen(dashed);
        // The geometry says which borders get a line, so an end of the zone that is not marked
        // there stays without one.
        for (const auto& [on, mhz] :
             {std::pair{z.startLine, z.zone.startMHz}, std::pair{z.endLine, z.zone.endMHz}}) {
            if (on)
                c.p.drawLine(QPointF(c.x(mhz), c.top()), QPointF(c.x(mhz), c.bottom()));
        }
        const QRectF box = span(a, b, boxTop, 46 * c.s);
        KitRaster::fillRect(c.p, box, alpha(green, 0.18));
        c.p.setPen(c.look.text);
        const QString label = whole(z.zone.startMHz) + QStringLiteral(" … ") + whole(z.zone.endMHz) +
                              L(" MHz\nmax ribalaius ", " MHz\nmax bandwidth ") +
                              JSONValue::format(z.zone.bandwidthMHz) + QStringLiteral(" MHz · ") +
                              z.zone.power;
        centred(c.p, box.center(), label);
    }
}

void ranges(Canvas& c)
{
    const QColor red = KitColors::red();
    for (const auto& [lo, hi] : c.in.excluded) {
        if (!c.visible(lo, hi))
            continue;
        // At least 1.5 points wide, so that a very narrow range does not vanish when a wide span
        // is shown.
        const QRectF r = c.area(lo, hi, 1.5);
        KitRaster::fillRect(c.p, r, alpha(red, 0.08));
        KitRaster::fillRect(c.p, QRectF(r.left(), c.top(), r.width(), 5 * c.s), alpha(red, 0.55));
    }
    // Drawn after the excluded ranges: where both cover the same frequencies, the green strip lies
    // over the red one.
    for (const auto& [lo, hi] : c.in.ownSignals) {
        if (c.visible(lo, hi)) {
            const QRectF r = c.area(lo, hi, 1.5);
            KitRaster::fillRect(c.p, QRectF(r.left(), c.top(), r.width(), 5 * c.s),
                                alpha(KitColors::green(), 0.7));
        }
    }
    for (const MHzRange& f : c.in.forbiddenBands) {
        if (!c.visible(f.lowMHz, f.highMHz))
            continue;
        const QRectF r = c.area(f.lowMHz, f.highMHz, 1);
        KitRaster::fillRect(c.p, r, alpha(c.look.secondary, 0.1));
        hatchIn(c.p, r, QPen(alpha(c.look.secondary, 0.28), 1 * c.s), 6 * c.s);
    }
    // The licence mark is the plot's top edge: lower it would run through the TV channel numbers.
    for (const MHzRange& f : c.in.licenceBands) {
        if (c.visible(f.lowMHz, f.highMHz)) {
            const QRectF r = c.area(f.lowMHz, f.highMHz, 1);
            KitRaster::fillRect(c.p, QRectF(r.left(), c.top(), r.width(), 3 * c.s),
                                alpha(KitColors::yellow(), 0.75));
        }
    }
    const QColor orange = KitColors::orange();
    // Last of the ranges, so that its outline and label lie above the tints and hatches of the
    // others.
    for (const ScanLabeledRange& m : c.in.manualExcluded) {
        if (!c.visible(m.lowMHz, m.highMHz))
            continue;
        const QRectF r = c.area(m.lowMHz, m.highMHz, 1.5);
        KitRaster::fillRect(c.p, r, alpha(orange, 0.1));
        hatchIn(c.p, r, QPen(alpha(orange, 0.35), 1 * c.s), 6 * c.s);
        QPen outline(alpha(orange, 0.8), 1 * c.s);
        outline.setDashPattern({4, 3});
        c.p.setPen(outline);
        c.p.setBrush(Qt::NoBrush);
        c.p.drawRect(r);
        c.p.setFont(c.look.caption2Bold);
        c.p.setPen(orange);
        fittedLabel(c.p, r, 24 * c.s, QPointF(r.center().x(), 18 * c.s), QStringLiteral("⛔ ") + m.label, c.s);
    }
}

void otherBands(Canvas& c)
{
    for (const ScanOverlayBand& band : c.in.otherBands) {
        const double half = band.band.bandwidthMHz / 2;
        const double centre = band.band.centerMHz;
        // Written as a negation so that a NaN centre or width, which fails every comparison, skips
        // the band.
        if (!(c.in.minMHz < centre + half && c.in.maxMHz > centre - half))
            continue;
        const bool off = band.band.offline;
        // Uses the whole band, not just its visible part: outline and label keep their true place,
        // and the plot clip cuts what lies outside.
        const QRectF r = span(c.x(centre - half), c.x(centre + half), c.top(), c.height(), 1);
        KitRaster::fillRect(c.p, r, alpha(band.color, off ? 0.06 : 0.12));
        hatchIn(c.p, r, QPen(alpha(band.color, off ? 0.3 : 0.45), 1 * c.s), 6 * c.s);
        QPen outline(alpha(band.color, 0.85), 1 * c.s);
        if (off)
            outline.setDashPattern({5, 3});
        c.p.setPen(outline);
        c.p.setBrush(Qt::NoBrush);
        c.p.drawRect(r);
        c.p.setFont(c.look.caption2Bold);
        c.p.setPen(band.color);
        // Four label rows 14 points apart keep neighbouring bands' names from running into each
        // other. Row 5 takes 5 % 4 = 1, so its label is 44 points below the top; rows 1 and 5
        // share a height.
        const double y = c.top() + (30 + (band.row % 4) * 14) * c.s;
        fittedLabel(c.p, r, y, QPointF(r.center().x(), y - 6 * c.s), band.band.label(), c.s);
    }
}

// ---- marks --------------------------------------------------------------------------------------------

void carriers(Canvas& c)
{
    c.p.setFont(c.look.carrier);
    const QFontMetricsF fm(c.look.carrier);
    for (const ScanCarrierMarker& m : c.in.carriers) {
        // The negated form leaves out a NaN frequency as well.
        if (!(m.mhz >= c.in.minMHz && m.mhz <= c.in.maxMHz))
            continue;
        const double x = c.x(m.mhz);
        if (m.dashed) {
            QPen pen(alpha(m.color, 0.95), 1.5 * c.s);
            // Dash lengths count in pen widths. Dividing by 1.5 gives dashes of 5 points and gaps
            // of 4 with this 1.5-point pen.
            pen.setDashPattern({5 / 1.5, 4 / 1.5});
            c.p.setPen(pen);
            c.p.drawLine(QPointF(x, c.top()), QPointF(x, c.bottom()));
        } else {
            KitRaster::fillRect(c.p, QRectF(x - 0.5 * c.s, c.top(), 1 * c.s, c.height()),
                                alpha(m.color, 0.9));
        }
        // isCarrierLabel recognises the drawn text by building the same string. A label put
        // together differently here would no longer count as a carrier's when the legend looks for
        // room.
        const QString label = ScanChartPainter::carrierLabel(m);
        c.p.save();
        // Starts 6 points right of the line and 50 above the bottom; the turn by -90 degrees then
        // makes it read upwards.
        c.p.translate(x + 6 * c.s, c.bottom() - 50 * c.s);
        c.p.rotate(-90);
        c.p.setPen(m.color);
        c.p.drawText(QPointF(0, fm.ascent() / 2 - fm.descent() / 2), label);
        c.p.restore();
    }
}

void products(Canvas& c)
{
    // One tick per pixel column and order: a plan with thousands of products
    // costs as much as the plot is wide.
    const int columns = std::max(1, int(std::ceil(c.g.plotWidth())));
    std::vector<quint8> orders(size_t(columns), 0); // bit 1: below the fourth order, bit 2: above
    for (const IMDProduct& product : c.in.imdProducts) {
        const double mhz = double(product.kHz) / 1000.0;
        if (!(mhz >= c.in.minMHz && mhz <= c.in.maxMHz))
            continue;
        // A product exactly at the top of the range comes out one column too far and is held in
        // the last one.
        const int column = std::clamp(int(c.x(mhz) - c.g.left()), 0, columns - 1);
        // Order 3 sets 1 and order 5 sets 2; the fourth order itself goes with the higher ones.
        orders[size_t(column)] |= product.order < 4 ? 1 : 2;
    }
    for (int column = 0; column < columns; ++column) {
        const quint8 o = orders[size_t(column)];
        if (!o)
            continue;
        // Where both kinds share a column only the tall, stronger tick is drawn; the short one
        // would be hidden behind it.
        const bool low = o & 1;
        const double h = (low ? 12 : 7) * c.s;
        // The tick is centred on the middle of its pixel column, whatever the scale makes of its
        // width.
        KitRaster::fillRect(c.p, QRectF(c.g.left() + column + 0.5 - 0.75 * c.s, c.bottom() - h, 1.5 * c.s, h),
                            alpha(pink(), low ? 0.9 : 0.55));
    }
}

void threshold(Canvas& c)
{
    if (!c.in.thresholdDBm)
        return;
    const double t = *c.in.thresholdDBm;
    // A threshold on or beyond the edge of the level scale has no line, and NaN fails the test
    // too.
    if (!(t > Geometry::kBottomDBm && t < c.g.topDBm))
        return;
    const QColor red = KitColors::red();
    const double y = c.g.y(t);
    QPen pen(alpha(red, 0.8), 1 * c.s);
    pen.setDashPattern({6, 4});
    c.p.setPen(pen);
    c.p.drawLine(QPointF(c.g.left(), y), QPointF(c.g.left() + c.g.plotWidth(), y));
    c.p.setFont(c.look.caption2Bold);
    c.p.setPen(red);
    const QString label = L("lävend ", "threshold ") + whole(t) + QStringLiteral(" dBm");
    const double right = c.g.left() + c.g.plotWidth() - 6 * c.s;
    // The box ends 6 points before the plot's right edge and is centred 8 points above the line,
    // so the text grows to the left and does not sit on the line.
    c.p.drawText(QRectF(right - 1000, y - 8 * c.s - 50, 1000, 100), Qt::AlignRight | Qt::AlignVCenter, label);
}

void violation(Canvas& c, double lo, double hi)
{
    const QColor red = KitColors::red();
    c.p.setPen(QPen(alpha(red, 0.85), 1.5 * c.s));
    c.p.setBrush(Qt::NoBrush);
    c.p.drawRect(span(c.x(lo), c.x(hi), c.top(), c.height()));
    // The outline goes round the whole channel, but only the parts no licence zone covers are
    // filled and hatched, which shows where the breach lies.
    for (const auto& [a, b] : Geometry::outsideZones(lo, hi, c.in.zones)) {
        const QRectF r = span(c.x(a), c.x(b), c.top(), c.height(), 1);
        KitRaster::fillRect(c.p, r, alpha(red, 0.22));
        hatchIn(c.p, r, QPen(alpha(red, 0.45), 1 * c.s), 6 * c.s);
    }
}

/// The "— RMS" / "— Peak" legend's block in the plot's top left corner.
QRectF sweepLegendBox(const Canvas& c)
{
    const QFontMetricsF fm(c.look.caption);
    const double w = std::max(fm.horizontalAdvance(QStringLiteral("— RMS")),
                              fm.horizontalAdvance(QStringLiteral("— Peak")));
    // Follows from the two rows legendTimeAxes draws, centred on x 96 at 46 and 62 points: 16
    // points between them plus one line of text. Moving the rows there means changing this box.
    return {96 * c.s - w / 2, 46 * c.s - fm.height() / 2, w, 16 * c.s + fm.height()};
}

/// One of the station's channels as the layer draws it.
struct ChannelMark
{
    const RFChannel* channel = nullptr;
    double mhz = 0;
    double lo = 0;
    double hi = 0;
    double y0 = 0; ///< its label row
    QString label;
};

// Works out the places once, so the pass that reserves label room and the pass that draws use the
// same values. The marks point into the input's channel list and are valid only as long as it is.
QList<ChannelMark> channelMarks(const Canvas& c)
{
    QList<ChannelMark> marks;
    for (const RFChannel& ch : c.in.rfChannels) {
        const std::optional<double> f = ch.frequencyMHz();
        // A channel without a usable frequency has no place on the chart and is left out.
        if (!f || !std::isfinite(*f))
            continue;
        const std::optional<double> bw = ch.bandwidthMHz();
        // Without a finite bandwidth the channel is drawn 8 MHz wide: at 606 MHz it covers 602 to
        // 610.
        const double half = bw && std::isfinite(*bw) ? *bw / 2 : 4.0;
        // Each channel has its own label row, 34 points below the one before: id 0 stands at 40
        // points, id 2 at 108. Holding the id within 1000 either way keeps an odd one from giving
        // a huge coordinate.
        marks.append({&ch, *f, *f - half, *f + half,
                      (40 + 34 * double(std::clamp<qint64>(ch.id, -1000, 1000))) * c.s,
                      QStringLiteral("RF ") + QString::number(ch.id + 1) + QStringLiteral("\n") +
                          ch.txPower() + QStringLiteral(" mW")});
    }
    return marks;
}

/// The box of a text drawn by centred() in a font.
QRectF centredBox(const QFont& font, const QPointF& at, const QString& text)
{
    return QFontMetricsF(font).boundingRect(QRectF(held(at.x()) - 1000, at.y() - 50, 2000, 100),
                                            Qt::AlignCenter, text);
}

/// The text in `lines` lines, broken at the spaces nearest to even shares.
QString inLines(const QString& text, int lines)
{
    QString out = text;
    qsizetype from = 0;
    for (int k = 1; k < lines; ++k) {
        // "aaa bbb ccc" in two lines: 11 * 1 / 2 = 5, and the blanks at 3 and 7 are equally near.
        // The strict comparison keeps the earlier, which gives "aaa" above "bbb ccc".
        const qsizetype target = text.size() * k / lines;
        qsizetype best = -1;
        for (qsizetype i = out.indexOf(u' ', from); i >= 0; i = out.indexOf(u' ', i + 1)) {
            if (best < 0 || std::abs(i - target) < std::abs(best - target))
                best = i;
        }
        // With too few blanks the text simply gets fewer lines than asked for.
        if (best < 0)
            break;
        // One character replaces one, so the length and the targets of later breaks stay right.
        // The next search starts behind this break.
        out[best] = u'\n';
        from = best + 1;
    }
    return out;
}

/// Places a channel's TV-centre note, its first line on row `y`, where it
/// hides nothing in `taken` (the legend, the channels' labels, notes placed
/// before): centred over the channel, else beside its mark, on one line,
/// then on two or three, and lower down where all of those are taken;
/// always inside the plot. Where no place is free it stays
/// centred, moved into the plot and right of the legend. The box drawn.
QRectF placeNote(const Canvas& c, double centre, double mark, double y, const QString& text,
                 const QList<QRectF>& taken, const QRectF& legend)
{
    // Measures with the painter's current font, so the caller has to set the note's font
    // beforehand.
    const QFontMetricsF fm(c.p.font());
    const double pad = 4 * c.s;
    const double gap = 8 * c.s; // clear of the mark's triangle
    const QRectF plot = c.g.plot();
    const auto inside = [&](double left, double w) {
        // The inner max keeps the upper limit from falling below the lower one when the note is
        // wider than the plot; such a note starts at the left pad.
        return std::clamp(left, plot.left() + pad, std::max(plot.left() + pad, plot.right() - pad - w));
    };
    // A box whose first line is centred on `row`.
    const auto box = [&](double left, const QSizeF& size, double row) {
        return QRectF(inside(left, size.width()), row - fm.height() / 2, size.width(), size.height());
    };
    QList<std::pair<QString, QSizeF>> forms;
    for (int count = 1; count <= 3; ++count) {
        const QString lines = inLines(text, count);
        forms.append(
            {lines, fm.boundingRect(QRectF(0, 0, 2000, 100), Qt::AlignLeft | Qt::AlignTop, lines).size()});
    }
    // Crowded (channels close together, a narrow chart): further down in half lines.
    for (int step = 0; step <= 12; ++step) {
        // Thirteen rows, half a line apart, reach down to six line heights below y. The row is the
        // outer loop, so a note is broken into two or three lines before it is moved lower.
        const double row = y + step * fm.height() / 2;
        for (const auto& [lines, size] : forms) {
            // Rows that would reach into the lowest 60 points of the plot are not tried.
            if (row - fm.height() / 2 + size.height() > plot.bottom() - 60 * c.s)
                continue;
            // Tried in this order: over the channel, right of the mark, left of it. box() may push
            // each back inside the plot, so they can coincide on a narrow chart.
            for (const double left : {centre - size.width() / 2, mark + gap, mark - gap - size.width()}) {
                const QRectF candidate = box(left, size, row);
                const bool free = std::none_of(taken.cbegin(), taken.cend(),
                                               [&](const QRectF& t) { return t.intersects(candidate); });
                if (free) {
                    c.p.drawText(candidate.adjusted(0, 0, 1, 0), Qt::AlignHCenter | Qt::AlignTop, lines);
                    return candidate;
                }
            }
        }
    }
    const QSizeF size(fm.horizontalAdvance(text), fm.height());
    QRectF fallback = box(centre - size.width() / 2, size, y);
    // Here only the legend is still avoided, and only if the note then ends inside the plot; other
    // texts may be covered.
    if (fallback.intersects(legend) && legend.right() + size.width() <= plot.right() - pad)
        fallback.moveLeft(legend.right());
    c.p.drawText(fallback.adjusted(0, 0, 1, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
    return fallback;
}

void stationChannels(Canvas& c)
{
    const QColor red = KitColors::red();
    const QColor orange = KitColors::orange();
    const QMap<qint64, QList<RFOverlap>> overlaps = RFPlanning::rfOverlaps(c.in.rfChannels);
    const QList<ChannelMark> marks = channelMarks(c);
    // What a note must not cover: the sweep legend and every channel's texts.
    const QRectF legend = sweepLegendBox(c).adjusted(-4 * c.s, 0, 4 * c.s, 0);
    // All channels' texts are collected before anything is drawn, so the first channel's note also
    // keeps clear of the last channel's label.
    QList<QRectF> taken{legend};
    for (const ChannelMark& m : marks) {
        // The same middle that span() gives the channel's rectangle below, so the reserved box
        // lies where the label will be drawn.
        const double mid = (held(c.x(m.lo)) + held(c.x(m.hi))) / 2;
        taken.append(centredBox(c.look.caption, QPointF(mid, m.y0), m.label));
        // The warning is drawn 46 points below the label with this font and text; the reservation
        // has to match that drawing.
        if (m.channel->restrictionViolation())
            taken.append(centredBox(c.look.caption2Bold, QPointF(mid, m.y0 + 46 * c.s),
                                    L("⚠ Litsentsi rikkumine", "⚠ License violation")));
    }
    for (const ChannelMark& m : marks) {
        const RFChannel& ch = *m.channel;
        const bool violating = ch.restrictionViolation();
        // An overlap with another channel or a licence breach is enough to turn the channel red;
        // only the breach adds hatching and a warning.
        const bool bad = !overlaps.value(ch.id).isEmpty() || violating;
        const QRectF r = span(c.x(m.lo), c.x(m.hi), c.top(), c.height());
        KitRaster::fillRect(c.p, r, alpha(bad ? red : c.look.accent, bad ? 0.16 : 0.12));
        if (violating) {
            violation(c, m.lo, m.hi);
            c.p.setFont(c.look.caption2Bold);
            c.p.setPen(red);
            centred(c.p, QPointF(r.center().x(), m.y0 + 46 * c.s),
                    L("⚠ Litsentsi rikkumine", "⚠ License violation"));
        }
        c.p.setFont(c.look.caption);
        c.p.setPen(bad ? red : c.look.text);
        centred(c.p, QPointF(r.center().x(), m.y0), m.label);
        if (const std::optional<QString> off = RFPlanning::offCenterText(m.mhz)) {
            const double centre = RFPlanning::tvChannel(m.mhz).centerMHz;
            const double xf = c.x(m.mhz);
            // The solid line marks the channel's own frequency and the dashed one the centre of
            // the TV channel it falls in, so the distance between them is the offset.
            KitRaster::fillRect(c.p, QRectF(xf - 1 * c.s, c.top(), 2 * c.s, c.height()), alpha(orange, 0.9));
            QPen dashed(alpha(orange, 0.6), 1 * c.s);
            dashed.setDashPattern({4, 3});
            c.p.setPen(dashed);
            c.p.drawLine(QPointF(c.x(centre), c.top()), QPointF(c.x(centre), c.bottom()));
            QPainterPath triangle;
            triangle.moveTo(xf - 6 * c.s, c.top());
            triangle.lineTo(xf + 6 * c.s, c.top());
            triangle.lineTo(xf, c.top() + 10 * c.s);
            triangle.closeSubpath();
            c.p.fillPath(triangle, orange);
            // Set before placeNote, which measures with it.
            c.p.setFont(c.look.caption2);
            c.p.setPen(orange);
            // The returned box joins the taken ones, so notes of later channels avoid this one.
            taken.append(placeNote(c, r.center().x(), held(xf), m.y0 + 24 * c.s, *off, taken, legend));
        }
    }
}

void previews(Canvas& c)
{
    for (const ScanRFPreview& pv : c.in.previews) {
        const QColor col = pv.bad ? KitColors::red() : c.look.accent;
        const QRectF r = span(c.x(pv.centerMHz - pv.bandwidthMHz / 2),
                              c.x(pv.centerMHz + pv.bandwidthMHz / 2), c.top(), c.height());
        KitRaster::fillRect(c.p, r, alpha(col, 0.08));
        QPen pen(col, 2 * c.s);
        pen.setDashPattern({3, 2});
        c.p.setPen(pen);
        c.p.setBrush(Qt::NoBrush);
        // The 2-point pen straddles its path; moving the path in by 1 point keeps the outline
        // inside the previewed width.
        c.p.drawRect(r.adjusted(1 * c.s, 1 * c.s, -1 * c.s, -1 * c.s));
        c.p.setFont(c.look.captionBold);
        c.p.setPen(col);
        // An id of 0 moved to 606.5 MHz reads "RF 1 → 606.500".
        centred(c.p, QPointF(r.center().x(), c.bottom() - 14 * c.s),
                QStringLiteral("RF ") + QString::number(pv.id + 1) + QStringLiteral(" → ") +
                    fixed(pv.centerMHz, 3));
    }
}

void channelOverlaps(Canvas& c)
{
    const QColor red = KitColors::red();
    for (const Geometry::ChannelOverlap& o : Geometry::channelOverlaps(c.in.rfChannels)) {
        const QRectF r = span(c.x(o.lowMHz), c.x(o.highMHz), c.top(), c.height());
        KitRaster::fillRect(c.p, r, alpha(red, 0.28));
        c.p.setFont(c.look.caption2Bold);
        c.p.setPen(red);
        // Values 0 and 2 with a range of 604 to 606.5 read "RF 1 ↔ RF 3 overlap by 2.5 MHz".
        centred(c.p, QPointF(r.center().x(), c.bottom() - 60 * c.s),
                QStringLiteral("RF ") + QString::number(o.first + 1) + QStringLiteral(" ↔ RF ") +
                    QString::number(o.second + 1) + L(" kattuvad ", " overlap by ") +
                    fixed(o.highMHz - o.lowMHz, 1) + QStringLiteral(" MHz"));
    }
}

void conflicts(Canvas& c)
{
    const QColor red = KitColors::red();
    for (qsizetype i = 0; i < c.in.conflicts.size(); ++i) {
        const ScanConflictZone& z = c.in.conflicts[i];
        if (!c.visible(z.lowMHz, z.highMHz))
            continue;
        const double x1 = held(c.x(z.lowMHz));
        const double x2 = held(c.x(z.highMHz));
        // Unlike span(), the minimum width grows to both sides: edges at 100 and 101 at scale 1
        // give a box from 99 to 102, still centred on the conflict.
        const double w = std::max(3 * c.s, x2 - x1);
        const QRectF r((x1 + x2) / 2 - w / 2, c.top(), w, c.height());
        KitRaster::fillRect(c.p, r, alpha(red, z.overlap ? 0.3 : 0.2));
        QPen outline(alpha(red, 0.8), 1 * c.s);
        // A dashed outline with a paler fill marks a conflict without overlap, so the two kinds
        // differ by more than shade.
        if (!z.overlap)
            outline.setDashPattern({3, 2});
        c.p.setPen(outline);
        c.p.setBrush(Qt::NoBrush);
        c.p.drawRect(r);
        c.p.setFont(c.look.caption2Bold);
        c.p.setPen(red);
        // Labels change between 76, 90 and 104 points above the bottom so that neighbours do not
        // collide. The index also counts zones out of view, so a label keeps its row while the
        // chart is panned.
        centred(c.p, QPointF(r.center().x(), c.bottom() - (76 + double(i % 3) * 14) * c.s),
                QStringLiteral("⚠ ") + z.label);
    }
}

// ---- sweep --------------------------------------------------------------------------------------------

void verdictBadges(Canvas& c, const QList<TVChannel>& channels)
{
    for (const TVChannel& tv : channels) {
        const double left = c.x(std::max(tv.startMHz, c.in.minMHz));
        const double right = c.x(std::min(tv.endMHz, c.in.maxMHz));
        // A channel showing 14 points or less gets no badge, and a reversed range gets none at
        // all.
        if (!(right - left > 14 * c.s))
            continue;
        // A channel without statistics stays blank; the others take their colour from the verdict
        // on the maximum.
        const std::optional<TVChannel::Stats> stats = TVChannel::stats(tv, c.in.result, c.in.peakHold);
        if (!stats)
            continue;
        QPainterPath badge;
        badge.addRoundedRect(QRectF(left + 2 * c.s, 26 * c.s, right - left - 4 * c.s, 4 * c.s), 1 * c.s,
                             1 * c.s);
        c.p.fillPath(badge, alpha(TVChannel::verdict(stats->max).color, 0.85));
    }
}

void polyline(QPainter& p, const QList<QPointF>& line, const QPen& pen)
{
    // A single point makes no line, so a trace with one point shows nothing.
    if (line.size() < 2)
        return;
    QPolygonF poly;
    poly.reserve(line.size());
    // Only x is held: far outside the range it can grow without bound.
    for (const QPointF& pt : line)
        poly.append(QPointF(held(pt.x()), pt.y()));
    p.setPen(pen);
    KitRaster::drawPolyline(p, poly);
}

void sweepCurves(Canvas& c)
{
    // Without a positive frequency step the levels have no places on the axis. NaN is refused as
    // well.
    if (!(c.in.result.incMHz > 0))
        return;
    // The peak goes first, so the RMS curve stays visible where the two meet.
    polyline(c.p, c.g.sweepLine(c.in.result, c.in.peakHold), QPen(KitColors::red(), 1 * c.s));
    polyline(c.p, c.g.sweepLine(c.in.result, c.in.result.rms), QPen(KitColors::blue(), 1 * c.s));
}

void traces(Canvas& c)
{
    for (const ScanTrace& t : c.in.traces)
        polyline(c.p, c.g.traceLine(t.points), QPen(alpha(t.color, 0.9), 1 * c.s));
}

/// The traces' legend: one line per trace, a swatch and the name.
struct LegendBlock
{
    QList<double> widths; ///< each line's, swatch included
    double lineHeight = 0;
    double gap = 0;

    // Needs at least one line, since there is no largest of none. traceLegend makes sure of it by
    // returning early through showsLegend.
    [[nodiscard]] double width() const { return *std::max_element(widths.cbegin(), widths.cend()); }
    [[nodiscard]] double height() const
    {
        return double(widths.size()) * lineHeight + double(widths.size() - 1) * gap;
    }
};

/// Where the legend block's top left corner goes (see the namespace's notes).
QPointF legendPlace(const Canvas& c, const LegendBlock& block, const QList<ChartText>& taken)
{
    const QRectF plot = c.g.plot();
    const double pad = 4 * c.s;
    const double w = block.width() + 2 * pad;
    const double h = block.height() + pad;
    const auto covers = [&](const QRectF& box, bool carriersToo) {
        for (const ChartText& t : taken) {
            // An overlap of up to one pixel in either direction is let pass, as text boxes include
            // a little empty margin.
            const QRectF both = box & t.box;
            if (both.width() > 1 && both.height() > 1 &&
                (carriersToo || !ScanChartPainter::isCarrierLabel(t, c.in)))
                return true;
        }
        return false;
    };
    // The first round avoids every text. If that finds no place, the second lets the legend cover
    // carriers' labels, which run up much of the plot and can block it entirely.
    for (const bool carriersToo : {true, false}) {
        for (const double x : {plot.right() - w, plot.left()}) {
            // Searches from the top down in steps of 2 points, the right edge before the left, so
            // the legend takes the highest free place on the right when there is one.
            for (double y = plot.top() + pad / 2; y + h <= plot.bottom(); y += 2 * c.s) {
                if (!covers(QRectF(x, y, w, h), carriersToo))
                    return {x + pad, y + pad / 2};
            }
        }
    }
    // Under the TV channels' numbers and badges, at the right.
    return {plot.right() - w + pad, 32 * c.s};
}

void traceLegend(Canvas& c, const QList<ChartText>& taken)
{
    if (!ScanChartPainter::showsLegend(c.in))
        return;
    c.p.setFont(c.look.caption2);
    const QFontMetricsF fm(c.look.caption2);
    LegendBlock block{{}, fm.height(), 2 * c.s};
    // The 18 points are the swatch of 12, a gap of 4 before the text, and 2 to spare.
    for (const ScanTrace& t : c.in.traces)
        block.widths.append(fm.horizontalAdvance(t.name) + 18 * c.s);
    const QPointF at = legendPlace(c, block, taken);
    const double right = at.x() + block.width();
    double y = at.y();
    for (qsizetype i = 0; i < c.in.traces.size(); ++i) {
        const ScanTrace& t = c.in.traces[i];
        const double w = block.widths[i];
        // Lines end at a common right edge, so shorter names start further in, each with its own
        // swatch.
        const QRectF box(right - w, y, w, fm.height());
        // A nearly solid patch behind each line keeps the name readable over the curves, which are
        // drawn before it.
        KitRaster::fillRect(c.p, box.adjusted(-2 * c.s, 0, 2 * c.s, 0), alpha(c.look.base, 0.8));
        KitRaster::fillRect(c.p, QRectF(box.left(), box.center().y() - 1 * c.s, 12 * c.s, 2 * c.s), t.color);
        c.p.setPen(c.look.text);
        c.p.drawText(box.adjusted(16 * c.s, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, t.name);
        y += fm.height() + block.gap;
    }
}

void legendTimeAxes(Canvas& c)
{
    c.p.setFont(c.look.caption);
    c.p.setPen(KitColors::blue());
    // These two positions are repeated in sweepLegendBox, which keeps the channels' notes clear of
    // them.
    centred(c.p, QPointF(96 * c.s, 46 * c.s), QStringLiteral("— RMS"));
    c.p.setPen(KitColors::red());
    centred(c.p, QPointF(96 * c.s, 62 * c.s), QStringLiteral("— Peak"));
    // A time that is present but not valid is not drawn.
    if (c.in.timestamp && c.in.timestamp->isValid()) {
        c.p.setPen(c.look.secondary);
        centred(c.p, QPointF(c.g.width - 90 * c.s, 22 * c.s),
                QLocale().toString(c.in.timestamp->toLocalTime(), QLocale::ShortFormat));
    }
    // A clip of one rectangle just around the axes, inside the canvas's:
    // the line is drawn in runs over it.
    c.p.save();
    // Two points wider than the plot: the axes lie on its edge, and a clip exactly there would cut
    // off half the line's width.
    c.p.setClipRect(c.g.plot().adjusted(-2 * c.s, -2 * c.s, 2 * c.s, 2 * c.s), Qt::IntersectClip);
    c.p.setPen(QPen(c.look.secondary, 1 * c.s));
    c.p.setBrush(Qt::NoBrush);
    KitRaster::drawPolyline(c.p, {QPointF(c.g.left(), c.top()), QPointF(c.g.left(), c.bottom()),
                                  QPointF(c.g.left() + c.g.plotWidth(), c.bottom())});
    c.p.restore();
}

} // namespace

ScanChartLook ScanChartLook::of(const QWidget* widget)
{
    // Colours and fonts are copied as they are now, so a look must be made anew after a change of
    // palette, font or scale.
    ScanChartLook look;
    look.scale = UIScale::factorFor(widget);
    const QPalette& pal = widget->palette();
    look.window = pal.color(QPalette::Window);
    look.base = pal.color(QPalette::Base);
    look.text = pal.color(QPalette::WindowText);
    look.secondary = KitColors::secondary(pal);
    look.accent = pal.color(QPalette::Highlight);
    look.caption = UIScale::textFont(widget, UIScale::kCaption);
    look.captionBold = UIScale::textFont(widget, UIScale::kCaption, QFont::Bold);
    look.caption2 = UIScale::textFont(widget, UIScale::kCaption2);
    look.caption2Bold = UIScale::textFont(widget, UIScale::kCaption2, QFont::Bold);
    look.number = UIScale::font(widget, 10, QFont::DemiBold);
    look.smallNumber = UIScale::font(widget, 8, QFont::DemiBold);
    look.carrier = UIScale::font(widget, 9, QFont::Medium);
    return look;
}

ScanChartLook ScanChartLook::standard(double scale, bool dark)
{
    // A look without a widget to ask, with fixed colours for light and dark and the application's
    // default font family.
    ScanChartLook look;
    look.scale = scale;
    look.window = dark ? QColor(30, 30, 30) : QColor(236, 236, 236);
    look.base = dark ? QColor(22, 22, 22) : QColor(255, 255, 255);
    look.text = dark ? QColor(235, 235, 235) : QColor(20, 20, 20);
    look.secondary = dark ? QColor(150, 150, 150) : QColor(120, 120, 120);
    look.accent = QColor(0, 122, 255);
    const auto font = [scale](double points, QFont::Weight weight) {
        QFont f;
        // The size is held to at least 8 points before scaling: a 9-point font at scale 2 becomes
        // 18.
        f.setPointSizeF(std::max(8.0, points) * scale);
        f.setWeight(weight);
        return f;
    };
    look.caption = font(10, QFont::Normal);
    look.captionBold = font(10, QFont::Bold);
    look.caption2 = font(9, QFont::Normal);
    look.caption2Bold = font(9, QFont::Bold);
    look.number = font(10, QFont::DemiBold);
    look.smallNumber = font(8, QFont::DemiBold);
    look.carrier = font(9, QFont::Medium);
    return look;
}

namespace ScanChartPainter {

void paint(QPainter& painter, const QSizeF& size, const ScanChartInput& in, const ScanChartLook& look,
           Layer layer, const QList<ChartText>& taken)
{
    Canvas c{painter, in, look,
             Geometry::of(size.width(), size.height(), look.scale, in.minMHz, in.maxMHz, in.refLevel),
             look.scale};
    // A reversed or NaN range gets no TV channels; the rest still draws, held within bounds.
    const bool forwards = in.maxMHz >= in.minMHz;
    const QList<TVChannel> channels = forwards ? TVChannel::all(in.minMHz, in.maxMHz) : QList<TVChannel>{};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    QPainterPath canvas;
    // Half a pixel inside the edge, so that the 1-pixel outline falls on whole pixels.
    canvas.addRoundedRect(QRectF(QPointF(0.5, 0.5), size - QSizeF(1, 1)), 6 * c.s, 6 * c.s);
    switch (layer) {
    case Layer::background:
        // Fills the corners outside the rounded canvas too. The chart widget relies on this layer
        // to cover all of its area.
        KitRaster::fillRect(painter, QRectF(QPointF(0, 0), size), look.window);
        // Away from the corners a row of the canvas is an edge on each side
        // and the inside; of its outline, two pixels on each side.
        KitRaster::inBands(painter, canvas.boundingRect(), 3, [&] { painter.fillPath(canvas, look.base); });
        painter.setPen(QPen(alpha(look.secondary, 0.2), 1));
        KitRaster::inBands(
            painter, canvas.boundingRect().adjusted(-1, -1, 1, 1), 4, [&] { painter.drawPath(canvas); }, 40);
        painter.setClipPath(canvas);
        levelGrid(c);
        tvRaster(c, channels);
        frequencyLabels(c, channels);
        licenceZones(c);
        // From here on drawing stays inside the plot. The numbers and axis labels above need the
        // wider canvas clip, so they come first.
        painter.setClipRect(c.g.plot(), Qt::IntersectClip);
        ranges(c);
        otherBands(c);
        break;
    case Layer::marks:
        painter.setClipPath(canvas);
        painter.setClipRect(c.g.plot(), Qt::IntersectClip);
        carriers(c);
        products(c);
        threshold(c);
        stationChannels(c);
        previews(c);
        channelOverlaps(c);
        // Conflicts come last in this layer, so no other mark hides them.
        conflicts(c);
        break;
    case Layer::sweep:
        painter.setClipPath(canvas);
        verdictBadges(c, channels);
        // Only the curves are clipped to the plot. Each restore brings back the canvas clip for
        // what follows, as the time and the axes reach past the plot.
        painter.save();
        painter.setClipRect(c.g.plot(), Qt::IntersectClip);
        sweepCurves(c);
        painter.restore();
        painter.save();
        painter.setClipRect(c.g.plot(), Qt::IntersectClip);
        traces(c);
        painter.restore();
        traceLegend(c, taken);
        legendTimeAxes(c);
        break;
    }
    painter.restore();
}

void paintAll(QPainter& painter, const QSizeF& size, const ScanChartInput& input, const ScanChartLook& look)
{
    QList<ChartText> taken;
    // Without a device there is no resolution to measure texts with. The list then stays empty and
    // the legend goes to the top right.
    if (showsLegend(input) && painter.device())
        taken =
            takenTexts(size, input, look, painter.device()->logicalDpiX(), painter.device()->logicalDpiY());
    for (const Layer layer : {Layer::background, Layer::marks, Layer::sweep})
        paint(painter, size, input, look, layer, taken);
}

bool showsLegend(const ScanChartInput& input)
{
    // ScanChart::paintEvent asks this too before it gathers the taken texts, so both sides agree
    // on when a legend is there to place.
    return input.traceLegend && !input.traces.isEmpty();
}

QList<ChartText> takenTexts(const QSizeF& size, const ScanChartInput& input, const ScanChartLook& look,
                            int dpiX, int dpiY)
{
    ScanChartInput without = input;
    // With the legend switched off it cannot end up among the texts it has to avoid. The RMS and
    // peak captions and the time still do.
    without.traceLegend = false;
    // Draws at the target's own resolution, so the text boxes have the size they will have on
    // screen.
    return ChartTexts::drawnBy(size.toSize(), dpiX, dpiY, [&](QPainter& painter) {
        for (const Layer layer : {Layer::background, Layer::marks, Layer::sweep})
            paint(painter, size, without, look, layer);
    });
}

QString carrierLabel(const ScanCarrierMarker& marker)
{
    // A locked marker named "Mic 1" at 606.5 MHz reads "🔒 Mic 1 · 606.500"; without a name the
    // system stands in its place.
    return (marker.locked ? QStringLiteral("🔒 ") : QString()) +
           (marker.name.isEmpty() ? marker.system : marker.name) + QStringLiteral(" · ") +
           fixed(marker.mhz, 3);
}

bool isCarrierLabel(const ChartText& text, const ScanChartInput& input)
{
    // A label is drawn turned, and a mark the font lacks comes in a run of its own.
    return text.turned &&
           std::any_of(input.carriers.cbegin(), input.carriers.cend(), [&text](const ScanCarrierMarker& m) {
               // Looks for the run within the label, not for equality, because a run may hold just
               // the lock or just the rest. Turned band labels are left out unless their text
               // occurs in a carrier's label.
               return carrierLabel(m).contains(text.text.trimmed());
           });
}

QImage render(const QSize& size, const ScanChartInput& input, const ScanChartLook& look)
{
    // At least one pixel each way, as a painter cannot work on an empty image. The chart is then
    // laid out for the image's size, not the one asked for.
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared before the first layer blends onto it.
    image.fill(Qt::transparent);
    QPainter p(&image);
    paintAll(p, QSizeF(image.size()), input, look);
    return image;
}

} // namespace ScanChartPainter
