/*
 * Carries out removals through the manager, which holds all the state: ids are unselected first,
 * then removed, and the change signal goes out last.
 */
#include "links/sennheiser/d6000/D6KRemoval.h"

#include "links/sennheiser/d6000/D6000Manager.h"

D6KRemoval::D6KRemoval(D6000Manager& manager)
    : m_manager(manager)
{
}

void D6KRemoval::removeDevices(const QStringList& ids)
{
    if (ids.isEmpty())
        return;
    for (const QString& id : ids)
        m_manager.setSelected(id, false);
    m_manager.removeIds(ids);
    Q_EMIT m_manager.removedIdsChanged();
}

QStringList D6KRemoval::removedDeviceIds() const
{
    return {m_manager.removedIds().cbegin(), m_manager.removedIds().cend()};
}
