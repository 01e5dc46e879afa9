#include "devices/LevelHistoryExport.h"
#include "platform/SharedInstance.h"
#include "support/ManualClock.h"

#include <QTest>
#include <cmath>
#include <limits>

class TestLevelHistoryExport : public QObject
{
    Q_OBJECT

    /// The local clock text of a reference second, as the file shows it.
    static QString local(double seconds, int tenth)
    {
        return QDateTime::fromSecsSinceEpoch(qint64(seconds) + 978307200)
                   .toLocalTime()
                   .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.")) +
               QString::number(tenth);
    }

private Q_SLOTS:
    void init() { SharedInstance<LevelHistory>::reset(); }
    void cleanup() { SharedInstance<LevelHistory>::reset(); }

    void csvAgainstGolden()
    {
        ScopedManualClock clock;
        LevelHistory& history = LevelHistory::shared();
        const double n = LevelHistory::seconds(clock.clock.now());
        history.record("a", -3, -12.5, false, n - 0.3);
        history.record("a", -5, std::numeric_limits<double>::quiet_NaN(), false, n - 0.2);
        history.record("b", -40.5, -50, false, n - 0.3);
        const QList<LevelHistoryTrack> tracks{{"a", R"(Lead "Vox", 1)", Qt::red, {}, {}, {}},
                                              {"b", "Bass · MIC", Qt::blue, {}, {}, {}}};
        // The window starts between two steps, so the first line lies before it.
        const QString text = LevelHistoryExport::csv(history, tracks, n - 0.05, 0.2, n);
        const QString golden = QStringLiteral("time,\"Lead 'Vox', 1 Peak dBFS\",\"Lead 'Vox', 1 RMS dBFS\","
                                              "\"Bass · MIC Peak dBFS\",\"Bass · MIC RMS dBFS\"\n") +
                               local(n - 1, 7) + QStringLiteral(",-3.0,-12.5,-40.5,-50.0\n") +
                               local(n - 1, 8) + QStringLiteral(",-5.0,-5.0,,\n") + local(n - 1, 9) +
                               QStringLiteral(",,,,\n");
        QCOMPARE(text, golden);
    }

    void everyTenthOnce_data()
    {
        QTest::addColumn<double>("duration");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("tenthsPerLine");
        QTest::newRow("10 min in tenths") << 600.0 << 6000 << 1;
        QTest::newRow("just over in seconds") << 601.0 << 601 << 10;
    }
    void everyTenthOnce()
    {
        QFETCH(double, duration);
        QFETCH(int, lines);
        QFETCH(int, tenthsPerLine);
        ScopedManualClock clock;
        const double n = LevelHistory::seconds(clock.clock.now());
        const QString text = LevelHistoryExport::csv(LevelHistory::shared(), {}, n, duration, n);
        QVERIFY(text.endsWith(QLatin1Char('\n')));
        QStringList rows = text.split(QLatin1Char('\n'));
        rows.removeFirst();
        QCOMPARE(rows.takeLast(), QString());
        QCOMPARE(rows.size(), lines);
        const QDateTime first = QDateTime::fromString(rows.first(), QStringLiteral("yyyy-MM-dd HH:mm:ss.z"));
        for (int i = 0; i < rows.size(); ++i) {
            const QDateTime at = QDateTime::fromString(rows[i], QStringLiteral("yyyy-MM-dd HH:mm:ss.z"));
            QCOMPARE(first.msecsTo(at), qint64(i) * 100 * tenthsPerLine);
        }
    }

    void fileNames()
    {
        const QDateTime at = QDateTime(QDate(2026, 3, 14), QTime(20, 17, 45), Qt::LocalTime);
        QCOMPARE(LevelHistoryExport::csvFileName(at),
                 QStringLiteral("level-history_2026-03-14_20-17-45.csv"));
        QCOMPARE(LevelHistoryExport::pngFileName(at),
                 QStringLiteral("level-history_2026-03-14_20-17-45.png"));
    }
};

QTEST_GUILESS_MAIN(TestLevelHistoryExport)
#include "tst_levelhistoryexport.moc"
