#pragma once

#include "links/family/Family.h"

#include <QStringList>
#include <functional>

class FamilyManagerBase;

/// A family's removal role: the ids are kept as removed where the family
/// keeps a removed list (its removed key; discovery then offers them no
/// more until they are added again), those it remembers only where it says
/// which, each device is dropped the family's way, and the change is
/// announced once. An empty list changes nothing.
///
///     DeviceRemoval m_removal{*this, {.drop = [this](const QString& id) { forgetUnit(id); },
///                                     .announce = [this] { Q_EMIT changed(); }}};
///
/// Owned by the manager. GUI thread.
class DeviceRemoval final : public FamilyRolePart, public FamilyRemovalRole
{
public:
    struct Steps
    {
        /// Drops one device (its link, state and records); none: the removed list is all.
        std::function<void(const QString& id)> drop;
        /// Said once after the drops; none: the drops say it.
        std::function<void()> announce;
        /// removedDeviceIds() lists the removed ids, sorted (else it lists none).
        bool listsRemoved = false;
        /// Whether a removed id is kept as removed; none: every one. (A
        /// simulated device is never found, so there is nothing to keep out.)
        std::function<bool(const QString& id)> remembers;
    };

    DeviceRemoval(FamilyManagerBase& manager, Steps steps);

    void removeDevices(const QStringList& ids) override;
    [[nodiscard]] QStringList removedDeviceIds() const override;

private:
    FamilyManagerBase& m_manager;
    Steps m_steps;
};
