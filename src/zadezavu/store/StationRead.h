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
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class MeterStore;
class MirrorChanges;
class MonitorStore;
class OfflineStation;
class OtherSystemKind;
class QColor;
class QDateTime;
class ResourceKindSignal;
class ZadezavuStore;
struct LogEntry;
struct RoutingRecords;

/// What a view reads of a base-station tab's store: the mirror of the
/// station (its resources and the records read from them), the tab's
/// identity, and the change signals by kind.
///
/// The facts worked out of the records are free functions over this face,
/// each group in a header of its own: StationFacts (name, firmware, scans,
/// interference), StationLinks (devices, ports and links), StationRouting
/// (stereo pairs, RF mismatches and moves) and StationSetup (the setup file).
///
/// One of the faces a tab's store (ZadezavuStore) owns. It leads to no
/// other face: what changes the station is StationWrites, handed to the
/// code that writes and included only where the layering table lets a
/// folder write; the view-only lock and who controls a shared station
/// (StationUsage) and the connection (StationState) are handed, like it,
/// to what follows them. A view includes the headers of the faces it uses
/// and nothing of the store itself, so that a change of one face
/// recompiles only its users. Code that holds a tab's handle reads it
/// through of(). GUI thread.
class StationRead : public QObject, public MeterOwner
{
    Q_OBJECT
public:
    static constexpr int kLogLimit = 300;

    /// The store a tab holds, seen as this face.
    [[nodiscard]] static StationRead& of(ZadezavuStore& store);
    [[nodiscard]] static const StationRead& of(const ZadezavuStore& store);
    /// A tab's handle (or pointer) seen as this face, nullptr for none, so
    /// that code holding a tab needs nothing of the store's own header.
    [[nodiscard]] static StationRead* of(const std::shared_ptr<ZadezavuStore>& store);
    [[nodiscard]] static StationRead* of(ZadezavuStore* store);
    [[nodiscard]] static const StationRead* of(const ZadezavuStore* store);

    // ---- identity ------------------------------------------------------------------------
    [[nodiscard]] QUuid id() const override;
    /// The connected station's trimmed host; "offline:" + UUID for an offline store.
    [[nodiscard]] QString host() const;
    [[nodiscard]] bool isOffline() const;
    [[nodiscard]] std::shared_ptr<OfflineStation> offline() const;
    /// The badge colour of an offline station; purple for a live store.
    [[nodiscard]] QColor offlineColor() const;
    [[nodiscard]] QString displayName() const override;
    /// The family another system's tab stands for; nothing for a station's tab.
    [[nodiscard]] std::optional<OtherSystemKind> otherSystemsTab() const;
    /// Where the application keeps the station's device groups: the serial of
    /// the mirrored identity when it is a non-empty text, else the host.
    [[nodiscard]] QString groupsKey() const;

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
    [[nodiscard]] QString apiSchema() const;
    [[nodiscard]] std::optional<qint64> apiMajor() const;

    // ---- what the application keeps of the station --------------------------------------------
    [[nodiscard]] QList<qint64> deviceOrder() const;
    [[nodiscard]] QString defaultInputSource() const;
    [[nodiscard]] QSet<QString> defaultOutputInterfaces() const;

    // ---- what the writes tell ------------------------------------------------------------------
    /// Why the user may not change the station now; nothing when allowed.
    [[nodiscard]] std::optional<QString> readOnlyReason() const;
    [[nodiscard]] std::optional<QString> lastError() const;
    /// Newest first, at most kLogLimit entries.
    [[nodiscard]] const QList<LogEntry>& log() const;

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
    /// The switch member of "/api/mts/pairing": the first whose name holds
    /// "enable" (any case), else the first boolean, else "enable".
    [[nodiscard]] QString pairingKey() const;
    [[nodiscard]] bool pairingEnabled() const;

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
