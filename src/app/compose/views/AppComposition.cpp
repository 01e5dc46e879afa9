#include "app/compose/views/AppComposition.h"

#include "app/compose/AppCore.h"
#include "app/compose/views/AppFamilyViews.h"
#include "app/compose/views/AppSelfChecks.h"
#include "app/compose/views/ShellPages.h"
#include "feedback/FeedbackCenter.h"
#include "links/family/FamilyRegistry.h"
#include "platform/FirstPaint.h"
#include "selfcheck/SelfCheckTable.h"
#include "shell/AppModel.h"
#include "ui/families/FamilyViewRegistry.h"
#include "ui/feedback/FeedbackSources.h"
#include "ui/kit/input/ScrollWheelGuard.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/LanguageRelay.h"
#include "zadezavu/firmware/UpdateChecker.h"
#include "zadezavu/setup/apply/SetupApplier.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationSetup.h"
#include "zadezavu/store/ZadezavuStore.h"

AppComposition::AppComposition()
{
    AppCore::compose(FamilyRegistry::shared());
    // The families' views before the self-checks and the shell pages: each brings its page and checks.
    AppFamilyViews::registerAll(FamilyViewRegistry::shared());
    // Where the window is, its sheets and the page zoom; the station tabs navigate through it too.
    m_model = std::make_unique<AppModel>();
    // Every self-check switch with its harness.
    m_selfChecks = std::make_unique<SelfCheckTable>();
    AppSelfChecks::registerAll(*m_selfChecks);
    m_stations = std::make_unique<StationManager>(*m_model);
    wireStations(*m_stations, *m_selfChecks);
    // Devices seen at the stations are remembered, and known ones restored when paired again.
    AppCore::watchPairings(*m_stations);
    ShellPages::install();
    // What a feedback message attaches: the window's picture, the page, the stations and families.
    FeedbackSources::install(FeedbackCenter::shared(), m_stations.get());
    UIScaleController::shared().install();
    LanguageRelay::install();
    // A wheel over a value control the user only scrolls past scrolls the page.
    ScrollWheelGuard::install();
}

AppComposition::~AppComposition() = default;

void AppComposition::wireStations(StationManager& stations, const SelfCheckTable& selfChecks)
{
    stations.setSetupExporter([](const StationRead& store) { return StationSetup::exportSetup(store); });
    stations.setGroupImporter(&SetupApplier::importGroupsOfCopy);
    // Once at start-up, before the stations are read, its network work after
    // the window's first paint; a self-check run skips it.
    stations.setFirmwareCheck(
        [] { FirstPaint::then(&UpdateChecker::shared(), [] { UpdateChecker::shared().checkIfDue(); }); });
    stations.setSelfCheckRunner(selfChecks.runner());
}
