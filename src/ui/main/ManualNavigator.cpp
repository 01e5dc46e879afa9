#include "ui/main/ManualNavigator.h"

#include "platform/SharedInstance.h"
#include "zadezavu/stations/StationManager.h"

ManualNavigator& ManualNavigator::shared()
{
    return SharedInstance<ManualNavigator>::get();
}

void ManualNavigator::openManual(StationManager& manager, const QString& sectionId)
{
    if (manager.section() != AppSection::manual)
        m_return = manager.section();
    m_requested = sectionId;
    Q_EMIT sectionRequested(sectionId);
    manager.setSection(AppSection::manual);
}
