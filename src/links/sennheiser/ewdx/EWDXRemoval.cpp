/*
 * Hands the hosts one after another, in list order, to the manager's removal of a single receiver.
 */
#include "links/sennheiser/ewdx/EWDXRemoval.h"

#include "links/sennheiser/ewdx/EWDXManager.h"

EWDXRemoval::EWDXRemoval(EWDXManager& manager)
    : m_manager(manager)
{
}

void EWDXRemoval::removeDevices(const QStringList& hosts)
{
    for (const QString& host : hosts)
        m_manager.removeDevice(host);
}
