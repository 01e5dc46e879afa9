#pragma once

#include <QString>
#include <functional>
#include <optional>

class StationState;

/// The "Save diagnostics" of the status views: writes the tab's
/// diagnostics file through a writer (StationState::writeDiagnostics when
/// the view was given none) and gives its location; on a failure the writer
/// has put its text into the tab's lastError and nothing is returned.
/// GUI thread.
namespace StoreDiagnostics {

/// A view's seam (tests): writes the file for a tab's connection.
using Writer = std::function<std::optional<QString>(StationState&)>;
/// writer: empty for the connection's own.
[[nodiscard]] std::optional<QString> write(StationState& connection, const Writer& writer = {});

} // namespace StoreDiagnostics
