/*
 * Drives the shared RFExplorerManager against a fake serial device and a hand-moved clock, from
 * connecting through sweeping, averaging and saving to timeouts and disconnecting. A test first
 * adds a fake and sets its replies, then connects, then starts a sweep, because connecting and
 * sweeping both read what the fake was set to answer. Replies arrive through the event loop, so
 * results are polled, while time limits are reached by advancing the clock. Two tests at the end
 * go below the manager and use RFExplorerPort directly.
 */
#include "coordination/analysers/RFExplorerManager.h"
#include "coordination/analysers/RFExplorerPort.h"
#include "coordination/analysers/RFExplorerProtocol.h"
#include "coordination/scans/ScanLibrary.h"
#include "foundation/kit/ToastCenter.h"
#include "support/AnalyserManagerRig.h"
#include "support/LoopbackQuiet.h"
#include "support/ManualClock.h"
#include "support/TaskProbe.h"

#include <QTest>
#include <cmath>

using RFERanges = QList<std::pair<qint64, qint64>>;
using RFEEnvironment = QHash<QString, QString>;

class TestRFExplorerManager : public QObject
{
    Q_OBJECT

    std::unique_ptr<AnalyserManagerRig<RFExplorerManager>> m_rig;

    // Dereferences m_rig, so it is valid between init() and cleanup() and nowhere else.
    ManualClock& clock() { return m_rig->clock(); }

    // Connects the shared manager and returns it whether or not a device was found; the caller
    // judges the outcome by message() and modelName().
    RFExplorerManager& connected()
    {
        RFExplorerManager& m = RFExplorerManager::shared();
        const auto done = probeTask(m.connect());
        // Each poll moves the clock by 500 ms, so a silent device's time limits run out without
        // real waiting. The lambda is needed because QTRY_VERIFY leaves with a plain return, which
        // a function returning a reference cannot contain.
        [&] { QTRY_VERIFY((clock().advance(500), done->done)); }();
        return m;
    }

private Q_SLOTS:
    // The manager is a shared instance, so each test gets a new rig and drops it again in
    // cleanup().
    void init() { m_rig = std::make_unique<AnalyserManagerRig<RFExplorerManager>>(); }
    void cleanup() { m_rig.reset(); }

    void connect_data()
    {
        QTest::addColumn<RFEEnvironment>("environment");
        QTest::addColumn<int>(
            "device"); // 0 none, 1 answers, 2 without model line, 3 silent, 4 refuses the rate
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("model");
        QTest::addColumn<qint64>("maxKHz");
        const QString notFound = QStringLiteral(
            "No RF Explorer found – connect the USB cable (CP210x driver) and switch the device on");
        const QString noAnswer =
            QStringLiteral("The RF Explorer did not answer – check that it is in spectrum analyser mode");
        QTest::newRow("no device") << RFEEnvironment() << 0 << notFound << QString() << qint64(960000);
        // A working device is present at /dev/ttyUSB0, yet the connection fails: a non-empty
        // RFEXPLORER_PORT replaces the search instead of adding to it.
        QTest::newRow("override that cannot be opened")
            << RFEEnvironment{{QStringLiteral("RFEXPLORER_PORT"), QStringLiteral("/dev/none")}} << 1
            << noAnswer << QString() << qint64(960000);
        // The model line sent here has the expansion code 005, which raises the upper limit from
        // 960000 to 2700000 kHz.
        QTest::newRow("empty override ignored")
            << RFEEnvironment{{QStringLiteral("RFEXPLORER_PORT"), QString()}} << 1 << QString()
            << "RF Explorer WSUB1G + WSUB3G (FW 01.12)" << qint64(2700000);
        // A configuration without a model line still connects, under the plain name and with the
        // default upper limit.
        QTest::newRow("no model line")
            << RFEEnvironment() << 2 << QString() << "RF Explorer" << qint64(960000);
        QTest::newRow("silent") << RFEEnvironment() << 3 << noAnswer << QString() << qint64(960000);
        // The fake accepts 115200 and no other rate, and the manager reports this just like a
        // silent device.
        QTest::newRow("rate refused") << RFEEnvironment() << 4 << noAnswer << QString() << qint64(960000);
    }
    void connect()
    {
        QFETCH(RFEEnvironment, environment);
        QFETCH(int, device);
        QFETCH(QString, message);
        QFETCH(QString, model);
        m_rig->profile().setEnvironment(environment);
        if (device > 0) {
            // The fake is held by reference and must be fully set up before connected() talks to
            // it.
            FakeRFExplorer& fake = m_rig->ports().addRFExplorer();
            fake.modelLine = device == 2 ? QByteArray() : QByteArray("#C2-M:003,005,01.12\r\n");
            fake.answerConfig = device != 3;
            if (device == 4)
                fake.acceptedRate = 115200;
        }
        RFExplorerManager& m = connected();
        QCOMPARE(m.message().value_or(QString()), message);
        QCOMPARE(m.modelName().value_or(QString()), model);
        QTEST(m.rangeKHz().second, "maxKHz");
        if (device > 0) {
            FakeAnalyser* fake = m_rig->ports().analyser(QStringLiteral("/dev/ttyUSB0"));
            // The port may stay open after a successful connection alone; a failed attempt has to
            // release it.
            QCOMPARE(fake->isOpen(), !model.isEmpty());
            if (!model.isEmpty())
                QVERIFY(fake->written.startsWith(RFExplorerProtocol::configRequest()));
        }
    }

