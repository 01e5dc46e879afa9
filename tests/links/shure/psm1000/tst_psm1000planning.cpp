/*
 * Drives the planning half of the PSM 1000 manager: what it offers to coordination, and how a
 * coordinated frequency is deployed and confirmed. Each test works on its own kit, and most
 * connect the manager to a fake transmitter whose replies arrive through the Qt event loop, while
 * timeouts follow the kit's manual clock. The two advance separately, so a test first waits for
 * the replies and then moves the clock; the other way round, a timeout could expire before an
 * answer is read. The expected results cover the returned values, the commands sent, the
 * diagnostic log and the stored host list.
 */
#include "fakes/FakeShureDevice.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/kit/ToastCenter.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/OptionalMetaTypes.h"
#include "support/PSM1000TestKit.h"
#include "support/TaskProbe.h"
#include "support/TestLanguage.h"

#include <QTest>

namespace {

const QString& kPSMPlanningHost = PSM1000TestKit::kHost;

} // namespace

/// Planned transmitters, the channels offered to coordination, a coordinated
/// frequency written and confirmed against a simulated P10T, and the carriers.
class TestPSM1000Planning : public QObject
{
    Q_OBJECT

private:
    // Null outside a running test: init() builds it and cleanup() drops it for each test function
    // and each data row.
    std::unique_ptr<PSM1000TestKit> m_kit;

    ManualClock& clock() { return m_kit->clock(); }

    PSM1000Manager& connected(FakeShureDevice& tx) { return m_kit->connect(tx); }

    /// Runs a deploy to its end: once `ready` holds (the transmitter's
    /// answers are in), the clock moves 100 ms at a time.
    FamilyCoordinationRole::DeployResult deploy(PSM1000Manager& m, const QString& id, qint64 kHz,
                                                const std::function<bool()>& ready = {})
    {
        // The probe holds the outcome of the running deployment. A refusal may be complete
        // already, and then neither the wait nor the clock loop below does anything.
        const auto task = probeTask(m.coordination().deployFrequency(id, kHz));
        // QTRY_VERIFY leaves its function with a plain return when it fails, which a function
        // returning a result cannot do, so a void lambda takes it. A failed wait is recorded by
        // QTest, but the deployment is still run to its end.
        if (!task->done && ready)
            [&] { QTRY_VERIFY(ready()); }();
        // Counting from 0 through kConfirmAttempts gives one interval more than there are
        // attempts, so a deployment that uses them all up still gets to report its failure.
        for (int step = 0; step <= PSMCoordination::kConfirmAttempts && !task->done; ++step)
            clock().advance(PSMCoordination::kConfirmIntervalMs);
        // Lets work queued by the last clock step run before the result is read.
        QCoreApplication::processEvents();
        // A task that never finished has no value. The substitute error makes the caller's
        // comparison fail with a readable reason instead of reading an empty optional.
        return task->value.value_or(std::unexpected(QStringLiteral("(still running)")));
    }

    /// The log lines holding the text.
    static qsizetype logged(const PSM1000Manager& m, const QString& text)
    {
        // Counts lines, not occurrences: a line that holds the text twice adds one.
        return m.diagnostics().logText().split(u'\n').filter(text).size();
    }

private Q_SLOTS:
    void init() { m_kit = std::make_unique<PSM1000TestKit>(); }

    // Dropping the kit here matters: if init() merely assigned a new one, the new kit would be
    // constructed while the old one was still alive.
    void cleanup() { m_kit.reset(); }

