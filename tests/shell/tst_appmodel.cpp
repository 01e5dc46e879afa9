/*
 * Takes an AppModel through single navigation steps and checks where it ends up, whether it
 * signals the change, which zoom level belongs to the page shown and how the sheets report theirs.
 * Each navigation row carries its action as a function, so one test body can set the start, run
 * the step and compare the result. The zoom test follows the path from page and station host to a
 * key, and from that key to the stored settings. Every test makes its TestProfile before its
 * AppModel, and the test functions share no state.
 */
#include "platform/UserDefaults.h"
#include "shell/AppModel.h"
#include "support/NavigationValues.h"
#include "support/TestProfile.h"

#include <QSignalSpy>
#include <QTest>
#include <functional>

using AppStep = std::function<void(AppModel&)>;
// Makes the function type known to Qt's type system, so a data column can hold a step and QFETCH
// can read it back.
Q_DECLARE_METATYPE(AppStep)

class TestAppModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The last column says whether navigationChanged is expected; it is false in exactly those
    // rows where start and expected are equal.
    void navigation_data()
    {
        QTest::addColumn<Navigation>("start");
        QTest::addColumn<AppStep>("step");
        QTest::addColumn<Navigation>("expected");
        QTest::addColumn<bool>("told");

        using Page = Navigation::Page;
        // The helpers capture their argument by value because the steps run in navigation(), long
        // after the parameters here have gone.
        const auto section = [](AppSection s) { return AppStep([s](AppModel& m) { m.setSection(s); }); };
        // An empty optional asks to close the page of this kind, so one helper serves both opening
        // and closing.
        const auto family = [](std::optional<OtherSystemKind> k) {
            return AppStep([k](AppModel& m) { m.setOtherSystem(k); });
        };
        const auto freq = [](std::optional<FreqPage> p) {
            return AppStep([p](AppModel& m) { m.setFreqPage(p); });
        };
        const auto hub = [](std::optional<HubPage> p) {
            return AppStep([p](AppModel& m) { m.setHubPage(p); });
        };
        // All starting points lie in the same section, so a row that ends elsewhere shows that its
        // own step changed the section.
        const Navigation rf = navigationAt(AppSection::rf);
        const Navigation rfDante = navigationAt(AppSection::rf, Page(OtherSystemKind::dante));
        const Navigation rfHome = navigationAt(AppSection::rf, Page(HubPage::home));
        const Navigation rfSpectrum = navigationAt(AppSection::rf, Page(FreqPage::spectrum));

        // Opening one page closes whichever other is open; the section stays beneath.
        QTest::newRow("frequency page closes a family page")
            << rfDante << freq(FreqPage::spectrum) << rfSpectrum << true;
        QTest::newRow("family page closes a frequency page")
            << rfSpectrum << family(OtherSystemKind::dante) << rfDante << true;
        QTest::newRow("hub page closes a family page") << rfDante << hub(HubPage::home) << rfHome << true;
        QTest::newRow("family page closes a hub page")
            << rfHome << family(OtherSystemKind::dante) << rfDante << true;
        QTest::newRow("frequency page closes a hub page")
            << rfHome << freq(FreqPage::spectrum) << rfSpectrum << true;
        QTest::newRow("hub page closes a frequency page")
            << rfSpectrum << hub(HubPage::home) << rfHome << true;
        QTest::newRow("another page of the same kind")
            << rfSpectrum << freq(FreqPage::coordination)
            << navigationAt(AppSection::rf, Page(FreqPage::coordination)) << true;
        // Setting the page that is already open is no toggle: it neither closes the page nor sends
        // a signal.
        QTest::newRow("the page shown already")
            << rfDante << family(OtherSystemKind::dante) << rfDante << false;

        // The section closes every page, also when it is the one beneath.
        QTest::newRow("same section closes a hub page") << rfHome << section(AppSection::rf) << rf << true;
        QTest::newRow("another section closes a family page")
            << rfDante << section(AppSection::devices) << navigationAt(AppSection::devices) << true;
        QTest::newRow("same section without a page") << rf << section(AppSection::rf) << rf << false;

        // None closes only a page of its own kind.
        QTest::newRow("no family page closes it") << rfDante << family(std::nullopt) << rf << true;
        QTest::newRow("no frequency page closes it") << rfSpectrum << freq(std::nullopt) << rf << true;
        QTest::newRow("no hub page closes it") << rfHome << hub(std::nullopt) << rf << true;
        // The hub page must survive here. If an empty value closed whatever is open, clearing one
        // kind of page would shut a page of another.
        QTest::newRow("no frequency page leaves a hub page")
            << rfHome << freq(std::nullopt) << rfHome << false;
        QTest::newRow("no hub page leaves a family page") << rfDante << hub(std::nullopt) << rfDante << false;
        QTest::newRow("no family page leaves a frequency page")
            << rfSpectrum << family(std::nullopt) << rfSpectrum << false;

        // closePage() needs no kind: it takes away the hub page and leaves the section beneath in
        // place.
        QTest::newRow("back to the station's page")
            << rfHome << AppStep([](AppModel& m) { m.closePage(); }) << rf << true;
    }

    void navigation()
    {
        QFETCH(Navigation, start);
        QFETCH(AppStep, step);
        QFETCH(Navigation, expected);
        QFETCH(bool, told);
        TestProfile profile;
        AppModel app;
        navigateTo(app, start);
        QCOMPARE(app.navigation(), start);
        // The spy is attached after navigateTo(), so the changes made to reach the start are not
        // counted as the step's own.
        QSignalSpy changes(&app, &AppModel::navigationChanged);
        step(app);
        QCOMPARE(app.navigation(), expected);
        // Once per change of the value, never for a step that changes nothing.
        QCOMPARE(changes.size(), told ? 1 : 0);
        // The single getters must agree with the whole value. At most one page is open, so after
        // moving from a family page to a frequency page otherSystem() has to be empty.
        QCOMPARE(app.section(), expected.section);
        QCOMPARE(app.hubPage(), expected.hubPage());
        QCOMPARE(app.freqPage(), expected.freqPage());
        QCOMPARE(app.otherSystem(), expected.otherSystem());
    }

    // A station page's key is the host, a dot and the section, so each station keeps its own zoom.
    // A page opened over it uses its kind and name instead, and the host plays no part.
    void zoomKeys_data()
    {
        QTest::addColumn<Navigation>("at");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("key");
        using Page = Navigation::Page;
        QTest::newRow("station page")
            << navigationAt(AppSection::rf) << QStringLiteral("10.0.0.9") << QStringLiteral("10.0.0.9.rf");
        // With an empty host the key keeps its leading dot, so it cannot be mistaken for a key
        // that starts with a host.
        QTest::newRow("empty tab") << navigationAt(AppSection::overview) << QString()
                                   << QStringLiteral(".overview");
        QTest::newRow("hub page over it") << navigationAt(AppSection::rf, Page(HubPage::allDevices))
                                          << QStringLiteral("10.0.0.9") << QStringLiteral("hub.allDevices");
        QTest::newRow("frequency page") << navigationAt(AppSection::rf, Page(FreqPage::coordination))
                                        << QStringLiteral("10.0.0.9") << QStringLiteral("freq.coordination");
        QTest::newRow("family page") << navigationAt(AppSection::rf, Page(OtherSystemKind::axient))
                                     << QStringLiteral("10.0.0.9") << QStringLiteral("other.axient");
    }

    void zoomKeys()
    {
        QFETCH(Navigation, at);
        QFETCH(QString, host);
        QFETCH(QString, key);
        TestProfile profile;
        AppModel app;
        // The model gets a function and not a fixed string, so it can ask for the host when it
        // builds a key.
        app.setStationHost([host] { return host; });
        navigateTo(app, at);
        QCOMPARE(app.currentZoomKey(), key);
        app.setZoom(1.5, app.currentZoomKey());
        QCOMPARE(app.zoomLevel(key), 1.5);
        // The level is also in the user defaults, in the "zoomLevels" dictionary under the same
        // key, right after setZoom().
        QCOMPARE(UserDefaults::standard().dictionary("zoomLevels")->value(key).toDouble(), 1.5);
        // Without a source the station pages' keys name no host.
        app.setStationHost({});
        QCOMPARE(app.zoomKey(AppSection::devices), QStringLiteral(".devices"));
    }

    void sheetsTellTheirChanges()
    {
        TestProfile profile;
        AppModel app;
        QSignalSpy sheets(&app, &AppModel::sheetsChanged);
        app.setShowPlanned(true);
        app.setShowPlanned(true);
        app.setShowSync(true);
        app.setShowNetworkSearch(false); // already closed
        // Four calls give two signals: the repeated setShowPlanned(true) and the closing of a
        // search that was not open change nothing.
        QCOMPARE(sheets.size(), 2);
        QVERIFY(app.showPlanned() && app.showSync() && !app.showNetworkSearch());

        // A request is told every time: a new one replaces an open sheet.
        OfflineSyncRequest first;
        app.setSyncRequest(first);
        app.setSyncRequest(OfflineSyncRequest{});
        // Both requests are told, which brings the count from 2 to 4, although the second is a
        // default-made request just like the first.
        QCOMPARE(sheets.size(), 4);
        // Each request gets an id of its own when it is made, and that is how the new one can be
        // told from the one it replaced.
        QVERIFY(app.syncRequest()->id != first.id);
        app.setSyncRequest(std::nullopt);
        QVERIFY(!app.syncRequest());
        QCOMPARE(app.navigation(), Navigation{}); // sheets leave the navigation alone
    }
};

QTEST_GUILESS_MAIN(TestAppModel)
#include "tst_appmodel.moc"
