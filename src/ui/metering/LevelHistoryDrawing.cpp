/*
 * Paints a level history chart on any QPainter: block tints, a time band with ticks, one row of
 * mirrored peak and RMS bars per track, dividers, a selection or pointer read-out, and the label
 * column. `draw` has two ways to paint the rows. It repaints them through `drawRow`, or
 * `LevelHistoryRowPainter` shifts the pictures kept from the last frame and repaints just the
 * columns that changed. Both ways take their colours and bar heights from the same helpers and
 * must agree pixel for pixel, so a changed tint, guide or alpha belongs in both. Levels reach a
 * colour by way of `band`, whose result indexes `levelColors`.
 */
#include "ui/metering/LevelHistoryDrawing.h"

#include "foundation/data/ReferenceSeconds.h"
#include "foundation/kit/MeterScale.h"
#include "foundation/settings/AppLanguage.h"
#include "ui/kit/charts/KitRaster.h"
#include "ui/kit/meters/LevelMeters.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitText.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstring>

// Resolves the palette and the translated texts once, so the drawing code below needs no palette
// of its own. The values are given by position: their order must follow the order of the fields.
LevelHistoryInk LevelHistoryInk::of(const QPalette& palette, const QFont& font)
{
    return LevelHistoryInk{palette.color(QPalette::WindowText),
                           KitColors::secondary(palette),
                           palette.color(QPalette::Highlight),
                           palette.color(QPalette::Window),
                           font,
                           L("ühendus katkes", "connection lost"),
                           L("× lõikumine", "× clip")};
}

QFont LevelHistoryInk::sized(double size, QFont::Weight weight) const
{
    QFont f = font;
    // Font pixel sizes must be above zero, so a size such as 0.4, which rounds to 0, becomes 1.
    f.setPixelSize(std::max(1, int(std::lround(size))));
    f.setWeight(weight);
    return f;
}