    void grid_data()
    {
        QTest::addColumn<double>("minMHz");
        QTest::addColumn<double>("maxMHz");
        QTest::addColumn<int>("step");
        QTest::addColumn<RFERanges>("ranges");
        QTest::addColumn<QList<int>>("firstIndexes");
        QTest::addColumn<int>("count");
        // The step gives 1000 / 100 + 1 = 11 points, but the device delivers 112. Grid point k
        // takes the nearest device point, k * 111 / 10 rounded: k = 4 gives 44.4 and so 44, k = 5
        // gives 55.5 and so 56.
        QTest::newRow("one segment, 11 points")
            << 400.0 << 401.0 << 100 << RFERanges{{400000, 401000}}
            << QList<int>{0, 11, 22, 33, 44, 56, 67, 78, 89, 100, 111} << 11;
        // The requested span is 50 kHz, and the command widens it to 112 kHz. The result still has
        // 50 / 10 + 1 = 6 points, and the device points lie 112 / 111 kHz apart, so 10 kHz falls
        // on index 10.
        QTest::newRow("narrow range asks for 112 kHz")
            << 400.0 << 400.05 << 10 << RFERanges{{400000, 400112}} << QList<int>{0, 10, 20, 30, 40, 50} << 6;
        QTest::newRow("step below 10 sweeps at 10")
            << 400.0 << 400.05 << 5 << RFERanges{{400000, 400112}} << QList<int>{0, 10, 20, 30, 40, 50} << 6;
        // At 100 kHz a segment holds 112 points, 400000 to 411100. The next begins one step later
        // and holds the other 111, which makes 223 with no point measured twice.
        QTest::newRow("two segments up to the upper end")
            << 400.0 << 422.2 << 100 << RFERanges{{400000, 411100}, {411200, 422200}} << QList<int>{0, 1, 2}
            << 223;
        // The 113th point does not fit the first segment. The second would have no width, so it is
        // widened to 112 kHz and supplies a single point.
        QTest::newRow("upper end starts a segment of its own")
            << 400.0 << 411.2 << 100 << RFERanges{{400000, 411100}, {411200, 411312}} << QList<int>{0, 1, 2}
            << 113;
        // The lower end moves from 100 to the device's 240 kHz. The 260 kHz left hold points at
        // 240, 340 and 440, and 100 / 260 * 111 = 42.7 gives index 43.
        QTest::newRow("clipped to the device")
            << 0.1 << 0.5 << 100 << RFERanges{{240, 500}} << QList<int>{0, 43, 85} << 3;
    }
    void grid()
    {
        QFETCH(double, minMHz);
        QFETCH(double, maxMHz);
        QFETCH(int, step);
        QFETCH(RFERanges, ranges);
        QFETCH(QList<int>, firstIndexes);
        QFETCH(int, count);
        FakeRFExplorer& fake = m_rig->ports().addRFExplorer();
        fake.rangeReplies = int(ranges.size()); // one pass, then silence
        // The level encodes the device's point index, so each result value shows which device
        // point was picked.
        fake.level = [](int i, qint64, int) { return -i / 2.0; };
        RFExplorerManager& m = connected();
        m.setStepKHz(step);
        m.start(minMHz, maxMHz);
        QVERIFY(m.scanning());
        QTRY_COMPARE(m.sweeps(), 1);
        // Compares the leading ranges alone, because the next pass may already have sent its first
        // command.
        QCOMPARE(fake.ranges.mid(0, ranges.size()), ranges);
        const ScanResult r = m.result();
        QCOMPARE(r.rms.size(), count);
        QCOMPARE(r.startMHz, double(ranges.first().first) / 1000.0);
        // A step below 10 kHz is raised to 10, and the result reports the step really used.
        QCOMPARE(r.incMHz, double(std::max(step, 10)) / 1000.0);
        for (qsizetype k = 0; k < firstIndexes.size(); ++k)
            QCOMPARE(r.rms[k], -firstIndexes[k] / 2.0);
        QCOMPARE(m.progress(), 0.0);
        QCOMPARE(r.sequence, 1);
    }

