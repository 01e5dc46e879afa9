/*
 * Checks the sheet that sets mute, AF output, sync gain and sync low cut for several channels
 * together. Each test feeds replies for receivers A and B through the manager, opens a sheet on a
 * set of channel ids, and then raises a picker's or entry's signal by hand. The texts logged per
 * receiver show which channels were written and with what value. Where writes are compared, the
 * clock is moved on and the log emptied after the replies and before the sheet is made, so
 * requests from the setup don't count.
 */
#include "links/sennheiser/d6000/screen/D6KCommonSettings.h"
#include "support/D6000TestKit.h"
#include "ui/families/d6000/D6KCommonSettingsSheet.h"
#include "ui/kit/controls/NumberEntryText.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

using CommonSetting = D6KCommonSettings::Setting;

/// Receivers A "Stage" and B "Side", linked and heard.
void commonReceivers(D6000TestKit& kit)
{
    // Both receivers have only a device name so far; every channel value is still unreported.
    // Publishing is left to commonReply.
    kit.select({QStringLiteral("A"), QStringLiteral("B")});
    for (const QString& id : {QStringLiteral("A"), QStringLiteral("B")}) {
        kit.link(id);
        kit.manager().handle(
            *JSONValue::parse(
                QStringLiteral(R"({"device":{"name":"%1"}})").arg(id == u"A" ? "Stage" : "Side")),
            id);
    }
}

// Handling a reply stores it under the receiver's id, and publishing then passes it on, so a sheet
// made after this call shows the new values.
void commonReply(D6000TestKit& kit, const QString& id, const QString& json)
{
    kit.manager().handle(*JSONValue::parse(json), id);
    kit.manager().publishReceivers();
}

/// What one setting reads in a reply under a channel (or its AF output).
QString commonField(CommonSetting setting, int index, qint64 value)
{
    // The result is a bare member without outer braces, which the caller adds. For example afOut,
    // 2 and 17 give "audio":{"out2":{"level_db":17}}: AF levels sit under the output, the other
    // settings under the rx channel.
    const QString rx = QStringLiteral("rx") + QString::number(index);
    switch (setting) {
    case CommonSetting::mute:
        return QStringLiteral(R"("%1":{"audio_mute":%2})").arg(rx, value ? "true" : "false");
    case CommonSetting::afOut:
        return QStringLiteral(R"("audio":{"out%1":{"level_db":%2}})").arg(index).arg(value);
    case CommonSetting::syncGain:
        return QStringLiteral(R"("%1":{"sync_settings":{"gain":%2}})").arg(rx).arg(value);
    // Leaves the switch for the return below it, so the function ends in a return on every path
    // while the switch still names each setting.
    case CommonSetting::syncLowCut: break;
    }
    return QStringLiteral(R"("%1":{"sync_settings":{"low_cut_frequency":%2}})").arg(rx).arg(value);
}

} // namespace

/// The common settings sheet and its rules against stub links: the shared
/// values, choices and typed levels written at once to the channels they
/// change, relative changes within each channel's limits, and the sheet
/// offscreen.
class TestD6KCommonSettingsSheet : public QObject
{
    Q_OBJECT
    std::unique_ptr<D6000TestKit> m_kit;

    D6000Manager& manager() { return m_kit->manager(); }

private Q_SLOTS:
    void init()
    {
        m_kit = std::make_unique<D6000TestKit>();
        commonReceivers(*m_kit);
    }
    void cleanup() { m_kit.reset(); }

    void unknownChannelsShowBlankRows()
    {
        // No receiver "gone" exists, so the ids match no channel: the title counts 0, not the 2
        // ids passed in.
        D6KCommonSettingsSheet sheet({QStringLiteral("gone/rx1"), QStringLiteral("gone/rx2")});
        QCOMPARE(sheet.titleLabel()->text(), QStringLiteral("Common settings – 0 channels"));
        QCOMPARE(sheet.channelsLabel()->text(), QString());
        for (const CommonSetting s : {CommonSetting::mute, CommonSetting::afOut, CommonSetting::syncGain,
                                      CommonSetting::syncLowCut}) {
            QCOMPARE(sheet.picker(s)->currentText(), QString());
            // A choice with no channel behind it must be harmless. The check below looks at the
            // whole log, not at one receiver's texts.
            Q_EMIT sheet.picker(s)->activated(2);
        }
        QCOMPARE(sheet.entry(CommonSetting::afOut)->text(), QStringLiteral("—"));
        QVERIFY(m_kit->log->sent.isEmpty());
    }

