#include "coordination/rfplanning/RFPlanning.h"
#include "platform/UserDefaults.h"
#include "support/TestProfile.h"

#include <QTest>

namespace {

JSONValue parsed(const QByteArray& text)
{
    const std::optional<JSONValue> json = JSONValue::parse(text);
    if (!json)
        qFatal("fixture is not JSON: %s", text.constData());
    return *json;
}

JSONValue zone(double start, double end, std::optional<double> bandwidth = {},
               std::optional<double> power = {})
{
    JSONValue::Object o{{QStringLiteral("start"), start}, {QStringLiteral("end"), end}};
    if (bandwidth)
        o.insert(QStringLiteral("bandwidthLimit"), *bandwidth);
    if (power)
        o.insert(QStringLiteral("powerLimit"), *power);
    return JSONValue::object({{"allowedFreq", JSONValue(JSONValue::Array{JSONValue(o)})}});
}

} // namespace

class TestRFViolations : public QObject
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

    void reasonsAndFixes_data()
    {
        QTest::addColumn<QByteArray>("channel");
        QTest::addColumn<JSONValue>("restrictions");
        QTest::addColumn<QString>("tip");
        const QByteArray at562(R"({"frequency":562000,"bandwidthMode":8000,"txPower":50})");
        const QByteArray flagged562(
            R"({"frequency":562000,"bandwidthMode":8000,"rfRestrictionViolation":true})");
        const QString unknownTip =
            QStringLiteral("⚠ The base station reports a licence violation, but the reason cannot be found "
                           "in the data – check "
                           "in the WebUI\n→ Check Bandwidth, RF Power and frequency in the WebUI");
        QTest::newRow("fits") << at562 << zone(470000, 608000) << QString();
        QTest::newRow("fits, flagged") << flagged562 << zone(470000, 608000) << unknownTip;
        QTest::newRow("flagged, no zones") << flagged562 << JSONValue::object({}) << unknownTip;
        QTest::newRow("span outside, centre inside")
            << at562 << zone(470000, 565000)
            << QStringLiteral(
                   "⚠ Channel span 558.000–566.000 MHz extends outside the allowed frequency zone (allowed "
                   "zone 470.000–565.000 MHz)\n→ Shift the frequency to 561.000 MHz");
        QTest::newRow("centre below the zone: no limit reasons")
            << QByteArray(R"({"frequency":468000,"bandwidthMode":8000,"txPower":100})")
            << zone(470000, 608000, 6000, 10)
            << QStringLiteral(
                   "⚠ Channel span 464.000–472.000 MHz extends outside the allowed frequency zone (allowed "
                   "zone 470.000–608.000 MHz)\n→ Shift the frequency to 474.000 MHz");
        QTest::newRow("bandwidth over 6 MHz limit")
            << at562 << zone(470000, 608000, 6000)
            << QStringLiteral("⚠ Bandwidth 8 MHz is above the zone limit of 6 MHz\n→ Set Bandwidth to 6 MHz");
        QTest::newRow("bandwidth limit 7999.6") << at562 << zone(470000, 608000, 7999.6) << QString();
        QTest::newRow("bandwidth limit 5000 has no fix")
            << at562 << zone(470000, 608000, 5000)
            << QStringLiteral(
                   "⚠ Bandwidth 8 MHz is above the zone limit of 5 MHz\n→ No suitable value found – "
                   "change the channel by hand");
        QTest::newRow("power over 25.05 mW")
            << at562 << zone(470000, 608000, {}, 25.05)
            << QStringLiteral(
                   "⚠ RF Power 50 mW is above the zone limit of 25.1 mW\n→ Lower RF Power to 20 mW");
        QTest::newRow("power limit 50.005") << at562 << zone(470000, 608000, {}, 50.005) << QString();
        QTest::newRow("power limit 5 has no fix")
            << at562 << zone(470000, 608000, {}, 5)
            << QStringLiteral(
                   "⚠ RF Power 50 mW is above the zone limit of 5 mW\n→ No suitable value found – change "
                   "the channel by hand");
        QTest::newRow("power as text")
            << QByteArray(R"({"frequency":"562000","bandwidthMode":"8000","txPower":"50"})")
            << zone(470000, 608000, {}, 20)
            << QStringLiteral("⚠ RF Power 50 mW is above the zone limit of 20 mW\n→ Lower RF Power to 20 mW");
        QTest::newRow("power as boolean counts as none")
            << QByteArray(R"({"frequency":562000,"bandwidthMode":8000,"txPower":true})")
            << zone(470000, 608000, {}, 20) << QString();
        QTest::newRow("all three in order")
            << QByteArray(R"({"frequency":562000,"bandwidthMode":10000,"txPower":100})")
            << zone(470000, 565000, 8000, 50)
            << QStringLiteral(
                   "⚠ Channel span 557.000–567.000 MHz extends outside the allowed frequency zone (allowed "
                   "zone 470.000–565.000 MHz)\n→ Shift the frequency to 560.000 MHz\n"
                   "⚠ Bandwidth 10 MHz is above the zone limit of 8 MHz\n→ Set Bandwidth to 8 MHz\n"
                   "⚠ RF Power 100 mW is above the zone limit of 50 mW\n→ Lower RF Power to 50 mW");
        QTest::newRow("equally near zones name the lower")
            << QByteArray(R"({"frequency":612000,"bandwidthMode":8000})")
            << parsed(R"({"allowedFreq":[{"start":614000,"end":700000},{"start":470000,"end":610000}]})")
            << QStringLiteral(
                   "⚠ Channel span 608.000–616.000 MHz extends outside the allowed frequency zone (allowed "
                   "zone 470.000–610.000 MHz)\n→ Shift the frequency to 606.000 MHz");
    }
    void reasonsAndFixes()
    {
        QFETCH(QByteArray, channel);
        QFETCH(JSONValue, restrictions);
        QFETCH(QString, tip);
        const QList<RFViolation> reasons = RFPlanning::violationReasons(parsed(channel), restrictions, 0, {});
        QCOMPARE(RFPlanning::violationTipText(reasons), tip);
    }

    void fixValuesAndKinds()
    {
        const QList<RFViolation> reasons =
            RFPlanning::violationReasons(parsed(R"({"frequency":562000,"bandwidthMode":8000,"txPower":50})"),
                                         zone(470000, 565000, 6000, 20), 0, {});
        QCOMPARE(reasons.size(), 3);
        QCOMPARE(reasons.at(0).id(), QStringLiteral("frequency"));
        QCOMPARE(reasons.at(0).fix, RFViolationFix::frequency(561000));
        QCOMPARE(reasons.at(1).fix, RFViolationFix::bandwidth(6000));
        QCOMPARE(reasons.at(1).fix->memberKey(), QStringLiteral("bandwidthMode"));
        QCOMPARE(reasons.at(2).fix, RFViolationFix::power(20));
        QCOMPARE(reasons.at(2).fix->memberKey(), QStringLiteral("txPower"));

        const RFViolationFix shift = RFViolationFix::frequency(561025);
        QCOMPARE(shift.valueText(), QStringLiteral("561.025 MHz"));
        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("et"));
        QCOMPARE(shift.valueText(), QStringLiteral("561,025 MHz"));
        QCOMPARE(shift.label(), QStringLiteral("Sagedus"));
        QCOMPARE(RFViolationFix::bandwidth(6000).actionText(), QStringLiteral("Sea Bandwidth 6 MHz peale"));
        QCOMPARE(RFViolationFix::power(20).actionText(), QStringLiteral("Vähenda RF Power 20 mW peale"));
    }

    void nearestFittingAvoidsOwnChannels()
    {
        const QList<RFRestrictionZone> zones = RFPlanning::restrictionZones(zone(470000, 565000));
        QCOMPARE(RFPlanning::nearestFittingMHz(562.0, 8.0, zones, std::nullopt, {}), 561.0);
        QCOMPARE(RFPlanning::nearestFittingMHz(500.01, 8.0, zones, std::nullopt, {}), 500.0);
        QCOMPARE(RFPlanning::nearestFittingMHz(562.0, 8.0, {}, std::nullopt, {}), std::nullopt);
        // Another channel at 558 MHz: the nearest free TV centre inside the zone instead.
        const QList<RFChannel> channels{{0, JSONValue::object({{"frequency", 562000}})},
                                        {1, JSONValue::object({{"frequency", 558000}})}};
        QCOMPARE(RFPlanning::nearestFittingMHz(562.0, 8.0, zones, 0, channels), 546.0);
        // A zone too narrow for the channel is passed over.
        QCOMPARE(RFPlanning::nearestFittingMHz(562.0, 8.0, RFPlanning::restrictionZones(zone(560000, 566000)),
                                               std::nullopt, {}),
                 std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestRFViolations)
#include "tst_rfviolations.moc"
