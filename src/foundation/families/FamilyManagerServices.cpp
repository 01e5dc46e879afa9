#include "foundation/families/FamilyManagerServices.h"

#include <QHash>

FamilyManagerService::~FamilyManagerService() = default;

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

} // namespace FamilyManagerServices
