#include "zadezavu/store/StoreDiagnostics.h"

#include "zadezavu/store/ZadezavuStore.h"

#include <QUrl>

namespace {
StoreDiagnostics::Writer& writer()
{
    static StoreDiagnostics::Writer w;
    return w;
}
} // namespace

namespace StoreDiagnostics {

void setWriter(Writer w)
{
    writer() = std::move(w);
}

std::optional<QString> write(ZadezavuStore& store)
{
    if (writer())
        return writer()(store);
    if (const std::optional<QUrl> file = store.writeDiagnostics())
        return file->toLocalFile();
    return std::nullopt;
}

} // namespace StoreDiagnostics
