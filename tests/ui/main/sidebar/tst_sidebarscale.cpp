// The sidebar after a live change of the interface scale: its list, built
// at the old scale, is sized as one built at the new scale.

#include "support/FixedSizes.h"
#include "support/StoreTestEnvironment.h"
#include "support/WidgetsQuiet.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/main/sidebar/Sidebar.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/stations/StationManager.h"

#include <QTest>
#include <QVBoxLayout>

// Builds two sidebars over one manager and store: the first at factor 1.0 and then switched live
// to 1.5, the second made once 1.5 is in force. The test passes when the fixed sizes of the first
// become those of the second. The scale controller and the no-save flag are shared by the process,
// so cleanup puts both back.
class TestSidebarScale : public QObject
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

    void listFollowsALiveChange()
    {
        StationManager manager;
        const std::shared_ptr<ZadezavuStore> store = manager.addOffline(
            OfflineStation::create(QStringLiteral("Stage"), QStringLiteral("purple"), false, false),
            std::nullopt);
        auto& scale = UIScaleController::shared();
        scale.setFactor(1.0);
        // The window owns the layout and the sidebar, so the returned pointer is good only while
        // that window lives.
        const auto place = [&manager, &store, &scale](QWidget& window) {
            scale.addRoot(&window);
            auto* column = new QVBoxLayout(&window);
            auto* sidebar = new Sidebar(manager, store, &window);
            column->addWidget(sidebar);
            window.resize(260, 900);
            window.show();
            (void)QTest::qWaitForWindowExposed(&window);
            return sidebar;
        };
        QWidget liveWindow;
        const Sidebar* live = place(liveWindow);
        QVERIFY(WidgetsQuiet::settle()); // the rebuilds the new station asked for are over
        const QStringList before = fixedSizes(*live);
        scale.setFactor(1.5);
        QWidget madeWindow;
        const Sidebar* made = place(madeWindow);
        // Guards the comparison below: were the sizes at 1.5 those of 1.0, it would pass without
        // the live list having changed.
        QVERIFY(fixedSizes(*made) != before);
        // Polled, as the live list may take its new sizes in a later turn of the event loop.
        QTRY_COMPARE(fixedSizes(*live), fixedSizes(*made));
    }
};

QTEST_MAIN(TestSidebarScale)
#include "tst_sidebarscale.moc"
