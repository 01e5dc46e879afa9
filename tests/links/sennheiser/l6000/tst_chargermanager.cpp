#include "fakes/FakeL6000Charger.h"
#include "fakes/FakeServiceBrowser.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemAccess.h"
#include "foundation/kit/ToastCenter.h"
#include "links/family/FamilyRegistry.h"
#include "links/sennheiser/l6000/ChargerCodec.h"
#include "links/sennheiser/l6000/ChargerManager.h"
#include "links/sennheiser/l6000/ChargerSubscriptions.h"
#include "platform/Clock.h"
#include "platform/ServiceBrowser.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "session/FamilyViewers.h"
#include "support/FamilyTestBase.h"
#include "support/LoopbackQuiet.h"

#include <QSignalSpy>
#include <QTest>

class TestChargerManager : public QObject
{
    Q_OBJECT

    std::unique_ptr<FamilyTestBase> m_base;
    std::unique_ptr<FakeServiceBrowser> m_browser;
    /// Endpoints read by the fake fetcher, in order.
    std::shared_ptr<QStringList> m_reads;
    /// The clock's time when a test began (ms since the epoch).
    qint64 m_start = 0;

    /// The schema dumps asked for, by file id (none is written here).
    std::shared_ptr<QStringList> m_dumps;

    ChargerManager& manager() { return ChargerManager::shared(); }

    /// A new manager, reading the defaults as they are now.
    void freshManager()
    {
        SharedInstance<ChargerManager>::reset();
        auto dumps = m_dumps;
        manager().dumps().setDumper(
            [dumps](SSCEndpoint, QString fileId, JSONValue, std::stop_token) -> QCoro::Task<bool> {
                dumps->append(fileId);
                co_return true;
            });
    }

    static void setFamily(bool enabled, SystemAccess access)
    {
        OtherSystems::shared().setEnabled(enabled, OtherSystemKind::l6000);
        OtherSystems::shared().setAccess(access, OtherSystemKind::l6000);
    }

    /// Every read answers as an L 6000 with one warm battery, its serial the host.
    void useFakeCharger()
    {
        auto reads = m_reads;
        manager().reads().setFetcher([reads](SSCEndpoint endpoint) -> QCoro::Task<SSCFetchResult> {
            reads->append(endpoint.host);
            SSCFetchResult r;
            r.reachable = r.isCharger = true;
            r.host = endpoint.host;
            r.serial = QStringLiteral("SN-") + endpoint.host;
            r.product = QStringLiteral("L 6000");
            r.slots.append(
                ChargerCodec::makeSlot(1, 1, 1, JSONValue(true), JSONValue::array({38.0}), std::nullopt));
            co_return r;
        });
    }

private Q_SLOTS:
    void init()
    {
        m_base = std::make_unique<FamilyTestBase>();
        m_browser = std::make_unique<FakeServiceBrowser>();
        m_reads = std::make_shared<QStringList>();
        m_dumps = std::make_shared<QStringList>();
        freshManager();
        setFamily(true, SystemAccess::online);
    }
    void cleanup()
    {
        m_base.reset();
        m_browser.reset();
    }

    // The loop reads every 5 s while viewed; two viewers keep it until the
    // second leaves, and it then holds no timer of its own armed; a stop
    // without a viewer still stops.
    void pollsOnlyWhileViewed()
    {
        UserDefaults::standard().set(ChargerManager::kManualKey, QStringList{QStringLiteral("10.0.0.9")});
        freshManager();
        useFakeCharger();
        const int idleTimers = m_base->clock().activeTimerCount();
        FamilyViewers::start(OtherSystemKind::l6000);
        FamilyViewers::start(OtherSystemKind::l6000);
        QVERIFY(manager().engineRunning());
        QTRY_COMPARE(m_reads->size(), 1);
        QCOMPARE(manager().chargers().size(), 1);
        QCOMPARE(manager().chargers().first().id, QStringLiteral("SN-10.0.0.9"));
        m_base->clock().advance(ChargerManager::kPollMs);
        QTRY_COMPARE(m_reads->size(), 2);
        FamilyViewers::stop(OtherSystemKind::l6000);
        QVERIFY(manager().engineRunning());
        FamilyViewers::stop(OtherSystemKind::l6000);
        QVERIFY(!manager().engineRunning());
        QVERIFY2(LoopbackQuiet::settle(), "the stopped engine's steps never ended");
        // Stopped, it holds no timer armed once its subscriptions' cancels
        // went: nothing wakes it.
        m_base->clock().advance(ChargerSubscriptions::kLinkCloseMs);
        QVERIFY2(LoopbackQuiet::settle(), "the subscriptions never closed");
        QCOMPARE(m_base->clock().activeTimerCount(), idleTimers);
        m_base->clock().advance(3 * ChargerManager::kPollMs);
        QVERIFY2(LoopbackQuiet::settle(), "the stopped engine's steps never ended");
        QCOMPARE(m_reads->size(), 2);
        QCOMPARE(manager().chargers().size(), 1); // the last state stays on show
        FamilyViewers::stop(OtherSystemKind::l6000);
        QCOMPARE(FamilyViewers::count(OtherSystemKind::l6000), 0);
        QVERIFY(!manager().engineRunning());
    }

