/*
 * Starts the two checks on the shared discovery and the manager; a report shows what these hold
 * when it is asked for, so the waiting is the caller's.
 */
#include "links/sennheiser/ewdx/EWDXSelfCheck.h"

#include "foundation/net/SubnetConflict.h"
#include "links/sennheiser/ewdx/EWDXCheckReports.h"
#include "links/sennheiser/ewdx/EWDXDiscovery.h"
#include "links/sennheiser/ewdx/EWDXManager.h"

EWDXSelfCheck::EWDXSelfCheck(EWDXManager& manager)
    : m_manager(manager)
{
}

void EWDXSelfCheck::startSearchCheck()
{
    EWDXDiscovery::shared().start(true);
}

QString EWDXSelfCheck::searchCheckReport() const
{
    return EWDXCheckReports::search(EWDXDiscovery::shared().found(), SubnetConflict::current());
}

void EWDXSelfCheck::startConnectionCheck(const QString& host, const QString& password)
{
    // Set first, so that the manager already serves the check alone when it starts.
    setTestPassword(password);
    m_manager.start();
    m_manager.startTestDevice(host);
}

QString EWDXSelfCheck::connectionCheckReport() const
{
    return EWDXCheckReports::connection(m_manager);
}
