// Screenshots of the ULX-D views for a visual check (not a test): channel
// strips at the three sizes (live, dimmed, with an alert, muted, without
// transmitter), the hub's tiles, the inspector (one channel with
// encryption MANUAL, two channels, view only), the page (empty, the grid
// with the inspector, view only, a strip's menu) and the add and log
// sheets, light and dark, 100 % and 150 %, English and Estonian:
//   bash scripts/netless.sh build/ulxd-gallery <folder>
// The receivers are the built-in simulator on 127.0.0.1.

#include "app/compose/AppFamilies.h"
#include "links/family/FamilyRegistry.h"
#include "links/shure/ulxd/ULXDManager.h"
#include "platform/Clock.h"
#include "platform/SharedInstance.h"
#include "shure-common/ShureGalleryShots.h"
#include "support/ULXDTestKit.h"
#include "ui/families/ulxd/ULXDInspector.h"
#include "ui/families/ulxd/ULXDSheets.h"
#include "ui/families/ulxd/ULXDTilesSection.h"
#include "ui/families/ulxd/ULXDView.h"
#include "ui/families/ulxd/ULXStrip.h"

#include <QApplication>
#include <QVBoxLayout>

namespace {

using GalleryShots::shot;

/// A channel with meter values, as a viewed receiver streams them.
ULXChannel metered(ULXChannel c, double level, const QString& antenna)
{
    c.antenna = antenna;
    c.rfDbm = -62.0 - level;
    c.audioDbfs = -24.0 + level;
    return c;
}

void stripShots(ULXDManager& m)
{
    const QString host = ULXDTestKit::kSim1;
    const std::optional<ULXDevice> rx = m.device(host);
    ULXDevice quiet = *rx;
    quiet.lastSeen = Clock::shared().now().addMSecs(-31'000);
    // Read at each size: the simulator's values move on while a shot is taken.
    for (const StripSize size : StripSize::allCases()) {
        ULXChannel live = metered(*m.channel(host + "/1"), 0, QStringLiteral("AB"));
        live.groupChan = QStringLiteral("01,05");
        ULXChannel alert = metered(*m.channel(host + "/3"), 24, QStringLiteral("XB"));
        alert.interference = true;
        alert.tx.batteryBars = 1;
        alert.audioDbfs = -0.5;
        alert.mute = true;
        const QList<std::pair<ULXChannel, std::optional<ULXDevice>>> shown{
            {live, rx},
            {metered(*m.channel(host + "/2"), 6, QStringLiteral("AX")), quiet},
            {alert, rx},
            {metered(*m.channel(host + "/4"), 40, QStringLiteral("XX")), rx},
        };
        ShureGalleryShots::strips<ULXStrip>(size, shown);
    }
    QWidget area;
    SoftBackground::apply(&area);
    auto* column = new QVBoxLayout(&area);
    column->addWidget(new ULXDTilesSection(m, 1));
    area.resize(UIScale::px(&area, 960), UIScale::px(&area, 300));
    shot(&area, QStringLiteral("tiles_medium"));
}

void inspectorShots(ULXDManager& m)
{
    const QString host = ULXDTestKit::kSim1;
    ShureGalleryShots::inspectors<ULXDInspector>(
        m,
        {
            {QStringLiteral("inspector_empty"), {}},
            {QStringLiteral("inspector_one"), {host + "/1"}},
            {QStringLiteral("inspector_two"), {host + "/1", host + "/3"}},
        },
        1100);
    OtherSystems::shared().setAccess(SystemAccess::viewOnly, OtherSystemKind::ulxd);
    ShureGalleryShots::inspectors<ULXDInspector>(m, {{QStringLiteral("inspector_viewonly"), {host + "/4"}}},
                                                 1100);
    OtherSystems::shared().setAccess(SystemAccess::online, OtherSystemKind::ulxd);
}

void pageShots(ULXDManager& m)
{
    const QString host = ULXDTestKit::kSim1;
    ShureGalleryShots::page<ULXDScreen>(OtherSystemKind::ulxd, {host + "/1"}, host + "/1", 760);
    ShureGalleryShots::sheets<ULXDAddSheet, ULXDLogSheet>(m);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The families say their names and symbols as they register.
    AppFamilies::registerAll(FamilyRegistry::shared());
    GalleryShots::setFolder(argc, argv);
    UIScaleController::shared().install();
    ULXDTestKit kit;
    {
        ULXDTestKit::start({});
        GalleryShots::g_suffix = QStringLiteral("-en-light");
        ShureGalleryShots::emptyPage<ULXDView>(ULXDManager::shared());
        SharedInstance<ULXDManager>::reset();
    }
    ULXDManager& m = kit.connect({ULXDTestKit::kSim1});
    const QString host = ULXDTestKit::kSim1;
    (void)m.engine().send(ULXDManager::Kind::write, host, QStringLiteral("SET ENCRYPTION MANUAL"));
    (void)m.engine().send(ULXDManager::Kind::write, host, QStringLiteral("SET 1 GROUP_CHAN 01,05"));
    (void)m.engine().send(ULXDManager::Kind::write, host, QStringLiteral("SET 3 AUDIO_MUTE ON"));
    QTest::qWait(150);
    kit.clock().advance(ULXDManager::kFlushMs);

    GalleryShots::inEveryLook([&m] {
        stripShots(m);
        inspectorShots(m);
        pageShots(m);
    });
    return 0;
}
