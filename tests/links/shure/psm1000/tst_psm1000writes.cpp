/*
 * Checks each kind of write to a PSM 1000 transmitter from the call to its effect: the value is
 * clamped, cleaned or refused, a SET goes out followed by GETs, and what the transmitter reports
 * decides the message, toast and log entry. Tests that need the wire connect to a fake
 * transmitter, wait for its answers in the event loop and then move a manual clock to the flush or
 * read-back time. The band, tuning, power and zone rules are tested on the manager alone, with no
 * connection. Several tests also look at the stored settings, because remembered refusals and
 * hand-chosen bands must outlive the manager.
 */
#include "fakes/FakeShureDevice.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/kit/ToastCenter.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "records/session/PlanWrites.h"
#include "support/OptionalMetaTypes.h"
#include "support/PSM1000TestKit.h"
#include "support/TestLanguage.h"

#include <QTest>

namespace {

const QString& kPSMWritesHost = PSM1000TestKit::kHost;

/// A channel of a transmitter that need not exist, for the pure checks.
PSMChannel psmWritesChannel(const QString& host, std::optional<int> kHz, std::optional<int> mW = std::nullopt)
{
    // The temporary device ends with this statement, so its first channel is copied out by value.
    PSMChannel c = PSMDevice(host).channels.first();
    c.frequencyKHz = kHz;
    c.rfPowerMW = mW;
    return c;
}

} // namespace

/// The set-then-get writes against a simulated P10T, their value checks and
/// the two read-backs, and the band, tuning and power rules behind them.
class TestPSM1000Writes : public QObject
{
    Q_OBJECT

private:
    // Renewed for each test function and each data row, so the clock and the manager's
    // surroundings do not carry over.
    std::unique_ptr<PSM1000TestKit> m_kit;

    ManualClock& clock() { return m_kit->clock(); }

    // Returns once the first readout has settled and band G10E is set. That band decides many
    // results below, such as 50 mW being allowed and 100 mW refused.
    PSM1000Manager& connected(FakeShureDevice& tx)
    {
        PSM1000Manager& m = PSM1000TestKit::start({kPSMWritesHost}, tx.port());
        // The lambda is needed because a failing QTRY_VERIFY executes a plain return, which does
        // not fit a function that returns a reference.
        [&] { QTRY_VERIFY(PSM1000TestKit::settled(m, kPSMWritesHost)); }();
        // The simulated transmitter's band, 470–542 MHz at 10 or 50 mW.
        m.bandRules().setManualBand(QStringLiteral("G10E"), kPSMWritesHost);
        // Lets the flush interval pass so that the values just read are in the channel records
        // that ch1() looks up.
        clock().advance(PSM1000Manager::kFlushMs);
        return m;
    }

    // Returns a copy as of this moment, so a test that needs newer values has to call it again.
    // The channel must exist, since the lookup is dereferenced unchecked.
    static PSMChannel ch1(const PSM1000Manager& m)
    {
        return *m.channel(kPSMWritesHost + QStringLiteral("/1"));
    }

private Q_SLOTS:
    void init() { m_kit = std::make_unique<PSM1000TestKit>(); }

    void cleanup() { m_kit.reset(); }

