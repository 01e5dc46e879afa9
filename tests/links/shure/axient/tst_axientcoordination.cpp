/*
 * Tests handing a planned frequency to a receiver and waiting for the receiver's own report of it.
 * A deploy sends a SET, then checks at intervals of the kit's clock for a frequency report no
 * older than the send; the first such report is the result, even when it names another frequency.
 * The tests run against the built-in simulator or a fake on loopback. Network traffic moves in
 * real time while the kit's clock moves when told to, so the traffic has to arrive before the
 * clock is advanced.
 */
#include "fakes/FakeShureDevice.h"
#include "foundation/families/OtherSystems.h"
#include "links/family/FamilyRegistry.h"
#include "links/family/FamilySimulatorCheckRole.h"
#include "links/shure/axient/AxientManager.h"
#include "records/coordination/CoordChannel.h"
#include "session/SessionManager.h"
#include "support/AxientTestKit.h"
#include "support/TaskProbe.h"

#include <QTest>
#include <functional>

class TestAxientCoordination : public QObject
{
    Q_OBJECT

    std::unique_ptr<AxientTestKit> m_kit;

    static inline const QString kHost = QStringLiteral("127.0.0.1");

    /// Runs a deploy to its end, the clock moving 100 ms at a time. The clock
    /// first moves once `arrived` holds: what the receiver owes the SET (its
    /// report read, or the SET taken where it answers nothing), so no check
    /// of the deploy comes before it however slowly the machine runs. None
    /// where nothing goes out or nothing comes back.
    FamilyCoordinationRole::DeployResult deploy(AxientManager& m, const QString& id, qint64 kHz,
                                                const std::function<bool()>& arrived = {})
    {
        // The probe keeps the state of the started task, so the loop below can see whether it is
        // done without blocking on it.
        const auto task = probeTask(m.coordination().deployFrequency(id, kHz));
        // This wait is in real time and does not touch the kit's clock. Giving up returns an error
        // value, so the caller's comparison fails with a readable text.
        if (arrived && !QTest::qWaitFor(arrived, TestRegistry::kTryGuardMs))
            return std::unexpected(QStringLiteral("(what the receiver owes the SET never arrived)"));
        // Runs one step beyond the number of attempts, so a deploy nobody answers gets past its
        // last check and reports its timeout. It stops early once the task is done.
        for (int step = 0; step <= AxientManager::kConfirmAttempts && !task->done; ++step)
            m_kit->clock().advance(AxientManager::kConfirmIntervalMs);
        // Delivers a completion that the last clock step may have left queued.
        QCoreApplication::processEvents();
        // A task without a result yet becomes an error text, so a hanging deploy fails the
        // comparison instead of reading an empty optional.
        return task->value.value_or(std::unexpected(QStringLiteral("(still running)")));
    }
    /// The receiver reported the channel ("host/1") at the clock's time or
    /// later: the answer a deploy made now waits for.
    std::function<bool()> reportedFromNow(const AxientManager& m, const QString& channel) const
    {
        // Taken when the condition is built, which is before deploy() runs, since it is passed as
        // an argument. The clock stands still until the report is in, so a report stamped with the
        // same time counts.
        const QDateTime now = m_kit->clock().now();
        // With no report so far the optional is empty and compares as less than any time, so the
        // condition is false. The manager is held by reference and must outlive the condition.
        return [&m, channel, now] { return m.frequencyReportedAt(channel) >= now; };
    }
    /// The fake received the command.
    static std::function<bool()> received(const FakeShureDevice& fake, const QString& command)
    {
        // Matches the command as a part of the recorded text, so padding around it does not
        // matter.
        return [&fake, command] { return !fake.commands().filter(command).isEmpty(); };
    }

