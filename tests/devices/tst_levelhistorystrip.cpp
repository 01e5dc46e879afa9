#include "devices/LevelHistoryStrip.h"
#include "platform/SharedInstance.h"

#include <QTest>

class TestLevelHistoryStrip : public QObject
{
    Q_OBJECT

    static constexpr double kNow = 800000000;

    static QList<LevelHistoryTrack> tracks(const QStringList& ids)
    {
        QList<LevelHistoryTrack> list;
        for (const QString& id : ids)
            list.append(LevelHistoryTrack{id, id, Qt::green, {}, {}, {}});
        return list;
    }

private Q_SLOTS:
    void init() { SharedInstance<LevelHistory>::reset(); }
    void cleanup() { SharedInstance<LevelHistory>::reset(); }

    void envelopeTakesTheLoudestTrack()
    {
        LevelHistory& history = LevelHistory::shared();
        history.record("a", -6, -10, false, kNow - 3000);
        for (int s = 0; s < 20; ++s) {
            history.record("a", -3, -10, false, kNow - 100 + s);
            history.record("b", -20, -30, false, kNow - 100 + s);
        }
        const auto env = LevelHistoryStrip::envelope(history, tracks({"a", "b", "none"}), 1000, kNow);
        QCOMPARE(env.size(), 500);
        // 7.2 s columns: the last hundred seconds are the last 14 columns.
        const qsizetype column = qsizetype((100.0 - 5) / 7.2);
        QCOMPARE(env[env.size() - 1 - column], std::optional<double>(-3.0));
        QVERIFY(!env.first());
        QVERIFY(!env.last());
        // A strip 3 points wide is one column of an hour, aligned to whole
        // hours of reference time: here it ends 800 s before now.
        const auto one = LevelHistoryStrip::envelope(history, tracks({"a"}), 3, kNow);
        QCOMPARE(one.size(), 1);
        QCOMPARE(one.first().value_or(1), -6.0);
    }

    void box_data()
    {
        QTest::addColumn<double>("end");
        QTest::addColumn<double>("duration");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("right");
        QTest::newRow("30 s live") << kNow << 30.0 << 1000 - 30 / 3.6 << 1000.0;
        QTest::newRow("2 s live, cut at the edge") << kNow << 2.0 << 1000 - 1 / 3.6 - 2 << 1000.0;
        QTest::newRow("before the hour") << kNow - 7200 << 120.0 << 0.0 << 4.0;
        QTest::newRow("2 s in the middle") << kNow - 1800 << 2.0 << 500 - 1 / 3.6 - 2 << 500 - 1 / 3.6 + 2;
    }
    void box()
    {
        QFETCH(double, end);
        QFETCH(double, duration);
        QFETCH(double, left);
        QFETCH(double, right);
        const auto [l, r] = LevelHistoryStrip::box(1000, kNow, end, duration);
        QCOMPARE(l, left);
        QCOMPARE(r, right);
    }

    void pressDecidesDragOrJump_data()
    {
        QTest::addColumn<double>("startX");
        QTest::addColumn<bool>("boxDrag");
        // A 120 s window paused half an hour back sits from 466.67 to 500.
        const double left = 500 - 120 / 3.6;
        QTest::newRow("3 points left of the box") << left - 3 << true;
        QTest::newRow("5 points left of the box") << left - 5 << false;
        QTest::newRow("inside") << 490.0 << true;
        QTest::newRow("4 points right") << 504.0 << true;
    }
    void pressDecidesDragOrJump()
    {
        QFETCH(double, startX);
        QFETCH(bool, boxDrag);
        LevelHistoryStrip::Drag drag;
        const double end = kNow - 1800;
        const auto asked = drag.change(startX, startX, 0, 1000, kNow, end, 120);
        QCOMPARE(drag.isBoxDrag(), boxDrag);
        QCOMPARE(drag.isJump(), !boxDrag);
        if (boxDrag) {
            QCOMPARE(*asked, end);
            // The kind holds for the whole gesture, even far from the box.
            QCOMPARE(*drag.change(startX, 900, 100, 1000, kNow, end, 120), end + 360);
        } else {
            QCOMPARE(*asked, kNow - 3600 + startX * 3.6 + 60);
        }
        drag.finish();
        QVERIFY(!drag.isBoxDrag() && !drag.isJump());
    }

    void jumpCentresTheWindow()
    {
        LevelHistoryStrip::Drag drag;
        QCOMPARE(*drag.change(500, 500, 0, 1000, kNow, std::nullopt, 120), kNow - 1740);
        QVERIFY(!LevelHistoryStrip::Drag().change(5, 5, 0, 0, kNow, std::nullopt, 120));
    }
};

QTEST_GUILESS_MAIN(TestLevelHistoryStrip)
#include "tst_levelhistorystrip.moc"