    void averagingPeakAndSaving()
    {
        FakeRFExplorer& fake = m_rig->ports().addRFExplorer();
        fake.rangeReplies = 2;
        // The first pass reads -80 and the second -90. The average becomes 0.7 * -80 + 0.3 * -90 =
        // -83, while the peak stays at -80.
        fake.level = [](int, qint64, int range) { return range == 0 ? -80.0 : -90.0; };
        RFExplorerManager& m = connected();
        QVERIFY(!m.saveToLibrary()); // nothing swept yet: no toast
        QCOMPARE(ToastCenter::shared().message(), std::nullopt);
        m.start(470, 471);
        QTRY_COMPARE(m.sweeps(), 2);
        QCOMPARE(m.result().rms.size(), 11);
        QVERIFY(std::abs(m.result().rms[3] - -83.0) < 1e-9);
        QCOMPARE(m.result().peak[3], -80.0);
        QVERIFY(m.hasUnsavedScan());
        // Resetting restarts the peak from the current average, not from an empty trace.
        m.resetPeak();
        QCOMPARE(m.result().peak, m.result().rms);

        QVERIFY(m.saveToLibrary());
        const StoredScan stored = ScanLibrary::shared().scans().first();
        QCOMPARE(stored.source, QStringLiteral("RF Explorer WSUB1G (FW 01.12)"));
        QVERIFY(stored.name.startsWith(QLatin1String("RF Explorer ")));
        QCOMPARE(stored.points.size(), 11);
        QCOMPARE(stored.points[1].kHz, 470100);
        QVERIFY(!m.hasUnsavedScan());
        QCOMPARE(
            ToastCenter::shared().message(),
            std::optional(QString(QStringLiteral("RF Explorer scan saved to the library: ") + stored.name)));

        // A new run counts as saved while its pass count equals the saved one. Its first
        // command waits behind the stopped run's read of the silent third range.
        QTRY_COMPARE(fake.ranges.size(), 3);
        m.stop();
        fake.rangeReplies = 4;
        m.start(470, 471);
        // Passes the 15 s read limit of the unanswered range, which lets the new run's first
        // command go out.
        clock().advance(15000);
        QTRY_COMPARE(m.sweeps(), 2);
        QVERIFY(!m.hasUnsavedScan());
    }

    void aSilentDeviceStopsTheSweep()
    {
        FakeRFExplorer& fake = m_rig->ports().addRFExplorer();
        fake.rangeReplies = 1;
        RFExplorerManager& m = connected();
        m.start(470, 471);
        QTRY_COMPARE(m.sweeps(), 1);
        QTRY_COMPARE(fake.ranges.size(), 2);
        // Stops 100 ms short of the 15 s limit; the settle that follows gives a premature stop the
        // chance to show before the check.
        clock().advance(14900);
        QVERIFY(LoopbackQuiet::settle());
        QVERIFY(m.scanning());
        QTRY_VERIFY((clock().advance(100), !m.scanning()));
        QCOMPARE(m.message(), std::optional(QStringLiteral("The RF Explorer sent no data")));
        // The timeout ends the run but keeps the result of the last complete pass.
        QCOMPARE(m.result().sequence, 1);
    }

