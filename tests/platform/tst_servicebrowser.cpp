#include "platform/ServiceBrowser.h"

#include <QTest>

class TestServiceBrowser : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The daemon's texts of one resolution: what the searches then connect to.
    void resolution_data()
    {
        QTest::addColumn<QByteArray>("address"); // a null array: the daemon gave no IPv4 address
        QTest::addColumn<QByteArray>("host");    // a null array: no host name
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("readAddress");
        QTest::addColumn<int>("readPort");
        QTest::addColumn<QString>("readHost");
        QTest::newRow("address, port and host")
            << QByteArray("192.168.1.20") << QByteArray("EWDX-Rack-A.local.") << 443 << "192.168.1.20" << 443
            << "EWDX-Rack-A.local.";
        QTest::newRow("zone dropped")
            << QByteArray("169.254.3.4%eth0") << QByteArray() << 45 << "169.254.3.4" << 45 << "";
        QTest::newRow("no address: the port goes too")
            << QByteArray() << QByteArray("em6000.local") << 53212 << "" << 0 << "em6000.local";
        QTest::newRow("host name in UTF-8") << QByteArray("10.0.0.5") << QByteArray("k\xc3\xb5rv.local") << 1
                                            << "10.0.0.5" << 1 << QStringLiteral("kõrv.local");
    }
    void resolution()
    {
        QFETCH(QByteArray, address);
        QFETCH(QByteArray, host);
        QFETCH(int, port);
        const ServiceResolution read =
            ServiceBrowser::readResolution(address.isNull() ? nullptr : address.constData(),
                                           host.isNull() ? nullptr : host.constData(), quint16(port));
        QTEST(read.service.address, "readAddress");
        QTEST(int(read.service.port), "readPort");
        QTEST(read.hostTarget, "readHost");
    }

    void endpointFromTheBrowse()
    {
        const ServiceEndpoint endpoint =
            ServiceBrowser::readEndpoint("EM 2 (K\xc3\xb5rvalruum)", "_ssc._udp", nullptr, 4);
        QCOMPARE(endpoint, (ServiceEndpoint{QStringLiteral("EM 2 (Kõrvalruum)"), QStringLiteral("_ssc._udp"),
                                            QString(), 4}));
    }

    // A TXT record's strings as they come off the wire.
    void txt_data()
    {
        QTest::addColumn<QList<QByteArray>>("strings");
        QTest::addColumn<ServiceTxt>("txt");
        QTest::newRow("key and value") << QList<QByteArray>{"rate=48000", "model=AVIO"}
                                       << ServiceTxt{{"rate", "48000"}, {"model", "AVIO"}};
        QTest::newRow("split at the first =") << QList<QByteArray>{"a=b=c"} << ServiceTxt{{"a", "b=c"}};
        QTest::newRow("a key alone, an empty value")
            << QList<QByteArray>{"flag", "empty="} << ServiceTxt{{"flag", ""}, {"empty", ""}};
        QTest::newRow("no key: skipped") << QList<QByteArray>{"=x", ""} << ServiceTxt{};
        QTest::newRow("the first of a key wins, case ignored")
            << QList<QByteArray>{"id=1", "ID=2", "id=3"} << ServiceTxt{{"id", "1"}};
        QTest::newRow("UTF-8, invalid bytes replaced")
            << QList<QByteArray>{"mf=K\xc3\xb5rv", "x=\xff"}
            << ServiceTxt{{"mf", QStringLiteral("Kõrv")}, {"x", QStringLiteral("\ufffd")}};
    }
    void txt()
    {
        QFETCH(QList<QByteArray>, strings);
        QTEST(ServiceBrowser::readTxt(strings), "txt");
    }
};

QTEST_GUILESS_MAIN(TestServiceBrowser)
#include "tst_servicebrowser.moc"
