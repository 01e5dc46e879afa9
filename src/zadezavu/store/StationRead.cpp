// The store's reading face: the mirror and the records read from it, and
// what the meters read of the station.

#include "zadezavu/store/StationRead.h"

#include "zadezavu/store/MirrorChanges.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationMeters.h"
#include "zadezavu/store/StationMirror.h"
#include "zadezavu/store/ZadezavuStore.h"

StationRead::StationRead(ZadezavuStore& store)
    : QObject(&store)
    , m_store(store)
{
}

const ZadezavuStore& ZadezavuStore::behind(const StationRead& face)
{
    return face.m_store;
}

QCoro::Task<> StationRead::refresh(QString path)
{
    return m_store.refresh(std::move(path));
}

// ---- mirror and its changes ---------------------------------------------------------------------

const QMap<QString, JSONValue>& StationRead::resources() const
{
    return store().m_mirror->resources();
}

std::optional<JSONValue> StationRead::resource(const QString& path) const
{
    return store().m_mirror->resource(path);
}

QList<std::pair<qint64, JSONValue>> StationRead::items(const QString& collectionPath) const
{
    return store().m_mirror->items(collectionPath);
}

MirrorChanges& StationRead::mirrorChanges() const
{
    return store().m_mirror->changes();
}

ResourceKindSignal* StationRead::changesOf(const QString& kind) const
{
    return mirrorChanges().of(kind);
}

// ---- records ------------------------------------------------------------------------------------

QList<AudioLink> StationRead::audioLinks() const
{
    return store().m_mirror->audioLinks();
}

QList<AudioPort> StationRead::audioOutputs() const
{
    return store().m_mirror->audioOutputs();
}

QList<AudioPort> StationRead::audioInputs() const
{
    return store().m_mirror->audioInputs();
}

QList<RFChannel> StationRead::rfChannels() const
{
    return store().m_mirror->rfChannels();
}

QList<Antenna> StationRead::antennas() const
{
    return store().m_mirror->antennas();
}

QList<MobileDevice> StationRead::devices() const
{
    return store().m_mirror->pairedDevicesIn(store().m_deviceOrder);
}

// The meters' view of the station, as the free functions read it.
QUuid StationRead::id() const
{
    return StationIdentity::id(*this);
}

QString StationRead::displayName() const
{
    return StationIdentity::displayName(*this);
}

MeterStore& StationRead::meters() const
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
