/*
 * Pins down the pure functions that turn receiver and channel values into strip texts, colours and
 * the values to be written. Time, channel raster and limits are passed in as arguments, so the
 * results do not depend on a running engine or the real clock. Functions that return an optional
 * use the empty one for "show nothing" or "write nothing", and many rows check just that case. The
 * texts are compared word for word, which is why every run starts in English with a new profile.
 */
#include "coordination/rfplanning/RFPlanning.h"
#include "links/sennheiser/d6000/screen/D6KStripRules.h"
#include "platform/UserDefaults.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QTest>

// Makes the enum known to Qt's meta-type system, so the tone column below can hold it. The macro
// has to stand outside any namespace.
Q_DECLARE_METATYPE(D6KTone)

namespace {

// Gives the second channel, RX2, as a copy, so it stays valid after the local receiver is gone.
D6KChannel rulesChannel()
{
    D6KReceiver receiver(QStringLiteral("R"), QStringLiteral("Stage"));
    return receiver.channels.at(1);
}

/// The raster the strip is given: frequency coordination's.
int rulesTV(double mhz)
{
    // Adapts the planning function to the plain number that tvBankLine expects from its callback.
    return RFPlanning::tvChannel(mhz).number;
}

} // namespace

/// The Digital 6000 strips' and cards' rules: the online window, warning
/// texts and alerts, the small meters' thresholds, the strip's texts and
/// what its AF, MUTE and rename controls write.
class TestD6KStripRules : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestProfile> m_profile;

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        // Set again before every run because warningTextsFollowTheLanguage switches to Estonian
        // and does not switch back.
        setTestLanguage("en");
    }
    void cleanup() { m_profile.reset(); }

    void onlineIsAnAnswerLessThanTenSecondsAgo_data()
    {
        QTest::addColumn<std::optional<qint64>>("agoMs");
        QTest::addColumn<bool>("online");
        // The limit itself is already offline: 9900 ms passes, 10000 ms does not.
        QTest::newRow("9.9 s") << std::optional<qint64>(9900) << true;
        QTest::newRow("10 s") << std::optional<qint64>(10000) << false;
        QTest::newRow("never") << std::optional<qint64>() << false;
    }
    void onlineIsAnAnswerLessThanTenSecondsAgo()
    {
        QFETCH(std::optional<qint64>, agoMs);
        // A fixed moment is passed in as the present, so the 100 ms between the rows cannot be
        // blurred by the machine's speed.
        const QDateTime now(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC);
        D6KReceiver receiver(QStringLiteral("R"), QStringLiteral("Stage"));
        // Without an answer lastSeen stays unset, and that must read as offline.
        if (agoMs)
            receiver.lastSeen = now.addMSecs(-*agoMs);
        QTEST(D6KOnline::isOnline(receiver, now), "online");
        // The same receiver is given twice, so the count must be 2 or 0 and has to agree with the
        // single check.
        QCOMPARE(D6KOnline::onlineCount({receiver, receiver}, now),
                 D6KOnline::isOnline(receiver, now) ? 2 : 0);
    }

    void warningsMakeTheStripAlert_data()
    {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("text");
        // Level 0 is this table's own mark for "no alert at all"; the test turns it into an empty
        // optional.
        QTest::newRow("none") << QStringList() << 0 << "";
        QTest::newRow("low signal") << QStringList{"LowSignal"} << 1
                                    << "Low Signal – Weak RF signal – check antennas and distance";
        // Several codes make one alert, with one line per code in the given order and a single
        // level for the whole strip.
        QTest::newRow("peak and no link")
            << QStringList{"RFPeak", "NoLink"} << 2
            << "RF Peak – RF signal too strong – transmitter too close to the antenna\n"
               "No Link – No link to the transmitter";
        // The label need not resemble the code: NoClock is shown as Clock Error.
        QTest::newRow("no clock") << QStringList{"NoClock"} << 1
                                  << "Clock Error – Word clock error – check the external clock";
        // A code the table does not know still raises level 1, with the code itself as label and
        // hint, so it is not lost.
        QTest::newRow("unknown") << QStringList{"Mystery"} << 1 << "Mystery – Mystery";
        // The lookup respects case, so this code takes the unknown path and does not get the text
        // of NoLink.
        QTest::newRow("case matters") << QStringList{"nolink"} << 1 << "nolink – nolink";
    }
    void warningsMakeTheStripAlert()
    {
        QFETCH(QStringList, codes);
        QFETCH(int, level);
        const std::optional<StripAlert> alert = D6KWarningTable::stripAlert(codes);
        QCOMPARE(alert.has_value(), level > 0);
        // Without an alert there is no text to compare, so the empty text of the first row is not
        // checked.
        if (alert) {
            QCOMPARE(alert->level, level);
            QTEST(alert->text, "text");
        }
    }

    void warningTextsFollowTheLanguage()
    {
        QVERIFY(D6KWarningTable::isRed(QStringLiteral("AnTxYBNCShorted")));
        QVERIFY(!D6KWarningTable::isRed(QStringLiteral("BadClock")));
        setTestLanguage("et");
        // The label stays English in every language tested here; just the hint is translated.
        QCOMPARE(D6KWarningTable::label(QStringLiteral("LowBattery")), QStringLiteral("Low Battery"));
        QCOMPARE(D6KWarningTable::hint(QStringLiteral("LowBattery")),
                 QStringLiteral("Saatja aku on tühjenemas"));
    }

    void theCardsMetersHaveTheirOwnThresholds_data()
    {
        QTest::addColumn<QString>("meter");
        QTest::addColumn<std::optional<double>>("value");
        QTest::addColumn<bool>("peak");
        QTest::addColumn<D6KTone>("tone");
        using O = std::optional<double>;
        // A limit belongs to the better colour: -90 is yellow and -90.5 red, and -80 is already
        // green.
        QTest::newRow("rf -90") << "rf" << O(-90) << false << D6KTone::yellow;
        QTest::newRow("rf -90.5") << "rf" << O(-90.5) << false << D6KTone::red;
        QTest::newRow("rf -80") << "rf" << O(-80) << false << D6KTone::green;
        // A peak overrides the colour of the level: -50 alone would be above the green limit. RF
        // peaks are orange, AF peaks red.
        QTest::newRow("rf peak") << "rf" << O(-50) << true << D6KTone::orange;
        // A missing value wins even over the peak flag.
        QTest::newRow("rf none") << "rf" << O() << true << D6KTone::secondary;
        // For audio the limits belong to the lower side: -3 is still yellow and -12 still green,
        // while -2.9 is red.
        QTest::newRow("af -3") << "af" << O(-3) << false << D6KTone::yellow;
        QTest::newRow("af -2.9") << "af" << O(-2.9) << false << D6KTone::red;
        QTest::newRow("af -12") << "af" << O(-12) << false << D6KTone::green;
        QTest::newRow("af peak") << "af" << O(-40) << true << D6KTone::red;
        // These are raw values with 255 as full scale. 75 is 29.4 % and 76 is 29.8 %, which rounds
        // to 30 % and turns yellow; likewise 151 is 59.2 % and 152 is 59.6 %, which rounds to 60 %
        // and turns green.
        QTest::newRow("lqi 75") << "lqi" << O(75) << false << D6KTone::red;
        QTest::newRow("lqi 76") << "lqi" << O(76) << false << D6KTone::yellow;
        QTest::newRow("lqi 151") << "lqi" << O(151) << false << D6KTone::yellow;
        QTest::newRow("lqi 152") << "lqi" << O(152) << false << D6KTone::green;
    }
    void theCardsMetersHaveTheirOwnThresholds()
    {
        QFETCH(QString, meter);
        QFETCH(std::optional<double>, value);
        QFETCH(bool, peak);
        // The last branch takes the raw value through lqiPercent first and dereferences both
        // optionals, so an lqi row must have a value.
        if (meter == u"rf")
            QTEST(D6KMeterRules::rfTone(value, peak), "tone");
        else if (meter == u"af")
            QTEST(D6KMeterRules::levelTone(value, peak), "tone");
        else
            QTEST(D6KMeterRules::lqiTone(*D6KMeterRules::lqiPercent(qint64(*value))), "tone");
    }

    void fractionsAndTexts()
    {
        QCOMPARE(D6KMeterRules::rfFraction(-130), 0.0);
        QCOMPARE(D6KMeterRules::rfFraction(-70), 0.5);
        // NaN has to become an empty bar; it would slip through ordinary comparisons against the
        // ends of the scale.
        QCOMPARE(D6KMeterRules::rfFraction(std::nan("")), 0.0);
        // A level above the top of the scale is held at a full bar.
        QCOMPARE(D6KMeterRules::levelFraction(5), 1.0);
        QCOMPARE(D6KMeterRules::lqiText(255), QStringLiteral("100 %"));
        QCOMPARE(D6KMeterRules::lqiText(std::nullopt), QStringLiteral("–"));
        QCOMPARE(D6KMeterRules::levelTip(-12.34, true), QStringLiteral("Audio level -12.3 dBFS · AF Peak"));
        QCOMPARE(D6KMeterRules::antennaTip("A", true, true),
                 QStringLiteral("Antenna A RF level · in use (diversity) · RF Peak"));
        // Both the receiver's dashes and an empty text mean that no runtime is known, and then
        // nothing is shown.
        QCOMPARE(D6KMeterRules::runtimeShown(QStringLiteral("-:--")), std::optional<QString>());
        QCOMPARE(D6KMeterRules::runtimeShown(QString()), std::optional<QString>());
        QCOMPARE(D6KMeterRules::runtimeShown(QStringLiteral("4:10")), std::optional<QString>("4:10"));
    }

    void frequencyAndStatusTexts()
    {
        D6KChannel c = rulesChannel();
        QCOMPARE(D6KStripRules::carrierText(std::nullopt), QStringLiteral("– MHz"));
        // Without a carrier the line is a single blank, not an empty text.
        QCOMPARE(D6KStripRules::tvBankLine(c, rulesTV), QStringLiteral(" "));
        c.carrierKHz = 470000;
        QCOMPARE(D6KStripRules::carrierText(c.carrierKHz), QStringLiteral("470.000 MHz"));
        // 470 MHz is where channel 21 begins. With channels 8 MHz wide, 606.125 MHz lies 136.125
        // MHz higher, which is 17 whole channels, so TV 38.
        QCOMPARE(D6KStripRules::tvBankLine(c, rulesTV), QStringLiteral("TV 21"));
        c.carrierKHz = 606125;
        c.bank = QStringLiteral("u1");
        c.bankChannel = 5;
        QCOMPARE(D6KStripRules::carrierText(c.carrierKHz), QStringLiteral("606.125 MHz"));
        // The bank is put in capitals and its channel padded to two digits: u1 and 5 become U1.05.
        QCOMPARE(D6KStripRules::tvBankLine(c, rulesTV), QStringLiteral("TV 38 · U1.05"));

        D6KReceiver r(QStringLiteral("R"), QStringLiteral("Stage"));
        // The receiver has no host yet, so the tip leaves that part out together with its
        // separator.
        QCOMPARE(D6KStripRules::statusTip(r, c, true, false), QStringLiteral("Stage · RX2 – online"));
        r.host = QStringLiteral("10.0.0.5");
        QCOMPARE(D6KStripRules::statusTip(r, c, true, true),
                 QStringLiteral("Stage · RX2 · 10.0.0.5 – online, levels slow (client slots full?)"));
        // Not responding wins over the slow flag, which is still set here. The grey tone below
        // follows the same order.
        QCOMPARE(D6KStripRules::statusTip(r, c, false, true),
                 QStringLiteral("Stage · RX2 · 10.0.0.5 – not responding"));
        QCOMPARE(D6KStripRules::statusTone(false, true), D6KTone::grey);
        QCOMPARE(D6KStripRules::statusTone(true, true), D6KTone::orange);
        QCOMPARE(D6KStripRules::subtitle(r, c, true), std::optional<QString>("Stage RX2"));
        QCOMPARE(D6KStripRules::subtitle(r, c, false), std::optional<QString>());
        // The track is built from the receiver's id and not its name, so renaming the receiver
        // does not change it.
        QCOMPARE(D6KStripRules::historyTrack(c), QStringLiteral("d6000/R/rx2"));
        QCOMPARE(D6KStripRules::historyTitle(r, c), QStringLiteral("RX 2 – Stage RX2"));
    }

    void theTransmitterMark()
    {
        // Case does not matter. SKM also begins with SK, so the longer prefix has to be told apart
        // before the shorter one counts.
        QCOMPARE(D6KStripRules::txGlyph(QStringLiteral("skm 6000")), D6KStripRules::TxGlyph::handheld);
        QCOMPARE(D6KStripRules::txGlyph(QStringLiteral("SK 6212")), D6KStripRules::TxGlyph::bodypack);
        QCOMPARE(D6KStripRules::txGlyph(QString()), D6KStripRules::TxGlyph::radio);
        D6KChannel c = rulesChannel();
        c.name = QStringLiteral("Vox 1");
        c.txName = QStringLiteral(" Vox 1 ");
        // Outer blanks in the transmitter's name do not count as a difference.
        QVERIFY(!D6KStripRules::txNameDiffers(c));
        QCOMPARE(D6KStripRules::txTip(c), QStringLiteral("Transmitter"));
        c.txName = QStringLiteral("<b>Lead</b>");
        QVERIFY(D6KStripRules::txNameDiffers(c));
        // section with 1 drops the first line of the tip. The rest carries the name with its angle
        // brackets exactly as set.
        QCOMPARE(D6KStripRules::txTip(c).section(u'\n', 1),
                 QStringLiteral("Transmitter name: <b>Lead</b> – sync (IR) so it matches the channel"));
        c.testtone = 1;
        // A value of 1 shows no test tone while -10 does, and the flag can still hide it.
        QVERIFY(!D6KStripRules::showsTestTone(c, true));
        c.testtone = -10;
        QVERIFY(D6KStripRules::showsTestTone(c, true));
        QVERIFY(!D6KStripRules::showsTestTone(c, false));
    }

    void theAFOutputSteps_data()
    {
        QTest::addColumn<std::optional<qint64>>("current");
        QTest::addColumn<int>("step");
        QTest::addColumn<std::optional<qint64>>("writes");
        using O = std::optional<qint64>;
        // afRange without a reported limit gives -10 to 18, and the step is held inside it.
        QTest::newRow("up") << O(3) << 1 << O(4);
        // Stepping to 19 is held at 18, the value already set, so there is nothing to write.
        QTest::newRow("at the top") << O(18) << 1 << O();
        QTest::newRow("at the bottom") << O(-10) << -1 << O();
        // 24 + 1 is held at 18. That differs from the current 24, so an upward step here writes a
        // lower value.
        QTest::newRow("above the top comes down") << O(24) << 1 << O(18);
        // Without a current value there is nothing to step from, so no value is guessed.
        QTest::newRow("unreported") << O() << 1 << O();
    }
    void theAFOutputSteps()
    {
        QFETCH(std::optional<qint64>, current);
        QFETCH(int, step);
        QTEST(D6KStripRules::afStep(current, step, D6KStripRules::afRange(std::nullopt)), "writes");
    }

    void theAFOutputEntryAndRange()
    {
        // An entry is rounded to whole dB, halves away from zero: 3.5 gives 4 and -2.5 gives -3.
        // 2.6 gives 3, which is already set, so nothing is written.
        QCOMPARE(D6KStripRules::afEntry(3.5, 3), std::optional<qint64>(4));
        QCOMPARE(D6KStripRules::afEntry(2.6, 3), std::optional<qint64>());
        QCOMPARE(D6KStripRules::afEntry(-2.5, std::nullopt), std::optional<qint64>(-3));
        D6KLimit limit;
        limit.min = 12.7;
        limit.max = -6.9;
        // Swapped limits are put in order, and the fractions are cut towards zero, which keeps the
        // range inside the reported one: 12.7 gives 12 and -6.9 gives -6.
        QCOMPARE(D6KStripRules::afRange(limit), (std::pair<qint64, qint64>(-6, 12)));
        QCOMPARE(D6KStripRules::afValueText(6), QStringLiteral("+6 dB"));
        // Zero carries no sign, while positive values get a plus.
        QCOMPARE(D6KStripRules::afValueText(0), QStringLiteral("0 dB"));
        QCOMPARE(D6KStripRules::afValueText(-10), QStringLiteral("-10 dB"));
        QCOMPARE(D6KStripRules::afValueText(std::nullopt), QStringLiteral("–"));
    }

    void muteAndRename()
    {
        // The result is the state to be written. An unknown state counts as not muted, so the
        // first click mutes.
        QVERIFY(D6KStripRules::muteClickWrites(std::nullopt));
        QVERIFY(D6KStripRules::muteClickWrites(false));
        QVERIFY(!D6KStripRules::muteClickWrites(true));
        const QString why = QStringLiteral("Receiver is not connected");
        // A reason that blocks the write replaces the usual tip, whatever the mute state or level
        // is.
        QCOMPARE(D6KStripRules::muteTip(true, why), why);
        QCOMPARE(D6KStripRules::afRowTip(2, why), why);
        // The entry is trimmed before it is compared, so added blanks alone cause no write.
        QCOMPARE(D6KStripRules::renameWrite(QStringLiteral(" Vox "), QStringLiteral("Vox")),
                 std::optional<QString>());
        QCOMPARE(D6KStripRules::renameWrite(QStringLiteral("Lead "), QStringLiteral("Vox")),
                 std::optional<QString>("Lead"));
        // An empty name is a real write that clears the name; the empty optional above means no
        // write at all.
        QCOMPARE(D6KStripRules::renameWrite(QString(), QStringLiteral("Vox")), std::optional<QString>(""));
    }
};

QTEST_MAIN(TestD6KStripRules)
#include "tst_d6kstriprules.moc"
