#pragma once

#include "devices/MeterOwner.h"
#include "foundation/data/JSONValue.h"
#include "records/zadezavu/AudioPort.h"
#include "records/zadezavu/LinkMode.h"
#include "records/zadezavu/MobileDevice.h"
#include "zadezavu/records/Antenna.h"
#include "zadezavu/records/AudioLink.h"
#include "zadezavu/records/RFChannel.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QUuid>
#include <memory>
#include <optional>
#include <utility>

class MeterStore;
class MirrorChanges;
class ResourceKindSignal;
class StationConnection;
class StationMirror;
class StoreMeters;
class StoreNotices;
class ZadezavuStore;
struct LinkDevices;
struct LinkPorts;
struct StoreIdentity;
struct StorePreferences;

/// What a view reads of a base-station tab's store: the mirror, the records
/// read from it and their change signals. What is worked out of them or
/// looked up in them are free functions over this face in headers of their
/// own (StationLookups, StationIdentity, StationNotices, StationFacts,
/// StationLinks, StationRouting, StationPreferences, StationSetup,
/// StationMeters), which read what the store keeps beside the mirror from
/// the small objects below; a view hears the signals through StationChanges.
/// One of the faces a tab's store owns; it leads to no other, and what its
/// const members hand out is const: what writes or follows the usage or the
/// connection is handed that face where it is made. A tab's handle is read
/// through StationFaces. GUI thread.
class StationRead : public QObject, public MeterOwner
{
    Q_OBJECT
public:
    /// Made by the tab's store over its parts.
    StationRead(StationConnection& connection, const StationMirror& mirror, const StoreIdentity& identity,
                const StoreNotices& notices, const StorePreferences& preferences, const StoreMeters& meters);

    // ---- the mirror and its changes ------------------------------------------------------------
    [[nodiscard]] const QMap<QString, JSONValue>& resources() const;
    [[nodiscard]] std::optional<JSONValue> resource(const QString& path) const;
    /// The items of a collection, ascending by numeric id.
    [[nodiscard]] QList<std::pair<qint64, JSONValue>> items(const QString& collectionPath) const;
    /// Reads the path again into the mirror (a GET; failures are silent).
    QCoro::Task<> refresh(QString path);
    /// The mirror's changes by kind, once per event-loop turn (see MirrorChanges): heard, never marked.
    [[nodiscard]] const MirrorChanges& mirrorChanges() const;
    /// The change signal of one kind: a collection path or a single resource path.
    [[nodiscard]] const ResourceKindSignal* changesOf(const QString& kind) const;
    /// One of the store's change signals, naming a fact of the store that is
    /// no mirrored resource (a view hears it by its StationFact, StationChanges).
    using FactSignal = void (StationRead::*)();

    // ---- records (read from the mirror, kept until their kind changes) ----------------------
    [[nodiscard]] QList<AudioLink> audioLinks() const;
    [[nodiscard]] QList<AudioPort> audioOutputs() const;
    [[nodiscard]] QList<AudioPort> audioInputs() const;
    [[nodiscard]] QList<RFChannel> rfChannels() const;
    /// By text id in code-point order ("10" before "9").
    [[nodiscard]] QList<Antenna> antennas() const;
    /// The paired devices with a real serial, in the user's order.
    [[nodiscard]] QList<MobileDevice> devices() const override;
    /// Those devices grouped by the links they name, and the outputs and
    /// inputs grouped by the links they carry.
    [[nodiscard]] std::shared_ptr<const LinkDevices> linkDevices() const;
    [[nodiscard]] std::shared_ptr<const LinkPorts> linkPorts() const;
    /// Time slots the links take on an RF channel (RoutingRecords::usedSlots).
    [[nodiscard]] qint64 usedSlots(qint64 rfChannelId) const;

    // ---- what the store keeps beside the mirror (read through the free functions) ----------
    [[nodiscard]] const StoreIdentity& identity() const { return m_identity; }
    [[nodiscard]] const StoreNotices& notices() const { return m_notices; }
    [[nodiscard]] const StorePreferences& preferences() const { return m_preferences; }
    [[nodiscard]] const StoreMeters& meterStores() const { return m_meters; }

    /// Hides QObject::disconnect (call that one qualified): the station's
    /// disconnect is StationState::disconnect().
    void disconnect() = delete;
    /// Hides QObject::parent: the face is no child of the store, and a reader
    /// has nothing to climb to from it (nor from what it hands out).
    QObject* parent() const = delete;

Q_SIGNALS:
    /// Any published field changed, after the specific signal; the mirror's
    /// changes once per event-loop turn, after the kinds' signals.
    void changed();
    void stateChanged();
    void hostChanged();
    /// Every change of the mirror at once (a view hears changesOf() its kinds instead).
    void resourcesChanged();
    void logChanged();
    void lastErrorChanged();
    /// liveUpdates, rejectedSubscriptions or subscriptionError.
    void liveUpdatesChanged();
    void reachableChanged();
    /// holdingControl, overrideUsagemark, controlTakenBy, usagemarkChangedAt or otherMarkStale.
    void controlChanged();
    void certificateMismatchChanged();
    /// StationNotices::readOnlyReason() differs from when this was last sent.
    void readOnlyReasonChanged();

    // Told once per event-loop turn, with the mirror's kinds, however often they changed.
    /// The local nickname of a live station, the offline station's own name.
    void nicknameChanged();
    /// The user's own view-only lock (StationUsage::userLock).
    void userLockChanged();
    /// What StationPreferences reads: the device order, planned modes, routing defaults.
    void deviceOrderChanged();
    void plannedModesChanged();
    void defaultsChanged();
    /// StationState::connectedSince().
    void connectedSinceChanged();
    /// StationIdentity::isOffline(), or the offline station's colour.
    void offlineChanged();
    void prefillHostChanged();
    void otherSystemsTabChanged();

private:
    // What the meters read of the station (MeterOwner); a view reads the
    // same through StationIdentity and StationLookups.
    [[nodiscard]] QUuid id() const override;
    [[nodiscard]] QString displayName() const override;
    [[nodiscard]] const MeterStore& meters() const override;
    [[nodiscard]] QList<AudioPort> outputs(const MobileDevice& device) const override;
    [[nodiscard]] std::optional<AudioPort> input(const MobileDevice& device) const override;
    [[nodiscard]] std::optional<LinkMode> linkModeOf(qint64 linkId) const override;

    /// The mirror's reads, the one way the face asks anything of its tab.
    StationConnection& m_connection;
    const StationMirror& m_mirror;
    const StoreIdentity& m_identity;
    const StoreNotices& m_notices;
    const StorePreferences& m_preferences;
    const StoreMeters& m_meters;
};
