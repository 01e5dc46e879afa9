#include "foundation/net/HttpsClient.h"

#include "foundation/net/BoundedReply.h"
#include "foundation/net/EventStreamParser.h"
#include "foundation/net/NetworkStats.h"
#include "foundation/security/SecretRedactor.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/AppEnd.h"
#include "platform/Clock.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QScopeGuard>

#include <coroutine>
#include <utility>

namespace {

QString withLeadingSlash(const QString& path)
{
    return path.startsWith(u'/') ? path : u'/' + path;
}

/// Wakes a waiting coroutine on any news of its reply: head, data, end,
/// destruction, or a stop. Not qCoro(signal): its awaiter takes one queued
/// call per emission, and a second poke before the first was delivered
/// resumed an awaiter that no longer existed. Here pokes while one resume
/// is queued fold into it, news while nobody waits is kept for the next
/// wait, and a pump that goes away takes its queued resume with it.
class StreamPump : public QObject
{
    Q_OBJECT
public:
    void poke()
    {
        m_news = true;
        if (m_waiter && !m_scheduled) {
            m_scheduled = true;
            // Queued: the coroutine may delete the reply whose signal is on the stack.
            QMetaObject::invokeMethod(
                this, [this] { resumeWaiter(); }, Qt::QueuedConnection);
        }
    }

    struct Wait
    {
        StreamPump* pump;
        bool await_ready() const noexcept { return std::exchange(pump->m_news, false); }
        void await_suspend(std::coroutine_handle<> h) noexcept { pump->m_waiter = h; }
        void await_resume() const noexcept {}
    };
    /// co_await: returns at once when news came since the last wait.
    Wait next() { return Wait{this}; }
    /// Pokes on the reply's head, data, end and destruction.
    void follow(QNetworkReply* r)
    {
        connect(r, &QNetworkReply::metaDataChanged, this, &StreamPump::poke);
        connect(r, &QNetworkReply::readyRead, this, &StreamPump::poke);
        connect(r, &QNetworkReply::finished, this, &StreamPump::poke);
        connect(r, &QObject::destroyed, this, &StreamPump::poke);
    }

private:
    void resumeWaiter()
    {
        m_scheduled = false;
        m_news = false;
        // Nothing of this may be touched after the resume: the pump lives in
        // the coroutine's frame.
        if (const auto h = std::exchange(m_waiter, {}))
            h.resume();
    }

    std::coroutine_handle<> m_waiter;
    bool m_news = false;
    bool m_scheduled = false;
};

/// Owns a reply for the length of a scope: aborts it when still running.
/// Weak, since the manager deletes its replies when the client goes away.
class OwnedReply
{
public:
    explicit OwnedReply(QNetworkReply* reply)
        : m_reply(reply)
    {
    }
    OwnedReply(const OwnedReply&) = delete;
    OwnedReply& operator=(const OwnedReply&) = delete;
    ~OwnedReply()
    {
        // No disconnect(): the reply's own links to its connection thread
        // carry the abort.
        if (!m_reply)
            return;
        if (!m_reply->isFinished())
            m_reply->abort();
        m_reply->deleteLater();
    }
    [[nodiscard]] QNetworkReply* get() const { return m_reply.data(); }
    [[nodiscard]] bool alive() const { return !m_reply.isNull(); }

private:
    QPointer<QNetworkReply> m_reply;
};

QList<std::pair<QByteArray, QByteArray>> responseHeaders(const QNetworkReply* reply)
{
    QList<std::pair<QByteArray, QByteArray>> out;
    for (const auto& pair : reply->rawHeaderPairs())
        out.append({pair.first, pair.second});
    return out;
}

HttpsError cancelledError()
{
    return HttpsError::network(
        QNetworkReply::OperationCanceledError,
        L("Ühendus baasjaamaga suleti.", "The connection to the base station was closed."));
}

HttpsError timeoutError(qint64 timeoutMs)
{
    return HttpsError::network(QNetworkReply::TimeoutError, L("Baasjaam ei vastanud %1 s jooksul.",
                                                              "The base station did not answer within %1 s.")
                                                                .arg(timeoutMs / 1000));
}

} // namespace

