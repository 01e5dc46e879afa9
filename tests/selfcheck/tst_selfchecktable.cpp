/*
 * Runs self-checks through the application's own wiring and compares the start of the report each
 * one writes. A row of dispatch_data() names a switch, the path given as its value and the
 * expected report; dispatch() sets the switch in the profile's environment, registers the
 * harnesses, wires a StationManager and lets restore() start the check. A manual clock then moves
 * in steps until the harness calls the quit callback. init() and cleanup() build and tear down the
 * kit and the fakes around each row, in an order that matters.
 */
#include "app/compose/views/AppComposition.h"
#include "app/compose/views/AppSelfChecks.h"
#include "coordination/analysers/TinySAManager.h"
#include "fakes/FakeNetworkInterfaceSource.h"
#include "fakes/FakeSerialDevice.h"
#include "fakes/FakeServiceBrowser.h"
#include "links/sennheiser/ewdx/EWDXDiscovery.h"
#include "platform/SharedInstance.h"
#include "selfcheck/SelfCheckTable.h"
#include "support/LoopbackQuiet.h"
#include "support/SessionTestKit.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/stations/StationManager.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

/// The application's self-check table behind the station manager's start-up,
/// as main() wires it: each switch reaches its own harness, which writes its
/// report and quits, or says that it is not available in this build.
class TestSelfCheckTable : public QObject
{
    Q_OBJECT

    std::optional<SessionTestKit> m_kit;
    // The fakes are optionals so that init() can build them anew and cleanup() can destroy them in
    // a chosen order, not in that of the members.
    std::optional<FakeSerialPorts> m_ports;
    std::optional<ScopedFakeInterfaces> m_interfaces;
    std::optional<FakeServiceBrowser> m_browser;

    // Written out by hand, not taken from SelfCheckLaunch, so that rowsNameEverySwitch() compares
    // two independent lists.
    static QStringList builtSwitches()
    {
        return {QStringLiteral("TELLARION_FEEDBACK_TEST"),
                QStringLiteral("TELLARION_SBC_TEST"),
                QStringLiteral("TELLARION_AXIENT_TEST"),
                QStringLiteral("TELLARION_ULXD_TEST"),
                QStringLiteral("TELLARION_SESSION_TEST"),
                QStringLiteral("TELLARION_PLAN_TEST"),
                QStringLiteral("TELLARION_TINYSA_TEST"),
                QStringLiteral("TELLARION_EWDX_TEST"),
                QStringLiteral("TELLARION_EWDX_DISCOVERY_TEST"),
                QStringLiteral("TELLARION_COORD_TEST"),
                QStringLiteral("TELLARION_SETTINGS_TEST"),
                QStringLiteral("SPECTRUM_ANALYSIS_TEST"),
                QStringLiteral("TELLARION_STRIP_SNAPSHOT"),
                QStringLiteral("TELLARION_ZOOM_TEST"),
                QStringLiteral("TELLARION_ZOOM_ANCHOR_TEST"),
                QStringLiteral("TELLARION_ZOOM_SCROLL_TEST"),
                QStringLiteral("TELLARION_TAB_TEST"),
                QStringLiteral("TELLARION_LAYOUT_CHECK"),
                QStringLiteral("TELLARION_CLICK_TEST"),
                QStringLiteral("TELLARION_RUBBER_TEST"),
                QStringLiteral("TELLARION_RUBBER_REAL_TEST"),
                QStringLiteral("TELLARION_PAGE_SCROLL_TEST"),
                QStringLiteral("TELLARION_STALL_CHECK")};
    }
    /// Every switch has its harness now; a new switch starts here.
    static QStringList unbuiltSwitches() { return {}; }

private Q_SLOTS:
    // Qt Test calls this before each data row too, so no dispatch sees the kit or fakes of the one
    // before.
    void init()
    {
        m_kit.emplace(false);
        m_ports.emplace();
        m_interfaces.emplace();
        m_browser.emplace();
        // m_browser owns the object and the shared pointer merely refers to it, so the pointer has
        // to be withdrawn before the optional is reset.
        ServiceBrowser::setShared(&*m_browser);
    }
    void cleanup()
    {
        // The shared managers go first, while the kit, the fake ports and the fake browser still
        // exist for them to let go of.
        SharedInstance<TinySAManager>::reset();
        SharedInstance<EWDXDiscovery>::reset();
        // A static flag outlives the row; clearing it keeps one check's setting from reaching the
        // next.
        OfflineStation::testNoSave = false;
        m_kit.reset();
        // Withdrawn before the browser is destroyed, so the shared pointer never dangles.
        ServiceBrowser::setShared(nullptr);
        m_browser.reset();
        m_interfaces.reset();
        m_ports.reset();
    }

