// The store's reading face: the tab's identity, the mirror and the records
// read from it, the change signals, and what the write gate tells.

#include "zadezavu/store/StationRead.h"

#include "foundation/settings/AppLanguage.h"
#include "platform/UserDefaults.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/rules/RoutingRecords.h"
#include "zadezavu/store/MirrorChanges.h"
#include "zadezavu/store/StationConnection.h"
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

StationRead& StationRead::of(ZadezavuStore& store)
{
    return store.read();
}

const StationRead& StationRead::of(const ZadezavuStore& store)
{
    return store.read();
}

StationRead* StationRead::of(const std::shared_ptr<ZadezavuStore>& store)
{
    return store ? &store->read() : nullptr;
}

StationRead* StationRead::of(ZadezavuStore* store)
{
    return store ? &store->read() : nullptr;
}

const StationRead* StationRead::of(const ZadezavuStore* store)
{
    return store ? &store->read() : nullptr;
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

QString StationRead::host() const
{
    return store().m_host;
}

bool StationRead::isOffline() const
{
    return store().m_isOffline;
}

std::shared_ptr<OfflineStation> StationRead::offline() const
{
    return store().m_offline;
}

QColor StationRead::offlineColor() const
{
    const std::shared_ptr<OfflineStation>& offline = store().m_offline;
    const QString name = offline ? offline->colorName() : QString();
    if (name == QLatin1String("green"))
        return QColor(52, 199, 89);
    if (name == QLatin1String("orange"))
        return QColor(255, 149, 0);
    if (name == QLatin1String("pink"))
        return QColor(255, 45, 85);
    return QColor(175, 82, 222);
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

std::optional<OtherSystemKind> StationRead::otherSystemsTab() const
{
    return store().m_otherSystemsTab;
}

QString StationRead::groupsKey() const
{
    const std::optional<JSONValue> identity = resource(kIdentity);
    const std::optional<JSONValue> serial = identity ? (*identity)["serial"] : std::nullopt;
    if (const std::optional<QString> text = serial ? serial->stringValue() : std::nullopt;
        text && !text->isEmpty())
        return *text;
    return store().m_host;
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

bool StationRead::liveUpdates() const
{
    return store().m_connection->liveUpdates();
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

QMetaObject::Connection StationRead::changesOf(const QStringList& kinds, const QObject* context,
                                               std::function<void()> onChange) const
{
    return mirrorChanges().subscribe(kinds, context, std::move(onChange));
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

QString StationRead::apiSchema() const
{
    const std::optional<JSONValue> version = resource(kSscVersion);
    const std::optional<JSONValue> schema = version ? (*version)["schema"] : std::nullopt;
    return schema ? schema->displayString() : QStringLiteral("?");
}

std::optional<qint64> StationRead::apiMajor() const
{
    const std::optional<JSONValue> version = resource(kSscVersion);
    const std::optional<JSONValue> schema = version ? (*version)["schema"] : std::nullopt;
    const std::optional<QString> text = schema ? schema->stringValue() : std::nullopt;
    if (!text)
        return std::nullopt;
    const QStringList pieces = text->split(u'.', Qt::SkipEmptyParts);
    if (pieces.isEmpty())
        return std::nullopt;
    return StationMirror::decimalInteger(pieces.first());
}

// ---- what the application keeps of the station ---------------------------------------------------

QList<qint64> StationRead::deviceOrder() const
{
    return store().m_deviceOrder;
}

QString StationRead::defaultInputSource() const
{
    return store().m_defaultInputSource;
}

QSet<QString> StationRead::defaultOutputInterfaces() const
{
    return store().m_defaultOutputInterfaces;
}

// ---- what the writes tell ---------------------------------------------------------------------------

std::optional<QString> StationRead::readOnlyReason() const
{
    const ZadezavuStore& s = store();
    // What holds writes back is the shared station's: its users, its state.
    if (!s.sharedStation())
        return std::nullopt;
    if (s.m_gate->userLock())
        return L("Lukustatud ainult vaatamiseks (sinu lukk)", "Locked to view-only (your lock)");
    if (const std::optional<QString> name = s.m_usage->otherUser(); name && !s.m_mark->overrideUsagemark())
        return L("Baasjaama juhib praegu ", "The base station is currently controlled by ") + *name;
    if (const std::optional<JSONValue> device = resource(QStringLiteral("/api/device/state"))) {
        const std::optional<JSONValue> state = (*device)["state"];
        if (const std::optional<QString> text = state ? state->stringValue() : std::nullopt;
            text && *text != QLatin1String("Normal"))
            return L("Baasjaam pole töövalmis (", "Base station is not ready (") + *text + u')';
    }
    if (const std::optional<JSONValue> firmware = resource(QStringLiteral("/api/firmware/update/state"))) {
        const std::optional<JSONValue> state = (*firmware)["state"];
        if (const std::optional<QString> text = state ? state->stringValue() : std::nullopt;
            text && *text != QLatin1String("Idle"))
            return L("Püsivara uuendus käib", "Firmware update in progress");
    }
    if (s.m_forbiddenSeen)
        return L("Baasjaam keelas muutmise (HTTP 403)", "The base station denied changes (HTTP 403)");
    return std::nullopt;
}

std::optional<QString> StationRead::lastError() const
{
    return store().m_gate->lastError();
}

const QList<LogEntry>& StationRead::log() const
{
    return store().m_gate->log();
}

// ---- the store's facts, as views hear them ---------------------------------------------

QList<QMetaObject::Connection> StationRead::changesOf(const QStringList& kinds,
                                                      const QList<FactSignal>& facts, const QObject* context,
                                                      std::function<void()> onChange) const
{
    QList<QMetaObject::Connection> connections;
    QStringList names = kinds;
    for (const FactSignal signal : facts) {
        if (const StoreFacts::Fact* fact = StoreFacts::of(signal))
            names << fact->name;
        else
            connections << QObject::connect(this, signal, context, onChange);
    }
    connections << mirrorChanges().subscribe(names, context, std::move(onChange));
    return connections;
}

const QList<StationRead::FactSignal>& StationRead::nameFacts()
{
    static const QList<FactSignal> list{&StationRead::nicknameChanged, &StationRead::hostChanged,
                                        &StationRead::offlineChanged, &StationRead::otherSystemsTabChanged};
    return list;
}

const QList<StationRead::FactSignal>& StationRead::statusFacts()
{
    static const QList<FactSignal> list{&StationRead::stateChanged,          &StationRead::reachableChanged,
                                        &StationRead::readOnlyReasonChanged, &StationRead::liveUpdatesChanged,
                                        &StationRead::controlChanged,        &StationRead::userLockChanged,
                                        &StationRead::offlineChanged};
    return list;
}

namespace {

QString itemPath(const QString& collection, qint64 id)
{
    return collection + u'/' + QString::number(id);
}

} // namespace

// ---- records the routing views read ----------------------------------------------------

QList<MobileDevice> StationRead::pairable() const
{
    return StationPairing::pairable(store());
}

QString StationRead::pairingKey() const
{
    return StationPairing::pairingKey(store());
}

bool StationRead::pairingEnabled() const
{
    return StationPairing::pairingEnabled(store());
}

RoutingRecords StationRead::routingRecords() const
{
    RoutingRecords records{devices(), audioInputs(), audioOutputs(), audioLinks(), rfChannels()};
    records.linkDevices = store().m_mirror->linkDevicesIn(store().m_deviceOrder);
    records.linkPorts = store().m_mirror->linkPorts();
    return records;
}

const QStringList& StationRead::routingKinds()
{
    static const QStringList kinds{kPaired, kInputs, kOutputs, kLinks, kChannels};
    return kinds;
}

std::optional<MobileDevice> StationRead::device(qint64 mtUid) const
{
    const std::optional<JSONValue> json = resource(itemPath(kPaired, mtUid));
    return json ? std::optional<MobileDevice>(MobileDevice{mtUid, *json}) : std::nullopt;
}

std::optional<AudioLink> StationRead::audioLink(qint64 linkId) const
{
    const std::optional<JSONValue> json = resource(itemPath(kLinks, linkId));
    return json ? std::optional<AudioLink>(AudioLink{linkId, *json}) : std::nullopt;
}

std::optional<AudioPort> StationRead::audioOutput(qint64 outputId) const
{
    const std::optional<JSONValue> json = resource(itemPath(kOutputs, outputId));
    return json ? std::optional<AudioPort>(AudioPort{outputId, *json}) : std::nullopt;
}

std::optional<AudioPort> StationRead::audioInput(qint64 inputId) const
{
    const std::optional<JSONValue> json = resource(itemPath(kInputs, inputId));
    return json ? std::optional<AudioPort>(AudioPort{inputId, *json}) : std::nullopt;
}

QList<AudioPort> StationRead::outputs(const MobileDevice& device) const
{
    const std::optional<qint64> link = device.micLink();
    return link ? store().m_mirror->linkPorts()->outputs.value(*link) : QList<AudioPort>();
}

QList<AudioPort> StationRead::iemInputs(const MobileDevice& device) const
{
    const std::optional<qint64> link = device.iemLink();
    return link ? store().m_mirror->linkPorts()->inputs.value(*link) : QList<AudioPort>();
}

std::optional<AudioPort> StationRead::input(const MobileDevice& device) const
{
    const QList<AudioPort> list = iemInputs(device);
    return list.isEmpty() ? std::nullopt : std::optional<AudioPort>(list.first());
}

qint64 StationRead::usedSlots(qint64 rfChannelId) const
{
    return store().m_mirror->usedSlots(rfChannelId);
}

std::optional<LinkMode> StationRead::linkModeOf(qint64 linkId) const
{
    return LinkMode::byId(rawModeId(audioLink(linkId)));
}
