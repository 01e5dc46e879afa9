#include "devices/LevelHistoryLayout.h"

#include <QTest>

class TestLevelHistoryLayout : public QObject
{
    Q_OBJECT

    static LevelHistoryTrack track(const QString& id, const QString& group, const QString& kind)
    {
        return LevelHistoryTrack{id, group + QStringLiteral(" · ") + kind, Qt::red, group, group, kind};
    }

private Q_SLOTS:
    void separateDevicesMakeSeparateBlocks()
    {
        const LevelHistoryLayout layout({track("a", "A", "MIC"), track("b", "B", "MIC")});
        QCOMPARE(layout.blocks.size(), 2);
        QCOMPARE(layout.blocks[0].top, 22.0);
        QCOMPARE(layout.blocks[0].height, 72.0);
        QCOMPARE(layout.blocks[1].top, 104.0);
        QCOMPARE(layout.blocks[1].index, 1);
        // The separator band sits centred in the 10 points between the blocks.
        QCOMPARE(layout.blocks[1].top - 6.5, 97.5);
        QCOMPARE(layout.rows[1].top, 110.0);
        QCOMPARE(layout.height, 110.0 + 60 + 10);
        QVERIFY(layout.pairs.isEmpty());
    }

    void stereoPairs_data()
    {
        QTest::addColumn<QList<LevelHistoryTrack>>("tracks");
        QTest::addColumn<QList<double>>("rowTops");
        QTest::addColumn<int>("pairs");
        QTest::newRow("L then R") << QList{track("m", "A", "MIC"), track("l", "A", "IEM L"),
                                           track("r", "A", "IEM R")}
                                  << QList<double>{28, 94, 158} << 1;
        QTest::newRow("R then L") << QList{track("r", "A", "IEM R"), track("l", "A", "IEM L")}
                                  << QList<double>{28, 94} << 0;
        QTest::newRow("L and R of two devices")
            << QList{track("l", "A", "IEM L"), track("r", "B", "IEM R")} << QList<double>{28, 110} << 0;
        QTest::newRow("mono IEM") << QList{track("m", "A", "MIC"), track("i", "A", "IEM")}
                                  << QList<double>{28, 94} << 0;
    }
    void stereoPairs()
    {
        QFETCH(QList<LevelHistoryTrack>, tracks);
        QFETCH(QList<double>, rowTops);
        QFETCH(int, pairs);
        const LevelHistoryLayout layout(tracks);
        QList<double> tops;
        for (const auto& row : layout.rows)
            tops.append(row.top);
        QCOMPARE(tops, rowTops);
        QCOMPARE(layout.pairs.size(), pairs);
        if (pairs == 1) {
            const auto pair = layout.pairs.first();
            QCOMPARE(pair.top, 94.0);
            QCOMPARE(pair.bottom, 218.0);
            QCOMPARE(pair.divider, 156.0);
        }
    }

    void blockTakesFirstTrack()
    {
        LevelHistoryTrack untitled{"d6000/1/rx0", "RX 1", Qt::blue, std::nullopt, std::nullopt, std::nullopt};
        LevelHistoryTrack second{"d6000/1/rx1", "RX 2", Qt::green, std::nullopt, std::nullopt, std::nullopt};
        const LevelHistoryLayout layout({untitled, second});
        // Without a group every track is a block of its own, named by its title.
        QCOMPARE(layout.blocks.size(), 2);
        QCOMPARE(layout.blocks[0].name, QStringLiteral("RX 1"));
        QCOMPARE(layout.blocks[1].color, QColor(Qt::green));
        QCOMPARE(layout.rows[0].kind, QString());
        QCOMPARE(LevelHistoryLayout(QList<LevelHistoryTrack>{}).height, 26.0);
    }

    void spanText_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("tenths") << 7.5 << "7.5 s";
        QTest::newRow("just below ten") << 9.96 << "10.0 s";
        QTest::newRow("rounded") << 10.4 << "10 s";
        QTest::newRow("up to a minute") << 59.6 << "60 s";
        QTest::newRow("minutes and seconds") << 90.0 << "1 min 30 s";
        QTest::newRow("whole minutes") << 120.0 << "2 min";
        QTest::newRow("hour") << 3600.0 << "60 min";
    }
    void spanText()
    {
        QFETCH(double, seconds);
        QFETCH(QString, text);
        QCOMPARE(LevelHistoryTicks::spanText(seconds), text);
    }

    void scalesAndGrid()
    {
        QCOMPARE(LevelHistoryScales::spanOfRaw(0), 30.0);
        QCOMPARE(LevelHistoryScales::spanOfRaw(3), 3600.0);
        QCOMPARE(LevelHistoryScales::spanOfRaw(7), 120.0);
        QCOMPARE(LevelHistoryScales::labelOfRaw(-1), QStringLiteral("2 min"));
        // The export's 1400-point plot: 30 s fit 15.5 lines a second apart…
        QCOMPARE(LevelHistoryTicks::gridStepForWidth(15, 1400), 1.0);
        QCOMPARE(LevelHistoryTicks::gridStepForWidth(120, 1400), 10.0);
        // …a narrow plot still gets two lines, and nothing beats 30 minutes.
        QCOMPARE(LevelHistoryTicks::gridStepForWidth(10, 20), 5.0);
        QCOMPARE(LevelHistoryTicks::gridStep(1e9, 2), 1800.0);
    }
};

QTEST_GUILESS_MAIN(TestLevelHistoryLayout)
#include "tst_levelhistorylayout.moc"
