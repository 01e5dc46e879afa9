#pragma once

#include "links/family/Family.h"
#include "links/family/FamilyRecords.h"
#include "records/session/SessionRecords.h"

#include <QHash>
#include <QStringList>
#include <optional>

/// The device list a family's link keeps under one user-defaults key (the
/// hosts or selected ids), and the planned placeholders among it: every
/// held "offline-…" id is listed as a device with the name, model and
/// channels of its plan. A link that knows no real devices yet lists only
/// these. GUI thread.
class PlannedPlaceholders
{
public:
    explicit PlannedPlaceholders(QString key);

    /// The held ids, in the order added.
    [[nodiscard]] const QStringList& ids() const { return m_ids; }
    [[nodiscard]] bool holds(const QString& id) const { return m_ids.contains(id); }
    /// Reads the key again.
    void reload();
    /// Appends and stores the id; false when it is held already.
    bool add(const QString& id);
    /// Removes and stores the id; false when it was not held.
    bool remove(const QString& id);
    /// Holds a new planned device (its id) and keeps it in the plan beside
    /// the held ones; false when the id is held already.
    bool addPlanned(const SessionDevice& device);
    /// Keeps the family's plan for the placeholders.
    void publish(const QList<SessionDevice>& planned);
    /// Keeps one planned device (the work session hands it over before it
    /// publishes its plan); a device planned under its id already stays.
    void keep(const SessionDevice& device);
    /// The family's planned device with this id (held or not), as last published.
    [[nodiscard]] std::optional<SessionDevice> planned(const QString& id) const;

    /// The held planned ids as devices, in the held order, never connected.
    [[nodiscard]] QList<FamilyDevice> devices() const;
    /// The same as a work session writes them.
    [[nodiscard]] QList<SessionDevice> sessionDevices() const;

private:
    void store() const;

    QString m_key;
    QStringList m_ids;
    QHash<QString, SessionDevice> m_plan;
};

/// Devices as a work session writes them, channels in their order.
[[nodiscard]] QList<SessionDevice> sessionDevicesOf(const QList<FamilyDevice>& devices);

/// A family object that lists the planned placeholders it holds (kept
/// under `key`) as its devices and keeps them through the planning role.
/// Families build on it for their planned devices; a stand-in family that
/// knows no real devices yet lists these and nothing else.
class PlannedPlaceholderFamily : public Family,
                                 public FamilyViewersRole,
                                 public FamilyDevicesRole,
                                 public FamilyPlanningRole
{
public:
    [[nodiscard]] QList<FamilyDevice> familyDevices() const override { return m_placeholders.devices(); }
    [[nodiscard]] QList<SessionDevice> sessionDevices() const override
    {
        return m_placeholders.sessionDevices();
    }
    void addOfflineDevice(const SessionDevice& device) override { m_placeholders.addPlanned(device); }
    void dropOfflineDevice(const QString& id) override { m_placeholders.remove(id); }
    void publishPlanned(const QList<SessionDevice>& planned) override { m_placeholders.publish(planned); }
    void reloadFromDefaults() override { m_placeholders.reload(); }

protected:
    explicit PlannedPlaceholderFamily(const QString& key)
        : m_placeholders(key)
    {
    }

    PlannedPlaceholders m_placeholders;
};
