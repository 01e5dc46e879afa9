#include "devices/LevelHistoryStrip.h"

#include <algorithm>
#include <cmath>

namespace LevelHistoryStrip {

namespace {

/// The largest peak code of the ring's still valid slots from k0 up to k1.
quint8 highestPeak(const LevelRing& ring, qint64 k0, qint64 k1)
{
    if (ring.isEmpty() || ring.capacity <= 0)
        return 0;
    quint8 best = 0;
    const qint64 from = std::max({k0, ring.first, ring.last - ring.capacity + 1});
    const qint64 to = std::min(k1 - 1, ring.last);
    for (qint64 k = from; k <= to; ++k)
        best = std::max(best, ring.peak[std::size_t(ring.position(k))]);
    return best;
}

} // namespace

QList<std::optional<double>> envelope(const LevelHistory& history, const QList<LevelHistoryTrack>& tracks,
                                      double width, double now)
{
    const int columns = std::max(1, int(width / 2));
    const double c = kHour / columns;
    const double start = std::floor((now - kHour) / c) * c;
    QList<std::optional<double>> env(columns);
    for (const LevelHistoryTrack& track : tracks) {
        const LevelHistory::Track* recorded = history.track(track.id);
        if (!recorded)
            continue;
        const LevelRing& ring = c >= 2 ? recorded->coarse : recorded->fine;
        for (int i = 0; i < columns; ++i) {
            const double t0 = start + i * c;
            const auto k0 = qint64(std::floor(t0 * ring.rate));
            qint64 k1 = qint64(std::floor((t0 + c) * ring.rate));
            if (k0 >= k1)
                k1 = k0 + 1;
            if (const quint8 code = highestPeak(ring, k0, k1); code != 0) {
                const double level = (code - 1) * 0.5 - 127;
                env[i] = std::max(env[i].value_or(level), level);
            }
        }
    }
    return env;
}

std::pair<double, double> box(double width, double now, double end, double duration)
{
    const double t0 = now - kHour;
    double right = std::min((end - t0) / kHour * width, width);
    double left = std::clamp((end - duration - t0) / kHour * width, 0.0, std::max(width, 0.0));
    if (!(right >= 0 && right - left >= kMinBox)) {
        const double m = (left + std::max(right, 0.0)) / 2;
        left = std::max(m - kMinBox / 2, 0.0);
        right = std::min(left + kMinBox, width);
    }
    return {left, std::max(right, left + 1)};
}

std::optional<double> Drag::change(double startX, double currentX, double translationX, double width,
                                   double now, std::optional<double> viewEnd, double duration)
{
    if (!(width > 0))
        return std::nullopt;
    const double e = viewEnd.value_or(now);
    const double t0 = now - kHour;
    if (!m_dragStartEnd && !m_jumping) {
        const double left = (e - duration - t0) / kHour * width;
        const double right = (e - t0) / kHour * width;
        if (startX >= left - kHitSlack && startX <= right + kHitSlack)
            m_dragStartEnd = e;
        else
            m_jumping = true;
    }
    if (m_dragStartEnd)
        return *m_dragStartEnd + translationX / width * kHour;
    return t0 + currentX / width * kHour + duration / 2;
}

void Drag::finish()
{
    m_dragStartEnd.reset();
    m_jumping = false;
}

} // namespace LevelHistoryStrip
