#include "coordination/rfplanning/RFPlanning.h"
#include "platform/UserDefaults.h"
#include "support/TestProfile.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationAccess.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/WriteTab.h"

#include <QTest>

namespace {

JSONValue channelJson(qint64 id, const JSONValue& frequency, std::optional<qint64> bandwidthKHz = 8000)
{
    JSONValue::Object o{{QStringLiteral("rfChannelId"), JSONValue(id)}};
    if (!frequency.isNull())
        o.insert(QStringLiteral("frequency"), frequency);
    if (bandwidthKHz)
        o.insert(QStringLiteral("bandwidthMode"), JSONValue(*bandwidthKHz));
    return JSONValue(o);
}

RFChannel channel(qint64 id, double mhz, double widthMHz = 8.0)
{
    return {id, channelJson(id, JSONValue(mhz * 1000.0), qint64(widthMHz * 1000.0))};
}

RFStationBand band(const QString& name, qint64 id, double center, double width = 8.0)
{
    return {QStringLiteral("host:") + name,
            name,
            id,
            center,
            width,
            QStringLiteral("50 mW"),
            QStringLiteral("?"),
            false};
}

void setLanguage(const char* code)
{
    UserDefaults::standard().set(QStringLiteral("language"), QString::fromLatin1(code));
}

} // namespace

