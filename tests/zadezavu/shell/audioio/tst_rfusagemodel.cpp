// The RF usage summary's rows: which channels are shown, their share,
// colour class, segments and tips, and the port rows; and the per-redraw
// routing maps that must count slots as the store does.

#include "support/OfflineStoreKit.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestLanguage.h"
#include "support/TestStore.h"
#include "zadezavu/rules/RoutingRecords.h"
#include "zadezavu/shell/audioio/RFUsageModel.h"
#include "zadezavu/shell/audioio/RoutingMaps.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationWrites.h"

#include <QTest>

// Needed for the level column of shareAndColourClass_data(), which is stored in a QVariant.
Q_DECLARE_METATYPE(RFUsageModel::Level)

namespace {

// The result is dereferenced unchecked, so the text put together by the helpers below must be
// valid JSON.
JSONValue usageJson(const QString& text)
{
    return *JSONValue::parse(text.toUtf8());
}

// The members argument is a piece of an object without its braces: id 3 with "modeId":4 gives
// {"audiolinkId":3,"modeId":4}. It is filled in last, so a percent sign inside it is not taken for
// a placeholder.
void usageLink(StationRead& store, qint64 id, const QString& members)
{
    TestStore::ingest(store, QStringLiteral("/api/audio/links/") + QString::number(id),
                      usageJson(QStringLiteral(R"({"audiolinkId":%1,%2})").arg(id).arg(members)));
}

// The id is the station's zero-based channel number; the titles shown to the user are one higher.
void usageChannelState(StationRead& store, qint64 id, const char* state)
{
    TestStore::ingest(
        store, QStringLiteral("/api/rf/channels/") + QString::number(id),
        usageJson(QStringLiteral(R"({"rfChannelId":%1,"rfState":"%2"})").arg(id).arg(QLatin1String(state))));
}

} // namespace

// Most tests mirror a few channels, links and ports, build the model from the store and read its
// finished rows. The last one checks RoutingMaps against the slower lookups it stands in for.
class TestRFUsageModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    void init() { m_env = std::make_unique<StoreTestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    // A muted channel without links gets no row, and the note takes the place of the list. The
    // port rows do not depend on the channels and still show 0 of 32.
    void nothingActiveShowsOnlyTheNoteAndThePorts()
    {
        OfflineStoreKit kit;
        usageChannelState(kit.store, 0, "RfMuted");
        usageChannelState(kit.store, 1, "RfMuted");
        const RFUsageModel model = RFUsageModel::build(kit.store, true);
        QVERIFY(model.channels.isEmpty());
        QCOMPARE(model.emptyText, QStringLiteral("No active RF Channels."));
        QCOMPARE(model.inputs.valueText, QStringLiteral("0 / 32"));
        QCOMPARE(model.outputs.tip, QStringLiteral("Outputs: 0 / 32 outputs used by a MIC link."));
        setTestLanguage("et");
        QCOMPARE(RFUsageModel::build(kit.store, true).emptyText,
                 QStringLiteral("Aktiivseid RF Channeleid pole."));
    }

    // A link is reason enough to list a muted channel; channel 0, muted and without links, stays
    // hidden. The channel id comes as the text "1.0" and must still match channel 1, titled "RF
    // Channel 2". Mode 4 takes 8 slots.
    void inactiveChannelWithLinksIsListed()
    {
        OfflineStoreKit kit;
        usageChannelState(kit.store, 0, "RfMuted");
        usageChannelState(kit.store, 1, "RfMuted");
        usageLink(kit.store, 3, QStringLiteral(R"("modeId":4,"rfChannelId":"1.0")"));
        const RFUsageModel model = RFUsageModel::build(kit.store, true);
        QCOMPARE(model.channels.size(), 1);
        QCOMPARE(model.channels[0].title, QStringLiteral("RF Channel 2"));
        QCOMPARE(model.channels[0].used, qint64(8));
        QVERIFY(model.emptyText.isEmpty());
    }

