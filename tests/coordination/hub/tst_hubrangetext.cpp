/*
 * Checks the pure text functions behind the range bar: two typed fields become an MHz window or a
 * refusal, and a region becomes its label, title and help text. The window cases are table rows
 * sharing one test body, with the stored window passed in as the fallback. The country texts are
 * read in English first and then in Estonian, which relies on the language being looked up at each
 * call.
 */
#include "coordination/hub/HubRangeText.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QTest>
#include <cmath>

/// The range bar's reading of the two MHz fields and its country texts.
class TestHubRangeText : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;

    // Finds a built-in region by id and returns a reference into the rules' own list. An unknown
    // id ends the whole test run through qFatal, which does not return, so no value is needed
    // after it.
    static const RFRegion& rangeTextRegion(const char* id)
    {
        for (const RFRegion& r : RegionRules::all()) {
            if (r.id == QLatin1String(id))
                return r;
        }
        qFatal("no region %s", id);
    }

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        setTestLanguage("en");
    }
    void cleanup() { m_profile.reset(); }

    void typedWindow_data()
    {
        // Stored window 470–700 in every row; nothing in "low" means refused.
        QTest::addColumn<QString>("minText");
        QTest::addColumn<QString>("maxText");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        // The expected numbers show two separate steps: a field that cannot be read falls back to
        // its stored limit, and then the resulting pair is accepted or refused as a whole.
        QTest::newRow("decimal comma") << "470,5"
                                       << "700" << true << 470.5 << 700.0;
        QTest::newRow("decimal point and exponent") << "4.7e2"
                                                    << "6.5E2" << true << 470.0 << 650.0;
        QTest::newRow("unreadable lower keeps the stored one") << "abc"
                                                               << "650" << true << 470.0 << 650.0;
        QTest::newRow("both empty store the same window") << ""
                                                          << "" << true << 470.0 << 700.0;
        QTest::newRow("leading blank is unreadable") << " 500"
                                                     << "600" << true << 470.0 << 600.0;
        QTest::newRow("trailing blank is unreadable") << "500"
                                                      << "600 " << true << 500.0 << 700.0;
        QTest::newRow("inverted is refused, not swapped") << "700"
                                                          << "600" << false << 0.0 << 0.0;
        // Limits are inclusive: a lower end of exactly 1 MHz, a width of exactly 1 MHz and an
        // upper end of exactly 6000 MHz pass, while 0.5, a width of 0.999 and 6000.001 are
        // refused.
        QTest::newRow("exactly 1 MHz wide") << "1"
                                            << "2" << true << 1.0 << 2.0;
        QTest::newRow("below 1 MHz") << "0.5"
                                     << "2" << false << 0.0 << 0.0;
        QTest::newRow("upper 6000") << "5000"
                                    << "6000" << true << 5000.0 << 6000.0;
        QTest::newRow("upper above 6000") << "5000"
                                          << "6000.001" << false << 0.0 << 0.0;
        QTest::newRow("narrower than 1 MHz") << "500"
                                             << "500.999" << false << 0.0 << 0.0;
        // "nan" and "inf" do parse as numbers, so they do not fall back to the stored limit as
        // "abc" does; they lead to a refusal.
        QTest::newRow("not a number") << "nan"
                                      << "600" << false << 0.0 << 0.0;
        QTest::newRow("infinite") << "500"
                                  << "inf" << false << 0.0 << 0.0;
        // "470,5,1" is no number, so the lower limit becomes the stored 470 and not 470.5.
        QTest::newRow("two commas") << "470,5,1"
                                    << "600" << true << 470.0 << 600.0;
        QTest::newRow("plus sign") << "+480"
                                   << "600" << true << 480.0 << 600.0;
        QTest::newRow("MHz unit is unreadable") << "480MHz"
                                                << "600" << true << 470.0 << 600.0;
    }
    void typedWindow()
    {
        QFETCH(QString, minText);
        QFETCH(QString, maxText);
        QFETCH(bool, accepted);
        const std::optional<MHzRange> window = HubRangeText::window(minText, maxText, 470.0, 700.0);
        QCOMPARE(window.has_value(), accepted);
        // Limits are compared just for accepted rows; the zeros in refused rows are placeholders.
        // QTEST takes the expected value from the named column of the current row.
        if (window) {
            QTEST(window->lowMHz, "low");
            QTEST(window->highMHz, "high");
        }
    }

    void countryTexts()
    {
        QCOMPARE(HubRangeText::countryLabel(std::nullopt), QStringLiteral("Country: –"));
        QCOMPARE(HubRangeText::countryLabel(rangeTextRegion("ee")), QStringLiteral("Country: Estonia"));
        QCOMPARE(HubRangeText::countryTitle(rangeTextRegion("ee")), QStringLiteral("Estonia"));
        // Latvia and the United Kingdom carry the "(verify)" note in their titles, while Estonia
        // does not.
        QCOMPARE(HubRangeText::countryTitle(rangeTextRegion("lv")), QStringLiteral("Latvia (verify)"));
        QCOMPARE(HubRangeText::countryTitle(rangeTextRegion("uk")),
                 QStringLiteral("United Kingdom (verify)"));
        QVERIFY(HubRangeText::countryHelp(std::nullopt).startsWith(QLatin1String("Choose a country: ")));

        const RFRegion& us = rangeTextRegion("us");
        const QString help = HubRangeText::countryHelp(us);
        // The date comes from the region itself, so updating the rules does not break this check.
        QVERIFY(
            help.startsWith(QStringLiteral("Country rules (United States, checked ") + us.checked + u')'));
        QVERIFY(help.contains(QLatin1String("TV channels 6 MHz.\nSources: ")));
        QVERIFY(help.endsWith(us.sources.join(u'\n')));
        QVERIFY(
            HubRangeText::countryHelp(rangeTextRegion("cept")).contains(QLatin1String("TV channels 8 MHz.")));
        // Works on a copy, since the region is a shared constant. With no sources the heading
        // stays and nothing follows it.
        RFRegion bare = us;
        bare.sources.clear();
        QVERIFY(HubRangeText::countryHelp(bare).endsWith(QLatin1String("Sources: ")));

        // The same region object now gives Estonian texts, so the wording is chosen when the text
        // is built and not stored with the region.
        setTestLanguage("et");
        QCOMPARE(HubRangeText::countryLabel(std::nullopt), QStringLiteral("Riik: –"));
        QCOMPARE(HubRangeText::countryTitle(rangeTextRegion("lt")), QStringLiteral("Leedu (kontrolli)"));
        QCOMPARE(HubRangeText::noCountryTitle(), QStringLiteral("Ei kasuta riigi reegleid"));
        QVERIFY(HubRangeText::countryHelp(us).startsWith(QLatin1String("Riigi reeglid (USA, kontrollitud ")));
        QVERIFY(HubRangeText::countryHelp(us).contains(QLatin1String("TV-kanalid 6 MHz.\nAllikad: ")));
    }
};

// A core application is enough for text functions; the moc include serves the Q_OBJECT class
// defined in this source file.
QTEST_GUILESS_MAIN(TestHubRangeText)
#include "tst_hubrangetext.moc"
