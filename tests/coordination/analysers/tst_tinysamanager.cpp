/*
 * Drives the shared TinySAManager against fake tinySA devices, checking the commands it sends, the
 * results it builds and the texts it logs and shows. A test adds a fake, sets its version and scan
 * replies, connects, and starts a sweep that goes silent once the allowed replies are used up.
 * That silence holds the state still for the checks, since the clock moves when a test advances
 * it. Messages follow the chosen language, while the connection and sweep log lines checked here
 * are Estonian in either language.
 */
#include "coordination/analysers/TinySAManager.h"
#include "coordination/scans/ScanLibrary.h"
#include "foundation/kit/ToastCenter.h"
#include "support/AnalyserManagerRig.h"
#include "support/LoopbackQuiet.h"
#include "support/ManualClock.h"
#include "support/TaskProbe.h"
#include "support/TestLanguage.h"

#include <QTest>
#include <cmath>

class TestTinySAManager : public QObject
{
    Q_OBJECT

    std::unique_ptr<AnalyserManagerRig<TinySAManager>> m_rig;

    // Reaches the clock through m_rig, so it may be used while the rig exists, between init() and
    // cleanup().
    ManualClock& clock() { return m_rig->clock(); }

    /// Connects the shared manager to the fake and waits for the outcome.
    TinySAManager& connected()
    {
        TinySAManager& m = TinySAManager::shared();
        const auto done = probeTask(m.connect());
        // The clock stays still, so connecting must finish without any time limit running out. The
        // lambda takes the plain return hidden in QTRY_VERIFY, which this function's reference
        // result does not allow.
        [&] { QTRY_VERIFY(done->done); }();
        return m;
    }

    /// The scan commands the fake received.
    QStringList scans(const FakeTinySA& fake) const
    {
        QStringList out = fake.commands;
        // The trailing space in the prefix limits the match to scan commands with arguments; the
        // copy leaves the fake's own list untouched.
        out.removeIf([](const QString& c) { return !c.startsWith(QLatin1String("scan ")); });
        return out;
    }

private Q_SLOTS:
    void init() { m_rig = std::make_unique<AnalyserManagerRig<TinySAManager>>(); }
    void cleanup() { m_rig.reset(); }

    void withoutAnAnalyser()
    {
        TinySAManager& m = connected();
        QVERIFY(m.message()->startsWith(QLatin1String("No USB tinySA found.")));
        QVERIFY(m.log().last().endsWith(QLatin1String("  Porte pole")));
        // A log line is an 8 character time, 2 spaces and the text, here 10 characters. Other
        // tests rely on this when they cut off the first 10.
        QCOMPARE(m.log().last().size(), 8 + 2 + 10);
        // Without a device the name and version are empty, which leaves the two spaces after
        // tinySA; the header lines are written even with no points.
        QCOMPARE(m.csvText(), QStringLiteral("# tinySA  \n# RBW 100\nFrequency/MHz,RMS/dBm,Peak/dBm"));
        QVERIFY(!m.hasUnsavedScan());
        QVERIFY(!m.saveToLibrary());
        // Without a connection, start() does nothing.
        m.start(470, 490);
        QVERIFY(!m.scanning());

        setTestLanguage("et");
        // Connects again because the message is produced in the language in force at that attempt.
        QVERIFY(connected().message()->startsWith(QStringLiteral("USB-ga ühendatud tinySA-d ei leitud.")));
    }

