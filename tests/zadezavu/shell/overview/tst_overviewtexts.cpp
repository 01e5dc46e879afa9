// The overview page's rules: pending audio actions, the suggested setup
// file name, the connected count, the station temperature, the rename
// chain over visible rows and the texts of an RF channel card.

#include "support/OptionalMetaTypes.h"
#include "support/StoreTestData.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"
#include "zadezavu/shell/overview/OverviewTexts.h"
#include "zadezavu/shell/tiles/TemperatureReading.h"

#include <QTest>

namespace {

MobileDevice overviewDevice(qint64 id, const QByteArray& json)
{
    return {id, StoreTestData::parsed(json)};
}

RFChannel overviewChannel(qint64 id, const QByteArray& json)
{
    return {id, StoreTestData::parsed(json)};
}

} // namespace

class TestOverviewTexts : public QObject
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

    void pendingCount_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<qint64>("count");
        QTest::newRow("array") << QByteArray(R"([1,2,3])") << qint64(3);
        QTest::newRow("half rounds up") << QByteArray(R"({"n":2.5})") << qint64(3);
        QTest::newRow("negative half rounds away") << QByteArray(R"({"n":-2.5})") << qint64(-3);
        QTest::newRow("array member") << QByteArray(R"({"actions":[1,2]})") << qint64(2);
        QTest::newRow("numeric text") << QByteArray(R"({"n":"4"})") << qint64(4);
        QTest::newRow("skips what does not qualify")
            << QByteArray(R"({"a":"x","b":true,"c":7})") << qint64(7);
        QTest::newRow("too large to count") << QByteArray(R"({"n":1e300})") << qint64(0);
        QTest::newRow("empty object") << QByteArray(R"({})") << qint64(0);
        QTest::newRow("empty array") << QByteArray(R"([])") << qint64(0);
        QTest::newRow("bool") << QByteArray(R"(true)") << qint64(0);
        QTest::newRow("null") << QByteArray(R"(null)") << qint64(0);
    }
    void pendingCount()
    {
        QFETCH(QByteArray, json);
        QFETCH(qint64, count);
        QCOMPARE(OverviewTexts::pendingCount(StoreTestData::parsed(json)), count);
    }

    void setupFileName_data()
    {
        QTest::addColumn<QString>("station");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "Main Stage"
                               << "Main Stage_2025-03-07.zadezavu";
        QTest::newRow("separators") << "FOH/Mon\\1"
                                    << "FOH_Mon_1_2025-03-07.zadezavu";
        QTest::newRow("climbs out") << "../../etc"
                                    << "___.._etc_2025-03-07.zadezavu";
        QTest::newRow("hidden file") << ".rack"
                                     << "_rack_2025-03-07.zadezavu";
        QTest::newRow("inner dots stay") << "A.B"
                                         << "A.B_2025-03-07.zadezavu";
    }
    void setupFileName()
    {
        QFETCH(QString, station);
        QFETCH(QString, name);
        QCOMPARE(OverviewTexts::setupFileName(station, QDate(2025, 3, 7)), name);
    }

    void connectedCountsRadioContactOnly()
    {
        const QList<MobileDevice> devices{overviewDevice(1, R"({"state":"Connected"})"),
                                          overviewDevice(2, R"({"state":"Syncing"})"),
                                          overviewDevice(3, R"({"state":"Disconnected"})")};
        QCOMPARE(OverviewTexts::connectedCount(devices), "2 / 3 connected");
        QCOMPARE(OverviewTexts::connectedCount(devices + QList{overviewDevice(4, R"({"state":"Updating"})"),
                                                               overviewDevice(5, R"({"state":1})")}),
                 "3 / 5 connected");
        QCOMPARE(OverviewTexts::connectedCount({}), "0 / 0 connected");
        setTestLanguage("et");
        QCOMPARE(OverviewTexts::connectedCount(devices), "2 / 3 ühendatud");
    }

    void stationCardValues()
    {
        const std::optional<JSONValue> both =
            StoreTestData::parsed(R"({"aoIpVersion":"4.2","danteVersion":"3"})");
        QCOMPARE(OverviewTexts::aoIpVersion(both), "4.2");
        QCOMPARE(OverviewTexts::aoIpVersion(StoreTestData::parsed(R"({"danteVersion":"3"})")), "3");
        QCOMPARE(OverviewTexts::aoIpVersion(StoreTestData::parsed(R"({})")), "–");
        QCOMPARE(OverviewTexts::aoIpVersion(std::nullopt), "–");
        QCOMPARE(OverviewTexts::memberText(StoreTestData::parsed(R"({"serial":1234})"), "serial"), "1234");
    }

    void stationTemperature_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<std::optional<double>>("celsius");
        QTest::addColumn<std::optional<QString>>("state");
        QTest::addColumn<bool>("warning");
        QTest::addColumn<QString>("text");
        QTest::newRow("number") << QByteArray("41.26") << std::optional<double>(41.26)
                                << std::optional<QString>() << false << "41.3 °C";
        QTest::newRow("state text") << QByteArray(R"("OverTemperature")") << std::optional<double>()
                                    << std::optional<QString>("OverTemperature") << true << "OverTemperature";
        QTest::newRow("object") << QByteArray(R"({"temp":"38.5","state":"Warning"})")
                                << std::optional<double>(38.5) << std::optional<QString>("Warning") << true
                                << "38.5 °C";
        QTest::newRow("numeric value is no state")
            << QByteArray(R"({"value":"40","status":"Normal"})") << std::optional<double>(40)
            << std::optional<QString>("Normal") << false << "40 °C";
        QTest::newRow("any temp key") << QByteArray(R"({"cpuTemp":52})") << std::optional<double>(52)
                                      << std::optional<QString>() << false << "52 °C";
        QTest::newRow("list") << QByteArray("[1]") << std::optional<double>() << std::optional<QString>()
                              << false << "–";
    }
    void stationTemperature()
    {
        QFETCH(QByteArray, json);
        QFETCH(std::optional<double>, celsius);
        QFETCH(std::optional<QString>, state);
        QFETCH(bool, warning);
        QFETCH(QString, text);
        const TemperatureReading reading = TemperatureReading::fromDocument(StoreTestData::parsed(json));
        QCOMPARE(reading.celsius, celsius);
        QCOMPARE(reading.state, state);
        QCOMPARE(reading.warning, warning);
        QCOMPARE(reading.compactValue(), text);
        QCOMPARE(TemperatureReading::fromDocument(std::nullopt).compactValue(), "–");
    }

    void renameChainSkipsCollapsedGroups()
    {
        const QList<MobileDevice> devices{
            overviewDevice(1, R"({"serial":"A1"})"), overviewDevice(2, R"({"serial":"A2"})"),
            overviewDevice(3, R"({"serial":"B1"})"), overviewDevice(4, R"({"serial":"C1"})"),
            overviewDevice(5, R"({"serial":"X"})")};
        const DeviceGroup a{QUuid::createUuid(), "A", "red", {"A1", "A2"}};
        const DeviceGroup b{QUuid::createUuid(), "B", "blue", {"B1", "A1"}}; // A1 stays in A
        const DeviceGroup c{QUuid::createUuid(), "C", "green", {"C1"}};
        const QList<qint64> order =
            OverviewTexts::visibleOrder(devices, {a, b, c}, {b.id.toString(QUuid::WithoutBraces).toUpper()});
        QCOMPARE(order, (QList<qint64>{1, 2, 4, 5}));
        QCOMPARE(OverviewTexts::renameStep(order, 2, 1), std::optional<qint64>(4));
        QCOMPARE(OverviewTexts::renameStep(order, 4, -1), std::optional<qint64>(2));
        QCOMPARE(OverviewTexts::renameStep(order, 5, 1), std::nullopt);
        QCOMPARE(OverviewTexts::renameStep(order, 1, -1), std::nullopt);
        QCOMPARE(OverviewTexts::renameStep(order, 3, 1), std::nullopt); // not shown
        QCOMPARE(OverviewTexts::visibleOrder(devices, {}, {"ungrouped"}), (QList<qint64>{1, 2, 3, 4, 5}));
        QCOMPARE(OverviewTexts::visibleOrder(devices, {a}, {"ungrouped"}), (QList<qint64>{1, 2}));
    }

    void rfCardTexts_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("frequency");
        QTest::addColumn<QString>("bandwidth");
        QTest::addColumn<QString>("power");
        QTest::newRow("active") << qint64(0)
                                << QByteArray(
                                       R"({"rfState":"RfActive","frequency":470000,"bandwidthMode":8000,)"
                                       R"("txPower":25})")
                                << "RF 1"
                                << "Active"
                                << "470.000"
                                << "8 MHz wide"
                                << "RF Power 25";
        QTest::newRow("no state, half MHz")
            << qint64(2) << QByteArray(R"({"frequency":"606125","bandwidthMode":6500,"txPower":true})")
            << "RF 3"
            << "?"
            << "606.125"
            << "6.5 MHz wide"
            << "RF Power jah";
        QTest::newRow("muted, nothing else") << qint64(1) << QByteArray(R"({"rfState":"RfMuted"})") << "RF 2"
                                             << "RfMuted"
                                             << "–"
                                             << ""
                                             << "RF Power –";
    }
    void rfCardTexts()
    {
        QFETCH(qint64, id);
        QFETCH(QByteArray, json);
        QFETCH(QString, title);
        QFETCH(QString, state);
        QFETCH(QString, frequency);
        QFETCH(QString, bandwidth);
        QFETCH(QString, power);
        const RFChannel channel = overviewChannel(id, json);
        QCOMPARE(RFChannelCardTexts::title(channel), title);
        QCOMPARE(RFChannelCardTexts::stateText(channel), state);
        QVERIFY(RFChannelCardTexts::stateTip(channel).startsWith(
            title +
            (RFChannelCardTexts::isActive(channel) ? QString(" is Active") : " state: " + state + " – ")));
        QCOMPARE(RFChannelCardTexts::frequencyText(channel), frequency);
        QCOMPARE(RFChannelCardTexts::bandwidthText(channel), bandwidth);
        QCOMPARE(RFChannelCardTexts::powerText(channel), power);
    }

    void slotTextsCountPastTheCapacity()
    {
        QCOMPARE(RFChannelCardTexts::slotsLabel(129), "Time slots: 129 / 128");
        QVERIFY(RFChannelCardTexts::slotsTip(128).endsWith("uses part of the RF Channel capacity"));
        QVERIFY(RFChannelCardTexts::slotsTip(129).contains("overloaded"));
        setTestLanguage("et");
        QCOMPARE(RFChannelCardTexts::slotsLabel(3), "Ajapilud: 3 / 128");
    }

    void devicesCountOnTheirChannel()
    {
        const QList<MobileDevice> devices{
            overviewDevice(1, R"({"rfChannelId":"1"})"), overviewDevice(2, R"({"rfChannelId":1})"),
            overviewDevice(3, R"({"rfChannelId":0})"), overviewDevice(4, R"({})")};
        QCOMPARE(RFChannelCardTexts::deviceCount(devices, 1), 2);
        QCOMPARE(RFChannelCardTexts::deviceCount(devices, 0), 1);
        QCOMPARE(RFChannelCardTexts::devicesText(2), "2 devices");
    }
};

QTEST_GUILESS_MAIN(TestOverviewTexts)
#include "tst_overviewtexts.moc"
