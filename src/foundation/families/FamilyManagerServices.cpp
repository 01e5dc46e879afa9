/*
 * Counts the viewers of a family's manager and keeps one provider per kind, through which callers
 * reach the manager without knowing its class. Notifying and looking up both run the provider, so
 * either may be the call that creates the manager. The map has no lock.
 */
#include "foundation/families/FamilyManagerServices.h"

#include <QHash>
#include <algorithm>

FamilyManagerService::~FamilyManagerService() = default;

void FamilyManagerService::viewerArrived()
{
    if (++m_viewers == 1)
        firstViewerArrived();
}

void FamilyManagerService::viewerLeft()
{
    m_viewers = std::max(m_viewers - 1, 0);
    // Also true for an unmatched call at 0, so lastViewerLeft() may run twice in a row and
    // overrides must bear that.
    if (m_viewers == 0)
        lastViewerLeft();
}

namespace FamilyManagerServices {

namespace {

QHash<OtherSystemKind::Value, Provider>& providers()
{
    static QHash<OtherSystemKind::Value, Provider> map;
    return map;
}

} // namespace

void setProvider(OtherSystemKind kind, Provider provider)
{
    if (provider)
        providers().insert(kind, std::move(provider));
    else
        providers().remove(kind);
}

bool notifyAccessChanged(OtherSystemKind kind)
{
    const auto it = providers().constFind(kind);
    if (it == providers().cend())
        return false;
    // A copy: the manager may re-register while it runs.
    const Provider provider = it.value();
    provider().accessChanged();
    return true;
}

FamilyManagerService* service(OtherSystemKind kind)
{
    const auto it = providers().constFind(kind);
    if (it == providers().cend())
        return nullptr;
    const Provider provider = it.value();
    // The caller gets a pointer to a manager it does not own and must not delete.
    return &provider();
}

} // namespace FamilyManagerServices
