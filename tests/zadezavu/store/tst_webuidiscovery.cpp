/*
 * Checks how the web interface of a base station is searched for API paths: first the text rules
 * alone, then whole crawls against a fake station on the loopback. The text rules are held to
 * fixed examples, and the two linear searches also to the regular expressions they must agree
 * with. For a crawl, a test serves documents by path, connects a store, runs discoverWebUIApi()
 * and then compares the returned result, the files in the desktop folder and the requests the
 * station received. Each connected test ends its event stream before the store goes out of scope.
 */
#include "fakes/DocumentStation.h"
#include "fakes/FakeStation.h"
#include "foundation/settings/AppPaths.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestStore.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/WebUIDiscovery.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

// Also placed in the served start page, so that the saved copy of the page can be checked for it.
const QString kWebUIPassword = QStringLiteral("pw-1234");

// A file that cannot be opened reads as "<missing>", which keeps an absent file apart from an
// empty one. The tests rely on that: some results are written as empty files, others must not be
// written at all.
QString fileText(const QString& name)
{
    QFile file(AppPaths::desktopFolder() + u'/' + name);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<missing>");
    return QString::fromUtf8(file.readAll());
}

/// What the pattern alone gives, for holding the linear search to it.
QStringList patternMatches(const QString& pattern, const QString& text, qsizetype limit)
{
    QStringList out;
    auto it = QRegularExpression(pattern).globalMatch(text);
    // The limit counts raw matches, before a caller filters or removes duplicates.
    while (it.hasNext() && out.size() < limit)
        out << it.next().captured();
    return out;
}

FakeStation::Response script(const QByteArray& body)
{
    return FakeStation::Response{200, {{"Content-Type", "application/javascript"}}, body};
}

FakeStation::Response html(const QByteArray& body)
{
    return FakeStation::Response{200, {{"Content-Type", "text/html"}}, body};
}

} // namespace

// Uses a real FakeStation for its requests, so the order in which addresses are tried and how
// often each is fetched can be read from its records.
class TestWebUIDiscovery : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;
    std::unique_ptr<FakeStation> m_fake;
    std::unique_ptr<DocumentStation> m_station;

    // One response is enough for repeated requests: app.js is served once here and fetched twice
    // in the crawl test, with the same body both times.
    void serve(const QString& path, const FakeStation::Response& response)
    {
        m_station->answers.insert({"GET", path}, {response});
    }
    void connectStore(StationRead& store)
    {
        QCoro::waitFor(TestStore::connection(store).connect(m_fake->host(), kWebUIPassword, false));
        QCOMPARE(TestStore::connection(store).state().kind(), StationState::ConnectionState::connected);
        // The records are cleared once live updates run, so the requests of connecting are mostly
        // out of the way when the crawl starts.
        QTRY_VERIFY(StationNotices::liveUpdates(store));
        m_fake->clearRecords();
    }
    /// The station ends the stream before the store goes: a stream cut by the
    /// client's own teardown left, now and then on a loaded machine, the
    /// network thread's side of the request unfreed.
    void endStream(const StationRead& store)
    {
        m_fake->closeStreams();
        QTRY_VERIFY(!StationNotices::liveUpdates(store));
    }

