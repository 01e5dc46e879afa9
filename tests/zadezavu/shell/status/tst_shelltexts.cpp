#include "fakes/LoopbackStation.h"
#include "foundation/security/Keychain.h"
#include "foundation/security/PasswordVault.h"
#include "foundation/security/SecretRedactor.h"
#include "platform/MemorySecretStore.h"
#include "platform/UserDefaults.h"
#include "support/ManualClock.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestProfile.h"
#include "support/TestStore.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/shell/status/ControlBannerText.h"
#include "zadezavu/shell/status/DisplayStatus.h"
#include "zadezavu/shell/status/RoutingIssueText.h"
#include "zadezavu/shell/status/ScanningPillText.h"
#include "zadezavu/shell/status/StatusPillText.h"
#include "zadezavu/stations/StationDiscoveryListModel.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationUsage.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/WriteTab.h"

#include <QCoroTask>
#include <QTest>

using DisplayKind = DisplayStatus::Kind;

/// The status, banner, routing, scanning and search-list texts, read from a
/// store connected to a loopback station.
class TestShellTexts : public QObject
{
    Q_OBJECT
    std::unique_ptr<StoreTestEnvironment> m_env;
    std::unique_ptr<LoopbackStation> m_station;

    void connectStore(StationState& connection)
    {
        QCoro::waitFor(connection.connect(m_station->host(), LoopbackStation::kPassword, false));
        QCOMPARE(connection.state().kind(), StationState::ConnectionState::connected);
    }
    static JSONValue mark(const QString& usedBy, int timer = 30)
    {
        return JSONValue::object({{"usedBy", usedBy}, {"timer", timer}});
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        m_station = std::make_unique<LoopbackStation>();
        QVERIFY(m_station->listening());
    }
    void cleanup()
    {
        m_station.reset();
        SecretRedactor::resetForTesting();
        m_env.reset();
    }

    void fiveStatusKinds()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        QCOMPARE(DisplayStatus::kind(store, TestStore::connection(store)), DisplayKind::notConnected);
        QCOMPARE(DisplayStatus::text(store, TestStore::connection(store), TestStore::usage(store)),
                 "Not connected");
        QCOMPARE(StatusPillText::statusTip(store, TestStore::connection(store), TestStore::usage(store)),
                 "Not connected – connect to the base station again");

        // The stream is refused: connected, but updates are delayed.
        m_station->fake().setFault(FakeStation::Fault::Unavailable, FakeStation::kStreamPath);
        connectStore(TestStore::connection(store));
        QCOMPARE(DisplayStatus::kind(store, TestStore::connection(store)), DisplayKind::updatesDelayed);
        QCOMPARE(DisplayStatus::text(store, TestStore::connection(store), TestStore::usage(store)),
                 "Connected · updates delayed");
        QVERIFY(StatusPillText::statusTip(store, TestStore::connection(store), TestStore::usage(store))
                    .endsWith("the view may be stale (Ctrl+R refreshes)"));

        // Own lock: read-only with the reason after the status line.
        TestStore::usage(store).setUserLock(true);
        QCOMPARE(DisplayStatus::kind(store, TestStore::connection(store)), DisplayKind::readOnly);
        QCOMPARE(DisplayStatus::text(store, TestStore::connection(store), TestStore::usage(store)),
                 "Read-only");
        QCOMPARE(StatusPillText::reasonSuffix(store, TestStore::connection(store), TestStore::usage(store)),
                 "– Locked to view-only (your lock)");
        QCOMPARE(StatusPillText::statusTip(store, TestStore::connection(store), TestStore::usage(store)),
                 "Read-only – cannot edit: Locked to view-only (your lock). Click for details");
        TestStore::usage(store).setUserLock(false);

        // Another user's mark names that user and adds no reason.
        TestStore::ingest(store, ResourcePaths::kUsagemark, mark("Anna (LinkDesk)"));
        QCOMPARE(DisplayStatus::controllingOther(store, TestStore::usage(store)), QString("Anna (LinkDesk)"));
        QCOMPARE(DisplayStatus::text(store, TestStore::connection(store), TestStore::usage(store)),
                 "Anna (LinkDesk) is in control · read-only");
        QVERIFY(StatusPillText::reasonSuffix(store, TestStore::connection(store), TestStore::usage(store))
                    .isEmpty());
        // Under the own lock nobody else is "controlling", the reason shows.
        TestStore::usage(store).setUserLock(true);
        QCOMPARE(DisplayStatus::controllingOther(store, TestStore::usage(store)), std::nullopt);
        QCOMPARE(StatusPillText::reasonSuffix(store, TestStore::connection(store), TestStore::usage(store)),
                 "– Locked to view-only (your lock)");
        TestStore::usage(store).setUserLock(false);
        TestStore::ingest(store, ResourcePaths::kUsagemark, mark(""));

