/*
 * Checks what the manager sends when a setting is changed, and what it refuses. Most tests run
 * against a fake receiver on the loopback address that records the SET commands; start() links the
 * manager to it and waits until the link-up traffic and its messages are over. A test then makes a
 * change and compares the recorded commands and the toast. For a receiver that is only planned,
 * the same calls write into the session's plan, and a live receiver that is also in the plan gets
 * both.
 */
#include "fakes/FakeShureDevice.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/kit/ToastCenter.h"
#include "links/shure/ulxd/ULXDManager.h"
#include "platform/UserDefaults.h"
#include "session/SessionManager.h"
#include "support/LoopbackQuiet.h"
#include "support/SessionTestKit.h"
#include "support/TestLanguage.h"
#include "support/ULXDTestKit.h"

#include <QTest>

class TestULXDWrites : public QObject
{
    Q_OBJECT

    std::unique_ptr<ULXDTestKit> m_kit;

    static inline const QString kHost = QStringLiteral("127.0.0.1");

    /// A ULXD4Q whose commands are recorded; `band` reported when given.
    struct Rig
    {
        // The table is built in a lambda because the fake takes it complete at construction. It
        // needs the model and four channels so that the manager's records match a ULXD4Q.
        FakeShureDevice fake{[] {
            FakeShureDevice::Table table;
            table.channels = {1, 2, 3, 4};
            table.values.insert({FakeShureDevice::kDevice, QStringLiteral("MODEL")},
                                QStringLiteral("ULXD4Q"));
            return table;
        }()};
        // Null until start() sets it, so channel() must not be called before.
        ULXDManager* m = nullptr;

        // Returns a copy of the record as it is now. A later report does not show in it, so tests
        // call this again after each wait. The channel must exist, since the lookup is
        // dereferenced unchecked.
        [[nodiscard]] ULXChannel channel(int n) const
        {
            return *m->channel(kHost + u'/' + QString::number(n));
        }
    };

    void start(Rig& rig, SystemAccess access = SystemAccess::online, const QString& band = QString())
    {
        rig.m = &ULXDTestKit::start({kHost}, access);
        // The fake's port is known once the fake exists, so the engine is told here, and the
        // reload that follows brings the host up with that port. In the other order the reload
        // would still work with the old one.
        rig.m->engine().setPort(rig.fake.port());
        rig.m->reloadFromDefaults();
        // QTRY_VERIFY returns from the function it stands in when it fails. Inside a lambda that
        // ends the wait alone, and start() carries on with its remaining steps.
        [&] { QTRY_VERIFY(rig.m->state(kHost)->connected); }();
        // The 28 reads of the link-up answered, so that no late refusal lands on a test's message.
        [&] { QTRY_COMPARE(ULXDTestKit::logWith(*rig.m, QStringLiteral("127.0.0.1 ← ")).size(), 28); }();
        if (!band.isEmpty()) {
            // The band arrives as a report from the receiver, the same way a real one would tell
            // it. The wait matters because the frequency rules look at the band in the manager's
            // state.
            rig.fake.sendRaw(("< REP RF_BAND {" + band + "} >").toUtf8());
            [&] { QTRY_VERIFY(rig.m->state(kHost)->band); }();
        }
        // Moves the clock past the flush, so that the records handed out by channel() are up to
        // date before the test begins.
        m_kit->clock().advance(ULXDManager::kFlushMs);
        // The fake refuses the keys it does not know; no test here reads that.
        m_kit->clock().advance(ToastCenter::kVisibleMs);
    }

    /// Nothing more was sent once all under way landed.
    static void noneSent(const FakeShureDevice& fake)
    {
        // The quiet has to come first: a command still on its way would not be in the fake's list
        // yet, and the check for an empty list would pass too early.
        QVERIFY(LoopbackQuiet::settle());
        QVERIFY(fake.settings().isEmpty());
    }

private Q_SLOTS:
    void init() { m_kit = std::make_unique<ULXDTestKit>(); }
    void cleanup() { m_kit.reset(); }