private Q_SLOTS:
    void init()
    {
        // No test here moves the clock, so the environment is created without a manual one.
        m_env = std::make_unique<StoreTestEnvironment>(StoreTestEnvironment::Options{.manualClock = false});
        m_fake = std::make_unique<FakeStation>();
        QVERIFY(m_fake->listen());
        m_station = std::make_unique<DocumentStation>(*m_fake);
    }
    void cleanup()
    {
        // Taken down in the reverse order of init(): the document station was built on the fake
        // one and goes before it.
        m_station.reset();
        m_fake.reset();
        m_env.reset();
    }

    // ---- the text rules ----------------------------------------------------------------

    void scriptReferences_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("references");
        // Duplicates are judged by the text as written, not by the address it leads to, so these
        // two stay apart and are later fetched separately.
        QTest::newRow("relative and dotted are two")
            << "src=\"./app.js\" src=\"app.js\"" << QStringList{"./app.js", "app.js"};
        QTest::newRow("distinct once") << "a.js b.js a.js" << QStringList{"a.js", "b.js"};
        // The pattern asks for nothing after ".js", so "config.json" yields "config.js". The crawl
        // then tries that name and logs it as not found.
        QTest::newRow("no end boundary") << "'config.json'" << QStringList{"config.js"};
        // The colon is not in the character class, so the match cannot include "https:" and begins
        // at the two slashes. That is how a reference to another host is still recognisable.
        QTest::newRow("another host from its slashes")
            << "https://cdn.test/lib/x.js" << QStringList{"//cdn.test/lib/x.js"};
        QTest::newRow("beginning with http dropped") << "https.js http/x.js y.js" << QStringList{"y.js"};
        // The match is greedy: the run is "a.js.b.js/c", and it is given back from the end until
        // it closes on a ".js".
        QTest::newRow("the last .js of a run") << "a.js.b.js/c" << QStringList{"a.js.b.js"};
        // At least one character must stand before the final ".js". The lone ".js" fails, while in
        // ".js.js" the first three characters serve as the name.
        QTest::newRow("nothing before the dot") << ".js x .js.js" << QStringList{".js.js"};
        QTest::newRow("none") << "<html>no scripts</html>" << QStringList{};
    }
    void scriptReferences()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, references);
        QCOMPARE(WebUIDiscovery::scriptReferences(text), references);
        // The expected list is rebuilt from the plain pattern, then filtered for "http" and for
        // repeats in order of first appearance. A new row is thus checked both by hand and by the
        // pattern.
        QStringList byPattern;
        for (const QString& match : patternMatches(R"([A-Za-z0-9_./-]+\.js)", text, 1000))
            if (!match.startsWith("http") && !byPattern.contains(match))
                byPattern << match;
        QCOMPARE(WebUIDiscovery::scriptReferences(text), byPattern);
    }

    void scanPassagesAsThePatternGivesThem_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");
        const QString pad(200, u'x');
        QTest::newRow("one word in a long line") << pad + "scan" + pad << 400;
        QTest::newRow("the last word within reach")
            << pad + "SCAN" + QString(100, u'y') + "refLevel" + pad + "rbw" << 400;
        // An empty line and mixed case are included: "spectrum" and "RbW" stand on separate lines
        // and must not share a passage.
        QTest::newRow("line breaks end a passage") << "a\nbb sweep cc\ndd\nspectrum\n\nRbW" << 400;
        QTest::newRow("words far apart") << "scan" + pad + pad + "sweep" + pad + pad + "scan" << 400;
        QTest::newRow("cut at the limit") << QString("scan ").repeated(500) << 400;
        // Ten lines would give ten passages, since a line break ends each; the limit must cut them
        // to the first three.
        QTest::newRow("a smaller limit") << QString("scan\n").repeated(10) << 3;
        // Each of these characters takes two QChar units, so 170 of them occupy 340, while the
        // regular expression counts them as 170. A linear search that counted units would cut its
        // passage in a different place.
        QTest::newRow("two-unit characters count once")
            << QString::fromUtf8("\xF0\x9F\x8E\xA4").repeated(170) + "resolutionBandwidth" +
                   QString::fromUtf8("\xF0\x9F\x8E\xA4").repeated(170)
            << 400;
        QTest::newRow("none") << pad << 400;
    }
    void scanPassagesAsThePatternGivesThem()
    {
        QFETCH(QString, text);
        QFETCH(int, limit);
        // No expected texts are written out by hand: the pattern is the definition, and the faster
        // search has to give the same list, order included.
        const QStringList expected = patternMatches(WebUIDiscovery::scanPattern(), text, limit);
        QCOMPARE(WebUIDiscovery::scanPassages(text, limit), expected);
    }

    void baseFolder_data()
    {
        QTest::addColumn<QString>("finalPath");
        QTest::addColumn<QString>("folder");
        QTest::newRow("root") << "/"
                              << "/";
        QTest::newRow("a file at the root") << "/index.html"
                                            << "/";
        // The folder is everything up to and including the last slash, so "/ui/start" gives
        // "/ui/". A path without a slash falls back to the root.
        QTest::newRow("a page in a folder") << "/ui/start"
                                            << "/ui/";
        QTest::newRow("a folder") << "/ui/"
                                  << "/ui/";
        QTest::newRow("no slash") << "index.html"
                                  << "/";
    }
    void baseFolder()
    {
        QFETCH(QString, finalPath);
        QFETCH(QString, folder);
        QCOMPARE(WebUIDiscovery::baseFolder(finalPath), folder);
    }

    void apiPathsDistinctSortedAsWritten()
    {
        // Placeholders in braces or after a dollar sign are kept as written. The repeated
        // "/api/b/{id}" appears once, and "/apix" is not taken because the slash after "api" is
        // missing.
        QCOMPARE(WebUIDiscovery::apiPaths("x('/api/b/{id}'); y(\"/api/a/$uid\"); z('/api/b/{id}') /apix"),
                 (QStringList{"/api/a/$uid", "/api/b/{id}"}));
    }

    // ---- the crawl -----------------------------------------------------------------------

    void crawlsThreeLevelsAndWritesTheFiles()
    {
        // "/" moves to the page in its folder; the page loads scripts three ways.
        serve("/", FakeStation::Response{302, {{"Location", "/ui/index.html"}}, {}});
        // After the redirect, references are resolved against "/ui/". The page names six: two
        // spellings of app.js, one on another host, one found under "/assets/", one that exists
        // nowhere and one that answers with HTML.
        serve("/ui/index.html",
              html("<!doctype html><p>" + kWebUIPassword.toUtf8() +
                   "</p><script src=\"./app.js\"></script><script src=\"app.js\"></script>"
                   "<script src=\"https://cdn.test/lib.js\"></script><script src=\"vendor.js\"></script>"
                   "<script src=\"missing.js\"></script><script src=\"page.js\"></script>"));
        // The second import of b.js adds no further fetch, the firmware path turns up again in
        // b.js, and the closing comment supplies a scan passage.
        const QByteArray app = "import './b.js'; import './b.js'; fetch('/api/firmware/update'); "
                               "const c = 'config.json'; // scan settings";
        serve("/ui/app.js", script(app));
        // Served under "/assets/" alone, so it is found on the third try, after the page's folder
        // and the root.
        serve("/assets/vendor.js", script("x('/api/mts/{mtUid}/update')"));
        // Answers with status 200 but holds a page. It is logged as HTML, its bytes are not
        // counted, and "/api/never" must not reach the result.
        serve("/ui/page.js", html("<!DOCTYPE html><script>'/api/never'</script>"));
        // The chain runs from the page to app.js, b.js, c.js and d.js. It is followed as far as
        // c.js, so the path inside d.js must stay unknown.
        serve("/ui/b.js", script("import './c.js'; post('/api/firmware/update')"));
        serve("/ui/c.js", script("import './d.js'; get('/api/ssc/version') // Sweep"));
        serve("/ui/d.js", script("'/api/too/deep'"));

        TestStore storeHolder;

        StationRead& store = *storeHolder;
        connectStore(store);
        const DiscoveryResult result = QCoro::waitFor(TestStore::connection(store).discoverWebUIApi());

        const QString folder = AppPaths::desktopFolder();
        QCOMPARE(result.folder, folder);
        QCOMPARE(result.apiPaths,
                 (QStringList{"/api/firmware/update", "/api/mts/{mtUid}/update", "/api/ssc/version"}));
        // app.js is read under both its references, so its passage comes twice.
        QCOMPARE(result.scanSnippets.size(), 3);
        QVERIFY(result.scanSnippets.at(0).endsWith("// scan settings"));
        QCOMPARE(result.scanSnippets.at(1), result.scanSnippets.at(0));
        QCOMPARE(result.scanSnippets.at(2), "import './d.js'; get('/api/ssc/version') // Sweep");
        // The sum is app.js twice, then vendor.js with 28 bytes, b.js with 45 and c.js with 49.
        // Scripts that failed, were skipped or turned out to be HTML add nothing.
        const qint64 scripts = 2 * app.size() + 28 + 45 + 49;
        QCOMPARE(result.scriptBytes, scripts);
        QVERIFY(!StationNotices::lastError(store));

        // One failure line names the outcome of all three tries: the page's folder, the root and
        // "/assets/".
        const QString failed = ": EI ÕNNESTUNUD (HTTP 404 / juurest: HTTP 404 / assets: HTTP 404)";
        QStringList log = fileText("webui-otsing-logi.txt").split(u'\n');
        QVERIFY2(log.first().startsWith("index.html: "), qPrintable(log.first()));
        QVERIFY(log.first().endsWith(" baiti, tegelik aadress: /ui/index.html, kaust: /ui/"));
        // The first line belongs to the start page and was checked above. The others are sorted,
        // so the test does not depend on the order in which scripts are handled.
        log.removeFirst();
        log.sort();
        QCOMPARE(log, (QStringList{"./app.js: " + QString::number(app.size()) + " baiti", "./b.js: 45 baiti",
                                   "./c.js: 49 baiti", "//cdn.test/lib.js: väline, vahele",
                                   "app.js: " + QString::number(app.size()) + " baiti", "config.js" + failed,
                                   "missing.js" + failed, "page.js: HTML (pole JS)", "vendor.js: 28 baiti"}));

        QCOMPARE(fileText("zadezavu-api-teed.txt"), result.apiPaths.join(u'\n'));
        QCOMPARE(fileText("zadezavu-scan.txt"), result.scanSnippets.join(u'\n'));
        const QString index = fileText("webui-index.html");
        QVERIFY(index.startsWith("<!doctype html><p>"));
        QVERIFY(!index.contains(kWebUIPassword));
        QVERIFY(QFile::exists(folder + "/diagnostika.txt"));

        // The other host is never asked; a script a level 2 script names is not fetched.
        QVERIFY(m_fake->requestsTo("/ui/d.js").isEmpty());
        // Both spellings lead to the same address, and there is no sharing between them, hence two
        // requests.
        QCOMPARE(m_fake->requestsTo("/ui/app.js").size(), 2);
        endStream(store);
    }

    void aRootReferenceIsAlsoTriedWithTwoSlashes()
    {
        serve("/", html("<script src=\"/x.js\"></script>"));
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        connectStore(store);
        const DiscoveryResult result = QCoro::waitFor(TestStore::connection(store).discoverWebUIApi());
        QCOMPARE(result.scriptBytes, 0);
        QStringList paths;
        for (const FakeStation::Request& r : m_fake->requests())
            if (!r.path.startsWith("/api/"))
                paths << r.path;
        // A root reference is tried as written and as "//x.js" (which the
        // URL layer may fold into one slash); it has a slash, so no third try
        // under "/assets/".
        QCOMPARE(paths.size(), 4);
        // The records were cleared after connecting, so both requests for "/" belong to the crawl
        // itself.
        QCOMPARE(paths.mid(0, 3), (QStringList{"/", "/", "/x.js"}));
        QVERIFY(paths.at(3).endsWith("/x.js"));
        QCOMPARE(fileText("webui-otsing-logi.txt").split(u'\n').last(),
                 "/x.js: EI ÕNNESTUNUD (HTTP 404 / juurest: HTTP 404)");
        endStream(store);
    }

    void aPageWithoutScriptsStillWritesEveryFile()
    {
        serve("/", html("<html>plain</html>"));
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        connectStore(store);
        const DiscoveryResult result = QCoro::waitFor(TestStore::connection(store).discoverWebUIApi());
        QCOMPARE(result.apiPaths, QStringList());
        QCOMPARE(result.scanSnippets, QStringList());
        QCOMPARE(result.folder, AppPaths::desktopFolder());
        // "<html>plain</html>" is 18 bytes. With no scripts the log is this single line, without a
        // line break at its end.
        QCOMPARE(fileText("webui-otsing-logi.txt"), "index.html: 18 baiti, tegelik aadress: /, kaust: /");
        QCOMPARE(fileText("zadezavu-api-teed.txt"), QString());
        QCOMPARE(fileText("zadezavu-scan.txt"), QString());
        QCOMPARE(fileText("webui-index.html"), "<html>plain</html>");
        endStream(store);
    }

    void aFailedStartPageLeavesOlderFilesAlone()
    {
        const QString folder = AppPaths::desktopFolder();
        // A fresh environment has no desktop folder yet, so it has to be made before the older
        // file can be written.
        QVERIFY(QDir().mkpath(folder));
        QFile older(folder + "/zadezavu-api-teed.txt");
        QVERIFY(older.open(QIODevice::WriteOnly));
        older.write("/api/older");
        older.close();

        TestStore storeHolder;

        StationRead& store = *storeHolder;
        connectStore(store);
        // DocumentStation answers a path it has no document for with 404.
        const DiscoveryResult result = QCoro::waitFor(TestStore::connection(store).discoverWebUIApi());
        QCOMPARE(result, DiscoveryResult());
        QCOMPARE(StationNotices::lastError(store), "Could not load the base station WebUI start page.");
        // The check of the start page comes before any writing: neither the earlier list is
        // emptied nor a log begun when that page cannot be loaded.
        QCOMPARE(fileText("zadezavu-api-teed.txt"), "/api/older");
        QCOMPARE(fileText("webui-otsing-logi.txt"), "<missing>");
        endStream(store);
    }

    void withoutAConnectionNothingHappens()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        QCOMPARE(QCoro::waitFor(TestStore::connection(store).discoverWebUIApi()), DiscoveryResult());
        // Without a connection the call returns the default result quietly: no error is shown and
        // not even the folder is created.
        QVERIFY(!StationNotices::lastError(store));
        QVERIFY(!QDir(AppPaths::desktopFolder()).exists());
    }
};

QTEST_GUILESS_MAIN(TestWebUIDiscovery)
#include "tst_webuidiscovery.moc"
