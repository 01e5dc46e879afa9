#include "feedback/FeedbackService.h"

#include "feedback/FeedbackReplies.h"
#include "foundation/net/BoundedReply.h"
#include "foundation/net/WebAddress.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/Clock.h"
#include "platform/DeleteLater.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <memory>
#include <optional>

namespace {

/// Far beyond any answer of the service; a larger one is cut off and so
/// counts as no answer, rather than filling the memory.
constexpr qint64 kMaxAnswerBytes = 8 * 1024 * 1024;

FeedbackService::Limits& currentLimits()
{
    static FeedbackService::Limits limits;
    return limits;
}

/// The base with the path appended as a path component.
QUrl addressOf(const QString& base, const QString& path)
{
    QUrl url(base.trimmed(), QUrl::StrictMode);
    if (!url.isValid())
        return {};
    QString joined = url.path();
    while (joined.endsWith(u'/'))
        joined.chop(1);
    url.setPath(joined + (path.startsWith(u'/') ? path : u'/' + path));
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

QNetworkRequest makeRequest(const QUrl& url)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setTransferTimeout(FeedbackService::limits().requestTimeoutMs);
    return request;
}

/// One POST on a session of its own; the answer's whole body, or nothing
/// when the exchange failed in transport or the answer was cut short.
QCoro::Task<std::optional<QByteArray>> post(QUrl url, QByteArray body)
{
    // The request's end resumes this coroutine inside the reply's own signal:
    // the session, and the reply with it, go later, not when the frame ends.
    const std::unique_ptr<QNetworkAccessManager, DeleteLater> session(new QNetworkAccessManager);
    session->setCookieJar(nullptr);
    session->setCache(nullptr);
    QNetworkReply* reply = session->post(makeRequest(url), body);
    // The request's own transfer time-out watches for quiet.
    BoundedReply bounded(reply, {0, FeedbackService::limits().totalTimeoutMs, kMaxAnswerBytes});
    auto failed = std::make_shared<bool>(false);
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply, failed](const QUrl& target) {
        if (WebAddress::allowed(target)) {
            Q_EMIT reply->redirectAllowed();
        } else {
            *failed = true;
            reply->abort();
        }
    });
    co_await reply;
    std::optional<QByteArray> answer;
    // A reply that carries an HTTP status has a body to judge, also an error
    // page, but only a whole one: a body the service broke off (short of its
    // length, chunked without its last chunk) is no answer, as no reply is.
    const bool http = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    if (!*failed && bounded.stop() == BoundedReply::Stop::none &&
        (reply->error() == QNetworkReply::NoError || http) && !bounded.cut())
        answer = bounded.takeBody();
    co_return answer;
}

} // namespace

namespace FeedbackService {

const Limits& limits()
{
    return currentLimits();
}

void setLimits(Limits limits)
{
    currentLimits() = limits;
}

QCoro::Task<Answer> postJSON(QStringList bases, QString path, JSONValue body)
{
    const AppLanguage language = AppLanguage::current();
    const QByteArray bytes = body.encodedBytes().value_or(QByteArray());
    for (const QString& base : bases) {
        const QUrl url = addressOf(base, path);
        if (!WebAddress::allowed(url))
            continue;
        const std::optional<QByteArray> answer = co_await post(url, bytes);
        if (!answer)
            continue;
        FeedbackReplies::Reading reading = FeedbackReplies::read(*answer);
        switch (reading.kind) {
        case FeedbackReplies::Reading::notJSON: continue;
        case FeedbackReplies::Reading::notObject:
            co_return Answer{{}, FeedbackTexts::invalidResponse(language)};
        case FeedbackReplies::Reading::accepted: co_return Answer{std::move(reading.object), std::nullopt};
        case FeedbackReplies::Reading::refused:
            co_return Answer{{}, reading.message.value_or(FeedbackTexts::refused(language))};
        }
    }
    co_return Answer{{}, FeedbackTexts::unreachable(language)};
}

} // namespace FeedbackService
