/*
 * Checks writes of names, frequencies, gain and transmitter names against a fake receiver on
 * loopback that records the commands it gets. start() brings a Rig to the state the tests rely on:
 * connected, band known, channels up to date. A test then writes through the manager and compares
 * the recorded commands, the toast or the session plan. Channels taken from channel() can lag
 * behind state() until the flush interval has passed on the kit's clock. A receiver that exists
 * only in the plan takes its writes there, and nothing goes out on the line.
 */
#include "fakes/FakeShureDevice.h"
#include "foundation/families/OtherSystems.h"
#include "links/shure/axient/AxientManager.h"
#include "platform/UserDefaults.h"
#include "session/SessionManager.h"
#include "support/AxientTestKit.h"
#include "support/LoopbackQuiet.h"
#include "support/SessionTestKit.h"
#include "support/TestLanguage.h"

#include <QTest>

class TestAxientWrites : public QObject
{
    Q_OBJECT

    std::unique_ptr<AxientTestKit> m_kit;

    static inline const QString kHost = QStringLiteral("127.0.0.1");

    /// A receiver in band K55 whose commands are recorded.
    struct Rig
    {
        // A lambda called on the spot fills the table, because a member initializer has to be a
        // single expression.
        FakeShureDevice fake{[] {
            FakeShureDevice::Table table;
            table.channels = {1, 2, 3, 4};
            table.values.insert({FakeShureDevice::kDevice, QStringLiteral("RF_BAND")}, QStringLiteral("K55"));
            return table;
        }()};
        // Not owned, and null until start() sets it.
        AxientManager* m = nullptr;
    };

    void start(Rig& rig, SystemAccess access = SystemAccess::online)
    {
        rig.m = &AxientTestKit::start({kHost}, access);
        // The fake's port is known only at run time, so the engine is given it before the reload
        // and the wait for a connection.
        rig.m->engine().setPort(rig.fake.port());
        rig.m->reloadFromDefaults();
        // A QTRY macro that fails returns from the function it stands in; here that is the lambda,
        // and start() runs on.
        [&] { QTRY_VERIFY(rig.m->state(kHost)->connected); }();
        // The band is reported and awaited because the frequency rules depend on it: without one,
        // 700 MHz could not be refused as outside K55.
        rig.fake.sendRaw("< REP RF_BAND {K55} >");
        [&] { QTRY_VERIFY(rig.m->state(kHost)->band); }();
        m_kit->clock().advance(AxientManager::kFlushMs);
    }

private Q_SLOTS:
    void init() { m_kit = std::make_unique<AxientTestKit>(); }
    void cleanup() { m_kit.reset(); }

    void nameIsCleanedAndOnlyTheReplyChangesIt()
    {
        Rig rig;
        start(rig);
        // Keys Left 1 has eleven characters and is cut to the first eight, with a toast to say so.
        rig.m->setName(*rig.m->channel(kHost + "/3"), QStringLiteral("Keys Left 1"));
        QTRY_COMPARE(rig.fake.settings(), QStringList{"SET 3 CHAN_NAME {Keys Lef}"});
        QCOMPARE(SessionTestKit::toast(), QStringLiteral("Axient Digital name: up to 8 allowed characters"));
        // Half a second passes with no reply and the name is still empty: sending a command does
        // not change the channel.
        m_kit->clock().advance(500);
        QCOMPARE(rig.m->channel(kHost + "/3")->name, QString());
        rig.fake.sendRaw("< REP 3 CHAN_NAME {Keys Lef} >");
        QTRY_COMPARE(rig.m->state(kHost)->channels[2].name, QStringLiteral("Keys Lef"));

        // Nothing is left of {|} once its characters are dropped, so no command goes out. The
        // leading space of Vox is allowed and kept.
        rig.m->setName(*rig.m->channel(kHost + "/1"), QStringLiteral("{|}"));
        rig.m->setName(*rig.m->channel(kHost + "/1"), QStringLiteral(" Vox"));
        QTRY_COMPARE(rig.fake.settings().size(), 2);
        QCOMPARE(rig.fake.settings().last(), QStringLiteral("SET 1 CHAN_NAME { Vox}"));
    }

    void frequencyRules_data()
    {
        QTest::addColumn<qint64>("kHz");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("problem");
        // An empty problem marks an allowed frequency. 606005 is 5 kHz off the 25 kHz grid;
        // 1260025 is on the grid but past the upper limit, and gets the same wording; 700000 is on
        // the grid and refused by the band.
        QTest::newRow("in band") << qint64(606000) << "en"
                                 << "";
        QTest::newRow("off grid") << qint64(606005) << "en"
                                  << "Frequency not allowed: 606.005 MHz (25 kHz step)";
        QTest::newRow("off grid et") << qint64(606005) << "et"
                                     << "Sagedus pole lubatud: 606,005 MHz (samm 25 kHz)";
        QTest::newRow("beyond 1260 MHz") << qint64(1260025) << "en"
                                         << "Frequency not allowed: 1260.025 MHz (25 kHz step)";
        QTest::newRow("outside band")
            << qint64(700000) << "en"
            << QString::fromUtf8("700.000 MHz is outside band K55 (606.000–694.000 MHz)");
    }
    void frequencyRules()
    {
        QFETCH(qint64, kHz);
        QFETCH(QString, language);
        QFETCH(QString, problem);
        Rig rig;
        start(rig);
        setTestLanguage(language.toLatin1());
        const AXChannel channel = *rig.m->channel(kHost + "/1");
        // An allowed frequency gives nullopt, which value_or() turns into the empty text of the
        // rows.
        QCOMPARE(rig.m->frequencyProblem(channel, kHz).value_or(QString()), problem);
        rig.m->setFrequency(channel, kHz);
        if (problem.isEmpty()) {
            QTRY_COMPARE(rig.fake.settings(), QStringList{"SET 1 FREQUENCY 606000"});
        } else {
            QCOMPARE(rig.m->lastMessage(), std::optional(problem));
            QCOMPARE(SessionTestKit::toast(), problem);
            // A command that must not come cannot be awaited, so the traffic is left to settle
            // before the list is checked.
            QVERIFY(LoopbackQuiet::settle());
            QVERIFY(rig.fake.settings().isEmpty());
        }
    }

