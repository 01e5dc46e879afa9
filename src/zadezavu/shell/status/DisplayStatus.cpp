#include "zadezavu/shell/status/DisplayStatus.h"

#include "foundation/settings/AppLanguage.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationUsage.h"

namespace DisplayStatus {

Kind kind(const StationRead& store, const StationState& connection)
{
    if (connection.state().kind() != StationState::ConnectionState::connected)
        return Kind::notConnected;
    if (!connection.reachable())
        return Kind::connectionLost;
    if (StationNotices::readOnlyReason(store))
        return Kind::readOnly;
    return StationNotices::liveUpdates(store) ? Kind::fullAccess : Kind::updatesDelayed;
}

std::optional<QString> controllingOther(const StationRead& store, const StationUsage& usage)
{
    if (StationIdentity::isOffline(store) || usage.userLock() || usage.overrideUsagemark())
        return std::nullopt;
    return usage.otherUser();
}

QString text(const StationRead& store, const StationState& connection, const StationUsage& usage)
{
    switch (kind(store, connection)) {
    case Kind::fullAccess:
        if (usage.holdingControl() && !StationIdentity::isOffline(store))
            return L("Juhid sina", "You are in control");
        return L("Ühendatud · täielik ligipääs", "Connected · full access");
    case Kind::readOnly:
        if (const std::optional<QString> other = controllingOther(store, usage))
            return *other + L(" juhib · ainult vaatamiseks", " is in control · read-only");
        return L("Ainult vaatamiseks", "Read-only");
    case Kind::updatesDelayed: return L("Ühendatud · uuendused viibivad", "Connected · updates delayed");
    case Kind::connectionLost: return L("Ühendus katkes · proovin uuesti", "Connection lost · retrying");
    case Kind::notConnected: break;
    }
    return L("Pole ühendatud", "Not connected");
}

} // namespace DisplayStatus
