/*
 * Checks how a PSMBand is found by code, which frequencies and powers it reports and how these
 * read in English and Estonian, plus labels and meter text from PSMProtocol, PSMBandRules and
 * PSMFormat. Most tests are table driven: a _data slot fills the rows and the slot of the same
 * name fetches and compares them. Real table entries cover the lookup and the texts, while small
 * made-up bands cover edges the checks need to control. Each row starts in English with a new
 * profile, so a test may switch to Estonian at its end without affecting the next one.
 */
#include "links/shure/psm1000/PSM1000Manager.h"
#include "links/shure/psm1000/PSMBand.h"
#include "links/shure/psm1000/PSMFormat.h"
#include "links/shure/psm1000/PSMProtocol.h"
#include "platform/UserDefaults.h"
#include "support/OptionalMetaTypes.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QTest>

using OptString = std::optional<QString>;
using OptInt = std::optional<int>;
using OptDouble = std::optional<double>;
using Ints = QList<int>;
// Lets a whole band be a column of a test table, so that addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(PSMBand)

namespace {

// Builds a band outside the real table. The code is the same for each such band, so these bands
// can be told apart only by their ranges.
PSMBand band(QList<PSMBandRange> ranges)
{
    return PSMBand{QStringLiteral("T1"), std::move(ranges)};
}

/// Ranges that share an edge and allow different powers.
PSMBand splitBand()
{
    // Each range is lower edge, upper edge in kHz, then its powers in mW. 610000 belongs to both
    // ranges, and 10 is the one power they share.
    return band({{600000, 610000, {10, 50}}, {610000, 620000, {6, 10}}});
}

} // namespace

