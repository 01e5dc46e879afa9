#include "zadezavu/firmware/UpdateChecker.h"

#include "foundation/net/BoundedReply.h"
#include "foundation/net/TlsReady.h"
#include "foundation/net/WebAddress.h"
#include "foundation/net/WebFailureText.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/Clock.h"
#include "platform/DeleteLater.h"

#include <QCoroFuture>
#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

const QByteArray kUserAgent = QByteArrayLiteral(
    "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 (KHTML, like Gecko) "
    "Version/17.5 Safari/605.1.15");
const QByteArray kAcceptPage =
    QByteArrayLiteral("text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
const QByteArray kAcceptPdf = QByteArrayLiteral("application/pdf,*/*;q=0.8");
const QStringList kDocumentNumbers{QStringLiteral("50745"), QStringLiteral("50743"), QStringLiteral("50744"),
                                   QStringLiteral("50746")};
/// Only this much of a page is read: the version sits in ordinary pages far
/// below it, and a larger answer would only cost time in the patterns.
constexpr qsizetype kMaxPageBytes = 4 * 1024 * 1024;
/// What a page's answer may be at all; a longer one is refused as it arrives.
constexpr qint64 kMaxPageAnswerBytes = 16 * 1024 * 1024;
/// A release-notes document asked for its first byte may come whole.
constexpr qint64 kMaxProbeAnswerBytes = 64 * 1024 * 1024;
constexpr int kMaxFollowedLinks = 3;
/// As many redirections as Qt itself would follow.
constexpr int kMaxRedirects = 50;
constexpr qsizetype kProbeBatch = 4;

QString invalidResponse()
{
    return L("Vigane vastus", "Invalid response");
}

QNetworkRequest makeRequest(const QUrl& url, const QByteArray& accept)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(UpdateChecker::endpoints().requestTimeoutMs);
    request.setRawHeader("User-Agent", kUserAgent);
    request.setRawHeader("Accept", accept);
    request.setRawHeader("Accept-Language", "en-US,en;q=0.9");
    return request;
}

// A request's end resumes its coroutine inside the reply's own signal; the
// session, and the reply with it, therefore go later, not when the frame ends.
using Session = std::unique_ptr<QNetworkAccessManager, DeleteLater>;

/// One session per fetch or probe: nothing is shared between two of them.
Session makeSession()
{
    Session session(new QNetworkAccessManager);
    session->setCookieJar(nullptr);
    session->setCache(nullptr);
    return session;
}

/// What one request gave: an HTTP status (with its content type and body)
/// or a transport failure.
struct Exchange
{
    int status = 0;
    bool isHttp = false;
    QNetworkReply* reply = nullptr;
    QByteArray body;
    /// Where a redirection points, resolved against the request's address.
    std::optional<QUrl> redirect;
    std::optional<UpdateFailure> failure;
};

UpdateFailure failureFrom(QNetworkReply::NetworkError error, const QString& description, bool timedOut)
{
    if (timedOut)
        return UpdateFailure::timeout();
    switch (error) {
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::RemoteHostClosedError: return UpdateFailure::offline();
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
        // Nothing else cancels these requests: it is the transfer time-out.
        return UpdateFailure::timeout();
    case QNetworkReply::TooManyRedirectsError:
    case QNetworkReply::InsecureRedirectError: return UpdateFailure::other(WebFailureText::of(error));
    default: return UpdateFailure::other(description);
    }
}

/// Performs one request on the session and waits for its end, at the
/// latest `deadlineMs` from now (none at 0); a redirection ends the exchange
/// with its target.
QCoro::Task<Exchange> performOnce(QNetworkAccessManager& session, const QNetworkRequest& request, bool head,
                                  qint64 maxBodyBytes, qint64 deadlineMs)
{
    co_await TlsReady::ensure();
    // head() and get() rather than a custom verb: only then does the reply
    // know that a HEAD answer carries no body.
    QNetworkReply* reply = head ? session.head(request) : session.get(request);
    // The request's own transfer time-out watches for quiet.
    const ReplyLimits limits{0, deadlineMs, maxBodyBytes};
    BoundedReply bounded(reply, limits);
    co_await reply;
    Exchange ex;
    ex.reply = reply;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int code = status.isValid() ? status.toInt() : 0;
    const bool timedOut = bounded.stop() == BoundedReply::Stop::deadline;
    const QVariant target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
    if (bounded.stop() == BoundedReply::Stop::tooLarge) {
        ex.failure = UpdateFailure::other(BoundedReply::failureText(bounded.stop(), limits));
    } else if (code >= 300 && code <= 399 && target.isValid() && !timedOut) {
        ex.redirect = reply->url().resolved(target.toUrl());
    } else if (code >= 200 && !timedOut) {
        if (const std::optional<BoundedReply::Cut> cut = bounded.cut()) {
            ex.failure = failureFrom(cut->error, cut->description, false);
        } else {
            ex.isHttp = true;
            ex.status = status.toInt();
            ex.body = bounded.takeBody();
        }
    } else if (reply->error() != QNetworkReply::NoError) {
        ex.failure = failureFrom(reply->error(), reply->errorString(), timedOut);
    } else {
        ex.failure = UpdateFailure::other(invalidResponse());
    }
    co_return ex;
}

