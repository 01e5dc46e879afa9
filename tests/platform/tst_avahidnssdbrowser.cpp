#include "platform/AvahiDnsSdBrowser.h"
#include "support/SystemServices.h"

#include <QCoroTask>
#include <QSignalSpy>
#include <QTest>

// The browser against the system's DNS-SD daemon (on loopback beside the
// tests): services announced with avahi-publish are found with their TXT
// records and resolved to the address and port they announce.
class TestAvahiDnsSdBrowser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        if (const std::optional<QString> missing = SystemServices::dnsSdMissing())
            QSKIP(qPrintable(*missing));
    }

    void announcedServiceIsFoundAndResolved()
    {
        const QString type = QStringLiteral("_cvair-test._tcp");
        PublishedService published(SystemServices::uniqueName(QStringLiteral("Rack A")), type, 48443,
                                   {QStringLiteral("rate=48000"), QStringLiteral("model=EM 2")});
        QVERIFY2(published.waitEstablished(), qPrintable(published.error()));

        AvahiDnsSdBrowser browser;
        std::unique_ptr<ServiceBrowse> browse =
            browser.browseWithTxt(type, QStringLiteral("local"), std::nullopt);
        QVERIFY(browse);
        QList<ServiceRecord> records;
        connect(browse.get(), &ServiceBrowse::recordsChanged,
                [&records](const QList<ServiceRecord>& now) { records = now; });
        const auto ours = [&records, &published]() -> std::optional<ServiceRecord> {
            for (const ServiceRecord& r : std::as_const(records)) {
                if (r.endpoint.name == published.name())
                    return r;
            }
            return std::nullopt;
        };
        QTRY_VERIFY(ours() && !ours()->txt.isEmpty());
        const ServiceRecord record = *ours();
        QCOMPARE(record.endpoint.type, type);
        QCOMPARE(record.txt.value(QStringLiteral("rate")), QStringLiteral("48000"));
        QCOMPARE(record.txt.value(QStringLiteral("model")), QStringLiteral("EM 2"));

        const ResolvedService resolved =
            QCoro::waitFor(browser.resolveIPv4(record.endpoint, false, TestRegistry::kTryGuardMs));
        QCOMPARE(resolved.address, QStringLiteral("127.0.0.1"));
        QCOMPARE(resolved.port, quint16(48443));
        const QString host =
            QCoro::waitFor(browser.resolveHostName(record.endpoint, TestRegistry::kTryGuardMs));
        QVERIFY2(host.endsWith(u".local") || host.endsWith(u".local."), qPrintable(host));

        // Withdrawn: the next report leaves it out.
        published.withdraw();
        QTRY_VERIFY(!ours());
    }

    void unknownServiceResolvesToNothing()
    {
        AvahiDnsSdBrowser browser;
        const ServiceEndpoint nobody{SystemServices::uniqueName(QStringLiteral("Nobody")),
                                     QStringLiteral("_cvair-test._tcp"), QStringLiteral("local"), -1};
        const ResolvedService resolved = QCoro::waitFor(browser.resolveIPv4(nobody, false, 300));
        QCOMPARE(resolved, ResolvedService{});
        QVERIFY(QCoro::waitFor(browser.resolveHostName(nobody, 300)).isEmpty());
    }

    // A browser that outlives the application (the shared one is a static)
    // lets go of the daemon as the application goes: freeing its browses
    // and its client arms the poll's timers, which no longer work once the
    // application took its event dispatcher (CTest fails a run on Qt's
    // warning that says so).
    void browserOutlivingTheApplicationLetsGoOfTheDaemonFirst()
    {
        const QString type = QStringLiteral("_cvair-test._tcp");
        PublishedService published(SystemServices::uniqueName(QStringLiteral("Rack B")), type, 48444, {});
        QVERIFY2(published.waitEstablished(), qPrintable(published.error()));
        static AvahiDnsSdBrowser outliving;
        static const std::unique_ptr<ServiceBrowse> browse =
            outliving.browse(type, QStringLiteral("local"), std::nullopt);
        QVERIFY(browse);
    }
};

QTEST_GUILESS_MAIN(TestAvahiDnsSdBrowser)
#include "tst_avahidnssdbrowser.moc"