struct HttpsClient::Exchange
{
    bool closed = false;       ///< the client went away meanwhile
    std::optional<int> status; ///< set for an HTTP answer
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
    QUrl finalUrl;
    std::optional<HttpsError> failure; ///< set when there is no answer
};

HttpsClient::HttpsClient(const QString& host, const QString& password, const QString& username,
                         QObject* parent)
    : QObject(parent)
    , m_host(host.trimmed())
    , m_authHeader("Basic " + (username + u':' + password).toUtf8().toBase64())
    , m_trust(m_host)
    , m_nam(new QNetworkAccessManager(this))
{
    m_nam->setAutoDeleteReplies(false);
    m_nam->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    SecretRedactor::registerSecret(password);
    SecretRedactor::registerSecret(QString::fromLatin1(m_authHeader));
    // An owner lets go of its client through deleteLater, and work whose
    // resume is still queued keeps one: neither ends once the event loop has
    // stopped. So a client still open is closed as the application goes, and
    // its network thread joined while the application and its TLS library
    // are still there.
    AppEnd::hold(this, [this] { close(); });
}

HttpsClient::~HttpsClient()
{
    close();
}

void HttpsClient::cancelRequests()
{
    if (!m_nam)
        return;
    // Every waiting request and the stream resume with a cancelled error;
    // they see the new round and touch nothing else of this client.
    ++m_cancelRound;
    const auto replies = m_nam->findChildren<QNetworkReply*>();
    for (QNetworkReply* reply : replies) {
        if (!reply->isFinished())
            reply->abort();
    }
}

void HttpsClient::close()
{
    if (!m_nam)
        return;
    m_closing = true;
    AppEnd::release(this);
    cancelRequests();
    // The manager's end quits its connection thread and waits for it.
    delete std::exchange(m_nam, nullptr);
}

std::optional<QUrl> HttpsClient::makeUrl(const QString& host, const QString& path)
{
    const QUrl url(QStringLiteral("https://") + host + withLeadingSlash(path), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    return url;
}

qint64 HttpsClient::estimatedRequestSize(const QByteArray& method, const QUrl& url,
                                         const QList<std::pair<QByteArray, QByteArray>>& headers,
                                         qint64 bodyBytes)
{
    qint64 size =
        (method.isEmpty() ? 3 : method.size()) + url.toString(QUrl::FullyEncoded).toUtf8().size() + 12;
    for (const auto& [name, value] : headers)
        size += name.size() + value.size() + 4;
    return size + bodyBytes + 2;
}

qint64 HttpsClient::estimatedResponseSize(const QList<std::pair<QByteArray, QByteArray>>& headers,
                                          qint64 bodyBytes)
{
    qint64 size = 17;
    for (const auto& [name, value] : headers)
        size += name.size() + value.size() + 4;
    return size + 2 + bodyBytes;
}

QNetworkReply* HttpsClient::send(const Outgoing& out)
{
    QNetworkRequest request(out.url);
    for (const auto& [name, value] : out.headers)
        request.setRawHeader(name, value);
    // HTTP/1.1 only: the pin check runs on each TLS handshake, and the
    // device's stream is a plain long response.
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    QNetworkReply* reply = out.method == "GET" && out.body.isEmpty()
                               ? m_nam->get(request)
                               : m_nam->sendCustomRequest(request, out.method, out.body);
    m_trust.attach(reply);
    return reply;
}

QCoro::Task<HttpsClient::Exchange> HttpsClient::perform(Outgoing out)
{
    QPointer<HttpsClient> self(this);
    if (m_closing) {
        Exchange closed;
        closed.closed = true;
        co_return closed;
    }
    const quint64 round = m_cancelRound;
    OwnedReply reply(send(out));
    QNetworkReply* r = reply.get();
    // Gone before the reply is aborted; made before the pump, so the body
    // is read whole when the waiter resumes.
    BoundedReply bounded(r, out.limits);
    StreamPump pump; // after the reply: gone before the reply is aborted
    connect(r, &QNetworkReply::finished, &pump, &StreamPump::poke);
    connect(r, &QObject::destroyed, &pump, &StreamPump::poke);

    if (!r->isFinished())
        co_await pump.next();

    Exchange ex;
    if (!self || self->m_closing || self->m_cancelRound != round || !reply.alive()) {
        ex.closed = true;
        co_return ex;
    }
    switch (bounded.stop()) {
    case BoundedReply::Stop::none: break;
    case BoundedReply::Stop::idle: ex.failure = timeoutError(out.limits.idleMs); co_return ex;
    case BoundedReply::Stop::deadline:
        ex.failure = HttpsError::overDeadline(BoundedReply::failureText(bounded.stop(), out.limits));
        co_return ex;
    case BoundedReply::Stop::tooLarge:
        ex.failure = HttpsError::overSize(BoundedReply::failureText(bounded.stop(), out.limits));
        co_return ex;
    }
    const QVariant status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid()) {
        // A head without its whole body is no answer: a write cut off is not answered.
        if (const std::optional<BoundedReply::Cut> cut = bounded.cut()) {
            ex.failure = HttpsError::network(cut->error, cut->description);
            co_return ex;
        }
        ex.status = status.toInt();
        ex.headers = responseHeaders(r);
        ex.body = bounded.takeBody();
        ex.finalUrl = r->url();
    } else if (r->error() == QNetworkReply::NoError) {
        ex.failure = HttpsError::notHttp();
    } else {
        QString message = r->errorString();
        if (m_trust.mismatch())
            message = L("Baasjaama sertifikaat on muutunud võrreldes eelmise ühendusega.",
                        "The base station certificate has changed since the previous connection.");
        ex.failure = HttpsError::network(r->error(), message);
    }
    co_return ex;
}

