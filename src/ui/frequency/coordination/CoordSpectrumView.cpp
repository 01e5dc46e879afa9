#include "ui/frequency/coordination/CoordSpectrumView.h"

#include "coordination/scans/ScanThinning.h"
#include "foundation/settings/AppLanguage.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellTip.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QStaticText>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>
#include <vector>

namespace {

constexpr int kFirstTVChannel = 21;
constexpr int kLastTVChannel = 69;
/// Products drawn at most (one more than this, as the chart has always done).
constexpr int kMaxProductTicks = 4000;

/// A TV channel's edges in kHz.
KHzRange spectrumTVChannel(qint64 n)
{
    return {(302 + 8 * n) * 1000, (310 + 8 * n) * 1000};
}

/// Overlaps the window (both edges strict).
bool spectrumVisible(qint64 low, qint64 high, const KHzRange& window)
{
    return high > window.lowKHz && low < window.highKHz;
}

/// A band from one frequency to another, at least one pixel wide.
QRectF spectrumBand(const CoordSpectrumGeometry& g, double fromKHz, double toKHz)
{
    const double x0 = g.x(fromKHz);
    return {x0, g.top(), std::max(1.0, g.x(toKHz) - x0), g.plotHeight()};
}

QColor spectrumSecondary(const CoordSpectrumStyle& style, double alpha)
{
    return KitColors::withAlpha(KitColors::secondary(style.palette), alpha);
}

QPainterPath spectrumFrame(const QSizeF& size, double scale)
{
    QPainterPath frame;
    frame.addRoundedRect(QRectF(QPointF(0.5, 0.5), size - QSizeF(1, 1)), 6 * scale, 6 * scale);
    return frame;
}

/// A multiple of 1/8: exact in binary, so products with it round nowhere.
bool spectrumEighths(double v)
{
    return v > 0 && std::abs(v * 8 - std::round(v * 8)) < 1e-12;
}

/// Fills the frame as fillPath(frame, colour) does, without antialiasing:
/// the rows of the corners as that path, the rows between, where the frame
/// is straight, as one rectangle of the same pixels (a non-antialiased path
/// takes a pixel whose centre lies past its left edge and up to its right
/// edge, as the rounding of a filled rectangle). One span per pixel row went
/// to Qt's fill thread pool in batches otherwise. Any transform or size that
/// could round differently is filled as the path.
void fillSpectrumFrame(QPainter& p, const QSizeF& size, double scale, const QColor& color)
{
    const QTransform m = p.deviceTransform();
    const double r = m.m11();
    const int band = int(std::ceil(6 * scale * r)) + 3;
    const int top = band;
    const int bottom = int(std::floor((size.height() - 0.5) * r)) - band; // exclusive
    if (m.type() > QTransform::TxScale || m.m22() != r || m.dx() != 0 || m.dy() != 0 || !spectrumEighths(r) ||
        !spectrumEighths(scale) || size.width() != std::round(size.width()) ||
        size.height() != std::round(size.height()) || p.testRenderHint(QPainter::Antialiasing) ||
        bottom - top < 1) {
        p.fillPath(spectrumFrame(size, scale), color);
        return;
    }
    const QPainterPath frame = spectrumFrame(size, scale);
    const int left = int(std::floor(0.5 * r + 0.5));
    const int right = int(std::floor((size.width() - 0.5) * r + 0.5)); // exclusive
    const int rows = int(std::ceil(size.height() * r)) + 1;
    for (const auto& [from, to] : {std::pair(0, top), std::pair(bottom, rows)}) {
        p.save();
        p.setClipRect(QRectF(0, from / r, size.width() + 1, (to - from) / r), Qt::IntersectClip);
        p.fillPath(frame, color);
        p.restore();
    }
    p.save();
    p.setWorldTransform(QTransform::fromScale(1 / r, 1 / r) * p.worldTransform()); // device pixels
    p.fillRect(QRect(left, top, right - left, bottom - top), color);
    p.restore();
}

/// Strokes the frame's outline with the painter's pen, as drawPath(frame)
/// does. A stroke is its coverage times the pen's colour put over what lies
/// beneath, so its straight edges can come from a small frame of the same
/// radius, pen and sub-pixel phase drawn onto a transparent picture: its
/// middle rows and columns are the big frame's edges, put down in four
/// strips. The corners are stroked in place (a thin pen blends a few pixels
/// twice where the arcs meet the edges). Stroked whole, the outline's
/// thousands of one-pixel spans went to Qt's fill thread pool in batches,
/// which made it a third of a frame drawn from nothing. Any transform or
/// size that could round differently is stroked whole.
void strokeSpectrumFrame(QPainter& p, const QSizeF& size, double scale)
{
    const QTransform m = p.deviceTransform();
    const double r = m.m11();
    int step = 0; // whole points that move an edge by whole device pixels
    for (int k = 1; k <= 8 && !step; ++k) {
        if (std::abs(k * r - std::round(k * r)) < 1e-12)
            step = k;
    }
    const QPen pen = p.pen();
    // Device pixels from the frame's edge past the end of its corner arc.
    const int band = int(std::ceil((6 * scale + pen.widthF()) * r)) + 3;
    const double least = step ? std::ceil((2.0 * band + 2) / r / step) * step : 0;
    if (m.type() > QTransform::TxScale || m.m22() != r || m.dx() != 0 || m.dy() != 0 || !step ||
        !spectrumEighths(r) || !spectrumEighths(scale) || size.width() != std::round(size.width()) ||
        size.height() != std::round(size.height()) || size.width() < least || size.height() < least ||
        pen.style() != Qt::SolidLine || !p.testRenderHint(QPainter::Antialiasing)) {
        p.drawPath(spectrumFrame(size, scale));
        return;
    }
    const auto smaller = [&](double full) { return full - std::floor((full - least) / step) * step; };
    const QSizeF small(smaller(size.width()), smaller(size.height()));
    const QSizeF shift = size - small; // whole points, whole device pixels
    const int kx = int(std::lround(shift.width() * r));
    const int ky = int(std::lround(shift.height() * r));
    QImage piece(int(std::ceil(small.width() * r)) + 2, int(std::ceil(small.height() * r)) + 2,
                 QImage::Format_ARGB32_Premultiplied);
    piece.fill(Qt::transparent);
    piece.setDevicePixelRatio(r);
    {
        QPainter q(&piece);
        q.setRenderHint(QPainter::Antialiasing);
        q.setPen(pen);
        q.setBrush(Qt::NoBrush);
        q.drawPath(spectrumFrame(small, scale));
    }
    // The stroke reaches at most half a pen past the frame's edge.
    const int bw = int(std::ceil((size.width() + pen.widthF()) * r)) + 1;
    const int bh = int(std::ceil((size.height() + pen.widthF()) * r)) + 1;
    const int mx = piece.width() / 2; // a straight column and row of the piece
    const int my = piece.height() / 2;
    const auto from = [](int at, int middle, int shiftPixels) {
        return at < middle ? at : (at - shiftPixels >= middle ? at - shiftPixels : middle);
    };
    const QRect strips[4] = {{band, 0, bw - 2 * band, band},
                             {band, bh - band, bw - 2 * band, band},
                             {0, band, band, bh - 2 * band},
                             {bw - band, band, band, bh - 2 * band}};
    p.save();
    p.setWorldTransform(QTransform::fromScale(1 / r, 1 / r) * p.worldTransform()); // device pixels
    for (const QRect& where : strips) {
        if (where.isEmpty())
            continue;
        QImage strip(where.size(), QImage::Format_ARGB32_Premultiplied);
        const int pw = piece.width();
        const int ph = piece.height();
        for (int y = 0; y < where.height(); ++y) {
            const int ys = from(where.y() + y, my, ky);
            auto* out = reinterpret_cast<QRgb*>(strip.scanLine(y));
            if (ys >= ph) {
                std::fill(out, out + where.width(), 0);
                continue;
            }
            const auto* in = reinterpret_cast<const QRgb*>(piece.constScanLine(ys));
            // The columns from() picks, run by run: the piece's own are
            // copied, its straight middle column repeated as one fill.
            for (int x = 0; x < where.width();) {
                const int at = where.x() + x;
                int end = where.width();
                if (at < mx)
                    end = std::min(end, x + (mx - at));
                else if (at - kx < mx)
                    end = std::min(end, x + (mx + kx - at));
                const int xs = from(at, mx, kx);
                if (at >= mx && at - kx < mx) {
                    std::fill(out + x, out + end, xs < pw ? in[xs] : 0);
                } else {
                    for (int i = x; i < end; ++i) {
                        const int c = xs + (i - x);
                        out[i] = c < pw ? in[c] : 0;
                    }
                }
                x = end;
            }
        }
        p.drawImage(where.topLeft(), strip);
    }
    p.restore();
    const QPainterPath smallFrame = spectrumFrame(small, scale);
    const QRect corners[4] = {{0, 0, band, band},
                              {bw - band, 0, band, band},
                              {0, bh - band, band, band},
                              {bw - band, bh - band, band, band}};
    for (const QRect& c : corners) {
        p.save();
        p.setClipRect(QRectF(c.x() / r, c.y() / r, c.width() / r, c.height() / r), Qt::IntersectClip);
        p.translate(c.x() >= mx ? shift.width() : 0, c.y() >= my ? shift.height() : 0);
        p.drawPath(smallFrame);
        p.restore();
    }
}

/// The chart's texts laid out once per font: carrier names, axis numbers and
/// TV channel names come back in every frame drawn from nothing (a resize, a
/// new scale, new carriers), and shaping and measuring them again was a third
/// of such a frame. GUI thread, as every painting of the chart.
class SpectrumTexts
{
public:
    static SpectrumTexts& shared()
    {
        // Never destroyed: fonts must not outlive the application's font cache.
        static auto* texts = new SpectrumTexts;
        return *texts;
    }

