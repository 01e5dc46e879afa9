/*
 * Gives the family registry a Dante section for the hub, with chips and a device count, and a page
 * factory; their callbacks read the shared DanteManager when they run, so registering does not
 * need a device to be present yet.
 */
#include "ui/families/network/DanteViews.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppLanguage.h"
#include "links/dante/network/DanteManager.h"
#include "ui/families/FamilyViewRegistry.h"
#include "ui/families/network/DanteChips.h"
#include "ui/families/network/DanteScreen.h"
#include "ui/kit/chrome/CollapsibleTileSection.h"
#include "ui/shell/ShellSlots.h"

namespace {

FamilyHubSection danteHubSection()
{
    FamilyHubSection section;
    section.word = QStringLiteral("dante");
    section.rank = 7;
    section.hasDevices = [] { return !DanteManager::shared().devices().isEmpty(); };
    section.content = [](int, qint64, AppModel* app) -> QWidget* { return new DanteChips(app); };
    // Runs on a refresh of the section and counts the devices anew: with three known devices the
    // English summary reads “3 devices”.
    section.refresh = [](CollapsibleTileSection& shown) {
        shown.setTitle(QStringLiteral("Dante"));
        shown.setSummary(QString::number(DanteManager::shared().devices().size()) + L(" seadet", " devices"),
                         0);
    };
    return section;
}

} // namespace

void DanteViews::registerIn(FamilyViewRegistry& registry)
{
    FamilyViews views;
    views.hubSection = danteHubSection();
    views.page = [](const ShellContext& context, QWidget* parent) -> QWidget* {
        return new DanteScreen(context.tabs(), context.app(), DanteManager::shared(), OtherSystems::shared(),
                               parent);
    };
    registry.add(OtherSystemKind::dante, std::move(views));
}
