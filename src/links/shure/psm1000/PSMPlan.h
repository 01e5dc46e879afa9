#pragma once

#include "links/family/Family.h"
#include "links/shure/psm1000/PSMChannel.h"
#include "records/session/SessionRecords.h"

#include <QList>
#include <QString>
#include <optional>

class PSM1000Manager;
struct PSMDevice;

/// The PSM 1000 transmitters as the open work plans them and binds them
/// to real ones: planned transmitters ("offline-…" hosts that never
/// connect), the plan laid over a transmitter that is not connected, a
/// name or frequency written into the plan while a transmitter is only
/// planned, a found transmitter taken in, and the planning bar's share of
/// the search. The plan itself is the manager's placeholders'. Owned by
/// the manager. GUI thread.
class PSMPlan final : public FamilyRolePart, public FamilyPlanningRole
{
public:
    explicit PSMPlan(PSM1000Manager& psm);

    /// A planned transmitter (id "offline-…"); nothing when the id is held.
    void addOfflineDevice(const QString& id, const QString& name);
    /// The same for a device the work session hands over (its plan kept
    /// until the session publishes its own).
    void addOfflineDevice(const SessionDevice& device) override;
    /// Forgets the transmitter as PSM1000Manager::removeHost() does.
    void dropOfflineDevice(const QString& id) override;
    /// The work's plan of the family, by device id (the first wins).
    void publishPlanned(const QList<SessionDevice>& planned) override;
    /// Adds the found transmitter by its host.
    void addFound(const QString& id, const QString& host, const std::optional<QString>& password) override;
    /// The channel writes by id (PSMChannelWrites::setName / setFrequency);
    /// an unknown id does nothing.
    void writeChannelName(const QString& channelId, const QString& name) override;
    void writeChannelFrequency(const QString& channelId, qint64 kHz) override;
    /// A planning bar's background share of the search: true when it was
    /// counted (the family on and not offline), so that only such a start
    /// is given back.
    bool beginWaitingSearch() override;
    void endWaitingSearch() override;
    /// Lays the plan over a transmitter that is not connected: its name
    /// when it has none, the channels' names and frequencies, and "Offline
    /// device (planned)" for a planned one.
    void apply(PSMDevice& device) const;
    /// The plan's product of a transmitter, else "P10T".
    [[nodiscard]] QString product(const QString& host) const;
    /// Not connected, and planned by the open work.
    [[nodiscard]] bool plannedOnly(const QString& host) const;
    /// Writes a name and/or frequency into the plan when the transmitter is
    /// planned only; true when it did.
    bool setPlanned(const PSMChannel& channel, const std::optional<QString>& name, std::optional<int> kHz);

private:
    PSM1000Manager& m_psm;
};
