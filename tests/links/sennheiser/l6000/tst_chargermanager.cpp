#include "fakes/FakeSSCDevice.h"
#include "fakes/FakeServiceBrowser.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemAccess.h"
#include "foundation/kit/ToastCenter.h"
#include "links/sennheiser/l6000/ChargerCodec.h"
#include "links/sennheiser/l6000/ChargerManager.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "session/FamilyViewers.h"
#include "support/ManualClock.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QSignalSpy>
#include <QTest>

class TestChargerManager : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;
    std::unique_ptr<ScopedManualClock> m_clock;
    std::unique_ptr<FakeServiceBrowser> m_browser;
    /// Endpoints read by the fake fetcher, in order.
    std::shared_ptr<QStringList> m_reads;

    ChargerManager& manager() { return ChargerManager::shared(); }

    static void setFamily(bool enabled, SystemAccess access)
    {
        OtherSystems::shared().setEnabled(enabled, OtherSystemKind::l6000);
        OtherSystems::shared().setAccess(access, OtherSystemKind::l6000);
    }

    /// Every read answers as an L 6000 with one warm battery, its serial the host.
    void useFakeCharger()
    {
        auto reads = m_reads;
        manager().setFetcher([reads](SSCEndpoint endpoint) -> QCoro::Task<SSCFetchResult> {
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
        m_profile = std::make_unique<TestProfile>();
        setTestLanguage("en");
        m_clock = std::make_unique<ScopedManualClock>();
        m_browser = std::make_unique<FakeServiceBrowser>();
        m_reads = std::make_shared<QStringList>();
        SharedInstance<ChargerManager>::reset();
        setFamily(true, SystemAccess::online);
    }
    void cleanup()
    {
        SharedInstance<ChargerManager>::reset();
        m_browser.reset();
        m_clock.reset();
        m_profile.reset();
    }

    // The loop reads every 5 s while viewed; two viewers keep it until the
    // second leaves; a stop without a viewer still stops.
    void pollsOnlyWhileViewed()
    {
        UserDefaults::standard().set(ChargerManager::kManualKey, QStringList{QStringLiteral("10.0.0.9")});
        SharedInstance<ChargerManager>::reset();
        useFakeCharger();
        FamilyViewers::start(OtherSystemKind::l6000);
        FamilyViewers::start(OtherSystemKind::l6000);
        QVERIFY(manager().engineRunning());
        QTRY_COMPARE(m_reads->size(), 1);
        QCOMPARE(manager().chargers().size(), 1);
        QCOMPARE(manager().chargers().first().id, QStringLiteral("SN-10.0.0.9"));
        m_clock->clock.advance(ChargerManager::kPollMs);
        QTRY_COMPARE(m_reads->size(), 2);
        FamilyViewers::stop(OtherSystemKind::l6000);
        QVERIFY(manager().engineRunning());
        FamilyViewers::stop(OtherSystemKind::l6000);
        QVERIFY(!manager().engineRunning());
        m_clock->clock.advance(3 * ChargerManager::kPollMs);
        QTest::qWait(20);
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
        manager().removeDevices({QStringLiteral("SN-10.0.0.7")});
        QVERIFY(manager().chargers().isEmpty());
        QVERIFY(manager().manualIPs().isEmpty());
        QCOMPARE(UserDefaults::standard().array(ChargerManager::kRemovedKey),
                 std::optional<QVariantList>(QVariantList{QStringLiteral("SN-10.0.0.7")}));
        QVERIFY(!manager().listedDevice(QStringLiteral("SN-10.0.0.7")));
    }

    // A charger is read at its typed port, else at 45; port 0 names no peer,
    // so such an address stays in the list as typed but is read nowhere.
    void typedPorts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("read"); // host:port of every read
        QTest::newRow("typed port") << "10.0.0.7:4545" << QStringList{"10.0.0.7:4545"};
        QTest::newRow("no port") << "10.0.0.7" << QStringList{"10.0.0.7:45"};
        QTest::newRow("port 0") << "10.0.0.7:0" << QStringList{};
        QTest::newRow("port 0 written long") << "10.0.0.7:000" << QStringList{};
    }
    void typedPorts()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, read);
        auto endpoints = std::make_shared<QStringList>();
        manager().setFetcher([endpoints](SSCEndpoint endpoint) -> QCoro::Task<SSCFetchResult> {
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

    // A typed address that never answers shows as its own placeholder.
    void silentTypedAddress()
    {
        manager().setFetcher([](SSCEndpoint) -> QCoro::Task<SSCFetchResult> { co_return SSCFetchResult{}; });
        QVERIFY(manager().addManual(QStringLiteral("10.0.0.8")));
        QTRY_COMPARE(manager().chargers().size(), 1);
        const ChargerInfo info = manager().chargers().first();
        QCOMPARE(info.id, QStringLiteral("ip:10.0.0.8"));
        QCOMPARE(info.error, std::optional<QString>(QStringLiteral("Not responding (port 45 UDP)")));
        QCOMPARE(manager().renameBlockReason(info),
                 std::optional<QString>(QStringLiteral(
                     "The charger is not responding – the name can only be changed while it is online")));
    }

    void renameAge()
    {
        useFakeCharger();
        QVERIFY(manager().addManual(QStringLiteral("10.0.0.3")));
        QTRY_COMPARE(manager().chargers().size(), 1);
        const ChargerInfo info = manager().chargers().first();
        m_clock->clock.advance(19'000);
        QCOMPARE(manager().renameBlockReason(info), std::nullopt);
        m_clock->clock.advance(1'000);
        QVERIFY(manager().renameBlockReason(info));
        setFamily(true, SystemAccess::viewOnly);
        QCOMPARE(
            manager().renameBlockReason(info),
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
        FakeSSCDevice device;
        device.setValue(QStringLiteral("device/name"), "Old");
        device.setValue(QStringLiteral("device/identity/product"), "L 6000");
        device.setValue(QStringLiteral("device/identity/serial"), "42");
        device.setValue(QStringLiteral("osc/limits/device/name"), 12);
        if (refuse)
            device.setError(QStringLiteral("device/name"), 403, QStringLiteral("read only"));
        QVERIFY(manager().addManual(QStringLiteral("127.0.0.1:") + QString::number(device.port())));
        QTRY_COMPARE_WITH_TIMEOUT(manager().chargers().size(), 1, 10000);
        QSignalSpy done(&manager(), &ChargerManager::renameFinished);
        manager().rename(manager().chargers().first(), name);
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, 10000);
        const ChargerInfo now = *manager().charger(QStringLiteral("42"));
        QTEST(manager().displayName(now), "shown");
        QTEST(manager().hasAlias(now), "alias");
        if (!refuse)
            QCOMPARE(device.storedValue(QStringLiteral("device/name"))->stringValue(), written);
        if (written != name)
            QCOMPARE(ToastCenter::shared().message(),
                     std::optional<QString>(QStringLiteral("Name shortened to 12 characters")));
    }
};

QTEST_MAIN(TestChargerManager)
#include "tst_chargermanager.moc"
