#include "coordination/scans/ScanFileParser.h"

#include "coordination/scans/ScanFileText.h"
#include "coordination/scans/ScanLibrary.h"
#include "foundation/settings/AppLanguage.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QVarLengthArray>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

using ScanFileParser::Table;

constexpr double kSfpMissing = std::numeric_limits<double>::quiet_NaN();
/// The source is named from the text's start, the XML and delimiter tests
/// look at its first lines.
constexpr qsizetype kSfpSourceChars = 4000;
constexpr qsizetype kSfpXmlLines = 5;
constexpr qsizetype kSfpDelimiterLines = 200;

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

QStringView sfpTrim(QStringView text, QStringView chars)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && chars.contains(text.at(from)))
        ++from;
    while (to > from && chars.contains(text.at(to - 1)))
        --to;
    return text.sliced(from, to - from);
}

bool sfpIsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

/// Whether the text is a whole decimal number: an optional sign, digits
/// with an optional fraction (or a fraction alone), an optional exponent.
bool sfpIsDecimal(QStringView text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    qsizetype digits = 0;
    while (i < n && sfpIsAsciiDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && sfpIsAsciiDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        if (i < n && (text[i] == u'+' || text[i] == u'-'))
            ++i;
        qsizetype exponent = 0;
        while (i < n && sfpIsAsciiDigit(text[i])) {
            ++i;
            ++exponent;
        }
        if (exponent == 0)
            return false;
    }
    return i == n;
}

/// A strict decimal number read independently of the locale; too large a
/// value becomes an infinity, which later steps drop.
std::optional<double> sfpDecimal(QStringView text)
{
    if (!sfpIsDecimal(text))
        return std::nullopt;
    bool negative = false;
    if (text.front() == u'+' || text.front() == u'-') {
        negative = text.front() == u'-';
        text = text.sliced(1);
    }
    QVarLengthArray<char, 64> bytes(text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
        bytes[i] = char(text[i].unicode()); // ASCII, checked above
    const char* const first = bytes.constData();
    const char* const last = first + bytes.size();
    double value = 0.0;
    const auto [end, ec] = std::from_chars(first, last, value);
    if (ec == std::errc::result_out_of_range) {
        // Overflow or underflow: the mantissa tells which.
        const bool tiny = text.contains(QLatin1String("e-")) || text.contains(QLatin1String("E-"));
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (ec != std::errc() || end != last) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

/// Calls `cell` for each cell of a line: cut at every delimiter, empty
/// cells kept; without one, cut at runs of blanks and tabs, none empty.
template<class F> void sfpForEachCell(QStringView line, std::optional<QChar> delimiter, F&& cell)
{
    if (delimiter) {
        qsizetype start = 0;
        for (qsizetype i = 0; i <= line.size(); ++i) {
            if (i == line.size() || line[i] == *delimiter) {
                cell(line.sliced(start, i - start));
                start = i + 1;
            }
        }
        return;
    }
    qsizetype i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == u' ' || line[i] == u'\t'))
            ++i;
        const qsizetype start = i;
        while (i < line.size() && line[i] != u' ' && line[i] != u'\t')
            ++i;
        if (i > start)
            cell(line.sliced(start, i - start));
    }
}

QStringList sfpHeaderCells(QStringView line, std::optional<QChar> delimiter, qsizetype width)
{
    QStringList cells;
    sfpForEachCell(line, delimiter, [&cells, width](QStringView cell) {
        if (cells.size() < width)
            cells.append(sfpTrim(cell, u" \"'").toString());
    });
    return cells;
}

/// The rows of split(): a line with two numbers is a data row; the last
/// line without before the first data row is the header.
class SfpSplitRows
{
public:
    explicit SfpSplitRows(std::optional<QChar> delimiter)
        : m_delimiter(delimiter)
        , m_decimalComma(delimiter && *delimiter != u',')
    {
    }