    void commandsSent_data()
    {
        // The write column picks the call, and value is read to suit it: a level, a mode, a
        // channel number, or for names a key into the table of texts in the test. An empty
        // expected list means that the write is refused.
        QTest::addColumn<QString>("write");
        QTest::addColumn<int>("value");
        QTest::addColumn<QStringList>("expected");
        const QStringList none;
        // Input levels are clamped, not refused: -80 becomes -67 and 5 becomes 0.
        QTest::newRow("input level below -67")
            << "input" << -80 << QStringList{"SET 1 AUDIO_IN_LVL -67", "GET 1 AUDIO_IN_LVL"};
        QTest::newRow("input level above 0")
            << "input" << 5 << QStringList{"SET 1 AUDIO_IN_LVL 0", "GET 1 AUDIO_IN_LVL"};
        // Modes outside the accepted values are dropped without a command, unlike the input level,
        // which is moved to the nearest limit.
        QTest::newRow("tx mode 4") << "mode" << 4 << none;
        QTest::newRow("tx mode 0") << "mode" << 0 << none;
        QTest::newRow("tx mode 2") << "mode" << 2
                                   << QStringList{"SET 1 AUDIO_TX_MODE 2", "GET 1 AUDIO_TX_MODE"};
        QTest::newRow("line level 2") << "line" << 2 << none;
        QTest::newRow("line level 0")
            << "line" << 0 << QStringList{"SET 1 AUDIO_IN_LINE_LVL 0", "GET 1 AUDIO_IN_LINE_LVL"};
        QTest::newRow("rf mute on") << "mute" << 1 << QStringList{"SET 1 RF_MUTE 1", "GET 1 RF_MUTE"};
        // This row sends group 0 with channel 5 and the next one group 1 with channel 100, so each
        // has just one invalid half.
        QTest::newRow("group 0") << "gc" << 0 << none;
        QTest::newRow("channel 100") << "gc" << 100 << none;
        // Both numbers are padded to two digits, giving 01,99. The frequency is read back as well,
        // because the group and channel determine it.
        QTest::newRow("group 1 channel 99")
            << "gc" << 99 << QStringList{"SET 1 GROUP_CHAN 01,99", "GET 1 FREQUENCY", "GET 1 GROUP_CHAN"};
        // 518125 is 470000 plus 1925 steps of 25, so it is on the raster, and it lies inside G10E.
        QTest::newRow("frequency") << "freq" << 518125
                                   << QStringList{"SET 1 FREQUENCY 518125", "GET 1 FREQUENCY",
                                                  "GET 1 GROUP_CHAN"};
        // 518110 lies inside the band but 10 kHz past a raster step, while 600000 in the next row
        // is on the raster but beyond the band's 542000.
        QTest::newRow("frequency off the grid") << "freq" << 518110 << none;
        QTest::newRow("frequency outside G10E") << "freq" << 600000 << none;
        QTest::newRow("power the band allows")
            << "power" << 50 << QStringList{"SET 1 RF_TX_LVL 50", "GET 1 RF_TX_LVL"};
        // 100 mW is among the general power levels, so it is the band that rules it out.
        QTest::newRow("power outside G10E") << "power" << 100 << none;
        // "Monitor12" has nine characters and is cut to the first eight.
        QTest::newRow("name of nine")
            << "name" << 9 << QStringList{"SET 1 CHAN_NAME Monitor1", "GET 1 CHAN_NAME"};
        // The outer blanks and the brackets go, and seven characters remain. Brackets frame values
        // and whole messages in the protocol, so they cannot be part of a name.
        QTest::newRow("name cleaned")
            << "name" << 7 << QStringList{"SET 1 CHAN_NAME LeadVox", "GET 1 CHAN_NAME"};
        // Nothing is left after cleaning, yet the write still goes out with an empty name instead
        // of being refused.
        QTest::newRow("name of brackets only")
            << "name" << 0 << QStringList{"SET 1 CHAN_NAME", "GET 1 CHAN_NAME"};
        // A pasted line break would end the command early.
        QTest::newRow("name with control characters")
            << "name" << 3 << QStringList{"SET 1 CHAN_NAME MonA", "GET 1 CHAN_NAME"};
        // Device names are cleaned and shortened like channel names, but their commands carry no
        // channel number.
        QTest::newRow("device name with a line break")
            << "device" << 3 << QStringList{"SET DEVICE_NAME MonA", "GET DEVICE_NAME"};
        QTest::newRow("device name") << "device" << 9
                                     << QStringList{"SET DEVICE_NAME Monitor1", "GET DEVICE_NAME"};
    }
    void commandsSent()
    {
        QFETCH(QString, write);
        QFETCH(int, value);
        QFETCH(QStringList, expected);
        FakeShureDevice tx;
        PSM1000Manager& m = connected(tx);
        // Marks where the test's own commands begin, after those sent while connecting.
        const qsizetype before = tx.commands().size();
        const PSMChannel c = ch1(m);
        // In the last text the escape takes exactly four digits, 2028, a line separator. The A
        // after it is an ordinary letter, so "MonA" is what survives.
        const QHash<int, QString> names{
            {9, "Monitor12"}, {7, "  {Lead}<Vox>  "}, {0, "{<>}"}, {3, QStringLiteral(" Mon\r\n\u2028A\t")}};
        // For "gc" the value 0 becomes group 0 with channel 5; any other value is the channel
        // number within group 1.
        if (write == QLatin1String("input"))
            m.channelWrites().setInputLevel(c, value);
        else if (write == QLatin1String("mode"))
            m.channelWrites().setTxMode(c, value);
        else if (write == QLatin1String("line"))
            m.channelWrites().setLineLevel(c, value);
        else if (write == QLatin1String("mute"))
            m.channelWrites().setRFMute(c, value != 0);
        else if (write == QLatin1String("gc"))
            m.channelWrites().setGroupChannel(c, value == 0 ? 0 : 1, value == 0 ? 5 : value);
        else if (write == QLatin1String("freq"))
            m.channelWrites().setFrequency(c, value);
        else if (write == QLatin1String("power"))
            m.channelWrites().setRFPower(c, value);
        else if (write == QLatin1String("name"))
            m.channelWrites().setName(c, names.value(value));
        else if (write == QLatin1String("device"))
            m.channelWrites().setDeviceName(kPSMWritesHost, names.value(value));
        // A refused write is left out here, because an empty list would match at once and prove
        // nothing.
        if (!expected.isEmpty())
            QTRY_COMPARE(PSM1000TestKit::sent(tx, before), expected);
        // A refused write never reaches the wire (one more poll round-trip proves it).
        m.refresh();
        // This GET belongs to the refresh requested after the write, so a command from the write
        // would already be in the list ahead of it.
        QTRY_VERIFY(PSM1000TestKit::sent(tx, before).contains(QStringLiteral("GET 2 METER_RATE")));
        const QStringList all = PSM1000TestKit::sent(tx, before);
        // The lookahead skips lines such as "SET 1 METER_RATE", which are not the write under
        // test. Its dot stands for the single channel digit.
        QStringList sets = all.filter(QRegularExpression(QStringLiteral("^SET (?!. METER_RATE)")));
        // The refresh has added GETs by now, so only the SETs are compared. For a refused write
        // both sides are empty.
        QCOMPARE(sets, expected.filter(QRegularExpression(QStringLiteral("^SET"))));
    }

