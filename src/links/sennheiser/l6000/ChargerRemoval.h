#pragma once

#include "links/family/Family.h"

#include <QStringList>

class ChargerManager;

/// Forgetting L 6000 chargers: hidden for good ("chargers.removed", until
/// the removed ones are shown again), and a typed one loses its address.
/// Owned by the manager. GUI thread.
class ChargerRemoval final : public FamilyRolePart, public FamilyRemovalRole
{
public:
    explicit ChargerRemoval(ChargerManager& chargers);

    /// An empty list changes nothing.
    void removeDevices(const QStringList& ids) override;

private:
    ChargerManager& m_chargers;
};
