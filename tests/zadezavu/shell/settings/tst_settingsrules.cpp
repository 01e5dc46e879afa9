// The rules of the MIC and IEM settings blocks over a station put into the
// mirror: rows per device type, the other keys, the Command state, the
// interface of the inputs, the Audio Channel entries and the mode a chosen
// channel gets.

#include "support/StoreTestData.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"
#include "support/TestStore.h"
#include "zadezavu/shell/settings/IEMSettingsRules.h"
#include "zadezavu/shell/settings/MicSettingsRules.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationWrites.h"

#include <QTest>

using namespace StoreTestData;

Q_DECLARE_METATYPE(JSONValue)

namespace {

/// Ear (1) on stereo link 3 (mode 8) over inputs 2 and 3 (ids); Pal (2) on
/// mono link 2 (mode 3) over input 4 (id 4); input 5 (id 4) feeds link 2,
/// which nobody but Pal hears; input 7 (id 6) feeds link 5, heard by nobody.
void routedStation(StationRead& store)
{
    TestStore::ingest(store, "/api/audio/links", parsed(R"([{"audiolinkId":2,"rfChannelId":0,"modeId":3},
                                               {"audiolinkId":3,"rfChannelId":0,"modeId":8},
                                               {"audiolinkId":5,"rfChannelId":0,"modeId":4}])"));
    TestStore::ingest(store, "/api/audio/inputs", parsed(R"([{"inputId":0},{"inputId":1},
                            {"inputId":2,"iemAudiolinkId":3,"inputSource":"AoIp"},
                            {"inputId":3,"iemAudiolinkId":3,"inputSource":"Madi1"},
                            {"inputId":4,"iemAudiolinkId":2,"inputSource":"Madi1"},
                            {"inputId":5},{"inputId":6,"iemAudiolinkId":5},{"inputId":7}])"));
    TestStore::ingest(store, "/api/mts/paired/all",
                      parsed(R"([{"mtUid":1,"serial":"A1","type":"SEK","name":"Ear","iemAudiolinkId":3,
                             "headphoneVolume":-6,"headphoneEq":2,"micExtra":1,"micAudiolinkQuality":4,
                             "commandLight":true,"micPreampGain":3},
                            {"mtUid":2,"serial":"A2","type":"SEK","name":"","iemAudiolinkId":2},
                            {"mtUid":3,"serial":"A3","type":"SKM","name":"Vox"}])"));
}

} // namespace