    void startIsRefusedOrIgnored()
    {
        RFExplorerManager& m = RFExplorerManager::shared();
        m.start(470, 490); // no port
        QVERIFY(!m.scanning());
        FakeRFExplorer& fake = m_rig->ports().addRFExplorer();
        connected();
        // The fake's default model ends at 960 MHz, so this range has no overlap with the device.
        m.start(1000, 2000);
        QCOMPARE(m.message(),
                 std::optional(QStringLiteral("The selected range is outside the device range")));
        // NaN compares false with everything, so it has to be refused explicitly or it would slip
        // through a plain range comparison.
        m.start(NAN, 500);
        QVERIFY(!m.scanning());
        m.start(470, 471);
        // A successful start also clears the message the refused one left.
        QVERIFY(m.scanning() && !m.message());
        QTRY_VERIFY(!fake.ranges.isEmpty());
        m.start(500, 600); // already sweeping
        QTRY_VERIFY(m.sweeps() >= 1);
        QCOMPARE(fake.ranges.first(), (std::pair<qint64, qint64>(470000, 471000)));
        m.disconnect();
        QVERIFY(!m.scanning() && !m.modelName());
        // disconnect() changes the manager's state at once, but the port closes later, so this has
        // to be polled.
        QTRY_VERIFY(!fake.isOpen());
    }

    void portReadsAreBounded()
    {
        FakeRFExplorer& fake = m_rig->ports().addRFExplorer();
        auto port = std::make_shared<RFExplorerPort>(QStringLiteral("/dev/ttyUSB0"));
        QVERIFY(probeTask(port->open())->done);
        qsizetype largest = 0;
        // The callback returns no value, meaning the reply is incomplete, which keeps the read
        // waiting for its 2.5 s limit. It holds largest by reference, so that variable must
        // outlive the read.
        const auto read = probeTask(port->read(2.5, [&largest](const QByteArray& buffer) {
            largest = std::max(largest, buffer.size());
            return std::optional<qsizetype>();
        }));
        // Sends 1.8 million bytes in total, well over the 1000000 the buffer handed to the
        // callback may reach.
        fake.send({QByteArray(600000, 'x'), QByteArray(600000, 'x'), QByteArray(600000, 'x')});
        QTRY_VERIFY(largest >= 600000);
        clock().advance(2400);
        QVERIFY(LoopbackQuiet::settle());
        QVERIFY(!read->done);
        // 2400 + 100 ms reaches the 2.5 s limit, and the read then ends without a value.
        clock().advance(100);
        QTRY_VERIFY(read->done);
        QVERIFY(!*read->value);
        QVERIFY(largest <= 1000000);

        // A closed port answers from what it holds, at once.
        port->closePort();
        // The clock is not moved here, so a read that waited out its 15 s would never finish.
        const auto closed =
            probeTask(port->read(15, [](const QByteArray&) { return std::optional<qsizetype>(); }));
        QTRY_VERIFY(closed->done);
        QVERIFY(!*closed->value);
        QVERIFY(!fake.isOpen());
    }

    void candidatePorts()
    {
        m_rig->ports().names = {QStringLiteral("ttyUSB10"), QStringLiteral("ttyACM0"),
                                QStringLiteral("ttyUSB1"), QStringLiteral("ttyUSB2")};
        // ttyACM names are left out, and the rest are sorted as text, which puts ttyUSB10 before
        // ttyUSB2.
        QCOMPARE(RFExplorerPort::candidatePorts(),
                 (QStringList{QStringLiteral("/dev/ttyUSB1"), QStringLiteral("/dev/ttyUSB10"),
                              QStringLiteral("/dev/ttyUSB2")}));
    }
};

QTEST_MAIN(TestRFExplorerManager)
#include "tst_rfexplorermanager.moc"
