#include "foundation/data/JSONValue.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"
#include "zadezavu/firmware/UpdateChecker.h"

#include <QTest>

namespace {

const QString kWeb = QStringLiteral("https://vendor.example");

QString notesPath(const QString& number, const QString& version)
{
    return QStringLiteral("/globalassets/digizuite/") + number +
           QStringLiteral("-en-zadezavu_release_notes_v") + version + QStringLiteral("_en.pdf");
}

} // namespace

/// Version order, the plausible-version pick, the stored records and the
/// page readers of the firmware release check: all pure, no network.
class TestUpdateRules : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        setTestLanguage("en");
        UpdateChecker::Endpoints endpoints;
        endpoints.webBase = kWeb;
        UpdateChecker::setEndpoints(endpoints);
    }
    void cleanup()
    {
        UpdateChecker::setEndpoints({});
        m_profile.reset();
    }

    void compareVersions_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");
        QTest::newRow("missing number is 0") << "1.4"
                                             << "1.4.0" << 0;
        QTest::newRow("v and blanks") << " v1.4.1 \n"
                                      << "1.4.1" << 0;
        QTest::newRow("numbers, not text") << "1.10.0"
                                           << "1.9.9" << 1;
        QTest::newRow("letter is newer") << "1.4.1a"
                                         << "1.4.1" << 1;
        QTest::newRow("a before b") << "1.4.1a"
                                    << "1.4.1b" << -1;
        QTest::newRow("case of the letter") << "1.4.1A"
                                            << "1.4.1a" << 0;
        QTest::newRow("three numbers count") << "1.4.1.7"
                                             << "1.4.1" << 0;
        QTest::newRow("suffix only on the third") << "1.4a.1"
                                                  << "1.4.1" << 0;
        QTest::newRow("older patch") << "1.4.0"
                                     << "1.4.1" << -1;
        QTest::newRow("dash suffix") << "1.4.2-beta"
                                     << "1.4.2" << 1;
        QTest::newRow("number too long reads 0") << "1.99999999999.0"
                                                 << "1.0.0" << 0;
    }
    void compareVersions()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        QCOMPARE(UpdateChecker::compare(a, b), order);
        QCOMPARE(UpdateChecker::compare(b, a), -order);
    }

    void maxVersion_data()
    {
        QTest::addColumn<QStringList>("candidates");
        QTest::addColumn<QString>("best"); // empty: none
        QTest::newRow("implausible skipped") << QStringList{"10.0.0", "2.51.0", "0.9.9", "1.5.0"} << "1.5.0";
        QTest::newRow("equal keeps the first") << QStringList{"1.5.0", "1.5"} << "1.5.0";
        QTest::newRow("empty") << QStringList{} << "";
        QTest::newRow("no digits") << QStringList{"firmware"} << "";
        QTest::newRow("second 50 accepted") << QStringList{"9.50.0"} << "9.50.0";
        QTest::newRow("second 51 refused") << QStringList{"9.51.0"} << "";
    }
    void maxVersion()
    {
        QFETCH(QStringList, candidates);
        QFETCH(QString, best);
        QCOMPARE(UpdateChecker::maxVersion(candidates).value_or(QString()), best);
    }

    void failureTexts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        const QList<UpdateFailure> failures{UpdateFailure::http(404), UpdateFailure::http(403),
                                            UpdateFailure::http(503), UpdateFailure::noVersion(),
                                            UpdateFailure::offline(), UpdateFailure::timeout()};
        const QStringList english{"Page not found (HTTP 404)",
                                  "The Sennheiser website refused (HTTP 403)",
                                  "Sennheiser server error (HTTP 503)",
                                  "No version number found on the page",
                                  "No internet connection",
                                  "Timed out"};
        const QStringList estonian{"Lehte ei leitud (HTTP 404)",
                                   "Sennheiseri leht keeldus (HTTP 403)",
                                   "Sennheiseri serveri viga (HTTP 503)",
                                   "Lehel ei leitud versiooninumbrit",
                                   "Internet puudub",
                                   "Ajalõpp"};
        for (int i = 0; i < failures.size(); ++i) {
            QTest::addRow("en %d", i) << "en" << i << english.at(i);
            QTest::addRow("et %d", i) << "et" << i << estonian.at(i);
        }
    }
    void failureTexts()
    {
        QFETCH(QString, language);
        QFETCH(int, row);
        QFETCH(QString, text);
        setTestLanguage(language.toLatin1().constData());
        const QList<UpdateFailure> failures{UpdateFailure::http(404), UpdateFailure::http(403),
                                            UpdateFailure::http(503), UpdateFailure::noVersion(),
                                            UpdateFailure::offline(), UpdateFailure::timeout()};
        QCOMPARE(failures.at(row).text(), text);
    }

    void mergeKeepsTheMostTelling()
    {
        std::optional<UpdateFailure> kept;
        mergeByRank(kept, UpdateFailure::offline());
        mergeByRank(kept, UpdateFailure::timeout());
        mergeByRank(kept, UpdateFailure::http(404));
        mergeByRank(kept, UpdateFailure::http(500)); // equal rank: the first stays
        mergeByRank(kept, UpdateFailure::noVersion());
        QCOMPARE(kept, UpdateFailure::http(404));
    }

    void storedForm()
    {
        const UpdateSourceResult docs{UpdateSourceResult::Source::docs, std::nullopt, std::nullopt,
                                      UpdateFailure::http(404)};
        QCOMPARE(docs.toJSON(),
                 *JSONValue::parse(QByteArray(R"({"source":"docs","failure":{"http":{"_0":404}}})")));
        const QList<UpdateSourceResult> list{
            docs,
            {UpdateSourceResult::Source::releaseNotesPDF, QStringLiteral("1.5.0"),
             QUrl(kWeb + notesPath("50745", "1.5.0")), std::nullopt},
            {UpdateSourceResult::Source::newsroom, std::nullopt, std::nullopt,
             UpdateFailure::other(QStringLiteral("No release notes PDF found"))},
            {UpdateSourceResult::Source::productPage, std::nullopt, std::nullopt, UpdateFailure::timeout()},
        };
        QCOMPARE(UpdateSourceResult::decodeList(*UpdateSourceResult::encodeList(list)), list);
    }

    void decoding_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("decodes");
        QTest::addColumn<QString>("error");
        QTest::newRow("two cases") << QByteArray(R"({"other":{"_0":"x"},"timeout":{}})") << false
                                   << "Invalid number of keys found, expected one.";
        QTest::newRow("no case") << QByteArray("{}") << false
                                 << "Invalid number of keys found, expected one.";
        QTest::newRow("timeout") << QByteArray(R"({"timeout":{}})") << true << "";
        QTest::newRow("unknown case") << QByteArray(R"({"gone":{}})") << false << "Unknown failure \"gone\".";
        QTest::newRow("fractional status")
            << QByteArray(R"({"http":{"_0":404.5}})") << false << "Expected a status code.";
        QTest::newRow("huge status") << QByteArray(R"({"http":{"_0":1e300}})") << false
                                     << "Expected a status code.";
    }
    void decoding()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, decodes);
        QFETCH(QString, error);
        const std::expected<UpdateFailure, QString> failure =
            UpdateFailure::fromJSON(*JSONValue::parse(json));
        QCOMPARE(failure.has_value(), decodes);
        if (!decodes)
            QCOMPARE(failure.error(), error);
    }

    void bareRecordDecodes()
    {
        const auto result =
            UpdateSourceResult::fromJSON(*JSONValue::parse(QByteArray(R"({"source":"productPage"})")));
        QVERIFY(result);
        QCOMPARE(*result, UpdateSourceResult{});
        // One bad record spoils the stored list.
        QVERIFY(!UpdateSourceResult::decodeList(R"([{"source":"docs"},{"source":"ftp"}])"));
    }

    void plainText()
    {
        QCOMPARE(UpdateChecker::plainText(
                     QStringLiteral("a<br/>b<script>var x = '<b>';</script>c&nbsp;d&amp;e&lt;<p "
                                    "class=\"x\">f</p>")),
                 QStringLiteral("a\nb c d&e&lt; f\n"));
    }

    void parsers_data()
    {
        QTest::addColumn<int>("parser");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("version"); // empty: none
        QTest::newRow("product: file name") << 0 << "<a href=\"/x/zadezavu_release_notes_v1.5.0_en.pdf\">"
                                            << "1.5.0";
        QTest::newRow("product: firmware and letter") << 0 << "Firmware v1.4.2a and firmware 1.4.2"
                                                      << "1.4.2a";
        QTest::newRow("product: nothing") << 0 << "<p>Zadezavu base station</p>"
                                          << "";
        QTest::newRow("newsroom: after the name")
            << 1 << "<h1>Zadezavu</h1><p>New firmware version 1.6 out</p>"
            << "1.6";
        QTest::newRow("newsroom: before the name") << 1 << "Release 1.5.1 of the Zadezavu software"
                                                   << "1.5.1";
        QTest::newRow("newsroom: unrelated") << 1 << "Firmware 2.3.0 for headphones"
                                             << "";
        QTest::newRow("docs: near the words") << 2 << "<h2>Release Notes</h2><p>v1.6.0</p>"
                                              << "1.6.0";
        QTest::newRow("docs: line start with words") << 2 << "<p>v1.6.0</p><p>See the Release notes</p>"
                                                     << "1.6.0";
        QTest::newRow("docs: line start without words") << 2 << "<p>1.6.0</p><p>See the changes</p>"
                                                        << "";
        QTest::newRow("docs: version word") << 2 << "Version 1.5.2 adds things"
                                            << "1.5.2";
    }
    void parsers()
    {
        QFETCH(int, parser);
        QFETCH(QString, page);
        QFETCH(QString, version);
        const UpdateChecker::Parser parsers[] = {&UpdateChecker::parse, &UpdateChecker::parseZadezavuMentions,
                                                 &UpdateChecker::parseReleaseNotesPage};
        QCOMPARE(parsers[parser](page).version.value_or(QString()), version);
    }

    void notesLink()
    {
        const QString version = QStringLiteral("1.5.0");
        const QString relative = notesPath("50743", version);
        const QString page = QStringLiteral("<a href=\"%1\">notes</a>").arg(relative);
        QCOMPARE(UpdateChecker::notesLink(version, page), QUrl(kWeb + relative));
        const QString absolute = kWeb + notesPath("50746", version);
        QCOMPARE(UpdateChecker::notesLink(version, QStringLiteral("x %1 y").arg(absolute)), QUrl(absolute));
        QCOMPARE(UpdateChecker::notesLink(version, notesPath("50743", "1.5.0a")), std::nullopt);
        QCOMPARE(UpdateChecker::notesLink(version, notesPath("50743", "1x5x0")), std::nullopt);
        // A found version carries the link of its own page.
        QCOMPARE(UpdateChecker::parse(page).notes, QUrl(kWeb + relative));
    }

    void pdfCandidates_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("first");
        QTest::newRow("three numbers") << "1.4.1"
                                       << "1.4.1";
        QTest::newRow("letter ignored") << "1.4.1b"
                                        << "1.4.1";
        QTest::newRow("no numbers") << ""
                                    << "1.0.0";
        QTest::newRow("two numbers") << "2.1"
                                     << "2.1.0";
    }
    void pdfCandidates()
    {
        QFETCH(QString, base);
        QFETCH(QString, first);
        const QList<UpdateChecker::PdfCandidate> candidates = UpdateChecker::pdfCandidates(base);
        QCOMPARE(candidates.size(), 17);
        QCOMPARE(candidates.first().version, first);
        if (base != QLatin1String("1.4.1"))
            return;
        QStringList seen;
        for (const UpdateChecker::PdfCandidate& c : candidates)
            seen << c.version + u' ' + c.url.toString().section(u'/', -1).left(5);
        QCOMPARE(seen, (QStringList{"1.4.1 50745", "1.4.1 50743", "1.4.1 50744", "1.4.1 50746", "1.4.2 50745",
                                    "1.4.2 50743", "1.4.2 50744", "1.4.2 50746", "1.4.3 50745", "1.4.4 50745",
                                    "1.5.0 50745", "1.5.0 50743", "1.5.0 50744", "1.5.0 50746", "1.5.1 50745",
                                    "1.5.2 50745", "2.0.0 50745"}));
        QCOMPARE(candidates.first().url, QUrl(kWeb + notesPath("50745", "1.4.1")));
    }
};

QTEST_MAIN(TestUpdateRules)
#include "tst_updaterules.moc"