    // The share is of 128 slots, rounded to a whole percent. The step from normal to warn lies
    // between 108 slots (84.4, shown as 84) and 109 (85.2, shown as 85), and the border starts
    // with it. One slot is 0.8 percent and shows as 1.
    void shareAndColourClass_data()
    {
        QTest::addColumn<QList<qint64>>("modes");
        QTest::addColumn<qint64>("percent");
        QTest::addColumn<qint64>("free");
        QTest::addColumn<RFUsageModel::Level>("level");
        QTest::addColumn<bool>("border");
        // 16+16+16+16+16+16+16+16 = 128
        QTest::newRow("full") << QList<qint64>{11, 11, 11, 11, 11, 11, 11, 11} << qint64(100) << qint64(0)
                              << RFUsageModel::Level::full << true;
        // 96 + 8 + 4 + 1 = 109
        QTest::newRow("109 slots") << QList<qint64>{11, 11, 11, 11, 11, 11, 4, 3, 2} << qint64(85)
                                   << qint64(19) << RFUsageModel::Level::warn << true;
        // 96 + 8 + 4 = 108
        QTest::newRow("108 slots") << QList<qint64>{11, 11, 11, 11, 11, 11, 4, 3} << qint64(84) << qint64(20)
                                   << RFUsageModel::Level::normal << false;
        // Five links of 32 slots make 160. The percentage is not capped, but the free count stops
        // at 0 instead of going to -32.
        QTest::newRow("over capacity")
            << QList<qint64>{9, 9, 9, 9, 9} << qint64(125) << qint64(0) << RFUsageModel::Level::full << true;
        QTest::newRow("one slot") << QList<qint64>{2} << qint64(1) << qint64(127)
                                  << RFUsageModel::Level::normal << false;
    }
    void shareAndColourClass()
    {
        QFETCH(QList<qint64>, modes);
        QFETCH(qint64, percent);
        QFETCH(qint64, free);
        QFETCH(RFUsageModel::Level, level);
        QFETCH(bool, border);
        OfflineStoreKit kit;
        // All links go to channel 0 with ids counted from 0, so the first row holds everything and
        // has one segment per entry in modes.
        for (int i = 0; i < modes.size(); ++i)
            usageLink(kit.store, i, QStringLiteral(R"("modeId":%1,"rfChannelId":0)").arg(modes[i]));
        const RFUsageModel::ChannelRow row = RFUsageModel::build(kit.store, true).channels.first();
        QCOMPARE(row.percent, percent);
        QCOMPARE(row.free, free);
        QCOMPARE(row.level, level);
        QCOMPARE(row.border, border);
        QCOMPARE(row.valueText, QString::number(percent) + QStringLiteral(" %"));
        QCOMPARE(row.segments.size(), modes.size());
    }

    // Three links share channel 1 of the display: a mono one with a microphone and an output, a
    // stereo one for a nameless device, and one whose mode is not known and which has no device.
    void segmentsAndTheirTips()
    {
        OfflineStoreKit kit;
        const qint64 vox = kit.addDevice(QStringLiteral("SKM"), QStringLiteral("Vox"));
        // The empty name makes the tip fall back to a label that begins with the device type,
        // which is checked below.
        const qint64 ear = kit.addDevice(QStringLiteral("SEK"), QStringLiteral(""));
        const qint64 live = kit.addLink(4);
        kit.put(QStringLiteral("/api/mts/paired/all/") + QString::number(vox),
                QStringLiteral("micAudiolinkId"), live);
        kit.put(QStringLiteral("/api/audio/outputs/2"), QStringLiteral("micAudiolinkId"), live);
        const qint64 stereo = kit.addLink(7);
        kit.put(QStringLiteral("/api/mts/paired/all/") + QString::number(ear),
                QStringLiteral("iemAudiolinkId"), stereo);
        usageLink(kit.store, 40, QStringLiteral(R"("modeId":77,"rfChannelId":0)"));

        const RFUsageModel model = RFUsageModel::build(kit.store, true);
        const RFUsageModel::ChannelRow& row = model.channels.first();
        QCOMPARE(row.used, qint64(16)); // the unknown mode adds nothing
        QCOMPARE(row.segments.size(), 3);
        // The lines are link, mode, share, devices and outputs. 8 of 128 slots is 6.25, shown as 6
        // percent, and output id 2 is shown as "Output 3".
        QCOMPARE(row.segments[0].tip,
                 QStringLiteral("Link #%1\nLIVE (mono) · 1.6 ms · Extended\n8 time slots (6 %)\n"
                                "Vox\nOutput 3")
                     .arg(live));
        QVERIFY(row.segments[1].tip.contains(QStringLiteral("LIVE (stereo) · 1.6 ms · Standard")));
        QVERIFY(row.segments[1].tip.contains(QStringLiteral("\nSEK ")));
        // An unknown mode leaves the segment in the list with 0 slots and no mode, so the link
        // stays visible. Its tip skips the mode and share lines, as there is nothing true to put
        // there.
        QCOMPARE(row.segments[2].slots, qint64(0));
        QVERIFY(!row.segments[2].mode);
        QCOMPARE(row.segments[2].tip, QStringLiteral("Link #40\nno device"));
        // Zero slots still get a width of 2, enough to be seen. For 8 slots the plain share is 376
        // × 8 / 128 = 23.5, and the segment is one less, 22.5.
        QCOMPARE(RFUsageModel::segmentWidth(row.segments[2].slots, 376), 2.0);
        QCOMPARE(RFUsageModel::segmentWidth(8, 376), 22.5);
        // 16 of 128 is exactly 12.5 percent and is rounded up to 13.
        QCOMPARE(row.tip,
                 QStringLiteral("RF Channel 1: 16 / 128 time slots used (13 %), 112 free. Each segment is "
                                "one Audio Link (width = time slots, colour = mode)."));
        QCOMPARE(row.freeText, QStringLiteral("112 free / 128"));
        QCOMPARE(model.outputs.valueText, QStringLiteral("1 / 32"));
        setTestLanguage("et");
        const RFUsageModel et = RFUsageModel::build(kit.store, true);
        QCOMPARE(et.channels.first().segments[2].tip, QStringLiteral("Link #40\nseadmeta"));
        QCOMPARE(et.channels.first().freeText, QStringLiteral("112 vaba / 128"));
        // Tooltips off: no help texts at all.
        const RFUsageModel quiet = RFUsageModel::build(kit.store, false);
        // The second argument of build() has to reach three places: the channel tip, the segment
        // tips and the port tips.
        QVERIFY(quiet.channels.first().tip.isEmpty());
        QVERIFY(quiet.channels.first().segments.first().tip.isEmpty());
        QVERIFY(quiet.inputs.tip.isEmpty());
    }

