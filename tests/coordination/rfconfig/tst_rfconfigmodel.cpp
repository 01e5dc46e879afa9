// The RF page's widget-free rules and texts: geometry, row expansion, the
// change and frequency questions, the row's tips, the detail pickers and
// the licence fixes, in both languages where the figures differ.

#include "coordination/rfconfig/RFConfigModel.h"
#include "support/OfflineStoreKit.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestLanguage.h"
#include "support/TestStore.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWrites.h"

#include <QTest>
#include <memory>

Q_DECLARE_METATYPE(JSONValue)

namespace {

RFChannel modelChannel(qint64 id, const char* json)
{
    return RFChannel{id, *JSONValue::parse(QByteArray(json))};
}

RFSettingChange modelChange(const QString& key, const JSONValue& value)
{
    return RFSettingChange{0, key, value, JSONValue(8000), "Bandwidth", "6 MHz", "8 MHz"};
}

} // namespace

class TestRFConfigModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    void init() { m_env = std::make_unique<StoreTestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void geometry_data()
    {
        QTest::addColumn<double>("visible");
        QTest::addColumn<double>("available");
        QTest::addColumn<double>("channel");
        QTest::addColumn<double>("antenna");
        QTest::addColumn<double>("indent");
        QTest::newRow("wide") << 1660.0 << 1620.0 << 616.0 << 240.0 << 78.0;
        QTest::newRow("1000") << 1040.0 << 1000.0 << 380.0 << 155.0 << 24.0;
        QTest::newRow("narrow window") << 700.0 << 760.0 << 300.0 << 118.0 << 24.0;
    }
    void geometry()
    {
        QFETCH(double, visible);
        QFETCH(double, available);
        QFETCH(double, channel);
        QFETCH(double, antenna);
        QFETCH(double, indent);
        QCOMPARE(RFConfigModel::availableWidth(visible), available);
        QCOMPARE(RFConfigModel::channelColumn(available), channel);
        QCOMPARE(RFConfigModel::antennaColumn(available), antenna);
        QCOMPARE(RFConfigModel::detailIndent(available), indent);
    }

    void columnUnderThePointer()
    {
        const double w = 1620;
        QCOMPARE(RFConfigModel::antennaColumnId(615, w), std::nullopt);
        QCOMPARE(RFConfigModel::antennaColumnId(616, w), std::optional<QString>("a"));
        QCOMPARE(RFConfigModel::antennaColumnId(616 + 3 * 240 + 239, w), std::optional<QString>("d"));
        QCOMPARE(RFConfigModel::antennaColumnId(616 + 4 * 240, w), std::nullopt);
    }

    void expansionText()
    {
        QCOMPARE(RFConfigModel::parseExpanded("2,x,,5"), (QSet<qint64>{2, 5}));
        QCOMPARE(RFConfigModel::formatExpanded({3, 1}), "1,3");
        QCOMPARE(RFConfigModel::formatExpanded({}), "");
        QCOMPARE(RFConfigModel::lockedTip(QStringLiteral("Firmware update")),
                 "Editing is locked: Firmware update");
    }