    void connectFindsTheModel_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("info");
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("modelName");
        QTest::newRow("basic") << "tinySA_v1.4-143\r\nHW Version:V0.4.5.1"
                               << "tinySA\r\nKernel 4" << 0 << "tinySA";
        // The model is recognised whatever the case of the version text, and the display name is
        // taken from the info line that names the device, not from the first line.
        QTest::newRow("ultra in capitals, named by info")
            << "TINYSA4_v1.4-175"
            << "Kernel 4\r\ntinySA ULTRA+ ZS407" << 1 << "tinySA ULTRA+ ZS407";
        // With no name line in the reply to info, the name falls back to the one belonging to the
        // model.
        QTest::newRow("ultra without a name line") << "tinySA4_v1.4"
                                                   << "Kernel 4" << 1 << "tinySA Ultra";
        // The whole version reply is searched for the device's name, although just its first line
        // is kept as the version.
        QTest::newRow("named only in a later line") << "Firmware v1\r\ntinySA"
                                                    << "" << 0 << "tinySA";
    }
    void connectFindsTheModel()
    {
        QFETCH(QString, version);
        QFETCH(QString, info);
        FakeTinySA& fake = m_rig->ports().addTinySA();
        fake.version = version;
        fake.info = info;
        TinySAManager& m = connected();
        QCOMPARE(m.message(), std::nullopt);
        QCOMPARE(m.connectedPath(), std::optional(QStringLiteral("/dev/ttyACM0")));
        QTEST(int(*m.model()), "model");
        QTEST(m.modelName(), "modelName");
        QCOMPARE(m.version(), version.section(QStringLiteral("\r\n"), 0, 0));
        // The order matters: an empty command goes out first, then version to recognise the
        // device, then info for its name.
        QCOMPARE(fake.commands, (QStringList{QString(), QStringLiteral("version"), QStringLiteral("info")}));
        QVERIFY(m.log().last().contains(QStringLiteral("Ühendatud: ") + m.modelName() + u' ' + m.version()));
    }

    void connectSkipsPortsThatAreNoTinySA()
    {
        // Three ports cover the three outcomes in order: one that cannot be opened, one that
        // answers as something else, and the real device.
        FakeTinySA& busy = m_rig->ports().addTinySA(QStringLiteral("ttyACM0"));
        busy.openable = false;
        FakeTinySA& other = m_rig->ports().addTinySA(QStringLiteral("ttyACM1"));
        other.version = QStringLiteral("GPS receiver");
        FakeTinySA& real = m_rig->ports().addTinySA(QStringLiteral("ttyACM2"));
        TinySAManager& m = connected();
        QCOMPARE(m.connectedPath(), std::optional(QStringLiteral("/dev/ttyACM2")));
        // A port that turned out to be the wrong device must be closed again, or it would stay
        // occupied.
        QVERIFY(!other.isOpen() && real.isOpen());
        QStringList texts;
        // Removes the time and the two spaces, leaving text that does not depend on the clock.
        for (const QString& line : m.log())
            texts << line.mid(10);
        QCOMPARE(texts,
                 (QStringList{QStringLiteral("Proovin /dev/ttyACM0"),
                              QStringLiteral("Ei saanud avada (port hõivatud?)"),
                              QStringLiteral("Proovin /dev/ttyACM1"), QStringLiteral("Ei vasta nagu tinySA"),
                              QStringLiteral("Proovin /dev/ttyACM2"),
                              QStringLiteral("Ühendatud: tinySA tinySA_v1.4-143-g864bb27")}));

        // Every port failing gives the busy text; the old connection went first.
        real.openable = false;
        m.disconnect();
        // The port may close after disconnect() has returned, so the test waits for it before
        // connecting again.
        QVERIFY(!real.isOpen() || QTest::qWaitFor([&] { return !real.isOpen(); }, TestRegistry::kTryGuardMs));
        connected();
        QVERIFY(m.message()->startsWith(QLatin1String("The tinySA port is busy or not answering")));
        // A failed attempt leaves no model behind from the earlier connection.
        QCOMPARE(m.model(), std::nullopt);
    }

    void sweepCommands_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<int>("resolution");
        QTest::addColumn<double>("minMHz");
        QTest::addColumn<double>("maxMHz");
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QStringList>("firstScans");
        QTest::addColumn<int>("scanCount");
        QTest::addColumn<QString>("logLine");
        const QString basic = QStringLiteral("tinySA_v1.4");
        const QString ultra = QStringLiteral("tinySA4_v1.4");
        // The span of 20000 kHz in steps of 100 gives 201 points. The scan command carries start
        // and stop in Hz, then the point count.
        QTest::newRow("basic fast 470-490, one segment")
            << basic << 100 << 470.0 << 490.0 << QStringList{"pause", "mode high input", "rbw 100"}
            << QStringList{"scan 470000000 490000000 201 3"} << 1
            << "Skaneerin 470.0–490.0 MHz, samm 100 kHz, 201 punkti, RBW 100";
        // The basic model uses its low input up to and including 350 MHz; the next row shows that
        // 350.1 already switches to the high one.
        QTest::newRow("basic up to exactly 350")
            << basic << 100 << 340.0 << 350.0 << QStringList{"pause", "mode low input", "rbw 100"}
            << QStringList{"scan 340000000 350000000 101 3"} << 1
            << "Skaneerin 340.0–350.0 MHz, samm 100 kHz, 101 punkti, RBW 100";
        QTest::newRow("basic up to 350.1")
            << basic << 100 << 340.0 << 350.1 << QStringList{"pause", "mode high input", "rbw 100"}
            << QStringList{"scan 340000000 350100000 102 3"} << 1
            << "Skaneerin 340.0–350.1 MHz, samm 100 kHz, 102 punkti, RBW 100";
        // The Ultra stays on the low input at frequencies where the basic model needs the high
        // one, and gets the additional lna command.
        QTest::newRow("ultra gets the lna")
            << ultra << 100 << 470.0 << 490.0 << QStringList{"pause", "mode low input", "rbw 100", "lna on"}
            << QStringList{"scan 470000000 490000000 201 3"} << 1
            << "Skaneerin 470.0–490.0 MHz, samm 100 kHz, 201 punkti, RBW 100, LNA sees";
        // 230000 / 25 + 1 = 9201 points need 32 segments of at most 290. The first ends 289 steps
        // on, at 477.225 MHz, and the second starts one step later, so no point is scanned twice.
        QTest::newRow("basic fine in segments of 290")
            << basic << 25 << 470.0 << 700.0 << QStringList{"pause", "mode high input", "rbw 100"}
            << QStringList{"scan 470000000 477225000 290 3", "scan 477250000 484475000 290 3"} << 32
            << "Skaneerin 470.0–700.0 MHz, samm 25 kHz, 9201 punkti, RBW 100";
        // Segments of 450 points end 449 * 25 = 11225 kHz after their start, and 9201 points fill
        // 21 of them.
        QTest::newRow("ultra fine in segments of 450")
            << ultra << 25 << 470.0 << 700.0 << QStringList{"pause", "mode low input", "rbw 100", "lna on"}
            << QStringList{"scan 470000000 481225000 450 3"} << 21
            << "Skaneerin 470.0–700.0 MHz, samm 25 kHz, 9201 punkti, RBW 100, LNA sees";
        // The unknown value 7 becomes 50 kHz. The upper end lies below the lower one, so the sweep
        // is raised to the minimum of two points, 470.000 and 470.050 MHz.
        QTest::newRow("unknown resolution counts as normal, empty range two points")
            << basic << 7 << 470.0 << 460.0 << QStringList{"pause", "mode high input", "rbw 100"}
            << QStringList{"scan 470000000 470050000 2 3"} << 1
            << "Skaneerin 470.0–460.0 MHz, samm 50 kHz, 2 punkti, RBW 100";
    }
    void sweepCommands()
    {
        QFETCH(QString, version);
        QFETCH(int, resolution);
        QFETCH(double, minMHz);
        QFETCH(double, maxMHz);
        QFETCH(QStringList, setup);
        QFETCH(QStringList, firstScans);
        QFETCH(int, scanCount);
        FakeTinySA& fake = m_rig->ports().addTinySA();
        fake.version = version;
        fake.scanReplies = scanCount; // one sweep, then silence
        TinySAManager& m = connected();
        m.setResolutionRaw(resolution);
        // Drops the commands of the connection, so the setup commands are first in the list.
        fake.commands.clear();
        m.start(minMHz, maxMHz);
        QVERIFY(m.scanning());
        QTEST(m.log().last().mid(10), "logLine");
        QTRY_COMPARE(m.sweeps(), 1);
        QCOMPARE(fake.commands.mid(0, setup.size()), setup);
        // One scan more than was answered: the next sweep has sent its first command and now
        // waits.
        QTRY_COMPARE(scans(fake).size(), scanCount + 1);
        QCOMPARE(scans(fake).mid(0, firstScans.size()), firstScans);
        const qsizetype points = m.result().rms.size();
        QCOMPARE(scans(fake).last(), scans(fake).first()); // the next sweep starts over
        // The average and the peak trace always have to cover the same points.
        QCOMPARE(m.result().peak.size(), points);

        // Stopping ends the silent scan's wait at once (the clock never moves here) and
        // sends "resume"; the stopped loop reports nothing.
        m.stop();
        QVERIFY(!m.scanning());
        QTRY_COMPARE(fake.commands.count(QStringLiteral("resume")), 2);
        QCOMPARE(m.message(), std::nullopt);
        QVERIFY(!m.scanning());
    }

    void averagingAndPeakHold_data()
    {
        QTest::addColumn<bool>("average");
        QTest::addColumn<double>("rms");
        // 0.7 * -80 + 0.3 * -60 = -74; without averaging the second sweep simply replaces the
        // first.
        QTest::newRow("averaging on") << true << -74.0;
        QTest::newRow("averaging off") << false << -60.0;
    }
    void averagingAndPeakHold()
    {
        QFETCH(bool, average);
        QFETCH(double, rms);
        FakeTinySA& fake = m_rig->ports().addTinySA();
        fake.scanReplies = 2;
        // The second sweep leaves its upper part unanswered: those points stay at -140.
        fake.level = [](qint64 hz, int scan) { return scan == 0 ? -80.0 : hz > 480000000 ? NAN : -60.0; };
        TinySAManager& m = connected();
        // Set before start(), as the step decides the number of points: 100 kHz gives 201 over
        // this range.
        m.setResolutionRaw(100);
        m.setAverage(average);
        m.start(470, 490);
        QTRY_COMPARE(m.sweeps(), 2);
        const ScanResult r = m.result();
        QCOMPARE(r.state, QStringLiteral("Valid"));
        QCOMPARE(r.startMHz, 470.0);
        QCOMPARE(r.incMHz, 0.1);
        QCOMPARE(r.sequence, 2);
        QCOMPARE(r.rms.size(), 201);
        // Polled, because the progress may return to zero after the sweep count has gone up.
        QTRY_COMPARE(m.progress(), 0.0);
        QVERIFY(std::abs(r.rms[0] - rms) < 1e-9);
        QCOMPARE(r.peak[0], -60.0);
        QCOMPARE(r.peak[200], -80.0); // -140 never beats the first sweep
        // With averaging the unanswered points become 0.7 * -80 + 0.3 * -140 = -98, so a missing
        // reply does pull the average down.
        QVERIFY(std::abs(r.rms[200] - (average ? 0.7 * -80 + 0.3 * -140 : -140.0)) < 1e-9);
        // Index 3 is the first data line, after two comment lines and the column titles.
        QVERIFY(m.csvText().split(u'\n').at(3).startsWith(QStringLiteral("470.000,")));
        QCOMPARE(m.csvText().split(u'\n').size(), 3 + 201);

        m.resetPeak();
        // After a reset the peak equals the current trace, so the -80 still held at the upper end
        // is gone.
        QCOMPARE(m.result().peak, m.result().rms);
        QVERIFY(m.hasUnsavedScan());
    }

    void saveStoresThePeakTrace()
    {
        FakeTinySA& fake = m_rig->ports().addTinySA();
        fake.scanReplies = 1;
        // A single raised point shows that levels stay with their frequencies on the way into the
        // library.
        fake.level = [](qint64 hz, int) { return hz == 470100000 ? -50.0 : -90.0; };
        TinySAManager& m = connected();
        m.setResolutionRaw(100);
        m.start(470, 470.3); // a span of 300.00000000001 kHz: four points
        QTRY_COMPARE(m.sweeps(), 1);
        QVERIFY(m.hasUnsavedScan());
        // A name of blanks is replaced by a generated one, and a note of blanks is stored as no
        // note at all.
        QVERIFY(m.saveToLibrary(QStringLiteral("  "), QStringLiteral(" \n")));
        const StoredScan stored = ScanLibrary::shared().scans().first();
        QVERIFY(stored.name.startsWith(QLatin1String("tinySA ")) && stored.name.size() > 12);
        QCOMPARE(stored.source, QStringLiteral("tinySA tinySA_v1.4-143-g864bb27"));
        QCOMPARE(stored.note, std::nullopt);
        QCOMPARE(stored.points,
                 (QList<ScanPoint>{{470000, -90}, {470100, -50}, {470200, -90}, {470300, -90}}));
        QVERIFY(!m.hasUnsavedScan());
        QCOMPARE(ToastCenter::shared().message(),
                 std::optional(QString(QStringLiteral("tinySA scan saved to the library: ") + stored.name)));
        // A sweep already saved can be saved again. Name and note are trimmed, and the new entry
        // comes first in the library.
        QVERIFY(m.saveToLibrary(QStringLiteral(" Stage left "), QStringLiteral(" note ")));
        QCOMPARE(ScanLibrary::shared().scans().first().name, QStringLiteral("Stage left"));
        QCOMPARE(ScanLibrary::shared().scans().first().note, std::optional(QStringLiteral("note")));
    }

    void aScanWithoutReplyFails()
    {
        FakeTinySA& fake = m_rig->ports().addTinySA();
        fake.scanReplies = 0;
        TinySAManager& m = connected();
        m.start(470, 490);
        QTRY_COMPARE(scans(fake).size(), 1);
        // One millisecond short of the 30 s a scan may take; the settle lets a stop that came too
        // early show itself.
        clock().advance(29999);
        QVERIFY(LoopbackQuiet::settle());
        QVERIFY(m.scanning());
        // The comma expression advances the clock before each check, so the first poll reaches
        // exactly 30000 ms.
        QTRY_VERIFY((clock().advance(1), !m.scanning()));
        QCOMPARE(m.message(), std::optional(QStringLiteral("The tinySA did not answer the scan")));
        QVERIFY(m.log().last().endsWith(QLatin1String("The tinySA did not answer the scan")));
        // Waits before checking that something is absent, as a late resume command would otherwise
        // be missed.
        QVERIFY(LoopbackQuiet::settle());
        QVERIFY(!fake.commands.contains(QStringLiteral("resume")));
        QVERIFY(m.connectedPath()); // the connection stays
    }

    void logKeepsTheNewest300Lines()
    {
        TinySAManager& m = TinySAManager::shared();
        // With no ports, each attempt logs one line, and the clock puts them one second apart. The
        // 301 lines carry the seconds 0 to 300.
        for (int i = 0; i < 301; ++i) {
            probeTask(m.connect());
            clock().advance(1000);
        }
        QCOMPARE(m.log().size(), 300);
        // The clock now stands at second 301, so 300 back is second 1: the line of second 0 was
        // dropped. Log times are local, hence the conversion.
        const QString second = clock().now().addSecs(-300).toLocalTime().toString(QStringLiteral("HH:mm:ss"));
        QCOMPARE(m.log().first(), second + QStringLiteral("  Porte pole"));
    }

    void labels()
    {
        QCOMPARE(TinySAManager::label(TinySAManager::Resolution::fast), QStringLiteral("Fast (100 kHz)"));
        setTestLanguage("et");
        QCOMPARE(TinySAManager::label(TinySAManager::Resolution::fine), QStringLiteral("Täpne (25 kHz)"));
        // These are the settings a new rig starts with: 50 kHz steps, RBW 100, and both the lna
        // and averaging on.
        QCOMPARE(TinySAManager::shared().resolutionRaw(), 50);
        QCOMPARE(TinySAManager::shared().rbw(), QStringLiteral("100"));
        QVERIFY(TinySAManager::shared().lna() && TinySAManager::shared().average());
    }
};

QTEST_MAIN(TestTinySAManager)
#include "tst_tinysamanager.moc"
