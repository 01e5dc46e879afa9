// Widget-free rules of the fader, name, headphone, device and colour helpers.
#include "platform/UserDefaults.h"
#include "support/TestProfile.h"
#include "ui/kit/controls/ColorHex.h"
#include "ui/kit/controls/DeviceNameRule.h"
#include "ui/kit/controls/FaderStyle.h"
#include "ui/kit/controls/FieldControlLogic.h"
#include "ui/zadezavu/devicekit/DeviceTexts.h"
#include "ui/zadezavu/devicekit/HeadphonePlug.h"

#include <QTest>
#include <cmath>

Q_DECLARE_METATYPE(std::optional<bool>)
Q_DECLARE_METATYPE(std::optional<qint64>)

namespace {

MobileDevice kitDevice(const char* json)
{
    return MobileDevice{1, *JSONValue::parse(QByteArray(json))};
}

void setLanguage(const char* lang)
{
    UserDefaults::standard().set(QStringLiteral("language"), QString::fromLatin1(lang));
}

} // namespace

class TestKitLogic : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { setLanguage("en"); }

    void faderTicks()
    {
        QCOMPARE(FaderStyle::ticks(-6, 42, QStringLiteral("dB")), (QList<double>{-6, 0, 12, 24, 42}));
        QCOMPARE(FaderStyle::ticks(-10, 42, QString()), (QList<double>{-10, 0, 12, 24, 42}));
        QCOMPARE(FaderStyle::ticks(-50, 50, QString()), (QList<double>{-50, 0, 50}));
        QCOMPARE(FaderStyle::ticks(-100, 10, QStringLiteral("dB")), (QList<double>{-96, -72, -48, -24, 0}));
        QCOMPARE(FaderStyle::ticks(-60, 12, QStringLiteral("dB")),
                 (QList<double>{-60, -48, -36, -24, -12, 0, 12}));
        QVERIFY(FaderStyle::ticks(5, 5, QString()).isEmpty());
        QVERIFY(FaderStyle::ticks(-INFINITY, 5, QString()).isEmpty());
        QVERIFY(FaderStyle::ticks(-1e300, 1e300, QStringLiteral("dB")).size() <= 500);
    }

    void faderTexts()
    {
        QCOMPARE(FaderStyle::balanceText(-4.6), QStringLiteral("L 5"));
        QCOMPARE(FaderStyle::balanceText(0.4), QStringLiteral("C"));
        QCOMPARE(FaderStyle::balanceText(12.5), QStringLiteral("R 13"));
        QCOMPARE(FaderStyle::format(-50, 50, QString())(-20), QStringLiteral("L 20"));
        QCOMPARE(FaderStyle::format(-60, 12, QStringLiteral("dB"))(-12), QStringLiteral("-12 dB"));
        QCOMPARE(FaderStyle::format(0, 10, QString())(2.5), QStringLiteral("2.5"));
        QCOMPARE(FaderStyle::tickLabel(-50, 50, QString())(-50), QStringLiteral("L"));
        QCOMPARE(FaderStyle::tickLabel(-50, 50, QString())(0), QStringLiteral("C"));
        QCOMPARE(FaderStyle::tickLabel(-60, 12, QStringLiteral("dB"))(-60), QStringLiteral("-60"));
    }

    void faderGeometry()
    {
        const FaderGeometry g{-60, 12, 16};
        QCOMPARE(g.x(-60, 200), 8.0);
        QCOMPARE(g.x(12, 200), 192.0);
        QCOMPARE(g.valueAt(100, 200, 1), -24.0);
        QCOMPARE(g.fineValue(0, 184, 200, 1), 7.0);
        QCOMPARE(g.fineValue(0, 184, 200, 0), 7.2);
        QCOMPARE(g.valueAt(-500, 200, 1), -60.0);
        QCOMPARE(g.valueAt(std::nan(""), 200, 1), -60.0);
    }

    void faderEntry()
    {
        const auto db = faderEntryParse(-60, FaderStyle::format(-60, 12, QStringLiteral("dB")));
        QCOMPARE(db(QStringLiteral("mute")), std::optional<double>(-60));
        QCOMPARE(db(QStringLiteral("c")), std::optional<double>(0));
        QCOMPARE(db(QStringLiteral("20")), std::optional<double>(20));
        const auto plain = faderEntryParse(0, FaderStyle::format(0, 10, QString()));
        QCOMPARE(plain(QStringLiteral("mute")), std::nullopt);
        QCOMPARE(plain(QStringLiteral("R 3")), std::optional<double>(3));
    }

    void nameRule()
    {
        using DeviceNameRule::process;
        auto r = process(QStringLiteral("Mic"), QStringLiteral("MicÄ"), true);
        QCOMPARE(r.text, QStringLiteral("Mic"));
        QVERIFY(!r.blocked && !r.shortened);
        QCOMPARE(process(QStringLiteral("Mic"), QStringLiteral("Mic#3"), true).text, QStringLiteral("Mic#3"));
        // "e" with a combining acute is not an allowed character.
        QCOMPARE(DeviceNameRule::allowedOnly(QStringLiteral("Ae\u0301B")), QStringLiteral("AB"));

        r = process(QString(), QStringLiteral("ABCDEFGHIJKLMNOPQRST"), true);
        QCOMPARE(r.text, QStringLiteral("ABCDEFGHIJKLMNOP"));
        QVERIFY(r.shortened && !r.blocked);

        r = process(QStringLiteral("ABCDEFGHIJKLMNOP"), QStringLiteral("ABCDEFGHIJKLMNOPQ"), true);
        QCOMPARE(r.text, QStringLiteral("ABCDEFGHIJKLMNOP"));
        QVERIFY(r.blocked && !r.shortened);

        // A stored name already too long is cut at its first edit.
        r = process(QString(20, u'a'), QString(19, u'a'), true);
        QCOMPARE(r.text, QString(16, u'a'));
        QVERIFY(r.shortened);

        r = process(QString(), QStringLiteral("Löwe\r\nÉté 😀"), false);
        QCOMPARE(r.text, QStringLiteral("LöweÉté 😀"));
        QCOMPARE(DeviceNameRule::characterCount(r.text), 9);
        // Emoji count as one character each.
        r = process(QString(), QString(20, u'x').replace(0, 1, QStringLiteral("😀")), false);
        QCOMPARE(DeviceNameRule::characterCount(r.text), 16);
        QVERIFY(r.text.startsWith(QStringLiteral("😀")));
    }

    void headphoneParse_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<std::optional<bool>>("expected");
        QTest::newRow("Plugged In") << QByteArray(R"("Plugged In")") << std::optional<bool>(true);
        QTest::newRow("plugged_in") << QByteArray(R"("plugged_in")") << std::optional<bool>(true);
        QTest::newRow("NOT_PLUGGED") << QByteArray(R"("NOT_PLUGGED")") << std::optional<bool>(false);
        QTest::newRow("removed") << QByteArray(R"("removed")") << std::optional<bool>(false);
        QTest::newRow("maybe") << QByteArray(R"("maybe")") << std::optional<bool>();
        QTest::newRow("1") << QByteArray("1") << std::optional<bool>(true);
        QTest::newRow("0") << QByteArray("0") << std::optional<bool>(false);
        QTest::newRow("2") << QByteArray("2") << std::optional<bool>();
        QTest::newRow("false") << QByteArray("false") << std::optional<bool>(false);
        QTest::newRow("null") << QByteArray("null") << std::optional<bool>();
        QTest::newRow("object") << QByteArray(R"({"a":1})") << std::optional<bool>();
    }
    void headphoneParse()
    {
        QFETCH(QByteArray, json);
        QFETCH(std::optional<bool>, expected);
        QCOMPARE(HeadphonePlug::parse(*JSONValue::parse(json)), expected);
    }

    void headphoneTips()
    {
        const auto offline = kitDevice(R"({"state":"Disconnected","headphonePlugState":"plugged"})");
        QVERIFY(!HeadphonePlug::isKnown(offline));
        QCOMPARE(
            HeadphonePlug::plugTip(offline),
            QStringLiteral("Headphone state unknown – device not connected (headphonePlugState: plugged)"));
        const auto missing = kitDevice(R"({"state":"Connected"})");
        QVERIFY(HeadphonePlug::plugTip(missing).endsWith(QStringLiteral("(headphonePlugState: missing)")));
        const auto yes = kitDevice(R"({"state":"Syncing","headphonePlugState":true})");
        QVERIFY(HeadphonePlug::isKnown(yes));
        QCOMPARE(HeadphonePlug::plugTip(yes),
                 QStringLiteral("Headphones are plugged into the SEK (headphonePlugState: jah)"));
        setLanguage("et");
        QVERIFY(HeadphonePlug::plugTip(missing).endsWith(QStringLiteral("(headphonePlugState: puudub)")));
        QVERIFY(HeadphonePlug::plugTip(yes).endsWith(QStringLiteral("(headphonePlugState: jah)")));
    }

    void rssiTip_data()
    {
        QTest::addColumn<std::optional<qint64>>("rssi");
        QTest::addColumn<QString>("expected");
        QTest::newRow("-69") << std::optional<qint64>(-69) << "RSSI -69 dBm – strong signal";
        QTest::newRow("3") << std::optional<qint64>(3) << "RSSI 3 dBm – strong signal";
        QTest::newRow("-70") << std::optional<qint64>(-70)
                             << "RSSI -70 dBm – signal is getting weak; check distance and antennas";
        QTest::newRow("-84") << std::optional<qint64>(-84)
                             << "RSSI -84 dBm – signal is getting weak; check distance and antennas";
        QTest::newRow("-85")
            << std::optional<qint64>(-85)
            << "RSSI -85 dBm – very weak signal, audio may drop out; move the device closer to the antenna";
        QTest::newRow("absent") << std::optional<qint64>() << "No RSSI – device not connected";
    }
    void rssiTip()
    {
        QFETCH(std::optional<qint64>, rssi);
        QFETCH(QString, expected);
        QCOMPARE(DeviceTexts::deviceRSSITip(rssi), expected);
    }

    void lqiTip()
    {
        const auto ending = [](qint64 lqi, qint64 max) {
            return DeviceTexts::deviceLQITip(QStringLiteral("IEM"), lqi, max)
                .section(QStringLiteral(" – "), 1);
        };
        const QString good = QStringLiteral("link quality is good");
        const QString fair = QStringLiteral("fair quality; check distance and antennas");
        const QString weak =
            QStringLiteral("weak link, audio may drop out; check distance, antennas and interference");
        QCOMPARE(ending(4, 4), good);
        QCOMPARE(ending(3, 4), good);
        QCOMPARE(ending(2, 4), fair);
        QCOMPARE(ending(1, 4), weak);
        QCOMPARE(ending(0, 4), weak);
        QCOMPARE(ending(4, 5), good);
        QCOMPARE(ending(2, 5), fair);
        QCOMPARE(ending(1, 5), weak);
        QCOMPARE(DeviceTexts::deviceLQITip(QStringLiteral("MIC"), 2, 4),
                 QStringLiteral("MIC LQI 2/4 – fair quality; check distance and antennas"));
        QCOMPARE(DeviceTexts::deviceLQITip(QStringLiteral("IEM"), std::nullopt, 4),
                 QStringLiteral("IEM LQI unavailable – device not connected or no IEM Audio Link"));
    }

    void kindAndCapsule()
    {
        QCOMPARE(DeviceTexts::kindDescription(kitDevice("{}")), QStringLiteral("Unknown device type: ?"));
        QCOMPARE(DeviceTexts::kindDescription(kitDevice(R"({"type":"sek"})")),
                 QStringLiteral("Unknown device type: sek"));
        QVERIFY(DeviceTexts::kindDescription(kitDevice(R"({"type":"SKM"})"))
                    .startsWith(QStringLiteral("SKM – handheld")));

        QCOMPARE(DeviceTexts::capsuleModule(kitDevice(R"({"micModule":null,"capsule":"MD 9235"})")),
                 std::optional<JSONValue>(JSONValue("MD 9235")));
        QVERIFY(!DeviceTexts::capsuleModule(kitDevice("{}")));
        QVERIFY(!DeviceTexts::capsuleModule(kitDevice("[1]")));
        QVERIFY(!DeviceTexts::capsuleSummary(kitDevice(R"({"capsule":""})")));
        QVERIFY(!DeviceTexts::capsuleSummary(kitDevice(R"({"capsule":null})")));
        QCOMPARE(DeviceTexts::capsuleSummary(kitDevice(R"({"module":935})")),
                 std::optional<QString>("Capsule: 935"));
        QCOMPARE(DeviceTexts::capsuleSummary(kitDevice(R"({"micCapsule":{"name":"MMD 935","pad":true}})")),
                 std::optional<QString>("Capsule: MMD 935 ·  · pad jah"));
    }

    void antennaTexts()
    {
        const QList<Antenna> antennas{
            {QStringLiteral("A"), *JSONValue::parse(QByteArray(R"({"state":"Connected"})"))},
            {QStringLiteral("B"), *JSONValue::parse(QByteArray(
                                      R"({"state":"Initialized","bindings":[{"binding":"RfChannel0"}]})"))}};
        const auto connected = kitDevice(R"({"state":"Connected","dominantAntenna":"b"})");
        const auto matched = DeviceTexts::matchedAntenna(connected, antennas);
        QVERIFY(matched && matched->id == QStringLiteral("B"));
        QCOMPARE(DeviceTexts::antennaLabel(connected), QStringLiteral("Antenna B"));
        QCOMPARE(DeviceTexts::antennaTip(connected, matched),
                 QStringLiteral("Main antenna B – the device is currently received best on this antenna\n"
                                "Antenna state: Working · RF 1"));
        const auto away = kitDevice(R"({"state":"Idle","dominantAntenna":"b"})");
        QCOMPARE(DeviceTexts::antennaLabel(away), QStringLiteral("Antenna –"));
        QCOMPARE(DeviceTexts::antennaTip(away, matched),
                 QStringLiteral("Main antenna unknown – device not connected"));
        const auto unknown = kitDevice(R"({"state":"Connected","dominantAntenna":"C"})");
        QVERIFY(!DeviceTexts::matchedAntenna(unknown, antennas));
        QVERIFY(!DeviceTexts::antennaTip(unknown, std::nullopt).contains(u'\n'));

        QCOMPARE(DeviceTexts::interferenceLevelText(std::nullopt), QStringLiteral("Interference: –"));
        QCOMPARE(DeviceTexts::interferenceLevelText(InterferenceSummary{7, {}}),
                 QStringLiteral("Interference: high"));
        QCOMPARE(DeviceTexts::interferenceTip(InterferenceSummary{0, QStringLiteral("quiet")}),
                 QStringLiteral("quiet"));
        QCOMPARE(DeviceTexts::interferenceTip(InterferenceSummary{2, QStringLiteral("x")}),
                 QStringLiteral("x\nCheck in Frequency Scan or change the frequency"));
    }

    void colorHex()
    {
        const auto c = ColorHex::color(QStringLiteral(" #00ff7F "));
        QVERIFY(c);
        QCOMPARE(c->redF(), 0.0f);
        QCOMPARE(c->greenF(), 1.0f);
        QCOMPARE(qRound(c->blueF() * 255), 127);
        for (const char* bad : {"00FF7", "#00FF7G", "##00FF7F", "", "#-0FF7F", "\n#00FF7F"})
            QVERIFY2(!ColorHex::color(QString::fromLatin1(bad)), bad);
        QCOMPARE(ColorHex::hexString(QColor::fromRgbF(0.5f, 0, 1)), std::optional<QString>("#8000FF"));
        QCOMPARE(ColorHex::hexString(0.5, 0, 1), std::optional<QString>("#8000FF"));
        QCOMPARE(ColorHex::hexString(*ColorHex::color(QStringLiteral("#ff0000"))),
                 std::optional<QString>("#FF0000"));
        QVERIFY(!ColorHex::hexString(std::nan(""), 0, 0));
    }

    void fieldPlans()
    {
        using namespace FieldControlLogic;
        const JSONValue::Object ctx;
        QCOMPARE(plan(QStringLiteral("ledColor"), JSONValue("#ff0000"), false, ctx).control, Control::color);
        QCOMPARE(plan(QStringLiteral("whatever"), JSONValue(3), false, ctx).control, Control::number);
        QCOMPARE(plan(QStringLiteral("whatever"), JSONValue(true), false, ctx).control, Control::toggle);
        QCOMPARE(plan(QStringLiteral("whatever"), JSONValue(), false, ctx).control, Control::jsonText);
        QCOMPARE(plan(QStringLiteral("whatever"), JSONValue("x"), true, ctx).control, Control::readOnlyText);
        const auto known = plan(QStringLiteral("rfState"), JSONValue("x"), false, ctx);
        QCOMPARE(known.control, Control::choice);
        QVERIFY(!known.choices.isEmpty());

        QCOMPARE(readNumber(JSONValue("12.5"), 0), 12.5);
        QCOMPARE(readNumber(JSONValue(), -3), -3.0);
        QCOMPARE(readNumber(JSONValue("1 2"), -3), -3.0);

        const QList<Choice> choices{{QStringLiteral("one"), JSONValue(1)},
                                    {QStringLiteral("two"), JSONValue(2)}};
        const auto entries = choiceEntries(choices, JSONValue(7));
        QCOMPARE(entries.size(), 3);
        QCOMPARE(entries.last().label, QStringLiteral("7"));
        QCOMPARE(choiceTip(choices, JSONValue(7)), QStringLiteral("Currently: 7 – click to choose"));
        QCOMPARE(choiceTip(choices, JSONValue(2)), QStringLiteral("Currently: two – click to choose"));
        QCOMPARE(choiceEntries(choices, JSONValue()).size(), 2);

        auto s = sliderSettings(-12, 12, 1, QString());
        QCOMPARE(s.fillFrom, std::optional<double>(0));
        QCOMPARE(s.defaultValue, std::optional<double>(0));
        s = sliderSettings(-100, 0, 0, QStringLiteral("dBFS"));
        QVERIFY(!s.defaultValue);
        QCOMPARE(s.step, 1.0);
        QVERIFY(!sliderSettings(1, 10, 1, QString()).defaultValue);

        QCOMPARE(kHzFromMHz(512.002), std::optional<double>(512002));
        QCOMPARE(kHzFromMHz(470.2), std::optional<double>(470200));
        QVERIFY(!kHzFromMHz(INFINITY));
    }

private:
    TestProfile m_profile;
};

QTEST_GUILESS_MAIN(TestKitLogic)
#include "tst_kitlogic.moc"
