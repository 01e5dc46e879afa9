// A station tab's rename popover after a live scale change: a window of its
// own, it takes no font or size from the tab unless it is given them.

#include "fakes/LoopbackStation.h"
#include "support/LiveSwitch.h"
#include "support/PeerNameChecks.h"
#include "support/StoreTestEnvironment.h"
#include "support/WidgetsQuiet.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/main/sidebar/SidebarStationRow.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/WriteTab.h"

#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTest>

class TestSidebarStationRow : public QObject
{
    Q_OBJECT
    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>(StoreTestEnvironment::Options{
            .userName = std::nullopt, .language = QStringLiteral("en"), .manualClock = false});
        OfflineStation::testNoSave = true;
    }
    void cleanup()
    {
        UIScaleController::shared().setFactor(1.0);
        OfflineStation::testNoSave = false;
        m_env.reset();
    }

    // The popover opened at 100 % and switched live to 150 %, against one
    // opened at 150 %: its field, note and heading as large as fresh.
    void renamePopoverFollowsTheScale()
    {
        StationManager manager;
        const auto plan = manager.addOffline(
            OfflineStation::create(QStringLiteral("Plan"), QStringLiteral("purple"), false, false),
            std::nullopt);
        QList<QPointer<SidebarStationRow>> rows;
        const auto make = [&manager, &plan, &rows](QWidget& window) -> QWidget* {
            auto* row = new SidebarStationRow(manager, WriteTab::of(plan), true, true, 0, &window);
            rows.append(row);
            return row;
        };
        const auto open = [&rows] {
            rows.last()->startRename();
            return rows.last()->renamePopover();
        };
        LiveSwitch::start();
        QWidget liveWindow;
        LiveSwitch::showScaled(liveWindow, make, QSize(300, 60), 50);
        QFrame* live = open();
        QVERIFY(WidgetsQuiet::settle());
        const int livePoints = live->findChild<QLineEdit*>()->width();
        LiveSwitch::switchNow(50, false);
        const LiveSwitch::Look liveLook = LiveSwitch::settledLook(*live);
        live->hide();
        QWidget freshWindow;
        LiveSwitch::showScaled(freshWindow, make, QSize(300, 60), 50);
        QFrame* fresh = open();
        const LiveSwitch::Look freshLook = LiveSwitch::settledLook(*fresh);
        QCOMPARE(fresh->findChild<QLineEdit*>()->width(), livePoints * 3 / 2);
        LIVE_SWITCH_COMPARE_PLACES(std::pair(liveLook, freshLook));
    }

    // A connected station's name as its replies sent it, in the add menu's
    // "Create offline copy: …": read as sent, "&" included, the name no wider
    // than any name, cut with "…".
    void offlineCopyEntryHoldsAnyName_data() { PeerNameChecks::addRows(); }
    void offlineCopyEntryHoldsAnyName()
    {
        QFETCH(QString, sent);
        QFETCH(QString, kept);
        LoopbackStation station(QStringLiteral("1111111111"), sent);
        StationManager manager;
        const StationManager::StorePtr store = StationManager::makeStore();
        manager.add(store, false);
        manager.setActiveId(StationIdentity::id(*StationFaces::read(store)));
        StationState& connection = *WriteTab::of(store).connection;
        QCoro::waitFor(connection.connect(station.host(), LoopbackStation::kPassword, false));
        QCOMPARE(connection.state().kind(), StationState::ConnectionState::connected);
        QCOMPARE(StationIdentity::displayName(*StationFaces::read(store)), kept);
        QMenu menu;
        StationAddMenuItems::fill(menu, manager);
        const QStringList faults = PeerNameChecks::menuFaults(&menu, kept);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        connection.disconnect();
        QTest::qWait(1);
    }
};

QTEST_MAIN(TestSidebarStationRow)
#include "tst_sidebarstationrow.moc"
