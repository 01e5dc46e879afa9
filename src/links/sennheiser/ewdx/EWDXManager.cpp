#include "links/sennheiser/ewdx/EWDXManager.h"

#include "foundation/settings/AppLanguage.h"
#include "platform/SharedInstance.h"

EWDXManager& EWDXManager::shared()
{
    return SharedInstance<EWDXManager>::get();
}

QList<CoordChannel> EWDXManager::coordinationChannels() const
{
    return {};
}

QList<LiveChannelReading> EWDXManager::liveChannels() const
{
    return {};
}

QCoro::Task<CoordFamilyLink::DeployResult> EWDXManager::deployFrequency(QString id, qint64 kHz)
{
    Q_UNUSED(kHz);
    Q_UNUSED(id);
    co_return std::unexpected(L("EW-DX kanalit ei leitud", "EW-DX channel not found"));
}

void EWDXManager::reloadFromDefaults()
{
    m_hosts = storedTexts(kHostsKey);
}
