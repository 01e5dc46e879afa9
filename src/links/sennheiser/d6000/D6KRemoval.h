#pragma once

#include "links/family/Family.h"

#include <QString>
#include <QStringList>
#include <optional>

class D6000Manager;

/// Forgetting Digital 6000 receivers: dropped from the managed set and kept
/// hidden from the found list until selected again ("d6000.removed").
/// Owned by the manager. GUI thread.
class D6KRemoval final : public FamilyRolePart, public FamilyRemovalRole
{
public:
    explicit D6KRemoval(D6000Manager& manager);

    /// Drops the receivers with their links and live state and hides them
    /// for good (until selected again); an empty list writes nothing.
    void removeDevices(const QStringList& ids) override;
    [[nodiscard]] QStringList removedDeviceIds() const override;

private:
    D6000Manager& m_manager;
};
