#include "ui/kit/charts/KitRaster.h"

#include <QPainter>
#include <QRegion>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

/// A blend of fewer spans than the raster engine hands to its threads.
constexpr int kSpans = 95;
/// Device rows of a fill without antialiasing: one span each.
constexpr int kPlainRows = 64;
/// Far beyond any picture the raster engine draws into.
constexpr double kFarDevice = 1 << 15;

/// The painter's clip as the raster engine keeps it: none, one rectangle,
/// or spans of any shape. Over spans a band's clip must lie inside them,
/// where the two make one rectangle again: where the band's edge met the
/// shape's, the engine's antialiased fills and one-pixel lines covered the
/// band's edge rows differently, and a line's pixels split between two
/// blends differently from one.
struct Clip
{
    enum Kind : quint8 { none, rect, spans } kind = none;
    QRegion region;  ///< the painter's coordinates
    QRectF onDevice; ///< its bounds
};

Clip clipOf(const QPainter& p, const QTransform& device)
{
    if (!p.hasClipping())
        return {};
    Clip clip{Clip::rect, p.clipRegion(), {}};
    clip.onDevice = device.mapRect(QRectF(clip.region.boundingRect()));
    if (clip.region.rectCount() > 1)
        clip.kind = Clip::spans;
    return clip;
}

/// Device rows of an outline's first and last band, cut across into pieces.
constexpr int kEndRows = 8;

/// Runs `draw` clipped to bands of whole device rows (`vertical`) or
/// columns from `first` up to `end`, each `size` long and the last one at
/// least three, and across from `across.first` to `across.second`. With
/// `pieces`, the first and the last kEndRows are bands of their own, cut
/// across into pieces that long. False, drawing nothing, when a band would
/// not lie inside a clip of any shape.
bool bands(QPainter& p, const QTransform& device, const Clip& clip, bool vertical, int first, int end,
           int size, std::pair<double, double> across, int pieces, const std::function<void()>& draw)
{
    const QTransform back = device.inverted();
    QList<QRectF> all;
    // Each edge on a pixel edge. Over a clip it keeps as antialiased spans
    // the engine rasterizes a band with antialiasing and covers its edge
    // rows in part where an edge lies inside a pixel; mapped back to the
    // device an edge is off by far less than the engine's 1/64 of a pixel,
    // and a clip it rounds to whole pixels takes the same ones.
    const auto add = [&](int at, int next, double from, double to) {
        all.append(back.mapRect(vertical ? QRectF(from, at, to - from, next - at)
                                         : QRectF(at, from, next - at, to - from)));
    };
    const auto addPieces = [&](int at, int next) {
        for (int x = int(std::floor(across.first)); x < across.second; x += pieces)
            add(at, next, x, std::min(double(x + pieces), std::ceil(across.second)));
    };
    if (pieces > 0) {
        addPieces(first, first + kEndRows);
        first += kEndRows;
        end -= kEndRows;
    }
    for (int at = first; at < end;) {
        const int next = at + size > end - 3 ? end : at + size;
        add(at, next, across.first, across.second);
        at = next;
    }
    if (pieces > 0)
        addPieces(end, end + kEndRows);
    if (clip.kind == Clip::spans) {
        for (const QRectF& band : all) {
            if (!QRegion(band.toAlignedRect().adjusted(-1, -1, 1, 1)).subtracted(clip.region).isEmpty())
                return false;
        }
    }
    for (const QRectF& band : all) {
        p.save();
        p.setClipRect(band, Qt::IntersectClip);
        draw();
        p.restore();
    }
    return true;
}

/// Whether the raster engine draws the painter's pen as an antialiased
/// line one pixel wide, each segment as it would alone.
bool thinLine(const QPainter& p, const QTransform& device)
{
    const QPen pen = p.pen();
    if (!p.testRenderHint(QPainter::Antialiasing) || pen.style() != Qt::SolidLine ||
        pen.brush().style() != Qt::SolidPattern || device.type() > QTransform::TxScale)
        return false;
    const double scale = std::max(std::abs(device.m11()), std::abs(device.m22()));
    return pen.isCosmetic() ? pen.widthF() <= 1 : pen.widthF() * scale <= 1;
}

/// The spans a one-pixel antialiased segment makes at most: two pixels
/// across each step along its longer side, its two ends and caps.
double segmentSpans(const QPointF& a, const QPointF& b)
{
    return 2 * (std::max(std::abs(a.x() - b.x()), std::abs(a.y() - b.y())) + 3);
}

} // namespace