    void refusalsAndToasts_data()
    {
        // The message column is the manager's last message and the toast column is what the user
        // is shown. An empty optional means that none is expected.
        QTest::addColumn<QString>("write");
        QTest::addColumn<std::optional<QString>>("message");
        QTest::addColumn<std::optional<QString>>("toast");
        // Shortening is only a notice, since the name is still written: it raises a toast but
        // leaves the last message unset. The refusals in the other rows appear in both places.
        QTest::newRow("name shortened") << "name" << std::optional<QString>()
                                        << std::optional<QString>("PSM 1000 name shortened to 8 characters");
        QTest::newRow("group and channel") << "gc" << std::optional<QString>("Group and channel must be 1…99")
                                           << std::optional<QString>("Group and channel must be 1…99");
        QTest::newRow("power") << "power"
                               << std::optional<QString>("IEM 1: 100 mW is not allowed for the band")
                               << std::optional<QString>("IEM 1: 100 mW is not allowed for the band");
        QTest::newRow("off the grid")
            << "freq"
            << std::optional<QString>("Frequency not allowed: 518.110 MHz (470–960 MHz, 25 kHz step)")
            << std::optional<QString>("Frequency not allowed: 518.110 MHz (470–960 MHz, 25 kHz step)");
    }
    void refusalsAndToasts()
    {
        QFETCH(QString, write);
        QFETCH(std::optional<QString>, message);
        QFETCH(std::optional<QString>, toast);
        FakeShureDevice tx;
        PSM1000Manager& m = connected(tx);
        const PSMChannel c = ch1(m);
        if (write == QLatin1String("name"))
            m.channelWrites().setName(c, QStringLiteral("Monitor12"));
        else if (write == QLatin1String("gc"))
            m.channelWrites().setGroupChannel(c, 3, 100);
        else if (write == QLatin1String("power"))
            m.channelWrites().setRFPower(c, 100);
        else if (write == QLatin1String("freq"))
            m.channelWrites().setFrequency(c, 518110);
        // Both are read straight after the call with no wait, so the notice has to be set before
        // the write call returns.
        QCOMPARE(m.lastMessage(), message);
        QCOMPARE(ToastCenter::shared().message(), toast);
    }

