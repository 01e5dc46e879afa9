/*
 * Reads a frequency list into rows and tells whether a row fits a device family. Parsing cuts the
 * text into non-blank lines, lets the first one choose the separator and place the columns, then
 * sends each later line through the same splitter. A missing column or short line gives empty
 * cells, while a header without a frequency column gives no rows. The family test works on a
 * finished row with words taken from FamilyRegistry.
 */
#include "coordination/external/PlenqoCSV.h"

#include "links/family/FamilyRegistry.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace {

// The space category includes the no-break space, which spreadsheets and web pages often leave
// around numbers.
bool plenqoBlank(QChar c)
{
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

QString plenqoTrimmed(QStringView text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && plenqoBlank(text.at(from)))
        ++from;
    while (to > from && plenqoBlank(text.at(to - 1)))
        --to;
    return text.mid(from, to - from).toString();
}

bool plenqoLineBreak(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029;
}

std::optional<qint64> plenqoKHz(const QString& cell)
{
    QString text = plenqoTrimmed(cell);
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    static const QRegularExpression number(
        QStringLiteral("^[+-]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?$"));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double mhz = text.toDouble(&ok);
    const double khz = std::round(mhz * 1000.0);
    // Too large for whole kHz: read as no frequency.
    if (!ok || !std::isfinite(khz) || std::fabs(khz) >= 9.2e18)
        return std::nullopt;
    // The cast is defined because the bound above lies under 2^63, about 9.22e18.
    return qint64(khz);
}

/// The first header cell, from the left, that is or begins with one of the names; -1 when none.
qsizetype plenqoColumn(const QStringList& header, const QStringList& names)
{
    // Position in the header beats the order of the names: for "model;series" column 0 is taken,
    // although "series" is the earlier name.
    for (qsizetype i = 0; i < header.size(); ++i) {
        for (const QString& name : names) {
            if (header.at(i).startsWith(name))
                return i;
        }
    }
    return -1;
}

QString plenqoCell(const QStringList& cells, qsizetype column)
{
    return column >= 0 && column < cells.size() ? plenqoTrimmed(cells.at(column)) : QString();
}

} // namespace

QString PlenqoRow::label() const
{
    QStringList parts;
    if (!unit.isEmpty())
        parts.append(unit);
    if (!channel.isEmpty())
        parts.append(channel);
    return parts.join(QStringLiteral(" · "));
}

namespace PlenqoCSV {

QStringList split(QStringView line, QChar separator)
{
    QStringList cells;
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // Both quotes of a pair are consumed here; otherwise the second would close the
                // cell. The line "a;""b""";c gives the cells a;"b" and c.
                if (i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"')) {
                    cell.append(c);
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                cell.append(c);
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == separator) {
            cells.append(cell);
            cell.clear();
        } else {
            cell.append(c);
        }
    }
    // No separator follows the last cell, so it is added here: "a;" gives two cells, the second
    // empty.
    cells.append(cell);
    return cells;
}

QList<PlenqoRow> parse(const QString& text)
{
    QString clean = text;
    // A byte order mark left in place would stick to the first header cell and spoil its match by
    // beginning.
    clean.remove(QChar(0xFEFF));
    QStringList lines;
    qsizetype start = 0;
    // Runs one step past the end so that a last line without a break is taken too.
    for (qsizetype i = 0; i <= clean.size(); ++i) {
        if (i == clean.size() || plenqoLineBreak(clean.at(i))) {
            const QStringView line = QStringView(clean).mid(start, i - start);
            // Also drops the empty piece between CR and LF. The line is kept untrimmed, because a
            // leading tab may stand for an empty first cell.
            if (!plenqoTrimmed(line).isEmpty())
                lines.append(line.toString());
            start = i + 1;
        }
    }
    if (lines.isEmpty())
        return {};
    const QString& headerLine = lines.first();
    // The semicolon is tried first because a header cell may itself hold a comma, as in
    // "unit;frequency, MHz".
    const QChar separator = headerLine.contains(QLatin1Char(';'))    ? QLatin1Char(';')
                            : headerLine.contains(QLatin1Char('\t')) ? QLatin1Char('\t')
                                                                     : QLatin1Char(',');
    QStringList header;
    for (const QString& cell : split(headerLine, separator))
        header.append(plenqoTrimmed(cell.toLower()));
    const qsizetype unit = plenqoColumn(header, {QStringLiteral(u"üksus"), QStringLiteral("unit")});
    const qsizetype zone = plenqoColumn(header, {QStringLiteral("paik"), QStringLiteral("zone")});
    const qsizetype channel = plenqoColumn(header, {QStringLiteral("kanal"), QStringLiteral("channel")});
    const qsizetype maker = plenqoColumn(header, {QStringLiteral("tootja"), QStringLiteral("manufacturer")});
    const qsizetype series =
        plenqoColumn(header, {QStringLiteral("seeria"), QStringLiteral("series"), QStringLiteral("model")});
    // Without a match this equals header.size(), not -1 as with plenqoColumn(), hence the
    // different test below.
    const qsizetype frequency =
        std::ranges::find_if(std::as_const(header),
                             [](const QString& cell) { return cell.contains(QLatin1String("mhz")); }) -
        header.cbegin();
    if (frequency >= header.size() || lines.size() < 2)
        return {};
    QList<PlenqoRow> rows;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList cells = split(lines.at(i), separator);
        PlenqoRow row;
        row.id = i - 1;
        row.unit = plenqoCell(cells, unit);
        row.zone = plenqoCell(cells, zone);
        row.channel = plenqoCell(cells, channel);
        row.manufacturer = plenqoCell(cells, maker);
        row.series = plenqoCell(cells, series);
        // An unreadable frequency leaves kHz empty but keeps the row, so ids stay consecutive.
        row.kHz = plenqoKHz(plenqoCell(cells, frequency));
        rows.append(row);
    }
    return rows;
}

bool belongs(const PlenqoRow& row, OtherSystemKind kind)
{
    const FamilyDescriptor* rules = FamilyRegistry::shared().descriptor(kind);
    // An empty maker would be contained in every manufacturer text, so such a family takes no
    // rows.
    if (!rules || rules->importMaker().isEmpty())
        return false;
    const QString maker = rules->importMaker();
    const QStringList words = rules->importSeries();
    const QString manufacturer = row.manufacturer.toLower();
    QString series = row.series.toLower();
    // "EW-DX" and "EW DX" both become "ewdx"; the registry's words must therefore be lower case
    // without hyphens or blanks to match.
    series.remove(QLatin1Char('-'));
    series.remove(QLatin1Char(' '));
    // A row without a manufacturer is not refused; its series alone decides.
    if (!manufacturer.isEmpty() && !manufacturer.contains(maker))
        return false;
    return std::ranges::any_of(words, [&series](const QString& word) { return series.contains(word); });
}

} // namespace PlenqoCSV
