/*
 * Converts groups of external equipment to delimited text and back, keeping no state between
 * calls. Writing puts out one quoted row per frequency in MHz. Reading cuts the text into lines,
 * lets the first line choose the delimiter, cuts every line into cells with the same splitter, and
 * then either maps columns by their headings or collects a bare list of frequencies. Both paths
 * leave number reading to ExternalDevices::parseKHz, which turns the written MHz back into whole
 * kHz.
 */
#include "coordination/external/ExternalCSV.h"

#include "coordination/external/ExternalDevices.h"

#include <QHash>
#include <QRegularExpression>

namespace {

// Separator_Space takes in the no-break space and other Unicode spaces, not just the ASCII one.
// The tab is a control character, so it needs its own test.
bool isCellBlank(QChar c)
{
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

bool isLineBreak(QChar c)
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

// Empty lines are dropped, which also handles CR LF: the CR ends the line and the LF then ends an
// empty one. Cutting happens before quotes are looked at, so a quoted field cannot span lines.
QStringList textLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    // Runs one step past the last character so that a final line without a break is still taken.
    // The size test must come first, as at() may not be called there.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || isLineBreak(text.at(i))) {
            if (i > start)
                lines.append(text.mid(start, i - start));
            start = i + 1;
        }
    }
    return lines;
}

QStringView trimmedBlanks(QStringView s)
{
    while (!s.isEmpty() && isCellBlank(s.front()))
        s = s.mid(1);
    while (!s.isEmpty() && isCellBlank(s.back()))
        s.chop(1);
    return s;
}

// Strips any number of quotes at either end, paired or not, so a cell with one stray quote still
// reads. Blanks inside the quotes stay, because trimming comes first.
QString unquotedCell(QStringView raw)
{
    QStringView s = trimmedBlanks(raw);
    while (!s.isEmpty() && s.front() == QLatin1Char('"'))
        s = s.mid(1);
    while (!s.isEmpty() && s.back() == QLatin1Char('"'))
        s.chop(1);
    return s.toString();
}

/// Where the quoted field opening at `open` closes (the index of its closing
/// quote), or -1 when it never closes on this line.
qsizetype closingQuote(QStringView line, qsizetype open)
{
    for (qsizetype i = open + 1; i < line.size(); ++i) {
        if (line.at(i) != QLatin1Char('"'))
            continue;
        // Two quotes in a row stand for one in the content, so both are passed over. In "a""b" the
        // quotes at 2 and 3 form a pair and the field closes at 5.
        if (i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"')) {
            ++i;
            continue;
        }
        return i;
    }
    return -1;
}

