#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

/// One DNS-SD service instance as a browser reports it: enough to resolve it.
struct ServiceEndpoint
{
    QString name;            ///< instance name, e.g. "EW-DX EM 2 (Stage left)"
    QString type;            ///< service type as reported, e.g. "_ssc._udp"
    QString domain;          ///< e.g. "local"
    int interfaceIndex = -1; ///< the system's interface index; -1 = any

    friend bool operator==(const ServiceEndpoint&, const ServiceEndpoint&) = default;
};

/// A service's TXT record, key → value ("rate=48000" gives "rate" → "48000").
using ServiceTxt = QMap<QString, QString>;

/// One service instance with its TXT record (empty while it was not read,
/// or when the service has none).
struct ServiceRecord
{
    ServiceEndpoint endpoint;
    ServiceTxt txt;

    friend bool operator==(const ServiceRecord&, const ServiceRecord&) = default;
};

/// Where a resolved service answers: its IPv4 address in dotted form
/// (without zone suffix) and the port it advertises.
struct ResolvedService
{
    QString address; ///< empty when the service was not resolved
    quint16 port = 0;

    friend bool operator==(const ResolvedService&, const ResolvedService&) = default;
};

/// What one resolution of a service found: where it answers and the host
/// name it points to (empty when none came).
struct ServiceResolution
{
    ResolvedService service;
    QString hostTarget;

    friend bool operator==(const ServiceResolution&, const ServiceResolution&) = default;
};

/// One running browse of one service type. Destroying it stops the browse.
class ServiceBrowse : public QObject
{
    Q_OBJECT
public:
    enum class State : quint8 {
        waiting, ///< cannot browse yet (the browsing service is away), may recover
        failed,  ///< the browse ended; nothing more will come
    };
    using QObject::QObject;

Q_SIGNALS:
    /// The whole current set of services, after every change.
    void resultsChanged(const QList<ServiceEndpoint>& services);
    /// The same set with each service's TXT record, before resultsChanged;
    /// only from a browse that reads the records (browseWithTxt()).
    void recordsChanged(const QList<ServiceRecord>& records);
    /// A waiting or failed browse, with the browsing service's error text.
    void stateChanged(ServiceBrowse::State state, const QString& errorText);
};

/// DNS-SD browsing and resolving (IPv4 only). The application uses the
/// Avahi daemon of the system; a part that browses is handed a browser by
/// its owner (tests hand it a fake) and falls back to shared().
///
/// Thread: the GUI thread.
class ServiceBrowser
{
public:
    virtual ~ServiceBrowser();

    /// Whether browsing can work now (false without the system's daemon).
    /// Asking again later tries again.
    [[nodiscard]] virtual bool isAvailable() = 0;
    /// Why browsing cannot work at all here (the library that talks to the
    /// daemon is not installed); nothing when it can, or once the daemon runs.
    [[nodiscard]] virtual std::optional<QString> missingLibrary() { return std::nullopt; }
    /// Starts browsing the type in the domain, on one interface when an
    /// index is given. Nothing when browsing is unavailable. Owned by the caller.
    [[nodiscard]] virtual std::unique_ptr<ServiceBrowse> browse(const QString& type, const QString& domain,
                                                                std::optional<int> interfaceIndex) = 0;
    /// browse() that also reads the TXT record of each service it reports
    /// (recordsChanged). A service may first come without its record, which
    /// follows in a later report, as does a record that changes.
    [[nodiscard]] virtual std::unique_ptr<ServiceBrowse>
    browseWithTxt(const QString& type, const QString& domain, std::optional<int> interfaceIndex) = 0;
    /// The IPv4 address and port of the service; an empty address when none
    /// was found within timeoutMs.
    virtual QCoro::Task<ResolvedService> resolveIPv4(ServiceEndpoint endpoint, bool udp,
                                                     qint64 timeoutMs) = 0;
    /// The host name the service points to, as the daemon reports it
    /// (e.g. "EWDX-Rack-A.local"); empty when none came within timeoutMs.
    virtual QCoro::Task<QString> resolveHostName(ServiceEndpoint endpoint, qint64 timeoutMs) = 0;

    /// An instance a browse reports, from the daemon's texts (UTF-8; null
    /// reads as empty).
    [[nodiscard]] static ServiceEndpoint readEndpoint(const char* name, const char* type, const char* domain,
                                                      int interfaceIndex);
    /// A resolver's answer from the daemon's texts: the IPv4 address as the
    /// daemon prints it (null when it gave none; a zone suffix is dropped),
    /// the advertised port, which counts only with an address, and the host
    /// name (UTF-8; null when none).
    [[nodiscard]] static ServiceResolution readResolution(const char* printedAddress, const char* hostName,
                                                          quint16 port);

    /// A TXT record from its strings as they come off the wire: "key=value"
    /// split at the first "=", a key without "=" with an empty value, an
    /// empty key skipped, and of a key that comes again (compared without
    /// case) only the first kept. UTF-8, invalid bytes replaced.
    [[nodiscard]] static ServiceTxt readTxt(const QList<QByteArray>& strings);

    /// The application's browser, for parts handed none: the installed
    /// one, else the system's.
    static ServiceBrowser& shared();
    /// Installs another application browser (not owned; tests of the whole
    /// application); nullptr restores the system's.
    static void setShared(ServiceBrowser* browser);
};
