#include "zadezavu/store/ZadezavuStore.h"

#include "devices/DeviceGroupStore.h"
#include "devices/MeterStore.h"
#include "devices/MonitorStore.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "zadezavu/store/MirrorChanges.h"
#include "zadezavu/store/StationConnection.h"
#include "zadezavu/store/StationMirror.h"
#include "zadezavu/store/StationTransport.h"
#include "zadezavu/store/UsageMark.h"
#include "zadezavu/store/WriteGate.h"

Q_LOGGING_CATEGORY(lcStore, "cvair.zadezavu.store")

namespace {

QString key(const char* prefix, const QString& host)
{
    return QString::fromLatin1(prefix) + host;
}

/// A fact of the store told once per turn, under the name the change turn knows it by.
struct StoreFact
{
    StationRead::FactSignal signal;
    QString name;
};

const QList<StoreFact>& storeFacts()
{
    using S = StationRead;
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

const StoreFact* storeFact(StationRead::FactSignal signal)
{
    for (const StoreFact& fact : storeFacts()) {
        if (fact.signal == signal)
            return &fact;
    }
    return nullptr;
}

} // namespace

ZadezavuStore::ZadezavuStore(QObject* parent)
    : StationRead(parent)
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

bool ZadezavuStore::sharedStation() const
{
    // A store that never reached a station waits for a live one.
    const std::shared_ptr<StationTransport> transport = m_connection->transport();
    return !transport || transport->shared();
}

void ZadezavuStore::setState(ConnectionState state)
{
    assign(m_state, std::move(state), &ZadezavuStore::stateChanged);
}

void ZadezavuStore::setLastError(const std::optional<QString>& text)
{
    // Published even when unchanged: a repeated failure is a new message.
    m_gate->setLastError(text);
    notify(&ZadezavuStore::lastErrorChanged);
}

// ---- the store's facts, as views hear them ---------------------------------------------

QList<QMetaObject::Connection> StationRead::changesOf(const QStringList& kinds,
                                                      const QList<FactSignal>& facts, const QObject* context,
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

// ---- mirror intake ---------------------------------------------------------------

void ZadezavuStore::clearMirror()
{
    if (m_mirror->clear())
        notify(&ZadezavuStore::resourcesChanged);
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

// ---- per-station preferences ------------------------------------------------------------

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
