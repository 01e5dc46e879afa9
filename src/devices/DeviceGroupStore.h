#pragma once

#include "foundation/data/JSONValue.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <optional>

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
    /// A colour name's label in the current language; any name outside the
    /// palette is labelled as blue, the colour it is drawn in.
    [[nodiscard]] static QString colorLabel(const QString& colorName);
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
    /// Where a stored value that could not be read whole is kept, as it was,
    /// before the next save replaces it.
    static constexpr auto kUnreadableKey = "deviceGroups.unreadable";

    /// Reads the stored groups (see reloadFromDefaults()).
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
    /// The key's first group holding the member key.
    [[nodiscard]] std::optional<DeviceGroup> group(const QString& member, const QString& key) const;

    // Each change below ends by saving the key's groups (a key left without
    // groups is removed) and telling; a member key is in at most one group
    // of a key, and a group whose members all left stays until deleted.

    /// Appends a group with these members, taking them out of the key's
    /// other groups; a blank name becomes "Group" / "Grupp".
    DeviceGroup create(const QString& name, const QString& colorName, const QStringList& members,
                       const QString& key);
    /// Moves the member keys into the group, appending those it lacks; an
    /// unknown group changes and saves nothing.
    void add(const QStringList& members, const QUuid& group, const QString& key);
    /// Takes the member keys out of every group of the key (saves even when
    /// none held them).
    void remove(const QStringList& members, const QString& key);
    /// A blank name or an unknown group changes and saves nothing.
    void rename(const QUuid& group, const QString& name, const QString& key);
    /// Keeps any colour name as given (it is drawn as blue outside the
    /// palette); an unknown group changes and saves nothing.
    void recolor(const QUuid& group, const QString& colorName, const QString& key);
    /// Deletes the group, not its devices (saves even when none matched).
    void deleteGroup(const QUuid& group, const QString& key);

    /// A group name as stored: spaces and tabs trimmed from both ends (line
    /// breaks are kept).
    [[nodiscard]] static QString trimmedName(const QString& name);

    /// Replaces the key's groups as they are (an empty list removes the key);
    /// saves and tells when they differ. Undo puts groups back this way.
    void setGroups(const QString& key, const QList<DeviceGroup>& groups);
    /// Files the groups of key `from` under `to`, after the groups already
    /// there; a member `to` already holds is not taken twice, and a group `to`
    /// already has (same id) is not doubled. `from` is left without groups.
    /// Nothing happens when `from` has none or the keys are equal.
    void moveGroups(const QString& from, const QString& to);
    /// Files a copy of the groups of `from` under `to`, joined as
    /// moveGroups() joins them; `from` keeps its own. A copied group whose id
    /// another key (not `from`) holds already gets a new id: no two stations
    /// share a group's id. Nothing happens when `from` has none or the keys
    /// are equal.
    void copyGroups(const QString& from, const QString& to);
    /// Removes the groups of every key given; saves and tells once, when one
    /// of them had any.
    void removeKeys(const QStringList& keys);

    /// Reads the stored form again. What cannot be read is skipped alone (a
    /// station's entry that is no list, a group without its four members),
    /// and then the whole stored value is kept under kUnreadableKey first,
    /// so no save loses it.
    void reloadFromDefaults();

    /// The stored form read: the groups that could be read, and whether
    /// that was all of it.
    struct Stored
    {
        QMap<QString, QList<DeviceGroup>> groups;
        bool whole = true;
    };
    [[nodiscard]] static Stored decode(const QByteArray& data);
    /// The stored form of groups; nothing when a text cannot be written.
    [[nodiscard]] static std::optional<QByteArray> encode(const QMap<QString, QList<DeviceGroup>>& groups);

Q_SIGNALS:
    void groupsChanged();

private:
    void save();
    /// Stores the key's changed list, saves and tells.
    void write(const QString& key, const QList<DeviceGroup>& groups);
    /// The groups of `to` followed by those of `from` that `to` lacks, less
    /// the members already placed.
    [[nodiscard]] QList<DeviceGroup> joined(const QString& from, const QString& to) const;

    QMap<QString, QList<DeviceGroup>> m_groups;
};
