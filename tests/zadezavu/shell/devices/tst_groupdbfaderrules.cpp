// The dB value control's rules: value texts, the value table, the checked
// and focused rows, the relative steps and the tooltip.

#include "support/OptionalMetaTypes.h"
#include "support/StoreTestData.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"
#include "zadezavu/shell/devices/GroupDbFaderRules.h"

#include <QTest>

using namespace StoreTestData;

class TestGroupDbFaderRules : public QObject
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

    void valueTexts_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("volume up") << "headphoneVolume" << 6.5 << "+6.5 dB";
        QTest::newRow("volume 0") << "headphoneVolume" << 0.0 << "0 dB";
        QTest::newRow("volume mute") << "headphoneVolume" << -100.0 << "MUTE";
        QTest::newRow("volume below") << "headphoneVolumeMin" << -120.0 << "MUTE";
        QTest::newRow("gain up") << "micPreampGain" << 12.0 << "12 dB";
        QTest::newRow("gain never mute") << "micPreampGain" << -100.0 << "-100 dB";
    }
    void valueTexts()
    {
        QFETCH(QString, key);
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(GroupDbFaderRules::dbText(key, value), text);
    }

    void theValueTable()
    {
        const QList<double> volume = GroupDbFaderRules::values(-100, 27.5, 0.5);
        QCOMPARE(volume.size(), 256);
        QCOMPARE(volume.first(), 27.5);
        QCOMPARE(volume.at(volume.size() - 2), -99.5);
        QCOMPARE(volume.last(), -100.0);
        const QList<double> gain = GroupDbFaderRules::values(-6, 42, 1);
        QCOMPARE(gain.size(), 49);
        QCOMPARE(gain.last(), -6.0);
        // Bounds off the grid: the rows are upper − n·step, each rounded onto it.
        QCOMPARE(GroupDbFaderRules::values(-1.3, 1.3, 0.5), (QList<double>{1.5, 1.0, 0.5, 0.0, -0.5, -1.0}));
    }

    void checkedAndFocusedRows()
    {
        QVERIFY(GroupDbFaderRules::isSelected(3.2, 3, 1));
        QVERIFY(!GroupDbFaderRules::isSelected(3.5, 3, 1)); // halfway checks neither
        QVERIFY(!GroupDbFaderRules::isSelected(3.5, 4, 1));
        QVERIFY(!GroupDbFaderRules::isSelected(std::nullopt, 0, 1));
        QCOMPARE(GroupDbFaderRules::focusValue(3.5, -6, 42, 1), 4.0);
        QCOMPARE(GroupDbFaderRules::focusValue(-2.5, -6, 42, 1), -3.0);
        QCOMPARE(GroupDbFaderRules::focusValue(std::nullopt, -100, 27.5, 0.5), 0.0);
        QCOMPARE(GroupDbFaderRules::focusValue(std::nullopt, 10, 21, 1), 16.0);
    }

    void relativeSteps()
    {
        QCOMPARE(GroupDbFaderRules::relativeDeltas(1), (QList<double>{-3, -1, 1, 3}));
        QCOMPARE(GroupDbFaderRules::relativeDeltas(0.5), (QList<double>{-1, -0.5, 0.5, 1}));
        QCOMPARE(GroupDbFaderRules::deltaTitle(-3), QStringLiteral("−3"));
        QCOMPARE(GroupDbFaderRules::deltaTitle(0.5), QStringLiteral("+0.5"));
        QCOMPARE(GroupDbFaderRules::deltaTip(3),
                 QStringLiteral("Changes each device's value by 3 dB (differences are kept)"));
        QCOMPARE(GroupDbFaderRules::deltaTip(-3),
                 QStringLiteral("Changes each device's value by -3 dB (differences are kept)"));
    }

    void commonValueAndTip()
    {
        const MobileDevice a{1, parsed(R"({"type":"SEK","name":"A","micPreampGain":3})")};
        const MobileDevice b{2, parsed(R"({"type":"SKM","name":"B","micPreampGain":3})")};
        const MobileDevice c{3, parsed(R"({"type":"SEK","name":"C","micPreampGain":"5"})")};
        const MobileDevice d{4, parsed(R"({"type":"SEK","name":"D","micPreampGain":"loud"})")};
        QCOMPARE(GroupDbFaderRules::commonValue("micPreampGain", {a, b}), std::optional<double>(3));
        QCOMPARE(GroupDbFaderRules::commonValue("micPreampGain", {c}), std::optional<double>(5));
        QCOMPARE(GroupDbFaderRules::commonValue("micPreampGain", {a, c}), std::nullopt);
        QCOMPARE(GroupDbFaderRules::commonValue("micPreampGain", {d}), std::nullopt);
        QCOMPARE(JSONValue(GroupDbFaderRules::context({b, c}))["name"]->stringValue(),
                 std::optional<QString>("C"));

        QCOMPARE(GroupDbFaderRules::tip("micPreampGain", "Gain", 3, 4, std::nullopt, QString()),
                 "Gain: 3 dB (4) – click to open the value list; a choice is applied to all devices in the "
                 "group right away");
        QCOMPARE(
            GroupDbFaderRules::tip("headphoneVolume", "Volume", std::nullopt, 3, std::nullopt,
                                   "Applies to: 3"),
            "Volume: differ (3) – click to open the value list; a choice is applied to all devices in the "
            "group right away\nApplies to: 3");
        QCOMPARE(GroupDbFaderRules::tip("headphoneVolume", "Volume", 0, 1, QStringLiteral("View only"), "x"),
                 "Volume: 0 dB – can’t be changed: View only");
        QCOMPARE(GroupDbFaderRules::heading("Volume", {a}), QStringLiteral("Volume · A"));
        QCOMPARE(GroupDbFaderRules::heading("Gain", {a, b}), QStringLiteral("Gain · 2 devices"));
    }
};

QTEST_MAIN(TestGroupDbFaderRules)
#include "tst_groupdbfaderrules.moc"