namespace LevelHistoryDrawing {

namespace {

constexpr double kRowHeight = LevelHistoryLayout::kRowHeight;
constexpr double kBand = 18;

// Splits the time into a whole second, which ReferenceSeconds converts, and a rest added as
// milliseconds: 12.75 gives 12 and 750 ms. Where the second has no time the text is empty.
QString clockText(double seconds, const QString& pattern)
{
    // Floor, not truncation, keeps the rest at zero or above for negative times too: -0.25 becomes
    // -1 and 750 ms.
    const double whole = std::floor(seconds);
    const std::optional<QDateTime> time = ReferenceSeconds::time(whole);
    if (!time)
        return QString();
    return time->addMSecs(qint64(std::floor((seconds - whole) * 1000))).toLocalTime().toString(pattern);
}

// A row without a given top falls back to a spacing of 66 below the time band: row 2 of an empty
// list stands at 18 + 132 = 150.
double rowTop(const QList<double>& tops, qsizetype i)
{
    return i < tops.size() ? tops[i] : kBand + 66 * double(i);
}

/// Text with its leading (or trailing) edge at x, centred vertically on y.
void drawText(QPainter& p, const QString& text, double x, double y, bool trailing = false)
{
    // Measures with the painter's current font, so callers set the font before they call. The
    // painter wants a baseline: with a height of 12 and an ascent of 9, a centre at y = 9 puts it
    // at 9 - 6 + 9 = 12.
    const QFontMetricsF m(p.font());
    const double w = m.horizontalAdvance(text);
    const double left = trailing ? x - w : x;
    p.drawText(QPointF(left, y - m.height() / 2 + m.ascent()), text);
}

/// The marks of one row as rectangles (clips as a shape: theirs may overlap).
struct RowRects
{
    // One list for each result of `band`, so that each colour is filled in one go.
    std::array<QList<QRectF>, 3> peaks;
    std::array<QList<QRectF>, 3> rms;
    QList<QRectF> gaps;
    QPainterPath clips;
    QList<QPointF> gapLabels;
};

void drawCentred(QPainter& p, const QString& text, QPointF centre)
{
    const QFontMetricsF m(p.font());
    drawText(p, text, centre.x() - m.horizontalAdvance(text) / 2, centre.y());
}

/// The tints of a block (alternate blocks a shade apart, then its colour), of
/// a row in it, of a gap and of the time band.
constexpr double kEvenBlockTint = 0.035;
constexpr double kOddBlockTint = 0.1;
constexpr double kBlockColourTint = 0.05;
constexpr double kRowTint = 0.04;
constexpr double kGapTint = 0.28;
constexpr double kBandTint = 0.08;

/// `top` at `alpha` laid over the opaque `under`.
QColor laidOver(const QColor& top, double alpha, const QColor& under)
{
    // The mix is opaque again, so calls can be nested, each result serving as the ground of the
    // next tint. White at 0.1 over black gives 0.1 in each channel.
    const auto mix = [alpha](double a, double b) { return float(a * alpha + b * (1 - alpha)); };
    return QColor::fromRgbF(mix(top.redF(), under.redF()), mix(top.greenF(), under.greenF()),
                            mix(top.blueF(), under.blueF()));
}

/// What a block's tints leave on the window under its labels.
QColor blockGround(const LevelHistoryLayout::Block& block, const LevelHistoryInk& ink)
{
    // Lays the tints in the order `drawBlocks` paints them, shade first and colour second. If the
    // two differ, label contrast is worked out against a ground that is not on screen.
    return laidOver(
        block.color, kBlockColourTint,
        laidOver(ink.secondary, block.index % 2 == 0 ? kEvenBlockTint : kOddBlockTint, ink.window));
}

/// A label's ink on what lies under it: its own colour where that reads,
/// else the same hue darker or lighter until it does. `margin` over the
/// least ratio where the ground is the darkest of several (a plot's rows
/// lie in blocks of either shade and any colour).
QColor inkOn(const QColor& ink, const QColor& ground, double margin = 0)
{
    return KitColors::readable(ink, ground, KitColors::kTextContrast + margin);
}

/// The ground under a gap's text in a plot row, in the block shade and
/// colour that leave the least contrast to the secondary ink.
QColor gapGround(const LevelHistoryInk& ink)
{
    // Nested from the bottom up as the chart is painted: window, the stronger of the two block
    // shades, row tint, gap grey. The block's own colour is left out here; `kPlotMargin` makes up
    // for it.
    return laidOver(KitColors::grey(), kGapTint,
                    laidOver(ink.secondary, kRowTint, laidOver(ink.secondary, kOddBlockTint, ink.window)));
}

/// Room for a block's own colour, which the plot's texts do not know.
constexpr double kPlotMargin = 0.5;

} // namespace

// Indexed by the result of `band`, so the order of the three sample levels matters. The array is
// built on the first call and shared from then on.
const std::array<QColor, 3>& levelColors()
{
    static const std::array<QColor, 3> colors{meterLevelColor(-20), meterLevelColor(-6), meterLevelColor(0)};
    return colors;
}

// The switch has no default, which lets a compiler warn when the enumeration gains a value. The
// return after it serves values outside the named ones.
int band(double dbfs)
{
    switch (MeterScale::levelColor(dbfs)) {
    case MeterScale::LevelColor::green: return 0;
    case MeterScale::LevelColor::yellow: return 1;
    case MeterScale::LevelColor::red: return 2;
    }
    return 0;
}

// Half the height of a bar, which reaches equally far above and below the row's middle. The lower
// bound keeps a very quiet level visible as a thin line.
double halfBar(double dbfs)
{
    return std::max(kMinHalfBar, kHalfBar * MeterScale::position(dbfs));
}

namespace {

// Turns one row into rectangles, column i starting at i times the column width. Neighbouring gap
// columns count as one run, so a long loss of connection gets one text in its middle and not one
// per column.
RowRects rowRects(const QList<LevelSpan>& columns, double top, double columnWidth)
{
    RowRects marks;
    const double c = top + kRowHeight / 2;
    const double w = columnWidth;
    // A plain flag and start: GCC 12's optimiser misreads an optional here as unset.
    bool inGap = false;
    double gapStart = 0;
    // Ends the run at x and labels it if the text has room. With columns 20 wide, a gap over
    // columns 3 to 5 starts at 60 and closes at 120, so its text is centred on 90. Calling it
    // outside a gap does nothing.
    const auto closeGap = [&](double x) {
        if (inGap && x - gapStart > kGapTextWidth)
            marks.gapLabels.append(QPointF((gapStart + x) / 2, c));
        inGap = false;
    };
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const LevelSpan& span = columns[i];
        const double x = double(i) * w;
        // A gap wins over levels: a span marked as a gap gets no bars even if it holds a peak.
        if (span.gap) {
            marks.gaps.append(QRectF(x, top, w, kRowHeight));
            if (!inGap) {
                inGap = true;
                gapStart = x;
            }
            continue;
        }
        // Must come before the check for a peak, as a column without levels ends the gap as well.
        closeGap(x);
        if (!span.peak)
            continue;
        const double peak = *span.peak;
        const double h = halfBar(peak);
        marks.peaks[std::size_t(band(peak))].append(QRectF(x, c - h, w, 2 * h));
        // Without an RMS value the peak stands in, so the strong bar covers the faint one
        // completely.
        const double rms = span.rms.value_or(peak);
        const double r = halfBar(rms);
        marks.rms[std::size_t(band(rms))].append(QRectF(x, c - r, w, 2 * r));
        if (span.clip) {
            // Clip marks sit at the top and bottom edge of the row and stay at least 2 wide, so a
            // single clip can be seen in a chart with very narrow columns.
            marks.clips.addRect(x, top, std::max(w, 2.0), 4);
            marks.clips.addRect(x, top + kRowHeight - 4, std::max(w, 2.0), 4);
        }
    }
    // A gap that lasts to the last column has no later column to close it, so the row's right end
    // does.
    closeGap(w * double(columns.size()));
    return marks;
}

} // namespace

// Gives the marks of a row as painter paths, built from the same rectangles that `drawRow` fills
// directly.
LevelHistoryRowMarks rowMarks(const QList<LevelSpan>& columns, double top, double columnWidth)
{
    const RowRects rects = rowRects(columns, top, columnWidth);
    LevelHistoryRowMarks marks;
    const auto shape = [](const QList<QRectF>& list) {
        QPainterPath path;
        for (const QRectF& r : list)
            path.addRect(r);
        return path;
    };
    for (std::size_t b = 0; b < 3; ++b) {
        marks.peaks[b] = shape(rects.peaks[b]);
        marks.rms[b] = shape(rects.rms[b]);
    }
    marks.gaps = shape(rects.gaps);
    marks.clips = rects.clips;
    marks.gapLabels = rects.gapLabels;
    return marks;
}

