/*
 * Adapter listing, adapter choice and the periodic watcher are tested against a scripted interface
 * list instead of the machine's own, except in the last test. A test first sets up its scoped
 * profile, clock and fake source, then sets the interfaces and the stored choice, and only then
 * asks NetworkAdapter or the watcher. NetworkAdapter reads the list and the setting anew on each
 * call, while the watcher keeps the result of its last scan until the manual clock reaches the
 * next one. Several tests depend on that difference.
 */
#include "fakes/FakeNetworkInterfaceSource.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/net/NetworkAdapter.h"
#include "foundation/net/NetworkAdapterWatcher.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/ManualClock.h"
#include "support/TestProfile.h"

#include <QSignalSpy>
#include <QTest>

using Type = SystemInterface::Type;
using Fake = FakeNetworkInterfaceSource;

namespace {

// Keeps the order of the list, so comparing the ids checks sorting as well as filtering.
QStringList ids(const QList<NetworkAdapterInfo>& adapters)
{
    QStringList result;
    for (const auto& a : adapters)
        result << a.id;
    return result;
}

// Stores the manual choice in the standard defaults, so a TestProfile has to be alive before this
// is called.
void choose(const QString& id)
{
    UserDefaults::standard().set(QString::fromLatin1(NetworkAdapter::kSettingKey), id);
}

// en0 Wi-Fi 10.0.0.5/24, en7 wired 192.168.10.2/24, en3 wired and unplugged.
QList<SystemInterface> officeAdapters()
{
    // Wi-Fi comes first on purpose for the tests: a result of en7 then shows that wired is
    // preferred, not that the first entry was taken. missingChoiceWarnsOncePerOutage() removes en7
    // by its index 1, so keep the order.
    auto unplugged = Fake::wired(QStringLiteral("en3"));
    unplugged.isRunning = false;
    return {Fake::wifi(QStringLiteral("en0"), QStringLiteral("10.0.0.5")),
            Fake::adapter(QStringLiteral("en7"), Type::wired, QStringLiteral("192.168.10.2"),
                          QStringLiteral("255.255.255.0"), 7),
            unplugged};
}

} // namespace

