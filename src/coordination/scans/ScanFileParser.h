#pragma once

#include "coordination/records/CoordChannel.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <expected>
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
/// of the numbers. Stateless; texts in the current interface language.
namespace ScanFileParser {

struct Table
{
    QStringList header; ///< the last non-data line before the data (empty when none)
    QList<QList<std::optional<double>>> rows;

    friend bool operator==(const Table&, const Table&) = default;
};

/// The plausible range of an imported level, dBm, after the unit's conversion.
inline constexpr double kLowestLevelDBm = -200.0;
inline constexpr double kHighestLevelDBm = 50.0;

/// A file's text: as its byte-order mark (UTF-8, UTF-16 LE or BE) says, else UTF-8, or Latin-1 (every byte
/// one character) when the bytes are not valid UTF-8.
[[nodiscard]] QString decodeText(const QByteArray& bytes);
/// The whole recognition, or the message that tells why it failed.
[[nodiscard]] std::expected<ParsedScanFile, QString> parse(QString text, const QString& fileName);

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
[[nodiscard]] std::optional<double> number(const QString& cell, bool decimalComma);
[[nodiscard]] bool isFrequencyHeader(const QString& lowerHeader);
[[nodiscard]] bool isLevelHeader(const QString& lowerHeader);
/// The upper middle of the sorted values; 0 for none.
[[nodiscard]] double median(QList<double> values);
[[nodiscard]] std::optional<qsizetype> guessFrequencyColumn(const QList<QList<std::optional<double>>>& rows,
                                                            qsizetype width);
[[nodiscard]] QList<qsizetype> guessLevelColumns(const QList<QList<std::optional<double>>>& rows,
                                                 qsizetype width, std::optional<qsizetype> excluding);

} // namespace ScanFileParser