    /// The text's advance in the font, as QFontMetricsF gives it.
    double advance(const QFont& font, const QString& text)
    {
        Face& f = face(font);
        const auto it = f.advances.constFind(text);
        if (it != f.advances.cend())
            return *it;
        if (f.advances.size() >= kMostTexts)
            f.advances.clear();
        const double width = f.metrics.horizontalAdvance(text);
        f.advances.insert(text, width);
        return width;
    }

    /// The font's line height, as QFontMetricsF gives it.
    double height(const QFont& font) { return face(font).metrics.height(); }

    /// Draws the text centred in the box in the painter's font, as
    /// drawText(box, Qt::AlignCenter, text) places a line that fits.
    void drawCentred(QPainter& p, const QRectF& box, const QString& text)
    {
        const QFont font = p.font();
        Face& f = face(font);
        auto it = f.laidOut.find(text);
        if (it == f.laidOut.end()) {
            if (f.laidOut.size() >= kMostTexts)
                f.laidOut.clear();
            QStaticText laid(text);
            laid.setTextFormat(Qt::PlainText);
            laid.prepare(QTransform(), font);
            it = f.laidOut.insert(text, laid);
        }
        const QSizeF size = it->size();
        // A line wider or taller than its box is cut to it: drawText does that.
        if (size.width() > box.width() + 1 || size.height() > box.height() + 1) {
            p.drawText(box, Qt::AlignCenter, text);
            return;
        }
        p.drawStaticText(
            QPointF(box.x() + (box.width() - size.width()) / 2, box.y() + (box.height() - size.height()) / 2),
            *it);
    }

private:
    static constexpr qsizetype kMostTexts = 1024;
    static constexpr qsizetype kMostFaces = 8;

