#include "links/shure/sbc/SBCManager.h"

#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"

SBCManager::SBCManager(QObject* parent)
    : QObject(parent)
    , m_hosts(UserDefaults::standard().texts(kHostsKey))
    , m_names(UserDefaults::standard().textMap(kNamesKey))
    , m_models(UserDefaults::standard().textMap(kModelsKey))
{
    const QStringList removed = UserDefaults::standard().texts(kRemovedKey);
    m_removedHosts = QSet<QString>(removed.cbegin(), removed.cend());
}

SBCManager& SBCManager::shared()
{
    return SharedInstance<SBCManager>::get();
}

std::optional<SBCCharger> SBCManager::charger(const QString& id) const
{
    if (!m_hosts.contains(id))
        return std::nullopt;
    const QString name = m_names.value(id);
    const QString model = m_models.value(id);
    return SBCCharger{id, name.isEmpty() ? id : name, model.isEmpty() ? QStringLiteral("Shure") : model};
}

std::optional<FamilyDeviceListing> SBCManager::listedDevice(const QString& id) const
{
    const std::optional<SBCCharger> found = charger(id);
    if (!found)
        return std::nullopt;
    return FamilyDeviceListing{found->id, found->id, found->displayName, found->productLabel, QString(), 0};
}

void SBCManager::removeChargers(const QStringList& ids)
{
    if (ids.isEmpty())
        return;
    for (const QString& id : ids) {
        m_hosts.removeAll(id);
        if (!id.startsWith(kSimulatorPrefix))
            m_removedHosts.insert(id);
    }
    QStringList removed(m_removedHosts.cbegin(), m_removedHosts.cend());
    removed.sort();
    UserDefaults::standard().set(kHostsKey, m_hosts);
    UserDefaults::standard().set(kRemovedKey, removed);
    Q_EMIT chargersChanged();
}

void SBCManager::tick()
{
    Q_EMIT ticked();
}
