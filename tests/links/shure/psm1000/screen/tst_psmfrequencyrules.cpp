// The frequency sheet's reading of a typed frequency: range, raster, rounding
// to whole kHz, what the channel refuses, and the line under the field.

#include "links/shure/psm1000/screen/PSMFrequencyRules.h"
#include "platform/UserDefaults.h"
#include "support/FamilyTestBase.h"
#include "support/OptionalMetaTypes.h"

#include <QTest>

namespace {

PSMTVChannel frequencyRulesRaster(double mhz)
{
    const int n = std::clamp(int(std::floor((mhz - 470) / 8)) + 21, 21, 69);
    return {n, 474.0 + 8 * (n - 21)};
}

/// A channel whose band ends at 600 MHz.
std::optional<QString> frequencyRulesBand(int kHz)
{
    if (kHz > 600000)
        return QStringLiteral("outside the band");
    return std::nullopt;
}

} // namespace

class TestPSMFrequencyRules : public QObject
{
    Q_OBJECT

    std::unique_ptr<FamilyTestBase> m_base;

private Q_SLOTS:
    void init() { m_base = std::make_unique<FamilyTestBase>(); }
    void cleanup() { m_base.reset(); }

    void parsedKHz_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<std::optional<int>>("kHz");
        QTest::newRow("lowest") << "470" << std::optional<int>(470000);
        QTest::newRow("highest") << "960" << std::optional<int>(960000);
        QTest::newRow("below the range") << "469.975" << std::optional<int>();
        QTest::newRow("above the range") << "960.025" << std::optional<int>();
        QTest::newRow("decimal comma") << "606,5" << std::optional<int>(606500);
        QTest::newRow("blanks and tabs around") << " 606.5\t" << std::optional<int>(606500);
        QTest::newRow("rounded onto the raster") << "606.5004" << std::optional<int>(606500);
        QTest::newRow("rounded off the raster") << "606.5126" << std::optional<int>();
        QTest::newRow("not a number") << "abc" << std::optional<int>();
        QTest::newRow("with its unit") << "606.5 MHz" << std::optional<int>();
        QTest::newRow("empty") << "" << std::optional<int>();
        QTest::newRow("infinite") << "inf" << std::optional<int>();
        QTest::newRow("not a number, spelt") << "nan" << std::optional<int>();
        QTest::newRow("beyond an integer") << "1e20" << std::optional<int>();
    }
    void parsedKHz()
    {
        QFETCH(QString, typed);
        QFETCH(std::optional<int>, kHz);
        QCOMPARE(PSMFrequencyRules::parsedKHz(typed, {}), kHz);
    }

    void previewText()
    {
        const PSMFrequencyRules::Problem band = frequencyRulesBand;
        QCOMPARE(PSMFrequencyRules::previewText(QStringLiteral("606.5"), {}, frequencyRulesRaster),
                 QStringLiteral("606.500 MHz · TV 38"));
        // The channel's own reason for a number it refuses; the hint for no number or no channel.
        QCOMPARE(PSMFrequencyRules::parsedKHz(QStringLiteral("606.5"), band), std::nullopt);
        QCOMPARE(PSMFrequencyRules::previewText(QStringLiteral("606.5"), band, frequencyRulesRaster),
                 QStringLiteral("outside the band"));
        QCOMPARE(PSMFrequencyRules::previewText(QStringLiteral("x"), band, frequencyRulesRaster),
                 QStringLiteral("Enter a frequency in MHz (470–960, step 0.025)"));
        QCOMPARE(PSMFrequencyRules::previewText(QStringLiteral("1000"), {}, frequencyRulesRaster),
                 QStringLiteral("Enter a frequency in MHz (470–960, step 0.025)"));
        QCOMPARE(PSMFrequencyRules::fieldText(518125), QStringLiteral("518.125"));

        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("et"));
        QCOMPARE(PSMFrequencyRules::previewText(QStringLiteral("606.5"), {}, frequencyRulesRaster),
                 QStringLiteral("606,500 MHz · TV 38"));
        QCOMPARE(PSMFrequencyRules::fieldText(518125), QStringLiteral("518.125"));
        QCOMPARE(PSMFrequencyRules::hint(), QStringLiteral("Sisesta sagedus MHz (470–960, samm 0,025)"));
    }
};

QTEST_GUILESS_MAIN(TestPSMFrequencyRules)
#include "tst_psmfrequencyrules.moc"