/// Performs one request and follows its redirections, each only to an
/// address that may be requested at all. They are followed here rather than
/// by Qt: a reply Qt stops redirecting ends with the last redirection's
/// status, or after a few turns of a loop with an answer of its own whose
/// head never came, and its network thread is then left holding the hop it
/// had started, which outlives the session. The whole way, its hops
/// together, is held to the one deadline a request has.
QCoro::Task<Exchange> perform(QNetworkAccessManager& session, QNetworkRequest request, bool head,
                              qint64 maxBodyBytes)
{
    const qint64 deadlineMs = UpdateChecker::endpoints().resourceTimeoutMs;
    const qint64 startMs = Clock::shared().monotonicMs();
    for (int hop = 0;; ++hop) {
        const qint64 leftMs =
            deadlineMs > 0 ? std::max<qint64>(1, deadlineMs - (Clock::shared().monotonicMs() - startMs)) : 0;
        Exchange ex = co_await performOnce(session, request, head, maxBodyBytes, leftMs);
        if (!ex.redirect)
            co_return ex;
        if (!WebAddress::allowed(*ex.redirect))
            ex.failure = UpdateFailure::other(invalidResponse());
        else if (hop == kMaxRedirects)
            ex.failure = failureFrom(QNetworkReply::TooManyRedirectsError, {}, false);
        if (ex.failure)
            co_return ex;
        ex.reply->deleteLater();
        request.setUrl(*ex.redirect);
    }
}

bool isHttpOk(int status)
{
    return status >= 200 && status <= 299;
}

UpdateChecker::Finding findingFrom(const QList<QString>& candidates, const QString& page)
{
    UpdateChecker::Finding finding;
    finding.version = UpdateChecker::maxVersion(candidates);
    if (finding.version)
        finding.notes = UpdateChecker::notesLink(*finding.version, page);
    return finding;
}

QStringList withBase(const QString& base, std::initializer_list<const char*> paths)
{
    QStringList list;
    for (const char* path : paths)
        list << base + QString::fromLatin1(path);
    return list;
}

struct ProbeOutcome
{
    UpdateChecker::PdfCandidate candidate;
    UpdateChecker::ProbeResult result;
};

/// Probes one candidate and records the outcome when it ends, so that a
/// batch's outcomes are taken in the order the probes finished.
QCoro::Task<> probeInto(UpdateChecker::PdfCandidate candidate, std::shared_ptr<QList<ProbeOutcome>> finished)
{
    UpdateChecker::ProbeResult result = co_await UpdateChecker::probe(candidate.url);
    finished->append(ProbeOutcome{std::move(candidate), std::move(result)});
}

} // namespace

QStringList UpdateChecker::pages()
{
    return withBase(endpoints().webBase, {"/en-de/catalog/products/wireless-systems/zadezavu",
                                          "/en-us/catalog/products/wireless-systems/zadezavu"});
}

QStringList UpdateChecker::newsroomPages()
{
    return withBase(endpoints().newsroomBase, {"/search?q=zadezavu%20firmware", "/search?q=zadezavu", "/"});
}

QStringList UpdateChecker::docsPages()
{
    return withBase(endpoints().docsBase,
                    {"/en-us/zadezavu-webui/release-notes", "/en-us/zadezavu-webui/release-notes.html",
                     "/en-us/zadezavu-webui/"});
}

QString UpdateChecker::releaseNotesAddress(const QString& documentNumber, const QString& version)
{
    return endpoints().webBase + QStringLiteral("/globalassets/digizuite/") + documentNumber +
           QStringLiteral("-en-zadezavu_release_notes_v") + version + QStringLiteral("_en.pdf");
}