bool readoutFlipped(double x, double width)
{
    return x > width - kFlipMargin;
}

QString valueText(const LevelSpan& span)
{
    // The texts for a missing value tell a lost connection from a column that merely has no level.
    // A span with a peak shows its numbers even when it is marked as a gap.
    if (!span.peak)
        return span.gap ? L("ühendus katkes", "connection lost") : QStringLiteral("–");
    QString text = QString::asprintf("Peak %.1f · RMS %.1f dBFS", *span.peak, span.rms.value_or(*span.peak));
    if (span.clip)
        text += QStringLiteral("  CLIP");
    return text;
}

QString timeText(double seconds)
{
    return clockText(seconds, QStringLiteral("HH:mm:ss"));
}

QString shortTimeText(double seconds)
{
    return clockText(seconds, QStringLiteral("HH:mm"));
}

// The tenth is cut, not rounded, so it never runs ahead of the seconds beside it: 12.37 gives 123
// - 120 = 3. The clamp holds it to a single digit.
QString hoverTimeText(double seconds)
{
    const double tenths = std::floor(seconds * 10);
    const int tenth = int(tenths - std::floor(seconds) * 10);
    return timeText(seconds) + QLatin1Char('.') + QString::number(std::clamp(tenth, 0, 9));
}

void drawBlocks(QPainter& p, const QSizeF& size, const LevelHistoryLayout& layout, const LevelHistoryInk& ink)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double width = size.width();
    for (const LevelHistoryLayout::Block& block : layout.blocks) {
        QPainterPath shape;
        // The half pixel inset puts the middle of the 1 wide outline on pixel centres and keeps
        // the outline inside the width: a width of 100 spans 0.5 to 99.5.
        shape.addRoundedRect(QRectF(0.5, block.top, std::max(1.0, width - 1), block.height), 6, 6);
        p.fillPath(shape, KitColors::withAlpha(ink.secondary,
                                               block.index % 2 == 0 ? kEvenBlockTint : kOddBlockTint));
        p.fillPath(shape, KitColors::withAlpha(block.color, kBlockColourTint));
        p.strokePath(shape, QPen(KitColors::withAlpha(block.color, 0.5), 1));
        // The bar between blocks lies from 6.5 to 3.5 above the block's top. The first block has
        // nothing above it to be parted from.
        if (block.index >= 1)
            p.fillRect(QRectF(0, block.top - 6.5, width, 3), KitColors::withAlpha(ink.secondary, 0.4));
    }
    p.restore();
}

