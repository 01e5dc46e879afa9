#pragma once

#include "foundation/data/JSONValue.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUuid>

/// One of the application's own groups of devices: a name, a colour name and
/// member keys (serial numbers of Zadezavu devices) in joining order.
struct DeviceGroup
{
    QUuid id;
    QString name;
    QString colorName;
    QStringList members;

    /// The palette, in the order colours are offered.
    [[nodiscard]] static const QStringList& colorNames();
    friend bool operator==(const DeviceGroup&, const DeviceGroup&) = default;
};

/// The application's device groups per group key (a base station's serial,
/// else its host), kept in the user defaults under "deviceGroups" as UTF-8
/// JSON: {key: [{"id", "name", "colorName", "members"}]}.
///
/// Setup files carry a station's groups in an id-free exchange form, an
/// array of {"name", "color", "members"}:
///
///     const JSONValue groups = DeviceGroupStore::shared().exportJSON("A123");
///     DeviceGroupStore::shared().importJSON(groups, "B456", {{"S1", "S9"}});
///
/// GUI thread only; one shared instance that tests reset
/// (SharedInstance<DeviceGroupStore>::reset()).
class DeviceGroupStore : public QObject
{
    Q_OBJECT
public:
    static constexpr auto kDefaultsKey = "deviceGroups";

    /// Reads the stored groups; a missing or unreadable value gives none.
    explicit DeviceGroupStore(QObject* parent = nullptr);
    static DeviceGroupStore& shared();

    [[nodiscard]] const QMap<QString, QList<DeviceGroup>>& groups() const { return m_groups; }
    /// The key's groups in display order; empty when it has none.
    [[nodiscard]] QList<DeviceGroup> groups(const QString& key) const { return m_groups.value(key); }

    /// The exchange form of the key's groups; an empty array when it has none.
    [[nodiscard]] JSONValue exportJSON(const QString& key) const;
    /// Replaces the key's groups by those of an exchange-form array (anything
    /// else changes nothing): each needs a text "name"; an unknown colour
    /// becomes "blue"; members are translated through serialMap, and empty
    /// or already placed ones are dropped; every group gets a new id. No
    /// resulting group removes the key. Saves.
    void importJSON(const JSONValue& json, const QString& key, const QHash<QString, QString>& serialMap);
    /// The groups importJSON() would store for an array, without storing
    /// them (their ids are new on every call); none for anything else.
    [[nodiscard]] static QList<DeviceGroup> exchangeGroups(const JSONValue& json,
                                                           const QHash<QString, QString>& serialMap);
    /// Replaces the key's groups as they are (an empty list removes the key);
    /// saves and tells when they differ. Undo puts groups back this way.
    void setGroups(const QString& key, const QList<DeviceGroup>& groups);
    /// Reads the stored form again.
    void reloadFromDefaults();

Q_SIGNALS:
    void groupsChanged();

private:
    void save();

    QMap<QString, QList<DeviceGroup>> m_groups;
};
