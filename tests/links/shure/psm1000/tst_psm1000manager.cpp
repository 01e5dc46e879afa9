/*
 * Feeds saved defaults, a published plan, reports and raw meter values to the PSM1000 code and
 * checks what comes out, with no transmitter involved. Defaults are written first and the shared
 * manager is asked for afterwards; the reload test also writes them later and then calls
 * reloadFromDefaults(). Most checks compare the published state with a count of the manager's
 * changed signal, so a spy is made at the point from which signals should count. Time comes from
 * the test kit's clock, which the log test moves by hand instead of waiting.
 */
#include "foundation/data/JSONValue.h"
#include "foundation/families/OtherSystems.h"
#include "links/shure/psm1000/PSM1000Codec.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "platform/UserDefaults.h"
#include "support/OptionalMetaTypes.h"
#include "support/PSM1000TestKit.h"
#include "support/TestLanguage.h"

#include <QTest>

namespace {

/// A channel that has read nothing yet.
PSMChannel psmManagerBlankChannel()
{
    // The id is the device id plus "/1", the form the manager gives its own channels. The other
    // fields keep their defaults, and a test fills in those its case needs.
    PSMChannel c;
    c.id = QStringLiteral("10.0.0.5/1");
    c.deviceId = QStringLiteral("10.0.0.5");
    return c;
}

// The id fills the first two fields. The plan test passes the text of a saved host here, which is
// how a planned device meets its entry in devices().
SessionDevice psmPlannedDevice(const QString& id, const QString& name, const QList<SessionChannel>& channels)
{
    return SessionDevice{id, id, name, QStringLiteral("P10T"), channels};
}

} // namespace

/// The manager's state without a network: what it reads from the saved
/// defaults, how it publishes (plan overlay, coalescing, the log), how a
/// report sets a channel, and the meter read-outs.
class TestPSM1000Manager : public QObject
{
    Q_OBJECT

private:
    // Replaced around every test function and every data row, because QTest calls init() and
    // cleanup() for each row as well.
    std::unique_ptr<PSM1000TestKit> m_kit;

private Q_SLOTS:
    void init() { m_kit = std::make_unique<PSM1000TestKit>(); }

    // Dropping the kit here and not in the next init() matters: the assignment there builds the
    // new kit before it destroys the old one, so two would exist at once. QTest calls this after a
    // failed check too.
    void cleanup() { m_kit.reset(); }

    // The saved host list alone yields the devices, in list order, with two channels each and no
    // connection.
    void savedHostsStartDisconnected()
    {
        UserDefaults& defaults = UserDefaults::standard();
        defaults.set(PSM1000Manager::kHostsKey,
                     QVariantList{QStringLiteral("10.0.0.5"), QStringLiteral("10.0.0.6")});
        // Only the second host has a saved name, so the first must come out with an empty name and
        // not with its address.
        defaults.set(PSM1000Manager::kNamesKey,
                     QVariantMap{{QStringLiteral("10.0.0.6"), QStringLiteral("Drums")}});
        // A dictionary holding a number reads as empty; groups that do not decode as none.
        defaults.set(
            PSM1000Manager::kZonesKey,
            QVariantMap{{QStringLiteral("10.0.0.5/1"), QStringLiteral("A")}, {QStringLiteral("x"), 3}});
        // This is valid JSON, but its one object holds nothing besides a name, so the case covers
        // failed decoding and not failed parsing.
        defaults.set(PSM1000Manager::kGroupsKey, QByteArray("[{\"name\":\"half\"}]"));
        // A well-formed dictionary next to the two unreadable values: it must still be read.
        defaults.set(PSM1000Manager::kBandsKey,
                     QVariantMap{{QStringLiteral("10.0.0.5"), QStringLiteral("G10")}});

        const PSM1000Manager& m = PSM1000Manager::shared();
        QCOMPARE(m.devices().size(), 2);
        QCOMPARE(m.devices()[0].id, QStringLiteral("10.0.0.5"));
        QCOMPARE(m.devices()[0].deviceName, QString());
        QCOMPARE(m.devices()[1].deviceName, QStringLiteral("Drums"));
        for (const PSMDevice& device : m.devices()) {
            QVERIFY(!device.connected);
            QCOMPARE(device.channels.size(), 2);
            // Channel ids exist before any connection. Saved zones, groups and orders refer to
            // channels by this text, so its form cannot change without losing them.
            QCOMPARE(device.channels[0].id, device.id + QStringLiteral("/1"));
            QCOMPARE(device.channels[1].id, device.id + QStringLiteral("/2"));
        }
        QVERIFY(m.zones().zones().isEmpty());
        QVERIFY(m.channelGroups().groups().isEmpty());
        QCOMPARE(m.bandRules().manualBands().value(QStringLiteral("10.0.0.5")), QStringLiteral("G10"));
        // The family is off: no engine.
        QCoreApplication::sendPostedEvents();
        // Checked after the posted events are delivered. A start still waiting in the queue would
        // let this pass without proving anything.
        QVERIFY(!m.engineRunning());
    }

