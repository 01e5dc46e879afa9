/*
 * Drives the Axient manager through adding, removing, simulating, probing and discovering hosts,
 * with loopback sockets and simulators in place of receivers. init() builds a fresh AxientTestKit
 * before each test, and the manager is then reached through the kit's start() or connect().
 * Results are read back from the manager and, for hosts and removals, from the stored defaults
 * too. What arrives over sockets is awaited with the QTRY macros, while the probe deadline is
 * stepped by hand on the kit's clock.
 */
#include "fakes/FakeNetworkInterfaceSource.h"
#include "foundation/families/OtherSystems.h"
#include "links/shure/axient/AXSimulator.h"
#include "links/shure/axient/AxientManager.h"
#include "links/shure/common/AXProbe.h"
#include "platform/UserDefaults.h"
#include "support/AxientTestKit.h"
#include "support/LoopbackQuiet.h"
#include "support/SessionTestKit.h"
#include "support/ShureLineClient.h"
#include "support/SilentClients.h"
#include "support/TaskProbe.h"

#include <QNetworkDatagram>
#include <QTcpServer>
#include <QTest>
#include <QUdpSocket>

class TestAxientHosts : public QObject
{
    Q_OBJECT

    std::unique_ptr<AxientTestKit> m_kit;

private Q_SLOTS:
    void init() { m_kit = std::make_unique<AxientTestKit>(); }
    void cleanup() { m_kit.reset(); }

    // The search and the removal the family hands out are parts the manager owns.
    void searchAndRemovalAreTheManagersParts()
    {
        AxientManager& m = AxientTestKit::start({}, SystemAccess::offline);
        QCOMPARE(m.as<FamilySearchRole>(), &m.discovery());
        QCOMPARE(m.as<FamilyRemovalRole>(), &m.removal());
    }

    void addingHosts()
    {
        AxientManager& m = AxientTestKit::start({}, SystemAccess::offline);
        // Whitespace around a host is trimmed before it is kept; a space inside it, or nothing but
        // spaces, gets the text refused.
        QVERIFY(m.addHost(QStringLiteral("  10.0.0.5\n")));
        QVERIFY(!m.addHost(QStringLiteral("a b")));
        QVERIFY(!m.addHost(QStringLiteral("   ")));
        QCOMPARE(m.hosts(), QStringList{"10.0.0.5"});
        QCOMPARE(SessionTestKit::storedTexts(AxientManager::kHostsKey), QStringList{"10.0.0.5"});
        // A removed real host goes on the removed list, and adding it again must take it off, in
        // memory and in the store. The second add returns true for a host already present, yet the
        // list keeps one entry.
        m.removal().removeDevices({QStringLiteral("10.0.0.5")});
        QCOMPARE(m.removal().removedDeviceIds(), QStringList{"10.0.0.5"});
        QVERIFY(m.addHost(QStringLiteral("10.0.0.5")));
        QVERIFY(m.addHost(QStringLiteral("10.0.0.5")));
        QCOMPARE(m.hosts(), QStringList{"10.0.0.5"});
        QVERIFY(m.removal().removedDeviceIds().isEmpty());
        QVERIFY(SessionTestKit::storedTexts(AxientManager::kRemovedKey).isEmpty());
    }

    void simulatorsFillTheGap()
    {
        AxientManager& m = AxientTestKit::start({QStringLiteral("sim-ad4q-1"), QStringLiteral("sim-ad4q-3")},
                                                SystemAccess::offline);
        // Numbers 1 and 3 are taken, so the new simulator gets the free 2, not 4, and goes to the
        // end of the list.
        m.addSimulator();
        QCOMPARE(m.hosts().last(), QStringLiteral("sim-ad4q-2"));
        QCOMPARE(SessionTestKit::toast(),
                 QStringLiteral("To connect to the simulator choose View only or Online above"));
        OtherSystems::shared().setAccess(SystemAccess::online, OtherSystemKind::axient);
        QTRY_VERIFY(AxientTestKit::settled(m, QStringLiteral("sim-ad4q-2")));
    }

