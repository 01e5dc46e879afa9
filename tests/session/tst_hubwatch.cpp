// A hub page's watch over the station tabs: each tab is heard from the time
// it is listed until it leaves, and heard once however often the list
// changes.

#include "session/HubWatch.h"
#include "support/StoreTestEnvironment.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/WriteTab.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

namespace {

std::shared_ptr<OfflineStation> plan(int n)
{
    return OfflineStation::create(QStringLiteral("Plan %1").arg(n), QStringLiteral("green"), false, false);
}

/// What the watch tells once the turn's pokes have run.
int toldAfterTurn(QSignalSpy& told)
{
    told.clear();
    QCoreApplication::processEvents();
    return int(told.count());
}

} // namespace

class TestHubWatch : public QObject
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

    void eachTabIsHeardOnceWhileListed()
    {
        StationManager manager;
        HubWatch watch;
        watch.watchStations(manager);
        QSignalSpy told(&watch, &HubWatch::changed);
        QList<StationManager::StorePtr> tabs;
        for (int n = 1; n <= 5; ++n)
            tabs << manager.addOffline(plan(n), std::nullopt);
        QCOMPARE(watch.tabsHeard(), 5);
        QCOMPARE(toldAfterTurn(told), 1);

        // A tab that left is no longer heard; those that stay are, as before.
        const StationManager::StorePtr gone = tabs.takeFirst();
        manager.remove(gone);
        QCOMPARE(toldAfterTurn(told), 1);
        WriteTab::of(gone).connection->attachOffline(plan(0));
        QCOMPARE(toldAfterTurn(told), 0);
        WriteTab::of(tabs.last()).connection->attachOffline(plan(6));
        QCOMPARE(toldAfterTurn(told), 1);
        QCOMPARE(watch.tabsHeard(), 5);

        // Listed again, it is heard from then on.
        manager.add(gone, false);
        QCOMPARE(watch.tabsHeard(), 6);
        QCOMPARE(toldAfterTurn(told), 1);
        WriteTab::of(gone).connection->attachOffline(plan(7));
        QCOMPARE(toldAfterTurn(told), 1);
    }
};

QTEST_GUILESS_MAIN(TestHubWatch)
#include "tst_hubwatch.moc"
