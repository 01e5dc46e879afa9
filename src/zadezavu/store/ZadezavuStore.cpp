#include "zadezavu/store/ZadezavuStore.h"

#include "devices/DeviceGroupStore.h"
#include "devices/MeterStore.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/store/MirrorChanges.h"
#include "zadezavu/store/MirroredResources.h"
#include "zadezavu/store/StationConnection.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationMirror.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationTransport.h"
#include "zadezavu/store/StationUsage.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/StoreFacts.h"
#include "zadezavu/store/StoreIdentity.h"
#include "zadezavu/store/StoreMeters.h"
#include "zadezavu/store/StoreNotices.h"
#include "zadezavu/store/StorePreferences.h"
#include "zadezavu/store/UsageMark.h"
#include "zadezavu/store/WriteGate.h"

Q_LOGGING_CATEGORY(lcStore, "cvair.zadezavu.store")

ZadezavuStore::ZadezavuStore(QObject* parent)
    : QObject(parent)
    , m_lastEventAt(Clock::distantPast())
    , m_mirror(new StationMirror(MirroredResources::collections(), this))
    , m_gate(std::make_unique<WriteGate>())
    , m_mark(std::make_unique<UsageMark>())
    , m_connection(new StationConnection(*this))
    , m_identity(std::make_unique<StoreIdentity>())
    , m_notices(std::make_unique<StoreNotices>(*m_gate, *m_mark, *m_connection))
    , m_preferences(std::make_unique<StorePreferences>())
    , m_meters(std::make_unique<StoreMeters>())
    , m_read(new StationRead(*this, *m_mirror, *m_identity, *m_notices, *m_preferences, *m_meters))
    , m_writes(new StationWrites(*this, *m_read))
    , m_usage(new StationUsage(*this))
    , m_stateFace(new StationState(*this))
{
    QObject::connect(&m_mirror->changes(), &MirrorChanges::kindsChanged, this, [this] {
        // The station's and its firmware's state are mirrored resources.
        followReadOnlyReason();
        Q_EMIT m_read->changed();
    });
    QObject::connect(&m_mirror->changes(), &MirrorChanges::factsChanged, this, &ZadezavuStore::tellFacts);
    QObject::connect(m_connection, &StationConnection::reachableChanged, this,
                     [this] { notify(&StationRead::reachableChanged); });
    QObject::connect(m_connection, &StationConnection::liveUpdatesChanged, this,
                     [this] { notify(&StationRead::liveUpdatesChanged); });
    QObject::connect(m_connection, &StationConnection::connectedSinceChanged, this,
                     [this] { notify(&StationRead::connectedSinceChanged); });
}

ZadezavuStore::~ZadezavuStore()
{
    // The loops would end at their next step anyway (they hold the store
    // weakly); stopping them now also ends their pending waits.
    m_connection->stopLoops();
    // The faces go first: what waits on one of them (a QPointer) sees the
    // tab gone before any part of it is.
    m_writes.reset();
    m_read.reset();
}

// ---- notification --------------------------------------------------------------

void ZadezavuStore::notify(Signal signal)
{
    if (const StoreFacts::Fact* fact = StoreFacts::of(signal))
        m_mirror->changes().markFact(fact->name);
    else if (signal)
        Q_EMIT((*m_read).*signal)();
    followReadOnlyReason();
    Q_EMIT m_read->changed();
}

void ZadezavuStore::tellFacts(const QStringList& facts)
{
    const QPointer<ZadezavuStore> self(this);
    for (const StoreFacts::Fact& fact : StoreFacts::all()) {
        if (facts.contains(fact.name))
            Q_EMIT((*m_read).*fact.signal)();
        if (!self)
            return;
    }
}

void ZadezavuStore::followReadOnlyReason()
{
    std::optional<QString> reason = StationNotices::readOnlyReason(*m_read);
    if (reason == m_readOnlyReasonSent)
        return;
    m_readOnlyReasonSent = std::move(reason);
    Q_EMIT m_read->readOnlyReasonChanged();
}

bool ZadezavuStore::sharedStation() const
{
    return m_notices->sharedStation();
}

void ZadezavuStore::setState(ConnectionState state)
{
    assign(m_state, std::move(state), &StationRead::stateChanged);
}

void ZadezavuStore::setLastError(const std::optional<QString>& text)
{
    m_writes->setLastError(text);
}

std::optional<JSONValue> ZadezavuStore::resource(const QString& path) const
{
    return m_mirror->resource(path);
}

QList<std::pair<qint64, JSONValue>> ZadezavuStore::items(const QString& collectionPath) const
{
    return m_mirror->items(collectionPath);
}

bool ZadezavuStore::liveUpdates() const
{
    return m_connection->liveUpdates();
}

// ---- mirror intake ---------------------------------------------------------------

void ZadezavuStore::clearMirror()
{
    if (m_mirror->clear())
        notify(&StationRead::resourcesChanged);
}

void ZadezavuStore::ingest(const QString& path, const JSONValue& value)
{
    ++m_eventsReceived;
    m_lastEventAt = Clock::shared().now();

    if (path == ResourcePaths::kMetering || path == ResourcePaths::kAudioLevels) {
        m_meters->meters().ingest(value, m_read.get());
        return;
    }
    const bool identity = path == ResourcePaths::kIdentity;
    const QString groupsKeyBefore = identity ? StationIdentity::groupsKey(*m_read) : QString();
    if (m_mirror->ingest(path, value)) {
        // Groups made while only the host named the station follow it to its
        // serial, or they would drop out of view the moment it arrives.
        if (identity && groupsKeyBefore == m_identity->host && !m_identity->host.isEmpty() &&
            StationIdentity::groupsKey(*m_read) != m_identity->host)
            DeviceGroupStore::shared().moveGroups(m_identity->host, StationIdentity::groupsKey(*m_read));
        Q_EMIT m_read->resourcesChanged();
    }
    // Noted once the mirror holds the mark, so the views it wakes read the new one.
    if (path == ResourcePaths::kUsagemark && sharedStation())
        m_usage->noteUsagemark(value);
}
