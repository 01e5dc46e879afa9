// The metering page's tabs and the device monitoring view's stored choices
// as the controls write them, on an offline station.

#include "devices/DeviceGroupStore.h"
#include "devices/LevelHistory.h"
#include "devices/MonitorStore.h"
#include "devices/MonitorViewModel.h"
#include "foundation/settings/AppSettings.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/LiveSwitch.h"
#include "support/OfflineStoreKit.h"
#include "support/PeerNameChecks.h"
#include "support/StoreTestData.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestLanguage.h"
#include "support/TestStore.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/metering/DeviceMonitoringView.h"
#include "ui/metering/LevelHistoryPanel.h"
#include "ui/metering/MeteringView.h"
#include "ui/metering/MonitorChart.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationLookups.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

// The page takes its store as a shared_ptr, while the store itself belongs to the kit on the
// test's stack. A test has to declare the kit before the page, so that the page is destroyed
// first.
std::shared_ptr<ZadezavuStore> meteringStoreOf(OfflineStoreKit& kit)
{
    return TestStore::borrow(kit.store);
}

QString meteringStored(const char* key)
{
    return UserDefaults::standard().string(QString::fromLatin1(key)).value_or(QStringLiteral("<none>"));
}

} // namespace

// What the tests set up lives in process-wide places: the user defaults, the shared instances, the
// language and the UI scale. The page and the view read their choices from there, so a test stores
// its values first and builds the widget afterwards, unless it is the live change that is being
// tested.
class TestMeteringView : public QObject
{
    Q_OBJECT
    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        // Shared instances outlive a single test function. They are dropped here, after the new
        // environment stands, so that the next shared() call doesn't hand out groups or history
        // requests from the test before.
        SharedInstance<AppSettings>::reset();
        SharedInstance<DeviceGroupStore>::reset();
        SharedInstance<LevelHistory>::reset();
        // Some tests compare English words such as "Level History", and legendEntriesAreWhole
        // leaves Estonian behind, so the language is set again before each test.
        setTestLanguage("en");
    }
    void cleanup()
    {
        // legendEntriesAreWhole raises the factor without putting it back itself. Qt Test calls
        // cleanup after a failed check too, so the next test starts at 100 % either way.
        UIScaleController::shared().setFactor(1.0);
        // Lets the event loop run once, so that posted events and deferred deletes are handled
        // while the shared instances and the environment still exist.
        QTest::qWait(1);
        SharedInstance<LevelHistory>::reset();
        SharedInstance<DeviceGroupStore>::reset();
        // The environment goes last, after the two shared instances that were used inside it: the
        // reverse of the order in init().
        m_env.reset();
    }

    // Each tab, made at 100 % in English and switched to 150 % and Estonian
    // live, is sized, worded and laid out as one made in the new state, its
    // icons (the legend's swatches) drawn as large: device monitoring with
    // nothing chosen, with both devices on one chart and stacked, and the
    // scale alone (a new language makes the legend again).
    void followsALiveSwitch_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<qint64>("mode");
        QTest::addColumn<bool>("language");
        QTest::newRow("audio meters") << 0 << false << qint64(0) << true;
        QTest::newRow("device monitoring") << 1 << false << qint64(0) << true;
        QTest::newRow("device monitoring, one chart") << 1 << true << qint64(0) << true;
        QTest::newRow("device monitoring, stacked") << 1 << true << qint64(1) << true;
        QTest::newRow("device monitoring, one chart, scale alone") << 1 << true << qint64(0) << false;
        QTest::newRow("device monitoring, stacked, scale alone") << 1 << true << qint64(1) << false;
        QTest::newRow("level history") << 2 << false << qint64(0) << true;
    }
    void followsALiveSwitch()
    {
        QFETCH(int, tab);
        QFETCH(bool, chosen);
        QFETCH(qint64, mode);
        QFETCH(bool, language);
        // Both choices are stored before the builder below runs, so each page it makes comes up on
        // the wanted tab and in the wanted mode.
        UserDefaults::standard().set(QStringLiteral("meteringTab"), qint64(tab));
        UserDefaults::standard().set(MonitorViewModel::kModeKey, mode);
        OfflineStoreKit kit;
        const qint64 ear = kit.addDevice("SEK", "Ear");
        const qint64 vox = kit.addDevice("SKM", "Vox");
        // The empty set is passed on too, not skipped. Without a stored choice the view ticks the
        // first device itself (see firstDeviceOffStoresAnEmptySelection), and the "nothing chosen"
        // rows would then show one device.
        MonitorViewModel::setSelection(chosen ? QSet<qint64>{ear, vox} : QSet<qint64>{});
        // A builder is handed over and not a finished page, because the comparison needs two: one
        // that lives through the switch and one made in the new state. Each page is a child of the
        // window it is given, which deletes it.
        const auto looks = LiveSwitch::besideFresh(
            [&kit](QWidget& window) {
                return new MeteringView(StationFaces::shared(meteringStoreOf(kit)), &window);
            },
            QSize(1100, 760), 50, language);
        LIVE_SWITCH_COMPARE_WORDS(looks);
        LIVE_SWITCH_COMPARE_PLACES(looks);
        LIVE_SWITCH_COMPARE_ICONS(looks);
    }

    // Each tab with two devices, made at 100 % and at 150 %: every margin and
    // spacing is 1.5 times as large, none stays in pixels.
    void takesItsLayoutSizesInPoints_data()
    {
        QTest::addColumn<int>("tab");
        QTest::newRow("audio meters") << 0;
        QTest::newRow("device monitoring") << 1;
        QTest::newRow("level history") << 2;
    }
    void takesItsLayoutSizesInPoints()
    {
        QFETCH(int, tab);
        UserDefaults::standard().set(QStringLiteral("meteringTab"), qint64(tab));
        OfflineStoreKit kit;
        // Both devices are selected so that the monitoring tab has charts whose layouts can be
        // measured. The other two tabs are built from the same station.
        MonitorViewModel::setSelection({kit.addDevice("SEK", "Ear"), kit.addDevice("SKM", "Vox")});
        const QStringList unscaled = LiveSwitch::unscaledLayouts(
            [&kit](QWidget& window) {
                return new MeteringView(StationFaces::shared(meteringStoreOf(kit)), &window);
            },
            QSize(1100, 760));
        // The list holds one entry for each layout found at fault, so a failure names them all, a
        // line each.
        QVERIFY2(unscaled.isEmpty(), qPrintable(unscaled.join(u'\n')));
    }

    // The request goes to the shared LevelHistory and not to the page, so this covers the page
    // listening to it. The page has to exist before the request is made.
    void aHistoryRequestShowsTheLevelHistoryTab()
    {
        OfflineStoreKit kit;
        const qint64 ear = kit.addDevice("SEK", "Ear");
        MeteringView page(StationFaces::shared(meteringStoreOf(kit)));
        QCOMPARE(page.tab(), 0);
        // A request names the station as well as the device. The id comes from the same store that
        // the page was built on.
        LevelHistory::shared().requestHistory(StationIdentity::id(kit.store), ear);
        QCOMPARE(page.tab(), 2);
        QVERIFY(qobject_cast<LevelHistoryPanel*>(page.content()));
        QCOMPARE(page.tabs()->checkedButton()->text(), QStringLiteral("Level History"));
        // Index 7 has no tab; the tabs are 0 to 2. The open page follows the stored value and
        // falls back to device monitoring, not to tab 0, which it shows when nothing is stored.
        UserDefaults::standard().set(QStringLiteral("meteringTab"), qint64(7));
        QVERIFY(qobject_cast<DeviceMonitoringView*>(page.content()));
    }

    // A device's name as the station's reply sent it, on its check box and
    // over its chart, reads as sent, "&" included, on one line cut with "…":
    // the page keeps its width. So does a group of that name in the group menu.
    void deviceNamesReadAsSent_data() { PeerNameChecks::addRows(); }
    // "sent" is the name as put into the station's reply and "kept" the name the store holds after
    // reading it. Everything shown is compared with "kept".
    void deviceNamesReadAsSent()
    {
        QFETCH(QString, sent);
        QFETCH(QString, kept);
        OfflineStoreKit kit;
        const qint64 id = kit.addDevice("SKM", "Vox");
        kit.addDevice("SEK", "Ear");
        // The reply goes through the JSON encoder and isn't pasted together as text, so quotes or
        // backslashes in a peer's name are escaped and the reply stays valid JSON.
        const QByteArray reply =
            *JSONValue::object(
                 {{"type", "SKM"}, {"serial", "4444444444"}, {"state", "Connected"}, {"name", sent}})
                 .encodedBytes();
        // The device was added as "Vox"; this reply to its own path gives it the new name the way
        // a station would.
        TestStore::ingest(kit.store, StoreTestData::path(StoreTestData::kPaired, id),
                          StoreTestData::parsed(reply));
        // Checked before any widget is made, so that a later failure points to the display and not
        // to the parsing.
        QCOMPARE(StationLookups::device(kit.store, id)->name(), kept);
        // The group is filed under this station's key, the one the view of the same store looks
        // under, and has no members. It is there only for its name in the menu.
        DeviceGroupStore::shared().create(kept, QStringLiteral("blue"), {},
                                          StationIdentity::groupsKey(kit.store));
        DeviceMonitoringView view(kit.store);
        const QStringList faults = PeerNameChecks::shownFaults(view, kept, {1100, 700});
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        const QStringList groups =
            PeerNameChecks::menuFaults(view.findChild<QPushButton*>(QStringLiteral("groups"))->menu(), kept);
        QVERIFY2(groups.isEmpty(), qPrintable(groups.join(u'\n')));
        // 1100 is the width the view was shown at above. A label that asked for room for its whole
        // name would push the minimum past it, and the page would grow with the name.
        QVERIFY2(view.minimumSizeHint().width() <= 1100,
                 qPrintable(QString::number(view.minimumSizeHint().width())));
    }

    // Follows one choice through its states: nothing stored (first device ticked), stored empty
    // (none ticked), and all devices stored.
    void firstDeviceOffStoresAnEmptySelection()
    {
        OfflineStoreKit kit;
        const qint64 ear = kit.addDevice("SEK", "Ear");
        kit.addDevice("SKM", "Vox");
        DeviceMonitoringView view(kit.store);
        auto* box = view.deviceList()->findChild<QCheckBox*>(QStringLiteral("device%1").arg(ear));
        QVERIFY(box->isChecked());
        box->setChecked(false);
        QCOMPARE(meteringStored("monitorDevices"), QString());
        // With nothing chosen one chart stays in place, without lines.
        QCOMPARE(view.charts().size(), 1);
        QVERIFY(view.charts().first()->lines().isEmpty());
        // The second view shares only the store and the user defaults with the first, so its
        // unticked box comes from the stored value.
        DeviceMonitoringView again(kit.store);
        QVERIFY(!again.deviceList()->findChild<QCheckBox*>(QStringLiteral("device%1").arg(ear))->isChecked());
        view.sidebarButton(QStringLiteral("all"))->click();
        // The ids are stored in ascending order with a comma between them. The kit numbers its
        // devices one after the other, so if Ear is 3, Vox is 4 and the value is "3,4".
        QCOMPARE(meteringStored("monitorDevices"), QStringLiteral("%1,%2").arg(ear).arg(ear + 1));
    }

    // Each legend entry shows its whole title on the page of a 1200 px
    // window, at 150 % and in Estonian too: entries go on in a second row.
    void legendEntriesAreWhole_data()
    {
        QTest::addColumn<double>("factor");
        QTest::addColumn<QString>("language");
        QTest::newRow("100 %") << 1.0 << "en";
        QTest::newRow("150 %, Estonian") << 1.5 << "et";
    }
    void legendEntriesAreWhole()
    {
        QFETCH(double, factor);
        QFETCH(QString, language);
        // Language and factor are in place before the view exists; a live switch is the matter of
        // followsALiveSwitch.
        setTestLanguage(qPrintable(language));
        UIScaleController::shared().setFactor(factor);
        OfflineStoreKit kit;
        kit.addDevice("SEK", "Ear");
        DeviceMonitoringView view(kit.store);
        UIScaleController::shared().addRoot(&view);
        view.resize(960, 700);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTRY_VERIFY(view.legend()->height() > 0); // laid out once the view has its data
        const QList<QToolButton*> entries = view.legend()->findChildren<QToolButton*>();
        // One button for each series. Without this count, a legend that lacked an entry would pass
        // the loop below.
        QCOMPARE(entries.size(), MonitorSeries::all().size());
        for (const QToolButton* entry : entries) {
            // A button narrower than its size hint would cut its title. The second check compares
            // geometry(), which is relative to the button's parent, with the legend's own
            // rectangle, so it holds only while the entries are direct children of the legend.
            QVERIFY2(entry->width() >= entry->sizeHint().width(), qPrintable(entry->text()));
            QVERIFY2(QRect(QPoint(), view.legend()->size()).contains(entry->geometry()),
                     qPrintable(entry->text()));
        }
    }

    void windowButtonsStepAndStop()
    {
        OfflineStoreKit kit;
        DeviceMonitoringView view(kit.store);
        // Stored after the view was made, so the click has to step from the present value, 30, and
        // not from the one at construction. The next step, 60, is the longest, which turns the
        // button off and makes its tooltip give the reason.
        UserDefaults::standard().set(MonitorViewModel::kMinutesKey, qint64(30));
        view.longerButton()->click();
        QCOMPARE(MonitorViewModel::minutes(), qint64(60));
        QVERIFY(!view.longerButton()->isEnabled());
        QCOMPARE(view.longerButton()->toolTip(),
                 QStringLiteral("The longest time range (60 min) is already selected."));
        QVERIFY(view.shorterButton()->isEnabled());
    }

    void stackedChartSizes()
    {
        OfflineStoreKit kit;
        const qint64 ear = kit.addDevice("SEK", "Ear");
        const qint64 vox = kit.addDevice("SKM", "Vox");
        // The key lists the series that are hidden, not those shown. With these seven left out,
        // each device has two lines, which the count at the end relies on.
        UserDefaults::standard().set(
            MonitorViewModel::kHiddenKey,
            QStringLiteral("iemLqi,iemPeak,iemRms,interference,micLqi,micPeak,micRms"));
        // No mode is stored here, so the test also rests on the default: two devices get a chart
        // each.
        MonitorViewModel::setSelection({ear});
        DeviceMonitoringView view(kit.store);
        QCOMPARE(view.charts().size(), 1);
        QVERIFY(view.charts().first()->minimumHeight() >= 320);
        // Changes the selection under a living view, which makes its charts anew. The list is
        // fetched again afterwards, as pointers from before may be gone.
        MonitorViewModel::setSelection({ear, vox});
        QCOMPARE(view.charts().size(), 2);
        for (MonitorChart* chart : view.charts()) {
            // Equal minimum and maximum fix the height, so stacked charts don't stretch with the
            // page. A chart on its own gets at least 320, twice as much.
            QCOMPARE(chart->minimumHeight(), 160);
            QCOMPARE(chart->maximumHeight(), 160);
            QCOMPARE(chart->lines().size(), 2);
        }
    }

    void noHoverTextsWithTooltipsOff()
    {
        OfflineStoreKit kit;
        kit.addDevice("SEK", "Ear");
        UserDefaults::standard().set(QStringLiteral("meteringTab"), qint64(1));
        UserDefaults::standard().set(QStringLiteral("set.tooltips"), false);
        MeteringView page(StationFaces::shared(meteringStoreOf(kit)));
        const QList<QWidget*> widgets = page.findChildren<QWidget*>();
        // Keeps the loop from passing on a page that is nearly empty.
        QVERIFY(widgets.size() > 20);
        for (const QWidget* widget : widgets)
            QVERIFY2(widget->toolTip().isEmpty(),
                     qPrintable(widget->objectName() + ": " + widget->toolTip()));
        // Switched on again under the same page: the tab bar gets its text back, which shows that
        // the empty tooltips came from the setting and not from missing texts.
        UserDefaults::standard().set(QStringLiteral("set.tooltips"), true);
        QVERIFY(!page.findChild<QWidget*>(QStringLiteral("meteringTabs"))->toolTip().isEmpty());
    }
};

// The test class has Q_OBJECT inside a .cpp file, so its moc output is included here; without it
// the test slots could not be found or linked.
QTEST_MAIN(TestMeteringView)
#include "tst_meteringview.moc"