namespace {

/// The device pixel where a path's edge at v falls: the scan converter
/// takes coordinates in 64ths of a pixel and fills the pixels whose centres
/// lie inside.
int pixelEdge(double v)
{
    // An edge exactly on a pixel's centre counts as past it: 10.5 becomes (672 + 32) / 64 = 11,
    // while 10.49 becomes 703 / 64, floored to 10. Two shapes that share an edge therefore meet
    // without a hole and without a pixel blended twice.
    return int(std::floor((double(qRound64(v * 64)) + 32) / 64));
}

/// Fills the rectangles pixel for pixel as one path of them would be filled
/// without antialiasing, when none of them overlap, but as plain pixel
/// rectangles: a path of hundreds of them goes through the scan converter
/// and the shared fill threads, which made one chart take a third of a second.
/// Bands of at most 64 pixel rows stay below the height the raster engine
/// hands to its threads.
void fillRects(QPainter& p, const QList<QRectF>& rects, const QColor& color)
{
    if (rects.isEmpty())
        return;
    const QTransform device = p.deviceTransform();
    // Pixel rectangles can stand in for the path only where edges are hard and stay parallel to
    // the axes. Antialiased or rotated drawings take the path.
    if (p.testRenderHint(QPainter::Antialiasing) || device.type() > QTransform::TxScale) {
        QPainterPath path;
        for (const QRectF& r : rects)
            path.addRect(r);
        p.fillPath(path, color);
        return;
    }
    p.save();
    // `device` was read before this reset and holds the full mapping. The inverse below has to be
    // taken after it, or the scaling would be undone twice.
    p.setWorldTransform(QTransform());
    p.setViewTransformEnabled(false);
    // The pixel ratio and a redirection's offset still map to the device (see the row pictures).
    const QTransform fromDevice = p.deviceTransform().inverted();
    for (const QRectF& r : rects) {
        // Corners mapped one by one, as the path's points would be.
        const QPointF a = device.map(r.topLeft());
        const QPointF b = device.map(r.bottomRight());
        // A mirroring transform swaps the corners, so the lower edge is sought with min and the
        // upper one with max.
        const int x0 = pixelEdge(std::min(a.x(), b.x()));
        const int x1 = pixelEdge(std::max(a.x(), b.x()));
        const int y1 = pixelEdge(std::max(a.y(), b.y()));
        // A rectangle that covers no pixel centre disappears. Columns 0.4 wide have edges at 0,
        // 0.4, 0.8 and 1.2, which fall on 0, 0, 1 and 1, so just the middle one fills pixel 0.
        if (x1 <= x0)
            continue;
        // A height of 150 is filled as bands of 64, 64 and 22 rows. The bands do not overlap,
        // which matters because the colours are translucent.
        for (int y = pixelEdge(std::min(a.y(), b.y())); y < y1; y += 64) {
            const int rows = std::min(64, y1 - y);
            p.fillRect(fromDevice.mapRect(QRectF(x0, y, x1 - x0, rows)), color);
        }
    }
    p.restore();
}

// Paints from the back to the front: tint, centre line, guides, gaps, peaks, RMS, clips, texts.
// The faint peaks come before the strong RMS bars so that the RMS stays readable inside them.
// `LevelHistoryRowPainter::paint` repeats this order and these alphas.
void drawRow(QPainter& p, const QList<LevelSpan>& row, double top, double width, double columnWidth,
             const LevelHistoryInk& ink)
{
    const double c = top + kRowHeight / 2;
    p.fillRect(QRectF(0, top, width, kRowHeight), KitColors::withAlpha(ink.secondary, kRowTint));
    p.fillRect(QRectF(0, c - 0.25, width, 0.5), KitColors::withAlpha(ink.secondary, 0.3));
    for (const double guide : {-12.0, -3.0}) {
        // The guides use the same scale as the bars, so a bar at -12 dBFS ends on its guide line,
        // above and below the middle.
        const double g = kHalfBar * MeterScale::position(guide);
        p.fillRect(QRectF(0, c - g, width, 0.5), KitColors::withAlpha(ink.secondary, 0.12));
        p.fillRect(QRectF(0, c + g, width, 0.5), KitColors::withAlpha(ink.secondary, 0.12));
    }
    const RowRects marks = rowRects(row, top, columnWidth);
    fillRects(p, marks.gaps, KitColors::withAlpha(KitColors::grey(), kGapTint));
    for (std::size_t b = 0; b < 3; ++b)
        fillRects(p, marks.peaks[b], KitColors::withAlpha(levelColors()[b], 0.4));
    for (std::size_t b = 0; b < 3; ++b)
        fillRects(p, marks.rms[b], KitColors::withAlpha(levelColors()[b], 0.95));
    if (!marks.clips.isEmpty())
        p.fillPath(marks.clips, levelColors()[2]);
    if (!marks.gapLabels.isEmpty()) {
        p.setFont(ink.sized(9, QFont::Medium));
        p.setPen(inkOn(ink.secondary, gapGround(ink), kPlotMargin));
        for (const QPointF& at : marks.gapLabels)
            drawCentred(p, ink.connectionLost, at);
    }
}

/// Centres of the "connection lost" texts of a row.
QList<QPointF> gapLabelsOf(const QList<LevelSpan>& columns, double top, double columnWidth)
{
    // Finds the same label places as `rowRects` without building rectangles, for rows that come
    // from kept pictures.
    QList<QPointF> labels;
    const double c = top + kRowHeight / 2;
    qsizetype run = -1;
    // Runs one step past the last column, where `gap` is false, so that a run reaching the right
    // edge is closed too.
    for (qsizetype i = 0; i <= columns.size(); ++i) {
        const bool gap = i < columns.size() && columns[i].gap;
        if (gap && run < 0)
            run = i;
        if (gap || run < 0)
            continue;
        const double x0 = double(run) * columnWidth;
        const double x1 = double(i) * columnWidth;
        if (x1 - x0 > kGapTextWidth)
            labels.append(QPointF((x0 + x1) / 2, c));
        run = -1;
    }
    return labels;
}

} // namespace
} // namespace LevelHistoryDrawing

/// The rows of a frame drawn through a chart's kept pictures, in device
/// pixels: the same marks as LevelHistoryDrawing's rows, blended by hand.
struct LevelHistoryRowPainter
{
    using Row = LevelHistoryRowPictures::Row;