QString quoteField(const QString& field)
{
    if (!field.contains(QLatin1Char(';')) && !field.contains(QLatin1Char('"')))
        return field;
    QString inner = field;
    inner.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

// Only the last extension goes: "list.2.csv" gives "list.2".
QString fileStem(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? fileName : fileName.left(dot);
}

// The pattern refuses what toLongLong alone would let through, such as surrounding whitespace. A
// number too large for 64 bits clears ok and also gives nothing.
std::optional<qint64> wholeCell(const QString& cell)
{
    static const QRegularExpression pattern(QStringLiteral("^[+-]?[0-9]+$"));
    if (!pattern.match(cell).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 value = cell.toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

// A heading that was not found has column -1 and reads as an empty cell, just like a row that ends
// early.
QString cellAt(const QStringList& row, qsizetype column)
{
    return column >= 0 && column < row.size() ? row.at(column) : QString();
}

} // namespace

namespace ExternalCSV {

QString header()
{
    return QStringLiteral("Project;Group;Owner;Type;Manufacturer;Channel;Frequency MHz;Bandwidth kHz;Mode");
}

QString write(const QString& projectName, const QList<ExternalGroup>& groups)
{
    QString out = header() + QLatin1Char('\n');
    for (const ExternalGroup& g : groups) {
        for (qsizetype i = 0; i < g.frequencies.size(); ++i) {
            // The order must match header(). Channels count from 1, and three decimals keep every
            // whole kHz: 470800 is written as 470.800.
            const QStringList fields{
                projectName,
                g.name,
                g.owner,
                g.kind.rawValue(),
                g.manufacturer,
                QString::number(i + 1),
                QString::asprintf("%.3f", double(g.frequencies.at(i)) / 1000.0),
                QString::number(g.bandwidthKHz),
                g.coordinated ? QStringLiteral("coordinated") : QStringLiteral("fixed"),
            };
            QStringList quoted;
            for (const QString& f : fields)
                quoted << quoteField(f);
            out += quoted.join(QLatin1Char(';')) + QLatin1Char('\n');
        }
    }
    return out;
}

QStringList cells(QStringView line, QChar delimiter)
{
    QStringList out;
    qsizetype start = 0;
    // Each round takes one cell and sets end to the delimiter after it, or to the line's size for
    // the last. A line ending in a delimiter therefore yields a final empty cell: "a;" gives two.
    while (true) {
        // A field opens with a quote (after blanks) and closes on this line:
        // it is read whole, delimiters and doubled quotes included.
        qsizetype open = start;
        // The delimiter is tested before the blank because a tab can be both; otherwise empty
        // cells of a tab-delimited line would be skipped.
        while (open < line.size() && line.at(open) != delimiter && isCellBlank(line.at(open)))
            ++open;
        qsizetype close = -1;
        if (open < line.size() && line.at(open) == QLatin1Char('"'))
            close = closingQuote(line, open);
        // Searching from behind the closing quote hides delimiters in the content: in "Drums;
        // left";Theatre the field closes at 12 and end is 13, not 6.
        qsizetype end = close >= 0 ? line.indexOf(delimiter, close + 1) : -1;
        if (end < 0 && close >= 0)
            end = line.size();
        // Only blanks may follow the closing quote; anything else makes it
        // an ordinary cell, read as files without quoting always were.
        if (close >= 0 && !trimmedBlanks(line.mid(close + 1, end - close - 1)).isEmpty())
            close = -1;
        // Cuts again from start, ignoring quotes, so a delimiter inside a failed quoted field does
        // cut.
        if (close < 0) {
            end = line.indexOf(delimiter, start);
            if (end < 0)
                end = line.size();
        }
        if (close >= 0) {
            QString inner = line.mid(open + 1, close - open - 1).toString();
            inner.replace(QStringLiteral("\"\""), QStringLiteral("\""));
            out.append(inner);
        } else {
            out.append(unquotedCell(line.mid(start, end - start)));
        }
        if (end >= line.size())
            break;
        start = end + 1;
    }
    return out;
}

ReadResult read(const QString& text, const QString& fileName)
{
    ReadResult result;
    const QStringList lines = textLines(text);
    if (lines.isEmpty())
        return result;
    const QString& first = lines.first();
    const QChar delimiter = first.contains(QLatin1Char(';'))    ? QLatin1Char(';')
                            : first.contains(QLatin1Char('\t')) ? QLatin1Char('\t')
                                                                : QLatin1Char(',');

    QStringList head = cells(first, delimiter);
    for (QString& h : head)
        h = h.toLower();
    // These headings must match exactly once lowered, while frequency and bandwidth match by their
    // beginning so that a unit may follow. The first matching column wins.
    const qsizetype groupColumn = head.indexOf(QStringLiteral("group"));
    const qsizetype typeColumn = head.indexOf(QStringLiteral("type"));
    qsizetype frequencyColumn = -1;
    qsizetype bandwidthColumn = -1;
    for (qsizetype i = 0; i < head.size(); ++i) {
        if (frequencyColumn < 0 && head.at(i).startsWith(QStringLiteral("frequency")))
            frequencyColumn = i;
        if (bandwidthColumn < 0 && head.at(i).startsWith(QStringLiteral("bandwidth")))
            bandwidthColumn = i;
    }

    if (groupColumn >= 0 && typeColumn >= 0 && frequencyColumn >= 0) {
        const qsizetype ownerColumn = head.indexOf(QStringLiteral("owner"));
        const qsizetype manufacturerColumn = head.indexOf(QStringLiteral("manufacturer"));
        QHash<QString, qsizetype> byKey;
        for (qsizetype n = 1; n < lines.size(); ++n) {
            const QStringList row = cells(lines.at(n), delimiter);
            // Rows without a readable frequency are skipped before the group lookup, so they
            // create no empty group.
            if (frequencyColumn >= row.size())
                continue;
            const std::optional<qint64> kHz = ExternalDevices::parseKHz(row.at(frequencyColumn));
            if (!kHz)
                continue;
            const QString owner = cellAt(row, ownerColumn);
            const QString name = cellAt(row, groupColumn);
            const QString type = cellAt(row, typeColumn);
            // Rows with the same owner, name and type join one group even when they are not
            // adjacent. The manufacturer comes from the group's first row, the bandwidth from its
            // last row with a whole number.
            const QString key = owner + QLatin1Char('|') + name + QLatin1Char('|') + type;
            auto it = byKey.find(key);
            if (it == byKey.end()) {
                ExternalGroup group;
                group.name = name;
                group.owner = owner;
                group.manufacturer = cellAt(row, manufacturerColumn);
                group.kind = ExternalKind::fromRaw(type).value_or(ExternalKind::analogMic);
                // Stores an index, taken before the append, since growing the list may move its
                // elements.
                it = byKey.insert(key, result.groups.size());
                result.groups.append(group);
            }
            ExternalGroup& group = result.groups[it.value()];
            if (const std::optional<qint64> bandwidth = wholeCell(cellAt(row, bandwidthColumn)))
                group.bandwidthKHz = *bandwidth;
            group.frequencies.append(*kHz);
            ++result.frequencies;
        }
        return result;
    }

    // Without the headings, the first line is data too. Each line gives at most one frequency,
    // from its first readable cell: in "1;470.800" the 1 means 1000 kHz, which is out of range, so
    // 470800 is taken.
    ExternalGroup group;
    group.name = fileStem(fileName);
    for (const QString& line : lines) {
        for (const QString& cell : cells(line, delimiter)) {
            if (const std::optional<qint64> kHz = ExternalDevices::parseKHz(cell)) {
                group.frequencies.append(*kHz);
                ++result.frequencies;
                break;
            }
        }
    }
    if (result.frequencies > 0)
        result.groups.append(group);
    return result;
}

} // namespace ExternalCSV
