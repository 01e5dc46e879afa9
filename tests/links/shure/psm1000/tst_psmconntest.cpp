/*
 * Checks PSMConnTest in two parts: real connects to loopback ports, and the mapping from a system
 * error number to a PSMConnResult. Connects run either as a coroutine that the test waits for or
 * in the callback form. Timeouts and measured times come from a manual clock that stands still
 * until a test advances it, so durations can be compared exactly. The network events themselves
 * still need the event loop to run.
 */
#include "fakes/FakeShureDevice.h"
#include "links/shure/psm1000/PSMConnTest.h"
#include "support/LoopbackQuiet.h"
#include "support/ManualClock.h"
#include "support/RefusingPort.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QTcpServer>
#include <QTest>
#include <cerrno>

Q_DECLARE_METATYPE(PSMConnResult::Kind)

namespace {

quint16 psmConnTestClosedPort()
{
    // Being static, the one object lasts until the program ends, so every call returns the same
    // port.
    static const RefusingPort refusing;
    return refusing.port();
}

} // namespace

/// The TCP connection test of a transmitter's control port against
/// loopback listeners on a clock the test moves, and how a failed connect
/// is told.
class TestPSMConnTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestProfile> m_profile;
    std::unique_ptr<ScopedManualClock> m_clock;

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        m_clock = std::make_unique<ScopedManualClock>();
        setTestLanguage("en");
    }

    // Takes things down in the reverse order of init, the clock before the profile.
    void cleanup()
    {
        m_clock.reset();
        m_profile.reset();
    }

    void connectionTestOutcomes()
    {
        FakeShureDevice device;
        const PSMConnResult made = QCoro::waitFor(PSMConnTest::run(device.host(), device.port()));
        QCOMPARE(made.kind, PSMConnResult::Kind::connected);
        // The clock is not advanced during the connect, so the measured time is exactly 0 however
        // long the real connect takes.
        QCOMPARE(made.ms, 0);
        QCOMPARE(made.text(), QStringLiteral("Connected (0 ms)"));
        // A connection test only opens the connection; the device must not have received a
        // command.
        QVERIFY(device.commands().isEmpty());

        const PSMConnResult refused =
            QCoro::waitFor(PSMConnTest::run(QStringLiteral("127.0.0.1"), psmConnTestClosedPort()));
        QCOMPARE(refused.kind, PSMConnResult::Kind::refused);
        QCOMPARE(refused.text(), QStringLiteral("Refused (port closed) (0 ms)"));
    }

    void connectionTestDeadline()
    {
        FakeShureDevice device;
        device.stallHandshakes();
        std::optional<PSMConnResult> result;
        PSMConnTest::start(device.host(), device.port(), this, [&result](PSMConnResult r) { result = r; });
        QVERIFY(LoopbackQuiet::settle());
        // The connect is pending, and with the clock standing still the timeout cannot have fired,
        // so a result here would be premature.
        QVERIFY(!result);
        // Advancing by exactly the limit must be enough, and it also makes the reported time equal
        // to the limit below.
        m_clock->clock.advance(PSMConnTest::kConnectTimeoutMs);
        QTRY_VERIFY(result.has_value());
        QCOMPARE(result->kind, PSMConnResult::Kind::timeout);
        QCOMPARE(result->ms, int(PSMConnTest::kConnectTimeoutMs));
        // The deadline after it changes nothing.
        m_clock->clock.advance(PSMConnTest::kDeadlineMs);
        // Delivers events that are already queued, so that a second callback posted by the later
        // deadline would overwrite the result before it is compared.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(result->ms, int(PSMConnTest::kConnectTimeoutMs));
    }

    // The four unreachable errors share one wording, a timeout and a refusal need no detail, and
    // other errors carry the system's own text.
    void classify_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<PSMConnResult::Kind>("kind");
        QTest::addColumn<QString>("detailStart");
        const QString unreachable = QStringLiteral("Network/host unreachable (");
        QTest::newRow("network down") << ENETDOWN << PSMConnResult::Kind::error << unreachable;
        QTest::newRow("network unreachable") << ENETUNREACH << PSMConnResult::Kind::error << unreachable;
        QTest::newRow("host down") << EHOSTDOWN << PSMConnResult::Kind::error << unreachable;
        QTest::newRow("host unreachable") << EHOSTUNREACH << PSMConnResult::Kind::error << unreachable;
        QTest::newRow("timed out") << ETIMEDOUT << PSMConnResult::Kind::timeout << QString();
        QTest::newRow("refused") << ECONNREFUSED << PSMConnResult::Kind::refused << QString();
        QTest::newRow("other") << EACCES << PSMConnResult::Kind::error << qt_error_string(EACCES);
    }

    void classify()
    {
        QFETCH(int, error);
        QFETCH(PSMConnResult::Kind, kind);
        QFETCH(QString, detailStart);
        const PSMConnResult result = PSMConnTest::classify(error, 17);
        QCOMPARE(result.kind, kind);
        QCOMPARE(result.ms, 17);
        QCOMPARE(result.at, m_clock->clock.now());
        // Every string starts with an empty one, so for rows without a detail the first half
        // proves nothing. Comparing the emptiness of both is what catches an unexpected detail
        // there.
        QVERIFY2(result.detail.startsWith(detailStart) && result.detail.isEmpty() == detailStart.isEmpty(),
                 qPrintable(result.detail));
        if (detailStart.startsWith(QLatin1String("Network"))) {
            QVERIFY(result.detail.endsWith(u')'));
            setTestLanguage("et");
            // The detail is finished text inside the result, so the error is classified again
            // after the switch instead of reusing the earlier result.
            QVERIFY(PSMConnTest::classify(error, 17).detail.startsWith(
                QStringLiteral("Võrk/host pole kättesaadav (")));
        }
    }
};

QTEST_GUILESS_MAIN(TestPSMConnTest)
#include "tst_psmconntest.moc"
