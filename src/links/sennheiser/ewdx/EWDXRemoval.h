#pragma once

#include "links/family/Family.h"

#include <QStringList>

class EWDXManager;

/// Forgetting EW-DX receivers: each goes with its channels and its stored
/// password (EWDXManager::removeDevice). Owned by the manager. GUI thread.
class EWDXRemoval final : public FamilyRolePart, public FamilyRemovalRole
{
public:
    explicit EWDXRemoval(EWDXManager& manager);

    void removeDevices(const QStringList& hosts) override;

private:
    EWDXManager& m_manager;
};
