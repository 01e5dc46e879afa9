// The expanded detail of a device row: the RSSI and dB scales as tables,
// and the panel of an SEK and an SKM over an offline station with records
// put into the mirror (stale RSSI, main antenna, links, tooltips off), and
// its sizes after a live scale change.

#include "devices/MeterStore.h"
#include "foundation/kit/MeterScale.h"
#include "foundation/settings/AppSettings.h"
#include "platform/SharedInstance.h"
#include "support/LiveSwitch.h"
#include "support/OfflineStoreKit.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestLanguage.h"
#include "support/TestStore.h"
#include "ui/kit/meters/LevelMeters.h"
#include "ui/kit/meters/VMeter.h"
#include "ui/zadezavu/devices/DeviceRowControls.h"
#include "ui/zadezavu/devices/ExpandedDeviceDetail.h"
#include "ui/zadezavu/settings/DeviceIEMSettingsBlock.h"
#include "ui/zadezavu/settings/IEMMeterColumn.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationMeters.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWrites.h"

#include <QLabel>
#include <QTest>

namespace {

// Merges the patch over the record the store already holds, so a field the patch does not name
// keeps its value and one it does name is overwritten. Lookup and parse results are dereferenced
// unchecked: the device must be in the store, and the patch must be a JSON object.
void detailPatch(StationRead& store, qint64 id, const char* patch)
{
    JSONValue::Object record = *StationLookups::device(store, id)->json.objectValue();
    const JSONValue::Object members = *JSONValue::parse(QByteArray(patch))->objectValue();
    for (auto it = members.cbegin(); it != members.cend(); ++it)
        record.insert(it.key(), it.value());
    TestStore::ingest(store, QStringLiteral("/api/mts/paired/all/%1").arg(id), JSONValue(record));
}

} // namespace

