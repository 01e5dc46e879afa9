#include "coordination/scans/ScanChartGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kDefaultHalfMHz = 4.0;

/// A channel's edges: its frequency ± half its bandwidth (8 MHz without one).
std::optional<std::pair<double, double>> channelEdges(const RFChannel& channel)
{
    const std::optional<double> f = channel.frequencyMHz();
    if (!f || !std::isfinite(*f))
        return std::nullopt;
    const std::optional<double> bw = channel.bandwidthMHz();
    const double half = bw && std::isfinite(*bw) ? *bw / 2.0 : kDefaultHalfMHz;
    return std::pair{*f - half, *f + half};
}

} // namespace

ScanChartGeometry ScanChartGeometry::of(double width, double height, double scale, double minMHz,
                                        double maxMHz, double refLevel)
{
    return {width, height, scale, minMHz, maxMHz, levelTop(refLevel)};
}

double ScanChartGeometry::levelTop(double refLevel)
{
    // A level that is not a number leaves the axis at its lowest top.
    return std::isnan(refLevel) ? 10.0 : std::clamp(refLevel + 10.0, 10.0, 1000.0);
}

double ScanChartGeometry::plotWidth() const
{
    return std::max(1.0, width - (kLeft + kRight) * scale);
}

double ScanChartGeometry::plotHeight() const
{
    return std::max(1.0, height - (kTop + kBottom) * scale);
}

double ScanChartGeometry::spanMHz() const
{
    const double span = maxMHz - minMHz;
    return span > 0.001 ? span : 0.001;
}

double ScanChartGeometry::x(double mhz) const
{
    return left() + (mhz - minMHz) / spanMHz() * plotWidth();
}

double ScanChartGeometry::mhzAt(double px) const
{
    const double t = std::clamp((px - left()) / plotWidth(), 0.0, 1.0);
    return minMHz + t * (maxMHz - minMHz);
}

double ScanChartGeometry::y(double dBm) const
{
    const double v = std::isnan(dBm) ? kBottomDBm : std::clamp(dBm, kBottomDBm, topDBm);
    return top() + (topDBm - v) / (topDBm - kBottomDBm) * plotHeight();
}

QList<double> ScanChartGeometry::gridLevels() const
{
    QList<double> out;
    for (double d = kBottomDBm; d <= topDBm; d += 20)
        out.append(d);
    return out;
}

QList<ScanChartGeometry::FrequencyLabel> ScanChartGeometry::frequencyLabels(const QList<TVChannel>& tv) const
{
    QList<FrequencyLabel> out;
    if (!(maxMHz >= minMHz))
        return out;
    const double span = maxMHz - minMHz;
    if (span > 30.0) {
        const bool sparse = 8.0 * plotWidth() / span < 26.0 * scale;
        for (qsizetype i = 0; i < tv.size(); ++i) {
            if (sparse && i % 2 != 0)
                continue;
            if (tv[i].startMHz >= minMHz)
                out.append({tv[i].startMHz, false});
        }
        return out;
    }
    const double step = span > 10.0 ? 2.0 : 1.0;
    for (double tick = std::ceil(minMHz / step) * step; tick < maxMHz; tick += step)
        out.append({tick, true});
    return out;
}

QList<ScanChartGeometry::ZonePlace> ScanChartGeometry::zonePlaces(QList<LicenseZone> zones, double minMHz,
                                                                  double maxMHz)
{
    std::stable_sort(zones.begin(), zones.end(),
                     [](const LicenseZone& a, const LicenseZone& b) { return a.startMHz < b.startMHz; });
    QList<ZonePlace> out;
    double previousEnd = minMHz;
    for (const LicenseZone& z : zones) {
        if (!(z.endMHz > minMHz && z.startMHz < maxMHz))
            continue;
        ZonePlace place;
        place.zone = z;
        place.visibleStartMHz = std::max(z.startMHz, minMHz);
        place.visibleEndMHz = std::min(z.endMHz, maxMHz);
        if (place.visibleStartMHz > previousEnd + 0.5)
            place.gapMHz = std::pair{previousEnd, place.visibleStartMHz};
        place.startLine = z.startMHz >= minMHz && z.startMHz <= maxMHz;
        place.endLine = z.endMHz >= minMHz && z.endMHz <= maxMHz;
        previousEnd = std::max(previousEnd, place.visibleEndMHz);
        out.append(place);
    }
    return out;
}

