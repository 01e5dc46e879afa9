#pragma once

#include "links/family/Family.h"

#include <QList>

class DanteManager;

/// The network search sheet's view of the Dante family: one row per device
/// discovery lists, at most kRows of them. The search is the family's own
/// browse, which the sheet's viewer starts. Owned by the manager. GUI thread.
class DanteSearch final : public FamilyRolePart, public FamilySearchRole
{
public:
    /// The network search lists at most this many devices.
    static constexpr int kRows = 40;

    explicit DanteSearch(const DanteManager& dante);

    void startSearch() override {}
    void stopSearch() override {}
    [[nodiscard]] QList<FamilySearchRow> searchRows() const override;

private:
    const DanteManager& m_dante;
};