    void rolesAreItsParts()
    {
        // A role left out of roleParts() would drop the family from what
        // asks for it (coordination, the search, the removal sheet) without
        // an error anywhere.
        PSM1000Manager& m = PSM1000Manager::shared();
        // Asked through the base class, as code that handles families in general would do it.
        const Family& family = m;
        QCOMPARE(family.as<FamilyPlanningRole>(), &m.plan());
        QCOMPARE(family.as<FamilyCoordinationRole>(), &m.coordination());
        // One part may serve two roles: coordination() also answers for the carriers, and
        // discovery() for both search roles.
        QCOMPARE(family.as<FamilyCarriersRole>(), &m.coordination());
        QCOMPARE(family.as<FamilySearchRole>(), &m.discovery());
        QCOMPARE(family.as<FamilySearchShareRole>(), &m.discovery());
        QCOMPARE(family.as<FamilyDiagnosticsRole>(), &m.diagnostics());
        QCOMPARE(family.as<FamilyRemovalRole>(), &m.removal());
        QCOMPARE(family.as<FamilyDevicesRole>(), &m);
        // A role the family does not offer is a null pointer, so a caller has to test the result
        // before using it.
        QCOMPARE(family.as<FamilyScansRole>(), nullptr);
        QCOMPARE(family.as<FamilyUserBankRole>(), nullptr);
        QCOMPARE(family.as<FamilyRackRole>(), nullptr);
    }

