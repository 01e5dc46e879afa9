#include "foundation/net/TypedAddress.h"

#include <QTest>

class TestTypedAddress : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void read_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port"); // -1: none named

        QTest::newRow("address") << "10.0.0.7" << true << "10.0.0.7" << -1;
        QTest::newRow("address and port") << "10.0.0.7:40045" << true << "10.0.0.7" << 40045;
        QTest::newRow("name and port") << "em-left.local:45" << true << "em-left.local" << 45;
        QTest::newRow("highest port") << "h:65535" << true << "h" << 65535;
        QTest::newRow("leading zeros") << "h:0045" << true << "h" << 45;
        QTest::newRow("empty") << "" << true << "" << -1;

        // Truncated or stray colons: the text is a host on its own.
        QTest::newRow("no port after the colon") << "host:" << true << "host:" << -1;
        QTest::newRow("no host before the colon") << ":45" << true << ":45" << -1;
        QTest::newRow("only a colon") << ":" << true << ":" << -1;
        QTest::newRow("port beyond 16 bits") << "host:65536" << true << "host:65536" << -1;
        QTest::newRow("port beyond 32 bits") << "host:99999999999" << true << "host:99999999999" << -1;
        QTest::newRow("letters after the port") << "host:45x" << true << "host:45x" << -1;
        QTest::newRow("sign before the port") << "host:+45" << true << "host:+45" << -1;
        QTest::newRow("space in the port") << "host: 45" << true << "host: 45" << -1;
        QTest::newRow("wide digits") << "host:\u0664\u0665" << true << "host:\u0664\u0665" << -1;
        QTest::newRow("two ports") << "host:45:46" << true << "host:45:46" << -1;

        // Port 0 names no peer.
        QTest::newRow("port 0") << "host:0" << false << "" << 0;
        QTest::newRow("port 0 written long") << "10.0.0.7:000" << false << "" << 0;

        // The colons of an IPv6 literal are no port separator.
        QTest::newRow("IPv6 loopback") << "::1" << true << "::1" << -1;
        QTest::newRow("IPv6 of two groups") << "fe80::1" << true << "fe80::1" << -1;
        QTest::newRow("IPv6 with a zone") << "fe80::1%eth0" << true << "fe80::1%eth0" << -1;
        QTest::newRow("IPv6 in full") << "2001:db8:0:0:0:0:0:45" << true << "2001:db8:0:0:0:0:0:45" << -1;
        QTest::newRow("IPv4-mapped IPv6") << "::ffff:10.0.0.7" << true << "::ffff:10.0.0.7" << -1;
    }
    void read()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(QString, host);
        QFETCH(int, port);
        const std::optional<TypedAddress> address = TypedAddress::read(text);
        QCOMPARE(address.has_value(), accepted);
        if (!accepted)
            return;
        QCOMPARE(address->host, host);
        QCOMPARE(address->port, port < 0 ? std::nullopt : std::optional<quint16>(quint16(port)));
    }
};

QTEST_GUILESS_MAIN(TestTypedAddress)
#include "tst_typedaddress.moc"
