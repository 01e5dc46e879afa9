/*
 * Saves a tab's diagnostics through the caller's writer when it holds one, else through the
 * connection, whose file URL becomes a local path.
 */
#include "zadezavu/store/StoreDiagnostics.h"

#include "zadezavu/store/StationState.h"

#include <QUrl>

namespace StoreDiagnostics {

std::optional<QString> write(StationState& connection, const Writer& writer)
{
    if (writer)
        return writer(connection);
    if (const std::optional<QUrl> file = connection.writeDiagnostics())
        return file->toLocalFile();
    return std::nullopt;
}

} // namespace StoreDiagnostics
