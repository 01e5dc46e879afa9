#include "selfcheck/SelfChecks.h"

#include "selfcheck/analysers/TinySACheck.h"
#include "selfcheck/coordination/CoordRulesCheck.h"
#include "selfcheck/coordination/SpectrumAnalysisCheck.h"
#include "selfcheck/ewdx/EWDXChecks.h"
#include "selfcheck/feedback/FeedbackCheck.h"
#include "selfcheck/kit/RubberBandCheck.h"
#include "selfcheck/kit/RubberRealCheck.h"
#include "selfcheck/kit/StripSnapshotCheck.h"
#include "selfcheck/pages/PageScrollCheck.h"
#include "selfcheck/pages/PageStallCheck.h"
#include "selfcheck/planning/TabChainCheck.h"
#include "selfcheck/session/PlanCheck.h"
#include "selfcheck/settings/SettingsTransferCheck.h"
#include "selfcheck/shell/ClickCheck.h"
#include "selfcheck/shell/LayoutCheck.h"
#include "selfcheck/zoom/ZoomChecks.h"

namespace SelfChecks {

void registerAll(SelfCheckTable& table, const SelfCheckFamilies& families)
{
    FeedbackCheck::registerIn(table);
    PlanCheck::registerIn(table, families);
    SettingsTransferCheck::registerIn(table);
    TinySACheck::registerIn(table);
    CoordRulesCheck::registerIn(table, families);
    EWDXConnectionCheck::registerIn(table, families);
    EWDXDiscoveryCheck::registerIn(table, families);
    SpectrumAnalysisCheck::registerIn(table, families);
    StripSnapshotCheck::registerIn(table);
    ZoomChecks::registerIn(table);
    PageScrollCheck::registerIn(table);
    TabTest::registerIn(table, families);
    LayoutCheck::registerIn(table);
    PageStallCheck::registerIn(table);
    ClickTest::registerIn(table);
    RubberBandTest::registerIn(table);
    RubberRealTest::registerIn(table, families);
}

} // namespace SelfChecks
