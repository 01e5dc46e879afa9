/*
 * Runs the analyser self-check from start to quit and compares the text report it writes, line by
 * line. Serial ports are replaced by fakes and time by a manual clock, which runCheck() pushes
 * forward while it waits. TinySAManager is shared across the process, so cleanup() resets it
 * between rows, and the tests also look at the state the check leaves in it.
 */
#include "coordination/analysers/TinySAManager.h"
#include "fakes/FakeSerialDevice.h"
#include "foundation/settings/AppPaths.h"
#include "platform/SharedInstance.h"
#include "selfcheck/analysers/TinySACheck.h"
#include "support/ManualClock.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

using SelfCheckEnvironment = QHash<QString, QString>;

class TestTinySACheck : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;
    // Members are destroyed in reverse order, so the ports and the clock go before the profile,
    // the same order cleanup() uses.
    std::unique_ptr<ScopedManualClock> m_clock;
    std::unique_ptr<FakeSerialPorts> m_ports;

    /// Runs the check to its quit and returns the report's lines.
    QStringList runCheck(const QString& report)
    {
        bool quit = false;
        TinySACheck::run(report, [&quit] { quit = true; });
        // Each poll moves the manual clock on by 100 and then looks at quit; the inner parentheses
        // keep the comma from splitting the macro's arguments. On failure the macro runs a bare
        // return, which would not compile in a method returning a list, hence the lambda around
        // it.
        [&] { QTRY_VERIFY((m_clock->clock.advance(100), quit)); }();
        QFile file(report);
        // A report that cannot be opened gives an empty list, which the last test relies on.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n');
    }

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        m_clock = std::make_unique<ScopedManualClock>();
        m_ports = std::make_unique<FakeSerialPorts>();
        AppPaths::resetForTesting();
        setTestLanguage("en");
    }
    // The shared manager goes first, while the ports and clock it may use still exist. The short
    // wait runs the event loop once more, so events still pending are handled before the fakes
    // disappear.
    void cleanup()
    {
        SharedInstance<TinySAManager>::reset();
        QTest::qWait(1);
        m_ports.reset();
        m_clock.reset();
        AppPaths::resetForTesting();
        m_profile.reset();
    }

    void withoutAnAnalyserTheReportIsStillWritten()
    {
        const QStringList lines = runCheck(m_profile->path() + QStringLiteral("/tinysa.txt"));
        QCOMPARE(lines.mid(0, 4), (QStringList{QStringLiteral("model=- name= version="),
                                               QStringLiteral("LNA off: sweeps=0 n=0 median(noise) 0.0 dBm"),
                                               QStringLiteral("LNA on: sweeps=0 n=0 median(noise) 0.0 dBm"),
                                               QStringLiteral("log:")}));
        // The four lines above plus one log entry. Without any points there are no peak lines, and
        // the median is reported as 0.0.
        QCOMPARE(lines.size(), 5);
        QVERIFY(lines[4].endsWith(QLatin1String("  Porte pole")));
        TinySAManager& m = TinySAManager::shared();
        QVERIFY(m.lna());
        QCOMPARE(m.resolutionRaw(), 100);
    }

    // The limits are given in MHz and sent in Hz, with a point every 100 kHz and both ends
    // included: 470 to 490 gives 20 / 0.1 + 1 = 201 points, 480 to 481 gives 11. Spaces around a
    // number are accepted, but "inf" is not and falls back like "abc".
    void againstTheFake_data()
    {
        QTest::addColumn<SelfCheckEnvironment>("environment");
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("firstScan");
        QTest::newRow("default range") << SelfCheckEnvironment() << 201 << "scan 470000000 490000000 201 3";
        QTest::newRow("not numbers fall back")
            << SelfCheckEnvironment{{QStringLiteral("TINYSA_MIN"), QStringLiteral("abc")},
                                    {QStringLiteral("TINYSA_MAX"), QStringLiteral("inf")}}
            << 201 << "scan 470000000 490000000 201 3";
        QTest::newRow("own range")
            << SelfCheckEnvironment{{QStringLiteral("TINYSA_MIN"), QStringLiteral("480")},
                                    {QStringLiteral("TINYSA_MAX"), QStringLiteral(" 481.0 ")}}
            << 11 << "scan 480000000 481000000 11 3";
    }
    void againstTheFake()
    {
        QFETCH(SelfCheckEnvironment, environment);
        QFETCH(int, points);
        QFETCH(QString, firstScan);
        m_profile->setEnvironment(environment);
        FakeTinySA& fake = m_ports->addTinySA();
        // Two neighbouring points stand at -40 and the rest at -90. Both lie within each tested
        // range, and two points are too few to move the median, even among 11.
        fake.level = [](qint64 hz, int) { return hz == 480500000 || hz == 480600000 ? -40.0 : -90.0; };
        // Starts with the amplifier off, so the lna() check at the end shows that the run switched
        // it on and left it on.
        TinySAManager::shared().setLna(false);
        const QStringList lines = runCheck(m_profile->path() + QStringLiteral("/tinysa.txt"));
        QCOMPARE(lines.first(), QStringLiteral("model=tinySA name=tinySA version=tinySA_v1.4-143-g864bb27"));
        // The expected point count fills %1; the second group captures the number of sweeps, which
        // must be at least 2.
        const QRegularExpression run(
            QStringLiteral("^LNA (off|on): sweeps=([0-9]+) n=%1 median\\(noise\\) -90\\.0 dBm$").arg(points));
        QVERIFY2(run.match(lines[1]).hasMatch(), qPrintable(lines[1]));
        QVERIFY(run.match(lines[1]).captured(2).toInt() >= 2);
        QVERIFY2(run.match(lines[3]).hasMatch() && lines[3].startsWith(QLatin1String("LNA on")),
                 qPrintable(lines[3]));
        // The first of two equal maxima.
        QCOMPARE(lines[2], QStringLiteral("   peak 480.500 MHz -40.0 dBm"));
        QCOMPARE(lines[4], QStringLiteral("   peak 480.500 MHz -40.0 dBm"));
        QCOMPARE(fake.commands.filter(QStringLiteral("scan ")).first(), firstScan);
        // The report has an "off" and an "on" part, yet neither command may reach this device.
        QVERIFY(!fake.commands.contains(QStringLiteral("lna on")) &&
                !fake.commands.contains(QStringLiteral("lna off")));
        QVERIFY(lines.contains(QStringLiteral("log:")));
        QVERIFY(TinySAManager::shared().lna());
        QVERIFY(!TinySAManager::shared().scanning());
    }

    // The folder does not exist and is not created. The quit callback must still come, or the
    // program would hang after a failed write.
    void anUnwritableReportStillQuits()
    {
        QVERIFY(runCheck(m_profile->path() + QStringLiteral("/missing/folder/tinysa.txt")).isEmpty());
    }
};

QTEST_MAIN(TestTinySACheck)
#include "tst_tinysacheck.moc"
