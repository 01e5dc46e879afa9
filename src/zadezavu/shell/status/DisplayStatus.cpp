#include "zadezavu/shell/status/DisplayStatus.h"

#include "foundation/settings/AppLanguage.h"
#include "zadezavu/store/ZadezavuStore.h"

namespace DisplayStatus {

Kind kind(const ZadezavuStore& store)
{
    if (store.state().kind() != ZadezavuStore::ConnectionState::connected)
        return Kind::notConnected;
    if (!store.reachable())
        return Kind::connectionLost;
    if (store.readOnlyReason())
        return Kind::readOnly;
    return store.liveUpdates() ? Kind::fullAccess : Kind::updatesDelayed;
}

std::optional<QString> controllingOther(const ZadezavuStore& store)
{
    if (store.isOffline() || store.userLock() || store.overrideUsagemark())
        return std::nullopt;
    return store.otherUser();
}

QString text(const ZadezavuStore& store)
{
    switch (kind(store)) {
    case Kind::fullAccess:
        if (store.holdingControl() && !store.isOffline())
            return L("Juhid sina", "You are in control");
        return L("Ühendatud · täielik ligipääs", "Connected · full access");
    case Kind::readOnly:
        if (const std::optional<QString> other = controllingOther(store))
            return *other + L(" juhib · ainult vaatamiseks", " is in control · read-only");
        return L("Ainult vaatamiseks", "Read-only");
    case Kind::updatesDelayed: return L("Ühendatud · uuendused viibivad", "Connected · updates delayed");
    case Kind::connectionLost: return L("Ühendus katkes · proovin uuesti", "Connection lost · retrying");
    case Kind::notConnected: break;
    }
    return L("Pole ühendatud", "Not connected");
}

} // namespace DisplayStatus
