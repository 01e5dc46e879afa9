/*
 * Drives the frequency deployment of the ULX-D manager and the channel list it offers for
 * coordination, partly against the simulator and partly against a fake receiver on the loopback
 * address. A deploy is a task that sends a SET and then looks for a frequency report at intervals
 * of the kit's clock. Two times therefore run side by side: that clock, moved by hand, and the
 * real time the socket traffic takes. The helpers wait in real time for the traffic first and
 * advance the clock afterwards. The fake's key mode decides whether a SET is answered with the
 * frequency it keeps or not at all.
 */
#include "fakes/FakeShureDevice.h"
#include "foundation/families/OtherSystems.h"
#include "links/family/FamilyRegistry.h"
#include "links/family/FamilySimulatorCheckRole.h"
#include "links/shure/ulxd/ULXDManager.h"
#include "records/coordination/CoordChannel.h"
#include "session/SessionManager.h"
#include "support/TaskProbe.h"
#include "support/ULXDTestKit.h"

#include <QTest>
#include <functional>

class TestULXDCoordination : public QObject
{
    Q_OBJECT

    std::unique_ptr<ULXDTestKit> m_kit;

    static inline const QString kHost = QStringLiteral("127.0.0.1");

    /// Runs a deploy to its end, the clock moving 100 ms at a time. The clock
    /// first moves once `arrived` holds: what the receiver owes the SET (its
    /// report read, or the SET taken where it answers nothing), so no check
    /// of the deploy comes before it however slowly the machine runs. None
    /// where nothing goes out or nothing comes back.
    FamilyCoordinationRole::DeployResult deploy(ULXDManager& m, const QString& id, qint64 kHz,
                                                const std::function<bool()>& arrived = {})
    {
        // The SET has to go out from here while the clock stands still, because the wait for
        // `arrived` comes before the first advance.
        const auto task = probeTask(m.coordination().deployFrequency(id, kHz));
        // The error text differs from the ones the manager gives, so a timeout here shows up in
        // the failed comparison as lost traffic and not as a wrong answer of the deploy.
        if (arrived && !QTest::qWaitFor(arrived, TestRegistry::kTryGuardMs))
            return std::unexpected(QStringLiteral("(what the receiver owes the SET never arrived)"));
        // Takes up to one step more than the allowed attempts, so a deploy that gives up on its
        // last attempt has ended when the loop does. One that is done at once, such as a refusal
        // before sending, costs no clock time.
        for (int step = 0; step <= ULXDManager::kConfirmAttempts && !task->done; ++step)
            m_kit->clock().advance(ULXDManager::kConfirmIntervalMs);
        QCoreApplication::processEvents();
        // A task that has not ended holds no value. The error given for it matches no expected
        // result, so a hanging deploy fails the test instead of reading an empty optional.
        return task->value.value_or(std::unexpected(QStringLiteral("(still running)")));
    }
    /// The receiver reported the channel ("host/1") at the clock's time or
    /// later: the answer a deploy made now waits for.
    std::function<bool()> reportedFromNow(const ULXDManager& m, const QString& channel) const
    {
        // Taken when the helper is called, which is before deploy() runs and so before the SET. A
        // report from the link-up is older and does not count, provided the clock has moved since.
        // A channel without a report compares as less than any time and keeps the wait going.
        const QDateTime now = m_kit->clock().now();
        return [&m, channel, now] { return m.frequencyReportedAt(channel) >= now; };
    }
    /// The fake received the command.
    static std::function<bool()> received(const FakeShureDevice& fake, const QString& command)
    {
        // The filter matches parts of a command, so the caller can leave out the blanks around it.
        // The fake is captured by reference and has to outlive the deploy that polls this.
        return [&fake, command] { return !fake.commands().filter(command).isEmpty(); };
    }

