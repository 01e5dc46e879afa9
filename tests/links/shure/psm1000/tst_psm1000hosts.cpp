/*
 * Checks how PSM1000Manager keeps its list of transmitters, with no network traffic. The tests
 * call the manager, then compare its lists in memory with what UserDefaults holds, since a change
 * has to reach both. Adding and removing a host also affects the list of removed hosts, the
 * channel order and the groups. The adapter tests put fake network interfaces in place and move
 * the kit's clock to let the cache run out.
 */
#include "fakes/FakeNetworkInterfaceSource.h"
#include "foundation/families/OtherSystems.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/OptionalMetaTypes.h"
#include "support/PSM1000TestKit.h"

#include <QTest>

namespace {

QVariantList psmHostsStored(const QString& key)
{
    // A key that was never written reads as an empty list, so a check for size 0 covers both "not
    // stored" and "stored empty".
    return UserDefaults::standard().array(key).value_or(QVariantList{});
}

} // namespace

/// The transmitter list: adding and removing hosts with everything attached
/// to them, the removed list, the adapter cache and the subnet warning. The
/// family stays offline, so no link is ever opened.
class TestPSM1000Hosts : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PSM1000TestKit> m_kit;

private Q_SLOTS:
    void init()
    {
        m_kit = std::make_unique<PSM1000TestKit>();
        // Adding a host must not start the engine's connection attempts, as the addresses used
        // here are made up.
        OtherSystems::shared().setAccess(SystemAccess::offline, OtherSystemKind::psm1000);
    }

    void cleanup() { m_kit.reset(); }

    void addHostChecksTheText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("added");
        // Blanks and line breaks at the ends are cut off, so this is stored as 127.0.0.5. A blank
        // inside the text or a prefix length makes addHost() refuse it.
        QTest::newRow("blanks and a line break") << " 127.0.0.5\n" << true;
        QTest::newRow("with a prefix") << "127.0.0.5/24" << false;
        QTest::newRow("blank inside") << "a b" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("only blanks") << " \t\n" << false;
    }
    void addHostChecksTheText()
    {
        QFETCH(QString, text);
        QFETCH(bool, added);
        PSM1000Manager& m = PSM1000Manager::shared();
        QCOMPARE(m.addHost(text), added);
        // A refused text leaves no trace: nothing in the list, in the settings or among the
        // devices. An accepted one appears in all three at once, without the clock being moved.
        QCOMPARE(m.hosts(), added ? QStringList{"127.0.0.5"} : QStringList{});
        QCOMPARE(psmHostsStored(PSM1000Manager::kHostsKey).size(), added ? 1 : 0);
        QCOMPARE(m.devices().size(), added ? 1 : 0);
    }

    void addingAgainKeepsTheListAndRemovedHostsComeBack()
    {
        PSM1000Manager& m = PSM1000Manager::shared();
        QVERIFY(m.addHost(QStringLiteral("10.0.0.5")));
        // Adding a host that is already listed also returns true but makes no second entry. The
        // result means that the host is in the list, not that it is new.
        QVERIFY(m.addHost(QStringLiteral("10.0.0.5")));
        QCOMPARE(m.hosts(), QStringList{"10.0.0.5"});

        m.addHost(QStringLiteral("10.0.0.7"));
        // Given as 7, 5 and stored as 5, 7: the removed list is written in sorted order, whatever
        // the order of the call.
        m.removal().removeDevices({QStringLiteral("10.0.0.7"), QStringLiteral("10.0.0.5")});
        QVERIFY(m.hosts().isEmpty());
        QCOMPARE(psmHostsStored(PSM1000Manager::kRemovedKey), (QVariantList{"10.0.0.5", "10.0.0.7"}));
        QVERIFY(m.addHost(QStringLiteral("10.0.0.5")));
        QCOMPARE(psmHostsStored(PSM1000Manager::kRemovedKey), QVariantList{"10.0.0.7"});
        QCOMPARE(m.removedIds(), QSet<QString>{"10.0.0.7"});
    }

    void removalAsTheLinkIsRemembered()
    {
        // The removal of other families' devices reaches the transmitter
        // through its coordination link: discovery must not bring it back.
        PSM1000Manager& m = PSM1000Manager::shared();
        m.addHost(QStringLiteral("10.0.0.9"));
        // Goes through the role interface and not through removal(), as code that knows only the
        // role would. Both ways must record the host as removed.
        FamilyRemovalRole& link = *m.as<FamilyRemovalRole>();
        link.removeDevices({QStringLiteral("10.0.0.9")});
        QVERIFY(m.hosts().isEmpty());
        QCOMPARE(m.removedIds(), QSet<QString>{"10.0.0.9"});
        QCOMPARE(psmHostsStored(PSM1000Manager::kRemovedKey), QVariantList{"10.0.0.9"});
    }

    void removingTakesChannelsOutOfOrderAndGroups()
    {
        PSM1000Manager& m = PSM1000Manager::shared();
        m.addHost(QStringLiteral("127.0.0.5"));
        m.addHost(QStringLiteral("127.0.0.50"));
        const QStringList order{"127.0.0.50/2", "127.0.0.5/1", "127.0.0.50/1", "127.0.0.5/2"};
        UserDefaults::standard().set(PSM1000Manager::kOrderKey, QVariantList(order.cbegin(), order.cend()));
        PSMGroup group{QUuid::createUuid(),
                       QStringLiteral("Band"),
                       QStringLiteral("blue"),
                       {"127.0.0.5/2", "127.0.0.50/1"}};
        PSMGroup only5{QUuid::createUuid(), QStringLiteral("Solo"), QStringLiteral("green"), {"127.0.0.5/1"}};
        m.channelGroups().save({group, only5});
        // The order was written straight to the settings, past the manager, so the manager has to
        // read it again before the removal can act on it.
        m.reloadFromDefaults();
        m.zones().set(QStringLiteral("Left"), {QStringLiteral("127.0.0.5/1")});

        m.removeHost(QStringLiteral("127.0.0.5"));
        QCOMPARE(m.hosts(), QStringList{"127.0.0.50"});
        // The remaining channels keep their order: 50/2 still comes before 50/1.
        QCOMPARE(m.channelOrder().ids(), (QStringList{"127.0.0.50/2", "127.0.0.50/1"}));
        QCOMPARE(psmHostsStored(PSM1000Manager::kOrderKey), (QVariantList{"127.0.0.50/2", "127.0.0.50/1"}));
        QCOMPARE(m.channelGroups().groups().size(), 2);
        QCOMPARE(m.channelGroups().groups()[0].members, QStringList{"127.0.0.50/1"});
        // A group that loses its last member stays, with an empty member list; it is not deleted
        // along with the host.
        QVERIFY(m.channelGroups().groups()[1].members.isEmpty());
        QVERIFY(!m.state(QStringLiteral("127.0.0.5")));
        // Removing alone does not remember the host as removed; zones stay.
        QVERIFY(m.removedIds().isEmpty());
        QCOMPARE(m.zones().zones().value(QStringLiteral("127.0.0.5/1")), QStringLiteral("Left"));

        // What was stored reads back the same.
        const QList<PSMGroup> groups = m.channelGroups().groups();
        // Destroys the manager, so m must not be used after this line. The next call of shared()
        // builds a new one that has only the stored settings to go by, and the groups copied above
        // are compared with those.
        SharedInstance<PSM1000Manager>::reset();
        QCOMPARE(PSM1000Manager::shared().channelGroups().groups(), groups);
    }

    void subnetWarning_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<std::optional<QString>>("warning");
        QTest::newRow("same subnet") << "192.168.1.77" << std::optional<QString>();
        QTest::newRow("link-local") << "169.254.10.20"
                                    << std::optional<QString>(
                                           "P10T 169.254.10.20 is on a link-local network, the computer is "
                                           "on 192.168.1.10 – the connection "
                                           "may not work. Give the P10T a fixed IP in the computer’s network "
                                           "(Menu → Network → Manual) or "
                                           "set the computer’s interface to link-local (Auto IP).");
        QTest::newRow("other subnet")
            << "10.0.0.5"
            << std::optional<QString>(
                   "P10T 10.0.0.5 is in a different subnet, the computer is on 192.168.1.10 – "
                   "the connection may not work. Give the P10T a fixed IP in the computer’s "
                   "network (Menu → Network → Manual).");
        // An incomplete address cannot be placed in a subnet, so it gives no warning rather than a
        // wrong one.
        QTest::newRow("three octets") << "10.0.0" << std::optional<QString>();
    }
    void subnetWarning()
    {
        QFETCH(QString, host);
        QFETCH(std::optional<QString>, warning);
        // Stands in for the computer's real interfaces, so the result does not depend on the
        // machine the test runs on.
        ScopedFakeInterfaces fake;
        fake->setInterfaces(
            {FakeNetworkInterfaceSource::wired(QStringLiteral("eth0"), QStringLiteral("192.168.1.10"))});
        QCOMPARE(PSM1000Manager::shared().adapters().subnetWarning(host), warning);
    }

    void adaptersAreCachedFiveSeconds()
    {
        ScopedFakeInterfaces fake;
        PSM1000Manager& m = PSM1000Manager::shared();
        // With no adapter there is nothing to compare with, hence no warning. The call also fills
        // the cache with an empty list, which the following checks rely on.
        QCOMPARE(m.adapters().subnetWarning(QStringLiteral("10.0.0.5")), std::nullopt); // no adapter up
        fake->setInterfaces(
            {FakeNetworkInterfaceSource::wired(QStringLiteral("eth0"), QStringLiteral("192.168.1.10"))});
        QCOMPARE(m.adapters().localIPs(), QStringList{});
        // At exactly kCacheMs the old list is still used; one millisecond later it is read anew
        // and the adapter appears.
        m_kit->clock().advance(PSMAdapters::kCacheMs);
        QCOMPARE(m.adapters().localIPs(), QStringList{});
        m_kit->clock().advance(1);
        QCOMPARE(m.adapters().localIPs(), QStringList{"192.168.1.10"});
        QVERIFY(m.adapters().subnetWarning(QStringLiteral("10.0.0.5")).has_value());
    }
};

QTEST_GUILESS_MAIN(TestPSM1000Hosts)
#include "tst_psm1000hosts.moc"