    /// Source over destination, both premultiplied.
    static QRgb over(QRgb source, QRgb target)
    {
        // Works on two channels at once, each with 16 bits of room, and divides by 255 with
        // rounding. A channel of 200 under a remaining share of 128 gives 25600, then 25600 + 100
        // + 128 = 25828, shifted to 100. The final sum cannot overflow as long as both colours are
        // premultiplied.
        const uint a = 255 - qAlpha(source);
        uint rb = (target & 0xff00ff) * a;
        rb = ((rb + ((rb >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
        uint ag = ((target >> 8) & 0xff00ff) * a;
        ag = (ag + ((ag >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
        return source + (ag | rb);
    }

    static void blend(QImage& image, int x0, int x1, int y0, int y1, QRgb source)
    {
        // The end columns and rows are exclusive. Cutting to the image lets callers pass ranges
        // that reach beyond it.
        x0 = std::max(x0, 0);
        x1 = std::min(x1, image.width());
        y0 = std::max(y0, 0);
        y1 = std::min(y1, image.height());
        for (int y = y0; y < y1; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = x0; x < x1; ++x)
                line[x] = over(source, line[x]);
        }
    }

    static QRgb ink(const QColor& color, double alpha)
    {
        return qPremultiply(KitColors::withAlpha(color, alpha).rgba());
    }

    /// False where the pictures cannot stand in for a drawing (antialiased,
    /// rotated, or nothing to draw); then nothing is drawn.
    static bool paint(QPainter& p, const LevelHistoryFrame& frame, double width, const LevelHistoryInk& look,
                      LevelHistoryRowPictures& pictures)
    {
        using namespace LevelHistoryDrawing;
        // The checks come before anything is drawn or stored, so after a false return the caller
        // can paint the rows the ordinary way on an untouched ground. The comparison of
        // `columnSpan` is written as a negation so that NaN fails it as well.
        const QTransform device = p.deviceTransform();
        if (p.testRenderHint(QPainter::Antialiasing) || device.type() > QTransform::TxScale ||
            frame.columns <= 0 || !(frame.columnSpan > 0) || device.m11() <= 0 || device.m22() <= 0)
            return false;
        const double sy = device.m22();
        // Device pixels per column, often not a whole number.
        const double pitch = frame.columnWidth * device.m11();
        const QRgb background = ink(look.secondary, kRowTint);
        const QRgb line = ink(look.secondary, 0.3);
        const QRgb guide = ink(look.secondary, 0.12);
        const QRgb gapInk = ink(KitColors::grey(), kGapTint);
        // Everything shared by all rows that decides their pixels. The two inks stand for the
        // look: the line and guide inks come from the same secondary colour as the background. A
        // 32 bit colour fits a double exactly, so comparing is exact.
        const QList<double> key{
            device.m11(),  sy, pitch, double(frame.columns), frame.columnSpan, width, double(background),
            double(gapInk)};
        if (key != pictures.m_key) {
            pictures.m_rows.clear();
            pictures.m_key = key;
        }
        // Rows that remain keep their pictures. Added ones start with a null image and are thus
        // painted in full.
        pictures.m_rows.resize(frame.rows.size());
        // Numbers columns from time zero and not from the chart's left edge, so a column keeps its
        // number while the chart scrolls. A start of 1000 with columns of 0.5 gives 2000.
        const qint64 first = std::llround(frame.start / frame.columnSpan);
        // Rounding the absolute position gives a column the same pixel width wherever it stands.
        // With a pitch of 1.5, columns 1000 and 1001 begin at pixels 1500 and 1502 and 1002 at
        // 1503. Rounding from the left edge would change widths on scrolling and spoil the pixels
        // that were kept.
        const auto edge = [pitch](qint64 column) { return pixelEdge(double(column) * pitch); };
        // Rounding both ends can make the columns a pixel wider than their exact sum, hence the
        // spare room.
        const int imageWidth = int(std::ceil(frame.columns * pitch)) + 2;
        const double dpr = p.device() ? p.device()->devicePixelRatio() : 1.0;
        std::array<QRgb, 3> peakInk;
        std::array<QRgb, 3> rmsInk;
        for (std::size_t b = 0; b < 3; ++b) {
            peakInk[b] = ink(levelColors()[b], 0.4);
            rmsInk[b] = ink(levelColors()[b], 0.95);
        }
        const QRgb clipInk = qPremultiply(levelColors()[2].rgba());

        p.save();
        p.setWorldTransform(QTransform());
        p.setViewTransformEnabled(false);
        // What still maps to the device is the pixel ratio and, for a widget painted inside
        // another, the offset to it, which the rows' device positions already hold.
        const QTransform fromDevice = p.deviceTransform().inverted();
        for (qsizetype j = 0; j < frame.rows.size(); ++j) {
            const QList<LevelSpan>& spans = frame.rows[j];
            Row& row = pictures.m_rows[j];
            const double top = rowTop(frame.rowTops, j);
            // A row outside the shown part gives up its picture and its memory. When it comes back
            // into view it is painted afresh.
            if (top >= pictures.m_shownBottom || top + kRowHeight <= pictures.m_shownTop) {
                row = Row{};
                continue;
            }
            const QPointF origin = device.map(QPointF(0, top));
            const int y0 = pixelEdge(origin.y());
            // Taken as the difference of two rounded edges, so the height follows where the row
            // falls on the pixel grid.
            const int height = pixelEdge(device.map(QPointF(0, top + kRowHeight)).y()) - y0;
            // Device rows of a span of the row, as a rectangle fill rounds them (lines) or a shape (marks).
            const auto filled = [&](double from, double to) {
                return std::pair(qRound(origin.y() + from * sy) - y0, qRound(origin.y() + to * sy) - y0);
            };
            const auto shaped = [&](double from, double to) {
                return std::pair(pixelEdge(origin.y() + from * sy) - y0,
                                 pixelEdge(origin.y() + to * sy) - y0);
            };
            // How many columns the chart has moved on since this picture was painted. A move
            // backwards, or one by the whole width or more, leaves nothing worth shifting.
            qint64 shift = first - row.first;
            // The position is compared exactly, since even a part of a pixel can change how lines
            // and bars round.
            const bool fresh = row.image.isNull() || row.top != origin.y() || row.origin != origin.x() ||
                               row.image.height() != height || shift < 0 || shift >= frame.columns;
            if (fresh) {
                row.image = QImage(imageWidth, std::max(1, height), QImage::Format_ARGB32_Premultiplied);
                row.image.setDevicePixelRatio(dpr);
                row.top = origin.y();
                row.origin = origin.x();
                row.spans.clear();
                shift = 0;
            } else if (shift > 0) {
                // The distance comes from absolute edges, so it matches the widths on the picture:
                // with a pitch of 1.5, going from column 1000 to 1001 moves 2 pixels and the next
                // step moves 1. The bound keeps the byte count below from turning negative.
                const int dx = std::min(edge(first) - edge(row.first), imageWidth);
                for (int y = 0; y < row.image.height(); ++y) {
                    auto* bits = reinterpret_cast<QRgb*>(row.image.scanLine(y));
                    // Source and target overlap within the line, which memmove allows and memcpy
                    // does not.
                    std::memmove(bits, bits + dx, std::size_t(imageWidth - dx) * sizeof(QRgb));
                }
            }
            // Set after the shift, which still needs the old number.
            row.first = first;
            // The row's background down one column, to wipe a column with.
            QList<QRgb> wipe(row.image.height(), background);
            const double mid = kRowHeight / 2;
            // Lines go into the one wiping column, so restoring any chart column brings back its
            // background, centre line and guides together.
            const auto stroke = [&](std::pair<int, int> rows, QRgb source) {
                for (int y = std::max(rows.first, 0); y < std::min(rows.second, int(wipe.size())); ++y)
                    wipe[y] = over(source, wipe[y]);
            };
            stroke(filled(mid - 0.25, mid + 0.25), line);
            for (const double level : {-12.0, -3.0}) {
                const double g = kHalfBar * MeterScale::position(level);
                stroke(filled(mid - g, mid - g + 0.5), guide);
                stroke(filled(mid + g, mid + g + 0.5), guide);
            }
            if (fresh) {
                // Fills the spare pixels at the right as well, which no column may reach.
                for (int y = 0; y < row.image.height(); ++y) {
                    auto* bits = reinterpret_cast<QRgb*>(row.image.scanLine(y));
                    std::fill(bits, bits + imageWidth, wipe[y]);
                }
            }
            const QList<LevelSpan>& before = row.spans;
            for (qsizetype i = 0; i < spans.size(); ++i) {
                // Where this column stood in the last frame: after a shift of 3, column 0 is the
                // former column 3.
                const qsizetype was = i + shift;
                // The shift has already put these pixels in place. Skipping is right only while
                // the comparison of LevelSpan covers every value drawn here. Columns new at the
                // right end lie beyond the old list and are painted.
                if (!fresh && was < before.size() && before[was] == spans[i])
                    continue;
                const int x0 = edge(first + i) - edge(first);
                const int x1 = std::min(edge(first + i + 1) - edge(first), imageWidth);
                // The old marks are wiped first, as the inks are translucent and would grow darker
                // if blended over themselves.
                for (int y = 0; y < row.image.height(); ++y) {
                    auto* bits = reinterpret_cast<QRgb*>(row.image.scanLine(y));
                    std::fill(bits + x0, bits + x1, wipe[y]);
                }
                const LevelSpan& span = spans[i];
                if (span.gap) {
                    const auto rows = shaped(0, kRowHeight);
                    blend(row.image, x0, x1, rows.first, rows.second, gapInk);
                    continue;
                }
                if (!span.peak)
                    continue;
                const double peak = *span.peak;
                const double h = halfBar(peak);
                const auto peakRows = shaped(mid - h, mid + h);
                blend(row.image, x0, x1, peakRows.first, peakRows.second, peakInk[std::size_t(band(peak))]);
                const double rms = span.rms.value_or(peak);
                const double r = halfBar(rms);
                const auto rmsRows = shaped(mid - r, mid + r);
                blend(row.image, x0, x1, rmsRows.first, rmsRows.second, rmsInk[std::size_t(band(rms))]);
                if (span.clip) {
                    const auto upper = shaped(0, 4);
                    const auto lower = shaped(kRowHeight - 4, kRowHeight);
                    blend(row.image, x0, x1, upper.first, upper.second, clipInk);
                    blend(row.image, x0, x1, lower.first, lower.second, clipInk);
                }
            }
            // `before` refers to this list, so it may be replaced only after the loop over the
            // columns.
            row.spans = spans;
            // The picture is already in device pixels, so its corner is placed on a whole pixel
            // and mapped back for the painter. Its pixel ratio keeps it from being scaled.
            p.drawImage(fromDevice.map(QPointF(pixelEdge(origin.x()), y0)), row.image);
        }
        p.restore();
        return true;
    }
};

namespace LevelHistoryDrawing {

// Returns false only when `proceed` stops the work; the picture is then partly painted, with the
// painter's state restored. Passing `proceed` rules out the kept pictures, since their painter has
// no point at which it asks.
bool draw(QPainter& p, const QSizeF& size, const LevelHistoryFrame& frame, const LevelHistoryInk& ink,
          const std::function<bool(qsizetype, qsizetype)>& proceed, LevelHistoryRowPictures* pictures)
{
    p.save();
    const double W = size.width();
    const double H = size.height();
    // Keeps the division in `xOf` valid when start and end are equal.
    const double span = std::max(0.001, frame.end - frame.start);
    const auto xOf = [&](double t) { return (t - frame.start) / span * W; };
    p.fillRect(QRectF(0, 0, W, kBand), KitColors::withAlpha(ink.secondary, kBandTint));

    p.setFont(ink.sized(9));
    // A tick of zero would never advance the loop. Ticks fall on multiples of the step: a start of
    // 1003 with a step of 10 begins at 1010.
    if (frame.tick > 0) {
        const QColor timeInk = inkOn(ink.secondary, laidOver(ink.secondary, kBandTint, ink.window));
        for (double t = std::ceil(frame.start / frame.tick) * frame.tick; t <= frame.end; t += frame.tick) {
            const double x = xOf(t);
            KitRaster::fillRect(p, QRectF(x, 0, 0.5, H), KitColors::withAlpha(ink.secondary, 0.2));
            p.setPen(timeInk);
            drawText(p, frame.showSeconds ? timeText(t) : shortTimeText(t), x + 3, 9);
        }
    }
    if (pictures && !proceed && LevelHistoryRowPainter::paint(p, frame, W, ink, *pictures)) {
        // The kept pictures hold no text, because a gap's middle moves as the gap grows or leaves
        // the chart. The texts are therefore laid over them in every frame.
        p.setFont(ink.sized(9, QFont::Medium));
        p.setPen(inkOn(ink.secondary, gapGround(ink), kPlotMargin));
        for (qsizetype j = 0; j < frame.rows.size(); ++j) {
            for (const QPointF& at : gapLabelsOf(frame.rows[j], rowTop(frame.rowTops, j), frame.columnWidth))
                drawCentred(p, ink.connectionLost, at);
        }
    } else {
        for (qsizetype j = 0; j < frame.rows.size(); ++j) {
            // Asked before each row with its index and the number of rows, so a long drawing can
            // be given up between rows.
            if (proceed && !proceed(j, frame.rows.size())) {
                p.restore();
                return false;
            }
            drawRow(p, frame.rows[j], rowTop(frame.rowTops, j), W, frame.columnWidth, ink);
        }
    }

    // Switched on only after the rows: earlier it would turn off the kept pictures and send every
    // bar through a path.
    p.setRenderHint(QPainter::Antialiasing);
    QPen dashed(KitColors::withAlpha(ink.secondary, 0.7), 1);
    dashed.setDashPattern({2, 3});
    p.setPen(dashed);
    for (const double y : frame.dividers)
        p.drawLine(QPointF(0, y), QPointF(W, y));

    // A selection takes the place of the pointer's read-out; the two are never shown together. Its
    // ends are x positions in the chart, cut to its width.
    if (frame.selection) {
        const double lo = std::max(0.0, frame.selection->first);
        const double hi = std::min(W, frame.selection->second);
        const QRectF box(lo, kBand, std::max(1.0, hi - lo), std::max(1.0, H - kBand));
        KitRaster::fillRect(p, box, KitColors::withAlpha(ink.accent, 0.18));
        p.setPen(QPen(KitColors::withAlpha(ink.accent, 0.8), 1));
        p.drawRect(box);
        // The reverse of `xOf`: in a chart 600 wide that covers 60 seconds from 1000, x = 150 is
        // the time 1015.
        const double t0 = frame.start + lo / std::max(W, 1.0) * span;
        const double t1 = frame.start + hi / std::max(W, 1.0) * span;
        const QString text = hoverTimeText(t0) + QStringLiteral(" – ") + hoverTimeText(t1) +
                             QStringLiteral("  (") + LevelHistoryTicks::spanText(std::max(0.0, t1 - t0)) +
                             QStringLiteral(")");
        // Keeps the text's ground, 256 wide from x - 2, inside the chart: at the right limit W -
        // 260 it ends at W - 6. A chart too narrow for it starts the text at 4.
        const double x = std::min(std::max(lo + 4, 4.0), std::max(W - 260, 4.0));
        QPainterPath back;
        back.addRoundedRect(QRectF(x - 2, 1, 256, 16), 3, 3);
        p.fillPath(back, KitColors::withAlpha(ink.window, 0.9));
        p.setFont(KitText::steadyDigits(ink.sized(10, QFont::DemiBold)));
        p.setPen(ink.primary);
        drawText(p, text, x, 9);
    } else if (frame.hoverX && frame.hoverTime) {
        const double x = *frame.hoverX;
        // Near the right edge the read-out moves to the left of the pointer. One flag steers the
        // time, the pills and the alignment of their texts, so they change sides together.
        const bool flipped = readoutFlipped(x, W);
        KitRaster::fillRect(p, QRectF(x - 0.5, 0, 1, H), KitColors::withAlpha(ink.primary, 0.7));
        p.fillRect(QRectF(flipped ? x - 82 : x, 0, 82, kBand), KitColors::withAlpha(ink.accent, 0.25));
        // The read-out changes with every move of the pointer: its digits keep their places.
        p.setFont(KitText::steadyDigits(ink.sized(10, QFont::DemiBold)));
        p.setPen(ink.primary);
        drawText(p, hoverTimeText(*frame.hoverTime), flipped ? x - 4 : x + 4, 9, flipped);
        p.setFont(KitText::steadyDigits(ink.sized(10)));
        // A clipped value's red on its pill: the window at 85 % over a row at its least telling.
        const QColor clipInk =
            inkOn(levelColors()[2], laidOver(ink.window, 0.85, gapGround(ink)), kPlotMargin);
        for (qsizetype i = 0; i < frame.hoverValues.size(); ++i) {
            // Values belong to rows by index, so the list must be in the order of the rows.
            const double top = rowTop(frame.rowTops, i);
            QPainterPath back;
            back.addRoundedRect(QRectF(flipped ? x - 214 : x + 2, top + 2, 212, 15), 3, 3);
            p.fillPath(back, KitColors::withAlpha(ink.window, 0.85));
            const LevelSpan& value = frame.hoverValues[i];
            p.setPen(value.clip ? clipInk : ink.primary);
            drawText(p, valueText(value), flipped ? x - 4 : x + 4, top + 9.5, flipped);
        }
    }
    p.restore();
    return true;
}

// Draws the column to the left of the plot, with fixed x positions: colour bar from 6, block name
// from 16 to 128, row kind and clip count from 136, pair brackets up to 212. The tops come from
// the same layout as the blocks, which keeps labels and rows level.
void drawLabels(QPainter& p, const LevelHistoryLayout& layout, const QHash<QString, int>& clips,
                const LevelHistoryInk& ink)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    for (const LevelHistoryLayout::Block& block : layout.blocks) {
        // Leaves 8 free at each end: a block 66 high gets a bar of 50. Low blocks still get 8.
        const double barHeight = std::max(block.height - 16, 8.0);
        QPainterPath bar;
        bar.addRoundedRect(QRectF(6, block.top + (block.height - barHeight) / 2, 4, barHeight), 2, 2);
        p.fillPath(bar, block.color);
        QFont title = ink.sized(15, QFont::Bold);
        const QRectF area(16, block.top, 112, block.height);
        // Shrink a long name down to 0.6 of its size before it is cut.
        for (double size = 15; size >= 9; size -= 1) {
            title.setPixelSize(int(size));
            // The measured height grows with each wrapped line. A size is taken once the name fits
            // the block and needs no more than about three lines; if none does, the name is drawn
            // at 9.
            const QRectF need = QFontMetricsF(title).boundingRect(area, Qt::TextWordWrap, block.name);
            if (need.height() <= std::min(area.height(), QFontMetricsF(title).lineSpacing() * 3 + 1))
                break;
        }
        p.setFont(title);
        p.setPen(ink.primary);
        p.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, block.name);
    }
    // Each row's kind and clip count stand centred in the row's height, in
    // inks that read on their block.
    const auto groundAt = [&layout, &ink](double y) {
        for (const LevelHistoryLayout::Block& block : layout.blocks)
            if (y >= block.top && y < block.top + block.height)
                return blockGround(block, ink);
        return ink.window;
    };
    const QFont kindFont = ink.sized(12, QFont::Bold);
    const QFont clipFont = ink.sized(9, QFont::Bold);
    for (const LevelHistoryLayout::RowInfo& row : layout.rows) {
        const QColor ground = groundAt(row.top + kRowHeight / 2);
        // A track with no entry counts as 0 and shows no clip text.
        const int n = clips.value(row.trackId);
        const double kindHeight = row.kind.isEmpty() ? 0 : QFontMetricsF(kindFont).height();
        const double clipHeight = n >= 1 ? QFontMetricsF(clipFont).height() : 0;
        // The space of 2 counts only between two texts, so a single one stands exactly in the
        // middle. Heights of 15 and 11 make 28, and the first text starts half of the remaining
        // row height below the top.
        const double total = kindHeight + clipHeight + (kindHeight > 0 && clipHeight > 0 ? 2 : 0);
        double y = row.top + (kRowHeight - total) / 2;
        if (!row.kind.isEmpty()) {
            p.setFont(kindFont);
            p.setPen(inkOn(ink.secondary, ground));
            p.drawText(QPointF(136, y + QFontMetricsF(kindFont).ascent()), row.kind);
            y += kindHeight + 2;
        }
        if (n >= 1) {
            p.setFont(clipFont);
            p.setPen(inkOn(levelColors()[2], ground));
            p.drawText(QPointF(136, y + QFontMetricsF(clipFont).ascent()),
                       QString::number(n) + ink.clipSuffix);
        }
    }
    for (const LevelHistoryLayout::Pair& pair : layout.pairs) {
        QPainterPath bracket;
        // A bracket open to the left, 8 short of the pair's top and bottom, that ties its two rows
        // together.
        bracket.moveTo(207, pair.top + 8);
        bracket.lineTo(212, pair.top + 8);
        bracket.lineTo(212, pair.bottom - 8);
        bracket.lineTo(207, pair.bottom - 8);
        p.strokePath(bracket, QPen(KitColors::withAlpha(ink.secondary, 0.8), 1.2));
        QPen dashed(KitColors::withAlpha(ink.secondary, 0.6), 1);
        dashed.setDashPattern({2, 3});
        p.setPen(dashed);
        p.drawLine(QPointF(136, pair.divider), QPointF(kLabelWidth, pair.divider));
        p.setFont(ink.sized(9, QFont::DemiBold));
        const QString tag = QStringLiteral("IEM stereo");
        const QFontMetricsF m(p.font());
        const double w = m.horizontalAdvance(tag) + 6;
        QPainterPath capsule;
        capsule.addRoundedRect(QRectF(168 - w / 2, pair.divider - m.height() / 2, w, m.height()),
                               m.height() / 2, m.height() / 2);
        p.fillPath(capsule, KitColors::withAlpha(ink.window, 0.9));
        // The capsule lets a tenth of the block show through, so the text's contrast is worked out
        // on that mix at the divider's height. The ground is drawn after the dashed line to keep
        // the line from crossing the text.
        p.setPen(inkOn(ink.secondary, laidOver(ink.window, 0.9, groundAt(pair.divider))));
        drawCentred(p, tag, QPointF(168, pair.divider));
    }
    p.restore();
}

} // namespace LevelHistoryDrawing
