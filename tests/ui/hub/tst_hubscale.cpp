// The hub pages after a live change of the interface scale: sized as pages
// made at the new scale, the chargers section on the all-devices page too.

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
#include "zadezavu/stations/StationManager.h"

#include <QTest>
#include <QVBoxLayout>

class TestHubScale : public QObject
{
    Q_OBJECT

    std::unique_ptr<SessionTestKit> m_kit;

private Q_SLOTS:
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

    void pagesFollowALiveScaleChange_data()
    {
        QTest::addColumn<bool>("home");
        QTest::addColumn<bool>("chargers");
        QTest::newRow("home") << true << true;
        QTest::newRow("all devices, none") << false << false;
        QTest::newRow("all devices, a charger") << false << true;
    }
    void pagesFollowALiveScaleChange()
    {
        QFETCH(bool, home);
        QFETCH(bool, chargers);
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
        auto& scale = UIScaleController::shared();
        scale.setFactor(1.0);
        // Each page inside a scaled window, as the shell places it.
        const auto place = [&manager, home, &scale](QWidget& window) -> QWidget* {
            scale.addRoot(&window);
            auto* column = new QVBoxLayout(&window);
            QWidget* page = home ? static_cast<QWidget*>(new HomeView(manager, &window))
                                 : static_cast<QWidget*>(new AllDevicesView(manager, &window));
            column->addWidget(page);
            window.resize(1100, 800);
            window.show();
            return page;
        };
        QWidget liveWindow;
        QWidget* live = place(liveWindow);
        QVERIFY(QTest::qWaitForWindowExposed(&liveWindow));
        scale.setFactor(1.5);
        QWidget madeWindow;
        QWidget* made = place(madeWindow);
        QVERIFY(QTest::qWaitForWindowExposed(&madeWindow));
        QCOMPARE(fixedSizes(*live), fixedSizes(*made));
    }
};

QTEST_MAIN(TestHubScale)
#include "tst_hubscale.moc"
