/*
 * Registers the page's factory in the hub and supplies its model with two lookups: a family's
 * strips from the shared registry, and the ids a removal would cover.
 */
#include "ui/families/sennheiser/SennheiserViews.h"

#include "session/OtherDeviceRemoval.h"
#include "ui/families/FamilyViewRegistry.h"
#include "ui/families/sennheiser/SennheiserView.h"
#include "ui/kit/chrome/SoftBackground.h"
#include "ui/shell/ShellSlots.h"

void SennheiserViews::installPage(ShellSlots& slots)
{
    slots.hubPages[HubPage::sennheiser] = [](const ShellContext& context, QWidget* parent) -> QWidget* {
        auto* page = new SennheiserView(&context.app(), parent);
        SoftBackground::apply(page);
        return page;
    };
}

const FamilyStripViews* SennheiserViews::strips(OtherSystemKind kind)
{
    return FamilyViewRegistry::shared().strips(kind);
}

SennheiserPageSources SennheiserViews::pageSources()
{
    SennheiserPageSources sources;
    sources.strips = [](OtherSystemKind kind) -> const FamilyStripChannels* { return strips(kind); };
    // OtherDeviceRemoval::build() may give no removal for the given ids; the model then gets an
    // empty list, so it need not handle an optional.
    sources.removable = [](OtherSystemKind kind, const QStringList& deviceIds) {
        const std::optional<OtherDeviceRemoval> removal = OtherDeviceRemoval::build(kind, deviceIds);
        return removal ? removal->ids() : QStringList();
    };
    return sources;
}
