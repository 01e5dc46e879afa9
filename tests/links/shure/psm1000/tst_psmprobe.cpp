/*
 * Checks how PSMProbe decides whether a host is a transmitter, along with the PSMConnTest outcomes
 * and the PSMOnceBox helper. A probe connects to a fake device on loopback, asks for its name and
 * model, and ends by an answer, a refusal or a timer, reporting through a callback. Timers follow
 * a manual clock, so a test picks the instant at which they fire, while socket traffic needs the
 * real event loop, hence the QTRY waits. The network counters are shared by the whole process and
 * are reset around each test.
 */
#include "fakes/FakeShureDevice.h"
#include "foundation/net/NetworkStats.h"
#include "links/shure/psm1000/PSMConnTest.h"
#include "links/shure/psm1000/PSMOnceBox.h"
#include "links/shure/psm1000/PSMProbe.h"
#include "platform/SharedInstance.h"
#include "support/ManualClock.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QTcpServer>
#include <QTest>
#include <cerrno>

Q_DECLARE_METATYPE(PSMConnResult::Kind)

namespace {

// Listens on a free port picked by the system, then closes it, which leaves a number with no
// listener behind it. The port has to be read before close, because a closed server reports 0.
quint16 psmProbeClosedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

/// Collects the outcome of one probe started with the callback form.
struct PSMProbeOutcome
{
    // Tells a probe that ended with nothing from one still running; found is empty in both cases.
    bool done = false;
    std::optional<PSMFound> found;
};

} // namespace

