#include "ui/manual/ManualOpen.h"

#include "manual/ManualNavigator.h"
#include "shell/AppModel.h"

void ManualOpen::manual(AppModel& app, const std::optional<QString>& sectionId)
{
    ManualNavigator::shared().openManual(app.section(), sectionId);
    app.setSection(AppSection::manual);
}

bool ManualOpen::manualOnScreen(const AppModel& app)
{
    // A family, hub or frequency page opened from the manual lies over its section.
    return app.section() == AppSection::manual && !app.otherSystem() && !app.freqPage() && !app.hubPage();
}

void ManualOpen::contextHelp(AppModel& app)
{
    if (manualOnScreen(app))
        return;
    // Over the manual's section the station's page under it stands for it.
    const AppSection section = app.section() == AppSection::manual ? app.stationSection() : app.section();
    // The pages are read before the switch to the manual closes them.
    if (const std::optional<QString> id =
            ManualNavigator::contextSection(section, app.otherSystem(), app.freqPage().has_value()))
        manual(app, id);
}
