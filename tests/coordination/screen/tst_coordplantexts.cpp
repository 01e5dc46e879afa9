/*
 * Feeds fixed inputs to the CoordPlanTexts functions and compares the strings, numbers and tones
 * they return with literals. In the table-driven tests a slot ending in _data fills rows and the
 * slot of the same name fetches them by column name, so a renamed column has to change in both.
 * Two helpers build the channels those rows need. The language is shared state: tests that depend
 * on it mostly set it before the call, while a few expect English in a fresh test that has set
 * nothing.
 */
#include "coordination/screen/CoordPlanTexts.h"
#include "foundation/settings/AppLanguage.h"
#include "support/OptionalMetaTypes.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QTest>

namespace {

// Sets what decides how a typed number is read: the tuning range and the grid step. The grid
// starts at minKHz, not at zero, so the same step gives other frequencies when the minimum moves.
CoordChannel textsChannel(qint64 minKHz, qint64 maxKHz, qint64 step)
{
    CoordChannel c;
    c.id = QStringLiteral("psm1000/1");
    c.tuningMinKHz = minKHz;
    c.tuningMaxKHz = maxKHz;
    c.stepKHz = step;
    return c;
}

// Fills the fields that show up in a plan file row. Passing writable as false is enough to make
// the row read "yes" under Locked, without the id being in the locked set.
CoordChannel csvChannel(const QString& id, OtherSystemKind system, const QString& name,
                        std::optional<qint64> current, bool writable = true)
{
    CoordChannel c;
    c.id = id;
    c.system = system;
    c.name = name;
    c.currentKHz = current;
    c.writable = writable;
    return c;
}

} // namespace

/// The coordination screen's texts and typed numbers: frequency entry and
/// its grid, margin colours, statuses, the send question and the plan file.
class TestCoordPlanTexts : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestProfile> m_profile;

