#include "fakes/FakeServiceBrowser.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemAccess.h"
#include "foundation/settings/DevTest.h"
#include "links/family/kit/FamilyManagerBase.h"
#include "platform/UserDefaults.h"
#include "support/ManualClock.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QTest>

Q_DECLARE_METATYPE(SystemAccess::Value)
Q_DECLARE_METATYPE(FamilyManagerBase::EngineRuns)

namespace {

const QString kTypedKey = QStringLiteral("kit.typed");
const QString kRemovedKey = QStringLiteral("kit.removed");
const QString kKitService = QStringLiteral("_ssc._udp");

/// "host" or "host:port" with a port of 1…65535; the kit test's own rule.
std::optional<DeviceTarget> readKitAddress(const QString& text)
{
    const qsizetype colon = text.lastIndexOf(u':');
    DeviceTarget target;
    target.host = text;
    if (colon < 0)
        return target;
    bool ok = false;
    const uint port = text.mid(colon + 1).toUInt(&ok);
    if (!ok || port == 0 || port > 65535 || colon == 0)
        return std::nullopt;
    target.host = text.left(colon);
    target.port = quint16(port);
    return target;
}

/// A family on the manager base that counts what its engine does.
class CountingManager final : public FamilyManagerBase
{
public:
    explicit CountingManager(qint64 tickMs = 0, bool tickAtStart = false,
                             EngineRuns runs = EngineRuns::whileViewed, bool keepsRefusedTyped = false)
        : FamilyManagerBase({OtherSystemKind::l6000, tickMs, tickAtStart, kTypedKey, kRemovedKey, kKitService,
                             readKitAddress, runs, keepsRefusedTyped})
    {
    }

    [[nodiscard]] QList<FamilyDevice> familyDevices() const override { return devices; }

    QList<FamilyDevice> devices;
    int starts = 0;
    int stops = 0;
    int ticks = 0;
    QStringList lost;
    QList<bool> foundChanges;
    QStringList messages;
    /// Waits of the browse are said nowhere (as a family may choose).
    bool quietWaiting = false;

    using FamilyManagerBase::takeFoundServices;
    using FamilyManagerBase::wakeIn;

protected:
    void engineStarted() override { ++starts; }
    void engineStopped() override { ++stops; }
    void engineTick() override { ++ticks; }
    void foundTargetLost(const QString& key) override
    {
        QVERIFY(targets().contains(key)); // told before it leaves
        lost.append(key);
    }
    void foundTargetsChanged(bool added) override { foundChanges.append(added); }
    void browseMessage(const QString& text) override { messages.append(text); }
    void browseWaiting(const QString& text) override
    {
        if (!quietWaiting)
            FamilyManagerBase::browseWaiting(text);
    }
};

} // namespace