    void offlineCountsButStartsNothing()
    {
        setFamily(true, SystemAccess::offline);
        useFakeCharger();
        manager().start();
        QCOMPARE(manager().viewers(), 1);
        QVERIFY(!manager().engineRunning());
        setFamily(true, SystemAccess::viewOnly);
        manager().accessChanged();
        QVERIFY(manager().engineRunning());
        manager().stop();
    }

    void typedAddresses()
    {
        QVERIFY(!manager().addManual(QStringLiteral("10.0.0.1 2")));
        QVERIFY(!manager().addManual(QStringLiteral("  ")));
        useFakeCharger();
        QVERIFY(manager().addManual(QStringLiteral(" 10.0.0.7:4545 ")));
        QCOMPARE(manager().manualIPs(), QStringList{QStringLiteral("10.0.0.7:4545")});
        QTRY_COMPARE(m_reads->size(), 1);
        QCOMPARE(m_reads->first(), QStringLiteral("10.0.0.7"));
        QCOMPARE(manager().listedDevice(QStringLiteral("SN-10.0.0.7"))->model, QStringLiteral("L 6000"));
        // Removing a typed charger also forgets its address; it stays hidden.
        manager().removal().removeDevices({QStringLiteral("SN-10.0.0.7")});
        QVERIFY(manager().chargers().isEmpty());
        QVERIFY(manager().manualIPs().isEmpty());
        QCOMPARE(UserDefaults::standard().array(ChargerManager::kRemovedKey),
                 std::optional<QVariantList>(QVariantList{QStringLiteral("SN-10.0.0.7")}));
        QVERIFY(!manager().listedDevice(QStringLiteral("SN-10.0.0.7")));
    }

