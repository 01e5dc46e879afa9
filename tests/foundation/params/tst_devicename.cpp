#include "foundation/params/DeviceName.h"

#include <QTest>

class TestDeviceName : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sanitize_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("allowed, short") << "Vox 1"
                                        << "Vox 1";
        QTest::newRow("exactly 16") << "ABCDEFGHIJKLMNOP"
                                    << "ABCDEFGHIJKLMNOP";
        QTest::newRow("20 allowed keep the first 16") << "Lead Vocal 1 - Left2"
                                                      << "Lead Vocal 1 - L";
        QTest::newRow("underscore, colon, emoji dropped")
            << QStringLiteral("Vox_1:Lead\U0001F3A4!") << "Vox1Lead";
        QTest::newRow("dropped characters do not count") << "____abcdefghijklmnopqrst"
                                                         << "abcdefghijklmnop";
        QTest::newRow("precomposed diacritic dropped") << QStringLiteral("Jõulud") << "Julud";
        QTest::newRow("combining diacritic dropped whole") << QStringLiteral("Jo\u0303ulud") << "Julud";
        QTest::newRow("line breaks and tabs") << "Gtr\r\n\tAmp"
                                              << "GtrAmp";
        QTest::newRow("every punctuation allowed") << "-+=*/;<>#|,. "
                                                   << "-+=*/;<>#|,. ";
        QTest::newRow("look-alikes dropped") << QStringLiteral("A\u2013B\u00A0C\uFF21") << "ABC";
        QTest::newRow("only disallowed") << QStringLiteral("ÄÖÜ_:@") << "";
    }
    void sanitize()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        const QString out = DeviceName::sanitize(input);
        QCOMPARE(out, expected);
        QCOMPARE(DeviceName::sanitize(out), out); // a clean name stays as it is
    }

    void allowedSetIsTheLatinSet()
    {
        const auto& allowed = DeviceName::allowed();
        QCOMPARE(allowed.size(), 75);
        for (QChar c : QStringLiteral("az AZ09-+=*/;<>#|,."))
            QVERIFY(allowed.contains(c));
        for (QChar c : QStringLiteral("_:@!?'\"\\õ\t"))
            QVERIFY2(!allowed.contains(c), qPrintable(QString(c)));
    }
};

QTEST_GUILESS_MAIN(TestDeviceName)
#include "tst_devicename.moc"
