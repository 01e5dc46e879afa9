// The thermometer's rules: colour classes at the limits, the scale and its
// ticks (with the cap for absurd limits), bulb labels and hover texts.

#include "foundation/kit/ThermometerScale.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QTest>
#include <cmath>
#include <limits>
#include <memory>

using Heat = ThermometerScale::Heat;

namespace {

/// Table cells hold the reading as text: "" for none.
std::optional<double> scaleReading(const QString& cell)
{
    if (cell.isEmpty())
        return std::nullopt;
    return cell == QLatin1String("nan") ? std::nan("") : cell.toDouble();
}

} // namespace

class TestThermometerScale : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestProfile> m_profile;

private Q_SLOTS:
    // Runs before each test function and each table row. The language is set every time because
    // tips() ends in Estonian, which would otherwise leak into later texts.
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        setTestLanguage("en");
    }
    // QTest runs this even after a failed check, so the profile does not outlive its test.
    void cleanup() { m_profile.reset(); }

    // Warm starts 10 degrees under the limit and hot at the limit itself, both inclusive: with a
    // limit of 60, 50.0 is warm and 60.0 is hot. A missing or NaN reading has no class, rather
    // than counting as cold.
    void heat_data()
    {
        QTest::addColumn<QString>("celsius");
        QTest::addColumn<double>("limit");
        QTest::addColumn<int>("heat");
        QTest::newRow("none") << "" << 60.0 << int(Heat::none);
        QTest::newRow("nan") << "nan" << 60.0 << int(Heat::none);
        QTest::newRow("below warm") << "49.9" << 60.0 << int(Heat::ok);
        QTest::newRow("warm from limit-10") << "50.0" << 60.0 << int(Heat::warm);
        QTest::newRow("just below limit") << "59.9" << 60.0 << int(Heat::warm);
        QTest::newRow("at limit") << "60.0" << 60.0 << int(Heat::hot);
        QTest::newRow("negative") << "-5.0" << 60.0 << int(Heat::ok);
    }
    void heat()
    {
        QFETCH(QString, celsius);
        QFETCH(double, limit);
        QFETCH(int, heat);
        QCOMPARE(int(ThermometerScale::heat(scaleReading(celsius), limit)), heat);
    }

    // Ticks come every 10 degrees, leaving out both 0 and the top. The top stays within 40 to 200,
    // so even a senseless limit gives a short list of ticks.
    void scale_data()
    {
        QTest::addColumn<double>("limit");
        QTest::addColumn<double>("top");
        QTest::addColumn<QList<int>>("ticks");
        QTest::newRow("75") << 75.0 << 90.0 << QList<int>{10, 20, 30, 40, 50, 60, 70, 80};
        QTest::newRow("20: minimum top") << 20.0 << 40.0 << QList<int>{10, 20, 30};
        QTest::newRow("absurd limit is capped")
            << 1e12 << 200.0 << QList<int>{10,  20,  30,  40,  50,  60,  70,  80,  90, 100,
                                           110, 120, 130, 140, 150, 160, 170, 180, 190};
        // Infinity has to be capped before it could size a loop or become an integer. The expected
        // list comes from ticks(200), which the row above spells out in full.
        QTest::newRow("infinite limit")
            << std::numeric_limits<double>::infinity() << 200.0 << ThermometerScale::ticks(200);
        // A limit below zero still gets the minimum scale, so the top is never zero or negative
        // when ratio() divides by it.
        QTest::newRow("negative limit") << -100.0 << 40.0 << QList<int>{10, 20, 30};
    }
    void scale()
    {
        QFETCH(double, limit);
        QFETCH(double, top);
        QFETCH(QList<int>, ticks);
        QCOMPARE(ThermometerScale::top(limit), top);
        // The ticks are made from the computed top and not from the raw limit, the way the cap
        // takes effect.
        QCOMPARE(ThermometerScale::ticks(ThermometerScale::top(limit)), ticks);
    }

    // The fill share is the reading over the top, held to 0..1 so the column neither goes below
    // the bulb nor leaves the tube. Long ticks fall on multiples of 20.
    void ratioAndLongTicks()
    {
        QCOMPARE(ThermometerScale::ratio(75, 90), 75.0 / 90.0);
        QCOMPARE(ThermometerScale::ratio(-5, 90), 0.0);
        QCOMPARE(ThermometerScale::ratio(500, 90), 1.0);
        QVERIFY(ThermometerScale::longTick(20) && ThermometerScale::longTick(80));
        QVERIFY(!ThermometerScale::longTick(10) && !ThermometerScale::longTick(70));
        // Swings between 0.3 and 1.
        QCOMPARE(ThermometerScale::pulse(0), 1.0);
        // The pulse starts at its maximum, and the minimum at pi / 2.4, about 1.31, fits a cosine
        // of angular speed 2.4 at its half period: 0.65 - 0.35 = 0.3.
        QVERIFY(qAbs(ThermometerScale::pulse(M_PI / 2.4) - 0.3) < 1e-9);
    }

    void bulbLabel_data()
    {
        QTest::addColumn<QString>("celsius");
        QTest::addColumn<QString>("label");
        QTest::newRow("none") << ""
                              << "–";
        // The label rounds, the colour class does not: 59.5 reads "60" while it is still only warm
        // for a limit of 60.
        QTest::newRow("rounded half away") << "59.5"
                                           << "60";
        QTest::newRow("at 60") << "60.0"
                               << "60";
        QTest::newRow("negative, ASCII minus") << "-5.0"
                                               << "-5";
        QTest::newRow("three digits") << "100.4"
                                      << "100";
        // Too large for a 64-bit integer, so the number is written in exponent form instead of
        // being converted with an undefined result.
        QTest::newRow("beyond 64 bits") << "1e30"
                                        << "1e+30";
    }
    void bulbLabel()
    {
        QFETCH(QString, celsius);
        QFETCH(QString, label);
        QCOMPARE(ThermometerScale::bulbLabel(scaleReading(celsius)), label);
    }

    // The tip shows up to one decimal and drops a zero one: 41.25 becomes 41.3, 55 stays 55. Warm
    // and hot readings get a second line with advice.
    void tips()
    {
        QCOMPARE(ThermometerScale::tipText(std::nullopt, 60), "Temperature unknown");
        QCOMPARE(ThermometerScale::tipText(41.25, 60), "41.3 °C – OK (warning from 60 °C)");
        QCOMPARE(ThermometerScale::tipText(55, 60), "55 °C – approaching the warning limit of 60 °C\nKeep an "
                                                    "eye on ventilation and ambient temperature.");
        QCOMPARE(ThermometerScale::tipText(60, 60),
                 "60 °C – too hot (warning from 60 °C)\nCheck ventilation, "
                 "direct sunlight and ambient temperature.");
        // A tip warns from the warm class on, so it starts at 50 for a limit of 60, not at the
        // limit.
        QVERIFY(!ThermometerScale::tipWarns(49.9, 60));
        QVERIFY(ThermometerScale::tipWarns(50, 60));
        // The text is put together at each call, so the new language applies at once.
        setTestLanguage("et");
        QCOMPARE(ThermometerScale::tipText(60, 60),
                 "60 °C – liiga kuum (hoiatus alates 60 °C)\nKontrolli "
                 "ventilatsiooni, otsest päikest ja ümbritsevat temperatuuri.");
    }
};

QTEST_GUILESS_MAIN(TestThermometerScale)
#include "tst_thermometerscale.moc"