    void planLaidOverDisconnected_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("error");
        // Only the error text depends on the language; the names and frequencies of the plan are
        // data and must come out the same in both rows.
        QTest::newRow("en") << QStringLiteral("en") << QStringLiteral("Offline device (planned)");
        QTest::newRow("et") << QStringLiteral("et") << QStringLiteral("Offline seade (planeeritud)");
    }

    void planLaidOverDisconnected()
    {
        QFETCH(QString, language);
        QFETCH(QString, error);
        setTestLanguage(language.toLatin1().constData());
        // Both ids are saved hosts without a connection. They differ in the form of the id, and
        // only the real one has a saved name.
        const QString planned = QStringLiteral("offline-0badc0de");
        const QString real = QStringLiteral("10.0.0.7");
        UserDefaults::standard().set(PSM1000Manager::kHostsKey, QVariantList{planned, real});
        UserDefaults::standard().set(PSM1000Manager::kNamesKey,
                                     QVariantMap{{real, QStringLiteral("Own name")}});
        PSM1000Manager& m = PSM1000Manager::shared();
        QSignalSpy published(&m, &PSM1000Manager::changed);

        // Frequencies are in kHz, so 518000 is 518 MHz. The second device plans channel 2 alone:
        // it stands first in the plan's list and must still land in channels[1], so the position
        // in the list does not decide.
        m.plan().publishPlanned({
            psmPlannedDevice(
                planned, QStringLiteral("Stage left"),
                {SessionChannel{planned + QStringLiteral("/1"), 1, QStringLiteral("Vox"), 518000},
                 SessionChannel{planned + QStringLiteral("/2"), 2, QStringLiteral("Keys"), 520125}}),
            psmPlannedDevice(
                real, QStringLiteral("Plan name"),
                {SessionChannel{real + QStringLiteral("/2"), 2, QStringLiteral("Bass"), std::nullopt}}),
        });
        // Two devices and three channels give one signal, and it has arrived by the time
        // publishPlanned() returns.
        QCOMPARE(published.size(), 1);
        const PSMDevice offline = m.devices()[0];
        QCOMPARE(offline.deviceName, QStringLiteral("Stage left"));
        QCOMPARE(offline.channels[0].name, QStringLiteral("Vox"));
        QCOMPARE(offline.channels[0].frequencyKHz, 518000);
        QCOMPARE(offline.channels[1].frequencyKHz, 520125);
        QCOMPARE(offline.error, error);
        // A real transmitter keeps its own name, takes the planned channels
        // (a plan without a frequency too) and gets no planned error.
        const PSMDevice away = m.devices()[1];
        QCOMPARE(away.deviceName, QStringLiteral("Own name"));
        // Channel 1 of the real transmitter is not in the plan and stays blank.
        QCOMPARE(away.channels[0].name, QString());
        QCOMPARE(away.channels[1].name, QStringLiteral("Bass"));
        QCOMPARE(away.channels[1].frequencyKHz, std::nullopt);
        QCOMPARE(away.error, std::nullopt);
        // The working record is not touched by the overlay.
        QCOMPARE(m.state(planned)->deviceName, QString());

        // A publication that changes nothing tells nobody.
        m.publish();
        // Still the one signal from publishPlanned(), although publish() ran again with the plan
        // in place.
        QCOMPARE(published.size(), 1);
    }

    // Appended lines are held back and published together after kFlushMs, and the log keeps the
    // newest 200.
    void logIsBoundedAndPublishedOnce()
    {
        PSM1000Manager& m = PSM1000Manager::shared();
        QCoreApplication::sendPostedEvents();
        // Made after the posted events are delivered, so that a signal left over from setting up
        // is not counted.
        QSignalSpy published(&m, &PSM1000Manager::changed);
        for (int i = 1; i <= 200; ++i)
            m.diagnostics().append(QStringLiteral("10.0.0.5"), QStringLiteral("←"),
                                   QStringLiteral("line %1").arg(i));
        // One millisecond short of the flush: neither the signal nor log() may show the waiting
        // lines.
        m_kit->clock().advance(PSM1000Manager::kFlushMs - 1);
        QCOMPARE(published.size(), 0);
        QVERIFY(m.diagnostics().log().isEmpty());
        m_kit->clock().advance(1);
        QCOMPARE(published.size(), 1);
        QCOMPARE(m.diagnostics().log().size(), 200);

        // Read before the append, because the clock then moves on by kFlushMs: a line carries the
        // time it was appended, not the time it was published.
        const QString time = m_kit->clock().now().toLocalTime().toString(QStringLiteral("HH:mm:ss.zzz"));
        m.diagnostics().append(QStringLiteral("10.0.0.6"), QStringLiteral("!"), QStringLiteral("line 201"));
        m_kit->clock().advance(PSM1000Manager::kFlushMs);
        QCOMPARE(published.size(), 2);
        QCOMPARE(m.diagnostics().log().size(), 200);
        QCOMPARE(m.diagnostics().log().first().text, QStringLiteral("line 2"));
        QCOMPARE(m.diagnostics().log().first().id, qint64(2));
        QCOMPARE(m.diagnostics().log().last().id, qint64(201));

        // Splitting gives exactly 200 parts, so logText() puts line breaks between the lines and
        // none after the last.
        const QStringList lines = m.diagnostics().logText().split(u'\n');
        QCOMPARE(lines.size(), 200);
        // The columns are local time, host, direction mark and text, with two blanks after the
        // time and after the host but one after the mark.
        QCOMPARE(lines.last(), time + QStringLiteral("  10.0.0.6  ! line 201"));

        m.publish();
        // The flush left nothing waiting, so a direct publish() adds no signal.
        QCOMPARE(published.size(), 2);
    }

    // A row is one report, key and raw value, with the one change it must cause. An empty expected
    // text means that the report changes nothing.
    void applySetsOneField_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected"); // the changed field as text, "none" when cleared

        // Blanks and tabs are cut at both ends, while the blank inside the name stays.
        QTest::newRow("name") << "CHAN_NAME"
                              << "  Vocal 1\t"
                              << "name=Vocal 1";
        QTest::newRow("frequency padded") << "FREQUENCY"
                                          << " 0470000 "
                                          << "frequency=470000";
        // The result is in kHz with a point too: "518.000" becomes 518000, not 518.
        QTest::newRow("frequency with point") << "FREQUENCY"
                                              << "518.000"
                                              << "frequency=518000";
        QTest::newRow("frequency zero") << "FREQUENCY"
                                        << "0"
                                        << "frequency=none";
        QTest::newRow("frequency dashes") << "FREQUENCY"
                                          << "--"
                                          << "frequency=none";
        QTest::newRow("frequency letters") << "FREQUENCY"
                                           << "ABC"
                                           << "frequency=none";
        // Twenty nines do not fit into 64 bits. The value must read as none and not as some
        // wrapped number.
        QTest::newRow("frequency too long") << "FREQUENCY"
                                            << "99999999999999999999"
                                            << "frequency=none";
        // The pair is kept as one text and not split into two numbers.
        QTest::newRow("group") << "GROUP_CHAN"
                               << "1,1"
                               << "group=1,1";
        QTest::newRow("group dashes") << "GROUP_CHAN"
                                      << "--,--"
                                      << "group=none";
        QTest::newRow("group empty") << "GROUP_CHAN"
                                     << ""
                                     << "group=none";
        QTest::newRow("power padded") << "RF_TX_LVL"
                                      << "050"
                                      << "power=50";
        // Both spellings, RF_TX_LVL and RF_TX_LEVEL, set the same power field, and a leading plus
        // sign is accepted.
        QTest::newRow("power plus") << "RF_TX_LEVEL"
                                    << "+10"
                                    << "power=10";
        QTest::newRow("power word") << "RF_TX_LVL"
                                    << "HIGH"
                                    << "power=none";
        QTest::newRow("mute on") << "RF_MUTE"
                                 << "ON"
                                 << "mute=1";
        QTest::newRow("mute off") << "RF_MUTE"
                                  << "off"
                                  << "mute=0";
        // An unknown word clears the mute state; keeping the old value would show a state the
        // report did not confirm.
        QTest::newRow("mute unknown") << "RF_MUTE"
                                      << "?"
                                      << "mute=none";
        QTest::newRow("mode") << "AUDIO_TX_MODE"
                              << "2"
                              << "mode=2";
        QTest::newRow("line level") << "AUDIO_IN_LINE_LVL"
                                    << "1"
                                    << "line=1";
        QTest::newRow("input level") << "AUDIO_IN_LVL"
                                     << "-6"
                                     << "input=-6";
        QTest::newRow("meter rate") << "METER_RATE"
                                    << "x"
                                    << "rate=none";
        QTest::newRow("meter left") << "AUDIO_IN_LVL_L"
                                    << "+012.5"
                                    << "left=12.5";
        // Meter values are read as floating point, so exponents are accepted as well: 1e3 is 1000.
        QTest::newRow("meter right") << "AUDIO_IN_LVL_R"
                                     << "1e3"
                                     << "right=1000";
        // An unreadable meter value sets neither the level nor the meter time.
        QTest::newRow("meter not a number") << "AUDIO_IN_LVL_L"
                                            << "x"
                                            << "";
        QTest::newRow("meter not finite") << "AUDIO_IN_LVL_L"
                                          << "nan"
                                          << "";
        // The flag is stored even with an empty value: the key is present and its text is empty.
        QTest::newRow("alarm empty") << "RF_ALARM"
                                     << ""
                                     << "flag RF_ALARM=";
        QTest::newRow("warning") << "BATT_WARNING"
                                 << "LOW"
                                 << "flag BATT_WARNING=LOW";
        QTest::newRow("fault") << "PLL_FAULT"
                               << " 1 "
                               << "flag PLL_FAULT=1";
        QTest::newRow("temperature") << "TEMPERATURE"
                                     << "40"
                                     << "";
        // The key begins like the two meter keys but ends in neither L nor R, so a match on the
        // beginning alone would be wrong.
        QTest::newRow("other meter key") << "AUDIO_IN_LVL_X"
                                         << "3"
                                         << "";
    }

    void applySetsOneField()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        const QDateTime now = m_kit->clock().now();
        PSMChannel channel = psmManagerBlankChannel();
        // Fields that a clearing report must clear.
        channel.frequencyKHz = 1;
        // The start values differ from what the rows set ("9,9" against "1,1", 1 mW against 10 and
        // 50). A row that set its field to the start value would look like no change.
        channel.groupChan = QStringLiteral("9,9");
        channel.rfPowerMW = 1;
        // The opposite of what an "ON" report says, so that its change shows.
        channel.rfMute = value != QLatin1String("ON");
        channel.meterRateMs = 1;
        // Copied after the start values are in, so that only the work of apply() counts as a
        // change.
        const PSMChannel before = channel;
        PSM1000Codec::apply(key, value, channel, now);

        // Turns an optional field into the text used in the rows. QString::number() takes a bool
        // as an int, hence "mute=1" and "mute=0", and writes 1000.0 as "1000".
        const auto text = [](const auto& v) {
            if (!v)
                return QStringLiteral("none");
            if constexpr (std::is_same_v<std::decay_t<decltype(*v)>, QString>)
                return *v;
            else
                return QString::number(*v);
        };
        PSMChannel expectedChannel = before;
        // The chain stops at the first field that differs, so a second change would go unseen
        // here; the count of differences further down catches it.
        QString changed;
        if (channel.name != before.name)
            changed = QStringLiteral("name=") + channel.name;
        else if (channel.frequencyKHz != before.frequencyKHz)
            changed = QStringLiteral("frequency=") + text(channel.frequencyKHz);
        else if (channel.groupChan != before.groupChan)
            changed = QStringLiteral("group=") + text(channel.groupChan);
        else if (channel.rfPowerMW != before.rfPowerMW)
            changed = QStringLiteral("power=") + text(channel.rfPowerMW);
        else if (channel.rfMute != before.rfMute)
            changed = QStringLiteral("mute=") + text(channel.rfMute);
        else if (channel.txMode != before.txMode)
            changed = QStringLiteral("mode=") + text(channel.txMode);
        else if (channel.lineLevel != before.lineLevel)
            changed = QStringLiteral("line=") + text(channel.lineLevel);
        else if (channel.inputLevelDb != before.inputLevelDb)
            changed = QStringLiteral("input=") + text(channel.inputLevelDb);
        else if (channel.meterRateMs != before.meterRateMs)
            changed = QStringLiteral("rate=") + text(channel.meterRateMs);
        else if (channel.meterL != before.meterL)
            changed = QStringLiteral("left=") + text(channel.meterL);
        else if (channel.meterR != before.meterR)
            changed = QStringLiteral("right=") + text(channel.meterR);
        else if (!channel.flags.isEmpty())
            changed = QStringLiteral("flag ") + channel.flags.firstKey() + u'=' + channel.flags.first();
        QCOMPARE(changed, expected);

        // Exactly that field changed (and the meter time with a meter value).
        if (expected.startsWith(QLatin1String("left")) || expected.startsWith(QLatin1String("right")))
            QCOMPARE(channel.meterAt, now);
        else
            QCOMPARE(channel.meterAt, std::nullopt);
        // Each comparison adds 0 or 1. A field added to PSMChannel has to be added both here and
        // to the chain above, or an unwanted change of it goes unnoticed. The meter time is left
        // out because it belongs to a meter value and was checked just before.
        int differences = 0;
        differences += channel.name != before.name;
        differences += channel.frequencyKHz != before.frequencyKHz;
        differences += channel.groupChan != before.groupChan;
        differences += channel.rfPowerMW != before.rfPowerMW;
        differences += channel.rfMute != before.rfMute;
        differences += channel.txMode != before.txMode;
        differences += channel.lineLevel != before.lineLevel;
        differences += channel.inputLevelDb != before.inputLevelDb;
        differences += channel.meterRateMs != before.meterRateMs;
        differences += channel.meterL != before.meterL;
        differences += channel.meterR != before.meterR;
        differences += channel.flags != before.flags;
        QCOMPARE(differences, expected.isEmpty() ? 0 : 1);
    }

    void meterReadOuts()
    {
        PSM1000Manager& m = PSM1000Manager::shared();
        PSMChannel channel = psmManagerBlankChannel();
        // 8388608 is 2 to the power of 23, the full scale of a signed 24-bit sample, so it reads 0
        // dB. A raw value of 1 gives 20 · log10(1 / 8388608), about -138.47 dB.
        channel.meterL = 8388608;
        channel.meterR = 1;
        QCOMPARE(*m.meters().display(channel, u"L"), 0.0);
        QVERIFY(std::abs(*m.meters().display(channel, u"R") + 138.47) < 0.01);
        channel.meterR = 0;
        // The logarithm of 0 would be minus infinity; a raw 0 reads like a raw 1 instead, which is
        // the bottom of the scale.
        QVERIFY(std::abs(*m.meters().display(channel, u"R") + 138.47) < 0.01);
        // Without a calibration the clip mark lies between 90 % and 95 % of full scale, that is
        // between about -0.92 and -0.45 dB.
        QVERIFY(m.meters().clip(8388608 * 0.95));
        QVERIFY(!m.meters().clip(8388608 * 0.9));
        QVERIFY(!m.meters().clip(std::nullopt));
        channel.meterR.reset();
        QCOMPARE(m.meters().display(channel, u"R"), std::nullopt);
        // A non-finite reading is no reading: neither a full bar nor a clip.
        for (const double raw :
             {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
            // Infinity would pass any threshold, and NaN makes every ordered comparison false, so
            // comparisons alone do not sort these two out.
            channel.meterR = raw;
            QCOMPARE(m.meters().display(channel, u"R"), std::nullopt);
            QVERIFY(!m.meters().clip(raw));
        }
        channel.meterR.reset();
        // A missing reading is a dash in both places, the level and the raw value. The text is
        // English, so this check has to come before the switch to "et" below.
        QCOMPARE(m.meters().tip(channel),
                 QStringLiteral(
                     "L ≈ 0 · R ≈ – dBFS (raw 8388608 / –). The scale is assumed: 24-bit linear (full "
                     "scale 8,388,608) – Shure does not document it. For accuracy: “Calibrate” button or "
                     "right-click → Calibrate meter…"));

        // Calibrations outside the limits are stored as none.
        QSignalSpy published(&m, &PSM1000Manager::changed);
        // Both raw points are 10, which leaves no span to scale a reading over.
        m.meters().setCalibration(PSMMeterCalibration{10, 10, -20, false, std::nullopt});
        QCOMPARE(m.meters().calibration(), std::nullopt);
        // The raw points are usable here; the third value, -60, is outside the limits, while 0
        // below and -20 in the reload test are accepted.
        m.meters().setCalibration(PSMMeterCalibration{0, 1000, -60, false, std::nullopt});
        QCOMPARE(m.meters().calibration(), std::nullopt);
        // The calibration was none before and stays none, so neither rejected call tells anybody.
        QCOMPARE(published.size(), 0);
        const PSMMeterCalibration twoPoint{100, 1100, 0, false, std::nullopt};
        m.meters().setCalibration(twoPoint);
        QCOMPARE(m.meters().calibration(), twoPoint);
        // load() reads the saved defaults, so this shows that setCalibration() has already stored
        // the value.
        QCOMPARE(PSMMeterCalibration::load(), twoPoint);
        QCOMPARE(published.size(), 1);
        channel.meterL = 1100;
        // 600.5 lies 500.5 above the silence point in a span of 1000, about half way. The tip
        // below shows it as -30 dB, which fits a straight line over 60 dB: -60 + 0.5005 · 60 =
        // -29.97.
        channel.meterR = 600.5;
        QCOMPARE(*m.meters().display(channel, u"L"), 0.0);
        // With a calibration the clip follows the calibrated scale: 1100 is far below the 24-bit
        // mark used earlier and still clips, as it now stands for 0 dB.
        QVERIFY(m.meters().clip(1100));
        QVERIFY(!m.meters().clip(1000));
        setTestLanguage("et");
        QCOMPARE(m.meters().tip(channel),
                 QStringLiteral("Sisendi tase L 0 dB · R -30 dB (toorväärtus 1100 / 600.5). "
                                "Kalibreeritud (dB): vaikus = 100, 0 dB = 1100. Punane täpp = "
                                "üle 0 dB."));
        m.meters().setCalibration(std::nullopt);
        // No calibration is saved by removing the key, not by storing an empty value.
        QVERIFY(!UserDefaults::standard().contains(QString::fromLatin1(PSMMeterCalibration::kDefaultsKey)));
    }

    // A reload takes the host list anew and drops the test results, but a calibration or
    // fixed-power host whose key is gone stays as it was in memory.
    void reloadKeepsCalibrationAndForgetsTests()
    {
        UserDefaults::standard().set(PSM1000Manager::kHostsKey, QVariantList{QStringLiteral("10.0.0.5")});
        UserDefaults::standard().set(PSM1000Manager::kRFPowerFixedKey,
                                     QVariantList{QStringLiteral("10.0.0.5")});
        PSM1000Manager& m = PSM1000Manager::shared();
        const PSMMeterCalibration calibration{0, 1000, -20, false, true};
        m.meters().setCalibration(calibration);
        // The host of this result is also in the new list, so the result must vanish through the
        // reload itself and not because its host is gone.
        m.diagnostics().testFinished(QStringLiteral("10.0.0.5"),
                                     PSMConnResult{PSMConnResult::Kind::refused, 3, {}, {}});
        QCOMPARE(m.diagnostics().tests().size(), 1);

        UserDefaults::standard().set(PSM1000Manager::kHostsKey,
                                     QVariantList{QStringLiteral("10.0.0.6"), QStringLiteral("10.0.0.5")});
        // Removed after setCalibration(), which writes this key; removing it earlier would leave
        // it in place for the reload.
        UserDefaults::standard().remove(QString::fromLatin1(PSMMeterCalibration::kDefaultsKey));
        UserDefaults::standard().remove(PSM1000Manager::kRFPowerFixedKey);
        m.reloadFromDefaults();
        QVERIFY(m.diagnostics().tests().isEmpty());
        QCOMPARE(m.hosts(), (QStringList{QStringLiteral("10.0.0.6"), QStringLiteral("10.0.0.5")}));
        QCOMPARE(m.devices().size(), 2);
        QCOMPARE(m.meters().calibration(), calibration);
        QCOMPARE(m.bandRules().rfPowerFixedHosts(), QSet<QString>{QStringLiteral("10.0.0.5")});
    }

    void otherFamiliesDoNotStartTheEngine()
    {
        PSM1000Manager& m = PSM1000Manager::shared();
        QCoreApplication::sendPostedEvents();
        // Another family is switched on first: the manager must react to its own kind and not to
        // just any change in OtherSystems.
        OtherSystems::shared().setEnabled(true, OtherSystemKind::axient);
        QVERIFY(!m.engineRunning());
        OtherSystems::shared().setEnabled(true, OtherSystemKind::psm1000);
        // No posted events are delivered in between, so the engine has to start within
        // setEnabled() itself.
        QVERIFY(m.engineRunning());
        OtherSystems::shared().setAccess(SystemAccess::offline, OtherSystemKind::psm1000);
        // Offline access is enough to stop the engine; the family was not switched off for it.
        QVERIFY(!m.engineRunning());
    }
};

// Runs the class with a QCoreApplication, so no display is needed. The moc include below has to
// stay, because a Q_OBJECT class defined in a .cpp file gets its meta-object code that way.
QTEST_GUILESS_MAIN(TestPSM1000Manager)
#include "tst_psm1000manager.moc"
