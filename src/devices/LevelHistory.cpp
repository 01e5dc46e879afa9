#include "devices/LevelHistory.h"

#include "devices/MeterOwner.h"
#include "devices/MeterStore.h"
#include "foundation/data/ReferenceSeconds.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"

#include <cmath>

namespace {

/// Times beyond what a slot index can hold are no time of a sample.
bool usableTime(double t)
{
    return std::isfinite(t) && std::abs(t) <= 1e15;
}

double levelOf(quint8 code)
{
    return (double(code) - 1) * 0.5 - 127;
}

} // namespace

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
    return ReferenceSeconds::of(time);
}

void LevelHistory::record(const QString& key, std::optional<double> peak, std::optional<double> rms,
                          bool disconnected, double t)
{
    if (!usableTime(t))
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
    const QStringList keys = deviceKeys(storeKey(storeId), mtUid);
    m_requestedKeys = QSet<QString>(keys.cbegin(), keys.cend());
    Q_EMIT requestChanged();
}

void LevelHistory::clearRequest()
{
    if (m_requestedKeys.isEmpty())
        return;
    m_requestedKeys.clear();
    Q_EMIT requestChanged();
}

QString LevelHistory::storeKey(const QUuid& storeId)
{
    return storeId.toString(QUuid::WithoutBraces).toUpper();
}

QStringList LevelHistory::deviceKeys(const QString& storeId, qint64 mtUid)
{
    const QString uid = QString::number(mtUid);
    return {storeId + QStringLiteral("/mic/") + uid,
            storeId + QStringLiteral("/iem/") + uid + QStringLiteral("/L"),
            storeId + QStringLiteral("/iem/") + uid + QStringLiteral("/R")};
}

std::optional<QString> LevelHistory::deviceRef(const QString& key)
{
    const QStringList pieces = key.split(u'/', Qt::SkipEmptyParts);
    if (pieces.size() < 3)
        return std::nullopt;
    return pieces.at(0) + u'/' + pieces.at(2);
}

std::optional<double> LevelHistory::oldestTime() const
{
    std::optional<double> oldest;
    for (const Track& track : m_tracks) {
        if (track.fine.isEmpty())
            continue;
        const double t = double(track.fine.first) / track.fine.rate;
        if (!oldest || t < *oldest)
            oldest = t;
    }
    return oldest;
}

LevelSpan LevelHistory::span(const QString& key, double from, double to, double now) const
{
    const auto it = m_tracks.constFind(key);
    return span(it == m_tracks.cend() ? nullptr : &*it, from, to, now);
}

LevelSpan LevelHistory::span(const Track* track, double from, double to, double now)
{
    LevelSpan none;
    none.empty = true;
    if (!track || !usableTime(from) || !usableTime(to) || !std::isfinite(now))
        return none;
    const LevelRing& ring = to - from >= 2 ? track->coarse : track->fine;
    if (ring.isEmpty())
        return none;
    const qint64 i0 = qint64(std::floor(from * ring.rate));
    qint64 i1 = qint64(std::floor(to * ring.rate));
    if (i0 >= i1)
        i1 = i0 + 1;
    const bool stale = now - double(ring.last + 1) / ring.rate > kStaleSeconds;

    LevelSpan out;
    out.empty = true;
    bool found = false;
    quint8 peakCode = 0;
    quint8 rmsCode = 0;
    quint8 flagBits = 0;
    // Only the written slots inside the interval are visited: a chart asks once per column.
    const qint64 lo = std::max({i0, ring.first, ring.last - ring.capacity + 1});
    const qint64 hi = std::min(i1 - 1, ring.last);
    for (qint64 i = lo; i <= hi; ++i) {
        out.empty = false;
        const size_t at = size_t(ring.position(i));
        if (ring.peak[at] == 0) {
            out.gap = true;
            continue;
        }
        found = true;
        peakCode = std::max(peakCode, ring.peak[at]);
        rmsCode = std::max(rmsCode, ring.rms[at]);
        flagBits |= ring.flags[at];
    }
    // Slots after the last one written: due once they have begun, missing once recording stopped.
    const qint64 next = std::max(i0, ring.last + 1);
    if (next <= i1 - 1 && double(next) / ring.rate < now && stale) {
        out.gap = true;
        out.empty = false;
    }
    if (!found)
        return out;
    return LevelSpan{levelOf(peakCode), rmsCode == 0 ? std::nullopt : std::optional<double>(levelOf(rmsCode)),
                     (flagBits & LevelRing::kClip) != 0, false, false};
}

