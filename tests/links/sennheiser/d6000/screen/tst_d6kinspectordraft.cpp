/*
 * Builds channels by hand, applies choices to a draft and checks what stays pending: a choice
 * equal to what all the channels already report is dropped, so an empty draft means nothing to
 * apply. The text and shared-value rules are checked on similar hand-made lists. commit() is the
 * exception: it needs a manager with stub links, first brings two receivers to a known state, then
 * compares the JSON texts sent to each, the toast and the stored zone. The profile and language
 * are set up anew for each row, and the kit exists only where commit() made it.
 */
#include "links/sennheiser/d6000/screen/D6KInspectorDraft.h"
#include "support/D6000TestKit.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QTest>

namespace {

// Gives the id the form "A/rx1" for receiver A and index 1, the same form by which the commit()
// rows select channels. All other fields keep their defaults, so a test sets only what it is
// about.
D6KChannel draftChannel(const QString& receiver, int index)
{
    D6KChannel c;
    c.receiverId = receiver;
    c.index = index;
    c.id = receiver + QStringLiteral("/rx") + QString::number(index);
    return c;
}

/// Absent values in a table row: an invalid QVariant.
std::optional<qint64> draftNumber(const QVariant& v)
{
    return v.isValid() ? std::optional<qint64>(v.toLongLong()) : std::nullopt;
}

// Picks the draft and the lock state for a commit() row. The table carries it as an int and
// commit() casts it back, because locking needs the live manager, which exists only once the row
// runs.
enum class DraftCommit : quint8 {
    zoneOnlyLocked,
    muteLocked,
    encryptionOneAlreadyOn,
    deviceNameTwoReceivers,
    deviceNameOneReceiver,
    nameAndCarrierOneChannel,
    nameAndCarrierTwoChannels,
    bankUsesCurrentNumber,
    bankWithoutAnyNumber,
    carrierBeatsBank,
    emptyDraft,
};

} // namespace

/// The inspector's draft and its rules without widgets: what each row
/// records, the shared-value rule, the texts, and commit() against stub links.
class TestD6KInspectorDraft : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestProfile> m_profile;
    // Filled by commit() alone and null in the other tests. It stands after m_profile, so that
    // member destruction too would take the kit down before the profile.
    std::unique_ptr<D6000TestKit> m_kit;

