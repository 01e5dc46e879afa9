#include "app/compose/views/AppSelfChecks.h"

#include "links/shure/axient/AxientManager.h"
#include "links/shure/sbc/SBCManager.h"
#include "links/shure/ulxd/ULXDManager.h"
#include "selfcheck/SelfCheckTable.h"
#include "selfcheck/SelfChecks.h"
#include "selfcheck/families/SimulatorCheck.h"
#include "ui/families/axient/AxientInspector.h"
#include "ui/families/axient/AxientSheets.h"
#include "ui/families/axient/AxientView.h"
#include "ui/families/sbc/SBCScreen.h"
#include "ui/families/sbc/SBCSheets.h"
#include "ui/families/ulxd/ULXDInspector.h"
#include "ui/families/ulxd/ULXDView.h"

namespace {

QList<SimulatorCheckPicture> chargerCheckPictures()
{
    return {{QStringLiteral("sbc.png"), 1100, 650,
             [](const QString&) { return new SBCScreen(SBCManager::shared()); }}};
}

SimulatorCheckSetup receiverCheck()
{
    SimulatorCheckSetup setup{QStringLiteral("TELLARION_AXIENT_TEST"), OtherSystemKind::axient, {}};
    setup.pictures.append({QStringLiteral("axient.png"), 1200, 700,
                           [](const QString&) { return new AxientView(AxientManager::shared()); }});
    setup.pictures.append({QStringLiteral("inspector.png"), 330, 900, [](const QString& host) {
                               auto* inspector = new AxientInspector(AxientManager::shared());
                               inspector->setChannelIds({host + QStringLiteral("/1")});
                               return inspector;
                           }});
    setup.counts = SimulatorCheckCounts::coordination;
    setup.planned = SimulatorCheckPlanned{
        QStringLiteral("Plan AD4D"), QStringLiteral("AD4D"), 2, 2, QStringLiteral("IEM?"), 600000};
    setup.logLines = 40;
    return setup;
}

SimulatorCheckSetup ulxdCheck()
{
    SimulatorCheckSetup setup{QStringLiteral("TELLARION_ULXD_TEST"), OtherSystemKind::ulxd, {}};
    setup.pictures.append({QStringLiteral("ulxd.png"), 1200, 700,
                           [](const QString&) { return new ULXDView(ULXDManager::shared()); }});
    setup.pictures.append({QStringLiteral("inspector.png"), 330, 1000, [](const QString& host) {
                               auto* inspector = new ULXDInspector(ULXDManager::shared());
                               inspector->setChannelIds({host + QStringLiteral("/1")});
                               return inspector;
                           }});
    setup.counts = SimulatorCheckCounts::joined;
    setup.planned = SimulatorCheckPlanned{QStringLiteral("Plan 4D"), QStringLiteral("ULXD4D"), 2, 0, {}, 0};
    return setup;
}

} // namespace

namespace AppSelfChecks {

void registerAll(SelfCheckTable& table)
{
    SelfChecks::registerAll(table, {OtherSystemKind::d6000, OtherSystemKind::psm1000, OtherSystemKind::ewdx});
    SimulatorCheck::registerIn(
        table, {QStringLiteral("TELLARION_SBC_TEST"), OtherSystemKind::sbc, chargerCheckPictures()});
    SimulatorCheck::registerIn(table, receiverCheck());
    SimulatorCheck::registerIn(table, ulxdCheck());
}

} // namespace AppSelfChecks
