#pragma once

#include "links/family/Family.h"

#include <QList>

class ChargerManager;

/// The network search sheet's view of the L 6000 family: one row per
/// charger the manager lists, each taken in by itself. The search is the
/// engine's own browse and read pass, which the sheet's viewer starts.
/// Owned by the manager. GUI thread.
class ChargerSearch final : public FamilyRolePart, public FamilySearchRole
{
public:
    explicit ChargerSearch(const ChargerManager& chargers);

    void startSearch() override {}
    void stopSearch() override {}
    [[nodiscard]] QList<FamilySearchRow> searchRows() const override;

private:
    const ChargerManager& m_chargers;
};