    // Two name writes in a row reach the transmitter in the order issued,
    // and the record ends with the newer one; a name written while the link
    // waits to reconnect is refused by name and never sent.
    void nameWrites()
    {
        FakeShureDevice tx;
        PSM1000Manager& m = connected(tx);
        const qsizetype before = tx.commands().size();
        m.channelWrites().setName(ch1(m), QStringLiteral("Vox"));
        m.channelWrites().setName(ch1(m), QStringLiteral("Keys"));
        // Each name write makes one SET and one GET, so four commands mean that both writes are
        // out.
        QTRY_COMPARE(PSM1000TestKit::sent(tx, before).filter(QStringLiteral("CHAN_NAME")).size(), 4);
        QCOMPARE(PSM1000TestKit::sent(tx, before).filter(QStringLiteral("CHAN_NAME")),
                 (QStringList{"SET 1 CHAN_NAME Vox", "GET 1 CHAN_NAME", "SET 1 CHAN_NAME Keys",
                              "GET 1 CHAN_NAME"}));
        QCOMPARE(tx.value(1, QStringLiteral("CHAN_NAME")), QStringLiteral("Keys"));
        // Two reports of "Keys" are due, one for the SET and one for the GET. Once both are
        // logged, no older "Vox" report can still arrive and overwrite the name.
        QTRY_COMPARE(m.diagnostics()
                         .logText()
                         .split(u'\n')
                         .filter(QStringLiteral("← < REP 1 CHAN_NAME {Keys} >"))
                         .size(),
                     2);
        // The link state has the new name at once; the channel record read by ch1() is checked
        // only after the flush interval has passed.
        QCOMPARE(m.state(kPSMWritesHost)->channels[0].name, QStringLiteral("Keys"));
        clock().advance(PSM1000Manager::kFlushMs);
        QCOMPARE(ch1(m).name, QStringLiteral("Keys"));

        // The fake drops the link, so the manager has to notice the loss by itself, and the test
        // waits for that before writing.
        tx.closeConnections();
        QTRY_VERIFY(!m.state(kPSMWritesHost)->connected);
        const qsizetype away = tx.commands().size();
        // The channel can still be looked up while the link is down, so the write gets as far as
        // the connection check.
        m.channelWrites().setName(ch1(m), QStringLiteral("Bass"));
        QCOMPARE(m.lastMessage(), QStringLiteral("Transmitter 127.0.0.1 is not connected"));
        // The next attempt goes at the first engine tick after the first wait.
        clock().advance(PSM1000Manager::kBackoffMs.first() + PSM1000Manager::kTickMs);
        QTRY_VERIFY(PSM1000TestKit::sent(tx, away).contains(QStringLiteral("GET 2 METER_RATE")));
        QVERIFY(m.state(kPSMWritesHost)->connected);
        // No SET follows the reconnect, which shows that the refused "Bass" was not kept for later
        // delivery.
        QVERIFY(PSM1000TestKit::sent(tx, away).filter(QStringLiteral("SET")).isEmpty());
        QCOMPARE(m.state(kPSMWritesHost)->channels[0].name, QStringLiteral("Keys"));
    }

    void groupChannelNotAccepted()
    {
        FakeShureDevice tx;
        PSM1000Manager& m = connected(tx);
        // The transmitter answers a manual frequency and keeps it.
        tx.setValue(1, QStringLiteral("GROUP_CHAN"), QStringLiteral("--,--"));
        tx.setKeyMode(QStringLiteral("GROUP_CHAN"), FakeShureDevice::KeyMode::readOnly);
        m.channelWrites().setGroupChannel(ch1(m), 3, 7);
        // "--,--" is held as no value. Waiting for it makes sure the transmitter's answer is in
        // before the read-back time is reached.
        QTRY_VERIFY(!m.state(kPSMWritesHost)->channels[0].groupChan.has_value());
        // One millisecond before the read-back nothing may be reported yet; the next single
        // millisecond brings the verdict.
        clock().advance(PSMChannelWrites::kReadBackMs - 1);
        QCOMPARE(m.lastMessage(), std::nullopt);
        clock().advance(1);
        const QString expected =
            QStringLiteral("IEM 1: the transmitter did not accept G03 · Ch07 (now --,--, "
                           "518.000 MHz) – the group/channel may not exist in the band table");
        QCOMPARE(m.lastMessage(), expected);
        QCOMPARE(ToastCenter::shared().message(), expected);
        // The log gets the same text, marked with the host, exactly once.
        QCOMPARE(
            m.diagnostics().logText().split(u'\n').filter(QStringLiteral("127.0.0.1  ! ") + expected).size(),
            1);
    }

