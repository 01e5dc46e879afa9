#include "links/dante/network/DanteManager.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemAccess.h"
#include "foundation/settings/DevTest.h"
#include "platform/SharedInstance.h"

DanteManager& DanteManager::shared()
{
    return SharedInstance<DanteManager>::get();
}

bool DanteManager::isLive()
{
    const OtherSystems& systems = OtherSystems::shared();
    return systems.isEnabled(OtherSystemKind::dante) &&
           systems.access(OtherSystemKind::dante) != SystemAccess::offline;
}

void DanteManager::viewersChanged(int previous, int now)
{
    if (now == 0)
        stopEngine();
    else if (previous == 0 && isLive())
        startEngine();
}

void DanteManager::startEngine()
{
    if (DevTest::noNetwork() || m_running)
        return;
    m_running = true;
    Q_EMIT engineRunningChanged();
}

void DanteManager::stopEngine()
{
    if (!m_running)
        return;
    m_running = false;
    Q_EMIT engineRunningChanged();
}

void DanteManager::accessChanged()
{
    if (!isLive())
        stopEngine();
    else if (viewers() > 0)
        startEngine();
}
