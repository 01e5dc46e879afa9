/*
 * Gathers channels, merges frequencies by channel id and sends single frequencies, without keeping
 * anything between calls. Gathering and sending both go through link(), so a family outside the
 * coordination order neither contributes family channels nor receives a frequency. The two merge
 * functions walk the given channel list, so an id missing from it never enters a plan.
 */
#include "coordination/inputs/CoordInputBuilder.h"

#include "coordination/external/ExternalDevices.h"
#include "foundation/settings/AppLanguage.h"
#include "links/family/FamilyRegistry.h"

namespace CoordInputBuilder {

FamilyCoordinationRole* link(OtherSystemKind system)
{
    const FamilyRegistry& families = FamilyRegistry::shared();
    // Checked before the role lookup, so a family that has the role but no rank is refused too.
    if (!families.ordered(FamilyOrder::coordination).contains(system))
        return nullptr;
    return families.role<FamilyCoordinationRole>(system);
}

QList<CoordChannel> channels(bool sharedSystems)
{
    if (!sharedSystems)
        return {};
    QList<CoordChannel> out;
    for (const OtherSystemKind kind : FamilyRegistry::shared().ordered(FamilyOrder::coordination)) {
        if (const FamilyCoordinationRole* familyLink = link(kind))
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
        // With 606000 kHz current and 610250 assigned, an unlocked writable channel gets 610250, a
        // locked one 606000. A channel absent from the assignment also falls through to its
        // current frequency.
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

// The id is taken by value so that the coroutine owns it across the suspension.
QCoro::Task<FamilyCoordinationRole::DeployResult> deploy(OtherSystemKind system, QString id, qint64 kHz)
{
    FamilyCoordinationRole* familyLink = link(system);
    if (!familyLink)
        co_return std::unexpected(L("Seda süsteemi ei saa koordinaatorist muuta",
                                    "This system cannot be changed from the coordinator"));
    co_return co_await familyLink->deployFrequency(std::move(id), kHz);
}

} // namespace CoordInputBuilder
