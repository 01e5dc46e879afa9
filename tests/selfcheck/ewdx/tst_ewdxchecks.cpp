/*
 * Starts the two EWDX self-checks, discovery and connection, the way the application does and
 * compares the text report each one leaves in the profile folder. restoreWith() sets the
 * environment, registers the application's checks and swaps the quit for a flag, then runs the
 * start-up restore. The checks' own waits run on the kit's manual clock, so a test advances that
 * clock to the wait time and then reads report(). Talk with the fake receiver needs real time, so
 * those tests poll with QTRY until the data has arrived before they move the clock.
 */
#include "app/compose/views/AppComposition.h"
#include "app/compose/views/AppSelfChecks.h"
#include "fakes/FakeEWDXReceiver.h"
#include "fakes/FakeNetworkInterfaceSource.h"
#include "foundation/security/Keychain.h"
#include "links/sennheiser/ewdx/EWDXCheckReports.h"
#include "links/sennheiser/ewdx/EWDXManager.h"
#include "platform/UserDefaults.h"
#include "selfcheck/SelfCheckTable.h"
#include "selfcheck/ewdx/EWDXChecks.h"
#include "support/EWDXTestKit.h"
#include "zadezavu/stations/StationManager.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

using CheckEnvironment = QHash<QString, QString>;

class TestEWDXChecks : public QObject
{
    Q_OBJECT

    std::optional<EWDXTestKit> m_kit;
    // Held in an optional, like the kit, because QtTest runs all test functions on one object:
    // init() builds a new fake and cleanup() ends it around each function.
    std::optional<ScopedFakeInterfaces> m_interfaces;
    // A member and not a local of restoreWith(), since a check may quit long after that helper has
    // returned, when the test advances the clock.
    bool m_quit = false;

    // The same path is the value of the check's switch variable: setting the switch turns the
    // check on and also names its report file.
    [[nodiscard]] QString reportPath() { return m_kit->profile().path() + QStringLiteral("/ewdx.txt"); }

    /// The start-up restore with that environment, through the application's self-check table
    /// with a quit the test sees.
    void restoreWith(CheckEnvironment environment)
    {
        // Set before the checks are registered and the stations restored, so both steps already
        // run with the switches in place.
        m_kit->profile().setEnvironment(std::move(environment));
        SelfCheckTable checks;
        AppSelfChecks::registerAll(checks);
        // Raising a flag in place of a real quit lets the test function go on and tells it when
        // the check has finished.
        checks.setQuit([this] { m_quit = true; });
        StationManager manager;
        AppComposition::wireStations(manager, checks);
        QCoro::waitFor(manager.restore());
        // A start with a check switched on lists no station. A failing QVERIFY leaves only this
        // helper: the calling test is marked failed but runs on.
        QVERIFY(manager.stations().isEmpty());
    }

