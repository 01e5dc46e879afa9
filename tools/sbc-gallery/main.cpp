// Screenshots of the Shure charger views for a visual check (not a test):
// a tile at sizes 0 and 2 with a charging, a warning and an empty bay, the
// bay details, the page in view only with two simulated chargers, the add
// sheet and the log sheet, light and dark, 100 % and 150 %, English and
// Estonian:
//   bash scripts/netless.sh build/sbc-gallery <folder>
// The chargers are the built-in simulator on 127.0.0.1.

#include "app/compose/AppFamilies.h"
#include "app/compose/views/AppFamilyViews.h"
#include "foundation/families/OtherSystems.h"
#include "links/family/FamilyRegistry.h"
#include "links/shure/sbc/SBCManager.h"
#include "platform/Clock.h"
#include "shure-common/ShureGalleryShots.h"
#include "support/SBCTestKit.h"
#include "ui/families/FamilyViewRegistry.h"
#include "ui/families/sbc/SBCBaySquare.h"
#include "ui/families/sbc/SBCScreen.h"
#include "ui/families/sbc/SBCSheets.h"
#include "ui/families/sbc/SBCTile.h"
#include "ui/kit/chrome/SoftBackground.h"
#include "ui/kit/scale/UIScale.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>

namespace {

using GalleryShots::shot;

/// The simulated charger with bay 1 charging, bay 2 too hot and bay 3 empty.
SBCCharger mixed(const SBCManager& m)
{
    SBCCharger c = *m.charger(SBCTestKit::kSim1);
    c.name = QStringLiteral("Rack A");
    c.bays[0].detected = true;
    c.bays[0].state = QStringLiteral("NORMAL");
    c.bays[0].charge = 64;
    c.bays[0].minutesToFull = 42;
    c.bays[1].detected = true;
    c.bays[1].state = QStringLiteral("HOT");
    c.bays[1].charge = 88;
    c.bays[2] = SBCBay(3);
    c.storageMode = true;
    return c;
}

void tileShots(SBCManager& m)
{
    for (const int size : {0, 2}) {
        QWidget area;
        SoftBackground::apply(&area);
        auto* row = new QHBoxLayout(&area);
        auto* tile = new SBCTile(m, mixed(m), size, [] {});
        tile->setFixedWidth(UIScale::px(tile, 320));
        row->addWidget(tile, 0, Qt::AlignTop);
        shot(&area, QStringLiteral("tile_") + QString::number(size));
        if (size == 2) {
            tile->squares().first()->openDetails();
            QFrame* popover = tile->squares().first()->popover();
            shot(popover, QStringLiteral("bay_details"));
            popover->close();
        }
    }
}

void pageShots(SBCManager& m)
{
    OtherSystems::shared().setAccess(SystemAccess::viewOnly, OtherSystemKind::sbc);
    {
        SBCScreen screen(m);
        screen.resize(UIScale::px(&screen, 900), UIScale::px(&screen, 560));
        shot(&screen, QStringLiteral("page_viewonly"));
    }
    OtherSystems::shared().setAccess(SystemAccess::online, OtherSystemKind::sbc);
    ShureGalleryShots::sheets<SBCAddSheet, SBCLogSheet>(m);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    GalleryShots::setFolder(argc, argv);
    UIScaleController::shared().install();
    AppFamilies::registerAll(FamilyRegistry::shared());
    AppFamilyViews::registerAll(FamilyViewRegistry::shared());
    SBCTestKit kit;
    SBCManager& m = kit.connect({SBCTestKit::kSim1, QStringLiteral("sim-sbc-2")});
    kit.clock().advance(SBCManager::kFlushMs);

    GalleryShots::inEveryLook([&m] {
        tileShots(m);
        pageShots(m);
    });
    return 0;
}
