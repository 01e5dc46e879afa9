#include "devices/DeviceGroupStore.h"
#include "foundation/data/PropertyList.h"
#include "platform/SingleInstance.h"
#include "platform/UserDefaults.h"
#include "session/SessionManager.h"
#include "zadezavu/offline/OfflineStation.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <optional>

#include <csignal>

// The program itself, started as the desktop starts it (offscreen, on a
// profile of its own): a second start on the same profile hands its file to
// the running window and ends, and the running one opens it and ends at a
// SIGTERM through its quit path, leaving no socket behind.
class TestMain : public QObject
{
    Q_OBJECT

    std::optional<QTemporaryDir> m_home; ///< a profile of its own for each test

    [[nodiscard]] QString configRoot() const { return m_home->filePath(QStringLiteral("config")); }
    [[nodiscard]] QString runtimeFolder() const { return m_home->filePath(QStringLiteral("run")); }

    void startApp(QProcess& process, const QStringList& arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), m_home->path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configRoot());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home->filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // The whole application's end is not yet free of leaks; this test
        // judges the way it ends, not what it leaves.
        environment.insert(QStringLiteral("ASAN_OPTIONS"), environment.value(QStringLiteral("ASAN_OPTIONS")) +
                                                               QStringLiteral(":detect_leaks=0"));
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QStringLiteral(CVAIR_APP_PATH), arguments);
        QVERIFY(process.waitForStarted(TestRegistry::kTryGuardMs));
    }
    /// What the running process keeps in its defaults file under the key.
    [[nodiscard]] QVariant stored(const QString& key) const
    {
        const std::optional<QVariantMap> values =
            UserDefaults::persistentDomain(QStringLiteral("CorvanethAir"));
        return values ? values->value(key) : QVariant();
    }

private Q_SLOTS:
    void init()
    {
        m_home.emplace();
        QVERIFY(m_home->isValid());
        QDir().mkpath(configRoot());
        QVERIFY(QDir().mkpath(runtimeFolder()));
        QVERIFY(
            QFile::setPermissions(runtimeFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        UserDefaults::setRoot(configRoot());
    }
    void cleanup()
    {
        UserDefaults::setRoot(QString());
        m_home.reset();
    }

    // A setup file given to the second start becomes an offline station in
    // the running window; the SIGTERM that ends it leaves that station saved.
    void secondStartHandsItsFileToTheRunningWindow()
    {
        const QString setup = m_home->filePath(QStringLiteral("Stage left.zadezavu"));
        QFile file(setup);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({"format":"TellarionSetup","version":1,"app":"Corvaneth Air",
            "devices":[{"serial":"S1","name":"Lead","type":"SKM"}]})");
        file.close();

        QProcess running;
        startApp(running, {});
        const QString socket = QDir(runtimeFolder()).filePath(SingleInstance::keyFor(configRoot()));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(socket), TestRegistry::kHangGuardMs);

        QProcess second;
        startApp(second, {setup});
        QVERIFY(second.waitForFinished(30000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(running.state(), QProcess::Running);
        QTRY_VERIFY_WITH_TIMEOUT(stored(SessionManager::recentKey).toStringList().contains(setup),
                                 TestRegistry::kHangGuardMs);

        ::kill(pid_t(running.processId()), SIGTERM);
        QVERIFY(running.waitForFinished(30000));
        QCOMPARE(running.exitStatus(), QProcess::NormalExit);
        QCOMPARE(running.exitCode(), 0);
        const QStringList offline = stored(QStringLiteral("offlineStations")).toStringList();
        QCOMPARE(offline.size(), 1);
        const QDir folder(m_home->filePath(QStringLiteral("data/CorvanethAir/offline")));
        QVERIFY2(!folder.entryList(QDir::Files).filter(offline.first()).isEmpty(),
                 qPrintable(folder.entryList(QDir::Files).join(u", ")));
        // Its socket and lock went with it.
        QCOMPARE(QDir(runtimeFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // Saved work with two offline stations, handed over twice: each time
    // both open under new ids with the groups the file keeps under their old
    // ones, and the running window keeps no groups for the stations it closed.
    void handedOverWorkKeepsItsOfflineStationsGroups()
    {
        QList<JSONValue> records;
        QList<QList<DeviceGroup>> saved;
        QMap<QString, QList<DeviceGroup>> filed;
        for (const QString& name : {QStringLiteral("Stage 1"), QStringLiteral("Stage 2")}) {
            const std::shared_ptr<OfflineStation> station =
                OfflineStation::create(name, "green", false, false);
            records.append(station->toJSON());
            saved.append({{QUuid::createUuid(), name + QStringLiteral(" band"), "red", {"S2", "S1"}},
                          {QUuid::createUuid(), "Monitors", "teal", {"S3"}}});
            filed.insert(station->host(), saved.last());
        }
        SessionDocument work;
        work.name = QStringLiteral("show1");
        work.savedAt = QDateTime::currentDateTimeUtc();
        work.prefs =
            PropertyList::binary({{DeviceGroupStore::kDefaultsKey, *DeviceGroupStore::encode(filed)}})
                .value_or(QByteArray());
        work.offlineStations = records;
        const QString path = m_home->filePath(QStringLiteral("other.cvair"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(work.encoded().value_or(QByteArray()));
        file.close();

        QProcess running;
        startApp(running, {});
        const QString socket = QDir(runtimeFolder()).filePath(SingleInstance::keyFor(configRoot()));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(socket), TestRegistry::kHangGuardMs);
        QStringList before;
        for (int handOver = 0; handOver < 2; ++handOver) {
            QProcess second;
            startApp(second, {path});
            QVERIFY(second.waitForFinished(30000));
            QCOMPARE(second.exitCode(), 0);
            // Opened once the tab list names two stations none of the last opening's.
            QTRY_VERIFY_WITH_TIMEOUT(
                [&] {
                    const QStringList now = stored(QStringLiteral("offlineStations")).toStringList();
                    return now.size() == 2 &&
                           std::ranges::none_of(now, [&](const QString& id) { return before.contains(id); });
                }(),
                30000);
            before = stored(QStringLiteral("offlineStations")).toStringList();
        }
        ::kill(pid_t(running.processId()), SIGTERM);
        QVERIFY(running.waitForFinished(30000));
        QCOMPARE(running.exitCode(), 0);

        const QStringList ids = stored(QStringLiteral("offlineStations")).toStringList();
        QCOMPARE(ids, before);
        QMap<QString, QList<DeviceGroup>> expected;
        for (qsizetype i = 0; i < ids.size(); ++i)
            expected.insert(OfflineStation::hostFor(QUuid::fromString(ids[i])), saved[i]);
        QCOMPARE(DeviceGroupStore::decode(stored(DeviceGroupStore::kDefaultsKey).toByteArray()).groups,
                 expected);
    }
};

QTEST_GUILESS_MAIN(TestMain)
#include "tst_main.moc"
