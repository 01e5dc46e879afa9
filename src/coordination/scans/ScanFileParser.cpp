#include "coordination/scans/ScanFileParser.h"

#include "coordination/scans/ScanLibrary.h"
#include "foundation/settings/AppLanguage.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

using Rows = QList<QList<std::optional<double>>>;

bool sfpIsLineBreak(QChar c)
{
    switch (c.unicode()) {
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x85:
    case 0x2028:
    case 0x2029: return true;
    default: return false;
    }
}

QString sfpTrim(const QString& text, QStringView chars)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && chars.contains(text.at(from)))
        ++from;
    while (to > from && chars.contains(text.at(to - 1)))
        --to;
    return text.mid(from, to - from);
}

/// A strict decimal number (sign, digits with an optional fraction, an
/// optional exponent) read independently of the locale; too large a value
/// becomes an infinity, which later steps drop.
std::optional<double> sfpDecimal(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^[-+]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)(?:[eE][-+]?[0-9]+)?$"));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    QByteArray bytes = text.toLatin1();
    bool negative = false;
    if (bytes.startsWith('+') || bytes.startsWith('-')) {
        negative = bytes.startsWith('-');
        bytes.remove(0, 1);
    }
    double value = 0.0;
    const auto [end, ec] = std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Overflow or underflow: the mantissa tells which.
        const bool tiny = bytes.contains("e-") || bytes.contains("E-");
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (ec != std::errc() || end != bytes.constData() + bytes.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

/// Present values of column i, in row order.
QList<double> sfpColumn(const Rows& rows, qsizetype i)
{
    QList<double> out;
    for (const auto& row : rows) {
        if (i < row.size() && row[i])
            out.append(*row[i]);
    }
    return out;
}

bool sfpEnoughValues(const Rows& rows, const QList<double>& values)
{
    const qsizetype need = rows.size() > 3 ? rows.size() / 2 : 2;
    return values.size() >= need;
}

/// A running number 1, 2, 3, … (checked over the first 50 values).
bool sfpIsIndexColumn(const QList<double>& values)
{
    if (values.size() < 3)
        return false;
    const qsizetype last = std::min<qsizetype>(values.size(), 50);
    for (qsizetype i = 1; i < last; ++i) {
        const double v = values[i];
        if (v != std::floor(v) || !std::isfinite(v) || v - values[i - 1] != 1.0)
            return false;
    }
    return true;
}

} // namespace

