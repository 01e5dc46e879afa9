/*
 * Drives UpdateChecker both through its static steps, such as fetching a page, probing a document
 * and combining results, and through its shared instance, and compares the outcome with what
 * scripted servers were told to send. Before each data row init() builds a new kit, whose plain
 * HTTP server answers by route and records the requests. A path without a route gets a 404, and
 * many tests rely on that. Tests of broken transfers and redirects start an HTTPS peer of their
 * own instead. Tests of the instance work in a fixed order: fill UserDefaults, call
 * freshChecker(), start a check, wait in finish().
 */
#include "fakes/FakeStation.h"
#include "foundation/settings/AppSettings.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/FirmwareTestKit.h"
#include "support/ManualClock.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"
#include "zadezavu/firmware/UpdateChecker.h"

#include <QCoroTask>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

namespace {

using Route = PlainHttpServer::Route;
using Source = UpdateSourceResult::Source;

// The checker asks this page before kProductUs. pageFailures() depends on that order when it gives
// its first route to this path and its second to the other.
const QByteArray kProductDe = "/en-de/catalog/products/wireless-systems/zadezavu";
const QByteArray kProductUs = "/en-us/catalog/products/wireless-systems/zadezavu";
const QByteArray kDocsFirst = "/en-us/zadezavu-webui/release-notes";
// The route key includes the query in its encoded form, so the space has to stay %20 to match the
// request.
const QByteArray kNewsFirst = "/search?q=zadezavu%20firmware";

// Builds the path of one release-notes document: "50745" and "1.4.1" give
// /globalassets/digizuite/50745-en-zadezavu_release_notes_v1.4.1_en.pdf. It has to equal the path
// the checker builds byte for byte, otherwise the route is not hit and the probe sees a 404.
QByteArray pdfPath(const char* number, const char* version)
{
    // The first piece must be a QByteArray, since two plain char pointers cannot be joined with +.
    return QByteArray("/globalassets/digizuite/") + number + "-en-zadezavu_release_notes_v" + version +
           "_en.pdf";
}

Route page(const QByteArray& body)
{
    return Route{200, body};
}

// Besides real HTTP codes this takes the server's special values: kSilent makes the client run
// into its timeout, kHangUp reads as being offline.
Route status(int code)
{
    return Route{code, {}};
}

// The body stays empty because a probe judges a document by status and content type, and a HEAD
// answer carries no body anyway.
Route document()
{
    return Route{200, {}, "application/pdf"};
}

} // namespace

/// The firmware release check against the maker's pages served from a
/// loopback fake: the four sources, the probes of release-notes documents,
/// how a check combines and keeps its results, and when the daily check is due.
class TestUpdateChecker : public QObject
{
    Q_OBJECT

    std::unique_ptr<FirmwareTestKit> m_kit;

    // Needs the kit, so it works in test bodies only: Qt Test calls a _data function before
    // init(), when m_kit is still null.
    [[nodiscard]] QString base() const { return m_kit->server->baseUrl(); }
    [[nodiscard]] QUrl url(const QByteArray& path) const { return QUrl(base() + QString::fromLatin1(path)); }

    // Drops the shared instance so that the next one starts from what UserDefaults holds now, as
    // after a restart of the program. Write the stored values before calling this, and copy what
    // you still need from an earlier checker, because its reference must not be used afterwards.
    UpdateChecker& freshChecker()
    {
        SharedInstance<UpdateChecker>::reset();
        return UpdateChecker::shared();
    }
    // Runs the event loop until the check ends, which lets the replies arrive. It returns at once
    // when no check is running, so dailyCheckDue() can call it for rows that start none.
    void finish(UpdateChecker& checker) { QTRY_VERIFY(!checker.checking()); }
    /// Fetches a page of the loopback HTTPS peer, with time for its handshake under the sanitizers.
    static UpdateChecker::FetchResult fetchOverTls(const TrustedWebPeer& web, const QString& path)
    {
        // Changes only the timeout of a single request and writes the other endpoint settings back
        // as they were. redirectionsShareOneDeadline() relies on resourceTimeoutMs being left
        // alone here.
        UpdateChecker::Endpoints endpoints = UpdateChecker::endpoints();
        endpoints.requestTimeoutMs = 10000;
        UpdateChecker::setEndpoints(endpoints);
        return QCoro::waitFor(UpdateChecker::fetch(QUrl(web.baseUrl() + path)));
    }

private Q_SLOTS:
    // Runs before every data row, not just once per test function, so routes and recorded requests
    // of one row cannot reach the next. Request counts in the tests start from zero for this
    // reason.
    void init() { m_kit = std::make_unique<FirmwareTestKit>(); }
    void cleanup() { m_kit.reset(); }

