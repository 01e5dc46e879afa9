// The Axient inspector over the real manager, against the simulator (and a
// scripted receiver where the simulator cannot show a state); the commands
// it makes are read from the manager's log.
#include "fakes/FakeShureDevice.h"
#include "foundation/families/OtherSystems.h"
#include "links/shure/axient/AxientManager.h"
#include "links/shure/axient/screen/AxientInspectorModel.h"
#include "support/AxientTestKit.h"
#include "support/SessionTestKit.h"
#include "support/TestLanguage.h"
#include "ui/families/axient/AxientInspector.h"
#include "ui/families/shure/ShureInspectorParts.h"
#include "ui/kit/controls/CommitTextField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

// Each test wires an inspector to the manager that the kit starts, picks channels with
// setChannelIds and then reads or presses the widgets. What a press sends is checked by noting the
// length of the manager's list of SET commands beforehand and comparing only what comes after it.
// Tests over the simulator use m_kit->connect; those that need a report the simulator cannot give
// use Scripted with start() and push raw reports. The last group calls the static functions of
// AxientInspectorModel on hand-filled records, with no widget involved.
class TestAxientInspector : public QObject
{
    Q_OBJECT

    std::unique_ptr<AxientTestKit> m_kit;

    // Host id of the simulated receiver. A channel's id is the host, a slash and the channel
    // number counted from 1.
    static inline const QString kSim = AxientTestKit::kSim1;
    static inline const QString kFake = QStringLiteral("127.0.0.1");

    [[nodiscard]] static QString ch(int n) { return kSim + u'/' + QString::number(n); }

    /// Waits for the receiver's report and its publication.
    void settle(AxientManager& m, const std::function<bool()>& done)
    {
        // The report is polled for in real time, but the publication hangs on the kit's own clock,
        // so the order matters: advancing before the report is in would publish the old state, and
        // the widgets would be read too early.
        QTRY_VERIFY(done());
        m_kit->clock().advance(AxientManager::kFlushMs);
        Q_UNUSED(m);
    }

    // Stands for typing and pressing Return. The signal is emitted directly, so neither a shown
    // window nor keyboard focus is needed.
    static void commit(CommitTextField* field, const QString& text)
    {
        field->setText(text);
        Q_EMIT field->returnPressed();
    }

    /// A scripted receiver on loopback that reports no mute, and the manager over it.
    struct Scripted
    {
        // The table is built by a lambda called on the spot, because the fake takes it at
        // construction. It lists four channels and a model but no mute, so a channel's mute stays
        // unreported until a test sends a report for it.
        FakeShureDevice fake{[] {
            FakeShureDevice::Table table;
            table.channels = {1, 2, 3, 4};
            table.values.insert({FakeShureDevice::kDevice, QStringLiteral("MODEL")}, QStringLiteral("AD4Q"));
            return table;
        }()};
        // Not owned: it points at the manager the kit started, and is null until start() has run.
        AxientManager* m = nullptr;
    };
    // Brings the manager up on the loopback host and returns once the fake is connected and that
    // state is published, so a test can send raw reports straight away.
    void start(Scripted& s, SystemAccess access = SystemAccess::online)
    {
        s.m = &AxientTestKit::start({kFake}, access);
        // The fake listens on a port of its own, so the engine must learn it before
        // reloadFromDefaults() takes the host up again.
        s.m->engine().setPort(s.fake.port());
        s.m->reloadFromDefaults();
        // The state may not exist yet during the first polls, hence the null test ahead of the
        // connected flag.
        QTRY_VERIFY(s.m->state(kFake) && s.m->state(kFake)->connected);
        m_kit->clock().advance(AxientManager::kFlushMs);
    }

private Q_SLOTS:
    // Runs before every test and every data row, so no row sees the hosts, settings or log of the
    // one before. The inspectors are locals of the tests and are gone before cleanup() drops the
    // kit whose manager they refer to.
    void init() { m_kit = std::make_unique<AxientTestKit>(); }
    void cleanup() { m_kit.reset(); }

