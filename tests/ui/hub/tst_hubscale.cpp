// The hub pages at 150 %, after a live change and when made before they are
// placed: sized as pages made in place, the chargers section on the
// all-devices page too.

#include "app/compose/views/ShellPages.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemAccess.h"
#include "links/sennheiser/l6000/ChargerManager.h"
#include "platform/SharedInstance.h"
#include "support/ChargerFeed.h"
#include "support/FixedSizes.h"
#include "support/SessionTestKit.h"
#include "support/TestLanguage.h"
#include "ui/hub/AllDevicesView.h"
#include "ui/hub/HomeView.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/main/window/PageZoomContainer.h"
#include "ui/shell/ShellSlots.h"
#include "zadezavu/stations/StationManager.h"

#include <QTest>

class TestHubScale : public QObject
{
    Q_OBJECT

    std::unique_ptr<SessionTestKit> m_kit;

private Q_SLOTS:
    // The scaling style and font propagation the application runs with:
    // without them the application font stays at 100 %, and a page made on
    // its own hears a font change when it is placed that the app never sends.
    void initTestCase() { UIScaleController::shared().install(); }
    void init()
    {
        m_kit = std::make_unique<SessionTestKit>(false);
        setTestLanguage("en");
        SharedInstance<ChargerManager>::reset();
    }
    void cleanup()
    {
        UIScaleController::shared().setFactor(1.0);
        SharedInstance<ChargerManager>::reset();
        m_kit.reset();
    }

    void pagesTakeTheScale_data()
    {
        QTest::addColumn<bool>("home");
        QTest::addColumn<bool>("chargers");
        QTest::addColumn<bool>("alone");
        for (const bool alone : {false, true}) {
            const char* how = alone ? "made alone, then placed" : "changed live";
            QTest::addRow("home, %s", how) << true << true << alone;
            QTest::addRow("all devices, none, %s", how) << false << false << alone;
            QTest::addRow("all devices, a charger, %s", how) << false << true << alone;
        }
    }
    // A page sized as one made in its scaled window at 150 %: after a live
    // change from 100 %, and when made on its own and placed there later in
    // a zoom container, as the shell places every hub page (the container
    // makes the page a scaled root, which sizes everything in it anew).
    void pagesTakeTheScale()
    {
        QFETCH(bool, home);
        QFETCH(bool, chargers);
        QFETCH(bool, alone);
        ChargerFeed feed;
        OtherSystems::shared().setEnabled(chargers, OtherSystemKind::l6000);
        OtherSystems::shared().setAccess(SystemAccess::online, OtherSystemKind::l6000);
        if (chargers) {
            feed.answer(QStringLiteral("10.0.0.1"),
                        ChargerFeed::charger(QStringLiteral("10.0.0.1"), QStringLiteral("Rack"),
                                             {ChargerFeed::bay(1, 1, 80)}));
            feed.add(QStringLiteral("10.0.0.1"));
            QTRY_COMPARE(ChargerManager::shared().chargers().size(), 1);
        }
        StationManager manager;
        const auto [tested, made] = fixedSizesBesideMadeAt150(
            alone ? 1.5 : 1.0,
            [&manager, home, alone](QWidget& window, bool isTested) -> QWidget* {
                const auto make = [&manager, home](QWidget* parent) {
                    return home ? static_cast<QWidget*>(new HomeView(ShellContext{manager, nullptr},
                                                                     ShellPages::workCommands(manager),
                                                                     parent))
                                : static_cast<QWidget*>(
                                      new AllDevicesView(ShellContext{manager, nullptr}, parent));
                };
                if (alone && isTested)
                    return new PageZoomContainer(
                        make(nullptr), 1.0, [](double) {}, &window);
                return make(&window);
            },
            {1100, 800}, 0,
            [](const QWidget& shown) {
                const auto* zoom = qobject_cast<const PageZoomContainer*>(&shown);
                return fixedSizes(zoom ? *zoom->page() : shown);
            });
        QCOMPARE(tested, made);
    }
};

QTEST_MAIN(TestHubScale)
#include "tst_hubscale.moc"
