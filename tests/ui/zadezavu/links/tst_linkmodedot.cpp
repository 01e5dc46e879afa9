// A device row's link-mode dot over an offline station: its popover of
// modes, opened at 100 % and switched live to 150 %, against one opened at
// 150 % (a window of its own, it is fitted again to its parts).

#include "foundation/settings/AppSettings.h"
#include "platform/SharedInstance.h"
#include "support/LiveSwitch.h"
#include "support/OfflineStoreKit.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestStore.h"
#include "support/WidgetsQuiet.h"
#include "ui/zadezavu/links/LinkModeDot.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/LinkRouting.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QTest>

// Opens a dot's popover in one window, changes the scale under it, and compares its settled look
// with that of a popover opened in a second window after the change. Both sides go through the
// same two lambdas, one that makes the dot and one that opens the last dot made, so the moment of
// the scale change is what sets them apart. The scale factor is shared by the whole process, so
// cleanup puts it back before the next row runs.
class TestLinkModeDot : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        SharedInstance<AppSettings>::reset();
    }
    void cleanup()
    {
        UIScaleController::shared().setFactor(1.0);
        QTest::qWait(1);
        m_env.reset();
    }

    void popoverFollowsTheScale_data()
    {
        QTest::addColumn<bool>("linked");
        QTest::newRow("with a link") << true;
        QTest::newRow("no link yet: a plan") << false;
    }
    void popoverFollowsTheScale()
    {
        QFETCH(bool, linked);
        OfflineStoreKit kit;
        const qint64 gtr = kit.addDevice("SKM", "Gtr");
        if (linked)
            QVERIFY(QCoro::waitFor(TestStore::writes(kit.store).links().routeDeviceToOutput(gtr, 0, 4)));
        // The list watches the dots without owning them. Opening takes the last entry, so each
        // open has to follow the showScaled call that made its dot.
        QList<QPointer<LinkModeDot>> dots;
        const auto make = [&kit, &dots, gtr](QWidget& window) -> QWidget* {
            auto* dot = new LinkModeDot(&TestStore::writes(kit.store), false, &window);
            dot->setDevice(*StationLookups::device(kit.store, gtr));
            dots.append(dot);
            return dot;
        };
        const auto open = [&dots] {
            dots.last()->open();
            return dots.last()->popover();
        };
        LiveSwitch::start();
        QWidget liveWindow;
        LiveSwitch::showScaled(liveWindow, make, QSize(200, 60), 50);
        QFrame* live = open();
        QVERIFY(live);
        QVERIFY(WidgetsQuiet::settle());
        LiveSwitch::switchNow(50, false);
        const LiveSwitch::Look liveLook = LiveSwitch::settledLook(*live);
        // The look is already stored by value, so the first popover can go before the second
        // window opens its own.
        live->close();
        QWidget freshWindow;
        LiveSwitch::showScaled(freshWindow, make, QSize(200, 60), 50);
        QFrame* fresh = open();
        QVERIFY(fresh);
        const LiveSwitch::Look freshLook = LiveSwitch::settledLook(*fresh);
        LIVE_SWITCH_COMPARE_PLACES(std::pair(liveLook, freshLook));
    }
};

QTEST_MAIN(TestLinkModeDot)
#include "tst_linkmodedot.moc"
