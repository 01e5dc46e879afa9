#include "app/compose/views/AppSelfChecks.h"

#include "links/shure/sbc/SBCManager.h"
#include "selfcheck/SelfCheckTable.h"
#include "selfcheck/SelfChecks.h"
#include "selfcheck/families/SimulatorCheck.h"
#include "ui/families/sbc/SBCScreen.h"
#include "ui/families/sbc/SBCSheets.h"

namespace {

QList<SimulatorCheckPicture> chargerCheckPictures()
{
    return {{QStringLiteral("sbc.png"), 1100, 650, [] { return new SBCScreen(SBCManager::shared()); }}};
}

} // namespace

namespace AppSelfChecks {

void registerAll(SelfCheckTable& table)
{
    SelfChecks::registerAll(table, {OtherSystemKind::d6000, OtherSystemKind::psm1000, OtherSystemKind::ewdx});
    SimulatorCheck::registerIn(
        table, {QStringLiteral("TELLARION_SBC_TEST"), OtherSystemKind::sbc, chargerCheckPictures()});
}

} // namespace AppSelfChecks
