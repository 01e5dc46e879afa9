#include "fakes/FakeNetworkInterfaceSource.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/settings/DevTest.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "platform/UserDefaults.h"
#include "session/planning/PlanningBarModel.h"
#include "support/ManualClock.h"
#include "support/OptionalMetaTypes.h"
#include "support/PSM1000TestKit.h"

#include <QNetworkDatagram>
#include <QPointer>
#include <QTest>
#include <QUdpSocket>

namespace {

/// A probe the test answers: it records every host asked for and how many
/// probes were in flight at most.
struct PSMFakeProber
{
    struct Pending
    {
        QString host;
        QPointer<QObject> context;
        std::function<void(std::optional<PSMFound>)> done;
    };
    QList<Pending> pending;
    QStringList asked;
    qsizetype mostInFlight = 0;

    PSMDiscovery::Prober prober()
    {
        return
            [this](const QString& host, QObject* context, std::function<void(std::optional<PSMFound>)> done) {
                asked.append(host);
                pending.append({host, context, std::move(done)});
                mostInFlight = std::max(mostInFlight, inFlight());
            };
    }
    [[nodiscard]] qsizetype inFlight() const
    {
        return std::ranges::count_if(pending, [](const Pending& p) { return !p.context.isNull(); });
    }
    /// Answers the oldest pending probe; false when none is left.
    bool answerFirst(std::optional<PSMFound> result = std::nullopt)
    {
        while (!pending.isEmpty()) {
            Pending p = pending.takeFirst();
            if (p.context) {
                p.done(std::move(result));
                return true;
            }
        }
        return false;
    }
};

/// A UDP port on loopback nothing answers from.
quint16 psmDiscoveryQuietPort(QUdpSocket& socket)
{
    socket.bind(QHostAddress::LocalHost, 0);
    return socket.localPort();
}

PSMFound psmTransmitter(const QString& host, const QString& name)
{
    return PSMFound{host, name, false, false, PSMFoundCheck::ok};
}

/// Discovery with adapters, probe and SLP destination injected: the counted
/// starts, the subnet scan's targets, its 32 probes in flight and its report,
/// the SLP answers and what the add sheet is offered.
class TestPSM1000Discovery : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PSM1000TestKit> m_kit;
    std::unique_ptr<ScopedFakeInterfaces> m_interfaces;
    QUdpSocket m_quiet;
    PSMFakeProber m_probes;

    ManualClock& clock() { return m_kit->clock(); }

    PSM1000Manager& manager(SystemAccess access = SystemAccess::online)
    {
        OtherSystems::shared().setEnabled(true, OtherSystemKind::psm1000);
        OtherSystems::shared().setAccess(access, OtherSystemKind::psm1000);
        PSM1000Manager& m = PSM1000Manager::shared();
        m.discovery().setProber(m_probes.prober());
        m.discovery().setSLPDestination(
            PSMSLPDestination{QStringLiteral("127.0.0.1"), psmDiscoveryQuietPort(m_quiet), 0, false});
        QCoreApplication::sendPostedEvents();
        return m;
    }

private Q_SLOTS:
    void init()
    {
        m_kit = std::make_unique<PSM1000TestKit>();
        m_interfaces = std::make_unique<ScopedFakeInterfaces>();
        // Added hosts never get a link here: discovery alone is under test.
        m_kit->profile().setEnvironment({{QStringLiteral("TELLARION_PLAN_TEST"), QStringLiteral("1")}});
        DevTest::resetForTesting();
        m_probes = PSMFakeProber{};
    }

    void cleanup()
    {
        m_kit.reset();
        m_quiet.close();
        m_interfaces.reset();
        DevTest::resetForTesting();
    }

    void startsAndStopsAreCounted()
    {
        PSM1000Manager& m = manager();
        m.discovery().start(false);
        m.discovery().start(false);
        m.discovery().stop(false);
        QVERIFY(m.discovery().discovering());
        QVERIFY(m.discovery().slpSearch());
        m.discovery().stop(false);
        QVERIFY(!m.discovery().discovering());
        QVERIFY(!m.discovery().slpSearch());
        m.discovery().stop(false);
        QCOMPARE(m.discovery().users(), 0);
        QCOMPARE(m.discovery().foregroundUsers(), 0);
    }

