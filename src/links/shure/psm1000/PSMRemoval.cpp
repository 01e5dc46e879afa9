#include "links/shure/psm1000/PSMRemoval.h"

#include "links/shure/psm1000/PSM1000Manager.h"

PSMRemoval::PSMRemoval(PSM1000Manager& psm)
    : m_psm(psm)
{
}

void PSMRemoval::removeDevices(const QStringList& hosts)
{
    if (hosts.isEmpty())
        return;
    for (const QString& host : hosts)
        m_psm.removeHost(host);
    m_psm.removeIds(hosts);
    Q_EMIT m_psm.changed();
}