    /// A receiver whose channel 1 frequency answers as `mode` says, with a
    /// report that came before any deployment.
    std::unique_ptr<FakeShureDevice> fakeReceiver(FakeShureDevice::KeyMode mode)
    {
        FakeShureDevice::Table table;
        table.channels = {1, 2};
        table.values.insert({1, QStringLiteral("FREQUENCY")}, QStringLiteral("470000"));
        auto fake = std::make_unique<FakeShureDevice>(table);
        fake->setKeyMode(QStringLiteral("FREQUENCY"), mode);
        ULXDManager& m = ULXDTestKit::start({kHost});
        // The port has to be set before the reload, which brings up the line to the fake.
        m.engine().setPort(fake->port());
        m.reloadFromDefaults();
        // On failure the QTRY macros leave the enclosing function with a plain return, which a
        // function with a result does not allow. The lambda gives them a void function to leave;
        // the failure is recorded and the set-up goes on.
        [&] { QTRY_VERIFY(m.state(kHost)->connected); }();
        // Waits until the link-up has been answered in full, so that none of its answers arrives
        // during a later deploy and passes for the reply to the SET.
        [&] { QTRY_COMPARE(ULXDTestKit::logWith(m, QStringLiteral("127.0.0.1 ← ")).size(), 28); }();
        fake->sendRaw("< REP 1 FREQUENCY 470000 >< REP MODEL {ULXD4D} >");
        [&] { QTRY_VERIFY(m.frequencyReportedAt(kHost + QStringLiteral("/1"))); }();
        // Puts the clock past the report just read. Without this step that report would carry the
        // same time as a deploy made next and would count as its answer.
        m_kit->clock().advance(ULXDManager::kFlushMs);
        return fake;
    }

private Q_SLOTS:
    // Qt Test calls init() and cleanup() around each test function and each data row, so no row
    // sees the clock or links of the one before.
    void init() { m_kit = std::make_unique<ULXDTestKit>(); }
    void cleanup() { m_kit.reset(); }

    // Whatever asks the registry for the family's roles gets the parts the manager owns.
    void registryHandsOutTheRoleParts()
    {
        ULXDManager& m = m_kit->connect({ULXDTestKit::kSim1});
        FamilyRegistry& families = FamilyRegistry::shared();
        const FamilyCoordinationRole* coordination =
            families.role<FamilyCoordinationRole>(OtherSystemKind::ulxd);
        // Pointers are compared, so the registry has to hand out the manager's own objects and not
        // equal copies. The coordination part fills two roles, coordination and carriers.
        QCOMPARE(coordination, &m.coordination());
        QCOMPARE(families.role<FamilyCarriersRole>(OtherSystemKind::ulxd), &m.coordination());
        QCOMPARE(families.role<FamilyPlanningRole>(OtherSystemKind::ulxd), &m.planning());
        QCOMPARE(families.role<FamilyRackRole>(OtherSystemKind::ulxd), &m.rack());
        QCOMPARE(families.role<FamilyDiagnosticsRole>(OtherSystemKind::ulxd), &m.diagnostics());
        QCOMPARE(families.role<FamilySimulatorCheckRole>(OtherSystemKind::ulxd), &m.simulatorCheck());
        QCOMPARE(coordination->coordinationChannels().size(), 4);
        // The family's own check keeps its hand-chosen bands aside too.
        QVERIFY(families.role<FamilySimulatorCheckRole>(OtherSystemKind::ulxd)
                    ->simulatorCheckKeys()
                    .contains(ULXDManager::kBandsKey));
        QVERIFY(families.role<FamilyDiagnosticsRole>(OtherSystemKind::ulxd)->diagnosticsLog().isEmpty());
    }

