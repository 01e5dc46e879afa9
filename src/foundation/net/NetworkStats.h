#pragma once

#include "platform/Clock.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>

/// One sample of a traffic or response-time chart. `id` is unique over all
/// three histories of NetworkStats.
struct NetPoint
{
    qint64 id = 0;
    QDateTime time;
    QString series;   ///< a target label, a host, "↓" or "↑"
    double value = 0; ///< kB/s, or milliseconds for response times
};

/// The local network interface whose byte counters are measured.
struct MacInterfaceInfo
{
    QString name;    ///< kernel interface name, e.g. "eth0"
    QString address; ///< IPv4, dotted
    QString netmask; ///< IPv4, dotted
    friend bool operator==(const MacInterfaceInfo&, const MacInterfaceInfo&) = default;
};

/// Byte counters of one interface as the kernel reports them.
struct InterfaceCounters
{
    quint64 inBytes = 0;
    quint64 outBytes = 0;
};

/// Where NetworkStats learns which interface leads to a host and how many
/// bytes it has moved. The system source reads QNetworkInterface and
/// /sys/class/net (falling back to /proc/net/dev); tests install their own.
class InterfaceCounterSource
{
public:
    virtual ~InterfaceCounterSource() = default;
    /// The interface that leads to host (bare address or name, optionally
    /// with ":port" or in brackets); for an empty host, the default one.
    [[nodiscard]] virtual std::optional<MacInterfaceInfo> interfaceForHost(const QString& host) const = 0;
    [[nodiscard]] virtual std::optional<InterfaceCounters> counters(const QString& interfaceName) const = 0;
};

/// The system's interfaces: the adapter NetworkAdapter::preferred() picks
/// for the host (the chosen one, else the one whose subnet holds it). Counters from
/// `<sysRoot>/class/net/<name>/statistics`, else `<procNetDev>`.
class SystemInterfaceCounterSource final : public InterfaceCounterSource
{
public:
    explicit SystemInterfaceCounterSource(QString sysRoot = QStringLiteral("/sys"),
                                          QString procNetDev = QStringLiteral("/proc/net/dev"));
    [[nodiscard]] std::optional<MacInterfaceInfo> interfaceForHost(const QString& host) const override;
    [[nodiscard]] std::optional<InterfaceCounters> counters(const QString& interfaceName) const override;

    /// The receive and transmit byte counters of one interface in the text
    /// of /proc/net/dev; nothing when the interface is not listed.
    [[nodiscard]] static std::optional<InterfaceCounters> parseProcNetDev(const QByteArray& text,
                                                                          const QString& interfaceName);

private:
    QString m_sysRoot;
    QString m_procNetDev;
};

/// The process-wide record of the application's own network traffic.
///
/// Every network client reports each exchange under a short target label
/// ("L 6000", "Zadezavu 10.0.0.5", …); the HTTPS client also reports response
/// times, failed requests and opened event streams per bare host:
///
///     auto& stats = NetworkStats::shared();
///     stats.add(QStringLiteral("PSM 1000"), lineBytes, 0);       // TCP line written
///     stats.addDatagram(QStringLiteral("L 6000"), payload.size()); // + 28 bytes
///     stats.recordLatency(host, elapsedMs);
///
/// Once a second after start() the bytes reported since the previous tick
/// become rates per target (kB/s, 1 kB = 1024 bytes), the byte counters of
/// the interface that leads to focusHost() become interface rates, and ten
/// minutes of history are kept for charts.
///
/// Threads: the reporting functions and the count readers may be called from
/// any thread (one short lock each). The object lives on the GUI thread; the
/// tick and the published readers belong to it.
class NetworkStats : public QObject
{
    Q_OBJECT
public:
    struct Rates
    {
        double down = 0; ///< kB/s
        double up = 0;   ///< kB/s
        friend bool operator==(const Rates&, const Rates&) = default;
    };
    struct Totals
    {
        qint64 sent = 0;     ///< bytes
        qint64 received = 0; ///< bytes
    };

    static constexpr double kBytesPerKB = 1024.0;
    /// IPv4 and UDP headers counted with every datagram's payload.
    static constexpr qint64 kUdpOverheadBytes = 28;
    static constexpr qint64 kHistorySeconds = 600;
    static constexpr qint64 kTickMs = 1000;

    explicit NetworkStats(QObject* parent = nullptr);
    ~NetworkStats() override;

