/*
 * Asks one address over HTTPS whether a base station answers there and turns the answers into a
 * DiscoveredStation. check() runs the steps in order: an optional TCP connect, the version request
 * that decides whether to go on, then the identity and site requests, whose answers only fill in
 * fields and may be missing. Both tcpOpen() and get() wait on a OneShot, which merges competing
 * success and failure signals into one result. The address helpers at the end keep no state
 * between calls and stand apart from that sequence.
 */
#include "zadezavu/transport/StationProbe.h"

#include "foundation/data/JSONValue.h"
#include "foundation/data/PeerText.h"
#include "foundation/net/BoundedReply.h"
#include "foundation/net/CertificateTrust.h"
#include "foundation/net/IPv4Check.h"
#include "platform/Clock.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslConfiguration>
#include <QTcpSocket>
#include <QUrl>

#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <sys/socket.h>

#include <limits>

namespace {

/// Resumes its waiter once, whichever of the connection or the time-out
/// gets there first.
class OneShot final : public QObject
{
    Q_OBJECT
public:
    // The first call decides and later ones are ignored. Both fields are set before the signal
    // goes out, so the resumed waiter reads a settled result.
    void finish(bool ok)
    {
        if (m_done)
            return;
        m_done = true;
        m_ok = ok;
        Q_EMIT finished();
    }
    [[nodiscard]] bool isDone() const { return m_done; }
    [[nodiscard]] bool ok() const { return m_ok; }

Q_SIGNALS:
    void finished();

private:
    bool m_done = false;
    bool m_ok = false;
};

std::optional<QString> stringMember(const JSONValue& object, const char* key)
{
    const std::optional<JSONValue> member = object[key];
    return member ? member->stringValue() : std::nullopt;
}

std::optional<JSONValue> parsed200(const std::optional<StationProbe::Reply>& reply)
{
    if (!reply || reply->status != 200)
        return std::nullopt;
    return PeerText::parseJSON(reply->data);
}

} // namespace

