/*
 * Checks how interfaces that share an IPv4 network are found, how such a network is written as
 * text, and when the user is warned about it. Each test puts a list of made-up interfaces into a
 * fake source, and the code under test reads that source when called, so results do not depend on
 * the machine. The profile, the fake source and the language are set up anew before every row and
 * the first two are taken down after it.
 */
#include "fakes/FakeNetworkInterfaceSource.h"
#include "foundation/net/SubnetConflict.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QTest>

namespace {

using Fake = FakeNetworkInterfaceSource;

// The parameter is a copy, so the interface handed in stays up and can be used again in other
// rows.
SystemInterface conflictDown(SystemInterface iface)
{
    iface.isUp = false;
    iface.isRunning = false;
    return iface;
}

SystemInterface conflictLoopback(const QString& name, const QString& ipv4, const QString& mask)
{
    SystemInterface iface = Fake::adapter(name, SystemInterface::Type::other, ipv4, mask);
    iface.isLoopback = true;
    return iface;
}

/// Two cable adapters and Wi-Fi on 192.168.1.x/24: the usual conflict.
QList<SystemInterface> conflictOfThree()
{
    // The order matters: warningTexts takes element 1 and relies on it being the Wi-Fi interface.
    return {Fake::wired(QStringLiteral("enp3s0"), QStringLiteral("192.168.1.10")),
            Fake::wifi(QStringLiteral("wlan0"), QStringLiteral("192.168.1.11")),
            Fake::wired(QStringLiteral("eth1"), QStringLiteral("192.168.1.12"))};
}

} // namespace

using InterfaceList = QList<SystemInterface>;

class TestSubnetConflict : public QObject
{
    Q_OBJECT

    std::optional<TestProfile> m_profile;
    // Held in an optional so that the fake lives from init to cleanup and not as long as the test
    // object.
    std::optional<ScopedFakeInterfaces> m_interfaces;

private Q_SLOTS:
    void init()
    {
        m_profile.emplace();
        m_interfaces.emplace();
        // Needed before every test, since warningTexts switches to Estonian while its first
        // comparison expects English.
        setTestLanguage("en");
    }
    void cleanup()
    {
        // Taken down in the reverse of the order in init, so the profile outlasts the fake source.
        m_interfaces.reset();
        m_profile.reset();
    }

    void conflicts_data()
    {
        QTest::addColumn<InterfaceList>("interfaces");
        QTest::addColumn<QStringList>("expected"); // format + " " + names joined by ","

        const SystemInterface en0 = Fake::wired(QStringLiteral("en0"), QStringLiteral("192.168.1.20"));
        const SystemInterface en1 = Fake::wired(QStringLiteral("en1"), QStringLiteral("192.168.1.77"));
        QTest::newRow("two cables, names sorted")
            << InterfaceList{en1, en0} << QStringList{QStringLiteral("192.168.1.0/24 en0,en1")};
        // A bridge named br0 counts like any cable adapter, in contrast to br-1a2b3c and virbr0
        // further down.
        QTest::newRow("cable, Wi-Fi and a bridge")
            << (conflictOfThree() << Fake::wired(QStringLiteral("br0"), QStringLiteral("192.168.1.13")))
            << QStringList{QStringLiteral("192.168.1.0/24 br0,enp3s0,eth1,wlan0")};
        QTest::newRow("one interface only") << InterfaceList{en0} << QStringList{};
        QTest::newRow("other networks")
            << InterfaceList{en0, Fake::wired(QStringLiteral("en1"), "10.0.0.2")} << QStringList{};
        QTest::newRow("the masks decide the network")
            << InterfaceList{Fake::wired(QStringLiteral("en0"), "10.1.2.3", "255.0.0.0"),
                             Fake::wifi(QStringLiteral("wlan0"), "10.200.0.1", "255.0.0.0"),
                             Fake::wired(QStringLiteral("en1"), "10.1.2.4", "255.255.255.0")}
            << QStringList{QStringLiteral("10.0.0.0/8 en0,wlan0")};
        QTest::newRow("link-local, loopback and down interfaces are left out")
            << InterfaceList{Fake::wired(QStringLiteral("en0"), "169.254.10.1", "255.255.0.0"),
                             Fake::wifi(QStringLiteral("wlan0"), "169.254.10.2", "255.255.0.0"),
                             conflictLoopback(QStringLiteral("en5"), "192.168.1.5", "255.255.255.0"), en0,
                             conflictDown(en1)}
            << QStringList{};
        QTest::newRow("container and virtual machine bridges, tunnels, other kinds")
            << InterfaceList{en0,
                             Fake::wired(QStringLiteral("br-1a2b3c"), QStringLiteral("192.168.1.30")),
                             Fake::wired(QStringLiteral("docker0"), QStringLiteral("192.168.1.31")),
                             Fake::wired(QStringLiteral("virbr0"), QStringLiteral("192.168.1.32")),
                             Fake::wired(QStringLiteral("tun0"), QStringLiteral("192.168.1.33")),
                             Fake::wired(QStringLiteral("usb0"), QStringLiteral("192.168.1.34"))}
            << QStringList{};
        // Each kind comes as a pair, so a missing or zero mask wrongly taken as one network
        // spanning all addresses would show up as a conflict.
        QTest::newRow("no mask, zero mask")
            << InterfaceList{Fake::wired(QStringLiteral("en0"), "192.168.1.20", QString()),
                             Fake::wired(QStringLiteral("en1"), "192.168.1.21", QString()),
                             Fake::wired(QStringLiteral("en2"), "192.168.1.22", "0.0.0.0"),
                             Fake::wired(QStringLiteral("en3"), "192.168.1.23", "0.0.0.0")}
            << QStringList{};
        // A conflict needs two different interfaces, not merely two addresses on the same network.
        SystemInterface twice = Fake::wired(QStringLiteral("en0"), QStringLiteral("192.168.1.20"));
        twice.ipv4Addresses.append({QStringLiteral("192.168.1.21"), QStringLiteral("255.255.255.0")});
        QTest::newRow("two addresses of one interface are no conflict")
            << InterfaceList{twice} << QStringList{};
    }
    void conflicts()
    {
        QFETCH(InterfaceList, interfaces);
        QFETCH(QStringList, expected);
        (*m_interfaces)->setInterfaces(interfaces);
        QStringList got;
        // Nothing is passed in: current() finds the interfaces through the fake source filled
        // above.
        for (const SubnetConflict& c : SubnetConflict::current())
            got.append(SubnetConflict::format(c.net, c.mask) + u' ' + c.ifaces.join(u','));
        QCOMPARE(got, expected);
    }