    void add(QStringView line)
    {
        qsizetype cells = 0;
        qsizetype numbers = 0;
        m_table.beginRow();
        sfpForEachCell(line, m_delimiter, [&](QStringView cell) {
            ++cells;
            const std::optional<double> value = ScanFileParser::number(cell, m_decimalComma);
            m_table.push(value.value_or(kSfpMissing));
            if (value)
                ++numbers;
        });
        const bool first = m_table.rowCount() == 0;
        m_table.endRow(numbers >= 2, cells);
        if (numbers >= 2 && first)
            m_header = std::exchange(m_pending, std::nullopt);
        else if (numbers < 2 && first)
            m_pending = line.toString();
    }

    Table finish()
    {
        if (m_header)
            m_table.header = sfpHeaderCells(*m_header, m_delimiter, m_table.width);
        return std::move(m_table);
    }

private:
    std::optional<QChar> m_delimiter;
    bool m_decimalComma;
    Table m_table;
    std::optional<QString> m_pending; ///< the line, cut into cells when it turns out to be the header
    std::optional<QString> m_header;
};

/// The rows of numberPairs().
class SfpPairRows
{
public:
    void add(QStringView line)
    {
        auto it = m_pattern.globalMatch(line);
        qsizetype found = 0;
        m_table.beginRow();
        while (it.hasNext() && found < 2) {
            m_table.push(sfpDecimal(it.next().capturedView()).value_or(kSfpMissing));
            ++found;
        }
        m_table.endRow(found == 2, 2);
    }
    Table finish() { return std::move(m_table); }

private:
    // One per parse: the parse may run on any thread.
    const QRegularExpression m_pattern{QStringLiteral("[-+]?\\d+(?:\\.\\d+)?(?:[eE][-+]?\\d+)?")};
    Table m_table;
};

/// Tab, ';' or ',' found in at least half the sample's lines.
class SfpDelimiterVote
{
public:
    /// False once the sample is full.
    bool add(QStringView line)
    {
        if (m_lines >= kSfpDelimiterLines)
            return false;
        ++m_lines;
        for (qsizetype i = 0; i < 3; ++i) {
            if (line.contains(kCandidates[i]))
                ++m_counts[i];
        }
        return true;
    }
    [[nodiscard]] std::optional<QChar> result() const
    {
        const qsizetype need = m_lines < 3 ? 1 : m_lines / 2;
        for (qsizetype i = 0; i < 3; ++i) {
            if (m_counts[i] >= need)
                return kCandidates[i];
        }
        return std::nullopt;
    }

private:
    static constexpr QChar kCandidates[3] = {u'\t', u';', u','};
    qsizetype m_lines = 0;
    qsizetype m_counts[3] = {0, 0, 0};
};

/// Cuts the text into the lines the parse keeps: trimmed of blanks and
/// tabs, neither empty nor a comment. A line that goes on into the next
/// piece is carried over.
class SfpLines
{
public:
    /// `line` returns false to end the pass.
    explicit SfpLines(std::function<bool(QStringView)> line)
        : m_line(std::move(line))
    {
    }

    bool feed(QStringView piece)
    {
        qsizetype start = 0;
        for (qsizetype i = 0; i < piece.size(); ++i) {
            if (!sfpIsLineBreak(piece[i]))
                continue;
            bool go = true;
            if (m_partial.isEmpty()) {
                go = emit(piece.sliced(start, i - start));
            } else {
                m_partial.append(piece.sliced(start, i - start));
                go = emit(m_partial);
                m_partial.clear();
            }
            start = i + 1;
            if (!go)
                return false;
        }
        m_partial.append(piece.sliced(start));
        return true;
    }
    bool finish()
    {
        const bool go = emit(m_partial);
        m_partial.clear();
        return go;
    }

private:
    bool emit(QStringView raw)
    {
        const QStringView line = sfpTrim(raw, u" \t");
        if (line.isEmpty() || line.startsWith(u'#') || line.startsWith(u"//") || line.startsWith(u'!'))
            return true;
        return m_line(line);
    }

    std::function<bool(QStringView)> m_line;
    QString m_partial;
};

