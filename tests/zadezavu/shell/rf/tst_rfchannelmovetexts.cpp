// The RF channel buttons' rules: which channel can take a device and why
// not, the confirmation text of a move with links and the buttons' tips.

#include "support/StoreTestData.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"
#include "support/TestStore.h"
#include "zadezavu/rules/RFChannelMove.h"
#include "zadezavu/shell/rf/RFChannelMoveTexts.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationWrites.h"

#include <QTest>

using namespace StoreTestData;

namespace {

/// Ear (1) on RF 0 with IEM link 5 that Ear 2 (2) shares, Vox (3) on RF 0
/// without links; RF 1 as given.
void moveStation(StationRead& store, const char* rf1State)
{
    TestStore::ingest(
        store, "/api/rf/channels",
        parsed(QStringLiteral(R"([{"rfChannelId":0,"rfState":"RfActive"},{"rfChannelId":1,"rfState":"%1"}])")
                   .arg(QLatin1String(rf1State))
                   .toUtf8()));
    TestStore::ingest(store, "/api/audio/links", parsed(R"([{"audiolinkId":5,"rfChannelId":0,"modeId":7}])"));
    TestStore::ingest(
        store, "/api/mts/paired/all",
        parsed(R"([{"mtUid":1,"serial":"A1","type":"SEK","name":"Ear","rfChannelId":0,"iemAudiolinkId":5},
                            {"mtUid":2,"serial":"A2","type":"SEK","name":"","rfChannelId":0,"iemAudiolinkId":"5"},
                            {"mtUid":3,"serial":"A3","type":"SKM","name":"Vox","rfChannelId":0}])"));
}

} // namespace

class TestRFChannelMoveTexts : public QObject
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

    void targetStates()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        moveStation(store, "RfOff");
        const MobileDevice ear = *StationLookups::device(store, 1);
        const MobileDevice vox = *StationLookups::device(store, 3);
        QCOMPARE(RFChannelMoveTexts::targetState(store, ear, 0), RFChannelMoveTexts::TargetState{});
        QCOMPARE(RFChannelMoveTexts::targetState(store, vox, 1).reason,
                 std::optional<QString>("RF Channel 2 is switched off (RfOff)."));
        QVERIFY(!RFChannelMoveTexts::targetState(store, vox, 1).locked);

        moveStation(store, "RfActive");
        const RFChannelMoveTexts::TargetState shared =
            RFChannelMoveTexts::targetState(store, *StationLookups::device(store, 1), 1);
        QCOMPARE(shared.reason,
                 std::optional<QString>("The IEM link is shared (SEK A2) – an input can only be on "
                                        "one RF Channel. Move them together or remove the IEM first."));
        QVERIFY(shared.locked);
        QCOMPARE(RFChannelMoveTexts::targetState(store, *StationLookups::device(store, 3), 1),
                 RFChannelMoveTexts::TargetState{});
        QCOMPARE(RFChannelMoveTexts::tipText(store, *StationLookups::device(store, 3), 1, false, false, {}),
                 "Click: move Vox to RF Channel 2 right away (no Audio Links).");
        QCOMPARE(RFChannelMoveTexts::tipText(store, *StationLookups::device(store, 3), 0, true, false, {}),
                 "Vox is on RF Channel 1.");
        QCOMPARE(RFChannelMoveTexts::tipText(store, *StationLookups::device(store, 3), 1, false, true, {}),
                 "Moving…");
        QCOMPARE(
            RFChannelMoveTexts::tipText(store, *StationLookups::device(store, 1), 1, false, false, shared),
            "Unavailable – " + *shared.reason);

        // An RF channel the station does not report.
        TestStore::ingest(store, "/api/rf/channels", parsed(R"([{"rfChannelId":0,"rfState":"RfActive"}])"));
        QCOMPARE(RFChannelMoveTexts::targetState(store, *StationLookups::device(store, 3), 1).reason,
                 std::optional<QString>("RF Channel 2 does not exist."));
    }

    void moveTexts()
    {
        RFChannelMovePlan plan;
        plan.micModeId = 4;
        plan.outputIds = {0, 2};
        plan.iemModeId = 7;
        plan.inputIds = {5, 4};
        QCOMPARE(RFChannelMoveTexts::moveText(plan, 1),
                 "Moves to RF2: MIC (output 1, 3) and IEM (IN 5–6, stereo)");
        plan.outputIds.clear();
        plan.inputIds = {3};
        plan.iemModeId = 6;
        const bool stereo = LinkMode::byId(6) && LinkMode::byId(6)->channels == 2;
        QCOMPARE(RFChannelMoveTexts::moveText(plan, 0),
                 QString("Moves to RF1: MIC and IEM (IN 4, ") + (stereo ? "stereo" : "mono") + ")");
        setTestLanguage("et");
        plan.micModeId.reset();
        plan.inputIds.clear();
        QCOMPARE(RFChannelMoveTexts::moveText(plan, 1),
                 QString("Liigutab RF2-le: IEM (") + (stereo ? "stereo" : "mono") + ")");
        QCOMPARE(RFChannelMoveTexts::movedToast("Ear", 1), "Ear teisaldatud RF Channel 2-le");
        QVERIFY(RFChannelMoveTexts::movesAlone(RFChannelMovePlan{}));
    }
};

QTEST_MAIN(TestRFChannelMoveTexts)
#include "tst_rfchannelmovetexts.moc"
