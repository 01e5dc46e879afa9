#include "links/shure/psm1000/PSM1000Manager.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemAccess.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/SharedInstance.h"

PSM1000Manager& PSM1000Manager::shared()
{
    return SharedInstance<PSM1000Manager>::get();
}

QList<CoordChannel> PSM1000Manager::coordinationChannels() const
{
    return {};
}

QList<LiveChannelReading> PSM1000Manager::liveChannels() const
{
    return {};
}

QCoro::Task<CoordFamilyLink::DeployResult> PSM1000Manager::deployFrequency(QString id, qint64 kHz)
{
    Q_UNUSED(id);
    Q_UNUSED(kHz);
    if (writeBlockReason())
        co_return std::unexpected(L("PSM 1000 pole Online", "PSM 1000 is not online"));
    co_return std::unexpected(L("PSM 1000 kanalit ei leitud", "PSM 1000 channel not found"));
}

std::optional<QString> PSM1000Manager::writeBlockReason(const OtherSystems& systems)
{
    const OtherSystemKind kind = OtherSystemKind::psm1000;
    const SystemAccess access = systems.access(kind);
    if (systems.isEnabled(kind) && access == SystemAccess::online)
        return std::nullopt;
    if (systems.isEnabled(kind) && access == SystemAccess::viewOnly)
        return L("View only – muutmiseks lülita Online", "View only – switch to Online to make changes");
    return L("Offline – muutmiseks lülita Online", "Offline – switch to Online to make changes");
}

std::optional<QString> PSM1000Manager::writeBlockReason()
{
    return writeBlockReason(OtherSystems::shared());
}

QString PSM1000Manager::rfPowerFixedText(const QString& name)
{
    return name + L(": saatja ei luba RF võimsust võrgu kaudu muuta – muuda esipaneelilt (või WWB-st)",
                    ": the transmitter does not allow changing RF power over the network – change it on the "
                    "front panel (or in WWB)");
}