    void removingRemembersRealOnes()
    {
        AxientManager& m = AxientTestKit::start({QStringLiteral("10.0.0.5"), QStringLiteral("sim-ad4q-2")});
        UserDefaults::standard().set(AxientManager::kOrderKey,
                                     QVariantList{"10.0.0.50/1", "10.0.0.5/2", "sim-ad4q-2/1"});
        m.reloadFromDefaults();
        QTRY_VERIFY(AxientTestKit::settled(m, QStringLiteral("sim-ad4q-2")));
        QVERIFY(AXSimulator::shared().running(QStringLiteral("sim-ad4q-2")));
        m.removal().removeDevices({QStringLiteral("10.0.0.5"), QStringLiteral("sim-ad4q-2")});
        QVERIFY(m.hosts().isEmpty());
        // The real address is remembered as removed; the simulator's id is not.
        QCOMPARE(m.removal().removedDeviceIds(), QStringList{"10.0.0.5"});
        QVERIFY(!AXSimulator::shared().running(QStringLiteral("sim-ad4q-2")));
        QCOMPARE(m.order(), QStringList{"10.0.0.50/1"});
    }

    // The receiver the application simulates for itself serves other
    // clients too: a crowd of them that resets while a rename goes to every
    // client leaves, and the application stays connected and hears it.
    void simulatedReceiverOutlivesAResettingCrowd()
    {
        AxientManager& m = m_kit->connect({AxientTestKit::kSim1});
        AXSimulator& sim = AXSimulator::shared();
        const std::optional<quint16> port = sim.portOf(AxientTestKit::kSim1);
        QVERIFY(port);
        ShureLineClient asker(*port);
        QVERIFY(asker.waitConnected());
        for (int round = 0; round < 20; ++round) {
            SilentClients crowd(*port, 40);
            QVERIFY(crowd.connected());
            QVERIFY(crowd.send(QByteArray("< GET 0 ALL >").repeated(5)));
            // Every client of the crowd had its answer (the waits only guard
            // against a hang).
            QVERIFY(crowd.waitAnswered());
            // The 40 clients of the crowd, the asker and the application's own link make 42; after
            // the reset the last two remain.
            QCOMPARE(sim.clientCount(AxientTestKit::kSim1), 42);
            // The name changes with the round, so the wait below cannot be met by the name left
            // from the round before.
            const QString name = QStringLiteral("Crash%1").arg(round);
            asker.send(QStringLiteral("SET DEVICE_ID {%1}").arg(name));
            // The rename is flushed before the reset, so that it is on its way while the crowd
            // goes.
            QVERIFY(asker.flush());
            crowd.reset();
            QTRY_COMPARE_WITH_TIMEOUT(m.state(AxientTestKit::kSim1)->deviceName, name,
                                      SilentClients::kHangGuardMs);
            QTRY_COMPARE_WITH_TIMEOUT(sim.clientCount(AxientTestKit::kSim1), 2, SilentClients::kHangGuardMs);
        }
        QVERIFY(m.state(AxientTestKit::kSim1)->connected);
    }

    void refreshReadsEverythingAgain()
    {
        AxientManager& m = m_kit->connect({AxientTestKit::kSim1});
        m.refresh();
        // One request comes from connecting, the second from refresh().
        QCOMPARE(AxientTestKit::logWith(m, QStringLiteral("→ < GET 0 ALL >")).size(), 2);
    }