    /// A choice goes to the channels that report another value or none.
    void choicesWriteOnlyWhatChanges_data()
    {
        QTest::addColumn<int>("setting");
        QTest::addColumn<QVariantList>("reported"); // A/rx1, A/rx2; none: not reported
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QStringList>("sent");
        // An invalid QVariant marks a channel whose value is never fed in, which is different from
        // a reported 0.
        const QVariant none;
        // Channels at 1 and 0 share no value, so the picker is blank. Off then goes to rx1 alone,
        // as rx2 is off already.
        QTest::newRow("Off on a mixed mute") << int(CommonSetting::mute) << QVariantList{1, 0} << ""
                                             << "Off" << QStringList{R"({"rx1":{"audio_mute":false}})"};
        // An unreported value also blanks the picker and counts as different, so rx2 is written
        // although it might be muted already.
        QTest::newRow("unreported mute") << int(CommonSetting::mute) << QVariantList{1, none} << ""
                                         << "On (muted)" << QStringList{R"({"rx2":{"audio_mute":true}})"};
        // Both channels report 6, so the shared value is shown, and choosing it again has nothing
        // to send.
        QTest::newRow("shared AF shown") << int(CommonSetting::afOut) << QVariantList{6, 6} << "+6 dB"
                                         << "+6 dB" << QStringList{};
        // rx1 already has low cut 4, the value behind 120 Hz, so only rx2 is written, going from 1
        // to 4.
        QTest::newRow("120 Hz") << int(CommonSetting::syncLowCut) << QVariantList{4, 1} << ""
                                << "120 Hz"
                                << QStringList{R"({"rx2":{"sync_settings":{"ignore_low_cut_frequency":false,)"
                                               R"("low_cut_frequency":4}}})"};
    }
    void choicesWriteOnlyWhatChanges()
    {
        QFETCH(int, setting);
        QFETCH(QVariantList, reported);
        QFETCH(QString, shown);
        QFETCH(QString, choice);
        QFETCH(QStringList, sent);
        for (int i = 0; i < reported.size(); ++i)
            if (reported.at(i).isValid())
                commonReply(*m_kit, QStringLiteral("A"),
                            u'{' + commonField(CommonSetting(setting), i + 1, reported.at(i).toLongLong()) +
                                u'}');
        // Done after the replies, so that repolls due within the delay are logged and dropped
        // before the choice is made.
        m_kit->clock().advance(D6KWrites::kRepollDelayMs);
        m_kit->log->sent.clear();
        D6KCommonSettingsSheet sheet({QStringLiteral("A/rx1"), QStringLiteral("A/rx2")});
        QComboBox* picker = sheet.picker(CommonSetting(setting));
        QCOMPARE(picker->currentText(), shown);
        const int index = picker->findText(choice);
        // findText returns -1 for a missing text, so a renamed entry fails here instead of raising
        // a signal with a bad index.
        QVERIFY(index > 0);
        // Emitting activated stands for the user's pick; setting the current index from code would
        // not raise it.
        Q_EMIT picker->activated(index);
        QCOMPARE(m_kit->sentTexts(QStringLiteral("A")), sent);
    }