    void groupChannelAcceptedToasts()
    {
        FakeShureDevice tx;
        PSM1000Manager& m = connected(tx);
        // The same request as in the refused case, but here the fake stores the value, so the
        // read-back finds 03,07.
        m.channelWrites().setGroupChannel(ch1(m), 3, 7);
        QTRY_COMPARE(m.state(kPSMWritesHost)->channels[0].groupChan, QStringLiteral("03,07"));
        clock().advance(PSMChannelWrites::kReadBackMs);
        // Success is announced only at the read-back, with the frequency then known. The fake
        // leaves its frequency at 518.000 MHz, so that is what the toast shows. An accepted write
        // sets no last message.
        QCOMPARE(ToastCenter::shared().message(), QStringLiteral("IEM 1: G03 · Ch07 → 518.000 MHz"));
        QCOMPARE(m.lastMessage(), std::nullopt);
    }

    void rfPowerRefusedIsRemembered()
    {
        FakeShureDevice tx;
        // The fake answers power commands with its own level, 10 mW, which the read-back then
        // compares with the 50 mW requested.
        tx.setKeyMode(QStringLiteral("RF_TX_LVL"), FakeShureDevice::KeyMode::readOnly);
        PSM1000Manager& m = connected(tx);
        m.channelWrites().setRFPower(ch1(m), 50);
        QTRY_VERIFY(PSM1000TestKit::sent(tx).contains(QStringLiteral("GET 1 RF_TX_LVL")));
        clock().advance(PSMChannelWrites::kReadBackMs);
        // The refusal is stored for the host as a whole, not for the single channel.
        QCOMPARE(UserDefaults::standard().array(PSM1000Manager::kRFPowerFixedKey),
                 QVariantList{kPSMWritesHost});
        QCOMPARE(m.lastMessage(), PSMBandRules::rfPowerFixedText(QStringLiteral("IEM 1")));
        QCOMPARE(
            m.diagnostics()
                .logText()
                .split(u'\n')
                .filter(QStringLiteral("! RF_TX_LVL 50 was not applied – the transmitter stayed at 10 mW"))
                .size(),
            1);

        // From now on (also after a restart) power writes stop before the wire.
        SharedInstance<PSM1000Manager>::reset();
        // The variable m refers to the instance given up by the reset, so only this new reference
        // may be used from here on.
        PSM1000Manager& again = connected(tx);
        const qsizetype before = tx.commands().size();
        // 50 mW is allowed in G10E, so the stored refusal alone can stop this write.
        again.channelWrites().setRFPower(ch1(again), 50);
        QCOMPARE(again.lastMessage(), PSMBandRules::rfPowerFixedText(QStringLiteral("IEM 1")));
        QVERIFY(!PSM1000TestKit::sent(tx, before).contains(QStringLiteral("SET 1 RF_TX_LVL 50")));

        // Removing the transmitter forgets the refusal.
        again.removeHost(kPSMWritesHost);
        // The setting stays in place as an empty list.
        QCOMPARE(UserDefaults::standard().array(PSM1000Manager::kRFPowerFixedKey), QVariantList{});
        QVERIFY(again.bandRules().rfPowerFixedHosts().isEmpty());
    }

    void plannedOnlyWritesGoToThePlan()
    {
        // Keeps just the parts of a planned write that the test checks. An empty optional means
        // the write left that value alone.
        struct Call
        {
            QString channelKey;
            std::optional<QString> name;
            std::optional<qint64> kHz;
        };
        QList<Call> planned;
        int noted = 0;
        // The first callback records the writes meant for the plan; the second merely counts its
        // calls, and the test expects none.
        PlanWrites::setWriter(
            {[&](OtherSystemKind, const QString&, const QString&, const QString&, const QString& key, qint64,
                 const std::optional<QString>& name, const std::optional<qint64>& kHz) {
                 planned.append({key, name, kHz});
             },
             [&](OtherSystemKind, const QString&, const QString&, const std::optional<QString>&,
                 const std::optional<qint64>&) { ++noted; }});
        // The system is enabled and online, so a refusal below can come only from the transmitter
        // not being connected.
        OtherSystems::shared().setEnabled(true, OtherSystemKind::psm1000);
        OtherSystems::shared().setAccess(SystemAccess::online, OtherSystemKind::psm1000);
        PSM1000Manager& m = PSM1000Manager::shared();
        const QString id = QStringLiteral("offline-1a2b3c4d");
        m.plan().addOfflineDevice(SessionDevice{id, id, QStringLiteral("Stage"), QStringLiteral("P10T"), {}});
        m.plan().publishPlanned({SessionDevice{id, id, QStringLiteral("Stage"), QStringLiteral("P10T"), {}}});
        // Looked up after the device has been added and published, since the lookup is
        // dereferenced unchecked.
        const PSMChannel c = *m.channel(id + QStringLiteral("/2"));
        m.channelWrites().setName(c, QStringLiteral("Drums"));
        m.channelWrites().setFrequency(c, 520000);
        m.channelWrites().setRFMute(c, true);
        // The name and the frequency each arrive as a write of their own with the other value
        // empty. The mute is missing because it has no place in the plan.
        QCOMPARE(planned.size(), 2);
        QCOMPARE(planned[0].channelKey, id + QStringLiteral("/2"));
        QCOMPARE(planned[0].name, QStringLiteral("Drums"));
        QCOMPARE(planned[0].kHz, std::nullopt);
        QCOMPARE(planned[1].name, std::nullopt);
        QCOMPARE(planned[1].kHz, 520000);
        QCOMPARE(noted, 0);
        // The other writes are refused as not connected.
        QCOMPARE(m.lastMessage(), QStringLiteral("Transmitter offline-1a2b3c4d is not connected"));
    }

