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
    if (StationIdentity::isOffline(*StationFaces::read(store))) {
        StationWrites::of(store)->renameOffline(text);
        co_return;
    }
    if (StationState::of(store)->state().kind() == StationState::ConnectionState::connected &&
        !StationNotices::readOnlyReason(*StationFaces::read(store))) {
        // Bound first: GCC 12 mishandles a task awaited inside a condition.
        QCoro::Task<StationWrites::Outcome> rename = StationWrites::of(store)->renameBaseStation(text);
        const bool renamed = (co_await std::move(rename)).has_value();
        if (renamed)
            co_return;
    }
    if (!text.trimmed().isEmpty())
        StationWrites::of(store)->preferences().setNickname(text);
}

} // namespace StationRename
