#include "links/family/kit/DeviceTarget.h"

#include "foundation/data/PeerText.h"

bool mergeFoundTargets(const QList<ServiceEndpoint>& found, QMap<QString, DeviceTarget>& targets,
                       const std::function<void(const QString& key)>& dropped)
{
    QMap<QString, ServiceEndpoint> seen;
    for (const ServiceEndpoint& service : found) {
        const QString key = DeviceTarget::foundKey(service.name);
        if (!seen.contains(key))
            seen.insert(key, service);
    }
    for (auto it = targets.begin(); it != targets.end();) {
        if (!it->typed && !seen.contains(it.key())) {
            if (dropped)
                dropped(it.key());
            it = targets.erase(it);
        } else {
            ++it;
        }
    }
    bool added = false;
    for (auto it = seen.cbegin(); it != seen.cend(); ++it) {
        if (targets.contains(it.key()))
            continue;
        const ServiceEndpoint& service = it.value();
        // The instance name stays the key it is resolved by; what is shown of it is the peer's text.
        targets.insert(it.key(),
                       DeviceTarget{it.key(), QString(), 0, service, PeerText::clean(service.name), false});
        added = true;
    }
    return added;
}