    void probeReadsModelAndName()
    {
        const std::optional<quint16> port = AXSimulator::shared().ensure(AxientTestKit::kSim1);
        const auto found = probeTask(AXProbe::run(QStringLiteral("127.0.0.1"), AxientManager::kModelPrefix,
                                                  AxientManager::kStatsTarget, *port));
        QTRY_VERIFY(found->done);
        // The value holds an optional of its own: done tells that the probe has ended, and an
        // inner nullopt that it has no answer to give.
        QCOMPARE(*found->value,
                 (std::optional(PSMProbe::Answer{QStringLiteral("AD4Q-A"), QStringLiteral("SIM 1")})));

        // The same simulator is asked, but AD4Q-A does not begin with ULXD, so the result is
        // empty.
        const auto other = probeTask(AXProbe::run(QStringLiteral("127.0.0.1"), QStringLiteral("ULXD"),
                                                  AxientManager::kStatsTarget, *port));
        QTRY_VERIFY(other->done);
        QCOMPARE(*other->value, std::nullopt);

        QTcpServer mute;
        QVERIFY(mute.listen(QHostAddress::LocalHost));
        const auto silent = probeTask(AXProbe::run(QStringLiteral("127.0.0.1"), AxientManager::kModelPrefix,
                                                   AxientManager::kStatsTarget, mute.serverPort()));
        QVERIFY(LoopbackQuiet::settle()); // connected; nothing answers
        // One millisecond short of the deadline the probe must still be waiting; events are
        // processed so that an early end would show. The last millisecond ends it with no answer.
        m_kit->clock().advance(AXProbe::kDeadlineMs - 1);
        QCoreApplication::processEvents();
        QVERIFY(!silent->done);
        m_kit->clock().advance(1);
        QTRY_VERIFY(silent->done);
        QCOMPARE(*silent->value, std::nullopt);
    }

    void slpAnswersProbeOncePerHost()
    {
        ScopedFakeInterfaces interfaces;
        QUdpSocket responder;
        QVERIFY(responder.bind(QHostAddress::LocalHost, 0));
        connect(&responder, &QUdpSocket::readyRead, this, [&responder] {
            while (responder.hasPendingDatagrams()) {
                // The literal is broken before "en" because a hex escape takes in the hex digits
                // that follow it, and e is one.
                const QNetworkDatagram request = responder.receiveDatagram();
                QByteArray reply("\x02\x02\x00\x00\x00\x00\x00\x00\x00\x00\x53\x02\x00\x02"
                                 "en"
                                 "\x00\x00\x00\x01\x00\x00\x3c\x00\x1d"
                                 "service:shure.ad4q://127.0.0.1\x00",
                                 52);
                responder.writeDatagram(request.makeReply(reply));
            }
        });
        AxientManager& m = AxientTestKit::start({}, SystemAccess::online);
        QStringList asked;
        std::function<void(std::optional<PSMProbe::Answer>)> pending;
        // This prober notes the host and keeps the callback without calling it, so the probe stays
        // open until the test completes it through pending.
        m.discovery().setProber(
            [&](const QString& host, QObject*, std::function<void(std::optional<PSMProbe::Answer>)> done) {
                asked.append(host);
                pending = std::move(done);
            });
        m.discovery().setSLPDestination(
            PSMSLPDestination{QStringLiteral("127.0.0.1"), responder.localPort(), 0, false});
        m.discovery().start();
        QVERIFY(m.discovery().discovering());
        QTRY_COMPARE(m.discovery().found().size(), 1);
        // The host is listed before its probe answers, with name and model still empty.
        QCOMPARE(m.discovery().found().first(),
                 (AXFound{QStringLiteral("127.0.0.1"), QString(), QString(), true, false}));
        // A repeated reply for a known host adds no entry and starts no second probe.
        m.discovery().slpReply(QStringLiteral("127.0.0.1"));
        QCOMPARE(m.discovery().found().size(), 1);
        QCOMPARE(asked, QStringList{"127.0.0.1"});
        m.discovery().stop();
        // After stop() a reply from a new host is ignored, while what was found stays.
        m.discovery().slpReply(QStringLiteral("10.0.0.9"));
        QCOMPARE(m.discovery().found().size(), 1);
        // A late result still lands.
        pending(PSMProbe::Answer{QStringLiteral("AD4Q"), QStringLiteral("Stage L")});
        // Answer takes the model first, AXFound the name first. Both flags flip once the probe has
        // answered.
        QCOMPARE(m.discovery().found().first(),
                 (AXFound{QStringLiteral("127.0.0.1"), QStringLiteral("Stage L"), QStringLiteral("AD4Q"),
                          false, true}));
        QCOMPARE(m.discovery().waitingFound().size(), 1);
        m.removal().removeDevices({QStringLiteral("127.0.0.1")});
        QVERIFY(m.discovery().waitingFound().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestAxientHosts)
#include "tst_axienthosts.moc"