    void sourcesInOrder()
    {
        // The version stands only in the file name of the link, not in the visible text, so this
        // also shows that link targets are read for versions.
        m_kit->server->setRoute(kProductUs,
                                page("<a href=\"/dl/zadezavu_release_notes_v1.5.0_en.pdf\">Notes</a>"));
        // Only HEAD gets a route. The source accepts the document on that answer alone and needs
        // no GET.
        m_kit->server->setRoute(pdfPath("50745", "1.4.1"), document(), "HEAD");
        const QList<UpdateSourceResult> results =
            QCoro::waitFor(UpdateChecker::runAllSources(QStringLiteral("1.4.1")));
        QCOMPARE(results.size(), 4);
        QCOMPARE(results.at(0).source, Source::productPage);
        QCOMPARE(results.at(0).version, QStringLiteral("1.5.0")); // the first page's 404 is forgotten
        QCOMPARE(results.at(0).failure, std::nullopt);
        QCOMPARE(results.at(1).source, Source::newsroom);
        // No newsroom route is set, so this source fails with 404. The failure stays in its own
        // result and neither stops the later sources nor touches the product page's finding.
        QCOMPARE(results.at(1).failure, UpdateFailure::http(404));
        QCOMPARE(results.at(2).source, Source::docs);
        QCOMPARE(results.at(3).source, Source::releaseNotesPDF);
        QCOMPARE(results.at(3).version, QStringLiteral("1.4.1"));
        QCOMPARE(results.at(3).notes, url(pdfPath("50745", "1.4.1")));
        // Nothing that identifies the user goes out.
        for (const PlainHttpServer::Request& request : m_kit->server->requests()) {
            QVERIFY(!request.headers.contains("cookie"));
            QVERIFY(!request.headers.contains("authorization"));
            QVERIFY(request.headers.value("user-agent").startsWith("Mozilla/5.0"));
        }
    }

    // Each row gives the answers of the two product pages in the order they are asked, and the one
    // failure the source must report. An HTTP status outranks both a timeout and a page without a
    // version, whichever page came first, while being offline outranks a 404 and ends the search.
    void pageFailures_data()
    {
        QTest::addColumn<Route>("first");
        QTest::addColumn<Route>("second");
        QTest::addColumn<UpdateFailure>("failure");
        QTest::addColumn<bool>("secondAsked");
        QTest::newRow("404 beats a timeout")
            << status(404) << status(PlainHttpServer::kSilent) << UpdateFailure::http(404) << true;
        // The second page would yield 1.5.0, so a checker that went on after the lost connection
        // would return a version and fail the row.
        QTest::newRow("offline ends at once") << status(PlainHttpServer::kHangUp) << page("Firmware 1.5.0")
                                              << UpdateFailure::offline() << false;
        QTest::newRow("offline after a 404")
            << status(404) << status(PlainHttpServer::kHangUp) << UpdateFailure::offline() << true;
        QTest::newRow("no version, then 500")
            << page("<p>nothing</p>") << status(500) << UpdateFailure::http(500) << true;
        QTest::newRow("500, then no version")
            << status(500) << page("<p>nothing</p>") << UpdateFailure::http(500) << true;
    }
    void pageFailures()
    {
        QFETCH(Route, first);
        QFETCH(Route, second);
        QFETCH(UpdateFailure, failure);
        QFETCH(bool, secondAsked);
        m_kit->server->setRoute(kProductDe, first);
        m_kit->server->setRoute(kProductUs, second);
        // Calls the page source alone. Without a link pattern (std::nullopt) it reads just the
        // listed pages, while followsArticleLinks() passes a pattern to go one step deeper.
        const UpdateSourceResult result = QCoro::waitFor(UpdateChecker::checkPages(
            UpdateChecker::pages(), Source::productPage, std::nullopt, &UpdateChecker::parse));
        QCOMPARE(result.version, std::nullopt);
        QCOMPARE(result.failure, failure);
        // The network layer may send a request again after a hang-up: count pages, not requests.
        QCOMPARE(!m_kit->server->requestsFor(kProductUs).isEmpty(), secondAsked);
    }

