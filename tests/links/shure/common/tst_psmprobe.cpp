/*
 * Tests how a host on the network is asked whether it is a transmitter of the wanted family. A
 * probe connects, asks for the name and the model, and calls back with a PSMFound or with nothing.
 * It ends on an accepted model with a name, on a wrong model, on a failed connection, or when the
 * connect or answer timer runs out. Tests with a fake device cover that path; readName(), which
 * turns the collected text into a verdict, is also fed directly with text cut in awkward places.
 * Timers obey a manual clock that init() installs before a probe starts.
 */
#include "fakes/FakeShureDevice.h"
#include "foundation/net/NetworkStats.h"
#include "links/shure/common/PSMOnceBox.h"
#include "links/shure/common/PSMProbe.h"
#include "platform/SharedInstance.h"
#include "support/LoopbackQuiet.h"
#include "support/ManualClock.h"
#include "support/OptionalMetaTypes.h"
#include "support/RefusingPort.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QTcpServer>
#include <QTest>

// Makes Verdict usable as a test data column. The macro has to stand at global scope, so it comes
// before the unnamed namespace.
Q_DECLARE_METATYPE(PSMProbe::Verdict)

namespace {

/// The asking family of these tests: a P10T, as PSM 1000 asks.
const PSMProbe::Asker kPSMProbeAsker{
    QStringLiteral("PSM 1000"), [](const QString& model) { return model.startsWith(QLatin1String("P10T")); }};

quint16 psmProbeClosedPort()
{
    static const RefusingPort refusing;
    return refusing.port();
}

/// Collects the outcome of one probe started with the callback form.
struct PSMProbeOutcome
{
    // Kept apart from found, because an empty found after the callback means "not one of ours" and
    // before it means nothing yet.
    bool done = false;
    std::optional<PSMFound> found;
};

/// The probe of a found host against loopback listeners on a clock the
/// test moves, and its reading of the answers on its own.
class TestPSMProbe : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestProfile> m_profile;
    std::unique_ptr<ScopedManualClock> m_clock;

    /// Starts a probe and returns its outcome holder.
    std::shared_ptr<PSMProbeOutcome> probe(const FakeShureDevice& device)
    {
        // The callback comes after this function has returned, so it shares ownership of the
        // outcome with the test that waits for it.
        auto outcome = std::make_shared<PSMProbeOutcome>();
        PSMProbe::start(device.host(), device.port(), kPSMProbeAsker, this,
                        [outcome](std::optional<PSMFound> found) {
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
        // The byte counts are compared exactly, so each test has to start from zero.
        SharedInstance<NetworkStats>::reset();
        setTestLanguage("en");
    }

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
        QTRY_VERIFY(outcome->done);
        QVERIFY(outcome->found);
        QCOMPARE(outcome->found->host, device.host());
        QCOMPARE(outcome->found->name, QStringLiteral("Monitor 3"));
        QCOMPARE(outcome->found->check, PSMFoundCheck::ok);
        QVERIFY(!outcome->found->viaSLP && !outcome->found->shureHint);
        // Both questions are sent, the name first, without waiting for the first answer.
        QCOMPARE(device.commands(),
                 (QStringList{QStringLiteral(" GET DEVICE_NAME "), QStringLiteral(" GET MODEL ")}));
        const NetworkStats::Totals totals = NetworkStats::shared().totals(QStringLiteral("PSM 1000"));
        // 21 bytes for "< GET DEVICE_NAME >" and 15 for "< GET MODEL >", each with its two-byte
        // line end.
        QCOMPARE(totals.sent, 36);
        QVERIFY(totals.received > 0);
    }

    void receiverOfAnotherFamilyIsNone()
    {
        FakeShureDevice device;
        // With the name unanswered, the wrong model alone has to end the probe. The clock is not
        // moved, so no timer can have done it.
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
        QTest::newRow("silent listener") << true << QString() << false;
        // A right model is enough once the time is up: the host is reported with an empty name. A
        // name without a model would not be.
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
        // Only whether the column is empty matters here. For a model row the fake answers with its
        // own default.
        if (model.isEmpty())
            device.setKeyMode(QStringLiteral("MODEL"), FakeShureDevice::KeyMode::ignore);
        const std::shared_ptr<PSMProbeOutcome> outcome = probe(device);
        // The requests go out once the connection is made, with the answer timer armed.
        QTRY_COMPARE(device.commands().size(), 2);
        // Without this wait the clock could pass the limit before the model has been read, and the
        // P10T row would wrongly end with nothing.
        if (!silent && !model.isEmpty())
            QVERIFY(LoopbackQuiet::settle()); // the model answer arrives; it alone decides nothing
        // One millisecond short of the limit the probe is still open, although the accepted model
        // is already in: it keeps waiting for the name.
        m_clock->clock.advance(PSMProbe::kAnswerMs - 1);
        QVERIFY(!outcome->done);
        m_clock->clock.advance(1);
        QTRY_VERIFY(outcome->done);
        QCOMPARE(outcome->found.has_value(), found);
        if (found)
            QCOMPARE(outcome->found->name, QString());
    }

    void onlyATransmitterModelCounts_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("found");
        QTest::newRow("P10T") << QStringLiteral("P10T") << true;
        // The asker's own check is a plain case-sensitive startsWith(), so " p10t-g10 " can only
        // pass because the model is trimmed and put in upper case before it is asked.
        QTest::newRow("P10T, lower case and blanks") << QStringLiteral(" p10t-g10 ") << true;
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
        // The fake's default name. Other devices answer the name request as well, so it is the
        // model that decides and not the presence of a name.
        if (found)
            QCOMPARE(outcome->found->name, QStringLiteral("P10T Fake"));
    }