    void names()
    {
        Rig rig;
        start(rig);
        // The text has ten characters. The first eight, VOX LEAD, are sent all the same, and the
        // toast tells the user that the name was cut.
        rig.m->setName(rig.channel(2), QStringLiteral("VOX LEAD 1"));
        QTRY_COMPARE(rig.fake.settings(), QStringList{"SET 2 CHAN_NAME {VOX LEAD}"});
        QCOMPARE(SessionTestKit::toast(), QStringLiteral("ULX-D name: up to 8 allowed characters"));
        m_kit->clock().advance(ToastCenter::kVisibleMs);
        // An empty name is neither sent nor complained about. The count of 2 further down proves
        // it: one command for VOX LEAD and one for the name after this.
        rig.m->setName(rig.channel(1), QString());
        QCOMPARE(SessionTestKit::toast(), QString());
        rig.m->setName(rig.channel(1), QStringLiteral(" Vox"));
        QTRY_COMPARE(rig.fake.settings().size(), 2);
        QCOMPARE(rig.fake.settings().last(), QStringLiteral("SET 1 CHAN_NAME { Vox}"));
        QCOMPARE(SessionTestKit::toast(), QStringLiteral("ULX-D name: up to 8 allowed characters"));
        // Only the receiver's answer changes the record.
        QCOMPARE(rig.channel(1).name, QString());
        // Characters that are not allowed go first and the cut to eight comes after: Stage {Left}
        // becomes Stage Left and then Stage Le. The other way round, just Stage L would be left.
        // The braces have to go because they enclose the value in the command.
        rig.m->setDeviceName(kHost, QStringLiteral("Stage {Left}"));
        QTRY_COMPARE(rig.fake.settings().last(), QStringLiteral("SET DEVICE_ID {Stage Le}"));
    }

    // Each row gives a frequency, the band reported, the band chosen by hand, the language and the
    // message expected; an empty message means that the frequency is sent.
    void frequencyRules_data()
    {
        QTest::addColumn<qint64>("kHz");
        QTest::addColumn<QString>("band");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("problem");
        // 534000 is the upper edge of G50, and the row below takes the lower one; both edges
        // belong to the band.
        QTest::newRow("in band") << qint64(534000) << "G50"
                                 << ""
                                 << "en"
                                 << "";
        QTest::newRow("lower edge") << qint64(470000) << "G50"
                                    << ""
                                    << "en"
                                    << "";
        // 470010 lies inside G50 but is no multiple of 25, so the step is what refuses it. The
        // next row shows that the decimal sign follows the language.
        QTest::newRow("off grid") << qint64(470010) << "G50"
                                  << ""
                                  << "en"
                                  << "Frequency not allowed: 470.010 MHz (25 kHz step)";
        QTest::newRow("off grid et") << qint64(470010) << "G50"
                                     << ""
                                     << "et"
                                     << "Sagedus pole lubatud: 470,010 MHz (samm 25 kHz)";
        // 173975 is on the 25 kHz grid but one step under 174000, the lowest value accepted. The
        // message is the one for a wrong step, and no band is needed to refuse it.
        QTest::newRow("below the write range") << qint64(173975) << ""
                                               << ""
                                               << "en"
                                               << "Frequency not allowed: 173.975 MHz (25 kHz step)";
        QTest::newRow("above the write range") << qint64(1805025) << ""
                                               << ""
                                               << "en"
                                               << "Frequency not allowed: 1805.025 MHz (25 kHz step)";
        QTest::newRow("no band, lowest") << qint64(174000) << ""
                                         << ""
                                         << "en"
                                         << "";
        // The top of the range has seven digits. The command pads to at least six, so 1805000 goes
        // out whole.
        QTest::newRow("no band, seven digits") << qint64(1805000) << ""
                                               << ""
                                               << "en"
                                               << "";
        QTest::newRow("outside G50") << qint64(535000) << "G50"
                                     << ""
                                     << "en"
                                     << QString::fromUtf8(
                                            "535.000 MHz is outside band G50 (470.000–534.000 MHz)");
        // 535000 would fit H50, which runs from 534000 to 598000, so the refusal shows that the
        // reported G50 was used.
        QTest::newRow("reported wins over chosen")
            << qint64(535000) << "G50"
            << "H50"
            << "en" << QString::fromUtf8("535.000 MHz is outside band G50 (470.000–534.000 MHz)");
        // With no band reported, the one chosen by hand sets the limits.
        QTest::newRow("chosen by hand")
            << qint64(470000) << ""
            << "H50"
            << "et" << QString::fromUtf8("470,000 MHz on väljaspool riba H50 (534,000–598,000 MHz)");
        // A code without known limits refuses nothing; the step and the overall range still hold.
        QTest::newRow("chosen code not in the table") << qint64(470000) << ""
                                                      << "Q99"
                                                      << "en"
                                                      << "";
        // A band can consist of several ranges. 610000 is above the first, which ends at 608000,
        // and below the second, which begins at 614000, and the message lists both.
        QTest::newRow("gap of G55") << qint64(610000) << "G55"
                                    << ""
                                    << "en"
                                    << QString::fromUtf8("610.000 MHz is outside band G55 (470.000–608.000, "
                                                         "614.000–636.000 MHz)");
    }
    void frequencyRules()
    {
        QFETCH(qint64, kHz);
        QFETCH(QString, band);
        QFETCH(QString, chosen);
        QFETCH(QString, language);
        QFETCH(QString, problem);
        Rig rig;
        start(rig, SystemAccess::online, band);
        if (!chosen.isEmpty())
            rig.m->setManualBand(chosen, kHost);
        // The language is set before the question is put, as the message is worded when it is
        // asked for.
        setTestLanguage(language.toLatin1());
        QCOMPARE(rig.m->frequencyProblem(rig.channel(1), kHz).value_or(QString()), problem);
        // The same frequency goes through the check and then through the write, so the two cannot
        // come to disagree: what the check refuses must give the same text here and send nothing.
        rig.m->setFrequency(rig.channel(1), kHz);
        if (problem.isEmpty()) {
            QTRY_COMPARE(rig.fake.settings(),
                         QStringList{"SET 1 FREQUENCY " + QString::asprintf("%06lld", kHz)});
        } else {
            QCOMPARE(rig.m->lastMessage(), std::optional(problem));
            QCOMPARE(SessionTestKit::toast(), problem);
            noneSent(rig.fake);
        }
    }

