/*
 * Checks how the manager keeps its list of hosts, both in memory and in the user defaults, through
 * adding, removing, simulators and a reload. Tests that look at the list alone stay offline, and
 * those that need a simulated receiver to answer go online and wait for it to settle. A value that
 * the manager should find at its start is written to the defaults before ULXDTestKit::start; one
 * written later is followed by reloadFromDefaults.
 */
#include "foundation/families/OtherSystems.h"
#include "links/shure/ulxd/ULXDManager.h"
#include "links/shure/ulxd/ULXSimulator.h"
#include "platform/UserDefaults.h"
#include "support/SessionTestKit.h"
#include "support/ULXDTestKit.h"

#include <QTest>

class TestULXDHosts : public QObject
{
    Q_OBJECT

    std::unique_ptr<ULXDTestKit> m_kit;

private Q_SLOTS:
    // QTest calls init before and cleanup after each test function, so no test works on the kit of
    // the one before.
    void init() { m_kit = std::make_unique<ULXDTestKit>(); }
    void cleanup() { m_kit.reset(); }

    // The search and the removal the family hands out are parts the manager owns.
    void searchAndRemovalAreTheManagersParts()
    {
        ULXDManager& m = ULXDTestKit::start({}, SystemAccess::offline);
        QCOMPARE(m.as<FamilySearchRole>(), &m.discovery());
        QCOMPARE(m.as<FamilyRemovalRole>(), &m.removal());
    }

    void addingHosts()
    {
        ULXDManager& m = ULXDTestKit::start({}, SystemAccess::offline);
        // Space and line break around the address are cut off before it is stored. A space inside
        // it, or nothing but spaces, makes addHost answer false and leaves the list as it was.
        QVERIFY(m.addHost(QStringLiteral(" 10.0.0.5\n")));
        QVERIFY(!m.addHost(QStringLiteral("a b")));
        QVERIFY(!m.addHost(QStringLiteral("   ")));
        QCOMPARE(m.hosts(), QStringList{"10.0.0.5"});
        QCOMPARE(SessionTestKit::storedTexts(ULXDManager::kHostsKey), QStringList{"10.0.0.5"});
        // No saved model and no plan: four channels and no model yet.
        const ULXDevice rx = m.devices().value(0);
        QCOMPARE(rx.channels.size(), 4);
        QCOMPARE(rx.model, QString());
        QCOMPARE(rx.displayName(), QStringLiteral("ULXD4Q 10.0.0.5"));
        // An id that was not a host is noted as removed too, and the stored list reads .5, .9
        // although they were given as .9, .5.
        m.removal().removeDevices({QStringLiteral("10.0.0.9"), QStringLiteral("10.0.0.5")});
        QCOMPARE(SessionTestKit::storedTexts(ULXDManager::kRemovedKey),
                 (QStringList{"10.0.0.5", "10.0.0.9"}));
        QVERIFY(m.addHost(QStringLiteral("10.0.0.5")));
        QVERIFY(m.addHost(QStringLiteral("10.0.0.5")));
        QCOMPARE(m.hosts(), QStringList{"10.0.0.5"});
        QCOMPARE(m.removal().removedDeviceIds(), QStringList{"10.0.0.9"});
        QCOMPARE(SessionTestKit::storedTexts(ULXDManager::kRemovedKey), QStringList{"10.0.0.9"});
    }