QCoro::Task<QList<UpdateSourceResult>> UpdateChecker::runAllSources(QString base)
{
    using Source = UpdateSourceResult::Source;
    // Tasks start at once: the four sources run side by side.
    QCoro::Task<UpdateSourceResult> product = checkPages(pages(), Source::productPage, std::nullopt, &parse);
    QCoro::Task<UpdateSourceResult> newsroom =
        checkPages(newsroomPages(), Source::newsroom, QStringLiteral("(?i)zadezavu"), &parseZadezavuMentions);
    QCoro::Task<UpdateSourceResult> docs = checkPages(
        docsPages(), Source::docs, QStringLiteral("(?i)release[-_ ]?notes"), &parseReleaseNotesPage);
    QCoro::Task<UpdateSourceResult> pdf = checkReleaseNotesPDFs(base);
    QList<UpdateSourceResult> results;
    results.append(co_await std::move(product));
    results.append(co_await std::move(newsroom));
    results.append(co_await std::move(docs));
    results.append(co_await std::move(pdf));
    co_return results;
}

QCoro::Task<UpdateSourceResult> UpdateChecker::checkPages(QStringList addresses,
                                                          UpdateSourceResult::Source source,
                                                          std::optional<QString> followLinks, Parser parser)
{
    std::optional<UpdateFailure> kept;
    for (const QString& address : addresses) {
        const QUrl url(address, QUrl::StrictMode);
        if (address.isEmpty() || !url.isValid() || url.isRelative())
            continue;
        const FetchResult fetched = co_await fetch(url);
        if (const UpdateFailure* failure = std::get_if<UpdateFailure>(&fetched)) {
            mergeByRank(kept, *failure);
            if (failure->kind == UpdateFailure::Kind::offline)
                co_return UpdateSourceResult{source, std::nullopt, std::nullopt, *failure};
            continue;
        }
        const QString& page = std::get<QString>(fetched);
        Finding finding = parser(page);
        if (!finding.version && followLinks)
            finding = co_await followArticleLinks(page, url, *followLinks, parser);
        if (finding.version)
            co_return UpdateSourceResult{source, finding.version, finding.notes, std::nullopt};
        mergeByRank(kept, UpdateFailure::noVersion());
    }
    co_return UpdateSourceResult{source, std::nullopt, std::nullopt,
                                 kept.value_or(UpdateFailure::noVersion())};
}

QCoro::Task<UpdateChecker::FetchResult> UpdateChecker::fetch(QUrl url)
{
    if (!WebAddress::allowed(url))
        co_return UpdateFailure::other(invalidResponse());
    const Session session = makeSession();
    const Exchange ex = co_await perform(*session, makeRequest(url, kAcceptPage), false, kMaxPageAnswerBytes);
    FetchResult result = UpdateFailure::other(invalidResponse());
    if (ex.failure)
        result = *ex.failure;
    else if (!isHttpOk(ex.status))
        result = UpdateFailure::http(ex.status);
    else
        result = QString::fromUtf8(ex.body.left(kMaxPageBytes));
    co_return result;
}

