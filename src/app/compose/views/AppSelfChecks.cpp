#include "app/compose/views/AppSelfChecks.h"

#include "selfcheck/SelfCheckTable.h"
#include "selfcheck/SelfChecks.h"
#include "selfcheck/families/SimulatorCheck.h"
#include "session/SessionManager.h"
#include "ui/families/FamilyViewRegistry.h"
#include "ui/shell/ShellSlots.h"
#include "zadezavu/stations/StationManager.h"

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
    const SelfCheckFamilies families = checkFamilies();
    SelfChecks::registerAll(table, families);
    SessionCheck::registerIn(table, families, [](const ShellContext& context) {
        return sessionWork(StationManager::of(context.tabs()));
    });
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

SessionCheck::Work sessionWork(StationManager& manager)
{
    StationManager* tabs = &manager;
    return {[tabs](const QString& path) { return SessionManager::shared().write(path, *tabs, false, false); },
            [tabs] { SessionManager::shared().clearAll(*tabs); },
            [tabs](const SessionDocument& document) { SessionManager::shared().apply(document, *tabs); },
            [tabs] { return SessionManager::shared().fingerprint(*tabs); },
            [tabs] { return SessionManager::shared().hasUnsavedWork(*tabs); }};
}

} // namespace AppSelfChecks
