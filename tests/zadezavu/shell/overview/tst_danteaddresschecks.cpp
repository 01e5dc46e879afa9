// The checks of a fixed Dante port setting: which errors the address,
// netmask and gateway fields show and in which order, and the warnings
// against the Control network and the other Dante port.

#include "support/TestLanguage.h"
#include "support/TestProfile.h"
#include "zadezavu/shell/overview/DanteAddressChecks.h"

#include <QTest>

using DanteAddressChecks::Entry;
using DanteAddressChecks::Neighbours;

namespace {

const QString kBadAddress = QStringLiteral("The IP address is not valid (e.g. 192.168.10.20)");
const QString kNetworkOrBroadcast =
    QStringLiteral("The address is the subnet's network or broadcast address");
const QString kRange = QStringLiteral("This address range cannot be used on a device");
const QString kControlAddress = QStringLiteral("The address is already used by the Control network");
const QString kOtherAddress = QStringLiteral("The address is already used by the other Dante port");
const QString kBadMask = QStringLiteral("The netmask is not valid (e.g. 255.255.255.0)");
const QString kBadGateway = QStringLiteral("The gateway is not valid");
const QString kGatewaySubnet = QStringLiteral("The gateway must be in the same subnet");
const QString kGatewayEqual = QStringLiteral("The gateway cannot equal the address");
const QString kDanteSubnet = QStringLiteral("Dante Primary and Secondary should be in different subnets");
const QString kControlSubnet =
    QStringLiteral("The address is in the same subnet as the Control network – check that this is intended");

/// "Fixed 10.0.0.5" → a reported port; empty → not reported.
std::optional<NetworkInterfaceInfo> reportedPort(const QString& name, const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    const QStringList parts = text.split(u' ');
    return NetworkInterfaceInfo{
        name, JSONValue::object({{"name", name},
                                 {"ipv4", JSONValue::object({{"method", JSONValue(parts.value(0))},
                                                             {"address", JSONValue(parts.value(1))}})}})};
}

} // namespace