class TestNetworkAdapter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this after each test function and data row, even when a failed QCOMPARE has
    // left the function early. Without it, a shared watcher or toast center could carry its state
    // into the next test.
    void cleanup()
    {
        SharedInstance<NetworkAdapterWatcher>::reset();
        SharedInstance<ToastCenter>::reset();
    }

    // Of the 18 entries set here five remain: loopback, tunnels, container and virtual bridges,
    // awdl0, the repeated en5 and the unchosen Thunderbolt bridge drop out.
    void listingFiltersAndSorts()
    {
        TestProfile profile;
        ScopedFakeInterfaces fake;
        // Neither the name en9 nor the wired type gives a reason to drop this entry, so a filter
        // that looks only for the name lo would let it through.
        auto loopbackFlagged = Fake::wired(QStringLiteral("en9"), QStringLiteral("127.0.0.2"));
        loopbackFlagged.isLoopback = true;
        auto twoAddresses = Fake::wired(QStringLiteral("en5"), QStringLiteral("192.168.5.1"));
        twoAddresses.ipv4Addresses.append({QStringLiteral("192.168.6.1"), QStringLiteral("255.255.255.0")});
        auto thunderbolt = Fake::wired(QStringLiteral("bridge0"));
        thunderbolt.displayName = QStringLiteral("Thunderbolt Bridge");
        auto wifiOff = Fake::wifi(QStringLiteral("wlp2s0"));
        wifiOff.isUp = false;
        auto tunnel = Fake::adapter(QStringLiteral("ppp0"), Type::other, QString(), QString());
        fake->setInterfaces({
            Fake::adapter(QStringLiteral("lo"), Type::other, QStringLiteral("127.0.0.1"),
                          QStringLiteral("255.0.0.0")),
            loopbackFlagged,
            Fake::adapter(QStringLiteral("utun3"), Type::other, QStringLiteral("10.8.0.2"),
                          QStringLiteral("255.255.255.0")),
            Fake::wifi(QStringLiteral("awdl0"), QStringLiteral("169.254.1.1")),
            Fake::wired(QStringLiteral("docker0"), QStringLiteral("172.17.0.1")),
            Fake::wired(QStringLiteral("veth12ab")),
            Fake::wired(QStringLiteral("br-5f2a"), QStringLiteral("172.18.0.1")),
            Fake::wired(QStringLiteral("virbr0"), QStringLiteral("192.168.122.1")),
            Fake::adapter(QStringLiteral("wg0"), Type::other, QStringLiteral("10.9.0.1"),
                          QStringLiteral("255.255.255.0")),
            Fake::adapter(QStringLiteral("tun0"), Type::other, QStringLiteral("10.7.0.1"),
                          QStringLiteral("255.255.255.0")),
            Fake::wifi(QStringLiteral("en10"), QStringLiteral("10.1.0.2")),
            Fake::wired(QStringLiteral("en10x"), QStringLiteral("10.2.0.2")),
            Fake::wired(QStringLiteral("en2"), QStringLiteral("10.3.0.2")),
            twoAddresses,
            Fake::wired(QStringLiteral("en5"), QStringLiteral("192.168.7.1")), // a later entry of en5
            thunderbolt,
            wifiOff,
            tunnel,
        });

        auto list = NetworkAdapter::available();
        // Up before down, wired before Wi-Fi, digit runs by value.
        QCOMPARE(ids(list),
                 (QStringList{QStringLiteral("en2"), QStringLiteral("en5"), QStringLiteral("en10x"),
                              QStringLiteral("en10"), QStringLiteral("wlp2s0")}));
        QCOMPARE(list.at(1).ipv4, QStringLiteral("192.168.5.1"));
        QCOMPARE(list.at(4).addressText(), QStringLiteral("–"));
        QVERIFY(!list.at(4).isUp);

        // The Thunderbolt bridge only appears when chosen, down and without address.
        choose(QStringLiteral("bridge0"));
        // No new source is needed, since the stored choice is read on this call. bridge0 goes
        // before wlp2s0 because both are down and wired sorts ahead of Wi-Fi.
        list = NetworkAdapter::available();
        QCOMPARE(ids(list),
                 (QStringList{QStringLiteral("en2"), QStringLiteral("en5"), QStringLiteral("en10x"),
                              QStringLiteral("en10"), QStringLiteral("bridge0"), QStringLiteral("wlp2s0")}));
        QCOMPARE(list.at(4).displayName, QStringLiteral("Thunderbolt Bridge"));
        QCOMPARE(list.at(4).addressText(), QStringLiteral("–"));
        QVERIFY(!list.at(4).isUp);
    }

    void addressText_data()
    {
        QTest::addColumn<QString>("ipv4");
        QTest::addColumn<QString>("netmask");
        QTest::addColumn<int>("prefix"); // -1: none
        QTest::addColumn<QString>("text");
        QTest::newRow("/24") << "10.0.0.5"
                             << "255.255.255.0" << 24 << "10.0.0.5/24";
        QTest::newRow("/16") << "10.0.0.5"
                             << "255.255.0.0" << 16 << "10.0.0.5/16";
        QTest::newRow("no netmask") << "10.0.0.5"
                                    << "" << -1 << "10.0.0.5";
        // A zero mask means no prefix, not /0, so the text is the bare address.
        QTest::newRow("zero netmask") << "10.0.0.5"
                                      << "0.0.0.0" << -1 << "10.0.0.5";
        QTest::newRow("no address") << ""
                                    << "" << -1 << "–";
    }
    void addressText()
    {
        QFETCH(QString, ipv4);
        QFETCH(QString, netmask);
        QFETCH(int, prefix);
        QFETCH(QString, text);
        NetworkAdapterInfo a;
        a.ipv4 = ipv4;
        a.netmask = netmask;
        // The table column is a plain int, so -1 stands in for the empty optional and is turned
        // back here.
        QCOMPARE(a.prefixLength(), prefix < 0 ? std::nullopt : std::optional(prefix));
        QCOMPARE(a.addressText(), text);
    }

    // The rows pin three rules in order: a usable stored choice, then the adapter whose subnet
    // contains the host, then the first wired adapter.
    void preferred_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("host"); // "<none>": no host
        QTest::addColumn<QString>("expected");
        // The port has to be cut off before the subnet test, but en7 is also the fallback, so this
        // row shows only that a port does no harm.
        QTest::newRow("subnet of a wired adapter, with port") << ""
                                                              << "192.168.10.20:80"
                                                              << "en7";
        QTest::newRow("subnet of Wi-Fi beats wired") << ""
                                                     << "10.0.0.77"
                                                     << "en0";
        QTest::newRow("no subnet: first wired") << ""
                                                << "172.16.0.9"
                                                << "en7";
        QTest::newRow("no host: first wired") << ""
                                              << "<none>"
                                              << "en7";
        QTest::newRow("host name: first wired") << ""
                                                << "station.local"
                                                << "en7";
        // An IPv6 address has no IPv4 subnet to match, and its colons must not be taken for a port
        // separator that leaves something usable.
        QTest::newRow("IPv6 literal: first wired") << ""
                                                   << "fe80::1"
                                                   << "en7";
        QTest::newRow("usable choice wins over subnet") << "en0"
                                                        << "192.168.10.20"
                                                        << "en0";
        QTest::newRow("unplugged choice: subnet rule") << "en3"
                                                       << "10.0.0.9"
                                                       << "en0";
        QTest::newRow("unknown choice: subnet rule") << "en42"
                                                     << "192.168.10.1"
                                                     << "en7";
    }
    void preferred()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, host);
        QFETCH(QString, expected);
        TestProfile profile;
        ScopedFakeInterfaces fake;
        fake->setInterfaces(officeAdapters());
        choose(chosen);
        const auto got =
            NetworkAdapter::preferred(host == QLatin1String("<none>") ? std::nullopt : std::optional(host));
        // QVERIFY returns from the function on failure, so the next line never dereferences an
        // empty optional.
        QVERIFY(got);
        QCOMPARE(got->id, expected);
    }

    void preferredWithoutUsableAdapter()
    {
        TestProfile profile;
        ScopedFakeInterfaces fake;
        // A usable adapter must be up and have an address. en1 has only the address and en0 lacks
        // one, so there is no last-resort pick.
        auto down = Fake::wired(QStringLiteral("en1"), QStringLiteral("10.0.0.2"));
        down.isUp = false;
        fake->setInterfaces({down, Fake::wifi(QStringLiteral("en0"))});
        QCOMPARE(NetworkAdapter::preferred(QStringLiteral("10.0.0.3")), std::nullopt);
        QVERIFY(NetworkAdapter::scanSources().isEmpty());
    }

    void manualSelectionAndScanSources()
    {
        TestProfile profile;
        ScopedFakeInterfaces fake;
        fake->setInterfaces(officeAdapters());
        // Automatic mode scans from each usable adapter, wired first, although the source lists
        // en0 first. The unplugged en3 is left out.
        const QList<ScanSource> all = {{QStringLiteral("192.168.10.2"), QStringLiteral("en7")},
                                       {QStringLiteral("10.0.0.5"), QStringLiteral("en0")}};

        QCOMPARE(NetworkAdapter::manualSelection(), std::nullopt);
        QCOMPARE(NetworkAdapter::scanSources(), all);

        choose(QStringLiteral("en0"));
        QCOMPARE(NetworkAdapter::manualSelection()->id, QStringLiteral("en0"));
        // A usable choice narrows scanning to that one adapter instead of moving it to the front.
        QCOMPARE(NetworkAdapter::scanSources(),
                 (QList<ScanSource>{{QStringLiteral("10.0.0.5"), QStringLiteral("en0")}}));

        // A chosen adapter that is down or has no address counts as absent.
        choose(QStringLiteral("en3"));
        QCOMPARE(NetworkAdapter::manualSelection(), std::nullopt);
        QCOMPARE(NetworkAdapter::scanSources(), all);
    }

    // The result must be exactly -1, 0 or 1, not just any negative or positive number, because the
    // test compares it with QCOMPARE.
    void naturalCompare_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("sign");
        QTest::newRow("digits by value") << "en2"
                                         << "en10" << -1;
        // Zero means equal in sort order only. Ids that differ in case compare as equal, so this
        // is no test for identity.
        QTest::newRow("case-insensitive") << "EN1"
                                          << "en1" << 0;
        // Digit runs compare as numbers: 01 is 1, which is below 2. Leading zeros do not count.
        QTest::newRow("leading zeros") << "en01"
                                       << "en2" << -1;
        QTest::newRow("prefix first") << "en"
                                      << "en0" << -1;
        QTest::newRow("letters") << "eth0"
                                 << "en0" << 1;
    }
    void naturalCompare()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, sign);
        QCOMPARE(NetworkAdapter::naturalCompare(a, b), sign);
        // Swapping the arguments must flip the sign. A sort relies on this, and a comparison that
        // breaks it leaves the order undefined.
        QCOMPARE(NetworkAdapter::naturalCompare(b, a), -sign);
    }

    // A binding is returned only when the stored choice is usable now and was also in the
    // watcher's last scan. Each half is tested by making the other one true alone.
    void requiredInterfaceFollowsScans()
    {
        TestProfile profile;
        ScopedManualClock clock;
        ScopedFakeInterfaces fake;
        fake->setInterfaces(officeAdapters());
        // Declared after the clock and the fake source, so it is destroyed before them and its
        // timer does not outlive the clock.
        NetworkAdapterWatcher watcher;

        // Automatic selection: never bind.
        watcher.start();
        QCOMPARE(watcher.requiredInterface(), std::nullopt);
        // The watcher's list includes the unplugged en3, so being listed does not mean being
        // usable.
        QCOMPARE(watcher.adapters().size(), 3);

        // Chosen and usable, but not seen by a scan yet.
        auto later = officeAdapters();
        later.append(Fake::adapter(QStringLiteral("enx1"), Type::wired, QStringLiteral("10.5.0.2"),
                                   QStringLiteral("255.255.0.0"), 12));
        fake->setInterfaces(later);
        choose(QStringLiteral("enx1"));
        // The source already has enx1, but changing it triggers no scan. The watcher still holds
        // the three adapters from start().
        QCOMPARE(watcher.requiredInterface(), std::nullopt);

        // The spy is created after start(), so the count covers only later rescans.
        QSignalSpy changed(&watcher, &NetworkAdapterWatcher::adaptersChanged);
        clock.clock.advance(NetworkAdapterWatcher::kRescanIntervalMs);
        QCOMPARE(changed.count(), 1);
        const auto bind = watcher.requiredInterface();
        QVERIFY(bind);
        QCOMPARE(bind->interfaceName, QStringLiteral("enx1"));
        // The index comes from the interface entry, 12 for enx1, and not from its position in the
        // list.
        QCOMPARE(bind->interfaceIndex, 12);
        QCOMPARE(bind->address, QHostAddress(QStringLiteral("10.5.0.2")));

        // An unchanged list publishes nothing.
        clock.clock.advance(NetworkAdapterWatcher::kRescanIntervalMs);
        QCOMPARE(changed.count(), 1);

        // Gone between scans: manualSelection() already says so.
        fake->setInterfaces(officeAdapters());
        // The clock has not moved, so the last scan still contains enx1. The live check is what
        // stops a binding to an adapter that is gone.
        QCOMPARE(watcher.requiredInterface(), std::nullopt);
    }

    void missingChoiceWarnsOncePerOutage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("et") << "et"
                            << QStringLiteral("Võrguliides en7 pole saadaval – kasutan automaatset valikut");
        QTest::newRow("en") << "en"
                            << QStringLiteral(
                                   "Network adapter en7 is not available – using automatic selection");
    }
    // The changed signal fires once when a toast appears and once when it goes away, so the counts
    // run 1, 2 for the first outage and 3, 4 for the second.
    void missingChoiceWarnsOncePerOutage()
    {
        QFETCH(QString, language);
        QFETCH(QString, text);
        TestProfile profile;
        UserDefaults::standard().set(QStringLiteral("language"), language);
        ScopedManualClock clock;
        ScopedFakeInterfaces fake;
        fake->setInterfaces(officeAdapters());
        choose(QStringLiteral("en7"));
        // The shared objects are first used after the manual clock is in place, so that their
        // timers run on it and not on real time.
        auto& toasts = ToastCenter::shared();
        QSignalSpy shown(&toasts, &ToastCenter::changed);
        auto& watcher = NetworkAdapterWatcher::shared();
        watcher.start();
        // en7 is present at the first scan, so starting with a stored choice is silent.
        QCOMPARE(shown.count(), 0);

        auto withoutEn7 = officeAdapters();
        withoutEn7.removeAt(1);
        fake->setInterfaces(withoutEn7);
        clock.clock.advance(NetworkAdapterWatcher::kRescanIntervalMs);
        QCOMPARE(toasts.message(), text);
        // Still missing: no further toast (only the one going away after 2.5 s).
        clock.clock.advance(5 * NetworkAdapterWatcher::kRescanIntervalMs);
        // Two is the first toast appearing and disappearing. A warning repeated on each rescan
        // would push the count higher.
        QCOMPARE(shown.count(), 2);
        QCOMPARE(toasts.message(), std::nullopt);
        // The fallback is temporary and must not erase the stored choice, or en7 would not be
        // picked up again when it returns. The literal key also pins the name under which the
        // setting is saved.
        QCOMPARE(UserDefaults::standard().string(QStringLiteral("set.networkAdapter")),
                 QStringLiteral("en7"));

        // Back, then gone again: a new outage warns again.
        fake->setInterfaces(officeAdapters());
        clock.clock.advance(NetworkAdapterWatcher::kRescanIntervalMs);
        // The return of the adapter shows no toast but ends the outage, which is what allows the
        // next warning.
        QCOMPARE(shown.count(), 2);
        fake->setInterfaces(withoutEn7);
        clock.clock.advance(NetworkAdapterWatcher::kRescanIntervalMs);
        QCOMPARE(shown.count(), 3);
        QCOMPARE(toasts.message(), text);

        // Automatic selection never warns.
        choose(QString());
        clock.clock.advance(10 * NetworkAdapterWatcher::kRescanIntervalMs);
        QCOMPARE(shown.count(), 4);                     // the last toast went away
        SharedInstance<NetworkAdapterWatcher>::reset(); // their timers belong to this test's clock
        SharedInstance<ToastCenter>::reset();
    }

    void systemSourceListsWithoutCrashing()
    {
        // The build machines have only loopback; the real list must still
        // read cleanly and leave loopback out.
        TestProfile profile;
        // With no fake installed the list depends on the machine, so no fixed ids can be expected.
        // An empty list passes too, as the loop then checks nothing.
        NetworkAdapter::setInterfaceSource(nullptr);
        for (const auto& a : NetworkAdapter::available())
            QVERIFY(a.id != QLatin1String("lo"));
    }
};

QTEST_GUILESS_MAIN(TestNetworkAdapter)
#include "tst_networkadapter.moc"
