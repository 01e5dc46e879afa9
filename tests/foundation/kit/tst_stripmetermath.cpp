/*
 * Checks how a meter reading becomes something drawn. A value is first turned by frac() into a
 * 0..1 share of its MeterRange, and that share then picks the colour zone, the lit LEDs and the
 * motion. Times are passed in as plain milliseconds, so tweens and peak holds are tested without
 * waiting. The later tests cover stored settings, size labels, header texts and the shared height
 * memory. Those that write settings create a TestProfile first, and the height test resets its
 * shared instance at both ends.
 */
#include "foundation/kit/KitSettings.h"
#include "foundation/kit/StripHeightMemory.h"
#include "foundation/kit/StripMeterMath.h"
#include "foundation/kit/StripStyle.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/TestProfile.h"

#include <QSignalSpy>
#include <QTest>

using namespace StripMeterMath;

// QTest stores table cells through Qt's meta-type system, so the zone type is declared to it
// before it serves as a column.
Q_DECLARE_METATYPE(MeterZone)

class TestStripMeterMath : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The result stays within 0..1 whatever comes in: -20 in -60..0 gives 40/60, values outside
    // the range stop at the nearer end. A range of no width, a NaN and a missing reading give 0,
    // so no division by zero or NaN reaches the drawing.
    void fractionIsClampedAndSafe()
    {
        const MeterRange audio{-60, 0};
        QVERIFY(qAbs(frac(-20.0, audio) - 2.0 / 3.0) < 1e-9);
        QCOMPARE(frac(10.0, audio), 1.0);
        QCOMPARE(frac(-99.0, audio), 0.0);
        QCOMPARE(frac(5.0, MeterRange{3, 3}), 0.0);
        QCOMPARE(frac(std::nan(""), audio), 0.0);
        QCOMPARE(frac(std::optional<double>{}, audio), 0.0);
    }

    // Audio bars turn yellow at -6 and red at -3. Level bars work the other way round: with the
    // limits 1.5 and 3.0 used below, low values are red and high ones green.
    void zones_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        QTest::addColumn<double>("value");
        QTest::addColumn<MeterZone>("zone");
        QTest::newRow("audio -20 green")
            << int(StripMeterStyle::audio) << -60.0 << 0.0 << -20.0 << MeterZone::green;
        QTest::newRow("audio -4 yellow")
            << int(StripMeterStyle::audio) << -60.0 << 0.0 << -4.0 << MeterZone::yellow;
        QTest::newRow("audio -2 red")
            << int(StripMeterStyle::audio) << -60.0 << 0.0 << -2.0 << MeterZone::red;
        // Here the bar is completely full, yet green: zones follow the absolute value, not how
        // full the bar is, and this range ends below -6.
        QTest::newRow("audio range below -6 all green")
            << int(StripMeterStyle::audio) << -60.0 << -10.0 << -10.0 << MeterZone::green;
        QTest::newRow("levels 1 red") << int(StripMeterStyle::levels) << 0.0 << 5.0 << 1.0 << MeterZone::red;
        QTest::newRow("levels 2 yellow")
            << int(StripMeterStyle::levels) << 0.0 << 5.0 << 2.0 << MeterZone::yellow;
        QTest::newRow("levels 4 green")
            << int(StripMeterStyle::levels) << 0.0 << 5.0 << 4.0 << MeterZone::green;
        QTest::newRow("levels full green")
            << int(StripMeterStyle::levels) << 0.0 << 5.0 << 5.0 << MeterZone::green;
    }
    void zones()
    {
        QFETCH(int, kind);
        QFETCH(double, lower);
        QFETCH(double, upper);
        QFETCH(double, value);
        QFETCH(MeterZone, zone);
        // The style is rebuilt from the int in the table. On the 0..5 range the limits 1.5 and 3.0
        // lie at the fractions 0.3 and 0.6, so a value of 2 (0.4) is yellow.
        StripMeterStyle style = kind == StripMeterStyle::levels ? StripMeterStyle::levelZones(1.5, 3.0)
                                                                : StripMeterStyle::audioZones();
        const MeterRange r{lower, upper};
        const double f = frac(value, r);
        // Audio is sampled a hair under the top of the bar, which is the last part actually
        // filled. For -4 that is 56/60 - 0.001, about 0.932, between yellow at 0.9 and red at
        // 0.95. Level styles take one zone from the unshifted fraction.
        QCOMPARE(kind == StripMeterStyle::levels ? levelsTopZone(f, style, r) : zoneAt(f - 0.001, style, r),
                 zone);
    }

    void rfLedsOfCompactMeter()
    {
        const double h = StripSize(StripSize::compact).columnHeightPt();
        QCOMPARE(ledCount(h), 10);
        // The heights fit a gap of 2 between LEDs: ten LEDs of 4.6 and nine gaps make 64, and for
        // 104 below, seventeen LEDs share 104 - 16 * 2 = 72.
        QVERIFY(qAbs(ledHeight(h) - 4.6) < 1e-9);
        const auto rf = StripMeterStyle::rfZones();
        const MeterRange r{0, 1};
        // LED indexes run from the top, so 9 of 10 is the lowest one, and its centre is (10 - 9 -
        // 0.5) / 10 = 0.05.
        QCOMPARE(zoneAt(ledCentre(9, 10), rf, r), MeterZone::red);    // bottom, 0.05
        QCOMPARE(zoneAt(ledCentre(8, 10), rf, r), MeterZone::yellow); // 0.15 is not below 0.15
        QCOMPARE(zoneAt(ledCentre(6, 10), rf, r), MeterZone::green);  // 0.35
        // An LED counts as lit once the fraction reaches its centre, equality included, so 0.05
        // lights the lowest LED and 0.049 leaves it dark.
        QVERIFY(0.05 >= ledCentre(9, 10));
        QVERIFY(!(0.049 >= ledCentre(9, 10)));
        QCOMPARE(ledCount(StripSize(StripSize::normal).columnHeightPt()), 17);
        QVERIFY(qAbs(ledHeight(104) - 72.0 / 17.0) < 1e-9);
        // The counts fit one LED per full 6 of height: 150 gives 25 and 104 gives 17. A height of
        // 30 would give 5, but the count does not drop under 8.
        QCOMPARE(ledCount(150), 25);
        QCOMPARE(ledCount(30), 8);
    }

    void audioRampAndMarks()
    {
        const MeterRange r{-60, 0};
        const auto stops = gradientStops(StripMeterStyle::audioZones(), r);
        QCOMPARE(stops.size(), 6);
        // The colour changes sit where the zone limits fall in this range: -6 is 54/60 = 0.9 and
        // -3 is 57/60 = 0.95.
        QVERIFY(qAbs(stops[1].at - 0.9) < 1e-9);
        QVERIFY(qAbs(stops[3].at - 0.95) < 1e-9);
        QVERIFY(hasAudioMarks(StripMeterStyle::audioZones(), r));
        // With the top of the range at -10 the audio limits lie outside it, so there is nothing to
        // mark.
        QVERIFY(!hasAudioMarks(StripMeterStyle::audioZones(), MeterRange{-60, -10}));
        QVERIFY(!hasAudioMarks(StripMeterStyle::rfZones(), r));
    }

    void readout()
    {
        QCOMPARE(StripMeterMath::readout(123.6), QStringLiteral("124"));
        // Rounding keeps the sign, so a small negative reading shows as "-0" and not "0". A
        // missing reading shows an en dash.
        QCOMPARE(StripMeterMath::readout(-0.4), QStringLiteral("-0"));
        QCOMPARE(StripMeterMath::readout(std::nullopt), QStringLiteral("\u2013"));
    }

    // A rise takes 50 ms and a fall 300 ms with an ease-out. A step of 0.05 on a 60-wide range,
    // about 0.0008 as a fraction, gets no motion.
    void motionRisesFastFallsSlowIgnoresJitter()
    {
        QCOMPARE(drawnMotion(frac(-40.0, {-60, 0}), frac(-10.0, {-60, 0})).durationMs, 50);
        QCOMPARE(drawnMotion(0.8, 0.3).curve, Motion::easeOut);
        QCOMPARE(drawnMotion(0.8, 0.3).durationMs, 300);
        QCOMPARE(drawnMotion(0.5, 0.5 + 0.05 / 60.0).curve, Motion::none);

        MeterTween t;
        t.jump(0.2);
        t.start(0.8, drawnMotion(0.2, 0.8), 1000);
        // Halfway through the 50 ms rise from 0.2 to 0.8 the value is exactly the middle, 0.5, so
        // the rise is linear.
        QVERIFY(qAbs(t.at(1025) - 0.5) < 1e-9);
        QCOMPARE(t.at(1050), 0.8);
        QVERIFY(!t.running(1050));
        t.start(0.0, drawnMotion(0.8, 0.0), 2000);
        QVERIFY(t.at(2150) < 0.8 && t.at(2150) > 0.0);
        t.start(0.5, drawnMotion(t.at(2150), 0.5), 2150); // interrupted: continues from where it is
        // At 150 of 300 ms the fall from 0.8 has covered three quarters of its way (1 - 0.5 *
        // 0.5), leaving 0.2. A new start() has to take that drawn value as its origin, or the bar
        // would jump.
        QVERIFY(qAbs(t.at(2150) - 0.2) < 1e-9);
    }

    // Each update takes the reading, the hold time in seconds and the current time in ms. With no
    // hold time given, 1.5 s applies here. The return value tells how the held peak changed.
    void peakHold()
    {
        PeakHold h;
        QCOMPARE(h.update(-10, std::nullopt, 0), PeakHold::Change::jumped);
        // A lower reading inside the hold time leaves the peak where it is.
        QCOMPARE(h.update(-30, std::nullopt, 1000), PeakHold::Change::none);
        QCOMPARE(h.value(), -10.0);
        QCOMPARE(h.update(-31, std::nullopt, 1500), PeakHold::Change::none); // exactly 1.5 s: still held
        // Once the hold has run out the peak drops to the current reading, -32, not to a lower one
        // seen while it was held.
        QCOMPARE(h.update(-32, std::nullopt, 1501), PeakHold::Change::fell);
        QCOMPARE(h.value(), -32.0);
        QCOMPARE(h.update(-40, std::nullopt, 1600), PeakHold::Change::fell); // keeps following down
        // A reading above the fallen peak (-20 against -40) starts a new one.
        QCOMPARE(h.update(-20, std::nullopt, 1700), PeakHold::Change::jumped);
        // A hold time of 0 turns the peak off and forgets the held value. That is why the same -25
        // counts as a jump when a hold time returns.
        QCOMPARE(h.update(-25, 0.0, 1800), PeakHold::Change::cleared);
        QVERIFY(!h.value());
        QCOMPARE(h.update(-25, 3.0, 1900), PeakHold::Change::jumped);
        QCOMPARE(h.update(std::nullopt, 3.0, 2000), PeakHold::Change::cleared);
    }

    void peakHoldSetting()
    {
        TestProfile profile;
        QCOMPARE(KitSettings::peakHoldSeconds(), 1.5);
        UserDefaults::standard().set(QStringLiteral("set.peakHold"), 0);
        // A stored 0 is a real choice and must not be mistaken for "not set", which gives 1.5.
        QCOMPARE(KitSettings::peakHoldSeconds(), 0.0);
        QCOMPARE(KitSettings::stripSize(), StripSize::normal);
        // A stored number that matches no size falls back to normal instead of failing.
        UserDefaults::standard().set(QStringLiteral("set.stripSize"), 7);
        QCOMPARE(KitSettings::stripSize(), StripSize::normal);
        UserDefaults::standard().set(QStringLiteral("set.stripSize"), 2);
        QCOMPARE(KitSettings::stripSize(), StripSize::large);
    }

    void stripSizes()
    {
        TestProfile profile;
        // Only a raw value with a size behind it yields one. Since 3 gives an empty optional,
        // callers must check before they dereference.
        QVERIFY(!StripSize::fromRaw(3));
        QCOMPARE(StripSize::fromRaw(0)->stripWidthPt(), 100.0);
        QCOMPARE(StripSize::fromRaw(2)->titleFontPt(), 15.0);
        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("en"));
        QCOMPARE(StripSize(StripSize::normal).label(), QStringLiteral("Medium"));
        // The label is looked up at each call, so a language change shows up without making a new
        // StripSize.
        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("et"));
        QCOMPARE(StripSize(StripSize::compact).label(), QStringLiteral("Väike"));
    }

    void headerTipAndColour()
    {
        const StripAlert a{1, QStringLiteral("A")};
        // The tip is made of lines. The alert's text takes the place of the title when there is an
        // alert, and absent parts leave no blank line.
        QCOMPARE(StripHeader::tip(QStringLiteral("T"), a, QStringLiteral("S"), QStringLiteral("N"), true),
                 QStringLiteral("A\nS\nN"));
        QCOMPARE(StripHeader::tip(QStringLiteral("T"), std::nullopt, std::nullopt, QStringLiteral("N"), true),
                 QStringLiteral("T\nN"));
        QCOMPARE(StripHeader::tip(QStringLiteral("T"), std::nullopt, std::nullopt, std::nullopt, true),
                 QStringLiteral("T"));
        // With the last argument false there is no tip, even though an alert is present.
        QCOMPARE(StripHeader::tip(QStringLiteral("T"), a, std::nullopt, std::nullopt, false), QString());
        QVERIFY(!StripHeader::alertColor(std::nullopt));
        const QColor orange = *StripHeader::alertColor(StripAlert{0, {}});
        const QColor red = *StripHeader::alertColor(StripAlert{2, {}});
        // Levels 0 and 1 share the orange, and 2 and above (5 here) share the red, so an
        // unexpectedly high level still gets a colour.
        QCOMPARE(*StripHeader::alertColor(StripAlert{1, {}}), orange);
        QCOMPARE(*StripHeader::alertColor(StripAlert{5, {}}), red);
        QVERIFY(orange.green() > red.green());
        // QColor keeps its channels as integers, so the alpha comes back only close to 0.85.
        QVERIFY(qAbs(red.alphaF() - 0.85) < 0.01);
        // Header text that reads: white on red, dark on the light orange.
        QVERIFY(!StripHeader::alertForeground(std::nullopt, false));
        for (const bool dark : {false, true}) {
            QCOMPARE(*StripHeader::alertForeground(StripAlert{2, {}}, dark), QColor(Qt::white));
            QVERIFY(StripHeader::alertForeground(StripAlert{1, {}}, dark)->lightnessF() < 0.2);
        }
        QCOMPARE(stripSummaryText({QStringLiteral("4 channels"), QStringLiteral("1 warning")}),
                 QStringLiteral("4 channels \u00B7 1 warning"));
        // An empty list gives an empty text, with no stray separator.
        QCOMPARE(stripSummaryText({}), QString());
    }

    void heightMemoryOnlyGrowsInWholePoints()
    {
        SharedInstance<StripHeightMemory>::reset();
        auto& m = StripHeightMemory::shared();
        QSignalSpy spy(&m, &StripHeightMemory::changed);
        // 0.4 rounds to no whole point, so nothing is stored and no signal is sent.
        m.report(0.4, QStringLiteral("k"));
        QVERIFY(!m.height(QStringLiteral("k")));
        m.report(0.6, QStringLiteral("k"));
        QCOMPARE(*m.height(QStringLiteral("k")), 1.0);
        m.report(120, QStringLiteral("k"));
        // A half point more is not enough to grow: 120.5 leaves 120, and only 120.6 moves it to
        // 121. This keeps rounding noise from nudging the height up.
        m.report(120.5, QStringLiteral("k"));
        QCOMPARE(*m.height(QStringLiteral("k")), 120.0);
        m.report(120.6, QStringLiteral("k"));
        QCOMPARE(*m.height(QStringLiteral("k")), 121.0);
        m.report(90, QStringLiteral("k"));
        QCOMPARE(*m.height(QStringLiteral("k")), 121.0);
        // One signal for each stored growth, to 1, 120 and 121. The ignored reports stay silent,
        // so listeners do not lay out again for nothing.
        QCOMPARE(spy.count(), 3);
        SharedInstance<StripHeightMemory>::reset();
    }
};

// Runs under QCoreApplication, so no display is needed; QColor works without a GUI application.
QTEST_GUILESS_MAIN(TestStripMeterMath)
#include "tst_stripmetermath.moc"