QList<std::pair<double, double>> ScanChartGeometry::outsideZones(double loMHz, double hiMHz,
                                                                 const QList<LicenseZone>& zones)
{
    QList<std::pair<double, double>> pieces{{loMHz, hiMHz}};
    for (const LicenseZone& z : zones) {
        QList<std::pair<double, double>> next;
        for (const auto& [a, b] : pieces) {
            if (!(a < z.endMHz && b > z.startMHz)) {
                next.append({a, b});
                continue;
            }
            if (a < z.startMHz)
                next.append({a, z.startMHz});
            if (b > z.endMHz)
                next.append({z.endMHz, b});
        }
        pieces = std::move(next);
    }
    pieces.removeIf([](const std::pair<double, double>& p) { return !(p.second - p.first > 0.000001); });
    return pieces;
}

QList<QLineF> ScanChartGeometry::hatch(const QRectF& r, double spacing)
{
    QList<QLineF> out;
    if (!(spacing > 0) || !(r.width() > 0) || !(r.height() > 0))
        return out;
    // Far wider than any screen: the clip shows a few hundred lines at most.
    const double from = std::max(-r.height(), -1e5);
    const double to = std::min(r.width(), 1e5);
    for (double o = from; o < to; o += spacing)
        out.append(QLineF(r.left() + o, r.bottom(), r.left() + o + r.height(), r.top()));
    return out;
}

QList<ScanChartGeometry::ChannelOverlap> ScanChartGeometry::channelOverlaps(const QList<RFChannel>& channels)
{
    QList<ChannelOverlap> out;
    for (const RFChannel& a : channels) {
        const auto ea = channelEdges(a);
        if (!ea)
            continue;
        for (const RFChannel& b : channels) {
            if (!(a.id < b.id))
                continue;
            const auto eb = channelEdges(b);
            if (!eb)
                continue;
            const double lo = std::max(ea->first, eb->first);
            const double hi = std::min(ea->second, eb->second);
            if (hi > lo)
                out.append({a.id, b.id, lo, hi});
        }
    }
    return out;
}

QList<QPointF> ScanChartGeometry::traceLine(const QList<ScanPoint>& points) const
{
    QList<QPointF> out;
    if (points.size() <= 1)
        return out;
    const double lowKHz = std::floor(minMHz * 1000.0);
    const double highKHz = std::ceil(maxMHz * 1000.0);
    const double columnsPerMHz = plotWidth() / spanMHz();
    auto first = std::lower_bound(points.cbegin(), points.cend(), lowKHz,
                                  [](const ScanPoint& p, double k) { return double(p.kHz) < k; });
    if (first != points.cbegin())
        --first;
    std::optional<double> column;
    double columnMHz = 0;
    double columnMax = 0;
    const auto close = [&] {
        if (column)
            out.append(QPointF(x(columnMHz), y(columnMax)));
    };
    for (auto it = first; it != points.cend(); ++it) {
        const double mhz = double(it->kHz) / 1000.0;
        const double c = std::floor((mhz - minMHz) * columnsPerMHz);
        if (!column || c != *column) {
            close();
            column = c;
            columnMHz = mhz;
            columnMax = it->dBm;
        } else if (it->dBm > columnMax) {
            columnMax = it->dBm;
        }
        if (double(it->kHz) > highKHz)
            break;
    }
    close();
    return out;
}

QList<QPointF> ScanChartGeometry::sweepLine(const ScanResult& result, const QList<double>& levels) const
{
    QList<QPointF> out;
    if (!(result.incMHz > 0.0) || levels.isEmpty())
        return out;
    // A scanner's sweep is short and drawn through every value; an analyser's
    // long one keeps each column's lowest and highest, which looks the same.
    const double columns = plotWidth();
    const bool thin = double(levels.size()) > 4.0 * columns;
    out.reserve(thin ? qsizetype(columns) * 2 + 2 : levels.size());
    std::optional<double> column;
    QPointF low;
    QPointF high;
    const auto close = [&] {
        if (!column)
            return;
        out.append(low.x() <= high.x() ? low : high);
        if (low != high)
            out.append(low.x() <= high.x() ? high : low);
    };
    for (qsizetype k = 0; k < levels.size(); ++k) {
        const QPointF p(x(result.startMHz + double(k) * result.incMHz), y(levels[k]));
        if (!thin) {
            out.append(p);
            continue;
        }
        const double c = std::floor(p.x());
        if (!column || c != *column) {
            close();
            column = c;
            low = high = p;
        } else {
            if (p.y() > low.y())
                low = p;
            if (p.y() < high.y())
                high = p;
        }
    }
    close();
    return out;
}