/// The probe of a found host and the connection test, against loopback
/// listeners on a clock the test moves.
class TestPSMProbe : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestProfile> m_profile;
    std::unique_ptr<ScopedManualClock> m_clock;

    /// Starts a probe and returns its outcome holder.
    std::shared_ptr<PSMProbeOutcome> probe(const FakeShureDevice& device)
    {
        // The callback holds its own share of the outcome, so writing to it stays valid even if
        // the test has returned after a failed check.
        auto outcome = std::make_shared<PSMProbeOutcome>();
        PSMProbe::start(device.host(), device.port(), this, [outcome](std::optional<PSMFound> found) {
            outcome->done = true;
            outcome->found = std::move(found);
        });
        return outcome;
    }

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        m_clock = std::make_unique<ScopedManualClock>();
        // The counters must start from zero, because one test compares the number of bytes sent
        // exactly.
        SharedInstance<NetworkStats>::reset();
        setTestLanguage("en");
    }

    // The shared counters go first, while the manual clock and the profile still exist.
    void cleanup()
    {
        SharedInstance<NetworkStats>::reset();
        m_clock.reset();
        m_profile.reset();
    }

    void probeReadsTheName()
    {
        FakeShureDevice device;
        device.setValue(FakeShureDevice::kDevice, QStringLiteral("DEVICE_NAME"), QStringLiteral("Monitor 3"));
        const std::shared_ptr<PSMProbeOutcome> outcome = probe(device);
        // The clock is never advanced here, so the probe must end on the answers alone and not on
        // its timer.
        QTRY_VERIFY(outcome->done);
        QVERIFY(outcome->found);
        QCOMPARE(outcome->found->host, device.host());
        QCOMPARE(outcome->found->name, QStringLiteral("Monitor 3"));
        QCOMPARE(outcome->found->check, PSMFoundCheck::ok);
        QVERIFY(!outcome->found->viaSLP && !outcome->found->shureHint);
        // Both questions are sent, the name first. The fake records each command without its outer
        // brackets but with the inner blanks.
        QCOMPARE(device.commands(),
                 (QStringList{QStringLiteral(" GET DEVICE_NAME "), QStringLiteral(" GET MODEL ")}));
        const NetworkStats::Totals totals = NetworkStats::shared().totals(QStringLiteral("PSM 1000"));
        // The recorded commands have 17 and 11 characters, so the 36 bytes sent include 8 bytes of
        // framing around them. The reply size depends on the fake, so it only has to be above
        // zero.
        QCOMPARE(totals.sent, 36);
        QVERIFY(totals.received > 0);
    }

    // The name question stays unanswered, so the foreign model alone must end the probe, and at
    // once: the answer timer cannot fire on a clock that stands still.
    void receiverOfAnotherFamilyIsNone()
    {
        FakeShureDevice device;
        device.setKeyMode(QStringLiteral("DEVICE_NAME"), FakeShureDevice::KeyMode::ignore);
        device.setValue(FakeShureDevice::kDevice, QStringLiteral("MODEL"), QStringLiteral("AD4Q"));
        const std::shared_ptr<PSMProbeOutcome> outcome = probe(device);
        QTRY_VERIFY(outcome->done);
        QVERIFY(!outcome->found);
    }

    void answerTimerDecides_data()
    {
        QTest::addColumn<bool>("silent");
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("found");
        // In the three rows no name arrives, so the probe stays open until the answer timer. What
        // it then reports depends on whether a transmitter model has been heard.
        QTest::newRow("silent listener") << true << QString() << false;
        QTest::newRow("P10T without a name") << false << QStringLiteral("P10T") << true;
        QTest::newRow("no model answer") << false << QString() << false;
    }
    void answerTimerDecides()
    {
        QFETCH(bool, silent);
        QFETCH(QString, model);
        QFETCH(bool, found);
        FakeShureDevice device;
        device.setSilent(silent);
        device.setKeyMode(QStringLiteral("DEVICE_NAME"), FakeShureDevice::KeyMode::ignore);
        // The model column only decides whether the fake answers this question. Its text is not
        // passed on, so the answered row relies on the fake's default model.
        if (model.isEmpty())
            device.setKeyMode(QStringLiteral("MODEL"), FakeShureDevice::KeyMode::ignore);
        const std::shared_ptr<PSMProbeOutcome> outcome = probe(device);
        // The requests go out once the connection is made, with the answer timer armed.
        QTRY_COMPARE(device.commands().size(), 2);
        if (!silent && !model.isEmpty())
            QTest::qWait(50); // the model answer arrives; it alone decides nothing
        // Stops one millisecond short of the limit to show the probe still waits, then the last
        // millisecond ends it. This pins the timer to exactly kAnswerMs.
        m_clock->clock.advance(PSMProbe::kAnswerMs - 1);
        QVERIFY(!outcome->done);
        m_clock->clock.advance(1);
        QTRY_VERIFY(outcome->done);
        QCOMPARE(outcome->found.has_value(), found);
        // A transmitter that gave no name is still reported, with an empty name.
        if (found)
            QCOMPARE(outcome->found->name, QString());
    }

    void onlyATransmitterModelCounts_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("found");
        QTest::newRow("P10T") << QStringLiteral("P10T") << true;
        // Case, surrounding blanks and a suffix after P10T do not matter to the match.
        QTest::newRow("P10T, lower case and blanks") << QStringLiteral(" p10t-g10 ") << true;
        // The fake answers the name question in this test too, so a name by itself does not make a
        // host count as found.
        QTest::newRow("charger") << QStringLiteral("SBC220") << false;
        QTest::newRow("ULX-D") << QStringLiteral("ULXD4Q") << false;
    }
    void onlyATransmitterModelCounts()
    {
        QFETCH(QString, model);
        QFETCH(bool, found);
        FakeShureDevice device;
        device.setValue(FakeShureDevice::kDevice, QStringLiteral("MODEL"), model);
        const std::shared_ptr<PSMProbeOutcome> outcome = probe(device);
        QTRY_VERIFY(outcome->done);
        QCOMPARE(outcome->found.has_value(), found);
        // The name was not set here, so this is the one the fake has by default.
        if (found)
            QCOMPARE(outcome->found->name, QStringLiteral("P10T Fake"));
    }

    void closedPortIsNone()
    {
        // The helper above needs a fake device, and here there is none, so the outcome and
        // callback are set up by hand.
        auto outcome = std::make_shared<PSMProbeOutcome>();
        PSMProbe::start(QStringLiteral("127.0.0.1"), psmProbeClosedPort(), this,
                        [outcome](std::optional<PSMFound> found) {
                            outcome->done = true;
                            outcome->found = std::move(found);
                        });
        // The clock stands still, so it is the refusal that ends the probe and not the connect
        // timeout.
        QTRY_VERIFY(outcome->done);
        QVERIFY(!outcome->found);
    }

    void stalledHandshakeEndsAtTheConnectTimeout()
    {
        FakeShureDevice device;
        device.stallHandshakes();
        const std::shared_ptr<PSMProbeOutcome> outcome = probe(device);
        // Real time passes here while the manual clock does not, which gives a probe that wrongly
        // ends early the chance to show it.
        QTest::qWait(20);
        QVERIFY(!outcome->done);
        m_clock->clock.advance(PSMProbe::kConnectTimeoutMs);
        QTRY_VERIFY(outcome->done);
        QVERIFY(!outcome->found);
    }

    void connectionTestOutcomes()
    {
        FakeShureDevice device;
        const PSMConnResult made = QCoro::waitFor(PSMConnTest::run(device.host(), device.port()));
        QCOMPARE(made.kind, PSMConnResult::Kind::connected);
        // Exactly 0 because nothing advances the manual clock during the connect.
        QCOMPARE(made.ms, 0);
        QCOMPARE(made.text(), QStringLiteral("Connected (0 ms)"));
        QVERIFY(device.commands().isEmpty());

        const PSMConnResult refused =
            QCoro::waitFor(PSMConnTest::run(QStringLiteral("127.0.0.1"), psmProbeClosedPort()));
        QCOMPARE(refused.kind, PSMConnResult::Kind::refused);
        QCOMPARE(refused.text(), QStringLiteral("Refused (port closed) (0 ms)"));
    }

    // Uses the callback form, which lets the test move the clock while the connect is pending;
    // waiting on the coroutine would block it.
    void connectionTestDeadline()
    {
        FakeShureDevice device;
        device.stallHandshakes();
        std::optional<PSMConnResult> result;
        PSMConnTest::start(device.host(), device.port(), this, [&result](PSMConnResult r) { result = r; });
        QTest::qWait(20);
        QVERIFY(!result);
        m_clock->clock.advance(PSMConnTest::kConnectTimeoutMs);
        QTRY_VERIFY(result.has_value());
        QCOMPARE(result->kind, PSMConnResult::Kind::timeout);
        QCOMPARE(result->ms, int(PSMConnTest::kConnectTimeoutMs));
        // The deadline after it changes nothing.
        m_clock->clock.advance(PSMConnTest::kDeadlineMs);
        // Flushes queued events so that a second report, if the later deadline made one, would
        // show in the comparison.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(result->ms, int(PSMConnTest::kConnectTimeoutMs));
    }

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
        // The expected text is fetched from the system at run time, so the row does not depend on
        // the platform's wording.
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
        // The start check is always true for an empty expectation, so emptiness is compared too;
        // otherwise a refusal with an unwanted detail would pass.
        QVERIFY2(result.detail.startsWith(detailStart) && result.detail.isEmpty() == detailStart.isEmpty(),
                 qPrintable(result.detail));
        if (detailStart.startsWith(QLatin1String("Network"))) {
            QVERIFY(result.detail.endsWith(u')'));
            setTestLanguage("et");
            QVERIFY(PSMConnTest::classify(error, 17).detail.startsWith(
                QStringLiteral("Võrk/host pole kättesaadav (")));
        }
    }

    // The first finish delivers its value and returns true. A later one returns false and its
    // value is dropped, so a caller can tell whether its result was the one that counted.
    void onceBoxFinishesOnce()
    {
        QList<int> values;
        PSMOnceBox<int> box([&values](int v) { values.append(v); });
        QVERIFY(box.finish(1));
        QVERIFY(!box.finish(2));
        QCOMPARE(values, QList<int>{1});
    }
};

QTEST_GUILESS_MAIN(TestPSMProbe)
#include "tst_psmprobe.moc"
