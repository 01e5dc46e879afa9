#pragma once

#include "records/coordination/CoordChannel.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <expected>
#include <functional>
#include <optional>

/// What the importer recognised in another tool's scan file.
struct ParsedScanFile
{
    QList<ScanPoint> points; ///< normalised, at least two
    QString source;          ///< the producing tool
    QStringList notes;       ///< what was recognised, shown after an import
};

/// Recognises the scan exports of other tools (CSV, semicolon-, tab- or
/// blank-separated text, XML of frequency and level pairs): delimiter,
/// header, frequency and level columns, units from headers and from the size
/// of the numbers. Stateless and safe on any thread; texts in the current
/// interface language.
///
/// The text is read in passes from its start rather than held whole: one
/// for the samples the decisions take (source, XML, delimiter), one that
/// keeps the numbers, and a third by number pairs when the delimiter finds
/// no rows. What is kept is 8 bytes per cell up to a row's last number
/// and 4 per row, never the text.
namespace ScanFileParser {

/// The numbers of the data rows, row after row: one entry per cell up to
/// the row's last number, NaN where a cell holds none (a number read from a
/// file is never NaN). Kept in blocks, so that growing never copies it
/// whole; at most 2^32 − 1 numbers (a 64 MB file holds fewer), rows beyond
/// are not kept.
struct Table
{
    QStringList header; ///< the last non-data line before the data, its cells up to `width` (empty when none)
    qsizetype width = 0; ///< the most cells of any data row

    [[nodiscard]] qsizetype rowCount() const { return qsizetype(m_starts.size()); }
    /// The number of a row's cell; nothing where the cell holds none.
    [[nodiscard]] std::optional<double> at(qsizetype row, qsizetype column) const;
    /// The entries stored for the row (up to its last number).
    [[nodiscard]] qsizetype storedWidth(qsizetype row) const;
    /// A row is built in place: begun, its entries pushed (NaN for a cell
    /// without a number), then kept without its trailing missing entries,
    /// or taken back.
    void beginRow() { m_open = m_cells.size(); }
    void push(double entry) { m_cells.push_back(entry); }
    void endRow(bool keep, qsizetype cells);

private:
    std::deque<double> m_cells;
    std::deque<quint32> m_starts;
    size_t m_open = 0;
};

/// Runs one pass over the text from its start, handing it on in pieces of
/// any size; `piece` returns false to end the pass early. False when the
/// text could not be read.
using TextPass = std::function<bool(const std::function<bool(QStringView)>& piece)>;

/// The plausible range of an imported level, dBm, after the unit's conversion.
inline constexpr double kLowestLevelDBm = -200.0;
inline constexpr double kHighestLevelDBm = 50.0;

/// A file's text: as its byte-order mark (UTF-8, UTF-16 LE or BE) says, else UTF-8, or Latin-1 (every byte
/// one character) when the bytes are not valid UTF-8.
[[nodiscard]] QString decodeText(const QByteArray& bytes);
/// The whole recognition, or the message that tells why it failed.
[[nodiscard]] std::expected<ParsedScanFile, QString> parse(QString text, const QString& fileName);
/// The same over a text read in passes; an empty message when a pass could
/// not read the text.
[[nodiscard]] std::expected<ParsedScanFile, QString> parse(const TextPass& text, const QString& fileName);

/// The tool that wrote the file, from its first 4000 characters and its name.
[[nodiscard]] QString detectSource(const QString& text, const QString& fileName);
/// Tab, ';' or ',': the first found in at least half the first 200 lines
/// (one line for fewer than three); nothing means blank-separated.
[[nodiscard]] std::optional<QChar> detectDelimiter(const QStringList& lines);
[[nodiscard]] QString delimiterName(std::optional<QChar> delimiter);
[[nodiscard]] Table split(const QStringList& lines, std::optional<QChar> delimiter);
/// The first two numbers of every line that has two.
[[nodiscard]] Table numberPairs(const QStringList& lines);
/// The number in one cell: a whole decimal number, else the leading run of
/// digits, signs, points and exponent letters (blanks inside skipped, the
/// no-break blanks U+00A0 and U+202F of digit groups too).
[[nodiscard]] std::optional<double> number(QStringView cell, bool decimalComma);
[[nodiscard]] bool isFrequencyHeader(const QString& lowerHeader);
[[nodiscard]] bool isLevelHeader(const QString& lowerHeader);
/// The upper middle of the sorted values; 0 for none.
[[nodiscard]] double median(QList<double> values);
[[nodiscard]] std::optional<qsizetype> guessFrequencyColumn(const Table& table);
[[nodiscard]] QList<qsizetype> guessLevelColumns(const Table& table, std::optional<qsizetype> excluding);

} // namespace ScanFileParser
