#include "ui/manual/ManualOpen.h"

#include "manual/ManualNavigator.h"
#include "shell/AppModel.h"

void ManualOpen::manual(AppModel& app, const std::optional<QString>& sectionId)
{
    ManualNavigator::shared().openManual(app.section(), sectionId);
    app.setSection(AppSection::manual);
}

void ManualOpen::contextHelp(AppModel& app)
{
    // The pages are read before the switch to the manual closes them.
    if (const std::optional<QString> id =
            ManualNavigator::contextSection(app.section(), app.otherSystem(), app.freqPage().has_value()))
        manual(app, id);
}
