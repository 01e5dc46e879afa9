#include "foundation/settings/AppPaths.h"
#include "foundation/settings/DevTest.h"
#include "platform/UserDefaults.h"
#include "support/TestProfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <utility>

namespace {

void writeFile(const QString& path, const QByteArray& contents)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(contents);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

/// Writes the former program's user-defaults domain.
void writeLegacyDomain(const QVariantMap& values)
{
    UserDefaults legacy(UserDefaults::domainFilePath(QStringLiteral("Tellarion")));
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        legacy.set(it.key(), it.value());
}

} // namespace

class TestAppPaths : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        AppPaths::resetForTesting();
        DevTest::resetForTesting();
    }

    void supportIsInTheDataFolderAndNotCreated()
    {
        TestProfile profile;
        const QString support = AppPaths::support();
        QCOMPARE(support, profile.dataRoot() + QStringLiteral("/CorvanethAir"));
        QVERIFY(!QFileInfo::exists(support));
        QCOMPARE(AppPaths::desktopFolder(), profile.path() + QStringLiteral("/Desktop/Tellarion"));
    }

    void legacyFolderIsMovedWhenNewOneIsMissing()
    {
        TestProfile profile;
        const QString legacy = profile.dataRoot() + QStringLiteral("/Tellarion");
        writeFile(legacy + QStringLiteral("/scans/a.json"), "{\"a\":1}");
        writeFile(legacy + QStringLiteral("/device-memory.json"), "{}");

        const QString support = AppPaths::support();
        QCOMPARE(readFile(support + QStringLiteral("/scans/a.json")), QByteArray("{\"a\":1}"));
        QVERIFY(QFileInfo::exists(support + QStringLiteral("/device-memory.json")));
        QVERIFY(!QFileInfo::exists(legacy));
    }

    void bothFoldersPresentNothingMoves()
    {
        TestProfile profile;
        const QString legacy = profile.dataRoot() + QStringLiteral("/Tellarion");
        const QString current = profile.dataRoot() + QStringLiteral("/CorvanethAir");
        writeFile(legacy + QStringLiteral("/old.txt"), "old");
        writeFile(current + QStringLiteral("/new.txt"), "new");

        QCOMPARE(AppPaths::support(), current);
        QCOMPARE(readFile(legacy + QStringLiteral("/old.txt")), QByteArray("old"));
        QVERIFY(!QFileInfo::exists(current + QStringLiteral("/old.txt")));
        QCOMPARE(readFile(current + QStringLiteral("/new.txt")), QByteArray("new"));
    }

    void supportIsWorkedOutOncePerProcess()
    {
        TestProfile profile;
        const QString first = AppPaths::support();
        // A legacy folder appearing later in the same run is not taken over.
        writeFile(profile.dataRoot() + QStringLiteral("/Tellarion/late.txt"), "x");
        QCOMPARE(AppPaths::support(), first);
        QVERIFY(!QFileInfo::exists(first));
    }

    void legacyKeysCopiedOnlyWhereAbsent()
    {
        TestProfile profile;
        const QVariantMap legacy{
            {QStringLiteral("set.tileSize"), 2},
            {QStringLiteral("set.userName"), QStringLiteral("Vana nimi")},
            {QStringLiteral("stations"), QVariantList{QStringLiteral("10.0.0.5"), 7}},
            {QStringLiteral("deviceGroups"), QVariantMap{{QStringLiteral("g"), true}}},
            {QStringLiteral("certPin.host"), QByteArray("\x01\x02", 2)},
        };
        writeLegacyDomain(legacy);
        auto& d = UserDefaults::standard();
        d.set(QStringLiteral("set.userName"), QStringLiteral("Uus nimi"));
        writeFile(profile.dataRoot() + QStringLiteral("/Tellarion/x.txt"), "x");

        AppPaths::migrateFromTellarion();

        QCOMPARE(d.string(QStringLiteral("set.userName")), QStringLiteral("Uus nimi"));
        QCOMPARE(d.integer(QStringLiteral("set.tileSize")), 2);
        QCOMPARE(d.object(QStringLiteral("stations")), legacy.value(QStringLiteral("stations")));
        QCOMPARE(d.dictionary(QStringLiteral("deviceGroups")),
                 legacy.value(QStringLiteral("deviceGroups")).toMap());
        QCOMPARE(d.data(QStringLiteral("certPin.host")), QByteArray("\x01\x02", 2));
        QCOMPARE(d.boolValue(QStringLiteral("migrated.fromTellarion")), true);
        // The folder move happened as part of the migration.
        QVERIFY(QFileInfo::exists(profile.dataRoot() + QStringLiteral("/CorvanethAir/x.txt")));
        // The former program's domain is only read.
        QCOMPARE(UserDefaults::persistentDomain(QStringLiteral("Tellarion"))->size(), legacy.size());
    }

    // The file holds the whole take-over by the time anyone hears of its
    // first key: a process ending part way leaves all of it or none.
    void legacyKeysLandInOneWrite()
    {
        TestProfile profile;
        const QVariantMap legacy{{QStringLiteral("set.tileSize"), 2},
                                 {QStringLiteral("set.meterRate"), 20},
                                 {QStringLiteral("stations"), QVariantList{QStringLiteral("10.0.0.5")}}};
        writeLegacyDomain(legacy);
        auto& d = UserDefaults::standard();
        QVariantMap onDiskAtFirstChange;
        bool heard = false;
        const QMetaObject::Connection watch = connect(&d, &UserDefaults::changed, this, [&] {
            if (std::exchange(heard, true))
                return;
            // Whatever was written by then: one write of several changes or the first of many.
            (void)d.flush();
            onDiskAtFirstChange = UserDefaults::read(readFile(d.filePath())).value_or(QVariantMap{});
        });

        AppPaths::migrateFromTellarion();
        disconnect(watch);

        QVERIFY(heard);
        QVariantMap expected = legacy;
        expected.insert(QStringLiteral("migrated.fromTellarion"), true);
        QCOMPARE(onDiskAtFirstChange.keys(), expected.keys());
        QCOMPARE(onDiskAtFirstChange.value(QStringLiteral("set.meterRate")).toInt(), 20);
        QCOMPARE(onDiskAtFirstChange.value(QStringLiteral("migrated.fromTellarion")).toBool(), true);
    }

    void secondRunDoesNotReadLegacyDomainAgain()
    {
        TestProfile profile;
        writeLegacyDomain({{QStringLiteral("set.meterRate"), 20}});
        AppPaths::migrateFromTellarion();
        QCOMPARE(UserDefaults::standard().integer(QStringLiteral("set.meterRate")), 20);

        writeLegacyDomain({{QStringLiteral("set.maxZoom"), 3.0}});
        UserDefaults::setRoot(profile.configRoot()); // a new process: the file is read anew
        AppPaths::resetForTesting();
        AppPaths::migrateFromTellarion();
        QVERIFY(!UserDefaults::standard().contains(QStringLiteral("set.maxZoom")));
        QCOMPARE(UserDefaults::standard().integer(QStringLiteral("set.meterRate")), 20);
    }

    void missingLegacyDomainStillSetsFlag()
    {
        TestProfile profile;
        AppPaths::migrateFromTellarion();
        QCOMPARE(UserDefaults::standard().dictionaryRepresentation(),
                 (QVariantMap{{QStringLiteral("migrated.fromTellarion"), true}}));
        // A legacy domain that turns up later is never taken over.
        writeLegacyDomain({{QStringLiteral("set.tileSize"), 0}});
        AppPaths::migrateFromTellarion();
        QVERIFY(!UserDefaults::standard().contains(QStringLiteral("set.tileSize")));
    }

    void noNetworkSwitches_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("expected");
        const char* counted[] = {
            "TELLARION_PLAN_TEST",        "TELLARION_SESSION_TEST",     "TELLARION_LAYOUT_CHECK",
            "TELLARION_CLICK_TEST",       "TELLARION_ZOOM_ANCHOR_TEST", "TELLARION_ZOOM_SCROLL_TEST",
            "TELLARION_RUBBER_REAL_TEST", "TELLARION_AXIENT_TEST",      "TELLARION_FEEDBACK_TEST",
            "TELLARION_ULXD_TEST",        "TELLARION_PAGE_SCROLL_TEST", "TELLARION_TAB_TEST",
            "TELLARION_SBC_TEST",         "SPECTRUM_ANALYSIS_TEST",
        };
        for (const char* name : counted)
            QTest::newRow(name) << QString::fromLatin1(name) << QStringLiteral("/tmp/report") << true;
        QTest::newRow("zero counts") << QStringLiteral("TELLARION_SBC_TEST") << QStringLiteral("0") << true;
        QTest::newRow("empty does not count") << QStringLiteral("TELLARION_PLAN_TEST") << QString() << false;
        for (const char* other : {"TELLARION_SETTINGS_TEST", "TELLARION_COORD_TEST", "TELLARION_EWDX_TEST",
                                  "TELLARION_TINYSA_TEST", "TELLARION_UI_SCALE"})
            QTest::newRow(other) << QString::fromLatin1(other) << QStringLiteral("/tmp/report") << false;
    }
    void noNetworkSwitches()
    {
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(bool, expected);
        TestProfile profile({{name, value}});
        QCOMPARE(DevTest::noNetwork(), expected);
    }

    void noNetworkIsWorkedOutOnce()
    {
        TestProfile profile;
        QCOMPARE(DevTest::noNetwork(), false);
        profile.setEnvironment({{QStringLiteral("TELLARION_TAB_TEST"), QStringLiteral("/tmp/r")}});
        QCOMPARE(DevTest::noNetwork(), false);
        DevTest::resetForTesting();
        QCOMPARE(DevTest::noNetwork(), true);
    }

    // A self-check's report replaces the old one whole, and the check ends
    // even when the report cannot be written (the caller sees no report).
    void finishReportWritesThenQuits_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("written");
        QTest::newRow("writable") << QString() << true;
        QTest::newRow("missing folder") << QStringLiteral("missing") << false;
    }

    void finishReportWritesThenQuits()
    {
        QFETCH(QString, folder);
        QFETCH(bool, written);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = QDir(dir.filePath(folder)).filePath(QStringLiteral("report.txt"));
        if (written)
            writeFile(path, "an older, longer report\n");
        int quits = 0;
        DevTest::finishReport(path, QStringLiteral("ok ✓\n"), [&quits] { ++quits; });
        QCOMPARE(quits, 1);
        QFile file(path);
        QCOMPARE(file.open(QIODevice::ReadOnly), written);
        if (written)
            QCOMPARE(file.readAll(), QStringLiteral("ok ✓\n").toUtf8());
    }
};

QTEST_GUILESS_MAIN(TestAppPaths)
#include "tst_apppaths.moc"
