#include "devices/LevelHistoryViewport.h"

#include "foundation/data/ReferenceSeconds.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"

#include <algorithm>
#include <cmath>

LevelHistoryViewport::LevelHistoryViewport(const LevelHistory& history)
    : m_history(history)
    , m_scaleRaw(UserDefaults::standard().contains(QString::fromLatin1(LevelHistoryScales::kDefaultsKey))
                     ? UserDefaults::standard().integer(QString::fromLatin1(LevelHistoryScales::kDefaultsKey))
                     : LevelHistoryScales::kDefaultRaw)
{
}

double LevelHistoryViewport::now()
{
    return ReferenceSeconds::of(Clock::shared().now());
}

void LevelHistoryViewport::setScaleRaw(qint64 raw)
{
    m_scaleRaw = raw;
    UserDefaults::standard().set(QString::fromLatin1(LevelHistoryScales::kDefaultsKey), raw);
    m_spanOverride.reset();
}

double LevelHistoryViewport::duration() const
{
    return std::clamp(m_spanOverride.value_or(LevelHistoryScales::spanOfRaw(m_scaleRaw)), kMinSpan, kMaxSpan);
}

double LevelHistoryViewport::windowEnd() const
{
    return m_pausedEnd.value_or(now());
}

double LevelHistoryViewport::redrawInterval() const
{
    return std::max(0.05, std::min(1.0, duration() / 1200));
}

std::optional<std::pair<double, double>> LevelHistoryViewport::selection() const
{
    if (!m_selStart || !m_selEnd)
        return std::nullopt;
    return std::pair{std::min(*m_selStart, *m_selEnd), std::max(*m_selStart, *m_selEnd)};
}

double LevelHistoryViewport::lowerEnd(double span, double now) const
{
    const double oldest = m_history.oldestTime().value_or(now - span);
    return std::min(std::max(oldest, now - kMaxSpan) + 0.25 * span, now);
}

void LevelHistoryViewport::zoom(double factor, std::optional<double> anchorX)
{
    if (!std::isfinite(factor) || factor <= 0)
        return;
    const double old = duration();
    const double span = std::clamp(factor * old, kMinSpan, kMaxSpan);
    if (std::abs(span - old) <= 1e-6)
        return;
    m_spanOverride = span;
    if (!m_pausedEnd)
        return;
    const double t = anchorX && chartWidth > 0 ? std::clamp(*anchorX / chartWidth, 0.0, 1.0) : 0.5;
    const double e = *m_pausedEnd;
    const double end = (e - old) + t * old + (1 - t) * span;
    const double n = now();
    m_pausedEnd = std::max(std::min(end, n), lowerEnd(span, n));
}

void LevelHistoryViewport::togglePause()
{
    if (m_pausedEnd)
        m_pausedEnd.reset();
    else
        m_pausedEnd = now();
}

void LevelHistoryViewport::moveEnd(double end, bool allowLive)
{
    const double n = now();
    const double e = std::min(std::max(end, lowerEnd(duration(), n)), n);
    if (allowLive && e >= n - kLiveSlack)
        m_pausedEnd.reset();
    else
        m_pausedEnd = e;
}

void LevelHistoryViewport::boxZoom(double x0, double x1)
{
    const double cw = chartWidth;
    if (!(cw > 0) || std::abs(x1 - x0) < kMinBox)
        return;
    const double d = duration();
    const double start = windowEnd() - d;
    double t0 = start + d * std::min(x0, x1) / cw;
    double t1 = start + d * std::max(x0, x1) / cw;
    if (t1 - t0 < kMinSpan) {
        const double m = (t0 + t1) / 2;
        t0 = m - 1;
        t1 = m + 1;
    }
    m_pausedEnd = std::min(now(), t1);
    m_spanOverride = t1 - t0;
}

bool LevelHistoryViewport::reset()
{
    if (!m_spanOverride && !m_hoverX)
        return false;
    restoreScale();
    return true;
}

void LevelHistoryViewport::restoreScale()
{
    m_spanOverride.reset();
    clearSelection();
}

void LevelHistoryViewport::clearSelection()
{
    m_selStart.reset();
    m_selEnd.reset();
}

void LevelHistoryViewport::magnify(double magnification, double x)
{
    if (1 + magnification > 0.05)
        zoom(1 / (1 + magnification), x);
}

void LevelHistoryViewport::commandScroll(double delta, bool precise, double x)
{
    const double factor = precise ? std::exp(-0.01 * delta) : (delta > 0 ? 0.8 : 1.25);
    zoom(factor, x);
}

