#include "devices/LevelHistoryViewport.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/ManualClock.h"
#include "support/TestProfile.h"

#include <QTest>
#include <cmath>
#include <memory>

class TestLevelHistoryViewport : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;
    std::unique_ptr<ScopedManualClock> m_clock;

    static LevelHistory& history() { return LevelHistory::shared(); }
    static double now() { return LevelHistoryViewport::now(); }
    /// One level a second for the last `seconds`, so the oldest level is now − seconds.
    static void recordBack(const QString& key, double seconds)
    {
        for (double t = now() - seconds; t <= now(); t += 1)
            history().record(key, -20, -30, false, t);
    }
    static std::unique_ptr<LevelHistoryViewport> viewport(double width = 1000)
    {
        auto v = std::make_unique<LevelHistoryViewport>(history());
        v->chartWidth = width;
        return v;
    }

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        m_clock = std::make_unique<ScopedManualClock>();
        SharedInstance<LevelHistory>::reset();
    }
    void cleanup()
    {
        SharedInstance<LevelHistory>::reset();
        m_clock.reset();
        m_profile.reset();
    }

    void scaleIsSharedAndBadValuesFallBack()
    {
        UserDefaults::standard().set(QStringLiteral("levelHistoryScale"), 7);
        auto v = viewport();
        QCOMPARE(v->duration(), 120.0);
        v->zoom(2);
        QVERIFY(v->isZoomed());
        v->setScaleRaw(0);
        QVERIFY(!v->isZoomed());
        QCOMPARE(v->duration(), 30.0);
        QCOMPARE(viewport()->duration(), 30.0);
    }

    void zoomStopsAtTheLimits()
    {
        UserDefaults::standard().set(QStringLiteral("levelHistoryScale"), 3);
        auto v = viewport();
        QVERIFY(!v->canZoomOut());
        v->zoom(1.25);
        QVERIFY(!v->isZoomed());
        v->zoom(1e-9);
        QCOMPARE(v->duration(), 2.0);
        QVERIFY(!v->canZoomIn());
        QVERIFY(v->canZoomOut());
        v->zoom(std::nan(""));
        v->zoom(-1);
        QCOMPARE(v->duration(), 2.0);
    }

    void zoomLiveStaysLive()
    {
        auto v = viewport();
        v->zoom(0.5, 250);
        QVERIFY(v->isLive());
        QCOMPARE(v->duration(), 60.0);
    }

    void zoomPausedKeepsTheTimeUnderThePointer()
    {
        recordBack("k", 3000);
        auto v = viewport();
        m_clock->clock.advance(0);
        const double e = now() - 1000;
        v->moveEnd(e, true);
        QCOMPARE(*v->pausedEnd(), e);
        const double underPointer = e - 120 + 0.25 * 120;
        v->zoom(0.5, 250);
        QCOMPARE(v->duration(), 60.0);
        QCOMPARE(*v->pausedEnd() - 60 + 0.25 * 60, underPointer);

        // Near now the edge stops at now and the view stays paused.
        v->moveEnd(now() - 10, true);
        v->zoom(2, 0);
        QCOMPARE(*v->pausedEnd(), now());
        QVERIFY(!v->isLive());

        // Near the oldest level it stops a quarter span after it.
        v->moveEnd(0, true);
        QCOMPARE(*v->pausedEnd(), now() - 3000 + 0.25 * 120);
        v->zoom(0.5, 0);
        QCOMPARE(*v->pausedEnd(), now() - 3000 + 0.25 * 60);
    }

    void pinchAndCommandScroll_data()
    {
        QTest::addColumn<int>("input");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("precise");
        QTest::addColumn<double>("span");
        QTest::newRow("pinch too far") << 0 << -0.96 << false << 120.0;
        QTest::newRow("pinch out") << 0 << -0.5 << false << 240.0;
        QTest::newRow("pinch in") << 0 << 1.0 << false << 60.0;
        QTest::newRow("wheel up") << 1 << 3.0 << false << 96.0;
        QTest::newRow("wheel down") << 1 << -3.0 << false << 150.0;
        QTest::newRow("trackpad") << 1 << 100.0 << true << 120 * std::exp(-1.0);
    }
    void pinchAndCommandScroll()
    {
        QFETCH(int, input);
        QFETCH(double, value);
        QFETCH(bool, precise);
        QFETCH(double, span);
        auto v = viewport();
        if (input == 0)
            v->magnify(value, 500);
        else
            v->commandScroll(value, precise, 500);
        QCOMPARE(v->duration(), span);
    }

    void boxZoom()
    {
        UserDefaults::standard().set(QStringLiteral("levelHistoryScale"), 0);
        auto v = viewport(1000);
        v->select(100, 103, false);
        QCOMPARE(v->selection(), (std::pair{100.0, 103.0}));
        v->select(100, 103, true);
        QVERIFY(!v->selection());
        QVERIFY(v->isLive());
        QCOMPARE(v->duration(), 30.0);

        // 10 points are 0.3 s: widened to 2 s about the middle, paused.
        const double start = now() - 30;
        v->select(510, 500, true);
        QVERIFY(!v->isLive());
        QCOMPARE(v->duration(), 2.0);
        QCOMPARE(*v->pausedEnd(), start + 30 * 0.505 + 1);
    }

    void boxToTheRightEdgePausesAtNow()
    {
        auto v = viewport(1000);
        v->boxZoom(500, 1000);
        QCOMPARE(*v->pausedEnd(), now());
        QCOMPARE(v->duration(), 60.0);
        // Without a known width a box does nothing.
        auto unsized = viewport(0);
        unsized->boxZoom(0, 500);
        QVERIFY(unsized->isLive());
    }

    void sidewaysScroll()
    {
        recordBack("k", 600);
        auto v = viewport(1000);
        v->scrollX(100, 1000);
        QCOMPARE(*v->pausedEnd(), now() - 12);
        v->scrollX(-99.6, 1000);
        QVERIFY(v->isLive());
        v->scrollX(100, 0);
        QVERIFY(v->isLive());
        v->scrollX(1e6, 1000);
        QCOMPARE(*v->pausedEnd(), now() - 600 + 30);
    }

    void nothingRecordedMovesBackThreeQuarters()
    {
        auto v = viewport();
        v->moveEnd(now() - 1000, true);
        QCOMPARE(*v->pausedEnd(), now() - 90);
        v->moveEnd(now() - 0.04, false);
        QVERIFY(!v->isLive());
    }

    void resetAndDoubleClick()
    {
        auto v = viewport();
        QVERIFY(!v->reset());
        v->setHoverX(300);
        v->select(10, 200, false);
        QVERIFY(v->reset());
        QVERIFY(!v->selection());

        v->togglePause();
        m_clock->clock.advance(5000);
        v->zoom(0.5);
        const double edge = *v->pausedEnd();
        v->restoreScale();
        QCOMPARE(v->duration(), 120.0);
        QCOMPARE(*v->pausedEnd(), edge);
        v->togglePause();
        QVERIFY(v->isLive());
    }

    void clipCountsCoverTheWindow()
    {
        const double end = now();
        // Clips at the window's start, inside it and at its end.
        history().record("a", 0, 0, false, end - 120);
        history().record("a", -30, -30, false, end - 60);
        history().record("a", 0, 0, false, end - 50);
        history().record("a", -30, -30, false, end - 40);
        history().record("b", -30, -30, false, end - 40);
        history().record("a", 0, 0, false, end);
        auto v = viewport();
        const QList<LevelHistoryTrack> tracks{{"a", "A", Qt::red, {}, {}, {}},
                                              {"b", "B", Qt::red, {}, {}, {}}};
        const auto counts = v->clipCounts(tracks);
        QCOMPARE(counts.value("a"), 2);
        QVERIFY(!counts.contains("b"));
    }

    void frameAlignsColumns()
    {
        UserDefaults::standard().set(QStringLiteral("levelHistoryScale"), 0);
        history().record("a", -10, -20, false, now() - 1);
        const QList<LevelHistoryTrack> tracks{{"a", "A", Qt::red, {}, {}, {}}};
        auto v = viewport(100);
        v->setHoverX(150);
        const LevelHistoryFrame f = v->frame(tracks, LevelHistoryLayout(tracks), 100);
        const double c = 30.0 / 50;
        QCOMPARE(f.rows.size(), 1);
        QCOMPARE(f.rows[0].size(), 50);
        QVERIFY(std::abs(std::remainder(f.start, c)) < 1e-6);
        QVERIFY(f.start <= now() - 30 && f.start > now() - 30 - c);
        QCOMPARE(f.end - f.start, 30.0);
        QCOMPARE(*f.hoverX, 100.0);
        QCOMPARE(*f.hoverTime, f.end);
        QCOMPARE(f.rowTops, QList<double>{28});
        QCOMPARE(f.tick, 15.0);
        QVERIFY(f.showSeconds);

        // A plot one point wide still has one column.
        QCOMPARE(v->frame(tracks, LevelHistoryLayout(tracks), 1).rows[0].size(), 1);
        QCOMPARE(v->redrawInterval(), 0.05);
        v->setScaleRaw(1);
        QCOMPARE(v->redrawInterval(), 0.1);
        v->setScaleRaw(3);
        QCOMPARE(v->redrawInterval(), 1.0);
    }

    // Read for the part of a tall chart in sight, each row that reaches into
    // it is the whole frame's and every other one is left empty. The part
    // runs from a row's top plus an offset to another's top plus an offset.
    void frameReadsOnlyTheRowsInSight_data()
    {
        QTest::addColumn<int>("fromRow");
        QTest::addColumn<double>("fromOffset");
        QTest::addColumn<int>("toRow");
        QTest::addColumn<double>("toOffset");
        QTest::addColumn<QString>("read");
        const double h = LevelHistoryLayout::kRowHeight;
        QTest::newRow("everything") << 0 << -100.0 << 3 << h + 100 << "1111";
        QTest::newRow("one row exactly") << 1 << 0.0 << 1 << h << "0100";
        QTest::newRow("ends where a row starts") << 1 << 0.0 << 2 << 0.0 << "0100";
        QTest::newRow("starts where a row ends") << 1 << h << 2 << 1.0 << "0010";
        QTest::newRow("a point of each of two rows") << 1 << h - 1 << 2 << 1.0 << "0110";
        QTest::newRow("above the first row") << 0 << -20.0 << 0 << 0.0 << "0000";
    }
    void frameReadsOnlyTheRowsInSight()
    {
        QFETCH(int, fromRow);
        QFETCH(double, fromOffset);
        QFETCH(int, toRow);
        QFETCH(double, toOffset);
        QList<LevelHistoryTrack> tracks;
        for (const char* id : {"a", "b", "c", "d"}) {
            recordBack(id, 60);
            tracks.append({id, id, Qt::red, QString(id), QString(id), {}});
        }
        const LevelHistoryLayout layout(tracks);
        auto v = viewport(400);
        const LevelHistoryFrame whole = v->frame(tracks, layout, 400);
        const LevelHistoryFrame part = v->frame(tracks, layout, 400, layout.rows[fromRow].top + fromOffset,
                                                layout.rows[toRow].top + toOffset);
        QCOMPARE(part.rows.size(), whole.rows.size());
        QString read;
        for (qsizetype j = 0; j < part.rows.size(); ++j) {
            if (!part.rows[j].isEmpty())
                QCOMPARE(part.rows[j], whole.rows[j]);
            read += part.rows[j].isEmpty() ? u'0' : u'1';
        }
        QTEST(read, "read");
        QCOMPARE(part.rowTops, whole.rowTops);
        QCOMPARE(part.start, whole.start);
    }
};

QTEST_GUILESS_MAIN(TestLevelHistoryViewport)
#include "tst_levelhistoryviewport.moc"