    /// A receiver whose frequency of channel 1 answers as `mode` says.
    std::unique_ptr<FakeShureDevice> fakeReceiver(FakeShureDevice::KeyMode mode)
    {
        FakeShureDevice::Table table;
        table.channels = {1, 2};
        // The frequency the fake starts from, padded to seven digits; in the read-only mode it is
        // also the one it keeps, 470000 kHz.
        table.values.insert({1, QStringLiteral("FREQUENCY")}, QStringLiteral("0470000"));
        auto fake = std::make_unique<FakeShureDevice>(table);
        fake->setKeyMode(QStringLiteral("FREQUENCY"), mode);
        AxientManager& m = AxientTestKit::start({kHost});
        // The port has to be set before the reload, because the reload is what makes the manager
        // connect to the fake.
        m.engine().setPort(fake->port());
        m.reloadFromDefaults();
        // QTRY_VERIFY contains a bare return, which does not compile in a function that returns a
        // value; the lambda gives it a void one. A failure leaves just the lambda, and the code
        // after it still runs.
        [&] { QTRY_VERIFY(m.state(kHost)->connected); }();
        // A report before the deployment.
        fake->sendRaw("< REP 1 FREQUENCY 0470000 >< REP MODEL {AD4D} >");
        [&] { QTRY_VERIFY(m.frequencyReportedAt(kHost + QStringLiteral("/1"))); }();
        // Moves the clock past the report just received. Otherwise that report would carry the
        // same time as the coming deploy and pass for its answer.
        m_kit->clock().advance(AxientManager::kFlushMs);
        // The caller has to hold on to the fake for as long as the receiver is meant to be
        // reachable.
        return fake;
    }

private Q_SLOTS:
    void init() { m_kit = std::make_unique<AxientTestKit>(); }
    void cleanup() { m_kit.reset(); }

    // Whatever asks the registry for the family's roles gets the parts the manager owns.
    void registryHandsOutTheRoleParts()
    {
        AxientManager& m = m_kit->connect({AxientTestKit::kSim1});
        FamilyRegistry& families = FamilyRegistry::shared();
        const FamilyCoordinationRole* coordination =
            families.role<FamilyCoordinationRole>(OtherSystemKind::axient);
        // Compares addresses: the registry must hand out the manager's own part, not an equal
        // second one. The next line shows the same object serving the carriers role too.
        QCOMPARE(coordination, &m.coordination());
        QCOMPARE(families.role<FamilyCarriersRole>(OtherSystemKind::axient), &m.coordination());
        QCOMPARE(families.role<FamilyPlanningRole>(OtherSystemKind::axient), &m.planning());
        QCOMPARE(families.role<FamilyRackRole>(OtherSystemKind::axient), &m.rack());
        QCOMPARE(families.role<FamilyDiagnosticsRole>(OtherSystemKind::axient), &m.diagnostics());
        QCOMPARE(families.role<FamilySimulatorCheckRole>(OtherSystemKind::axient), &m.simulatorCheck());
        QCOMPARE(coordination->coordinationChannels().size(), 4);
        QVERIFY(!m.log().isEmpty());
        QCOMPARE(families.role<FamilyDiagnosticsRole>(OtherSystemKind::axient)->diagnosticsLog(), m.log());
    }

