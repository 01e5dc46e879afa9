/*
 * Collects traffic, latency and failure figures from callers and turns them into rates and
 * histories once per tick. The record functions add to pending and running totals under m_mutex;
 * tick() swaps the pending maps out, computes without the lock, stores the results and then emits
 * the signals. Rates for the local interface come separately, from system byte counters read
 * through m_source and compared with the previous tick's reading. The counter source tries
 * per-interface statistics files first and falls back to parsing one text table.
 */
#include "foundation/net/NetworkStats.h"

#include "foundation/net/NetworkAdapter.h"
#include "platform/Clock.h"
#include "platform/SharedInstance.h"

#include <QFile>
#include <algorithm>
#include <cmath>

namespace {

std::optional<quint64> readCounter(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    bool ok = false;
    // trimmed() removes the newline that ends the file's text; an empty or non-numeric file gives
    // nothing, not 0.
    const quint64 v = f.readAll().trimmed().toULongLong(&ok);
    return ok ? std::optional<quint64>(v) : std::nullopt;
}

bool isSafeInterfaceName(const QString& name)
{
    // The name becomes one directory in a path built by counters(), so a separator or a dot entry,
    // which would lead to another directory, is refused.
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/');
}

} // namespace

// --- SystemInterfaceCounterSource -------------------------------------------

SystemInterfaceCounterSource::SystemInterfaceCounterSource(QString sysRoot, QString procNetDev)
    : m_sysRoot(std::move(sysRoot))
    , m_procNetDev(std::move(procNetDev))
{
}

std::optional<MacInterfaceInfo> SystemInterfaceCounterSource::interfaceForHost(const QString& host) const
{
    // An empty host is passed on as none, which makes preferred() skip the subnet match and go by
    // choice or wired first.
    const auto adapter =
        NetworkAdapter::preferred(host.isEmpty() ? std::nullopt : std::optional<QString>(host));
    if (!adapter)
        return std::nullopt;
    return MacInterfaceInfo{adapter->id, adapter->ipv4, adapter->netmask};
}

std::optional<InterfaceCounters> SystemInterfaceCounterSource::counters(const QString& interfaceName) const
{
    if (!isSafeInterfaceName(interfaceName))
        return std::nullopt;
    const QString dir =
        m_sysRoot + QStringLiteral("/class/net/") + interfaceName + QStringLiteral("/statistics/");
    const auto in = readCounter(dir + QStringLiteral("rx_bytes"));
    const auto out = readCounter(dir + QStringLiteral("tx_bytes"));
    // Both directions must be readable. If one fails, the pair is taken from the table instead, so
    // received and sent always come from the same place.
    if (in && out)
        return InterfaceCounters{*in, *out};
    QFile f(m_procNetDev);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return parseProcNetDev(f.readAll(), interfaceName);
}

std::optional<InterfaceCounters> SystemInterfaceCounterSource::parseProcNetDev(const QByteArray& text,
                                                                               const QString& interfaceName)
{
    // "  eth0: 1234 10 0 0 0 0 0 0  5678 12 0 …": the first field after the
    // colon is received bytes, the ninth transmitted bytes.
    const QByteArray wanted = interfaceName.toUtf8();
    for (const QByteArray& line : text.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        // The whole name must match, so "eth1" does not pick up the line of "eth10". Heading lines
        // without a colon are skipped.
        if (colon < 0 || line.left(colon).trimmed() != wanted)
            continue;
        // simplified() reduces runs of blanks to one space; otherwise the split would give empty
        // fields and shift the indexes 0 and 8 used below.
        const QList<QByteArray> fields = line.mid(colon + 1).simplified().split(' ');
        if (fields.size() < 9)
            return std::nullopt;
        bool okIn = false, okOut = false;
        const quint64 in = fields[0].toULongLong(&okIn);
        const quint64 out = fields[8].toULongLong(&okOut);
        if (!okIn || !okOut)
            return std::nullopt;
        return InterfaceCounters{in, out};
    }
    return std::nullopt;
}

// --- NetworkStats -----------------------------------------------------------

NetworkStats::NetworkStats(QObject* parent)
    : QObject(parent)
    , m_source(std::make_unique<SystemInterfaceCounterSource>())
    , m_lastTickMs(Clock::shared().monotonicMs())
{
}

NetworkStats::~NetworkStats() = default;

NetworkStats& NetworkStats::shared()
{
    return SharedInstance<NetworkStats>::get();
}

void NetworkStats::add(const QString& target, qint64 sentBytes, qint64 receivedBytes)
{
    if (sentBytes <= 0 && receivedBytes <= 0)
        return;
    // A negative count in one direction is taken as 0, so it cannot reduce the sums while the
    // other direction is still counted.
    const qint64 sent = std::max<qint64>(0, sentBytes);
    const qint64 recv = std::max<qint64>(0, receivedBytes);
    QMutexLocker lock(&m_mutex);
    m_pendingSent[target] += sent;
    m_pendingRecv[target] += recv;
    m_totalSent[target] += sent;
    m_totalRecv[target] += recv;
}