class TestExpandedDeviceDetail : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        // Shared settings outlive a test function, and one test here turns tooltips off, so they
        // are reset before each one.
        SharedInstance<AppSettings>::reset();
        // The texts below are compared literally in English.
        setTestLanguage("en");
    }
    void cleanup() { m_env.reset(); }

    // The y counts down from the top of a 170 high track: 0 is full, 170 is empty. The rows fit a
    // straight line from -30 to -90 dBm, held at both ends: -60 gives 170 * 30 / 60 = 85, while
    // -20 and -95 stay on the track.
    void rssiScale_data()
    {
        QTest::addColumn<double>("dbm");
        QTest::addColumn<double>("y");
        QTest::newRow("-20 fills the track") << -20.0 << 0.0;
        QTest::newRow("-30 fills the track") << -30.0 << 0.0;
        QTest::newRow("-60 half") << -60.0 << 85.0;
        QTest::newRow("-90 empty") << -90.0 << 170.0;
        QTest::newRow("-95 empty") << -95.0 << 170.0;
    }
    void rssiScale()
    {
        QFETCH(double, dbm);
        QFETCH(double, y);
        QCOMPARE(RSSIMeter::levelY(dbm, 170), y);
    }

    // A label stays 4 away from either end of the scale, so it is not cut off: 0 dB gives 4
    // instead of 0, and -90 on a height of 20 gives 20 - 4 = 16. Marks in between are not shifted.
    void dbScaleLabels_data()
    {
        QTest::addColumn<double>("mark");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("y");
        QTest::addColumn<QString>("label");
        QTest::newRow("0 dB 4 below the top") << 0.0 << 170.0 << 4.0 << "0";
        QTest::newRow("-90 inside a short scale") << -90.0 << 20.0 << 16.0 << "-90";
        // The expected value calls MeterScale::position itself, so this row checks the turn to a y
        // from the top and the factor of the height, not the curve.
        QTest::newRow("-12") << -12.0 << 100.0 << 100 * (1 - MeterScale::position(-12)) << "-12";
        QTest::newRow("a fraction") << -1.5 << 100.0 << 100 * (1 - MeterScale::position(-1.5)) << "-1.5";
    }
    void dbScaleLabels()
    {
        QFETCH(double, mark);
        QFETCH(double, height);
        QFETCH(double, y);
        QFETCH(QString, label);
        QCOMPARE(DBScale::labelY(mark, height), y);
        QCOMPARE(DBScale::label(mark), label);
    }

    void panelsOfABodypackAndAHandheld()
    {
        // Declared before the panels, which hold a pointer into its store, and so destroyed after
        // them.
        OfflineStoreKit kit;
        const qint64 ear = kit.addDevice("SEK", "Ear");
        const qint64 vox = kit.addDevice("SKM", "Vox");
        // Reachable, no IEM link: MIC bars lit, IEM bars not.
        detailPatch(kit.store, ear, R"({"state":"Connected","rssi":-60,"micLqi":3,"iemLqi":4,
                                        "dominantAntenna":"a"})");
        // Unreachable with a stale RSSI: no bar, the last antenna stays.
        detailPatch(kit.store, vox, R"({"state":"Disconnected","rssi":-40,"dominantAntenna":"b"})");

        ExpandedDeviceDetail sek(&TestStore::writes(kit.store));
        sek.setDevice(*StationLookups::device(kit.store, ear));
        QCOMPARE(sek.rssiMeter()->rssi(), std::optional<qint64>(-60));
        QCOMPARE(sek.rssiMeter()->badge()->text(), QStringLiteral("A"));
        QCOMPARE(sek.rssiMeter()->badge()->toolTip(),
                 QStringLiteral("Main antenna A – the device is currently received best on this antenna"));
        QCOMPARE(sek.micLqi()->value(), std::optional<qint64>(3));
        QCOMPARE(sek.iemLqi()->value(), std::optional<qint64>());
        QCOMPARE(sek.shownDividers(), 3);
        // The panel is never shown, so isVisible() would be false for every child. isHidden()
        // tells whether the part itself was hidden.
        QVERIFY(!sek.iemMeters()->isHidden());
        QVERIFY(sek.removeButton());
        QVERIFY(!sek.micMeter()->meter()->level()); // the MIC link reaches no output

        ExpandedDeviceDetail skm(&TestStore::writes(kit.store));
        skm.setDevice(*StationLookups::device(kit.store, vox));
        // The record still says -40, but the device is disconnected, so the meter gets no value at
        // all rather than a low one.
        QCOMPARE(skm.rssiMeter()->rssi(), std::optional<qint64>());
        QCOMPARE(skm.rssiMeter()->badge()->text(), QStringLiteral("B"));
        // Two fewer than for the SEK, as the IEM meters and the IEM block are hidden here.
        QCOMPARE(skm.shownDividers(), 1);
        QVERIFY(skm.iemMeters()->isHidden());
        QVERIFY(skm.iemBlock()->isHidden());
        // Without a reading the meter still explains itself.
        QVERIFY(!skm.rssiMeter()->toolTip().isEmpty());

        AppSettings::shared().setTooltips(false);
        // The same device is set again so that the panel takes up the changed setting; whether it
        // would do so by itself is not tested.
        skm.setDevice(*StationLookups::device(kit.store, vox));
        QVERIFY(skm.rssiMeter()->toolTip().isEmpty());
        QVERIFY(skm.rssiMeter()->badge()->toolTip().isEmpty());
        QVERIFY(skm.micLqi()->toolTip().isEmpty());
    }

    // The panel made at 100 % and switched live to 150 %, against one made at
    // 150 %; and every margin and spacing 1.5 times its size at 100 %.
    void followsTheScale_data()
    {
        QTest::addColumn<QString>("type");
        QTest::newRow("bodypack") << "SEK";
        QTest::newRow("handheld") << "SKM";
    }
    void followsTheScale()
    {
        QFETCH(QString, type);
        OfflineStoreKit kit;
        const qint64 id = kit.addDevice(type, "Ear");
        detailPatch(kit.store, id, R"({"state":"Connected","rssi":-60,"micLqi":3,"dominantAntenna":"a"})");
        // Each call builds a separate panel, as the comparison needs more than one. The parent
        // passed in is not used, so the panel is returned without an owner. The store is captured
        // by reference and must outlive the panels.
        const auto make = [&kit, id](QWidget&) -> QWidget* {
            auto* detail = new ExpandedDeviceDetail(&TestStore::writes(kit.store));
            detail->setDevice(*StationLookups::device(kit.store, id));
            return detail;
        };
        LIVE_SWITCH_COMPARE_PLACES(LiveSwitch::besideFresh(make, QSize(1400, 500), 50, false));
        const QStringList unscaled = LiveSwitch::unscaledLayouts(make, QSize(1400, 500));
        // The layouts that did not scale are joined into the failure message.
        QVERIFY2(unscaled.isEmpty(), qPrintable(unscaled.join(u'\n')));
    }

    // One MIC link feeds two outputs, and the meter has to pick one. Output 5 is written before
    // output 2, yet 2 comes first in the list, so the choice does not follow the order of writing.
    void theMicMeterReadsTheFirstOutput()
    {
        OfflineStoreKit kit;
        const qint64 vox = kit.addDevice("SKM", "Vox");
        const qint64 mic = kit.addLink(4, 0);
        kit.put("/api/mts/paired/all/" + QString::number(vox), "micAudiolinkId", mic);
        kit.put("/api/audio/outputs/5", "micAudiolinkId", mic);
        kit.put("/api/audio/outputs/2", "micAudiolinkId", mic);
        const QList<AudioPort> outputs =
            StationLookups::outputs(kit.store, *StationLookups::device(kit.store, vox));
        QCOMPARE(outputs.size(), 2);
        ExpandedDeviceDetail detail(&TestStore::writes(kit.store));
        detail.setDevice(*StationLookups::device(kit.store, vox));
        // Routed, but no levels have come in yet: the meter is empty and has a tooltip.
        QVERIFY(!detail.micMeter()->meter()->level());
        QVERIFY(!detail.micMeter()->toolTip().isEmpty());
        // The arrays are indexed by output id from 0: output 2 reads peak -6 and rms -9, output 5
        // would read -20 and -24. The -1 and -2 in the other places would expose an index that is
        // off by one.
        TestStore::meters(kit.store).ingest(
            *JSONValue::parse(QByteArray(R"({"danteOut":{"peak":[-1,-1,-6,-1,-1,-20],
                                                                   "rms":[-2,-2,-9,-2,-2,-24]}})")),
            &kit.store);
        // The panel is asked to fetch the levels after they are ingested; the test does not rely
        // on a timer.
        detail.updateLevels();
        QCOMPARE(outputs.first().id, 2);
        QCOMPARE(detail.micMeter()->meter()->level(), std::optional<MeterLevel>(MeterLevel{-6, -9}));
    }
};

QTEST_MAIN(TestExpandedDeviceDetail)
#include "tst_expandeddevicedetail.moc"
