#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

class StationRead;
class StationState;
class StationUsage;

/// The support snapshot of one base-station connection that
/// StationState::writeDiagnostics() writes to "<desktop>/Tellarion/
/// diagnostika.txt": who the application is and who controls the station,
/// the event subscription, the meters, the newest requests and every
/// mirrored resource. Estonian only; bounded in size (80 log lines of at
/// most 200 note characters, 3000 JSON characters per resource).
namespace StationDiagnostics {

inline constexpr qsizetype kLogLines = 80;
inline constexpr qsizetype kNoteChars = 200;
inline constexpr qsizetype kResourceChars = 3000;

[[nodiscard]] QString fileName();

/// The locale's time of day with seconds, also where its short style leaves
/// them out (a request log needs them).
[[nodiscard]] QString timeOfDay(const QDateTime& date);

/// The lines in their order, before redaction; `now` heads the text.
[[nodiscard]] QStringList lines(const StationRead& store, const StationState& connection,
                                const StationUsage& usage, const QDateTime& now);

/// The whole text as it goes to disk: the lines joined by line feeds (none
/// after the last) and every secret masked.
[[nodiscard]] QString text(const StationRead& store, const StationState& connection,
                           const StationUsage& usage, const QDateTime& now);

} // namespace StationDiagnostics