void LevelHistory::ingest(const QHash<QString, MeterBank>& raw, const MeterOwner& from, const QDateTime& at)
{
    const UserDefaults& defaults = UserDefaults::standard();
    if (defaults.contains(kEnabledKey) && !defaults.boolValue(kEnabledKey))
        return;
    const double t = seconds(at);
    if (!usableTime(t))
        return;
    StationRoutes& table = m_routes[from.id()];
    if (t - table.built > 1)
        table = buildRoutes(from, t);

    for (const Route& route : std::as_const(table.routes)) {
        std::optional<double> peak;
        std::optional<double> rms;
        for (const QString& bankKey : route.banks) {
            const auto bank = raw.constFind(bankKey);
            if (bank == raw.cend() || route.channel < 0 || route.channel >= bank->peak.size())
                continue;
            const double p = bank->peak.at(route.channel);
            const double r = route.channel < bank->rms.size() ? bank->rms.at(route.channel) : p;
            peak = peak ? std::max(*peak, p) : p;
            rms = rms ? std::max(*rms, r) : r;
        }
        if (peak)
            record(route.key, peak, rms, false, t);
    }
    for (const QString& key : std::as_const(table.disconnectedKeys))
        record(key, std::nullopt, std::nullopt, true, t);
}

LevelHistory::StationRoutes LevelHistory::buildRoutes(const MeterOwner& station, double t)
{
    StationRoutes table;
    table.built = t;
    const QString storeId = storeKey(station.id());
    const QString stationName = station.displayName();
    QHash<QString, LevelTrackInfo> infos = m_trackInfo;
    static const QStringList kOutputBanks{QStringLiteral("aoIpOut"), QStringLiteral("madi1Out"),
                                          QStringLiteral("madi2Out")};

    for (const MobileDevice& device : station.devices()) {
        const QStringList keys = deviceKeys(storeId, device.id);
        if (!device.hasRadioContact()) {
            // Tracks never recorded get no disconnection marks.
            for (const QString& key : keys) {
                if (m_tracks.contains(key))
                    table.disconnectedKeys.append(key);
            }
            continue;
        }
        const QString type = device.type();
        const auto info = [&](const QString& key, const QString& kind) {
            infos.insert(key,
                         LevelTrackInfo{key, storeId, device.id, stationName, device.name(), type, kind});
        };
        const QList<AudioPort> outputs = station.outputs(device);
        if (!outputs.isEmpty()) {
            table.routes.append(Route{keys.at(0), kOutputBanks, outputs.first().id});
            info(keys.at(0), QStringLiteral("MIC"));
        }
        if (type != u"SEK")
            continue;
        const std::optional<AudioPort> input = station.input(device);
        if (!input)
            continue;
        const std::optional<qint64> iemLink = device.iemLink();
        const std::optional<LinkMode> mode = iemLink ? station.linkModeOf(*iemLink) : std::nullopt;
        const bool stereo = mode && mode->channels == 2;
        const JSONValue* source = input->json.member(QStringLiteral("inputSource"));
        const QString bank = MeterStore::inputBank(source ? source->stringValue() : std::nullopt);
        table.routes.append(Route{keys.at(1), {bank}, input->id});
        info(keys.at(1), stereo ? QStringLiteral("IEM L") : QStringLiteral("IEM"));
        if (stereo && input->id < std::numeric_limits<qint64>::max()) {
            table.routes.append(Route{keys.at(2), {bank}, input->id + 1});
            info(keys.at(2), QStringLiteral("IEM R"));
        }
    }
    if (infos != m_trackInfo) {
        m_trackInfo = std::move(infos);
        Q_EMIT trackInfoChanged();
    }
    return table;
}
