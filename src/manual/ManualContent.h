#pragma once

#include "manual/ManualRecords.h"

#include <QList>
#include <QString>
#include <expected>

/// The built-in user manual: the chapter table, the table of outside
/// documentation pages and the sections, which are data compiled in as a Qt
/// resource (":/manual/<chapter id>.txt", one file per chapter).
///
/// A chapter file holds its sections in order. A line that starts with "@"
/// is a field of the section being read; every other line belongs to the
/// body last opened:
///
///     @section rf.scan
///     @title.en Frequency Scan
///     @title.et Frequency Scan
///     @page scan                       (the AppSection raw value; optional)
///     @related rf.tv rf.interference   (section ids, in order)
///     @links 2                         (numbers of the link table, in order)
///     @body.en
///     …the English body in ManualBlock's syntax…
///     @body.et
///     …the Estonian body…
namespace ManualContent {

/// The book's version label.
[[nodiscard]] QString version();
/// The whole book: the chapters in reading order, read from the resources
/// once and then kept; every call hands out a copy (shared, cheap).
[[nodiscard]] ManualBook builtIn();

/// The numbered outside pages sections point to (1-based, in the order the
/// book first uses them). Configuration: the addresses are ours to choose,
/// and ManualSourceName knows the first seven by this same text.
[[nodiscard]] int linkCount();
/// The address of link `number`; empty outside 1 … linkCount().
[[nodiscard]] QString linkAddress(int number);

/// The sections of one chapter file; fails with the line and what is wrong
/// there (an unknown field, a link number outside the table, a field before
/// the first section, a section without titles).
[[nodiscard]] std::expected<QList<ManualSection>, QString> readChapter(const QString& text);

} // namespace ManualContent
