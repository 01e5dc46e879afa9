/*
 * Runs the search button, its list and the adapter section against scripted networks and checks
 * the texts, the pills and what a click hands back. The answers live in one hash: its keys are the
 * addresses to probe and its values the stations found there, so a test changes the network by
 * editing the hash between runs. Results travel from the prober through StationDiscovery into the
 * list's rows. A click on a row comes back through one of two callbacks, one for an address and
 * one for an open tab.
 */
#include "fakes/FakeNetworkInterfaceSource.h"
#include "fakes/FakeServiceBrowser.h"
#include "fakes/LoopbackStation.h"
#include "foundation/net/NetworkAdapter.h"
#include "foundation/net/NetworkAdapterWatcher.h"
#include "foundation/security/Keychain.h"
#include "foundation/security/PasswordVault.h"
#include "foundation/settings/AppSettings.h"
#include "platform/MemorySecretStore.h"
#include "platform/UserDefaults.h"
#include "support/LiveSwitch.h"
#include "support/ManualClock.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestProfile.h"
#include "ui/main/connect/NetworkAdapterSection.h"
#include "ui/main/connect/StationDiscoveryButton.h"
#include "ui/main/connect/StationDiscoveryList.h"
#include "ui/main/connect/StationDiscoveryRow.h"
#include "zadezavu/stations/StationDiscovery.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/WriteTab.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {
// The address fills the first two fields and the last three are left empty. The prober sets the
// source later, from its own argument.
DiscoveredStation found(const QString& ip, const QString& serial, const QString& name = {})
{
    return DiscoveredStation{ip, ip, name, serial, QStringLiteral("ZDZ 1"), QString(), QString(), QString()};
}
} // namespace

/// The search button and list over a discovery with scripted answers (the
/// list's sizes after a live scale change too), and the network adapter
/// section over a fake interface list.
class TestStationSearchList : public QObject
{
    Q_OBJECT
    std::unique_ptr<StoreTestEnvironment> m_env;
    std::unique_ptr<FakeServiceBrowser> m_browser;
    std::unique_ptr<StationDiscovery> m_discovery;
    QHash<QString, DiscoveredStation> m_answers;
    int m_probes = 0;

private Q_SLOTS:
    void init()
    {
        m_env =
            std::make_unique<StoreTestEnvironment>(StoreTestEnvironment::Options{.userName = std::nullopt});
        m_browser = std::make_unique<FakeServiceBrowser>();
        m_discovery = std::make_unique<StationDiscovery>(m_browser.get());
        m_answers.clear();
        m_probes = 0;
        // Reads the hash when the discovery asks, not now, so entries a test adds later are still
        // searched.
        m_discovery->setTargetSource([this] { return QStringList(m_answers.keys()); });
        // A coroutine, so the strings are taken by value and live in its frame. An address without
        // an entry still counts as a probe.
        m_discovery->setProber(
            [this](QString ip, QString source, bool) -> QCoro::Task<std::optional<DiscoveredStation>> {
                ++m_probes;
                if (!m_answers.contains(ip))
                    co_return std::nullopt;
                DiscoveredStation s = m_answers.value(ip);
                s.source = source;
                co_return s;
            });
    }
    void cleanup()
    {
        m_discovery.reset();
        m_browser.reset();
        m_env.reset();
    }