    void rowsNameEverySwitch()
    {
        QStringList rows = builtSwitches() + unbuiltSwitches();
        QStringList switches = SelfCheckLaunch::switches();
        // Both lists are sorted because only their content counts here; a missing, extra or
        // doubled name still makes them differ.
        rows.sort();
        switches.sort();
        QCOMPARE(rows, switches);
        // The fixed number makes adding or dropping a switch a deliberate change here as well,
        // even if both lists were edited alike.
        QCOMPARE(switches.size(), 23);
    }

    void dispatch_data()
    {
        QTest::addColumn<QString>("switchName");
        // Some harnesses take a folder and write report.txt in it, others take the report file
        // itself. So "sbc" is read back from "sbc/report.txt", while "tinysa.txt" is both value
        // and report.
        QTest::addColumn<QString>("value"); // in the profile's folder
        QTest::addColumn<QString>("report");
        // Just the beginning is compared, and it stops before what may vary: "bytes=" fixes the
        // field but leaves the size open.
        QTest::addColumn<QString>("reportStart");
        QTest::newRow("feedback") << "TELLARION_FEEDBACK_TEST"
                                  << "feedback"
                                  << "feedback/report.txt"
                                  << "server=[]\ndiagnostics lines=";
        QTest::newRow("chargers") << "TELLARION_SBC_TEST"
                                  << "sbc"
                                  << "sbc/report.txt"
                                  << "host=sim-sbc-1\nconnected=";
        QTest::newRow("receivers") << "TELLARION_AXIENT_TEST"
                                   << "axient"
                                   << "axient/report.txt"
                                   << "host=sim-ad4q-1\nconnected=";
        QTest::newRow("ULX-D receivers") << "TELLARION_ULXD_TEST"
                                         << "ulxd"
                                         << "ulxd/report.txt"
                                         << "host=sim-ulxd-1\nconnected=";
        QTest::newRow("session") << "TELLARION_SESSION_TEST"
                                 << "session"
                                 << "session/report.txt"
                                 << "set: d6k=[\"10.99.0.1\"]";
        QTest::newRow("plan") << "TELLARION_PLAN_TEST"
                              << "plan"
                              << "plan/report.txt"
                              << "d6000: PT D6K ch1=PT Vox/556125";
        // No device is put on the fake ports, so the expected report starts without a model.
        QTest::newRow("tinysa") << "TELLARION_TINYSA_TEST"
                                << "tinysa.txt"
                                << "tinysa.txt"
                                << "model=- name= version=\nLNA off: sweeps=0";
        // The row sets the switch but no host; the harness must still write a report saying so and
        // quit.
        QTest::newRow("connection") << "TELLARION_EWDX_TEST"
                                    << "connection.txt"
                                    << "connection.txt"
                                    << "EWDX_HOST is not set";
        // Nothing is announced on the fake browser, so the search has to end with no finds.
        QTest::newRow("discovery") << "TELLARION_EWDX_DISCOVERY_TEST"
                                   << "discovery.txt"
                                   << "discovery.txt"
                                   << "found=0\n\nconflicts=";
        QTest::newRow("settings transfer") << "TELLARION_SETTINGS_TEST"
                                           << "settings.txt"
                                           << "settings.txt"
                                           << "bytes=";
        // The rows come by frequency: the receivers' band is the lowest.
        QTest::newRow("coordination rules") << "TELLARION_COORD_TEST"
                                            << "coord.txt"
                                            << "coord.txt"
                                            << "d";
        QTest::newRow("spectrum analysis") << "SPECTRUM_ANALYSIS_TEST"
                                           << "spectrum.txt"
                                           << "spectrum.txt"
                                           << "557.200 -50 dBm foreignOnOwn ";
        // The picture is its report.
        QTest::newRow("strip snapshot") << "TELLARION_STRIP_SNAPSHOT"
                                        << "strips.png"
                                        << "strips.png" << QStringLiteral("\uFFFDPNG");
        QTest::newRow("zoom state") << "TELLARION_ZOOM_TEST"
                                    << "zoom.txt"
                                    << "zoom.txt"
                                    << "tokens=[\"";
        QTest::newRow("zoom anchor") << "TELLARION_ZOOM_ANCHOR_TEST"
                                     << "anchor.txt"
                                     << "anchor.txt"
                                     << "start marker=";
        QTest::newRow("zoom scroll") << "TELLARION_ZOOM_SCROLL_TEST"
                                     << "scroll.txt"
                                     << "scroll.txt"
                                     << "inner=true";
        // No window shows the stations' pages here.
        QTest::newRow("page scroll") << "TELLARION_PAGE_SCROLL_TEST"
                                     << "page.txt"
                                     << "page.txt"
                                     << "section=audioIO stations=0 connected=false\nNO WINDOW\n";
        QTest::newRow("tab chain") << "TELLARION_TAB_TEST"
                                   << "tab.txt"
                                   << "tab.txt"
                                   << "step2 fields=[";
        // No main window here: the walk gives up instead of waiting for ever.
        QTest::newRow("layout") << "TELLARION_LAYOUT_CHECK"
                                << "layout"
                                << "layout/report.txt"
                                << "NO WINDOW\n";
        // Eight targets are tried in turn, and a missing window at one must not stop the rest from
        // being reported.
        QTest::newRow("click")
            << "TELLARION_CLICK_TEST"
            << "click"
            << "click/report.txt"
            << "All devices: NO WINDOW\nSpectrum & coordination: NO WINDOW\ntest: NO WINDOW\n"
               "test 6: NO WINDOW\nDigital 6000: NO WINDOW\nEW-DX: NO WINDOW\n"
               "Manual: NO WINDOW\nHome: NO WINDOW\n";
        // The prefix ends inside the first id after "during", so which cell comes first there is
        // left open.
        QTest::newRow("rubber band") << "TELLARION_RUBBER_TEST"
                                     << "rubber.txt"
                                     << "rubber.txt"
                                     << "click=[\"c0\"]\nduring=[\"c";
        // No main window here either.
        QTest::newRow("rubber band on a page") << "TELLARION_RUBBER_REAL_TEST"
                                               << "rubberreal"
                                               << "rubberreal/report.txt"
                                               << "NO WINDOW\n";
        for (const QString& name : unbuiltSwitches())
            QTest::newRow(qPrintable(name)) << name << "unbuilt" << QString() << QString();
    }
    void dispatch()
    {
        QFETCH(QString, switchName);
        QFETCH(QString, value);
        QFETCH(QString, report);
        QFETCH(QString, reportStart);
        const QString path = m_kit->path(value);
        // Has to be set before restore() below, which starts the check that the environment names.
        m_kit->env().profile().setEnvironment({{switchName, path}});

        SelfCheckTable checks;
        AppSelfChecks::registerAll(checks);
        // Compared unsorted, unlike in rowsNameEverySwitch(): the table must also list its
        // switches in the order of SelfCheckLaunch.
        QCOMPARE(checks.switches(), SelfCheckLaunch::switches());
        // A row with a report expects a registered harness, a row without one expects none.
        QCOMPARE(checks.has(switchName), !report.isEmpty());
        int quits = 0;
        // Quitting is replaced by a counter, so a check's end leaves the test process running and
        // a second quit can be noticed.
        checks.setQuit([&quits] { ++quits; });
        StationManager manager;
        AppComposition::wireStations(manager, checks);
        if (report.isEmpty())
            QTest::ignoreMessage(
                QtWarningMsg,
                qPrintable(
                    QStringLiteral("self-check \"%1\" is not available in this build").arg(switchName)));
        // Blocks until the start-up coroutine has finished; a check may still be waiting on the
        // clock afterwards, which the loop below serves.
        QCoro::waitFor(manager.restore());
        // The clock runs on as the application's would, past the longest wait
        // of a check, each step's work (its loopback traffic and threads among
        // it) done before the next, so a loaded machine slows a check without
        // its waits running out first; once the test failed the clock only runs on.
        for (int step = 0; step < 400 && quits == 0; ++step) {
            // At most 400 steps of 100, so 40000 on the manual clock; the loop stops earlier, as
            // soon as the harness has quit.
            m_kit->env().clock().advance(100);
            // QVERIFY2 returns from the function it stands in. Inside this lambda it leaves just
            // the lambda, so after a failure the loop goes on and the check can still reach its
            // end before the manager and table are destroyed.
            if (!QTest::currentTestFailed())
                [] { QVERIFY2(LoopbackQuiet::settle(), "a step of the check never ended"); }();
        }

        if (report.isEmpty()) {
            QCOMPARE(quits, 0);
            // Both places a report could be are looked at: the value as a file and report.txt in
            // it as a folder.
            QVERIFY(!QFileInfo(path).isFile());
            QVERIFY(!QFile::exists(path + QStringLiteral("/report.txt")));
            return;
        }
        // Fails both for a check that never ended within the steps and for one that quit more than
        // once.
        QCOMPARE(quits, 1);
        QFile file(m_kit->path(report));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The strip snapshot's PNG passes through here too: its first byte, 0x89, is not valid
        // UTF-8 and decodes to U+FFFD, which is why that row expects the replacement character
        // before "PNG".
        const QString text = QString::fromUtf8(file.readAll());
        // The whole text is the failure message, so a wrong start can be read in the test's
        // output.
        QVERIFY2(text.startsWith(reportStart), qPrintable(text));
    }