/// One pass of the text's kept lines; false when the text could not be read.
bool sfpEachLine(const ScanFileParser::TextPass& text, const std::function<bool(QStringView)>& line,
                 const std::function<void(QStringView)>& piece = {})
{
    SfpLines lines(line);
    bool go = true;
    const bool read = text([&](QStringView raw) {
        // Byte-order marks anywhere in the text are no characters of it.
        QString cleaned;
        if (raw.contains(QChar(0xFEFF))) {
            cleaned = raw.toString();
            cleaned.remove(QChar(0xFEFF));
            raw = cleaned;
        }
        if (piece)
            piece(raw);
        go = lines.feed(raw);
        return go;
    });
    if (read && go)
        lines.finish();
    return read;
}

/// Present values of the columns, column after column, each in row order;
/// sized exactly, since a column of a large file is large.
QList<double> sfpValues(const Table& table, const QList<qsizetype>& columns, qsizetype count)
{
    QList<double> out;
    out.reserve(count);
    for (const qsizetype i : columns) {
        for (qsizetype r = 0; r < table.rowCount(); ++r) {
            if (const std::optional<double> v = table.at(r, i))
                out.append(*v);
        }
    }
    return out;
}

/// How many values each column holds, in one pass over the cells, so that
/// only columns with enough of them are gathered.
std::vector<qsizetype> sfpCounts(const Table& table)
{
    std::vector<qsizetype> counts;
    for (qsizetype r = 0; r < table.rowCount(); ++r) {
        const qsizetype stored = table.storedWidth(r);
        if (qsizetype(counts.size()) < stored)
            counts.resize(size_t(stored), 0);
        for (qsizetype c = 0; c < stored; ++c) {
            if (table.at(r, c))
                ++counts[size_t(c)];
        }
    }
    return counts;
}

qsizetype sfpCount(const Table& table, qsizetype column)
{
    qsizetype count = 0;
    for (qsizetype r = 0; r < table.rowCount(); ++r)
        count += table.at(r, column) ? 1 : 0;
    return count;
}

bool sfpEnoughValues(qsizetype rows, qsizetype values)
{
    const qsizetype need = rows > 3 ? rows / 2 : 2;
    return values >= need;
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

/// The columns with enough values for a guess, with their values.
template<class F> void sfpForEachCandidate(const Table& table, std::optional<qsizetype> excluding, F&& f)
{
    const std::vector<qsizetype> counts = sfpCounts(table);
    for (qsizetype i = 0; i < std::min<qsizetype>(table.width, qsizetype(counts.size())); ++i) {
        if ((excluding && i == *excluding) || !sfpEnoughValues(table.rowCount(), counts[size_t(i)]))
            continue;
        const QList<double> values = sfpValues(table, {i}, counts[size_t(i)]);
        if (!sfpIsIndexColumn(values))
            f(i, values);
    }
}

} // namespace

namespace ScanFileParser {

std::optional<double> Table::at(qsizetype row, qsizetype column) const
{
    if (column < 0 || column >= storedWidth(row))
        return std::nullopt;
    const double v = m_cells[size_t(m_starts[size_t(row)] + column)];
    return std::isnan(v) ? std::nullopt : std::optional(v);
}

qsizetype Table::storedWidth(qsizetype row) const
{
    const qsizetype end = row + 1 < rowCount() ? m_starts[size_t(row + 1)] : qsizetype(m_cells.size());
    return end - m_starts[size_t(row)];
}

void Table::endRow(bool keep, qsizetype cells)
{
    while (keep && m_cells.size() > m_open && std::isnan(m_cells.back()))
        m_cells.pop_back();
    if (!keep || m_cells.size() > std::numeric_limits<quint32>::max()) {
        m_cells.resize(m_open);
        return;
    }
    m_starts.push_back(quint32(m_open));
    width = std::max(width, cells);
}

QString decodeText(const QByteArray& bytes)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    ScanFileText file(buffer, std::numeric_limits<qint64>::max());
    QString text;
    (void)file.pass([&text](QStringView piece) {
        text.append(piece);
        return true;
    });
    return text;
}

