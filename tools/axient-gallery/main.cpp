// Screenshots of the Axient Digital views for a visual check (not a test):
// channel strips at the three sizes (online, offline, with an alert,
// without transmitter) and the inspector (empty, one channel with ShowLink
// for ADX1 and for ADX2, three channels), the page (empty, the grid with
// the inspector, view only, a strip's menu), the add sheet (searching, with
// found rows), the log sheet and the hub's tiles, light and dark, 100 % and
// 150 %, English and Estonian:
//   bash scripts/netless.sh build/axient-gallery <folder>
// The receivers are the built-in simulator on 127.0.0.1.

#include "app/compose/AppFamilies.h"
#include "links/family/FamilyRegistry.h"
#include "links/shure/axient/AxientManager.h"
#include "platform/Clock.h"
#include "platform/SharedInstance.h"
#include "shure-common/ShureGalleryShots.h"
#include "support/AxientTestKit.h"
#include "ui/families/axient/AXStrip.h"
#include "ui/families/axient/AxientInspector.h"
#include "ui/families/axient/AxientSheets.h"
#include "ui/families/axient/AxientTilesSection.h"
#include "ui/families/axient/AxientView.h"

#include <QApplication>
#include <QVBoxLayout>

namespace {

using GalleryShots::shot;

/// A channel with meter values, as a viewed receiver streams them.
AXChannel metered(AXChannel c, double level)
{
    c.rssi = {-55.0 - level, -63.0 - level, -71.0, -88.0};
    c.antennas = QStringLiteral("BBXR");
    c.quality = 4;
    c.audioRms = -24.0 + level;
    c.audioPeak = -12.0 + 2 * level;
    return c;
}

void stripShots(AxientManager& m)
{
    const QString host = AxientTestKit::kSim1;
    const std::optional<AXDevice> rx = m.device(host);
    AXDevice quiet = *rx;
    quiet.lastSeen = Clock::shared().now().addMSecs(-31'000);
    // Read at each size: the simulator's values move on while a shot is taken.
    for (const StripSize size : StripSize::allCases()) {
        AXChannel alert = metered(*m.channel(host + "/3"), 12);
        alert.interference = true;
        alert.audioPeak = -0.5;
        alert.mute = true;
        const QList<std::pair<AXChannel, std::optional<AXDevice>>> shown{
            {metered(*m.channel(host + "/1"), 0), rx},
            {metered(*m.channel(host + "/2"), 6), quiet},
            {alert, rx},
            {metered(*m.channel(host + "/4"), -20), rx},
        };
        ShureGalleryShots::strips<AXStrip>(size, shown);
    }
}

void inspectorShots(AxientManager& m)
{
    const QString host = AxientTestKit::kSim1;
    ShureGalleryShots::inspectors<AxientInspector>(
        m,
        {
            {QStringLiteral("inspector_empty"), {}},
            {QStringLiteral("inspector_adx1"), {host + "/3"}},
            {QStringLiteral("inspector_adx2"), {host + "/1"}},
            {QStringLiteral("inspector_three"), {host + "/1", host + "/2", host + "/4"}},
        },
        900);
}

void pageShots(AxientManager& m)
{
    const QString host = AxientTestKit::kSim1;
    ShureGalleryShots::page<AxientScreen>(OtherSystemKind::axient, {host + "/1", host + "/2"}, host + "/1",
                                          720);
    ShureGalleryShots::sheets<AxientAddSheet, AxientLogSheet>(m);
    QWidget area;
    SoftBackground::apply(&area);
    auto* column = new QVBoxLayout(&area);
    column->addWidget(new AxientTilesSection(m, 0));
    area.resize(UIScale::px(&area, 760), UIScale::px(&area, 300));
    shot(&area, QStringLiteral("tiles_small"));
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The families say their names and symbols as they register.
    AppFamilies::registerAll(FamilyRegistry::shared());
    GalleryShots::setFolder(argc, argv);
    UIScaleController::shared().install();
    AxientTestKit kit;
    {
        AxientTestKit::start({});
        GalleryShots::g_suffix = QStringLiteral("-en-light");
        ShureGalleryShots::emptyPage<AxientView>(AxientManager::shared());
        SharedInstance<AxientManager>::reset();
    }
    AxientManager& m = kit.connect({AxientTestKit::kSim1});
    (void)m.engine().send(AxientManager::Kind::write, AxientTestKit::kSim1,
                          QStringLiteral("SET 3 AUDIO_MUTE ON"));
    QTest::qWait(100);
    kit.clock().advance(AxientManager::kFlushMs);

    GalleryShots::inEveryLook([&m] {
        stripShots(m);
        inspectorShots(m);
        pageShots(m);
    });
    return 0;
}