    void channelsOffered()
    {
        AxientManager& m = m_kit->connect({AxientTestKit::kSim1});
        QList<CoordChannel> channels = m.coordination().coordinationChannels();
        QCOMPARE(channels.size(), 4);
        // Ids offered to the coordination carry the family as a prefix in front of host/channel.
        QCOMPARE(channels[0].id, QStringLiteral("axient/sim-ad4q-1/1"));
        QCOMPARE(channels[0].technology, CoordTechnology::digital);
        QCOMPARE(channels[0].name, QStringLiteral("SIM1-1"));
        QCOMPARE(channels[0].currentKHz, std::optional<qint64>(472500));
        QCOMPARE(channels[0].tuningMinKHz, 470000);
        QCOMPARE(channels[0].tuningMaxKHz, 636000);
        QCOMPARE(channels[0].stepKHz, 25);
        QVERIFY(channels[0].writable);
        QCOMPARE(channels[0].rule.note, QStringLiteral("Shure Axient Digital: 350 kHz spacing (guide)"));
        QVERIFY(!channels[0].rule.family);

        // Feeds a report in directly, with the link's current generation so that it is accepted as
        // coming from the present connection.
        m.handle({QStringLiteral("REP TRANSMISSION_MODE HIGH_DENSITY")}, AxientTestKit::kSim1,
                 m.linkGeneration(AxientTestKit::kSim1));
        // The mode was reported for the device as a whole, so the last channel's note changes as
        // well.
        QCOMPARE(m.coordination().coordinationChannels()[3].rule.note,
                 QStringLiteral("Shure Axient Digital High Density: 125 kHz spacing (guide)"));
        OtherSystems::shared().setAccess(SystemAccess::viewOnly, OtherSystemKind::axient);
        // Asked for afresh, because the list fetched above is a copy and does not follow the
        // change of access.
        QVERIFY(!m.coordination().coordinationChannels()[0].writable);

        QCOMPARE(m.coordination().foreignCarriers().size(), 4);
        QCOMPARE(m.coordination().foreignCarriers()[1].kHz, 472900);
        OtherSystems::shared().setEnabled(false, OtherSystemKind::axient);
        // A disabled family contributes no carriers, though its channels can still be listed, as
        // the next line shows.
        QVERIFY(m.coordination().foreignCarriers().isEmpty());
        QCOMPARE(m.coordination().coordinationChannels().size(), 4);
    }

    void deployConfirmed()
    {
        AxientManager& m = m_kit->connect({AxientTestKit::kSim1});
        // 472650 lies on the 25 kHz step: 470000 + 106 × 25. The simulator accepts it and reports
        // it back, so the result equals the request.
        QCOMPARE(deploy(m, QStringLiteral("axient/sim-ad4q-1/1"), 472650,
                        reportedFromNow(m, QStringLiteral("sim-ad4q-1/1"))),
                 FamilyCoordinationRole::DeployResult(472650));
        QCOMPARE(m.state(AxientTestKit::kSim1)->channels[0].frequencyKHz, std::optional(472650));
        // The id without the family prefix is understood as well.
        QCOMPARE(deploy(m, QStringLiteral("sim-ad4q-1/2"), 472675,
                        reportedFromNow(m, QStringLiteral("sim-ad4q-1/2"))),
                 FamilyCoordinationRole::DeployResult(472675));
    }

