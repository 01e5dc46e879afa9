#pragma once

#include "links/family/Family.h"
#include "links/family/FamilyBindingRoles.h"
#include "links/sennheiser/ewdx/EWDXRecords.h"

#include <QList>
#include <QString>
#include <optional>

class EWDXManager;

/// Planned EW-DX receivers ("offline-…") and binding them to real ones.
/// The planned ones live in the work session's plan; the manager holds a
/// receiver for each, and the plan is laid over every receiver that is not
/// online (its name, product, channels and frequencies). A planned
/// receiver's name and frequency writes go to the plan. Owned by the
/// manager. GUI thread.
class EWDXPlanning final : public FamilyRolePart, public FamilyPlanningRole, public FamilyChannelsWatchRole
{
public:
    explicit EWDXPlanning(EWDXManager& manager);

    /// The receiver is not online and the plan holds it.
    [[nodiscard]] bool plannedOnly(const QString& host) const;
    /// Writes a planned receiver's channel name or frequency into the plan;
    /// the session publishes the new plan back, which lays it over the receiver.
    void setPlanned(const EWDXChannel& channel, const std::optional<QString>& name,
                    const std::optional<qint64>& kHz);
    /// Lays the plan over every receiver that is not online.
    void plannedChanged();
    /// A planned receiver's record; nothing when it is held already.
    void addOfflineDevice(const QString& id);

    // ---- the planning role -----------------------------------------------------------------
    /// The receivers the network search identified (EWDXDiscovery), added ones marked held.
    [[nodiscard]] QList<FamilyFound> foundDevices() const override;
    void addFound(const QString& id, const QString& host, const std::optional<QString>& password) override;
    void writeChannelName(const QString& channelId, const QString& name) override;
    void writeChannelFrequency(const QString& channelId, qint64 kHz) override;
    void addOfflineDevice(const SessionDevice& device) override;
    void dropOfflineDevice(const QString& id) override;
    void publishPlanned(const QList<SessionDevice>& planned) override;
    /// Starts the network search (never stopped by the bar).
    bool beginWaitingSearch() override;

    void watchChannels(QObject* context, const std::function<void()>& onChange) override;

private:
    [[nodiscard]] std::optional<SessionDevice> plannedDevice(const QString& id) const;

    EWDXManager& m_manager;
    QList<SessionDevice> m_plan;
};
