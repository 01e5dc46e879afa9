// The hub's lists, made at 100 % and switched live to 150 %, against the
// same made fresh at 150 %: every size they set follows the new scale
// without their being made anew.

#include "app/compose/views/ShellPages.h"
#include "fakes/FakeFamilyManager.h"
#include "fakes/FakeServiceBrowser.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemAccess.h"
#include "session/SessionManager.h"
#include "support/LiveSwitch.h"
#include "support/SessionTestKit.h"
#include "ui/hub/NetworkSearchSheet.h"
#include "ui/hub/RecentSessionsList.h"
#include "ui/shell/ShellSlots.h"
#include "zadezavu/stations/StationDiscovery.h"
#include "zadezavu/stations/StationManager.h"

#include <QFile>
#include <QTest>

// Hands LiveSwitch::besideFresh a function that makes the widget under a given parent, and the
// macro around the call checks the outcome. Before that, each test prepares what the widget is to
// list: session files noted as recent, or family settings and fake search rows. The managers those
// functions capture by reference are locals of the test and outlive the call.
class TestHubPages : public QObject
{
    Q_OBJECT

    std::unique_ptr<SessionTestKit> m_kit;

private Q_SLOTS:
    void init() { m_kit = std::make_unique<SessionTestKit>(false); }
    void cleanup()
    {
        UIScaleController::shared().setFactor(1.0);
        // Has to run before the kit is reset, so that widgets waiting for deletion are gone while
        // the kit still exists.
        QTest::qWait(1); // rows go with deleteLater
        m_kit.reset();
    }

    void followsALiveScaleChange_data()
    {
        QTest::addColumn<int>("files");
        QTest::newRow("recent sessions, one") << 1;
        QTest::newRow("recent sessions, more than are shown") << 7;
    }
    void followsALiveScaleChange()
    {
        QFETCH(int, files);
        // With 7 files the names run from "session 0" to "session 6", and the last one is noted
        // most recently.
        for (int i = 0; i < files; ++i) {
            const QString path = m_kit->path(QStringLiteral("session %1.cvair").arg(i));
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write("{}");
            SessionManager::shared().noteRecent(path);
        }
        StationManager manager;
        LIVE_SWITCH_COMPARE(LiveSwitch::besideFresh(
            [&manager](QWidget& w) {
                return new RecentSessionsList(ShellPages::workCommands(manager).open, &w);
            },
            QSize(700, 400), 50, false));
    }

    /// The search sheet with a family that found devices and one that is
    /// offline: its groups, rows, notes and counts.
    void searchSheetFollowsALiveScaleChange()
    {
        ScopedFakeFamilyManagers fakes(OtherSystemKind::allCases());
        // Turns every family off first, so that exactly the two turned on next are on, whatever
        // the settings were before.
        for (const OtherSystemKind kind : OtherSystemKind::allCases())
            OtherSystems::shared().setEnabled(false, kind);
        OtherSystems::shared().setEnabled(true, OtherSystemKind::ewdx);
        OtherSystems::shared().setAccess(SystemAccess::viewOnly, OtherSystemKind::ewdx);
        OtherSystems::shared().setEnabled(true, OtherSystemKind::psm1000);
        OtherSystems::shared().setAccess(SystemAccess::offline, OtherSystemKind::psm1000);
        // The two rows cover both trailing states, add and added, and a row whose first detail is
        // empty.
        fakes[OtherSystemKind::ewdx].rows = {
            FamilySearchRow{"a", "EM A", {"EW-DX EM 2", "10.0.0.7"}, FamilySearchRow::Trailing::add, true},
            FamilySearchRow{"c", "EM C", {"", "10.0.0.9"}, FamilySearchRow::Trailing::added, false}};
        FakeServiceBrowser browser;
        // Discovery is given the browser's address, so the browser is declared first and destroyed
        // after it.
        StationDiscovery stations(&browser);
        // An empty target list keeps addresses of the machine running the test out of the
        // discovery.
        stations.setTargetSource([] { return QStringList(); });
        StationManager manager;
        LIVE_SWITCH_COMPARE_PLACES(LiveSwitch::besideFresh(
            [&](QWidget& w) {
                auto* sheet = new NetworkSearchSheet(ShellContext{manager, nullptr}, stations, &w);
                // As a plain Qt::Widget the sheet is embedded in w; with a window flag it would be
                // a window of its own despite its parent.
                sheet->setWindowFlags(Qt::Widget);
                return sheet;
            },
            QSize(1000, 1000), 50, false));
    }
};

QTEST_MAIN(TestHubPages)
#include "tst_hubpages.moc"