class TestDanteAddressChecks : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        setTestLanguage("en");
    }
    void cleanup() { m_profile.reset(); }

    void checks_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("netmask");
        QTest::addColumn<QString>("gateway");
        QTest::addColumn<QString>("control"); // "method address"; empty: not reported
        QTest::addColumn<QString>("other");
        QTest::addColumn<QStringList>("addressErrors");
        QTest::addColumn<QStringList>("maskErrors");
        QTest::addColumn<QStringList>("gatewayErrors");
        QTest::addColumn<QStringList>("warnings");
        const QStringList none;
        const QString mask = QStringLiteral("255.255.255.0");

        QTest::newRow("Auto checks nothing") << "Auto"
                                             << "1.2"
                                             << "bad"
                                             << "x"
                                             << "Fixed 1.2"
                                             << "" << none << none << none << none;
        QTest::newRow("blanks around a valid address") << "Fixed"
                                                       << " 10.0.0.5\t" << mask << ""
                                                       << ""
                                                       << "" << none << none << none << none;
        QTest::newRow("octet above 255") << "Fixed"
                                         << "10.0.0.256" << mask << ""
                                         << "Fixed 10.0.0.256"
                                         << "" << QStringList{kBadAddress} << none << none << none;
        QTest::newRow("three octets") << "Fixed"
                                      << "10.0.0" << mask << ""
                                      << ""
                                      << "" << QStringList{kBadAddress} << none << none << none;
        QTest::newRow("with a prefix length") << "Fixed"
                                              << "10.0.0.5/24" << mask << ""
                                              << ""
                                              << "" << QStringList{kBadAddress} << none << none << none;
        QTest::newRow("a line break is no blank") << "Fixed"
                                                  << "10.0.0.5\n"
                                                  << mask << ""
                                                  << ""
                                                  << "" << QStringList{kBadAddress} << none << none << none;
        QTest::newRow("loopback") << "Fixed"
                                  << "127.0.0.1" << mask << ""
                                  << ""
                                  << "" << QStringList{kRange} << none << none << none;
        QTest::newRow("zero network") << "Fixed"
                                      << "0.1.2.3" << mask << ""
                                      << ""
                                      << "" << QStringList{kRange} << none << none << none;
        QTest::newRow("multicast") << "Fixed"
                                   << "224.0.0.1" << mask << ""
                                   << ""
                                   << "" << QStringList{kRange} << none << none << none;
        QTest::newRow("the last unicast network") << "Fixed"
                                                  << "223.255.255.1" << mask << ""
                                                  << ""
                                                  << "" << none << none << none << none;
        QTest::newRow("network address") << "Fixed"
                                         << "10.0.0.0"
                                         << "255.0.0.0"
                                         << ""
                                         << ""
                                         << "" << QStringList{kNetworkOrBroadcast} << none << none << none;
        QTest::newRow("broadcast address") << "Fixed"
                                           << "10.255.255.255"
                                           << "255.0.0.0"
                                           << ""
                                           << ""
                                           << "" << QStringList{kNetworkOrBroadcast} << none << none << none;
        QTest::newRow("broadcast under a bad mask is the mask's error only")
            << "Fixed"
            << "10.255.255.255"
            << "255.0.255.0"
            << ""
            << ""
            << "" << none << QStringList{kBadMask} << none << none;
        QTest::newRow("network address in a reserved range: both, in order")
            << "Fixed"
            << "0.0.0.0"
            << "255.0.0.0"
            << ""
            << ""
            << "" << QStringList{kNetworkOrBroadcast, kRange} << none << none << none;
        QTest::newRow("the Control address, in its subnet")
            << "Fixed"
            << "192.168.1.10" << mask << ""
            << "Fixed 192.168.1.10"
            << "" << QStringList{kControlAddress} << none << none << QStringList{kControlSubnet};
        QTest::newRow("the other port's address whatever its method")
            << "Fixed"
            << "10.0.2.20" << mask << ""
            << ""
            << "Auto 10.0.2.20" << QStringList{kOtherAddress} << none << none << QStringList{kDanteSubnet};
        QTest::newRow("other port on Auto link-local: no subnet warning")
            << "Fixed"
            << "169.254.20.1"
            << "255.255.0.0"
            << ""
            << ""
            << "Auto 169.254.12.7" << none << none << none << none;
        QTest::newRow("other port on Fixed link-local: the warning")
            << "Fixed"
            << "169.254.20.1"
            << "255.255.0.0"
            << ""
            << ""
            << "Fixed 169.254.12.7" << none << none << none << QStringList{kDanteSubnet};
        QTest::newRow("both warnings in order")
            << "Fixed"
            << "10.0.0.5"
            << "255.0.0.0"
            << ""
            << "Fixed 10.1.0.1"
            << "Fixed 10.2.0.1" << none << none << none << QStringList{kDanteSubnet, kControlSubnet};
        QTest::newRow("a neighbour without a valid address warns of nothing")
            << "Fixed"
            << "10.0.0.5" << mask << ""
            << "Auto -"
            << "Fixed " << none << none << none << none;
        QTest::newRow("no warnings while the mask is bad")
            << "Fixed"
            << "10.0.0.5"
            << "255.255.255.255"
            << ""
            << "Fixed 10.0.0.1"
            << "" << none << QStringList{kBadMask} << none << none;
        QTest::newRow("mask /30 is valid") << "Fixed"
                                           << "10.0.0.5"
                                           << "255.255.255.252"
                                           << ""
                                           << ""
                                           << "" << none << none << none << none;
        QTest::newRow("mask /31 is not") << "Fixed"
                                         << "10.0.0.5"
                                         << "255.255.255.254"
                                         << ""
                                         << ""
                                         << "" << none << QStringList{kBadMask} << none << none;
        QTest::newRow("empty mask") << "Fixed"
                                    << "10.0.0.5"
                                    << ""
                                    << ""
                                    << ""
                                    << "" << none << QStringList{kBadMask} << none << none;
        QTest::newRow("no gateway") << "Fixed"
                                    << "192.168.10.20" << mask << "0.0.0.0"
                                    << ""
                                    << "" << none << none << none << none;
        QTest::newRow("gateway in another subnet")
            << "Fixed"
            << "192.168.10.20" << mask << "192.168.11.1"
            << ""
            << "" << none << none << QStringList{kGatewaySubnet} << none;
        QTest::newRow("gateway equal to the address")
            << "Fixed"
            << "192.168.10.20" << mask << " 192.168.10.20"
            << ""
            << "" << none << none << QStringList{kGatewayEqual} << none;
        QTest::newRow("gateway not an address") << "Fixed"
                                                << "192.168.10.20" << mask << "192.168.10"
                                                << ""
                                                << "" << none << none << QStringList{kBadGateway} << none;
        QTest::newRow("gateway subnet unchecked while the address is bad")
            << "Fixed"
            << "192.168.10" << mask << "10.0.0.1"
            << ""
            << "" << QStringList{kBadAddress} << none << none << none;
    }
    void checks()
    {
        QFETCH(QString, method);
        QFETCH(QString, address);
        QFETCH(QString, netmask);
        QFETCH(QString, gateway);
        QFETCH(QString, control);
        QFETCH(QString, other);
        QFETCH(QStringList, addressErrors);
        QFETCH(QStringList, maskErrors);
        QFETCH(QStringList, gatewayErrors);
        QFETCH(QStringList, warnings);
        const Entry entry{method, address, netmask, gateway};
        const Neighbours ports{reportedPort("Control", control), reportedPort("DanteSecondary", other)};
        QCOMPARE(DanteAddressChecks::addressProblems(entry, ports), addressErrors);
        QCOMPARE(DanteAddressChecks::maskProblems(entry), maskErrors);
        QCOMPARE(DanteAddressChecks::gatewayProblems(entry), gatewayErrors);
        QCOMPARE(DanteAddressChecks::warnings(entry, ports), warnings);
    }

    void estonianTexts()
    {
        setTestLanguage("et");
        const Entry entry{"Fixed", "127.0.0.1", "255.255.255.254", "x"};
        QCOMPARE(DanteAddressChecks::addressProblems(entry, {}),
                 QStringList{"Seda aadressivahemikku ei saa seadmel kasutada"});
        QCOMPARE(DanteAddressChecks::maskProblems(entry),
                 QStringList{"Võrgumask pole korrektne (nt 255.255.255.0)"});
        QCOMPARE(DanteAddressChecks::gatewayProblems(entry), QStringList{"Gateway pole korrektne"});
    }

    void otherPort()
    {
        QCOMPARE(DanteAddressChecks::otherPort("DantePrimary"), "DanteSecondary");
        QCOMPARE(DanteAddressChecks::otherPort("DanteSecondary"), "DantePrimary");
    }
};

QTEST_GUILESS_MAIN(TestDanteAddressChecks)
#include "tst_danteaddresschecks.moc"