    /// Typed levels: absolute ones as choices, relative ones per channel
    /// within its limits, one toast when any was limited.
    void typedLevels_data()
    {
        QTest::addColumn<int>("setting");
        QTest::addColumn<QVariantList>("reported"); // A/rx1, A/rx2, B/rx1
        QTest::addColumn<bool>("describeAF");       // A's outputs limited to -10…18
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("relative");
        QTest::addColumn<QStringList>("sentA");
        QTest::addColumn<QStringList>("sentB");
        QTest::addColumn<bool>("toast");
        const QVariant none;
        const int af = int(CommonSetting::afOut);
        const int gain = int(CommonSetting::syncGain);
        // 16 + 3 = 19 and 17 + 3 = 20 both exceed the described maximum and are cut to 18. B/rx1
        // has no reported level to add to, so it is left out.
        QTest::newRow("AF +3 at 16 and 17, limit 18")
            << af << QVariantList{16, 17, none} << true << 3.0 << true
            << QStringList{R"({"audio":{"out1":{"level_db":18}}})", R"({"audio":{"out2":{"level_db":18}}})"}
            << QStringList{} << true;
        // With no limits described a floor of -10 still holds: -9 - 3 = -12 becomes -10. The
        // channels of A have no known level and are skipped.
        QTest::newRow("AF -3 without described limits")
            << af << QVariantList{none, none, -9} << false << -3.0 << true << QStringList{}
            << QStringList{R"({"audio":{"out1":{"level_db":-10}}})"} << true;
        // A change of zero leaves each level as it is, so there is neither a write nor a limit
        // notice.
        QTest::newRow("AF relative change of zero")
            << af << QVariantList{3, 4, 5} << false << 0.0 << true << QStringList{} << QStringList{} << false;
        // 2.5 becomes 3. A/rx1 is at 3 already and is skipped. A/rx2 is unreported but still
        // written, since an absolute value needs no starting level.
        QTest::newRow("AF absolute 2.5 rounds away from zero")
            << af << QVariantList{3, none, 5} << false << 2.5 << false
            << QStringList{R"({"audio":{"out2":{"level_db":3}}})"}
            << QStringList{R"({"audio":{"out1":{"level_db":3}}})"} << false;
        // 51 + 6 = 57 fits. 57 + 6 = 63 is cut to 60. B/rx1 at 60 would reach 66 and is cut back
        // to where it stands, so nothing is sent to it.
        QTest::newRow("gain +6 at 51, 57, 60")
            << gain << QVariantList{51, 57, 60} << false << 6.0 << true
            << QStringList{R"({"rx1":{"sync_settings":{"gain":57,"ignore_gain":false}}})",
                           R"({"rx2":{"sync_settings":{"gain":60,"ignore_gain":false}}})"}
            << QStringList{} << true;
        // 60 is the upper limit itself and not beyond it, so no notice appears. A/rx1 is there
        // already; the other two are written.
        QTest::newRow("gain absolute 60")
            << gain << QVariantList{60, 3, none} << false << 60.0 << false
            << QStringList{R"({"rx2":{"sync_settings":{"gain":60,"ignore_gain":false}}})"}
            << QStringList{R"({"rx1":{"sync_settings":{"gain":60,"ignore_gain":false}}})"} << false;
    }
    void typedLevels()
    {
        QFETCH(int, setting);
        QFETCH(QVariantList, reported);
        QFETCH(bool, describeAF);
        QFETCH(double, value);
        QFETCH(bool, relative);
        QFETCH(QStringList, sentA);
        QFETCH(QStringList, sentB);
        QFETCH(bool, toast);
        const QStringList channels{QStringLiteral("A/rx1"), QStringLiteral("A/rx2"), QStringLiteral("B/rx1")};
        // The positions follow the channels list: index 1 is A/rx2, while 0 and 2 are the first
        // channel of A and of B. The part before the slash is the receiver id.
        for (int i = 0; i < reported.size(); ++i)
            if (reported.at(i).isValid())
                commonReply(
                    *m_kit, channels.at(i).section(u'/', 0, 0),
                    u'{' + commonField(CommonSetting(setting), i == 1 ? 2 : 1, reported.at(i).toLongLong()) +
                        u'}');
        // Given per output path, and before the sheet exists, so the limits are known when the
        // level is committed.
        if (describeAF)
            for (const char* path : {"audio/out1/level_db", "audio/out2/level_db"})
                m_kit->describe(QStringLiteral("A"), QString::fromLatin1(path),
                                {{"min", JSONValue(-10)}, {"max", JSONValue(18)}, {"inc", JSONValue(1)}});
        m_kit->clock().advance(D6KWrites::kRepollDelayMs);
        m_kit->log->sent.clear();
        // A QSet has no fixed order, yet the expected texts list the first channel before the
        // second, so the sheet must write in an order of its own.
        D6KCommonSettingsSheet sheet(QSet<QString>(channels.cbegin(), channels.cend()));
        Q_EMIT sheet.entry(CommonSetting(setting))->committed(value, relative);
        QCOMPARE(m_kit->sentTexts(QStringLiteral("A")), sentA);
        QCOMPARE(m_kit->sentTexts(QStringLiteral("B")), sentB);
        // Gain writes bring the staged-setting notice; only the limit notice counts here.
        QCOMPARE(D6000TestKit::toast() == QStringLiteral("Some values were limited to the allowed range"),
                 toast);
    }

    void aBlockedChannelDisablesEveryRow()
    {
        commonReply(*m_kit, QStringLiteral("A"), R"({"rx1":{"name":"Vox"},"rx2":{"name":"Keys"}})");
        // B/rx1 has no reported name and appears as "RX 1". The list puts Side before Stage,
        // although A was selected first.
        D6KCommonSettingsSheet sheet(
            {QStringLiteral("A/rx1"), QStringLiteral("A/rx2"), QStringLiteral("B/rx1")});
        QCOMPARE(sheet.titleLabel()->text(), QStringLiteral("Common settings – 3 channels"));
        QCOMPARE(sheet.channelsLabel()->text(),
                 QStringLiteral("Side RX1 RX 1, Stage RX1 Vox, Stage RX2 Keys"));
        QVERIFY(sheet.form()->isEnabled());
        QVERIFY(!sheet.blockLabel()->isVisibleTo(&sheet));
        // Locking B alone blocks the rows for the channels of A too, since a common value is
        // written to all of them together. The open sheet has to follow the change.
        manager().strips().setLocked(QStringLiteral("B"), true);
        QVERIFY(!sheet.form()->isEnabled());
        QVERIFY(sheet.blockLabel()->isVisibleTo(&sheet));
        QCOMPARE(sheet.blockLabel()->text(), QStringLiteral("This receiver is locked (view only)"));
        QVERIFY(sheet.closeButton()->isEnabled());
        // The sheet must be visible first, or the check after the click would pass without the
        // button doing anything.
        sheet.show();
        sheet.closeButton()->click();
        QVERIFY(!sheet.isVisible());
    }
};

// Only one test class is run by this program; the moc include below gives it its meta-object,
// through which Qt Test finds the slots.
QTEST_MAIN(TestD6KCommonSettingsSheet)
#include "tst_d6kcommonsettingssheet.moc"
