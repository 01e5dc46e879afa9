#pragma once

#include "foundation/families/FamilyLabels.h"
#include "session/SystemCounts.h"
#include "ui/families/FamilyViewRegistry.h"
#include "ui/kit/chrome/CollapsibleTileSection.h"
#include "ui/shell/ShellSlots.h"

/// What a Shure receiver family shows on pages that are not its own, and
/// its page in the shell, over the process-wide manager.
namespace ShureFamilyViews {

/// Registers the family's section of the hub's all-devices page: its tiles
/// (`Tiles`, made from the manager and the tile size) while the manager
/// lists a receiver, titled by the family, its counts as the summary.
template<class Tiles>
void registerIn(FamilyViewRegistry& registry, OtherSystemKind kind, const QString& word, int rank)
{
    using Manager = typename Tiles::Manager;
    FamilyHubSection section;
    section.word = word;
    section.rank = rank;
    section.hasDevices = [] { return !Manager::shared().devices().isEmpty(); };
    section.content = [](int, qint64 tileSize) -> QWidget* { return new Tiles(Manager::shared(), tileSize); };
    section.refresh = [kind](CollapsibleTileSection& shown) {
        shown.setTitle(FamilyLabels::fullTitle(kind));
        shown.setSummary(SystemCounts::of(kind).text(), 0);
    };
    FamilyViews views;
    views.hubSection = std::move(section);
    registry.add(kind, std::move(views));
}

/// Fills the family's page slot with its page (`Screen`, made from a parent).
template<class Screen> void installPage(ShellSlots& slots, OtherSystemKind kind)
{
    slots.familyPages.insert(
        kind, [](const ShellContext&, QWidget* parent) -> QWidget* { return new Screen(parent); });
}

} // namespace ShureFamilyViews
