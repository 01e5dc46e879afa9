#pragma once

#include <QList>
#include <QMetaObject>
#include <QStringList>
#include <functional>

class QObject;
class StationRead;

/// A change of a tab's store that is no mirrored resource: one of the read
/// face's change signals, named so that a view hears it through this header.
enum class StationFact {
    // Sent as they happen.
    Changed,
    State,
    Host,
    Resources,
    Log,
    LastError,
    LiveUpdates,
    Reachable,
    Control,
    CertificateMismatch,
    ReadOnlyReason,
    // Told once per event-loop turn, with the mirror's kinds.
    Nickname,
    UserLock,
    DeviceOrder,
    PlannedModes,
    Defaults,
    ConnectedSince,
    Offline,
    PrefillHost,
    OtherSystemsTab,
};

/// How a view hears what it shows of a tab's store: the mirror's kinds (a
/// collection path or a single resource path) and the store's facts. Each
/// call runs onChange while context lives. GUI thread.
namespace StationChanges {

/// At once, every time the fact changes.
QMetaObject::Connection hear(const StationRead& station, StationFact fact, const QObject* context,
                             std::function<void()> onChange);
/// Once in every turn in which any of the kinds changed (MirrorChanges::subscribe).
QMetaObject::Connection hear(const StationRead& station, const QStringList& kinds, const QObject* context,
                             std::function<void()> onChange);
/// Kinds and facts: once a turn for the kinds and the facts told per turn,
/// at once for a fact sent as it happens.
QList<QMetaObject::Connection> hear(const StationRead& station, const QStringList& kinds,
                                    const QList<StationFact>& facts, const QObject* context,
                                    std::function<void()> onChange);
/// The read face's signal that tells the fact.
[[nodiscard]] void (StationRead::*signalOf(StationFact fact))();

} // namespace StationChanges