QCoro::Task<HttpsResult<APIResponse>> HttpsClient::request(QString method, QString path,
                                                           std::optional<JSONValue> body)
{
    QPointer<HttpsClient> self(this);
    const QString fullPath = withLeadingSlash(path);
    const std::optional<QUrl> url = makeUrl(m_host, fullPath);
    if (!url)
        co_return std::unexpected(HttpsError::badUrl(fullPath));

    Outgoing out{method.toUtf8(),
                 *url,
                 {{"Authorization", m_authHeader}, {"Accept", "application/json"}},
                 {},
                 kRequestLimits};
    if (body) {
        const std::optional<QByteArray> bytes = body->encodedBytes();
        if (!bytes)
            co_return std::unexpected(HttpsError::badBody());
        out.body = *bytes;
        out.headers.append({QByteArray("Content-Type"), QByteArray("application/json")});
    }
    const QString host = m_host;
    const QString target = trafficTarget();
    const qint64 sentBytes = estimatedRequestSize(out.method, out.url, out.headers, out.body.size());
    const qint64 startedMs = Clock::shared().monotonicMs();

    const Exchange ex = co_await perform(out);
    if (ex.closed || !self)
        co_return std::unexpected(cancelledError());

    NetworkStats& stats = NetworkStats::shared();
    if (ex.status) {
        stats.add(target, sentBytes, estimatedResponseSize(ex.headers, ex.body.size()));
        if (out.method == "GET" && fullPath == kVersionPath)
            stats.recordLatency(host, double(Clock::shared().monotonicMs() - startedMs));
        APIResponse response{*ex.status, {}, ex.body};
        for (const auto& [name, value] : ex.headers)
            response.headers.insert(QString::fromLatin1(name).toLower(), QString::fromUtf8(value));
        co_return response;
    }
    stats.add(target, sentBytes, 0);
    if (ex.failure->kind() != HttpsError::notHTTP)
        stats.recordFailure(host);
    co_return std::unexpected(*ex.failure);
}

QCoro::Task<HttpsResult<APIResponse>> HttpsClient::upload(QString method, QString path, QByteArray data,
                                                          QString contentType)
{
    QPointer<HttpsClient> self(this);
    const QString fullPath = withLeadingSlash(path);
    const std::optional<QUrl> url = makeUrl(m_host, fullPath);
    if (!url)
        co_return std::unexpected(HttpsError::badUrl(fullPath));
    Outgoing out{method.toUtf8(),
                 *url,
                 {{"Authorization", m_authHeader},
                  {"Accept", "application/json"},
                  {"Content-Type", contentType.toUtf8()}},
                 data,
                 kUploadLimits};
    const QString target = trafficTarget();
    const qint64 sentBytes = estimatedRequestSize(out.method, out.url, out.headers, out.body.size());

    const Exchange ex = co_await perform(out);
    if (ex.closed || !self)
        co_return std::unexpected(cancelledError());
    if (!ex.status)
        co_return std::unexpected(*ex.failure);
    NetworkStats::shared().add(target, sentBytes, estimatedResponseSize(ex.headers, ex.body.size()));
    APIResponse response{*ex.status, {}, ex.body};
    for (const auto& [name, value] : ex.headers)
        response.headers.insert(QString::fromLatin1(name).toLower(), QString::fromUtf8(value));
    co_return response;
}

