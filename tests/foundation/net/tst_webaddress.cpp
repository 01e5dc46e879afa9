#include "foundation/net/WebAddress.h"

#include <QTest>
#include <QUrl>

class TestWebAddress : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void onlySafeAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https") << "https://vendor.example/x" << true;
        QTest::newRow("https without a host") << "https:///x" << false;
        QTest::newRow("http elsewhere") << "http://vendor.example/x" << false;
        QTest::newRow("http loopback") << "http://127.0.0.1:8080/x" << true;
        QTest::newRow("http IPv6 loopback") << "http://[::1]:8080/x" << true;
        QTest::newRow("http private address") << "http://192.168.1.10/x" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("relative") << "/x" << false;
    }
    void onlySafeAddresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, allowed);
        QCOMPARE(WebAddress::allowed(QUrl(address)), allowed);
    }
};

QTEST_MAIN(TestWebAddress)
#include "tst_webaddress.moc"