    // A page the web server breaks off after its head is a lost connection
    // (offline), never a page read as far as it came; an error status with
    // its whole body stays that status.
    void brokenOffPageIsALostConnection_data()
    {
        using Delivery = FakeStation::Response::Delivery;
        QTest::addColumn<FakeStation::Response>("answer");
        QTest::addColumn<UpdateFailure>("failure");
        // The version stands at the very front, with 4000 spaces after it. A reader that accepted
        // a partial page could therefore find 1.5.0, and the cut must be noticed from the transfer
        // itself.
        const QByteArray page = "<p>Firmware 1.5.0</p>" + QByteArray(4000, ' ');
        QTest::newRow("body short of its length")
            << FakeStation::Response{200, {}, page, Delivery::cutShort} << UpdateFailure::offline();
        QTest::newRow("chunked without its last chunk")
            << FakeStation::Response{200, {}, page, Delivery::chunkedCut} << UpdateFailure::offline();
        QTest::newRow("reset after the head")
            << FakeStation::Response{200, {}, page, Delivery::resetAfterHead} << UpdateFailure::offline();
        // The counterpart to the cut answers: the same page arrives whole, so the failure is the
        // 404 and not a lost connection.
        QTest::newRow("error status, whole")
            << FakeStation::Response{404, {}, page, Delivery::whole} << UpdateFailure::http(404);
    }
    void brokenOffPageIsALostConnection()
    {
        QFETCH(FakeStation::Response, answer);
        QFETCH(UpdateFailure, failure);
        const TrustedWebPeer web(answer);
        QVERIFY(web.listening());
        const UpdateChecker::FetchResult fetched = fetchOverTls(web, QStringLiteral("/page"));
        // A FetchResult holds either the page text or an UpdateFailure. Testing for the page first
        // lets a wrong success print its first 40 characters, and std::get below would throw if
        // the page were there.
        const QString* page = std::get_if<QString>(&fetched);
        QVERIFY2(!page, qPrintable(page ? page->left(40) : QString()));
        QCOMPARE(std::get<UpdateFailure>(fetched), failure);
    }

    // A server that sends a page on and on, to itself or down a chain
    // without end, gave no page: the check fails as the transport does,
    // never as the status the transport stopped following at.
    void redirectLoopIsNoAnswer_data()
    {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("chain");
        QTest::addColumn<QString>("text");
        const QString en = QStringLiteral("The server redirected the request too many times.");
        QTest::newRow("307 to itself") << QByteArray("en") << 307 << false << en;
        QTest::newRow("302s without end") << QByteArray("en") << 302 << true << en;
        QTest::newRow("307 to itself, et")
            << QByteArray("et") << 307 << false
            << QStringLiteral("Server suunas päringu liiga palju kordi edasi.");
    }
    void redirectLoopIsNoAnswer()
    {
        QFETCH(QByteArray, language);
        QFETCH(int, status);
        QFETCH(bool, chain);
        QFETCH(QString, text);
        // Must come before the fetch: the expected failure carries the message text itself, so the
        // language has to be set when the failure is made.
        setTestLanguage(language.constData());
        // This fixed answer is the loop to itself: /page points at /page with the row's status.
        // The handler below replaces it for the chain rows.
        TrustedWebPeer web(FakeStation::Response{status, {{"Location", "/page"}}, {}});
        if (chain)
            web.station.setHandler([status](const FakeStation::Request& request) {
                // Each answer adds one letter, so /page leads to /pagex and that to /pagexx. No
                // address comes twice, which means that remembering visited addresses would not
                // end this chain; only a limit on the number of hops does.
                return FakeStation::Response{status, {{"Location", request.path.toUtf8() + "x"}}, {}};
            });
        QVERIFY(web.listening());
        const UpdateChecker::FetchResult fetched = fetchOverTls(web, QStringLiteral("/page"));
        const QString* page = std::get_if<QString>(&fetched);
        QVERIFY2(!page, qPrintable(page ? page->left(40) : QString()));
        QCOMPARE(std::get<UpdateFailure>(fetched), UpdateFailure::other(text));
        QCOMPARE(std::get<UpdateFailure>(fetched).text(), text);
        QVERIFY(web.station.requestsTo(QStringLiteral("/page")).size() > 2);
    }

    // Shows that the resource deadline covers the whole chain of redirects and does not start
    // again at each hop.
    void redirectionsShareOneDeadline()
    {
        // Each hop takes two fifths of the deadline: the way as a whole runs out on its third.
        TrustedWebPeer web(FakeStation::Response{302, {{"Location", "/page"}}, {}});
        ManualClock& clock = m_kit->clock.clock;
        web.station.setHandler([&clock](const FakeStation::Request& request) {
            // Moves the test clock instead of waiting. With a deadline of 100 units the clock
            // stands at 40 after the first request, 80 after the second and 120 after the third,
            // so the third is the last one sent. A deadline per hop would see only 40 each time
            // and never expire.
            clock.advance(UpdateChecker::endpoints().resourceTimeoutMs * 2 / 5);
            return FakeStation::Response{302, {{"Location", request.path.toUtf8() + "x"}}, {}};
        });
        QVERIFY(web.listening());
        const UpdateChecker::FetchResult fetched = fetchOverTls(web, QStringLiteral("/page"));
        const UpdateFailure* failure = std::get_if<UpdateFailure>(&fetched);
        QVERIFY(failure);
        QCOMPARE(*failure, UpdateFailure::timeout());
        QCOMPARE(web.station.requests().size(), 3);
    }