QCoro::Task<UpdateChecker::Finding> UpdateChecker::followArticleLinks(QString page, QUrl base,
                                                                      QString pattern, Parser parser)
{
    const QRegularExpression linkPattern(pattern, QRegularExpression::CaseInsensitiveOption);
    QList<QUrl> kept;
    QStringList keptTexts;
    for (const QString& target : matches(QStringLiteral(R"re(href\s*=\s*["']([^"'#]+)["'])re"), page)) {
        if (kept.size() >= kMaxFollowedLinks)
            break;
        if (!linkPattern.isValid() || !linkPattern.match(target).hasMatch())
            continue;
        const QUrl relative(target);
        if (!relative.isValid())
            continue;
        const QUrl absolute = base.resolved(relative);
        if (!absolute.isValid() || absolute.isRelative() || absolute.host() != base.host())
            continue;
        const QString text = absolute.toString(QUrl::FullyEncoded);
        if (keptTexts.contains(text))
            continue;
        kept.append(absolute);
        keptTexts.append(text);
    }
    Finding best;
    for (const QUrl& link : kept) {
        const FetchResult fetched = co_await fetch(link);
        const QString* text = std::get_if<QString>(&fetched);
        if (!text)
            continue;
        const Finding finding = parser(*text);
        if (finding.version && (!best.version || compare(*finding.version, *best.version) > 0))
            best = finding;
    }
    co_return best;
}

QCoro::Task<UpdateSourceResult> UpdateChecker::checkReleaseNotesPDFs(QString base)
{
    using Source = UpdateSourceResult::Source;
    const QList<PdfCandidate> candidates = pdfCandidates(base);
    if (candidates.isEmpty())
        co_return UpdateSourceResult{Source::releaseNotesPDF, std::nullopt, std::nullopt,
                                     UpdateFailure::noVersion()};
    QList<PdfCandidate> found;
    std::optional<UpdateFailure> kept;
    bool answered = false;
    for (qsizetype from = 0; from < candidates.size(); from += kProbeBatch) {
        auto finished = std::make_shared<QList<ProbeOutcome>>();
        std::vector<QCoro::Task<>> batch;
        for (qsizetype i = from; i < std::min(from + kProbeBatch, candidates.size()); ++i)
            batch.push_back(probeInto(candidates.at(i), finished));
        for (QCoro::Task<>& probe : batch)
            co_await std::move(probe);
        for (const ProbeOutcome& outcome : *finished) {
            if (const bool* isDocument = std::get_if<bool>(&outcome.result)) {
                answered = true;
                if (*isDocument)
                    found.append(outcome.candidate);
            } else {
                mergeByRank(kept, std::get<UpdateFailure>(outcome.result));
            }
        }
        // Every probe so far failed for being offline: the rest would too.
        if (kept && kept->kind == UpdateFailure::Kind::offline && !answered)
            break;
    }
    if (!found.isEmpty()) {
        const PdfCandidate* best = &found.first();
        for (const PdfCandidate& candidate : found) {
            if (compare(candidate.version, best->version) > 0)
                best = &candidate;
        }
        co_return UpdateSourceResult{Source::releaseNotesPDF, best->version, best->url, std::nullopt};
    }
    if (answered)
        co_return UpdateSourceResult{
            Source::releaseNotesPDF, std::nullopt, std::nullopt,
            UpdateFailure::other(L("Release notes PDF-i ei leitud", "No release notes PDF found"))};
    co_return UpdateSourceResult{Source::releaseNotesPDF, std::nullopt, std::nullopt,
                                 kept.value_or(UpdateFailure::noVersion())};
}

QCoro::Task<UpdateChecker::ProbeResult> UpdateChecker::probe(QUrl url)
{
    if (!WebAddress::allowed(url))
        co_return UpdateFailure::other(invalidResponse());
    const Session session = makeSession();
    const Exchange head =
        co_await perform(*session, makeRequest(url, kAcceptPdf), true, kMaxProbeAnswerBytes);
    if (head.failure)
        co_return *head.failure;
    if (isHttpOk(head.status))
        co_return isPDF(*head.reply);
    if (head.status == 404 || head.status == 410)
        co_return false;
    if (head.status != 403 && head.status != 405 && head.status != 501)
        co_return UpdateFailure::http(head.status);
    // HEAD refused: ask for the first byte only.
    QNetworkRequest ranged = makeRequest(url, kAcceptPdf);
    ranged.setRawHeader("Range", "bytes=0-0");
    const Exchange get = co_await perform(*session, ranged, false, kMaxProbeAnswerBytes);
    if (get.failure)
        co_return *get.failure;
    if (isHttpOk(get.status))
        co_return isPDF(*get.reply);
    if (get.status == 404 || get.status == 410)
        co_return false;
    co_return UpdateFailure::http(get.status);
}

bool UpdateChecker::isPDF(const QNetworkReply& reply)
{
    if (!reply.hasRawHeader("Content-Type"))
        return true;
    return !QString::fromLatin1(reply.rawHeader("Content-Type"))
                .toLower()
                .contains(QLatin1String("text/html"));
}

QStringList UpdateChecker::matches(const QString& pattern, const QString& text)
{
    const QRegularExpression expression(pattern);
    QStringList found;
    if (!expression.isValid())
        return found;
    QRegularExpressionMatchIterator it = expression.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        if (match.capturedStart(1) >= 0)
            found.append(match.captured(1));
    }
    return found;
}

QString UpdateChecker::plainText(const QString& page)
{
    static const QRegularExpression script(QStringLiteral(R"re((?is)<script\b[^>]*>.*?</script>)re"));
    static const QRegularExpression style(QStringLiteral(R"re((?is)<style\b[^>]*>.*?</style>)re"));
    static const QRegularExpression breaks(
        QStringLiteral(R"re((?i)<(?:br|/p|/div|/h[1-6]|/li|/tr)\b[^>]*>)re"));
    static const QRegularExpression tags(QStringLiteral(R"re(<[^>]+>)re"));
    QString text = page;
    text.replace(script, QStringLiteral(" "));
    text.replace(style, QStringLiteral(" "));
    text.replace(breaks, QStringLiteral("\n"));
    text.replace(tags, QStringLiteral(" "));
    text.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

UpdateChecker::Finding UpdateChecker::parse(const QString& page)
{
    QStringList candidates;
    candidates << matches(QStringLiteral(R"re(zadezavu_release_notes_v(\d+\.\d+\.\d+[a-z]?))re"), page)
               << matches(QStringLiteral(R"re((?i)release[ _-]?notes[ _-]?v?(\d+\.\d+\.\d+[a-z]?))re"), page)
               << matches(QStringLiteral(R"re((?i)firmware[ _-]*v?(\d+\.\d+\.\d+[a-z]?))re"), page);
    return findingFrom(candidates, page);
}

UpdateChecker::Finding UpdateChecker::parseZadezavuMentions(const QString& page)
{
    const QString plain = plainText(page);
    QStringList candidates;
    candidates
        << matches(
               QStringLiteral(
                   R"re((?is)zadezavu.{0,300}?(?:firmware|version|release|update)\s*(?:version\s*)?v?(\d+\.\d+(?:\.\d+)?[a-z]?))re"),
               plain)
        << matches(
               QStringLiteral(
                   R"re((?is)(?:firmware|version|release|update)\s*(?:version\s*)?v?(\d+\.\d+(?:\.\d+)?[a-z]?).{0,300}?zadezavu)re"),
               plain)
        << matches(QStringLiteral(R"re((?i)zadezavu[^0-9]{0,40}v(\d+\.\d+\.\d+))re"), plain)
        << matches(QStringLiteral(R"re(zadezavu_release_notes_v(\d+\.\d+\.\d+[a-z]?))re"), page);
    return findingFrom(candidates, page);
}

UpdateChecker::Finding UpdateChecker::parseReleaseNotesPage(const QString& page)
{
    const QString plain = plainText(page);
    QStringList candidates;
    candidates << matches(QStringLiteral(R"re((?is)release[ _-]?notes.{0,120}?v?(\d+\.\d+\.\d+))re"), plain)
               << matches(QStringLiteral(R"re((?i)(?:firmware|version)\s*v?(\d+\.\d+\.\d+))re"), plain);
    if (plain.contains(QLatin1String("release notes"), Qt::CaseInsensitive))
        candidates << matches(QStringLiteral(R"re((?m)^\s*v?(\d+\.\d+\.\d+)\b)re"), plain);
    candidates << matches(QStringLiteral(R"re(zadezavu_release_notes_v(\d+\.\d+\.\d+[a-z]?))re"), page);
    return findingFrom(candidates, page);
}

std::optional<QUrl> UpdateChecker::notesLink(const QString& version, const QString& page)
{
    const QString base = endpoints().webBase;
    const QRegularExpression expression(
        QStringLiteral("(?:") + QRegularExpression::escape(base) +
        QStringLiteral(")?/globalassets/digizuite/[0-9]+-en-zadezavu_release_notes_v") +
        QRegularExpression::escape(version) + QStringLiteral(R"re(_en\.pdf)re"));
    if (!expression.isValid())
        return std::nullopt;
    const QRegularExpressionMatch match = expression.match(page);
    if (!match.hasMatch())
        return std::nullopt;
    QString text = match.captured(0);
    if (!text.startsWith(QLatin1String("http")))
        text = base + text;
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        return std::nullopt;
    return url;
}

QList<UpdateChecker::PdfCandidate> UpdateChecker::pdfCandidates(const QString& base)
{
    const VersionParts p = parts(base);
    const qint64 major = p.nums.isEmpty() ? 1 : p.nums.at(0);
    const qint64 minor = p.nums.value(1, 0);
    const qint64 patch = p.nums.value(2, 0);
    const auto joined = [](qint64 a, qint64 b, qint64 c) {
        return QStringLiteral("%1.%2.%3").arg(a).arg(b).arg(c);
    };
    const QStringList versions{joined(major, minor, patch),     joined(major, minor, patch + 1),
                               joined(major, minor, patch + 2), joined(major, minor, patch + 3),
                               joined(major, minor + 1, 0),     joined(major, minor + 1, 1),
                               joined(major, minor + 1, 2),     joined(major + 1, 0, 0)};
    QList<PdfCandidate> candidates;
    for (qsizetype v = 0; v < versions.size(); ++v) {
        const bool everyDocument = v == 0 || v == 1 || v == 4;
        for (const QString& number : kDocumentNumbers) {
            if (number != kDocumentNumbers.first() && !everyDocument)
                continue;
            const QUrl url(releaseNotesAddress(number, versions.at(v)), QUrl::StrictMode);
            if (url.isValid() && !url.isRelative())
                candidates.append(PdfCandidate{versions.at(v), url});
        }
    }
    return candidates;
}
