#pragma once

#include "zadezavu/records/DiscoveredStation.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <optional>
#include <utility>

class QNetworkAccessManager;

/// Whether a Zadezavu base station answers at one IPv4 address, and what it
/// tells about itself without a login:
///
///     GET https://192.168.1.20/api/ssc/version   (Accept: application/json, no credentials)
///     ← 200 {"schema":"2.1","version":"2.1.0"}   or  401 WWW-Authenticate: Basic realm="…"
///     GET /api/device/identity  ← 200 {"product":"…","serial":"…","version":"…"}
///     GET /api/device/site      ← 200 {"deviceName":"Stage left"}
///
/// Any certificate is accepted for these requests (a station found for the
/// first time has no pin yet); it is recorded in the result, nothing is
/// pinned, and no credential is ever sent. Every failure ends in a value.
///
/// The HTTP requests go through the network access manager the caller owns
/// (one per discovery); when it goes away, a request under way ends with no
/// answer.
///
/// Thread: the GUI thread; the coroutines may run many at once.
namespace StationProbe {

inline constexpr quint16 kHttpsPort = 443;
inline constexpr qint64 kTcpTimeoutMs = 600;
inline constexpr qint64 kRequestTimeoutMs = 1500;
inline constexpr qint64 kResourceTimeoutMs = 3000;
/// A longer answer is no station's: it is dropped as it arrives.
inline constexpr qint64 kMaxAnswerBytes = 1024 * 1024;

/// One HTTP answer of a probe request.
struct Reply
{
    int status = 0;
    QString wwwAuth; ///< "WWW-Authenticate", empty when absent
    QByteArray data;
    QString certificate; ///< fingerprint of the leaf the server showed
};

/// A TCP connection to host:port got established within timeoutMs.
QCoro::Task<bool> tcpOpen(QString host, qint64 timeoutMs, quint16 port = kHttpsPort);
/// GET https://host:port/path without credentials; nothing when no URL could
/// be formed or no whole HTTP answer came in time (one the station broke off
/// is none). An IPv6 host is bracketed.
QCoro::Task<std::optional<Reply>> get(QPointer<QNetworkAccessManager> network, QString host, QString path,
                                      quint16 port = kHttpsPort);
/// What the version answer says: the protocol version (empty behind a Basic
/// login or when only a schema is given), or nothing when the answer is no
/// base station's.
[[nodiscard]] std::optional<QString> readVersion(const Reply& version);
/// The station the probe's answers describe. identity and site: the answers
/// to those requests, nothing when none came; only the members of a 200's
/// JSON object are read. The firmware falls back to the protocol version.
[[nodiscard]] DiscoveredStation readStation(const QString& ip, const QString& source,
                                            const QString& protocolVersion, const QString& certificate,
                                            const std::optional<Reply>& identity,
                                            const std::optional<Reply>& site);
/// The station at ip, or nothing when no base station answers there.
/// preflight: test TCP first (the subnet scan does, DNS-SD hits do not).
QCoro::Task<std::optional<DiscoveredStation>> check(QPointer<QNetworkAccessManager> network, QString ip,
                                                    QString source, bool preflight,
                                                    quint16 port = kHttpsPort);

/// This computer's IPv4 addresses: (address, interface name) of interfaces
/// that are up and not loopback, tunnels, VPNs or peer-to-peer links.
[[nodiscard]] QList<std::pair<QString, QString>> localIPv4();
/// Numeric order of dotted quads; anything else sorts last.
[[nodiscard]] quint64 ipSortKey(const QString& address);
/// The host of an address text without its zone suffix ("fe80::1%en0" → "fe80::1").
[[nodiscard]] QString hostString(const QString& address);

} // namespace StationProbe
