#include "devices/LevelHistory.h"

#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"

#include <cmath>

LevelRing::LevelRing(double slotsPerSecond, double seconds)
    : rate(slotsPerSecond)
    , capacity(qint64(slotsPerSecond * seconds))
    , peak(size_t(capacity), 0)
    , rms(size_t(capacity), 0)
    , flags(size_t(capacity), 0)
{
}

qsizetype LevelRing::position(qint64 index) const
{
    const qint64 at = index % capacity;
    return qsizetype(at < 0 ? at + capacity : at);
}

void LevelRing::write(qint64 index, quint8 peakCode, quint8 rmsCode, quint8 flagBits)
{
    if (capacity <= 0)
        return;
    if (isEmpty()) {
        first = index;
        last = index - 1;
    }
    if (index > last) {
        const qint64 skipped = std::min(capacity, index - last - 1);
        for (qint64 i = index - skipped; i < index; ++i) {
            const qsizetype at = position(i);
            peak[size_t(at)] = 0;
            rms[size_t(at)] = 0;
            flags[size_t(at)] = 0;
        }
        const qsizetype at = position(index);
        peak[size_t(at)] = peakCode;
        rms[size_t(at)] = rmsCode;
        flags[size_t(at)] = flagBits;
        last = index;
        if (index - capacity >= first)
            first = index - capacity + 1;
        return;
    }
    if (index <= last - capacity || index < first)
        return;
    const qsizetype at = position(index);
    peak[size_t(at)] = std::max(peak[size_t(at)], peakCode);
    rms[size_t(at)] = std::max(rms[size_t(at)], rmsCode);
    flags[size_t(at)] |= flagBits;
}

quint8 LevelRing::quantise(std::optional<double> dbfs)
{
    if (!dbfs || !std::isfinite(*dbfs))
        return 0;
    if (*dbfs < -127)
        return 1;
    const double doubled = 2 * (std::min(*dbfs, 0.0) + 127);
    return quint8(std::clamp<double>(std::round(doubled) + 1, 1, 255));
}

LevelHistory& LevelHistory::shared()
{
    return SharedInstance<LevelHistory>::get();
}

double LevelHistory::seconds(const QDateTime& time)
{
    // 1 January 2001 00:00 UTC in seconds since 1970.
    static constexpr qint64 kReferenceSeconds = 978307200;
    return double(time.toMSecsSinceEpoch()) / 1000.0 - double(kReferenceSeconds);
}

void LevelHistory::record(const QString& key, std::optional<double> peak, std::optional<double> rms,
                          bool disconnected, double t)
{
    // A time beyond what a slot index can hold is no sample.
    if (!std::isfinite(t) || std::abs(t) > 1e15)
        return;
    const bool clip = peak && *peak >= -0.5;
    const quint8 flagBits = (clip ? LevelRing::kClip : 0) | (disconnected ? LevelRing::kDisconnected : 0);
    const quint8 peakCode = LevelRing::quantise(peak);
    const quint8 rmsCode = LevelRing::quantise(rms ? rms : peak);

    auto it = m_tracks.find(key);
    if (it == m_tracks.end()) {
        Track fresh;
        fresh.fine = LevelRing(kFineRate, kSeconds);
        fresh.coarse = LevelRing(kCoarseRate, kSeconds);
        it = m_tracks.insert(key, std::move(fresh));
    }
    Track& track = it.value();
    track.fine.write(qint64(std::floor(kFineRate * t)), peakCode, rmsCode, flagBits);
    track.coarse.write(qint64(std::floor(kCoarseRate * t)), peakCode, rmsCode, flagBits);
    if (clip && !track.lastClip)
        appendEvent(track.clipEvents, t);
    track.lastClip = clip;
    if (disconnected && !track.lastDisconnected)
        appendEvent(track.disconnectEvents, t);
    track.lastDisconnected = disconnected;
}

const LevelHistory::Track* LevelHistory::track(const QString& key) const
{
    const auto it = m_tracks.constFind(key);
    return it == m_tracks.cend() ? nullptr : &it.value();
}

void LevelHistory::appendEvent(QList<double>& events, double t)
{
    events.append(t);
    qsizetype stale = 0;
    while (stale < events.size() && events.at(stale) < t - kSeconds)
        ++stale;
    events.remove(0, stale);
    if (events.size() > kMaxEvents)
        events.remove(0, events.size() - kMaxEvents);
}

void LevelHistory::requestHistory(const QUuid& storeId, qint64 mtUid)
{
    UserDefaults::standard().set(QString::fromLatin1(kMeteringTabKey), qint64(2));
    m_requested = Request{storeId, mtUid};
}
