/*
 * Exercises StationDiscovery, which merges DNS-SD announcements and an address scan into one list
 * of stations. Most discovery runs get their announcements from a FakeServiceBrowser and their
 * probe answers from a ScriptedProber or a loopback FakeStation. Under a ScopedManualClock a probe
 * delay or run length passes only when the test advances the clock, so results can be checked at
 * exact milliseconds. Runs against a FakeStation use real time and poll with QTRY_COMPARE. Prober,
 * port and target source are set before begin(), because begin() starts probing at once.
 */
#include "fakes/FakeServiceBrowser.h"
#include "fakes/FakeStation.h"
#include "foundation/security/Keychain.h"
#include "foundation/security/PasswordVault.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/AvahiDnsSdBrowser.h"
#include "platform/Clock.h"
#include "platform/MemorySecretStore.h"
#include "platform/UserDefaults.h"
#include "support/LoopbackQuiet.h"
#include "support/ManualClock.h"
#include "support/SystemServices.h"
#include "support/TestProfile.h"
#include "zadezavu/stations/StationDiscovery.h"

#include <QCoroTask>
#include <QSignalSpy>
#include <QTest>

namespace {

// Fills the struct by position, so the order must follow its fields. The "scan" source is only a
// placeholder when the value goes through ScriptedProber, which overwrites it.
DiscoveredStation station(const QString& ip, const QString& name = {}, const QString& serial = {})
{
    return DiscoveredStation{ip, ip, name, serial, QStringLiteral("ZX"), QStringLiteral("scan"), {}, {}};
}

// Keeps order and duplicates, so comparing its result also checks sorting and that no address is
// listed twice.
QStringList ips(const QList<DiscoveredStation>& list)
{
    QStringList out;
    for (const DiscoveredStation& s : list)
        out.append(s.ip);
    return out;
}

/// A probe whose answers come after a set time on the manual clock.
struct ScriptedProber
{
    QHash<QString, DiscoveredStation> stations; ///< who answers
    QHash<QString, qint64> delayMs;             ///< per address, default 100
    // Holds one entry per probe begun, in starting order; an address probed twice appears twice.
    QStringList started;
    int inFlight = 0;
    int maxInFlight = 0;

