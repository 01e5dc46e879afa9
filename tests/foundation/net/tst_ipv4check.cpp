/*
 * Data-driven Qt Test cases pin how IPv4 text is parsed and which answers are built on the parsed
 * octets: the packed value, mask validity, network or broadcast address, shared subnet and private
 * range. A slot ending in _data fills a table, and Qt Test then runs the slot of the same name
 * once per row, reading the columns back by name with QFETCH. The checks work on text alone, so
 * the slots share no state and can run in any order.
 */
#include "foundation/net/IPv4Check.h"

#include <QTest>

using Octets = std::optional<QList<int>>;

class TestIPv4Check : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void octets_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Octets>("expected");
        const Octets none;
        QTest::newRow("plain") << "192.168.1.10" << Octets(QList<int>{192, 168, 1, 10});
        QTest::newRow("spaces and tabs around")
            << " \t192.168.1.10 \t" << Octets(QList<int>{192, 168, 1, 10});
        // Octets are read in base 10 despite the leading zero: 010 gives 10, where C-style octal
        // rules would give 8.
        QTest::newRow("leading zeros are decimal")
            << "192.168.001.010" << Octets(QList<int>{192, 168, 1, 10});
        QTest::newRow("all zero") << "0.0.0.0" << Octets(QList<int>{0, 0, 0, 0});
        QTest::newRow("upper bound") << "255.255.255.255" << Octets(QList<int>{255, 255, 255, 255});
        QTest::newRow("three fields") << "192.168.1" << none;
        QTest::newRow("five fields") << "1.2.3.4.5" << none;
        QTest::newRow("two dots in a row") << "192..1.1" << none;
        QTest::newRow("trailing dot") << "192.168.1.1." << none;
        QTest::newRow("octet above 255") << "192.168.1.256" << none;
        QTest::newRow("four digits") << "1921.168.1.1" << none;
        // A plain number conversion such as QString::toInt accepts a leading plus, so the digits
        // have to be checked separately for this row to fail.
        QTest::newRow("plus sign") << "+192.168.1.1" << none;
        QTest::newRow("minus sign") << "192.-1.1.1" << none;
        QTest::newRow("inner space") << "192.168. 1.1" << none;
        // Only spaces and tabs are stripped at the ends. QString::trimmed() would also drop the
        // line break and turn this row into a valid address.
        QTest::newRow("line break not trimmed") << "192.168.1.1\n" << none;
        // U+0661 is a decimal digit in Unicode and QChar::isDigit() accepts it, so the parser has
        // to test for 0 to 9 itself.
        QTest::newRow("non-ASCII digit") << QString::fromUtf8("192.168.1.\u0661") << none;
        QTest::newRow("hex") << "0x1.2.3.4" << none;
        QTest::newRow("empty") << "" << none;
    }
    void octets()
    {
        QFETCH(QString, text);
        QFETCH(Octets, expected);
        QCOMPARE(IPv4Check::octets(text), expected);
    }

    void valuePacksMostSignificantFirst()
    {
        // The first octet lands in the top byte: 192, 168, 1, 10 are C0, A8, 01, 0A in hex. With
        // this order, masks can be applied to the number directly.
        QCOMPARE(IPv4Check::value(QStringLiteral("192.168.1.10")), std::optional<quint32>(0xC0A8010Au));
        QCOMPARE(IPv4Check::value(QStringLiteral("192.168.1")), std::nullopt);
    }

    void isValidMask_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<bool>("valid");
        QTest::newRow("/24") << "255.255.255.0" << true;
        QTest::newRow("/30") << "255.255.255.252" << true;
        QTest::newRow("/1") << "128.0.0.0" << true;
        QTest::newRow("/16 with leading zeros") << "255.255.000.000" << true;
        // A mask must leave at least two host bits. /31 leaves one, so its two addresses would be
        // the network and the broadcast address, with no host between them.
        QTest::newRow("/31") << "255.255.255.254" << false;
        QTest::newRow("/32") << "255.255.255.255" << false;
        // The one bits must form a single run from the top bit down. Here the second octet breaks
        // the run; in the next row the run starts too late.
        QTest::newRow("gap") << "255.0.255.0" << false;
        QTest::newRow("not from the top") << "0.255.255.0" << false;
        QTest::newRow("zero") << "0.0.0.0" << false;
        QTest::newRow("unparsable") << "255.255.255" << false;
    }
    void isValidMask()
    {
        QFETCH(QString, mask);
        QFETCH(bool, valid);
        QCOMPARE(IPv4Check::isValidMask(mask), valid);
    }

    void isNetworkOrBroadcast_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<bool>("expected");
        QTest::newRow("network") << "192.168.1.0"
                                 << "255.255.255.0" << true;
        QTest::newRow("broadcast") << "192.168.1.255"
                                   << "255.255.255.0" << true;
        QTest::newRow("host") << "192.168.1.1"
                              << "255.255.255.0" << false;
        QTest::newRow("broadcast /16") << "10.0.255.255"
                                       << "255.255.0.0" << true;
        QTest::newRow("invalid mask still applied") << "10.0.0.0"
                                                    << "255.0.255.0" << true;
        // Unparsable input gives false, so false alone does not prove that the address is a usable
        // host.
        QTest::newRow("unparsable mask") << "192.168.1.0"
                                         << "255.255.255" << false;
        QTest::newRow("unparsable address") << "192.168.1"
                                            << "255.255.255.0" << false;
    }
    void isNetworkOrBroadcast()
    {
        QFETCH(QString, address);
        QFETCH(QString, mask);
        QFETCH(bool, expected);
        QCOMPARE(IPv4Check::isNetworkOrBroadcast(address, mask), expected);
    }

    void sameSubnet_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<bool>("expected");
        QTest::newRow("/16 same") << "10.0.0.5"
                                  << "10.0.1.5"
                                  << "255.255.0.0" << true;
        QTest::newRow("/24 different") << "10.0.0.5"
                                       << "10.0.1.5"
                                       << "255.255.255.0" << false;
        QTest::newRow("unparsable address") << "10.0.0"
                                            << "10.0.0.5"
                                            << "255.0.0.0" << false;
        QTest::newRow("unparsable mask") << "10.0.0.5"
                                         << "10.0.0.6"
                                         << "" << false;
    }
    void sameSubnet()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, mask);
        QFETCH(bool, expected);
        QCOMPARE(IPv4Check::sameSubnet(a, b, mask), expected);
    }

    void privateRanges_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("scannable");
        QTest::newRow("10/8") << "10.0.0.1" << true;
        // The 172 block covers second octets 16 to 31. The rows with 15 and 32 sit just outside
        // and catch an off-by-one at either end.
        QTest::newRow("below 172.16") << "172.15.0.1" << false;
        QTest::newRow("172.16") << "172.16.0.1" << true;
        QTest::newRow("172.31") << "172.31.255.1" << true;
        QTest::newRow("172.32") << "172.32.0.1" << false;
        QTest::newRow("192.168") << "192.168.1.5" << true;
        QTest::newRow("192.169") << "192.169.1.1" << false;
        QTest::newRow("link-local") << "169.254.1.1" << false;
        QTest::newRow("loopback") << "127.0.0.1" << false;
        QTest::newRow("public") << "8.8.8.8" << false;
        QTest::newRow("three parts") << "10.0.0" << false;
        QTest::newRow("five parts") << "10.0.0.1.2" << false;
        QTest::newRow("not a number") << "10.x.0.1" << false;
        QTest::newRow("octet above 255") << "10.0.0.256" << false;
        QTest::newRow("empty") << "" << false;
    }
    void privateRanges()
    {
        QFETCH(QString, address);
        QFETCH(bool, scannable);
        QCOMPARE(IPv4Check::isPrivateScannable(address), scannable);
    }
};

// The guiless main creates a QCoreApplication, so no display is needed. The moc include has to
// follow the class, because a Q_OBJECT class defined in a .cpp file gets its meta-object code from
// there.
QTEST_GUILESS_MAIN(TestIPv4Check)
#include "tst_ipv4check.moc"
