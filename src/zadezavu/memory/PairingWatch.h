#pragma once

#include "devices/RememberedDevice.h"
#include "records/zadezavu/MobileDevice.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUuid>
#include <optional>

class DeviceMemory;
class StationRead;
class StationState;
class StationWrites;

/// Follows the open base-station stores for the device memory: keeps the
/// remembered entry of every device paired to a connected real station up
/// to date, and when a known serial is paired again, makes its restore note
/// 1 s later and restores it per the restore mode (DeviceRestore).
///
/// Each store is observed at most once per 2 s: a change starts the wait and
/// the observation after it sees every change made meanwhile. The first
/// observation of a connection that sees the paired devices only takes
/// their serials as its baseline: devices already paired are remembered,
/// never restored; a serial missing from one observation and back in a
/// later one is a new pairing. Offline stations are neither remembered from
/// nor restored to.
///
///     connect(&tabs, &StationTabs::stationsChanged, [&] { PairingWatch::shared().attach(faces()); });
///
/// One process-wide instance (SharedInstance<PairingWatch>); stores are held
/// weakly. GUI thread; waits are on the shared Clock.
class PairingWatch : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kObserveIntervalMs = 2'000;
    static constexpr qint64 kRestoreDelayMs = 1'000;

    explicit PairingWatch(QObject* parent = nullptr);
    ~PairingWatch() override;
    static PairingWatch& shared();

    /// What the watch is handed of an open tab: the writes a restore goes
    /// through (the station is read through them too) and the connection
    /// whose state and start it follows. Both belong to the same tab.
    struct Station
    {
        StationWrites* writes = nullptr;
        const StationState* connection = nullptr;
    };
    /// Watches exactly these stores from now on: a store no longer listed
    /// is let go with its baseline; a new one is observed from its next change.
    void attach(const QList<Station>& stations);
    /// The ids of the stores watched.
    [[nodiscard]] QList<QUuid> attached() const { return m_watches.keys(); }

    /// The entry a device of the store makes now: key is the store's
    /// groupsKey(), order the ids of its devices() in order.
    [[nodiscard]] static RememberedDevice snapshot(const MobileDevice& device, const StationRead& store,
                                                   const QString& key, const QList<qint64>& order);

private:
    struct Tracker
    {
        std::optional<QDateTime> session; ///< the connectedSince() the baseline belongs to
        std::optional<QSet<QString>> baseline;
    };
    struct Watch
    {
        QPointer<StationWrites> writes;
        /// The connection of the same tab, which goes with its writes.
        const StationState* connection = nullptr;
        QList<QMetaObject::Connection> connections;
        std::optional<Tracker> tracker;
        quint64 generation = 0;
        bool waiting = false; ///< an observation is due
    };

    void changed(const QUuid& storeId);
    static QCoro::Task<> observeLater(QPointer<PairingWatch> self, QUuid storeId, quint64 generation);
    void observe(StationWrites& writes, const StationState& connection, Watch& watch);
    static void remember(const StationRead& store, const QList<MobileDevice>& devices);
    static QCoro::Task<> restoreNew(QPointer<StationWrites> writes, QPointer<DeviceMemory> memory,
                                    qint64 mtUid, RememberedDevice remembered);

    QHash<QUuid, Watch> m_watches;
    quint64 m_generation = 0;
};