    void groupsCountAndSearchAgain()
    {
        // One station open in a tab (connected to the loopback station).
        LoopbackStation station("SN-OPEN");
        QVERIFY(station.listening());
        StationManager manager;
        StationManager::StorePtr open = StationManager::makeStore();
        manager.add(open, false);
        QCoro::waitFor(
            WriteTab::of(open).connection->connect(station.host(), LoopbackStation::kPassword, false));
        QCOMPARE(WriteTab::of(open).connection->state().kind(), StationState::ConnectionState::connected);

        m_answers.insert("10.0.0.5", found("10.0.0.5", "SN-NEW", "FOH"));
        // The serial is that of the loopback station connected above but the address is not, so
        // the row can be recognised as open by its serial alone.
        m_answers.insert("10.0.0.9", found("10.0.0.9", "SN-OPEN"));
        QString picked;
        StationManager::StorePtr switched;
        StationDiscoveryButton button(
            *m_discovery, &manager, [] { return QStringList{"10.0.0.5"}; },
            [&](const QString& ip) { picked = ip; },
            [&](const StationManager::StorePtr& tab) { switched = tab; }, nullptr);
        button.show();
        QTest::mouseClick(&button, Qt::LeftButton);
        QVERIFY(button.isOpen());
        QVERIFY(m_discovery->running());
        QTRY_COMPARE(m_discovery->results().size(), 2);

        StationDiscoveryList* list = button.list();
        QCOMPARE(list->countText(), "Found: 2");
        QVERIFY(list->openCaption());
        QCOMPARE(list->openCaption()->text(), "Already in the app");
        const QList<StationDiscoveryRow*> rows = list->rows();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0]->row().station.ip, "10.0.0.5");
        QCOMPARE(rows[0]->pillTexts(), (QStringList{"added", "scan"}));
        QCOMPARE(rows[1]->pillTexts(), QStringList{"Connected"});
        QVERIFY(list->stopButton()->isVisible());

        // "Search again" clears at once and starts a new run.
        const int probes = m_probes;
        // With one answer fewer, "Found: 1" can come from the new run alone; the old results held
        // two.
        m_answers.remove("10.0.0.5");
        QTest::mouseClick(list->searchAgainButton(), Qt::LeftButton);
        QVERIFY(button.isOpen()); // the footer buttons do not close the list
        QVERIFY(m_discovery->running());
        QTRY_VERIFY(m_probes > probes);
        QTRY_COMPARE(list->countText(), "Found: 1");
        QCOMPARE(list->rows().size(), 1);

        // The open station: its tab, not its address.
        list->rows().first()->click();
        QVERIFY(!button.isOpen());
        QVERIFY(!m_discovery->running());
        // The open tab goes to the switch callback and the address callback is not run, so picked
        // keeps its initial empty value.
        QCOMPARE(switched, open);
        QVERIFY(picked.isEmpty());

        // Stop keeps the results; an empty run says so.
        m_answers.clear();
        QTest::mouseClick(&button, Qt::LeftButton);
        QTRY_COMPARE(button.list()->countText(), "Found: 0");
        // With no targets the run finds nothing, yet it counts as searching until it is stopped,
        // and the heading keeps the two cases apart.
        QCOMPARE(button.list()->emptyHeading(), "Searching…");
        QTest::mouseClick(button.list()->stopButton(), Qt::LeftButton);
        QCOMPARE(button.list()->emptyHeading(), "No Base Station found.");
        QVERIFY(button.list()->stopButton()->isHidden());
        // Station and manager are locals and cleanup() does not know them, so the connection is
        // ended here, while both still exist.
        WriteTab::of(open).connection->disconnect();
    }

    // The list with a found station and one already open, made at 100 % and
    // switched live to 150 %, against one made at 150 %: the caption of the
    // open one and the rows' room as large as fresh.
    void listFollowsTheScale()
    {
        LoopbackStation station("SN-OPEN");
        QVERIFY(station.listening());
        StationManager manager;
        StationManager::StorePtr open = StationManager::makeStore();
        manager.add(open, false);
        QCoro::waitFor(
            WriteTab::of(open).connection->connect(station.host(), LoopbackStation::kPassword, false));
        m_answers.insert("10.0.0.5", found("10.0.0.5", "SN-NEW", "FOH"));
        m_answers.insert("10.0.0.9", found("10.0.0.9", "SN-OPEN"));
        // The results are gathered once and the search stopped, so the lists compared are built
        // from the same two stations and not from a run still in progress.
        m_discovery->begin(10'000);
        QTRY_COMPARE(m_discovery->results().size(), 2);
        m_discovery->stop();
        // Makes a list in the given window, with the same arguments each time, so that the scale
        // is what differs between the switched and the fresh one.
        const auto make = [this, &manager](QWidget& window) -> QWidget* {
            return new StationDiscoveryList(
                *m_discovery, &manager, {}, [](const QString&) {}, [](const StationManager::StorePtr&) {},
                nullptr, &window);
        };
        LIVE_SWITCH_COMPARE_PLACES(LiveSwitch::besideFresh(make, QSize(800, 600), 50, false));
        // The scale controller is shared, so the factor is put back for the tests that follow.
        UIScaleController::shared().setFactor(1.0);
        WriteTab::of(open).connection->disconnect();
    }

    // No manager and no switch callback are given, so no station can count as open: the caption is
    // absent and the click hands out the address.
    void pickFillsTheAddressAndRemembersTheSerial()
    {
        m_answers.insert("10.0.0.7", found("10.0.0.7", "SN-7"));
        QString picked;
        StationDiscoveryButton button(
            *m_discovery, nullptr, {}, [&](const QString& ip) { picked = ip; }, {}, nullptr);
        button.show();
        button.open();
        QTRY_COMPARE(button.list()->rows().size(), 1);
        QVERIFY(button.list()->openCaption() == nullptr);
        button.list()->rows().first()->click();
        QCOMPARE(picked, "10.0.0.7");
        // The pick also records which serial answers at the address, here SN-7 for 10.0.0.7.
        QCOMPARE(PasswordVault::serial("10.0.0.7"), QString("SN-7"));
        QVERIFY(!button.isOpen());
    }

    void adapterSection()
    {
        // In place before the watcher is made, so the scan sees the fake list and not this
        // machine's adapters.
        ScopedFakeInterfaces interfaces;
        SystemInterface eth = FakeNetworkInterfaceSource::wired("enp3s0", "192.168.1.5");
        eth.displayName = "Ethernet";
        interfaces->setInterfaces({eth});
        NetworkAdapterWatcher watcher;
        watcher.rescan();
        AppSettings& settings = AppSettings::shared();
        NetworkAdapterSection section(settings, watcher);
        section.show();
        QCOMPARE(section.picker()->count(), 2);
        QCOMPARE(section.picker()->itemText(0), "Automatic");
        QCOMPARE(section.picker()->itemText(1), "Ethernet (enp3s0) – 192.168.1.5/24");
        QVERIFY(!section.warningShown());
        // The choice is still automatic, yet the text names the adapter it resolves to.
        QCOMPARE(section.inUseText(), "Ethernet (enp3s0) – 192.168.1.5/24");

        // A choice brought from another computer.
        settings.setNetworkAdapter("en7");
        // en7 is not among the interfaces, so it gets an entry of its own, 2 + 1 = 3, marked as
        // down. The stored choice stays visible while the warning says that automatic selection is
        // used.
        QCOMPARE(section.picker()->count(), 3);
        QCOMPARE(section.picker()->currentText(), "en7 (en7) – –  (down)");
        QVERIFY(section.warningShown());
        QCOMPARE(section.warningText(), "en7 is not available right now – automatic selection is used");
        // Index 0 is the automatic entry. Choosing it in the picker writes an empty name back to
        // the settings, which ends the warning.
        section.picker()->setCurrentIndex(0);
        QCOMPARE(settings.networkAdapter(), QString());
        QVERIFY(!section.warningShown());
    }
};

QTEST_MAIN(TestStationSearchList)
#include "tst_stationsearchlist.moc"
