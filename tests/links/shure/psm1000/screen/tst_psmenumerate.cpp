#include "links/shure/psm1000/screen/PSMEnumerate.h"

#include <QTest>

class TestPSMEnumerate : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void names_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("continues the number")
            << "IEM 1" << qint64(3) << QStringList{"IEM 1", "IEM 2", "IEM 3"};
        QTest::newRow("no number: a blank and 1") << "Mon" << qint64(2) << QStringList{"Mon 1", "Mon 2"};
        QTest::newRow("blanks trimmed") << "  Mon  " << qint64(2) << QStringList{"Mon 1", "Mon 2"};
        QTest::newRow("leading zeros go") << "Mix007" << qint64(2) << QStringList{"Mix7", "Mix8"};
        QTest::newRow("the start is cut, not the number")
            << "Monitor 9" << qint64(2) << QStringList{"Monitor9", "Monito10"};
        QTest::newRow("prefix of eight cut to seven")
            << "Drummer" << qint64(2) << QStringList{"Drummer1", "Drummer2"};
        QTest::newRow("twelve of Monitor")
            << "Monitor" << qint64(12)
            << QStringList{"Monitor1", "Monitor2", "Monitor3", "Monitor4", "Monitor5", "Monitor6",
                           "Monitor7", "Monitor8", "Monitor9", "Monito10", "Monito11", "Monito12"};
        QTest::newRow("number only") << "12" << qint64(3) << QStringList{"12", "13", "14"};
        QTest::newRow("none") << "IEM" << qint64(0) << QStringList{};
        QTest::newRow("negative") << "IEM" << qint64(-2) << QStringList{};
        QTest::newRow("a superscript is no number") << "IEM²" << qint64(1) << QStringList{"IEM² 1"};
        QTest::newRow("beyond 64 bits is no number")
            << "99999999999999999999" << qint64(1) << QStringList{"99999991"};
        // A combining accent stays with its letter: eight perceived characters, not bytes.
        QTest::newRow("perceived characters")
            << QStringLiteral("Cafe\u0301 Bar") << qint64(1) << QStringList{QStringLiteral("Cafe\u0301 Ba1")};
    }
    void names()
    {
        QFETCH(QString, base);
        QFETCH(qint64, count);
        QFETCH(QStringList, names);
        QCOMPARE(PSMEnumerate::names(base, count), names);
    }

    void neverWrapsPastTheRange()
    {
        const QStringList names = PSMEnumerate::names(QStringLiteral("9223372036854775806"), 5);
        QCOMPARE(names, (QStringList{"9223372036854775806", "9223372036854775807"}));
    }
};

QTEST_GUILESS_MAIN(TestPSMEnumerate)
#include "tst_psmenumerate.moc"
