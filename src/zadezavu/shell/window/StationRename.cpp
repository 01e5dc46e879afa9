#include "zadezavu/shell/window/StationRename.h"

#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/PreferenceWrites.h"

namespace StationRename {

QCoro::Task<> save(WriteTab tab, QString text)
{
    if (!tab)
        co_return;
    StationWrites& writes = *tab.writes;
    if (StationIdentity::isOffline(writes.read())) {
        writes.renameOffline(text);
        co_return;
    }
    if (tab.connection->state().kind() == StationState::ConnectionState::connected &&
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