    void redirectionsFollowed_data()
    {
        QTest::addColumn<QByteArray>("location");
        QTest::addColumn<bool>("reached");
        QTest::newRow("relative, to this host") << QByteArray("/moved") << true;
        QTest::newRow("absolute, to this host") << QByteArray("{base}/moved") << true;
        // Refused without being followed: the fetch ends in a failure of its own, and the 302 is
        // not reported as an HTTP status.
        QTest::newRow("plain http elsewhere") << QByteArray("http://vendor.example/moved") << false;
    }
    void redirectionsFollowed()
    {
        QFETCH(QByteArray, location);
        QFETCH(bool, reached);
        TrustedWebPeer web(FakeStation::Response{200, {}, "Firmware 1.5.0"});
        // The peer's address is known only once it exists, so the data row carries a placeholder.
        // The replacement has to happen before the handler is set, because the lambda copies
        // location at that point.
        location.replace("{base}", web.baseUrl().toUtf8());
        web.station.setHandler(
            [location](const FakeStation::Request& request) -> std::optional<FakeStation::Response> {
                if (request.path == QStringLiteral("/page"))
                    return FakeStation::Response{302, {{"Location", location}}, {}};
                return FakeStation::Response{200, {}, "Firmware 1.5.0"};
            });
        QVERIFY(web.listening());
        const UpdateChecker::FetchResult fetched = fetchOverTls(web, QStringLiteral("/page"));
        if (reached) {
            const QString* page = std::get_if<QString>(&fetched);
            QVERIFY(page);
            QCOMPARE(*page, QStringLiteral("Firmware 1.5.0"));
            QCOMPARE(web.station.requestsTo(QStringLiteral("/moved")).size(), 1);
        } else {
            QCOMPARE(std::get<UpdateFailure>(fetched),
                     UpdateFailure::other(QStringLiteral("Invalid response")));
        }
        // Holds for followed and refused redirects alike: the first address is asked once and not
        // tried again.
        QCOMPARE(web.station.requestsTo(QStringLiteral("/page")).size(), 1);
    }

    // Checks which links of a news page are followed and how the articles' findings combine. The
    // repeated link, the one to another host and the one with a fragment use up no place, so
    // articles one, two and three are read and four is not.
    void followsArticleLinks()
    {
        const QByteArray article1 = "/news/zadezavu-one";
        const QByteArray article2 = "/news/zadezavu-two";
        const QByteArray article3 = "/news/zadezavu-three";
        m_kit->server->setRoute(
            kNewsFirst, page("<a href='/news/zadezavu-one'>a</a><a href=\"/news/zadezavu-one\">again</a>"
                             "<a href=\"https://elsewhere.example/zadezavu\">other host</a>"
                             "<a href=\"/news/zadezavu-frag#top\">fragment</a>"
                             "<a href=\"/news/Zadezavu-two\">b</a><a href=\"/news/zadezavu-three\">c</a>"
                             "<a href=\"/news/zadezavu-four\">d</a><a href=\"/news/zadezavu-five\">e</a>"));
        m_kit->server->setRoute(article1, page("<p>Zadezavu: a new stand</p>"));
        // The capital Z in the path is matched by the (?i) in the link pattern, and the request
        // keeps the spelling of the link.
        m_kit->server->setRoute("/news/Zadezavu-two", page("<p>Zadezavu firmware 1.5.1 is out</p>"));
        m_kit->server->setRoute(
            article3,
            page("<p>Zadezavu firmware 1.5.2 is out</p>"
                 "<a href=\"/globalassets/digizuite/50745-en-zadezavu_release_notes_v1.5.2_en.pdf\">"));
        // Article one names no version, two gives 1.5.1 and three gives 1.5.2 together with a
        // document link. The higher version wins and brings its own notes address.
        const UpdateSourceResult result = QCoro::waitFor(
            UpdateChecker::checkPages(UpdateChecker::newsroomPages(), Source::newsroom,
                                      QStringLiteral("(?i)zadezavu"), &UpdateChecker::parseZadezavuMentions));
        QCOMPARE(result.version, QStringLiteral("1.5.2"));
        QCOMPARE(result.notes, url(pdfPath("50745", "1.5.2")));
        QCOMPARE(m_kit->server->requestsFor(article1).size(), 1);
        QCOMPARE(m_kit->server->requestsFor("/news/zadezavu-frag").size(), 0);
        QCOMPARE(m_kit->server->requestsFor("/news/zadezavu-four").size(), 0);
        Q_UNUSED(article2);
    }

