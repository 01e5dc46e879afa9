#include "platform/AvahiDnsSdBrowser.h"

#include <QTest>

/// Run as every test but those of the system's DNS-SD daemon is: the
/// daemon stays out of its sight, so a search it starts (a page's, a
/// self-check's) cannot find and ask the receivers the DNS-SD tests announce
/// while they count the questions they get.
class TestDnsSdIsolation : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void otherTestsSeeNoDaemon()
    {
        AvahiDnsSdBrowser browser;
        QVERIFY2(!browser.isAvailable(),
                 "a test outside system_dnssd_tests (tests/CMakeLists.txt) reaches the "
                 "system's DNS-SD daemon");
        QVERIFY(!browser.browse(QStringLiteral("_ssc-https._tcp"), QStringLiteral("local."), std::nullopt));
    }
};

QTEST_GUILESS_MAIN(TestDnsSdIsolation)
#include "tst_dnssdisolation.moc"
