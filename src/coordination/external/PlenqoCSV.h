#pragma once

#include "foundation/families/OtherSystemKind.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

/// One data line of a Plenqo technician frequency list.
struct PlenqoRow
{
    /// Position among the kept data lines, from 0 (header and blank lines not counted).
    qint64 id = 0;
    QString unit;
    QString zone;
    /// The channel's name.
    QString channel;
    QString manufacturer;
    QString series;
    /// None when the frequency cell is missing or not a number.
    std::optional<qint64> kHz;

    /// Unit and channel, the empty ones left out, joined with " · ".
    [[nodiscard]] QString label() const;
    friend bool operator==(const PlenqoRow&, const PlenqoRow&) = default;
};

/// Reads the frequency list the Plenqo web service offers technicians
/// ("Frequencies for technicians → Download CSV"): a header naming the
/// columns in Estonian or English, cells cut at ";", a tab or "," (the
/// header decides), double quotes around cells that hold the separator.
/// Never fails: what cannot be read gives fewer rows or none.
namespace PlenqoCSV {

/// The rows in file order; empty when there is no header cell with "mhz"
/// or no data line.
[[nodiscard]] QList<PlenqoRow> parse(const QString& text);
/// Whether the row's manufacturer and series belong to the family.
[[nodiscard]] bool belongs(const PlenqoRow& row, OtherSystemKind kind);
/// One line cut into cells (not trimmed): the separator inside quotes
/// does not cut, a doubled quote there reads as one, a quote never closed
/// runs to the end of the line.
[[nodiscard]] QStringList split(QStringView line, QChar separator);

} // namespace PlenqoCSV
