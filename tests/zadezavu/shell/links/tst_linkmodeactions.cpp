// The link-mode dots' decisions: the side's link, the lock, the modes on
// offer for shared or unfed IEM links, the descriptions and tips.

#include "support/StoreTestData.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"
#include "support/TestStore.h"
#include "zadezavu/shell/links/LinkModeActions.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationWrites.h"

#include <QTest>

using namespace StoreTestData;

namespace {

/// Ear (1) and Ear 2 (2) share stereo IEM link 7 (mode 7) fed by input 4;
/// Vox (3) has MIC link 2 (mode 4) on RF 0; Solo (4) has IEM link 8 (mode
/// 7) fed by nothing; Bare (5) has no link and no serial.
void modeStation(StationRead& store)
{
    TestStore::ingest(store, "/api/audio/links", parsed(R"([{"audiolinkId":2,"rfChannelId":0,"modeId":4},
                                               {"audiolinkId":7,"rfChannelId":0,"modeId":7},
                                               {"audiolinkId":8,"rfChannelId":0,"modeId":7}])"));
    TestStore::ingest(store, "/api/audio/inputs",
                      parsed(R"([{"inputId":4,"iemAudiolinkId":7},{"inputId":5,"iemAudiolinkId":7}])"));
    TestStore::ingest(
        store, "/api/mts/paired/all",
        parsed(R"([{"mtUid":1,"serial":"A1","type":"SEK","name":"Ear","rfChannelId":0,"iemAudiolinkId":7},
                            {"mtUid":2,"serial":"A2","type":"SEK","name":"Ear 2","rfChannelId":0,"iemAudiolinkId":7.2},
                            {"mtUid":3,"serial":"A3","type":"SKM","name":"Vox","rfChannelId":0,"micAudiolinkId":2,
                             "iemAudiolinkId":-1},
                            {"mtUid":4,"serial":"A4","type":"SEK","name":"Solo","rfChannelId":1,"iemAudiolinkId":8},
                            {"mtUid":5,"type":"SEK","name":"Bare"}])"));
}

} // namespace

class TestLinkModeActions : public QObject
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

    void linksLocksAndOfferedModes()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        modeStation(store);
        const MobileDevice ear = *StationLookups::device(store, 1);
        QCOMPARE(LinkModeActions::linkId(*StationLookups::device(store, 3), false), std::optional<qint64>(2));
        QCOMPARE(LinkModeActions::linkId(*StationLookups::device(store, 3), true), std::nullopt);
        QCOMPARE(LinkModeActions::sharedIEMCount(store, ear), 1);
        QCOMPARE(LinkModeActions::sharedIEMCount(store, *StationLookups::device(store, 3)), 0);

        // Shared, or fed by no input: the channel count stays.
        for (const qint64 id : {1, 4}) {
            const QList<LinkMode> offered =
                LinkModeActions::modes(store, *StationLookups::device(store, id), true);
            QVERIFY(!offered.isEmpty());
            for (const LinkMode& mode : offered)
                QCOMPARE(mode.channels, 2);
        }
        QCOMPARE(LinkModeActions::modes(store, *StationLookups::device(store, 5), true),
                 LinkMode::iemModes());
        QCOMPARE(LinkModeActions::modes(store, *StationLookups::device(store, 3), false),
                 LinkMode::micModes());

        QCOMPARE(LinkModeActions::lockReason(store, *StationLookups::device(store, 5), false),
                 std::optional<QString>("The device has no serial number – a plan can’t be stored"));
        QCOMPARE(LinkModeActions::lockReason(store, *StationLookups::device(store, 3), true), std::nullopt);
    }

    void descriptions()
    {
        const LinkMode stereo = *LinkMode::byId(7);
        const QString expected = LinkModeActions::compactName(stereo) + " stereo · " +
                                 QString::asprintf("%.1f ms", stereo.latencyMs) + " · " + stereo.quality() +
                                 " · " + LinkMode::rangeName(stereo.range()) + " · ";
        QVERIFY(LinkModeActions::infoText(stereo, 0).startsWith(expected));
        QVERIFY(LinkModeActions::infoText(stereo, 0).endsWith(" RF1"));
        QVERIFY(!LinkModeActions::infoText(stereo, std::nullopt).contains(" RF"));
        QCOMPARE(LinkModeActions::compactName(stereo) + " st", stereo.shortName());
        QCOMPARE(LinkModeActions::freeSlotsText(0, 100), QStringLiteral("RF1: 100 / 128 free"));
        setTestLanguage("et");
        QCOMPARE(LinkModeActions::freeSlotsText(0, 100), QStringLiteral("RF1: vaba 100 / 128"));
        setTestLanguage("en");

        const LinkMode mono = *LinkMode::byId(4);
        QVERIFY(LinkModeActions::fits(mono, std::nullopt, true));
        QVERIFY(LinkModeActions::fits(mono, 0, false));
        QVERIFY(!LinkModeActions::fits(mono, mono.slots - 1, true));
        QCOMPARE(LinkModeActions::rowTip(mono, false, mono.slots - 1, true),
                 QString("Does not fit: the RF Channel has %1 time slots free, the mode needs %2")
                     .arg(mono.slots - 1)
                     .arg(mono.slots));
        QCOMPARE(LinkModeActions::rowTip(mono, true, 100, true),
                 mono.name + " (mono) · " + QString::number(mono.slots) + " of 128 time slots");
    }

    void dotTips()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        modeStation(store);
        QCOMPARE(
            LinkModeActions::dotTip(store, *StationLookups::device(store, 5), false),
            QStringLiteral("MIC Audio Link missing (no mode chosen)\nCan’t change: The device has no serial "
                           "number – a plan can’t be stored"));
        const QStringList ear =
            LinkModeActions::dotTip(store, *StationLookups::device(store, 1), true).split(u'\n');
        QCOMPARE(ear.size(), 3);
        QVERIFY(ear[0].startsWith("IEM Audio Link Mode: "));
        QCOMPARE(ear[1],
                 QStringLiteral("The link is shared with 1 more SEKs – a mode change affects them too"));
        QCOMPARE(ear[2], QStringLiteral("Click: choose another mode (changes the link immediately)"));
        QCOMPARE(
            LinkModeActions::dotTip(store, *StationLookups::device(store, 3), true),
            QStringLiteral("IEM Audio Link missing (no mode chosen)\nClick: choose a mode as a plan – it is "
                           "used when the link is created"));
    }
};

QTEST_MAIN(TestLinkModeActions)
#include "tst_linkmodeactions.moc"
