#include "foundation/families/OtherSystemKind.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppSettings.h"
#include "platform/SharedInstance.h"
#include "shell/AppModel.h"
#include "support/NavigationValues.h"
#include "support/OfflineStoreKit.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestStore.h"
#include "support/WidgetsQuiet.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/main/sidebar/Sidebar.h"
#include "ui/shell/SidebarRow.h"
#include "ui/zadezavu/devices/MobileDevicesView.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationAccess.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/WriteTab.h"

#include <QCoroTask>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

/// The ways into a page that live outside the sidebar's own rows and the menus.
enum class NavigationEntry : quint8 { deviceTable, sidebar, tipAction, selfCheck };
Q_DECLARE_METATYPE(NavigationEntry)

/// Each way of opening a page, driven through its real widgets (or the start-up
/// of a self-check), lands in the application model the window is built on.
class TestNavigationEntries : public QObject
{
    Q_OBJECT
    std::unique_ptr<StoreTestEnvironment> m_env;

    static std::shared_ptr<ZadezavuStore> offlineTab(StationManager& manager)
    {
        return manager.addOffline(
            OfflineStation::create(QStringLiteral("Stage"), QStringLiteral("purple"), false, false),
            std::nullopt);
    }

    /// Opens a page the way `entry` does, on a manager over `app`.
    void open(NavigationEntry entry, AppModel& app, StationManager& manager)
    {
        switch (entry) {
        case NavigationEntry::deviceTable: {
            // A row's context menu: "Show history" opens the level history page.
            OfflineStoreKit kit;
            const qint64 id = kit.addDevice(QStringLiteral("SKM"), QStringLiteral("Vox"));
            MobileDevicesView page(&TestStore::writes(kit.store), nullptr, &manager);
            std::unique_ptr<QMenu> menu(page.makeContextMenu(id, nullptr));
            QAction* history = nullptr;
            for (QAction* action : menu->actions()) {
                if (action->text() == QLatin1String("Show history"))
                    history = action;
            }
            QVERIFY(history);
            history->trigger();
            return;
        }
        case NavigationEntry::sidebar: {
            Sidebar sidebar(manager, offlineTab(manager));
            sidebar.resize(260, 900);
            sidebar.show();
            SidebarRow* row = sidebar.row(FreqPage(FreqPage::coordination).title());
            QVERIFY(row);
            QTest::mouseClick(row, Qt::LeftButton);
            QTRY_VERIFY(app.freqPage()); // the row acts once its click is over
            return;
        }
        case NavigationEntry::tipAction: {
            // The scanning antenna's tip on the RF row: "Click to open Frequency Scan".
            const std::shared_ptr<ZadezavuStore> store = offlineTab(manager);
            Sidebar sidebar(manager, store);
            sidebar.resize(260, 900);
            sidebar.show();
            WriteTab::of(store).writes->path().ingest(
                QStringLiteral("/api/rf/antennas"),
                JSONValue::array({JSONValue::object(
                    {{"antennaPortId", "b"},
                     {"bindings", JSONValue::array({JSONValue::object({{"binding", "Scan"}})})}})}));
            QWidget* dot = nullptr;
            QTRY_VERIFY((dot = sidebar.findChild<QWidget*>(QStringLiteral("scanDot"))));
            QTest::mouseClick(dot, Qt::LeftButton);
            // The row under the tip must not take the click back once it is over.
            QVERIFY(WidgetsQuiet::settle());
            return;
        }
        case NavigationEntry::selfCheck: {
            // The click check starts on the hub's home page.
            m_env->profile().setEnvironment({{"TELLARION_CLICK_TEST", m_env->profile().path()}});
            manager.setSelfCheckRunner([](StationTabs&, const SelfCheckLaunch&) {});
            QCoro::waitFor(manager.restore());
            m_env->profile().setEnvironment({});
            return;
        }
        }
    }

private Q_SLOTS:
    void initTestCase() { UIScaleController::shared().install(); }
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>(StoreTestEnvironment::Options{
            .userName = std::nullopt, .language = QStringLiteral("en"), .manualClock = false});
        OfflineStation::testNoSave = true;
        SharedInstance<AppSettings>::reset();
        SharedInstance<ToastCenter>::reset();
        SharedInstance<OtherSystems>::reset();
    }
    void cleanup()
    {
        OfflineStation::testNoSave = false;
        m_env.reset();
    }

    void entryOpensItsPageInTheModel_data()
    {
        QTest::addColumn<NavigationEntry>("entry");
        QTest::addColumn<Navigation>("start");
        QTest::addColumn<Navigation>("expected");
        using Page = Navigation::Page;
        QTest::newRow("device table")
            << NavigationEntry::deviceTable << navigationAt(AppSection::devices, Page(OtherSystemKind::dante))
            << navigationAt(AppSection::metering);
        QTest::newRow("sidebar") << NavigationEntry::sidebar
                                 << navigationAt(AppSection::overview, Page(OtherSystemKind::dante))
                                 << navigationAt(AppSection::overview, Page(FreqPage::coordination));
        QTest::newRow("tip action") << NavigationEntry::tipAction << navigationAt(AppSection::rf)
                                    << navigationAt(AppSection::scan);
        QTest::newRow("self-check") << NavigationEntry::selfCheck
                                    << navigationAt(AppSection::devices, Page(OtherSystemKind::ewdx))
                                    << navigationAt(AppSection::devices, Page(HubPage::home));
    }

    void entryOpensItsPageInTheModel()
    {
        QFETCH(NavigationEntry, entry);
        QFETCH(Navigation, start);
        QFETCH(Navigation, expected);
        // As the application is composed: the model first, the tabs over it.
        AppModel app;
        StationManager manager(app);
        navigateTo(app, start);
        QSignalSpy changes(&app, &AppModel::navigationChanged);
        open(entry, app, manager);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(app.navigation(), expected);
        QVERIFY(!changes.isEmpty());
        // The station manager's names read the same model.
        QCOMPARE(manager.section(), expected.section);
        QCOMPARE(manager.hubPage(), expected.hubPage());
        QCOMPARE(manager.freqPage(), expected.freqPage());
        QCOMPARE(manager.otherSystem(), expected.otherSystem());
    }
};

QTEST_MAIN(TestNavigationEntries)
#include "tst_navigationentries.moc"