    // Leaving the page gives back the planning bar's share, and only a share
    // its start took: a bar shown while the family was offline takes none.
    void planningBarGivesBackItsOwnShare()
    {
        PSM1000Manager& m = manager();
        m.discovery().start(false);
        {
            const PlanningBarModel bar(OtherSystemKind::psm1000);
            QCOMPARE(m.discovery().users(), 2);
        }
        QCOMPARE(m.discovery().users(), 1);
        m.discovery().stop(false);

        OtherSystems::shared().setAccess(SystemAccess::offline, OtherSystemKind::psm1000);
        auto bar = std::make_unique<PlanningBarModel>(OtherSystemKind::psm1000);
        QCOMPARE(m.discovery().users(), 0);
        OtherSystems::shared().setAccess(SystemAccess::online, OtherSystemKind::psm1000);
        m.discovery().start(false);
        bar.reset();
        QCOMPARE(m.discovery().users(), 1);
        QVERIFY(m.discovery().discovering());
        m.discovery().stop(false);
        QCOMPARE(m.discovery().users(), 0);
    }

    void offlineFamilyDoesNotSearch()
    {
        PSM1000Manager& m = manager(SystemAccess::offline);
        m.discovery().start(false);
        QCOMPARE(m.lastMessage(), std::nullopt);
        m.discovery().start(true);
        QCOMPARE(m.lastMessage(), QStringLiteral("PSM 1000 is offline – search is stopped"));
        QVERIFY(!m.discovery().discovering());
        QCOMPARE(m.discovery().users(), 0);
    }

    void scanOfTheAdapterSubnet()
    {
        (*m_interfaces)
            ->setInterfaces(
                {FakeNetworkInterfaceSource::wired(QStringLiteral("eth0"), QStringLiteral("192.168.77.10"))});
        PSM1000Manager& m = manager();
        m.addHost(QStringLiteral("192.168.77.20"));
        m.discovery().start(true);
        QCOMPARE(m.discovery().slpSearch()->sources(), QStringList{"192.168.77.10"});
        QCOMPARE(m.discovery().slpSearch()->ownIPs(), QSet<QString>{"192.168.77.10"});
        clock().advance(PSMDiscovery::kFirstScanDelayMs - 1);
        QVERIFY(!m.subnetScan().scanning());
        clock().advance(1);
        QVERIFY(m.subnetScan().scanning());
        QCOMPARE(m.subnetScan().prefixes(), QStringList{"192.168.77."});
        QCOMPARE(m_probes.asked.size(), PSMSubnetScan::kMaxProbesInFlight);
        QCOMPARE(m_probes.asked.first(), QStringLiteral("192.168.77.1"));
        QVERIFY(!m_probes.asked.contains(QStringLiteral("192.168.77.10")));
        QVERIFY(!m_probes.asked.contains(QStringLiteral("192.168.77.20")));

        while (m_probes.answerFirst())
            QVERIFY(m_probes.inFlight() <= PSMSubnetScan::kMaxProbesInFlight);
        QCOMPARE(m_probes.asked.size(), 252); // 254 less this computer and the added host
        QCOMPARE(m_probes.asked.last(), QStringLiteral("192.168.77.254"));
        QCOMPARE(m_probes.mostInFlight, qsizetype(PSMSubnetScan::kMaxProbesInFlight));
        QVERIFY(!m.subnetScan().scanning());
        QCOMPARE(m.subnetScan().progress(), 1.0);
        const QString miss = QStringLiteral("192.168.77.0/24: no devices with TCP port 2202 open were found");
        QCOMPARE(m.lastMessage(), miss);
        QCOMPARE(m.subnetScan().missMessage(), miss);

        // The next scan comes 60 s later; an added host withdraws the report.
        clock().advance(PSMDiscovery::kNextScanDelayMs);
        QVERIFY(m.subnetScan().scanning());
        m.addHost(QStringLiteral("192.168.77.30"));
        QCOMPARE(m.lastMessage(), std::nullopt);
    }