void NetworkStats::addDatagram(const QString& target, qint64 sentPayloadBytes, qint64 receivedPayloadBytes)
{
    // A negative payload means no datagram in that direction and adds nothing. A payload of 0 is a
    // real, empty datagram and still costs the overhead.
    add(target, sentPayloadBytes >= 0 ? sentPayloadBytes + kUdpOverheadBytes : 0,
        receivedPayloadBytes >= 0 ? receivedPayloadBytes + kUdpOverheadBytes : 0);
}

void NetworkStats::recordLatency(const QString& host, double ms)
{
    // NaN never equals itself, so a stored one would make tick() see a changed latency every time.
    if (!std::isfinite(ms))
        return;
    QMutexLocker lock(&m_mutex);
    m_pendingLatency[host].append(ms);
}

void NetworkStats::recordFailure(const QString& host)
{
    QMutexLocker lock(&m_mutex);
    m_failures[host] += 1;
}

void NetworkStats::recordStreamOpen(const QString& host)
{
    QMutexLocker lock(&m_mutex);
    m_streamOpens[host] += 1;
}

qint64 NetworkStats::failureCount(const QString& host) const
{
    QMutexLocker lock(&m_mutex);
    // value() with a default reads without inserting, so asking about an unknown host gives 0 and
    // leaves the map unchanged.
    return m_failures.value(host, 0);
}

qint64 NetworkStats::streamOpenCount(const QString& host) const
{
    QMutexLocker lock(&m_mutex);
    return m_streamOpens.value(host, 0);
}

NetworkStats::Totals NetworkStats::totals(const QString& target) const
{
    QMutexLocker lock(&m_mutex);
    return {m_totalSent.value(target, 0), m_totalRecv.value(target, 0)};
}

QString NetworkStats::focusHost() const
{
    QMutexLocker lock(&m_mutex);
    return m_focusHost;
}

void NetworkStats::setFocusHost(const QString& host)
{
    QMutexLocker lock(&m_mutex);
    m_focusHost = host;
}

void NetworkStats::setCounterSource(std::unique_ptr<InterfaceCounterSource> source)
{
    // Null is ignored and the present source stays, because tick() uses m_source without a check.
    if (source)
        m_source = std::move(source);
}

void NetworkStats::start()
{
    if (m_timer)
        return;
    // Set again here because the object may have been built long before; otherwise the first tick
    // would spread its bytes over the idle time.
    m_lastTickMs = Clock::shared().monotonicMs();
    m_timer = Clock::shared().createTimer(this);
    connect(m_timer.data(), &ClockTimer::timeout, this, &NetworkStats::tick);
    m_timer->start(kTickMs);
}