QCoro::Task<HttpsClient::RawFetch> HttpsClient::fetchRawDetailed(QString path)
{
    QPointer<HttpsClient> self(this);
    const std::optional<QUrl> url = makeUrl(m_host, path);
    if (!url)
        co_return RawFetch{std::nullopt, QString::fromLatin1("vigane tee")};
    Outgoing out{"GET", *url, {{"Authorization", m_authHeader}, {"Accept", "*/*"}}, {}, kRawFetchLimits};
    const QString target = trafficTarget();
    const qint64 sentBytes = estimatedRequestSize(out.method, out.url, out.headers, 0);

    const Exchange ex = co_await perform(out);
    if (ex.closed || !self)
        co_return RawFetch{std::nullopt, SecretRedactor::redact(cancelledError().description())};
    if (!ex.status) {
        if (ex.failure->kind() == HttpsError::notHTTP)
            co_return RawFetch{std::nullopt, QString::fromLatin1("pole HTTP vastus")};
        co_return RawFetch{std::nullopt, SecretRedactor::redact(QString::fromLatin1("viga: %1 %2")
                                                                    .arg(int(ex.failure->networkError()))
                                                                    .arg(ex.failure->detail()))};
    }
    NetworkStats::shared().add(target, sentBytes, estimatedResponseSize(ex.headers, ex.body.size()));
    const QString note = QString::fromLatin1("HTTP ") + QString::number(*ex.status);
    if (*ex.status >= 200 && *ex.status <= 299)
        co_return RawFetch{ex.body, note};
    co_return RawFetch{std::nullopt, note};
}

QCoro::Task<std::optional<QString>> HttpsClient::finalPath(QString path)
{
    QPointer<HttpsClient> self(this);
    const std::optional<QUrl> url = makeUrl(m_host, path);
    if (!url)
        co_return std::nullopt;
    Outgoing out{"GET", *url, {{"Authorization", m_authHeader}, {"Accept", "*/*"}}, {}, kRequestLimits};
    const QString target = trafficTarget();
    const qint64 sentBytes = estimatedRequestSize(out.method, out.url, out.headers, 0);

    const Exchange ex = co_await perform(out);
    if (ex.closed || !self || !ex.status)
        co_return std::nullopt;
    NetworkStats::shared().add(target, sentBytes, estimatedResponseSize(ex.headers, ex.body.size()));
    if (ex.finalUrl.isEmpty())
        co_return std::nullopt;
    co_return ex.finalUrl.path();
}

