// Widget-free rules of the fader, name, colour and field-control helpers.
#include "platform/UserDefaults.h"
#include "support/OptionalMetaTypes.h"
#include "support/TestProfile.h"
#include "ui/kit/controls/ColorHex.h"
#include "ui/kit/controls/DeviceNameRule.h"
#include "ui/kit/controls/FaderStyle.h"
#include "ui/kit/controls/FieldControlLogic.h"

#include <QTest>
#include <cmath>

namespace {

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