void NetworkStats::tick()
{
    Clock& clock = Clock::shared();
    // Wall-clock time stamps the history points, while the monotonic clock measures the interval,
    // so setting the system clock does not distort the rates.
    const QDateTime now = clock.now();
    const qint64 nowMs = clock.monotonicMs();
    // The floor prevents division by zero and inflated rates when two ticks come close together: a
    // gap of 50 ms is counted as 0.2 s.
    const double dt = std::max(0.2, double(nowMs - m_lastTickMs) / 1000.0);
    m_lastTickMs = nowMs;

    QHash<QString, qint64> sent, recv;
    QHash<QString, QList<double>> latency;
    QString focus;
    {
        // Swapping with empty maps takes the whole batch in one short lock. Bytes added from now
        // on belong to the next tick, and nothing is lost or counted twice.
        QMutexLocker lock(&m_mutex);
        sent.swap(m_pendingSent);
        recv.swap(m_pendingRecv);
        latency.swap(m_pendingLatency);
        focus = m_focusHost;
    }

    for (auto it = sent.cbegin(); it != sent.cend(); ++it)
        m_knownTargets.insert(it.key());
    for (auto it = recv.cbegin(); it != recv.cend(); ++it)
        m_knownTargets.insert(it.key());

    // Per-target rates: each tick stands alone, a silent target reads 0.
    QStringList targets(m_knownTargets.cbegin(), m_knownTargets.cend());
    // Set order is arbitrary; sorting makes the sequence numbers of one tick follow the target
    // names.
    std::sort(targets.begin(), targets.end());
    QMap<QString, Rates> rates;
    QList<NetPoint> appPoints;
    double totalDown = 0, totalUp = 0;
    for (const QString& target : std::as_const(targets)) {
        const double down = double(recv.value(target, 0)) / kBytesPerKB / dt;
        const double up = double(sent.value(target, 0)) / kBytesPerKB / dt;
        rates.insert(target, {down, up});
        appPoints.append({++m_seq, now, target, down + up});
        totalDown += down;
        totalUp += up;
    }

    // The local interface: a rate needs two readings of the same interface.
    const std::optional<MacInterfaceInfo> info = m_source->interfaceForHost(focus);
    const std::optional<InterfaceCounters> counters =
        info ? m_source->counters(info->name) : std::optional<InterfaceCounters>();
    std::optional<double> ifDown, ifUp;
    QList<NetPoint> ifPoints;
    if (info && counters) {
        // The first reading of an interface only sets the baseline. After a switch to another
        // interface the counters are unrelated, so no rate is given until the second tick on it.
        if (m_lastIfName == info->name && m_lastIfIn && m_lastIfOut) {
            // Modulo 2^32, so a counter that wrapped (32-bit kernels) still
            // gives the bytes moved rather than a negative rate.
            const quint32 dIn = quint32(counters->inBytes - *m_lastIfIn);
            // With a last reading of 4294967000 and a new one of 200 this gives 296 + 200 = 496
            // bytes. The result is exact while fewer than 2^32 bytes move between two ticks.
            const quint32 dOut = quint32(counters->outBytes - *m_lastIfOut);
            ifDown = double(dIn) / kBytesPerKB / dt;
            ifUp = double(dOut) / kBytesPerKB / dt;
        }
        m_lastIfName = info->name;
        m_lastIfIn = counters->inBytes;
        m_lastIfOut = counters->outBytes;
        if (ifDown && ifUp) {
            ifPoints.append({++m_seq, now, QStringLiteral("↓"), *ifDown});
            ifPoints.append({++m_seq, now, QStringLiteral("↑"), *ifUp});
        }
    } else {
        // Forgetting the baseline keeps a later rate from squeezing the bytes of the whole gap
        // into one tick.
        m_lastIfName.clear();
        m_lastIfIn.reset();
        m_lastIfOut.reset();
    }

    // Works on a copy, so the member can be compared with it below and the signal sent only on a
    // real change. Hosts without a new value keep their last one.
    QMap<QString, double> lastLatency = m_lastLatency;
    QList<NetPoint> latencyPoints;
    QStringList latencyHosts = latency.keys();
    std::sort(latencyHosts.begin(), latencyHosts.end());
    for (const QString& host : std::as_const(latencyHosts)) {
        const QList<double>& values = latency[host];
        if (values.isEmpty())
            continue;
        // The newest measurement becomes the current value, while every one of the batch goes into
        // the history.
        lastLatency.insert(host, values.last());
        for (double v : values)
            latencyPoints.append({++m_seq, now, host, v});
    }

    const QDateTime cutoff = now.addSecs(-kHistorySeconds);
    auto expire = [&cutoff](QList<NetPoint>& history) {
        history.removeIf([&cutoff](const NetPoint& p) { return p.time < cutoff; });
    };
    expire(m_appHistory);
    m_appHistory.append(appPoints);
    expire(m_ifHistory);
    m_ifHistory.append(ifPoints);
    // Points are appended in tick order, so the first is the oldest and tells whether anything has
    // expired. With nothing new and nothing expired the history is left alone and its signal is
    // not sent.
    const bool latencyDue = !m_latencyHistory.isEmpty() && m_latencyHistory.first().time < cutoff;
    if (!latencyPoints.isEmpty() || latencyDue) {
        expire(m_latencyHistory);
        m_latencyHistory.append(latencyPoints);
    }

    m_targetRates = rates;
    m_appDown = totalDown;
    m_appUp = totalUp;
    m_ifDown = ifDown;
    m_ifUp = ifUp;
    // Must be compared before the assignment, as the result decides about the signal further down.
    const bool interfaceChanged = m_macInterface != info;
    if (interfaceChanged)
        m_macInterface = info;
    const bool latencyChanged = m_lastLatency != lastLatency;
    if (latencyChanged)
        m_lastLatency = lastLatency;

    // Signals start only after all members are stored and with the mutex released, so a slot reads
    // one consistent tick and may call the locking functions. updated() comes last and on every
    // tick.
    if (interfaceChanged)
        Q_EMIT macInterfaceChanged();
    if (latencyChanged)
        Q_EMIT lastLatencyChanged();
    if (!latencyPoints.isEmpty() || latencyDue)
        Q_EMIT latencyHistoryChanged();
    Q_EMIT updated();
}

QString NetworkStats::rateText(std::optional<double> kBps)
{
    if (!kBps || std::isnan(*kBps))
        return QStringLiteral("–");
    const double v = *kBps;
    // 1536 becomes "1.5 MB/s", 512.4 becomes "512 kB/s" and 9.5 stays "9.5 kB/s"; decimals are
    // dropped only between 10 and 1024.
    if (v >= 1024)
        return QString::asprintf("%.1f MB/s", v / 1024);
    if (v >= 10)
        return QString::number(std::round(v), 'f', 0) + QStringLiteral(" kB/s");
    return QString::asprintf("%.1f kB/s", v);
}