namespace {

/// Aborts the reply after kStreamIdleTimeoutMs without data or
/// kStreamTotalTimeoutMs in all, both far beyond any quiet device; holds
/// the time-out that fired, once one did.
std::shared_ptr<std::optional<qint64>> limitStream(QNetworkReply* r)
{
    auto timedOut = std::make_shared<std::optional<qint64>>();
    ClockTimer* idle = Clock::shared().createTimer(r);
    ClockTimer* total = Clock::shared().createTimer(r);
    idle->setSingleShot(true);
    total->setSingleShot(true);
    QObject::connect(idle, &ClockTimer::timeout, r, [r, timedOut] {
        *timedOut = HttpsClient::kStreamIdleTimeoutMs;
        r->abort();
    });
    QObject::connect(total, &ClockTimer::timeout, r, [r, timedOut] {
        *timedOut = HttpsClient::kStreamTotalTimeoutMs;
        r->abort();
    });
    QObject::connect(r, &QNetworkReply::readyRead, idle,
                     [idle] { idle->start(HttpsClient::kStreamIdleTimeoutMs); });
    idle->start(HttpsClient::kStreamIdleTimeoutMs);
    total->start(HttpsClient::kStreamTotalTimeoutMs);
    return timedOut;
}

/// Why a stream whose head came (or that ended before one) cannot go on: a
/// time-out, a failure without an answer (a changed certificate named as
/// one), or an answer that is no HTTP.
std::optional<HttpsError> headFailure(QNetworkReply* r, const std::optional<qint64>& timedOut,
                                      const CertificateTrust& trust)
{
    if (timedOut)
        return timeoutError(*timedOut);
    if (r->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        return std::nullopt;
    if (r->error() == QNetworkReply::NoError)
        return HttpsError::notHttp();
    QString message = r->errorString();
    if (trust.mismatch())
        message = L("Baasjaama sertifikaat on muutunud võrreldes eelmise ühendusega.",
                    "The base station certificate has changed since the previous connection.");
    return HttpsError::network(r->error(), message);
}

/// The event stream's lines as they come, parsed, with the bytes read
/// reported to the traffic figures in batches: above kStreamReportBytes,
/// after kStreamReportIntervalMs, and what is left when the stream ends.
class StreamLines
{
public:
    StreamLines(QString target, std::optional<QString> headerSession)
        : m_target(std::move(target))
        , m_parser(std::move(headerSession))
    {
    }

    /// The whole lines among `bytes`; once the reply `finished`, the last
    /// one without its line break too.
    [[nodiscard]] QList<QByteArray> take(const QByteArray& bytes, bool finished)
    {
        QList<QByteArray> lines = m_splitter.push(bytes);
        if (finished) {
            if (std::optional<QByteArray> last = m_splitter.finish())
                lines.append(*last);
        }
        return lines;
    }
    [[nodiscard]] EventStreamParser::Step feed(const QByteArray& raw)
    {
        m_pendingBytes += raw.size() + 1;
        if (m_pendingBytes > HttpsClient::kStreamReportBytes ||
            Clock::shared().monotonicMs() - m_lastReportMs > HttpsClient::kStreamReportIntervalMs)
            report();
        return m_parser.feedLine(QString::fromUtf8(raw));
    }
    void report()
    {
        if (m_pendingBytes > 0)
            NetworkStats::shared().add(m_target, 0, m_pendingBytes);
        m_pendingBytes = 0;
        m_lastReportMs = Clock::shared().monotonicMs();
    }

private:
    QString m_target;
    EventStreamParser m_parser;
    EventStreamLineSplitter m_splitter;
    qint64 m_pendingBytes = 0;
    qint64 m_lastReportMs = Clock::shared().monotonicMs();
};

/// Hands a step on: a session to `open`, each change to the handler until
/// `gone` says the client went away.
template<class Open, class Gone>
void handOn(const EventStreamParser::Step& step, const HttpsClient::StreamHandlers& handlers, Open&& open,
            Gone&& gone)
{
    if (step.kind == EventStreamParser::Step::opened) {
        open(step.sessionId);
        return;
    }
    if (step.kind != EventStreamParser::Step::changes)
        return;
    for (const auto& change : step.changed) {
        if (handlers.onEvent)
            handlers.onEvent(change.path, change.value);
        if (gone())
            return;
    }
}

/// How a stream whose reply finished without a close event ends.
HttpsError endedStream(QNetworkReply* r, const std::optional<qint64>& timedOut)
{
    if (timedOut)
        return timeoutError(*timedOut);
    const QNetworkReply::NetworkError error = r->error();
    if (error != QNetworkReply::NoError && error != QNetworkReply::RemoteHostClosedError)
        return HttpsError::network(error, r->errorString());
    return HttpsError::closed();
}

} // namespace

QCoro::Task<HttpsResult<void>> HttpsClient::subscribe(QStringList paths, StreamHandlers handlers,
                                                      std::stop_token stop)
{
    QPointer<HttpsClient> self(this);
    const std::optional<QUrl> url = makeUrl(m_host, kSubscriptionsPath);
    if (!url)
        co_return std::unexpected(HttpsError::badUrl(kSubscriptionsPath));
    const QString host = m_host;
    const QString target = trafficTarget();
    Outgoing out{"GET",
                 *url,
                 {{"Authorization", m_authHeader}, {"Accept", "text/event-stream"}},
                 {},
                 {kStreamIdleTimeoutMs, kStreamTotalTimeoutMs, 0}};
    if (m_closing)
        co_return std::unexpected(cancelledError());
    const quint64 round = m_cancelRound;
    // The client went away, closed or cancelled its requests meanwhile.
    const auto gone = [&self, round] { return !self || self->m_closing || self->m_cancelRound != round; };

    OwnedReply reply(send(out));
    QNetworkReply* r = reply.get();
    StreamPump pump; // after the reply: gone before the reply is aborted
    pump.follow(r);
    std::stop_callback wakeOnStop(stop, [p = &pump] {
        QMetaObject::invokeMethod(
            p, [p] { p->poke(); }, Qt::QueuedConnection);
    });
    const std::shared_ptr<std::optional<qint64>> timedOut = limitStream(r);

    // The head.
    while (!r->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid() && !r->isFinished()) {
        if (stop.stop_requested())
            co_return HttpsResult<void>{};
        co_await pump.next();
        if (gone() || !reply.alive())
            co_return std::unexpected(cancelledError());
    }
    if (stop.stop_requested())
        co_return HttpsResult<void>{};
    if (const std::optional<HttpsError> failure = headFailure(r, *timedOut, m_trust))
        co_return std::unexpected(*failure);
    NetworkStats& stats = NetworkStats::shared();
    stats.add(target, estimatedRequestSize(out.method, out.url, out.headers, 0),
              estimatedResponseSize(responseHeaders(r), 0));
    const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 200)
        co_return std::unexpected(HttpsError::httpStatus(status));
    stats.recordStreamOpen(host);

