#pragma once

#include "foundation/data/JSONValue.h"
#include "foundation/net/APIResponse.h"
#include "foundation/net/BoundedReply.h"
#include "foundation/net/CertificateTrust.h"
#include "foundation/net/HttpsError.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>
#include <stop_token>

class QNetworkAccessManager;
class QNetworkRequest;
class QNetworkReply;

/// The HTTPS client of one device's REST API with its state stream: a base
/// station, or a receiver that speaks the same dialect. HTTP Basic on every
/// request, the certificate pinned on first use (CertificateTrust), every byte
/// counted in NetworkStats under "Zadezavu " + host (the label the traffic
/// view shows for every device on this client):
///
///     GET /api/ssc/version HTTP/1.1
///     Authorization: Basic <base64 of user:password>
///     Accept: application/json
///
///     HTTP/1.1 200 OK
///     Content-Type: application/json
///
///     {"version":"1.4.0"}
///
/// Any HTTP status is an answer (APIResponse), not an error: callers test
/// ok() or status. Errors are only failures to get an answer, and an answer
/// the device breaks off after its head (the connection closed or reset, a
/// body short of its Content-Length) is none: a transport error. The client
/// keeps no state of the device and does not log. Requests are independent
/// and may run at once. Destroying the client cancels every request and the
/// state stream (they finish with a cancelled transport error), and so do
/// cancelRequests() and close(). A client still open when the application
/// object goes is closed then: no client's network thread outlives the
/// application (it would still be building TLS connections while the
/// process unloads the TLS library). Every request
/// but the state stream ends within its kind's limits (kRequestLimits, …);
/// the stream has day-long ones of its own.
///
/// Thread: the GUI thread (its replies and coroutines run there).
class HttpsClient : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kRequestTimeoutMs = 15'000;
    static constexpr qint64 kUploadTimeoutMs = 900'000;
    static constexpr qint64 kRawFetchTimeoutMs = 60'000;
    /// What each kind of request may take (ReplyLimits: quiet time, whole
    /// exchange, answer body), far beyond what a device's own answer needs.
    /// A JSON request: the largest resource of a station is under 1 MB.
    static constexpr ReplyLimits kRequestLimits{kRequestTimeoutMs, 60'000, 16 * 1024 * 1024};
    /// A firmware upload: the image goes out, a short JSON answer comes back.
    static constexpr ReplyLimits kUploadLimits{kUploadTimeoutMs, 1'800'000, 1024 * 1024};
    /// A file of the device's web interface: pages and their scripts.
    static constexpr ReplyLimits kRawFetchLimits{kRawFetchTimeoutMs, 120'000, 32 * 1024 * 1024};
    static constexpr qint64 kStreamIdleTimeoutMs = 86'400'000;
    static constexpr qint64 kStreamTotalTimeoutMs = 604'800'000;
    /// Received stream bytes are reported in batches above this size or
    /// after kStreamReportIntervalMs.
    static constexpr qint64 kStreamReportBytes = 32'768;
    static constexpr qint64 kStreamReportIntervalMs = 1'000;
    static inline const QString kVersionPath = QStringLiteral("/api/ssc/version");
    static inline const QString kSubscriptionsPath = QStringLiteral("/api/ssc/state/subscriptions");

    /// host: name or address, optionally ":port" (trimmed). Registers the
    /// password and the whole Basic header with the SecretRedactor.
    HttpsClient(const QString& host, const QString& password, const QString& username,
                QObject* parent = nullptr);
    ~HttpsClient() override;

    /// Ends every request under way and the stream now, with a cancelled
    /// transport error; a request made afterwards runs as usual (a last word
    /// to the device).
    void cancelRequests();
    /// Ends every request and the stream as cancelRequests() does and stops
    /// the client's network thread; a request made afterwards fails at once
    /// with a cancelled transport error.
    void close();

    [[nodiscard]] QString host() const { return m_host; }
    /// The label of this client's traffic in NetworkStats.
    [[nodiscard]] QString trafficTarget() const { return QStringLiteral("Zadezavu ") + m_host; }
    /// The pinning decision of this client's connections; after a failed
    /// request, mismatch() tells a changed certificate from other failures.
    [[nodiscard]] const CertificateTrust& trust() const { return m_trust; }

    /// One request; body (when given) is sent as JSON. Within kRequestLimits,
    /// else it fails with tooSlow, tooLarge or a time-out.
    QCoro::Task<HttpsResult<APIResponse>> request(QString method, QString path,
                                                  std::optional<JSONValue> body = std::nullopt);
    /// Raw bytes with a content type (firmware files), within kUploadLimits.
    QCoro::Task<HttpsResult<APIResponse>> upload(QString method, QString path, QByteArray data,
                                                 QString contentType);

    struct RawFetch
    {
        std::optional<QByteArray> data; ///< the body of a 2xx answer
        QString note;                   ///< "HTTP 200", "HTTP 401", "viga: …", …
    };
    /// A GET accepting anything, within kRawFetchLimits; never fails, the
    /// note says what happened.
    QCoro::Task<RawFetch> fetchRawDetailed(QString path);
    /// The path where a GET of path ends after redirects; nothing on failure
    /// (kRequestLimits).
    QCoro::Task<std::optional<QString>> finalPath(QString path);

    struct StreamHandlers
    {
        /// The subscription session is known; at most once per call.
        std::function<void(const QString& sessionId)> onOpen;
        /// The device refused to add path with status.
        std::function<void(const QString& path, int status)> onRejected;
        /// path has the new value; once per member of every change event.
        std::function<void(const QString& path, const JSONValue& value)> onEvent;
    };
    /// Follows the device's state stream, adding paths to the subscription
    /// once the session is known. Returns normally only after stop is
    /// requested; otherwise fails: streamClosed when the device ends the
    /// stream, http when it refuses it, notHTTP, badURL, or transport.
    QCoro::Task<HttpsResult<void>> subscribe(QStringList paths, StreamHandlers handlers,
                                             std::stop_token stop = {});

    /// "https://" + host + path (a "/" put in front of path when missing);
    /// nothing when that is no valid URL.
    [[nodiscard]] static std::optional<QUrl> makeUrl(const QString& host, const QString& path);
    /// Traffic estimate of a request: request line, header lines, body.
    [[nodiscard]] static qint64 estimatedRequestSize(const QByteArray& method, const QUrl& url,
                                                     const QList<std::pair<QByteArray, QByteArray>>& headers,
                                                     qint64 bodyBytes);
    /// Traffic estimate of an answer: status line, header lines, body.
    [[nodiscard]] static qint64 estimatedResponseSize(const QList<std::pair<QByteArray, QByteArray>>& headers,
                                                      qint64 bodyBytes);

private:
    struct Exchange;
    struct Outgoing
    {
        QByteArray method;
        QUrl url;
        QList<std::pair<QByteArray, QByteArray>> headers;
        QByteArray body;
        ReplyLimits limits = kRequestLimits;
    };

    QNetworkReply* send(const Outgoing& out);
    QCoro::Task<Exchange> perform(Outgoing out);
    QCoro::Task<> addPaths(QString sessionId, QStringList paths,
                           std::function<void(const QString&, int)> onRejected,
                           std::shared_ptr<std::stop_source> stop);

    QString m_host;
    QByteArray m_authHeader;
    CertificateTrust m_trust;
    QNetworkAccessManager* m_nam = nullptr;
    bool m_closing = false;
    /// Counts cancelRequests(): a request that resumes in a later round was cancelled.
    quint64 m_cancelRound = 0;
};