    void emptySelection()
    {
        AxientManager& m = m_kit->connect({kSim});
        AxientInspector inspector(m);
        QCOMPARE(inspector.frame()->title(), QStringLiteral("Inspector"));
        QVERIFY(inspector.frame()->isEmpty());
        QCOMPARE(inspector.frame()->emptyText(), QStringLiteral("Select a channel to see its settings"));
        // An id that resolves to no channel counts as no selection: the frame stays empty instead
        // of showing blank sections.
        inspector.setChannelIds({QStringLiteral("gone/1")});
        QVERIFY(inspector.frame()->isEmpty());
    }

    void oneChannelShowsItsSections()
    {
        AxientManager& m = m_kit->connect({kSim});
        AxientInspector inspector(m);
        inspector.setChannelIds({ch(1)});
        QVERIFY(!inspector.frame()->isEmpty());
        QCOMPARE(inspector.frame()->title(), QStringLiteral("SIM1-1"));
        QCOMPARE(inspector.frame()->lockText(), QString());
        QCOMPARE(inspector.nameField()->text(), QStringLiteral("SIM1-1"));
        // The field shows MHz with three decimals, while the commands carry whole kHz: 556.125 MHz
        // goes out as 556125.
        QCOMPARE(inspector.frequencyField()->text(), QStringLiteral("472.500"));
        QCOMPARE(inspector.commonRows()->gain()->labelText(), QStringLiteral("12 dB"));
        // The inspector is never shown here, so isVisible() would be false for every section.
        // isVisibleTo() asks whether the section would appear if the inspector did.
        QVERIFY(inspector.transmitterSection()->isVisibleTo(&inspector));
        QVERIFY(inspector.showLinkSection()->isVisibleTo(&inspector));
        QCOMPARE(inspector.showLinkSection()->title(), QStringLiteral("ShowLink · slot 1 · ADX2"));
        // ADX2: neither Input pad nor Polarity.
        QVERIFY(!inspector.padToggle()->isVisibleTo(&inspector));
        QVERIFY(!inspector.polarityToggle()->isVisibleTo(&inspector));
        QVERIFY(inspector.receiverSection()->isVisibleTo(&inspector));
        const QStringList receiver = AxientInspector::infoTexts(inspector.receiverSection());
        QVERIFY2(receiver.contains(QStringLiteral("Address: simulator")), qPrintable(receiver.join(u'|')));
        QVERIFY(receiver.contains(QStringLiteral("Model: AD4Q-A")));
        QVERIFY(receiver.contains(QStringLiteral("Encryption: AES-256")));
        QVERIFY(AxientInspector::infoTexts(inspector.transmitterSection())
                    .contains(QStringLiteral("Model: ADX2")));

        // ADX1 on channel 3: both rows.
        inspector.setChannelIds({ch(3)});
        QVERIFY(inspector.padToggle()->isVisibleTo(&inspector));
        QVERIFY(inspector.polarityToggle()->isVisibleTo(&inspector));
        // No transmitter on channel 4: only the no-transmitter text, no ShowLink.
        inspector.setChannelIds({ch(4)});
        QVERIFY(!inspector.showLinkSection()->isVisibleTo(&inspector));
        QCOMPARE(AxientInspector::infoTexts(inspector.transmitterSection()), QStringList());
    }

    void mixedGainsStepTogether()
    {
        AxientManager& m = m_kit->connect({kSim});
        // Channel 1 is moved to 10 dB first so that the two selected channels have different
        // gains, which is what makes the label read "mixed".
        m.setGain(*m.channel(ch(1)), 10);
        settle(m, [&] { return m.state(kSim)->channels[0].gainDb == 10; });
        AxientInspector inspector(m);
        // Passed as 2 then 1 on purpose: the names and the commands below still come in channel
        // order.
        inspector.setChannelIds({ch(2), ch(1)});
        QCOMPARE(inspector.frame()->title(), QStringLiteral("Common properties · 2 channels"));
        QCOMPARE(inspector.frame()->names(), QStringLiteral("SIM1-1, SIM1-2"));
        QCOMPARE(inspector.commonRows()->gain()->labelText(), QStringLiteral("mixed"));
        QVERIFY(!inspector.nameField()->isVisibleTo(&inspector));
        QVERIFY(!inspector.transmitterSection()->isVisibleTo(&inspector));
        QVERIFY(!inspector.receiverSection()->isVisibleTo(&inspector));
        // Counted only after the setup, because setGain() above has already put a command of its
        // own in the list.
        const qsizetype before = AxientTestKit::sentSets(m, kSim).size();
        // One step from "mixed" sends both channels the same value. The channels end up with one
        // common gain; they are not each raised from where they stood.
        inspector.commonRows()->gain()->upButton()->click();
        QCOMPARE(AxientTestKit::sentSets(m, kSim).mid(before),
                 (QStringList{"SET 1 AUDIO_GAIN 019", "SET 2 AUDIO_GAIN 019"}));

        setTestLanguage("et");
        // No value has changed, so it is refresh() alone that has to write the label again in the
        // new language.
        inspector.refresh();
        QCOMPARE(inspector.commonRows()->gain()->labelText(), QStringLiteral("erinev"));
    }

