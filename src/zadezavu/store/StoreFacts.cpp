/*
 * Pairs StationRead signals with fixed names in one table and finds a signal's entry by comparing
 * member pointers.
 */
#include "zadezavu/store/StoreFacts.h"
#include "zadezavu/store/StationRead.h"

namespace StoreFacts {

const QList<Fact>& all()
{
    using S = StationRead;
    // Built on the first call and constant afterwards, so the entry addresses that of() returns
    // stay valid as long as the list does.
    static const QList<Fact> list{
        {&S::nicknameChanged, QStringLiteral("store.nickname")},
        {&S::userLockChanged, QStringLiteral("store.userLock")},
        {&S::deviceOrderChanged, QStringLiteral("store.deviceOrder")},
        {&S::plannedModesChanged, QStringLiteral("store.plannedModes")},
        {&S::defaultsChanged, QStringLiteral("store.defaults")},
        {&S::connectedSinceChanged, QStringLiteral("store.connectedSince")},
        {&S::offlineChanged, QStringLiteral("store.offline")},
        {&S::prefillHostChanged, QStringLiteral("store.prefillHost")},
        {&S::otherSystemsTabChanged, QStringLiteral("store.otherSystemsTab")},
    };
    return list;
}

const Fact* of(StationRead::FactSignal signal)
{
    // Iterates by reference: the address returned has to be the list's own element, not a loop
    // copy.
    for (const Fact& fact : all()) {
        if (fact.signal == signal)
            return &fact;
    }
    return nullptr;
}

} // namespace StoreFacts