        // The station stops answering: connection lost after the watchdog's check.
        m_station->refuseLogin = true;
        m_env->clock().advance(StationState::kWatchdogTickMs);
        m_env->clock().advance(StationState::kWatchdogTickMs);
        QTRY_COMPARE(DisplayStatus::kind(store, TestStore::connection(store)), DisplayKind::connectionLost);
        QCOMPARE(DisplayStatus::text(store, TestStore::connection(store), TestStore::usage(store)),
                 "Connection lost · retrying");
        QCOMPARE(StatusPillText::statusTip(store, TestStore::connection(store), TestStore::usage(store)),
                 "Connection lost · retrying – check the network cable and base station power");
        TestStore::connection(store).disconnect();
    }

    void fullAccessAndDetails()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        connectStore(TestStore::connection(store));
        QTRY_VERIFY(StationNotices::liveUpdates(store));
        QCOMPARE(DisplayStatus::kind(store, TestStore::connection(store)), DisplayKind::fullAccess);
        QCOMPARE(DisplayStatus::text(store, TestStore::connection(store), TestStore::usage(store)),
                 "Connected · full access");
        QCOMPARE(StatusPillText::statusTip(store, TestStore::connection(store), TestStore::usage(store)),
                 "Connected · full access – everything works. Click for details");

        TestStore::ingest(store, "/api/health/psu", JSONValue::object({{"psu1", "OK"}}));
        QMap<QString, QString> rows;
        for (const auto& [label, value] :
             StatusPillText::detailRows(store, TestStore::connection(store), TestStore::usage(store)))
            rows.insert(label, value);
        QCOMPARE(rows.value("Base Station"), "Stage Left");
        QCOMPARE(rows.value("Serial number"), "1234567890");
        QCOMPARE(rows.value("Power supplies"), "OK, –");
        QCOMPARE(rows.value("Firmware / API"), "– / 18.1.0");
        QCOMPARE(rows.value("Temperature"), "–");
        QCOMPARE(rows.value("User"), StationState::kApiUser);
        QCOMPARE(rows.value("Your name"), "Tech");
        QCOMPARE(rows.value("Control"), "free");
        QVERIFY(!rows.value("Connected since").contains(QString::number(QDate::currentDate().year())));
        TestStore::ingest(store, ResourcePaths::kUsagemark, mark("Anna"));
        QVERIFY(StatusPillText::controlText(TestStore::usage(store)).startsWith("Anna · last change "));
        QVERIFY(StatusPillText::controlText(TestStore::usage(store)).endsWith(" ago"));
        TestStore::connection(store).disconnect();
    }

    void controlBanners()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        connectStore(TestStore::connection(store));
        QCOMPARE(ControlBannerText::controlBanner(store, TestStore::usage(store)),
                 ControlBannerText::ControlBanner::none);
        TestStore::ingest(store, ResourcePaths::kUsagemark, mark("Anna"));
        QCOMPARE(ControlBannerText::controlBanner(store, TestStore::usage(store)),
                 ControlBannerText::ControlBanner::usagemark);
        QVERIFY(ControlBannerText::usagemarkMessage(TestStore::usage(store), "Anna")
                    .toPlain()
                    .startsWith("The base station is currently controlled by Anna (last change "));
        QVERIFY(
            ControlBannerText::confirmMessage(TestStore::usage(store), "Anna").contains(". Last change: "));
        QVERIFY(
            ControlBannerText::confirmMessage(TestStore::usage(store), "Anna")
                .contains(
                    ".\n\nAfter taking over, others see your name (Tech) as the controller. If Anna keeps"));
        TestStore::connection(store).disconnect();
    }

    void versionBanner_data()
    {
        QTest::addColumn<QString>("schema");
        QTest::addColumn<bool>("shown");
        QTest::newRow("18.1") << "18.1" << false;
        QTest::newRow("18") << "18" << false;
        QTest::newRow("17.3") << "17.3" << true;
        QTest::newRow("19") << "19" << true;
        QTest::newRow("not a number") << "v2" << false;
    }
    void versionBanner()
    {
        QFETCH(QString, schema);
        QFETCH(bool, shown);
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        TestStore::ingest(store, ResourcePaths::kSscVersion, JSONValue::object({{"schema", schema}}));
        QCOMPARE(ControlBannerText::showsVersionBanner(store), shown);
        if (shown)
            QCOMPARE(ControlBannerText::versionMessage(store),
                     "The base station API version is " + schema +
                         ". This app targets version 18.1 – some fields may differ.");
    }

    // A name is a run of its own: its characters never mark up the text,
    // not even the asterisks a Markdown text would read.
    void namesAreRunsOfTheirOwn()
    {
        QCOMPARE(ControlBannerText::controlTakenMessage("<i>x</i> & **co**").html(),
                 "<p style='white-space:pre-wrap'>Control taken over by: <b>&lt;i&gt;x&lt;/i&gt; &amp; "
                 "**co**</b></p>");
        QCOMPARE(ControlBannerText::controlTakenMessage("a  b").toPlain(), "Control taken over by: a  b");
    }

    void errorTextMasksSecrets()
    {
        SecretRedactor::registerSecret(LoopbackStation::kPassword);
        QCOMPARE(ControlBannerText::errorMessage("PUT failed: password s3cret-pass rejected"),
                 "PUT failed: password •••• rejected");
        QVERIFY(
            !ControlBannerText::errorMessage("Authorization: Basic dXNlcjpwYXNz").contains("dXNlcjpwYXNz"));
    }

    void routingLabels_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("label");
        QTest::newRow("name") << QByteArray(R"({"name":"Vocal 1","type":"MIC"})") << "Vocal 1";
        QTest::newRow("type and serial")
            << QByteArray(R"({"name":"","type":"MIC","serial":"123"})") << "MIC 123";
        QTest::newRow("no type") << QByteArray(R"({"serial":"123"})") << "? 123";
        QTest::newRow("nothing") << QByteArray("{}") << "? ";
        QTest::newRow("not an object") << QByteArray(R"("x")") << "? ";
    }
    void routingLabels()
    {
        QFETCH(QByteArray, record);
        QFETCH(QString, label);
        QCOMPARE(RoutingIssueText::deviceLabel(*JSONValue::parse(record)), label);
    }

    void routingMessage()
    {
        MobileDevice a{1, JSONValue::object({{"name", "Vocal 1"}})};
        MobileDevice b{2, JSONValue::object({{"type", "IEM"}, {"serial", "77"}})};
        QCOMPARE(RoutingIssueText::message({a, b}),
                 "2 device(s) have a link on a different RF Channel than the device (Vocal 1, IEM 77). A "
                 "real base "
                 "station does not allow this – fix it in Audio I/O (red ⚠ on the device row).");
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        QVERIFY(RoutingIssueText::affectedDevices(store).isEmpty());
    }

    void scanningTexts()
    {
        QVERIFY(ScanningPillText::label({}).isEmpty());
        QCOMPARE(ScanningPillText::label({"a", "b"}), "Scanning A, B");
        QCOMPARE(ScanningPillText::tip({"a", "b"}),
                 "Antenna A, B is scanning and carries no audio. Click to open Frequency Scan.");
    }

    void searchListGroups()
    {
        StationManager manager;
        // A tab connected to the loopback station, and an empty one.
        StationManager::StorePtr open = StationManager::makeStore();
        connectStore(*WriteTab::of(open).connection);
        manager.add(open, false);
        const QString openIp = QStringLiteral("127.0.0.1");
        QList<DiscoveredStation> results{
            {"10.0.0.5", "10.0.0.5", "", "", "", "scan", "1.4.1", {}},
            {"10.0.0.7", "10.0.0.7", "FOH", "999", "ZDZ 1", "mDNS", "", {}},
            {"10.0.0.9", "10.0.0.9", "", "1234567890", "ZDZ 1", "mDNS", "", {}}, // same serial as the open
                                                                                 // tab
        };
        const StationDiscoveryListModel::Groups g =
            StationDiscoveryListModel::group(results, {"10.0.0.7"}, &manager, nullptr);
        QCOMPARE(g.found.size(), 2);
        QCOMPARE(g.open.size(), 1);
        QCOMPARE(g.open.first().station.ip, "10.0.0.9");
        QVERIFY(g.open.first().isConnected);
        QVERIFY(g.found.at(1).isKnown);
        QCOMPARE(StationDiscoveryListModel::countText(results.size()), "Found: 3");
        // The form's own tab is never "already open".
        QVERIFY(
            StationDiscoveryListModel::group(results, {}, &manager, StationFaces::read(open)).open.isEmpty());
        Q_UNUSED(openIp);

        QCOMPARE(StationDiscoveryListModel::title(results[0]), "Zadezavu Base Station");
        QCOMPARE(StationDiscoveryListModel::detail(results[0]), "10.0.0.5 · FW 1.4.1");
        QCOMPARE(StationDiscoveryListModel::detail(results[1]), "10.0.0.7 · SN 999 · ZDZ 1");
        QCOMPARE(StationDiscoveryListModel::title(results[2]), "ZDZ 1");
        QCOMPARE(StationDiscoveryListModel::detail(results[2]), "10.0.0.9 · SN 1234567890");

        // A click on the open one hands over its tab; a new one its address.
        QString picked;
        StationManager::StorePtr switched;
        const auto onPick = [&](const QString& ip) { picked = ip; };
        const auto onOpen = [&](const StationManager::StorePtr& tab) { switched = tab; };
        StationDiscoveryListModel::pick(results[2], &manager, nullptr, onPick, onOpen);
        QCOMPARE(switched, open);
        QVERIFY(picked.isEmpty());
        StationDiscoveryListModel::pick(results[1], &manager, nullptr, onPick, onOpen);
        QCOMPARE(picked, "10.0.0.7");
        QCOMPARE(PasswordVault::serial("10.0.0.7"), QString("999"));
        WriteTab::of(open).connection->disconnect();
    }
};

QTEST_GUILESS_MAIN(TestShellTexts)
#include "tst_shelltexts.moc"