    void withoutBandEveryGridFrequency()
    {
        // No receiver backs this channel, so no band applies and the general limits decide. 92000
        // is on the 25 kHz grid and is refused for being too low.
        AXChannel channel = AXDevice::makeChannel(QStringLiteral("nowhere"), 1);
        AxientManager& m = AxientTestKit::start({}, SystemAccess::online);
        QVERIFY(!m.frequencyProblem(channel, 470000));
        QVERIFY(!m.frequencyProblem(channel, 1260000));
        QVERIFY(m.frequencyProblem(channel, 92000));
    }

    void gainAndShowLink()
    {
        Rig rig;
        start(rig);
        const AXChannel channel = *rig.m->channel(kHost + "/2");
        // The sent values fit an offset of 18, held within 0 to 60 and padded to three digits: -30
        // gives 000, 0 gives 018, and 50 would give 68 but becomes 060.
        rig.m->setGain(channel, -30);
        rig.m->setGain(channel, 0);
        rig.m->setGain(channel, 50);
        QTRY_COMPARE(rig.fake.settings(),
                     (QStringList{"SET 2 AUDIO_GAIN 000", "SET 2 AUDIO_GAIN 018", "SET 2 AUDIO_GAIN 060"}));
        // Unlike a refused frequency, this refusal is a toast that leaves lastMessage() as it was.
        const std::optional<QString> before = rig.m->lastMessage();
        rig.m->setTxName(channel, QStringLiteral("Lead"));
        QCOMPARE(SessionTestKit::toast(),
                 QStringLiteral("ShowLink: the transmitter is not actively linked (ADX, LINKED.ACTIVE)"));
        QCOMPARE(rig.m->lastMessage(), before);
        // Slot 4 is reported before slot 2, yet the name goes to slot 2, so the order of arrival
        // does not decide.
        rig.fake.sendRaw("< REP 2 SLOT_STATUS 4 LINKED.ACTIVE >< REP 2 SLOT_STATUS 2 LINKED.ACTIVE >");
        QTRY_COMPARE(rig.m->state(kHost)->channels[1].slots.size(), 2);
        m_kit->clock().advance(AxientManager::kFlushMs);
        // The channel is fetched again because the earlier copy was taken before the slots were
        // linked.
        rig.m->setTxName(*rig.m->channel(kHost + "/2"), QStringLiteral("Lead {Vox}"));
        QTRY_COMPARE(rig.fake.settings().last(), QStringLiteral("SET 2 SLOT_TX_DEVICE_ID 2 {Lead Vox}"));
    }

    void plannedReceiverWritesIntoThePlan()
    {
        AxientManager& m = AxientTestKit::start({}, SystemAccess::online);
        const QString id = SessionManager::shared().addOfflineDevice(
            OtherSystemKind::axient, QStringLiteral("Rack"), QStringLiteral("AD4D"), 2);
        QCOMPARE(m.devices().value(0).channels.size(), 2);
        const QString key = id + QStringLiteral("/2");
        m.setName(*m.channel(key), QStringLiteral("Keys"));
        m.setFrequency(*m.channel(key), 606000);
        const std::optional<SessionChannel> planned =
            SessionManager::shared().plannedChannel(OtherSystemKind::axient, id, key);
        QVERIFY(planned);
        QCOMPARE(planned->name, QStringLiteral("Keys"));
        QCOMPARE(planned->frequencyKHz, std::optional<qint64>(606000));
        QCOMPARE(m.channel(key)->name, QStringLiteral("Keys"));
        // Sent commands are logged with an arrow, so a log without one shows that the writes
        // stayed in the plan.
        QVERIFY(AxientTestKit::logWith(m, QStringLiteral("→")).isEmpty());
    }

    void viewOnlyIsGuardedAndNotNoted()
    {
        // A live receiver bound to a planned channel, in view only.
        Rig rig;
        start(rig, SystemAccess::viewOnly);
        // The plan is bound before the refused write, so a write that slipped into it would turn
        // Plan into Vox.
        SessionManager::shared().setPlanned(OtherSystemKind::axient, kHost, kHost, QStringLiteral("AD4Q"),
                                            kHost + "/1", 1, QStringLiteral("Plan"), std::nullopt,
                                            std::nullopt);
        rig.m->setName(*rig.m->channel(kHost + "/1"), QStringLiteral("Vox"));
        QCOMPARE(SessionTestKit::toast(), QStringLiteral("View only – switch to Online to make changes"));
        QCOMPARE(SessionManager::shared().plannedChannel(OtherSystemKind::axient, kHost, kHost + "/1")->name,
                 QStringLiteral("Plan"));
        OtherSystems::shared().setAccess(SystemAccess::online, OtherSystemKind::axient);
        QTRY_VERIFY(rig.m->state(kHost)->connected);
        // Once online, the same call is noted in the plan too.
        rig.m->setName(*rig.m->channel(kHost + "/1"), QStringLiteral("Vox"));
        QCOMPARE(SessionManager::shared().plannedChannel(OtherSystemKind::axient, kHost, kHost + "/1")->name,
                 QStringLiteral("Vox"));
    }
};

QTEST_GUILESS_MAIN(TestAxientWrites)
#include "tst_axientwrites.moc"