    // A probe asks with HEAD and falls back to GET only where the server refuses the method or the
    // access (405 and 403 here). A 410 is a plain "no", while a 500 is a failure, since it says
    // nothing about whether the document exists.
    void probes_data()
    {
        QTest::addColumn<Route>("head");
        QTest::addColumn<Route>("get"); // status 0: no GET expected
        QTest::addColumn<QString>("answer");
        // A 200 is not enough: an HTML page in place of the document counts as "no". An answer
        // with no type at all still counts as "yes", as the next row shows.
        QTest::newRow("HEAD html page")
            << Route{200, {}, "text/html; charset=utf-8"} << Route{0, {}, {}} << "no";
        QTest::newRow("HEAD without type") << Route{200, {}, {}} << Route{0, {}, {}} << "yes";
        QTest::newRow("HEAD 405, GET 206 pdf") << status(405) << Route{206, "%", "application/pdf"} << "yes";
        QTest::newRow("HEAD 403, GET 403")
            << status(403) << status(403) << "The Sennheiser website refused (HTTP 403)";
        QTest::newRow("HEAD 500") << status(500) << Route{0, {}, {}} << "Sennheiser server error (HTTP 500)";
        QTest::newRow("HEAD 410") << status(410) << Route{0, {}, {}} << "no";
    }
    void probes()
    {
        QFETCH(Route, head);
        QFETCH(Route, get);
        QFETCH(QString, answer);
        const QByteArray path = pdfPath("50745", "1.5.0");
        m_kit->server->setRoute(path, head, "HEAD");
        if (get.status != 0)
            m_kit->server->setRoute(path, get, "GET");
        const UpdateChecker::ProbeResult result = QCoro::waitFor(UpdateChecker::probe(url(path)));
        const bool* yes = std::get_if<bool>(&result);
        // Folds the three possible outcomes into one string, so a single column can hold "yes",
        // "no" or the failure's message.
        QCOMPARE(yes ? QString::fromLatin1(*yes ? "yes" : "no") : std::get<UpdateFailure>(result).text(),
                 answer);
        const QList<PlainHttpServer::Request> requests = m_kit->server->requestsFor(path);
        QCOMPARE(requests.size(), get.status != 0 ? 2 : 1);
        QCOMPARE(requests.first().method, QByteArray("HEAD"));
        QCOMPARE(requests.first().headers.value("accept"), QByteArray("application/pdf,*/*;q=0.8"));
        // The fallback GET asks for the first byte only, so that a server honouring ranges does
        // not send the whole document.
        if (get.status != 0)
            QCOMPARE(requests.last().headers.value("range"), QByteArray("bytes=0-0"));
    }

    void pdfSourcePicksTheHighest()
    {
        // Version 1.4.2 exists under two numbers and 1.5.0 under one. The result must be 1.5.0
        // with the address of that very document.
        m_kit->server->setRoute(pdfPath("50745", "1.4.2"), document(), "HEAD");
        m_kit->server->setRoute(pdfPath("50743", "1.4.2"), document(), "HEAD");
        m_kit->server->setRoute(pdfPath("50745", "1.5.0"), document(), "HEAD");
        const UpdateSourceResult result =
            QCoro::waitFor(UpdateChecker::checkReleaseNotesPDFs(QStringLiteral("1.4.1")));
        QCOMPARE(result.version, QStringLiteral("1.5.0"));
        QCOMPARE(result.notes, url(pdfPath("50745", "1.5.0")));
        // The starting version 1.4.1 yields 17 candidates, and each takes exactly one HEAD,
        // because neither a hit nor a 404 leads to a second request.
        QCOMPARE(m_kit->server->requests().size(), 17); // finding one stops nothing
    }

