#include "fakes/FakeNetworkInterfaceSource.h"
#include "fakes/FakeShureDevice.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/settings/DevTest.h"
#include "links/shure/sbc/SBCManager.h"
#include "links/shure/sbc/SBCSimulator.h"
#include "platform/UserDefaults.h"
#include "support/RawLineClient.h"
#include "support/SBCTestKit.h"
#include "support/SessionTestKit.h"
#include "support/ShureSLPResponder.h"

#include <QTest>

class TestSBCHosts : public QObject
{
    Q_OBJECT

    std::unique_ptr<SBCTestKit> m_kit;

    /// A device on 127.0.0.1 that answers a model and a name.
    static FakeShureDevice::Table device(const QString& model)
    {
        FakeShureDevice::Table table;
        table.values.insert({FakeShureDevice::kDevice, QStringLiteral("MODEL")}, model);
        table.values.insert({FakeShureDevice::kDevice, QStringLiteral("DEVICE_ID")},
                            QStringLiteral("Rack 2"));
        table.bracedKeys = {QStringLiteral("MODEL"), QStringLiteral("DEVICE_ID")};
        return table;
    }

    /// A self-check switch that keeps the families off the network, set or cleared.
    void forbidNetwork(bool forbidden)
    {
        m_kit->profile().setEnvironment(forbidden ? QHash<QString, QString>{{"TELLARION_SBC_TEST", "1"}}
                                                  : QHash<QString, QString>{});
        DevTest::resetForTesting();
    }

private Q_SLOTS:
    void init() { m_kit = std::make_unique<SBCTestKit>(); }
    void cleanup()
    {
        m_kit.reset();
        DevTest::resetForTesting();
    }

    void addingHosts()
    {
        SBCManager& m = SBCTestKit::start({}, SystemAccess::offline);
        QVERIFY(m.addHost(QStringLiteral("  10.0.0.5\n")));
        QVERIFY(!m.addHost(QStringLiteral("10.0.0.6 rack")));
        QVERIFY(!m.addHost(QStringLiteral(" \t ")));
        QCOMPARE(m.hosts(), QStringList{"10.0.0.5"});
        QCOMPARE(SessionTestKit::storedTexts(SBCManager::kHostsKey), QStringList{"10.0.0.5"});
        // Offline: a record, no line.
        QCOMPARE(m.chargers().size(), 1);
        QCOMPARE(m.linkGeneration(QStringLiteral("10.0.0.5")), quint64(0));
        QVERIFY(m.addHost(QStringLiteral("10.0.0.5")));
        QCOMPARE(m.hosts(), QStringList{"10.0.0.5"});
    }

    void simulatorsFillTheGap()
    {
        SBCManager& m = SBCTestKit::start({QStringLiteral("sim-sbc-1"), QStringLiteral("sim-sbc-3")},
                                          SystemAccess::offline);
        m.addSimulator();
        QCOMPARE(m.hosts(), (QStringList{"sim-sbc-1", "sim-sbc-3", "sim-sbc-2"}));
        QCOMPARE(SessionTestKit::toast(),
                 QStringLiteral("To connect to the simulator choose View only or Online above"));
        // Simulated chargers connect also when the network is forbidden.
        forbidNetwork(true);
        OtherSystems::shared().setAccess(SystemAccess::viewOnly, OtherSystemKind::sbc);
        QTRY_VERIFY(SBCTestKit::settled(m, QStringLiteral("sim-sbc-2")));
        forbidNetwork(false);
    }

