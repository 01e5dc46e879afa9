/*
 * Checks how plans, coordination data and frequency changes work for EW-DX receivers, partly with
 * a planned receiver that has no network side and partly with a FakeEWDXReceiver listening on this
 * machine. Events of the fake reach the manager through the event loop, so a case sends them and
 * waits with a QTRY_ macro before it reads the result. connectedReceiver() does the whole setup:
 * it starts the fake, adds it to the manager, then waits for the stream, the subscriptions and the
 * device name. Waiting times in a deployment pass only when a case advances the kit's clock.
 */
#include "fakes/FakeEWDXReceiver.h"
#include "links/sennheiser/ewdx/EWDXManager.h"
#include "records/coordination/CoordChannel.h"
#include "session/SessionManager.h"
#include "support/EWDXTestKit.h"
#include "support/LoopbackQuiet.h"
#include "support/TaskProbe.h"

#include <QTest>

namespace {

const QString kPlanningPassword = QStringLiteral("pw-plan");

// Looks through a freshly built list and returns a copy, so a result shows the state at the time
// of the call; ask again after a change. Coordination ids have "ewdx/" in front of the channel id.
std::optional<CoordChannel> planningCoordChannel(const QString& id)
{
    for (const CoordChannel& c : EWDXTestKit::manager().coordination().coordinationChannels()) {
        if (c.id == id)
            return c;
    }
    return std::nullopt;
}

} // namespace

