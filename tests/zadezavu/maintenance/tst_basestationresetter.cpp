// A reset run on an offline station: the requests of every step and what
// the station holds afterwards, the refusals before anything is sent, the
// backup first, and the log and progress the page shows.

#include "support/MemoryStationKit.h"
#include "support/OfflineStoreKit.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestStore.h"
#include "zadezavu/maintenance/BaseStationResetter.h"
#include "zadezavu/records/LogEntry.h"
#include "zadezavu/store/StationConnection.h"
#include "zadezavu/store/StationFacts.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationUsage.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/LinkRouting.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QTest>

namespace {

QStringList bsrLines(const BaseStationResetter& resetter)
{
    QStringList lines;
    for (const BaseStationResetter::LogLine& line : resetter.log())
        lines << QString(line.ok ? "" : "✗ ") + line.text;
    return lines;
}

} // namespace

class TestBaseStationResetter : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    void init() { m_env = std::make_unique<StoreTestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void aStationAtItsDefaultsGetsOnlyReads()
    {
        OfflineStoreKit kit;
        kit.mark();
        BaseStationResetter resetter;
        QCoro::waitFor(resetter.run(TestStore::writes(kit.store), TestStore::connection(kit.store), {}));
        QVERIFY(kit.writes().isEmpty());
        QStringList lines = bsrLines(resetter);
        QVERIFY(lines.takeFirst().startsWith("Backup: " + QDir::homePath() +
                                             "/Documents/Corvaneth Air/Backups/"));
        QCOMPARE(lines,
                 (QStringList{"Removing audio links…", "All audio links removed",
                              "Input and output names and sources set to default (AoIp)",
                              "Antennas bound to the default RF Channels", "Done – all steps succeeded."}));
        QVERIFY(resetter.finished() && !resetter.running());
        QCOMPARE(resetter.progress(), 1.0);
        QVERIFY(resetter.backupPath() && QFile::exists(*resetter.backupPath()));
    }

    void everyStepWithEveryOption()
    {
        OfflineStoreKit kit(true);
        const qint64 vox = kit.addDevice("SKM", "Vox");
        QVERIFY(QCoro::waitFor(TestStore::writes(kit.store).links().routeDeviceToOutput(vox, 4, 4)));
        kit.put("/api/audio/inputs/3", "inputSource", "Madi1");
        kit.put("/api/audio/inputs/3", "name", "Vox");
        kit.put("/api/mts/paired/all/" + QString::number(vox), "micPreampGain", 12);
        TestStore::writes(kit.store).path().setLastError(QStringLiteral("an old failure"));
        const qint64 link = kit.store.audioLinks().first().id;
        kit.mark();

        BaseStationResetter resetter;
        QList<double> progress;
        connect(&resetter, &BaseStationResetter::changed, this, [&] {
            if (progress.isEmpty() || progress.last() != resetter.progress())
                progress << resetter.progress();
        });
        QCoro::waitFor(resetter.run(TestStore::writes(kit.store), TestStore::connection(kit.store),
                                    {true, true, true, true, "  Stage ÄÖ left  "}));

        const QStringList writes = kit.writes();
        for (const QString& expected : QStringList{
                 "PUT /api/audio/outputs/4", "PUT /api/mts/paired/all/" + QString::number(vox),
                 "DELETE /api/audio/links/" + QString::number(link), "PUT /api/audio/inputs/3",
                 "DELETE /api/mts/paired/all/" + QString::number(vox), QString("PUT /api/device/site")})
            QVERIFY2(writes.contains(expected), qPrintable(expected + " missing from " + writes.join(", ")));
        QVERIFY(!writes.contains("PUT /api/rf/channels/0")); // already 6 MHz and 50 mW
        QCOMPARE(kit.member("/api/audio/inputs/3", "inputSource"), JSONValue("AoIp"));
        QCOMPARE(kit.member("/api/audio/inputs/3", "name"), JSONValue(""));
        QVERIFY(kit.store.audioLinks().isEmpty());
        QVERIFY(kit.store.devices().isEmpty());

        const QStringList lines = bsrLines(resetter);
        const QString sent = StationFacts::cleanedStationName("  Stage ÄÖ left  ");
        for (const QString& expected :
             QStringList{QString("RF Channel 1: already default"), QString("RF Channel 2: already default"),
                         QString("Mobile Device settings set to default: 1 devices"),
                         QString("Unpaired all 1 devices"), "New name: " + sent,
                         QString("Done – all steps succeeded.")})
            QVERIFY2(lines.contains(expected), qPrintable(expected + " missing from " + lines.join(" | ")));
        QCOMPARE(StationFacts::baseStationName(kit.store), sent); // the log names what the station got
        QVERIFY(!StationNotices::lastError(kit.store));
        QCOMPARE(progress.mid(1), (QList<double>{1.0 / 9, 2.0 / 9, 3.0 / 9, 4.0 / 9, 5.0 / 9, 6.0 / 9,
                                                 7.0 / 9, 8.0 / 9, 1.0}));
    }