    // Four refusals made before anything is sent, each with its own text.
    void deployFailures_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<qint64>("kHz");
        QTest::addColumn<int>("access");
        QTest::addColumn<QString>("failure");
        QTest::newRow("view only") << "axient/sim-ad4q-1/1" << qint64(472650) << int(SystemAccess::viewOnly)
                                   << "View only – switch to Online to make changes";
        QTest::newRow("no channel") << "axient/sim-ad4q-1/9" << qint64(472650) << int(SystemAccess::online)
                                    << "Axient Digital channel not found";
        // 92000 fails the general frequency check, so the text speaks of the step and not of the
        // band.
        QTest::newRow("below every range")
            << "axient/sim-ad4q-1/1" << qint64(92000) << int(SystemAccess::online)
            << "Frequency not allowed: 92.000 MHz (25 kHz step)";
        // 700000 passes that general check and is stopped by the range of the receiver's own band.
        QTest::newRow("outside band")
            << "axient/sim-ad4q-1/1" << qint64(700000) << int(SystemAccess::online)
            << QString::fromUtf8("700.000 MHz is outside band G56 (470.000–636.000 MHz)");
    }
    void deployFailures()
    {
        QFETCH(QString, id);
        QFETCH(qint64, kHz);
        QFETCH(int, access);
        QFETCH(QString, failure);
        AxientManager& m = m_kit->connect({AxientTestKit::kSim1});
        OtherSystems::shared().setAccess(SystemAccess::Value(access), OtherSystemKind::axient);
        // Counts the log lines about frequencies, in either direction, so the check after the
        // deploy shows that neither a SET nor a report was added.
        const qsizetype sent = AxientTestKit::logWith(m, QStringLiteral("FREQUENCY")).size();
        // No condition is passed: nothing goes out, so there is nothing to wait for.
        QCOMPARE(deploy(m, id, kHz), FamilyCoordinationRole::DeployResult(std::unexpected(failure)));
        QCOMPARE(AxientTestKit::logWith(m, QStringLiteral("FREQUENCY")).size(), sent);
    }

    void plannedReceiverIsNotConnected()
    {
        AxientManager& m = AxientTestKit::start({});
        // A planned receiver exists in the session with its four channels, but no connection
        // stands behind it.
        const QString id = SessionManager::shared().addOfflineDevice(
            OtherSystemKind::axient, QStringLiteral("Rack"), QStringLiteral("AD4Q"), 4);
        QCOMPARE(deploy(m, QStringLiteral("axient/") + id + QStringLiteral("/1"), 606000),
                 FamilyCoordinationRole::DeployResult(
                     std::unexpected(QStringLiteral("Receiver is not connected"))));
        QVERIFY(!m.coordination().coordinationChannels()[0].writable);
        // The refused deploy must not leave its frequency in the plan either.
        QCOMPARE(
            SessionManager::shared().plannedChannel(OtherSystemKind::axient, id, id + "/1")->frequencyKHz,
            std::nullopt);
    }

    void oldReportDoesNotCount()
    {
        // The fake takes the SET without answering. The one report the manager holds is then the
        // 470000 sent before the deploy.
        const auto fake = fakeReceiver(FakeShureDevice::KeyMode::ignore);
        AxientManager& m = AxientManager::shared();
        // Waits for the SET to reach the fake, as no report will come. The clock then runs through
        // the attempts and ends in the timeout, not in the old 470000.
        QCOMPARE(deploy(m, QStringLiteral("axient/127.0.0.1/1"), 606000,
                        received(*fake, QStringLiteral("SET 1 FREQUENCY 606000"))),
                 FamilyCoordinationRole::DeployResult(std::unexpected(
                     QStringLiteral("The receiver did not confirm the frequency within 3 s"))));
        QVERIFY(fake->commands().last().contains(QStringLiteral("SET 1 FREQUENCY 606000")));
    }

    void firstReportAfterTheSendAnswers()
    {
        // A fresh report of another frequency ends the wait at the next check:
        // the deploy does not sit out its 3 s.
        const auto fake = fakeReceiver(FakeShureDevice::KeyMode::readOnly);
        AxientManager& m = AxientManager::shared();
        const QDateTime sentAt = m_kit->clock().now();
        const auto task =
            probeTask(m.coordination().deployFrequency(QStringLiteral("axient/127.0.0.1/1"), 606000));
        QTRY_VERIFY(m.frequencyReportedAt(kHost + QStringLiteral("/1")) >= sentAt);
        // A single interval must be enough; the helper's loop would hide a deploy that waits
        // longer.
        m_kit->clock().advance(AxientManager::kConfirmIntervalMs);
        QTRY_VERIFY(task->done);
        // The value is what the receiver reported, not the 606000 asked for, and it is a result
        // and not an error. Comparing the two is left to the caller.
        QCOMPARE(*task->value, FamilyCoordinationRole::DeployResult(470000));
    }

    void otherFrequencyIsReturnedAsReported()
    {
        // The receiver answers the SET with the frequency it keeps.
        const auto fake = fakeReceiver(FakeShureDevice::KeyMode::readOnly);
        AxientManager& m = AxientManager::shared();
        QCOMPARE(deploy(m, QStringLiteral("axient/127.0.0.1/1"), 606000,
                        reportedFromNow(m, kHost + QStringLiteral("/1"))),
                 FamilyCoordinationRole::DeployResult(470000));
    }
};

// The guiless variant creates a QCoreApplication, which gives sockets and timers their event loop
// without needing a display.
QTEST_GUILESS_MAIN(TestAxientCoordination)
#include "tst_axientcoordination.moc"
