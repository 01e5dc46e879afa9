/*
 * Draws the session sync views once for one language, using test fixtures and a simulated base
 * station in place of devices. Differences are first planned into the shared session, then the
 * banner reads them at two widths, then a connected station and its opened setup are added for the
 * sheet. The plans and setups are taken out of the session again before the last picture, so the
 * order of the steps decides what each picture holds.
 */
#include "SyncShots.h"

#include "fakes/LoopbackStation.h"
#include "foundation/data/JSONValue.h"
#include "foundation/families/OtherSystemKind.h"
#include "platform/UserDefaults.h"
#include "shell/AppModel.h"
#include "support/SessionTestKit.h"
#include "support/SyncDiffKit.h"
#include "ui/planning/sync/SessionSyncBanner.h"
#include "ui/planning/sync/SessionSyncSheet.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/WriteTab.h"

#include <QCheckBox>
#include <QCoroTask>
#include <QVBoxLayout>

void syncShots(const std::function<void(QWidget*, const QString&)>& shot, const QString& language,
               const QString& suffix)
{
    SessionTestKit kit;
    UserDefaults::standard().set(QStringLiteral("language"), language);
    planNameDifferences(kit, OtherSystemKind::d6000, 2, SystemAccess::viewOnly);
    planNameDifferences(kit, OtherSystemKind::ewdx, 2, SystemAccess::online);
    kit.link(OtherSystemKind::d6000).held.first().name = QStringLiteral("EM 6000 Stage left");
    // A frequency that differs, and one the device does not report.
    FamilyDevice& ewdx = kit.link(OtherSystemKind::ewdx).held.first();
    ewdx.name = QStringLiteral("EW-DX EM 4 Drums");
    ewdx.channels[0].frequencyKHz = 556125;
    ewdx.channels[0].name = QStringLiteral("Lead vocal");
    // Plans 558250 and 558500 kHz for channels 1 and 2; the first is set against the 556125 the
    // receiver holds above.
    for (int n = 1; n <= 2; ++n) {
        SessionManager::shared().setPlanned(
            OtherSystemKind::ewdx, QStringLiteral("ewdx-rx"), QStringLiteral("ewdx-rx"), QString(),
            SessionSync::channelKey(OtherSystemKind::ewdx, QStringLiteral("ewdx-rx"), n), n, std::nullopt,
            558000 + n * 250, std::nullopt);
    }
    AppModel app;
    for (const int width : {960, 560}) {
        QWidget window;
        window.setFixedWidth(width);
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(new SessionSyncBanner(app, &window));
        column->addStretch(1);
        window.resize(width, 90);
        shot(&window,
             (width > 600 ? QStringLiteral("sync_banner") : QStringLiteral("sync_banner_narrow")) + suffix);
    }
    StationManager manager(app);
    // A connected base station the session holds a setup for.
    LoopbackStation station(QStringLiteral("1111111111"), QStringLiteral("Stage A"));
    const StationManager::StorePtr store = StationManager::makeStore();
    manager.add(store, false);
    // Blocks until the connection attempt ends, so the station is in place before the setup is
    // opened under the same host.
    QCoro::waitFor(
        WriteTab::of(store).connection->connect(station.host(), LoopbackStation::kPassword, false));
    SessionManager::shared().setOpenedStations(
        {{station.host(), QStringLiteral("Stage A"),
          *JSONValue::parse(QByteArray(R"({"format":"TellarionSetup","version":1,"devices":[]})"))}});
    {
        SessionSyncSheet sheet(manager);
        sheet.show();
        // The row is found by its object name. Without such a row the click is skipped and the
        // sheet is drawn as it is.
        if (QCheckBox* box = sheet.findChild<QCheckBox*>(QStringLiteral("ewdx|ewdx-rx/2|frequency")))
            box->click();
        shot(&sheet, QStringLiteral("sync_sheet") + suffix);
    }
    // With both plans and the opened setups gone nothing is left to differ. The second sheet is
    // built only after this.
    SessionManager::shared().removePlanned(OtherSystemKind::d6000, QStringLiteral("d6000-rx"));
    SessionManager::shared().removePlanned(OtherSystemKind::ewdx, QStringLiteral("ewdx-rx"));
    SessionManager::shared().setOpenedStations({});
    SessionSyncSheet empty(manager);
    shot(&empty, QStringLiteral("sync_sheet_empty") + suffix);
    // Ends the connection while the simulated station still exists; it is destroyed when the
    // function returns.
    WriteTab::of(store).connection->disconnect();
}
