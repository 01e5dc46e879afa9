#include "zadezavu/shell/window/StationRename.h"

#include "zadezavu/store/ZadezavuStore.h"

namespace StationRename {

QCoro::Task<> save(std::shared_ptr<ZadezavuStore> store, QString text)
{
    if (!store)
        co_return;
    if (store->isOffline()) {
        store->renameOffline(text);
        co_return;
    }
    if (store->state().kind() == ZadezavuStore::ConnectionState::connected && !store->readOnlyReason()) {
        // Bound first: GCC 12 mishandles a task awaited inside a condition.
        QCoro::Task<ZadezavuStore::Outcome> rename = store->renameBaseStation(text);
        const bool renamed = (co_await std::move(rename)).has_value();
        if (renamed)
            co_return;
    }
    if (!text.trimmed().isEmpty())
        store->setNickname(text);
}

} // namespace StationRename