    struct Face
    {
        QFont font;
        QFontMetricsF metrics;
        QHash<QString, double> advances;
        QHash<QString, QStaticText> laidOut;
    };

    Face& face(const QFont& font)
    {
        for (Face& f : m_faces) {
            if (f.font == font)
                return f;
        }
        if (m_faces.size() >= kMostFaces)
            m_faces.removeFirst();
        m_faces.append({font, QFontMetricsF(font), {}, {}});
        return m_faces.last();
    }

    QList<Face> m_faces;
};

/// Fills a tall rectangle in pieces of at most 64 pixel rows. Qt's raster
/// engine hands a translucent fill of 96 rows or more to its thread pool, and
/// for the chart's marks and bands the wake-ups cost far more than the fill:
/// with thousands of marks that was most of a redraw, and on one core the
/// pool only adds switches. The pieces meet on whole rows, so no row is
/// blended twice.
void fillSpectrumMark(QPainter& p, const QRectF& rect, const QColor& color)
{
    // 64 device rows; pieces share their edge values, so they meet however
    // the engine rounds them.
    const qreal rows = std::max(1.0, std::floor(64 / std::max(1.0, std::abs(p.deviceTransform().m22()))));
    const qreal bottom = rect.bottom();
    qreal top = rect.top();
    while (bottom - top > rows) {
        const qreal next = std::floor(top) + rows;
        p.fillRect(QRectF(rect.left(), top, rect.width(), next - top), color);
        top = next;
    }
    p.fillRect(QRectF(rect.left(), top, rect.width(), bottom - top), color);
}

/// Device pixels of a non-antialiased rectangle as the raster engine rounds it.
QRect spectrumFillPixels(const QRectF& device)
{
    return QRect(QPoint(qRound(device.left()), qRound(device.top())),
                 QPoint(qRound(device.right()) - 1, qRound(device.bottom()) - 1));
}

/// A translucent mark of a batch, in the painter's coordinates.
struct SpectrumMark
{
    QRectF rect;
    QColor color;

    // Exact, not QRectF's fuzzy compare: a kept picture is reused only for the same pixels.
    friend bool operator==(const SpectrumMark& a, const SpectrumMark& b)
    {
        return a.rect.x() == b.rect.x() && a.rect.y() == b.rect.y() && a.rect.width() == b.rect.width() &&
               a.rect.height() == b.rect.height() && a.color == b.color;
    }
};

} // namespace

/// The marks fillSpectrumMarks last composed and their picture: the same
/// marks under the same transform and clip give the same pixels, so the
/// scan layer redrawn for a new sweep puts the products' ticks down again
/// instead of composing thousands of them anew.
struct CoordSpectrumMarkPicture
{
    QList<SpectrumMark> marks;
    QTransform transform;
    QRect bound;
    QImage image;
    QPoint origin;
};

