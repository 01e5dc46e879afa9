/*
 * Exercises the search for ULX-D receivers on the loopback address, with a local responder
 * answering the SLP search. A host that replies is listed as being checked, and a probe then fills
 * in its model and name and marks it as usable or not. Usable hosts wait to be added until they
 * are added or removed. One test ends the probe by hand to fix the order of stop, late answer and
 * new start; another points the probe at two simulators; the last covers the access modes in which
 * a search may run.
 */
#include "fakes/FakeNetworkInterfaceSource.h"
#include "foundation/families/OtherSystems.h"
#include "links/shure/axient/AXSimulator.h"
#include "links/shure/ulxd/ULXDManager.h"
#include "links/shure/ulxd/ULXSimulator.h"
#include "platform/SharedInstance.h"
#include "support/ShureSLPResponder.h"
#include "support/ULXDTestKit.h"

#include <QTest>

class TestULXDDiscovery : public QObject
{
    Q_OBJECT

    std::unique_ptr<ULXDTestKit> m_kit;
    std::unique_ptr<ScopedFakeInterfaces> m_interfaces;
    std::unique_ptr<ShureSLPResponder> m_slp;

    static inline const QString kHost = QStringLiteral("127.0.0.1");

    /// The family in `access`, searching towards the loopback responder.
    ULXDManager& searching(SystemAccess access = SystemAccess::online)
    {
        ULXDManager& m = ULXDTestKit::start({}, access);
        // The destination has to be known before start() sends the search; the port is the one the
        // responder listens on.
        m.discovery().setSLPDestination(PSMSLPDestination{kHost, m_slp->port(), 0, false});
        m.discovery().start();
        return m;
    }

private Q_SLOTS:
    void init()
    {
        m_kit = std::make_unique<ULXDTestKit>();
        m_interfaces = std::make_unique<ScopedFakeInterfaces>();
        m_slp = std::make_unique<ShureSLPResponder>();
    }
    void cleanup()
    {
        // Goes back through init() in reverse, with the kit last. The AXSimulator instance is
        // dropped as well, since one test creates it and changes its port base.
        m_slp.reset();
        m_interfaces.reset();
        SharedInstance<AXSimulator>::reset();
        m_kit.reset();
    }

    void repeatedHostsAreProbedOnce()
    {
        QStringList asked;
        std::function<void(std::optional<PSMProbe::Answer>)> pending;
        ULXDManager& m = ULXDTestKit::start({}, SystemAccess::viewOnly);
        // The prober keeps the callback instead of calling it, so the test decides when the probe
        // ends and the host stays in the checking state until then.
        m.discovery().setProber(
            [&](const QString& host, QObject*, std::function<void(std::optional<PSMProbe::Answer>)> done) {
                asked.append(host);
                pending = std::move(done);
            });
        m.discovery().setSLPDestination(PSMSLPDestination{kHost, m_slp->port(), 0, false});
        m.discovery().start();
        QVERIFY(m.discovery().discovering());
        QTRY_COMPARE(m.discovery().found().size(), 1);
        // Before the probe ends the entry has neither name nor model, with checking true and ok
        // false.
        QCOMPARE(m.discovery().found().first(), (AXFound{kHost, QString(), QString(), true, false}));
        const PSMSLPSearch* search = m.discovery().slpSearch();
        // A second start during a running search changes nothing: the search object and the list
        // stay the same.
        m.discovery().start();
        QCOMPARE(m.discovery().slpSearch(), search);
        QCOMPARE(m.discovery().found().size(), 1);
        // A repeated reply from a listed host must not start another probe.
        m.discovery().slpReply(kHost);
        QCOMPARE(asked, QStringList{kHost});
        m.discovery().stop();
        QVERIFY(!m.discovery().discovering());
        // Once the search has stopped, a reply from a new host is ignored.
        m.discovery().slpReply(QStringLiteral("10.0.0.9"));
        QCOMPARE(m.discovery().found().size(), 1);
        // A probe that ends after the stop still lands.
        pending(PSMProbe::Answer{QStringLiteral("ulxd4d"), QStringLiteral("Stage L")});
        // An answer holds the model first and the name second, an entry the other way round. The
        // model in lower case is accepted too.
        QCOMPARE(m.discovery().found().first(),
                 (AXFound{kHost, QStringLiteral("Stage L"), QStringLiteral("ulxd4d"), false, true}));
        QCOMPARE(m.discovery().waitingFound().size(), 1);
        QCOMPARE(m.planning().foundDevices().value(0).held, false);
        // Removing the host marks it as held: it stays in the planning part's list of found
        // devices but no longer waits to be added.
        m.removal().removeDevices({kHost});
        QVERIFY(m.discovery().waitingFound().isEmpty());
        QVERIFY(m.planning().foundDevices().value(0).held);
        // A new search starts empty; a late result of the old one is dropped.
        m.discovery().start();
        QVERIFY(m.discovery().found().isEmpty());
        // This host is not in the new, empty list, so its result has no entry to fill in and must
        // not create one.
        m.discovery().probeDone(QStringLiteral("10.0.0.9"),
                                PSMProbe::Answer{QStringLiteral("ULXD4"), QStringLiteral("x")});
        QVERIFY(m.discovery().found().isEmpty());
        m.discovery().stop();
    }