    void channelsOffered()
    {
        ULXDManager& m = m_kit->connect({ULXDTestKit::kSim1});
        QList<CoordChannel> channels = m.coordination().coordinationChannels();
        QCOMPARE(channels.size(), 4);
        // The offered id is the family prefix, the host and the channel number. The foreign
        // carriers further down use the same id without the prefix.
        QCOMPARE(channels[0].id, QStringLiteral("ulxd/sim-ulxd-1/1"));
        QCOMPARE(channels[0].system, OtherSystemKind(OtherSystemKind::ulxd));
        QCOMPARE(channels[0].technology, CoordTechnology::digital);
        QCOMPARE(channels[0].name, QStringLiteral("ULX1-1"));
        QCOMPARE(channels[0].currentKHz, std::optional<qint64>(472600));
        // The simulator reports no band.
        QCOMPARE(channels[0].tuningMinKHz, 470000);
        // With no band known the range runs from 470 to 960 MHz; the G50 report below brings the
        // upper edge down to 534 MHz.
        QCOMPARE(channels[0].tuningMaxKHz, 960000);
        QCOMPARE(channels[0].stepKHz, 25);
        QVERIFY(channels[0].writable);
        QCOMPARE(channels[0].rule.note, QStringLiteral("Shure ULX-D: 350 kHz spacing (guide)"));
        // The spacing of 350 kHz stands in the note alone, while the rule's own spacing field
        // stays empty.
        QVERIFY(!channels[0].rule.family && !channels[0].rule.familySpacingKHz && !channels[0].externalGroup);

        // handle() drops lines of an older link generation, so reports put in by hand have to
        // carry the current one.
        const quint64 gen = m.linkGeneration(ULXDTestKit::kSim1);
        m.handle({QStringLiteral("REP HIGH_DENSITY ON"), QStringLiteral("REP RF_BAND {G50}"),
                  QStringLiteral("REP 2 CHAN_NAME {  }")},
                 ULXDTestKit::kSim1, gen);
        // Gives the published records time to catch up with the three reports before the lists are
        // read again.
        m_kit->clock().advance(ULXDManager::kFlushMs);
        channels = m.coordination().coordinationChannels();
        // High density and band were reported without a channel number and hold for the whole
        // receiver, so the fourth channel shows them too.
        QCOMPARE(channels[3].rule.note, QStringLiteral("Shure ULX-D High Density: 125 kHz spacing (guide)"));
        QCOMPARE(channels[3].tuningMaxKHz, 534000);
        QCOMPARE(m.coordination().foreignCarriers().size(), 4);
        // The name reported for channel 2 consists of blanks and counts as no name, hence the
        // fallback made from the channel number.
        QCOMPARE(m.coordination().foreignCarriers()[1].name, QStringLiteral("CH 2"));
        QCOMPARE(m.coordination().foreignCarriers()[1].id, QStringLiteral("sim-ulxd-1/2"));
        QCOMPARE(m.coordination().foreignCarriers()[1].kHz, 473000);
        QVERIFY(!m.coordination().foreignCarriers()[1].onAir);

        // View only leaves the channels on offer but not writable. Switching the family off
        // empties the carriers, while the channel list keeps its four entries.
        OtherSystems::shared().setAccess(SystemAccess::viewOnly, OtherSystemKind::ulxd);
        QVERIFY(!m.coordination().coordinationChannels()[0].writable);
        OtherSystems::shared().setEnabled(false, OtherSystemKind::ulxd);
        QVERIFY(m.coordination().foreignCarriers().isEmpty());
        QCOMPARE(m.coordination().coordinationChannels().size(), 4);
    }

    void deployConfirmed()
    {
        ULXDManager& m = m_kit->connect({ULXDTestKit::kSim1});
        QCOMPARE(deploy(m, QStringLiteral("ulxd/sim-ulxd-1/1"), 480125,
                        reportedFromNow(m, QStringLiteral("sim-ulxd-1/1"))),
                 FamilyCoordinationRole::DeployResult(480125));
        QCOMPARE(m.state(ULXDTestKit::kSim1)->channels[0].frequencyKHz, std::optional(480125));
        // The channel id is accepted without the family prefix as well as with it.
        QCOMPARE(deploy(m, QStringLiteral("sim-ulxd-1/2"), 480150,
                        reportedFromNow(m, QStringLiteral("sim-ulxd-1/2"))),
                 FamilyCoordinationRole::DeployResult(480150));
        // Neither went into the plan.
        QVERIFY(!SessionManager::shared().plannedDevice(OtherSystemKind::ulxd, ULXDTestKit::kSim1));
    }