    void manualBandIsStored()
    {
        ULXDManager& m = ULXDTestKit::start({}, SystemAccess::offline);
        m.setManualBand(QStringLiteral("G50"), QStringLiteral("a"));
        m.setManualBand(QStringLiteral("J50"), QStringLiteral("b"));
        // No band clears the entry for that host: its key leaves the stored map instead of staying
        // with an empty value, and b is not touched.
        m.setManualBand(std::nullopt, QStringLiteral("a"));
        QCOMPARE(UserDefaults::standard().textMap(ULXDManager::kBandsKey),
                 (QMap<QString, QString>{{"b", "J50"}}));
        QCOMPARE(m.band(QStringLiteral("b"))->code, QStringLiteral("J50"));
        QVERIFY(!m.band(QStringLiteral("a")));
    }

    void groupChannelGainAndEncryption()
    {
        Rig rig;
        start(rig);
        // Each call has one number out of range, first group 0 and then channel 100. The clock is
        // moved on in between, so the second toast cannot be the first one still showing.
        rig.m->setGroupChannel(rig.channel(2), 0, 5);
        QCOMPARE(SessionTestKit::toast(), QStringLiteral("Group and channel must be 1…99"));
        m_kit->clock().advance(ToastCenter::kVisibleMs);
        rig.m->setGroupChannel(rig.channel(2), 5, 100);
        QCOMPARE(SessionTestKit::toast(), QStringLiteral("Group and channel must be 1…99"));
        noneSent(rig.fake);
        // 1 and 99 are the outermost values allowed, and each number is sent with two digits.
        rig.m->setGroupChannel(rig.channel(2), 1, 99);
        // The receiver counts gain from 0 with an offset of 18, so 0 is sent as 018. Values beyond
        // the ends are held there: -30 would give -12 and is sent as 000, 50 would give 68 and is
        // sent as 060.
        rig.m->setGain(rig.channel(3), 0);
        rig.m->setGain(rig.channel(3), -30);
        rig.m->setGain(rig.channel(3), 50);
        // The mode has to be written in capitals. This one is left out of the commands compared
        // below, while MANUAL further down is sent.
        rig.m->setEncryption(kHost, QStringLiteral("manual"));
        QTRY_COMPARE(rig.fake.settings(), (QStringList{"SET 2 GROUP_CHAN 01,99", "SET 3 AUDIO_GAIN 018",
                                                       "SET 3 AUDIO_GAIN 000", "SET 3 AUDIO_GAIN 060"}));
        m_kit->clock().advance(ToastCenter::kVisibleMs);
        rig.m->setEncryption(kHost, QStringLiteral("MANUAL"));
        QTRY_COMPARE(rig.fake.settings().last(), QStringLiteral("SET ENCRYPTION MANUAL"));
        QCOMPARE(SessionTestKit::toast(),
                 QStringLiteral("IR sync the transmitters so the change reaches them"));
    }

    void keyOnlyWhileManual()
    {
        Rig rig;
        start(rig);
        rig.fake.sendRaw("< REP ENCRYPTION AUTO >");
        // regenerateKey goes by the mode the receiver has reported, so the report must have
        // arrived before the call.
        QTRY_COMPARE(rig.m->state(kHost)->encryption, std::optional<QString>(QStringLiteral("AUTO")));
        rig.m->regenerateKey(kHost);
        QCOMPARE(SessionTestKit::toast(), QStringLiteral("To regenerate the key choose encryption MANUAL"));
        // A host that is not in the list is passed over, and nothing is sent.
        rig.m->regenerateKey(QStringLiteral("10.9.9.9"));
        noneSent(rig.fake);
        rig.fake.sendRaw("< REP ENCRYPTION MANUAL >");
        QTRY_COMPARE(rig.m->state(kHost)->encryption, std::optional<QString>(QStringLiteral("MANUAL")));
        rig.m->regenerateKey(kHost);
        QTRY_COMPARE(rig.fake.settings(), QStringList{"SET ENCRYPTION_REGENERATE_KEY REQUESTED"});
    }

