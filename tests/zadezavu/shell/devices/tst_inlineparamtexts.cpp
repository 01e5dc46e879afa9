// The rules of the table's settings and name cells: short texts, highlighted
// values, the low cut's off value, the tooltips and name cleaning.

#include "foundation/params/Params.h"
#include "support/OptionalMetaTypes.h"
#include "support/StoreTestData.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"
#include "zadezavu/shell/devices/InlineParamTexts.h"

#include <QTest>

using namespace StoreTestData;

namespace {

MobileDevice cellDevice(const QByteArray& json)
{
    return MobileDevice{7, parsed(json)};
}

std::optional<JSONValue> cellValue(const QByteArray& json)
{
    return parsed(json);
}

} // namespace

class TestInlineParamTexts : public QObject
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

    void shortAndHighlighted_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("shortText");
        QTest::addColumn<bool>("unusual");
        QTest::newRow("momentary") << "commandBehavior" << QByteArray(R"("Momentary")") << "Momentary"
                                   << "Mom." << true;
        QTest::newRow("latching") << "commandBehavior" << QByteArray(R"("Latching")") << "Latching"
                                  << "Latch." << true;
        QTest::newRow("disabled") << "commandBehavior" << QByteArray(R"("Disabled")") << "Off"
                                  << "OFF" << false;
        QTest::newRow("unknown command") << "commandBehavior" << QByteArray(R"("Toggle")") << "Toggle"
                                         << "Toggle" << true;
        QTest::newRow("cable off") << "cableEmulation" << QByteArray(R"("Off")") << "Off"
                                   << "OFF" << false;
        QTest::newRow("cable mid") << "cableEmulation" << QByteArray(R"("Mid")") << "Medium"
                                   << "Medium" << true;
        QTest::newRow("balance 0.4") << "headphoneBalance" << QByteArray("0.4") << ""
                                     << "" << false;
        QTest::newRow("balance 1") << "headphoneBalance" << QByteArray("1") << ""
                                   << "" << true;
        QTest::newRow("balance text -30") << "headphoneBalance" << QByteArray(R"("-30")") << ""
                                          << "" << true;
        QTest::newRow("tone on") << "micTestToneEnabled" << QByteArray("true") << ""
                                 << "" << true;
        QTest::newRow("tone as text") << "micTestToneEnabled" << QByteArray(R"("true")") << ""
                                      << "" << false;
        QTest::newRow("gain never") << "micPreampGain" << QByteArray("40") << ""
                                    << "" << false;
    }
    void shortAndHighlighted()
    {
        QFETCH(QString, key);
        QFETCH(QByteArray, value);
        QFETCH(QString, label);
        QFETCH(QString, shortText);
        QFETCH(bool, unusual);
        if (!label.isEmpty())
            QCOMPARE(InlineParamTexts::shortLabel(key, label, cellValue(value)), shortText);
        QCOMPARE(InlineParamTexts::isUnusual(key, cellValue(value)), unusual);
    }

    void lowCutOffDependsOnTheType_data()
    {
        QTest::addColumn<QByteArray>("device");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<std::optional<qint64>>("hz");
        QTest::addColumn<bool>("off");
        QTest::addColumn<QString>("tip");
        const QString ending = QStringLiteral(" — click to change");
        QTest::newRow("SEK 20") << QByteArray(R"({"type":"SEK"})") << QByteArray("20")
                                << std::optional<qint64>(20) << true
                                << "Low cut: OFF – low frequencies are not cut" + ending;
        QTest::newRow("SKM 60") << QByteArray(R"({"type":"SKM"})") << QByteArray("60")
                                << std::optional<qint64>(60) << true
                                << "Low cut: OFF – low frequencies are not cut" + ending;
        QTest::newRow("SEK 60") << QByteArray(R"({"type":"SEK"})") << QByteArray("60")
                                << std::optional<qint64>(60) << false
                                << "Low cut: 60 Hz – cuts low frequencies (rumble, handling noise, wind)" +
                                       ending;
        QTest::newRow("text") << QByteArray(R"({"type":"SEK"})") << QByteArray(R"("80")")
                              << std::optional<qint64>() << false << "Low cut: –" + ending;
        QTest::newRow("fraction") << QByteArray(R"({"type":"SEK"})") << QByteArray("80.5")
                                  << std::optional<qint64>() << false << "Low cut: –" + ending;
    }
    void lowCutOffDependsOnTheType()
    {
        QFETCH(QByteArray, device);
        QFETCH(QByteArray, value);
        QFETCH(std::optional<qint64>, hz);
        QFETCH(bool, off);
        QFETCH(QString, tip);
        const MobileDevice d = cellDevice(device);
        const InlineParamTexts::LowCut cut = InlineParamTexts::lowCut(d, cellValue(value));
        QCOMPARE(cut.hz, hz);
        QCOMPARE(cut.off, off);
        const std::optional<ParamSpec> spec = Params::spec(QStringLiteral("micLowCutHz"), d.json);
        QVERIFY(spec);
        QCOMPARE(InlineParamTexts::choiceTip(*spec, d, cellValue(value), std::nullopt), tip);
    }

    void choiceTipEndsWithTheReadOnlyReason()
    {
        const MobileDevice d = cellDevice(R"({"type":"SEK","commandBehavior":"Disabled"})");
        const std::optional<ParamSpec> spec = Params::spec(QStringLiteral("commandBehavior"), d.json);
        QVERIFY(spec);
        const std::optional<JSONValue> value = d.json["commandBehavior"];
        QCOMPARE(InlineParamTexts::choiceTip(*spec, d, value, QStringLiteral("View only")),
                 spec->label + ": Off — can’t be changed: View only");
        QCOMPARE(InlineParamTexts::choiceTip(*spec, d, value, std::nullopt),
                 spec->label + ": Off — click to change");
        setTestLanguage("et");
        const std::optional<ParamSpec> et = Params::spec(QStringLiteral("commandBehavior"), d.json);
        QVERIFY(
            InlineParamTexts::choiceTip(*et, d, value, QStringLiteral("x")).endsWith(" — muuta ei saa: x"));
    }

    void namesAreCleanedBeforeSaving_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<std::optional<QString>>("sent");
        QTest::newRow("outer spaces") << "Old"
                                      << " Mic 1 " << std::optional<QString>("Mic 1");
        QTest::newRow("dropped characters") << "Old"
                                            << "Gtr_2!" << std::optional<QString>("Gtr2");
        QTest::newRow("lower case kept") << "Old"
                                         << "vox" << std::optional<QString>("vox");
        QTest::newRow("cut before trimming")
            << "Old"
            << "abcdefghijklmno xyz" << std::optional<QString>("abcdefghijklmno");
        QTest::newRow("unchanged") << "Mic 1"
                                   << "Mic 1 " << std::optional<QString>();
        QTest::newRow("only spaces") << "Old"
                                     << "   " << std::optional<QString>();
        QTest::newRow("only disallowed") << "Old"
                                         << "_!?" << std::optional<QString>();
    }
    void namesAreCleanedBeforeSaving()
    {
        QFETCH(QString, raw);
        QFETCH(QString, typed);
        QFETCH(std::optional<QString>, sent);
        const MobileDevice d{3, JSONValue::object({{"type", "SEK"}, {"serial", "S3"}, {"name", raw}})};
        QCOMPARE(InlineParamTexts::nameToSend(d, typed), sent);
    }

    void nameFieldOpensWithTheRawName()
    {
        QCOMPARE(InlineParamTexts::editText(
                     cellDevice(R"({"type":"SEK","serial":"9","name":"Gtr_2! and more text"})")),
                 QStringLiteral("Gtr2 and more te"));
        // An empty name opens empty; the display name is only the placeholder.
        QCOMPARE(InlineParamTexts::editText(cellDevice(R"({"type":"SEK","serial":"9","name":""})")),
                 QString());
        const MobileDevice noName = cellDevice(R"({"type":"SKM","serial":"9"})");
        QCOMPARE(InlineParamTexts::editText(noName), QStringLiteral("SKM 9"));
        QCOMPARE(InlineParamTexts::nameTip(noName, QStringLiteral("View only")),
                 QStringLiteral("SKM 9 – the name can’t be changed: View only"));
        QVERIFY(InlineParamTexts::nameTip(noName, std::nullopt)
                    .startsWith("Double-click to rename (Return saves"));
    }
};

QTEST_MAIN(TestInlineParamTexts)
#include "tst_inlineparamtexts.moc"
