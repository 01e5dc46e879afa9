#include "zadezavu/store/StoreDiagnostics.h"

#include "zadezavu/store/StationState.h"
#include "zadezavu/store/ZadezavuStore.h"

#include <QUrl>

namespace StoreDiagnostics {

std::optional<QString> write(ZadezavuStore& store, const Writer& writer)
{
    if (writer)
        return writer(store);
    if (const std::optional<QUrl> file = store.connection().writeDiagnostics())
        return file->toLocalFile();
    return std::nullopt;
}

} // namespace StoreDiagnostics