namespace {

/// The marks' pixels in device space, composed column by column, and
/// where they go (a null picture for none).
std::pair<QImage, QPoint> composeSpectrumMarks(const QList<SpectrumMark>& marks, const QTransform& full,
                                               const QRect& bound)
{
    // Device pixels as the raster engine rounds a non-antialiased rectangle.
    struct Cell
    {
        QRect rect;
        float r, g, b, a; // premultiplied, 0…1
    };
    // Plain vectors and indices: thousands of ticks made the lists' checks
    // on every element access, and a sort of (column, cell) pairs, most of
    // the composing.
    std::vector<Cell> cells;
    cells.reserve(size_t(marks.size()));
    QRect box;
    for (const SpectrumMark& mark : marks) {
        const QRect rect = spectrumFillPixels(full.mapRect(mark.rect)).intersected(bound);
        if (rect.isEmpty() || mark.color.alpha() == 0)
            continue;
        const QRgb pm = qPremultiply(mark.color.rgba());
        cells.push_back(
            {rect, qRed(pm) / 255.0f, qGreen(pm) / 255.0f, qBlue(pm) / 255.0f, qAlpha(pm) / 255.0f});
        box |= rect;
    }
    if (cells.empty())
        return {};

    // Each column's cells in drawing order: counted per column, then placed.
    const int width = box.width();
    const int left = box.left();
    std::vector<int> columnStart(size_t(width) + 1, 0);
    for (const Cell& c : cells) {
        for (int x = c.rect.left(); x <= c.rect.right(); ++x)
            ++columnStart[size_t(x - left) + 1];
    }
    for (int x = 0; x < width; ++x)
        columnStart[size_t(x) + 1] += columnStart[size_t(x)];
    const size_t placements = size_t(columnStart[size_t(width)]);
    std::vector<int> columnCells(placements);
    {
        std::vector<int> next(columnStart.cbegin(), columnStart.cend() - 1);
        for (int i = 0; i < int(cells.size()); ++i) {
            for (int x = cells[size_t(i)].rect.left(); x <= cells[size_t(i)].rect.right(); ++x)
                columnCells[size_t(next[size_t(x - left)]++)] = i;
        }
    }

    // Each column as runs of one colour, top down; then the picture is
    // written row by row, as it lies in memory: written down the columns,
    // every pixel was a cache miss, which made most of the composing.
    struct Run
    {
        int top, end; // rows, end exclusive
        QRgb pixel;
    };
    std::vector<Run> runs;
    std::vector<size_t> firstRun(size_t(width) + 1, 0);
    std::vector<int> edges;
    for (int column = 0; column < width; ++column) {
        firstRun[size_t(column)] = runs.size();
        const int* const from = columnCells.data() + columnStart[size_t(column)];
        const int* const to = columnCells.data() + columnStart[size_t(column) + 1];
        edges.clear();
        for (const int* i = from; i < to; ++i) {
            const QRect& r = cells[size_t(*i)].rect;
            edges.push_back(r.top());
            edges.push_back(r.bottom() + 1);
        }
        std::sort(edges.begin(), edges.end());
        edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
        for (size_t k = 0; k + 1 < edges.size(); ++k) {
            const int y0 = edges[k];
            float r = 0, g = 0, b = 0, a = 0;
            for (const int* i = from; i < to; ++i) {
                const Cell& c = cells[size_t(*i)];
                if (c.rect.top() > y0 || c.rect.bottom() < y0)
                    continue;
                const float keep = 1.0f - c.a;
                r = c.r + r * keep;
                g = c.g + g * keep;
                b = c.b + b * keep;
                a = c.a + a * keep;
            }
            if (a <= 0)
                continue;
            const auto channel = [](float v) { return qBound(0, qRound(v * 255.0f), 255); };
            runs.push_back({y0, edges[k + 1], qRgba(channel(r), channel(g), channel(b), channel(a))});
        }
    }
    firstRun[size_t(width)] = runs.size();

    // A row differs from the one above it only where a run starts or ends,
    // so each row is the one above copied, with those pixels changed: a
    // column's end comes before the next run's start on the same row.
    const int height = box.height();
    const int top = box.top();
    std::vector<size_t> start(size_t(height) + 2, 0); // each row's changes, counted, then where they begin
    for (const Run& run : runs) {
        ++start[size_t(run.top - top) + 1];
        if (run.end - top < height)
            ++start[size_t(run.end - top) + 1];
    }
    for (int r = 1; r <= height + 1; ++r)
        start[size_t(r)] += start[size_t(r) - 1];
    struct Change
    {
        int column;
        QRgb pixel;
    };
    std::vector<Change> changes(start[size_t(height)]);
    std::vector<size_t> placed(start.cbegin(), start.cend() - 1);
    for (int column = 0; column < width; ++column) {
        for (size_t i = firstRun[size_t(column)]; i < firstRun[size_t(column) + 1]; ++i) {
            const Run& run = runs[i];
            changes[placed[size_t(run.top - top)]++] = {column, run.pixel};
            if (run.end - top < height)
                changes[placed[size_t(run.end - top)]++] = {column, 0};
        }
    }
    QImage layer(box.size(), QImage::Format_ARGB32_Premultiplied);
    const Change* const all = changes.data();
    for (int r = 0; r < height; ++r) {
        auto* row = reinterpret_cast<QRgb*>(layer.scanLine(r));
        if (r == 0)
            std::fill(row, row + width, 0);
        else
            std::memcpy(row, layer.constScanLine(r - 1), size_t(width) * sizeof(QRgb));
        for (size_t k = start[size_t(r)]; k < start[size_t(r) + 1]; ++k)
            row[all[k].column] = all[k].pixel;
    }
    return {layer, box.topLeft()};
}

/// Blends many translucent marks as one non-antialiased fill after the other
/// would, but composes each pixel column first and puts the result on the
/// canvas as one image. Thousands of one-pixel-wide fills otherwise cost one
/// blend call per pixel row each, which made the product ticks the dearest
/// part of a redraw. A rotated or sheared painter falls back to the fills.
/// With `kept`, marks equal to the kept ones reuse its picture.
void fillSpectrumMarks(QPainter& p, const QList<SpectrumMark>& marks,
                       CoordSpectrumMarkPicture* kept = nullptr)
{
    const QTransform full = p.deviceTransform();
    bool invertible = false;
    const QTransform back = full.inverted(&invertible);
    if (full.type() > QTransform::TxScale || !invertible) {
        for (const SpectrumMark& mark : marks)
            fillSpectrumMark(p, mark.rect, mark.color);
        return;
    }
    const QRect bound = p.hasClipping() ? full.mapRect(p.clipBoundingRect()).toAlignedRect()
                                        : QRect(0, 0, p.device()->width(), p.device()->height());
    std::pair<QImage, QPoint> picture;
    if (kept && kept->transform == full && kept->bound == bound && kept->marks == marks) {
        picture = {kept->image, kept->origin};
    } else {
        picture = composeSpectrumMarks(marks, full, bound);
        if (kept)
            *kept = {marks, full, bound, picture.first, picture.second};
    }
    const auto& [layer, origin] = picture;
    if (layer.isNull())
        return;
    p.save();
    p.setWorldTransform(back * p.worldTransform());
    for (int y = 0; y < layer.height(); y += 64) // as fillSpectrumMark, for the pool
        p.drawImage(QPoint(origin.x(), origin.y() + y), layer, QRect(0, y, layer.width(), 64));
    p.restore();
}

/// Layers 1, 2, 4, 5 and 6: the canvas, the level and frequency grids, the
/// usable and avoided bands and the TV bar.
void drawSpectrumGrid(QPainter& p, const CoordSpectrumGeometry& g, const CoordSpectrumInput& in,
                      const CoordSpectrumStyle& style)
{
    const double s = style.scale;
    fillSpectrumFrame(p, g.size, s, style.palette.color(QPalette::Base));
    p.setClipPath(spectrumFrame(g.size, s));

    SpectrumTexts& texts = SpectrumTexts::shared();
    p.setFont(style.caption);
    const QColor secondary = KitColors::secondary(style.palette);
    for (int level = -120; level <= -20; level += 20) {
        const double y = g.y(level);
        p.fillRect(QRectF(g.left(), y - 0.25 * s, g.plotWidth(), 0.5 * s), spectrumSecondary(style, 0.2));
        p.setPen(secondary);
        texts.drawCentred(p, QRectF(28 * s - 20 * s, y - 8 * s, 40 * s, 16 * s), QString::number(level));
    }
    for (const qint64 mhz : CoordSpectrumView::gridMHz(in.range)) {
        const double x = g.x(double(mhz) * 1000.0);
        fillSpectrumMark(p, QRectF(x - 0.25 * s, g.top(), 0.5 * s, g.plotHeight()),
                         spectrumSecondary(style, 0.12));
        p.setPen(secondary);
        texts.drawCentred(p, QRectF(x - 30 * s, g.size.height() - 9 * s - 8 * s, 60 * s, 16 * s),
                          QString::number(mhz));
    }

    p.save();
    p.setClipRect(g.plot(), Qt::IntersectClip);
    for (const KHzRange& band : in.usable) {
        if (spectrumVisible(band.lowKHz, band.highKHz, in.range))
            fillSpectrumMark(p, spectrumBand(g, double(band.lowKHz), double(band.highKHz)),
                             KitColors::withAlpha(KitColors::green(), 0.10));
    }
    for (const qint64 n : in.avoidTV) {
        const KHzRange channel = spectrumTVChannel(n);
        if (spectrumVisible(channel.lowKHz, channel.highKHz, in.range))
            fillSpectrumMark(p, spectrumBand(g, double(channel.lowKHz), double(channel.highKHz)),
                             KitColors::withAlpha(KitColors::red(), 0.14));
    }
    p.restore();

    if (!in.showTVBar)
        return;
    p.setFont(style.label);
    const auto labelPoints = [&](const QString& text) { return texts.advance(style.label, text) / s; };
    // The channels' edges go down the plot after all boxes: they never meet
    // the bar above it, and one clip to the plot serves them all.
    QList<double> edges;
    for (int n = kFirstTVChannel; n <= kLastTVChannel; ++n) {
        const KHzRange channel = spectrumTVChannel(n);
        if (!spectrumVisible(channel.lowKHz, channel.highKHz, in.range))
            continue;
        const double x0 = std::max(g.left(), g.x(double(channel.lowKHz)));
        const double x1 = std::min(g.left() + g.plotWidth(), g.x(double(channel.highKHz)));
        const QRectF box(x0, 4 * s, std::max(1.0 * s, x1 - x0), 16 * s);
        p.fillRect(box, spectrumSecondary(style, n % 2 == 0 ? 0.18 : 0.08));
        const QString label = CoordSpectrumView::tvLabel(n, box.width() / s, labelPoints);
        if (!label.isEmpty()) {
            p.setPen(secondary);
            texts.drawCentred(p, box, label);
        }
        edges << g.x(double(channel.lowKHz));
    }
    p.save();
    p.setClipRect(g.plot(), Qt::IntersectClip);
    for (const double edge : std::as_const(edges))
        fillSpectrumMark(p, QRectF(edge - 0.25 * s, g.top(), 0.5 * s, g.plotHeight()),
                         spectrumSecondary(style, 0.15));
    p.restore();
}

/// The trace's pixels: points within 1 MHz of the window, a pixel column
/// with many points reduced to its first, lowest, highest and last.
QPolygonF spectrumTrace(const CoordSpectrumGeometry& g, const QList<ScanPoint>& points, const KHzRange& range)
{
    QPolygonF line;
    const qint64 from = range.lowKHz - 1000;
    const qint64 to = range.highKHz + 1000;
    qsizetype inside = 0;
    for (const ScanPoint& pt : points)
        inside += pt.kHz >= from && pt.kHz <= to;
    const bool reduce = double(inside) > 4.0 * g.plotWidth();
    line.reserve(reduce ? qsizetype(4 * g.plotWidth()) + 8 : inside);
    struct Column
    {
        qint64 index = 0;
        QPointF first, last;
        double low = 0, high = 0;
        bool open = false;
    } column;
    const auto flush = [&line, &column] {
        if (!column.open)
            return;
        const double x = column.first.x();
        line << column.first;
        if (column.low != column.first.y() || column.high != column.first.y()) {
            line << QPointF(x, column.low) << QPointF(x, column.high);
        }
        line << column.last;
        column.open = false;
    };
    for (const ScanPoint& pt : points) {
        if (pt.kHz < from || pt.kHz > to)
            continue;
        const QPointF at(g.x(double(pt.kHz)), g.y(pt.dBm));
        if (!reduce) {
            line << at;
            continue;
        }
        const auto index = static_cast<qint64>(std::floor(at.x()));
        if (!column.open || index != column.index) {
            flush();
            column = {index, at, at, at.y(), at.y(), true};
        } else {
            column.last = at;
            column.low = std::max(column.low, at.y()); // pixels grow downwards
            column.high = std::min(column.high, at.y());
        }
    }
    flush();
    return line;
}

/// Layers 7 to 13: the part not yet swept, exclusions, the trace and its
/// interference marks, the sweep position, the threshold and the products.
void drawSpectrumScan(QPainter& p, const CoordSpectrumGeometry& g, const CoordSpectrumInput& in,
                      const CoordSpectrumStyle& style, CoordSpectrumMarkPicture* keptTicks = nullptr)
{
    const double s = style.scale;
    p.setClipPath(spectrumFrame(g.size, s));
    const QColor accent = style.accent;
    // Exclusion labels sit in the whole canvas; everything else in the plot.
    struct Label
    {
        QPointF centre;
        QString text;
    };
    QList<Label> labels;

    p.save();
    p.setClipRect(g.plot(), Qt::IntersectClip);
    if (in.scanRange && in.sweepKHz && *in.sweepKHz < in.scanRange->highKHz) {
        const double x0 = g.x(double(std::max(*in.sweepKHz, in.range.lowKHz)));
        const double x1 = g.x(double(in.scanRange->highKHz));
        fillSpectrumMark(p, QRectF(x0, g.top(), std::max(0.0, x1 - x0), g.plotHeight()),
                         spectrumSecondary(style, 0.08));
    }
    for (const CoordExclusion& e : in.exclusions) {
        if (!spectrumVisible(e.lowKHz, e.highKHz, in.range))
            continue;
        const QRectF band = spectrumBand(g, double(e.lowKHz), double(e.highKHz));
        fillSpectrumMark(p, band, KitColors::withAlpha(accent, 0.12));
        p.setPen(QPen(KitColors::withAlpha(accent, 0.5), 1 * s));
        p.setBrush(Qt::NoBrush);
        p.drawRect(band);
        // The same band from several sources is named once.
        const QPointF centre(band.center().x(), g.top() + 10 * s);
        const bool named = std::any_of(labels.cbegin(), labels.cend(), [&centre, &e](const Label& l) {
            return l.text == e.label && std::abs(l.centre.x() - centre.x()) < 0.5;
        });
        if (!named)
            labels.append({centre, e.label});
    }

    const bool traced = in.points.size() >= 2;
    if (traced) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(KitColors::withAlpha(KitColors::blue(), 0.8), 1 * s));
        p.drawPolyline(spectrumTrace(g, in.points, in.range));
        p.setRenderHint(QPainter::Antialiasing, false);
    }
    if (traced && in.markInterference) {
        // One bar per pixel column is all a dense trace can show.
        const QColor mark = KitColors::withAlpha(KitColors::red(), 0.55);
        std::optional<qint64> column;
        double best = 0;
        double bestX = 0;
        const bool dense = double(in.points.size()) > g.plotWidth();
        const auto bar = [&](double x, double y) {
            fillSpectrumMark(p, QRectF(x - 0.75 * s, y, 1.5 * s, g.bottom() - y), mark);
        };
        for (const ScanPoint& pt : in.points) {
            if (pt.kHz < in.range.lowKHz || pt.kHz > in.range.highKHz || !(pt.dBm > in.thresholdDBm))
                continue;
            const double x = g.x(double(pt.kHz));
            const double y = g.y(pt.dBm);
            if (!dense) {
                bar(x, y);
                continue;
            }
            const auto index = static_cast<qint64>(std::floor(x));
            if (column && *column == index) {
                if (y < best) {
                    best = y;
                    bestX = x;
                }
                continue;
            }
            if (column)
                bar(bestX, best);
            column = index;
            best = y;
            bestX = x;
        }
        if (column)
            bar(bestX, best);
    }
    p.restore();

    if (in.sweepKHz && in.range.contains(*in.sweepKHz)) {
        const double x = g.x(double(*in.sweepKHz));
        p.save();
        p.setClipRect(g.plot(), Qt::IntersectClip);
        fillSpectrumMark(p, QRectF(x - 1 * s, g.top(), 2 * s, g.plotHeight()), KitColors::orange());
        p.restore();
        QFont bold = style.caption;
        bold.setBold(true);
        p.setFont(bold);
        p.setPen(KitColors::orange());
        const double cx = std::min(x + 34 * s, g.left() + g.plotWidth() - 34 * s);
        SpectrumTexts::shared().drawCentred(p, QRectF(cx - 40 * s, g.top() + 2 * s, 80 * s, 16 * s),
                                            QString::asprintf("%.1f MHz", double(*in.sweepKHz) / 1000.0));
    }

    p.save();
    p.setClipRect(g.plot(), Qt::IntersectClip);
    QPen threshold(KitColors::withAlpha(KitColors::red(), 0.6), 1 * s);
    threshold.setDashPattern({4, 3});
    p.setPen(threshold);
    const double ty = g.y(in.thresholdDBm);
    p.drawLine(QPointF(g.left(), ty), QPointF(g.left() + g.plotWidth(), ty));

    const QColor third = KitColors::withAlpha(KitColors::red(), 0.45);
    const QColor fifth = KitColors::withAlpha(KitColors::orange(), 0.30);
    QList<SpectrumMark> ticks;
    for (const IMDProduct& product : in.products) {
        if (!in.range.contains(product.kHz))
            continue;
        if (ticks.size() > kMaxProductTicks)
            break;
        const double length = g.plotHeight() * (product.order == 3 ? 0.35 : 0.22);
        ticks.append({QRectF(g.x(double(product.kHz)) - 0.5 * s, g.bottom() - length, 1 * s, length),
                      product.order == 3 ? third : fifth});
    }
    fillSpectrumMarks(p, ticks, keptTicks);
    p.restore();

    p.setFont(style.caption);
    p.setPen(accent);
    SpectrumTexts& texts = SpectrumTexts::shared();
    QList<QPair<double, double>> spans;
    for (const Label& label : labels) {
        const double half = texts.advance(style.caption, label.text) / 2;
        spans.append({label.centre.x() - half, label.centre.x() + half + 6 * s});
    }
    const QList<int> lines = CoordSpectrumView::labelLines(spans, 3);
    for (qsizetype i = 0; i < labels.size(); ++i) {
        const double y = labels[i].centre.y() + lines[i] * texts.height(style.caption);
        texts.drawCentred(p, QRectF(labels[i].centre.x() - 100 * s, y - 8 * s, 200 * s, 16 * s),
                          labels[i].text);
    }
}

