// The RF channel card on an offline station: state pill, frequency and
// bandwidth, the time-slot bar up to and past the capacity, devices on the
// channel and the violation row that opens the RF page.

#include "foundation/families/AppSection.h"
#include "foundation/settings/AppSettings.h"
#include "platform/SharedInstance.h"
#include "support/OfflineStoreKit.h"
#include "support/StoreTestData.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestLanguage.h"
#include "support/TestStore.h"
#include "ui/kit/chrome/Pill.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/zadezavu/overview/RFChannelCard.h"
#include "ui/zadezavu/rf/RFViolationFixButton.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWrites.h"

#include <QLabel>
#include <QProgressBar>
#include <QTest>

namespace {

/// Puts links of the given modes on RF channel 0 into the mirror.
void rfCardLinks(StationRead& store, const QList<int>& modes)
{
    // Ids count up from 100, so each link gets its own path and none overwrites another; modes {9,
    // 2} become links 100 and 101. An empty list ingests nothing.
    for (qsizetype i = 0; i < modes.size(); ++i)
        TestStore::ingest(
            store, QStringLiteral("/api/audio/links/%1").arg(100 + i),
            JSONValue::object({{"audioLinkId", qint64(100 + i)}, {"rfChannelId", 0}, {"modeId", modes[i]}}));
}

// The id is handed over next to the JSON, so callers keep it equal to the rfChannelId inside the
// text.
RFChannel rfCardChannel(qint64 id, const QByteArray& json)
{
    return {id, StoreTestData::parsed(json)};
}

} // namespace

class TestRFChannelCard : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    void init()
    {
        // The environment is made before the settings are reset and dropped after the reset in
        // cleanup(), so both resets run while it exists.
        m_env = std::make_unique<StoreTestEnvironment>();
        SharedInstance<AppSettings>::reset();
        // The checks compare English texts such as "Time slots: 0 / 128", so the language is fixed
        // before a card is built.
        setTestLanguage("en");
    }
    void cleanup()
    {
        SharedInstance<AppSettings>::reset();
        m_env.reset();
    }

    void timeSlots_data()
    {
        QTest::addColumn<QList<int>>("modes");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("overloaded");
        QTest::addColumn<int>("bar");
        // Mode 9 takes 32 slots, mode 2 one.
        QTest::newRow("empty") << QList<int>{} << "Time slots: 0 / 128" << false << 0;
        // Four links of 32 slots give 128, which just fills the channel: the limit itself does not
        // count as overloaded.
        QTest::newRow("full") << QList<int>{9, 9, 9, 9} << "Time slots: 128 / 128" << false << 128;
        // 4 × 32 + 1 = 129. The label tells the real sum while the bar stays at its maximum of
        // 128; QProgressBar ignores a value outside its range, so the card has to cap it.
        QTest::newRow("one over") << QList<int>{9, 9, 9, 9, 2} << "Time slots: 129 / 128" << true << 128;
    }
    void timeSlots()
    {
        QFETCH(QList<int>, modes);
        QFETCH(QString, label);
        QFETCH(bool, overloaded);
        QFETCH(int, bar);
        OfflineStoreKit kit;
        // The links go in before the card is built, because the card gets its channel once here
        // and setChannel() is not called afterwards.
        rfCardLinks(kit.store, modes);
        RFChannelCard card(&TestStore::writes(kit.store), nullptr, kit.store.rfChannels().value(0));
        QCOMPARE(card.slotsLabel()->text(), label);
        QCOMPARE(card.slotsBar()->value(), bar);
        QCOMPARE(card.slotsBar()->maximum(), 128);
        // Red stands for the overload alone; a full channel keeps the accent colour, which is
        // looked up for this very card.
        QCOMPARE(card.slotsColor(), overloaded ? KitColors::red() : KitLook::accent(&card));
        QCOMPARE(card.slotsBar()->toolTip().contains("overloaded"), overloaded);
    }

    void stateFrequencyAndDevices()
    {
        OfflineStoreKit kit;
        kit.addDevice("SKM", "Vox", 0);
        // The second device sits on another channel, so the card for channel 0 must count one of
        // the two.
        kit.addDevice("SEK", "Ear", 1);
        // This JSON has no rfState and no txPower, which leads to the "?" pill and the dash for
        // the power below.
        RFChannelCard card(&TestStore::writes(kit.store), nullptr,
                           rfCardChannel(0, R"({"rfChannelId":0,"frequency":606125,"bandwidthMode":6500})"));
        // Titles count from one: channel id 0 reads "RF 1".
        QCOMPARE(card.titleLabel()->text(), "RF 1");
        QCOMPARE(card.statePill()->text(), "?");
        QCOMPARE(card.statePill()->color(), KitColors::orange());
        QVERIFY(card.statePill()->toolTip().startsWith("RF 1 state: ? – the radio is not running"));
        // The frequency is shown divided by 1000, 606125 as 606.125, and the bandwidth mode
        // likewise, 6500 as 6.5 MHz.
        QCOMPARE(card.frequencyLabel()->text(), "606.125");
        QCOMPARE(card.bandwidthLabel()->text(), "6.5 MHz wide");
        QCOMPARE(card.powerLabel()->text(), "RF Power –");
        QCOMPARE(card.devicesLabel()->text(), "1 devices");
        QVERIFY(card.violationRow()->isHidden());

        // setChannel() replaces the channel as a whole. Frequency and bandwidth are absent here,
        // so the earlier 606.125 must give way to a dash and the width to an empty text.
        card.setChannel(rfCardChannel(0, R"({"rfChannelId":0,"rfState":"RfActive","txPower":25})"));
        QCOMPARE(card.statePill()->text(), "Active");
        QCOMPARE(card.statePill()->color(), KitColors::green());
        QCOMPARE(card.frequencyLabel()->text(), "–");
        QCOMPARE(card.bandwidthLabel()->text(), QString());
        QCOMPARE(card.powerLabel()->text(), "RF Power 25");
    }

    void violationRowOpensTheRFPage()
    {
        OfflineStoreKit kit;
        // The manager is declared before the card that points to it, so it is destroyed after the
        // card.
        StationManager manager;
        RFChannelCard card(&TestStore::writes(kit.store), &manager,
                           rfCardChannel(0, R"({"rfChannelId":0,"rfRestrictionViolation":false})"));
        QVERIFY(card.violationRow()->isHidden());
        // The row has to appear on the existing card through setChannel(), not just on a newly
        // built one.
        card.setChannel(
            rfCardChannel(0, R"({"rfChannelId":0,"rfRestrictionViolation":true,"frequency":470000})"));
        QVERIFY(!card.violationRow()->isHidden());
        QVERIFY(card.violationTip().endsWith("\nClick to open RF Configuration"));
        QVERIFY(card.findChild<RFViolationFixButton*>());
        // Opening the page is a change of the manager's section, which is what the next check
        // reads.
        card.openRFPage();
        QVERIFY(manager.section() == AppSection::rf);
    }
};

QTEST_MAIN(TestRFChannelCard)
#include "tst_rfchannelcard.moc"