    void scanHitsAndQuietScans()
    {
        (*m_interfaces)
            ->setInterfaces(
                {FakeNetworkInterfaceSource::wired(QStringLiteral("eth0"), QStringLiteral("10.1.2.3")),
                 FakeNetworkInterfaceSource::wifi(QStringLiteral("wlan0"), QStringLiteral("192.168.5.6"))});
        // Automatic choice: the wired adapter is preferred, so one network.
        PSM1000Manager& m = manager();
        m.discovery().start(false);
        clock().advance(PSMDiscovery::kFirstScanDelayMs);
        QCOMPARE(m.subnetScan().prefixes(), QStringList{"10.1.2."});
        m_probes.answerFirst(psmTransmitter(QStringLiteral("10.1.2.1"), QStringLiteral("Stage")));
        while (m_probes.answerFirst())
            ;
        QCOMPARE(m.discovery().found(),
                 (QList<PSMFound>{psmTransmitter(QStringLiteral("10.1.2.1"), QStringLiteral("Stage"))}));
        QCOMPARE(m.lastMessage(), std::nullopt);
        m.discovery().stop(false);

        // A quiet scan that finds nothing says nothing.
        m.discovery().start(false);
        QVERIFY(m.discovery().found().isEmpty());
        clock().advance(PSMDiscovery::kFirstScanDelayMs);
        while (m_probes.answerFirst())
            ;
        QCOMPARE(m.lastMessage(), std::nullopt);
    }

    void publicAddressFallsBackToPrivateSources()
    {
        (*m_interfaces)
            ->setInterfaces(
                {FakeNetworkInterfaceSource::wired(QStringLiteral("eth0"), QStringLiteral("85.1.2.3")),
                 FakeNetworkInterfaceSource::wired(QStringLiteral("eth1"), QStringLiteral("10.1.2.3")),
                 FakeNetworkInterfaceSource::wifi(QStringLiteral("wlan0"), QStringLiteral("192.168.5.6"))});
        PSM1000Manager& m = manager();
        m.discovery().start(true);
        clock().advance(PSMDiscovery::kFirstScanDelayMs);
        QCOMPARE(m.subnetScan().prefixes(), (QStringList{"10.1.2.", "192.168.5."}));
        while (m_probes.answerFirst())
            ;
        QCOMPARE(m.lastMessage(), QStringLiteral("10.1.2.0/24, 192.168.5.0/24: no devices with TCP port 2202 "
                                                 "open were found"));
    }

    void linkLocalOnlyHasNothingToScan()
    {
        (*m_interfaces)
            ->setInterfaces({FakeNetworkInterfaceSource::wired(
                QStringLiteral("eth0"), QStringLiteral("169.254.3.4"), QStringLiteral("255.255.0.0"))});
        PSM1000Manager& m = manager();
        m.discovery().start(true);
        clock().advance(PSMDiscovery::kFirstScanDelayMs);
        QVERIFY(!m.subnetScan().scanning());
        QCOMPARE(m.lastMessage(), QStringLiteral("No local IPv4 network found"));
        QVERIFY(m_probes.asked.isEmpty());
    }

    void stopCancelsTheScan()
    {
        (*m_interfaces)
            ->setInterfaces(
                {FakeNetworkInterfaceSource::wired(QStringLiteral("eth0"), QStringLiteral("192.168.77.10"))});
        PSM1000Manager& m = manager();
        m.discovery().start(true);
        clock().advance(PSMDiscovery::kFirstScanDelayMs);
        QVERIFY(m.subnetScan().scanning());
        m.discovery().stop(true);
        QVERIFY(!m.subnetScan().scanning());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(m_probes.inFlight(), 0);
        QVERIFY(!m_probes.answerFirst());
        QCOMPARE(m.lastMessage(), std::nullopt);
    }