    void closedPortIsNone()
    {
        auto outcome = std::make_shared<PSMProbeOutcome>();
        PSMProbe::start(QStringLiteral("127.0.0.1"), psmProbeClosedPort(), kPSMProbeAsker, this,
                        [outcome](std::optional<PSMFound> found) {
                            outcome->done = true;
                            outcome->found = std::move(found);
                        });
        // The refused connection ends the probe by itself; the clock stands still here.
        QTRY_VERIFY(outcome->done);
        QVERIFY(!outcome->found);
    }

    void stalledHandshakeEndsAtTheConnectTimeout()
    {
        FakeShureDevice device;
        device.stallHandshakes();
        const std::shared_ptr<PSMProbeOutcome> outcome = probe(device);
        QVERIFY(LoopbackQuiet::settle());
        QVERIFY(!outcome->done);
        // No requests have gone out yet, so this is the connect timer and not the answer timer.
        m_clock->clock.advance(PSMProbe::kConnectTimeoutMs);
        QTRY_VERIFY(outcome->done);
        QVERIFY(!outcome->found);
    }

    // The answers as they come, in any cut: the verdict, the name read and
    // what stays in the buffer.
    void readName_data()
    {
        QTest::addColumn<QStringList>("chunks");
        QTest::addColumn<PSMProbe::Verdict>("verdict");
        // Optional, to tell "no name answer yet" from a device whose name is empty. Only the first
        // keeps the reading open.
        QTest::addColumn<std::optional<QString>>("name");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("left");
        using V = PSMProbe::Verdict;
        const std::optional<QString> none;
        QTest::newRow("model, then name")
            << QStringList{"< REP MODEL {P10T} >< REP DEVICE_NAME {Monitor 3} >"} << V::found
            << std::optional<QString>("Monitor 3") << true << "";
        // After the first chunk the name is known and "< REP MO" waits in the buffer, so the
        // verdict is open. The second chunk completes the model, and with both known it is found.
        QTest::newRow("name first, model in two reads")
            << QStringList{"< REP DEVICE_NAME {A} >< REP MO", "DEL P10T-G10 >"} << V::found
            << std::optional<QString>("A") << true << "";
        // Accepted but still open: the model fits and the name is missing. This is the state in
        // which the answer timer decides.
        QTest::newRow("model in any case, blanks around")
            << QStringList{"< REP MODEL { p10t } >"} << V::open << none << true << "";
        // The verdict falls at the model, so the name behind it is not taken over, though its text
        // is gone from the buffer as well.
        QTest::newRow("another model ends it, what follows unread")
            << QStringList{"< REP MODEL {AD4Q} >< REP DEVICE_NAME {Rx} >"} << V::rejected << none << false
            << "";
        // The empty message "<>" is passed over, and "{}" counts as a name answer with empty text,
        // which is enough for found. The unfinished "< REP" stays behind.
        QTest::newRow("garbage around and between")
            << QStringList{"junk\r\n< REP MODEL P10T >noise<>< REP DEVICE_NAME {} >< REP"} << V::found
            << std::optional<QString>("") << true << "< REP";
        // CHAN_NAME belongs to a channel and is not taken for the device's name.
        QTest::newRow("an error answer decides nothing")
            << QStringList{"< REP ERR >< REP 1 CHAN_NAME {x} >"} << V::open << none << false << "";
        // The start of the answer alone takes the text over the limit. It is dropped, so the ">"
        // of the second chunk closes nothing, and the model after it is still read.
        QTest::newRow("an unfinished answer too long is dropped")
            << QStringList{"< REP DEVICE_NAME " + QString(PSMProbe::kBufferLimitChars, u'x'),
                           "> < REP MODEL P10T >"}
            << V::open << none << true << "";
    }
    void readName()
    {
        QFETCH(QStringList, chunks);
        // Buffer and reading live across the chunks: one carries the unfinished text, the other
        // the name and the accepted model found so far.
        QString buffer;
        PSMProbe::Reading reading;
        PSMProbe::Verdict verdict = PSMProbe::Verdict::open;
        for (const QString& chunk : chunks) {
            // Once the verdict is no longer open, the probe is decided and later chunks are not
            // read.
            buffer += chunk;
            verdict = PSMProbe::readName(buffer, reading, kPSMProbeAsker.accepts);
            if (verdict != PSMProbe::Verdict::open)
                break;
        }
        QTEST(verdict, "verdict");
        QTEST(reading.name, "name");
        QTEST(reading.accepted, "accepted");
        QTEST(buffer, "left");
    }

    void onceBoxFinishesOnce()
    {
        QList<int> values;
        PSMOnceBox<int> box([&values](int v) { values.append(v); });
        // The first finish() passes its value on and returns true. Later ones return false and do
        // not call back, so several ways of ending can race without a second report.
        QVERIFY(box.finish(1));
        QVERIFY(!box.finish(2));
        QCOMPARE(values, QList<int>{1});
    }
};

} // namespace

QTEST_GUILESS_MAIN(TestPSMProbe)
#include "tst_psmprobe.moc"
