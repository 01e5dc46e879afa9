#include "coordination/scans/ScanFileParser.h"
#include "coordination/scans/ScanFileText.h"
#include "coordination/scans/ScanLibrary.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppPaths.h"
#include "platform/SharedInstance.h"
#include "support/ManualClock.h"
#include "support/OptionalMetaTypes.h"
#include "support/ScanPointMetaTypes.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QBuffer>
#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStringEncoder>
#include <QTest>

using ParsedPoints = QList<ScanPoint>;
using OptionalNumber = std::optional<double>;

namespace {

ParsedPoints parsedPoints(std::initializer_list<std::pair<qint64, double>> list)
{
    ParsedPoints out;
    for (const auto& [k, d] : list)
        out.append(ScanPoint{k, d});
    return out;
}

void writeImportFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class TestScanFileParser : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;
    std::unique_ptr<ScopedManualClock> m_clock;

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        m_clock = std::make_unique<ScopedManualClock>();
        AppPaths::resetForTesting();
        setTestLanguage("en");
    }
    void cleanup()
    {
        SharedInstance<ScanLibrary>::reset();
        SharedInstance<ToastCenter>::reset();
        m_clock.reset();
        AppPaths::resetForTesting();
        m_profile.reset();
    }

    void parsesEachKindOfFile_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("notes");
        QTest::addColumn<ParsedPoints>("points");

        const QString csv = QStringLiteral("CSV/text");
        const QStringList commaMHz{QStringLiteral("Delimiter: ,"), QStringLiteral("Frequency: MHz"),
                                   QStringLiteral("Level: dBm")};
        const QString noData = QStringLiteral("The file contains no data.");
        const QString noColumns = QStringLiteral("No frequency and level columns were found in the file.");
        const QString fewPoints = QStringLiteral("Fewer than 2 measurement points were found in the file.");
        const QString ownCsv = QStringLiteral("Frequency/MHz,RMS/dBm,Peak/dBm\r\n470.000,-90.0,-85.0\r\n"
                                              "470.100,-80.0,-88.0\r\n470.200,-95.5,\r\n");
        const QStringList ownNotes =
            commaMHz + QStringList{QStringLiteral("2 level columns – the highest is used")};
        const ParsedPoints ownPoints = parsedPoints({{470000, -85}, {470100, -80}, {470200, -95.5}});

        QTest::newRow("blank and comment lines")
            << QStringLiteral("\n# title\n  // note\n\t! bang\n   \n") << "a.csv" << noData << QString()
            << QStringList() << ParsedPoints();
        QTest::newRow("own base-station csv, larger of rms and peak")
            << QStringLiteral("\uFEFF# Zadezavu RF Scan\r\n# antenna 1\r\n") + ownCsv << "scan.csv"
            << QString() << "Zadezavu (CSV)" << ownNotes << ownPoints;
        QTest::newRow("same without the comment")
            << ownCsv << "scan.csv" << QString() << csv << ownNotes << ownPoints;
        QTest::newRow("single data row") << QStringLiteral("Frequency/MHz,Level\n470,-80\n") << "a.csv"
                                         << noColumns << QString() << QStringList() << ParsedPoints();
        QTest::newRow("semicolons with decimal commas, MHz from the median")
            << QStringLiteral("Frequenz;Pegel\n470,125;-85,5\n470,250;-90\n") << "a.txt" << QString() << csv
            << QStringList{QStringLiteral("Delimiter: ;"), QStringLiteral("Frequency: MHz"),
                           QStringLiteral("Level: dBm")}
            << parsedPoints({{470125, -85.5}, {470250, -90}});
        QTest::newRow("headerless Hz")
            << QStringLiteral("470000000 -80\n470100000   -82\n470200000 -81\n") << "a.txt" << QString()
            << csv
            << QStringList{QStringLiteral("Delimiter: space"), QStringLiteral("Frequency: Hz"),
                           QStringLiteral("Level: dBm")}
            << parsedPoints({{470000, -80}, {470100, -82}, {470200, -81}});
        QTest::newRow("headerless kHz")
            << QStringLiteral("470000\t-80\n470100\t-82\n") << "a.txt" << QString() << csv
            << QStringList{QStringLiteral("Delimiter: Tab"), QStringLiteral("Frequency: kHz"),
                           QStringLiteral("Level: dBm")}
            << parsedPoints({{470000, -80}, {470100, -82}});
        QTest::newRow("headerless GHz")
            << QStringLiteral("0.47 -80\n0.4701 -82\n0.4702 -81\n") << "a.txt" << QString() << csv
            << QStringList{QStringLiteral("Delimiter: space"), QStringLiteral("Frequency: GHz"),
                           QStringLiteral("Level: dBm")}
            << parsedPoints({{470000, -80}, {470100, -82}, {470200, -81}});
        QTest::newRow("index column skipped")
            << QStringLiteral("1 0.47 -80\n2 0.4701 -82\n3 0.4702 -81\n4 0.4703 -79\n") << "a.txt"
            << QString() << csv
            << QStringList{QStringLiteral("Delimiter: space"), QStringLiteral("Frequency: GHz"),
                           QStringLiteral("Level: dBm")}
            << parsedPoints({{470000, -80}, {470100, -82}, {470200, -81}, {470300, -79}});
        QTest::newRow("dBuV header converted")
            << QStringLiteral("Frequency (MHz);Level (dBuV)\n470;20\n471;40\n") << "a.csv" << QString() << csv
            << QStringList{QStringLiteral("Delimiter: ;"), QStringLiteral("Frequency: MHz"),
                           QStringLiteral("Level dBµV → dBm (−107 dB)")}
            << parsedPoints({{470000, -87}, {471000, -67}});
        QTest::newRow("tenths of a dB")
            << QStringLiteral("470.0 -850\n470.1 -860\n470.2 -855\n") << "a.txt" << QString() << csv
            << QStringList{QStringLiteral("Delimiter: space"), QStringLiteral("Frequency: MHz"),
                           QStringLiteral("Level in tenths of a dB → divided by 10"),
                           QStringLiteral("Level: dBm")}
            << parsedPoints({{470000, -85}, {470100, -86}, {470200, -85.5}});
        QTest::newRow("tenths of a dBuV without unit")
            << QStringLiteral("470.0 350\n470.1 360\n470.2 340\n") << "a.txt" << QString() << csv
            << QStringList{QStringLiteral("Delimiter: space"), QStringLiteral("Frequency: MHz"),
                           QStringLiteral("Level in tenths of a dB → divided by 10"),
                           QStringLiteral("Level dBµV → dBm (−107 dB)")}
            << parsedPoints({{470000, -72}, {470100, -71}, {470200, -73}});
        QTest::newRow("positive dBm stays")
            << QStringLiteral("Freq MHz,dBm\n470,5\n471,7\n") << "a.csv" << QString() << csv << commaMHz
            << parsedPoints({{470000, 5}, {471000, 7}});
        QTest::newRow("every row skipped")
            << QStringLiteral("Freq MHz;Level\n0;-80\n-5;-80\n20000;-80\n470;\n") << "a.csv" << fewPoints
            << QString() << QStringList() << ParsedPoints();
        QTest::newRow("two rows of one frequency")
            << QStringLiteral("470,-80\n470,-82\n") << "a.csv" << fewPoints << QString() << QStringList()
            << ParsedPoints();
        QTest::newRow("xml pairs") << QStringLiteral(
                                          "<?xml version=\"1.0\"?>\n<scan>\n<p f=\"470.000\" l=\"-80.5\"/>\n"
                                          "<p f=\"470.100\" l=\"-81\"/>\n</scan>\n")
                                   << "a.xml" << QString() << csv
                                   << QStringList{QStringLiteral("XML/text: first two numbers of each line"),
                                                  QStringLiteral("Frequency: MHz"),
                                                  QStringLiteral("Level: dBm")}
                                   << parsedPoints({{470000, -80.5}, {470100, -81}});
        QTest::newRow("word inside a longer word")
            << QStringLiteral("# newsman\n470,-80\n471,-81\n") << "a.csv" << QString() << "Sennheiser WSM"
            << commaMHz << parsedPoints({{470000, -80}, {471000, -81}});
        QTest::newRow("word after the first 4000 characters")
            << QStringLiteral("# ") + QString(4000, u'x') + QStringLiteral(" newsman\n470,-80\n471,-81\n")
            << "a.csv" << QString() << csv << commaMHz << parsedPoints({{470000, -80}, {471000, -81}});
        QTest::newRow("workbench by file name")
            << QStringLiteral("470,-80\n471,-81\n") << "show.SDB2" << QString() << "Wireless Workbench"
            << commaMHz << parsedPoints({{470000, -80}, {471000, -81}});
        // A coordination report read by number pairs: its second numbers are
        // counts, read as dBµV, and the largest would become +893 dBm.
        QTest::newRow("report whose level no receiver shows")
            << QStringLiteral("<report>\n<ch f=\"606.125\" n=\"12\"/>\n<ch f=\"606.500\" n=\"20\"/>\n"
                              "<ch f=\"607.250\" n=\"1000\"/>\n</report>\n")
            << "report.xml" << QString() << csv
            << QStringList{QStringLiteral("XML/text: first two numbers of each line"),
                           QStringLiteral("Frequency: MHz"), QStringLiteral("Level dBµV → dBm (−107 dB)")}
            << parsedPoints({{606125, -95}, {606500, -87}});
        QTest::newRow("finite absurd levels dropped, plausible kept")
            << QStringLiteral("Freq MHz,dBm\n470,1e300\n470.1,-80\n470.2,-201\n470.3,51\n470.4,-200\n"
                              "470.5,50\n")
            << "a.csv" << QString() << csv << commaMHz
            << parsedPoints({{470100, -80}, {470400, -200}, {470500, 50}});
        QTest::newRow("digit groups with no-break blanks")
            << QStringLiteral("Hz;dBm\n470\u00A0000\u00A0000;-80\n470\u202F100\u202F000;-82\n") << "a.csv"
            << QString() << csv
            << QStringList{QStringLiteral("Delimiter: ;"), QStringLiteral("Frequency: Hz"),
                           QStringLiteral("Level: dBm")}
            << parsedPoints({{470000, -80}, {470100, -82}});
        QTest::newRow("no level column") << QStringLiteral("Freq MHz,Channel\n470,5000\n471,5001\n472,5007\n")
                                         << "a.csv" << QStringLiteral("No level (dBm) column was found.")
                                         << QString() << QStringList() << ParsedPoints();
        QTest::newRow("no frequency column") << QStringLiteral("a b c\n-1 -2 x\n-3 -4 y\n") << "a.txt"
                                             << QStringLiteral("No frequency column was found.") << QString()
                                             << QStringList() << ParsedPoints();
    }
    void parsesEachKindOfFile()
    {
        QFETCH(QString, text);
        QFETCH(QString, fileName);
        QFETCH(QString, error);
        const auto parsed = ScanFileParser::parse(text, fileName);
        if (!error.isEmpty()) {
            QVERIFY(!parsed);
            QCOMPARE(parsed.error(), error);
            return;
        }
        QVERIFY2(parsed, qPrintable(parsed ? QString() : parsed.error()));
        QTEST(parsed->source, "source");
        QTEST(parsed->notes, "notes");
        QTEST(parsed->points, "points");
    }

    void readsOneCell_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<bool>("decimalComma");
        QTest::addColumn<OptionalNumber>("expected");
        QTest::newRow("blank inside, decimal comma") << "1 234,5" << true << OptionalNumber(1234.5);
        QTest::newRow("unit after the number") << "-85.2 dBm" << false << OptionalNumber(-85.2);
        QTest::newRow("trailing exponent letter") << "3e" << false << OptionalNumber(3);
        QTest::newRow("unit first") << "dBm -85" << false << OptionalNumber();
        QTest::newRow("quoted") << " \"470.5\"\t" << false << OptionalNumber(470.5);
        QTest::newRow("exponent") << "4.7e8" << false << OptionalNumber(4.7e8);
        QTest::newRow("comma without the flag") << "470,5" << false << OptionalNumber(470);
        QTest::newRow("empty") << "  " << false << OptionalNumber();
        QTest::newRow("two signs") << "--5" << false << OptionalNumber();
        QTest::newRow("no-break blanks between digit groups")
            << QStringLiteral("470\u00A0000\u00A0000") << false << OptionalNumber(470000000);
        QTest::newRow("narrow no-break blanks, decimal comma")
            << QStringLiteral("1\u202F234,5") << true << OptionalNumber(1234.5);
        QTest::newRow("not a number word") << "nan" << false << OptionalNumber();
    }
    void readsOneCell()
    {
        QFETCH(QString, cell);
        QFETCH(bool, decimalComma);
        QTEST(ScanFileParser::number(cell, decimalComma), "expected");
    }

    // A byte-order mark names the encoding; without one, UTF-8 else Latin-1.
    void decodesByByteOrderMark_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QString text = QStringLiteral("Frequenz;Pegel (dB\u00B5V)\n470;20\n");
        QStringEncoder le(QStringEncoder::Utf16LE);
        QStringEncoder be(QStringEncoder::Utf16BE);
        QTest::newRow("UTF-16 LE") << QByteArray("\xFF\xFE") + QByteArray(le.encode(text));
        QTest::newRow("UTF-16 BE") << QByteArray("\xFE\xFF") + QByteArray(be.encode(text));
        QTest::newRow("UTF-8 with mark") << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
        QTest::newRow("UTF-8") << text.toUtf8();
        QTest::newRow("Latin-1") << text.toLatin1();
    }
    void decodesByByteOrderMark()
    {
        QFETCH(QByteArray, bytes);
        const QString expected = QStringLiteral("Frequenz;Pegel (dB\u00B5V)\n470;20\n");
        QCOMPARE(ScanFileParser::decodeText(bytes), expected);
        // Read in pieces that cut the mark and the characters apart, twice.
        for (const qint64 pieceBytes : {1, 2, 3, 5}) {
            QBuffer buffer(&bytes);
            QVERIFY(buffer.open(QIODevice::ReadOnly));
            ScanFileText file(buffer, bytes.size(), pieceBytes);
            for (int pass = 0; pass < 2; ++pass) {
                QString text;
                QVERIFY(file.pass([&text](QStringView piece) {
                    text.append(piece);
                    return true;
                }));
                QCOMPARE(text, expected);
            }
        }
        // A device that holds more than the limit is refused, not read on.
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        ScanFileText shorter(buffer, bytes.size() - 1, 4);
        QVERIFY(!shorter.pass([](QStringView) { return true; }));
        QVERIFY(shorter.tooLarge() && shorter.failed());
    }

    // Broken characters cut by a piece's end: the character after them stays.
    void piecesEndOnWholeCharacters_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("UTF-8, cut 4-byte sequence before a break")
            << QByteArray("\xEF\xBB\xBF"
                          "470;-80\xF4\x80\n471;-81\xC3\n472;-82\xE2\x82\n");
        QTest::newRow("UTF-8 without a mark, valid")
            << QByteArray("470;-80 \xC2\xB5\xE2\x82\xAC\xF0\x9F\x93\xBB\n");
        // "4", a lone high surrogate, a break, "7", a surrogate pair, a break (and "1" cut in half).
        QTest::newRow("UTF-16 LE, lone high surrogate before a break")
            << QByteArray::fromHex("fffe 3400 00d8 0a00 3700 3dd8 fbdc 0a00 31");
        QTest::newRow("UTF-16 BE, lone high surrogate before a break")
            << QByteArray::fromHex("feff 0034 d800 000a 0037 d83d dcfb 000a");
    }
    void piecesEndOnWholeCharacters()
    {
        QFETCH(QByteArray, bytes);
        const QString whole = ScanFileParser::decodeText(bytes);
        for (qint64 pieceBytes = 1; pieceBytes <= 8; ++pieceBytes) {
            QBuffer buffer(&bytes);
            QVERIFY(buffer.open(QIODevice::ReadOnly));
            ScanFileText file(buffer, bytes.size(), pieceBytes);
            QString text;
            QVERIFY(file.pass([&text](QStringView piece) {
                text.append(piece);
                return true;
            }));
            QCOMPARE(text, whole);
        }
        QCOMPARE(whole.count(u'\n'), bytes.count('\n'));
    }

    // The text is read in passes of pieces: where the pieces end changes nothing.
    void piecesGiveTheWholeTextsResult_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("CR LF lines, marks inside, comments") << QStringLiteral(
            "\uFEFF# Zadezavu RF Scan\r\n// x\r\nFrequency/MHz,RMS/dBm,Peak/dBm\r\n470.000,-90.0,"
            "-85.0\r\n470.1\uFEFF00,-80.0,-88.0\r\n470.200,-95.5,\r\n");
        QTest::newRow("blank-separated, last line without a break")
            << QStringLiteral("  470000000 -80\n\t470100000   -82\n470200000 -81");
        QTest::newRow("too few rows split, then number pairs")
            << QStringLiteral("a;b\nf=470.0 l=-80\nf=470.1 l=-81\n");
        QTest::newRow("xml") << QStringLiteral(
            "<?xml?>\n<p f=\"470.0\" l=\"-80\"/>\n<p f=\"470.1\" l=\"-81\"/>\n");
        QTest::newRow("source word across pieces after a long line")
            << QStringLiteral("# ") + QString(300, u'x') + QStringLiteral(" wsm\n470,-80\n471,-81\n");
        QTest::newRow("no data") << QStringLiteral("\n\n# only\r\n");
    }
    void piecesGiveTheWholeTextsResult()
    {
        QFETCH(QString, text);
        const auto whole = ScanFileParser::parse(text, QStringLiteral("a.csv"));
        for (const qsizetype size : {1, 2, 3, 7, 64}) {
            int passes = 0;
            const auto pieces = ScanFileParser::parse(
                [&](const std::function<bool(QStringView)>& piece) {
                    ++passes;
                    for (qsizetype at = 0; at < text.size(); at += size) {
                        if (!piece(QStringView(text).sliced(at, std::min(size, text.size() - at))))
                            break;
                    }
                    return true;
                },
                QStringLiteral("a.csv"));
            QVERIFY(passes <= 3);
            QCOMPARE(pieces.has_value(), whole.has_value());
            if (whole) {
                QCOMPARE(pieces->points, whole->points);
                QCOMPARE(pieces->source, whole->source);
                QCOMPARE(pieces->notes, whole->notes);
            } else {
                QCOMPARE(pieces.error(), whole.error());
            }
        }
    }

    void refusesTooLargeFileBeforeReadingIt()
    {
        // Sparse: all zero bytes, which read would give a parse failure instead.
        const QString path = m_profile->path() + QStringLiteral("/huge.csv");
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.resize(ScanLibrary::kMaxImportBytes + 1));
        }
        ScanLibrary& lib = ScanLibrary::shared();
        QCOMPARE(lib.importFile(path).message,
                 QStringLiteral("huge.csv: the file is larger than 64 MB (65 MB)."));
        setTestLanguage("et");
        const auto refused = QCoro::waitFor(lib.importFiles({path}));
        QCOMPARE(refused, QStringList{QStringLiteral("⚠ huge.csv: fail on suurem kui 64 MB (65 MB).")});
        QVERIFY(lib.scans().isEmpty());
    }

    void importsUnicodeTextExport()
    {
        // A spreadsheet's "Unicode Text": UTF-16 LE with its mark, tabs, MHz.
        const QString path = m_profile->path() + QStringLiteral("/sheet.txt");
        QStringEncoder le(QStringEncoder::Utf16LE);
        const QString text = QStringLiteral("Frequency (MHz)\tLevel (dBm)\r\n470.125\t-80\r\n470.250\t-82\r\n"
                                            "470.375\t-81\r\n");
        writeImportFile(path, QByteArray("\xFF\xFE") + QByteArray(le.encode(text)));
        const ScanLibrary::Import result = ScanLibrary::shared().importFile(path);
        QVERIFY2(result.scan, qPrintable(result.message));
        QCOMPARE(result.scan->points.first(), (ScanPoint{470125, -80}));
        QCOMPARE(result.scan->points.last(), (ScanPoint{470375, -81}));
    }

    void delimiterAndHeaderRules()
    {
        using ScanFileParser::detectDelimiter;
        QCOMPARE(detectDelimiter({QStringLiteral("a;b"), QStringLiteral("1,2"), QStringLiteral("3,4"),
                                  QStringLiteral("5,6")}),
                 std::optional(QChar(u',')));
        QCOMPARE(detectDelimiter({QStringLiteral("a;b,c"), QStringLiteral("1;2"), QStringLiteral("3;4")}),
                 std::optional(QChar(u';')));
        QCOMPARE(detectDelimiter({QStringLiteral("1 2")}), std::nullopt);
        // The header is the last non-data line before the data.
        const auto table = ScanFileParser::split({QStringLiteral("title"), QStringLiteral("\"MHz\",'dBm'"),
                                                  QStringLiteral("470,-80"), QStringLiteral("later text"),
                                                  QStringLiteral("471,-81")},
                                                 QChar(u','));
        QCOMPARE(table.header, (QStringList{QStringLiteral("MHz"), QStringLiteral("dBm")}));
        QCOMPARE(table.rowCount(), 2);
        QVERIFY(ScanFileParser::isFrequencyHeader(QStringLiteral("hz")));
        QVERIFY(ScanFileParser::isFrequencyHeader(QStringLiteral("f [hz]")));
        QVERIFY(!ScanFileParser::isFrequencyHeader(QStringLiteral("hzx")));
        QVERIFY(!ScanFileParser::isFrequencyHeader(QStringLiteral("freq dbm")));
        QVERIFY(ScanFileParser::isLevelHeader(QStringLiteral("pegel (db\u03BCv)")));
        QCOMPARE(ScanFileParser::median({4, 1, 3, 2}), 3.0);
        QCOMPARE(ScanFileParser::median({}), 0.0);
    }

    void estonianTexts()
    {
        setTestLanguage("et");
        QCOMPARE(ScanFileParser::parse(QStringLiteral("# x\n"), QStringLiteral("a")).error(),
                 QStringLiteral("Failis pole andmeid."));
        const auto parsed = ScanFileParser::parse(QStringLiteral("470 -80\n471 -81\n"), QStringLiteral("a"));
        QVERIFY(parsed);
        QCOMPARE(parsed->source, QStringLiteral("CSV/tekst"));
        QCOMPARE(parsed->notes, (QStringList{QStringLiteral("Eraldaja: tühik"),
                                             QStringLiteral("Sagedus: MHz"), QStringLiteral("Tase: dBm")}));
    }

    void importStoresLatin1FileFirstAndVisible()
    {
        const QString path = m_profile->path() + QStringLiteral("/stage scan.csv");
        // Windows-1252: the micro sign is one byte 0xB5, not valid UTF-8.
        writeImportFile(path, QByteArray("Frequency (MHz);Level (dB\xB5V)\n470;20\n471;40\n"));
        const QDateTime old(QDate(2020, 3, 4), QTime(5, 6, 7, 890), Qt::UTC);
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(old, QFileDevice::FileModificationTime));
        }
        ScanLibrary& lib = ScanLibrary::shared();
        QVERIFY(lib.add(QStringLiteral("Newer"), QStringLiteral("tinySA"),
                        parsedPoints({{470000, -90}, {470100, -80}})));
        const ScanLibrary::Import result = lib.importFile(path);
        QVERIFY(result.scan);
        QCOMPARE(result.message,
                 QStringLiteral("stage scan.csv: 2 points · CSV/text · 470.000–471.000 MHz · "
                                "Delimiter: ; · Frequency: MHz · Level dBµV → dBm (−107 dB)"));
        QCOMPARE(result.scan->name, QStringLiteral("stage scan"));
        QCOMPARE(result.scan->date, QDateTime(QDate(2020, 3, 4), QTime(5, 6, 7), Qt::UTC));
        QCOMPARE(result.scan->points, parsedPoints({{470000, -87}, {471000, -67}}));
        QCOMPARE(result.scan->note, std::nullopt);
        QCOMPARE(lib.scans().first(), *result.scan);
        QVERIFY(lib.visible().contains(result.scan->id));
        QVERIFY(
            QFile::exists(ScanLibrary::folder() + u'/' + result.scan->idText() + QStringLiteral(".json")));

        setTestLanguage("et");
        const auto again = lib.importFile(path);
        QVERIFY(again.message.startsWith(
            QStringLiteral("stage scan.csv: 2 punkti · CSV/tekst · 470,000–471,000 MHz")));
    }

    void failedImportsStoreNothing_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("blockFolder");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing file")
            << "gone.csv" << QByteArray() << false << QStringLiteral("gone.csv: could not read the file.");
        QTest::newRow("no data") << "empty.csv" << QByteArray("# only\n") << false
                                 << QStringLiteral("empty.csv: The file contains no data.");
        QTest::newRow("write fails") << "ok.csv" << QByteArray("470,-80\n471,-81\n") << true
                                     << QStringLiteral("ok.csv: could not save the scan.");
    }
    void failedImportsStoreNothing()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, blockFolder);
        const QString path = m_profile->path() + u'/' + fileName;
        if (!bytes.isEmpty())
            writeImportFile(path, bytes);
        if (blockFolder) {
            QDir().mkpath(AppPaths::support());
            writeImportFile(ScanLibrary::folder(), "not a folder");
        }
        ScanLibrary& lib = ScanLibrary::shared();
        QSignalSpy toasts(&ToastCenter::shared(), &ToastCenter::changed);
        const auto result = lib.importFile(path);
        QVERIFY(!result.scan);
        QTEST(result.message, "message");
        QVERIFY(lib.scans().isEmpty() && lib.visible().isEmpty());
        QCOMPARE(toasts.isEmpty(), !blockFolder);
    }
};

QTEST_MAIN(TestScanFileParser)
#include "tst_scanfileparser.moc"