namespace KitRaster {

void fillRect(QPainter& p, const QRectF& r, const QColor& color)
{
    const QTransform device = p.deviceTransform();
    if (p.testRenderHint(QPainter::Antialiasing)) {
        inBands(p, r, 3, [&] { p.fillRect(r, color); }); // an edge on each side and the inside
        return;
    }
    // Without antialiasing the rectangle itself is cut at whole device rows.
    const double sy = device.m22();
    const double dy = device.dy();
    if (device.type() > QTransform::TxScale || sy <= 0 || r.height() * sy <= kPlainRows) {
        p.fillRect(r, color);
        return;
    }
    const int last = qRound(r.bottom() * sy + dy);
    double top = r.top();
    for (int y = qRound(r.top() * sy + dy) + kPlainRows; y < last; y += kPlainRows) {
        const double bottom = (y - dy) / sy;
        p.fillRect(QRectF(r.left(), top, r.width(), bottom - top), color);
        top = bottom;
    }
    p.fillRect(QRectF(r.left(), top, r.width(), r.bottom() - top), color);
}

void inBands(QPainter& p, const QRectF& area, int spansPerRow, const std::function<void()>& draw,
             int endColumns)
{
    const QTransform device = p.deviceTransform();
    const int rows = std::max(1, kSpans / std::max(1, spansPerRow) - 2);
    if (device.type() > QTransform::TxScale || !area.isValid()) {
        draw();
        return;
    }
    const QRectF onDevice = device.mapRect(area);
    const Clip clip = clipOf(p, device);
    const double low = clip.kind == Clip::none ? -kFarDevice : clip.onDevice.top() - 4;
    const double high = clip.kind == Clip::none ? kFarDevice : clip.onDevice.bottom() + 4;
    const int first = int(std::floor(std::max(onDevice.top(), low)));
    const int end = int(std::ceil(std::min(onDevice.bottom(), high)));
    // Over spans, and across an outline's ends, the bands reach only a
    // little past what is drawn.
    const std::pair near{std::floor(onDevice.left()) - 2, std::ceil(onDevice.right()) + 2};
    const std::pair across =
        clip.kind == Clip::spans || endColumns > 0 ? near : std::pair{-kFarDevice, kFarDevice};
    if (end - first <= rows + 2 * kEndRows ||
        !bands(p, device, clip, true, first, end, rows, across, endColumns, draw))
        draw();
}

void drawPolyline(QPainter& p, const QPolygonF& line)
{
    const QTransform device = p.deviceTransform();
    const Clip clip = clipOf(p, device);
    if (line.size() < 2 || !thinLine(p, device) || clip.kind == Clip::spans) {
        p.drawPolyline(line);
        return;
    }
    const qsizetype n = line.size();
    std::vector<QPointF> run;
    double spans = 0;
    const auto drawRun = [&] {
        if (run.size() >= 2)
            p.drawPolyline(run.data(), int(run.size()));
        run.clear();
        spans = 0;
    };
    // A run's inner ends: a segment of no length takes the square cap.
    const auto openAt = [&](qsizetype i) {
        if (i > 0)
            run.push_back(line[i]);
        run.push_back(line[i]);
    };
    const auto closeAt = [&](qsizetype i) {
        if (i < n - 1)
            run.push_back(line[i]);
        drawRun();
    };
    QPointF from = device.map(line[0]);
    for (qsizetype i = 0; i + 1 < n; ++i) {
        const QPointF to = device.map(line[i + 1]);
        const double s = segmentSpans(from, to);
        if (s > kSpans) {
            // Alone, in bands across its longer side.
            if (!run.empty())
                closeAt(i);
            openAt(i);
            run.push_back(line[i + 1]);
            if (i + 1 < n - 1)
                run.push_back(line[i + 1]);
            const bool vertical = std::abs(to.y() - from.y()) > std::abs(to.x() - from.x());
            const double a = vertical ? from.y() : from.x();
            const double b = vertical ? to.y() : to.x();
            const auto [low, high] = clip.kind == Clip::none ? std::pair{-kFarDevice, kFarDevice}
                                     : vertical
                                         ? std::pair{clip.onDevice.top() - 4, clip.onDevice.bottom() + 4}
                                         : std::pair{clip.onDevice.left() - 4, clip.onDevice.right() + 4};
            const int first = int(std::floor(std::max(std::min(a, b), low))) - 2;
            const int end = int(std::ceil(std::min(std::max(a, b), high))) + 2;
            const std::vector<QPointF> segment = run;
            run.clear();
            const auto once = [&] { p.drawPolyline(segment.data(), int(segment.size())); };
            if (end <= first || !bands(p, device, clip, vertical, first, end, kSpans / 2 - 8,
                                       {-kFarDevice, kFarDevice}, 0, once))
                once();
        } else {
            if (!run.empty() && spans + s > kSpans)
                closeAt(i);
            if (run.empty())
                openAt(i);
            run.push_back(line[i + 1]);
            spans += s;
        }
        from = to;
    }
    if (!run.empty())
        closeAt(n - 1);
}

} // namespace KitRaster
