#include "platform/UserDefaults.h"
#include "selfcheck/SelfCheckReport.h"
#include "support/TestProfile.h"

#include <QLocale>
#include <QTest>

#include <cmath>
#include <limits>

/// The value texts every self-check report shares, whatever the locale,
/// and the kept user-defaults entries.
class TestSelfCheckReport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void numbers_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero keeps its fraction") << 0.0 << "0.0";
        QTest::newRow("negative zero") << -0.0 << "-0.0";
        QTest::newRow("whole number") << 7.0 << "7.0";
        QTest::newRow("negative half") << -62.5 << "-62.5";
        QTest::newRow("shortest round trip") << 0.1 << "0.1";
        QTest::newRow("sum that is not 0.3") << 0.1 + 0.2 << "0.30000000000000004";
        QTest::newRow("large, exponent kept") << 1e20 << "1e+20";
        QTest::newRow("small") << 1.5e-7 << "1.5e-07";
        QTest::newRow("not a number") << std::nan("") << "nan";
        QTest::newRow("infinite") << -std::numeric_limits<double>::infinity() << "-inf";
    }
    void numbers()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        // A decimal comma of the interface never reaches the report.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::Estonian));
        const QString written = SelfCheckReport::number(value);
        QLocale::setDefault(before);
        QCOMPARE(written, text);
    }

    void lists_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QString>("textList");
        QTest::addColumn<QString>("numberList");
        QTest::newRow("empty") << QStringList{} << QList<double>{} << "[]"
                               << "[]";
        QTest::newRow("one") << QStringList{"1:SBC-AX"} << QList<double>{-40.0} << "[\"1:SBC-AX\"]"
                             << "[-40.0]";
        QTest::newRow("several, empty text kept")
            << QStringList{"a", "", "b c"} << QList<double>{-62.5, 0.0, 12.25} << "[\"a\", \"\", \"b c\"]"
            << "[-62.5, 0.0, 12.25]";
    }
    void lists()
    {
        QFETCH(QStringList, texts);
        QFETCH(QList<double>, values);
        QFETCH(QString, textList);
        QFETCH(QString, numberList);
        QCOMPARE(SelfCheckReport::list(texts), textList);
        QCOMPARE(SelfCheckReport::numbers(values), numberList);
    }

    void wordsAndAbsentTexts()
    {
        QCOMPARE(SelfCheckReport::status(true), QStringLiteral("OK  "));
        QCOMPARE(SelfCheckReport::status(false), QStringLiteral("FAIL"));
        QCOMPARE(SelfCheckReport::skip.size(), 4);
        QCOMPARE(SelfCheckReport::text(std::nullopt), QStringLiteral("-"));
        QCOMPARE(SelfCheckReport::text(QString()), QString());
        QCOMPARE(SelfCheckReport::flag(false), QStringLiteral("false"));
        SelfCheckLines lines;
        QCOMPARE(lines.text(), QStringLiteral("\n"));
        lines.append(QStringLiteral("host=sim"));
        lines.append(QStringLiteral("ok"));
        QCOMPARE(lines.text(), QStringLiteral("host=sim\nok\n"));
    }

    void keptKeysComeBackExactly()
    {
        TestProfile profile;
        UserDefaults& defaults = UserDefaults::standard();
        const QByteArray bytes("[{\"id\":\"a1\"}]");
        defaults.set(QStringLiteral("kept.data"), bytes);
        defaults.set(QStringLiteral("kept.list"), QVariantList{QStringLiteral("x"), QStringLiteral("y")});
        const SelfCheckKeptKeys kept(
            {QStringLiteral("kept.data"), QStringLiteral("kept.list"), QStringLiteral("kept.absent")});
        defaults.set(QStringLiteral("kept.data"), QByteArray("changed"));
        defaults.remove(QStringLiteral("kept.list"));
        defaults.set(QStringLiteral("kept.absent"), true);
        defaults.set(QStringLiteral("other"), 3);

        kept.restore();
        QCOMPARE(defaults.object(QStringLiteral("kept.data")), QVariant(bytes));
        QCOMPARE(defaults.object(QStringLiteral("kept.list")),
                 QVariant(QVariantList{QStringLiteral("x"), QStringLiteral("y")}));
        QVERIFY(!defaults.contains(QStringLiteral("kept.absent")));
        QCOMPARE(defaults.object(QStringLiteral("other")).toInt(), 3);
    }
};

QTEST_MAIN(TestSelfCheckReport)
#include "tst_selfcheckreport.moc"
