#include "foundation/kit/BatteryGlyph.h"
#include "foundation/kit/BatteryLevel.h"
#include "platform/UserDefaults.h"
#include "support/OptionalMetaTypes.h"
#include "support/TestProfile.h"

#include <QTest>

using OptPercent = std::optional<qint64>;
Q_DECLARE_METATYPE(BatteryLevel::Value)

class TestBatteryLevel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void defaultThresholds_data()
    {
        QTest::addColumn<OptPercent>("percent");
        QTest::addColumn<BatteryLevel::Value>("level");
        QTest::newRow("none") << OptPercent() << BatteryLevel::unknown;
        QTest::newRow("-1") << OptPercent(-1) << BatteryLevel::unknown;
        QTest::newRow("0") << OptPercent(0) << BatteryLevel::low;
        QTest::newRow("10") << OptPercent(10) << BatteryLevel::low;
        QTest::newRow("11") << OptPercent(11) << BatteryLevel::mid;
        QTest::newRow("50") << OptPercent(50) << BatteryLevel::mid;
        QTest::newRow("51") << OptPercent(51) << BatteryLevel::good;
        QTest::newRow("100") << OptPercent(100) << BatteryLevel::good;
        QTest::newRow("101") << OptPercent(101) << BatteryLevel::unknown;
    }
    void defaultThresholds()
    {
        TestProfile profile;
        QFETCH(OptPercent, percent);
        QFETCH(BatteryLevel::Value, level);
        QCOMPARE(BatteryLevel::Value(BatteryLevel::of(percent)), level);
    }

    void storedThresholdsApplyAtOnceAndRedWinsWhenCrossed()
    {
        TestProfile profile;
        UserDefaults::standard().set(QStringLiteral("set.batRed"), 30);
        UserDefaults::standard().set(QStringLiteral("set.batGreen"), 20);
        QCOMPARE(BatteryLevel::of(25), BatteryLevel::low);
        QCOMPARE(BatteryLevel::of(31), BatteryLevel::good);
        UserDefaults::standard().remove(QStringLiteral("set.batRed"));
        QCOMPARE(BatteryLevel::of(25), BatteryLevel::good);
    }

    void glyphFollowsItsHeight()
    {
        const BatteryGlyph half = BatteryGlyph::layout(50, BatteryLevel::mid, 10);
        QCOMPARE(half.frameWidth, 24.0);
        QVERIFY(half.fill.has_value());
        QCOMPARE(half.fill->size(), QSizeF(9, 7));
        QCOMPARE(half.fill->topLeft(), QPointF(1.5, 1.5));
        QVERIFY(!half.unknownBar);
        QCOMPARE(half.outlineOpacity, 0.9);

        const BatteryGlyph empty = BatteryGlyph::layout(0, BatteryLevel::low, 10);
        QCOMPARE(empty.fill->width(), 1.5); // a sliver stays visible at 0 %

        const BatteryGlyph unknown = BatteryGlyph::layout(std::nullopt, BatteryLevel::unknown, 10);
        QVERIFY(!unknown.fill);
        QCOMPARE(*unknown.unknownBar, QRectF(5.5, 4.5, 10, 1)); // centred in the 21 pt body
        QCOMPARE(unknown.outlineOpacity, 0.5);
    }

    void texts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<OptPercent>("percent");
        QTest::addColumn<QString>("runtime");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("tip");
        QTest::newRow("en") << "en" << OptPercent(85) << "3 h 10 min"
                            << "85 %"
                            << "Battery 85 % · 3 h 10 min";
        QTest::newRow("et") << "et" << OptPercent(85) << ""
                            << "85 %"
                            << "Aku 85 %";
        QTest::newRow("unknown") << "en" << OptPercent() << ""
                                 << "–"
                                 << "Battery state unknown";
        QTest::newRow("out of range") << "en" << OptPercent(120) << ""
                                      << "–"
                                      << "Battery 120 %";
    }
    void texts()
    {
        TestProfile profile;
        QFETCH(QString, language);
        QFETCH(OptPercent, percent);
        QFETCH(QString, runtime);
        UserDefaults::standard().set(QStringLiteral("language"), language);
        QTEST(BatteryGlyph::percentText(percent), "shown");
        const std::optional<QString> rt = runtime.isEmpty() ? std::nullopt : std::optional(runtime);
        QTEST(BatteryGlyph::tooltip(percent, rt), "tip");
    }
};

QTEST_GUILESS_MAIN(TestBatteryLevel)
#include "tst_batterylevel.moc"
