#include "links/sennheiser/l6000/ChargerRemoval.h"

#include "links/sennheiser/l6000/ChargerManager.h"

ChargerRemoval::ChargerRemoval(ChargerManager& chargers)
    : m_chargers(chargers)
{
}

void ChargerRemoval::removeDevices(const QStringList& ids)
{
    if (ids.isEmpty())
        return;
    m_chargers.removeIds(ids);
    const QStringList typed = m_chargers.manualIPs();
    for (const QString& text : typed) {
        const std::shared_ptr<ChargerDevice> device = m_chargers.unit(DeviceTarget::typedKey(text));
        if (device && ids.contains(device->record().id))
            m_chargers.removeManual(text);
    }
    m_chargers.publish();
}