namespace ScanFileParser {

QString decodeText(const QByteArray& bytes)
{
    // A byte-order mark names the encoding outright: a spreadsheet's
    // "Unicode Text" export is UTF-16, which read byte by byte gives digits
    // that are no numbers of the file.
    const auto decoded = [&bytes](QStringDecoder::Encoding encoding, qsizetype markLength) {
        QStringDecoder decoder(encoding);
        return QString(decoder.decode(QByteArrayView(bytes).sliced(markLength)));
    };
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return decoded(QStringDecoder::Utf8, 3);
    if (bytes.startsWith("\xFF\xFE"))
        return decoded(QStringDecoder::Utf16LE, 2);
    if (bytes.startsWith("\xFE\xFF"))
        return decoded(QStringDecoder::Utf16BE, 2);
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

QString detectSource(const QString& text, const QString& fileName)
{
    const QString t = text.left(4000).toLower();
    const QString n = fileName.toLower();
    const auto has = [&t](const char* word) { return t.contains(QLatin1String(word)); };
    if (has("zadezavu rf scan"))
        return QStringLiteral("Zadezavu (CSV)");
    if (has("wireless workbench") || has("wwb") || n.endsWith(QLatin1String(".sdb2")))
        return QStringLiteral("Wireless Workbench");
    if (has("rf explorer") || has("rfexplorer"))
        return QStringLiteral("RF Explorer");
    if (has("wireless systems manager") || has("wsm") || has("sennheiser"))
        return QStringLiteral("Sennheiser WSM");
    if (has("shure"))
        return QStringLiteral("Shure");
    return L("CSV/tekst", "CSV/text");
}

std::optional<QChar> detectDelimiter(const QStringList& lines)
{
    const QStringList sample = lines.mid(0, 200);
    const qsizetype need = sample.size() < 3 ? 1 : sample.size() / 2;
    for (const QChar candidate : {QChar(u'\t'), QChar(u';'), QChar(u',')}) {
        const auto count = std::count_if(sample.cbegin(), sample.cend(), [candidate](const QString& line) {
            return line.contains(candidate);
        });
        if (count >= need)
            return candidate;
    }
    return std::nullopt;
}

QString delimiterName(std::optional<QChar> delimiter)
{
    if (!delimiter)
        return L("tühik", "space");
    if (*delimiter == u'\t')
        return QStringLiteral("Tab");
    if (*delimiter == u';')
        return QStringLiteral(";");
    return QStringLiteral(",");
}

std::optional<double> number(const QString& cell, bool decimalComma)
{
    QString text = sfpTrim(cell, u" \"'\t");
    if (decimalComma)
        text.replace(u',', u'.');
    if (text.isEmpty())
        return std::nullopt;
    if (const std::optional<double> whole = sfpDecimal(text))
        return whole;
    QString collected;
    for (const QChar c : std::as_const(text)) {
        if (c.isDigit() || c == u'.' || c == u'-' || c == u'+' || c == u'e' || c == u'E')
            collected.append(c);
        else if (c != u' ' && c != QChar(0x00A0) && c != QChar(0x202F)) // digit groups, also no-break blanks
            break;
    }
    while (collected.endsWith(u'e') || collected.endsWith(u'E'))
        collected.chop(1);
    return sfpDecimal(collected);
}

Table split(const QStringList& lines, std::optional<QChar> delimiter)
{
    const bool decimalComma = delimiter && *delimiter != u',';
    static const QRegularExpression blanks(QStringLiteral("[ \\t]+"));
    Table table;
    QStringList pending;
    for (const QString& line : lines) {
        const QStringList cells = delimiter ? line.split(*delimiter) : line.split(blanks, Qt::SkipEmptyParts);
        QList<std::optional<double>> row;
        row.reserve(cells.size());
        qsizetype numbers = 0;
        for (const QString& cell : cells) {
            row.append(number(cell, decimalComma));
            if (row.last())
                ++numbers;
        }
        if (numbers >= 2) {
            if (table.rows.isEmpty())
                table.header = pending;
            table.rows.append(std::move(row));
        } else if (table.rows.isEmpty()) {
            pending.clear();
            for (const QString& cell : cells)
                pending.append(sfpTrim(cell, u" \"'"));
        }
    }
    return table;
}

Table numberPairs(const QStringList& lines)
{
    static const QRegularExpression pattern(QStringLiteral("[-+]?\\d+(?:\\.\\d+)?(?:[eE][-+]?\\d+)?"));
    Table table;
    for (const QString& line : lines) {
        auto it = pattern.globalMatch(line);
        QList<std::optional<double>> row;
        while (it.hasNext() && row.size() < 2)
            row.append(sfpDecimal(it.next().captured()));
        if (row.size() == 2)
            table.rows.append(std::move(row));
    }
    return table;
}

bool isFrequencyHeader(const QString& h)
{
    if (h.contains(QLatin1String("dbm")) || h.contains(QLatin1String("dbu")))
        return false;
    for (const char* word : {"freq", "frequenz", "sagedus", "mhz", "khz"}) {
        if (h.contains(QLatin1String(word)))
            return true;
    }
    return h == QLatin1String("hz") || h.startsWith(QLatin1String("hz ")) ||
           h.contains(QLatin1String("(hz")) || h.contains(QLatin1String("[hz"));
}

bool isLevelHeader(const QString& h)
{
    static const QStringList words{
        QStringLiteral("dbm"),      QStringLiteral("dbu"),   QStringLiteral("db\u00B5"),
        QStringLiteral("db\u03BC"), QStringLiteral("level"), QStringLiteral("amplitude"),
        QStringLiteral("rms"),      QStringLiteral("peak"),  QStringLiteral("power"),
        QStringLiteral("pegel"),    QStringLiteral("tase"),  QStringLiteral("value"),
        QStringLiteral("signal")};
    return std::any_of(words.cbegin(), words.cend(), [&h](const QString& w) { return h.contains(w); });
}

double median(QList<double> values)
{
    if (values.isEmpty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::optional<qsizetype> guessFrequencyColumn(const Rows& rows, qsizetype width)
{
    std::optional<qsizetype> best;
    double bestMedian = 0.0;
    for (qsizetype i = 0; i < width; ++i) {
        const QList<double> values = sfpColumn(rows, i);
        if (!sfpEnoughValues(rows, values))
            continue;
        if (!std::all_of(values.cbegin(), values.cend(), [](double v) { return v > 0; }))
            continue;
        if (sfpIsIndexColumn(values))
            continue;
        if (const double m = median(values); m > bestMedian) {
            bestMedian = m;
            best = i;
        }
    }
    return best;
}

QList<qsizetype> guessLevelColumns(const Rows& rows, qsizetype width, std::optional<qsizetype> excluding)
{
    QList<qsizetype> candidates;
    QList<qsizetype> negative;
    for (qsizetype i = 0; i < width; ++i) {
        if (excluding && i == *excluding)
            continue;
        const QList<double> values = sfpColumn(rows, i);
        if (!sfpEnoughValues(rows, values) || sfpIsIndexColumn(values))
            continue;
        if (!std::all_of(values.cbegin(), values.cend(), [](double v) { return v > -2000 && v < 2000; }))
            continue;
        candidates.append(i);
        if (std::any_of(values.cbegin(), values.cend(), [](double v) { return v < 0; }))
            negative.append(i);
    }
    if (!negative.isEmpty())
        return negative;
    return candidates.isEmpty() ? QList<qsizetype>() : QList<qsizetype>{candidates.first()};
}

std::expected<ParsedScanFile, QString> parse(QString text, const QString& fileName)
{
    text.remove(QChar(0xFEFF));
    const QString source = detectSource(text, fileName);

    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !sfpIsLineBreak(text.at(i)))
            continue;
        const QString line = sfpTrim(text.mid(start, i - start), u" \t");
        start = i + 1;
        if (line.isEmpty() || line.startsWith(u'#') || line.startsWith(QLatin1String("//")) ||
            line.startsWith(u'!'))
            continue;
        lines.append(line);
    }
    if (lines.isEmpty())
        return std::unexpected(L("Failis pole andmeid.", "The file contains no data."));

    QStringList notes;
    Table table;
    const QStringList firstLines = lines.mid(0, 5);
    if (std::any_of(firstLines.cbegin(), firstLines.cend(),
                    [](const QString& l) { return l.startsWith(u'<'); })) {
        table = numberPairs(lines);
        notes << L("XML/tekst: igalt realt kaks esimest arvu", "XML/text: first two numbers of each line");
    } else {
        const std::optional<QChar> delimiter = detectDelimiter(lines);
        table = split(lines, delimiter);
        notes << L("Eraldaja: ", "Delimiter: ") + delimiterName(delimiter);
        if (table.rows.size() < 2)
            table = numberPairs(lines);
    }
    if (table.rows.size() < 2)
        return std::unexpected(L("Failist ei leitud sageduse ja taseme veerge.",
                                 "No frequency and level columns were found in the file."));

    qsizetype width = 0;
    for (const auto& row : std::as_const(table.rows))
        width = std::max(width, row.size());
    QStringList header;
    for (const QString& cell : std::as_const(table.header))
        header.append(cell.toLower());
    const auto headerAt = [&header](qsizetype i) { return i < header.size() ? header[i] : QString(); };

    std::optional<qsizetype> freqColumn;
    QList<qsizetype> levelColumns;
    for (qsizetype i = 0; i < std::min(header.size(), width); ++i) {
        if (!freqColumn && isFrequencyHeader(header[i]))
            freqColumn = i;
        else if (isLevelHeader(header[i]))
            levelColumns.append(i);
    }
    if (!freqColumn) {
        freqColumn = guessFrequencyColumn(table.rows, width);
        if (!freqColumn)
            return std::unexpected(L("Sageduse veergu ei leitud.", "No frequency column was found."));
    }
    levelColumns.removeAll(*freqColumn);
    if (levelColumns.isEmpty()) {
        levelColumns = guessLevelColumns(table.rows, width, freqColumn);
        if (levelColumns.isEmpty())
            return std::unexpected(L("Taseme (dBm) veergu ei leitud.", "No level (dBm) column was found."));
    }

    double freqFactor = 1000.0;
    QString freqUnit = QStringLiteral("MHz");
    const QString freqHeader = headerAt(*freqColumn);
    if (freqHeader.contains(QLatin1String("khz"))) {
        freqFactor = 1.0;
        freqUnit = QStringLiteral("kHz");
    } else if (freqHeader.contains(QLatin1String("mhz"))) {
    } else if (freqHeader.contains(QLatin1String("ghz"))) {
        freqFactor = 1000000.0;
        freqUnit = QStringLiteral("GHz");
    } else {
        const double m = median(sfpColumn(table.rows, *freqColumn));
        if (m > 10000000) {
            freqFactor = 0.001;
            freqUnit = QStringLiteral("Hz");
        } else if (m > 10000) {
            freqFactor = 1.0;
            freqUnit = QStringLiteral("kHz");
        } else if (m < 10) {
            freqFactor = 1000000.0;
            freqUnit = QStringLiteral("GHz");
        }
    }
    notes << L("Sagedus: ", "Frequency: ") + freqUnit;

    QList<double> levels;
    bool dbm = false;
    bool dbuv = false;
    for (const qsizetype c : std::as_const(levelColumns)) {
        levels.append(sfpColumn(table.rows, c));
        const QString h = headerAt(c);
        dbm = dbm || h.contains(QLatin1String("dbm"));
        for (const QString& marker :
             {QStringLiteral("dbu"), QStringLiteral("db\u00B5"), QStringLiteral("db\u03BC"),
              QStringLiteral("\u00B5v"), QStringLiteral("uv")})
            dbuv = dbuv || h.contains(marker);
    }
    const double levelMedian = median(levels);
    double levelFactor = 1.0;
    if (std::abs(levelMedian) > 300) {
        levelFactor = 0.1;
        notes << L("Tase kümnendik-dB-des → jagatud 10-ga", "Level in tenths of a dB → divided by 10");
    }
    double offset = 0.0;
    if (dbuv || (!dbm && levelMedian * levelFactor > 0)) {
        offset = -107.0;
        notes << L("Tase dBµV → dBm (−107 dB)", "Level dBµV → dBm (−107 dB)");
    } else {
        notes << L("Tase: dBm", "Level: dBm");
    }
    if (levelColumns.size() >= 2)
        notes << QString::number(levelColumns.size()) +
                     L(" taseme veergu – kasutatakse suurimat", " level columns – the highest is used");

    QList<ScanPoint> points;
    for (const auto& row : std::as_const(table.rows)) {
        if (*freqColumn >= row.size() || !row[*freqColumn] || !(*row[*freqColumn] > 0))
            continue;
        std::optional<double> level;
        for (const qsizetype c : std::as_const(levelColumns)) {
            if (c < row.size() && row[c] && !std::isnan(*row[c]) && (!level || *row[c] > *level))
                level = *row[c];
        }
        if (!level || !std::isfinite(*level))
            continue;
        const double kHz = std::round(*row[*freqColumn] * freqFactor);
        if (!(kHz >= 1 && kHz <= 9999999))
            continue;
        // A level no receiver or analyser can show is a column of another
        // meaning (a channel number, a serial) read as one: dropped like a
        // cell without a number.
        const double dBm = *level * levelFactor + offset;
        if (dBm < kLowestLevelDBm || dBm > kHighestLevelDBm)
            continue;
        points.append(ScanPoint{qint64(kHz), dBm});
    }
    points = ScanLibrary::normalized(points);
    if (points.size() < 2)
        return std::unexpected(L("Failist leiti alla 2 mõõtepunkti.",
                                 "Fewer than 2 measurement points were found in the file."));
    return ParsedScanFile{std::move(points), source, notes};
}

} // namespace ScanFileParser