    // The lambda is a coroutine and its captures live in the closure, not in the coroutine frame,
    // so the stored Prober and this struct must both outlive a suspended probe. The parameters are
    // taken by value and so survive the wait.
    StationDiscovery::Prober fn()
    {
        return [this](QString ip, QString source, bool) -> QCoro::Task<std::optional<DiscoveredStation>> {
            // QCoro tasks start eagerly, so everything up to the sleep happens during the call
            // itself. Tests can therefore read started and inFlight straight after begin().
            started.append(ip);
            maxInFlight = std::max(maxInFlight, ++inFlight);
            co_await Clock::shared().sleep(delayMs.value(ip, 100));
            --inFlight;
            // An address with no scripted station still takes its full delay before answering with
            // nothing, so it holds a probe slot like a silent host.
            if (!stations.contains(ip))
                co_return std::nullopt;
            DiscoveredStation s = stations.value(ip);
            // The source passed in by the caller tells whether the scan or the mDNS side asked,
            // which the merging tests rely on.
            s.source = source;
            co_return s;
        };
    }
};

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the matching _data slot. In
// the tests, the browser and prober are declared before the discovery that uses them, so they are
// destroyed after it.
class TestStationDiscovery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void normalizeHost_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("key");
        QTest::newRow("scheme, port, path, blanks") << "  HTTPS://192.168.1.5:443/api/device \n"
                                                    << "192.168.1.5";
        QTest::newRow("http") << "http://Station.local/"
                              << "station.local";
        // Inside brackets the colons belong to the address; only what follows the closing bracket
        // is a port. The key is lower case, so differently typed hosts compare equal.
        QTest::newRow("bracketed v6 with port") << "[FE80::1]:443"
                                                << "fe80::1";
        QTest::newRow("port") << "192.168.1.5:8080"
                              << "192.168.1.5";
        // Several colons without brackets mean a v6 address with no port. Cutting at the last
        // colon would leave "fe80:".
        QTest::newRow("bare v6") << "fe80::1"
                                 << "fe80::1";
        // Without the closing bracket there is no telling address from port, so the text comes
        // back unchanged.
        QTest::newRow("unclosed bracket") << "[fe80::1"
                                          << "[fe80::1";
        QTest::newRow("trailing slash") << "https://192.168.1.5/"
                                        << "192.168.1.5";
        QTest::newRow("plain") << "192.168.1.5"
                               << "192.168.1.5";
        QTest::newRow("blank") << "   "
                               << "";
        QTest::newRow("scheme only") << "https://"
                                     << "";
    }
    void normalizeHost()
    {
        QFETCH(QString, host);
        QTEST(StationDiscovery::normalizeHost(host), "key");
    }

    void scanTargets_data()
    {
        QTest::addColumn<QStringList>("sources");
        QTest::addColumn<QStringList>("own");
        QTest::addColumn<QStringList>("prefixes");
        QTest::addColumn<int>("count");
        // A /24 gives hosts .1 to .254, which is 254 addresses; leaving out the machine's own .7
        // makes 253.
        QTest::newRow("one subnet, own left out")
            << QStringList{"192.168.1.7"} << QStringList{"192.168.1.7"} << QStringList{"192.168.1"} << 253;
        // Both adapters share the prefix 10.0.0, so the subnet is scanned once and not twice.
        QTest::newRow("two adapters in one /24")
            << QStringList{"10.0.0.2", "10.0.0.3"} << QStringList{} << QStringList{"10.0.0"} << 254;
        QTest::newRow("public and link-local skipped") << QStringList{"8.8.8.8", "169.254.3.4", "172.16.5.5"}
                                                       << QStringList{} << QStringList{"172.16.5"} << 254;
        // Subnets are capped at four in source order: 4 * 254 = 1016 targets, and 10.0.5 is
        // dropped.
        QTest::newRow("first four of five")
            << QStringList{"10.0.1.1", "10.0.2.1", "10.0.3.1", "10.0.4.1", "10.0.5.1"} << QStringList{}
            << QStringList{"10.0.1", "10.0.2", "10.0.3", "10.0.4"} << 4 * 254;
        QTest::newRow("nothing private") << QStringList{"127.0.0.1"} << QStringList{} << QStringList{} << 0;
    }
    void scanTargets()
    {
        QFETCH(QStringList, sources);
        QFETCH(QStringList, own);
        QFETCH(QStringList, prefixes);
        QList<ScanSource> list;
        for (const QString& s : sources)
            list.append({s, QStringLiteral("en0")});
        const QStringList targets = StationDiscovery::scanTargets(list, own);
        QTEST(int(targets.size()), "count");
        // Collects the distinct prefixes in order of first appearance, so the comparison below
        // also checks the order in which subnets are scanned.
        QStringList seen;
        for (const QString& t : targets) {
            const QString prefix = t.section('.', 0, 2);
            if (!seen.contains(prefix))
                seen.append(prefix);
            QVERIFY(!own.contains(t));
        }
        QCOMPARE(seen, prefixes);
        if (!targets.isEmpty()) {
            QVERIFY(targets.first().endsWith(own.contains(prefixes.first() + ".1") ? ".2" : ".1"));
            QVERIFY(targets.last().endsWith(".254"));
        }
    }

    /// A station the scan finds on the loopback test station, announced
    /// afterwards over DNS-SD, is listed once and counts as found by mDNS.
    void scanThenMdnsGivesOneEntry()
    {
        TestProfile profile;
        FakeStation fake;
        QVERIFY(fake.listen());
        fake.setRoute("GET", "/api/ssc/version",
                      FakeStation::Response::json(200, R"({"schema":"2","version":"2.0"})"));
        fake.setRoute("GET", "/api/device/identity", FakeStation::Response::json(200, R"({"serial":"Z1"})"));

        FakeServiceBrowser browser;
        StationDiscovery discovery(&browser);
        // The fake station listens on a port of its own, so the probes must be pointed there.
        discovery.setProbePort(fake.port());
        discovery.setTargetSource([] { return QStringList{"127.0.0.1", "127.0.0.2", "127.0.0.3"}; });
        discovery.begin(8000);
        QCOMPARE(browser.browsedTypes(), StationDiscovery::serviceTypes());
        QTRY_COMPARE(discovery.results().size(), 1);
        QCOMPARE(discovery.results().first().source, QStringLiteral("scan"));
        QCOMPARE(discovery.results().first().name, QString());

        // Taken after the scan hit, so a rise in this count would mean that the announcements
        // caused another probe.
        const int requestsBefore = int(fake.requests().size());
        browser.announce("_https._tcp", "Stage left", "127.0.0.1");
        // The same instance under a second service type must fold into the existing entry too.
        browser.announce("_sennheiser._tcp", "Stage left", "127.0.0.1");
        QTRY_COMPARE(discovery.results().first().source, QStringLiteral("mDNS"));
        // The following checks are about things that must not happen, so pending loopback traffic
        // gets time to show up first.
        QVERIFY(LoopbackQuiet::settle());
        QCOMPARE(discovery.results().size(), 1);
        const DiscoveredStation found = discovery.results().first();
        QCOMPARE(found.ip, QStringLiteral("127.0.0.1"));
        QCOMPARE(found.serial, QStringLiteral("Z1"));
        QCOMPARE(found.name, QStringLiteral("Stage left")); // no site name: the instance name
        QCOMPARE(found.firmware, QStringLiteral("2.0"));
        QCOMPARE(int(fake.requests().size()), requestsBefore); // known address: not probed again
        discovery.stop();
        QVERIFY(!discovery.running());
        QCOMPARE(browser.runningBrowses(), 0);
        QCOMPARE(discovery.results().size(), 1); // stopping keeps the results
    }

    /// A station announced on the system's DNS-SD daemon is found by the
    /// application's browser, resolved and probed at the address it gave;
    /// naming itself nowhere else, it is shown under its service's name
    /// cleaned as a peer's text.
    void systemDaemonFindsStation_data()
    {
        QTest::addColumn<QString>("announced");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << QStringLiteral("Stage right") << QStringLiteral("Stage right");
        // U+202E and U+202C turn the display of the enclosed letters around, U+200F is a direction
        // mark and U+2060 an invisible joiner. All four are dropped while the letters keep their
        // stored order, leaving "Stage thgir 1 2".
        QTest::newRow("turned around, with a mark and a hidden space")
            << QStringLiteral("Stage \u202ethgir\u202c \u200f1\u2060 2") << QStringLiteral("Stage thgir 1 2");
    }
    void systemDaemonFindsStation()
    {
        QFETCH(QString, announced);
        QFETCH(QString, shown);
        if (const std::optional<QString> missing = SystemServices::dnsSdMissing())
            QSKIP(qPrintable(*missing));
        TestProfile profile;
        FakeStation fake;
        QVERIFY(fake.listen());
        fake.setRoute("GET", "/api/ssc/version",
                      FakeStation::Response::json(200, R"({"schema":"2","version":"2.0"})"));
        fake.setRoute("GET", "/api/device/identity", FakeStation::Response::json(200, R"({"serial":"Z7"})"));
        PublishedService published(SystemServices::uniqueName(announced), QStringLiteral("_https._tcp"),
                                   fake.port());
        QVERIFY2(published.waitEstablished(), qPrintable(published.error()));

        AvahiDnsSdBrowser system;
        StationDiscovery discovery(&system);
        discovery.setProbePort(fake.port());
        // With no scan targets, an entry can only come from the daemon's announcement.
        discovery.setTargetSource([] { return QStringList(); });
        // The run is far longer than the default QTRY_COMPARE timeout of 5 s, so it cannot end
        // while the test is still polling.
        discovery.begin(20000);
        QTRY_COMPARE(discovery.results().size(), 1);
        const DiscoveredStation found = discovery.results().first();
        QCOMPARE(found.ip, QStringLiteral("127.0.0.1"));
        QCOMPARE(found.source, QStringLiteral("mDNS"));
        // The published name is the announced text plus a unique suffix. Skipping announced.size()
        // characters leaves that suffix, which is expected unchanged after the cleaned text: 19
        // characters are skipped in the second row, though only 15 are shown.
        QCOMPARE(found.name, shown + published.name().mid(announced.size()));
        QCOMPARE(found.serial, QStringLiteral("Z7"));
        discovery.stop();
    }

    void mdnsFirstKeepsSiteName()
    {
        TestProfile profile;
        ScopedManualClock time;
        FakeServiceBrowser browser;
        ScriptedProber prober;
        prober.stations.insert("10.0.0.5", station("10.0.0.5", "Rack A", "S1"));
        prober.delayMs.insert("10.0.0.5", 10);
        StationDiscovery discovery(&browser);
        discovery.setProber(prober.fn());
        discovery.setTargetSource([] { return QStringList{"10.0.0.5"}; });
        browser.announce("_ssc._tcp", "Zadezavu 5", "10.0.0.5");
        browser.announce("_https._tcp", "Zadezavu 5", "10.0.0.5");
        discovery.begin(8000);
        QCoreApplication::processEvents(); // first browse results
        // The scan's probe and the mDNS probe both began at 0 ms and take 10 ms, so both answer
        // here. The entry must count as mDNS and carry the station's own name, "Rack A", rather
        // than the instance name.
        time.clock.advance(10);
        QCOMPARE(discovery.results().size(), 1);
        QCOMPARE(discovery.results().first().source, QStringLiteral("mDNS"));
        QCOMPARE(discovery.results().first().name, QStringLiteral("Rack A"));
        time.clock.advance(200);
        QCOMPARE(discovery.results().size(), 1);
        QCOMPARE(discovery.results().first().source, QStringLiteral("mDNS")); // a later scan hit keeps it
        // Two services, one scan: the mDNS side probed the address once.
        QCOMPARE(prober.started.count("10.0.0.5"), 2);
    }

    void resultsStayInAddressOrderAndStoppedRunIsDropped()
    {
        TestProfile profile;
        ScopedManualClock time;
        FakeServiceBrowser browser;
        ScriptedProber prober;
        for (const char* ip : {"192.168.1.100", "192.168.1.20", "10.0.0.5", "192.168.1.2"})
            prober.stations.insert(ip, station(ip));
        // The answers arrive in neither address order nor text order, so a list kept by arrival
        // would fail the checks.
        prober.delayMs = {{"192.168.1.100", 10}, {"192.168.1.20", 20}, {"10.0.0.5", 30}, {"192.168.1.2", 50}};
        StationDiscovery discovery(&browser);
        discovery.setProber(prober.fn());
        discovery.setTargetSource([] {
            return QStringList{"192.168.1.100", "192.168.1.20", "10.0.0.5", "192.168.1.2"};
        });
        QSignalSpy running(&discovery, &StationDiscovery::runningChanged);

        discovery.begin(8000);
        QVERIFY(discovery.running());
        time.clock.advance(20);
        QCOMPARE(ips(discovery.results()), (QStringList{"192.168.1.20", "192.168.1.100"}));
        time.clock.advance(10);
        QCOMPARE(ips(discovery.results()), (QStringList{"10.0.0.5", "192.168.1.20", "192.168.1.100"}));
        discovery.stop();
        time.clock.advance(100); // the last probe answers after the stop
        QCOMPARE(ips(discovery.results()), (QStringList{"10.0.0.5", "192.168.1.20", "192.168.1.100"}));

        // A new run clears at once; the old run's late answers never arrive.
        prober.delayMs = {};
        discovery.begin(1000);
        QVERIFY(discovery.results().isEmpty());
        // With the delays cleared each probe takes the default 100 ms, so all four have answered
        // well before the run's last millisecond.
        time.clock.advance(999);
        QCOMPARE(discovery.results().size(), 4);
        QVERIFY(discovery.running());
        time.clock.advance(1);
        QVERIFY(!discovery.running()); // the run ends after its duration
        // Two runs, each with one change to running and one back: the first ended by stop(), the
        // second by its duration.
        QCOMPARE(running.count(), 4);
    }

    void atMost32ProbesInFlightInOrder()
    {
        TestProfile profile;
        ScopedManualClock time;
        FakeServiceBrowser browser;
        ScriptedProber prober;
        QStringList targets;
        for (int i = 1; i <= 100; ++i)
            targets.append(QStringLiteral("10.1.0.%1").arg(i));
        StationDiscovery discovery(&browser);
        discovery.setProber(prober.fn());
        discovery.setTargetSource([targets] { return targets; });
        discovery.begin(60'000);
        // The clock has not moved yet, so begin() alone must fill every slot and leave the other
        // targets queued.
        QCOMPARE(prober.inFlight, StationDiscovery::kMaxProbesInFlight);
        // At 32 slots and 100 ms a probe, 100 targets go in waves of 32, 32, 32 and 4 and finish
        // at 400 ms.
        time.clock.advance(1000);
        QCOMPARE(prober.maxInFlight, StationDiscovery::kMaxProbesInFlight);
        QCOMPARE(prober.started, targets);
        QCOMPARE(prober.inFlight, 0);
    }

    void browserMessages()
    {
        TestProfile profile;
        UserDefaults::standard().set("language", "en");
        ScopedManualClock time;
        FakeServiceBrowser browser;
        StationDiscovery discovery(&browser);
        discovery.setTargetSource([] { return QStringList{}; });
        discovery.begin(8000);
        browser.report("_ssc._udp", ServiceBrowse::State::waiting, "NoAuth");
        QCOMPARE(discovery.lastMessage(),
                 std::optional<QString>("Bonjour browse waiting – is local network access allowed? NoAuth"));
        // Changing the language during a run affects the next message, without a new discovery
        // object. The failure text also names the service type, which the waiting text leaves out.
        UserDefaults::standard().set("language", "et");
        browser.report("_http._tcp", ServiceBrowse::State::failed, "Daemon gone");
        QCOMPARE(discovery.lastMessage(),
                 std::optional<QString>("Bonjour-otsing ebaõnnestus (_http._tcp): Daemon gone"));
        // Starting again clears the old message even though the previous run was not stopped.
        discovery.begin(8000);
        QCOMPARE(discovery.lastMessage(), std::nullopt);
    }

    void unavailableBrowserLeavesTheScan()
    {
        TestProfile profile;
        UserDefaults::standard().set("language", "en");
        ScopedManualClock time;
        FakeServiceBrowser browser;
        browser.setAvailable(false);
        ScriptedProber prober;
        prober.stations.insert("10.0.0.9", station("10.0.0.9"));
        StationDiscovery discovery(&browser);
        discovery.setProber(prober.fn());
        discovery.setTargetSource([] { return QStringList{"10.0.0.9"}; });
        discovery.begin(8000);
        QVERIFY(browser.browsedTypes().isEmpty());
        // Said at once, not only as an empty list when the search ends.
        const std::optional<QString> unavailable(
            "Bonjour browse failed (_ssc._tcp): the DNS-SD service (avahi-daemon) is not running");
        QCOMPARE(discovery.lastMessage(), unavailable);
        time.clock.advance(100);
        QCOMPARE(ips(discovery.results()), QStringList{"10.0.0.9"});
        // A successful scan hit does not clear the browser's message.
        QCOMPARE(discovery.lastMessage(), unavailable);
        // Availability is looked at anew on each begin(), so the same object recovers once the
        // service is back.
        browser.setAvailable(true);
        discovery.begin(8000);
        QCOMPARE(discovery.lastMessage(), std::nullopt);
        time.clock.advance(100); // the second search's probe ends with the test
    }

    void findStation()
    {
        TestProfile profile;
        ScopedManualClock time;
        FakeServiceBrowser browser;
        ScriptedProber prober;
        prober.stations.insert("10.0.0.7", station("10.0.0.7", {}, "AB12CD"));
        StationDiscovery discovery(&browser);
        discovery.setProber(prober.fn());
        discovery.setTargetSource([] { return QStringList{"10.0.0.6", "10.0.0.7"}; });

        // Blank: nothing, at once, no run.
        QCOMPARE(QCoro::waitFor(discovery.findStation("  \n")), std::nullopt);
        QVERIFY(!discovery.running());
        QVERIFY(prober.started.isEmpty());

        // The outer optional tells whether an answer came at all, the inner one whether a station
        // was found. A single optional could not tell "still searching" from "not found".
        std::optional<std::optional<QString>> answer;
        // Blanks around the serial and its letter case are ignored: " ab12cd " finds "AB12CD".
        discovery.findStation(" ab12cd ").then([&](std::optional<QString> ip) { answer = ip; });
        QVERIFY(discovery.running());
        time.clock.advance(400);
        QCOMPARE(answer, std::optional<std::optional<QString>>(QString("10.0.0.7")));
        QVERIFY(!discovery.running()); // the run it started is ended

        // During a run started elsewhere: that run and its results stay.
        discovery.begin(8000);
        // The station is already listed when the second search begins, so the answer need not come
        // from a fresh probe.
        time.clock.advance(200);
        answer.reset();
        discovery.findStation("AB12CD").then([&](std::optional<QString> ip) { answer = ip; });
        time.clock.advance(300);
        QCOMPARE(answer, std::optional<std::optional<QString>>(QString("10.0.0.7")));
        QVERIFY(discovery.running());
        QCOMPARE(discovery.results().size(), 1);

        // Unknown serial: nothing after 5 s.
        discovery.stop();
        answer.reset();
        discovery.findStation("NOPE").then([&](std::optional<QString> ip) { answer = ip; });
        time.clock.advance(5000);
        QVERIFY(answer.has_value());
        QCOMPARE(*answer, std::nullopt);
    }

    void storedPasswordTrustsAProbeSerialOnlyWithItsPin()
    {
        TestProfile profile;
        Keychain::installSecretStore(std::make_shared<MemorySecretStore>());
        PasswordVault::rememberSerial("ZX1", "10.0.0.5");
        PasswordVault::save("station-pw", "10.0.0.5", QString("ZX1"));
        UserDefaults::standard().set("certPin.10.0.0.5", "AA:BB");
        DiscoveredStation found{"10.0.0.66", "10.0.0.66", {}, "zx1", {}, "scan", {}, "AA:BB"};
        QCOMPARE(StationDiscovery::storedPassword(found), std::optional<QString>("station-pw"));
        found.certificate = "CC:DD"; // claims the serial, shows another certificate
        QCOMPARE(StationDiscovery::storedPassword(found), std::nullopt);
        // A station that shows no certificate counts as a mismatch, not as a reason to skip the
        // comparison.
        found.certificate.clear();
        QCOMPARE(StationDiscovery::storedPassword(found), std::nullopt);
        Keychain::installSecretStore(nullptr);
    }
};

// Supplies an event loop without needing a display. The moc output is included below because the
// Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestStationDiscovery)
#include "tst_stationdiscovery.moc"
