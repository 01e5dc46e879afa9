/*
 * Turns the session's plan and one family's roles into the counts, texts and states of a planning
 * bar. The constructor subscribes to plan and device changes and may take a share of the family's
 * search, which the destructor gives back. Nothing shown is cached: changed() only says that
 * something moved, and the view then calls the getters again. The static functions do the counting
 * for any family, and the members call them with m_kind.
 */
#include "session/planning/PlanningBarModel.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppLanguage.h"
#include "links/family/Family.h"
#include "links/family/FamilyRegistry.h"
#include "platform/Teardown.h"
#include "session/SessionManager.h"
#include "session/SessionSync.h"
#include "session/planning/RackOrder.h"

PlanningBarModel::PlanningBarModel(OtherSystemKind kind, QObject* parent)
    : QObject(parent)
    , m_kind(kind)
{
    connect(&SessionManager::shared(), &SessionManager::plannedChanged, this, [this](const QString& family) {
        // The signal carries the raw value of the family whose plan changed; other families'
        // changes are dropped here.
        if (family == m_kind.rawValue())
            Q_EMIT changed();
    });
    FamilyRegistry& families = FamilyRegistry::shared();
    if (FamilyDevicesRole* devices = families.role<FamilyDevicesRole>(kind))
        devices->watchChanges(this, [this] { Q_EMIT changed(); });
    // A family may lack this role; m_searchTaken then stays false and the destructor has nothing
    // to give back.
    if (FamilyPlanningRole* planning = families.role<FamilyPlanningRole>(kind))
        m_searchTaken = planning->beginWaitingSearch();
}

PlanningBarModel::~PlanningBarModel()
{
    // Ending a search that was not taken would upset the balance with beginWaitingSearch().
    if (!m_searchTaken)
        return;
    // The family object a test stood in may be gone; the registry's is asked.
    // The bar goes with its page, so the search's end tells no view now:
    // the page it would reach is being taken apart.
    const Teardown::Quiet quiet;
    if (FamilyPlanningRole* planning = FamilyRegistry::shared().role<FamilyPlanningRole>(m_kind))
        planning->endWaitingSearch();
}

std::optional<OtherSystemKind> PlanningBarModel::planningKind(OtherSystemKind page)
{
    if (SessionSync::systems().contains(page) && OtherSystems::shared().isEnabled(page))
        return page;
    return std::nullopt;
}

int PlanningBarModel::offlineCount(OtherSystemKind kind)
{
    int count = 0;
    for (const SessionDevice& device : SessionManager::shared().planned().value(kind.rawValue())) {
        if (SessionManager::isOfflineId(device.id))
            ++count;
    }
    return count;
}

QString PlanningBarModel::offlineText(int count)
{
    return QString::number(count) + L(" offline-seadet", " offline devices");
}

int PlanningBarModel::waitingCount(OtherSystemKind kind)
{
    return int(SessionSync::waiting(kind).size());
}

QString PlanningBarModel::waitingText(int count)
{
    // A count of 0 gives the bind text even when nothing is planned, so waiting() has to decide
    // whether the element shows.
    if (count >= 1)
        return QString::number(count) + L(" võrgus ootamas", " waiting on the network");
    return L("Seo päris seadmetega…", "Bind to real devices…");
}

bool PlanningBarModel::rackEnabled(const QList<OtherSystemKind>& kinds)
{
    // The two may come from different families: one receiver online in each of two kinds is
    // enough.
    return RackDevice::online(kinds).size() >= 2;
}

int PlanningBarModel::offlineCount() const
{
    return offlineCount(m_kind);
}

QString PlanningBarModel::chipText() const
{
    return offlineText(offlineCount());
}

int PlanningBarModel::waitingCount() const
{
    return waitingCount(m_kind);
}

PlanningBarModel::Waiting PlanningBarModel::waiting() const
{
    // Waiting devices outrank planned ones: 3 offline and 1 waiting give waiting, 3 and 0 give
    // bind, 0 and 0 give hidden.
    if (waitingCount() >= 1)
        return Waiting::waiting;
    return offlineCount() >= 1 ? Waiting::bind : Waiting::hidden;
}

QString PlanningBarModel::waitingText() const
{
    return waitingText(waitingCount());
}

bool PlanningBarModel::hasRack() const
{
    return FamilyRegistry::shared().role<FamilyRackRole>(m_kind) != nullptr;
}

bool PlanningBarModel::rackEnabled() const
{
    return hasRack() && rackEnabled({m_kind});
}