    void freshChannelIsOffered()
    {
        FakeShureDevice tx;
        PSM1000Manager& m = connected(tx);
        const QList<CoordChannel> channels = m.coordination().coordinationChannels();
        QCOMPARE(channels.size(), 2);
        const CoordChannel& first = channels.first();
        QCOMPARE(first.id, QStringLiteral("psm1000/127.0.0.1/1"));
        QCOMPARE(first.system, OtherSystemKind::psm1000);
        QVERIFY(first.technology == CoordTechnology::analogFM);
        QCOMPARE(first.name, QStringLiteral("IEM 1"));
        QCOMPARE(first.currentKHz, 518000);
        QCOMPARE(first.stepKHz, 25);
        // No band known: the frequency ± 36 MHz.
        QCOMPARE(first.tuningMinKHz, 482000);
        // 518000 less and plus 36000 gives 482000 and 554000. Both lie within 470000–960000, so
        // this window is not clipped.
        QCOMPARE(first.tuningMaxKHz, 554000);
        QVERIFY(first.writable);
        QCOMPARE(first.rule.family, std::nullopt);
        QCOMPARE(
            first.rule.note,
            QStringLiteral("Shure PSM 1000: analogue FM – spacing and 3rd/5th order IMD (general rule)"));

        // 20 s after the last reply the channel is no longer writable.
        tx.setSilent(true);
        // The fake has to be silent before this step, since a fresh reply could restart the
        // silence period.
        clock().advance(PSM1000Manager::kSilenceMs);
        QVERIFY(!m.coordination().coordinationChannels().first().writable);
        // The frequency is valid and even the current one, which leaves the lost connection as the
        // only ground for refusal.
        QCOMPARE(deploy(m, first.id, 518000), FamilyCoordinationRole::DeployResult(std::unexpected(
                                                  QStringLiteral("Transmitter 127.0.0.1 is not connected"))));
    }

    void deployConfirmed()
    {
        FakeShureDevice tx;
        PSM1000Manager& m = connected(tx);
        // Connecting has already sent commands; this count lets the check below look at the later
        // ones alone.
        const qsizetype before = tx.commands().size();
        // The predicate watches the manager's state rather than the sent commands, so the report
        // has been parsed before the clock starts to move.
        QCOMPARE(deploy(m, QStringLiteral("psm1000/127.0.0.1/1"), 518100,
                        [&] { return m.state(kPSMPlanningHost)->channels[0].frequencyKHz == 518100; }),
                 FamilyCoordinationRole::DeployResult(518100));
        // Only the first three commands are compared, because polling may add more while the clock
        // moves. The group and channel are read again since a new frequency can change them.
        QCOMPARE(PSM1000TestKit::sent(tx, before).mid(0, 3),
                 (QStringList{"SET 1 FREQUENCY 518100", "GET 1 FREQUENCY", "GET 1 GROUP_CHAN"}));
        // The application's own change raises no changed-elsewhere notice.
        QVERIFY(!m.state(kPSMPlanningHost)->channels[0].freqChange);
    }

    void deployWithoutReportFails()
    {
        FakeShureDevice tx;
        PSM1000Manager& m = connected(tx);
        tx.setKeyMode(QStringLiteral("FREQUENCY"), FakeShureDevice::KeyMode::ignore);
        // No predicate is passed because no answer will come, so the clock loop runs until the
        // attempts are used up. The id also shows that the form without the "psm1000/" prefix is
        // accepted.
        QCOMPARE(deploy(m, QStringLiteral("127.0.0.1/2"), 520000),
                 FamilyCoordinationRole::DeployResult(std::unexpected(
                     QStringLiteral("The transmitter did not confirm the frequency within 3 s"))));
    }

    void deployReportedOtherFrequency()
    {
        FakeShureDevice tx;
        PSM1000Manager& m = connected(tx);
        // The transmitter keeps its own frequency and reports it.
        tx.setKeyMode(QStringLiteral("FREQUENCY"), FakeShureDevice::KeyMode::readOnly);
        // Connecting may already have logged this same report, so only the increase over this
        // count means anything.
        const qsizetype reports = logged(m, QStringLiteral("< REP 2 FREQUENCY 520125 >"));
        // Two more reports are awaited, one answering the SET and one the GET. The deployment then
        // succeeds with 520125 although 521000 was asked for: the result is the frequency
        // reported, and a caller has to compare it with the one requested.
        QCOMPARE(
            deploy(m, QStringLiteral("psm1000/127.0.0.1/2"), 521000,
                   [&] { return logged(m, QStringLiteral("< REP 2 FREQUENCY 520125 >")) >= reports + 2; }),
            FamilyCoordinationRole::DeployResult(520125));
    }

