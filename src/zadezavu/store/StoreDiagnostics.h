#pragma once

#include <QString>
#include <functional>
#include <optional>

class ZadezavuStore;

/// The "Save diagnostics" of the status views: writes the store's
/// diagnostics file (ZadezavuStore::writeDiagnostics, unless another writer
/// is installed) and gives its location; on a failure the writer has put
/// its text into the store's lastError and nothing is returned. GUI thread.
namespace StoreDiagnostics {

using Writer = std::function<std::optional<QString>(ZadezavuStore&)>;
/// Replaces the writer (tests); an empty one restores the store's own.
void setWriter(Writer writer);
[[nodiscard]] std::optional<QString> write(ZadezavuStore& store);

} // namespace StoreDiagnostics
