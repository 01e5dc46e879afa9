#include "feedback/FeedbackDiagnostics.h"
#include "foundation/security/SecretRedactor.h"
#include "support/OptionalMetaTypes.h"

#include <QTest>

namespace {

FeedbackFacts::Family familyLine(const char* title, bool enabled, const char* access = "",
                                 const char* counts = "")
{
    return {QString::fromUtf8(title), enabled, QString::fromUtf8(access), QString::fromUtf8(counts)};
}

QStringList linesOf(const QString& text)
{
    return text.split(u'\n');
}

} // namespace

/// The diagnostics text a message carries and the version texts.
class TestFeedbackDiagnostics : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { SecretRedactor::resetForTesting(); }

    void versionText_data()
    {
        QTest::addColumn<std::optional<QString>>("version");
        QTest::addColumn<std::optional<QString>>("build");
        QTest::addColumn<QString>("text");
        QTest::newRow("version and build")
            << std::optional<QString>("1.4") << std::optional<QString>("212") << QStringLiteral("1.4 (212)");
        QTest::newRow("no build") << std::optional<QString>("1.4") << std::optional<QString>()
                                  << QStringLiteral("1.4");
        QTest::newRow("no version") << std::optional<QString>() << std::optional<QString>("212")
                                    << QStringLiteral("dev (212)");
        QTest::newRow("neither") << std::optional<QString>() << std::optional<QString>()
                                 << QStringLiteral("dev");
    }
    void versionText()
    {
        QFETCH(std::optional<QString>, version);
        QFETCH(std::optional<QString>, build);
        QFETCH(QString, text);
        QCOMPARE(FeedbackDiagnostics::versionText(version, build), text);
    }

    void thisBuildsVersion()
    {
        QVERIFY(FeedbackDiagnostics::appVersion().startsWith(QStringLiteral(CVAIR_TEST_PROJECT_VERSION)));
    }

    void everyLineInItsOrder()
    {
        FeedbackFacts facts;
        facts.stations = FeedbackFacts::Stations{
            3, 1, 1, {{false, QStringLiteral("Connection refused")}, {true, QStringLiteral("File damaged")}}};
        facts.families = {familyLine("Digital 6000", true, "online", "2 connected"),
                          familyLine("EW-DX", false),
                          familyLine("Shure chargers", true, "viewOnly", "No devices added")};
        facts.messages = {{QStringLiteral("D6000"), QStringLiteral("Receiver busy")},
                          {QStringLiteral("Axient"), QStringLiteral("Receiver sim-ad4q-1 is not connected")}};
        const QString text = FeedbackDiagnostics::text(
            facts, QStringLiteral("1.4 (212)"), QStringLiteral("Debian GNU/Linux 12"), QStringLiteral("et"));
        QCOMPARE(linesOf(text), (QStringList{
                                    "Corvaneth Air 1.4 (212) · Debian GNU/Linux 12",
                                    "Keel: et",
                                    "Zadezavu: 3 baasjaama (1 ühendatud, 1 offline)",
                                    "  baasjaam viga: Connection refused",
                                    "  offline viga: File damaged",
                                    "Digital 6000: online · 2 connected",
                                    "EW-DX: väljas",
                                    "Shure chargers: viewOnly · No devices added",
                                    "D6000: Receiver busy",
                                    "Axient: Receiver sim-ad4q-1 is not connected",
                                }));
    }

    void withoutAManagerNoStationLines()
    {
        const QString text = FeedbackDiagnostics::text({}, QStringLiteral("dev"), QStringLiteral("Linux"),
                                                       QStringLiteral("en"));
        QCOMPARE(linesOf(text), (QStringList{"Corvaneth Air dev · Linux", "Keel: en"}));
    }

    void aLogCarriesItsNewestFortyLines()
    {
        FeedbackFacts facts;
        QStringList log;
        for (int i = 1; i <= 55; ++i)
            log << QStringLiteral("12:00:%1 sim-ad4q-1 → GET %2 ALL").arg(i % 60, 2, 10, QChar(u'0')).arg(i);
        facts.logs = {{QStringLiteral("Axient"), log}, {QStringLiteral("Empty"), {}}};
        const QStringList lines = linesOf(FeedbackDiagnostics::text(facts, {}, {}, QStringLiteral("en")));
        QCOMPARE(lines.size(), 2 + 2 + 40);
        QCOMPARE(lines.at(2), QString());
        QCOMPARE(lines.at(3), QStringLiteral("== Axient logi =="));
        QCOMPARE(lines.mid(4), log.mid(15));
    }

    void secretsAreMasked()
    {
        SecretRedactor::registerSecret(QStringLiteral("s3cretPass"));
        FeedbackFacts facts;
        facts.stations = FeedbackFacts::Stations{1, 0, 0, {{false, QStringLiteral("401 for s3cretPass")}}};
        facts.logs = {{QStringLiteral("Axient"), {QStringLiteral("Authorization: Basic dXNlcjpwYXNz")}}};
        const QString text = FeedbackDiagnostics::text(facts, {}, {}, QStringLiteral("en"));
        QVERIFY(!text.contains(QStringLiteral("s3cretPass")));
        QVERIFY(!text.contains(QStringLiteral("dXNlcjpwYXNz")));
        QVERIFY(text.contains(QStringLiteral("401 for \u2022\u2022\u2022\u2022")));
    }
};

QTEST_MAIN(TestFeedbackDiagnostics)
#include "tst_feedbackdiagnostics.moc"
