/*
 * Drives the shared DanteManager through a scripted DNS-SD browser and a clock moved by hand, and
 * checks how viewers, access mode, announcements and time change its devices, messages and routing
 * reads. init() puts the profile, clock and browser in place before a test touches the manager,
 * and cleanup() takes them down in reverse. What the browser announces becomes devices in the
 * manager, and devices with an address are then read in timed passes. Tests therefore start
 * viewing, announce something, advance the clock and compare. Two tests leave part of this setup:
 * one asks the system's DNS-SD daemon, one reads a loopback device with the manager's own reader.
 */
#include "fakes/FakeDanteDevice.h"
#include "fakes/FakeServiceBrowser.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemAccess.h"
#include "foundation/settings/DevTest.h"
#include "links/dante/network/DanteDiscovery.h"
#include "links/dante/network/DanteManager.h"
#include "links/family/FamilyRegistry.h"
#include "platform/AvahiDnsSdBrowser.h"
#include "platform/Clock.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "session/FamilyViewers.h"
#include "support/ManualClock.h"
#include "support/SystemServices.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

// Qt Test calls init() before and cleanup() after each test slot, so no slot may count on what
// another one left behind.
class TestDanteManager : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;
    // Time stands still until a test calls advance(), which makes the exact millisecond checks
    // below repeatable.
    std::unique_ptr<ScopedManualClock> m_clock;
    // Owned here, while ServiceBrowser::setShared() gets the bare pointer, so the pointer has to
    // be cleared before this object goes.
    std::unique_ptr<FakeServiceBrowser> m_browser;
    /// (device host, clock ms at the start of its read) of the scripted reader.
    std::shared_ptr<QList<std::pair<QString, qint64>>> m_reads;

    // Fetched anew at each call: a reference kept across SharedInstance::reset() would point to
    // the old manager.
    static DanteManager& manager() { return DanteManager::shared(); }
    ManualClock& clock() { return m_clock->clock; }

    // Changing the mode takes two steps, the stored setting and then accessChanged(), which makes
    // the manager act on it. Tests that call setEnabled() while the engine may run follow the same
    // order.
    static void setAccess(SystemAccess access)
    {
        OtherSystems::shared().setAccess(access, OtherSystemKind::dante);
        manager().accessChanged();
    }
    /// The results a browse started with reach the manager.
    static void settle() { QCoreApplication::processEvents(); }

    /// Every read takes `ms` on the clock and gives an empty routing.
    void useScriptedReader(qint64 ms)
    {
        // The reader holds its own share of the list, so a read that outlives a test slot does not
        // depend on the fixture's member.
        auto reads = m_reads;
        manager().setRoutingReader([reads, ms](QString host, qint64, std::optional<NetworkBindTarget>,
                                               std::stop_token) -> QCoro::Task<DanteRouting> {
            // The captures are used before the coroutine suspends. They live in the lambda object,
            // not in the coroutine frame, so after the co_await only locals may be touched.
            reads->append({host, Clock::shared().monotonicMs()});
            co_await Clock::shared().sleep(ms);
            DanteRouting routing;
            // Taken after the sleep, so the date is the end of the read, while the list above
            // holds its start.
            routing.date = Clock::shared().now();
            co_return routing;
        });
    }
    /// A device the routing read takes: announced under ARC, resolved.
    void announceDevice(const QString& name, const QString& address, quint16 port = 4440)
    {
        m_browser->announce(DanteDiscovery::kArcType, name, address, port);
    }

