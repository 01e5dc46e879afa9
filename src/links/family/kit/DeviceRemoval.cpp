#include "links/family/kit/DeviceRemoval.h"

#include "links/family/kit/FamilyManagerBase.h"

#include <utility>

DeviceRemoval::DeviceRemoval(FamilyManagerBase& manager, Steps steps)
    : m_manager(manager)
    , m_steps(std::move(steps))
{
}

void DeviceRemoval::removeDevices(const QStringList& ids)
{
    if (ids.isEmpty())
        return;
    // Hidden first: nothing a drop sets off lists them again.
    if (m_manager.keepsRemovedIds()) {
        QStringList kept = ids;
        if (m_steps.remembers)
            kept.removeIf([this](const QString& id) { return !m_steps.remembers(id); });
        m_manager.removeIds(kept);
    }
    if (m_steps.drop) {
        for (const QString& id : ids)
            m_steps.drop(id);
    }
    if (m_steps.announce)
        m_steps.announce();
}

QStringList DeviceRemoval::removedDeviceIds() const
{
    if (!m_steps.listsRemoved)
        return {};
    QStringList ids(m_manager.removedIds().cbegin(), m_manager.removedIds().cend());
    ids.sort();
    return ids;
}