    void deployRefusedBeforeSending_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<qint64>("kHz");
        QTest::addColumn<QString>("failure");
        const QString grid = QStringLiteral("Frequency not allowed (470–960 MHz, 25 kHz step)");
        // 469975 and 960025 each lie one 25 kHz step beyond a limit, so they are on the raster and
        // fail by range alone. 518010 is in range but 10 kHz off the raster.
        QTest::newRow("470 MHz less 25 kHz") << "psm1000/127.0.0.1/1" << qint64(469975) << grid;
        QTest::newRow("960 MHz and 25 kHz") << "psm1000/127.0.0.1/1" << qint64(960025) << grid;
        QTest::newRow("off the raster") << "psm1000/127.0.0.1/1" << qint64(518010) << grid;
        // The 1 is a marker that the test replaces with 2^40, or 1099511627776 kHz, which a 32-bit
        // int cannot hold.
        QTest::newRow("far beyond an int") << "psm1000/127.0.0.1/1" << qint64(1) << grid;
        QTest::newRow("unknown channel")
            << "psm1000/127.0.0.9/1" << qint64(518000) << QStringLiteral("PSM 1000 channel not found");
        // "band" is a marker too: the test sets G10E by hand and uses channel 1. 600000 passes the
        // general range and raster, so only the band can refuse it.
        QTest::newRow("outside the band")
            << "band" << qint64(600000) << QStringLiteral("Frequency is outside band G10E (470–542 MHz)");
    }
    void deployRefusedBeforeSending()
    {
        QFETCH(QString, id);
        QFETCH(qint64, kHz);
        QFETCH(QString, failure);
        FakeShureDevice tx;
        PSM1000Manager& m = connected(tx);
        if (id == QLatin1String("band")) {
            m.bandRules().setManualBand(QStringLiteral("G10E"), kPSMPlanningHost);
            id = QStringLiteral("127.0.0.1/1");
        }
        const qsizetype before = tx.commands().size();
        QCOMPARE(deploy(m, id, kHz == 1 ? qint64(1) << 40 : kHz),
                 FamilyCoordinationRole::DeployResult(std::unexpected(failure)));
        // Searching for the bare word SET makes a row fail on any write, not just on a frequency.
        QVERIFY(!PSM1000TestKit::sent(tx, before).join(u' ').contains(QStringLiteral("SET")));
    }

    void deployNeedsOnline()
    {
        FakeShureDevice tx;
        PSM1000Manager& m = connected(tx);
        // Access is lowered only after connecting, so the refusal comes from the access level and
        // not from a missing link.
        OtherSystems::shared().setAccess(SystemAccess::viewOnly, OtherSystemKind::psm1000);
        QCOMPARE(deploy(m, QStringLiteral("127.0.0.1/1"), 518000),
                 FamilyCoordinationRole::DeployResult(
                     std::unexpected(QStringLiteral("View only – switch to Online to make changes"))));
        QVERIFY(!m.coordination().coordinationChannels().first().writable);
    }

    void foreignCarriers()
    {
        FakeShureDevice tx;
        // The fake is prepared before connecting so that the first readout already holds these
        // values. An empty name brings out the fallback "CH 2", and the mute makes the carrier off
        // air.
        tx.setValue(2, QStringLiteral("CHAN_NAME"), QString());
        tx.setValue(2, QStringLiteral("RF_MUTE"), QStringLiteral("ON"));
        tx.setValue(FakeShureDevice::kDevice, QStringLiteral("DEVICE_NAME"), QStringLiteral("Stage"));
        PSM1000Manager& m = connected(tx);
        // Waited for separately because the carrier's label below includes the device name.
        QTRY_COMPARE(m.state(kPSMPlanningHost)->deviceName, QStringLiteral("Stage"));
        QList<ForeignCarrier> carriers = m.coordination().foreignCarriers();
        QCOMPARE(carriers.size(), 2);
        QCOMPARE(carriers[1], (ForeignCarrier{QStringLiteral("127.0.0.1/2"), OtherSystemKind::psm1000,
                                              QStringLiteral("CH 2 (Stage)"), 520125, false}));
        QCOMPARE(carriers[0].onAir, true);

        // Not connected: the last frequencies, on air unknown.
        OtherSystems::shared().setAccess(SystemAccess::offline, OtherSystemKind::psm1000);
        // The earlier list is a snapshot, so it has to be fetched again after the access change.
        carriers = m.coordination().foreignCarriers();
        QCOMPARE(carriers.size(), 2);
        QCOMPARE(carriers[1].onAir, std::nullopt);
        // Disabling the system removes its carriers altogether, whereas offline access keeps them.
        OtherSystems::shared().setEnabled(false, OtherSystemKind::psm1000);
        QVERIFY(m.coordination().foreignCarriers().isEmpty());
    }

    void familyLinkListsTransmitters()
    {
        FakeShureDevice tx;
        PSM1000Manager& m = connected(tx);
        // The planned device lists no channels of its own, yet it still gets the usual two.
        m.plan().addOfflineDevice(SessionDevice{QStringLiteral("offline-9"),
                                                QStringLiteral("offline-9"),
                                                QStringLiteral("Planned"),
                                                QStringLiteral("P10T-G10"),
                                                {}});
        const QList<FamilyDevice> devices = m.familyDevices();
        QCOMPARE(devices.size(), 2);
        QCOMPARE(devices[0].id, kPSMPlanningHost);
        QVERIFY(devices[0].connected);
        QCOMPARE(devices[0].name, QStringLiteral("P10T Fake"));
        QCOMPARE(devices[0].channels.size(), 2);
        QCOMPARE(devices[0].channels[1].frequencyKHz, 520125);
        QCOMPARE(devices[1].name, QStringLiteral("Planned"));
        QCOMPARE(devices[1].model, QStringLiteral("P10T-G10"));
        QVERIFY(!devices[1].connected);
        QCOMPARE(m.onlineDeviceCount(), 1);
        QCOMPARE(m.sessionDevices().first().channels.first().key, QStringLiteral("127.0.0.1/1"));
        const QList<LiveChannelReading> live = m.coordination().liveChannels();
        // Two transmitters with two channels each; the planned one contributes readings as well.
        QCOMPARE(live.size(), 4);
        QCOMPARE(live[0].channelId, QStringLiteral("127.0.0.1/1"));
        QCOMPARE(live[0].frequencyKHz, 518000);
        QCOMPARE(live[0].rfMuted, false);
    }

    void plannedTransmitters()
    {
        OtherSystems::shared().setAccess(SystemAccess::offline, OtherSystemKind::psm1000);
        PSM1000Manager& m = PSM1000Manager::shared();
        const QString id = QStringLiteral("offline-0a1b2c3d");
        m.plan().addOfflineDevice(id, QStringLiteral("Stage"));
        // Adding a known id again changes nothing: one host remains and the first name, "Stage",
        // stays.
        m.plan().addOfflineDevice(id, QStringLiteral("Other"));
        QCOMPARE(m.hosts(), QStringList{id});
        QCOMPARE(UserDefaults::standard().array(PSM1000Manager::kHostsKey), QVariantList{id});
        QCOMPARE(m.device(id)->deviceName, QStringLiteral("Stage"));
        // A planned channel without a frequency has no carrier to report.
        QVERIFY(m.coordination().foreignCarriers().isEmpty());
        // Planned channels are offered, never writable; without a frequency the whole range.
        const QList<CoordChannel> channels = m.coordination().coordinationChannels();
        QCOMPARE(channels.size(), 2);
        QCOMPARE(channels[1].name, QStringLiteral("CH 2"));
        QCOMPARE(channels[1].tuningMinKHz, 470000);
        QCOMPARE(channels[1].tuningMaxKHz, 960000);
        QVERIFY(!channels[1].writable);
        m.plan().dropOfflineDevice(id);
        QVERIFY(m.hosts().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPSM1000Planning)
#include "tst_psm1000planning.moc"