private Q_SLOTS:
    // Qt Test calls init and cleanup around each data row, not just around each test function, so
    // every row runs with a new profile.
    void init() { m_profile = std::make_unique<TestProfile>(); }
    void cleanup() { m_profile.reset(); }

    // The expected values follow one rule: read the number as MHz or kHz, round its distance from
    // minKHz to a whole number of steps, then require the result to be in range. No value means
    // the entry is refused.
    void typedFrequenciesSnapToTheChannelsGrid_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("minKHz");
        QTest::addColumn<qint64>("step");
        QTest::addColumn<std::optional<qint64>>("kHz");
        const auto row = [](const char* name, const char* typed, qint64 min, qint64 step,
                            std::optional<qint64> kHz) {
            QTest::newRow(name) << QString::fromUtf8(typed) << min << step << kHz;
        };
        row("decimal comma", "606,5", 470000, 25, 606500);
        row("decimal point", "606.5", 470000, 25, 606500);
        row("blanks and tabs around", " \t606.5 ", 470000, 25, 606500);
        row("kHz", "606500", 470000, 25, 606500);
        // 606510 lies 136510 above the minimum, which is 5460.4 steps of 25. That rounds to 5460,
        // giving 606500.
        row("snapped down", "606.51", 470000, 25, 606500);
        // 136513 / 25 is 5460.52, so it rounds up to 5461 steps and gives 606525.
        row("snapped up", "606.513", 470000, 25, 606525);
        // 606550 - 470100 = 136450, or 682.25 steps of 200. 682 steps lead back to 606500, a value
        // that is on this grid only because counting starts at 470100.
        row("200 kHz grid from 470.1", "606.55", 470100, 200, 606500);
        // 136500 / 200 is exactly 682.5; the tie goes to 683 steps, hence 606700.
        row("half-way snaps up", "606.6", 470100, 200, 606700);
        row("step 1 snaps to whole kHz", "606.5004", 470000, 1, 606500);
        // A step of 0 cannot be divided by, so it has to act as 1: 606500.6 rounds to 606501.
        row("step 0 counts as 1", "606.5006", 470000, 0, 606501);
        row("exponent", "6.065e2", 470000, 25, 606500);
        // This row and the next pin the point where the unit changes: 9999 is taken as 9999000
        // kHz, above the range, and 10000 as 10000 kHz, below it.
        row("9999 is MHz, out of range", "9999", 470000, 25, std::nullopt);
        row("10000 is kHz, out of range", "10000", 470000, 25, std::nullopt);
        row("above the maximum", "790.1", 470000, 25, std::nullopt);
        row("zero", "0", 470000, 25, std::nullopt);
        row("negative", "-606.5", 470000, 25, std::nullopt);
        row("a word", "vocals", 470000, 25, std::nullopt);
        row("with a unit", "606.5 MHz", 470000, 25, std::nullopt);
        row("empty", "", 470000, 25, std::nullopt);
        row("thousands blank", "606 500", 470000, 25, std::nullopt);
        // Qt's number parsing accepts "inf" and "nan" as doubles, so a successful conversion alone
        // does not make an entry usable.
        row("infinity", "inf", 470000, 25, std::nullopt);
        row("not a number", "nan", 470000, 25, std::nullopt);
        // 1e30 is a finite double but does not fit a qint64, so it must be refused before any
        // conversion to whole kHz.
        row("too large for a whole number", "1e30", 470000, 25, std::nullopt);
        // Blanks and tabs around the number are dropped, but a line break is not, so this entry
        // fails although the same digits with a trailing blank pass.
        row("line break kept", "606.5\n", 470000, 25, std::nullopt);
    }
    void typedFrequenciesSnapToTheChannelsGrid()
    {
        QFETCH(QString, typed);
        QFETCH(qint64, minKHz);
        QFETCH(qint64, step);
        QFETCH(std::optional<qint64>, kHz);
        QCOMPARE(CoordPlanTexts::parseKHz(typed, textsChannel(minKHz, 790000, step)), kHz);
    }

    // The rows sit on both sides of each limit: green from 100 kHz, orange from 0 to 99, red below
    // 0, and a neutral tone without a margin. The text stays exact up to 4999 kHz and is capped
    // from 5000.
    void marginsHaveTheirTextAndColour_data()
    {
        QTest::addColumn<std::optional<qint64>>("margin");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("tone");
        using T = CoordPlanTexts::MarginTone;
        QTest::newRow("none") << std::optional<qint64>() << "–" << int(T::none);
        QTest::newRow("100 kHz") << std::optional<qint64>(100) << "0.100" << int(T::green);
        QTest::newRow("99 kHz") << std::optional<qint64>(99) << "0.099" << int(T::orange);
        QTest::newRow("0 kHz") << std::optional<qint64>(0) << "0.000" << int(T::orange);
        QTest::newRow("-1 kHz") << std::optional<qint64>(-1) << "-0.001" << int(T::red);
        QTest::newRow("-125 kHz") << std::optional<qint64>(-125) << "-0.125" << int(T::red);
        QTest::newRow("4999 kHz") << std::optional<qint64>(4999) << "4.999" << int(T::green);
        QTest::newRow("5000 kHz") << std::optional<qint64>(5000) << "> 5 MHz" << int(T::green);
    }
    void marginsHaveTheirTextAndColour()
    {
        QFETCH(std::optional<qint64>, margin);
        QFETCH(QString, text);
        QFETCH(int, tone);
        QCOMPARE(CoordPlanTexts::marginText(margin), text);
        QCOMPARE(int(CoordPlanTexts::marginTone(margin)), tone);
    }

    // Channels are 8 MHz wide and 21 starts at 470000 kHz, so 606500 gives 21 + 136500 / 8000 = 38
    // with the fraction dropped. 469999 needs its own lower limit: -1 / 8000 truncates to 0 in
    // whole numbers and would otherwise read as 21.
    void tvChannelsAndFrequencyTexts_data()
    {
        QTest::addColumn<qint64>("kHz");
        QTest::addColumn<QString>("tv");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("estonian");
        QTest::newRow("channel 21") << qint64(470000) << "21"
                                    << "470.000"
                                    << "470,000";
        QTest::newRow("channel 38") << qint64(606500) << "38"
                                    << "606.500"
                                    << "606,500";
        QTest::newRow("channel 69") << qint64(861999) << "69"
                                    << "861.999"
                                    << "861,999";
        QTest::newRow("above") << qint64(862000) << "–"
                               << "862.000"
                               << "862,000";
        QTest::newRow("below") << qint64(469999) << "–"
                               << "469.999"
                               << "469,999";
    }
    void tvChannelsAndFrequencyTexts()
    {
        QFETCH(qint64, kHz);
        QFETCH(QString, tv);
        QFETCH(QString, english);
        QFETCH(QString, estonian);
        QCOMPARE(CoordPlanTexts::tv(kHz), tv);
        QCOMPARE(CoordPlanTexts::tv(std::nullopt), QStringLiteral("–"));
        // The language is switched between two calls with the same frequency, so the decimal sign
        // must be chosen at each call and not remembered from the first.
        setTestLanguage("en");
        QCOMPARE(CoordPlanTexts::mhz(kHz), english);
        setTestLanguage("et");
        QCOMPARE(CoordPlanTexts::mhz(kHz), estonian);
    }

    // The number in brackets counts the warnings left out, not all of them: three warnings show
    // the first and "+2".
    void aCheckShowsOKOrItsFirstWarningAndHowManyMore_data()
    {
        QTest::addColumn<QStringList>("warnings");
        QTest::addColumn<QString>("text");
        QTest::newRow("clean") << QStringList() << "OK";
        QTest::newRow("one") << QStringList{"IMD3 near"} << "IMD3 near";
        QTest::newRow("three") << QStringList{"IMD3 near", "Scan signal", "TV 38"} << "IMD3 near (+2)";
    }
    void aCheckShowsOKOrItsFirstWarningAndHowManyMore()
    {
        QFETCH(QStringList, warnings);
        QFETCH(QString, text);
        QCOMPARE(CoordPlanTexts::checkText(CoordRowCheck{606500, 10, warnings}), text);
    }

    // 20 is the largest count listed in full. With 25, twenty lines are followed by one that
    // counts the remaining five.
    void theSendQuestionListsTwentyItemsAtMost_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("itemLines");
        QTest::addColumn<QString>("more");
        QTest::newRow("20 items") << 20 << 20 << QString();
        QTest::newRow("25 items") << 25 << 20 << "… +5";
    }
    void theSendQuestionListsTwentyItemsAtMost()
    {
        QFETCH(int, count);
        QFETCH(int, itemLines);
        QFETCH(QString, more);
        QList<CoordDeployItem> items;
        for (int i = 0; i < count; ++i)
            items.append({QString::number(i), OtherSystemKind::psm1000, QStringLiteral("IEM %1").arg(i),
                          606500, 607100});
        const QStringList lines = CoordPlanTexts::pendingMessage(items).split(u'\n');
        QCOMPARE(lines.first(), QStringLiteral("Shure PSM 1000 · IEM 0: 606.500 → 607.100 MHz"));
        const int extra = more.isEmpty() ? 0 : 1;
        // The 2 stands for the blank line and the closing sentence. 20 items make 22 lines; 25
        // items make 20 + 1 + 2 = 23.
        QCOMPARE(lines.size(), itemLines + extra + 2);
        // Without left-out items, the line at this index is already the blank one, so it is
        // compared only when a "more" line is expected.
        if (extra)
            QCOMPARE(lines[itemLines], more);
        QCOMPARE(lines[lines.size() - 2], QString());
        QVERIFY(lines.last().startsWith(QStringLiteral("Changes the frequencies of other systems")));
    }

    void sendLinesFollowTheLanguage()
    {
        // This item has no current frequency, so its line must show a dash in that place and still
        // give the new one.
        const CoordDeployItem charger{"sbc/1", OtherSystemKind::sbc, "Bay", std::nullopt, 606500};
        const CoordDeployItem iem{"psm1000/1", OtherSystemKind::psm1000, "IEM", 606500, 607100};
        QCOMPARE(CoordPlanTexts::deployLine(charger),
                 QStringLiteral("Shure chargers · Bay: – → 606.500 MHz"));
        setTestLanguage("et");
        QCOMPARE(CoordPlanTexts::deployLine(charger),
                 QStringLiteral("Shure laadijad · Bay: – → 606,500 MHz"));
        QCOMPARE(CoordPlanTexts::deployLine(iem),
                 QStringLiteral("Shure PSM 1000 · IEM: 606,500 → 607,100 MHz"));
    }

    // Both languages expect the same bytes except for the word for external channels: header,
    // "yes"/"no" and decimal points stay as they are.
    void thePlanFileIsWrittenByteForByte_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("external");
        QTest::newRow("English") << int(AppLanguage::en) << "External";
        QTest::newRow("Estonian keeps the point") << int(AppLanguage::et) << "Väline";
    }
    void thePlanFileIsWrittenByteForByte()
    {
        QFETCH(int, language);
        QFETCH(QString, external);
        setTestLanguage(language == int(AppLanguage::et) ? "et" : "en");
        CoordChannel ext = csvChannel("ext/g/0", OtherSystemKind::d6000, "Intercom", 520000);
        // A group makes the System column show the external label in place of the channel's own
        // system name.
        ext.externalGroup = QStringLiteral("g");
        const QList<CoordChannel> channels{
            csvChannel("psm1000/1", OtherSystemKind::psm1000, "Drums; left", 606500),
            csvChannel("d6000/rx1/1", OtherSystemKind::d6000, "Vocal", std::nullopt),
            csvChannel("psm1000/2", OtherSystemKind::psm1000, "Bass", 861999, false),
            csvChannel("psm1000/3", OtherSystemKind::psm1000, "Keys", 470000),
            ext,
        };
        const CoordPlan plan{{"psm1000/1", 607100},
                             {"d6000/rx1/1", 470000},
                             {"psm1000/2", 861999},
                             {"psm1000/3", 862000},
                             {"ext/g/0", 520000}};
        // Two planned channels have no entry here on purpose; their margin and warnings must come
        // out empty.
        const QHash<QString, CoordRowCheck> checks{
            {"psm1000/1", CoordRowCheck{607100, -125, {"IMD3; near", "Scan signal"}}},
            {"psm1000/2", CoordRowCheck{861999, std::nullopt, {}}},
            {"ext/g/0", CoordRowCheck{520000, 5000, {}}}};
        // Only psm1000/3 is locked by this set. psm1000/2 reads "yes" as well because it is not
        // writable.
        const QString csv =
            CoordPlanTexts::planCSV(channels, plan, checks, QSet<QString>{QStringLiteral("psm1000/3")});
        // A semicolon inside a name or warning becomes a comma, since it would otherwise start a
        // new column; warnings are joined with " | ". TV belongs to the proposed frequency: Vocal
        // has no current one, yet 470.000 gives 21. Where the screen texts show a dash, as for
        // 862.000, the cell is empty, and a margin of 5000 is written out as 5.000. The last row
        // has no line break after it.
        const QString expected =
            QStringLiteral("System;Name;Current MHz;Proposed MHz;TV;Margin MHz;Locked;Warnings\n"
                           "Shure PSM 1000;Drums, left;606.500;607.100;38;-0.125;no;IMD3, near | Scan "
                           "signal\n"
                           "Digital 6000;Vocal;;470.000;21;;no;\n"
                           "Shure PSM 1000;Bass;861.999;861.999;69;;yes;\n"
                           "Shure PSM 1000;Keys;470.000;862.000;;;yes;\n") +
            external + QStringLiteral(";Intercom;520.000;520.000;27;5.000;no;");
        QCOMPARE(csv, expected);
        // With no plan, the current frequency is not copied into the proposed column, and TV stays
        // empty too. section() skips the header line.
        const QList<CoordChannel> unplanned{
            csvChannel("psm1000/9", OtherSystemKind::psm1000, "Spare", 600000)};
        QCOMPARE(CoordPlanTexts::planCSV(unplanned, {}, {}, {}).section(u'\n', 1),
                 QStringLiteral("Shure PSM 1000;Spare;600.000;;;;no;"));
    }

    void thePlanFileIsNamedByTheUTCDate()
    {
        // 00:30 two hours ahead of UTC is still the day before there.
        const QDateTime local(QDate(2026, 3, 7), QTime(0, 30), Qt::OffsetFromUTC, 7200);
        // 00:30 minus two hours is 22:30 on 6 March. The offset is part of the value, so the
        // result does not depend on the time zone of the machine.
        QCOMPARE(CoordPlanTexts::planFileName(local),
                 QStringLiteral("2026-03-06_Frequency_Coordination.csv"));
    }

    // Direction is -1, 0 or 1. Rows with 0 leave the value alone and check only the label; rows
    // starting at an end and pressing outwards must stay there. "T" and "dBm" are passed for every
    // row, whatever it is named.
    void steppersReadAndStopAtTheirEnds_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("step");
        QTest::addColumn<int>("direction");
        QTest::addColumn<double>("lo");
        QTest::addColumn<double>("hi");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("label");
        const auto en = int(AppLanguage::en);
        const auto et = int(AppLanguage::et);
        QTest::newRow("threshold") << en << -85.0 << 1.0 << 0 << -120.0 << -40.0 << 0 << "T -85 dBm";
        QTest::newRow("threshold stops at -40")
            << en << -40.0 << 1.0 << 1 << -120.0 << -40.0 << 0 << "T -40 dBm";
        QTest::newRow("threshold stops at -120")
            << en << -120.0 << 1.0 << -1 << -120.0 << -40.0 << 0 << "T -120 dBm";
        QTest::newRow("analogue spacing") << en << 0.4 << 0.025 << 1 << 0.1 << 2.0 << 3 << "T 0.425 dBm";
        QTest::newRow("analogue spacing, Estonian")
            << et << 0.4 << 0.025 << 1 << 0.1 << 2.0 << 3 << "T 0,425 dBm";
        QTest::newRow("time budget") << en << 1.0 << 0.5 << 0 << 0.5 << 5.0 << 1 << "T 1.0 dBm";
        QTest::newRow("time budget stops at 5.0") << en << 5.0 << 0.5 << 1 << 0.5 << 5.0 << 1 << "T 5.0 dBm";
        QTest::newRow("time budget stops at 0.5") << en << 0.5 << 0.5 << -1 << 0.5 << 5.0 << 1 << "T 0.5 dBm";
    }
    void steppersReadAndStopAtTheirEnds()
    {
        QFETCH(int, language);
        QFETCH(double, value);
        QFETCH(double, step);
        QFETCH(int, direction);
        QFETCH(double, lo);
        QFETCH(double, hi);
        QFETCH(int, decimals);
        QFETCH(QString, label);
        setTestLanguage(language == int(AppLanguage::et) ? "et" : "en");
        const double next = CoordPlanTexts::stepped(value, step, direction, lo, hi);
        QCOMPARE(CoordPlanTexts::stepperLabel(QStringLiteral("T"), next, decimals, QStringLiteral("dBm")),
                 label);
    }

    // 0.025 has no exact binary form, so plain adding could drift over many presses. 12 presses
    // from 0.1 must give 0.1 + 12 * 0.025 = 0.4. From there 64 presses reach 2.0, and the
    // remaining 136 must not move it.
    void manyPressesLandOnTheGrid()
    {
        double v = 0.1;
        for (int i = 0; i < 12; ++i)
            v = CoordPlanTexts::stepped(v, 0.025, 1, 0.1, 2.0);
        QCOMPARE(v, 0.4);
        for (int i = 0; i < 200; ++i)
            v = CoordPlanTexts::stepped(v, 0.025, 1, 0.1, 2.0);
        QCOMPARE(v, 2.0);
    }

    // Parsing and printing are checked as a pair, so the kept text shows the cleaned list: sorted,
    // without repeats, and without 5 and 70. An item that is not a whole number is dropped
    // entirely, so "21-25" yields neither 21 nor 25, while "+40" counts as 40.
    void avoidedTVChannelsAreReadFromAnyList_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("mixed") << "35, 21, 35, 70, 5"
                               << "21, 35";
        QTest::newRow("no blank") << "21,35"
                                  << "21, 35";
        QTest::newRow("blanks") << "21 35"
                                << "21, 35";
        QTest::newRow("semicolons") << "21;;35"
                                    << "21, 35";
        QTest::newRow("ranges, fractions and words dropped") << "21-25, 35.5, tv, +40"
                                                             << "40";
        QTest::newRow("empty") << ""
                               << "";
    }
    void avoidedTVChannelsAreReadFromAnyList()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QCOMPARE(CoordPlanTexts::avoidText(CoordPlanTexts::avoidedTV(typed)), kept);
    }
};

// Supplies main(), which runs the private slots. The class is declared in a .cpp file, so the moc
// output has to be included after it.
QTEST_MAIN(TestCoordPlanTexts)
#include "tst_coordplantexts.moc"
