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
#include <QStringList>
#include <QUuid>
#include <functional>
#include <optional>
#include <utility>

class MeterStore;
class MirrorChanges;
class MonitorStore;
class ResourceKindSignal;
class ZadezavuStore;
struct RoutingRecords;

/// What a view reads of a base-station tab's store: the mirror of the
/// station, the records read from it and their change signals by kind.
///
/// What is worked out of them are free functions over this face, each group
/// in a header of its own: StationIdentity (host, offline, API), StationNotices
/// (the read-only reason, the last error, the log), StationFacts (name,
/// firmware, scans, interference), StationLinks (devices, ports and links),
/// StationRouting (stereo pairs, RF mismatches and moves), StationPreferences
/// (what the application keeps) and StationSetup (the setup file).
///
/// One of the faces a tab's store (ZadezavuStore) owns, and it leads to no
/// other: what writes, follows the usage or the connection is handed that
/// face where it is made (StationWrites, StationUsage, StationState). Code
/// holding a tab's handle reads it through StationFaces. GUI thread.
class StationRead : public QObject, public MeterOwner
{
    Q_OBJECT
public:
    // ---- identity ------------------------------------------------------------------------
    [[nodiscard]] QUuid id() const override;
    [[nodiscard]] QString displayName() const override;

    // ---- mirror and its changes ------------------------------------------------------------
    [[nodiscard]] const QMap<QString, JSONValue>& resources() const;
    [[nodiscard]] std::optional<JSONValue> resource(const QString& path) const;
    /// The items of a collection, ascending by numeric id.
    [[nodiscard]] QList<std::pair<qint64, JSONValue>> items(const QString& collectionPath) const;
    [[nodiscard]] bool liveUpdates() const;
    /// Reads the path again into the mirror (a GET; failures are silent).
    QCoro::Task<> refresh(QString path);
    [[nodiscard]] MeterStore& meters() const override;
    [[nodiscard]] MonitorStore& monitor() const;
    /// The mirror's changes by kind, once per event-loop turn (see MirrorChanges).
    [[nodiscard]] MirrorChanges& mirrorChanges() const;
    /// The change signal of one kind: a collection path or a single resource path.
    [[nodiscard]] ResourceKindSignal* changesOf(const QString& kind) const;
    /// How a view hears the kinds it shows: onChange runs once in every turn
    /// in which any of them changed, while context lives (see MirrorChanges::subscribe).
    QMetaObject::Connection changesOf(const QStringList& kinds, const QObject* context,
                                      std::function<void()> onChange) const;
    /// One of the store's change signals, naming a fact of the store that is
    /// no mirrored resource (&StationRead::nicknameChanged, &StationRead::stateChanged, …).
    using FactSignal = void (StationRead::*)();
    /// How a view hears the kinds and the store's facts it shows, while
    /// context lives: onChange runs once in every turn in which any of the
    /// kinds or the facts told per turn (nicknameChanged, …) changed, and at
    /// once on a signal sent as it happens (stateChanged, lastErrorChanged, …).
    QList<QMetaObject::Connection> changesOf(const QStringList& kinds, const QList<FactSignal>& facts,
                                             const QObject* context, std::function<void()> onChange) const;
    /// The facts displayName() reads besides the site kind (ResourcePaths::kSite).
    [[nodiscard]] static const QList<FactSignal>& nameFacts();
    /// The facts the connection's status (DisplayStatus, StationStatus) reads
    /// besides the usage-mark kind (ResourcePaths::kUsagemark).
    [[nodiscard]] static const QList<FactSignal>& statusFacts();
    /// The kinds routingRecords() reads: what a view of the routing subscribes to.
    [[nodiscard]] static const QStringList& routingKinds();

