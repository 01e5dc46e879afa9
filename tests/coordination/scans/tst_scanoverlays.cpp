// What the scan page lays over its sweep, as pure functions: the licence
// zones, the other stations' bands with their colours and the hidden set,
// the conflicts between stations and their warning line, the families'
// carriers and the extra traces of the library and the device scans.

#include "coordination/scans/ScanLibrary.h"
#include "coordination/scans/ScanOverlays.h"
#include "foundation/families/OtherSystemKind.h"
#include "platform/SharedInstance.h"
#include "support/ListStationTabs.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"
#include "zadezavu/records/ResourcePaths.h"

#include <QColor>
#include <QTest>
#include <QUuid>
#include <memory>

namespace {

RFStationBand overlayBand(const QString& station, qint64 channel, double centre, double width = 8)
{
    RFStationBand b;
    b.stationKey = QStringLiteral("name:") + station;
    b.stationName = station;
    b.channelId = channel;
    b.centerMHz = centre;
    b.bandwidthMHz = width;
    return b;
}

QList<ScanPoint> overlayPoints(qint64 fromKHz)
{
    return {{fromKHz, -80}, {fromKHz + 25, -70}};
}

} // namespace

class TestScanOverlays : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        setTestLanguage("en");
    }
    void cleanup()
    {
        SharedInstance<ScanLibrary>::reset();
        m_profile.reset();
    }

    void licenceZones()
    {
        const JSONValue restrictions = *JSONValue::parse(QByteArray(
            R"({"allowedFreq":[{"start":470000,"end":"608000"},)"
            R"({"start":614000,"end":1000000},)"
            R"({"start":"x","end":700000},)"
            R"(5,)"
            R"({"start":614000,"end":703000,"bandwidthLimit":"8000","powerLimit":{"value":50,"unit":"mW"}},)"
            R"({"start":700000,"end":690000,"powerLimit":{"unit":3}}]})"));
        const QList<LicenseZone> zones = ScanOverlays::zones(restrictions);
        QCOMPARE(zones.size(), 3);
        QCOMPARE(zones[0], (LicenseZone{470, 608, 0, QStringLiteral("? ")}));
        QCOMPARE(zones[1], (LicenseZone{614, 703, 8, QStringLiteral("50 mW")}));
        QCOMPARE(zones[2],
                 (LicenseZone{700, 690, 0, QStringLiteral("? ")})); // the station's order, unchecked
        QVERIFY(ScanOverlays::zones(std::nullopt).isEmpty());
        QVERIFY(ScanOverlays::zones(JSONValue::object({{"allowedFreq", "none"}})).isEmpty());
    }

    void keySetsAreSortedLines()
    {
        QCOMPARE(ScanOverlays::keySet(QStringLiteral("b\n\na\n")), (QSet<QString>{"a", "b"}));
        QCOMPARE(ScanOverlays::keySet(QString()), QSet<QString>{});
        QCOMPARE(ScanOverlays::keyText({"host:b", "host:a"}), QStringLiteral("host:a\nhost:b"));
        QCOMPARE(ScanOverlays::keyText({}), QString());
    }

    void conflicts_data()
    {
        QTest::addColumn<double>("otherMHz");
        QTest::addColumn<int>("zones");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::addColumn<bool>("overlap");
        QTest::addColumn<QString>("title");
        QTest::newRow("8.5 MHz apart") << 558.5 << 0 << 0.0 << 0.0 << false << QString();
        QTest::newRow("8.4 MHz apart")
            << 558.4 << 1 << 554.0 << 554.4 << false << "Too close to another base station (1)";
        QTest::newRow("overlapping") << 552.0 << 1 << 548.0 << 554.0 << true
                                     << "Overlaps another base station (1)";
        QTest::newRow("below") << 541.6 << 1 << 545.6 << 546.0 << false
                               << "Too close to another base station (1)";
    }
    void conflicts()
    {
        QFETCH(double, otherMHz);
        QFETCH(int, zones);
        QFETCH(double, low);
        QFETCH(double, high);
        QFETCH(bool, overlap);
        QFETCH(QString, title);
        const QList<ScanOverlayBand> others{{overlayBand("Stage B", 1, otherMHz), QColor(Qt::red), 0}};
        const QList<ScanConflictZone> found =
            ScanOverlays::conflictZones({overlayBand("Stage A", 0, 550)}, others);
        QCOMPARE(found.size(), zones);
        QCOMPARE(ScanOverlays::conflictTitle(found), title);
        if (zones == 0)
            return;
        QVERIFY(qAbs(found[0].lowMHz - low) < 1e-9);
        QVERIFY(qAbs(found[0].highMHz - high) < 1e-9);
        QCOMPARE(found[0].overlap, overlap);
        QCOMPARE(found[0].id, "name:Stage A#0|name:Stage B#1");
        QCOMPARE(found[0].label, "RF1 ↔ Stage B RF2");
    }

    void conflictTextsAndPairs()
    {
        const QList<ScanOverlayBand> others{
            {overlayBand("Stage B", 1, 552), QColor(Qt::red), 0},
            {overlayBand("Stage C", 0, 560.3), QColor(Qt::blue), 1},
        };
        // Two channels of the own station never conflict with each other.
        const QList<ScanConflictZone> found = ScanOverlays::conflictZones(
            {overlayBand("Stage A", 0, 550), overlayBand("Stage A", 1, 551)}, others);
        QStringList ids;
        for (const ScanConflictZone& z : found)
            ids << z.id;
        // By pair: own RF1 with B, own RF2 with B, then B with C (0.3 MHz gap).
        QCOMPARE(ids, (QStringList{"name:Stage A#0|name:Stage B#1", "name:Stage A#1|name:Stage B#1",
                                   "name:Stage B#1|name:Stage C#0"}));
        QCOMPARE(found[0].text, "Stage A · RF1 · 550 MHz ↔ Overlaps: Stage B · RF2 · 552 MHz (by 6.0 MHz)");
        QCOMPARE(ScanOverlays::conflictTitle(found), "Overlaps another base station (3)");
        QCOMPARE(ScanOverlays::conflictTip(found).section('\n', 0, 0),
                 "Red areas on the chart: RF Channels overlap or are less than 0.5 MHz apart:");
        QCOMPARE(ScanOverlays::conflictTip(found).count('\n'), 3);
        setTestLanguage("et");
        QCOMPARE(ScanOverlays::conflictTip({}),
                 "Punased alad graafikul: RF-kanalid kattuvad või nende vahe on alla 0,5 MHz:");
        QCOMPARE(ScanOverlays::conflictTitle(found.mid(2)), "Liiga lähedal teisele baasjaamale (1)");
    }

    void hiddenStationsKeepTheOthersColours()
    {
        QList<ReadTab> others;
        for (int i = 0; i < 7; ++i)
            others.append(StationFaces::reading(
                ListStationTabs::named(QStringLiteral("S%1").arg(i), {500.0 + 20 * i})));
        const auto& palette = ScanOverlayBand::palette();
        QList<ScanOverlayBand> bands = ScanOverlays::overlayBands(others, {});
        QCOMPARE(bands.size(), 7);
        QCOMPARE(bands[6].color, palette[0]); // the seventh repeats the first
        QCOMPARE(bands[6].row, 6);

        bands = ScanOverlays::overlayBands(others, {QStringLiteral("name:S1")});
        QCOMPARE(bands.size(), 6);
        QCOMPARE(bands[1].band.stationName, "S2");
        QCOMPARE(bands[1].color, palette[2]);
        QCOMPARE(bands[1].row, 2);
        // Its conflicts go with it: S0 and S1 would overlap.
        others[1] = StationFaces::reading(ListStationTabs::named(QStringLiteral("S1"), {502.0}));
        QCOMPARE(ScanOverlays::conflictZones({}, ScanOverlays::overlayBands(others, {})).size(), 1);
        QVERIFY(ScanOverlays::conflictZones({}, ScanOverlays::overlayBands(others, {"name:S1"})).isEmpty());
    }

    void carriersOnlyForALiveStation()
    {
        const QList<ScanOverlays::FamilyCarriers> families{
            {"psm1000.", "PSM1000", QColor(Qt::green), {{"t1", OtherSystemKind::psm1000, "IEM 1", 603100}}},
            {"ewdx.", "EW-DX", QColor(Qt::blue), {}},
            {"ulxd.", "ULX-D", QColor(Qt::cyan), {{"r2", OtherSystemKind::ulxd, "Vox", 550000}}},
        };
        const QList<ScanCarrierMarker> markers = ScanOverlays::carrierMarkers(false, families);
        QCOMPARE(markers.size(), 2);
        QCOMPARE(markers[0], (ScanCarrierMarker{"psm1000.t1", "PSM1000", "IEM 1", 603.1, QColor(Qt::green)}));
        QCOMPARE(markers[1].id, "ulxd.r2");
        QVERIFY(ScanOverlays::carrierMarkers(true, families).isEmpty());
    }

    void tracesOfTheLibraryThenTheDeviceScans()
    {
        ScanLibrary& lib = ScanLibrary::shared();
        const auto first = lib.add("First", "tinySA", overlayPoints(500000));
        const auto second = lib.add("Second", "tinySA", overlayPoints(510000));
        const auto third = lib.add("Third", "tinySA", overlayPoints(520000));
        QVERIFY(first && second && third);
        lib.setVisible(first->id, false);
        lib.setVisible(third->id, false);
        const QList<DeviceScanResult> devices{{"b", "EM B", {}, overlayPoints(600000)},
                                              {"a", "EM A", {}, overlayPoints(610000)}};

        const QList<ScanTrace> traces = ScanOverlays::visibleTraces(lib, devices, {"b"}, false);
        QCOMPARE(traces.size(), 2);
        QCOMPARE(traces[0].id, QStringLiteral("lib:") + second->id.toString(QUuid::WithoutBraces));
        QCOMPARE(traces[0].name, "Second");
        QCOMPARE(traces[0].color, lib.color(second->id));
        QCOMPARE(traces[1].id, "d6k:b");
        QCOMPARE(traces[1].name, "D6000 EM B");
        QCOMPARE(traces[1].color, ScanLibrary::palette()[3]); // after all three library scans
        QCOMPARE(traces[1].points, overlayPoints(600000));
        // An offline station shows the library's scans alone.
        QCOMPARE(ScanOverlays::visibleTraces(lib, devices, {"a", "b"}, true), traces.mid(0, 1));
    }
};

QTEST_MAIN(TestScanOverlays)
#include "tst_scanoverlays.moc"
