// The size of a device tile from the tile switches: the one size every grid
// and the settings preview use.

#include "foundation/settings/AppSettings.h"
#include "support/TestProfile.h"
#include "zadezavu/shell/tiles/TileLayout.h"

#include <QTest>

namespace {

/// Which switches a row turns on beyond the defaults.
enum TileExtra : int {
    noExtra = 0,
    oneMicRow = 1,
    allParams = 2,
    capsuleOnly = 4,
    micInputOnly = 8,
    bare = 16
};

void layoutSwitches(AppSettings& s, int extra)
{
    if (extra & oneMicRow)
        s.setTileMicGain(true);
    if (extra & allParams)
        s.applyTilePreset(AppSettings::TilePreset::all);
    if (extra & capsuleOnly)
        s.setTileCapsule(true);
    if (extra & micInputOnly)
        s.setTileMicInput(true);
    if (extra & bare) {
        // Nothing but the name line.
        for (auto set :
             {&AppSettings::setTileTypeBadge, &AppSettings::setTileRF, &AppSettings::setTileAntennas,
              &AppSettings::setTileMicMeter, &AppSettings::setTileIemMeter, &AppSettings::setTileBattery,
              &AppSettings::setTilePhonesFader, &AppSettings::setTileRSSIBars, &AppSettings::setTileRSSIdBm,
              &AppSettings::setTileDominant, &AppSettings::setTileInterference, &AppSettings::setTileMicLQI,
              &AppSettings::setTileIemLQI})
            (s.*set)(false);
    }
}

} // namespace

class TestTileLayout : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestProfile> m_profile;

private Q_SLOTS:
    void init() { m_profile = std::make_unique<TestProfile>(); }
    void cleanup() { m_profile.reset(); }

    void sizes_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<int>("extra");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("paramHeight");
        // Defaults: a square of the base side.
        QTest::newRow("small grows for its content") << qint64(0) << int(noExtra) << 170.0 << 181.0 << 0.0;
        QTest::newRow("medium") << qint64(1) << int(noExtra) << 215.0 << 215.0 << 0.0;
        QTest::newRow("large") << qint64(2) << int(noExtra) << 275.0 << 275.0 << 0.0;
        QTest::newRow("7 is large") << qint64(7) << int(noExtra) << 275.0 << 275.0 << 0.0;
        QTest::newRow("-1 is small") << qint64(-1) << int(noExtra) << 170.0 << 181.0 << 0.0;
        // One parameter row widens every tile by the column.
        QTest::newRow("small, one row") << qint64(0) << int(oneMicRow) << 292.0 << 181.0 << 27.0;
        QTest::newRow("-1, one row") << qint64(-1) << int(oneMicRow) << 292.0 << 181.0 << 27.0;
        QTest::newRow("medium, one row") << qint64(1) << int(oneMicRow) << 351.0 << 215.0 << 27.0;
        QTest::newRow("large, one row") << qint64(2) << int(oneMicRow) << 427.0 << 275.0 << 29.0;
        QTest::newRow("capsule alone widens") << qint64(1) << int(capsuleOnly) << 351.0 << 215.0 << 46.0;
        QTest::newRow("mic input alone widens") << qint64(1) << int(micInputOnly) << 351.0 << 215.0 << 27.0;
        QTest::newRow("two rows and capsule")
            << qint64(1) << int(oneMicRow | micInputOnly | capsuleOnly) << 351.0 << 218.0 << 87.0;
        // Every parameter on grows the tile downwards.
        QTest::newRow("medium, all") << qint64(1) << int(allParams) << 351.0 << 287.0 << 156.0;
        QTest::newRow("large, all") << qint64(2) << int(allParams) << 427.0 << 312.0 << 167.0;
        QTest::newRow("small, all") << qint64(0) << int(allParams) << 292.0 << 279.0 << 156.0;
        QTest::newRow("nothing on") << qint64(1) << int(bare) << 215.0 << 215.0 << 0.0;
    }
    void sizes()
    {
        QFETCH(qint64, size);
        QFETCH(int, extra);
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(double, paramHeight);
        AppSettings s;
        layoutSwitches(s, extra);
        const TileLayout layout(size, s);
        QCOMPARE(layout.width(), width);
        QCOMPARE(layout.height(), height);
        QCOMPARE(layout.paramHeight(), paramHeight);
    }

    void rowCountsIgnoreTheDeviceAndTablesClamp()
    {
        AppSettings s;
        s.applyTilePreset(AppSettings::TilePreset::all);
        QCOMPARE(TileLayout(1, s).micParamRows(), 5);
        QCOMPARE(TileLayout(1, s).iemParamRows(), 4);
        s.applyTilePreset(AppSettings::TilePreset::compact);
        QCOMPARE(TileLayout(1, s).micParamRows(), 0);
        QVERIFY(!TileLayout(1, s).hasParams());
        for (const auto& [size, meter, battery, font, column] :
             {std::tuple{qint64(-1), 46.0, 13.0, 10.0, 112.0}, std::tuple{qint64(0), 46.0, 13.0, 10.0, 112.0},
              std::tuple{qint64(1), 64.0, 16.0, 12.0, 126.0}, std::tuple{qint64(2), 86.0, 19.0, 14.0, 142.0},
              std::tuple{qint64(7), 86.0, 19.0, 14.0, 142.0}}) {
            const TileLayout l(size, s);
            QCOMPARE(l.meterHeight(), meter);
            QCOMPARE(l.batteryIconSize(), battery);
            QCOMPARE(l.signalFont(), font);
            QCOMPARE(l.paramColumnWidth(), column);
        }
    }
};

QTEST_GUILESS_MAIN(TestTileLayout)
#include "tst_tilelayout.moc"
