// The store's reading face: the tab's identity, the mirror and the records
// read from it, the change signals, and what the write gate tells.

#include "zadezavu/store/StationRead.h"

#include "foundation/settings/AppLanguage.h"
#include "platform/UserDefaults.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/rules/RoutingRecords.h"
#include "zadezavu/store/MirrorChanges.h"
#include "zadezavu/store/StationConnection.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationMirror.h"
#include "zadezavu/store/StoreFacts.h"
#include "zadezavu/store/StoreResources.h"
#include "zadezavu/store/UsageMark.h"
#include "zadezavu/store/WriteGate.h"
#include "zadezavu/store/ZadezavuStore.h"
#include "zadezavu/store/operations/StationPairing.h"

#include <QColor>
#include <QHash>
#include <algorithm>

using namespace StoreResources;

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

// ---- identity -------------------------------------------------------------------------------

QUuid StationRead::id() const
{
    return store().m_id;
}

QString StationRead::displayName() const
{
    const ZadezavuStore& s = store();
    if (s.m_offline)
        return s.m_offline->name().isEmpty() ? L("Offline baasjaam", "Offline base station")
                                             : s.m_offline->name();
    if (!s.m_host.isEmpty()) {
        const std::optional<QString> nickname =
            UserDefaults::standard().string(QStringLiteral("nickname.") + s.m_host);
        if (nickname && !nickname->isEmpty())
            return *nickname;
    }
    if (const std::optional<JSONValue> site = resource(QStringLiteral("/api/device/site"))) {
        if (const std::optional<JSONValue> name = (*site)["deviceName"]) {
            if (const std::optional<QString> text = name->stringValue(); text && !text->isEmpty())
                return *text;
        }
    }
    if (s.m_host.isEmpty() && s.m_otherSystemsTab)
        return s.m_otherSystemsTab->title();
    if (!s.m_host.isEmpty())
        return s.m_host;
    return L("Uus baasjaam", "New base station");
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

MeterStore& StationRead::meters() const
{
    return *store().m_meters;
}

MonitorStore& StationRead::monitor() const
{
    return *store().m_monitor;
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

// ---- what the meters read of the links --------------------------------------------------------------

QList<AudioPort> StationRead::outputs(const MobileDevice& device) const
{
    const std::optional<qint64> link = device.micLink();
    return link ? store().m_mirror->linkPorts()->outputs.value(*link) : QList<AudioPort>();
}

std::optional<AudioPort> StationRead::input(const MobileDevice& device) const
{
    const QList<AudioPort> list = StationLookups::iemInputs(*this, device);
    return list.isEmpty() ? std::nullopt : std::optional<AudioPort>(list.first());
}

std::optional<LinkMode> StationRead::linkModeOf(qint64 linkId) const
{
    return LinkMode::byId(rawModeId(StationLookups::audioLink(*this, linkId)));
}
