#include "foundation/settings/SelfCheckTexts.h"

#include <QLocale>
#include <QTest>

#include <cmath>
#include <limits>

/// The value texts every self-check report shares, whatever the locale.
class TestSelfCheckTexts : public QObject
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
        const QString written = SelfCheckTexts::number(value);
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
        QCOMPARE(SelfCheckTexts::list(texts), textList);
        QCOMPARE(SelfCheckTexts::numbers(values), numberList);
    }

    void wordsAndAbsentTexts()
    {
        QCOMPARE(SelfCheckTexts::status(true), QStringLiteral("OK  "));
        QCOMPARE(SelfCheckTexts::status(false), QStringLiteral("FAIL"));
        QCOMPARE(SelfCheckTexts::skip.size(), 4);
        QCOMPARE(SelfCheckTexts::text(std::nullopt), QStringLiteral("-"));
        QCOMPARE(SelfCheckTexts::text(QString()), QString());
        QCOMPARE(SelfCheckTexts::flag(false), QStringLiteral("false"));
    }
};

QTEST_MAIN(TestSelfCheckTexts)
#include "tst_selfchecktexts.moc"
