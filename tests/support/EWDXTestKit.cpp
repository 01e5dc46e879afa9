#include "support/EWDXTestKit.h"

#include "foundation/families/OtherSystems.h"
#include "links/sennheiser/ewdx/EWDXDiscovery.h"
#include "links/sennheiser/ewdx/EWDXManager.h"

EWDXTestKit::EWDXTestKit()
{
    EWDXDiscovery::shared().setServiceBrowser(&browser);
}

EWDXTestKit::~EWDXTestKit() = default;

EWDXManager& EWDXTestKit::manager()
{
    return EWDXManager::shared();
}

void EWDXTestKit::setAccess(SystemAccess access, bool enabled)
{
    OtherSystems::shared().setAccess(access, OtherSystemKind::ewdx);
    OtherSystems::shared().setEnabled(enabled, OtherSystemKind::ewdx);
}

QStringList EWDXTestKit::logTexts(const QString& host)
{
    QStringList texts;
    for (const EWDXLogEntry& entry : EWDXManager::shared().log()) {
        if (entry.host == host)
            texts.append(entry.text);
    }
    return texts;
}