    // A report that is missing or cannot be opened reads as an empty text, so the comparison in
    // the test fails instead of the read.
    [[nodiscard]] QString report()
    {
        QFile file(reportPath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private Q_SLOTS:
    void init()
    {
        m_kit.emplace();
        // Both checks run whatever the family's switch says.
        EWDXTestKit::setAccess(SystemAccess::offline, false);
        // Without this the discovery result would depend on the network interfaces of the machine
        // running the test.
        m_interfaces.emplace();
        m_quit = false;
    }
    void cleanup()
    {
        m_kit.reset();
        m_interfaces.reset();
    }

    // ---- discovery -----------------------------------------------------------------------------

    void discoveryWithoutReceivers()
    {
        (*m_interfaces)
            ->setInterfaces({FakeNetworkInterfaceSource::wifi(QStringLiteral("wlan0"), "192.168.1.11"),
                             FakeNetworkInterfaceSource::wired(QStringLiteral("en0"), "192.168.1.10")});
        restoreWith({{EWDXDiscoveryCheck::kSwitch, reportPath()}});
        // Two interfaces are given and two browses run, before the clock has moved at all.
        QCOMPARE(m_kit->browser.runningBrowses(), 2);
        // Stopping one millisecond short and then adding it pins the wait to exactly kWaitMs: no
        // quit before it, a quit on it.
        m_kit->clock().advance(EWDXDiscoveryCheck::kWaitMs - 1);
        QVERIFY(!m_quit);
        m_kit->clock().advance(1);
        QVERIFY(m_quit);
        QCOMPARE(report(), QStringLiteral("found=0\n\nconflicts=192.168.1.0/24 en0,wlan0"));
    }

    void discoveryReportLines_data()
    {
        QTest::addColumn<QString>("hostName");
        QTest::addColumn<QString>("line");
        QTest::newRow("with host name") << "ewdx-a.local"
                                        << "Rack A | EWDX4CHDS | EW-DX EM 4 Dante | SN 77 | ip 10.0.0.5 | "
                                           "host ewdx-a.local | Cable (en0) | "
                                           "legacy=true | add=ewdx-a.local";
        // An empty host name leaves its column in place, with two spaces after "host", and add=
        // falls back from the host name to the IP address.
        QTest::newRow("found by address only")
            << ""
            << "Rack A | EWDX4CHDS | EW-DX EM 4 Dante | SN 77 | ip 10.0.0.5 | host  | Cable (en0) | "
               "legacy=true | add=10.0.0.5";
    }
    void discoveryReportLines()
    {
        QFETCH(QString, hostName);
        QFETCH(QString, line);
        const EWDXFound found{"_ssc._udp/Rack A", "Rack A", "EWDX4CHDS", "77",
                              "10.0.0.5",         hostName, true,        "Cable (en0)"};
        const QList<SubnetConflict> conflicts{{0xC0A80100u, 0xFFFFFF00u, {"en0", "wlan0"}},
                                              {0x0A000000u, 0xFF000000u, {"en1", "en2"}}};
        QCOMPARE(EWDXCheckReports::search({found}, conflicts),
                 QStringLiteral("found=1\n") + line +
                     QStringLiteral("\nconflicts=192.168.1.0/24 en0,wlan0; 10.0.0.0/8 en1,en2"));
    }

    // ---- connection ----------------------------------------------------------------------------

    void connectionReport()
    {
        FakeEWDXReceiver rx;
        restoreWith({{EWDXConnectionCheck::kSwitch, reportPath()},
                     {EWDXConnectionCheck::kHostVariable, rx.host()},
                     {EWDXConnectionCheck::kPasswordVariable, QStringLiteral("pw-Check-1")}});
        EWDXManager& m = EWDXTestKit::manager();
        // The three conditions are polled together because the connection, the two channels and
        // the meter stream come up over real network exchanges.
        QTRY_VERIFY(m.isConnected(rx.host()) && m.channels().size() == 2 && m.hasMeterStream(rx.host()));
        // The events below must go to an open stream with its subscriptions made, otherwise nobody
        // is there to take them.
        QTRY_VERIFY(rx.subscribedPaths().size() >= 17 && rx.openStreamCount() >= 1);
        rx.sendEvent(QStringLiteral("/api/transmitters/1"), R"({"type":"SKM","name":"Vox"})");
        rx.sendEvent(QStringLiteral("/api/transmitters/1/battery"), R"({"gauge":80})");
        rx.sendEvent(QStringLiteral("/api/device/site"), R"({"deviceName":"Stage Left"})");
        // Both pushed values have to be in the manager before the clock moves, because the report
        // shows what is held when the wait ends.
        QTRY_COMPARE(m.channel(rx.host() + QStringLiteral("/1"))->batteryGauge, 80);
        QTRY_COMPARE(m.device(rx.host())->name, QStringLiteral("Stage Left"));
        m_kit->clock().advance(EWDXConnectionCheck::kWaitMs);
        QTRY_VERIFY(m_quit);

        const QStringList lines = report().split(u'\n');
        // This heading parts the time-stamped log above it from the state below it, so the number
        // of log lines may vary between runs.
        const qsizetype device = lines.indexOf(QStringLiteral("=== Seade"));
        // Greater than zero, not merely found: at least one log line must stand before the heading
        // for lines.first() to be one.
        QVERIFY(device > 0);
        const QRegularExpression logLine(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d .+"));
        for (qsizetype i = 0; i < device; ++i)
            QVERIFY2(logLine.match(lines.at(i)).hasMatch(), qPrintable(lines.at(i)));
        QVERIFY(lines.first().endsWith(QStringLiteral(" Ühendan (HTTPS 443), parool olemas")));
        // From the heading on there are exactly five lines: the heading, the device, the channel
        // heading and two channels. With 6 log lines, device is 6 and the size 11.
        QCOMPARE(lines.size(), device + 5);
        QCOMPARE(lines.at(device + 1),
                 rx.host() + QStringLiteral(" online=true product=EWDX2CHS fw= name=Stage Left "
                                            "band= err=- legacyMode=Optional(false)"));
        QCOMPARE(lines.at(device + 2), QStringLiteral("=== Kanalid"));
        QCOMPARE(lines.at(device + 3),
                 rx.host() + QStringLiteral("/0 name= f=- gain=- rssi=- lqi=- af=- div=- tx= "
                                            "bat=- sync=0 mismatch=[]"));
        // The channel name and the sync value are left open; the SKM type and the 80 % battery are
        // the ones sent as events above.
        QVERIFY2(lines.at(device + 4).startsWith(rx.host() + QStringLiteral("/1 name=")) &&
                     lines.at(device + 4).contains(QLatin1String(" tx=SKM bat=80 sync=")),
                 qPrintable(lines.at(device + 4)));
        // The checked receiver is not kept.
        QVERIFY(UserDefaults::standard().array(EWDXManager::kHostsKey).value_or(QVariantList()).isEmpty());
    }

    void connectionWithoutPasswordLeavesTheKeychainAlone()
    {
        FakeEWDXReceiver rx;
        // Stored under the very account of this receiver, so a check that looked into the keychain
        // would find it and send it.
        QVERIFY(Keychain::save(QStringLiteral("stored-1"), EWDXManager::kAccountPrefix + rx.host()));
        restoreWith(
            {{EWDXConnectionCheck::kSwitch, reportPath()}, {EWDXConnectionCheck::kHostVariable, rx.host()}});
        // Waiting for a first request keeps the loop below from passing over an empty list.
        QTRY_VERIFY(!rx.requests("GET", QStringLiteral("/api/device/identity")).isEmpty());
        // Each request carries the user "api" with nothing after the colon, so the stored password
        // was not used although it was there.
        for (const FakeStation::Request& r : rx.requests())
            QCOMPARE(r.header("authorization"), "Basic " + QByteArray("api:").toBase64());
        m_kit->clock().advance(EWDXConnectionCheck::kWaitMs);
        QTRY_VERIFY(m_quit);
        const QString text = report();
        QVERIFY2(text.split(u'\n').first().endsWith(QStringLiteral(" Ühendan (HTTPS 443), parool puudub")),
                 qPrintable(text));
    }

    void connectionWithoutHostSaysSo()
    {
        restoreWith(
            {{EWDXConnectionCheck::kSwitch, reportPath()}, {EWDXConnectionCheck::kHostVariable, "  "}});
        // A host of blanks counts as none. The quit comes during the restore itself, with no clock
        // advance, because there is nothing to wait for.
        QVERIFY(m_quit);
        QCOMPARE(report(), QStringLiteral("EWDX_HOST is not set – no receiver was given."));
        QVERIFY(EWDXTestKit::manager().devices().isEmpty());
        QVERIFY(!EWDXTestKit::manager().selfCheck().testPassword());
    }
};

QTEST_MAIN(TestEWDXChecks)
#include "tst_ewdxchecks.moc"
