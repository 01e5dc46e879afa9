/*
 * Feeds CSV text to PlenqoCSV::parse() and checks the rows that come out, then checks which device
 * families a row belongs to. Parsing finds its columns through the header, so the tests vary
 * header wording, separators, quoting, line ends and number forms. A bad frequency cell costs a
 * row its frequency but not its place in the list, whereas a header without a MHz column yields no
 * rows. Membership is decided separately, from a row's manufacturer and series.
 */
#include "coordination/external/PlenqoCSV.h"
#include "support/OptionalMetaTypes.h"

#include <QTest>

namespace {

const QString kPlenqoHeader =
    QStringLiteral(u"Üksus;Paik;Kanal;Tootja;Seeria;Sagedusala;Sagedus MHz;Grupp / kanal;Aeg");

} // namespace

class TestPlenqoCSV : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Combines what such a file may contain: a byte order mark before the header, CRLF line ends,
    // blank lines, and a quoted cell holding both the separator and doubled quotes. The mark must
    // not stick to the first column name.
    void readsTheServiceFile()
    {
        const QString text =
            QChar(0xFEFF) + kPlenqoHeader +
            QStringLiteral("\r\nBand;Main;Vox 1;Shure;PSM 1000;J8E;556,125;;\r\n"
                           "\r\n  \t \r\nBand;Main;\"IEM; \"\"2\"\"\";Shure;PSM 1000;J8E;558.500;;\r\n");
        const QList<PlenqoRow> rows = PlenqoCSV::parse(text);
        QCOMPARE(rows.size(), 2);
        // "556,125" with a comma and "558.500" with a point are both read as MHz and stored in
        // whole kHz.
        QCOMPARE(rows.at(0),
                 (PlenqoRow{0, QStringLiteral("Band"), QStringLiteral("Main"), QStringLiteral("Vox 1"),
                            QStringLiteral("Shure"), QStringLiteral("PSM 1000"), 556125}));
        // The id counts rows read, so the blank lines in between do not raise it.
        QCOMPARE(rows.at(1).id, 1);
        QCOMPARE(rows.at(1).channel, QStringLiteral("IEM; \"2\""));
        QCOMPARE(rows.at(1).kHz, 558500);
        QCOMPARE(rows.at(1).label(), QStringLiteral("Band · IEM; \"2\""));
        QVERIFY(PlenqoCSV::belongs(rows.at(0), OtherSystemKind::psm1000));
    }

    void headersAndCells_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("channel");
        QTest::addColumn<std::optional<qint64>>("kHz");
        QTest::newRow("commas") << QStringLiteral("Channel name,Frequency MHz\nA,500.1\n") << 1
                                << QStringLiteral("A") << std::optional<qint64>(500100);
        // A tab in the header wins over a comma. The data line therefore splits into "A,b" and
        // "1", and the comma stays inside the channel name.
        QTest::newRow("tab before comma") << QStringLiteral("Channel\tMHz,x\nA,b\t1\n") << 1
                                          << QStringLiteral("A,b") << std::optional<qint64>(1000);
        // A column in kHz is not accepted as a substitute, so the whole file gives no rows.
        QTest::newRow("no mhz column")
            << QStringLiteral("Channel;Frequency kHz\nA;500\n") << 0 << QString() << std::optional<qint64>();
        QTest::newRow("header only") << QStringLiteral("Channel;MHz\n\n") << 0 << QString()
                                     << std::optional<qint64>();
        QTest::newRow("empty") << QString() << 0 << QString() << std::optional<qint64>();
        // The open quote takes in the separator and the rest of the text. The channel becomes
        // "A;500" and no cell is left for the frequency.
        QTest::newRow("unclosed quote") << QStringLiteral("Kanal;MHz\n\"A;500\n") << 1
                                        << QStringLiteral("A;500") << std::optional<qint64>();
        // Text after the closing quote is joined to the cell rather than dropped.
        QTest::newRow("text after quote") << QStringLiteral("Kanal;MHz\n\"A\"b;1\n") << 1
                                          << QStringLiteral("Ab") << std::optional<qint64>(1000);
        QTest::newRow("letters") << QStringLiteral("Kanal;MHz\nA;abc\n") << 1 << QStringLiteral("A")
                                 << std::optional<qint64>();
        // A number with both a point and a comma is ambiguous, so the row is kept without a
        // frequency.
        QTest::newRow("two separators") << QStringLiteral("Kanal;MHz\nA;1.234,5\n") << 1
                                        << QStringLiteral("A") << std::optional<qint64>();
        // -0.0005 MHz is -0.5 kHz and rounds away from zero to -1. Negative values pass here,
        // unlike in ExternalDevices::parseKHz().
        QTest::newRow("negative half") << QStringLiteral("Kanal;MHz\nA;-0,0005\n") << 1 << QStringLiteral("A")
                                       << std::optional<qint64>(-1);
        QTest::newRow("half away from zero") << QStringLiteral("Kanal;MHz\nA;558.5005\n") << 1
                                             << QStringLiteral("A") << std::optional<qint64>(558501);
        // 1e300 is a valid double but far beyond a 64-bit integer, so it has to be refused before
        // the conversion.
        QTest::newRow("too large") << QStringLiteral("Kanal;MHz\nA;1e300\n") << 1 << QStringLiteral("A")
                                   << std::optional<qint64>();
        QTest::newRow("infinity") << QStringLiteral("Kanal;MHz\nA;inf\n") << 1 << QStringLiteral("A")
                                  << std::optional<qint64>();
        // The line ends before the MHz column. Missing cells count as empty and must not be read
        // past the end of the line.
        QTest::newRow("short line") << QStringLiteral("Kanal;x;MHz\nA\n") << 1 << QStringLiteral("A")
                                    << std::optional<qint64>();
    }
    void headersAndCells()
    {
        QFETCH(QString, text);
        QFETCH(int, rows);
        QFETCH(QString, channel);
        QFETCH(std::optional<qint64>, kHz);
        const QList<PlenqoRow> parsed = PlenqoCSV::parse(text);
        QCOMPARE(parsed.size(), rows);
        // Tables without rows carry placeholder values for channel and frequency, and first() may
        // not be called on an empty list.
        if (rows > 0) {
            QCOMPARE(parsed.first().channel, channel);
            QCOMPARE(parsed.first().kHz, kHz);
        }
    }

    // The Unicode line separator U+2028 ends a line just as a newline does, and the last line
    // needs no ending. With the blank lines skipped, C becomes the third row and gets id 2.
    void blankLinesDoNotCount()
    {
        const QList<PlenqoRow> rows =
            PlenqoCSV::parse(QStringLiteral("Unit;MHz\n\nA;1\n   \nB;2\u2028\u2028C;3"));
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(2).id, 2);
        QCOMPARE(rows.at(2).unit, QStringLiteral("C"));
    }

    // The manufacturer can rule a family out but need not be present: ULXD4D matches with no
    // maker, while PSM 1000 from Sennheiser matches nothing. Letter case is ignored, as
    // "SENNHEISER" shows, and the series may carry further model text.
    void familyMembership_data()
    {
        QTest::addColumn<QString>("manufacturer");
        QTest::addColumn<QString>("series");
        QTest::addColumn<QList<int>>("families");
        QTest::newRow("axient") << QStringLiteral("Shure Inc.") << QStringLiteral("Axient Digital AD4Q")
                                << QList<int>{OtherSystemKind::axient};
        QTest::newRow("ulxd, no maker")
            << QString() << QStringLiteral("ULXD4D") << QList<int>{OtherSystemKind::ulxd};
        QTest::newRow("wrong maker") << QStringLiteral("Sennheiser") << QStringLiteral("PSM 1000")
                                     << QList<int>{};
        QTest::newRow("ew-dx") << QStringLiteral("SENNHEISER") << QStringLiteral("EW-DX EM 4")
                               << QList<int>{OtherSystemKind::ewdx};
        QTest::newRow("digital 6000") << QStringLiteral("Sennheiser") << QStringLiteral("Digital 6000")
                                      << QList<int>{OtherSystemKind::d6000};
    }
    void familyMembership()
    {
        QFETCH(QString, manufacturer);
        QFETCH(QString, series);
        QFETCH(QList<int>, families);
        PlenqoRow row;
        row.manufacturer = manufacturer;
        row.series = series;
        QList<int> got;
        // Runs through all kinds instead of asking for the expected one, so a series that also
        // matched a second family would fail the comparison.
        for (const OtherSystemKind kind : OtherSystemKind::allCases()) {
            if (PlenqoCSV::belongs(row, kind))
                got.append(int(kind));
        }
        QCOMPARE(got, families);
    }
};

QTEST_GUILESS_MAIN(TestPlenqoCSV)
#include "tst_plenqocsv.moc"
