// The store's reading face: the mirror and the records read from it, and
// what the meters read of the station.

#include "zadezavu/store/StationRead.h"

#include "zadezavu/store/MirrorChanges.h"
#include "zadezavu/store/StationConnection.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationMeters.h"
#include "zadezavu/store/StationMirror.h"
#include "zadezavu/store/StorePreferences.h"

// Answers reads of one station by passing them on to the parts the store hands in. Mirror values
// and records come from the StationMirror, and only refresh() goes to the connection. devices()
// and linkDevices() also take the user's order from the preferences at each call, so a changed
// order shows at the next read. The overrides at the end serve the meters and go through the same
// free functions that views call. The six parts are held by reference, so they have to outlive
// this object.
StationRead::StationRead(StationConnection& connection, const StationMirror& mirror,
                         const StoreIdentity& identity, const StoreNotices& notices,
                         const StorePreferences& preferences, const StoreMeters& meters)
    : m_connection(connection)
    , m_mirror(mirror)
    , m_identity(identity)
    , m_notices(notices)
    , m_preferences(preferences)
    , m_meters(meters)
{
}

QCoro::Task<> StationRead::refresh(QString path)
{
    // This is no coroutine itself: it hands back readPath's own task, so awaiting it is awaiting
    // the read. The task carries no value; what was read is then found through resource() or
    // items().
    return m_connection.readPath(std::move(path));
}

// ---- mirror and its changes ---------------------------------------------------------------------

const QMap<QString, JSONValue>& StationRead::resources() const
{
    // A reference, not a copy: a caller that needs one fixed state across later changes has to
    // copy the map, which Qt's implicit sharing keeps cheap.
    return m_mirror.resources();
}

std::optional<JSONValue> StationRead::resource(const QString& path) const
{
    return m_mirror.resource(path);
}

QList<std::pair<qint64, JSONValue>> StationRead::items(const QString& collectionPath) const
{
    return m_mirror.items(collectionPath);
}

const MirrorChanges& StationRead::mirrorChanges() const
{
    return m_mirror.changes();
}

const ResourceKindSignal* StationRead::changesOf(const QString& kind) const
{
    // The store's own changes, which make a kind's signal on first use.
    return m_mirror.changes().of(kind);
}

// ---- records ------------------------------------------------------------------------------------

QList<AudioLink> StationRead::audioLinks() const
{
    return m_mirror.audioLinks();
}

QList<AudioPort> StationRead::audioOutputs() const
{
    return m_mirror.audioOutputs();
}

QList<AudioPort> StationRead::audioInputs() const
{
    return m_mirror.audioInputs();
}

QList<RFChannel> StationRead::rfChannels() const
{
    return m_mirror.rfChannels();
}

QList<Antenna> StationRead::antennas() const
{
    return m_mirror.antennas();
}

QList<MobileDevice> StationRead::devices() const
{
    return m_mirror.pairedDevicesIn(m_preferences.deviceOrder);
}

std::shared_ptr<const LinkDevices> StationRead::linkDevices() const
{
    // The same order as in devices(), so that the groups and the plain list agree on which device
    // comes first.
    return m_mirror.linkDevicesIn(m_preferences.deviceOrder);
}

std::shared_ptr<const LinkPorts> StationRead::linkPorts() const
{
    return m_mirror.linkPorts();
}

qint64 StationRead::usedSlots(qint64 rfChannelId) const
{
    return m_mirror.usedSlots(rfChannelId);
}

// The meters' view of the station, as the free functions read it.
QUuid StationRead::id() const
{
    // Passing *this lets the meters get the very answer a view gets from the free function, so the
    // two cannot drift apart.
    return StationIdentity::id(*this);
}

QString StationRead::displayName() const
{
    return StationIdentity::displayName(*this);
}

const MeterStore& StationRead::meters() const
{
    return StationMeters::meters(*this);
}

QList<AudioPort> StationRead::outputs(const MobileDevice& device) const
{
    return StationLookups::outputs(*this, device);
}

std::optional<AudioPort> StationRead::input(const MobileDevice& device) const
{
    return StationLookups::input(*this, device);
}

std::optional<LinkMode> StationRead::linkModeOf(qint64 linkId) const
{
    return StationLookups::linkModeOf(*this, linkId);
}