    void deployFailures_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<qint64>("kHz");
        QTest::addColumn<int>("access");
        QTest::addColumn<QString>("failure");
        QTest::newRow("view only") << "ulxd/sim-ulxd-1/1" << qint64(480125) << int(SystemAccess::viewOnly)
                                   << "View only – switch to Online to make changes";
        QTest::newRow("no channel") << "ulxd/sim-ulxd-1/9" << qint64(480125) << int(SystemAccess::online)
                                    << "ULX-D channel not found";
        // 480130 is 5 kHz above the grid point 480125, so the request fails before anything is
        // sent.
        QTest::newRow("off grid") << "ulxd/sim-ulxd-1/1" << qint64(480130) << int(SystemAccess::online)
                                  << "Frequency not allowed: 480.130 MHz (25 kHz step)";
        // 600000 is a multiple of 25 and passes the grid check, so the SET goes out. No
        // confirmation follows, and the deploy ends after using up its attempts.
        QTest::newRow("refused by the receiver")
            << "ulxd/sim-ulxd-1/1" << qint64(600000) << int(SystemAccess::online)
            << "The receiver did not confirm the frequency within 3 s";
    }
    void deployFailures()
    {
        QFETCH(QString, id);
        QFETCH(qint64, kHz);
        QFETCH(int, access);
        QFETCH(QString, failure);
        ULXDManager& m = m_kit->connect({ULXDTestKit::kSim1});
        OtherSystems::shared().setAccess(SystemAccess::Value(access), OtherSystemKind::ulxd);
        // Counted before the deploy, so that the comparison below sees the deploy's own SET and no
        // earlier one.
        const qsizetype sent = ULXDTestKit::logWith(m, QStringLiteral("→ < SET")).size();
        QCOMPARE(deploy(m, id, kHz), FamilyCoordinationRole::DeployResult(std::unexpected(failure)));
        // Of the four expected texts one begins this way, and it is the one that follows a sent
        // SET. The other failures are decided beforehand and must not raise the count.
        const bool wentOut = failure.startsWith(QLatin1String("The receiver"));
        QCOMPARE(ULXDTestKit::logWith(m, QStringLiteral("→ < SET")).size(), sent + (wentOut ? 1 : 0));
    }

    void offlineFailsWithItsReason()
    {
        ULXDManager& m = ULXDTestKit::start({}, SystemAccess::offline);
        // The access check comes before the search for the channel: `ulxd/x/1` names no receiver,
        // yet the reason given is the offline mode.
        QCOMPARE(deploy(m, QStringLiteral("ulxd/x/1"), 480125),
                 FamilyCoordinationRole::DeployResult(
                     std::unexpected(QStringLiteral("Offline – switch to Online to make changes"))));
    }

    void silentReceiverIsNotConnected()
    {
        const auto fake = fakeReceiver(FakeShureDevice::KeyMode::answer);
        ULXDManager& m = ULXDManager::shared();
        // The fake has to fall silent before the clock moves, or its answers would keep the line
        // alive. After 30 s without a sign of life the receiver no longer counts as connected.
        fake->setSilent(true);
        m_kit->clock().advance(30000);
        QCOMPARE(deploy(m, QStringLiteral("ulxd/127.0.0.1/1"), 480125),
                 FamilyCoordinationRole::DeployResult(
                     std::unexpected(QStringLiteral("Receiver is not connected"))));
    }

    void missingReport()
    {
        // In this mode the SET gets no answer. The channel still has its report of 470000 from the
        // set-up, and the deploy must not take that for a confirmation.
        const auto fake = fakeReceiver(FakeShureDevice::KeyMode::ignore);
        ULXDManager& m = ULXDManager::shared();
        QCOMPARE(deploy(m, QStringLiteral("ulxd/127.0.0.1/1"), 480125,
                        received(*fake, QStringLiteral("SET 1 FREQUENCY 480125"))),
                 FamilyCoordinationRole::DeployResult(std::unexpected(
                     QStringLiteral("The receiver did not confirm the frequency within 3 s"))));
        QVERIFY(fake->commands().last().contains(QStringLiteral("SET 1 FREQUENCY 480125")));
    }

    void firstReportAfterTheSendAnswers()
    {
        // A fresh report of another frequency ends the wait at the next check:
        // the deploy does not sit out its 3 s.
        const auto fake = fakeReceiver(FakeShureDevice::KeyMode::readOnly);
        ULXDManager& m = ULXDManager::shared();
        const QDateTime sentAt = m_kit->clock().now();
        // Steps the task by hand, because deploy() would go on moving the clock to the end and
        // hide how many checks were needed. A single interval has to be enough here.
        const auto task =
            probeTask(m.coordination().deployFrequency(QStringLiteral("ulxd/127.0.0.1/1"), 480125));
        QTRY_VERIFY(m.frequencyReportedAt(kHost + QStringLiteral("/1")) >= sentAt);
        m_kit->clock().advance(ULXDManager::kConfirmIntervalMs);
        QTRY_VERIFY(task->done);
        QCOMPARE(*task->value, FamilyCoordinationRole::DeployResult(470000));
    }

    void otherFrequencyIsReturnedAsReported()
    {
        // The receiver answers the SET with the frequency it keeps: the
        // deploy returns that one.
        const auto fake = fakeReceiver(FakeShureDevice::KeyMode::readOnly);
        ULXDManager& m = ULXDManager::shared();
        // The result is a success carrying 470000 and not an error, so a caller has to compare it
        // with the frequency it asked for.
        QCOMPARE(deploy(m, QStringLiteral("ulxd/127.0.0.1/1"), 480125,
                        reportedFromNow(m, kHost + QStringLiteral("/1"))),
                 FamilyCoordinationRole::DeployResult(470000));
    }

    void plannedReceiverIsOfferedNotWritable()
    {
        ULXDManager& m = ULXDTestKit::start({});
        // The planned receiver lives in the session and has no link. Its id takes the place of the
        // host in the channel ids.
        const QString id = SessionManager::shared().addOfflineDevice(
            OtherSystemKind::ulxd, QStringLiteral("Rack"), QStringLiteral("ULXD4D"), 2);
        // No receiver reports a band here, so the one set by hand gives the range of 572 to 608
        // MHz.
        m.setManualBand(QStringLiteral("J50A"), id);
        const QList<CoordChannel> channels = m.coordination().coordinationChannels();
        QCOMPARE(channels.size(), 2);
        QVERIFY(!channels[0].writable);
        QCOMPARE(channels[0].tuningMinKHz, 572000);
        QCOMPARE(channels[0].tuningMaxKHz, 608000);
        // 580000 lies inside the band and on the 25 kHz grid, which leaves the missing link as the
        // reason for the failure.
        QCOMPARE(deploy(m, QStringLiteral("ulxd/") + id + QStringLiteral("/1"), 580000),
                 FamilyCoordinationRole::DeployResult(
                     std::unexpected(QStringLiteral("Receiver is not connected"))));
        // The failed deploy must not leave its frequency behind in the plan.
        QCOMPARE(SessionManager::shared().plannedChannel(OtherSystemKind::ulxd, id, id + "/1")->frequencyKHz,
                 std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestULXDCoordination)
#include "tst_ulxdcoordination.moc"