/// Layers 14 and 15 and the outline: the carriers, the axes.
void drawSpectrumMarks(QPainter& p, const CoordSpectrumGeometry& g, const CoordSpectrumInput& in,
                       const CoordSpectrumStyle& style)
{
    const double s = style.scale;
    p.save();
    p.setClipRect(g.plot());
    p.setFont(style.label);
    SpectrumTexts& texts = SpectrumTexts::shared();
    const double lineHeight = texts.height(style.label);
    QPen current(KitColors::withAlpha(KitColors::grey(), 0.6), 1 * s);
    current.setDashPattern({3, 3});
    for (const CoordCarrierMark& carrier : in.carriers) {
        const double x = g.x(double(carrier.kHz));
        if (carrier.currentKHz && *carrier.currentKHz != carrier.kHz) {
            p.setPen(current);
            const double cx = g.x(double(*carrier.currentKHz));
            p.drawLine(QPointF(cx, g.top()), QPointF(cx, g.bottom()));
        }
        fillSpectrumMark(p, QRectF(x - 1 * s, g.top(), 2 * s, g.plotHeight()), carrier.color);
        p.save();
        p.translate(x + 6 * s, g.top() + 24 * s);
        p.rotate(90);
        const double width = std::min(1000.0 * s, texts.advance(style.label, carrier.name));
        p.setPen(carrier.color);
        texts.drawCentred(p, QRectF(0, -lineHeight / 2, width, lineHeight), carrier.name);
        p.restore();
    }
    p.restore();

    p.setPen(QPen(KitColors::secondary(style.palette), 1 * s));
    const QPointF corner(g.left(), g.bottom());
    p.drawLine(QPointF(g.left(), g.top()), corner);
    p.drawLine(corner, QPointF(g.left() + g.plotWidth(), g.bottom()));

    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(spectrumSecondary(style, 0.2), 1 * s));
    p.setBrush(Qt::NoBrush);
    strokeSpectrumFrame(p, g.size, s);
}

} // namespace

