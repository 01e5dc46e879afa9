#include "foundation/params/NumberEntryLogic.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/UserDefaults.h"
#include "support/OptionalMetaTypes.h"
#include "support/TestProfile.h"

#include <QTest>
#include <cmath>
#include <limits>

class TestNumberEntryLogic : public QObject
{
    Q_OBJECT

    static NumberEntryLogic logic(std::optional<double> value, double lo, double hi, double step,
                                  bool relative = false, NumberEntryParse::Reader parse = {})
    {
        NumberEntryLogic l;
        l.value = value;
        l.lower = lo;
        l.upper = hi;
        l.step = step;
        l.allowsRelative = relative;
        l.parse = std::move(parse);
        return l;
    }

private Q_SLOTS:
    void init() { UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("en")); }

    void number_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<double>>("expected");
        QTest::newRow("comma and unit") << QStringLiteral("−12,5 dB") << std::optional<double>(-12.5);
        QTest::newRow("en dash") << QStringLiteral("–3") << std::optional<double>(-3);
        QTest::newRow("kilo suffix") << QStringLiteral("12k") << std::optional<double>(12);
        QTest::newRow("leading letter") << QStringLiteral("L 5") << std::optional<double>(5);
        QTest::newRow("exponent") << QStringLiteral("1e3") << std::optional<double>(1000);
        QTest::newRow("explicit plus") << QStringLiteral("+6") << std::optional<double>(6);
        QTest::newRow("no-break space") << QStringLiteral("1\u00A0000") << std::optional<double>(1000);
        QTest::newRow("letters only") << QStringLiteral("abc") << std::optional<double>();
        QTest::newRow("two points") << QStringLiteral("1.2.3") << std::optional<double>();
        QTest::newRow("overflow") << QStringLiteral("1e999") << std::optional<double>();
        QTest::newRow("double sign") << QStringLiteral("--5") << std::optional<double>();
        QTest::newRow("hex") << QStringLiteral("0x10") << std::optional<double>();
        QTest::newRow("empty") << QString() << std::optional<double>();
    }
    void number()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<double>, expected);
        QCOMPARE(NumberEntryParse::number(text), expected);
    }

    void balance_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<double>>("expected");
        QTest::newRow("L 5") << QStringLiteral("L 5") << std::optional<double>(-5);
        QTest::newRow("5R") << QStringLiteral("5R") << std::optional<double>(5);
        QTest::newRow("5L") << QStringLiteral("5L") << std::optional<double>(-5);
        QTest::newRow("r -3 is right") << QStringLiteral("r -3") << std::optional<double>(3);
        QTest::newRow("keskel") << QStringLiteral("keskel") << std::optional<double>(0);
        QTest::newRow("c") << QStringLiteral("c") << std::optional<double>(0);
        QTest::newRow("letter alone") << QStringLiteral("L") << std::optional<double>();
        QTest::newRow("plain number") << QStringLiteral("5") << std::optional<double>();
    }
    void balance()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<double>, expected);
        QCOMPARE(NumberEntryParse::balance(text), expected);
    }

    void interpretAndMute()
    {
        const auto rel = NumberEntryParse::interpret(QStringLiteral(" ∆ 3 "));
        QVERIFY(rel && rel->relative && rel->value == 3);
        QVERIFY(NumberEntryParse::interpret(QStringLiteral("±3"))->relative);
        QVERIFY(!NumberEntryParse::interpret(QStringLiteral("Δ")));
        // A custom reader answering NaN or infinity falls back to the number.
        const auto nanReader = [](const QString&) { return std::optional<double>(std::nan("")); };
        QCOMPARE(NumberEntryParse::interpret(QStringLiteral("7"), nanReader)->value, 7.0);
        for (const char* word : {"mute", "-inf", "−∞", "Väljas", "OFF", "-∞ dB"})
            QCOMPARE(NumberEntryParse::dbOrMute(QString::fromUtf8(word), -60), std::optional<double>(-60));
        QCOMPARE(NumberEntryParse::dbOrMute(QStringLiteral("-3 dB"), -60), std::optional<double>(-3));
    }

    void math()
    {
        QCOMPARE(NumberEntryMath::round(1.26, 0.5), 1.5);
        QCOMPARE(NumberEntryMath::round(0.3, 0.1), 0.3);
        QCOMPARE(NumberEntryMath::round(-2.5, 1), -3.0);
        QCOMPARE(NumberEntryMath::round(5, 0), 5.0);
        QCOMPARE(NumberEntryMath::decimals(0.25), 2);
        QCOMPARE(NumberEntryMath::decimals(1.0 / 3), 6);
        QCOMPARE(NumberEntryMath::string(-0.001, 0.5, false), QStringLiteral("0.0"));
        QCOMPARE(NumberEntryMath::string(6, 1, true), QStringLiteral("+6"));
        QCOMPARE(NumberEntryMath::string(1.5, std::nan(""), false), QStringLiteral("1.50"));
        QCOMPARE(NumberEntryMath::unitSuffix(QStringLiteral("-12 dB")), QStringLiteral(" dB"));
        QCOMPARE(NumberEntryMath::unitSuffix(QStringLiteral("12")), QString());
        QCOMPARE(NumberEntryMath::unitSuffix(QStringLiteral("dB")), QString());
        // Huge and non-finite values stay doubles all the way.
        QCOMPARE(NumberEntryMath::round(1e300, 0.5), 1e300);
        QVERIFY(std::isinf(NumberEntryMath::round(std::numeric_limits<double>::infinity(), 1)));
    }

    void stepped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("step");
        QTest::addColumn<bool>("valueAbsent");
        QTest::addColumn<QString>("expected");
        QTest::newRow("up half step") << "-12" << 1 << 0.5 << false << "-11.5";
        QTest::newRow("shift up half step") << "-12" << 10 << 0.5 << false << "-7.0";
        QTest::newRow("shift up") << "5" << 10 << 1.0 << false << "15";
        QTest::newRow("plus kept") << "+5" << 1 << 1.0 << false << "+6";
        QTest::newRow("relative") << "Δ2" << 1 << 1.0 << false << "Δ+3";
        QTest::newRow("empty, values differ") << "" << 1 << 1.0 << true << "Δ+1";
        QTest::newRow("at the upper bound") << "20" << 1 << 1.0 << false << "20";
        QTest::newRow("unreadable uses value") << "x" << -1 << 1.0 << false << "2";
        QTest::newRow("bad step counts as 1") << "3" << 1 << -4.0 << false << "4";
    }
    void stepped()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        QFETCH(double, step);
        QFETCH(bool, valueAbsent);
        QFETCH(QString, expected);
        const auto l = logic(valueAbsent ? std::nullopt : std::optional<double>(3), -60, 20, step, true);
        QCOMPARE(l.stepped(text, count), expected);
    }

    void steppedWithoutValueOutsideZero()
    {
        const auto l = logic(std::nullopt, 5, 10, 1, false);
        QCOMPARE(l.stepped(QString(), 1), QStringLiteral("6"));
    }

    void applyAbsolute()
    {
        const auto l = logic(3, -20, 6, 1);
        auto out = l.apply(QStringLiteral("10"), false, QStringLiteral("3 dB"));
        QCOMPARE(out.commit, std::optional<double>(6));
        QVERIFY(!out.relative);
        QCOMPARE(out.toast, QStringLiteral("Value limited: +6 dB"));

        out = l.apply(QStringLiteral("abc"), false, QStringLiteral("3 dB"));
        QVERIFY(out.beep);
        QVERIFY(!out.commit);
        QCOMPARE(out.toast, QStringLiteral("Not a number: abc"));

        out = l.apply(QStringLiteral("3"), false, QStringLiteral("3 dB"));
        QVERIFY(!out.commit && !out.beep && out.toast.isEmpty());

        out = l.apply(QStringLiteral("  "), false, QStringLiteral("3 dB"));
        QVERIFY(!out.commit && !out.beep && out.toast.isEmpty());

        out = logic(std::nullopt, -20, 6, 1).apply(QStringLiteral("3"), false, QString());
        QCOMPARE(out.commit, std::optional<double>(3));

        out = logic(0, -20, 6, 0.5).apply(QStringLiteral("−12,5 dB"), false, QString());
        QCOMPARE(out.commit, std::optional<double>(-12.5));

        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("et"));
        out = l.apply(QStringLiteral("-99"), false, QStringLiteral("3 dB"));
        QCOMPARE(out.commit, std::optional<double>(-20));
        QCOMPARE(out.toast, QStringLiteral("Väärtus piirati: -20 dB"));
    }

    void applyBalanceReader()
    {
        const auto l = logic(0, -50, 50, 1, false, &NumberEntryParse::balance);
        QCOMPARE(l.apply(QStringLiteral("L 5"), false, {}).commit, std::optional<double>(-5));
        QCOMPARE(l.apply(QStringLiteral("5R"), false, {}).commit, std::optional<double>(5));
        QCOMPARE(l.apply(QStringLiteral("keskel"), true, {}).commit, std::nullopt); // already 0
    }

    void applyRelative()
    {
        auto l = logic(-10, -60, 20, 0.5, true);
        for (const char* text : {"Δ3", "∆3", "±3"}) {
            const auto out = l.apply(QString::fromUtf8(text), false, {});
            QCOMPARE(out.commit, std::optional<double>(3));
            QVERIFY(out.relative);
        }
        auto out = l.apply(QStringLiteral("3"), true, {});
        QVERIFY(out.relative && out.commit == 3);
        QVERIFY(!l.apply(QStringLiteral("Δ0.2"), false, {}).commit);

        l.allowsRelative = false;
        out = l.apply(QStringLiteral("Δ3"), false, {});
        QCOMPARE(out.commit, std::optional<double>(-7));
        QVERIFY(!out.relative);
        out = l.apply(QStringLiteral("3"), true, {}); // Alt without relative: absolute
        QCOMPARE(out.commit, std::optional<double>(3));
        QVERIFY(!out.relative);
        l.value.reset();
        out = l.apply(QStringLiteral("Δ3"), false, {});
        QVERIFY(out.beep && !out.commit);
    }

    void editorWidthAndTips()
    {
        QCOMPARE(NumberEntryLogic::editorWidth(QStringLiteral("12"), QStringLiteral("12")), 52.0);
        QCOMPARE(NumberEntryLogic::editorWidth(QString(20, u'x'), QString()), 130.0);
        QCOMPARE(NumberEntryLogic::tipText(true, std::nullopt, false, false),
                 QStringLiteral("This value can’t be changed right now"));
        const QString differ = NumberEntryLogic::tipText(false, std::nullopt, true, true);
        QVERIFY(differ.startsWith(QStringLiteral("Values differ. Double-click: enter a value")));
        QVERIFY(differ.contains(QStringLiteral("relative change (e.g. +3)")));
        QVERIFY(differ.endsWith(QStringLiteral(" – the entered value applies to all")));
        QVERIFY(!differ.contains(QChar(0x2325))); // no Mac key symbol
    }

private:
    TestProfile m_profile;
};

QTEST_GUILESS_MAIN(TestNumberEntryLogic)
#include "tst_numberentrylogic.moc"