    void frequencyProblems_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<std::optional<QString>>("band");
        QTest::addColumn<int>("kHz");
        QTest::addColumn<std::optional<QString>>("problem");
        // Used in both columns: no band set by hand, and no problem found.
        const std::optional<QString> none;
        // The lower limit itself is allowed. The window around 500 MHz would start at 464 MHz, but
        // it is clipped to 470.
        QTest::newRow("470 MHz") << "en" << none << 470000 << none;
        // On the grid, so only the tuning window speaks.
        QTest::newRow("960 MHz") << "en" << none << 960000
                                 << std::optional<QString>(
                                        "960.000 MHz is outside the allowed range – choose the "
                                        "transmitter band in the inspector");
        // One step below the range gives the general refusal, although the tuning window would
        // exclude it too, so the range check comes first.
        QTest::newRow("below 470") << "en" << none << 469975
                                   << std::optional<QString>(
                                          "Frequency not allowed: 469.975 MHz (470–960 MHz, 25 kHz step)");
        QTest::newRow("above 960") << "en" << none << 960025
                                   << std::optional<QString>(
                                          "Frequency not allowed: 960.025 MHz (470–960 MHz, 25 kHz step)");
        // The language changes the number format as well as the words: 518,110 with a decimal
        // comma.
        QTest::newRow("off the raster, Estonian")
            << "et" << none << 518110
            << std::optional<QString>("Sagedus pole lubatud: 518,110 MHz (470–960 MHz, samm 25 kHz)");
        // 542000 is beyond the 536000 that the window around 500 MHz would allow, so a known band
        // replaces the window. The edge itself counts as inside, and one step more is refused.
        QTest::newRow("band edge inside") << "en" << std::optional<QString>("G10E") << 542000 << none;
        QTest::newRow("outside the band")
            << "en" << std::optional<QString>("G10E") << 542025
            << std::optional<QString>("542.025 MHz is outside band G10E (470–542 MHz)");
        // 540000 would be fine in G10E; without a band it exceeds 536000, so the message asks for
        // the band to be chosen.
        QTest::newRow("outside the window without a band")
            << "en" << none << 540000
            << std::optional<QString>(
                   "540.000 MHz is outside the allowed range – choose the transmitter band in the inspector");
    }
    void frequencyProblems()
    {
        QFETCH(QString, language);
        QFETCH(std::optional<QString>, band);
        QFETCH(int, kHz);
        QFETCH(std::optional<QString>, problem);
        // The language is set before the problem text is built. The temporary Latin-1 bytes last
        // only until this call returns.
        setTestLanguage(language.toLatin1().constData());
        PSM1000Manager& m = PSM1000Manager::shared();
        const QString host = QStringLiteral("10.0.0.5");
        m.bandRules().setManualBand(band, host);
        // Without a band the channel at 500 MHz may tune 470–536 MHz.
        QCOMPARE(m.bandRules().frequencyProblem(psmWritesChannel(host, 500000), kHz), problem);
    }

    void bandsWindowsAndPowers()
    {
        PSM1000Manager& m = PSM1000Manager::shared();
        const QString host = QStringLiteral("10.0.0.5");
        using R = PSMBandRules::TuningRange;
        // 500000 less 36000 is 464000, clipped to 470000; plus 36000 it is 536000. The false says
        // that no band stands behind the range.
        QCOMPARE(m.bandRules().tuningRange(psmWritesChannel(host, 500000)), (R{470000, 536000, false}));
        // Here the upper end is clipped: 950000 plus 36000 would be 986000, beyond 960000.
        QCOMPARE(m.bandRules().tuningRange(psmWritesChannel(host, 950000)), (R{914000, 960000, false}));
        QCOMPARE(m.bandRules().tuningRange(psmWritesChannel(host, std::nullopt)), (R{470000, 960000, false}));
        // A reported frequency far beyond the raster must not overflow the window.
        QCOMPARE(m.bandRules().tuningRange(psmWritesChannel(host, std::numeric_limits<int>::max())),
                 (R{470000, 960000, false}));
        // With no channels there is nothing to restrict the choice, so all general levels are
        // offered.
        QCOMPARE(m.bandRules().rfPowerOptions(QList<PSMChannel>{}), (QList<int>{10, 50, 100}));

        // J8A: 614–616 MHz allows 10 mW only.
        m.bandRules().setManualBand(QStringLiteral("J8A"), host);
        // With a band set, the channel's 500000 no longer matters, even though it lies outside the
        // band.
        QCOMPARE(m.bandRules().tuningRange(psmWritesChannel(host, 500000)), (R{554000, 616000, true}));
        const PSMChannel at615 = psmWritesChannel(host, 615000, 100);
        // For a single channel the current 100 mW stays in the list beside the permitted 10,
        // although the band does not allow it there. The overload for a list of channels, checked
        // next, offers permitted levels only.
        QCOMPARE(m.bandRules().rfPowerOptions(at615), (QList<int>{10, 100}));
        QCOMPARE(m.bandRules().rfPowerOptions(QList<PSMChannel>{at615}), (QList<int>{10}));
        // Several channels get only what all of them may use, so the one at 615 MHz limits the
        // other to 10 mW.
        QCOMPARE(m.bandRules().rfPowerOptions(QList<PSMChannel>{at615, psmWritesChannel(host, 560000)}),
                 (QList<int>{10}));
        QCOMPARE(m.bandRules().powerWarning(at615, 615000, std::nullopt),
                 QStringLiteral(
                     "Band J8A: only 10 mW is allowed on this frequency (now 100 mW) – change the RF power"));
        // The frequency passed in decides, not the channel's own: the same 100 mW channel gets no
        // warning at 560 MHz.
        QCOMPARE(m.bandRules().powerWarning(at615, 560000, std::nullopt), std::nullopt);
        QCOMPARE(UserDefaults::standard().dictionary(PSM1000Manager::kBandsKey)->value(host),
                 QVariant(QStringLiteral("J8A")));

        // A hand-chosen code the table does not know falls back to the reported band (none here).
        m.bandRules().setManualBand(QStringLiteral("Q99"), host);
        QCOMPARE(m.bandRules().band(host), std::nullopt);
        // An empty optional removes the choice instead of storing a blank one.
        m.bandRules().setManualBand(std::nullopt, host);
        QVERIFY(m.bandRules().manualBands().isEmpty());
    }

    void rfZones()
    {
        PSM1000Manager& m = PSM1000Manager::shared();
        // Blanks and tabs around a zone name are trimmed before it is stored.
        m.zones().set(QStringLiteral(" Stage left\t"), {QStringLiteral("a/1"), QStringLiteral("b/1")});
        m.zones().set(QStringLiteral("Drums"), {QStringLiteral("c/2")});
        // The names come back in alphabetical order, not in the order they were set.
        QCOMPARE(m.zones().known(), (QStringList{"Drums", "Stage left"}));
        // A name that is blank after trimming takes the channel out of its zone. "c/2" was the
        // only one in "Drums", so that zone disappears from the list.
        m.zones().set(QStringLiteral("  "), {QStringLiteral("c/2")});
        QCOMPARE(m.zones().known(), QStringList{"Stage left"});
        // The stored entries are counted by channel, not by zone: "a/1" and "b/1" remain, both in
        // "Stage left".
        QCOMPARE(UserDefaults::standard().dictionary(PSM1000Manager::kZonesKey)->size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestPSM1000Writes)
#include "tst_psm1000writes.moc"
