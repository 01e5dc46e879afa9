// The texts of a mobile devices table row: outputs and input boxes, the IEM
// part of a handheld, link quality values, identify and the level tips.

#include "platform/UserDefaults.h"
#include "support/OptionalMetaTypes.h"
#include "support/StoreTestData.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"
#include "support/TestStore.h"
#include "zadezavu/shell/devices/DeviceRowTexts.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationWrites.h"

#include <QTest>

using namespace StoreTestData;

namespace {

/// A MIC (1) on outputs 0 and 3, a stereo IEM (2) fed by input 4 from
/// MADI 1, an SEK without routing (3), an SKM (4) and an unknown type (5).
void rowStation(StationRead& store)
{
    TestStore::ingest(store, "/api/mts/paired/all",
                      parsed(R"([{"mtUid":1,"serial":"A1","type":"SEK","name":"Vox","micAudiolinkId":0,
                             "state":"Connected","micLqi":3,"identify":true},
                            {"mtUid":2,"serial":"A2","type":"SEK","name":"Ear","iemAudiolinkId":1,
                             "state":"Syncing","iemLqi":2,"micLqi":4},
                            {"mtUid":3,"serial":"A3","type":"SEK","name":"Off","iemAudiolinkId":-1,
                             "state":"Disconnected","micLqi":4,"identify":"yes"},
                            {"mtUid":4,"serial":"A4","type":"SKM","name":"Hand"},
                            {"mtUid":5,"serial":"A5","name":"Odd"}])"));
    TestStore::ingest(store, "/api/audio/links", parsed(R"([{"audiolinkId":0,"rfChannelId":0,"modeId":4},
                                               {"audiolinkId":1,"rfChannelId":0,"modeId":7}])"));
    TestStore::ingest(store, "/api/audio/outputs",
                      parsed(R"([{"outputId":0,"micAudiolinkId":0},{"outputId":1},
                                                 {"outputId":3,"micAudiolinkId":0}])"));
    TestStore::ingest(store, "/api/audio/inputs",
                      parsed(R"([{"inputId":4,"iemAudiolinkId":1,"inputSource":"Madi1"},{"inputId":5}])"));
}

} // namespace

class TestDeviceRowTexts : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestProfile> m_profile;

private Q_SLOTS:
    void init() { m_profile = std::make_unique<TestProfile>(); }
    void cleanup() { m_profile.reset(); }

    void rowTexts_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("outputs");
        QTest::addColumn<QString>("outputsTip");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("micLevelTip");
        QTest::addColumn<QString>("iemTip");
        QTest::addColumn<std::optional<QString>>("noIEM");
        QTest::newRow("MIC on outputs 0 and 3")
            << qint64(1) << "1,4"
            << "MIC goes to base station output 1,4"
            << "–"
            << "MIC audio level at base station output 1"
            << "No IEM level – no base station input is feeding the IEM" << std::optional<QString>();
        QTest::newRow("stereo IEM from MADI 1")
            << qint64(2) << "–"
            << "MIC is not routed to any base station output – route it in Audio I/O"
            << "IN 5"
            << "No MIC level – the MIC is not routed to any output"
            << "IN 5 / IN 6 · MADI 1 · LIVE stereo" << std::optional<QString>();
        QTest::newRow("SKM") << qint64(4) << "–"
                             << "MIC is not routed to any base station output – route it in Audio I/O"
                             << "–"
                             << "No MIC level – the MIC is not routed to any output"
                             << "No IEM level – no base station input is feeding the IEM"
                             << std::optional<QString>("SKM: no IEM");
        QTest::newRow("unknown type")
            << qint64(5) << "–"
            << "MIC is not routed to any base station output – route it in Audio I/O"
            << "–"
            << "No MIC level – the MIC is not routed to any output"
            << "No IEM level – no base station input is feeding the IEM" << std::optional<QString>("—");
    }
    void rowTexts()
    {
        QFETCH(qint64, id);
        QFETCH(QString, outputs);
        QFETCH(QString, outputsTip);
        QFETCH(QString, input);
        QFETCH(QString, micLevelTip);
        QFETCH(QString, iemTip);
        QFETCH(std::optional<QString>, noIEM);
        setTestLanguage("en");
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        rowStation(store);
        const MobileDevice device = *StationLookups::device(store, id);
        QCOMPARE(DeviceRowTexts::outputsText(store, device), outputs);
        QCOMPARE(DeviceRowTexts::outputsTip(store, device), outputsTip);
        QCOMPARE(DeviceRowTexts::inputText(store, device), input);
        QCOMPARE(DeviceRowTexts::micLevelTip(store, device), micLevelTip);
        QCOMPARE(DeviceRowTexts::iemMeter(store, device).tip, iemTip);
        QCOMPARE(DeviceRowTexts::noIEMText(device), noIEM);
    }

    void iemMeterReadsTheSourceAndStereoOfTheLink()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        rowStation(store);
        DeviceRowTexts::IEMMeter stereo = DeviceRowTexts::iemMeter(store, *StationLookups::device(store, 2));
        QVERIFY(stereo.stereo);
        QCOMPARE(stereo.input->id, 4);
        QCOMPARE(stereo.source, std::optional<QString>("Madi1"));

        // A mono mode on the same link: one meter; "AoIp" is named Dante.
        setTestLanguage("en");
        TestStore::ingest(store, "/api/audio/links/1",
                          parsed(R"({"audiolinkId":1,"rfChannelId":0,"modeId":4})"));
        TestStore::ingest(store, "/api/audio/inputs/4",
                          parsed(R"({"inputId":4,"iemAudiolinkId":1,"inputSource":"AoIp"})"));
        const DeviceRowTexts::IEMMeter mono =
            DeviceRowTexts::iemMeter(store, *StationLookups::device(store, 2));
        QVERIFY(!mono.stereo);
        QCOMPARE(mono.tip, QStringLiteral("IN 5 · Dante · LIVE mono"));
    }

    void linkQualityOnlyWhileReachableAndIdentifyOnlyForTrue()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        rowStation(store);
        QCOMPARE(DeviceRowTexts::micLqiValue(*StationLookups::device(store, 1)), std::optional<qint64>(3));
        QCOMPARE(DeviceRowTexts::iemLqiValue(*StationLookups::device(store, 1)),
                 std::optional<qint64>()); // no IEM link
        QCOMPARE(DeviceRowTexts::iemLqiValue(*StationLookups::device(store, 2)), std::optional<qint64>(2));
        QCOMPARE(DeviceRowTexts::micLqiValue(*StationLookups::device(store, 3)),
                 std::optional<qint64>()); // unreachable
        QVERIFY(DeviceRowTexts::identifying(*StationLookups::device(store, 1)));
        QVERIFY(!DeviceRowTexts::identifying(*StationLookups::device(store, 3)));
        QVERIFY(!DeviceRowTexts::identifying(*StationLookups::device(store, 4)));
    }

    void estonianTexts()
    {
        setTestLanguage("et");
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        rowStation(store);
        QCOMPARE(DeviceRowTexts::noIEMText(*StationLookups::device(store, 4)),
                 std::optional<QString>("SKM: IEM puudub"));
        QCOMPARE(DeviceRowTexts::outputsTip(store, *StationLookups::device(store, 1)),
                 QStringLiteral("MIC läheb baasjaama väljundisse 1,4"));
        QCOMPARE(DeviceRowTexts::iemLevelTip(store, *StationLookups::device(store, 2)),
                 QStringLiteral("IEM heli tase baasjaama sisendis 5"));
    }
};

QTEST_GUILESS_MAIN(TestDeviceRowTexts)
#include "tst_devicerowtexts.moc"
