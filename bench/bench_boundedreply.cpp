// What an answer takes in memory while it is held to its limit: a loopback
// peer on a thread of its own floods one web request (without end, or with
// 20 MB, chunked or until it closes, after a redirect or not) while the
// application's thread is busy, and BoundedReply refuses it at its limit of
// 1 MiB (16 MiB where the case says so, as the firmware check's). Each exchange runs in a fresh process of
// its own, so that no memory a run before freed hides what this one took; the figure is the process's peak
// resident size over its own size before the request (PeakMemory), less the limit, over several hundred runs
// of each case: the most, the 99th percentile and the mean, against BoundedReply's margin. The baseline in
// the same run is an answer of half the limit taken whole.

#include "fakes/FloodPeer.h"
#include "foundation/net/BoundedReply.h"
#include "support/PeakMemory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSslConfiguration>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <optional>

namespace {

constexpr qint64 kLimit = 1 << 20;
constexpr qint64 k16MiB = 16 << 20;
constexpr qint64 k20MB = 20 << 20;
constexpr int kRuns = 300;
constexpr int kNoRedirect = -1;

struct Case
{
    const char* name;
    const char* method;
    qint64 bodyBytes;
    FloodPeer::Framing framing;
    int redirect; ///< a QNetworkRequest::RedirectPolicy, or kNoRedirect
    FloodPeer::Scheme scheme = FloodPeer::Scheme::http;
    qint64 limit = kLimit;
};

const Case kCases[] = {
    {"whole", "GET", kLimit / 2, FloodPeer::Framing::chunked, kNoRedirect},
    {"get_chunked_endless", "GET", FloodPeer::kEndless, FloodPeer::Framing::chunked, kNoRedirect},
    {"get_unannounced_20MB", "GET", k20MB, FloodPeer::Framing::unannounced, kNoRedirect},
    {"post_chunked_endless", "POST", FloodPeer::kEndless, FloodPeer::Framing::chunked, kNoRedirect},
    {"get_chunked_20MB_redirect_allowed", "GET", k20MB, FloodPeer::Framing::chunked,
     QNetworkRequest::UserVerifiedRedirectPolicy},
    {"post_chunked_endless_redirect_followed", "POST", FloodPeer::kEndless, FloodPeer::Framing::chunked,
     QNetworkRequest::NoLessSafeRedirectPolicy},
    {"get_chunked_endless_https", "GET", FloodPeer::kEndless, FloodPeer::Framing::chunked, kNoRedirect,
     FloodPeer::Scheme::https},
    {"get_unannounced_20MB_https", "GET", k20MB, FloodPeer::Framing::unannounced, kNoRedirect,
     FloodPeer::Scheme::https},
    // A 307 sent on to an answer without a length, or chunked, followed at
    // once or once allowed; the last two as the firmware check asks (16 MiB).
    {"get_unannounced_20MB_redirect_followed", "GET", k20MB, FloodPeer::Framing::unannounced,
     QNetworkRequest::NoLessSafeRedirectPolicy},
    {"get_unannounced_20MB_redirect_allowed", "GET", k20MB, FloodPeer::Framing::unannounced,
     QNetworkRequest::UserVerifiedRedirectPolicy},
    {"get_chunked_20MB_redirect_followed", "GET", k20MB, FloodPeer::Framing::chunked,
     QNetworkRequest::NoLessSafeRedirectPolicy},
    {"get_unannounced_20MB_16MiB", "GET", k20MB, FloodPeer::Framing::unannounced, kNoRedirect,
     FloodPeer::Scheme::http, k16MiB},
    {"get_unannounced_20MB_redirect_allowed_16MiB", "GET", k20MB, FloodPeer::Framing::unannounced,
     QNetworkRequest::UserVerifiedRedirectPolicy, FloodPeer::Scheme::http, k16MiB},
    {"get_chunked_20MB_redirect_allowed_16MiB", "GET", k20MB, FloodPeer::Framing::chunked,
     QNetworkRequest::UserVerifiedRedirectPolicy, FloodPeer::Scheme::http, k16MiB},
};

const Case* caseNamed(const char* name)
{
    for (const Case& c : kCases)
        if (std::strcmp(c.name, name) == 0)
            return &c;
    return nullptr;
}

/// One exchange in this process: the peak growth in bytes, or -1 when it
/// did not end as it should (a flood not refused, a whole answer refused).
qint64 exchangeOnce(const Case& c)
{
    QNetworkAccessManager manager;
    // Qt's network stack and this process's first request warmed up first:
    // what they take once is no part of any answer.
    {
        const FloodPeer warm(FloodPeer::Scheme::http, 1024);
        QNetworkReply* reply = manager.get(QNetworkRequest(QUrl(warm.baseUrl() + QStringLiteral("/flood"))));
        const BoundedReply bounded(reply, {0, 0, kLimit});
        (void)warm.keepBusyUntilHeldBack();
        QElapsedTimer waited;
        waited.start();
        while (!reply->isFinished() && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        reply->deleteLater();
        QCoreApplication::processEvents();
    }
    const FloodPeer peer(c.scheme, c.bodyBytes, c.framing);
    if (!peer.listening())
        return -1;
    QNetworkRequest request(QUrl(peer.baseUrl() + (c.redirect == kNoRedirect ? QStringLiteral("/flood")
                                                                             : QStringLiteral("/redirect"))));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         c.redirect == kNoRedirect ? QNetworkRequest::ManualRedirectPolicy
                                                   : QNetworkRequest::RedirectPolicy(c.redirect));
    if (c.scheme == FloodPeer::Scheme::https) {
        QSslConfiguration tls = request.sslConfiguration();
        tls.setPeerVerifyMode(QSslSocket::VerifyNone);
        request.setSslConfiguration(tls);
    }
    const PeakMemory peak;
    QNetworkReply* reply = std::strcmp(c.method, "GET") == 0
                               ? manager.get(request)
                               : manager.sendCustomRequest(request, c.method, QByteArray(1000, '{'));
    if (c.redirect == QNetworkRequest::UserVerifiedRedirectPolicy)
        QObject::connect(reply, &QNetworkReply::redirected, reply, &QNetworkReply::redirectAllowed);
    BoundedReply bounded(reply, {0, 0, c.limit});
    QElapsedTimer waited;
    waited.start();
    while (peer.waiting() < 1 && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    (void)peer.keepBusyUntilHeldBack();
    while (!reply->isFinished() && waited.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const bool whole = c.bodyBytes >= 0 && c.bodyBytes <= c.limit;
    const bool asItShould = reply->isFinished() && (whole ? bounded.stop() == BoundedReply::Stop::none &&
                                                                bounded.takeBody().size() == c.bodyBytes
                                                          : bounded.stop() == BoundedReply::Stop::tooLarge);
    return asItShould ? peak.growthBytes() : -1;
}

/// Runs the case in kRuns fresh processes; their growths, or nothing when
/// one failed.
std::optional<std::vector<qint64>> runs(const Case& c)
{
    std::vector<qint64> growths;
    for (int i = 0; i < kRuns; ++i) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--one"), QString::fromLatin1(c.name)});
        if (!child.waitForFinished(120000) || child.exitCode() != 0)
            return std::nullopt;
        bool ok = false;
        const qint64 growth = child.readAllStandardOutput().trimmed().toLongLong(&ok);
        if (!ok || growth < 0)
            return std::nullopt;
        growths.push_back(growth);
    }
    std::sort(growths.begin(), growths.end());
    return growths;
}

qint64 baselineGrowth()
{
    static const qint64 baseline = [] {
        const std::optional<std::vector<qint64>> whole = runs(*caseNamed("whole"));
        return whole ? std::max<qint64>(1, (*whole)[whole->size() / 2]) : qint64(1);
    }();
    return baseline;
}

void answerHeldToItsLimit(benchmark::State& state, const Case* c)
{
    for (auto _ : state) {
        const std::optional<std::vector<qint64>> growths = runs(*c);
        if (!growths) {
            state.SkipWithError("an exchange did not end as it should");
            return;
        }
        const std::vector<qint64>& g = *growths;
        const double kib = 1024.0;
        const qint64 over = std::strcmp(c->name, "whole") == 0 ? 0 : c->limit;
        state.counters["runs"] = double(g.size());
        state.counters["over_limit_max_KiB"] = double(g.back() - over) / kib;
        state.counters["over_limit_p99_KiB"] = double(g[g.size() * 99 / 100] - over) / kib;
        state.counters["over_limit_mean_KiB"] =
            (double(std::accumulate(g.begin(), g.end(), qint64(0))) / double(g.size()) - double(over)) / kib;
        const bool redirectedUnannounced =
            c->redirect != kNoRedirect && c->framing == FloodPeer::Framing::unannounced;
        state.counters["margin_KiB"] =
            double(redirectedUnannounced ? BoundedReply::redirectedUnannouncedMarginBytes(c->limit)
                                         : BoundedReply::kMarginBytes) /
            kib;
        state.counters["max_vs_whole"] = double(g.back()) / double(baselineGrowth());
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--one") == 0) {
        const Case* c = caseNamed(argv[2]);
        if (!c)
            return 2;
        std::printf("%lld\n", static_cast<long long>(exchangeOnce(*c)));
        return 0;
    }
    for (const Case& c : kCases)
        benchmark::RegisterBenchmark(c.name, answerHeldToItsLimit, &c)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
