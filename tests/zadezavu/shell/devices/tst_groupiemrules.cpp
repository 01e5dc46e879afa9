// What the group's IEM settings popover shows and writes without its
// widgets: value and preset texts, the arrows' steps, the tips, the members
// still on the station and which members "Balanced mono" leaves out.

#include "foundation/kit/KeyNames.h"
#include "support/StoreTestData.h"
#include "support/TestLanguage.h"
#include "support/TestStore.h"
#include "zadezavu/shell/devices/GroupIEMRules.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWrites.h"

#include <QTest>

using namespace StoreTestData;

namespace {

/// Link 1 is stereo (mode 7), link 2 mono (mode 4).
void iemRulesStation(StationRead& store, const QByteArray& devices)
{
    TestStore::ingest(store, "/api/audio/links", parsed(R"([{"audiolinkId":1,"rfChannelId":0,"modeId":7},
                                                {"audiolinkId":2,"rfChannelId":0,"modeId":4}])"));
    TestStore::ingest(store, "/api/mts/paired/all", parsed(devices));
}

} // namespace

class TestGroupIEMRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { setTestLanguage("en"); }

    void valueAndPresetTexts_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("preset");
        QTest::newRow("balance centre") << "headphoneBalance" << 0.0 << "C"
                                        << "Center";
        QTest::newRow("balance left") << "headphoneBalance" << -30.0 << "L 30"
                                      << "L 30";
        QTest::newRow("balance right") << "headphoneBalance" << 100.0 << "R 100"
                                       << "R 100";
        QTest::newRow("balance half rounds away") << "headphoneBalance" << -0.5 << "L 1"
                                                  << "L 1";
        QTest::newRow("volume mute") << "headphoneVolumeMin" << -100.0 << "MUTE"
                                     << "MUTE";
        QTest::newRow("below mute") << "headphoneVolumeMin" << -120.0 << "MUTE"
                                    << "MUTE";
        QTest::newRow("volume up") << "headphoneVolumeMax" << 6.0 << "+6 dB"
                                   << "+6 dB";
        QTest::newRow("volume zero") << "headphoneVolumeMax" << 0.0 << "0 dB"
                                     << "0 dB";
        QTest::newRow("volume top") << "headphoneVolumeMax" << 27.5 << "+27.5 dB"
                                    << "+27.5 dB";
        QTest::newRow("volume down") << "headphoneVolumeMin" << -12.0 << "-12 dB"
                                     << "-12 dB";
    }
    void valueAndPresetTexts()
    {
        QFETCH(QString, key);
        QFETCH(double, value);
        QFETCH(QString, text);
        QFETCH(QString, preset);
        QCOMPARE(GroupIEMRules::valueText(key, value), text);
        QCOMPARE(GroupIEMRules::presetTitle(key, value), preset);
    }

    void rowsAndSteps()
    {
        const QList<GroupIEMRules::NumberRow>& rows = GroupIEMRules::numberRows();
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0].presets.size(), 21);
        QVERIFY(rows[0].relative);
        QVERIFY(!rows[1].relative && !rows[2].relative);
        QCOMPARE(rows[1].presets, (QList<double>{-100, -60, -48, -36, -30, -24, -18, -12}));
        QCOMPARE(rows[2].presets.first(), 27.5);
        // Shift moves Balance by 10 and a volume by 5 dB.
        QCOMPARE(GroupIEMRules::stepChange(1, true, rows[0].step), 10.0);
        QCOMPARE(GroupIEMRules::stepChange(-1, true, rows[1].step), -5.0);
        QCOMPARE(GroupIEMRules::stepChange(1, false, rows[2].step), 0.5);
    }

    void tips()
    {
        QCOMPARE(GroupIEMRules::rowTip("Balance", "C", QStringLiteral("View only")),
                 QStringLiteral("Balance: C – can’t be changed: View only"));
        QCOMPARE(GroupIEMRules::rowTip("Volume Max", "—", std::nullopt),
                 QStringLiteral("Volume Max: — – double-click the number to type a value (%1 or a leading Δ "
                                "= relative)")
                     .arg(KeyNames::alt()));
        QCOMPARE(GroupIEMRules::stepTip("Balance", true),
                 QStringLiteral("Balance: one step up on all (%1 = 10)").arg(KeyNames::shift()));
        QCOMPARE(GroupIEMRules::title(3), QStringLiteral("IEM settings – 3 SEK"));
        setTestLanguage("et");
        QCOMPARE(GroupIEMRules::rowTip("Balance", "L 30", QStringLiteral("Vaade")),
                 QStringLiteral("Balance: L 30 – muuta ei saa: Vaade"));
        QCOMPARE(GroupIEMRules::title(2), QStringLiteral("IEM seaded – 2 SEK"));
        QCOMPARE(GroupIEMRules::skippedSuffix(1), QStringLiteral(" · 1 stereolingiga SEK-i jäeti vahele"));
    }

    void balancedMonoSkipsStereoLinks_data()
    {
        QTest::addColumn<QByteArray>("linkRef"); // the member's "iemAudiolinkId", JSON; empty: none
        QTest::addColumn<bool>("skipped");
        QTest::newRow("stereo link") << QByteArray("1") << true;
        QTest::newRow("stereo link as text") << QByteArray("\"1\"") << true;
        QTest::newRow("rounded to the stereo link") << QByteArray("1.4") << true;
        QTest::newRow("mono link") << QByteArray("2") << false;
        QTest::newRow("negative") << QByteArray("-1") << false;
        QTest::newRow("missing") << QByteArray() << false;
        QTest::newRow("not numeric") << QByteArray("\"one\"") << false;
        QTest::newRow("unknown link") << QByteArray("9") << false;
    }
    void balancedMonoSkipsStereoLinks()
    {
        QFETCH(QByteArray, linkRef);
        QFETCH(bool, skipped);
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        const QByteArray ref = linkRef.isEmpty() ? QByteArray() : ",\"iemAudiolinkId\":" + linkRef;
        iemRulesStation(store,
                        R"([{"mtUid":1,"serial":"A1","type":"SEK"},{"mtUid":2,"serial":"A2","type":"SEK")" +
                            ref + "}]");
        const QList<MobileDevice> members = GroupIEMRules::live(store, store.devices());
        QCOMPARE(members.size(), 2);
        QCOMPARE(GroupIEMRules::hasStereoLink(store, members[1]), skipped);
        QCOMPARE(GroupIEMRules::phonesTargets(store, true, members).size(), skipped ? 1 : 2);
        // "Standard" reaches every member whatever its link.
        QCOMPARE(GroupIEMRules::phonesTargets(store, false, members).size(), 2);
    }

    void liveMembersAreLookedUpAgain()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        iemRulesStation(store, R"([{"mtUid":1,"serial":"A1","type":"SEK","headphoneBalance":0},
                                   {"mtUid":2,"serial":"A2","type":"SEK"}])");
        const QList<MobileDevice> opened = store.devices();
        iemRulesStation(store, R"([{"mtUid":1,"serial":"A1","type":"SEK","headphoneBalance":-30}])");
        const QList<MobileDevice> live = GroupIEMRules::live(store, opened);
        QCOMPARE(live.size(), 1);
        QCOMPARE(live.first().json["headphoneBalance"], JSONValue(-30));
        QCOMPARE(GroupIEMRules::currentValue(JSONValue(QStringLiteral("-30"))), std::optional<double>(-30));
        QVERIFY(!GroupIEMRules::currentValue(JSONValue(true)));
        QVERIFY(!GroupIEMRules::currentValue(std::nullopt));
    }
};

QTEST_GUILESS_MAIN(TestGroupIEMRules)
#include "tst_groupiemrules.moc"