    // The path-adding task stops when the stream ends, however it ends.
    auto pathStop = std::make_shared<std::stop_source>();
    auto stopPaths = qScopeGuard([pathStop] { pathStop->request_stop(); });
    auto open = [&](const QString& sessionId) {
        if (handlers.onOpen)
            handlers.onOpen(sessionId);
        if (!gone())
            self->addPaths(sessionId, paths, handlers.onRejected, pathStop);
    };

    std::optional<QString> headerSession;
    if (const QByteArray location = r->rawHeader("Content-Location"); !location.isEmpty())
        headerSession = EventStreamParser::sessionIdFromLocation(QString::fromUtf8(location));
    if (headerSession) {
        open(*headerSession);
        if (gone())
            co_return std::unexpected(cancelledError());
    }
    StreamLines stream(target, headerSession);

    for (;;) {
        if (stop.stop_requested()) {
            stream.report();
            co_return HttpsResult<void>{};
        }
        const QByteArray bytes = r->readAll();
        const bool finished = r->isFinished();
        const QList<QByteArray> lines = stream.take(bytes, finished);
        for (const QByteArray& raw : lines) {
            if (stop.stop_requested()) {
                stream.report();
                co_return HttpsResult<void>{};
            }
            const EventStreamParser::Step step = stream.feed(raw);
            if (step.kind == EventStreamParser::Step::closed) {
                stream.report();
                co_return std::unexpected(HttpsError::closed());
            }
            handOn(step, handlers, open, gone);
            if (gone())
                co_return std::unexpected(cancelledError());
        }
        if (finished) {
            stream.report();
            co_return std::unexpected(endedStream(r, *timedOut));
        }
        co_await pump.next();
        if (gone() || !reply.alive())
            co_return std::unexpected(cancelledError());
    }
}

QCoro::Task<> HttpsClient::addPaths(QString sessionId, QStringList paths,
                                    std::function<void(const QString&, int)> onRejected,
                                    std::shared_ptr<std::stop_source> stop)
{
    QPointer<HttpsClient> self(this);
    const QString addPath = kSubscriptionsPath + u'/' + sessionId + QString::fromLatin1("/add");
    for (const QString& path : std::as_const(paths)) {
        if (!self || self->m_closing || stop->stop_requested())
            co_return;
        JSONValue::Array one;
        one.append(JSONValue(path));
        const auto result = co_await self->request(QString::fromLatin1("PUT"), addPath, JSONValue(one));
        if (!self || stop->stop_requested())
            co_return;
        if (result && !result->ok() && onRejected)
            onRejected(path, result->status);
    }
}

#include "HttpsClient.moc"
