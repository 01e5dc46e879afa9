#pragma once

#include "links/family/Family.h"

#include <QList>
#include <QString>

class EWDXManager;

/// The network search sheet's view of the EW-DX family: one row per
/// receiver EWDXDiscovery identified, added ones marked, and a row's
/// receiver added under its address. Owned by the manager. GUI thread.
class EWDXSearch final : public FamilyRolePart, public FamilySearchRole
{
public:
    explicit EWDXSearch(EWDXManager& manager);

    void startSearch() override;
    void stopSearch() override;
    [[nodiscard]] QList<FamilySearchRow> searchRows() const override;
    /// Receivers of the older protocol take no password.
    void addSearchRow(const QString& id, const QString& password) override;

private:
    EWDXManager& m_manager;
};