    // The search and removal sheets reach the family through its roles in
    // the registry: a charger it lists is a row it takes in by itself, and
    // a removal there hides it from both.
    void searchAndRemovalAreTheFamilysRoles()
    {
        useFakeCharger();
        QVERIFY(manager().addManual(QStringLiteral("10.0.0.7")));
        QTRY_COMPARE(manager().chargers().size(), 1);
        const FamilySearchRole* search =
            FamilyRegistry::shared().role<FamilySearchRole>(OtherSystemKind::l6000);
        QVERIFY(search);
        const QList<FamilySearchRow> rows = search->searchRows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().id, QStringLiteral("SN-10.0.0.7"));
        QCOMPARE(rows.first().subtitle, (QStringList{QStringLiteral("L 6000"), QStringLiteral("10.0.0.7")}));
        QCOMPARE(rows.first().trailing, FamilySearchRow::Trailing::automatic);
        FamilyRemovalRole* removal = FamilyRegistry::shared().role<FamilyRemovalRole>(OtherSystemKind::l6000);
        QVERIFY(removal);
        removal->removeDevices({QStringLiteral("SN-10.0.0.7")});
        QVERIFY(manager().chargers().isEmpty());
        QVERIFY(search->searchRows().isEmpty());
    }

    // A charger is read at its typed port, else at 45.
    void typedPorts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("read"); // host:port of every read
        QTest::newRow("typed port") << "10.0.0.7:4545" << QStringList{"10.0.0.7:4545"};
        QTest::newRow("no port") << "10.0.0.7" << QStringList{"10.0.0.7:45"};
    }
    void typedPorts()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, read);
        auto endpoints = std::make_shared<QStringList>();
        manager().reads().setFetcher([endpoints](SSCEndpoint endpoint) -> QCoro::Task<SSCFetchResult> {
            endpoints->append(endpoint.host + u':' + QString::number(endpoint.port));
            co_return SSCFetchResult{};
        });
        QSignalSpy passes(&manager(), &ChargerManager::passFinished);
        QVERIFY(manager().addManual(text));
        QTRY_COMPARE(passes.size(), 1);
        QCOMPARE(*endpoints, read);
        QCOMPARE(manager().chargers().size(), read.size());
        QCOMPARE(manager().manualIPs(), QStringList{text});
    }

    // An address no charger can be read at is refused and nothing is kept:
    // port 0 names no peer, however it is written.
    void unusableAddresses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("port 0") << "10.0.0.7:0";
        QTest::newRow("port 0 written long") << "10.0.0.7:000";
        QTest::newRow("a space inside") << "10.0.0.1 2";
        QTest::newRow("blank") << "  ";
    }
    void unusableAddresses()
    {
        QFETCH(QString, text);
        useFakeCharger();
        QVERIFY(!manager().addManual(text));
        QVERIFY(manager().manualIPs().isEmpty());
        QVERIFY(!UserDefaults::standard().contains(ChargerManager::kManualKey));
        QSignalSpy passes(&manager(), &ChargerManager::passFinished);
        QVERIFY(manager().reads().start(false));
        QTRY_COMPARE(passes.size(), 1);
        QVERIFY(m_reads->isEmpty());
        QVERIFY(manager().chargers().isEmpty());
    }

    // A pass reads every charger at once when the engine starts, then 5 s
    // after the previous pass ended: a pass started meanwhile (refresh) or
    // a slow one restarts the wait when it ends. While a pass runs, no
    // second one starts.
    void passTiming()
    {
        UserDefaults::standard().set(ChargerManager::kManualKey, QStringList{QStringLiteral("10.0.0.9")});
        freshManager();
        auto reads = m_reads;
        auto slowMs = std::make_shared<qint64>(0);
        manager().reads().setFetcher([reads, slowMs](SSCEndpoint endpoint) -> QCoro::Task<SSCFetchResult> {
            reads->append(endpoint.host);
            if (const qint64 ms = *slowMs; ms > 0)
                co_await Clock::shared().sleep(ms);
            SSCFetchResult r;
            r.reachable = r.isCharger = true;
            r.serial = endpoint.host;
            co_return r;
        });
        // Each step's work has all run before what it left is judged: a read
        // due by then is waited for, and one that must not come yet is
        // looked for only once the loop is idle, so a loaded machine slows
        // the steps without making a late read look like none.
        const auto advanceTo = [this](qint64 ms) {
            m_base->clock().advance(ms - m_base->clock().now().toMSecsSinceEpoch() + m_start);
            if (!QTest::currentTestFailed()) // failed once, the clock only runs on
                [] { QVERIFY2(LoopbackQuiet::settle(), "a step's work never ended"); }();
        };
        m_start = m_base->clock().now().toMSecsSinceEpoch();
        manager().start();
        QCOMPARE(m_reads->size(), 1);
        advanceTo(3000);
        manager().refresh();
        QCOMPARE(m_reads->size(), 2);
        advanceTo(7999);
        QCOMPARE(m_reads->size(), 2);
        advanceTo(8000);
        QTRY_COMPARE(m_reads->size(), 3);

        *slowMs = 2000; // the pass at 13000 ends at 15000
        advanceTo(13000);
        QTRY_COMPARE(m_reads->size(), 4);
        QVERIFY(manager().reads().running());
        QVERIFY(!manager().reads().start(false));
        advanceTo(15000);
        QTRY_VERIFY(!manager().reads().running());
        *slowMs = 0;
        advanceTo(19999);
        QCOMPARE(m_reads->size(), 4);
        advanceTo(20000);
        QTRY_COMPARE(m_reads->size(), 5);
        manager().stop();
        advanceTo(40000);
        QCOMPARE(m_reads->size(), 5);
    }

    // Chargers found by browsing: one that answers as something else is
    // left out of passes until a refresh; one the browse loses stays
    // listed as no longer visible.
    void foundChargers()
    {
        manager().setServiceBrowser(m_browser.get());
        m_browser->announce(ChargerManager::kServiceType, QStringLiteral("L6000-A"),
                            QStringLiteral("10.0.0.21"));
        m_browser->announce(ChargerManager::kServiceType, QStringLiteral("EM-B"),
                            QStringLiteral("10.0.0.22"));
        auto reads = m_reads;
        manager().reads().setFetcher([reads](SSCEndpoint endpoint) -> QCoro::Task<SSCFetchResult> {
            reads->append(endpoint.host + u':' + QString::number(endpoint.port));
            SSCFetchResult r;
            r.reachable = true;
            r.isCharger = endpoint.host.endsWith(u'1');
            r.host = endpoint.host;
            r.serial = endpoint.host;
            co_return r;
        });
        manager().start();
        QTRY_COMPARE(manager().chargers().size(), 1);
        QTRY_VERIFY(!manager().reads().running());
        QCOMPARE(manager().chargers().first().id, QStringLiteral("10.0.0.21"));
        QVERIFY(!manager().chargers().first().manual);
        QCOMPARE(m_reads->count(QStringLiteral("10.0.0.22:45")), 1);
        QVERIFY(m_reads->contains(QStringLiteral("10.0.0.21:45")));

        m_reads->clear();
        m_base->clock().advance(ChargerManager::kPollMs);
        QTRY_VERIFY(!m_reads->isEmpty());
        QTRY_VERIFY(!manager().reads().running());
        QCOMPARE(*m_reads, QStringList{"10.0.0.21:45"});
        m_reads->clear();
        manager().refresh();
        QTRY_COMPARE(m_reads->size(), 2);
        QTRY_VERIFY(!manager().reads().running());

        m_browser->withdraw(ChargerManager::kServiceType, QStringLiteral("L6000-A"));
        QCOMPARE(manager().chargers().size(), 1);
        QCOMPARE(manager().chargers().first().error,
                 std::optional<QString>(QStringLiteral("No longer visible on the network")));
        manager().stop();
    }

    // A typed address that never answers shows as its own placeholder.
    void silentTypedAddress()
    {
        manager().reads().setFetcher(
            [](SSCEndpoint) -> QCoro::Task<SSCFetchResult> { co_return SSCFetchResult{}; });
        QVERIFY(manager().addManual(QStringLiteral("10.0.0.8")));
        QTRY_COMPARE(manager().chargers().size(), 1);
        const ChargerInfo info = manager().chargers().first();
        QCOMPARE(info.id, QStringLiteral("ip:10.0.0.8"));
        QCOMPARE(info.error, std::optional<QString>(QStringLiteral("Not responding (port 45 UDP)")));
        QCOMPARE(manager().names().renameBlockReason(info),
                 std::optional<QString>(QStringLiteral(
                     "The charger is not responding – the name can only be changed while it is online")));
    }

    void renameAge()
    {
        useFakeCharger();
        QVERIFY(manager().addManual(QStringLiteral("10.0.0.3")));
        QTRY_COMPARE(manager().chargers().size(), 1);
        const ChargerInfo info = manager().chargers().first();
        m_base->clock().advance(19'000);
        QCOMPARE(manager().names().renameBlockReason(info), std::nullopt);
        m_base->clock().advance(1'000);
        QVERIFY(manager().names().renameBlockReason(info));
        setFamily(true, SystemAccess::viewOnly);
        QCOMPARE(
            manager().names().renameBlockReason(info),
            std::optional<QString>(QStringLiteral("L 6000 is view only – choose Online to make changes")));
    }

    // Over loopback: a refused name is kept as a local alias; a name longer
    // than the reported limit is cut to it in characters.
    void renameOverSSC_data()
    {
        QTest::addColumn<bool>("refuse");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("alias");
        QTest::newRow("accepted") << false << "Stage left"
                                  << "Stage left"
                                  << "Stage left" << false;
        QTest::newRow("refused") << true << "Stage left"
                                 << "Stage left"
                                 << "Stage left" << true;
        QTest::newRow("cut to the limit") << false << "Ä" + QString(13, u'ä') << "Ä" + QString(11, u'ä')
                                          << "Ä" + QString(11, u'ä') << false;
    }
    void renameOverSSC()
    {
        QFETCH(bool, refuse);
        QFETCH(QString, name);
        QFETCH(QString, written);
        FakeL6000Charger device;
        device.setValue(QStringLiteral("device/name"), "Old");
        device.setValue(QStringLiteral("device/identity/product"), "L 6000");
        device.setValue(QStringLiteral("device/identity/serial"), "42");
        device.setValue(QStringLiteral("osc/limits/device/name"), 12);
        if (refuse)
            device.setError(QStringLiteral("device/name"), 403, QStringLiteral("read only"));
        QVERIFY(manager().addManual(QStringLiteral("127.0.0.1:") + QString::number(device.port())));
        QTRY_COMPARE(manager().chargers().size(), 1);
        QSignalSpy done(&manager(), &ChargerManager::renameFinished);
        manager().names().rename(manager().chargers().first(), name);
        QTRY_COMPARE(done.size(), 1);
        const ChargerInfo now = *manager().charger(QStringLiteral("42"));
        QTEST(manager().names().displayName(now), "shown");
        QTEST(manager().names().hasAlias(now), "alias");
        if (!refuse)
            QCOMPARE(device.storedValue(QStringLiteral("device/name"))->stringValue(), written);
        if (written != name)
            QCOMPARE(ToastCenter::shared().message(),
                     std::optional<QString>(QStringLiteral("Name shortened to 12 characters")));
    }

    // While a name is written the charger counts as renaming and keeps the
    // name it reports, through a read pass too; the charger's answer decides
    // what it shows after, and another rename waits for it.
    void renameInFlight_data()
    {
        QTest::addColumn<bool>("refuse");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("accepted") << false << "Stage"
                                  << "Stage";
        QTest::newRow("refused") << true << "Old"
                                 << "Stage";
    }
    void renameInFlight()
    {
        QFETCH(bool, refuse);
        FakeL6000Charger device;
        device.setValue(QStringLiteral("device/name"), "Old");
        device.setValue(QStringLiteral("osc/limits/device/name"), 12);
        if (refuse)
            device.setError(QStringLiteral("device/name"), 403, QStringLiteral("read only"));
        device.setMode(FakeL6000Charger::Mode::hold);
        // Reads come from a stand-in that still reports the old name.
        manager().reads().setFetcher([](SSCEndpoint endpoint) -> QCoro::Task<SSCFetchResult> {
            SSCFetchResult r;
            r.reachable = r.isCharger = true;
            r.host = endpoint.host;
            r.serial = QStringLiteral("42");
            r.name = QStringLiteral("Old");
            co_return r;
        });
        QVERIFY(manager().addManual(QStringLiteral("127.0.0.1:") + QString::number(device.port())));
        QTRY_COMPARE(manager().chargers().size(), 1);
        QSignalSpy done(&manager(), &ChargerManager::renameFinished);
        manager().names().rename(manager().chargers().first(), QStringLiteral("Stage"));
        QCOMPARE(manager().names().renaming(), QSet<QString>{QStringLiteral("42")});
        QSignalSpy passes(&manager(), &ChargerManager::passFinished);
        QVERIFY(manager().reads().start(false));
        QTRY_COMPARE(passes.size(), 1);
        const ChargerInfo during = *manager().charger(QStringLiteral("42"));
        QCOMPARE(during.name, QStringLiteral("Old"));
        QCOMPARE(manager().names().renameBlockReason(during),
                 std::optional<QString>(QStringLiteral("Saving the name…")));
        manager().names().rename(during, QStringLiteral("Other"));
        QCOMPARE(ToastCenter::shared().message(), std::optional<QString>(QStringLiteral("Saving the name…")));
        QTRY_VERIFY((device.releaseHeld(), done.size() == 1));
        QVERIFY(manager().names().renaming().isEmpty());
        const ChargerInfo now = *manager().charger(QStringLiteral("42"));
        QTEST(now.name, "name");
        QTEST(manager().names().displayName(now), "shown");
    }
};

QTEST_MAIN(TestChargerManager)
#include "tst_chargermanager.moc"
