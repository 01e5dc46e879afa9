/*
 * Checks the diagnostics text line by line and as a saved file, with its expected wording in
 * Estonian. The tests fill a store through ingested documents, log entries or a connection to a
 * fake station, then compare what StationDiagnostics::lines() builds from the store, its
 * connection, its usage and the time. Lines near the top are addressed by position, while the log
 * and the resources are found by their headings. Saving goes through writeDiagnostics(), where
 * secrets must be masked and a failure must end up in lastError. The redactor and the secret store
 * are process-wide, so they are put back after use.
 */
#include "fakes/DocumentStation.h"
#include "fakes/FakeStation.h"
#include "foundation/security/Keychain.h"
#include "foundation/security/SecretRedactor.h"
#include "foundation/settings/AppPaths.h"
#include "platform/MemorySecretStore.h"
#include "platform/UserDefaults.h"
#include "support/ManualClock.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestProfile.h"
#include "support/TestStore.h"
#include "zadezavu/records/LogEntry.h"
#include "zadezavu/store/StationDiagnostics.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationUsage.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/WriteGate.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QTest>

namespace {

const QString kSecret = QStringLiteral("s3cret-pass");

// Gives an empty string for a file that cannot be opened as well as for an empty one, so a caller
// has to look for expected text and not just for the absence of something.
QString readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace

class TestStationDiagnostics : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    void init()
    {
        // No language is set here, and the texts expected below are the Estonian ones.
        m_env =
            std::make_unique<StoreTestEnvironment>(StoreTestEnvironment::Options{.language = std::nullopt});
        // Registered secrets are kept for the whole process. Without a reset, one registered by
        // another test could mask text in this one.
        SecretRedactor::resetForTesting();
    }
    void cleanup()
    {
        SecretRedactor::resetForTesting();
        m_env.reset();
    }

