// Temperature readings from the shapes a base station publishes and from
// mobile-device records, and the compact base-station texts.

#include "support/OptionalMetaTypes.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"
#include "zadezavu/shell/tiles/TemperatureReading.h"

#include <QTest>
#include <memory>

class TestTemperatureReading : public QObject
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

    void station_data()
    {
        QTest::addColumn<QString>("document"); // empty: not published
        QTest::addColumn<std::optional<double>>("celsius");
        QTest::addColumn<std::optional<QString>>("state");
        QTest::addColumn<bool>("warning");
        const std::optional<QString> none;
        QTest::newRow("absent") << QString() << std::optional<double>() << none << false;
        QTest::newRow("bare number") << "41.25" << std::optional<double>(41.25) << none << false;
        QTest::newRow("numeric text and warning state")
            << R"({"temperature":"68.0","state":"Warning"})" << std::optional<double>(68.0)
            << std::optional<QString>("Warning") << true;
        QTest::newRow("only a state under value") << R"({"value":"Normal"})" << std::optional<double>()
                                                  << std::optional<QString>("Normal") << false;
        QTest::newRow("numeric value is the temperature, never the state")
            << R"({"value":"52","status":"OK"})" << std::optional<double>(52.0)
            << std::optional<QString>("OK") << false;
        QTest::newRow("fallback key containing temp")
            << R"({"sensorTemp":55})" << std::optional<double>(55.0) << none << false;
        QTest::newRow("named keys first")
            << R"({"celsius":40,"boardTemp":90})" << std::optional<double>(40.0) << none << false;
        QTest::newRow("non-numeric text never a temperature")
            << R"({"temperature":"hot","state":"Overheat"})" << std::optional<double>()
            << std::optional<QString>("Overheat") << true;
        QTest::newRow("bare text with High")
            << R"("TEMP hIGH")" << std::optional<double>() << std::optional<QString>("TEMP hIGH") << true;
        QTest::newRow("bool") << "true" << std::optional<double>() << none << false;
        QTest::newRow("list") << "[41]" << std::optional<double>() << none << false;
        QTest::newRow("null") << "null" << std::optional<double>() << none << false;
    }
    void station()
    {
        QFETCH(QString, document);
        QFETCH(std::optional<double>, celsius);
        QFETCH(std::optional<QString>, state);
        QFETCH(bool, warning);
        const std::optional<JSONValue> doc = document.isEmpty() ? std::nullopt : JSONValue::parse(document);
        QVERIFY(document.isEmpty() || doc);
        const TemperatureReading r = TemperatureReading::fromDocument(doc);
        QCOMPARE(r.celsius, celsius);
        QCOMPARE(r.state, state);
        QCOMPARE(r.warning, warning);
    }

    void mobile_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<std::optional<double>>("celsius");
        QTest::newRow("limit key skipped")
            << R"({"temperatureHigh":60,"temperature":38})" << std::optional<double>(38.0);
        QTest::newRow("only maxTemp") << R"({"maxTemp":70})" << std::optional<double>();
        QTest::newRow("limit and warn keys")
            << R"({"tempLimit":1,"warnTemp":2,"tempHIGH":3})" << std::optional<double>();
        QTest::newRow("numeric text") << R"({"batteryTemp":"31.5"})" << std::optional<double>(31.5);
        QTest::newRow("not an object") << "[1]" << std::optional<double>();
    }
    void mobile()
    {
        QFETCH(QString, record);
        QFETCH(std::optional<double>, celsius);
        const MobileDevice device{1, *JSONValue::parse(record)};
        QCOMPARE(TemperatureReading::mobileDevice(device), celsius);
    }

    void compactTexts()
    {
        const auto read = [](const char* doc) {
            return TemperatureReading::fromDocument(JSONValue::parse(QByteArray(doc)));
        };
        const TemperatureReading warm = read(R"({"temperature":"68.0","state":"Warning"})");
        QCOMPARE(warm.compactValue(), "68 °C");
        QVERIFY(warm.compactWarns());
        QCOMPARE(warm.compactTip(),
                 "The base station is too hot (68 °C).\nCheck ventilation (vents unobstructed) "
                 "and ambient temperature.");
        const TemperatureReading plain = read("41.25");
        QCOMPARE(plain.compactValue(), "41.3 °C");
        QVERIFY(!plain.compactWarns());
        QCOMPARE(plain.compactTip(), "Base station temperature: 41.3 °C (/api/health/tempstateoverall)");
        const TemperatureReading near = read("74.96");
        QCOMPARE(near.compactValue(), "75 °C");
        QCOMPARE(near.compactTip(),
                 "Base station temperature 75 °C – approaching the 75 °C warning limit.\nKeep "
                 "an eye on ventilation and ambient temperature.");
        QCOMPARE(read(R"({"value":"Normal"})").compactValue(), "Normal");
        QCOMPARE(TemperatureReading{}.compactValue(), "–");
        setTestLanguage("et");
        QCOMPARE(warm.compactTip(),
                 "Baasjaam on liiga kuum (68 °C).\nKontrolli ventilatsiooni (õhuavad vabad) ja "
                 "ümbritsevat temperatuuri.");
    }
};

QTEST_GUILESS_MAIN(TestTemperatureReading)
#include "tst_temperaturereading.moc"
