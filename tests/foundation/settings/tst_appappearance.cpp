#include "foundation/settings/AppAppearance.h"
#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/Theme.h"
#include "platform/UserDefaults.h"
#include "support/TestProfile.h"

#include <QGuiApplication>
#include <QTest>

class TestAppAppearance : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rawValuesAndLabels()
    {
        TestProfile profile;
        AppLanguage::setSystemLanguagesForTesting(QStringList{"et"});
        QCOMPARE(AppAppearance::allCases().size(), 3);
        for (const AppAppearance a : AppAppearance::allCases())
            QCOMPARE(AppAppearance::fromRaw(a.rawValue()), a);
        QVERIFY(!AppAppearance::fromRaw(u"blue"));
        QVERIFY(!AppAppearance::fromRaw(u"Dark"));
        QCOMPARE(AppAppearance(AppAppearance::system).label(), QStringLiteral("Süsteem"));
        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("en"));
        QCOMPARE(AppAppearance(AppAppearance::dark).label(), QStringLiteral("Dark"));
        AppLanguage::setSystemLanguagesForTesting(std::nullopt);
    }

    void applySwitchesPaletteAndBack()
    {
        const QColor systemWindow = QGuiApplication::palette().color(QPalette::Window);
        AppAppearance(AppAppearance::dark).apply();
        QCOMPARE(QGuiApplication::palette().color(QPalette::Window),
                 AppAppearance::darkPalette().color(QPalette::Window));
        QCOMPARE(Theme::currentScheme(), ColorScheme::dark);
        AppAppearance(AppAppearance::light).apply();
        QCOMPARE(QGuiApplication::palette().color(QPalette::Base),
                 AppAppearance::lightPalette().color(QPalette::Base));
        QCOMPARE(Theme::currentScheme(), ColorScheme::light);
        AppAppearance(AppAppearance::system).apply();
        QCOMPARE(QGuiApplication::palette().color(QPalette::Window), systemWindow);
    }

    void lightBackgrounds_data()
    {
        QTest::addColumn<double>("tone");
        QTest::addColumn<double>("background");
        QTest::addColumn<double>("card");
        QTest::newRow("default tone") << 0.6 << 0.928 << 0.964;
        QTest::newRow("above 1 counts as 1") << 1.5 << 0.88 << 0.94;
        QTest::newRow("negative gives white") << -1.0 << 1.0 << 1.0;
        QTest::newRow("zero gives white") << 0.0 << 1.0 << 1.0;
        QTest::newRow("not a number gives white") << std::nan("") << 1.0 << 1.0;
    }
    void lightBackgrounds()
    {
        QFETCH(double, tone);
        QFETCH(double, background);
        QFETCH(double, card);
        const QColor bg = Theme::background(ColorScheme::light, tone);
        const QColor c = Theme::card(ColorScheme::light, tone);
        QVERIFY(qAbs(bg.redF() - background) < 1e-3);
        QCOMPARE(bg.redF(), bg.blueF());
        QCOMPARE(bg.alphaF(), 1.0);
        QVERIFY(qAbs(c.greenF() - card) < 1e-3);
    }

    void darkSchemeIgnoresTone()
    {
        AppAppearance(AppAppearance::dark).apply();
        QCOMPARE(Theme::card(ColorScheme::dark, 0.0), Theme::card(ColorScheme::dark, 1.0));
        QCOMPARE(Theme::card(ColorScheme::dark, 0.3), AppAppearance::darkPalette().color(QPalette::Base));
        QCOMPARE(Theme::background(ColorScheme::dark, 0.3),
                 AppAppearance::darkPalette().color(QPalette::Window));
        AppAppearance(AppAppearance::system).apply();
        // Asked for while the application looks light: still dark colours.
        QVERIFY(Theme::background(ColorScheme::dark, 0.6).lightness() < 128);
    }
};

int runAppAppearance(int argc, char* argv[])
{
    // Before the application object exists applying does nothing, and the
    // palette the application then starts with is untouched.
    AppAppearance(AppAppearance::dark).apply();
    QGuiApplication app(argc, argv);
    if (QGuiApplication::palette().color(QPalette::Window) ==
        AppAppearance::darkPalette().color(QPalette::Window))
        return 1;
    TestAppAppearance test;
    return TestRegistry::exec(&test, argc, argv);
}
CVAIR_TEST_ENTRY(runAppAppearance)

#include "tst_appappearance.moc"