class TestSettingsRules : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestProfile> m_profile;

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        setTestLanguage("en");
    }
    void cleanup() { m_profile.reset(); }

    void micRowsAndKeys()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        routedStation(store);
        const MobileDevice ear = *StationLookups::device(store, 1);
        const MobileDevice vox = *StationLookups::device(store, 3);
        QVERIFY(MicSettingsRules::showsMicLine(ear));
        QVERIFY(!MicSettingsRules::showsMicLine(vox));
        QVERIFY(!MicSettingsRules::showsCable(ear)); // not reported
        QCOMPARE(MicSettingsRules::lowCutChoices(vox).first().value, JSONValue(60));
        QCOMPARE(MicSettingsRules::lowCutChoices(ear).first().value, JSONValue(20));
        QCOMPARE(MicSettingsRules::otherKeys(ear), (QStringList{"commandLight", "micExtra"}));
        QVERIFY(MicSettingsRules::otherKeys(vox).isEmpty());
        QCOMPARE(IEMSettingsRules::otherKeys(ear), QStringList{"headphoneEq"});
    }

    void commandState_data()
    {
        QTest::addColumn<JSONValue>("state");
        QTest::addColumn<bool>("pressed");
        QTest::newRow("ACTIVE") << JSONValue("ACTIVE") << true;
        QTest::newRow("true") << JSONValue(true) << true;
        QTest::newRow("1 as text") << JSONValue("1") << true;
        QTest::newRow("false") << JSONValue(false) << false;
        QTest::newRow("idle") << JSONValue("idle") << false;
        QTest::newRow("a number") << JSONValue(1) << false;
    }
    void commandState()
    {
        QFETCH(JSONValue, state);
        QFETCH(bool, pressed);
        QCOMPARE(MicSettingsRules::commandPressed(state), pressed);
        QCOMPARE(MicSettingsRules::commandBadge(pressed),
                 pressed ? QStringLiteral("pressed") : QStringLiteral("released"));
    }

    void detectedInput()
    {
        MobileDevice sek;
        sek.json = parsed(R"({"type":"SEK","micLineSelection":"Auto","micLineSelectionAutoValue":"Line"})");
        QCOMPARE(MicSettingsRules::detectedText(sek), std::optional<QString>("detected: Line"));
        sek.json = parsed(R"({"type":"SEK","micLineSelection":"Mic","micLineSelectionAutoValue":"Line"})");
        QCOMPARE(MicSettingsRules::detectedText(sek), std::nullopt);
    }

    void interfaceOfTheInputs()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        routedStation(store);
        const QList<AudioPort> ear = StationLookups::iemInputs(store, *StationLookups::device(store, 1));
        QCOMPARE(ear.size(), 2);
        QCOMPARE(IEMSettingsRules::interfaceLabel(ear), QStringLiteral("—"));
        QCOMPARE(IEMSettingsRules::commonSource(ear), std::nullopt);
        QCOMPARE(IEMSettingsRules::interfaceLabel(
                     StationLookups::iemInputs(store, *StationLookups::device(store, 2))),
                 QStringLiteral("MADI 1"));
        QCOMPARE(IEMSettingsRules::interfaceLabel({}), QStringLiteral("–"));
        QCOMPARE(IEMSettingsRules::interfaceTip({}, QStringLiteral("View only")),
                 QStringLiteral("Unavailable – choose an Audio Channel first"));
        QCOMPARE(IEMSettingsRules::interfaceTip(ear, std::nullopt),
                 QStringLiteral("Interface: — – applies to input(s) 3, 4"));
        QCOMPARE(IEMSettingsRules::channelText(ear), QStringLiteral("3 + 4"));
        QVERIFY(IEMSettingsRules::channelTip("3 + 4", true)
                    .startsWith(QStringLiteral("Audio Channel: 3 + 4 (stereo)")));
    }

    void audioChannelEntries()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        routedStation(store);
        const MobileDevice ear = *StationLookups::device(store, 1);
        const MobileDevice vox = *StationLookups::device(store, 3);
        const QList<IEMSettingsRules::ChannelChoice> mono =
            IEMSettingsRules::channelChoices(store, vox, false);
        QCOMPARE(mono.size(), 8);
        QCOMPARE(mono[4].title, QStringLiteral("5 – join: Link #2: SEK A2"));
        QCOMPARE(mono[6].title, QStringLiteral("7 – join: Link #5: no device"));
        QVERIFY(mono[6].enabled);
        QCOMPARE(mono[0].title, QStringLiteral("1"));

        const QList<IEMSettingsRules::ChannelChoice> pairs =
            IEMSettingsRules::channelChoices(store, ear, true);
        QCOMPARE(pairs.size(), 4);
        QCOMPARE(pairs[0], (IEMSettingsRules::ChannelChoice{0, "1 + 2", true}));
        QCOMPARE(pairs[1], (IEMSettingsRules::ChannelChoice{2, "3 + 4", true})); // its own link
        QCOMPARE(pairs[2].title, QStringLiteral("5 + 6 – occupied (Link #2: SEK A2)"));
        QVERIFY(!pairs[2].enabled);
        // A device without a link takes only two free inputs.
        QVERIFY(!IEMSettingsRules::channelChoices(store, vox, true)[1].enabled);
    }

    void modeOfAChosenChannel()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        routedStation(store);
        const std::optional<LinkMode> none;
        // Joining link 2 keeps its mode 3, whatever the device's own.
        QCOMPARE(IEMSettingsRules::chosenMode(store, 4, false, LinkMode::byId(4), none), 3);
        QCOMPARE(IEMSettingsRules::chosenMode(store, 0, false, none, none), 4);
        QCOMPARE(IEMSettingsRules::chosenMode(store, 0, true, none, none), 7);
        QCOMPARE(IEMSettingsRules::chosenMode(store, 0, true, none, LinkMode::byId(9)), 9);
        QVERIFY(IEMSettingsRules::stereo(none, LinkMode::byId(8)));
        QVERIFY(!IEMSettingsRules::stereo(LinkMode::byId(4), LinkMode::byId(8)));
    }
};

QTEST_MAIN(TestSettingsRules)
#include "tst_settingsrules.moc"
