#pragma once

#include "links/family/Family.h"
#include "links/sennheiser/d6000/D6KRecords.h"

#include <QList>
#include <QString>
#include <optional>

class D6000Manager;

/// The Digital 6000 family's planned receivers and their binding to real
/// ones: the receivers found on the network, a found one taken in, planned
/// receivers ("offline-…") added and dropped, the plan they show, and the
/// channel edits that go into the plan while a receiver is planned only.
///
///     planning.addOfflineReceiver("offline-1a2b3c4d");
///     planning.setPlanned(channel, "Vocal", std::nullopt);   // true: kept in the plan
///
/// Keeps no state of its own: the managed set and the plan are the
/// manager's. Owned by the manager. GUI thread.
class D6KPlanning final : public FamilyRolePart, public FamilyPlanningRole
{
public:
    explicit D6KPlanning(D6000Manager& manager);

    /// The receivers that answered a probe as EM 6000s, held when managed or removed.
    [[nodiscard]] QList<FamilyFound> foundDevices() const override;
    /// Takes the found receiver into the managed set.
    void addFound(const QString& id, const QString& host, const std::optional<QString>& password) override;
    /// The channel setters by id (setName / setCarrier); an unknown id does nothing.
    void writeChannelName(const QString& channelId, const QString& name) override;
    void writeChannelFrequency(const QString& channelId, qint64 kHz) override;
    void addOfflineDevice(const SessionDevice& device) override;
    void dropOfflineDevice(const QString& id) override;
    /// The family's plan: planned receivers take their names, channels and
    /// frequencies from it, and the list is republished.
    void publishPlanned(const QList<SessionDevice>& planned) override;

    /// Takes a newly planned receiver into the managed set (once).
    void addOfflineReceiver(const QString& id);
    /// While the receiver is planned-only: keeps the channel's new name and/or
    /// frequency in the plan and republishes; true. False for a live receiver
    /// or one the plan does not hold.
    bool setPlanned(const D6KChannel& channel, const std::optional<QString>& name,
                    const std::optional<qint64>& kHz);

private:
    D6000Manager& m_manager;
};
