#include "platform/QuitSignals.h"
#include "support/StoreTestEnvironment.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/stations/StationManager.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <unistd.h>

// The system's request to end (a logout's SIGTERM, a terminal's Ctrl+C) goes
// through the application's quit path, so the quit-time saves run: an
// offline station's change still waiting for its save is on disk afterwards.
class TestQuitSignals : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void signalEndsThroughTheQuitPath_data()
    {
        QTest::addColumn<int>("number");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
    }
    void signalEndsThroughTheQuitPath()
    {
        QFETCH(int, number);
        // The station's save waits on the test's clock, which never moves.
        StoreTestEnvironment env(
            StoreTestEnvironment::Options{.userName = std::nullopt, .manualClock = true});
        StationManager manager;
        const std::shared_ptr<OfflineStation> station =
            OfflineStation::create(QStringLiteral("Plan"), QStringLiteral("green"), false, false);
        manager.addOffline(station, std::nullopt);
        QFile::remove(station->filePath());
        station->scheduleSave();
        QVERIFY(station->savePending());

        QVERIFY(QuitSignals::install());
        QTimer::singleShot(0, [number] { ::kill(::getpid(), number); });
        QCOMPARE(QCoreApplication::exec(), 0);
        QCOMPARE(QuitSignals::lastSignal(), number);
        QVERIFY(!station->savePending());
        QVERIFY(QFile::exists(station->filePath()));
    }
};

QTEST_GUILESS_MAIN(TestQuitSignals)
#include "tst_quitsignals.moc"