class TestEWDXPlanning : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_kit.emplace();
        EWDXTestKit::setAccess(SystemAccess::online);
    }
    // The kit goes first, so the fake receiver still stands while the kit is taken down.
    void cleanup()
    {
        m_kit.reset();
        m_rx.reset();
    }

    void plannedReceiverTakesThePlan()
    {
        EWDXManager& m = EWDXTestKit::manager();
        // The id returned for the planned receiver serves as its host everywhere: in the host
        // list, the defaults and the channel ids. Planning four channels creates them and their
        // places in the order at once.
        const QString id = SessionManager::shared().addOfflineDevice(
            OtherSystemKind::ewdx, QStringLiteral("Rack A"), QStringLiteral("EWDX4CHDS"), 4);
        m.planning().addOfflineDevice(id); // a second time changes nothing
        QCOMPARE(m.hosts(), QStringList{id});
        QCOMPARE(SessionTestKit::storedTexts(EWDXManager::kHostsKey), QStringList{id});
        QCOMPARE(m.device(id)->name, QStringLiteral("Rack A"));
        QCOMPARE(m.device(id)->model(), QStringLiteral("EW-DX EM 4 Dante"));
        QCOMPARE(m.channels().size(), 4);
        QCOMPARE(m.strips().channelOrder().size(), 4);
        // Access is online here, so the missing task comes from the receiver being only planned.
        QVERIFY(!m.hasTask(id));

        const QString ch0 = id + QStringLiteral("/0");
        // For a planned receiver a write changes the channel and the session's plan directly, so
        // the values can be read back without waiting.
        m.writes().setChannel(*m.channel(ch0), JSONObject{{QStringLiteral("name"), JSONValue("Vox")}});
        m.writes().setFrequency(*m.channel(ch0), 548325);
        QCOMPARE(m.channel(ch0)->name, QStringLiteral("Vox"));
        QCOMPARE(m.channel(ch0)->frequencyKHz, 548325);
        m.writes().setChannel(*m.channel(ch0), JSONObject{{QStringLiteral("name"), JSONValue("Lead")}});
        const std::optional<SessionChannel> planned =
            SessionManager::shared().plannedChannel(OtherSystemKind::ewdx, id, ch0);
        QCOMPARE(planned->name, QStringLiteral("Lead"));
        QCOMPARE(planned->frequencyKHz, 548325); // setting the name keeps the frequency

        // Name and frequency are what a plan can hold. Mute is refused with a toast, and
        // lastMessage() stays empty.
        m.writes().setChannel(*m.channel(ch0), JSONObject{{QStringLiteral("mute"), JSONValue(true)}});
        QCOMPARE(EWDXTestKit::toast(),
                 QStringLiteral("The receiver is not on the network – you can plan its name and frequency"));
        QVERIFY(!m.lastMessage());
    }

    void planIsLaidOverOfflineReceiversOnly()
    {
        FakeEWDXReceiver& rx = receiver();
        EWDXManager& m = EWDXTestKit::manager();
        const QString host = rx.host();
        const QString ch0 = host + QStringLiteral("/0");
        m.addDevice(host, kPlanningPassword);
        QTRY_VERIFY(m.isConnected(host) && rx.openStreamCount() == 1);
        rx.sendEvent(QStringLiteral("/api/channel/0"), R"({"name":"Live"})");
        QTRY_COMPARE(m.channel(ch0)->name, QStringLiteral("Live"));
        // Puts in a frequency the plan does not have, so that the end of the test can tell
        // "cleared by the plan" from "never set".
        m.chan(host, 0, [](EWDXChannel& c) { c.frequencyKHz = 600000; });

        SessionManager::shared().setPlanned(OtherSystemKind::ewdx, host, host, QStringLiteral("EWDX2CHS"),
                                            ch0, 0, QStringLiteral("Planned"), std::nullopt, std::nullopt);
        // While the receiver is online its own name wins, even though a plan now exists for the
        // channel.
        QCOMPARE(m.channel(ch0)->name, QStringLiteral("Live"));

        // Closing the streams takes the receiver offline. The wait is needed because
        // plannedChanged() passes over receivers that are still online.
        rx.closeStreams();
        QTRY_VERIFY(!m.device(host)->online);
        m.planning().plannedChanged();
        QCOMPARE(m.channel(ch0)->name, QStringLiteral("Planned"));
        // The plan replaces the channel's values as a whole: its missing frequency clears the
        // 600000 set above.
        QVERIFY(!m.channel(ch0)->frequencyKHz); // the plan has none
    }

    // Each row gives two receiver messages and the tuning range and spacing rule they must lead
    // to.
    void coordinationChannels_data()
    {
        QTest::addColumn<QString>("rf");
        QTest::addColumn<QString>("transmission");
        QTest::addColumn<qint64>("minKHz");
        QTest::addColumn<qint64>("maxKHz");
        QTest::addColumn<QString>("family"); // "" = the general rule
        QTest::addColumn<QString>("note");
        // Without ranges from the receiver the limits are 470200 and 1525200 kHz. The mode gives
        // the rule family and the preset spacing the number in the note.
        QTest::newRow("link density, no ranges") << "{}"
                                                 << R"({"mode":"LinkDensity","presetSpacing":250})"
                                                 << qint64(470200) << qint64(1525200) << "ewdx.LD"
                                                 << "Sennheiser EW-DX LD: 250 kHz (from device)";
        // The limits run from the lowest start to the highest end, whatever the order: 470200
        // comes from the second range and 694000 from the first. The gap from 526000 to 606200
        // does not show in them.
        QTest::newRow("standard, two ranges")
            << R"({"ranges":[{"start":606200,"end":694000},{"start":470200,"end":526000}]})"
            << R"({"mode":"Standard","presetSpacing":400})" << qint64(470200) << qint64(694000)
            << "ewdx.Standard"
            << "Sennheiser EW-DX Standard: 400 kHz (from device)";
        // A spacing of 0 is no usable rule, so the general one applies although the mode is known.
        QTest::newRow("spacing 0") << "{}"
                                   << R"({"mode":"LinkDensity","presetSpacing":0})" << qint64(470200)
                                   << qint64(1525200) << "" << CoordRule::general().note;
    }
    void coordinationChannels()
    {
        QFETCH(QString, rf);
        QFETCH(QString, transmission);
        QFETCH(qint64, minKHz);
        QFETCH(qint64, maxKHz);
        QFETCH(QString, family);
        QFETCH(QString, note);
        FakeEWDXReceiver& rx = connectedReceiver();
        EWDXManager& m = EWDXTestKit::manager();
        rx.sendEvent(QStringLiteral("/api/rf"), rf.toUtf8());
        rx.sendEvent(QStringLiteral("/api/rf/transmission"), transmission.toUtf8());
        // The channel event goes last. Once its frequency has arrived, the two messages sent
        // before it on the same stream have been handled too.
        rx.sendEvent(QStringLiteral("/api/rf/channels/1"), R"({"frequency":548325})");
        QTRY_COMPARE(m.channel(rx.host() + QStringLiteral("/1"))->frequencyKHz, 548325);

        const std::optional<CoordChannel> c =
            planningCoordChannel(QStringLiteral("ewdx/") + rx.host() + QStringLiteral("/1"));
        QVERIFY(c);
        // The name joins the device name and the channel number counted from 1, so index 1 becomes
        // "CH 2".
        QCOMPARE(c->name, QStringLiteral("Stage Left CH 2"));
        QCOMPARE(c->currentKHz, 548325);
        QCOMPARE(c->tuningMinKHz, minKHz);
        QCOMPARE(c->tuningMaxKHz, maxKHz);
        QCOMPARE(c->stepKHz, 25);
        QCOMPARE(c->technology, CoordTechnology::digital);
        QVERIFY(c->writable);
        QCOMPARE(c->rule.family.value_or(QString()), family);
        QCOMPARE(c->rule.note, note);

        EWDXTestKit::setAccess(SystemAccess::viewOnly);
        // The channel is looked up again, because the copy in c was made before access changed.
        QVERIFY(!planningCoordChannel(QStringLiteral("ewdx/") + rx.host() + QStringLiteral("/1"))->writable);
    }

    void foreignCarriers()
    {
        FakeEWDXReceiver& rx = connectedReceiver();
        EWDXManager& m = EWDXTestKit::manager();
        rx.sendEvent(QStringLiteral("/api/rf/channels/0"), R"({"frequency":548325})");
        rx.sendEvent(QStringLiteral("/api/transmitters/0"), R"({"type":"SKM"})");
        // The transmitter event was sent last, so waiting for it covers the frequency as well.
        QTRY_VERIFY(m.channel(rx.host() + QStringLiteral("/0"))->tx);
        const QList<ForeignCarrier> carriers = m.coordination().foreignCarriers();
        QCOMPARE(carriers.size(), 1); // channel 1 has no frequency
        QCOMPARE(carriers.first().name, QStringLiteral("Stage Left CH 1"));
        QCOMPARE(carriers.first().kHz, 548325);
        QCOMPARE(carriers.first().onAir, true);
        rx.closeStreams();
        QTRY_VERIFY(!m.device(rx.host())->online);
        // Once the receiver is offline its carrier stays in the list, but whether it is on air is
        // unknown: no value, not false.
        QVERIFY(!m.coordination().foreignCarriers().first().onAir.has_value());
    }

    // A channel that begins with a slash gets the fake's host put in front, since that host is
    // known only at run time.
    void deployRefusals_data()
    {
        QTest::addColumn<QString>("channel");
        QTest::addColumn<qint64>("kHz");
        QTest::addColumn<int>("access");
        QTest::addColumn<QString>("failure"); // "" = success without a write
        QTest::newRow("unknown") << "ewdx/10.9.9.9/0" << qint64(548325) << int(SystemAccess::online)
                                 << "EW-DX channel not found";
        QTest::newRow("view only") << "/0" << qint64(548325) << int(SystemAccess::viewOnly)
                                   << "View only – switch to Online to make changes";
        // The step is 25 kHz: 548325 is 21933 steps, while 548310 falls between two of them.
        QTest::newRow("off raster") << "/0" << qint64(548310) << int(SystemAccess::online)
                                    << "Frequency is outside the allowed range or step";
        // The channel is already on 500000, so deploying succeeds without sending anything.
        QTest::newRow("already there") << "/0" << qint64(500000) << int(SystemAccess::online) << "";
    }
    void deployRefusals()
    {
        QFETCH(QString, channel);
        QFETCH(qint64, kHz);
        QFETCH(int, access);
        QFETCH(QString, failure);
        FakeEWDXReceiver& rx = connectedReceiver();
        EWDXManager& m = EWDXTestKit::manager();
        rx.sendEvent(QStringLiteral("/api/rf/channels/0"), R"({"frequency":500000})");
        QTRY_COMPARE(m.channel(rx.host() + QStringLiteral("/0"))->frequencyKHz, 500000);
        EWDXTestKit::setAccess(SystemAccess::Value(access));
        const QString id = channel.startsWith(u'/') ? rx.host() + channel : channel;
        const auto probe = probeTask(m.coordination().deployFrequency(id, kHz));
        // There is no wait before this check: in all these cases the answer must be there at once,
        // without a round trip to the receiver.
        QVERIFY(probe->done);
        if (failure.isEmpty())
            QCOMPARE(*probe->value, FamilyCoordinationRole::DeployResult(kHz));
        else
            QCOMPARE(*probe->value, FamilyCoordinationRole::DeployResult(std::unexpected(failure)));
        // A PUT sent by mistake would need time to arrive, so the traffic has to settle before an
        // empty request list means anything.
        QVERIFY(LoopbackQuiet::settle());
        QVERIFY(rx.requests("PUT", QStringLiteral("/api/rf/channels/0/frequency")).isEmpty());
    }

    void deployWaitsForTheReceiver()
    {
        FakeEWDXReceiver& rx = connectedReceiver();
        EWDXManager& m = EWDXTestKit::manager();
        const QString ch0 = rx.host() + QStringLiteral("/0");
        rx.sendEvent(QStringLiteral("/api/rf/channels/0"), R"({"frequency":548300})");
        QTRY_COMPARE(m.channel(ch0)->frequencyKHz, 548300);

        // The receiver keeps its frequency: the wait runs out.
        const auto stuck = probeTask(m.coordination().deployFrequency(QStringLiteral("ewdx/") + ch0, 548325));
        // The clock may move only after the PUT has reached the fake; before that, the wait for
        // confirmation has not begun.
        QTRY_VERIFY(!rx.requests("PUT", QStringLiteral("/api/rf/channels/0/frequency")).isEmpty());
        // Advances one check interval at a time, for at most the number of checks a deployment
        // makes, and stops as soon as it has given up.
        for (int i = 0; i < EWDXCoordination::kConfirmChecks && !stuck->done; ++i)
            m_kit->clock().advance(EWDXCoordination::kConfirmIntervalMs);
        QTRY_VERIFY(stuck->done);
        // The failure names the frequency the receiver still has: 548300 kHz is written as 548.300
        // MHz.
        QCOMPARE(*stuck->value, FamilyCoordinationRole::DeployResult(
                                    std::unexpected(QStringLiteral("The device reports 548.300 MHz"))));

        // The plain channel id deploys to the same channel; the event confirms it.
        const auto confirmed = probeTask(m.coordination().deployFrequency(ch0, 548350));
        rx.sendEvent(QStringLiteral("/api/rf/channels/0"), R"({"frequency":548350})");
        QTRY_COMPARE(m.channel(ch0)->frequencyKHz, 548350);
        // The event alone does not end the deployment. The new value is noticed at the next check,
        // so the clock has to move on by one interval.
        QVERIFY(!confirmed->done);
        m_kit->clock().advance(EWDXCoordination::kConfirmIntervalMs);
        QTRY_VERIFY(confirmed->done);
        QCOMPARE(*confirmed->value, FamilyCoordinationRole::DeployResult(548350));
    }