    void aStoreThatNeverConnected()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        const QStringList lines = StationDiagnostics::lines(store, TestStore::connection(store),
                                                            TestStore::usage(store), m_env->clock().now());
        // Only the start of the title is compared, because the rest depends on the time passed in.
        QVERIFY(lines.at(0).startsWith("Corvaneth Air diagnostika – "));
        // Compares everything after the title in one go, so a line added, dropped or moved fails
        // here. Missing values show as a dash, a question mark or zero, while levels that never
        // came show a date in year 1.
        QCOMPARE(lines.mid(1), (QStringList{
                                   "Baasjaam: –   API skeem: ?",
                                   "Kasutaja: Tech   usagemark: Tech (Corvaneth Air)",
                                   "Juhtimine: vaba   usagemark baasjaamas: –",
                                   "Reaalajas uuendused: ei   sündmusi/lugemisi: 0",
                                   "Tellimuse viimane viga: –",
                                   "Tagasi lükatud tellimused: –",
                                   "Audiotasemed:   viimati: 0001-01-01 00:00:00 +0000",
                                   "",
                                   "== Päringute logi (uuemad ees) ==",
                                   "",
                                   "== Ressursid ==",
                               }));
    }

    void holdingControlIsOursWhateverTheMirroredMarkSays()
    {
        // Keeps this test's secrets in memory. It stays installed until the objects that connected
        // have been deleted.
        Keychain::installSecretStore(std::make_shared<MemorySecretStore>());
        {
            FakeStation fake;
            QVERIFY(fake.listen());
            DocumentStation station(fake);
            // The same value is served by the station and encoded for the expected line, so the
            // test does not depend on how the members are ordered.
            const JSONValue mark = JSONValue::object({{"usedBy", "Anna (Other App)"}, {"timer", 30}});
            station.docs.insert("/api/ssc/usagemark", mark);
            TestStore storeHolder;
            StationRead& store = *storeHolder;
            QCoro::waitFor(TestStore::connection(store).connect(fake.host(), "pw-1234", false));
            QCOMPARE(TestStore::connection(store).state().kind(), StationState::ConnectionState::connected);
            // The station keeps the other user's mark: our claim is refused.
            station.answers.insert({"PUT", "/api/ssc/usagemark"}, {FakeStation::Response::empty(409)});
            QCoro::waitFor(TestStore::usage(store).takeControl());
            // Control counts as held even though the station refused the claim. The report
            // therefore says the control is ours and prints the other user's mark beside it.
            QVERIFY(TestStore::usage(store).holdingControl());

            const QStringList lines = StationDiagnostics::lines(
                store, TestStore::connection(store), TestStore::usage(store), m_env->clock().now());
            QCOMPARE(lines.at(1), "Baasjaam: " + fake.host() + "   API skeem: 3.1.0");
            QCOMPARE(lines.at(3), "Juhtimine: meie   usagemark baasjaamas: " + mark.encoded());
        }
        // Clients and replies go with deleteLater; their timers need the clock.
        QTest::qWait(20);
        // Deletes what is still waiting for deferred deletion. The block above has already ended,
        // so the store and the station are gone, while the environment and its clock are still
        // there.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Keychain::installSecretStore(nullptr);
    }

    void newestLogFirstResourcesSortedAndCut()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        // Fills the log exactly to its limit, numbered 0 to 299, so that the PUT added next is one
        // entry more than it holds.
        for (int i = 0; i < WriteGate::kLogLimit; ++i)
            TestStore::writes(store).path().addLogEntry("GET", "/api/n/" + QString::number(i), 200,
                                                        QString());
        // No status stands for a request that got no HTTP answer. The note of 250 characters is
        // longer than the report prints.
        TestStore::writes(store).path().addLogEntry("PUT", "/api/device/site", std::nullopt,
                                                    QString(250, u'x'));
        TestStore::ingest(store, "/api/ssc/version", JSONValue::object({{"schema", "3.1.0"}}));
        TestStore::ingest(store, "/api/device/site", JSONValue::object({{"deviceName", "Stage/Left"}}));
        // Long enough to be cut in the list of resources.
        TestStore::ingest(store, "/api/big", JSONValue(QString(5000, u'a')));
        TestStore::ingest(store, "/api/ssc/usagemark", JSONValue::object({{"usedBy", ""}, {"timer", 0}}));

        const QStringList lines = StationDiagnostics::lines(store, TestStore::connection(store),
                                                            TestStore::usage(store), m_env->clock().now());
        QCOMPARE(lines.at(1), "Baasjaam: –   API skeem: 3.1.0");
        QCOMPARE(lines.at(3), "Juhtimine: vaba   usagemark baasjaamas: {\"timer\":0,\"usedBy\":\"\"}");
        // Counts the four ingested documents. The log entries added above do not raise it.
        QCOMPARE(lines.at(4), "Reaalajas uuendused: ei   sündmusi/lugemisi: 4");

        // The search for the closing blank line starts below the heading, since another blank line
        // stands just above it.
        const qsizetype logStart = lines.indexOf("== Päringute logi (uuemad ees) ==") + 1;
        const qsizetype logEnd = lines.indexOf("", logStart);
        // The report shows 80 of the entries: the failed PUT, then GET 299 down to 221, which
        // makes 1 + 79.
        QCOMPARE(logEnd - logStart, 80);
        // The failed request is the newest: "viga" for its status, note cut at 200.
        QVERIFY(lines.at(logStart).endsWith("  PUT /api/device/site  viga  " + QString(200, u'x')));
        QVERIFY(lines.at(logStart + 1).endsWith("  GET /api/n/299  200  "));
        QVERIFY(lines.at(logEnd - 1).endsWith("  GET /api/n/221  200  "));

        // Ordered by path, not by arrival: the version came in first and is printed last. The long
        // value is cut at 3000 characters of its encoded form, which leaves the opening quote and
        // 2999 letters with no closing quote.
        QCOMPARE(lines.mid(lines.indexOf("== Ressursid ==") + 1),
                 (QStringList{"/api/big = \"" + QString(2999, u'a'),
                              "/api/device/site = {\"deviceName\":\"Stage/Left\"}",
                              "/api/ssc/usagemark = {\"timer\":0,\"usedBy\":\"\"}",
                              "/api/ssc/version = {\"schema\":\"3.1.0\"}"}));
    }

    void writesTheMaskedFile()
    {
        // Registered before anything is stored or logged, because the log masks an entry at the
        // moment it is added.
        SecretRedactor::registerSecret(kSecret);
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        TestStore::ingest(store, "/api/device/site",
                          JSONValue::object({{"deviceName", QString("pw " + kSecret)}}));
        // This value is not registered with the redactor, so masking registered secrets alone
        // would not remove it from the file.
        TestStore::ingest(store, "/api/x", JSONValue::object({{"auth", "Basic dXNlcjpwYXNz"}}));
        // The log masks what it takes in; the file masks again whatever it holds.
        TestStore::writes(store).path().addLogEntry("PUT", "/api/device/site", 204, "[Tech] " + kSecret);

        const std::optional<QUrl> url = TestStore::connection(store).writeDiagnostics();
        QVERIFY(url);
        const QString path = AppPaths::desktopFolder() + "/diagnostika.txt";
        QCOMPARE(url->toLocalFile(), path);
        const QString text = readAll(path);
        // These two checks would also pass on an empty text. The ones after them show that the
        // masked lines really were written.
        QVERIFY(!text.contains(kSecret));
        QVERIFY(!text.contains("dXNlcjpwYXNz"));
        QVERIFY(text.contains("/api/device/site = {\"deviceName\":\"pw ••••\"}"));
        QVERIFY(text.contains("  204  [Tech] ••••"));
        QVERIFY(!text.endsWith('\n'));

        // A second write replaces the file.
        TestStore::ingest(store, "/api/device/site", JSONValue::object({{"deviceName", "Other"}}));
        // The file name is fixed, so a second report lands on the same path. The new device name
        // in the text shows that the old content was not kept.
        QVERIFY(TestStore::connection(store).writeDiagnostics());
        QVERIFY(readAll(path).contains("{\"deviceName\":\"Other\"}"));
        QVERIFY(!StationNotices::lastError(store));
    }

    void aFailedWriteSaysSo()
    {
        // A file where the folder should be: neither the folder nor the file can be made.
        const QString folder = AppPaths::desktopFolder();
        // Makes just the parent, so that the folder's own path is free for the file that is to
        // block it.
        QVERIFY(QDir().mkpath(QFileInfo(folder).path()));
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        TestStore storeHolder;

        StationRead& store = *storeHolder;
        QVERIFY(!TestStore::connection(store).writeDiagnostics());
        QVERIFY(StationNotices::lastError(store));
        QVERIFY2(StationNotices::lastError(store)->startsWith("Diagnostikat ei õnnestunud salvestada: "),
                 qPrintable(*StationNotices::lastError(store)));
        // The message has to go on after the fixed words, so some reason is given. Its wording is
        // left open.
        QVERIFY(StationNotices::lastError(store)->size() >
                QString("Diagnostikat ei õnnestunud salvestada: ").size());
    }
};

// Runs with a QCoreApplication, which is enough here: the tests need an event loop for the
// connection and the timers but no window.
QTEST_GUILESS_MAIN(TestStationDiagnostics)
#include "tst_stationdiagnostics.moc"