    void plannedReceiverWritesIntoThePlan()
    {
        // Access is view only, which stops writes to a live receiver but not these: a planned
        // receiver has no link, so its changes go into the plan.
        ULXDManager& m = ULXDTestKit::start({}, SystemAccess::viewOnly);
        const QString id = SessionManager::shared().addOfflineDevice(
            OtherSystemKind::ulxd, QStringLiteral("Rack"), QStringLiteral("ULXD4D"), 2);
        const QString key = id + QStringLiteral("/2");
        // The first write brings channel 2 into the plan and the second adds the name to that same
        // entry, leaving its frequency in place.
        m.setFrequency(*m.channel(key), 534000);
        m.setName(*m.channel(key), QStringLiteral(" Keys"));
        const std::optional<SessionChannel> planned =
            SessionManager::shared().plannedChannel(OtherSystemKind::ulxd, id, key);
        QVERIFY(planned);
        QCOMPARE(planned->name, QStringLiteral(" Keys"));
        QCOMPARE(planned->frequencyKHz, std::optional<qint64>(534000));
        QCOMPARE(m.channel(key)->name, QStringLiteral(" Keys"));
        QCOMPARE(m.channel(key)->frequencyKHz, std::optional(534000));
        // A channel not yet in the plan joins it, the plan kept in channel order.
        m.planning().writeChannelName(QStringLiteral("ulxd/") + id + QStringLiteral("/1"),
                                      QStringLiteral("Vox"));
        const QList<SessionChannel> channels =
            SessionManager::shared().plannedDevice(OtherSystemKind::ulxd, id)->channels;
        QCOMPARE(channels.size(), 2);
        // Channel 1 joined after channel 2 but stands ahead of it.
        QCOMPARE(channels[0].index, 1);
        QCOMPARE(channels[0].name, QStringLiteral("Vox"));
        // Log lines with this arrow are what was sent, and a planned receiver must have none.
        QVERIFY(ULXDTestKit::logWith(m, QStringLiteral("→")).isEmpty());
    }

    void liveReceiverWithAPlannedIdIsSentToThenNoted()
    {
        Rig rig;
        start(rig, SystemAccess::viewOnly);
        // Puts a plan entry under the id of a receiver that is really connected, the one case
        // where a write concerns both the receiver and the plan.
        SessionManager::shared().setPlanned(OtherSystemKind::ulxd, kHost, kHost, QStringLiteral("ULXD4Q"),
                                            kHost + "/1", 1, QStringLiteral("Plan"), 500000, std::nullopt);
        rig.m->setName(rig.channel(1), QStringLiteral("Vox"));
        QCOMPARE(SessionTestKit::toast(), QStringLiteral("View only – switch to Online to make changes"));
        // A refused write must not reach the plan either, or the plan would show a name that the
        // receiver was never sent.
        QCOMPARE(SessionManager::shared().plannedChannel(OtherSystemKind::ulxd, kHost, kHost + "/1")->name,
                 QStringLiteral("Plan"));
        noneSent(rig.fake);
        OtherSystems::shared().setAccess(SystemAccess::online, OtherSystemKind::ulxd);
        // The link is awaited again after the change of access, before anything is written to it.
        QTRY_VERIFY(rig.m->state(kHost)->connected);
        rig.m->setName(rig.channel(1), QStringLiteral("Vox"));
        // A write that comes in through planning() also goes to the receiver when it is live, and
        // is noted in the plan as well. The channel key is accepted bare here, and with the ulxd/
        // prefix in the test above.
        rig.m->planning().writeChannelFrequency(kHost + "/1", 470000);
        QTRY_COMPARE(rig.fake.settings(), (QStringList{"SET 1 CHAN_NAME {Vox}", "SET 1 FREQUENCY 470000"}));
        const std::optional<SessionChannel> noted =
            SessionManager::shared().plannedChannel(OtherSystemKind::ulxd, kHost, kHost + "/1");
        QCOMPARE(noted->name, QStringLiteral("Vox"));
        QCOMPARE(noted->frequencyKHz, std::optional<qint64>(470000));
    }
};

QTEST_GUILESS_MAIN(TestULXDWrites)
#include "tst_ulxdwrites.moc"
