// The strip's station, antenna and hottest-device items: values, colour
// classes, hover texts and when they become warning bubbles.

#include "support/TestLanguage.h"
#include "support/TestProfile.h"
#include "zadezavu/shell/tiles/TemperatureStripModel.h"

#include <QTest>
#include <memory>

using TemperatureStripModel::Tone;
using Heat = ThermometerScale::Heat;

namespace {

Antenna stripAntenna(const char* id, const char* json)
{
    return {QString::fromLatin1(id), *JSONValue::parse(QByteArray(json))};
}

MobileDevice stripDevice(qint64 id, const char* json)
{
    return {id, *JSONValue::parse(QByteArray(json))};
}

} // namespace

class TestTemperatureStripModel : public QObject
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

    void station()
    {
        using TemperatureStripModel::baseStation;
        const auto read = [](const char* doc) {
            return TemperatureReading::fromDocument(JSONValue::parse(QByteArray(doc)));
        };
        // Written rounded, judged on the reading itself.
        const auto near = baseStation(read("74.96"));
        QCOMPARE(near.value, "75 °C");
        QCOMPARE(int(near.heat()), int(Heat::warm));
        QVERIFY(near.alert);
        QVERIFY(near.tip.contains("approaching the 75 °C warning limit"));
        const auto high = baseStation(read(R"("Temp hIgh")"));
        QCOMPARE(high.value, "Temp hIgh");
        QCOMPARE(int(high.tone), int(Tone::red));
        QVERIFY(high.alert);
        QCOMPARE(high.tip,
                 "Base station temperature: Temp hIgh – too hot.\nCheck ventilation (vents unobstructed) "
                 "and ambient temperature.");
        const auto none = baseStation(TemperatureReading{});
        QCOMPARE(none.value, "–");
        QCOMPARE(int(none.tone), int(Tone::secondary));
        QVERIFY(!none.alert);
        QCOMPARE(none.tip, "Base station temperature: – (/api/health/tempstateoverall)");
        QCOMPARE(int(baseStation(read(R"({"state":"Normal"})")).tone), int(Tone::green));
    }

    void antenna_data()
    {
        QTest::addColumn<QString>("record"); // empty: no such antenna
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("tone");
        QTest::addColumn<int>("heat");
        QTest::addColumn<bool>("alert");
        QTest::addColumn<bool>("dimmed");
        QTest::addColumn<QString>("tip");
        QTest::newRow("missing") << QString() << "none" << int(Tone::secondary) << int(Heat::none) << false
                                 << true << "Antenna B is not connected. Click to open RF Configuration.";
        QTest::newRow("unconnected") << R"({"state":"Unconnected","temperature":40})"
                                     << "none" << int(Tone::secondary) << int(Heat::none) << false << true
                                     << "Antenna B is not connected. Click to open RF Configuration.";
        QTest::newRow("approaching own limit")
            << R"({"state":"Working","temperature":60,"temperatureHigh":70})"
            << "60 °C" << int(Tone::heat) << int(Heat::warm) << true << false
            << "Antenna B: 60 °C – approaching the 70 °C warning limit.\nWatch cooling and direct sunlight. "
               "Click "
               "to open RF Configuration.";
        QTest::newRow("at own limit")
            << R"({"state":"Working","temperature":"70","temperatureHigh":"70"})"
            << "70 °C" << int(Tone::heat) << int(Heat::hot) << true << false
            << "Antenna B is too hot: 70 °C (limit 70 °C).\nCheck cooling and direct "
               "sunlight. Click to open RF Configuration.";
        QTest::newRow("reported warning at 30")
            << R"({"state":"Working","temperature":30,"warningHighTemperature":true})"
            << "30 °C" << int(Tone::red) << int(Heat::ok) << true << false
            << "Antenna B is too hot: 30 °C (limit 75 °C).\nCheck cooling and direct sunlight. Click to open "
               "RF "
               "Configuration.";
        QTest::newRow("connected without temperature")
            << R"({"state":"Working"})"
            << "–" << int(Tone::secondary) << int(Heat::none) << false << false
            << "Antenna B: – (warning from 75 °C). Click to open RF Configuration.";
    }
    void antenna()
    {
        QFETCH(QString, record);
        QFETCH(QString, value);
        QFETCH(int, tone);
        QFETCH(int, heat);
        QFETCH(bool, alert);
        QFETCH(bool, dimmed);
        QFETCH(QString, tip);
        QList<Antenna> antennas{stripAntenna("A", R"({"state":"Working","temperature":99})")};
        if (!record.isEmpty())
            antennas.append(stripAntenna("B", record.toUtf8().constData()));
        const auto item = TemperatureStripModel::antenna(antennas, QStringLiteral("b"));
        QCOMPARE(item.title, "Antenna B");
        QCOMPARE(item.value, value);
        QCOMPARE(int(item.tone), tone);
        QCOMPARE(int(item.heat()), heat);
        QCOMPARE(item.alert, alert);
        QCOMPARE(item.dimmed, dimmed);
        QCOMPARE(item.tip, tip);
    }

    void hottestDevice()
    {
        using TemperatureStripModel::hottestDevice;
        QVERIFY(!hottestDevice({stripDevice(1, R"({"state":"Offline","temperature":80})")}));
        const auto item = hottestDevice({
            stripDevice(1, R"({"state":"Offline","name":"Off","temperature":90})"),
            stripDevice(2, R"({"state":"Connected","name":"First","temperature":52})"),
            stripDevice(3, R"({"state":"Updating","name":"Tie","temperature":52})"),
            stripDevice(4, R"({"state":"Syncing","name":"Cool","temperature":20,"temperatureHigh":99})"),
        });
        QVERIFY(item);
        QCOMPARE(*item->deviceId, 2);
        QCOMPARE(item->title, "First");
        QCOMPARE(int(item->heat()), int(Heat::warm));
        QVERIFY(item->alert);
        QCOMPARE(item->tip,
                 "Hottest mobile device: First, 52 °C – warm (warning from 60 °C).\nCheck whether it is in "
                 "the sun or covered. Click to open it in Mobile Devices.");
        const auto cool = hottestDevice({stripDevice(5, R"({"state":"Connected","name":"C","temp":31.5})")});
        QCOMPARE(cool->tip, "Hottest mobile device: C, 31.5 °C. Click to open it in Mobile Devices.");
        QVERIFY(!cool->alert);
    }
};

QTEST_GUILESS_MAIN(TestTemperatureStripModel)
#include "tst_temperaturestripmodel.moc"
