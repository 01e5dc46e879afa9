#include "foundation/data/PropertyList.h"
#include "foundation/net/FamilyServiceBrowse.h"
#include "foundation/settings/SettingsTransfer.h"
#include "platform/AvahiDnsSdBrowser.h"
#include "platform/LateLibrary.h"
#include "platform/UserDefaults.h"

#include <QCoroTask>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

// The libraries opened at their first use, when they are not installed: each
// user says why once, in the log, and ends every call empty instead of
// failing the program.
class TestLateLibrary : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { LateLibrary::pretendMissing({"libplist-2.0.so.3", "libavahi-client.so.3"}); }

    void failureNamesWhatIsMissing()
    {
        LateLibrary present("libc.so.6");
        int (*absolute)(int) = nullptr;
        present.bind(absolute, "abs");
        QVERIFY(present.failure().isEmpty());
        QCOMPARE(absolute(-3), 3);
        void (*none)() = nullptr;
        present.bind(none, "cvair_no_such_function");
        QVERIFY(!none);
        QCOMPARE(present.failure(), QStringLiteral("libc.so.6 has no cvair_no_such_function"));

        LateLibrary absent("libcvair-no-such-library.so.1");
        absent.bind(absolute, "abs");
        QVERIFY(!absolute);
        QVERIFY2(absent.failure().startsWith(u"libcvair-no-such-library.so.1: "),
                 qPrintable(absent.failure()));
    }

    void propertyListsWithoutTheirLibrary()
    {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                               "cannot be read or written.*libplist-2\\.0\\.so\\.3")));
        QCOMPARE(PropertyList::binary({{"ok", 1}}), std::nullopt);
        const QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                               "<key>on</key><true/></dict></plist>";
        QCOMPARE(PropertyList::parse(xml), std::nullopt);
        const std::optional<QString> reason = PropertyList::unavailable();
        QVERIFY(reason && reason->contains(u"libplist-2.0.so.3"));

        // A settings file is refused for what is missing, not as a bad file.
        const QTemporaryDir profile;
        UserDefaults::setRoot(profile.path());
        UserDefaults::standard().set(QStringLiteral("set.uiScale"), 1.25);
        const auto exported = SettingsTransfer::exportSettings(false, QString(), profile.path());
        QVERIFY(!exported);
        QVERIFY2(exported.error().contains(u"libplist-2.0.so.3"), qPrintable(exported.error()));
        const QByteArray file =
            R"({"format": "TellarionSettings", "version": 1, "settings": "YnBsaXN0MDA="})";
        const auto plan = SettingsTransfer::prepareImport(file, QString());
        QVERIFY(!plan);
        QCOMPARE(plan.error(), SettingsTransfer::TransferError::readerMissing);
        QVERIFY(UserDefaults::standard().flush());
        UserDefaults::setRoot(QString());
    }

    void browsingWithoutTheDaemonsLibrary()
    {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                               "DNS-SD browsing unavailable.*libavahi-client\\.so\\.3")));
        AvahiDnsSdBrowser browser;
        QVERIFY(!browser.isAvailable());
        // Said for what it is, not as a daemon that is not running.
        const std::optional<QString> library = browser.missingLibrary();
        QVERIFY(library && library->contains(u"libavahi-client.so.3"));
        QObject context;
        QString failure;
        FamilyServiceBrowse::Handlers handlers;
        handlers.browsing = [](bool) {};
        handlers.failed = [&failure](const QString& message) { failure = message; };
        QVERIFY(!FamilyServiceBrowse::start(&context, browser, QStringLiteral("_ssc._udp"), handlers));
        QVERIFY2(failure.contains(u"the DNS-SD library is missing: libavahi-client.so.3"),
                 qPrintable(failure));
        QVERIFY(!browser.browse(QStringLiteral("_ssc._udp"), QStringLiteral("local"), std::nullopt));
        QVERIFY(!browser.browseWithTxt(QStringLiteral("_ssc._udp"), QStringLiteral("local"), 2));
        const ServiceEndpoint endpoint{QStringLiteral("Rack A"), QStringLiteral("_ssc._udp"),
                                       QStringLiteral("local"), -1};
        QCOMPARE(QCoro::waitFor(browser.resolveIPv4(endpoint, true, 1000)).address, QString());
        QCOMPARE(QCoro::waitFor(browser.resolveHostName(endpoint, 1000)), QString());
    }
};

QTEST_GUILESS_MAIN(TestLateLibrary)
#include "tst_latelibrary.moc"
