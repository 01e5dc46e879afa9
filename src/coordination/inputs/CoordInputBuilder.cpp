#include "coordination/inputs/CoordInputBuilder.h"

#include "coordination/external/ExternalDevices.h"
#include "foundation/settings/AppLanguage.h"
#include "links/sennheiser/d6000/D6000Manager.h"
#include "links/sennheiser/ewdx/EWDXManager.h"
#include "links/shure/axient/AxientManager.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "links/shure/ulxd/ULXDManager.h"

namespace CoordInputBuilder {

CoordFamilyLink* link(OtherSystemKind system)
{
    if (!CoordFamilyLinks::coordinatedFamilies().contains(system))
        return nullptr;
    if (CoordFamilyLink* registered = CoordFamilyLinks::registered(system))
        return registered;
    switch (system) {
    case OtherSystemKind::psm1000: return &PSM1000Manager::shared();
    case OtherSystemKind::d6000: return &D6000Manager::shared();
    case OtherSystemKind::ewdx: return &EWDXManager::shared();
    case OtherSystemKind::axient: return &AxientManager::shared();
    case OtherSystemKind::ulxd: return &ULXDManager::shared();
    case OtherSystemKind::l6000:
    case OtherSystemKind::sbc:
    case OtherSystemKind::dante: return nullptr;
    }
    return nullptr;
}

QList<CoordChannel> channels(bool sharedSystems)
{
    if (!sharedSystems)
        return {};
    QList<CoordChannel> out;
    for (const OtherSystemKind kind : CoordFamilyLinks::coordinatedFamilies()) {
        if (const CoordFamilyLink* familyLink = link(kind))
            out.append(familyLink->coordinationChannels());
    }
    out.append(ExternalDevices::shared().coordinationChannels());
    return out;
}

CoordPlan fixed(const QList<CoordChannel>& channels, const QSet<QString>& locked, const CoordPlan& overrides)
{
    CoordPlan out;
    for (const CoordChannel& c : channels) {
        if (const auto it = overrides.constFind(c.id); it != overrides.cend())
            out.insert(c.id, it.value());
        else if (locked.contains(c.id) && c.currentKHz)
            out.insert(c.id, *c.currentKHz);
    }
    return out;
}

CoordPlan plan(const QList<CoordChannel>& channels, const QSet<QString>& locked, const CoordPlan& overrides,
               const std::optional<CoordOutcome>& outcome)
{
    CoordPlan out;
    for (const CoordChannel& c : channels) {
        if (const auto it = overrides.constFind(c.id); it != overrides.cend()) {
            out.insert(c.id, it.value());
            continue;
        }
        if (!locked.contains(c.id) && c.writable && outcome) {
            if (const auto found = outcome->assignment.constFind(c.id); found != outcome->assignment.cend()) {
                out.insert(c.id, found.value());
                continue;
            }
        }
        if (c.currentKHz)
            out.insert(c.id, *c.currentKHz);
    }
    return out;
}

QCoro::Task<CoordFamilyLink::DeployResult> deploy(OtherSystemKind system, QString id, qint64 kHz)
{
    CoordFamilyLink* familyLink = link(system);
    if (!familyLink)
        co_return std::unexpected(L("Seda süsteemi ei saa koordinaatorist muuta",
                                    "This system cannot be changed from the coordinator"));
    co_return co_await familyLink->deployFrequency(std::move(id), kHz);
}

} // namespace CoordInputBuilder