// ---- geometry --------------------------------------------------------------------------------

CoordSpectrumStyle CoordSpectrumStyle::of(const QWidget* widget)
{
    return {widget->palette(), KitLook::accent(widget), UIScale::textFont(widget, UIScale::kCaption2),
            UIScale::font(widget, 9, QFont::DemiBold), UIScale::factorFor(widget)};
}

// ---- view ------------------------------------------------------------------------------------

CoordSpectrumView::CoordSpectrumView(QWidget* parent)
    : QWidget(parent)
    , m_ticks(std::make_unique<CoordSpectrumMarkPicture>())
{
    setObjectName(QStringLiteral("coordChart"));
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    ShellTip::set(
        this, L("Eelvaade: sinine = skaneering, kriipsjoon = lävi, viirutatud = Zadezavu RF-kanalid, "
                "värvilised jooned = uued sagedused (hall kriips = praegune), punased = IMD3, oranžid = "
                "IMD5",
                "Preview: blue = scan, dashed = threshold, hatched = Zadezavu RF Channels, coloured lines "
                "= new frequencies (grey dash = current), red = IMD3, orange = IMD5"));
}

CoordSpectrumView::~CoordSpectrumView() = default;

void CoordSpectrumView::setInput(const CoordSpectrumInput& input)
{
    if (input == m_input)
        return;
    const CoordSpectrumInput& old = m_input;
    const bool frame = input.range != old.range || input.showTVBar != old.showTVBar;
    if (frame || input.usable != old.usable || input.avoidTV != old.avoidTV)
        invalidate(kGrid);
    if (frame || input.points != old.points || input.thresholdDBm != old.thresholdDBm ||
        input.exclusions != old.exclusions || input.products != old.products ||
        input.scanRange != old.scanRange || input.sweepKHz != old.sweepKHz ||
        input.markInterference != old.markInterference)
        invalidate(kScan);
    if (frame || input.carriers != old.carriers)
        invalidate(kMarks);
    m_input = input;
}

