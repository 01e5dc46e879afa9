#pragma once

#include "coordination/external/ExternalEquipment.h"

#include <QList>
#include <QString>

/// The delimited-text form of external equipment: the one definition of
/// the format. Pure functions; the store (ExternalDevices) applies them.
///
///     Project;Group;Owner;Type;Manufacturer;Channel;Frequency MHz;Bandwidth kHz;Mode
///     Show;"Drums; left";Theatre;analogMic;;1;470.800;200;fixed
namespace ExternalCSV {

/// The header row, without its line feed.
[[nodiscard]] QString header();
/// One row per listed frequency of every group, after the header; every
/// row ends with a line feed.
[[nodiscard]] QString write(const QString& projectName, const QList<ExternalGroup>& groups);

/// What a text gives: new groups (fresh ids, fixed, creation values but
/// kind, name, owner, manufacturer, bandwidth and frequencies) in the order
/// of their first rows, and how many frequencies were read.
struct ReadResult
{
    QList<ExternalGroup> groups;
    int frequencies = 0;
};

/// Reads a file this application wrote, another tool's list whose first
/// row names "Group", "Type" and a "Frequency…" column (any letter case),
/// or a plain list of frequencies (one group named after the file without
/// its extension). Cells are cut at the delimiter of the first line (";",
/// else a tab, else ","), except inside double quotes, where a doubled
/// quote reads as one. What cannot be read is skipped.
[[nodiscard]] ReadResult read(const QString& text, const QString& fileName);

/// The cells of one line: delimiter outside quotes cuts; quoted content is
/// kept as written (doubled quotes as one); unquoted cells are trimmed of
/// blanks and of surrounding double quotes.
[[nodiscard]] QStringList cells(QStringView line, QChar delimiter);

} // namespace ExternalCSV
