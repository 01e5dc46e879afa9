#include "zadezavu/shell/window/StationRename.h"

#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationWrites.h"

namespace StationRename {

QCoro::Task<> save(std::shared_ptr<ZadezavuStore> store, QString text)
{
    if (!store)
        co_return;
    if (StationRead::of(store)->isOffline()) {
        StationRead::of(store)->writes().renameOffline(text);
        co_return;
    }
    if (StationRead::of(store)->connection().state().kind() == StationState::ConnectionState::connected &&
        !StationRead::of(store)->readOnlyReason()) {
        // Bound first: GCC 12 mishandles a task awaited inside a condition.
        QCoro::Task<StationWrites::Outcome> rename = StationRead::of(store)->writes().renameBaseStation(text);
        const bool renamed = (co_await std::move(rename)).has_value();
        if (renamed)
            co_return;
    }
    if (!text.trimmed().isEmpty())
        StationRead::of(store)->writes().setNickname(text);
}

} // namespace StationRename
