// The charger manager's list beyond the shared one: a charger renamed.

#include "links/shure/sbc/SBCManager.h"

#include "links/shure/sbc/SBCProtocol.h"

void SBCManager::setName(const QString& host, const QString& name)
{
    if (const std::optional<QString> command = SBCProtocol::rename(name))
        send(Kind::write, host, *command);
}
