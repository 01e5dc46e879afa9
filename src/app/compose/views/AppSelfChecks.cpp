#include "app/compose/views/AppSelfChecks.h"

#include "selfcheck/SelfCheckTable.h"
#include "selfcheck/SelfChecks.h"
#include "selfcheck/families/SimulatorCheck.h"
#include "ui/families/FamilyViewRegistry.h"

namespace {

/// The first registered family of each part the checks take.
SelfCheckFamilies checkFamilies()
{
    SelfCheckFamilies families;
    auto first = [](FamilyCheckPart part, OtherSystemKind& out) {
        for (const OtherSystemKind kind : OtherSystemKind::allCases()) {
            if (kind.facts().selfCheckPart == part) {
                out = kind;
                return;
            }
        }
    };
    first(FamilyCheckPart::receivers, families.receivers);
    first(FamilyCheckPart::transmitters, families.transmitters);
    first(FamilyCheckPart::networkReceivers, families.networkReceivers);
    return families;
}

} // namespace

namespace AppSelfChecks {

void registerAll(SelfCheckTable& table)
{
    SelfChecks::registerAll(table, checkFamilies());
    // Each family's simulator check, under the switch its facts name, with what its views picture.
    const FamilyViewRegistry& views = FamilyViewRegistry::shared();
    for (const OtherSystemKind kind : views.kinds()) {
        const std::optional<FamilySimulatorCheckViews>& check = views.views(kind)->simulatorCheck;
        if (!check)
            continue;
        for (const FamilySelfCheckSwitch& entry : kind.facts().selfChecks) {
            if (entry.simulator)
                SimulatorCheck::registerIn(table, {entry.name, kind, check->pictures, check->counts,
                                                   check->planned, check->logLines});
        }
    }
}

} // namespace AppSelfChecks