    void pdfSourceFailures_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("oneAnswers");
        QTest::addColumn<bool>("allOffline");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("probes");
        QTest::newRow("all 404, en") << "en" << false << false << "No release notes PDF found" << 17;
        QTest::newRow("all 404, et") << "et" << false << false << "Release notes PDF-i ei leitud" << 17;
        // Probes go out in batches of four. When a whole batch is offline the source gives up, so
        // 4 of the 17 candidates are asked.
        QTest::newRow("first batch offline") << "en" << false << true << "No internet connection" << 4;
        // A single 404 in the first batch proves that the server can be reached. All 17 candidates
        // are then tried, and the reason becomes "not found" although the other 16 hung up.
        QTest::newRow("one answer among offline")
            << "en" << true << true << "No release notes PDF found" << 17;
    }
    void pdfSourceFailures()
    {
        QFETCH(QString, language);
        QFETCH(bool, oneAnswers);
        QFETCH(bool, allOffline);
        QFETCH(QString, text);
        QFETCH(int, probes);
        setTestLanguage(language.toLatin1().constData());
        const QList<UpdateChecker::PdfCandidate> candidates =
            UpdateChecker::pdfCandidates(QStringLiteral("1.4.1"));
        for (qsizetype i = 0; allOffline && i < candidates.size(); ++i)
            m_kit->server->setRoute(candidates.at(i).url.path().toLatin1(), status(PlainHttpServer::kHangUp));
        // Comes after the loop so that it replaces the hang-up route set there. Index 2 lies
        // within the first batch of four; a later candidate would never be asked, because the
        // source would have stopped before it.
        if (oneAnswers)
            m_kit->server->setRoute(candidates.at(2).url.path().toLatin1(), status(404));
        const UpdateSourceResult result =
            QCoro::waitFor(UpdateChecker::checkReleaseNotesPDFs(QStringLiteral("1.4.1")));
        QCOMPARE(result.version, std::nullopt);
        QVERIFY(result.failure);
        QCOMPARE(result.failure->text(), text);
        // Counts distinct paths, because a request that was hung up on may be sent again and would
        // be counted twice.
        QSet<QByteArray> probed;
        for (const PlainHttpServer::Request& request : m_kit->server->requests())
            probed.insert(request.path);
        QCOMPARE(probed.size(), probes);
    }

    void combining_data()
    {
        QTest::addColumn<QList<UpdateSourceResult>>("results");
        QTest::addColumn<QString>("latest");
        QTest::addColumn<QString>("notes");
        const QUrl docsNotes(QStringLiteral("https://vendor.example/docs_v1.4.2_.pdf"));
        const QUrl productNotes(QStringLiteral("https://vendor.example/product_v1.4.2_.pdf"));
        // "1.4.2" and "v1.4.2" compare as equal. The first spelling stays as the latest version,
        // and the notes address is taken from the second result because the first has none.
        QTest::newRow("equal versions take the notes")
            << QList<UpdateSourceResult>{{Source::productPage, QStringLiteral("1.4.2"), std::nullopt,
                                          std::nullopt},
                                         {Source::docs, QStringLiteral("v1.4.2"), docsNotes, std::nullopt}}
            << "1.4.2" << docsNotes.toString();
        // Notes must belong to the version they are shown with, so the 1.4.2 document is not kept
        // once 1.4.3 wins.
        QTest::newRow("newer without notes drops them")
            << QList<UpdateSourceResult>{{Source::productPage, QStringLiteral("1.4.2"), productNotes,
                                          std::nullopt},
                                         {Source::releaseNotesPDF, QStringLiteral("1.4.3"), std::nullopt,
                                          std::nullopt}}
            << "1.4.3"
            << "";
        QTest::newRow("failures skipped")
            << QList<UpdateSourceResult>{{Source::productPage, std::nullopt, std::nullopt,
                                          UpdateFailure::timeout()}}
            << ""
            << "";
    }
    void combining()
    {
        QFETCH(QList<UpdateSourceResult>, results);
        QFETCH(QString, latest);
        QFETCH(QString, notes);
        const auto [best, bestNotes] = UpdateChecker::best(results);
        // An empty string in the data stands for "none", both for the version and for the notes
        // address.
        QCOMPARE(best.value_or(QString()), latest);
        QCOMPARE(bestNotes.value_or(QUrl()).toString(), notes);
    }

    void checkStoresAndRestores()
    {
        // Leaves notes from an earlier finding in the store. The new version comes without notes,
        // so the check has to remove this entry and not leave it beside 1.5.0.
        UserDefaults::standard().set(UpdateChecker::notesKey,
                                     QStringLiteral("https://vendor.example/old.pdf"));
        m_kit->server->setRoute(kProductDe, page("Firmware 1.5.0"));
        UpdateChecker& checker = freshChecker();
        QSignalSpy changes(&checker, &UpdateChecker::changed);
        // The spaces and the tab must be gone before the version is stored as the hint and used to
        // build document addresses.
        checker.check(QStringLiteral(" 1.4.9\t"));
        QVERIFY(checker.checking());
        finish(checker);
        QCOMPARE(checker.latest(), QStringLiteral("1.5.0"));
        QCOMPARE(checker.foundNotesURL(), std::nullopt);
        // One source with a version is enough: the check counts as successful although the other
        // sources met 404s.
        QVERIFY(!checker.failed());
        // Can be compared exactly because the kit's clock stands still unless a test moves it.
        QCOMPARE(checker.lastChecked(), m_kit->clock.clock.now());
        QCOMPARE(UserDefaults::standard().string(UpdateChecker::currentHintKey), QStringLiteral("1.4.9"));
        QVERIFY(!UserDefaults::standard().contains(UpdateChecker::notesKey));
        // The PDF source probed upward from the station's version.
        QCOMPARE(m_kit->server->requestsFor(pdfPath("50745", "1.4.9")).size(), 1);
        QVERIFY(changes.size() >= 2);

        // Copied before freshChecker() drops this instance, so that the restored list can be
        // compared with it.
        const QList<UpdateSourceResult> results = checker.sourceResults();
        UpdateChecker& restored = freshChecker();
        QCOMPARE(restored.latest(), QStringLiteral("1.5.0"));
        QCOMPARE(restored.lastChecked(), m_kit->clock.clock.now());
        QCOMPARE(restored.sourceResults(), results);
        QVERIFY(!restored.failed());
    }

    // No route is set, so every source fails. The earlier finding stays, but the time of the check
    // moves on and the failure is stored.
    void failedCheckKeepsTheFinding()
    {
        UserDefaults::standard().set(UpdateChecker::latestKey, QStringLiteral("1.4.2"));
        UpdateChecker& checker = freshChecker();
        checker.check(std::nullopt);
        finish(checker);
        QVERIFY(checker.failed());
        QCOMPARE(checker.latest(), QStringLiteral("1.4.2"));
        QCOMPARE(checker.lastChecked(), m_kit->clock.clock.now());
        QCOMPARE(checker.failureReason(), QStringLiteral("Page not found (HTTP 404)"));
        QCOMPARE(checker.sourceSummary(), QStringLiteral("• Product page: Page not found (HTTP 404)\n"
                                                         "• Sennheiser Newsroom: Page not found (HTTP 404)\n"
                                                         "• Sennheiser docs: Page not found (HTTP 404)\n"
                                                         "• Release notes PDF: No release notes PDF found"));
        QVERIFY(UserDefaults::standard().boolValue(UpdateChecker::failedKey));
    }

    void failureReasonFromStore()
    {
        // The reason shown is the HTTP status, although an offline result stands before it and a
        // timeout after it in the list.
        const QList<UpdateSourceResult> results{
            {Source::productPage, std::nullopt, std::nullopt, UpdateFailure::offline()},
            {Source::newsroom, std::nullopt, std::nullopt, UpdateFailure::http(404)},
            {Source::docs, std::nullopt, std::nullopt, UpdateFailure::timeout()},
            {Source::releaseNotesPDF, std::nullopt, std::nullopt, UpdateFailure::noVersion()},
        };
        UserDefaults::standard().set(UpdateChecker::resultsKey, *UpdateSourceResult::encodeList(results));
        UserDefaults::standard().set(UpdateChecker::failedKey, true);
        QCOMPARE(freshChecker().failureReason(), QStringLiteral("Page not found (HTTP 404)"));
        // The stored results still hold failures, but without the failed flag no reason is given.
        UserDefaults::standard().set(UpdateChecker::failedKey, false);
        QCOMPARE(freshChecker().failureReason(), std::nullopt);
        // Unreadable stored values count as absent.
        UserDefaults::standard().set(UpdateChecker::resultsKey, QByteArray("[{\"source\":1}]"));
        UserDefaults::standard().set(UpdateChecker::notesKey, QStringLiteral("::not a url"));
        // The time is stored as seconds since the epoch, and a negative value is treated as if no
        // check had ever run.
        UserDefaults::standard().set(UpdateChecker::checkedKey, -5.0);
        UpdateChecker& checker = freshChecker();
        QVERIFY(checker.sourceResults().isEmpty());
        QCOMPARE(checker.foundNotesURL(), std::nullopt);
        QCOMPARE(checker.lastChecked(), std::nullopt);
    }

    void secondCheckChangesNothing()
    {
        // A page that never answers keeps the first check running while the second call is made.
        m_kit->server->setRoute(kProductDe, status(PlainHttpServer::kSilent));
        UpdateChecker& checker = freshChecker();
        checker.check(std::nullopt);
        QVERIFY(checker.checking());
        // Created after the first check has started, so the signals of that start are not counted.
        QSignalSpy changes(&checker, &UpdateChecker::changed);
        checker.check(QStringLiteral("1.4.7"));
        QCOMPARE(changes.size(), 0);
        // The first call passed no version, so a stored hint could only have come from the ignored
        // second call with 1.4.7.
        QVERIFY(!UserDefaults::standard().contains(UpdateChecker::currentHintKey));
        // Lets the pending request time out and the check end before cleanup() takes the server
        // away.
        finish(checker);
    }

    // A check is due once 86400 seconds have passed. A stored time ahead of the clock holds it
    // back only up to one day: at 86401 seconds ahead it is ignored, so a clock once set far
    // forward cannot block the checks for long.
    void dailyCheckDue_data()
    {
        QTest::addColumn<bool>("setting");
        // Because -1 is taken as the marker, no row can test a time exactly one second in the
        // future.
        QTest::addColumn<qint64>("lastCheckedAgo"); // -1: never
        QTest::addColumn<bool>("checks");
        QTest::newRow("setting off") << false << qint64(-1) << false;
        QTest::newRow("never checked") << true << qint64(-1) << true;
        QTest::newRow("a second short of a day") << true << qint64(86399) << false;
        QTest::newRow("a day") << true << qint64(86400) << true;
        QTest::newRow("an hour in the future") << true << qint64(-3600) << false;
        QTest::newRow("a day in the future") << true << qint64(-86400) << false;
        QTest::newRow("more than a day in the future") << true << qint64(-86401) << true;
    }
    void dailyCheckDue()
    {
        QFETCH(bool, setting);
        QFETCH(qint64, lastCheckedAgo);
        QFETCH(bool, checks);
        AppSettings::shared().setCheckFirmwareUpdates(setting);
        if (lastCheckedAgo != -1) {
            // The minus sign turns "ago" into a point in time: 86399 gives a moment almost a day
            // back, and -3600 gives one an hour ahead.
            const QDateTime last = m_kit->clock.clock.now().addSecs(-lastCheckedAgo);
            UserDefaults::standard().set(UpdateChecker::checkedKey,
                                         double(last.toMSecsSinceEpoch()) / 1000.0);
        }
        UpdateChecker& checker = freshChecker();
        checker.checkIfDue();
        QCOMPARE(checker.checking(), checks);
        finish(checker);
        // Looks at the server as well as the flag: when no check is due, not a single request may
        // go out.
        QCOMPARE(m_kit->server->requests().isEmpty(), !checks);
    }

    void versionAnswers()
    {
        UpdateChecker& none = freshChecker();
        QCOMPARE(none.isNewer(QStringLiteral("1.4.9")), std::nullopt);
        // With nothing stored, probing starts from 1.4.1. That is also the floor: the stored hint
        // 1.3.0 set below does not lower it.
        QCOMPARE(none.probeBaseVersion(), QStringLiteral("1.4.1"));
        UserDefaults::standard().set(UpdateChecker::currentHintKey, QStringLiteral("1.3.0"));
        QCOMPARE(freshChecker().probeBaseVersion(), QStringLiteral("1.4.1"));

        UserDefaults::standard().set(UpdateChecker::latestKey, QStringLiteral("1.5.0"));
        // Uses 50743 on purpose, since an address the checker builds itself has 50745. That way
        // the assertions below can tell the stored address from a built one.
        const QString found = base() + QString::fromLatin1(pdfPath("50743", "1.5.0"));
        UserDefaults::standard().set(UpdateChecker::notesKey, found);
        UpdateChecker& checker = freshChecker();
        // An empty version cannot be compared, so the answer is "unknown" and not "no".
        QCOMPARE(checker.isNewer(QString()), std::nullopt);
        QCOMPARE(checker.isNewer(QStringLiteral("1.5.0")), false);
        QCOMPARE(checker.isNewer(QStringLiteral("1.4.9")), true);
        QCOMPARE(checker.notesURL(QStringLiteral("1.5.0")), QUrl(found));
        // The stored notes belong to 1.5.0 and are not used for the text "1.5". The address is
        // built from the version exactly as it was asked for.
        QCOMPARE(checker.notesURL(QStringLiteral("1.5")), url(pdfPath("50745", "1.5")));
        UserDefaults::standard().set(UpdateChecker::latestKey, QStringLiteral("1.6.0"));
        UserDefaults::standard().set(UpdateChecker::currentHintKey, QStringLiteral("1.5.0"));
        // The highest of the floor 1.4.1, the hint 1.5.0 and the latest finding 1.6.0 becomes the
        // base for probing.
        QCOMPARE(freshChecker().probeBaseVersion(), QStringLiteral("1.6.0"));

        // A version of nothing but spaces is ignored, so the hint stored before survives.
        freshChecker().noteCurrentVersion(QStringLiteral("   "));
        QCOMPARE(UserDefaults::standard().string(UpdateChecker::currentHintKey), QStringLiteral("1.5.0"));
        // The hint follows the station in both directions: 1.4.1 replaces the higher 1.5.0, with
        // the surrounding blanks removed.
        UpdateChecker::shared().noteCurrentVersion(QStringLiteral(" 1.4.1\t"));
        QCOMPARE(UserDefaults::standard().string(UpdateChecker::currentHintKey), QStringLiteral("1.4.1"));
    }
};

// The moc include has to stay below the class, because the generated code needs the full
// definition of a Q_OBJECT class declared in a .cpp file.
QTEST_MAIN(TestUpdateChecker)
#include "tst_updatechecker.moc"
