#include "foundation/families/SystemFeature.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/UserDefaults.h"
#include "support/TestProfile.h"

#include <QTest>

class TestSystemFeature : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void defaults_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("titleEt");
        QTest::addColumn<QString>("titleEn");
        QTest::newRow("d6kBanks") << "d6kBanks" << true << "Pangad ja sagedusplaan U-panka"
                                  << "Banks and frequency plan to U banks";
        QTest::newRow("d6kSyncSettings") << "d6kSyncSettings" << true << "Kõik sünkroniseerimise seaded"
                                         << "All sync settings";
        QTest::newRow("d6kSyncToast") << "d6kSyncToast" << true << "Sünkroniseerimise tulemus teatena"
                                      << "Sync result notification";
        QTest::newRow("d6kBooster") << "d6kBooster" << true << "Booster Feed"
                                    << "Booster Feed";
        QTest::newRow("d6kBrightness") << "d6kBrightness" << false << "Ekraani heledus"
                                       << "Display brightness";
        QTest::newRow("d6kNetwork") << "d6kNetwork" << false << "Võrguseaded (IP, Dante) – riskantne"
                                    << "Network settings (IP, Dante) – risky";
        QTest::newRow("d6kDante") << "d6kDante" << true << "Dante versioon ja nimi"
                                  << "Dante version and name";
        QTest::newRow("d6kTestTone") << "d6kTestTone" << true << "Testtooni olek kanalikastis"
                                     << "Test tone state in the channel strip";
        QTest::newRow("chgIdentify") << "chgIdentify" << true << "Identify"
                                     << "Identify";
        QTest::newRow("chgStorageMode") << "chgStorageMode" << true << "Storage mode"
                                        << "Storage mode";
        QTest::newRow("chgSubscribe") << "chgSubscribe" << true << "Kasuta tellimusi (kiirem uuendus)"
                                      << "Use subscriptions (faster updates)";
    }
    void defaults()
    {
        QFETCH(QString, raw);
        QFETCH(bool, on);
        QFETCH(QString, titleEt);
        QFETCH(QString, titleEn);
        TestProfile profile;
        const auto feature = SystemFeature::fromRaw(raw);
        QVERIFY(feature);
        QCOMPARE(feature->rawValue(), raw);
        QCOMPARE(feature->id(), raw);
        QCOMPARE(feature->key(), QStringLiteral("feature.") + raw);
        QCOMPARE(feature->isOn(), on);
        QVERIFY(UserDefaults::standard().dictionaryRepresentation().isEmpty());

        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("et"));
        QCOMPARE(feature->title(), titleEt);
        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("en"));
        QCOMPARE(feature->title(), titleEn);
    }

    void allCasesInOrder()
    {
        const auto all = SystemFeature::allCases();
        QCOMPARE(all.size(), 11);
        QCOMPARE(all.first().rawValue(), QStringLiteral("d6kBanks"));
        QCOMPARE(all.last().rawValue(), QStringLiteral("chgSubscribe"));
        QVERIFY(!SystemFeature::fromRaw(u"D6KBANKS"));
        QVERIFY(!SystemFeature::fromRaw(u"feature.d6kBanks"));
        QVERIFY(!SystemFeature::fromRaw(u""));
    }

    void storedSwitchWinsAndIsReadEachTime()
    {
        TestProfile profile;
        auto& d = UserDefaults::standard();
        const SystemFeature banks(SystemFeature::d6kBanks);
        const SystemFeature network(SystemFeature::d6kNetwork);
        d.set(QStringLiteral("feature.d6kBanks"), false);
        d.set(QStringLiteral("feature.d6kNetwork"), true);
        QCOMPARE(banks.isOn(), false);
        QCOMPARE(network.isOn(), true);
        d.remove(QStringLiteral("feature.d6kNetwork"));
        QCOMPARE(network.isOn(), false);
    }
};

QTEST_GUILESS_MAIN(TestSystemFeature)
#include "tst_systemfeature.moc"