private Q_SLOTS:
    // The rules' texts read the interface language: English in a profile of
    // their own, never the machine's user defaults.
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        setTestLanguage("en");
    }
    void cleanup()
    {
        // The kit goes before the profile it was created under. For a test that made no kit, the
        // reset does nothing.
        m_kit.reset();
        m_profile.reset();
    }

    // A chosen level is first limited and snapped, then compared with the value all the channels
    // report. If they agree on that very value the draft is cleared, otherwise the adjusted level
    // is stored.
    void levelsSnapAndClearAtTheCommonValue_data()
    {
        QTest::addColumn<bool>("gain");
        QTest::addColumn<QVariantList>("reported");
        QTest::addColumn<qint64>("chosen");
        QTest::addColumn<QVariant>("drafted");
        const QVariant none;
        // 0 and 6 have no common value, so choosing 0 is a real change for the second channel and
        // must be stored. A stored 0 is not the same as nothing drafted.
        QTest::newRow("AF 0 and +6, choose 0") << false << QVariantList{0, 6} << qint64(0) << QVariant(0);
        QTest::newRow("AF +3 chosen again") << false << QVariantList{3} << qint64(3) << none;
        QTest::newRow("AF 25 limited to 18") << false << QVariantList{3} << qint64(25) << QVariant(18);
        // One channel reports 3, but the other's level is unknown, so there is no common value and
        // 3 stays pending.
        QTest::newRow("AF unreported on one") << false << QVariantList{3, none} << qint64(3) << QVariant(3);
        // Gain moves in steps of 3 from -6 to 60: 4 is nearer to 3, and 5 in the next row is
        // nearer to 6.
        QTest::newRow("gain 4 snaps to 3") << true << QVariantList{0} << qint64(4) << QVariant(3);
        QTest::newRow("gain 5 snaps to 6") << true << QVariantList{0} << qint64(5) << QVariant(6);
        QTest::newRow("gain -7 limited to -6") << true << QVariantList{0} << qint64(-7) << QVariant(-6);
        QTest::newRow("gain 70 limited to 60") << true << QVariantList{0} << qint64(70) << QVariant(60);
        // Shows the order of the two steps: 4 becomes 3 first, and 3 is what both channels report,
        // so nothing is left. Comparing the raw 4 would leave a pointless change pending.
        QTest::newRow("gain snapping onto the common value")
            << true << QVariantList{3, 3} << qint64(4) << none;
    }
    void levelsSnapAndClearAtTheCommonValue()
    {
        QFETCH(bool, gain);
        QFETCH(QVariantList, reported);
        QFETCH(qint64, chosen);
        QFETCH(QVariant, drafted);
        QList<D6KChannel> channels;
        for (const QVariant& v : reported) {
            D6KChannel c = draftChannel(QStringLiteral("A"), int(channels.size()) + 1);
            (gain ? c.syncGain : c.afOutDb) = draftNumber(v);
            channels.append(c);
        }
        // The 9 set below is a value no row expects, so a leftover would fail every row.
        D6KInspectorDraft draft;
        // A value pending from before is replaced or cleared, never kept.
        (gain ? draft.syncGain : draft.afOutDb) = 9;
        if (gain)
            draft.setGain(channels, chosen);
        else
            draft.setAF(channels, chosen);
        QCOMPARE(gain ? draft.syncGain : draft.afOutDb, draftNumber(drafted));
    }

    // Mute, encryption and low cut share one rule: a choice is dropped only if every channel
    // reports exactly that state.
    void flagChoices_data()
    {
        QTest::addColumn<QVariantList>("reported");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<bool>("pending");
        const QVariant none;
        QTest::newRow("same as all") << QVariantList{true, true} << true << false;
        QTest::newRow("differs from all") << QVariantList{true, true} << false << true;
        QTest::newRow("mixed") << QVariantList{true, false} << true << true;
        // An unreported flag is not taken as off: choosing off for {off, unknown} stays pending,
        // so that the unknown channel gets it too.
        QTest::newRow("one unreported") << QVariantList{false, none} << false << true;
    }
    void flagChoices()
    {
        QFETCH(QVariantList, reported);
        QFETCH(bool, chosen);
        QFETCH(bool, pending);
        QList<D6KChannel> channels;
        for (const QVariant& v : reported) {
            D6KChannel c = draftChannel(QStringLiteral("A"), int(channels.size()) + 1);
            c.mute = v.isValid() ? std::optional(v.toBool()) : std::nullopt;
            // The three fields mirror the same reported state, low cut as 0 or 1, so that one row
            // checks all three setters.
            c.encryption = c.mute;
            c.syncLowCut = c.mute ? std::optional<qint64>(*c.mute ? 1 : 0) : std::nullopt;
            channels.append(c);
        }
        D6KInspectorDraft draft;
        draft.chooseMute(channels, chosen);
        draft.chooseEncryption(channels, chosen);
        draft.chooseLowCut(channels, chosen ? 1 : 0);
        QCOMPARE(draft.mute.has_value(), pending);
        QCOMPARE(draft.encryption.has_value(), pending);
        QCOMPARE(draft.syncLowCut.has_value(), pending);
        QCOMPARE(draft.isEmpty(), !pending);
    }

    // The steps run on one draft and build on each other, so their order matters: each check
    // relies on what the calls before it left pending.
    void frequencyAndBankExcludeEachOther()
    {
        D6KChannel c = draftChannel(QStringLiteral("A"), 1);
        c.carrierKHz = 606125;
        c.bank = QStringLiteral("U2");
        c.bankChannel = 4;
        // Stands in for the tuning grid, in kHz: 518200 is a multiple of 25 and passes, 518210
        // leaves a remainder of 10 and is refused.
        const auto onGrid = [](qint64 kHz) { return kHz % 25 == 0 && kHz >= 470100 && kHz <= 713900; };
        D6KInspectorDraft draft;

        // With no bank drafted, the number alone is not enough, so the channel's own bank U2 is
        // taken along, in lower case.
        draft.chooseBankChannel(c, 7);
        QCOMPARE(draft.bank, std::optional(QStringLiteral("u2")));
        QCOMPARE(draft.bankChannel, std::optional<qint64>(7));
        // The MHz typed become 518200 kHz, and the pending bank and number go, since the draft
        // keeps either a frequency or a bank.
        QVERIFY(draft.enterFrequency(c, 518.2, onGrid));
        QCOMPARE(draft.carrierKHz, std::optional<qint64>(518200));
        QVERIFY(!draft.bank && !draft.bankChannel);
        // Off the grid: refused, the draft as it was.
        QVERIFY(!draft.enterFrequency(c, 518.21, onGrid));
        QCOMPARE(draft.carrierKHz, std::optional<qint64>(518200));
        // The present carrier typed again clears the pending frequency and bank.
        draft.chooseBank(c, QStringLiteral("b3"));
        QVERIFY(!draft.carrierKHz);
        // 606.125 MHz is the 606125 kHz the channel already has. The input is accepted, hence the
        // true result, though it leaves nothing to apply.
        QVERIFY(draft.enterFrequency(c, 606.125, onGrid));
        QVERIFY(draft.isEmpty());

        // The bank in use is no change, unless a bank channel is pending.
        draft.chooseBank(c, QStringLiteral("u2"));
        QVERIFY(draft.isEmpty());
        // The same bank choice that was dropped on the empty draft must now be kept, even though 4
        // is also the number the channel reports.
        draft.chooseBankChannel(c, 4);
        draft.chooseBank(c, QStringLiteral("u2"));
        QCOMPARE(draft.bank, std::optional(QStringLiteral("u2")));
        // "—" changes nothing.
        const D6KInspectorDraft before = draft;
        draft.chooseBank(c, QString());
        QCOMPARE(draft, before);

        // A channel on a manual frequency takes its first user bank.
        D6KChannel manual = draftChannel(QStringLiteral("A"), 2);
        // "--" is how a channel on a manual frequency reports its bank, so it cannot serve as the
        // bank to take along. The number 0 below is a real choice and must be stored as such.
        manual.bank = QStringLiteral("--");
        D6KInspectorDraft other;
        other.chooseBankChannel(manual, 0);
        QCOMPARE(other.bank, std::optional(QStringLiteral("u1")));
        QCOMPARE(other.bankChannel, std::optional<qint64>(0));

        // A name typed back to the present one leaves nothing pending.
        c.name = QStringLiteral("Vox");
        // Drops the u1 choice from above, so that the final isEmpty() depends on the name alone.
        other = {};
        other.editName(c, QStringLiteral("Vox 2"));
        QCOMPARE(other.name, std::optional(QStringLiteral("Vox 2")));
        other.editName(c, QStringLiteral("Vox"));
        QVERIFY(other.isEmpty());
    }

    // A missing level shows a dash while 0 is a real value without a sign; only positive levels
    // get a plus.
    void texts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no dB") << D6KInspectorRules::dbText(std::nullopt) << "—";
        QTest::newRow("0 dB") << D6KInspectorRules::dbText(0) << "0 dB";
        QTest::newRow("+3 dB") << D6KInspectorRules::dbText(3) << "+3 dB";
        QTest::newRow("-6 dB") << D6KInspectorRules::dbText(-6) << "-6 dB";
        // The limits go in as kHz and are shown as MHz with three decimals, 470100 as 470.100,
        // while the step stays in kHz.
        QTest::newRow("default range tip") << D6KInspectorRules::frequencyTip(470100, 713900, 25)
                                           << "Double-click: enter the frequency in MHz (470.100–713.900, "
                                              "step 25 kHz); applied with confirmation "
                                              "after “Apply”";
        QTest::newRow("sync count") << D6KInspectorRules::outOfSyncText(1) << "1 channels need a sync";
    }
    void texts()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }

    void commonTextIsExact_data()
    {
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("cableEmulation");
        // No channels at all gives an empty text; the dash is kept for channels that disagree.
        QTest::newRow("none") << QStringList{} << "" << false;
        QTest::newRow("same") << QStringList{"SK 6212", "SK 6212"} << "SK 6212" << true;
        QTest::newRow("letter case differs") << QStringList{"SK 6212", "sk 6212"} << "—" << true;
        QTest::newRow("blank differs") << QStringList{"SK6212", "SK 6212"} << "—" << true;
        QTest::newRow("neither SK 6") << QStringList{"SKM 6000", "SK 5212"} << "—" << false;
        // A channel without a type might still be an SK 6, so the cable emulation row is shown. In
        // the row above both types are known and neither matches, so it is hidden.
        QTest::newRow("one unreported") << QStringList{"SKM 6000", ""} << "—" << true;
    }
    void commonTextIsExact()
    {
        QFETCH(QStringList, types);
        QFETCH(QString, shown);
        QFETCH(bool, cableEmulation);
        QList<D6KChannel> channels;
        for (const QString& type : types) {
            D6KChannel c = draftChannel(QStringLiteral("A"), int(channels.size()) + 1);
            c.txType = type;
            channels.append(c);
        }
        QCOMPARE(D6KInspectorRules::commonText(channels, [](const D6KChannel& c) { return c.txType; }),
                 shown);
        QCOMPARE(D6KInspectorRules::showsCableEmulation(channels), cableEmulation);
    }

    void noSyncFlagIsOnOnlyWhenAllSayTrue()
    {
        QList<D6KChannel> channels{draftChannel("A", 1), draftChannel("A", 2), draftChannel("B", 1)};
        channels[0].syncIgnoreGain = true;
        channels[1].syncIgnoreGain = true;
        const auto read = [](const D6KChannel& c) { return c.syncIgnoreGain; };
        // Two channels say true and the third has reported nothing, which counts as not on.
        QVERIFY(!D6KInspectorRules::commonFlag(channels, read));
        channels[2].syncIgnoreGain = true;
        QVERIFY(D6KInspectorRules::commonFlag(channels, read));
        // With no channels the answer must be false, although "all of none" would logically be
        // true.
        QVERIFY(!D6KInspectorRules::commonFlag({}, read));
    }

    void syncCountAndItsTip()
    {
        QList<D6KChannel> channels{draftChannel("A", 1), draftChannel("A", 2), draftChannel("B", 1)};
        // All channels start in sync: the receiver's number 12 has to match the transmitter's text
        // "12 dB".
        for (D6KChannel& c : channels) {
            c.txType = QStringLiteral("SK 6212");
            c.txGain = QStringLiteral("12 dB");
            c.syncGain = 12;
        }
        // A name of nothing but blanks counts as no name, so the tip below falls back to "RX 2",
        // taken from the channel's index.
        channels[1].name = QStringLiteral("  \t");
        channels[1].syncGain = 0;
        QCOMPARE(D6KInspectorRules::outOfSync(channels), 1);
        QCOMPARE(D6KInspectorRules::outOfSyncTip(channels),
                 QStringLiteral("RX 2: ") + channels[1].syncMismatchText());
        QCOMPARE(D6KInspectorRules::mismatchLine(channels[1].syncMismatches().first()),
                 QStringLiteral("Gain: receiver 0 dB, transmitter 12 dB"));
        // Without transmitter data a channel never counts.
        channels[1].txType.clear();
        QCOMPARE(D6KInspectorRules::outOfSync(channels), 0);
    }

    void dangerMessage_data()
    {
        QTest::addColumn<QVariant>("carrier");
        QTest::addColumn<QString>("bank");
        QTest::addColumn<QVariant>("bankChannel");
        QTest::addColumn<QVariant>("encryption");
        QTest::addColumn<QString>("first");
        const QVariant none;
        QTest::newRow("frequency") << QVariant(540000) << "" << none << none << "Frequency → 540.000 MHz";
        QTest::newRow("bank with its channel")
            << none << "u3" << QVariant(7) << none << "Bank / Channel → U3.07";
        // Without a drafted number the channel's present one is shown: b1 with number 5 gives
        // B1.05, the bank in capitals and the number padded to two digits.
        QTest::newRow("bank with the channel's number")
            << none << "b1" << none << none << "Bank / Channel → B1.05";
        QTest::newRow("encryption on") << none << "" << none << QVariant(true) << "Encryption → AES 256";
        QTest::newRow("encryption off") << none << "" << none << QVariant(false) << "Encryption → off";
    }
    void dangerMessage()
    {
        QFETCH(QVariant, carrier);
        QFETCH(QString, bank);
        QFETCH(QVariant, bankChannel);
        QFETCH(QVariant, encryption);
        QFETCH(QString, first);
        D6KInspectorDraft draft;
        draft.carrierKHz = draftNumber(carrier);
        // An empty cell must leave the bank unset, because an optional holding an empty text would
        // still count as a drafted bank.
        if (!bank.isEmpty())
            draft.bank = bank;
        draft.bankChannel = draftNumber(bankChannel);
        if (encryption.isValid())
            draft.encryption = encryption.toBool();
        D6KChannel c = draftChannel(QStringLiteral("A"), 1);
        c.bankChannel = 5;
        QCOMPARE(D6KInspectorRules::dangerMessage(draft, {c}),
                 first + QStringLiteral("\nThe transmitter must follow (sync) – otherwise audio drops."));
        // Each of these drafts needs confirmation, switching encryption off as much as switching
        // it on.
        QVERIFY(draft.isRisky());
    }

    void commit_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QStringList>("sentA");
        QTest::addColumn<QStringList>("sentB");
        QTest::addColumn<QString>("toast");
        // Lets a row name only what is unusual. The defaults for receiver B and the toast are
        // still compared, so an unexpected write or message fails the row.
        const auto row = [](const char* name, DraftCommit kind, const QStringList& selected,
                            const QStringList& a, const QStringList& b = {}, const QString& toast = {}) {
            QTest::newRow(name) << int(kind) << selected << a << b << toast;
        };
        const QStringList a1{"A/rx1"};
        // A zone alone writes nothing to the receiver, so the lock raises no toast. In the next
        // row the added mute is a write, and it is refused with one.
        row("zone only, receiver locked", DraftCommit::zoneOnlyLocked, a1, {});
        row("mute, receiver locked", DraftCommit::muteLocked, a1, {}, {},
            "This receiver is locked (view only)");
        // Channel 2 already reports encryption on, so only channel 1 is written.
        row("encryption on, one already on", DraftCommit::encryptionOneAlreadyOn, {"A/rx1", "A/rx2"},
            {R"({"rx1":{"encryption":true}})"});
        // A device name is applied only when the selection lies on one receiver. Here it is
        // dropped, while the mute still goes to both.
        row("device name over two receivers", DraftCommit::deviceNameTwoReceivers, {"A/rx1", "B/rx1"},
            {R"({"rx1":{"audio_mute":true}})"}, {R"({"rx1":{"audio_mute":true}})"});
        // Two channels of the same receiver yield a single device message, not one per channel.
        row("device name on one receiver", DraftCommit::deviceNameOneReceiver, {"A/rx1", "A/rx2"},
            {R"({"device":{"name":"Stage"}})"});
        // Name and carrier go out as two messages, and the list comparison fixes their order: the
        // name first.
        row("name and carrier, one channel", DraftCommit::nameAndCarrierOneChannel, a1,
            {R"({"rx1":{"name":"Lead"}})", R"({"rx1":{"carrier":540000}})"});
        // Name and carrier belong to a single channel, so with two selected both are dropped. The
        // level remains, written once per channel.
        row("name and carrier, two channels", DraftCommit::nameAndCarrierTwoChannels, {"A/rx1", "A/rx2"},
            {R"({"audio":{"out1":{"level_db":6}}})", R"({"audio":{"out2":{"level_db":6}}})"});
        // Only the bank is drafted; the number 5 comes from channel 1's report in commit(). The
        // next row's channel 2 reported no number and gets 0.
        row("bank with the channel's number", DraftCommit::bankUsesCurrentNumber, a1,
            {R"({"rx1":{"active_bank_channel":["U3",5]}})"});
        row("bank without any number", DraftCommit::bankWithoutAnyNumber, {"A/rx2"},
            {R"({"rx2":{"active_bank_channel":["u3",0]}})"});
        row("carrier and bank: the carrier", DraftCommit::carrierBeatsBank, a1,
            {R"({"rx1":{"carrier":540000}})"});
        row("nothing drafted", DraftCommit::emptyDraft, a1, {});
    }
    void commit()
    {
        QFETCH(int, row);
        QFETCH(QStringList, selected);
        QFETCH(QStringList, sentA);
        QFETCH(QStringList, sentB);
        QFETCH(QString, toast);
        m_kit = std::make_unique<D6000TestKit>();
        D6000Manager& m = m_kit->manager();
        m_kit->select({QStringLiteral("A"), QStringLiteral("B")});
        for (const QString& id : {QStringLiteral("A"), QStringLiteral("B")})
            m_kit->link(id);
        // Sets the state the rows rely on: encryption is off on channel 1 and on on channel 2, and
        // only channel 1 has a bank number.
        m.handle(
            *JSONValue::parse(QByteArray(R"({"device":{"name":"EM A"},"rx1":{"encryption":false,)"
                                         R"("active_bank_channel":["U1",5]},"rx2":{"encryption":true}})")),
            QStringLiteral("A"));
        m.handle(*JSONValue::parse(QByteArray(R"({"device":{"name":"EM B"}})")), QStringLiteral("B"));
        // Lets the flush delay pass on the kit's clock, then empties the log, so that the texts
        // compared below come from commit() and not from the setup.
        m_kit->clock().advance(D6000Manager::kFlushDelayMs);
        m_kit->log->sent.clear();

        D6KInspectorDraft draft;
        switch (DraftCommit(row)) {
        case DraftCommit::zoneOnlyLocked:
            m.strips().setLocked(QStringLiteral("A"), true);
            draft.zone = QStringLiteral("Stage left");
            break;
        case DraftCommit::muteLocked:
            m.strips().setLocked(QStringLiteral("A"), true);
            draft.mute = true;
            draft.zone = QStringLiteral("Stage left");
            break;
        case DraftCommit::encryptionOneAlreadyOn: draft.encryption = true; break;
        case DraftCommit::deviceNameTwoReceivers:
            draft.deviceName = QStringLiteral("Stage");
            draft.mute = true;
            break;
        case DraftCommit::deviceNameOneReceiver: draft.deviceName = QStringLiteral("Stage"); break;
        case DraftCommit::nameAndCarrierOneChannel:
            draft.name = QStringLiteral("Lead");
            draft.carrierKHz = 540000;
            break;
        case DraftCommit::nameAndCarrierTwoChannels:
            draft.name = QStringLiteral("Lead");
            draft.carrierKHz = 540000;
            draft.afOutDb = 6;
            break;
        case DraftCommit::bankUsesCurrentNumber: draft.bank = QStringLiteral("U3"); break;
        case DraftCommit::bankWithoutAnyNumber: draft.bank = QStringLiteral("u3"); break;
        case DraftCommit::carrierBeatsBank:
            draft.carrierKHz = 540000;
            draft.bank = QStringLiteral("u3");
            draft.bankChannel = 2;
            break;
        case DraftCommit::emptyDraft: break;
        }
        // A QSet has no fixed order, yet the rows expect channel 1 before channel 2, so commit()
        // must not send in the order of the set.
        D6KInspectorRules::commit(m, QSet<QString>(selected.cbegin(), selected.cend()), draft);
        QCOMPARE(m_kit->sentTexts(QStringLiteral("A")), sentA);
        QCOMPARE(m_kit->sentTexts(QStringLiteral("B")), sentB);
        QCOMPARE(D6000TestKit::toast(), toast);
        // The zone lives in the application: stored even where writes are refused.
        QCOMPARE(m.coordination().rfZones().value(QStringLiteral("A/rx1")),
                 draft.zone ? QStringLiteral("Stage left") : QString());
    }
};

// Supplies main() and the application object. The moc include below is needed because the Q_OBJECT
// class is declared in a source file.
QTEST_MAIN(TestD6KInspectorDraft)
#include "tst_d6kinspectordraft.moc"