private:
    // Replaces any earlier fake with a new one. An empty host means it could not listen; the run
    // is then aborted, as there is no usable receiver to return.
    FakeEWDXReceiver& receiver()
    {
        m_rx.emplace();
        if (m_rx->host().isEmpty())
            qFatal("the fake receiver could not listen");
        return *m_rx;
    }
    FakeEWDXReceiver& connectedReceiver()
    {
        FakeEWDXReceiver& rx = receiver();
        EWDXManager& m = EWDXTestKit::manager();
        m.addDevice(rx.host(), kPlanningPassword);
        // The QTRY_ macros leave with a plain return when they fail, which a function returning a
        // reference cannot do. The lambdas give them a void function to return from.
        [&] { QTRY_VERIFY(m.isConnected(rx.host()) && rx.openStreamCount() == 1); }();
        // All 17 paths must be subscribed before the first event goes out.
        [&] { QTRY_COMPARE(rx.subscribedPaths().size(), 17); }();
        // Sets the name that the expected "Stage Left CH 1" and "Stage Left CH 2" are built from,
        // and shows that events get through before a case relies on them.
        rx.sendEvent(QStringLiteral("/api/device/site"), R"({"deviceName":"Stage Left"})");
        [&] { QTRY_COMPARE(m.device(rx.host())->name, QStringLiteral("Stage Left")); }();
        return rx;
    }

    std::optional<EWDXTestKit> m_kit;
    // Stays empty in a case that only plans, so no fake has to listen there.
    std::optional<FakeEWDXReceiver> m_rx;
};

QTEST_MAIN(TestEWDXPlanning)
#include "tst_ewdxplanning.moc"
