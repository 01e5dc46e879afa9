#include "links/shure/psm1000/PSM1000Manager.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppLanguage.h"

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
