#include "links/sennheiser/d6000/D6000Manager.h"

#include "foundation/settings/AppLanguage.h"
#include "platform/SharedInstance.h"

D6000Manager& D6000Manager::shared()
{
    return SharedInstance<D6000Manager>::get();
}

QList<CoordChannel> D6000Manager::coordinationChannels() const
{
    return {};
}

QList<LiveChannelReading> D6000Manager::liveChannels() const
{
    return {};
}

QCoro::Task<CoordFamilyLink::DeployResult> D6000Manager::deployFrequency(QString id, qint64 kHz)
{
    Q_UNUSED(kHz);
    Q_UNUSED(id);
    co_return std::unexpected(L("Digital 6000 kanalit ei leitud", "Digital 6000 channel not found"));
}

void D6000Manager::reloadFromDefaults()
{
    m_manualIPs = storedTexts(kManualKey);
}
