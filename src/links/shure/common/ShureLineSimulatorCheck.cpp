/*
 * Finds the new simulated device's host at the end of hosts(), since addSimulator() returns
 * nothing and hosts are listed in the order added.
 */
#include "links/shure/common/ShureLineSimulatorCheck.h"

#include "links/shure/common/ShureLineManager.h"

ShureLineSimulatorCheck::ShureLineSimulatorCheck(ShureLineManagerBase& manager)
    : m_manager(manager)
{
}

QString ShureLineSimulatorCheck::addCheckSimulator()
{
    m_manager.addSimulator();
    return m_manager.hosts().isEmpty() ? QString() : m_manager.hosts().last();
}

void ShureLineSimulatorCheck::removeCheckSimulator(const QString& host)
{
    m_manager.removeHost(host);
}
