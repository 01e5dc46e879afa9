/*
 * Runs two timed checks of the same shape: get the family's check role from the registry, start
 * the work, wait a fixed time, then get the role again and write its report. Both are coroutines,
 * so the GUI thread keeps handling the link's events during the wait. Results do not shorten the
 * wait.
 */
#include "selfcheck/ewdx/EWDXChecks.h"

#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/DevTest.h"
#include "links/family/FamilyRegistry.h"
#include "links/family/FamilySelfCheckRole.h"
#include "platform/Clock.h"
#include "platform/Environment.h"
#include "selfcheck/SelfCheckTable.h"

namespace {

// Null means either that the registry has no such family or that the family lacks the role; the
// callers treat both alike.
FamilySelfCheckRole* ewdxCheckRole(OtherSystemKind kind)
{
    Family* family = FamilyRegistry::shared().family(kind);
    return family ? family->as<FamilySelfCheckRole>() : nullptr;
}

} // namespace

namespace EWDXDiscoveryCheck {

// The parameters are taken by value because they must outlive the wait; a reference to the
// caller's launch data could dangle after the first co_await. Without the role the check still
// waits and then passes on an empty report.
QCoro::Task<> run(QString reportPath, OtherSystemKind kind, std::function<void()> quit)
{
    if (FamilySelfCheckRole* family = ewdxCheckRole(kind))
        family->startSearchCheck();
    co_await Clock::shared().sleep(kWaitMs);
    // Asked again: the family's object may have been replaced while the check waited.
    const FamilySelfCheckRole* family = ewdxCheckRole(kind);
    DevTest::finishReport(reportPath, family ? family->searchCheckReport() : QString(), quit);
}

void registerIn(SelfCheckTable& table, const SelfCheckFamilies& families)
{
    table.add(kSwitch, [kind = families.networkReceivers](const ShellContext&, const SelfCheckLaunch& launch,
                                                          const SelfCheckTable::Quit& quit) {
        // The returned task is dropped on purpose: a QCoro task starts at once and carries on
        // without its handle.
        run(launch.value, kind, quit);
    });
}

} // namespace EWDXDiscoveryCheck

namespace EWDXConnectionCheck {

QCoro::Task<> run(QString reportPath, OtherSystemKind kind, std::function<void()> quit)
{
    // Trimmed, so a value of blanks counts as absent. The password below is passed on untrimmed,
    // since blanks may belong to it.
    const QString host = Environment::value(kHostVariable).value_or(QString()).trimmed();
    if (host.isEmpty()) {
        // No receiver is assumed: a made-up address would only test someone else's network.
        DevTest::finishReport(
            reportPath,
            L("EWDX_HOST puudub – vastuvõtjat ei antud.", "EWDX_HOST is not set – no receiver was given."),
            quit);
        co_return;
    }
    if (FamilySelfCheckRole* family = ewdxCheckRole(kind))
        family->startConnectionCheck(host, Environment::value(kPasswordVariable).value_or(QString()));
    co_await Clock::shared().sleep(kWaitMs);
    const FamilySelfCheckRole* family = ewdxCheckRole(kind);
    DevTest::finishReport(reportPath, family ? family->connectionCheckReport() : QString(), quit);
}

void registerIn(SelfCheckTable& table, const SelfCheckFamilies& families)
{
    table.add(kSwitch, [kind = families.networkReceivers](const ShellContext&, const SelfCheckLaunch& launch,
                                                          const SelfCheckTable::Quit& quit) {
        run(launch.value, kind, quit);
    });
}

} // namespace EWDXConnectionCheck
