// The stepping of the device-settings number controls: rounding to the
// step, clamping, arrows that change nothing, relative typing.

#include "support/TestLanguage.h"
#include "support/TestProfile.h"
#include "zadezavu/shell/settings/DSStepping.h"

#include <QTest>

class TestDSStepping : public QObject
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

    void arrows_data()
    {
        QTest::addColumn<std::optional<double>>("value");
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        QTest::addColumn<double>("step");
        QTest::addColumn<double>("direction");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<std::optional<double>>("sent");
        const auto v = [](double x) { return std::optional<double>(x); };
        const std::optional<double> none;
        QTest::newRow("up") << v(40) << -6.0 << 42.0 << 1.0 << 1.0 << false << v(41);
        QTest::newRow("shift up clamps") << v(40) << -6.0 << 42.0 << 1.0 << 1.0 << true << v(42);
        QTest::newRow("up at the top sends nothing") << v(42) << -6.0 << 42.0 << 1.0 << 1.0 << false << none;
        QTest::newRow("up from 12.4 rounds") << v(12.4) << -6.0 << 42.0 << 1.0 << 1.0 << false << v(13);
        QTest::newRow("down from 12.4") << v(12.4) << -6.0 << 42.0 << 1.0 << -1.0 << false << v(11);
        QTest::newRow("unknown, up") << none << -60.0 << 0.0 << 1.0 << 1.0 << false << v(-59);
        QTest::newRow("unknown, down sends the bound")
            << none << -60.0 << 0.0 << 1.0 << -1.0 << false << v(-60);
        QTest::newRow("half steps") << v(-10) << -100.0 << 27.5 << 0.5 << 1.0 << false << v(-9.5);
        QTest::newRow("step 0 moves nothing") << v(3) << 0.0 << 10.0 << 0.0 << 1.0 << false << none;
    }
    void arrows()
    {
        QFETCH(std::optional<double>, value);
        QFETCH(double, lower);
        QFETCH(double, upper);
        QFETCH(double, step);
        QFETCH(double, direction);
        QFETCH(bool, shift);
        QFETCH(std::optional<double>, sent);
        QCOMPARE(DSStepping::arrow(value, direction, shift, {lower, upper}, step), sent);
    }

    void typing_data()
    {
        QTest::addColumn<std::optional<double>>("value");
        QTest::addColumn<double>("entered");
        QTest::addColumn<bool>("relative");
        QTest::addColumn<double>("step");
        QTest::addColumn<double>("sent");
        QTest::newRow("relative +3, no value") << std::optional<double>() << 3.0 << true << 1.0 << 3.0;
        QTest::newRow("relative +3 from 40 clamps")
            << std::optional<double>(40) << 3.0 << true << 1.0 << 42.0;
        QTest::newRow("12.6 rounds to 13") << std::optional<double>(0) << 12.6 << false << 1.0 << 13.0;
        QTest::newRow("7 with step 0") << std::optional<double>(0) << 7.0 << false << 0.0 << 7.0;
        QTest::newRow("-2.5 rounds away from zero")
            << std::optional<double>(0) << -2.5 << false << 1.0 << -3.0;
        QTest::newRow("below the range") << std::optional<double>(0) << -50.0 << false << 1.0 << -6.0;
    }
    void typing()
    {
        QFETCH(std::optional<double>, value);
        QFETCH(double, entered);
        QFETCH(bool, relative);
        QFETCH(double, step);
        QFETCH(double, sent);
        QCOMPARE(DSStepping::typed(value, entered, relative, {-6, 42}, step), sent);
    }

    void texts()
    {
        QCOMPARE(DSStepping::upTip(QStringLiteral("Gain")),
                 QStringLiteral("Gain: one step up (Shift = 10 steps)"));
        QCOMPARE(DSStepping::lockTip(QStringLiteral("Low Cut: Off"), QStringLiteral("View only")),
                 QStringLiteral("Low Cut: Off – can’t be changed: View only"));
        QCOMPARE(DSStepping::lockTip(QStringLiteral("Low Cut: Off"), std::nullopt),
                 QStringLiteral("Low Cut: Off"));
        setTestLanguage("et");
        QCOMPARE(DSStepping::downTip(QStringLiteral("Gain")),
                 QStringLiteral("Gain: üks samm alla (Shift = 10 sammu)"));
        QCOMPARE(DSStepping::lockLine(QStringLiteral("x")), QStringLiteral("Muuta ei saa: x"));
    }
};

QTEST_MAIN(TestDSStepping)
#include "tst_dsstepping.moc"
