#pragma once

#include "support/TestRegistry.h"

#include <QHostAddress>

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QSslServer;
class QSslSocket;

/// A base station on the loopback address for tests: HTTPS/1.1 on
/// 127.0.0.1 with one of two self-signed test certificates, answering REST
/// requests from a handler hook and scripted routes, and serving the state
/// event stream (server-sent events) at "/api/ssc/state/subscriptions":
///
///     FakeStation station;
///     station.setRoute("GET", "/api/ssc/version", FakeStation::Response::json(200, R"({"v":"1"})"));
///     ZadezavuClient client(station.host(), "pw", "controlSennheiser");
///     ... station.sendEvent("", R"({"/api/devices/1":{"name":"A"}})");
///
/// Switches: a fault for every request (401, 403, 503, silence), the
/// certificate (swapping it drops open connections, as a rebooted station
/// would), the Content-Location header of the stream, refused paths.
class FakeStation : public QObject
{
    Q_OBJECT
public:
    enum class Certificate { A, B };
    enum class Fault { None, Unauthorized, Forbidden, Unavailable, Silent };

    struct Request
    {
        QByteArray method;
        QString path;                          ///< with the query, as sent
        QHash<QByteArray, QByteArray> headers; ///< names in lower case
        QByteArray body;
        [[nodiscard]] QByteArray header(const QByteArray& name) const
        {
            return headers.value(name.toLower());
        }
    };
    struct Response
    {
        /// How the body goes out: whole after its Content-Length (the usual),
        /// without a length (the end of the connection ends it), or held back
        /// after a head announcing it whole, for trickle() to send. A peer
        /// that breaks off its answer sends a head announcing the whole body
        /// and then its first half before closing the connection (cutShort),
        /// that half as a chunk with no last chunk after it (chunkedCut), or
        /// resets the connection once the head is out (resetAfterHead).
        enum class Delivery : quint8 { whole, unannounced, trickled, cutShort, chunkedCut, resetAfterHead };

        int status = 200;
        QList<std::pair<QByteArray, QByteArray>> headers;
        QByteArray body;
        Delivery delivery = Delivery::whole;
        [[nodiscard]] static Response json(int status, const QByteArray& body);
        [[nodiscard]] static Response empty(int status) { return Response{status, {}, {}}; }
    };
    /// Answers a request, or nothing to fall through to the routes.
    using Handler = std::function<std::optional<Response>(const Request&)>;

    static inline const QString kStreamPath = QStringLiteral("/api/ssc/state/subscriptions");

    explicit FakeStation(QObject* parent = nullptr);
    ~FakeStation() override;

    /// Listens on 127.0.0.1 (or another loopback address) with an ephemeral
    /// port; false when it cannot.
    bool listen(const QHostAddress& address = QHostAddress::LocalHost);
    [[nodiscard]] quint16 port() const;
    /// "<address>:<port>", as a client's host.
    [[nodiscard]] QString host() const;

    void setHandler(Handler handler) { m_handler = std::move(handler); }
    void setRoute(const QByteArray& method, const QString& path, Response response);
    /// Makes every request (or those whose path starts with pathPrefix) fail.
    void setFault(Fault fault, const QString& pathPrefix = {});
    /// Serves another certificate from now on and drops open connections.
    void setCertificate(Certificate certificate);
    [[nodiscard]] Certificate currentCertificate() const { return m_certificate; }

    /// How long a connection may take over its TLS handshake before the
    /// station drops it: only so a client that never speaks TLS holds no
    /// connection for ever, far above what a loaded machine running the
    /// sanitizers needs (Qt's own 5 s is not).
    static constexpr int kHandshakeGuardMs = TestRegistry::kHangGuardMs;

    [[nodiscard]] static QSslCertificate certificate(Certificate which);
    [[nodiscard]] static QSslKey privateKey(Certificate which);
    [[nodiscard]] static QString certificateDirectory();