class TestPSMBand : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each data row, not just once per test. Setting English here undoes
    // the switch to Estonian that several tests leave behind.
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        setTestLanguage("en");
    }
    void cleanup() { m_profile.reset(); }

    // Guards the built-in table as a whole. The order of entries matters at both ends, and adding
    // or removing a band means changing the count in two places here.
    void table()
    {
        const auto& all = PSMBand::all();
        QCOMPARE(all.size(), 29);
        QCOMPARE(all.first().code, QStringLiteral("G10"));
        QCOMPARE(all.last().code, QStringLiteral("X55"));
        QSet<QString> codes;
        for (const auto& b : all) {
            codes.insert(b.code);
            for (const auto& r : b.ranges) {
                // The edges must differ, so a range of zero width fails; the message names the
                // band at fault.
                QVERIFY2(r.minKHz < r.maxKHz, qPrintable(b.code));
                // Ascending order is required, but an empty list or a repeated power would pass
                // this check.
                QVERIFY2(std::is_sorted(r.powers.begin(), r.powers.end()), qPrintable(b.code));
            }
        }
        // The set drops repeats, so its size equals the table size only when no code occurs twice.
        QCOMPARE(codes.size(), 29);
    }

    void find_data()
    {
        QTest::addColumn<OptString>("code");
        // The expected code is optional so that a lookup that finds nothing is an ordinary row
        // rather than a special case.
        QTest::addColumn<OptString>("found");
        QTest::newRow("none") << OptString() << OptString();
        QTest::newRow("empty") << OptString("") << OptString();
        QTest::newRow("blanks") << OptString(" \t ") << OptString();
        QTest::newRow("exact") << OptString("L8E") << OptString("L8E");
        // Surrounding blanks are dropped and case is ignored, but the result carries the code as
        // the table spells it.
        QTest::newRow("trimmed, any case") << OptString(" j8a ") << OptString("J8A");
        QTest::newRow("longest prefix") << OptString("J8A2") << OptString("J8A");
        // L8A and L8E are also in the table, yet neither begins "L8-US", so the lookup falls back
        // to the shorter L8.
        QTest::newRow("shorter prefix when no longer one fits") << OptString("L8-US") << OptString("L8");
        QTest::newRow("unknown") << OptString("Z9") << OptString();
    }
    void find()
    {
        QFETCH(OptString, code);
        QFETCH(OptString, found);
        const auto b = PSMBand::find(code);
        // A missing band becomes an empty optional, so one comparison serves both outcomes and b
        // is not dereferenced when empty.
        QCOMPARE(b ? OptString(b->code) : OptString(), found);
    }

    void spans_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("minKHz");
        QTest::addColumn<int>("maxKHz");
        QTest::addColumn<QString>("en");
        QTest::addColumn<QString>("et");
        QTest::newRow("one range") << "G10" << 470000 << 542000 << "470–542 MHz"
                                   << "470–542 MHz";
        // The outer edges ignore the gap: minKHz is 554000 and maxKHz 616000, although 608–614 MHz
        // is not part of the band. Only the text shows the gap, and it names the unit once.
        QTest::newRow("two apart") << "J8A" << 554000 << 616000 << "554–608, 614–616 MHz"
                                   << "554–608, 614–616 MHz";
        // Ranges that meet are told as a single span, so the inner edge does not appear in the
        // text.
        QTest::newRow("two joined") << "L8A" << 653000 << 663000 << "653–663 MHz"
                                    << "653–663 MHz";
        // 937500 kHz is no whole number of MHz, so that edge gets three decimals while 925 gets
        // none. The decimal sign follows the language.
        QTest::newRow("half MHz edge") << "X7" << 925000 << 937500 << "925–937.500 MHz"
                                       << "925–937,500 MHz";
    }
    void spans()
    {
        QFETCH(QString, code);
        QFETCH(int, minKHz);
        QFETCH(int, maxKHz);
        QFETCH(QString, en);
        QFETCH(QString, et);
        const auto b = PSMBand::find(code);
        // A failed check returns from the test here, which keeps the dereferences below from
        // touching an empty optional.
        QVERIFY(b);
        QCOMPARE(b->minKHz(), minKHz);
        QCOMPARE(b->maxKHz(), maxKHz);
        QCOMPARE(b->rangeText(), en);
        // The band was fetched before the switch, so this also shows that the text is made at each
        // call and not kept in the band.
        setTestLanguage("et");
        QCOMPARE(b->rangeText(), et);
    }

    // With no ranges the edges fall back to 470000 and 960000 kHz instead of reading from an empty
    // list. The powers stay empty, even for 500000, which lies between those edges.
    void bandWithoutRanges()
    {
        const PSMBand empty = band({});
        QCOMPARE(empty.minKHz(), 470000);
        QCOMPARE(empty.maxKHz(), 960000);
        QCOMPARE(empty.powers(), Ints{});
        QCOMPARE(empty.powers(500000), Ints{});
    }

    void powersAt_data()
    {
        QTest::addColumn<PSMBand>("band");
        QTest::addColumn<OptInt>("kHz");
        QTest::addColumn<Ints>("powers");
        // Both edges of a range count as inside it. At 610000 both ranges apply and only powers
        // allowed by each remain: {10, 50} and {6, 10} leave {10}.
        QTest::newRow("shared edge lies in both ranges") << splitBand() << OptInt(610000) << Ints{10};
        QTest::newRow("inside the second") << splitBand() << OptInt(615000) << Ints{6, 10};
        QTest::newRow("inside the first") << splitBand() << OptInt(600000) << Ints{10, 50};
        // When no range contains the frequency, the result is the union of the powers of all
        // ranges, sorted and without repeats: {10, 50} and {6, 10} give {6, 10, 50}.
        QTest::newRow("outside the band: all steps") << splitBand() << OptInt(700000) << Ints{6, 10, 50};
        QTest::newRow("no frequency: all steps") << splitBand() << OptInt() << Ints{6, 10, 50};
        // Having no common power is different from lying outside the band: the result is empty and
        // does not fall back to the union {6, 50}.
        QTest::newRow("containing ranges without a common power")
            << band({{600000, 610000, {50}}, {610000, 620000, {6}}}) << OptInt(610000) << Ints{};
        // 615000 lies in the narrow 614–616 MHz range, which allows less than the main range of
        // the same band.
        QTest::newRow("J8A gap") << *PSMBand::find(QStringLiteral("J8A")) << OptInt(615000) << Ints{10};
        QTest::newRow("J8A main range")
            << *PSMBand::find(QStringLiteral("J8A")) << OptInt(560000) << Ints{10, 50, 100};
    }
    void powersAt()
    {
        QFETCH(PSMBand, band);
        QFETCH(OptInt, kHz);
        QFETCH(Ints, powers);
        QCOMPARE(band.powers(kHz), powers);
    }

    void powerText_data()
    {
        QTest::addColumn<PSMBand>("band");
        QTest::addColumn<QString>("en");
        QTest::addColumn<QString>("et");
        QTest::newRow("every range allows all") << *PSMBand::find(QStringLiteral("G10")) << "10/50/100 mW"
                                                << "10/50/100 mW";
        // The text opens with the powers of the whole band, then names in brackets the range that
        // allows fewer of them.
        QTest::newRow("one restricted range")
            << *PSMBand::find(QStringLiteral("J8A")) << "10/50/100 mW (614–616 MHz: 10 mW only)"
            << "10/50/100 mW (614–616 MHz: ainult 10 mW)";
        QTest::newRow("both restricted")
            << splitBand() << "6/10/50 mW (600–610, 610–620 MHz: 6/10/50 mW only)"
            << "6/10/50 mW (600–610, 610–620 MHz: ainult 6/10/50 mW)";
    }
    void powerText()
    {
        QFETCH(PSMBand, band);
        QFETCH(QString, en);
        QFETCH(QString, et);
        QCOMPARE(band.powerText(), en);
        setTestLanguage("et");
        QCOMPARE(band.powerText(), et);
    }

    // 10, 50 and 100 mW have names. Other values, such as 6 or 25, are shown as plain numbers
    // rather than refused, and an unknown mode shows its number.
    void labels()
    {
        QCOMPARE(PSMProtocol::rfPowerLabel(6), QStringLiteral("6 mW"));
        QCOMPARE(PSMProtocol::rfPowerLabel(10), QStringLiteral("10 mW (Low)"));
        QCOMPARE(PSMProtocol::rfPowerLabel(50), QStringLiteral("50 mW (Normal)"));
        QCOMPARE(PSMProtocol::rfPowerLabel(100), QStringLiteral("100 mW (High)"));
        QCOMPARE(PSMProtocol::rfPowerLabel(25), QStringLiteral("25 mW"));
        QCOMPARE(PSMProtocol::rfPowerShort(10), QStringLiteral("Low"));
        QCOMPARE(PSMProtocol::rfPowerShort(100), QStringLiteral("High"));
        // The short form has no name to give here, so it falls back to the number with its unit.
        QCOMPARE(PSMProtocol::rfPowerShort(6), QStringLiteral("6 mW"));
        QCOMPARE(PSMProtocol::txModeLabel(1), QStringLiteral("Mono"));
        QCOMPARE(PSMProtocol::txModeLabel(2), QStringLiteral("Point to point"));
        QCOMPARE(PSMProtocol::txModeLabel(3), QStringLiteral("Stereo"));
        QCOMPARE(PSMProtocol::txModeLabel(0), QStringLiteral("Mode 0"));

        QCOMPARE(PSMBandRules::rfPowerFixedText(QStringLiteral("IEM 1")),
                 QStringLiteral("IEM 1: the transmitter does not allow changing RF power over the network – "
                                "change it on the front panel (or in WWB)"));
        // Has to come after the English checks, since the language holds for the calls that follow
        // it.
        setTestLanguage("et");
        QCOMPARE(
            PSMBandRules::rfPowerFixedText(QStringLiteral("IEM 1")),
            QStringLiteral("IEM 1: saatja ei luba RF võimsust võrgu kaudu muuta – muuda esipaneelilt (või "
                           "WWB-st)"));
    }

    void rawMeterText_data()
    {
        QTest::addColumn<OptDouble>("value");
        QTest::addColumn<QString>("text");
        // A missing value reads as an en dash, which differs from the hyphen used as the minus
        // sign in the next row.
        QTest::newRow("none") << OptDouble() << "–";
        QTest::newRow("whole negative") << OptDouble(-3.0) << "-3";
        QTest::newRow("whole") << OptDouble(12345) << "12345";
        // Run in Estonian, this row would fail if the text took the decimal comma that rangeText
        // uses there.
        QTest::newRow("fraction") << OptDouble(12.5) << "12.5";
    }
    void rawMeterText()
    {
        QFETCH(OptDouble, value);
        QFETCH(QString, text);
        setTestLanguage("et"); // a point in both languages
        QCOMPARE(PSMFormat::raw(value), text);
    }

private:
    std::unique_ptr<TestProfile> m_profile;
};

// Runs with a QCoreApplication, so no display is needed. The moc include follows because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestPSMBand)
#include "tst_psmband.moc"