    void removingRemembersRealOnes()
    {
        SBCManager& m = SBCTestKit::start({QStringLiteral("10.0.0.5"), QStringLiteral("sim-sbc-2")});
        QTRY_VERIFY(SBCTestKit::settled(m, QStringLiteral("sim-sbc-2")));
        QVERIFY(SBCSimulator::shared().running(QStringLiteral("sim-sbc-2")));
        m.removal().removeDevices({QStringLiteral("10.0.0.5"), QStringLiteral("sim-sbc-2")});
        QVERIFY(m.hosts().isEmpty() && m.chargers().isEmpty());
        QVERIFY(!SBCSimulator::shared().running(QStringLiteral("sim-sbc-2")));
        QCOMPARE(m.removedHosts(), QSet<QString>{"10.0.0.5"});
        QCOMPARE(SessionTestKit::storedTexts(SBCManager::kRemovedKey), QStringList{"10.0.0.5"});
        // Its remembered name stays for when it comes back.
        QCOMPARE(UserDefaults::standard().textMap(SBCManager::kNamesKey).value("sim-sbc-2"), "SBRC 2");
        QVERIFY(m.addHost(QStringLiteral("10.0.0.5")));
        QVERIFY(m.removedHosts().isEmpty());
        QVERIFY(SessionTestKit::storedTexts(SBCManager::kRemovedKey).isEmpty());
    }

    // The application's own link to a simulated charger hears all that
    // another client's flood of changes tells every client, and stays
    // connected while the seconds pass: it takes what it is sent.
    void applicationsLinkOutlivesAFlood()
    {
        SBCManager& m = m_kit->connect({SBCTestKit::kSim1});
        RawLineClient writer(SBCSimulator::shared().portOf(SBCTestKit::kSim1).value_or(0));
        QVERIFY(writer.connected());
        writer.drainOnThread();
        // 540 KB of commands, 10 MB told to every client, ending in storage
        // mode; the rename behind them tells when the link heard them all.
        constexpr int kToggles = 20'001;
        QVERIFY(writer.send(QByteArray("< SET STORAGE_MODE TOGGLE >").repeated(kToggles) +
                            "< SET DEVICE_ID {Done} >"));
        QTRY_COMPARE_WITH_TIMEOUT(writer.drainedMessages(), kToggles * 17 + 1, TestRegistry::kHangGuardMs);
        bool stayed = true;
        const bool heard = QTest::qWaitFor(
            [&] {
                stayed = stayed && m.state(SBCTestKit::kSim1)->connected;
                m_kit->clock().advance(1000);
                return !stayed || m.state(SBCTestKit::kSim1)->name == QLatin1String("Done");
            },
            TestRegistry::kHangGuardMs);
        QVERIFY(stayed && heard);
        QCOMPARE(m.state(SBCTestKit::kSim1)->storageMode, std::optional(true));
        QVERIFY(m.state(SBCTestKit::kSim1)->connected);
    }

    void renaming()
    {
        SBCManager& m = m_kit->connect({SBCTestKit::kSim1});
        m.setName(SBCTestKit::kSim1, QStringLiteral("ABCDEFGHIJKL"));
        QCOMPARE(SBCTestKit::logWith(m, QStringLiteral("→ < SET DEVICE_ID {ABCDEFGH} >")).size(), 1);
        QTRY_COMPARE(m.state(SBCTestKit::kSim1)->name, QStringLiteral("ABCDEFGH"));
        const qsizetype logged = m.log().size();
        m.setName(SBCTestKit::kSim1, QStringLiteral("{|}"));
        QCOMPARE(m.log().size(), logged);
        m.setName(SBCTestKit::kSim1, QStringLiteral("<Bar 1>"));
        QCOMPARE(SBCTestKit::logWith(m, QStringLiteral("→ < SET DEVICE_ID {Bar 1} >")).size(), 1);
        QTRY_COMPARE(m.state(SBCTestKit::kSim1)->name, QStringLiteral("Bar 1"));
        OtherSystems::shared().setAccess(SystemAccess::viewOnly, OtherSystemKind::sbc);
        m.setName(SBCTestKit::kSim1, QStringLiteral("Other"));
        QCOMPARE(m.lastMessage(), std::optional<QString>("View only – switch to Online to make changes"));
        m_kit->clock().advance(SBCManager::kFlushMs);
    }