    // With an empty input list the total falls back to 32 instead of 0, which also gives the
    // fraction something to divide by.
    void stationWithoutPortsCountsThirtyTwo()
    {
        OfflineStoreKit kit;
        TestStore::ingest(kit.store, QStringLiteral("/api/audio/inputs"), JSONValue::array({}));
        const RFUsageModel model = RFUsageModel::build(kit.store, true);
        QCOMPARE(model.inputs.total, qint64(32));
        QCOMPARE(model.inputs.used, qint64(0));
        QCOMPARE(model.inputs.fraction, 0.0);
    }

    // RoutingMaps is built once from the records and then answers many questions, so its answers
    // have to match those of the records and the store. The mode 3 link has no device: it must
    // still count as used slots, which a sum over devices would miss.
    void routingMapsCountAsTheStore()
    {
        OfflineStoreKit kit;
        const qint64 a = kit.addDevice(QStringLiteral("SKM"), QStringLiteral("A"));
        const qint64 b = kit.addDevice(QStringLiteral("SEK"), QStringLiteral("B"), 1);
        const qint64 mic = kit.addLink(11);
        const qint64 ear = kit.addLink(8, 1);
        kit.addLink(3, 1);
        kit.put(QStringLiteral("/api/mts/paired/all/") + QString::number(a), QStringLiteral("micAudiolinkId"),
                mic);
        kit.put(QStringLiteral("/api/mts/paired/all/") + QString::number(b), QStringLiteral("iemAudiolinkId"),
                ear);
        kit.put(QStringLiteral("/api/audio/outputs/5"), QStringLiteral("micAudiolinkId"), mic);
        kit.put(QStringLiteral("/api/audio/inputs/2"), QStringLiteral("iemAudiolinkId"), ear);
        const RoutingRecords records = StationLookups::routingRecords(kit.store);
        const RoutingMaps maps = RoutingMaps::build(records);
        QCOMPARE(maps.micDevices.value(mic), QList<qint64>{a});
        QCOMPARE(maps.iemDevices.value(ear), QList<qint64>{b});
        QCOMPARE(maps.outputLink.value(5), mic);
        // A stereo link takes the pair holding the input.
        QCOMPARE(maps.linkInputs.value(ear), (QList<qint64>{2, 3}));
        // Nine combinations are compared. They include a channel on which nothing was placed and
        // the exclusion of a link that sits on another channel, which must not free any slots
        // there.
        for (qint64 rf : {0, 1, 2})
            for (std::optional<qint64> excluded :
                 {std::optional<qint64>(), std::optional<qint64>(mic), std::optional<qint64>(ear)}) {
                QCOMPARE(maps.freeSlots(rf, excluded), records.freeSlots(rf, excluded));
                QCOMPARE(maps.used(rf), StationLookups::usedSlots(kit.store, rf));
            }
    }
};

// The moc include has to follow the class, since the class with Q_OBJECT lives in this source.
QTEST_MAIN(TestRFUsageModel)
#include "tst_rfusagemodel.moc"
