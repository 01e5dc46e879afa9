#include "ui/shell/ManualNavigator.h"

#include "platform/SharedInstance.h"
#include "shell/AppModel.h"

ManualNavigator& ManualNavigator::shared()
{
    return SharedInstance<ManualNavigator>::get();
}

void ManualNavigator::openManual(AppModel& app, const QString& sectionId)
{
    if (app.section() != AppSection::manual)
        m_return = app.section();
    m_requested = sectionId;
    Q_EMIT sectionRequested(sectionId);
    app.setSection(AppSection::manual);
}