class TestFamilyManagerBase : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;
    std::unique_ptr<ScopedManualClock> m_clock;
    std::unique_ptr<FakeServiceBrowser> m_browser;

    static void setFamily(bool enabled, SystemAccess access)
    {
        OtherSystems::shared().setEnabled(enabled, OtherSystemKind::l6000);
        OtherSystems::shared().setAccess(access, OtherSystemKind::l6000);
    }

    static ServiceEndpoint service(const QString& name, int interfaceIndex = -1)
    {
        return ServiceEndpoint{name, kKitService, QStringLiteral("local."), interfaceIndex};
    }

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        m_clock = std::make_unique<ScopedManualClock>();
        m_browser = std::make_unique<FakeServiceBrowser>();
        setFamily(true, SystemAccess::online);
    }
    void cleanup()
    {
        m_browser.reset();
        m_clock.reset();
        m_profile.reset();
        DevTest::resetForTesting();
    }

    // Tokens: "view", "leave" (a viewer), "on", "off" (the switch),
    // "offline", "viewOnly", "online" (the mode); each switch or mode
    // change is followed by the family's accessChanged().
    void engineRuns_data()
    {
        QTest::addColumn<FamilyManagerBase::EngineRuns>("runs");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<SystemAccess::Value>("access");
        QTest::addColumn<bool>("noNetwork");
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("running");
        QTest::addColumn<int>("starts");
        QTest::addColumn<int>("stops");
        QTest::addColumn<int>("viewers");

        const SystemAccess::Value online = SystemAccess::online;
        const SystemAccess::Value offline = SystemAccess::offline;
        const FamilyManagerBase::EngineRuns viewed = FamilyManagerBase::EngineRuns::whileViewed;
        const FamilyManagerBase::EngineRuns active = FamilyManagerBase::EngineRuns::whileActive;
        QTest::newRow("not viewed: idle") << viewed << true << online << false << "" << false << 0 << 0 << 0;
        QTest::newRow("the first viewer while live")
            << viewed << true << online << false << "view" << true << 1 << 0 << 1;
        QTest::newRow("view only is live")
            << viewed << true << SystemAccess::viewOnly << false << "view" << true << 1 << 0 << 1;
        QTest::newRow("offline: counted, not started")
            << viewed << true << offline << false << "view" << false << 0 << 0 << 1;
        QTest::newRow("switched off: counted, not started")
            << viewed << false << online << false << "view" << false << 0 << 0 << 1;
        QTest::newRow("no network: never started")
            << viewed << true << online << true << "view online off on" << false << 0 << 0 << 1;
        QTest::newRow("a second viewer starts nothing more")
            << viewed << true << online << false << "view view leave" << true << 1 << 0 << 1;
        QTest::newRow("the last viewer stops it")
            << viewed << true << online << false << "view view leave leave" << false << 1 << 1 << 0;
        QTest::newRow("a removal without a viewer stops nothing more")
            << viewed << true << online << false << "leave view leave leave" << false << 1 << 1 << 0;
        QTest::newRow("live again while viewed")
            << viewed << true << offline << false << "view online" << true << 1 << 0 << 1;
        QTest::newRow("switched on while viewed")
            << viewed << false << online << false << "view on" << true << 1 << 0 << 1;
        QTest::newRow("offline stops it")
            << viewed << true << online << false << "view offline" << false << 1 << 1 << 1;
        QTest::newRow("off stops it")
            << viewed << true << online << false << "view off" << false << 1 << 1 << 1;
        QTest::newRow("and back") << viewed << true << online << false << "view offline viewOnly" << true << 2
                                  << 1 << 1;
        QTest::newRow("live again, not viewed")
            << viewed << true << offline << false << "online" << false << 0 << 0 << 0;
        QTest::newRow("a mode change while running restarts nothing")
            << viewed << true << online << false << "view viewOnly online" << true << 1 << 0 << 1;
        // Kept connected whoever watches: viewers neither start nor stop it,
        // and a forbidden network leaves the connections to the family (the
        // browse does not run).
        QTest::newRow("active: runs unviewed")
            << active << true << online << false << "" << true << 1 << 0 << 0;
        QTest::newRow("active: viewers change nothing")
            << active << true << online << false << "view view leave leave" << true << 1 << 0 << 0;
        QTest::newRow("active: runs without network")
            << active << true << online << true << "" << true << 1 << 0 << 0;
        QTest::newRow("active: offline stops it, online again starts it")
            << active << true << online << false << "offline view online" << true << 2 << 1 << 1;
        QTest::newRow("active: switched off")
            << active << false << online << false << "view" << false << 0 << 0 << 1;
        QTest::newRow("active: off stops it")
            << active << true << SystemAccess::viewOnly << false << "off" << false << 1 << 1 << 0;
        // Viewed, but the self-checks' network ban is not the family's.
        const FamilyManagerBase::EngineRuns unbanned =
            FamilyManagerBase::EngineRuns::whileViewedIgnoringNoNetwork;
        QTest::newRow("unbanned: runs viewed without network")
            << unbanned << true << online << true << "view" << true << 1 << 0 << 1;
        QTest::newRow("unbanned: not viewed, idle")
            << unbanned << true << online << true << "" << false << 0 << 0 << 0;
        QTest::newRow("unbanned: offline stops it, view only again starts it")
            << unbanned << true << online << true << "view offline viewOnly" << true << 2 << 1 << 1;
        QTest::newRow("unbanned: the last viewer stops it")
            << unbanned << true << online << false << "view leave" << false << 1 << 1 << 0;
    }

    void engineRuns()
    {
        QFETCH(FamilyManagerBase::EngineRuns, runs);
        QFETCH(bool, enabled);
        QFETCH(SystemAccess::Value, access);
        QFETCH(bool, noNetwork);
        QFETCH(QString, script);
        if (noNetwork)
            m_profile->setEnvironment({{QStringLiteral("TELLARION_PLAN_TEST"), QStringLiteral("1")}});
        DevTest::resetForTesting();
        setFamily(enabled, access);
        CountingManager manager(0, false, runs);
        manager.setServiceBrowser(m_browser.get());
        // The first access check a family makes once it exists.
        manager.accessChanged();
        for (const QString& token : script.split(u' ', Qt::SkipEmptyParts)) {
            if (token == u"view")
                manager.start();
            else if (token == u"leave")
                manager.stop();
            else if (token == u"on" || token == u"off")
                OtherSystems::shared().setEnabled(token == u"on", OtherSystemKind::l6000);
            else if (token == u"offline")
                OtherSystems::shared().setAccess(SystemAccess::offline, OtherSystemKind::l6000);
            else if (token == u"viewOnly")
                OtherSystems::shared().setAccess(SystemAccess::viewOnly, OtherSystemKind::l6000);
            else if (token == u"online")
                OtherSystems::shared().setAccess(SystemAccess::online, OtherSystemKind::l6000);
            else
                QFAIL(qPrintable(token));
            if (token != u"view" && token != u"leave")
                manager.accessChanged();
        }
        QTEST(manager.engineRunning(), "running");
        QTEST(manager.starts, "starts");
        QTEST(manager.stops, "stops");
        QTEST(manager.viewers(), "viewers");
        // A running engine browses the family's service (unless the network
        // is forbidden); a stopped one does not.
        const bool browses =
            manager.engineRunning() &&
            (!noNetwork || runs == FamilyManagerBase::EngineRuns::whileViewedIgnoringNoNetwork);
        QCOMPARE(m_browser->runningBrowses(), browses ? 1 : 0);
        QCOMPARE(manager.browsing(), browses);
    }

    // Online counts the connected devices the family lists; planned ones
    // (never connected) are listed but not counted.
    void onlineDeviceCount()
    {
        CountingManager manager;
        QCOMPARE(manager.onlineDeviceCount(), 0);
        const auto device = [](const QString& id, bool connected) {
            FamilyDevice d;
            d.id = id;
            d.connected = connected;
            return d;
        };
        manager.devices = {device(QStringLiteral("a"), true),
                           device(QStringLiteral("offline-1a2b3c4d"), false),
                           device(QStringLiteral("b"), false), device(QStringLiteral("c"), true)};
        const FamilyDevicesRole* role = static_cast<Family&>(manager).as<FamilyDevicesRole>();
        QVERIFY(role);
        QCOMPARE(role->onlineDeviceCount(), 2);
    }

    // The tick runs at the family's interval while the engine runs (the
    // first at once when the family asks), a wake runs it once more, and
    // nothing runs after the stop.
    void tickAndWake()
    {
        CountingManager ticking(1000, true);
        ticking.addViewer();
        QCOMPARE(ticking.ticks, 1);
        m_clock->clock.advance(2500);
        QCOMPARE(ticking.ticks, 3);
        ticking.wakeIn(200);
        m_clock->clock.advance(200);
        QCOMPARE(ticking.ticks, 4);
        ticking.removeViewer();
        m_clock->clock.advance(5000);
        QCOMPARE(ticking.ticks, 4);

        CountingManager waking;
        waking.addViewer();
        waking.wakeIn(5000);
        waking.wakeIn(3000); // in place of the first
        m_clock->clock.advance(10000);
        QCOMPARE(waking.ticks, 1);
        waking.wakeIn(100);
        waking.removeViewer();
        waking.wakeIn(100); // not while stopped
        m_clock->clock.advance(1000);
        QCOMPARE(waking.ticks, 1);
    }

    void typedAddresses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");

        QTest::newRow("host") << "10.0.0.7" << true << "10.0.0.7"
                              << "10.0.0.7" << 0;
        QTest::newRow("host and port, trimmed") << " 10.0.0.7:4545 " << true << "10.0.0.7:4545"
                                                << "10.0.0.7" << 4545;
        QTest::newRow("empty") << "   " << false << ""
                               << "" << 0;
        QTest::newRow("a space inside") << "10.0.0.1 2" << false << ""
                                        << "" << 0;
        QTest::newRow("refused by the family's reader") << "10.0.0.7:0" << false << ""
                                                        << "" << 0;
    }

    // A typed address is kept under the family's key and comes back in a
    // new manager; removing it forgets it and its target.
    void typedAddresses()
    {
        QFETCH(QString, text);
        QFETCH(bool, taken);
        QFETCH(QString, kept);
        {
            CountingManager manager;
            QCOMPARE(manager.addTyped(text), taken);
            QVERIFY(!taken || manager.addTyped(text)); // kept once
        }
        CountingManager again;
        QCOMPARE(again.typedAddresses(), kept.isEmpty() ? QStringList() : QStringList{kept});
        QCOMPARE(UserDefaults::standard().texts(kTypedKey), again.typedAddresses());
        const std::optional<DeviceTarget> target = again.target(DeviceTarget::typedKey(kept));
        QCOMPARE(target.has_value(), taken);
        if (!target)
            return;
        QTEST(target->host, "host");
        QTEST(int(target->port), "port");
        QCOMPARE(target->display, target->host);
        QVERIFY(target->typed && !target->service);
        QVERIFY(again.removeTyped(kept));
        QVERIFY(again.targets().isEmpty());
        QVERIFY(UserDefaults::standard().texts(kTypedKey).isEmpty());
    }

    // Removed ids are kept sorted under the family's key until restored.
    void removedIds()
    {
        {
            CountingManager manager;
            manager.removeIds({QStringLiteral("b"), QStringLiteral("a")});
            manager.removeIds({QStringLiteral("b")});
        }
        QCOMPARE(UserDefaults::standard().texts(kRemovedKey),
                 (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
        CountingManager again;
        QVERIFY(again.isRemoved(QStringLiteral("a")) && again.isRemoved(QStringLiteral("b")));
        // One id taken back leaves the others kept.
        again.restoreIds({QStringLiteral("a"), QStringLiteral("c")});
        QVERIFY(!again.isRemoved(QStringLiteral("a")) && again.isRemoved(QStringLiteral("b")));
        QCOMPARE(UserDefaults::standard().texts(kRemovedKey), QStringList{QStringLiteral("b")});
        again.restoreRemoved();
        QVERIFY(again.removedIds().isEmpty());
        QVERIFY(!UserDefaults::standard().contains(kRemovedKey));

        // The last one taken back leaves an empty list kept.
        again.removeIds({QStringLiteral("a")});
        again.restoreIds({QStringLiteral("a")});
        QCOMPARE(UserDefaults::standard().array(kRemovedKey), std::optional(QVariantList{}));
    }

    // A family that keeps refused texts keeps one its reader refuses, once,
    // without a target, and reads it back so.
    void refusedTypedTextsKept()
    {
        {
            CountingManager manager(0, false, FamilyManagerBase::EngineRuns::whileViewed, true);
            QVERIFY(manager.addTyped(QStringLiteral(" 10.0.0.7:0 ")));
            QVERIFY(manager.addTyped(QStringLiteral("10.0.0.7:0")));
            QVERIFY(!manager.addTyped(QStringLiteral("a b")));
            QCOMPARE(manager.typedAddresses(), QStringList{QStringLiteral("10.0.0.7:0")});
            QVERIFY(manager.targets().isEmpty());
        }
        CountingManager again(0, false, FamilyManagerBase::EngineRuns::whileViewed, true);
        QCOMPARE(again.typedAddresses(), QStringList{QStringLiteral("10.0.0.7:0")});
        QVERIFY(again.targets().isEmpty());
        QVERIFY(again.removeTyped(QStringLiteral("10.0.0.7:0")));
        QVERIFY(UserDefaults::standard().texts(kTypedKey).isEmpty());
    }

    // A failed browse and one that waits are said to the family; one that
    // keeps its waits quiet hears only the failure.
    void browseMessages_data()
    {
        QTest::addColumn<bool>("quietWaiting");
        QTest::addColumn<QStringList>("said");
        QTest::newRow("both") << false
                              << QStringList{"Network discovery waiting: away",
                                             "Network discovery failed: gone"};
        QTest::newRow("waits quiet") << true << QStringList{"Network discovery failed: gone"};
    }
    void browseMessages()
    {
        QFETCH(bool, quietWaiting);
        setTestLanguage("en");
        CountingManager manager;
        manager.quietWaiting = quietWaiting;
        manager.setServiceBrowser(m_browser.get());
        manager.addViewer();
        m_browser->report(kKitService, ServiceBrowse::State::waiting, QStringLiteral("away"));
        m_browser->report(kKitService, ServiceBrowse::State::failed, QStringLiteral("gone"));
        QTEST(manager.messages, "said");
        manager.removeViewer();
    }

    // An ignored found target stays ignored until cleared or the targets are
    // read again; a typed target with the same key never is.
    void ignoredTargets()
    {
        CountingManager manager;
        manager.takeFoundServices({service(QStringLiteral("A"))});
        const DeviceTarget found = *manager.target(QStringLiteral("svc:A"));
        DeviceTarget typed = found;
        typed.typed = true;
        manager.ignoreTarget(found.key);
        QVERIFY(manager.isIgnored(found));
        QVERIFY(!manager.isIgnored(typed));
        manager.clearIgnored();
        QVERIFY(!manager.isIgnored(found));
        manager.ignoreTarget(found.key);
        manager.reloadTargets();
        QVERIFY(!manager.isIgnored(found));
    }

    // Found targets follow the browse: the first service of a name wins, one
    // no longer seen goes (the family hears it first), typed targets stay;
    // a reload forgets found targets and reads the keys again.
    void foundTargets()
    {
        CountingManager manager;
        manager.setServiceBrowser(m_browser.get());
        QVERIFY(manager.addTyped(QStringLiteral("10.0.0.9")));
        manager.takeFoundServices(
            {service(QStringLiteral("A"), 1), service(QStringLiteral("A"), 2), service(QStringLiteral("B"))});
        QCOMPARE(manager.targets().keys(), (QStringList{QStringLiteral("ip:10.0.0.9"),
                                                        QStringLiteral("svc:A"), QStringLiteral("svc:B")}));
        const DeviceTarget a = *manager.target(QStringLiteral("svc:A"));
        QCOMPARE(a.service, std::optional(service(QStringLiteral("A"), 1)));
        QVERIFY(a.host.isEmpty() && !a.typed);
        QCOMPARE(a.display, QStringLiteral("A"));
        manager.takeFoundServices({service(QStringLiteral("B")), service(QStringLiteral("A"), 2)});
        QCOMPARE(manager.target(QStringLiteral("svc:A"))->service,
                 std::optional(service(QStringLiteral("A"), 1)));
        manager.takeFoundServices({service(QStringLiteral("B"))});
        QCOMPARE(manager.lost, QStringList{QStringLiteral("svc:A")});
        QCOMPARE(manager.foundChanges, (QList<bool>{true, false, false}));
        QCOMPARE(manager.targets().keys(),
                 (QStringList{QStringLiteral("ip:10.0.0.9"), QStringLiteral("svc:B")}));

        // A service's name is the key it is resolved by, whatever it holds;
        // what is shown of it is cleaned as a peer's text.
        const QString turned = QStringLiteral("Rx\u202e 1\u200b2");
        manager.takeFoundServices({service(QStringLiteral("B")), service(turned)});
        QCOMPARE(manager.target(DeviceTarget::foundKey(turned))->service, std::optional(service(turned)));
        QCOMPARE(manager.target(DeviceTarget::foundKey(turned))->display, QStringLiteral("Rx 12"));
        manager.takeFoundServices({service(QStringLiteral("B"))});

        // Where a found target answered stays in it; a typed one keeps its own.
        QVERIFY(manager.setFoundAddress(QStringLiteral("svc:B"), QStringLiteral("10.0.0.2"), 4045));
        QCOMPARE(manager.target(QStringLiteral("svc:B"))->host, QStringLiteral("10.0.0.2"));
        QCOMPARE(manager.target(QStringLiteral("svc:B"))->port, quint16(4045));
        manager.takeFoundServices({service(QStringLiteral("B"))});
        QCOMPARE(manager.target(QStringLiteral("svc:B"))->host, QStringLiteral("10.0.0.2"));
        QVERIFY(!manager.setFoundAddress(QStringLiteral("ip:10.0.0.9"), QStringLiteral("10.0.0.3"), 45));
        QVERIFY(!manager.setFoundAddress(QStringLiteral("svc:A"), QStringLiteral("10.0.0.3"), 45));
        QCOMPARE(manager.target(QStringLiteral("ip:10.0.0.9"))->host, QStringLiteral("10.0.0.9"));
        manager.reloadTargets();
        QCOMPARE(manager.targets().keys(), QStringList{QStringLiteral("ip:10.0.0.9")});

        // The running engine's browse feeds the same merge.
        manager.addViewer();
        m_browser->announce(kKitService, QStringLiteral("C"), QStringLiteral("127.0.0.1"), 45);
        QTRY_VERIFY(manager.target(QStringLiteral("svc:C")).has_value());
        manager.removeViewer();

        // A typed target that is not kept lasts until the next reload.
        QVERIFY(manager.addTypedTarget(QStringLiteral("10.0.0.8:4545")));
        QVERIFY(!manager.addTypedTarget(QStringLiteral("10.0.0.8:0")));
        QCOMPARE(manager.target(QStringLiteral("ip:10.0.0.8:4545"))->port, quint16(4545));
        QCOMPARE(manager.typedAddresses(), QStringList{QStringLiteral("10.0.0.9")});
        manager.reloadTargets();
        QVERIFY(!manager.target(QStringLiteral("ip:10.0.0.8:4545")));
    }

    // A browse the family starts itself runs while the engine is stopped;
    // the engine keeps it when it starts, and a stop ends it, running or not.
    void ownBrowse()
    {
        CountingManager manager;
        manager.setServiceBrowser(m_browser.get());
        manager.startBrowse();
        QVERIFY(manager.browsing() && !manager.engineRunning());
        manager.addViewer();
        QCOMPARE(m_browser->browsedTypes(), QStringList{kKitService});
        manager.removeViewer();
        QVERIFY(!manager.browsing());
        QCOMPARE(m_browser->runningBrowses(), 0);
        manager.startBrowse();
        manager.stopEngine();
        QVERIFY(!manager.browsing());
        QCOMPARE(m_browser->runningBrowses(), 0);
    }
};

QTEST_MAIN(TestFamilyManagerBase)
#include "tst_familymanagerbase.moc"