    void muteOfChannelsThatReportAndOneThatDoesNot()
    {
        Scripted s;
        start(s);
        s.fake.sendRaw("< REP 1 AUDIO_MUTE ON >< REP 2 AUDIO_MUTE ON >");
        // Waits for channel 2 (index 1), whose report comes second in the message; by then channel
        // 1's report has been applied as well.
        settle(*s.m, [&] { return s.m->state(kFake)->channels[1].mute == true; });
        AxientInspector inspector(*s.m);
        inspector.setChannelIds({kFake + "/1", kFake + "/2", kFake + "/3"});
        // Channel 3 has reported no mute. It neither unchecks nor disables the switch: the two
        // that did report are both on, and that decides.
        QVERIFY(inspector.commonRows()->mute()->isChecked());
        QVERIFY(inspector.commonRows()->mute()->isEnabled());
        const qsizetype before = AxientTestKit::sentSets(*s.m, kFake).size();
        // The click asks for the opposite of what is shown and sends it to all three channels, the
        // silent one included.
        inspector.commonRows()->mute()->click();
        QCOMPARE(AxientTestKit::sentSets(*s.m, kFake).mid(before),
                 (QStringList{"SET 1 AUDIO_MUTE OFF", "SET 2 AUDIO_MUTE OFF", "SET 3 AUDIO_MUTE OFF"}));
        // The switch shows what the receivers report, not the click.
        QVERIFY(inspector.commonRows()->mute()->isChecked());
        s.fake.sendRaw("< REP 1 AUDIO_MUTE OFF >");
        settle(*s.m, [&] { return s.m->state(kFake)->channels[0].mute == false; });
        // Channel 2 is still muted, so one reporting channel that is off is enough to uncheck the
        // switch.
        QVERIFY(!inspector.commonRows()->mute()->isChecked());
    }