    // ---- records (read from the mirror, kept until their kind changes) ----------------------
    [[nodiscard]] QList<AudioLink> audioLinks() const;
    [[nodiscard]] QList<AudioPort> audioOutputs() const;
    [[nodiscard]] QList<AudioPort> audioInputs() const;
    [[nodiscard]] QList<RFChannel> rfChannels() const;
    /// By text id in code-point order ("10" before "9").
    [[nodiscard]] QList<Antenna> antennas() const;
    /// The paired devices with a real serial, in the user's order.
    [[nodiscard]] QList<MobileDevice> devices() const override;

    // ---- link and port lookups -------------------------------------------------------------------
    [[nodiscard]] std::optional<MobileDevice> device(qint64 mtUid) const;
    [[nodiscard]] std::optional<AudioLink> audioLink(qint64 linkId) const;
    /// The mode of the link, when the link exists and its mode is known.
    [[nodiscard]] std::optional<LinkMode> linkModeOf(qint64 linkId) const override;
    [[nodiscard]] std::optional<AudioPort> audioOutput(qint64 outputId) const;
    [[nodiscard]] std::optional<AudioPort> audioInput(qint64 inputId) const;
    /// The outputs playing the device's MIC link, in output order.
    [[nodiscard]] QList<AudioPort> outputs(const MobileDevice& device) const override;
    /// The inputs feeding the device's IEM link, lowest id first.
    [[nodiscard]] QList<AudioPort> iemInputs(const MobileDevice& device) const;
    /// The lowest of iemInputs().
    [[nodiscard]] std::optional<AudioPort> input(const MobileDevice& device) const override;
    /// Slots the links on the RF channel take; unknown modes count 0.
    [[nodiscard]] qint64 usedSlots(qint64 rfChannelId) const;

    /// The routing records of the mirror at this moment (what StationRouting reads).
    [[nodiscard]] RoutingRecords routingRecords() const;

    // ---- pairing ----------------------------------------------------------------------------------
    /// The devices offering themselves for pairing.
    [[nodiscard]] QList<MobileDevice> pairable() const;

    /// Hides QObject::disconnect (call that one qualified): the station's
    /// disconnect is StationState::disconnect().
    void disconnect() = delete;

Q_SIGNALS:
    /// Any published field changed (sent after the specific signal); changes
    /// of the mirror are told once per event-loop turn, after the kinds'
    /// signals, so a burst of events costs a listener one refresh.
    void changed();
    void stateChanged();
    void hostChanged();
    /// Every change of the mirror at once, for what must follow each value
    /// (a view refreshes on changesOf() the kinds it shows instead).
    void resourcesChanged();
    void logChanged();
    void lastErrorChanged();
    /// liveUpdates, rejectedSubscriptions or subscriptionError.
    void liveUpdatesChanged();
    void reachableChanged();
    /// holdingControl, overrideUsagemark, controlTakenBy, usagemarkChangedAt or otherMarkStale.
    void controlChanged();
    void certificateMismatchChanged();
    /// readOnlyReason() differs from when this was last sent (the user's
    /// lock, the control mark, the station's or its firmware's state, a 403).
    void readOnlyReasonChanged();

    // The store's own facts below are told once per event-loop turn, in the
    // turn's telling of the mirror's kinds, however often they changed in it.
    /// The name this application gives the station: the local nickname of a
    /// live station, the offline station's own name.
    void nicknameChanged();
    /// userLock(), the user's own view-only lock.
    void userLockChanged();
    /// deviceOrder(), the user's order of the devices.
    void deviceOrderChanged();
    /// A planned MIC or IEM mode (see StationPreferences).
    void plannedModesChanged();
    /// defaultInputSource() or defaultOutputInterfaces().
    void defaultsChanged();
    /// connectedSince(), the start of the connection.
    void connectedSinceChanged();
    /// isOffline(), or the offline station's colour.
    void offlineChanged();
    void prefillHostChanged();
    void otherSystemsTabChanged();

private:
    friend class ZadezavuStore;
    explicit StationRead(ZadezavuStore& store);
    [[nodiscard]] const ZadezavuStore& store() const { return m_store; }

    ZadezavuStore& m_store;
};
