#pragma once

#include "foundation/net/SSC.h"
#include "platform/ServiceBrowser.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>
#include <stop_token>
#include <vector>

/// One EW-DX receiver the network search identified.
struct EWDXFound
{
    QString id;          ///< service type, "/", instance name ("_ssc._udp/EW-DX EM 2 (Rack A)")
    QString service;     ///< the instance name
    QString product;     ///< as the receiver reports it, never empty
    QString serial;      ///< empty when it reports none
    QString ip;          ///< the resolved IPv4 address; empty when none was found
    QString hostName;    ///< the announced host name, lower case, no trailing dot; empty when none
    bool legacy = false; ///< announced for SSCv1 (UDP 45), firmware 3.x
    QString interface;   ///< "Cable (enp3s0)", "WiFi (wlan0)", the bare name, or empty

    /// What a receiver is added under: the host name when known, else the address.
    [[nodiscard]] QString address() const { return hostName.isEmpty() ? ip : hostName; }

    friend bool operator==(const EWDXFound&, const EWDXFound&) = default;
};

/// The host name a DNS-SD service points to, as a ServiceBrowser resolves it.
namespace BonjourHost {

/// The host target in lower case without one trailing dot ("EWDX-A.local." →
/// "ewdx-a.local"); none when no host name came within timeoutMs.
[[nodiscard]] QCoro::Task<std::optional<QString>> resolve(ServiceBrowser& browser, ServiceEndpoint endpoint,
                                                          qint64 timeoutMs);

} // namespace BonjourHost

/// Finds EW-DX receivers without a typed address: browses "_ssc-https._tcp"
/// (SSCv2) and "_ssc._udp" (SSCv1) in "local." on the interface chosen in
/// the settings (ServiceBrowser: Avahi in the application, a fake in tests),
/// resolves each new service instance to its address and host name, asks it
/// for its identity and lists those whose product starts with "EWDX" (other
/// SSC devices announce "_ssc._udp" too).
///
///     EWDXDiscovery& search = EWDXDiscovery::shared();
///     search.start(false);   // nothing while the family is off or offline
///     for (const EWDXFound& f : search.found())
///         if (!EWDXManager::shared().isAdded(f)) offer(f.address());
///     search.stop();         // `found` is kept
///
/// One identification per instance at a time; an instance already listed or
/// under way costs no network work. Identification, one step after the
/// other: address (3 s), host name (3 s), then over SSCv1 the identity
/// datagram (1 s) or over SSCv2 GET /api/device/identity as "api" with an
/// empty password. Nothing is reported to the user: what cannot be
/// identified is not listed, and is tried again at its type's next report.
///
/// One process-wide instance (SharedInstance, reset in tests). GUI thread.
class EWDXDiscovery final : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kAddressTimeoutMs = 3'000;
    static constexpr qint64 kHostNameTimeoutMs = 3'000;
    static constexpr qint64 kIdentityTimeoutMs = 1'000;
    static inline const QString kSecureType = QStringLiteral("_ssc-https._tcp");
    static inline const QString kLegacyType = QStringLiteral("_ssc._udp");
    static inline const QString kDomain = QStringLiteral("local.");

    explicit EWDXDiscovery(QObject* parent = nullptr);
    ~EWDXDiscovery() override;
    static EWDXDiscovery& shared();

    /// Starts both browsers. A running search is never restarted; without
    /// force nothing starts while the family is off or offline (unless the
    /// connection self-check runs).
    void start(bool force);
    /// Ends the browsers; `found` stays.
    void stop();
    /// Forgets every receiver found and under identification, for a search
    /// afresh (an identification still under way lists its receiver once).
    void forget();

    /// In the order they were identified.
    [[nodiscard]] const QList<EWDXFound>& found() const { return m_found; }
    /// A browser was started and has not been stopped.
    [[nodiscard]] bool browsing() const { return m_browsing; }
    [[nodiscard]] bool isRunning() const { return !m_browsers.empty(); }
    /// Ids of the instances being identified.
    [[nodiscard]] const QSet<QString>& resolving() const { return m_resolving; }
    /// Where SSCv1 identity questions go (45; tests point it at their fake receiver).
    void setLegacyPort(quint16 port) { m_legacyPort = port; }
    /// Where the search browses and resolves: the browser its owner handed
    /// it (not owned; taken back before it goes), else the application's
    /// (ServiceBrowser::shared()). Takes effect at the next start; the
    /// identifications begun with the browser before end unlisted.
    void setServiceBrowser(ServiceBrowser* browser);
    [[nodiscard]] ServiceBrowser& serviceBrowser() const;

    /// The label of the interface with that system index: "WiFi (name)",
    /// "Cable (name)" / "Kaabel (name)", the name of another kind, or empty
    /// for none or an unknown index.
    [[nodiscard]] static QString interfaceLabel(int interfaceIndex);

Q_SIGNALS:
    void foundChanged();
    void browsingChanged();

private:
    struct Item
    {
        QString key;
        ServiceEndpoint endpoint;
        QString interface;
    };

    void results(const QString& type, bool legacy, const QList<ServiceEndpoint>& services);
    void update(const QList<Item>& items, bool legacy, const QString& type);
    void setBrowsing(bool browsing);
    [[nodiscard]] bool isListed(const QString& key) const;
    static QCoro::Task<std::optional<EWDXFound>> identify(ServiceBrowser& browser, Item item, bool legacy,
                                                          quint16 legacyPort, std::stop_token stop);
    QCoro::Task<> identifyAndList(Item item, bool legacy, QString type);

    QList<EWDXFound> m_found;
    bool m_browsing = false;
    std::vector<std::unique_ptr<ServiceBrowse>> m_browsers;
    QSet<QString> m_resolving;
    /// The keys each type's browser reported last.
    QHash<QString, QSet<QString>> m_announced;
    quint16 m_legacyPort = SSCEndpoint::kDefaultPort;
    ServiceBrowser* m_serviceBrowser = nullptr;
    /// Ends the identifications still running when the search or its browser goes.
    std::stop_source m_stop;
};
