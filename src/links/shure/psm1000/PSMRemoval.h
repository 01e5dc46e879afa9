#pragma once

#include "links/family/Family.h"

#include <QStringList>

class PSM1000Manager;

/// Forgetting PSM 1000 transmitters: each goes with its link, state, order,
/// groups and RF-power mark (PSM1000Manager::removeHost()), and its host is
/// kept as removed ("psm1000.removed") so that discovery offers it no more
/// until it is added by hand. Owned by the manager. GUI thread.
class PSMRemoval final : public FamilyRolePart, public FamilyRemovalRole
{
public:
    explicit PSMRemoval(PSM1000Manager& psm);

    /// An empty list changes nothing.
    void removeDevices(const QStringList& hosts) override;

private:
    PSM1000Manager& m_psm;
};
