#include "zadezavu/shell/window/StationRename.h"

#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/PreferenceWrites.h"

namespace StationRename {

QCoro::Task<> save(std::shared_ptr<ZadezavuStore> store, QString text)
{
    if (!store)
        co_return;
    // The tab's faces, taken once from the handle this holds while it runs.
    StationWrites& writes = *StationWrites::of(store);
    if (StationIdentity::isOffline(writes.read())) {
        writes.renameOffline(text);
        co_return;
    }
    if (StationState::of(store)->state().kind() == StationState::ConnectionState::connected &&
        !StationNotices::readOnlyReason(writes.read())) {
        // Bound first: GCC 12 mishandles a task awaited inside a condition.
        QCoro::Task<StationWrites::Outcome> rename = writes.renameBaseStation(text);
        const bool renamed = (co_await std::move(rename)).has_value();
        if (renamed)
            co_return;
    }
    if (!text.trimmed().isEmpty())
        writes.preferences().setNickname(text);
}

} // namespace StationRename
