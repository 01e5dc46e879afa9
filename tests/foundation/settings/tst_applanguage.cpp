#include "foundation/settings/AppLanguage.h"
#include "platform/UserDefaults.h"
#include "support/TestProfile.h"

#include <QTest>

class TestAppLanguage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { AppLanguage::setSystemLanguagesForTesting(std::nullopt); }

    void currentLanguage_data()
    {
        QTest::addColumn<QStringList>("system");
        QTest::addColumn<QVariant>("stored"); // invalid: no "language" key
        QTest::addColumn<int>("expected");
        QTest::newRow("system et-EE") << QStringList{"et-EE", "en-US"} << QVariant() << int(AppLanguage::et);
        QTest::newRow("system ET upper case") << QStringList{"ET"} << QVariant() << int(AppLanguage::et);
        QTest::newRow("system en-GB") << QStringList{"en-GB"} << QVariant() << int(AppLanguage::en);
        QTest::newRow("system fi") << QStringList{"fi", "et"} << QVariant() << int(AppLanguage::en);
        QTest::newRow("no system languages") << QStringList{} << QVariant() << int(AppLanguage::en);
        QTest::newRow("stored en over system et")
            << QStringList{"et"} << QVariant("en") << int(AppLanguage::en);
        QTest::newRow("stored et over system en")
            << QStringList{"en"} << QVariant("et") << int(AppLanguage::et);
        QTest::newRow("stored ET not recognised")
            << QStringList{"en-US"} << QVariant("ET") << int(AppLanguage::en);
        QTest::newRow("stored de not recognised")
            << QStringList{"et-EE"} << QVariant("de") << int(AppLanguage::et);
        QTest::newRow("stored non-text") << QStringList{"en"} << QVariant(true) << int(AppLanguage::en);
    }
    void currentLanguage()
    {
        QFETCH(QStringList, system);
        QFETCH(QVariant, stored);
        QFETCH(int, expected);
        TestProfile profile;
        AppLanguage::setSystemLanguagesForTesting(system);
        if (stored.isValid())
            UserDefaults::standard().set(QStringLiteral("language"), stored);
        QCOMPARE(int(AppLanguage::current()), expected);
    }

    void changeShowsAtNextCall()
    {
        TestProfile profile;
        AppLanguage::setSystemLanguagesForTesting(QStringList{"et-EE"});
        QCOMPARE(L("Tere", "Hello"), QStringLiteral("Tere"));
        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("en"));
        QCOMPARE(AppLanguage::current(), AppLanguage::en);
        QCOMPARE(L("Tere", "Hello"), QStringLiteral("Hello"));
        UserDefaults::standard().remove(QStringLiteral("language"));
        QCOMPARE(L(QStringLiteral("Tere"), QStringLiteral("Hello")), QStringLiteral("Tere"));
    }

    void rawValues()
    {
        QCOMPARE(AppLanguage::fromRaw(u"et"), AppLanguage(AppLanguage::et));
        QCOMPARE(AppLanguage::fromRaw(u"en"), AppLanguage(AppLanguage::en));
        QVERIFY(!AppLanguage::fromRaw(u"EN"));
        QVERIFY(!AppLanguage::fromRaw(u""));
        QCOMPARE(AppLanguage(AppLanguage::en).rawValue(), QStringLiteral("en"));
    }
};

QTEST_GUILESS_MAIN(TestAppLanguage)
#include "tst_applanguage.moc"