    void registersOnlySwitchesTheApplicationKnows()
    {
        SelfCheckTable checks;
        int runs = 0;
        // The harness ignores its arguments and counts its runs, which is enough to see whether
        // dispatch() reached it.
        const SelfCheckTable::Harness harness = [&runs](const ShellContext&, const SelfCheckLaunch&,
                                                        const SelfCheckTable::Quit&) { ++runs; };
        // An unknown name is refused even with a usable harness, and the refusal leaves no entry
        // behind.
        QVERIFY(!checks.add(QStringLiteral("TELLARION_NO_SUCH_TEST"), harness));
        QVERIFY(!checks.has(QStringLiteral("TELLARION_NO_SUCH_TEST")));
        // Here the name is known but the function is empty; it is refused too, so has() does not
        // report a switch that nothing could run.
        QVERIFY(!checks.add(QStringLiteral("TELLARION_COORD_TEST"), {}));
        QVERIFY(!checks.has(QStringLiteral("TELLARION_COORD_TEST")));
        // The refused attempt must not block the name: the same switch is accepted once it comes
        // with a real harness.
        QVERIFY(checks.add(QStringLiteral("TELLARION_COORD_TEST"), harness));
        StationManager manager;
        // The launch is built by hand, so this reaches the table without an environment or a
        // start-up. The count is read right after the call, so the harness has to run within it.
        checks.dispatch(manager, SelfCheckLaunch{QStringLiteral("TELLARION_COORD_TEST"), QString(), {}, {}});
        QCOMPARE(runs, 1);
    }
};

QTEST_MAIN(TestSelfCheckTable)
#include "tst_selfchecktable.moc"
