#include "coordination/scans/SpectrumZoom.h"

#include "foundation/settings/AppLanguage.h"

#include <algorithm>
#include <cmath>

namespace {

/// Cut towards zero, held inside what a kHz value can sensibly be.
qint64 zoomTruncated(double value)
{
    constexpr double kLimit = 1e15;
    if (!std::isfinite(value))
        return 0;
    return static_cast<qint64>(std::clamp(value, -kLimit, kLimit));
}

QString zoomDecimals(double value, int decimals)
{
    QString s = QString::number(value, 'f', decimals);
    if (AppLanguage::current() == AppLanguage::et)
        s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

} // namespace

double SpectrumZoom::plotWidth() const
{
    return std::max(1.0, chartWidth - plotLeft - plotRight);
}

qint64 SpectrumZoom::kHzAt(double x, const KHzRange& in) const
{
    const double f = std::clamp((x - plotLeft) / plotWidth(), 0.0, 1.0);
    return in.lowKHz + zoomTruncated(f * double(in.highKHz - in.lowKHz));
}

KHzRange SpectrumZoom::scaled(const KHzRange& range, double factor, std::optional<double> anchorX) const
{
    if (anchorX && outsideAnchorIsMiddle) {
        const double share = (*anchorX - plotLeft) / plotWidth();
        if (!(share >= 0 && share <= 1))
            anchorX.reset();
    }
    const qint64 c = anchorX ? kHzAt(*anchorX, range) : (range.lowKHz + range.highKHz) / 2;
    const qint64 width = range.highKHz - range.lowKHz;
    const double share = width > 0 ? double(c - range.lowKHz) / double(width) : 0.5;
    const double span = std::max(factor * double(width), double(kMinSpanKHz));
    const double lower = double(c) - share * span;
    return {zoomTruncated(lower), zoomTruncated(lower + span)};
}

void SpectrumZoom::setZoom(const KHzRange& window)
{
    const qint64 width = window.highKHz - window.lowKHz;
    if (width >= bounds.highKHz - bounds.lowKHz) {
        m_zoom.reset();
        return;
    }
    qint64 lower = std::max(window.lowKHz, bounds.lowKHz);
    if (lower + width > bounds.highKHz)
        lower = bounds.highKHz - width;
    m_zoom = KHzRange{lower, lower + width};
}

void SpectrumZoom::setClipped(const std::optional<KHzRange>& window)
{
    if (!window) {
        m_zoom.reset();
        return;
    }
    const qint64 lo = std::max(window->lowKHz, bounds.lowKHz);
    const qint64 hi = std::min(window->highKHz, bounds.highKHz);
    if (lo < hi && hi - lo < bounds.highKHz - bounds.lowKHz)
        m_zoom = KHzRange{lo, hi};
    else
        m_zoom.reset();
}

void SpectrumZoom::setBounds(const KHzRange& newBounds)
{
    if (newBounds == bounds)
        return;
    bounds = newBounds;
    setClipped(m_zoom);
}

void SpectrumZoom::applyRange(const KHzRange& window)
{
    if (window.highKHz - window.lowKHz >= kMinSpanKHz) {
        setZoom(window);
        return;
    }
    const qint64 middle = window.lowKHz + (window.highKHz - window.lowKHz) / 2;
    setZoom({middle - kMinSpanKHz / 2, middle + kMinSpanKHz / 2});
}

void SpectrumZoom::pushHistory()
{
    if (collapseRepeats && !m_history.isEmpty() && m_history.last() == m_zoom)
        return;
    m_history.append(m_zoom);
    while (m_history.size() > std::max<qsizetype>(1, historyDepth))
        m_history.removeFirst();
}

bool SpectrumZoom::back()
{
    if (m_history.isEmpty())
        return false;
    const std::optional<KHzRange> entry = m_history.takeLast();
    if (entry)
        applyRange(*entry);
    else
        m_zoom.reset();
    return true;
}

bool SpectrumZoom::reset()
{
    if (!m_zoom)
        return false;
    pushHistory();
    m_zoom.reset();
    return true;
}

void SpectrumZoom::resetTo(const KHzRange& newBounds)
{
    bounds = newBounds;
    m_zoom.reset();
    m_history.clear();
}

void SpectrumZoom::zoomBy(double factor)
{
    pushHistory();
    setZoom(scaled(shown(), factor, std::nullopt));
}

bool SpectrumZoom::zoomAround(double factor, std::optional<double> anchorX)
{
    if (!(std::isfinite(factor) && factor > 0))
        return false;
    const std::optional<KHzRange> before = m_zoom;
    setZoom(scaled(shown(), factor, anchorX));
    return m_zoom != before;
}

void SpectrumZoom::showWhole()
{
    if (m_zoom || wholeRemembered)
        pushHistory();
    m_zoom.reset();
}

void SpectrumZoom::reveal(qint64 kHz)
{
    if (!m_zoom)
        return;
    const KHzRange window = shown();
    if (kHz >= window.lowKHz && kHz <= window.highKHz)
        return;
    const qint64 width = window.highKHz - window.lowKHz;
    setZoom({kHz - width / 2, kHz - width / 2 + width});
}

void SpectrumZoom::panBy(double fraction)
{
    if (!m_zoom)
        return;
    pushHistory();
    const qint64 shift = zoomTruncated(fraction * double(m_zoom->highKHz - m_zoom->lowKHz));
    applyRange({m_zoom->lowKHz + shift, m_zoom->highKHz + shift});
}

void SpectrumZoom::moveLowerTo(qint64 lowKHz)
{
    if (!m_zoom)
        return;
    setZoom({lowKHz, lowKHz + (m_zoom->highKHz - m_zoom->lowKHz)});
}

bool SpectrumZoom::select(double x0, double x1)
{
    if (std::abs(x1 - x0) <= 6)
        return false;
    const KHzRange in = shown();
    const qint64 lo = kHzAt(std::min(x0, x1), in);
    const qint64 hi = kHzAt(std::max(x0, x1), in);
    if (hi - lo < kMinSpanKHz)
        return false;
    pushHistory();
    setZoom({lo, hi});
    return true;
}

void SpectrumZoom::pan(const KHzRange& start, double dx)
{
    const qint64 shift = zoomTruncated(-dx / plotWidth() * double(start.highKHz - start.lowKHz));
    setZoom({start.lowKHz + shift, start.highKHz + shift});
}

bool SpectrumZoom::wheel(double dx, double dy, bool precise, bool command, std::optional<double> hoverX)
{
    if (command && std::abs(dy) >= std::abs(dx)) {
        if (dy == 0)
            return true;
        zoomAround(precise ? std::exp(-0.01 * dy) : (dy > 0 ? 0.8 : 1.25), hoverX);
        return true;
    }
    if (std::abs(dx) > 0.1 && std::abs(dx) > std::abs(dy) && m_zoom) {
        pan(*m_zoom, precise ? dx : dx * 10);
        return true;
    }
    return false;
}

void SpectrumZoom::moveTo(double x, double stripWidth, const KHzRange& full)
{
    if (!m_zoom)
        return;
    const qint64 span = std::max<qint64>(1, full.highKHz - full.lowKHz);
    const qint64 centre =
        full.lowKHz + zoomTruncated(double(span) * ((x - plotLeft) / std::max(1.0, stripWidth)));
    const qint64 half = (m_zoom->highKHz - m_zoom->lowKHz) / 2;
    const qint64 lower = std::max(std::min(centre - half, full.highKHz - 2 * half), full.lowKHz);
    m_zoom = KHzRange{lower, lower + 2 * half};
}

bool SpectrumZoom::canZoomIn() const
{
    const KHzRange r = shown();
    return kMinSpanKHz + 1 < r.highKHz - r.lowKHz;
}

bool SpectrumZoom::canPanLower() const
{
    return m_zoom && m_zoom->lowKHz > bounds.lowKHz;
}

bool SpectrumZoom::canPanHigher() const
{
    return m_zoom && m_zoom->highKHz < bounds.highKHz;
}

qint64 SpectrumZoom::nearestKHz(double mhz)
{
    constexpr double kLimit = 1e15;
    return std::isfinite(mhz) ? std::llround(std::clamp(mhz * 1000.0, -kLimit, kLimit)) : 0;
}

QString SpectrumZoom::rangeText(const KHzRange& range)
{
    const double span = std::round(double(range.highKHz - range.lowKHz) / 100.0) / 10.0;
    const QString spanText = span == std::trunc(span) ? zoomDecimals(span, 0) : zoomDecimals(span, 1);
    return zoomDecimals(double(range.lowKHz) / 1000.0, 3) + QStringLiteral("–") +
           zoomDecimals(double(range.highKHz) / 1000.0, 3) + QStringLiteral(" MHz · ") + spanText +
           QStringLiteral(" MHz");
}