    void probesTryBothPrefixes_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("ok");
        QTest::newRow("SBRC") << "SBRC" << true;
        QTest::newRow("SBC840") << "SBC840" << true;
        QTest::newRow("sbc220 lower") << "sbc220" << true;
        QTest::newRow("ULXD4") << "ULXD4" << false;
    }
    void probesTryBothPrefixes()
    {
        QFETCH(QString, model);
        FakeShureDevice fake(device(model));
        ScopedFakeInterfaces interfaces;
        ShureSLPResponder responder;
        QVERIFY(responder.listening());
        SBCManager& m = SBCTestKit::start({});
        m.discovery().setSLPDestination(responder.destination());
        m.discovery().setProbePort(fake.port());
        m.discovery().start();
        QVERIFY(m.discovery().discovering());
        QTRY_COMPARE(m.discovery().found().size(), 1);
        QTRY_VERIFY(!m.discovery().found().first().checking);
        QFETCH(bool, ok);
        QCOMPARE(m.discovery().found().first(),
                 (AXFound{QStringLiteral("127.0.0.1"), ok ? QStringLiteral("Rack 2") : QString(),
                          ok ? model : QString(), false, ok}));
        // One probe per prefix at most, however often the host answers.
        QCOMPARE(fake.commands().filter(QStringLiteral("GET MODEL")).size(),
                 model.startsWith("SBRC") ? 1 : 2);
        m.discovery().stop();
        QVERIFY(!m.discovery().discovering());
        m.discovery().slpReply(QStringLiteral("10.0.0.9"));
        QCOMPARE(m.discovery().found().size(), 1);
    }

    void discoveryNeedsTheFamilyAndTheNetwork()
    {
        SBCManager& m = SBCTestKit::start({}, SystemAccess::offline);
        m.discovery().start();
        QVERIFY(!m.discovery().discovering());
        OtherSystems::shared().setAccess(SystemAccess::viewOnly, OtherSystemKind::sbc);
        forbidNetwork(true);
        m.discovery().start();
        QVERIFY(!m.discovery().discovering());
        forbidNetwork(false);
    }

    // The search and the removal the family hands out are the manager's
    // parts: the search lists what the probe confirmed and takes a row in
    // by its host.
    void searchAndRemovalAreTheManagersParts()
    {
        ScopedFakeInterfaces interfaces;
        ShureSLPResponder responder;
        QVERIFY(responder.listening());
        SBCManager& m = SBCTestKit::start({});
        FamilySearchRole* search = m.as<FamilySearchRole>();
        QCOMPARE(search, &m.discovery());
        QCOMPARE(m.as<FamilyRemovalRole>(), &m.removal());
        m.discovery().setSLPDestination(responder.destination());
        m.discovery().setProber(
            [](const QString&, QObject*, const std::function<void(std::optional<PSMProbe::Answer>)>& done) {
                done(PSMProbe::Answer{QStringLiteral("SBC840"), QStringLiteral("Rack 2")});
            });
        search->startSearch();
        QVERIFY(m.discovery().discovering());
        FamilySearchRow row;
        row.id = QStringLiteral("127.0.0.1");
        row.title = QStringLiteral("Rack 2");
        row.subtitle = {QStringLiteral("SBC840"), QStringLiteral("127.0.0.1")};
        QTRY_COMPARE(search->searchRows(), QList<FamilySearchRow>{row});
        search->addSearchRow(row.id, QStringLiteral("unused"));
        QCOMPARE(m.hosts(), QStringList{"127.0.0.1"});
        QCOMPARE(search->searchRows().value(0).trailing, FamilySearchRow::Trailing::added);
        search->stopSearch();
        QVERIFY(!m.discovery().discovering());
    }
};

QTEST_GUILESS_MAIN(TestSBCHosts)
#include "tst_sbchosts.moc"
