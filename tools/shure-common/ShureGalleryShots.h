#pragma once

// The pictures the Shure families' galleries take alike: a row of strips,
// an inspector per selection, the page (empty, with a selection, its strip
// menu, view only), the add sheet with an address typed and the command log.

#include "common/GalleryShots.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/kit/StripStyle.h"
#include "ui/families/shure/ShureAddSheet.h"
#include "ui/families/shure/ShureLogSheet.h"
#include "ui/kit/chrome/SoftBackground.h"
#include "ui/kit/meters/ChannelStripKit.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QList>
#include <QMenu>
#include <QSet>
#include <memory>
#include <optional>
#include <utility>

namespace ShureGalleryShots {

/// "strips_<size>": a strip of the size for each channel with its receiver, side by side.
template<class Strip, class Channel, class Device>
void strips(StripSize size, const QList<std::pair<Channel, std::optional<Device>>>& shown)
{
    QWidget area;
    SoftBackground::apply(&area);
    StripColorScheme::apply(&area);
    auto* row = new QHBoxLayout(&area);
    for (const auto& [channel, receiver] : shown) {
        auto* strip = new Strip(size);
        strip->setChannel(channel, receiver);
        row->addWidget(strip, 0, Qt::AlignTop);
    }
    GalleryShots::shot(&area, QStringLiteral("strips_") + size.caseName());
}

/// "page_grid" with the selection, "page_menu" of the strip `menuOf`, then
/// "page_viewonly" (the family's access back to online after).
template<class Screen>
void page(OtherSystemKind kind, const QSet<QString>& selection, const QString& menuOf, int height)
{
    Screen screen;
    screen.view()->setSelection(selection);
    screen.resize(UIScale::px(&screen, 1100), UIScale::px(&screen, height));
    GalleryShots::shot(&screen, QStringLiteral("page_grid"));
    std::unique_ptr<QMenu> menu(screen.view()->stripMenu(menuOf));
    menu->adjustSize();
    GalleryShots::shot(menu.get(), QStringLiteral("page_menu"));
    OtherSystems::shared().setAccess(SystemAccess::viewOnly, kind);
    GalleryShots::shot(&screen, QStringLiteral("page_viewonly"));
    OtherSystems::shared().setAccess(SystemAccess::online, kind);
}

/// "sheet_add" and "sheet_log" of the family's manager.
template<class AddSheet, class LogSheet, class Manager> void sheets(Manager& manager)
{
    {
        AddSheet add(manager);
        add.addressField()->setText(QStringLiteral("10.0.0.7"));
        add.adjustSize();
        GalleryShots::shot(&add, QStringLiteral("sheet_add"));
        add.reject();
    }
    {
        LogSheet log(manager);
        GalleryShots::shot(&log, QStringLiteral("sheet_log"));
    }
}

/// The inspector, 330 pt wide and `height` pt high, for each named selection.
template<class Inspector, class Manager>
void inspectors(Manager& manager, const QList<std::pair<QString, QSet<QString>>>& selections, int height)
{
    for (const auto& [name, ids] : selections) {
        Inspector inspector(manager);
        SoftBackground::apply(&inspector);
        inspector.setChannelIds(ids);
        inspector.resize(UIScale::px(&inspector, 330), UIScale::px(&inspector, height));
        GalleryShots::shot(&inspector, name);
    }
}

/// "page_empty": the family's page over a manager with no receivers.
template<class View, class Manager> void emptyPage(Manager& manager)
{
    View view(manager);
    SoftBackground::apply(&view);
    view.resize(UIScale::px(&view, 900), UIScale::px(&view, 500));
    GalleryShots::shot(&view, QStringLiteral("page_empty"));
}

} // namespace ShureGalleryShots
