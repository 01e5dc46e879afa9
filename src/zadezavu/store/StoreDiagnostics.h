#pragma once

#include <QString>
#include <functional>
#include <optional>

class ZadezavuStore;

/// The "Save diagnostics" of the status views: writes the store's
/// diagnostics file through a writer (ZadezavuStore::writeDiagnostics when
/// the view was given none) and gives its location; on a failure the writer
/// has put its text into the store's lastError and nothing is returned.
/// GUI thread.
namespace StoreDiagnostics {

/// A view's seam (tests): writes the file for a store.
using Writer = std::function<std::optional<QString>(ZadezavuStore&)>;
/// writer: empty for the store's own.
[[nodiscard]] std::optional<QString> write(ZadezavuStore& store, const Writer& writer = {});

} // namespace StoreDiagnostics