namespace StationProbe {

QCoro::Task<bool> tcpOpen(QString host, qint64 timeoutMs, quint16 port)
{
    // Neither object has a parent, so this coroutine must free both. It uses deleteLater() because
    // it may be resumed from inside one of their own signals, where a plain delete would pull the
    // object away from under its caller.
    auto* socket = new QTcpSocket;
    auto* once = new OneShot;
    QObject::connect(socket, &QTcpSocket::connected, once, [once] { once->finish(true); });
    QObject::connect(socket, &QTcpSocket::errorOccurred, once, [once] { once->finish(false); });
    Clock::shared().singleShot(timeoutMs, once, [once] { once->finish(false); });
    socket->connectToHost(host, port);
    // The attempt can already have failed inside connectToHost(). Waiting then for a signal that
    // has been sent would never end.
    if (!once->isDone())
        co_await qCoro(once, &OneShot::finished);
    const bool ok = once->ok();
    socket->abort();
    socket->deleteLater();
    once->deleteLater();
    co_return ok;
}

QCoro::Task<std::optional<Reply>> get(QPointer<QNetworkAccessManager> network, QString host, QString path,
                                      quint16 port)
{
    if (!network)
        co_return std::nullopt;
    // An address such as fe80::1 becomes [fe80::1]; without the brackets its colons would clash
    // with the one before the port.
    const QString urlHost =
        host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host;
    const QUrl url(QStringLiteral("https://") + urlHost + QLatin1Char(':') + QString::number(port) + path,
                   QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        co_return std::nullopt;

    QNetworkRequest request(url);
    request.setRawHeader("Accept", "application/json");
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // From here on the cache, cookies, remembered logins and automatic redirects are switched off,
    // so the answer is this host's own and current. A 302 comes back as a 302, which readVersion()
    // then takes for no station.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    QNetworkReply* reply = network->get(request);
    // The reply is the manager's child: it may go away with it while we wait.
    const QPointer<QNetworkReply> alive = reply;
    // Shared by both handlers and the coroutine, so the text lives as long as the last of them. It
    // stays empty if no certificate was seen.
    auto certificate = std::make_shared<QString>();
    // A station's certificate is self-signed and not pinned for a first
    // look: accept exactly the errors of this handshake, remember the leaf.
    QObject::connect(
        reply, &QNetworkReply::sslErrors, reply, [reply, certificate](const QList<QSslError>& errors) {
            const QList<QSslCertificate> chain = reply->sslConfiguration().peerCertificateChain();
            if (!chain.isEmpty())
                *certificate = CertificateTrust::fingerprint(chain.first());
            reply->ignoreSslErrors(errors);
        });
    // A handshake without errors never emits sslErrors, so the fingerprint is taken here as well;
    // after one with ignored errors this sets it again from the same connection.
    QObject::connect(reply, &QNetworkReply::encrypted, reply, [reply, certificate] {
        const QSslCertificate leaf = reply->sslConfiguration().peerCertificate();
        if (!leaf.isNull())
            *certificate = CertificateTrust::fingerprint(leaf);
    });

    // Quiet time, the whole answer and its size: a probe's answers are short.
    BoundedReply bounded(reply, {kRequestTimeoutMs, kResourceTimeoutMs, kMaxAnswerBytes});
    auto* once = new OneShot;
    QObject::connect(reply, &QNetworkReply::finished, once, [once] { once->finish(true); });
    // If the manager is deleted during the wait, the reply goes with it and finished() may never
    // come. Qt clears a QPointer before it emits destroyed(), so the check of alive below returns
    // before the reply is used.
    QObject::connect(reply, &QObject::destroyed, once, [once] { once->finish(false); });
    if (!reply->isFinished() && !once->isDone())
        co_await qCoro(once, &OneShot::finished);
    once->deleteLater();
    if (!alive)
        co_return std::nullopt;

    std::optional<Reply> result;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // finished() also comes for a refused connection, which has no status, so that alone is not an
    // answer. A 401 counts as one, since it carries a status and its header is needed by
    // readVersion().
    if (once->ok() && bounded.stop() == BoundedReply::Stop::none && status.isValid() && !bounded.cut()) {
        result = Reply{status.toInt(), QString::fromLatin1(reply->rawHeader("WWW-Authenticate")),
                       bounded.takeBody(), *certificate};
    }
    reply->abort();
    reply->deleteLater();
    co_return result;
}

std::optional<QString> readVersion(const Reply& version)
{
    // A login prompt still identifies a station if it offers Basic, in any letter case; one
    // offering only Digest does not. The blank version returned here differs from nothing: check()
    // goes on with the first and stops at the second.
    if (version.status == 401) {
        if (!version.wwwAuth.toLower().contains(QLatin1String("basic")))
            return std::nullopt;
        return QString();
    }
    if (version.status != 200)
        return std::nullopt;
    const std::optional<JSONValue> json = PeerText::parseJSON(version.data);
    // Some other web server may answer 200 with JSON too, so one of the two known members has to
    // be there. {"schema":"2.1"} passes with a blank version, {"status":"ok"} does not.
    if (!json || !json->isObject() || (!(*json)["schema"] && !(*json)["version"]))
        return std::nullopt;
    return stringMember(*json, "version").value_or(QString());
}

DiscoveredStation readStation(const QString& ip, const QString& source, const QString& protocolVersion,
                              const QString& certificate, const std::optional<Reply>& identity,
                              const std::optional<Reply>& site)
{
    QString product;
    QString serial;
    QString firmware;
    if (const std::optional<JSONValue> json = parsed200(identity)) {
        product = stringMember(*json, "product").value_or(QString());
        serial = stringMember(*json, "serial").value_or(QString());
        // The identity's "version" wins over its "firmwareVersion". If both are missing or the
        // chosen one is blank, as when identity answered 401, the protocol version, say 2.1.0,
        // stands in below.
        firmware = stringMember(*json, "version")
                       .value_or(stringMember(*json, "firmwareVersion").value_or(QString()));
    }
    if (firmware.isEmpty())
        firmware = protocolVersion;

    QString name;
    if (const std::optional<JSONValue> json = parsed200(site))
        name = stringMember(*json, "deviceName").value_or(QString());

    return DiscoveredStation{ip, ip, name, serial, product, source, firmware, certificate};
}

QCoro::Task<std::optional<DiscoveredStation>> check(QPointer<QNetworkAccessManager> network, QString ip,
                                                    QString source, bool preflight, quint16 port)
{
    // With the preflight a silent address is given up after kTcpTimeoutMs, 600 ms, instead of
    // holding a request until its longer limits.
    if (preflight && !co_await tcpOpen(ip, kTcpTimeoutMs, port))
        co_return std::nullopt;

    const std::optional<Reply> version = co_await get(network, ip, QStringLiteral("/api/ssc/version"), port);
    const std::optional<QString> protocolVersion = version ? readVersion(*version) : std::nullopt;
    if (!protocolVersion)
        co_return std::nullopt;
    const std::optional<Reply> identity =
        co_await get(network, ip, QStringLiteral("/api/device/identity"), port);
    const std::optional<Reply> site = co_await get(network, ip, QStringLiteral("/api/device/site"), port);
    co_return readStation(ip, source, *protocolVersion, version->certificate, identity, site);
}

QList<std::pair<QString, QString>> localIPv4()
{
    QList<std::pair<QString, QString>> result;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0 || !list)
        return result;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // getifaddrs() may list an interface without an address, so the pointer is tested before
        // its family is read.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET)
            continue;
        if (!(entry->ifa_flags & IFF_UP) || (entry->ifa_flags & IFF_LOOPBACK))
            continue;
        const QString name = QString::fromLocal8Bit(entry->ifa_name);
        static const QStringList skipped{QStringLiteral("utun"), QStringLiteral("ipsec"),
                                         QStringLiteral("awdl"), QStringLiteral("llw")};
        // Names are compared by prefix because the system numbers its interfaces: utun3 is
        // skipped, en0 stays.
        if (std::any_of(skipped.begin(), skipped.end(), [&](const QString& p) { return name.startsWith(p); }))
            continue;
        char host[1025] = {};
        // NI_NUMERICHOST only formats the address as text, so no name lookup can block the GUI
        // thread.
        if (getnameinfo(entry->ifa_addr, sizeof(sockaddr_in), host, sizeof host, nullptr, 0,
                        NI_NUMERICHOST) != 0)
            continue;
        result.append({QString::fromLatin1(host), name});
    }
    // The result holds its own copies of names and addresses, so the system's list can go now.
    freeifaddrs(list);
    return result;
}

quint64 ipSortKey(const QString& address)
{
    return IPv4Check::sortKey(address);
}

QString hostString(const QString& address)
{
    return address.section(QLatin1Char('%'), 0, 0);
}

} // namespace StationProbe

#include "StationProbe.moc"