    void format_data()
    {
        QTest::addColumn<quint32>("net");
        QTest::addColumn<quint32>("mask");
        QTest::addColumn<QString>("text");
        // The first octet sits in the highest byte: 0xC0A80100 is 192, 168, 1, 0. The number after
        // the slash is the count of set mask bits, 24 for 0xFFFFFF00.
        QTest::newRow("/24") << 0xC0A80100u << 0xFFFFFF00u << "192.168.1.0/24";
        QTest::newRow("/8") << 0x0A000000u << 0xFF000000u << "10.0.0.0/8";
        QTest::newRow("/32") << 0xFFFFFFFFu << 0xFFFFFFFFu << "255.255.255.255/32";
        QTest::newRow("/0") << 0u << 0u << "0.0.0.0/0";
    }
    void format()
    {
        QFETCH(quint32, net);
        QFETCH(quint32, mask);
        QFETCH(QString, text);
        QCOMPARE(SubnetConflict::format(net, mask), text);
    }

    void warning_data()
    {
        QTest::addColumn<QString>("ip");
        QTest::addColumn<bool>("warns");
        // The address belongs to none of the three interfaces; being inside their shared network
        // is enough.
        QTest::newRow("address on the shared network") << "192.168.1.50" << true;
        QTest::newRow("address elsewhere") << "192.168.2.50" << false;
        QTest::newRow("host name") << "ewdx-a.local" << false;
        // The text must be a plain IPv4 address; a port is not stripped off first.
        QTest::newRow("address with port") << "192.168.1.50:443" << false;
        QTest::newRow("IPv6") << "fe80::1" << false;
        QTest::newRow("empty") << "" << false;
    }
    void warning()
    {
        QFETCH(QString, ip);
        QFETCH(bool, warns);
        (*m_interfaces)->setInterfaces(conflictOfThree());
        QCOMPARE(SubnetConflict::warning(ip).has_value(), warns);
    }

    void warningTexts()
    {
        (*m_interfaces)->setInterfaces(conflictOfThree());
        // The whole text is compared, so any change of wording must be made here too. The result
        // is dereferenced directly, which needs an address inside the shared network. Interface
        // names appear sorted, not in the order they were set.
        QCOMPARE(*SubnetConflict::warning(QStringLiteral("192.168.1.50")),
                 QStringLiteral("The same network (192.168.1.0/24) is on several interfaces (enp3s0, eth1, "
                                "wlan0) – e.g. Wi-Fi and cable. A connection by IP address may use the wrong "
                                "interface. Add the device from discovery (by network name) or put the cable "
                                "devices on a separate network (desktop network settings → the cable "
                                "connection → IPv4 → Manual, e.g. 192.168.100.x)."));
        // The switch takes effect on the next call, without setting the interfaces again. Just the
        // start of the Estonian text is compared, so its later sentences are not covered.
        setTestLanguage("et");
        QVERIFY(
            SubnetConflict::warning(QStringLiteral("192.168.1.50"))
                ->startsWith(QStringLiteral("Sama võrk (192.168.1.0/24) on mitmel liidesel (enp3s0, eth1, "
                                            "wlan0) – nt WiFi ja kaabel.")));
        // Read afresh on every call: the cable unplugged, the warning goes.
        (*m_interfaces)->setInterfaces({conflictOfThree().at(1)});
        QVERIFY(!SubnetConflict::warning(QStringLiteral("192.168.1.50")));
    }
};

QTEST_MAIN(TestSubnetConflict)
#include "tst_subnetconflict.moc"