    void probeTellsReceiversApart()
    {
        ULXDManager& m = searching();
        // The probe goes to the simulator's own port, which ensure() returns.
        m.discovery().setProbePort(*ULXSimulator::shared().ensure(ULXDTestKit::kSim1));
        QTRY_COMPARE(m.discovery().found().size(), 1);
        QTRY_VERIFY(!m.discovery().found().first().checking);
        QCOMPARE(m.discovery().found().first(),
                 (AXFound{kHost, QStringLiteral("ULX 1"), QStringLiteral("ULXD4Q"), false, true}));
        QCOMPARE(m.discovery().waitingFound().size(), 1);
        m.planning().addFound(kHost, kHost, std::nullopt);
        QVERIFY(m.discovery().waitingFound().isEmpty());
        m.discovery().stop();

        AXSimulator::shared().setPortBase(0);
        // The same address now answers as a receiver of another family. The probe has to end with
        // the entry not ok and its model left empty.
        m.discovery().setProbePort(*AXSimulator::shared().ensure(QStringLiteral("sim-ad4q-1")));
        m.discovery().start();
        QTRY_COMPARE(m.discovery().found().size(), 1);
        QTRY_VERIFY(!m.discovery().found().first().checking);
        QVERIFY(!m.discovery().found().first().ok);
        QVERIFY(m.discovery().found().first().model.isEmpty());
        // Takes back the host added above, so that the failed probe is what keeps it off the
        // waiting list.
        m.removeHost(kHost);
        QVERIFY(m.discovery().waitingFound().isEmpty());
        m.discovery().stop();
    }

    void onlyWhileOnOrViewOnly_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("access");
        QTest::addColumn<bool>("runs");
        QTest::newRow("view only") << true << int(SystemAccess::viewOnly) << true;
        QTest::newRow("offline") << true << int(SystemAccess::offline) << false;
        // The access is online here, so the switched-off family alone prevents the search.
        QTest::newRow("switched off") << false << int(SystemAccess::online) << false;
    }
    void onlyWhileOnOrViewOnly()
    {
        QFETCH(bool, enabled);
        QFETCH(int, access);
        QFETCH(bool, runs);
        ULXDManager& m = ULXDTestKit::start({}, SystemAccess::Value(access));
        OtherSystems::shared().setEnabled(enabled, OtherSystemKind::ulxd);
        m.discovery().setSLPDestination(PSMSLPDestination{kHost, m_slp->port(), 0, false});
        m.discovery().start();
        QCOMPARE(m.discovery().discovering(), runs);
        QCOMPARE(m.discovery().slpSearch() != nullptr, runs);
        // Going offline stops a search.
        OtherSystems::shared().setAccess(SystemAccess::offline, OtherSystemKind::ulxd);
        // Bites in the view only row, where a search was running; in the other two none had
        // started.
        QVERIFY(!m.discovery().discovering());
    }
};

QTEST_GUILESS_MAIN(TestULXDDiscovery)
#include "tst_ulxddiscovery.moc"