CoordSpectrumGeometry CoordSpectrumView::geometryFor(const QSizeF& size) const
{
    return {size, m_input.range, m_input.showTVBar, UIScale::factorFor(this)};
}

void CoordSpectrumView::invalidate(Layer layer)
{
    m_dirty[layer] = true;
    update();
}

void CoordSpectrumView::render(QPainter& painter, const QSizeF& size, const CoordSpectrumInput& input,
                               const CoordSpectrumStyle& style)
{
    const CoordSpectrumGeometry g{size, input.range, input.showTVBar, style.scale};
    painter.save();
    drawSpectrumGrid(painter, g, input, style);
    painter.restore();
    painter.save();
    drawSpectrumScan(painter, g, input, style);
    painter.restore();
    painter.save();
    drawSpectrumMarks(painter, g, input, style);
    painter.restore();
}

void CoordSpectrumView::paintWhole(QPainter& painter) const
{
    render(painter, QSizeF(size()), m_input, CoordSpectrumStyle::of(this));
}

bool CoordSpectrumView::mayOverlap(const ChartText& a, const ChartText& b) const
{
    const auto carrier = [this](const ChartText& t) {
        // A character the font lacks comes in a run of its own.
        return t.turned &&
               std::any_of(m_input.carriers.cbegin(), m_input.carriers.cend(),
                           [&t](const CoordCarrierMark& c) { return c.name.contains(t.text.trimmed()); });
    };
    const double s = UIScale::factorFor(this);
    const auto gridNumber = [this, s](const ChartText& t) {
        bool number = false;
        (void)t.text.toLongLong(&number);
        return number && !t.turned && std::abs(t.box.center().y() - (height() - 9 * s)) <= 4 * s;
    };
    return (carrier(a) && carrier(b)) || (gridNumber(a) && gridNumber(b));
}

