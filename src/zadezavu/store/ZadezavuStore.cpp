#include "zadezavu/store/ZadezavuStore.h"

#include "devices/DeviceGroupStore.h"
#include "devices/MeterStore.h"
#include "devices/MonitorStore.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/store/MirrorChanges.h"
#include "zadezavu/store/StationConnection.h"
#include "zadezavu/store/StationMirror.h"
#include "zadezavu/store/StationTransport.h"
#include "zadezavu/store/UsageMark.h"
#include "zadezavu/store/WriteGate.h"
#include "zadezavu/transport/ZadezavuClient.h"

#include <QRegularExpression>
#include <algorithm>

Q_LOGGING_CATEGORY(lcStore, "cvair.zadezavu.store")

namespace {

QString key(const char* prefix, const QString& host)
{
    return QString::fromLatin1(prefix) + host;
}

/// A decimal integer with an optional sign, nothing else.
std::optional<qint64> decimalInteger(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^[+-]?[0-9]+$"));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

/// A fact of the store told once per turn, under the name the change turn knows it by.
struct StoreFact
{
    ZadezavuStore::FactSignal signal;
    QString name;
};

const QList<StoreFact>& storeFacts()
{
    using S = ZadezavuStore;
    // Names that are no path, so that no resource kind can take one.
    static const QList<StoreFact> list{
        {&S::nicknameChanged, QStringLiteral("store.nickname")},
        {&S::userLockChanged, QStringLiteral("store.userLock")},
        {&S::deviceOrderChanged, QStringLiteral("store.deviceOrder")},
        {&S::plannedModesChanged, QStringLiteral("store.plannedModes")},
        {&S::defaultsChanged, QStringLiteral("store.defaults")},
        {&S::connectedSinceChanged, QStringLiteral("store.connectedSince")},
        {&S::offlineChanged, QStringLiteral("store.offline")},
        {&S::prefillHostChanged, QStringLiteral("store.prefillHost")},
        {&S::otherSystemsTabChanged, QStringLiteral("store.otherSystemsTab")},
    };
    return list;
}

const StoreFact* storeFact(ZadezavuStore::FactSignal signal)
{
    for (const StoreFact& fact : storeFacts()) {
        if (fact.signal == signal)
            return &fact;
    }
    return nullptr;
}

} // namespace

ZadezavuStore::ZadezavuStore(QObject* parent)
    : QObject(parent)
    , m_lastEventAt(distantPast())
    , m_monitor(new MonitorStore(this))
    , m_meters(new MeterStore(this))
    , m_mirror(new StationMirror(collections(), this))
    , m_gate(std::make_unique<WriteGate>())
    , m_mark(std::make_unique<UsageMark>())
{
    QObject::connect(&m_mirror->changes(), &MirrorChanges::kindsChanged, this, [this] {
        // The station's and its firmware's state are mirrored resources.
        followReadOnlyReason();
        Q_EMIT changed();
    });
    QObject::connect(&m_mirror->changes(), &MirrorChanges::factsChanged, this, &ZadezavuStore::tellFacts);
    m_connection = new StationConnection(*this);
    QObject::connect(m_connection, &StationConnection::reachableChanged, this,
                     [this] { notify(&ZadezavuStore::reachableChanged); });
    QObject::connect(m_connection, &StationConnection::liveUpdatesChanged, this,
                     [this] { notify(&ZadezavuStore::liveUpdatesChanged); });
    QObject::connect(m_connection, &StationConnection::connectedSinceChanged, this,
                     [this] { notify(&ZadezavuStore::connectedSinceChanged); });
}

ZadezavuStore::~ZadezavuStore()
{
    // The loops would end at their next step anyway (they hold the store
    // weakly); stopping them now also ends their pending waits.
    m_connection->stopLoops();
}

QDateTime ZadezavuStore::distantPast()
{
    return QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
}

const QList<ZadezavuStore::Collection>& ZadezavuStore::collections()
{
    static const QList<Collection> list{
        {QStringLiteral("/api/mts/paired/all"), {QStringLiteral("mtUid")}},
        {QStringLiteral("/api/mts/pairable"), {QStringLiteral("mtUid")}},
        {QStringLiteral("/api/rf/channels"), {QStringLiteral("rfChannelId")}},
        {QStringLiteral("/api/rf/antennas"), {QStringLiteral("antennaPortId")}},
        {QStringLiteral("/api/audio/links"), {QStringLiteral("audiolinkId")}},
        {QStringLiteral("/api/audio/inputs"), {QStringLiteral("inputId")}},
        {QStringLiteral("/api/audio/outputs"), {QStringLiteral("outputId")}},
    };
    return list;
}

const QStringList& ZadezavuStore::singlePaths()
{
    static const QStringList list{
        QStringLiteral("/api/ssc/version"),
        QStringLiteral("/api/device/identity"),
        QStringLiteral("/api/device/site"),
        QStringLiteral("/api/firmware/update/state"),
        QStringLiteral("/api/mts/pairing"),
        QStringLiteral("/api/ssc/usagemark"),
        QStringLiteral("/api/audio/pendingactions"),
        QStringLiteral("/api/rf/restrictions"),
        QStringLiteral("/api/device/state"),
        QStringLiteral("/api/health/psu"),
        QStringLiteral("/api/health/tempstateoverall"),
        QStringLiteral("/api/audio/interface/aoip/status"),
        QStringLiteral("/api/audio/interface/madi1/status"),
        QStringLiteral("/api/audio/interface/madi2/status"),
        QStringLiteral("/api/audio/interface/wordclock/status"),
        QStringLiteral("/api/audio/interface/madi1/output"),
        QStringLiteral("/api/audio/interface/madi2/output"),
        QStringLiteral("/api/audio/interface/wordclock/output"),
        QStringLiteral("/api/audio/metering"),
        QStringLiteral("/api/audio/interface/aoip/clock/input/status"),
        QStringLiteral("/api/interfaces/network"),
    };
    return list;
}

QStringList ZadezavuStore::subscribedPaths()
{
    QStringList paths;
    for (const Collection& c : collections())
        paths << c.path;
    for (const QString& path : singlePaths()) {
        if (path != kVersionPath && path != QLatin1String("/api/device/identity"))
            paths << path;
    }
    return paths;
}

// ---- notification --------------------------------------------------------------

void ZadezavuStore::notify(Signal signal)
{
    if (const StoreFact* fact = storeFact(signal))
        m_mirror->changes().markFact(fact->name);
    else if (signal)
        Q_EMIT(this->*signal)();
    followReadOnlyReason();
    Q_EMIT changed();
}

void ZadezavuStore::tellFacts(const QStringList& facts)
{
    const QPointer<ZadezavuStore> self(this);
    for (const StoreFact& fact : storeFacts()) {
        if (facts.contains(fact.name))
            Q_EMIT(this->*fact.signal)();
        if (!self)
            return;
    }
}

void ZadezavuStore::followReadOnlyReason()
{
    std::optional<QString> reason = readOnlyReason();
    if (reason == m_readOnlyReasonSent)
        return;
    m_readOnlyReasonSent = std::move(reason);
    Q_EMIT readOnlyReasonChanged();
}

void ZadezavuStore::setState(ConnectionState state)
{
    assign(m_state, std::move(state), &ZadezavuStore::stateChanged);
}

void ZadezavuStore::setPrefillHost(const QString& host)
{
    assign(m_prefillHost, host, &ZadezavuStore::prefillHostChanged);
}

void ZadezavuStore::setOtherSystemsTab(std::optional<OtherSystemKind> kind)
{
    assign(m_otherSystemsTab, kind, &ZadezavuStore::otherSystemsTabChanged);
}

void ZadezavuStore::setUserLock(bool on)
{
    if (m_gate->setUserLock(on))
        notify(&ZadezavuStore::userLockChanged);
}

// ---- the connection, under the names callers know ---------------------------------

bool ZadezavuStore::reachable() const
{
    return m_connection->reachable();
}

std::optional<QDateTime> ZadezavuStore::connectedSince() const
{
    return m_connection->connectedSince();
}

std::shared_ptr<ZadezavuClient> ZadezavuStore::client() const
{
    return m_connection->client();
}

bool ZadezavuStore::liveUpdates() const
{
    return m_connection->liveUpdates();
}

QStringList ZadezavuStore::rejectedSubscriptions() const
{
    return m_connection->rejectedSubscriptions();
}

std::optional<QString> ZadezavuStore::subscriptionError() const
{
    return m_connection->subscriptionError();
}

void ZadezavuStore::startSubscription()
{
    m_connection->startSubscription();
}

void ZadezavuStore::startWatchdog()
{
    m_connection->startWatchdog();
}

void ZadezavuStore::startSampling()
{
    m_connection->startSampling();
}

void ZadezavuStore::setLastError(const std::optional<QString>& text)
{
    // Published even when unchanged: a repeated failure is a new message.
    m_gate->setLastError(text);
    notify(&ZadezavuStore::lastErrorChanged);
}

// ---- mirror intake ---------------------------------------------------------------

ResourceKindSignal* ZadezavuStore::changesOf(const QString& kind) const
{
    return m_mirror->changes().of(kind);
}

QMetaObject::Connection ZadezavuStore::changesOf(const QStringList& kinds, const QObject* context,
                                                 std::function<void()> onChange) const
{
    return m_mirror->changes().subscribe(kinds, context, std::move(onChange));
}

QList<QMetaObject::Connection> ZadezavuStore::changesOf(const QStringList& kinds,
                                                        const QList<FactSignal>& facts,
                                                        const QObject* context,
                                                        std::function<void()> onChange) const
{
    QList<QMetaObject::Connection> connections;
    QStringList names = kinds;
    for (const FactSignal signal : facts) {
        if (const StoreFact* fact = storeFact(signal))
            names << fact->name;
        else
            connections << QObject::connect(this, signal, context, onChange);
    }
    connections << m_mirror->changes().subscribe(names, context, std::move(onChange));
    return connections;
}

const QList<ZadezavuStore::FactSignal>& ZadezavuStore::nameFacts()
{
    static const QList<FactSignal> list{&ZadezavuStore::nicknameChanged, &ZadezavuStore::hostChanged,
                                        &ZadezavuStore::offlineChanged,
                                        &ZadezavuStore::otherSystemsTabChanged};
    return list;
}

const QList<ZadezavuStore::FactSignal>& ZadezavuStore::statusFacts()
{
    static const QList<FactSignal> list{
        &ZadezavuStore::stateChanged,          &ZadezavuStore::reachableChanged,
        &ZadezavuStore::readOnlyReasonChanged, &ZadezavuStore::liveUpdatesChanged,
        &ZadezavuStore::controlChanged,        &ZadezavuStore::userLockChanged,
        &ZadezavuStore::offlineChanged};
    return list;
}

void ZadezavuStore::clearMirror()
{
    if (m_mirror->clear())
        notify(&ZadezavuStore::resourcesChanged);
}

const QMap<QString, JSONValue>& ZadezavuStore::resources() const
{
    return m_mirror->resources();
}

MirrorChanges& ZadezavuStore::mirrorChanges() const
{
    return m_mirror->changes();
}

QString ZadezavuStore::itemId(const JSONValue& item, const QStringList& keys, qint64 fallback)
{
    return StationMirror::itemId(item, keys, fallback);
}

std::optional<JSONValue> ZadezavuStore::resource(const QString& path) const
{
    return m_mirror->resource(path);
}

std::optional<ZadezavuStore::Collection> ZadezavuStore::collection(const QString& path)
{
    for (const Collection& c : collections()) {
        if (c.path == path)
            return c;
    }
    return std::nullopt;
}

void ZadezavuStore::ingest(const QString& path, const JSONValue& value)
{
    ++m_eventsReceived;
    m_lastEventAt = Clock::shared().now();

    if (path == kMeteringPath || path == kLevelsPath) {
        m_meters->ingest(value, this);
        return;
    }
    const bool identity = path == kIdentityPath;
    const QString groupsKeyBefore = identity ? groupsKey() : QString();
    if (m_mirror->ingest(path, value)) {
        // Groups made while only the host named the station follow it to its
        // serial, or they would drop out of view the moment it arrives.
        if (identity && groupsKeyBefore == m_host && !m_host.isEmpty() && groupsKey() != m_host)
            DeviceGroupStore::shared().moveGroups(m_host, groupsKey());
        Q_EMIT resourcesChanged();
    }
    // Noted once the mirror holds the mark, so the views it wakes read the new one.
    if (path == kUsagemarkPath && sharedStation())
        noteUsagemark(value);
}

// ---- derived views -------------------------------------------------------------------

QList<std::pair<qint64, JSONValue>> ZadezavuStore::items(const QString& collectionPath) const
{
    return m_mirror->items(collectionPath);
}

QList<AudioLink> ZadezavuStore::audioLinks() const
{
    return m_mirror->audioLinks();
}

QList<AudioPort> ZadezavuStore::audioOutputs() const
{
    return m_mirror->audioOutputs();
}

QList<AudioPort> ZadezavuStore::audioInputs() const
{
    return m_mirror->audioInputs();
}

QList<RFChannel> ZadezavuStore::rfChannels() const
{
    return m_mirror->rfChannels();
}

QList<Antenna> ZadezavuStore::antennas() const
{
    return m_mirror->antennas();
}

QList<MobileDevice> ZadezavuStore::devices() const
{
    QList<MobileDevice> list = m_mirror->pairedDevices();
    QHash<qint64, qsizetype> position;
    for (qsizetype i = 0; i < m_deviceOrder.size(); ++i) {
        if (!position.contains(m_deviceOrder.at(i)))
            position.insert(m_deviceOrder.at(i), i);
    }
    std::stable_sort(list.begin(), list.end(), [&](const MobileDevice& a, const MobileDevice& b) {
        const auto pa = position.constFind(a.id);
        const auto pb = position.constFind(b.id);
        const bool ha = pa != position.cend();
        const bool hb = pb != position.cend();
        if (ha != hb)
            return ha;
        if (ha)
            return *pa < *pb;
        return a.id < b.id;
    });
    return list;
}

QString ZadezavuStore::displayName() const
{
    if (m_offline)
        return m_offline->name().isEmpty() ? L("Offline baasjaam", "Offline base station")
                                           : m_offline->name();
    if (!m_host.isEmpty()) {
        const std::optional<QString> nickname = UserDefaults::standard().string(key("nickname.", m_host));
        if (nickname && !nickname->isEmpty())
            return *nickname;
    }
    if (const std::optional<JSONValue> site = resource(QStringLiteral("/api/device/site"))) {
        if (const std::optional<JSONValue> name = (*site)["deviceName"]) {
            if (const std::optional<QString> text = name->stringValue(); text && !text->isEmpty())
                return *text;
        }
    }
    if (m_host.isEmpty() && m_otherSystemsTab)
        return m_otherSystemsTab->title();
    if (!m_host.isEmpty())
        return m_host;
    return L("Uus baasjaam", "New base station");
}

QString ZadezavuStore::apiSchema() const
{
    const std::optional<JSONValue> version = resource(kVersionPath);
    const std::optional<JSONValue> schema = version ? (*version)["schema"] : std::nullopt;
    return schema ? schema->displayString() : QStringLiteral("?");
}

std::optional<qint64> ZadezavuStore::apiMajor() const
{
    const std::optional<JSONValue> version = resource(kVersionPath);
    const std::optional<JSONValue> schema = version ? (*version)["schema"] : std::nullopt;
    const std::optional<QString> text = schema ? schema->stringValue() : std::nullopt;
    if (!text)
        return std::nullopt;
    const QStringList pieces = text->split(u'.', Qt::SkipEmptyParts);
    if (pieces.isEmpty())
        return std::nullopt;
    return decimalInteger(pieces.first());
}

std::optional<LinkMode> ZadezavuStore::linkMode(const AudioLink& link)
{
    const std::optional<JSONValue> mode = link.json[kLinkModeKey];
    if (!mode)
        return std::nullopt;
    return LinkMode::byId(mode->intValue());
}

std::optional<qint64> ZadezavuStore::linkRf(const AudioLink& link)
{
    const std::optional<JSONValue> rf = link.json[kLinkRfKey];
    return rf ? rf->intValue() : std::nullopt;
}

QString ZadezavuStore::linkModeLabel(const AudioLink& link)
{
    if (const std::optional<LinkMode> mode = linkMode(link))
        return mode->displayName();
    if (const std::optional<JSONValue> raw = link.json[kLinkModeKey])
        return raw->displayString();
    return QStringLiteral("?");
}

// ---- per-station preferences ------------------------------------------------------------

void ZadezavuStore::setDeviceOrder(const QList<qint64>& order)
{
    if (m_deviceOrder == order)
        return;
    // Kept where the next start reads it: the offline station's file, or the
    // user defaults of the connected host.
    if (const std::shared_ptr<StationTransport> transport = m_connection->transport())
        transport->keepDeviceOrder(order);
    assign(m_deviceOrder, order, &ZadezavuStore::deviceOrderChanged);
}

void ZadezavuStore::setDefaultInputSource(const QString& source)
{
    const bool moved = source != m_defaultInputSource;
    m_defaultInputSource = source;
    saveDefaults();
    if (moved)
        notify(&ZadezavuStore::defaultsChanged);
}

void ZadezavuStore::setDefaultOutputInterfaces(const QSet<QString>& interfaces)
{
    const bool moved = interfaces != m_defaultOutputInterfaces;
    m_defaultOutputInterfaces = interfaces;
    saveDefaults();
    if (moved)
        notify(&ZadezavuStore::defaultsChanged);
}

void ZadezavuStore::loadDefaults()
{
    UserDefaults& defaults = UserDefaults::standard();
    const QVariant source = defaults.object(key("defaultInputSource.", m_host));
    if (source.isValid() && source.typeId() == QMetaType::QString)
        setDefaultInputSource(source.toString());
    if (const std::optional<QVariantList> list = defaults.array(key("defaultOutputInterfaces.", m_host))) {
        QSet<QString> interfaces;
        for (const QVariant& v : *list) {
            if (v.typeId() != QMetaType::QString)
                return;
            interfaces.insert(v.toString());
        }
        setDefaultOutputInterfaces(interfaces);
    }
}

void ZadezavuStore::saveDefaults()
{
    if (m_host.isEmpty())
        return;
    UserDefaults& defaults = UserDefaults::standard();
    defaults.set(key("defaultInputSource.", m_host), m_defaultInputSource);
    QStringList sorted(m_defaultOutputInterfaces.cbegin(), m_defaultOutputInterfaces.cend());
    sorted.sort();
    defaults.set(key("defaultOutputInterfaces.", m_host), QVariant(sorted));
    if (const std::shared_ptr<StationTransport> transport = m_connection->transport())
        transport->keepDefaults(m_defaultInputSource, sorted);
}

void ZadezavuStore::setNickname(const QString& name)
{
    UserDefaults& defaults = UserDefaults::standard();
    const QString nickname = key("nickname.", m_host);
    if (defaults.contains(nickname) && defaults.string(nickname) == std::optional<QString>(name))
        return;
    defaults.set(nickname, name);
    notify(&ZadezavuStore::nicknameChanged);
}

void ZadezavuStore::announceChange()
{
    notify(&ZadezavuStore::offlineChanged);
}