class TestRFPlanning : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        setLanguage("en");
        OfflineStation::testNoSave = true;
    }
    void cleanup()
    {
        OfflineStation::testNoSave = false;
        QTest::qWait(1); // stores go with deleteLater
        m_profile.reset();
    }

    void bandsOfOfflineTabs()
    {
        StationManager manager;
        const auto stage =
            manager.addOffline(OfflineStation::create("Stage A", "green", false, false), std::nullopt);
        const auto other =
            manager.addOffline(OfflineStation::create("Stage B", "pink", false, false), std::nullopt);
        WriteTab::of(stage).writes->path().ingest(
            QStringLiteral("/api/rf/channels"),
            JSONValue::array({
                JSONValue::object(
                    {{"rfChannelId", 0}, {"frequency", "562000"}, {"txPower", 50}, {"rfState", "RfActive"}}),
                channelJson(1, JSONValue(570250), 6000),
                channelJson(2, JSONValue("5x0000")),
                channelJson(3, JSONValue(0)),
                channelJson(4, JSONValue()),
                JSONValue::object({{"rfChannelId", 5}, {"frequency", 600000}, {"txPower", "33"}}),
            }));
        WriteTab::of(other).writes->path().ingest(QStringLiteral("/api/rf/channels"),
                                                  JSONValue::array({channelJson(0, JSONValue(610000))}));

        const QString key =
            QStringLiteral("offline:") + WriteTab::of(stage).writes->offlineStation()->uuidText();
        QCOMPARE(RFPlanning::stationKey(*StationFaces::read(stage)), key);
        const QList<RFStationBand> bands =
            RFPlanning::stationBands(*StationFaces::read(stage), *WriteTab::of(stage).connection);
        const QList<RFStationBand> expected{
            {key, "Stage A", 0, 562.0, 8.0, "50 mW", "RfActive", true},
            {key, "Stage A", 1, 570.25, 6.0, QStringLiteral("\u2013"), "?", true},
            {key, "Stage A", 5, 600.0, 8.0, "33", "?", true},
        };
        QCOMPARE(bands, expected);
        QCOMPARE(bands.at(0).id(), key + "#0");
        QCOMPARE(bands.at(1).label(), QStringLiteral("Stage A · RF2 · 570.250 MHz"));
        QCOMPARE(bands.at(0).label(), QStringLiteral("Stage A · RF1 · 562 MHz"));
        setLanguage("et");
        QCOMPARE(bands.at(1).label(), QStringLiteral("Stage A · RF2 · 570,250 MHz"));
        setLanguage("en");

        // A rename keeps the key.
        WriteTab::of(stage).writes->renameOffline(QStringLiteral("Renamed"));
        QCOMPARE(RFPlanning::stationKey(*StationFaces::read(stage)), key);

        QCOMPARE(RFPlanning::allStationBands(manager, false).size(), 4);
        QVERIFY(RFPlanning::allStationBands(manager, true).isEmpty()); // offline stations are never live
        const QList<RFStationBand> others =
            RFPlanning::otherStationBands(manager, *StationFaces::read(stage));
        QCOMPARE(others.size(), 1);
        QCOMPARE(others.first().centerMHz, 610.0);
    }

    void liveStoreKeysAndState()
    {
        StationManager manager;
        const auto store = StationManager::makeStore();
        manager.add(store, false);
        WriteTab::of(store).writes->path().ingest(QStringLiteral("/api/device/site"),
                                                  JSONValue::object({{"deviceName", "FOH"}}));
        WriteTab::of(store).writes->path().ingest(QStringLiteral("/api/rf/channels"),
                                                  JSONValue::array({channelJson(0, JSONValue(562000))}));
        QCOMPARE(RFPlanning::stationKey(*StationFaces::read(store)), QStringLiteral("name:FOH"));
        // Not connected: counts as offline and is no live band.
        QCOMPARE(RFPlanning::stationBands(*StationFaces::read(store), *WriteTab::of(store).connection)
                     .first()
                     .offline,
                 true);
        QVERIFY(RFPlanning::allStationBands(manager, true).isEmpty());
        QCOMPARE(RFPlanning::allStationBands(manager, false).size(), 1);
    }

    void exclusionsCoverBandAndGuard()
    {
        const QList<CoordExclusion> out = RFPlanning::coordinationExclusions(
            {band("B", 1, 600.0), band("A", 0, 562.0004), band("C", 2, 600.0, 10.0)}, 0.5);
        QCOMPARE(out.size(), 3);
        QCOMPARE(out.at(0).lowKHz, 557500);
        QCOMPARE(out.at(0).highKHz, 566501);
        QCOMPARE(out.at(0).kind, CoordExclusionKind::zadezavuRF);
        // Ascending low edge: the 10 MHz band at 600 MHz starts below the 8 MHz one.
        QCOMPARE(out.at(1).label, band("C", 2, 600.0, 10.0).label());
        QCOMPARE(out.at(1).lowKHz, 594500);
        QCOMPARE(out.at(2).lowKHz, 595500);

        const QList<CoordExclusion> same =
            RFPlanning::coordinationExclusions({band("X", 0, 600.0), band("Y", 1, 600.0)}, 0.5);
        QCOMPARE(same.at(0).label, band("X", 0, 600.0).label());
        // Not a number stays inside the whole-kHz range instead of overflowing.
        const auto wild = RFPlanning::coordinationExclusions({band("W", 0, std::nan(""), 8.0)}, 0.5);
        QCOMPARE(wild.first().lowKHz, 0);
    }

    void conflictsWithOtherStations_data()
    {
        QTest::addColumn<double>("distance");
        QTest::addColumn<bool>("conflict");
        QTest::addColumn<QString>("text");
        QTest::newRow("8.5 MHz apart") << 8.5 << false << QString();
        QTest::newRow("8.46 MHz apart")
            << 8.46 << true
            << QStringLiteral("Too close: B · RF1 · 570 MHz (gap 0.5 MHz, at least 0.5 MHz needed)");
        QTest::newRow("1 MHz overlap")
            << 7.0 << true << QStringLiteral("Overlaps: B · RF1 · 570 MHz (by 1.0 MHz)");
    }
    void conflictsWithOtherStations()
    {
        QFETCH(double, distance);
        QFETCH(bool, conflict);
        QFETCH(QString, text);
        const QList<RFBandConflict> found =
            RFPlanning::conflicts(570.0 - distance, 8.0, {band("B", 0, 570.0)}, 0.5);
        QCOMPARE(!found.isEmpty(), conflict);
        if (conflict)
            QCOMPARE(RFPlanning::conflictText(found.first()), text);
    }

    void conflictsDeepestFirstAndEstonianText()
    {
        const QList<RFBandConflict> found =
            RFPlanning::conflicts(570.0, 8.0, {band("Near", 0, 578.2), band("Deep", 1, 566.0)}, 0.5);
        QCOMPARE(found.size(), 2);
        QCOMPARE(found.at(0).band.stationName, QStringLiteral("Deep"));
        QCOMPARE(found.at(0).overlapMHz, 4.0);
        setLanguage("et");
        QCOMPARE(RFPlanning::conflictText(found.at(0)),
                 QStringLiteral("Kattub: Deep · RF2 · 566 MHz (4,0 MHz ulatuses)"));
        QCOMPARE(
            RFPlanning::conflictText(found.at(1)),
            QStringLiteral("Liiga lähedal: Near · RF1 · 578,200 MHz (vahe 0,2 MHz, vaja vähemalt 0,5 MHz)"));
    }

    void overlapsWithinOneStation()
    {
        const QList<RFChannel> channels{channel(0, 562.0),
                                        channel(1, 568.0),
                                        channel(2, 576.0),
                                        {3, JSONValue(QStringLiteral("not an object"))}};
        const auto overlaps = RFPlanning::rfOverlaps(channels);
        QCOMPARE(overlaps.keys(), (QList<qint64>{0, 1}));
        QCOMPARE(overlaps.value(0), (QList<RFOverlap>{{1, 2.0}}));
        QCOMPARE(overlaps.value(1), (QList<RFOverlap>{{0, 2.0}})); // 568 and 576 only touch
        QCOMPARE(RFPlanning::overlapText(overlaps.value(0).first()),
                 QStringLiteral("Overlaps RF Channel 2 by 2.0 MHz"));
        setLanguage("et");
        QCOMPARE(RFPlanning::overlapText(overlaps.value(0).first()),
                 QStringLiteral("Kattub RF Channel 2-ga 2,0 MHz ulatuses"));

        // Moving channel 2 next to channel 1: its own 8 MHz, or a given 6 MHz.
        QCOMPARE(RFPlanning::overlapIfSet(2, 574.0, std::nullopt, channels), (QList<RFOverlap>{{1, 2.0}}));
        QCOMPARE(RFPlanning::overlapIfSet(2, 574.0, 6.0, channels), (QList<RFOverlap>{{1, 1.0}}));
        QVERIFY(RFPlanning::overlapIfSet(2, 574.0, 8.0, {}).isEmpty());
    }

    void tvRaster_data()
    {
        QTest::addColumn<double>("mhz");
        QTest::addColumn<int>("number");
        QTest::addColumn<double>("center");
        QTest::newRow("474") << 474.0 << 21 << 474.0;
        QTest::newRow("477.999") << 477.999 << 21 << 474.0;
        QTest::newRow("478 border") << 478.0 << 22 << 482.0;
        QTest::newRow("below 21") << 300.0 << 21 << 474.0;
        QTest::newRow("above 69") << 900.0 << 69 << 858.0;
        QTest::newRow("not a number") << std::nan("") << 21 << 474.0;
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << 69 << 858.0;
    }
    void tvRaster()
    {
        QFETCH(double, mhz);
        QFETCH(int, number);
        QFETCH(double, center);
        QCOMPARE(RFPlanning::tvChannel(mhz), (TVChannel{number, center, center - 4, center + 4}));
    }

    void offCentre()
    {
        QCOMPARE(RFPlanning::offCenterText(474.001), std::nullopt);
        QCOMPARE(RFPlanning::offCenterText(474.5),
                 QStringLiteral("0.500 MHz above the centre of TV channel 21 (474.000 MHz)"));
        QCOMPARE(RFPlanning::offCenterText(480.0),
                 QStringLiteral("2.000 MHz below the centre of TV channel 22 (482.000 MHz)"));
        setLanguage("et");
        QCOMPARE(RFPlanning::offCenterText(474.5),
                 QStringLiteral("0,500 MHz üle TV-kanali 21 keskpunkti (474,000 MHz)"));
    }

    void nearestFreeTVCentre()
    {
        QCOMPARE(RFPlanning::nearestFreeTVCenter(0, 478.0, std::nullopt, {}, {}), 474.0);
        QCOMPARE(RFPlanning::nearestFreeTVCenter(0, 478.0, 8.0, {}, {{470.0, 478.0}}), 474.0);
        QCOMPARE(RFPlanning::nearestFreeTVCenter(0, 478.0, 8.0, {}, {{470.0, 477.0}}), std::nullopt);
        // 474 and 482 are taken by other channels of the station: 490 is next.
        const QList<RFChannel> channels{channel(0, 600.0), channel(1, 474.0), channel(2, 482.0)};
        QCOMPARE(RFPlanning::nearestFreeTVCenter(0, 478.0, std::nullopt, channels, {}), 490.0);
    }
};

QTEST_GUILESS_MAIN(TestRFPlanning)
#include "tst_rfplanning.moc"
