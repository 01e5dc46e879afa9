// The headphone presets and the rules of the headphone rows: volume texts,
// typed mute words, the ranges that keep the four volumes consistent and
// the preset menus they offer.

#include "support/TestLanguage.h"
#include "support/TestProfile.h"
#include "zadezavu/shell/settings/HeadphoneLimits.h"

#include <QTest>

class TestHeadphoneLimits : public QObject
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

    void presets()
    {
        const QList<double> balance = HeadphoneLimits::balancePresets();
        QCOMPARE(balance.size(), 21);
        QCOMPARE(balance[10], 0.0);
        QCOMPARE(balance.first(), -100.0);
        QCOMPARE(HeadphoneLimits::minPresets().first(), -100.0);
        QCOMPARE(HeadphoneLimits::maxPresets().first(), 27.5);
        QVERIFY(HeadphoneLimits::balancePresetChecked(0, 0.3));
        QVERIFY(!HeadphoneLimits::balancePresetChecked(0, 4));
        QVERIFY(!HeadphoneLimits::balancePresetChecked(10, 4));
    }

    void volumeTexts_data()
    {
        QTest::addColumn<double>("dB");
        QTest::addColumn<QString>("text");
        QTest::newRow("mute") << -100.0 << "MUTE";
        QTest::newRow("below mute") << -120.0 << "MUTE";
        QTest::newRow("negative") << -12.0 << "-12 dB";
        QTest::newRow("zero") << 0.0 << "0 dB";
        QTest::newRow("positive") << 6.0 << "+6 dB";
        QTest::newRow("half") << 27.5 << "+27.5 dB";
    }
    void volumeTexts()
    {
        QFETCH(double, dB);
        QFETCH(QString, text);
        QCOMPARE(HeadphoneLimits::volumeText(dB), text);
    }

    void typedVolumes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<std::optional<double>>("value");
        QTest::newRow("off") << "off" << std::optional<double>(-100);
        QTest::newRow("-inf") << "-inf" << std::optional<double>(-100);
        QTest::newRow("väljas") << "Väljas" << std::optional<double>(-100);
        QTest::newRow("- ∞ dB with spaces") << "- ∞ dB" << std::optional<double>(-100);
        QTest::newRow("6") << "6" << std::optional<double>(6);
        QTest::newRow("-3,5 dB") << "-3,5 dB" << std::optional<double>(-3.5);
        QTest::newRow("no number") << "loud" << std::optional<double>();
    }
    void typedVolumes()
    {
        QFETCH(QString, typed);
        QFETCH(std::optional<double>, value);
        QCOMPARE(HeadphoneLimits::parseVolume(typed), value);
    }

    void rangesStayValid_data()
    {
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<double>("volumeUpper");
        QTest::addColumn<double>("minUpper");
        QTest::addColumn<double>("maxLower");
        QTest::newRow("defaults") << -100.0 << 27.5 << 27.5 << 27.5 << -100.0;
        QTest::newRow("min above max") << 0.0 << -6.0 << 0.0 << -6.0 << 0.0;
        QTest::newRow("narrow") << -24.0 << 6.0 << 6.0 << 6.0 << -24.0;
    }
    void rangesStayValid()
    {
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(double, volumeUpper);
        QFETCH(double, minUpper);
        QFETCH(double, maxLower);
        const DSStepping::Range volume = HeadphoneLimits::volumeRange(min, max);
        QCOMPARE(volume.lower, min);
        QCOMPARE(volume.upper, volumeUpper);
        QCOMPARE(HeadphoneLimits::minRange(max).upper, minUpper);
        QCOMPARE(HeadphoneLimits::minRange(max).lower, -100.0);
        QCOMPARE(HeadphoneLimits::maxRange(min).lower, maxLower);
        QCOMPARE(HeadphoneLimits::maxRange(min).upper, 27.5);
    }

    void presetMenus()
    {
        QCOMPARE(HeadphoneLimits::minMenu(-24), (QList<double>{-100, -60, -48, -36, -30, -24}));
        QCOMPARE(HeadphoneLimits::maxMenu(-12), (QList<double>{27.5, 24, 18, 12, 6, 0, -6, -12}));
    }

    void phonesOutput()
    {
        QVERIFY(HeadphoneLimits::phonesLocked(false, true));
        QVERIFY(!HeadphoneLimits::phonesLocked(true, true));
        QCOMPARE(HeadphoneLimits::phonesTip(false, true),
                 QStringLiteral(
                     "Phones Output: Standard – locked: a stereo link can’t use the balanced mono output"));
        QVERIFY(HeadphoneLimits::phonesTip(true, true)
                    .startsWith(QStringLiteral("Phones Output: Balanced mono – ")));
    }
};

QTEST_MAIN(TestHeadphoneLimits)
#include "tst_headphonelimits.moc"