    void frequencyEntries_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("sent");
        // A comma is taken as the decimal mark: "556,125" is read as 556.125 MHz and sent as
        // 556125 kHz.
        QTest::newRow("comma") << "556,125" << QStringList{"SET 1 FREQUENCY 556125"};
        // This and the two rows after it must send nothing: 3000 and 50 are numbers but are not
        // accepted as frequencies, and "abc" is no number.
        QTest::newRow("3000") << "3000" << QStringList{};
        QTest::newRow("50") << "50" << QStringList{};
        QTest::newRow("no number") << "abc" << QStringList{};
    }
    void frequencyEntries()
    {
        QFETCH(QString, entry);
        QFETCH(QStringList, sent);
        AxientManager& m = m_kit->connect({kSim});
        AxientInspector inspector(m);
        inspector.setChannelIds({ch(1)});
        const qsizetype before = AxientTestKit::sentSets(m, kSim).size();
        commit(inspector.frequencyField(), entry);
        QCOMPARE(AxientTestKit::sentSets(m, kSim).mid(before), sent);
        // A refused entry is dropped silently, so there must be no toast either.
        if (sent.isEmpty())
            QCOMPARE(SessionTestKit::toast(), QString());
    }

    void secondFrequencyOfFDC()
    {
        Scripted s;
        start(s);
        // The value arrives in kHz with a leading zero: 0614125 becomes 614125 in the state and is
        // shown as 614.125 MHz.
        s.fake.sendRaw("< REP 1 FD_MODE FD-C >< REP 1 FREQUENCY2 0614125 >< REP 2 FD_MODE OFF >");
        settle(*s.m, [&] { return s.m->state(kFake)->channels[0].frequency2KHz == 614125; });
        AxientInspector inspector(*s.m);
        inspector.setChannelIds({kFake + "/1"});
        QStringList rows = AxientInspector::infoTexts(inspector.channelSection());
        QVERIFY2(rows.contains(QStringLiteral("Frequency 2: 614.125 MHz (FD-C)")),
                 qPrintable(rows.join(u'|')));
        QVERIFY(rows.contains(QStringLiteral("Frequency diversity: FD-C")));
        setTestLanguage("et");
        inspector.refresh();
        // The language changes the number as well as the words: Estonian writes the decimal mark
        // as a comma, 614,125.
        QVERIFY(AxientInspector::infoTexts(inspector.channelSection())
                    .contains(QStringLiteral("Sagedus 2: 614,125 MHz (FD-C)")));
        // Channel 2 reported its diversity mode as OFF, and then the section has no rows at all,
        // not rows with empty values.
        inspector.setChannelIds({kFake + "/2"});
        QCOMPARE(AxientInspector::infoTexts(inspector.channelSection()), QStringList());
    }

    void showLinkControlsWrite()
    {
        AxientManager& m = m_kit->connect({kSim});
        AxientInspector inspector(m);
        // Channel 3 carries the ADX1, the simulator's transmitter with both the pad and the
        // polarity rows, so every ShowLink control can be pressed.
        inspector.setChannelIds({ch(3)});
        const qsizetype before = AxientTestKit::sentSets(m, kSim).size();
        inspector.offsetStepper()->upButton()->click();
        inspector.rfMuteToggle()->click();
        inspector.padToggle()->click();
        inspector.polarityToggle()->click();
        // The signal a combo box emits when the user picks an entry. Setting the index from code
        // would not emit it, so no command would follow. Entry 2 is HIGH.
        inspector.powerPicker()->activated(2);
        // Braces enclose the text value in the command, so those in the name are removed, and the
        // rest is cut to eight characters: "Bass {L} 12" becomes "Bass L 12", then "Bass L 1".
        commit(inspector.txNameField(), QStringLiteral("Bass {L} 12"));
        QCOMPARE(AxientTestKit::sentSets(m, kSim).mid(before),
                 (QStringList{"SET 3 SLOT_OFFSET 1 13", "SET 3 SLOT_RF_OUTPUT 1 RF_MUTE",
                              "SET 3 SLOT_INPUT_PAD 1 0", "SET 3 SLOT_POLARITY 1 NEGATIVE",
                              "SET 3 SLOT_RF_POWER_MODE 1 HIGH", "SET 3 SLOT_TX_DEVICE_ID 1 {Bass L 1}"}));
    }

    void viewOnlyRefusesTheRenameButIdentifies()
    {
        AxientManager& m = m_kit->connect({kSim}, SystemAccess::viewOnly);
        AxientInspector inspector(m);
        inspector.setChannelIds({ch(2)});
        QCOMPARE(inspector.frame()->lockText(),
                 QStringLiteral("View only – switch to Online to make changes"));
        QVERIFY(!inspector.commonRows()->mute()->isEnabled());
        QVERIFY(!inspector.commonRows()->gain()->upButton()->isEnabled());
        // The name field stays usable in view only, unlike mute and gain, so the refusal has to
        // come when the entry is committed, as the toast checked below.
        QVERIFY(inspector.receiverNameField()->isEnabled());
        const qsizetype before = AxientTestKit::sentSets(m, kSim).size();
        commit(inspector.receiverNameField(), QStringLiteral("Stage L"));
        QCOMPARE(SessionTestKit::toast(), QStringLiteral("View only – switch to Online to make changes"));
        // Identifying is let through in view only. The receiver's command has no channel number,
        // the channel's has one. The exact list also proves that the refused rename sent nothing.
        inspector.identifyReceiverButton()->click();
        inspector.commonRows()->identify()->click();
        QCOMPARE(AxientTestKit::sentSets(m, kSim).mid(before),
                 (QStringList{"SET FLASH ON", "SET 2 FLASH ON"}));
    }

    void receiverRenameOnline()
    {
        AxientManager& m = m_kit->connect({kSim});
        AxientInspector inspector(m);
        inspector.setChannelIds({ch(1)});
        const qsizetype before = AxientTestKit::sentSets(m, kSim).size();
        // An entry made up of just these characters sends no command, so the single expected one
        // belongs to the second commit: "Stage Left 2" cut to its first eight characters.
        commit(inspector.receiverNameField(), QStringLiteral("{|}"));
        commit(inspector.receiverNameField(), QStringLiteral("Stage Left 2"));
        QCOMPARE(AxientTestKit::sentSets(m, kSim).mid(before), QStringList{"SET DEVICE_ID {Stage Le}"});
    }

    // ---- the sections' rows, from records ----------------------------------------------------

    void transmitterRows()
    {
        AXTransmitter tx;
        // The model UNKNOWN means there is no transmitter to describe, so no rows come out even
        // though a battery level is set.
        tx.model = QStringLiteral("UNKNOWN");
        tx.batteryPercent = 80;
        QCOMPARE(AxientInspectorModel::transmitterRows(tx), {});
        tx.model = QStringLiteral("AD2");
        using Info = AxientInspectorModel::Info;
        // Name and Battery belong to the fixed rows: a missing name shows a dash. The other rows
        // appear only once their values are set.
        QCOMPARE(AxientInspectorModel::transmitterRows(tx),
                 (QList<Info>{{"Model", "AD2"}, {"Name", "–"}, {"Battery", "80 %"}}));
        tx.batteryPercent.reset();
        // Without any battery value the row stays in place with an empty text, which keeps Battery
        // at index 2.
        QCOMPARE(AxientInspectorModel::transmitterRows(tx).at(2), (Info{"Battery", ""}));
        tx.name = QStringLiteral("Vox");
        tx.batteryPercent = 80;
        tx.batteryBars = 4;
        // Shown as hours and minutes: 125 = 2 × 60 + 5, so 2:05. The parts of the battery row are
        // joined in a fixed order: percent, bars out of five, time, type.
        tx.batteryMinutes = 125;
        tx.batteryType = QStringLiteral("LION");
        // The cycle count has no row of its own: it is missing from the list below and appears
        // only after batteryHealth is set, behind the health percentage.
        tx.batteryCycles = 120;
        tx.temperatureC = 31;
        tx.powerMW = 10;
        tx.offsetDb = -3;
        tx.lock = QStringLiteral("MENU");
        // The Switch row is worded from the mute mode: TALK reads as ON here, while MUTE further
        // down reads as muted.
        tx.muteMode = QStringLiteral("TALK");
        tx.talk = QStringLiteral("OFF");
        QCOMPARE(AxientInspectorModel::transmitterRows(tx),
                 (QList<Info>{{"Model", "AD2"},
                              {"Name", "Vox"},
                              {"Battery", "80 % · 4/5 · 2:05 · LION"},
                              {"Temperature", "31 °C"},
                              {"Power", "10 mW"},
                              {"Offset", "-3 dB"},
                              {"Lock", "MENU"},
                              {"Switch", "ON"},
                              {"Talk", "OFF"}}));
        tx.batteryHealth = 95;
        tx.muteMode = QStringLiteral("MUTE");
        setTestLanguage("et");
        const QList<Info> et = AxientInspectorModel::transmitterRows(tx);
        QVERIFY(et.contains(Info{"Aku seisund", "95 % · 120 tsüklit"}));
        QVERIFY(et.contains(Info{"Lüliti", "vaigistatud"}));
        // A negative count is a marker and not a time: for -2 the row says that the time is still
        // being calculated, and the other battery parts stay.
        tx.batteryMinutes = -2;
        QCOMPARE(AxientInspectorModel::transmitterRows(tx).at(2).value,
                 QStringLiteral("80 % · 4/5 · arvutab · LION"));
    }

    void showLinkRows_data()
    {
        QTest::addColumn<std::optional<QString>>("model");
        QTest::addColumn<bool>("pad");
        QTest::addColumn<bool>("polarity");
        // The optional is spelled out because a data row's value must have exactly the column's
        // type; a bare QString would not match it. Of the models listed, ADX1 has both rows, ADX1M
        // only polarity and ADX2 neither.
        QTest::newRow("ADX1") << std::optional<QString>(QStringLiteral("ADX1")) << true << true;
        QTest::newRow("ADX1M") << std::optional<QString>(QStringLiteral("ADX1M")) << false << true;
        QTest::newRow("ADX2") << std::optional<QString>(QStringLiteral("ADX2")) << false << false;
        QTest::newRow("none") << std::optional<QString>() << false << false;
    }
    void showLinkRows()
    {
        QFETCH(std::optional<QString>, model);
        QFETCH(bool, pad);
        QFETCH(bool, polarity);
        AXSlot slot;
        slot.model = model;
        const AxientInspectorModel::ShowLink s = AxientInspectorModel::showLink(2, slot);
        QCOMPARE(s.padShown, pad);
        QCOMPARE(s.polarityShown, polarity);
        // An offset that was never reported shows a dash, while the number behind it falls back to
        // 0 as a starting point for the stepper.
        QCOMPARE(s.offsetLabel, QStringLiteral("–"));
        QCOMPARE(s.offset, 0);
        // With no power mode reported, a fourth entry follows the three real ones and is the one
        // selected, at index 3. The real modes keep indexes 0 to 2 either way.
        QCOMPARE(s.power.size(), 4);
        QCOMPARE(s.powerIndex, std::optional<qsizetype>(3));
        QCOMPARE(s.title,
                 QStringLiteral("ShowLink · slot 2") + (model ? QStringLiteral(" · ") + *model : QString()));
    }

    void showLinkValues()
    {
        AXSlot slot;
        // A mode that is reported but is not in the list differs from none reported: the list
        // keeps its three entries and nothing is selected.
        slot.powerMode = QStringLiteral("TURBO");
        slot.offset = 21;
        slot.pad = -12;
        slot.showLink = 4;
        const AxientInspectorModel::ShowLink s = AxientInspectorModel::showLink(1, slot);
        QCOMPARE(s.power.size(), 3);
        QCOMPARE(s.powerIndex, std::optional<qsizetype>());
        QCOMPARE(s.offsetLabel, QStringLiteral("21 dB"));
        QVERIFY(s.padOn);
        QCOMPARE(s.linkStrength, std::optional<QString>(QStringLiteral("4/5")));
    }

    void receiverRows()
    {
        using Info = AxientInspectorModel::Info;
        // No model is set on the record, yet the row says AD4D: it follows from the channel count
        // of 2.
        AXDevice d(QStringLiteral("10.0.0.9"), 2);
        QCOMPARE(AxientInspectorModel::receiverRows(d),
                 (QList<Info>{{"Model", "AD4D"}, {"Address", "10.0.0.9"}}));
        d.firmware = QStringLiteral("2.3.22");
        d.band = QStringLiteral("X99");
        d.transmissionMode = QStringLiteral("STANDARD");
        // False is a reported value and gets a row reading "off"; while the field was unset, the
        // first comparison had no such row.
        d.quadversity = false;
        d.encryption = true;
        QCOMPARE(AxientInspectorModel::receiverRows(d), (QList<Info>{{"Model", "AD4D"},
                                                                     {"Address", "10.0.0.9"},
                                                                     {"Firmware", "2.3.22"},
                                                                     {"Band", "X99"},
                                                                     {"Mode", "Standard"},
                                                                     {"Quadversity", "off"},
                                                                     {"Encryption", "AES-256"}}));
        // The id alone decides the address row: a simulator's id is replaced by the word for
        // simulator.
        d.id = QStringLiteral("sim-ad4q-2");
        d.band = QStringLiteral("G56");
        d.transmissionMode = QStringLiteral("HIGH_DENSITY");
        setTestLanguage("et");
        const QList<Info> et = AxientInspectorModel::receiverRows(d);
        QCOMPARE(et.at(1), (Info{"Aadress", "simulaator"}));
        // A known band is followed by its frequency range, written with the language's decimal
        // mark. The unknown X99 above stood alone.
        QVERIFY(et.at(3).value.startsWith(QStringLiteral("G56 · 470,000–")));
        QCOMPARE(et.at(4).value, QStringLiteral("High Density"));
    }
};

// The widgets need the application object this main creates. The moc file is included below
// because the Q_OBJECT class is defined in this source file and has no header.
QTEST_MAIN(TestAxientInspector)
#include "tst_axientinspector.moc"