    void changeQuestion_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<JSONValue>("value");
        QTest::addColumn<bool>("licenceWarning");
        QTest::addColumn<bool>("watchParagraph");
        QTest::newRow("10 MHz") << "bandwidthMode" << JSONValue(10000) << true << true;
        QTest::newRow("8 MHz") << "bandwidthMode" << JSONValue(8000) << false << true;
        QTest::newRow("power") << "txPower" << JSONValue(20) << false << true;
        QTest::newRow("startup") << "rfStateOnStartup" << JSONValue("RfMuted") << false << false;
    }
    void changeQuestion()
    {
        QFETCH(QString, key);
        QFETCH(JSONValue, value);
        QFETCH(bool, licenceWarning);
        QFETCH(bool, watchParagraph);
        const QString message = RFConfigModel::rfChangeMessage(modelChange(key, value), 3);
        QCOMPARE(message.contains("10 MHz requires a licence!"), licenceWarning);
        QCOMPARE(
            message.endsWith("The app watches the device count for 10 s and offers to restore the previous "
                             "value if needed."),
            watchParagraph);
        QVERIFY(message.contains(key == "rfStateOnStartup" ? "RF Channel 1 is Active" : "3 connected"));
        QCOMPARE(RFConfigModel::rfChangeTitle(modelChange(key, value)),
                 "Change RF 1 Bandwidth: 8 MHz → 6 MHz?");
    }

    void dropBannerTexts()
    {
        const RFSettingChange power{2, "txPower", JSONValue(20), JSONValue(50), "RF Power", "20 mW", "50 mW"};
        const RFDropBanner banner{power, 3, 2};
        QCOMPARE(RFConfigModel::dropHeadline(), "Devices dropped after the change – Restore previous");
        QCOMPARE(RFConfigModel::dropDetail(banner), "RF 3 RF Power: 50 mW → 20 mW. Connected devices 3 → 2.");
        QCOMPARE(RFConfigModel::restoreTitle(power), "Restore previous (50 mW)");
        setTestLanguage("et");
        QCOMPARE(RFConfigModel::dropDetail(banner),
                 "RF 3 RF Power: 50 mW → 20 mW. Ühendatud seadmeid 3 → 2.");
    }

    void frequencyQuestionFigures()
    {
        const PendingRFFrequency pending{modelChannel(0, R"({"frequency":606000})"), 606125};
        QCOMPARE(RFConfigModel::frequencyTitle(pending), "Change RF 1 frequency to 606.125 MHz?");
        QCOMPARE(RFConfigModel::frequencyChangeButton(pending), "Change → 606.125 MHz");
        setTestLanguage("et");
        // The Estonian title keeps the point; the button takes the comma.
        QCOMPARE(RFConfigModel::frequencyTitle(pending), "Muuta RF 1 sagedus 606.125 MHz peale?");
        QCOMPARE(RFConfigModel::frequencyChangeButton(pending), "Muuda → 606,125 MHz");
        QCOMPARE(RFConfigModel::frequencyToast(0, 606125), "RF 1: sagedus 606,125 MHz");
    }

    void frequencyQuestionParagraphs()
    {
        OfflineStoreKit kit;
        const RFChannel first = kit.store.rfChannels().at(0);
        const RFChannel second = kit.store.rfChannels().at(1);
        const double secondKHz = RFConfigModel::frequencyKHz(second);
        // On a TV centre and clear of the other channel: the first sentence alone.
        const double centreKHz =
            RFPlanning::tvChannel(RFConfigModel::frequencyKHz(first) / 1000).centerMHz * 1000;
        PendingRFFrequency clear{first, centreKHz};
        if (std::abs(centreKHz - secondKHz) < 9000)
            clear.kHz = RFPlanning::tvChannel(secondKHz / 1000 + 16).centerMHz * 1000;
        QCOMPARE(RFConfigModel::frequencyMessage(kit.store, clear, {}),
                 "All devices on this channel briefly lose their link and must move to the new frequency.");
        QCOMPARE(RFConfigModel::pendingSuggestionMHz(kit.store, clear), std::nullopt);

        // Onto the other channel, with a licence that leaves no free centre.
        TestStore::ingest(kit.store, ResourcePaths::kRestrictions,
                          *JSONValue::parse(QStringLiteral(R"({"allowedFreq":[{"start":%1,"end":%2}]})")
                                                .arg(secondKHz - 4000)
                                                .arg(secondKHz + 4000)));
        const PendingRFFrequency onto{first, secondKHz + 1000};
        const QString message = RFConfigModel::frequencyMessage(kit.store, onto, {});
        QVERIFY(message.contains(
            "⚠ OVERLAP: the new frequency overlaps another RF channel!\nOverlaps RF Channel 2"));
        QVERIFY(message.endsWith("No free TV channel centre found."));
        QCOMPARE(RFConfigModel::pendingSuggestionMHz(kit.store, onto), std::nullopt);
    }

    void otherStationConflicts_data()
    {
        QTest::addColumn<double>("centre");
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("overlap");
        QTest::newRow("overlapping") << 606.0 << 1 << 3.0;
        QTest::newRow("0.6 MHz apart") << 617.6 << 0 << 0.0;
        QTest::newRow("0.4 MHz apart") << 617.4 << 1 << 0.0;
        QTest::newRow("exactly 0.5 MHz apart") << 617.5 << 0 << 0.0;
    }
    void otherStationConflicts()
    {
        QFETCH(double, centre);
        QFETCH(int, count);
        QFETCH(double, overlap);
        RFStationBand band;
        band.centerMHz = 610;
        band.bandwidthMHz = 8;
        const QList<RFBandConflict> conflicts = RFConfigModel::stationConflicts(centre, 6.0, {band});
        QCOMPARE(conflicts.size(), count);
        if (count > 0)
            QCOMPARE(conflicts.first().overlapMHz, overlap);
        // A channel without bandwidth counts as 8 MHz wide.
        QCOMPARE(RFConfigModel::stationConflicts(614.0, std::nullopt, {band}).size(), 1);
    }

    void rowTips()
    {
        QVERIFY(!RFConfigModel::usageTip(115, 2).contains(u'\n'));
        QCOMPARE(
            RFConfigModel::usageTip(116, 2),
            "Channel load 91%: 116 / 128 time slots, 2 devices connected\nThe channel is almost full – new "
            "devices or Link Modes may not fit");
        QCOMPARE(RFConfigModel::tvCentreMHz(modelChannel(0, R"({"frequency":554001})")), std::nullopt);
        QCOMPARE(RFConfigModel::tvCentreMHz(modelChannel(0, R"({"frequency":554001.1})")),
                 std::optional<double>(554));
        QVERIFY(RFConfigModel::moveToCenterTip(550.0011, 550).contains("centre: 550.000 MHz (asks"));
        setTestLanguage("et");
        QVERIFY(RFConfigModel::moveToCenterTip(550.0011, 550).contains("keskele: 550,000 MHz"));
    }

    void stateOfAChannel_data()
    {
        QTest::addColumn<QString>("channel");
        QTest::addColumn<bool>("onAir");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("caption");
        QTest::newRow("active, no antenna")
            << R"({"rfState":"RfActive","bandwidthMode":10000,"txPower":50})" << false << "No antenna"
            << "10 MHz (not certified)";
        QTest::newRow("muted") << R"({"rfState":"RfMuted","bandwidthMode":8000})" << false << "Muted"
                               << "8 MHz";
        QTest::newRow("no state") << R"({})" << false << "Muted"
                                  << "–";
        QTest::newRow("on air") << R"({"rfState":"RfActive","bandwidthMode":6000})" << true << "On air"
                                << "6 MHz";
    }
    void stateOfAChannel()
    {
        QFETCH(QString, channel);
        QFETCH(bool, onAir);
        QFETCH(QString, state);
        QFETCH(QString, caption);
        const RFChannel c = modelChannel(0, channel.toUtf8().constData());
        QCOMPARE(RFConfigModel::stateText(c, onAir), state);
        QCOMPARE(RFConfigModel::bandwidthLabel(c), caption);
        QVERIFY(
            RFConfigModel::onAirTip(c, onAir).startsWith(onAir ? "RF 1 is on air" : "RF 1 is not on air"));
    }

    void bandwidthChoices_data()
    {
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("station at 10 MHz")
            << R"({"bandwidthMode":10000})" << QStringList{"6 MHz", "8 MHz", "10 MHz ⚠"};
        QTest::newRow("text value") << R"({"bandwidthMode":"8000"})" << QStringList{"6 MHz", "8 MHz"};
        QTest::newRow("odd width") << R"({"bandwidthMode":6500})" << QStringList{"6 MHz", "8 MHz", "6 MHz ⚠"};
        QTest::newRow("not a number") << R"({"bandwidthMode":"wide"})" << QStringList{"6 MHz", "8 MHz"};
    }
    void bandwidthChoices()
    {
        QFETCH(QString, channel);
        QFETCH(QStringList, labels);
        QStringList got;
        for (const Choice& choice :
             RFConfigModel::bandwidthChoices(modelChannel(0, channel.toUtf8().constData()), {6000, 8000}))
            got << choice.label;
        QCOMPARE(got, labels);
    }

    void pickerRequestsAndTips()
    {
        const RFChannel c = modelChannel(0, R"({"txPower":10,"bandwidthMode":"8000"})");
        const QList<Choice> power = RFConfigModel::powerChoices();
        const std::optional<RFSettingChange> change =
            RFConfigModel::request(c, "RF Power", power, "txPower", JSONValue(20), std::nullopt);
        QVERIFY(change);
        QCOMPARE(*change, (RFSettingChange{0, "txPower", JSONValue(20), JSONValue(10), "RF Power",
                                           "20 mW ERP", "10 mW ERP"}));
        QCOMPARE(RFConfigModel::request(c, "RF Power", power, "txPower", JSONValue(10), std::nullopt),
                 std::nullopt);
        QCOMPARE(
            RFConfigModel::request(c, "RF Power", power, "txPower", JSONValue(20), QStringLiteral("locked")),
            std::nullopt);
        // A missing value is raised with a null previous value.
        const std::optional<RFSettingChange> fromNothing =
            RFConfigModel::request(c, "RF Startup", RFConfigModel::startupChoices(), "rfStateOnStartup",
                                   JSONValue("RfMuted"), std::nullopt);
        QCOMPARE(fromNothing->previous, JSONValue());
        QCOMPARE(fromNothing->previousText, "–");

        const QList<Choice> widths = RFConfigModel::bandwidthChoices(c, {6000, 8000});
        QCOMPARE(
            RFConfigModel::pickerTip(c, "Bandwidth", widths, "bandwidthMode", {6000, 8000}, false,
                                     std::nullopt),
            "Bandwidth: – – radio bandwidth of the RF Channel; changing asks for confirmation and devices on "
            "the channel may lose their link. licence limit unknown, offering 6/8 MHz; 10 MHz can be enabled "
            "in Settings → RF");
        QVERIFY(RFConfigModel::pickerTip(c, "Bandwidth", widths, "bandwidthMode", {6000}, true, std::nullopt)
                    .endsWith("only widths allowed by the base station licence are offered (6 MHz)"));
        QCOMPARE(RFConfigModel::pickerTip(c, "RF Power", power, "txPower", {}, false, QStringLiteral("Busy")),
                 "Editing is locked: Busy");
    }

    void fixTexts()
    {
        const RFChannel c = modelChannel(1, R"({"bandwidthMode":8000,"txPower":50,"frequency":561025})");
        const RFViolationFix bandwidth = RFViolationFix::bandwidth(6000);
        QCOMPARE(RFConfigModel::fixTitle(c, bandwidth), "Change RF 2 Bandwidth: 8 MHz → 6 MHz?");
        QCOMPARE(RFConfigModel::fixButtonTip(bandwidth, std::nullopt),
                 "Set Bandwidth to 6 MHz (asks for confirmation)");
        const RFSettingChange power = RFConfigModel::fixSettingChange(c, RFViolationFix::power(20));
        QCOMPARE(power,
                 (RFSettingChange{1, "txPower", JSONValue(20), JSONValue(50), "RF Power", "20 mW", "50 mW"}));
        setTestLanguage("et");
        QCOMPARE(RFConfigModel::fixPreviousText(c, RFViolationFix::frequency(562000)), "561,025 MHz");
    }
};

QTEST_MAIN(TestRFConfigModel)
#include "tst_rfconfigmodel.moc"