    void slpAnswersOverLoopback()
    {
        // A Shure device answering the search from 127.0.0.1.
        QUdpSocket responder;
        QVERIFY(responder.bind(QHostAddress::LocalHost, 0));
        connect(&responder, &QUdpSocket::readyRead, this, [&responder] {
            while (responder.hasPendingDatagrams()) {
                const QNetworkDatagram request = responder.receiveDatagram();
                QByteArray reply("\x02\x02\x00\x00\x00\x00\x00\x00\x00\x00\x53\x02\x00\x02"
                                 "en"
                                 "\x00\x00\x00\x01\x00\x00\x3c\x00\x1d"
                                 "service:shure.p10t://127.0.0.1\x00",
                                 52);
                responder.writeDatagram(request.makeReply(reply));
            }
        });
        PSM1000Manager& m = manager();
        m.discovery().setSLPDestination(
            PSMSLPDestination{QStringLiteral("127.0.0.1"), responder.localPort(), 0, false});
        m.discovery().start(true);
        QTRY_COMPARE(m.discovery().found().size(), 1);
        QCOMPARE(m.discovery().found().first(),
                 (PSMFound{QStringLiteral("127.0.0.1"), QString(), true, true, PSMFoundCheck::checking}));
        QCOMPARE(m_probes.asked, QStringList{"127.0.0.1"});

        // Every round reports the host again: probed once only, the Shure hint kept.
        m.discovery().slpReply(QStringLiteral("127.0.0.1"), false);
        QCOMPARE(m_probes.asked.size(), 1);
        QVERIFY(m.discovery().found().first().shureHint);
        m_probes.answerFirst(psmTransmitter(QStringLiteral("127.0.0.1"), QStringLiteral("Monitors")));
        QCOMPARE(m.discovery().found().first(),
                 (PSMFound{QStringLiteral("127.0.0.1"), QStringLiteral("Monitors"), true, true,
                           PSMFoundCheck::ok}));

        m.discovery().stop(true);
        m.discovery().slpReply(QStringLiteral("127.0.0.9"), true);
        QCOMPARE(m.discovery().found().size(), 1);
    }

    void offeredResults()
    {
        PSM1000Manager& m = manager();
        m.discovery().start(true);
        m.discovery().slpReply(QStringLiteral("10.0.0.1"), true);  // fails, mentioned Shure: offered
        m.discovery().slpReply(QStringLiteral("10.0.0.2"), false); // fails: not offered
        m.discovery().slpReply(QStringLiteral("10.0.0.3"), false); // fails, but added: offered
        m.discovery().slpReply(QStringLiteral("10.0.0.4"), false); // a transmitter
        m_probes.answerFirst();
        m_probes.answerFirst();
        m_probes.answerFirst();
        m_probes.answerFirst(psmTransmitter(QStringLiteral("10.0.0.4"), QString()));
        m.addHost(QStringLiteral("10.0.0.3"));
        QStringList offered;
        for (const PSMFound& found : m.discovery().visibleFound())
            offered.append(found.host);
        QCOMPARE(offered, (QStringList{"10.0.0.1", "10.0.0.3", "10.0.0.4"}));
        QCOMPARE(m.discovery().found()[1].check, PSMFoundCheck::failed);
    }

    void manualAdd()
    {
        PSM1000Manager& m = manager();
        QVERIFY(!m.discovery().addManual(QStringLiteral("a b")));
        QVERIFY(m_probes.asked.isEmpty());
        QVERIFY(m.discovery().addManual(QStringLiteral(" 127.0.0.5\n")));
        QCOMPARE(m.hosts(), QStringList{"127.0.0.5"});
        QCOMPARE(m.discovery().found().first(),
                 (PSMFound{QStringLiteral("127.0.0.5"), QString(), false, false, PSMFoundCheck::checking}));
        QVERIFY(m.discovery().addManual(QStringLiteral("127.0.0.5")));
        QCOMPARE(m_probes.asked, QStringList{"127.0.0.5"});
        // Not a P10T: still added as typed, only the check fails.
        m_probes.answerFirst();
        QCOMPARE(m.discovery().found().first().check, PSMFoundCheck::failed);
        QCOMPARE(m.hosts(), QStringList{"127.0.0.5"});
        QCOMPARE(m.discovery().visibleFound().size(), 1);
    }
};

} // namespace

QTEST_GUILESS_MAIN(TestPSM1000Discovery)
#include "tst_psm1000discovery.moc"
