#include "session/planning/PendingBindProcessor.h"

#include "links/family/FamilyBindingRoles.h"
#include "links/family/FamilyRegistry.h"
#include "session/SessionManager.h"
#include "session/SessionSync.h"

PendingBindProcessor::PendingBindProcessor(QObject* parent, std::function<void()> process)
    : QObject(parent)
    , m_process(process ? std::move(process) : std::function<void()>(&SessionSync::processBindIntents))
{
    const FamilyRegistry& families = FamilyRegistry::shared();
    for (const OtherSystemKind kind : SessionSync::systems()) {
        if (FamilyDevicesRole* devices = families.role<FamilyDevicesRole>(kind))
            devices->watchChanges(this, [this] { familyChanged(); });
        if (FamilyChannelsWatchRole* channels = families.role<FamilyChannelsWatchRole>(kind))
            channels->watchChannels(this, [this] { familyChanged(); });
    }
}

void PendingBindProcessor::familyChanged()
{
    if (SessionManager::shared().bindIntents().isEmpty())
        return;
    // Sending writes to the link, whose change comes back here at once: run
    // again after this run rather than inside it, which would send twice.
    if (m_running) {
        m_again = true;
        return;
    }
    m_running = true;
    do {
        m_again = false;
        m_process();
    } while (m_again && !SessionManager::shared().bindIntents().isEmpty());
    m_running = false;
}
