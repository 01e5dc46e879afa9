#pragma once

#include "links/family/Family.h"

#include <QList>
#include <QString>

class D6000Manager;

/// The network search sheet's view of the Digital 6000 family: one row per
/// candidate of the manager's probe passes, and a row's receiver taken into
/// the managed set. The search is the engine's own probe pass, which the
/// sheet's viewer starts. Owned by the manager. GUI thread.
class D6KSearch final : public FamilyRolePart, public FamilySearchRole
{
public:
    explicit D6KSearch(D6000Manager& manager);

    void startSearch() override {}
    void stopSearch() override {}
    [[nodiscard]] QList<FamilySearchRow> searchRows() const override;
    void addSearchRow(const QString& id, const QString& password) override;

private:
    D6000Manager& m_manager;
};
