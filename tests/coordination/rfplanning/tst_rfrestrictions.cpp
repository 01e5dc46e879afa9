#include "coordination/rfplanning/RFPlanning.h"
#include "platform/UserDefaults.h"
#include "support/TestProfile.h"

#include <QTest>

namespace {

JSONValue parsed(const char* text)
{
    const std::optional<JSONValue> json = JSONValue::parse(QByteArray(text));
    if (!json)
        qFatal("fixture is not JSON: %s", text);
    return *json;
}

} // namespace

class TestRFRestrictions : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("en"));
    }
    void cleanup() { m_profile.reset(); }

    void zonesFromEveryFormAndUnit_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QList<RFRestrictionZone>>("zones");
        const QList<RFRestrictionZone> uhf{{470.0, 608.0, std::nullopt, std::nullopt}};
        QTest::newRow("kHz") << QByteArray(R"({"allowedFreq":[{"start":470000,"end":608000}]})") << uhf;
        QTest::newRow("MHz") << QByteArray(R"({"allowedFreq":[{"start":470,"end":608}]})") << uhf;
        QTest::newRow("Hz") << QByteArray(R"({"allowedFreq":[{"start":470000000,"end":608000000}]})") << uhf;
        QTest::newRow("numeric texts")
            << QByteArray(R"({"allowedFreq":[{"start":"470000","end":"608000"}]})") << uhf;
        QTest::newRow("list form, min/max") << QByteArray(R"([{"min":470,"max":608}])") << uhf;
        QTest::newRow("zones, startFrequency/endFrequency")
            << QByteArray(R"({"zones":[{"startFrequency":470000,"endFrequency":608000}]})") << uhf;
        QTest::newRow("ranges, lower/upper")
            << QByteArray(R"({"ranges":[{"lower":470,"upper":608}]})") << uhf;
        QTest::newRow("allowedRanges, from/to, text start passed over")
            << QByteArray(R"({"allowedRanges":[{"start":"low","from":470,"to":608}]})") << uhf;
        QTest::newRow("first list member wins")
            << QByteArray(
                   R"({"allowedFreq":"none","allowedFrequencies":[{"start":470,"end":608}],"zones":[]})")
            << uhf;
        QTest::newRow("equal edges passed over")
            << QByteArray(R"([{"start":470,"end":470}])") << QList<RFRestrictionZone>{};
        QTest::newRow("ending at 1000 MHz passed over")
            << QByteArray(R"([{"start":900,"end":1000}])") << QList<RFRestrictionZone>{};
        QTest::newRow("edge missing") << QByteArray(R"([{"start":470}])") << QList<RFRestrictionZone>{};
        QTest::newRow("neither object nor list") << QByteArray(R"("470-608")") << QList<RFRestrictionZone>{};
        QTest::newRow("sorted by start, limits normalised")
            << QByteArray(R"({"maxPower":50,"allowedFreq":[
                   {"start":614000,"end":698000,"bandwidthLimit":8},
                   {"start":470000,"end":608000,"maxBandwidth":8000000,"powerLimit":20},
                   {"start":400000,"end":410000,"bandwidth":6000}]})")
            << QList<RFRestrictionZone>{
                   {400.0, 410.0, 6000.0, 50.0}, {470.0, 608.0, 8000.0, 20.0}, {614.0, 698.0, 8000.0, 50.0}};
    }
    void zonesFromEveryFormAndUnit()
    {
        QFETCH(QByteArray, json);
        QFETCH(QList<RFRestrictionZone>, zones);
        QCOMPARE(RFPlanning::restrictionZones(parsed(json.constData())), zones);
    }

    void powerLimits_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<double>("mW"); // negative: none
        QTest::newRow("plain mW") << QByteArray(R"({"powerLimit":50})") << 50.0;
        QTest::newRow("dBm object") << QByteArray(R"({"powerLimit":{"value":17,"unit":"dBm"}})") << 50.118723;
        QTest::newRow("W object") << QByteArray(R"({"maxPower":{"value":0.05,"unit":"W"}})") << 50.0;
        QTest::newRow("µW max") << QByteArray(R"({"txPowerLimit":{"max":50000,"unit":"\u00b5W"}})") << 50.0;
        QTest::newRow("zero falls through") << QByteArray(R"({"powerLimit":0,"maxPower":30})") << 30.0;
        QTest::newRow("object without value")
            << QByteArray(R"({"powerLimit":{"unit":"W"},"txPowerMax":"20"})") << 20.0;
        QTest::newRow("boolean is none") << QByteArray(R"({"powerLimit":true})") << -1.0;
        QTest::newRow("not an object") << QByteArray(R"([50])") << -1.0;
    }
    void powerLimits()
    {
        QFETCH(QByteArray, json);
        QFETCH(double, mW);
        const std::optional<double> limit = RFPlanning::powerLimitMW(parsed(json.constData()));
        if (mW < 0) {
            QCOMPARE(limit, std::nullopt);
        } else {
            QVERIFY(limit);
            QVERIFY2(std::abs(*limit - mW) < 0.0001, qPrintable(QString::number(*limit)));
        }
    }

    void rangesForCoordinationAndDrawing()
    {
        QCOMPARE(RFPlanning::allowedKHzRanges(parsed(R"([{"start":470.0005,"end":607.9995}])")),
                 (QList<KHzRange>{{470001, 608000}}));
        // Huge negative starts stay inside the whole-kHz bound.
        QCOMPARE(RFPlanning::allowedKHzRanges(parsed(R"([{"start":-1e300,"end":600}])")).first().lowKHz,
                 qint64(-1'000'000'000'000));
        QCOMPARE(RFPlanning::licenseRanges(parsed(R"({"allowedFreq":[
                     {"start":470000,"end":608000},{"start":900000,"end":1000000},
                     {"start":614000,"end":610000},{"start":"x","end":700000}]})")),
                 (QList<MHzRange>{{470.0, 608.0}}));
        QVERIFY(RFPlanning::licenseRanges(std::nullopt).isEmpty());
        QVERIFY(RFPlanning::licenseRanges(parsed(R"({"zones":[{"start":470000,"end":608000}]})")).isEmpty());
    }

    void bandwidthLimitAndChoices_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<double>("atMHz"); // negative: no frequency
        QTest::addColumn<bool>("allow10");
        QTest::addColumn<QList<qint64>>("offered");
        const QByteArray two(R"({"allowedFreq":[{"start":470000,"end":608000,"bandwidthLimit":6000},
                                               {"start":614000,"end":698000,"bandwidthLimit":8000}]})");
        QTest::newRow("inside the 6 MHz zone") << two << 500.0 << true << QList<qint64>{6000};
        QTest::newRow("in no zone: largest") << two << 610.0 << true << QList<qint64>{6000, 8000};
        QTest::newRow("no frequency: largest") << two << -1.0 << false << QList<qint64>{6000, 8000};
        QTest::newRow("7999.6") << QByteArray(R"({"allowedFreq":[{"bandwidthLimit":7999.6}]})") << 500.0
                                << true << QList<qint64>{6000, 8000};
        QTest::newRow("7999") << QByteArray(R"({"allowedFreq":[{"bandwidthLimit":7999}]})") << 500.0 << true
                              << QList<qint64>{6000};
        QTest::newRow("5000") << QByteArray(R"({"allowedFreq":[{"bandwidthLimit":5000}]})") << 500.0 << true
                              << QList<qint64>{6000};
        QTest::newRow("no limit, 10 allowed")
            << QByteArray("{}") << 500.0 << true << QList<qint64>{6000, 8000, 10000};
        QTest::newRow("no limit") << QByteArray("{}") << 500.0 << false << QList<qint64>{6000, 8000};
    }
    void bandwidthLimitAndChoices()
    {
        QFETCH(QByteArray, json);
        QFETCH(double, atMHz);
        QFETCH(bool, allow10);
        QFETCH(QList<qint64>, offered);
        const std::optional<double> at = atMHz < 0 ? std::nullopt : std::optional(atMHz);
        QCOMPARE(RFPlanning::allowedBandwidthsKHz(parsed(json.constData()), at, allow10), offered);
    }

    void bandwidthLimitUnits()
    {
        for (const char* json :
             {R"({"allowedFreq":[{"bandwidthLimit":8}]})", R"({"allowedFreq":[{"bandwidthLimit":8000}]})",
              R"({"allowedFreq":[{"bandwidthLimit":8000000}]})"})
            QCOMPARE(RFPlanning::bandwidthLimitKHz(parsed(json), std::nullopt), 8000.0);
        QCOMPARE(RFPlanning::bandwidthLimitKHz(parsed(R"({"allowedFreq":[{"bandwidthLimit":0}]})"), 500.0),
                 std::nullopt);
    }

    void interferenceReports()
    {
        const RFInterferenceData none(std::nullopt);
        QCOMPARE(none.severity, QStringLiteral("None"));
        QCOMPARE(none.level(), 0);

        const RFInterferenceData report(parsed(R"({"severity":"MEDIUM","totalPower":-553,
            "mainInterferers":[{"freq":612.35,"power":-623},{"frequency":"600000"},{"freq":0,"power":-10},
                               {"centerFrequency":700000000,"level":-40},{"freq":650,"power":"strong"}],
            "interferers":[{"freq":500,"power":-1}]})"));
        QCOMPARE(report.level(), 2);
        QCOMPARE(report.totalPowerDBm, -55.3);
        QCOMPARE(report.interferers.size(), 4);
        QCOMPARE(report.interferers.at(0), (RFInterferer{700000.0, -40.0}));
        QCOMPARE(report.interferers.at(1).powerDBm, -62.3);
        QVERIFY(qFuzzyCompare(report.interferers.at(1).frequencyKHz, 612350.0));
        QCOMPARE(RFInterferenceData::text(report.interferers.at(1)), QStringLiteral("-62dBm 612.4MHz"));
        QCOMPARE(report.interferers.at(2), (RFInterferer{600000.0, -120.0})); // no power member
        QCOMPARE(report.interferers.at(3), (RFInterferer{650000.0, -120.0})); // a power that is no number

        // An empty main list means none, whatever "interferers" holds.
        const RFInterferenceData empty(
            parsed(R"({"power":-60,"mainInterferers":[],"interferers":[{"freq":500}]})"));
        QVERIFY(empty.interferers.isEmpty());
        QCOMPARE(empty.totalPowerDBm, -60.0);
        const RFInterferenceData fallback(
            parsed(R"({"severity":"high","mainInterferers":{},"interferers":[{"freq":500}]})"));
        QCOMPARE(fallback.interferers.size(), 1);
        QCOMPARE(fallback.level(), 3);
        QCOMPARE(RFInterferenceData::dBm(JSONValue(true)), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestRFRestrictions)
#include "tst_rfrestrictions.moc"
