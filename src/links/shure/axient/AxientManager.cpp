#include "links/shure/axient/AxientManager.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemAccess.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/SharedInstance.h"

AxientManager& AxientManager::shared()
{
    return SharedInstance<AxientManager>::get();
}

QList<CoordChannel> AxientManager::coordinationChannels() const
{
    return {};
}

QList<LiveChannelReading> AxientManager::liveChannels() const
{
    return {};
}

QCoro::Task<FamilyCoordinationRole::DeployResult> AxientManager::deployFrequency(QString id, qint64 kHz)
{
    Q_UNUSED(kHz);
    Q_UNUSED(id);
    const OtherSystems& systems = OtherSystems::shared();
    if (!systems.isEnabled(OtherSystemKind::axient) ||
        systems.access(OtherSystemKind::axient) != SystemAccess::online)
        co_return std::unexpected(L("Axient Digital pole Online", "Axient Digital is not online"));
    co_return std::unexpected(L("Axient Digitali kanalit ei leitud", "Axient Digital channel not found"));
}
