#include "links/shure/psm1000/PSMRFZones.h"

#include "foundation/data/TextBlanks.h"
#include "links/shure/common/PSMParse.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "platform/UserDefaults.h"

#include <algorithm>

PSMRFZones::PSMRFZones(PSM1000Manager& psm)
    : m_psm(psm)
    , m_zones(UserDefaults::standard().textMap(PSM1000Manager::kZonesKey))
{
}

void PSMRFZones::reload()
{
    m_zones = UserDefaults::standard().textMap(PSM1000Manager::kZonesKey);
}

void PSMRFZones::set(const QString& zone, const QStringList& channelIds)
{
    const QString trimmed = TextBlanks::blanksTrimmed(zone);
    for (const QString& id : channelIds) {
        if (trimmed.isEmpty())
            m_zones.remove(id);
        else
            m_zones.insert(id, trimmed);
    }
    QVariantMap stored;
    for (auto it = m_zones.cbegin(); it != m_zones.cend(); ++it)
        stored.insert(it.key(), it.value());
    UserDefaults::standard().set(PSM1000Manager::kZonesKey, stored);
    Q_EMIT m_psm.changed();
}

QStringList PSMRFZones::known() const
{
    QStringList zones;
    for (const QString& zone : m_zones) {
        if (!zones.contains(zone))
            zones.append(zone);
    }
    std::ranges::sort(zones);
    return zones;
}