QString detectSource(const QString& text, const QString& fileName)
{
    const QString t = text.left(kSfpSourceChars).toLower();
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
    SfpDelimiterVote vote;
    for (const QString& line : lines) {
        if (!vote.add(line))
            break;
    }
    return vote.result();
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

std::optional<double> number(QStringView cell, bool decimalComma)
{
    QStringView text = sfpTrim(cell, u" \"'\t");
    QString commaFree;
    if (decimalComma && text.contains(u',')) {
        commaFree = text.toString();
        commaFree.replace(u',', u'.');
        text = commaFree;
    }
    if (text.isEmpty())
        return std::nullopt;
    if (const std::optional<double> whole = sfpDecimal(text))
        return whole;
    QString collected;
    for (const QChar c : text) {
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
    SfpSplitRows rows(delimiter);
    for (const QString& line : lines)
        rows.add(line);
    return rows.finish();
}

Table numberPairs(const QStringList& lines)
{
    SfpPairRows rows;
    for (const QString& line : lines)
        rows.add(line);
    return rows.finish();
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
    // The element a full sort would put there, in linear time.
    const auto middle = values.begin() + values.size() / 2;
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

std::optional<qsizetype> guessFrequencyColumn(const Table& table)
{
    std::optional<qsizetype> best;
    double bestMedian = 0.0;
    sfpForEachCandidate(table, std::nullopt, [&](qsizetype i, const QList<double>& values) {
        if (!std::all_of(values.cbegin(), values.cend(), [](double v) { return v > 0; }))
            return;
        if (const double m = median(values); m > bestMedian) {
            bestMedian = m;
            best = i;
        }
    });
    return best;
}

QList<qsizetype> guessLevelColumns(const Table& table, std::optional<qsizetype> excluding)
{
    QList<qsizetype> candidates;
    QList<qsizetype> negative;
    sfpForEachCandidate(table, excluding, [&](qsizetype i, const QList<double>& values) {
        if (!std::all_of(values.cbegin(), values.cend(), [](double v) { return v > -2000 && v < 2000; }))
            return;
        candidates.append(i);
        if (std::any_of(values.cbegin(), values.cend(), [](double v) { return v < 0; }))
            negative.append(i);
    });
    if (!negative.isEmpty())
        return negative;
    return candidates.isEmpty() ? QList<qsizetype>() : QList<qsizetype>{candidates.first()};
}

std::expected<ParsedScanFile, QString> parse(QString text, const QString& fileName)
{
    return parse(
        [&text](const std::function<bool(QStringView)>& piece) {
            piece(text);
            return true;
        },
        fileName);
}

namespace {

/// What a text's first lines tell before it is read whole.
struct SfpSample
{
    QString head; ///< its first characters, which name the source
    qsizetype lines = 0;
    bool xml = false;
    SfpDelimiterVote vote;
};

/// The samples the decisions take, in a pass that ends when they are full;
/// nothing when the text could not be read.
std::optional<SfpSample> sfpSample(const TextPass& text)
{
    SfpSample sample;
    const bool sampled = sfpEachLine(
        text,
        [&sample](QStringView line) {
            if (sample.lines < kSfpXmlLines && line.startsWith(u'<'))
                sample.xml = true;
            ++sample.lines;
            return sample.vote.add(line) || sample.head.size() < kSfpSourceChars;
        },
        [&sample](QStringView piece) {
            QString& head = sample.head;
            if (head.size() < kSfpSourceChars)
                head.append(piece.first(std::min(piece.size(), kSfpSourceChars - head.size())));
        });
    if (!sampled)
        return std::nullopt;
    return sample;
}

/// The text's rows through `rows` (SfpSplitRows or SfpPairRows) in one
/// more pass; nothing when the text could not be read.
template<class Rows> std::optional<Table> sfpRows(const TextPass& text, Rows rows)
{
    if (!sfpEachLine(text, [&rows](QStringView line) {
            rows.add(line);
            return true;
        }))
        return std::nullopt;
    return rows.finish();
}

/// The table as the sample says to read it, noting how: XML or text whose
/// lines hold number pairs, else cells split at the delimiter voted for
/// (pairs after all when that gives fewer than two rows).
std::optional<Table> sfpTable(const TextPass& text, const SfpSample& sample, QStringList& notes)
{
    if (sample.xml) {
        notes << L("XML/tekst: igalt realt kaks esimest arvu", "XML/text: first two numbers of each line");
        return sfpRows(text, SfpPairRows());
    }
    const std::optional<QChar> delimiter = sample.vote.result();
    std::optional<Table> read = sfpRows(text, SfpSplitRows(delimiter));
    notes << L("Eraldaja: ", "Delimiter: ") + delimiterName(delimiter);
    if (read && read->rowCount() < 2)
        read = sfpRows(text, SfpPairRows());
    return read;
}

/// The columns the points are read from, with the header in lower case.
struct SfpColumns
{
    QStringList header;
    qsizetype frequency = 0;
    QList<qsizetype> levels;

    [[nodiscard]] QString headerAt(qsizetype i) const { return i < header.size() ? header[i] : QString(); }
};

/// The frequency column and the level columns by their headers, else by
/// their values; the reason when either is missing.
std::expected<SfpColumns, QString> sfpColumns(const Table& table)
{
    SfpColumns columns;
    for (const QString& cell : std::as_const(table.header))
        columns.header.append(cell.toLower());
    const QStringList& header = columns.header;
    std::optional<qsizetype> frequency;
    for (qsizetype i = 0; i < std::min(header.size(), table.width); ++i) {
        if (!frequency && isFrequencyHeader(header[i]))
            frequency = i;
        else if (isLevelHeader(header[i]))
            columns.levels.append(i);
    }
    if (!frequency) {
        frequency = guessFrequencyColumn(table);
        if (!frequency)
            return std::unexpected(L("Sageduse veergu ei leitud.", "No frequency column was found."));
    }
    columns.frequency = *frequency;
    columns.levels.removeAll(*frequency);
    if (columns.levels.isEmpty()) {
        columns.levels = guessLevelColumns(table, frequency);
        if (columns.levels.isEmpty())
            return std::unexpected(L("Taseme (dBm) veergu ei leitud.", "No level (dBm) column was found."));
    }
    return columns;
}

/// How a cell's numbers become kHz and dBm.
struct SfpScale
{
    double kHzPerUnit = 1000.0;
    double levelFactor = 1.0;
    double levelOffset = 0.0;
};

/// The frequency's unit by its header, else by the size of its values;
/// MHz where neither tells.
void sfpFrequencyScale(const Table& table, const SfpColumns& columns, SfpScale& scale, QStringList& notes)
{
    QString unit = QStringLiteral("MHz");
    const QString header = columns.headerAt(columns.frequency);
    if (header.contains(QLatin1String("khz"))) {
        scale.kHzPerUnit = 1.0;
        unit = QStringLiteral("kHz");
    } else if (header.contains(QLatin1String("mhz"))) {
    } else if (header.contains(QLatin1String("ghz"))) {
        scale.kHzPerUnit = 1000000.0;
        unit = QStringLiteral("GHz");
    } else {
        const double m = median(sfpValues(table, {columns.frequency}, sfpCount(table, columns.frequency)));
        if (m > 10000000) {
            scale.kHzPerUnit = 0.001;
            unit = QStringLiteral("Hz");
        } else if (m > 10000) {
            scale.kHzPerUnit = 1.0;
            unit = QStringLiteral("kHz");
        } else if (m < 10) {
            scale.kHzPerUnit = 1000000.0;
            unit = QStringLiteral("GHz");
        }
    }
    notes << L("Sagedus: ", "Frequency: ") + unit;
}

/// The level's unit by the headers and the size of the values: tenths of a
/// dB are divided, dBµV (named, or levels above 0 where no header says dBm)
/// moved to dBm.
void sfpLevelScale(const Table& table, const SfpColumns& columns, SfpScale& scale, QStringList& notes)
{
    qsizetype count = 0;
    bool dbm = false;
    bool dbuv = false;
    for (const qsizetype c : std::as_const(columns.levels)) {
        count += sfpCount(table, c);
        const QString h = columns.headerAt(c);
        dbm = dbm || h.contains(QLatin1String("dbm"));
        for (const QString& marker :
             {QStringLiteral("dbu"), QStringLiteral("db\u00B5"), QStringLiteral("db\u03BC"),
              QStringLiteral("\u00B5v"), QStringLiteral("uv")})
            dbuv = dbuv || h.contains(marker);
    }
    const double levelMedian = median(sfpValues(table, columns.levels, count));
    if (std::abs(levelMedian) > 300) {
        scale.levelFactor = 0.1;
        notes << L("Tase kümnendik-dB-des → jagatud 10-ga", "Level in tenths of a dB → divided by 10");
    }
    if (dbuv || (!dbm && levelMedian * scale.levelFactor > 0)) {
        scale.levelOffset = -107.0;
        notes << L("Tase dBµV → dBm (−107 dB)", "Level dBµV → dBm (−107 dB)");
    } else {
        notes << L("Tase: dBm", "Level: dBm");
    }
    if (columns.levels.size() >= 2)
        notes << QString::number(columns.levels.size()) +
                     L(" taseme veergu – kasutatakse suurimat", " level columns – the highest is used");
}

/// Each row's point: its frequency and the highest of its levels, scaled;
/// rows without either, or outside what a receiver shows, give none.
QList<ScanPoint> sfpPoints(const Table& table, const SfpColumns& columns, const SfpScale& scale)
{
    QList<ScanPoint> points;
    points.reserve(table.rowCount());
    for (qsizetype r = 0; r < table.rowCount(); ++r) {
        const std::optional<double> f = table.at(r, columns.frequency);
        if (!f || !(*f > 0))
            continue;
        std::optional<double> level;
        for (const qsizetype c : std::as_const(columns.levels)) {
            if (const std::optional<double> v = table.at(r, c); v && (!level || *v > *level))
                level = v;
        }
        if (!level || !std::isfinite(*level))
            continue;
        const double kHz = std::round(*f * scale.kHzPerUnit);
        if (!(kHz >= 1 && kHz <= 9999999))
            continue;
        // A level no receiver or analyser can show is a column of another
        // meaning (a channel number, a serial) read as one: dropped like a
        // cell without a number.
        const double dBm = *level * scale.levelFactor + scale.levelOffset;
        if (dBm < kLowestLevelDBm || dBm > kHighestLevelDBm)
            continue;
        points.append(ScanPoint{qint64(kHz), dBm});
    }
    return points;
}

} // namespace

std::expected<ParsedScanFile, QString> parse(const TextPass& text, const QString& fileName)
{
    const std::optional<SfpSample> sample = sfpSample(text);
    if (!sample)
        return std::unexpected(QString());
    const QString source = detectSource(sample->head, fileName);
    if (sample->lines == 0)
        return std::unexpected(L("Failis pole andmeid.", "The file contains no data."));

    QStringList notes;
    std::optional<Table> read = sfpTable(text, *sample, notes);
    if (!read)
        return std::unexpected(QString());
    Table table = std::move(*read);
    read.reset();
    if (table.rowCount() < 2)
        return std::unexpected(L("Failist ei leitud sageduse ja taseme veerge.",
                                 "No frequency and level columns were found in the file."));
    const std::expected<SfpColumns, QString> columns = sfpColumns(table);
    if (!columns)
        return std::unexpected(columns.error());
    SfpScale scale;
    sfpFrequencyScale(table, *columns, scale, notes);
    sfpLevelScale(table, *columns, scale, notes);
    QList<ScanPoint> points = sfpPoints(table, *columns, scale);
    table = Table{}; // before the points are sorted, which may take as much again
    points = ScanLibrary::normalized(std::move(points));
    if (points.size() < 2)
        return std::unexpected(L("Failist leiti alla 2 mõõtepunkti.",
                                 "Fewer than 2 measurement points were found in the file."));
    return ParsedScanFile{std::move(points), source, notes};
}

} // namespace ScanFileParser