    /// The one instance (created on first use on the GUI thread).
    static NetworkStats& shared();

    // --- Reporting (any thread) ---------------------------------------------

    /// Counts bytes of one exchange, datagram, line or chunk. Negative counts
    /// are taken as 0; a report of nothing at all is ignored.
    void add(const QString& target, qint64 sentBytes, qint64 receivedBytes);
    /// One UDP datagram each way: a payload size below 0 means no datagram
    /// (e.g. no reply came); a datagram counts its payload plus 28 bytes.
    void addDatagram(const QString& target, qint64 sentPayloadBytes, qint64 receivedPayloadBytes = -1);
    /// A response time in milliseconds for a bare host.
    void recordLatency(const QString& host, double ms);
    /// A request to host that failed without an HTTP answer.
    void recordFailure(const QString& host);
    /// An event stream to host that opened with status 200.
    void recordStreamOpen(const QString& host);

    // --- Counts (any thread) -------------------------------------------------

    [[nodiscard]] qint64 failureCount(const QString& host) const;
    [[nodiscard]] qint64 streamOpenCount(const QString& host) const;
    [[nodiscard]] Totals totals(const QString& target) const;
    [[nodiscard]] QString focusHost() const;
    /// The host whose local interface is measured; empty for the default one.
    void setFocusHost(const QString& host);

    // --- Ticking (GUI thread) ------------------------------------------------

    /// Starts the 1 s tick on the shared Clock; later calls do nothing.
    void start();
    [[nodiscard]] bool isRunning() const { return m_timer != nullptr; }
    /// Replaces the interface source (the system one by default).
    void setCounterSource(std::unique_ptr<InterfaceCounterSource> source);
    [[nodiscard]] const InterfaceCounterSource& counterSource() const { return *m_source; }

    // --- Published after each tick (GUI thread) -----------------------------

    [[nodiscard]] double appDown() const { return m_appDown; }
    [[nodiscard]] double appUp() const { return m_appUp; }
    [[nodiscard]] std::optional<double> ifDown() const { return m_ifDown; }
    [[nodiscard]] std::optional<double> ifUp() const { return m_ifUp; }
    [[nodiscard]] std::optional<MacInterfaceInfo> macInterface() const { return m_macInterface; }
    [[nodiscard]] QMap<QString, double> lastLatency() const { return m_lastLatency; }
    [[nodiscard]] const QList<NetPoint>& appHistory() const { return m_appHistory; }
    [[nodiscard]] const QList<NetPoint>& ifHistory() const { return m_ifHistory; }
    [[nodiscard]] const QList<NetPoint>& latencyHistory() const { return m_latencyHistory; }
    [[nodiscard]] QMap<QString, Rates> targetRates() const { return m_targetRates; }

    /// A rate for the views: "–", "1.0 MB/s", "12 kB/s" or "3.4 kB/s".
    [[nodiscard]] static QString rateText(std::optional<double> kBps);

Q_SIGNALS:
    /// After every tick: rates, histories and interface rates are new.
    void updated();
    void macInterfaceChanged();
    void lastLatencyChanged();
    void latencyHistoryChanged();

private:
    void tick();

    mutable QMutex m_mutex; // guards the pending and count maps and m_focusHost
    QHash<QString, qint64> m_pendingSent;
    QHash<QString, qint64> m_pendingRecv;
    QHash<QString, qint64> m_totalSent;
    QHash<QString, qint64> m_totalRecv;
    QHash<QString, QList<double>> m_pendingLatency;
    QHash<QString, qint64> m_streamOpens;
    QHash<QString, qint64> m_failures;
    QString m_focusHost;

    double m_appDown = 0;
    double m_appUp = 0;
    std::optional<double> m_ifDown;
    std::optional<double> m_ifUp;
    std::optional<MacInterfaceInfo> m_macInterface;
    QMap<QString, double> m_lastLatency;
    QList<NetPoint> m_appHistory;
    QList<NetPoint> m_ifHistory;
    QList<NetPoint> m_latencyHistory;
    QMap<QString, Rates> m_targetRates;

    std::unique_ptr<InterfaceCounterSource> m_source;
    QPointer<ClockTimer> m_timer;
    qint64 m_lastTickMs = 0;
    QString m_lastIfName;
    std::optional<quint64> m_lastIfIn;
    std::optional<quint64> m_lastIfOut;
    qint64 m_seq = 0;
    QSet<QString> m_knownTargets;
};
