#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <optional>

class DeviceSort;
class OfflineStation;
class StationConnection;
class StationNotifier;
class StationRead;
struct StoreIdentity;
struct StorePreferences;

/// What the application keeps of a tab's station beside the station's own
/// values: the user's device order and its moves, the routing defaults, the
/// nickname, the planned link modes and when a scan started. A part of the
/// write face, handed out by it (StationWrites::preferences()); kept in the
/// user defaults, the order and the defaults also by the station's
/// transport (an offline station's file). Read through StationPreferences.
/// GUI thread.
class PreferenceWrites
{
public:
    /// Made by the tab's store over its parts, and handed to its write face.
    PreferenceWrites(StorePreferences& preferences, const StoreIdentity& identity,
                     const StationConnection& connection, StationNotifier& notifier, const StationRead& read);
    PreferenceWrites(const PreferenceWrites&) = delete;
    PreferenceWrites& operator=(const PreferenceWrites&) = delete;

    /// Takes the routing defaults kept for the connected host in the user
    /// defaults (a new connection).
    void loadDefaults();
    /// Takes the routing defaults and the device order an offline station
    /// keeps (it attaches).
    void takeOfflineDefaults(const OfflineStation& station);
    void setDeviceOrder(const QList<qint64>& order);
    void setDefaultInputSource(const QString& source);
    void setDefaultOutputInterfaces(const QSet<QString>& interfaces);
    void setNickname(const QString& name);
    /// Stores or (nothing) removes the planned mode; an empty serial does nothing.
    void setPlannedMode(std::optional<qint64> modeId, const QString& serial);
    void setPlannedIEMMode(std::optional<qint64> modeId, const QString& serial);
    /// Notes (on) or forgets when this application started the antenna's scan.
    void markScanStart(const QString& antennaId, bool on);
    // Each of the device order's moves starts from the ids of devices() and
    // ends with setDeviceOrder(); ids that are not in that list are ignored.
    /// Drags one device onto another (see DeviceOrder::moveOnto).
    void moveDevice(qint64 dragged, qint64 target);
    /// The selection as one block before or after the anchor; the new order,
    /// or nothing (and nothing stored) when it would not change.
    std::optional<QList<qint64>> placeDevices(const QList<qint64>& ids, qint64 anchor, bool after);
    /// One place up (step below zero) or down; stored also when nothing moved.
    void moveDevices(const QList<qint64>& ids, int step);
    void moveDevicesToEdge(const QList<qint64>& ids, bool top);
    /// Sorts the whole list, stably.
    void sortDevices(DeviceSort key);

private:
    /// Keeps the routing defaults for the host in the user defaults and by
    /// the station's transport.
    void saveDefaults();

    StorePreferences& m_preferences;
    const StoreIdentity& m_identity;
    const StationConnection& m_connection;
    StationNotifier& m_notifier;
    const StationRead& m_read;
};
