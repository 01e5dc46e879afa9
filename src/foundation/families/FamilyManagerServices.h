#pragma once

#include "foundation/families/OtherSystemKind.h"

#include <functional>

/// What the link manager of a device family offers the family switchboard.
class FamilyManagerService
{
public:
    virtual ~FamilyManagerService();
    /// Re-reads the family's switch and mode and starts or stops its network
    /// work to match. GUI thread; never fails.
    virtual void accessChanged() = 0;
};

/// How the family switchboard reaches the link managers without depending
/// on them: each manager registers a provider of its shared instance (the
/// provider creates it on first use). The Digital 6000, EW-DX, L 6000 and
/// Dante managers are called directly after their family's switch or mode
/// changed; the other families follow OtherSystems::accessChanged.
namespace FamilyManagerServices {

/// Returns the family's shared manager, creating it if needed.
using Provider = std::function<FamilyManagerService&()>;

/// Registers the family's manager; an empty provider removes it. GUI thread.
void setProvider(OtherSystemKind kind, Provider provider);
/// Calls accessChanged() on the family's manager; false when none is
/// registered. GUI thread.
bool notifyAccessChanged(OtherSystemKind kind);

} // namespace FamilyManagerServices
