#include "links/shure/sbc/SBCManager.h"

void SBCManager::watchChanges(QObject* context, const std::function<void()>& onChange)
{
    ShureLineManager::watchChanges(context, onChange);
    connect(this, &SBCManager::chargersChanged, context, onChange);
}