void LevelHistoryViewport::scrollX(double dx, double width)
{
    if (width > 0)
        moveEnd(windowEnd() - duration() * dx / width, true);
}

void LevelHistoryViewport::select(double x0, double x1, bool finished)
{
    if (!finished) {
        m_selStart = x0;
        m_selEnd = x1;
        return;
    }
    clearSelection();
    boxZoom(x0, x1);
}

QHash<QString, int> LevelHistoryViewport::clipCounts(const QList<LevelHistoryTrack>& tracks) const
{
    const double end = windowEnd();
    const double start = end - duration();
    QHash<QString, int> counts;
    for (const LevelHistoryTrack& track : tracks) {
        const LevelHistory::Track* recorded = m_history.track(track.id);
        if (!recorded)
            continue;
        const auto n = std::count_if(recorded->clipEvents.cbegin(), recorded->clipEvents.cend(),
                                     [&](double t) { return start <= t && t < end; });
        if (n > 0)
            counts.insert(track.id, int(n));
    }
    return counts;
}

QList<QList<LevelSpan>> levelHistoryColumns(const LevelHistory& history,
                                            const QList<LevelHistoryTrack>& tracks, double start,
                                            double columnSpan, int columns, double now)
{
    QList<const LevelHistory::Track*> recorded;
    recorded.reserve(tracks.size());
    for (const LevelHistoryTrack& track : tracks)
        recorded.append(history.track(track.id));
    return levelHistoryColumns(recorded, start, columnSpan, columns, now);
}

QList<QList<LevelSpan>> levelHistoryColumns(const QList<const LevelHistory::Track*>& tracks, double start,
                                            double columnSpan, int columns, double now)
{
    QList<QList<LevelSpan>> rows;
    rows.reserve(tracks.size());
    for (const LevelHistory::Track* recorded : tracks) {
        QList<LevelSpan> row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i) {
            const double from = start + i * columnSpan;
            row.append(LevelHistory::span(recorded, from, from + columnSpan, now));
        }
        rows.append(row);
    }
    return rows;
}

LevelHistoryFrame LevelHistoryViewport::frame(const QList<LevelHistoryTrack>& tracks,
                                              const LevelHistoryLayout& layout, double width) const
{
    LevelHistoryFrame f = outline(tracks, layout, width);
    f.rows = levelHistoryColumns(m_history, tracks, f.start, f.columnSpan, f.columns, f.now);
    return f;
}

LevelHistoryFrame LevelHistoryViewport::frame(const QList<LevelHistoryTrack>& tracks,
                                              const LevelHistoryLayout& layout, double width, double shownTop,
                                              double shownBottom) const
{
    LevelHistoryFrame f = outline(tracks, layout, width);
    f.rows.resize(tracks.size());
    for (qsizetype j = 0; j < tracks.size(); ++j) {
        // A row the layout does not place is read, as a drawing places it anyway.
        if (j < layout.rows.size()) {
            const double top = layout.rows[j].top;
            if (top >= shownBottom || top + LevelHistoryLayout::kRowHeight <= shownTop)
                continue;
        }
        f.rows[j] =
            levelHistoryColumns({m_history.track(tracks[j].id)}, f.start, f.columnSpan, f.columns, f.now)
                .constFirst();
    }
    return f;
}

LevelHistoryFrame LevelHistoryViewport::outline(const QList<LevelHistoryTrack>& tracks,
                                                const LevelHistoryLayout& layout, double width) const
{
    const double n = now();
    const double d = duration();
    const double end = m_pausedEnd.value_or(n);
    const int columns = std::max(1, int(width / 2));
    const double c = d / columns;
    const double start = std::floor((end - d) / c) * c;
    LevelHistoryFrame f;
    f.start = start;
    f.end = start + d;
    f.columnWidth = width / columns;
    f.columns = columns;
    f.columnSpan = c;
    f.now = n;
    for (const LevelHistoryLayout::RowInfo& row : layout.rows)
        f.rowTops.append(row.top);
    for (const LevelHistoryLayout::Pair& pair : layout.pairs)
        f.dividers.append(pair.divider);
    if (m_hoverX && width > 0) {
        const double hx = std::clamp(*m_hoverX, 0.0, width);
        const double t = start + hx / width * d;
        f.hoverX = hx;
        f.hoverTime = t;
        for (const LevelHistoryTrack& track : tracks)
            f.hoverValues.append(m_history.span(track.id, t, t + 0.1, n));
    }
    f.tick = LevelHistoryTicks::gridStepForWidth(d, width);
    f.showSeconds = f.tick < 60;
    f.selection = selection();
    return f;
}
