// The menu bar's Base Station menu lists every tab by its name: a name as
// sent, "&" included, on one entry no wider than any name may be.
#include "support/PeerNameChecks.h"
#include "support/StoreTestEnvironment.h"
#include "ui/main/window/AppMenus.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/stations/StationManager.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <memory>

class TestAppMenus : public QObject
{
    Q_OBJECT
    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        OfflineStation::testNoSave = true;
    }
    void cleanup()
    {
        OfflineStation::testNoSave = false;
        m_env.reset();
    }

    void stationEntriesShowTheNameAsSent_data() { PeerNameChecks::addRows(); }
    void stationEntriesShowTheNameAsSent()
    {
        QFETCH(QString, kept);
        StationManager manager;
        manager.addOffline(OfflineStation::create(kept, QStringLiteral("purple"), false, false),
                           std::nullopt);
        QMainWindow window;
        AppMenus menus(*window.menuBar(), manager, window);
        Q_EMIT menus.stationMenu()->aboutToShow();
        const QStringList faults = PeerNameChecks::menuFaults(menus.stationMenu(), kept);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};

QTEST_MAIN(TestAppMenus)
#include "tst_appmenus.moc"
