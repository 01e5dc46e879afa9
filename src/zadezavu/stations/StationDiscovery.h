#pragma once

#include "foundation/net/NetworkAdapter.h"
#include "zadezavu/records/DiscoveredStation.h"
#include "zadezavu/transport/StationProbe.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ClockTimer;
class ServiceBrowse;
class ServiceBrowser;
struct ServiceEndpoint;

/// The search for Zadezavu base stations on the local network: DNS-SD
/// browsing of five service types (each service resolved and probed) and a
/// probe of every address of the private /24 subnets of this computer's
/// adapters, side by side during one run. Found stations are merged into
/// `results`, one per address, sorted by address.
///
/// Every run has a number; begin() and stop() change it, and anything that
/// arrives for another number is dropped, so late answers of an ended run
/// never show.
///
/// Where it looks is injectable: the DNS-SD browser, the scan targets, the
/// probe port and the probe itself (tests use loopback addresses).
///
/// Thread: the GUI thread.
class StationDiscovery : public QObject
{
    Q_OBJECT
public:
    /// At most this many probes of the subnet scan are in flight.
    static constexpr int kMaxProbesInFlight = 32;
    static constexpr int kMaxSubnets = 4;
    static constexpr qint64 kResolveTimeoutMs = 2000;
    static constexpr qint64 kFindTimeoutMs = 5000;
    static constexpr qint64 kFindPollMs = 250;
    static inline const QString kSourceMDNS = QStringLiteral("mDNS");
    static inline const QString kSourceScan = QStringLiteral("scan");

    using Prober = std::function<QCoro::Task<std::optional<DiscoveredStation>>(QString ip, QString source,
                                                                               bool preflight)>;
    using TargetSource = std::function<QStringList()>;

    /// browser: not owned; nullptr uses ServiceBrowser::shared() at each run.
    explicit StationDiscovery(ServiceBrowser* browser = nullptr, QObject* parent = nullptr);
    ~StationDiscovery() override;

    /// The process-wide search.
    static StationDiscovery& shared();

    /// The DNS-SD service types browsed, in order, in the domain "local.".
    [[nodiscard]] static const QStringList& serviceTypes();

    /// Starts a new run of durationMs (ending any running one); clears the results.
    void begin(qint64 durationMs);
    /// Ends the current run; the results and the last message stay.
    void stop();
    /// The address of the station with this serial (blanks and letter case
    /// ignored), searching up to 5 s; a run already going on is left alone.
    QCoro::Task<std::optional<QString>> findStation(QString serial);

    [[nodiscard]] const QList<DiscoveredStation>& results() const { return m_results; }
    [[nodiscard]] bool running() const { return m_running; }
    /// The last warning of a DNS-SD browser in this run.
    [[nodiscard]] std::optional<QString> lastMessage() const { return m_lastMessage; }

    /// The canonical text of a host, used wherever hosts are compared:
    /// trimmed, lower case, without scheme, path, brackets or port.
    [[nodiscard]] static QString normalizeHost(const QString& host);
    /// The stored password a connection to a found station may offer. The
    /// serial a station announces without login proves nothing: that
    /// station's password is only used when the certificate the probe was
    /// shown is the one pinned for an address known to carry that serial;
    /// otherwise only what is stored for the address itself counts.
    [[nodiscard]] static std::optional<QString> storedPassword(const DiscoveredStation& station);
    /// The addresses the subnet scan probes: the /24 of each private source
    /// address (at most four, in order), hosts 1–254, without own addresses.
    [[nodiscard]] static QStringList scanTargets(const QList<ScanSource>& sources,
                                                 const QStringList& ownAddresses);

    // Seams.
    void setServiceBrowser(ServiceBrowser* browser) { m_browser = browser; }
    /// Replaces where the subnet scan looks; nullptr restores the adapters' subnets.
    void setTargetSource(TargetSource source) { m_targetSource = std::move(source); }
    void setProbePort(quint16 port) { m_probePort = port; }
    /// Replaces the probe; nullptr restores StationProbe::check.
    void setProber(Prober prober) { m_prober = std::move(prober); }

Q_SIGNALS:
    void resultsChanged();
    void runningChanged();
    void lastMessageChanged();

private:
    void startBrowser(const QString& type, quint64 run);
    void handleServices(const QString& type, const QList<ServiceEndpoint>& services, quint64 run);
    QCoro::Task<> resolveAndProbe(ServiceEndpoint endpoint, bool udp, quint64 run);
    QCoro::Task<> probeFromMDNS(QString ip, QString serviceName, quint64 run);
    QCoro::Task<> scanSubnets(quint64 run);
    QCoro::Task<> scanWorker(std::shared_ptr<QStringList> targets, std::shared_ptr<int> next, quint64 run);
    void add(DiscoveredStation station, quint64 run);
    [[nodiscard]] std::optional<QString> match(const QString& serial) const;
    [[nodiscard]] QCoro::Task<std::optional<DiscoveredStation>> probe(QString ip, QString source,
                                                                      bool preflight);
    [[nodiscard]] ServiceBrowser& browser() const;
    [[nodiscard]] QNetworkAccessManager* probeNetwork();
    void setRunning(bool running);
    void setLastMessage(const std::optional<QString>& message);

    ServiceBrowser* m_browser = nullptr;
    TargetSource m_targetSource;
    Prober m_prober;
    quint16 m_probePort = StationProbe::kHttpsPort;
    QPointer<QNetworkAccessManager> m_probeNetwork;

    QList<DiscoveredStation> m_results;
    bool m_running = false;
    std::optional<QString> m_lastMessage;
    std::vector<std::unique_ptr<ServiceBrowse>> m_browsers;
    ClockTimer* m_stopTimer = nullptr;
    quint64 m_run = 0;
    QSet<QString> m_seenServices;
    QSet<QString> m_probing;
};
