#pragma once
#include "zadezavu/store/StationChanges.h"

#include <QList>
#include <QString>
#include <optional>

class StationRead;
struct LogEntry;

/// What a tab's writes tell the user: why the station may not be changed
/// now, the last failure and the request log. Free functions over the read
/// face, so that a view that shows them compiles against this header. GUI
/// thread.
namespace StationNotices {

/// Why the user may not change the station now; nothing when allowed.
[[nodiscard]] std::optional<QString> readOnlyReason(const StationRead& station);
[[nodiscard]] std::optional<QString> lastError(const StationRead& station);
/// Whether the station's event stream is up: its changes come live.
[[nodiscard]] bool liveUpdates(const StationRead& station);
/// Newest first, at most WriteGate::kLogLimit entries.
[[nodiscard]] const QList<LogEntry>& log(const StationRead& station);
/// The store's facts the connection's status (DisplayStatus, StationStatus)
/// reads besides the usage-mark kind (ResourcePaths::kUsagemark).
[[nodiscard]] const QList<StationFact>& statusFacts();

} // namespace StationNotices
