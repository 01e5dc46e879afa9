#include "links/shure/ulxd/ULXDManager.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemAccess.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/SharedInstance.h"

ULXDManager& ULXDManager::shared()
{
    return SharedInstance<ULXDManager>::get();
}

QList<CoordChannel> ULXDManager::coordinationChannels() const
{
    return {};
}

QList<LiveChannelReading> ULXDManager::liveChannels() const
{
    return {};
}

QCoro::Task<FamilyCoordinationRole::DeployResult> ULXDManager::deployFrequency(QString id, qint64 kHz)
{
    Q_UNUSED(kHz);
    Q_UNUSED(id);
    const OtherSystems& systems = OtherSystems::shared();
    if (!systems.isEnabled(OtherSystemKind::ulxd) ||
        systems.access(OtherSystemKind::ulxd) != SystemAccess::online)
        co_return std::unexpected(L("ULX-D pole Online", "ULX-D is not online"));
    co_return std::unexpected(L("ULX-D kanalit ei leitud", "ULX-D channel not found"));
}