    void removeHostKeepsLongerHosts()
    {
        UserDefaults::standard().set(ULXDManager::kOrderKey,
                                     QVariantList{"10.0.0.12/1", "10.0.0.1/2", "10.0.0.1/1", "10.0.0.12/2"});
        UserDefaults::standard().set(ULXDManager::kNamesKey, QVariantMap{{"10.0.0.1", "Rack"}});
        UserDefaults::standard().set(ULXDManager::kBandsKey, QVariantMap{{"10.0.0.1", "G50"}});
        ULXDManager& m = ULXDTestKit::start({QStringLiteral("10.0.0.1"), QStringLiteral("10.0.0.12")},
                                            SystemAccess::offline);
        m.removeHost(QStringLiteral("10.0.0.1"));
        QCOMPARE(m.order(), (QStringList{"10.0.0.12/1", "10.0.0.12/2"}));
        QCOMPARE(SessionTestKit::storedTexts(ULXDManager::kOrderKey), m.order());
        QCOMPARE(m.hosts(), QStringList{"10.0.0.12"});
        // Unlike removeDevices, removeHost leaves no note of a removed id, and the name and band
        // stored for the host outlive it.
        QVERIFY(m.removal().removedDeviceIds().isEmpty());
        QCOMPARE(UserDefaults::standard().textMap(ULXDManager::kNamesKey).value("10.0.0.1"), "Rack");
        QCOMPARE(m.manualBands().value("10.0.0.1"), QStringLiteral("G50"));
        // Added again, it finds its old name.
        QVERIFY(m.addHost(QStringLiteral("10.0.0.1")));
        QCOMPARE(m.device(QStringLiteral("10.0.0.1"))->deviceName, QStringLiteral("Rack"));
    }

    void simulatorsFillTheGap()
    {
        ULXDManager& m = ULXDTestKit::start({QStringLiteral("sim-ulxd-1"), QStringLiteral("sim-ulxd-3")},
                                            SystemAccess::offline);
        // With 1 and 3 taken, the new simulator gets the free number 2 rather than 4, yet it
        // stands last in the list, not between the two.
        m.addSimulator();
        QCOMPARE(m.hosts().last(), QStringLiteral("sim-ulxd-2"));
        QCOMPARE(SessionTestKit::toast(),
                 QStringLiteral("To connect to the simulator choose View only or Online above"));
        // Offline, the simulator is just an entry in the list; the change to online is what brings
        // its link up and its name in.
        OtherSystems::shared().setAccess(SystemAccess::online, OtherSystemKind::ulxd);
        QTRY_VERIFY(ULXDTestKit::settled(m, QStringLiteral("sim-ulxd-2")));
        QCOMPARE(m.state(QStringLiteral("sim-ulxd-2"))->deviceName, QStringLiteral("ULX 2"));
    }

    void removingSimulatedReceiversForgetsThem()
    {
        ULXDManager& m = m_kit->connect({QStringLiteral("sim-ulxd-2")});
        QVERIFY(ULXSimulator::shared().running(QStringLiteral("sim-ulxd-2")));
        // A simulated id is not put on the removed list, unlike the address in addingHosts, and
        // its simulator is stopped as well.
        m.removal().removeDevices({QStringLiteral("sim-ulxd-2")});
        QVERIFY(m.hosts().isEmpty());
        QVERIFY(m.removal().removedDeviceIds().isEmpty());
        QVERIFY(!ULXSimulator::shared().running(QStringLiteral("sim-ulxd-2")));
        QVERIFY(m.devices().isEmpty());
        // Back again, the simulated receiver starts afresh.
        m.addSimulator();
        // The list was empty again, so numbering starts at 1 and not at the 2 that was removed.
        QTRY_VERIFY(ULXDTestKit::settled(m, QStringLiteral("sim-ulxd-1")));
    }

    void reloadReadsTheDefaultsAgain()
    {
        ULXDManager& m = m_kit->connect({ULXDTestKit::kSim1});
        UserDefaults::standard().set(ULXDManager::kHostsKey, QVariantList{"10.0.0.7"});
        UserDefaults::standard().set(ULXDManager::kModelsKey, QVariantMap{{"10.0.0.7", "ULXD4D"}});
        UserDefaults::standard().set(ULXDManager::kNamesKey, QVariantMap{{"10.0.0.7", 5}});
        OtherSystems::shared().setAccess(SystemAccess::offline, OtherSystemKind::ulxd);
        m.reloadFromDefaults();
        QCOMPARE(m.hosts(), QStringList{"10.0.0.7"});
        // The stored model decides the number of channels: ULXD4D gives two, where a host without
        // a model gets four.
        QCOMPARE(m.devices().value(0).channels.size(), 2);
        QCOMPARE(m.devices().value(0).model, QStringLiteral("ULXD4D"));
        QCOMPARE(m.devices().value(0).deviceName, QString()); // a number reads as no map at all
    }
};

QTEST_GUILESS_MAIN(TestULXDHosts)
#include "tst_ulxdhosts.moc"