    // --- Event stream -------------------------------------------------------
    /// The id the stream names in its Content-Location header.
    void setSessionId(const QString& id) { m_sessionId = id; }
    [[nodiscard]] QString sessionId() const { return m_sessionId; }
    /// Whether the stream answer carries Content-Location (default yes).
    void setSendsContentLocation(bool on) { m_sendsContentLocation = on; }
    /// Makes a PUT that adds this path to the subscription fail with status.
    void rejectSubscriptionPath(const QString& path, int status) { m_rejectedPaths.insert(path, status); }
    [[nodiscard]] int openStreamCount() const;
    /// Writes "event: <event>" (when not empty) and one "data:" line per line
    /// of data, then an empty line, to every open stream.
    void sendEvent(const QByteArray& event, const QByteArray& data);
    /// Writes raw text to every open stream.
    void sendStreamText(const QByteArray& text);
    /// Ends every open stream (closes its connection).
    void closeStreams();

    // --- What the station saw -----------------------------------------------
    [[nodiscard]] const QList<Request>& requests() const { return m_requests; }
    [[nodiscard]] QList<Request> requestsTo(const QString& pathPrefix) const;
    /// Paths the clients asked to add to the subscription, in order.
    [[nodiscard]] QStringList subscribedPaths() const { return m_subscribedPaths; }
    /// Decrypted bytes received from clients over all connections.
    [[nodiscard]] qint64 receivedBytes() const { return m_receivedBytes; }
    /// TLS connections whose handshake completed.
    [[nodiscard]] int connectionCount() const { return m_connectionCount; }
    void clearRecords();

    /// Sends the next `bytes` of every trickled body; how many are still unfinished.
    int trickle(qsizetype bytes);
    /// Every byte trickle() sent has left the station's sockets.
    [[nodiscard]] bool trickleSent() const;

Q_SIGNALS:
    void requestReceived(const FakeStation::Request& request);
    void streamOpened();

private:
    struct Connection
    {
        QPointer<QSslSocket> socket;
        QByteArray buffer;
        bool streaming = false;
    };

    void applyCertificate();
    /// Ends every connection `which` picks.
    void disconnectWhere(const std::function<bool(const Connection&)>& which);
    void onPendingConnection();
    void onReadyRead(QSslSocket* socket);
    void handle(Connection& connection, const Request& request);
    [[nodiscard]] Response answer(const Request& request);
    void write(QSslSocket* socket, const Response& response);

    std::unique_ptr<QSslServer> m_server;
    Certificate m_certificate = Certificate::A;
    Fault m_fault = Fault::None;
    QString m_faultPrefix;
    Handler m_handler;
    QMap<std::pair<QByteArray, QString>, Response> m_routes;
    QHash<QSslSocket*, Connection> m_connections;
    QString m_sessionId = QStringLiteral("5f0c3a52-7d1e-4f7e-9a51-2b0c6f1d9e11");
    bool m_sendsContentLocation = true;
    QHash<QString, int> m_rejectedPaths;
    struct Trickle
    {
        QPointer<QSslSocket> socket;
        QByteArray rest;
    };
    QList<Trickle> m_trickles;
    QList<Request> m_requests;
    QStringList m_subscribedPaths;
    qint64 m_receivedBytes = 0;
    int m_connectionCount = 0;
};

/// A web server on 127.0.0.1 for a client that checks a server's
/// certificate (the web pages of the firmware check, the live feed): a fake
/// station answering every request with one response, whose certificates
/// the process's default TLS configuration trusts while it lives (the
/// configuration before it comes back).
///
///     TrustedWebPeer web(FakeStation::Response{200, {}, page, Delivery::cutShort});
///     fetch(web.baseUrl() + "/page");  // https://127.0.0.1:<port>/page
class TrustedWebPeer
{
public:
    explicit TrustedWebPeer(FakeStation::Response answer);
    ~TrustedWebPeer();
    TrustedWebPeer(const TrustedWebPeer&) = delete;
    TrustedWebPeer& operator=(const TrustedWebPeer&) = delete;

    [[nodiscard]] bool listening() const { return m_listening; }
    [[nodiscard]] QString baseUrl() const { return QStringLiteral("https://") + station.host(); }

    FakeStation station;

private:
    QSslConfiguration m_before;
    bool m_listening = false;
};

// Test tables carry responses in their rows.
Q_DECLARE_METATYPE(FakeStation::Response)