    void aLockedStationIsRefusedWithoutARequest()
    {
        m_env.reset(); // the kit brings its own
        MemoryStationKit kit;
        QVERIFY(kit.connect());
        TestStore::usage(kit.store).setUserLock(true);
        QVERIFY(StationNotices::readOnlyReason(kit.store));
        kit.mark();
        BaseStationResetter resetter;
        QCoro::waitFor(resetter.run(TestStore::writes(kit.store), TestStore::connection(kit.store), {}));
        QCoro::waitFor(resetter.run(TestStore::writes(kit.store), TestStore::connection(kit.store), {}));
        const QString line = "✗ Editing is locked: " + *StationNotices::readOnlyReason(kit.store);
        QCOMPARE(bsrLines(resetter), (QStringList{line, line})); // a refusal keeps the log
        QVERIFY(resetter.finished() && !resetter.running());
        QCOMPARE(resetter.progress(), 0.0);
        QVERIFY(kit.requests().isEmpty());
    }

    // A store that closes while a step waits ends the run there: one line
    // says so, and nothing after it is logged or counted.
    void aStoreClosedMidRunEndsTheRun_data()
    {
        QTest::addColumn<int>("stepsDone");
        QTest::newRow("before the backup") << 0;
        QTest::newRow("audio links") << 1;
        QTest::newRow("inputs and outputs") << 2;
        QTest::newRow("antennas") << 3;
        QTest::newRow("RF channels") << 4;
        QTest::newRow("device settings") << 5;
        QTest::newRow("unpairing") << 6;
        QTest::newRow("rename") << 7;
        QTest::newRow("the last read") << 8;
    }
    void aStoreClosedMidRunEndsTheRun()
    {
        QFETCH(int, stepsDone);
        m_env.reset(); // the kit brings its own
        MemoryStationKit kit;
        QVERIFY(kit.connect());
        QVERIFY(kit.pair("SKM", "Vox", "S1") >= 0);
        // Something for each step to write or read back.
        QVERIFY(QCoro::waitFor(TestStore::writes(kit.store).setInput(3, {{"name", JSONValue("Vox")}})));
        TestStore::connection(kit.store).disconnect();
        TestStore closing;
        QCoro::waitFor(TestStore::connection(*closing).connect(kit.fake.host(), QStringLiteral("pw"), false));
        QVERIFY(!StationNotices::readOnlyReason(*closing));

        BaseStationResetter resetter;
        bool armed = true;
        QStringList linesThen;
        double progressThen = -1;
        connect(&resetter, &BaseStationResetter::changed, this, [&] {
            if (!armed || !resetter.running() || resetter.progress() < stepsDone / 9.0)
                return;
            armed = false;
            // Queued: the store closes while the run waits for it.
            QMetaObject::invokeMethod(
                this,
                [&] {
                    linesThen = bsrLines(resetter);
                    progressThen = resetter.progress();
                    closing.reset();
                },
                Qt::QueuedConnection);
        });
        QCoro::waitFor(resetter.run(TestStore::writes(*closing), TestStore::connection(*closing),
                                    {true, true, true, true, "Stage"}));
        QVERIFY(!closing);
        QCOMPARE(bsrLines(resetter),
                 linesThen + QStringList{"✗ The base station was closed – reset cancelled."});
        QCOMPARE(resetter.progress(), progressThen);
        QVERIFY(resetter.finished() && !resetter.running());
    }

    void aBackupThatCannotBeWrittenStopsTheRun()
    {
        OfflineStoreKit kit;
        BaseStationResetter resetter;
        const QString documents = QDir::homePath() + "/Documents";
        QVERIFY(QDir().mkpath(documents));
        QFile blocker(documents + "/Corvaneth Air");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const qint64 vox = kit.addDevice("SKM", "Vox");
        QVERIFY(QCoro::waitFor(TestStore::writes(kit.store).links().routeDeviceToOutput(vox, 4, 4)));
        kit.mark();
        QCoro::waitFor(resetter.run(TestStore::writes(kit.store), TestStore::connection(kit.store), {}));
        QCOMPARE(resetter.log().size(), 1);
        QVERIFY(bsrLines(resetter).first().startsWith("✗ Could not save the backup – reset cancelled: "));
        QVERIFY(kit.writes().isEmpty());
        QCOMPARE(kit.store.audioLinks().size(), 1);
        QVERIFY(resetter.finished() && !resetter.running());
    }
};

QTEST_GUILESS_MAIN(TestBaseStationResetter)
#include "tst_basestationresetter.moc"