private Q_SLOTS:
    void init()
    {
        // The profile is made first and dropped last among the members, so the other fixtures and
        // the settings written below live inside it.
        m_profile = std::make_unique<TestProfile>();
        setTestLanguage("en");
        m_clock = std::make_unique<ScopedManualClock>();
        m_browser = std::make_unique<FakeServiceBrowser>();
        // Has to happen before a test calls start(), or the browses would not go to the fake.
        ServiceBrowser::setShared(m_browser.get());
        m_reads = std::make_shared<QList<std::pair<QString, qint64>>>();
        // Drops the manager of an earlier slot together with its viewer count.
        SharedInstance<DanteManager>::reset();
        OtherSystems::shared().setEnabled(true, OtherSystemKind::dante);
        OtherSystems::shared().setAccess(SystemAccess::viewOnly, OtherSystemKind::dante);
    }
    void cleanup()
    {
        // The manager goes while the clock and the browser it works with still exist.
        SharedInstance<DanteManager>::reset();
        // Whatever still waits ends now.
        clock().advance(60000);
        // Objects given to deleteLater() wait for an event loop that does not run here. Sending
        // the DeferredDelete events by hand destroys them before the browser and clock disappear.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Clears the shared pointer before the fake behind it is destroyed.
        ServiceBrowser::setShared(nullptr);
        m_browser.reset();
        m_clock.reset();
        m_profile.reset();
        // Comes after the profile with its environment is gone, so the ban set up in
        // browsesWhileTheNetworkIsBanned() does not reach the next slot.
        DevTest::resetForTesting();
    }

    // Viewers and the family switch both decide whether the engine runs. The count goes 2, 1 and 0
    // here; switching off at count 1 halts the engine but keeps that viewer, so switching on again
    // starts it without another start().
    void loopFollowsViewersAndSwitch()
    {
        DanteManager& m = manager();
        FamilyViewers::start(OtherSystemKind::dante);
        FamilyViewers::start(OtherSystemKind::dante);
        QVERIFY(m.engineRunning());
        FamilyViewers::stop(OtherSystemKind::dante);
        QVERIFY(m.engineRunning());
        OtherSystems::shared().setEnabled(false, OtherSystemKind::dante);
        m.accessChanged();
        QVERIFY(!m.engineRunning());
        OtherSystems::shared().setEnabled(true, OtherSystemKind::dante);
        m.accessChanged();
        QVERIFY(m.engineRunning());
        FamilyViewers::stop(OtherSystemKind::dante);
        QVERIFY(!m.engineRunning());
        // A stop without a viewer keeps the count at 0.
        m.stop();
        QCOMPARE(m.viewers(), 0);
        QVERIFY(!m.engineRunning());
    }

    void switchedOffCountsButStartsNothing()
    {
        OtherSystems::shared().setEnabled(false, OtherSystemKind::dante);
        FamilyViewers::start(OtherSystemKind::dante);
        QCOMPARE(FamilyViewers::count(OtherSystemKind::dante), 1);
        QVERIFY(!manager().engineRunning());
        // Checked at the browser as well, since a manager that reports no engine could still have
        // left a browse open.
        QCOMPARE(m_browser->runningBrowses(), 0);
        FamilyViewers::stop(OtherSystemKind::dante);
    }

    // The first viewer in view only starts the four browsers; going offline
    // stops them, view only again restarts them without a new start().
    void browsersFollowTheMode()
    {
        manager().start();
        QCOMPARE(m_browser->browsedTypes(), DanteDiscovery::serviceTypes());
        // One browse for each service type of the family.
        QCOMPARE(m_browser->runningBrowses(), 4);
        QVERIFY(manager().browsing());
        setAccess(SystemAccess::offline);
        QCOMPARE(m_browser->runningBrowses(), 0);
        QVERIFY(!manager().browsing());
        // A stored online reads as view only for this family.
        setAccess(SystemAccess::online);
        QCOMPARE(m_browser->runningBrowses(), 4);
        QVERIFY(manager().browsing());
        // The two mode changes left the viewer count alone, which is why no second start() was
        // needed.
        QCOMPARE(manager().viewers(), 1);
    }

    // The self-checks' network ban is not this family's.
    void browsesWhileTheNetworkIsBanned()
    {
        m_profile->setEnvironment({{QStringLiteral("TELLARION_PLAN_TEST"), QStringLiteral("1")}});
        DevTest::resetForTesting();
        // Makes sure the ban is really in force; without this the browse count below would prove
        // nothing.
        QVERIFY(DevTest::noNetwork());
        manager().start();
        QCOMPARE(m_browser->runningBrowses(), 4);
    }

    // The announced name is the key that joins the services into one device, and a channel
    // announcement is assigned by the part after its "@". The values differ on purpose between the
    // types, so each check shows which announcement a field was taken from.
    void oneDeviceUnderFourTypes()
    {
        manager().start();
        m_browser->announce(DanteDiscovery::kArcType, "Stagebox", "127.0.0.1", 8700, {},
                            {{"server_vers", "9.9"}, {"id", "arc"}, {"model", "SB32"}});
        m_browser->announce(DanteDiscovery::kCmcType, "Stagebox", "127.0.0.1", 9999, {},
                            {{"server_vers", "4.2"}, {"id", "0011"}});
        m_browser->announce(DanteDiscovery::kDbcType, "Stagebox", "127.0.0.2", 9998);
        m_browser->announce(DanteDiscovery::kChannelType, "Out 1@Stagebox", "127.0.0.1", 1, {},
                            {{"id", "1"}});
        QCOMPARE(manager().devices().size(), 1);
        const DanteDevice device = manager().devices().first();
        QCOMPARE(device.services.size(), 4);
        // ARC, CMC and DBC are resolved once each; the channel announcement is not resolved.
        QCOMPARE(m_browser->resolveCount(), 3);
        // The port comes from the ARC service; 9999 and 9998 of the other two must not replace it.
        QCOMPARE(device.arcPort, std::optional(8700));
        // Three services gave two different addresses: a repeated one is listed once.
        QCOMPARE(device.ips, (QStringList{"127.0.0.1", "127.0.0.2"}));
        QCOMPARE(device.model, QString("SB32"));
        // Version and id follow the CMC record, although ARC came first with "9.9" and "arc". The
        // model survives from ARC because the CMC record has none.
        QCOMPARE(device.serverVersion, QString("4.2"));
        QCOMPARE(device.deviceId, QString("0011"));
        QCOMPARE(device.txChannels, (QMap<int, QString>{{1, "Out 1"}}));
    }

    /// A device announced on the system's DNS-SD daemon is found by the
    /// application's browser with its TXT record and resolved to the address
    /// and ARC port it gave.
    void systemDaemonFindsDevice()
    {
        // Without a usable daemon the slot is skipped, not failed.
        if (const std::optional<QString> missing = SystemServices::dnsSdMissing())
            QSKIP(qPrintable(*missing));
        FakeDanteDevice device;
        // A unique name keeps a device that happens to be on the same network from being mistaken
        // for this one.
        PublishedService published(SystemServices::uniqueName(QStringLiteral("Stagebox")),
                                   DanteDiscovery::kArcType, device.port(), {QStringLiteral("model=SB32")});
        QVERIFY2(published.waitEstablished(), qPrintable(published.error()));
        AvahiDnsSdBrowser system;
        ServiceBrowser::setShared(&system);
        // Declared after the browser, so it runs first on leaving, also when a failed check
        // returns early. The manager must let go of its browses before the local browser is
        // destroyed.
        const auto back = qScopeGuard([this] {
            SharedInstance<DanteManager>::reset();
            ServiceBrowser::setShared(m_browser.get());
        });
        manager().start();
        // Gives a copy or nothing, and looks again at each call because the list changes while
        // results arrive.
        const auto ours = [&published]() -> std::optional<DanteDevice> {
            for (const DanteDevice& d : manager().devices()) {
                if (d.id == published.name())
                    return d;
            }
            return std::nullopt;
        };
        // Waits in real time through the event loop. The manual clock does not move meanwhile, so
        // the manager's own resolve time-out cannot end the attempt. Address and model are both
        // awaited because they need not arrive together.
        QTRY_VERIFY(ours() && !ours()->ips.isEmpty() && !ours()->model.isEmpty());
        const DanteDevice found = *ours();
        QCOMPARE(found.ips, QStringList{QStringLiteral("127.0.0.1")});
        QCOMPARE(found.arcPort, std::optional<int>(device.port()));
        QCOMPARE(found.model, QStringLiteral("SB32"));
    }

    // The order ignores case and compares digits as numbers. A plain string sort would put "Dev2"
    // first and "dev10" before a "dev2".
    void devicesInNameOrder()
    {
        manager().start();
        for (const char* name : {"dev10", "Dev2", "dev1"})
            m_browser->announce(DanteDiscovery::kDbcType, QString::fromLatin1(name), "");
        QStringList ids;
        for (const DanteDevice& device : manager().devices())
            ids.append(device.id);
        QCOMPARE(ids, (QStringList{"dev1", "Dev2", "dev10"}));
        // Unresolvable: each attempt ends at the 3 s time-out and is tried
        // again at the browser's next report.
        clock().advance(DanteManager::kResolveTimeoutMs);
        // One attempt per device so far: running into the time-out does not start a new one by
        // itself.
        QCOMPARE(m_browser->resolveCount(), 3);
        m_browser->announce(DanteDiscovery::kDbcType, "dev3", "");
        // The new report retries the three devices and resolves dev3 for the first time: 3 + 3 + 1
        // = 7.
        QCOMPARE(m_browser->resolveCount(), 7);
    }

    // The search sheet reaches the family through the registry: the part the
    // manager owns, listing what discovery found, at most its row count.
    void registryHandsOutTheSearchPart()
    {
        const FamilySearchRole* search =
            FamilyRegistry::shared().role<FamilySearchRole>(OtherSystemKind::dante);
        // Compares addresses: the registry must hand out the manager's own object, not another one
        // of the same kind.
        QCOMPARE(search, &manager().search());
        manager().start();
        // The "<=" announces one device more than the sheet may list, so the limit is really
        // reached.
        for (int i = 0; i <= DanteSearch::kRows; ++i)
            announceDevice(QStringLiteral("dev%1").arg(i, 2, 10, QLatin1Char('0')),
                           QStringLiteral("10.0.0.%1").arg(i + 1));
        QCOMPARE(manager().devices().size(), DanteSearch::kRows + 1);
        const QList<FamilySearchRow> rows = search->searchRows();
        // The limit applies to the rows; the manager itself still holds the extra device.
        QCOMPARE(rows.size(), DanteSearch::kRows);
        QCOMPARE(rows.first().id, QStringLiteral("dev00"));
        QCOMPARE(rows.first().subtitle.value(1), QStringLiteral("10.0.0.1"));
        QCOMPARE(rows.first().trailing, FamilySearchRow::Trailing::visible);
    }

    // An IPv6 zone names a local interface; the "%" and what follows it are cut off before the
    // address is stored.
    void zoneSuffixDropped()
    {
        manager().start();
        announceDevice("Amp", "fe80::1%en0");
        QCOMPARE(manager().devices().first().ips, QStringList{"fe80::1"});
    }

    // A resolution started before refresh() ends after it: the device the
    // new engine lists (through its channels only) gets nothing from it.
    void lateResolutionChangesNothing()
    {
        // Set before the manager starts, so the resolution is still open when refresh() comes.
        m_browser->setResolveDelay(500);
        announceDevice("Amp", "127.0.0.5");
        manager().start();
        // The announcement was made before start(), so its result is delivered through the event
        // loop. Announcements made while a browse runs arrive at once, which is why other slots do
        // without this.
        settle();
        QCOMPARE(m_browser->resolveCount(), 1);
        // With the ARC service withdrawn, the new engine finds just a channel announcement and has
        // nothing to resolve.
        m_browser->withdraw(DanteDiscovery::kArcType, "Amp");
        m_browser->announce(DanteDiscovery::kChannelType, "1@Amp", "");
        manager().refresh();
        // refresh() empties the list at once; the new browse fills it when events are processed.
        QVERIFY(manager().devices().isEmpty());
        settle();
        QCOMPARE(manager().devices().size(), 1);
        // The moment the first resolution was due to end. Its address must not appear on the
        // device that now bears the same name.
        clock().advance(500);
        QVERIFY(manager().devices().first().ips.isEmpty());
        QCOMPARE(m_browser->resolveCount(), 1);
    }

    void browserMessages()
    {
        manager().start();
        m_browser->report(DanteDiscovery::kArcType, ServiceBrowse::State::failed, "Daemon gone");
        // A failed browse is reported with its service type, a waiting one below with a question
        // about the network permission. The text follows the language set when the report arrives.
        QCOMPARE(manager().lastMessage(), QString("Bonjour browse failed (_netaudio-arc._udp): Daemon gone"));
        setTestLanguage("et");
        m_browser->report(DanteDiscovery::kCmcType, ServiceBrowse::State::waiting, "No route");
        QCOMPARE(manager().lastMessage(),
                 QString("Bonjour-otsing ootab – kas kohtvõrgu luba on antud? No route"));
        // The next engine start clears it.
        manager().refresh();
        QCOMPARE(manager().lastMessage(), std::nullopt);

        m_browser->setAvailable(false);
        setTestLanguage("en");
        manager().refresh();
        // A single message is kept, even though no service type can be browsed now.
        QCOMPARE(manager().lastMessage(),
                 QString("Bonjour browse failed (_netaudio-chan._udp): the DNS-SD service is not running"));
    }

    // The first pass 2 s after reading is switched on, the next 15 s after
    // a pass ended; only devices with an address and a service are read.
    void routingPassesOnTheClock()
    {
        useScriptedReader(300);
        manager().start();
        announceDevice("A", "127.0.0.1");
        m_browser->announce(DanteDiscovery::kChannelType, "1@B", ""); // no address: never read
        const qint64 start = clock().monotonicMs();
        manager().setReadRouting(true);
        // The switch is stored in the settings as well as applied.
        QVERIFY(UserDefaults::standard().boolValue(DanteManager::kReadRoutingKey));
        // One millisecond short of the wait, then the last one: this pins the start to exactly
        // 2000 ms.
        clock().advance(1999);
        QVERIFY(m_reads->isEmpty());
        clock().advance(1);
        // Holds one entry, so B was left out.
        QCOMPARE(*m_reads, (QList<std::pair<QString, qint64>>{{"127.0.0.1", start + 2000}}));
        QVERIFY(manager().routingBusy());
        clock().advance(300);
        QVERIFY(!manager().routingBusy());
        QVERIFY(manager().routing().contains("A"));
        QCOMPARE(manager().routingUpdated(), clock().now());
        clock().advance(15000);
        QCOMPARE(m_reads->size(), 2);
        // The pause counts from the end of the first pass: 2000 + 300 + 15000 = 17300 ms after the
        // start. Counted from its beginning, the second read would have come at 17000.
        QCOMPARE(m_reads->last().second, start + 2300 + 15000);

        // Restarted: 2 s again.
        manager().refreshRouting();
        // The second read has only just begun, so refreshRouting() cuts into a running pass and
        // still starts a full 2 s wait.
        clock().advance(1999);
        QCOMPARE(m_reads->size(), 2);
        clock().advance(1);
        QCOMPARE(m_reads->size(), 3);
    }

    void readingOffMidPass()
    {
        useScriptedReader(1000);
        manager().start();
        announceDevice("A", "127.0.0.1");
        announceDevice("B", "127.0.0.2");
        manager().setReadRouting(true);
        // The pass starts at 2000 and reading A lasts until 3000, so at 2500 A is half read and B
        // is still waiting.
        clock().advance(2500);
        QVERIFY(manager().routingBusy());
        manager().setReadRouting(false);
        // The busy mark falls at once, without waiting for the read in flight.
        QVERIFY(!manager().routingBusy());
        // Long enough for A's read to end and for another pass to come due.
        clock().advance(20000);
        // The reading in flight is dropped and B is not read.
        QCOMPARE(m_reads->size(), 1);
        QVERIFY(manager().routing().isEmpty());
        QVERIFY(!manager().routingBusy());
    }

    void noRoutingWithoutAViewer()
    {
        useScriptedReader(100);
        manager().setReadRouting(true);
        manager().refresh(); // browses, but nobody views
        announceDevice("A", "127.0.0.1");
        // Covers the first wait of 2 s and a pause of 15 s, so a pass that ignored the missing
        // viewer would show.
        clock().advance(20000);
        QVERIFY(m_reads->isEmpty());
        manager().start();
        // The 2 s count from the first viewer, not from when reading was switched on.
        clock().advance(2000);
        QCOMPARE(m_reads->size(), 1);
        // The last viewer going stops it.
        manager().stop();
        clock().advance(20000);
        QCOMPARE(m_reads->size(), 1);
    }

    // Discovery to the ARC read: the routing of a loopback device.
    void readsALoopbackDevice()
    {
        // No scripted reader is set here, so the manager's own one talks to this device. Its port
        // has to be passed on in the announcement.
        FakeDanteDevice device;
        device.setTxChannels({"Vox", "Gtr"});
        device.setRxChannels({{1, "Mix L", "Out 1", "Desk", 0x0101, 1}});
        manager().start();
        announceDevice("Stagebox", "127.0.0.1", device.port());
        manager().setReadRouting(true);
        // The clock only triggers the pass. The answer comes over a real socket, hence the waiting
        // checks that let the event loop run.
        clock().advance(2000);
        QTRY_VERIFY(manager().routing().contains("Stagebox"));
        const DanteRouting routing = manager().routing().value("Stagebox");
        QCOMPARE(routing.error, std::nullopt);
        QCOMPARE(routing.tx.size(), 2);
        QCOMPARE(routing.rx.first().state(), DanteRxChannel::State::ok);
        // The pass may end after the routing is stored, so this is awaited separately.
        QTRY_VERIFY(!manager().routingBusy());
    }
};

// Creates the application object that settle() and the waiting checks need. The moc file is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestDanteManager)
#include "tst_dantemanager.moc"