void CoordSpectrumView::paintEvent(QPaintEvent*)
{
    const double ratio = devicePixelRatioF();
    const QSize pixels = size() * ratio;
    // The style and geometry only when a layer has to be drawn: a repaint
    // that copies the layers reads no fonts or palette.
    std::optional<CoordSpectrumStyle> style;
    QPainter out(this);
    for (int layer = 0; layer < kLayers; ++layer) {
        QPixmap& pixmap = m_layers[layer];
        if (m_dirty[layer] || pixmap.size() != pixels) {
            // The same pixmap is drawn again while the size holds.
            if (pixmap.size() != pixels)
                pixmap = QPixmap(pixels);
            pixmap.setDevicePixelRatio(ratio);
            pixmap.fill(Qt::transparent);
            if (!style)
                style = CoordSpectrumStyle::of(this);
            const CoordSpectrumGeometry g = geometryFor(QSizeF(size()));
            QPainter p(&pixmap);
            if (layer == kGrid)
                drawSpectrumGrid(p, g, m_input, *style);
            else if (layer == kScan)
                drawSpectrumScan(p, g, m_input, *style, m_ticks.get());
            else
                drawSpectrumMarks(p, g, m_input, *style);
            m_dirty[layer] = false;
            ++m_renders[layer];
        }
        out.drawPixmap(0, 0, pixmap);
    }
}

void CoordSpectrumView::resizeEvent(QResizeEvent* event)
{
    for (int layer = 0; layer < kLayers; ++layer)
        m_dirty[layer] = true;
    QWidget::resizeEvent(event);
}

void CoordSpectrumView::changeEvent(QEvent* event)
{
    if (KitLook::takesColoursAnew(this, event) || event->type() == QEvent::FontChange ||
        event->type() == QEvent::StyleChange) {
        for (int layer = 0; layer < kLayers; ++layer)
            m_dirty[layer] = true;
        update();
    }
    QWidget::changeEvent(event);
}

QSize CoordSpectrumView::sizeHint() const
{
    return {UIScale::px(this, 600), UIScale::px(this, 280)};
}

QSize CoordSpectrumView::minimumSizeHint() const
{
    return {UIScale::px(this, 200), UIScale::px(this, 120)};
}

// ---- rules -----------------------------------------------------------------------------------

qint64 CoordSpectrumView::gridStepKHz(qint64 spanKHz)
{
    if (spanKHz <= 12000)
        return 1000;
    if (spanKHz <= 40000)
        return 2000;
    return 8000;
}

QList<int> CoordSpectrumView::labelLines(const QList<QPair<double, double>>& spans, int lines)
{
    QList<qsizetype> order(spans.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&spans](qsizetype a, qsizetype b) { return spans[a].first < spans[b].first; });
    QList<double> ends(std::max(lines, 1), -std::numeric_limits<double>::infinity());
    QList<int> out(spans.size(), 0);
    for (const qsizetype i : std::as_const(order)) {
        qsizetype line = -1;
        for (qsizetype l = 0; l < ends.size() && line < 0; ++l) {
            if (ends[l] <= spans[i].first)
                line = l;
        }
        if (line < 0)
            line = std::min_element(ends.begin(), ends.end()) - ends.begin();
        ends[line] = std::max(ends[line], spans[i].second);
        out[i] = int(line);
    }
    return out;
}

QList<qint64> CoordSpectrumView::gridMHz(const KHzRange& range)
{
    const qint64 span = std::max<qint64>(1, range.highKHz - range.lowKHz);
    const qint64 step = gridStepKHz(span) / 1000;
    QList<qint64> lines;
    // A window wider than any band keeps its first lines only.
    for (qint64 m = (range.lowKHz / 1000 / step + 1) * step; m * 1000 < range.highKHz && lines.size() < 2000;
         m += step)
        lines << m;
    return lines;
}

QString CoordSpectrumView::tvLabel(int channel, double widthPoints,
                                   const std::function<double(const QString&)>& textPoints)
{
    const auto fits = [&](const QString& text) { return !textPoints || textPoints(text) + 2 <= widthPoints; };
    const QString full = QStringLiteral("TV ") + QString::number(channel);
    if (widthPoints > 34 && fits(full))
        return full;
    const QString number = QString::number(channel);
    if ((widthPoints > 15 || (widthPoints > 8 && channel % 2 != 0)) && fits(number))
        return number;
    return {};
}

QList<ScanPoint> CoordSpectrumView::downsample(const QList<ScanPoint>& points, qsizetype maxCount)
{
    return ScanThinning::downsample(points, maxCount);
}
