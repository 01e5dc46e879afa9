#pragma once

#include "foundation/families/FamilyLabels.h"
#include "session/SystemCounts.h"
#include "ui/families/FamilyViewRegistry.h"
#include "ui/families/shure/ShureFamilyView.h"
#include "ui/families/shure/ShureTilesSection.h"
#include "ui/kit/chrome/CollapsibleTileSection.h"
#include "ui/shell/ShellSlots.h"

/// What a Shure receiver family shows on pages that are not its own, and
/// its page in the shell, over the process-wide manager, from the family's
/// table (`Parts`, ShureFamilyView.h).
namespace ShureFamilyViews {

/// The family's page and its section of the hub's all-devices page (under
/// its word, at its rank): its tiles while the manager lists a receiver,
/// titled by the family, its counts as the summary.
template<class Parts> FamilyViews views()
{
    using Manager = typename Parts::Manager;
    constexpr OtherSystemKind::Value kind = Manager::kKind;
    FamilyHubSection section;
    section.word = Manager::kFamilyWord.word();
    section.rank = Parts::kHubRank;
    section.hasDevices = [] { return !Manager::shared().devices().isEmpty(); };
    section.content = [](int, qint64 tileSize, AppModel* app) -> QWidget* {
        return new ShureFamilyTiles<Parts>(Manager::shared(), tileSize, app);
    };
    section.refresh = [](CollapsibleTileSection& shown) {
        shown.setTitle(FamilyLabels::fullTitle(kind));
        shown.setSummary(SystemCounts::of(kind).text(), 0);
    };
    FamilyViews views;
    views.hubSection = std::move(section);
    views.page = [](const ShellContext&, QWidget* parent) -> QWidget* {
        return new ShureFamilyScreen<Parts>(parent);
    };
    return views;
}

/// Registers views() with the family's simulator check.
template<class Parts> void registerIn(FamilyViewRegistry& registry, FamilySimulatorCheckViews check)
{
    FamilyViews family = views<Parts>();
    family.simulatorCheck = std::move(check);
    registry.add(Parts::Manager::kKind, std::move(family));
}

/// The pictures of the family's simulator check: its page into `pageFile`
/// at 1200 × 700, and the inspector of the simulated receiver's first
/// channel into "inspector.png" at 330 × `inspectorHeight`.
template<class Parts>
QList<FamilySimulatorCheckViews::Picture> checkPictures(const QString& pageFile, int inspectorHeight)
{
    using Manager = typename Parts::Manager;
    return {
        {pageFile, 1200, 700,
         [](const QString&) -> QWidget* { return new ShureFamilyView<Parts>(Manager::shared()); }},
        {QStringLiteral("inspector.png"), 330, inspectorHeight,
         [](const QString& host) -> QWidget* {
             auto* inspector = new typename Parts::Inspector(Manager::shared());
             inspector->setChannelIds({host + QStringLiteral("/1")});
             return inspector;
         }},
    };
}

} // namespace ShureFamilyViews
