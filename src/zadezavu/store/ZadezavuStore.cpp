#include "zadezavu/store/ZadezavuStore.h"

#include "devices/MonitorStore.h"
#include "zadezavu/store/MirrorChanges.h"
#include "zadezavu/store/MirrorIntake.h"
#include "zadezavu/store/MirroredResources.h"
#include "zadezavu/store/StationConnection.h"
#include "zadezavu/store/StationMirror.h"
#include "zadezavu/store/StationNotifier.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationUsage.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/StoreIdentity.h"
#include "zadezavu/store/StoreMeters.h"
#include "zadezavu/store/StoreNotices.h"
#include "zadezavu/store/StorePreferences.h"
#include "zadezavu/store/UsageMark.h"
#include "zadezavu/store/WriteGate.h"
#include "zadezavu/store/operations/PreferenceWrites.h"

ZadezavuStore::ZadezavuStore(QObject* parent)
    : QObject(parent)
    , m_mirror(std::make_unique<StationMirror>(MirroredResources::collections()))
    , m_identity(std::make_unique<StoreIdentity>(m_offline))
    , m_preferences(std::make_unique<StorePreferences>())
    , m_meters(std::make_unique<StoreMeters>())
    , m_gate(std::make_unique<WriteGate>())
{
    auto mark = std::make_unique<UsageMark>();
    UsageMark& usageMark = *mark;
    // What the connection hands up reaches parts made after it, once they are.
    StationConnection::Hooks hooks;
    hooks.ingest = [this](const QString& path, const JSONValue& value) { m_intake->ingest(path, value); };
    hooks.sample = [this] { m_meters->monitor().sample(*m_read); };
    hooks.controlTick = [this] { return m_usage->controlTick(); };
    auto connection = std::make_unique<StationConnection>(*m_identity, *m_gate, std::move(hooks));
    StationConnection& link = *connection;

    m_notices = std::make_unique<StoreNotices>(*m_gate, usageMark, link);
    m_read =
        std::make_unique<StationRead>(link, *m_mirror, *m_identity, *m_notices, *m_preferences, *m_meters);
    m_notifier = std::make_unique<StationNotifier>(*m_read, m_mirror->changes());
    m_usage =
        std::make_unique<StationUsage>(std::move(mark), *m_read, link, *m_gate, *m_notifier, *m_notices);
    m_intake = std::make_unique<MirrorIntake>(*m_mirror, *m_read, *m_identity, *m_meters, link, *m_usage,
                                              *m_notices);
    auto preferenceWrites =
        std::make_unique<PreferenceWrites>(*m_preferences, *m_identity, link, *m_notifier, *m_read);
    PreferenceWrites& kept = *preferenceWrites;
    const StationState::Parts parts{
        *m_identity,
        m_offline,
        *m_mirror,
        *m_intake,
        *m_notifier,
        *m_gate,
        *m_notices,
        *m_preferences,
        *m_meters,
        [&kept] { kept.loadDefaults(); },
        [&kept](const OfflineStation& station) { kept.takeOfflineDefaults(station); }};
    m_state = std::make_unique<StationState>(std::move(connection), parts, *m_read, *m_usage);
    auto path = std::make_unique<StationWritePath>(link, *m_gate, *m_usage, usageMark, *m_notifier,
                                                   *m_notices, *m_intake, *m_mirror);
    m_writes = std::make_unique<StationWrites>(std::move(path), std::move(preferenceWrites), *m_read,
                                               *m_state, *m_identity, m_offline, *m_notifier);
    wireSignals(link);
}

ZadezavuStore::~ZadezavuStore()
{
    // The loops would end at their next step anyway (they hold the
    // connection weakly); stopping them now also ends their pending waits.
    m_state->stopLoops();
    // The write face and the read face go first: what waits on one of them
    // (a QPointer) sees the tab gone before any part of it is.
    m_writes.reset();
    m_read.reset();
}

void ZadezavuStore::wireSignals(const StationConnection& connection)
{
    // Each told on the read face and gone with it.
    StationRead* read = m_read.get();
    StationNotifier* notifier = m_notifier.get();
    const auto tell = [read, notifier](auto* sender, auto change, StationNotifier::Signal signal) {
        QObject::connect(sender, change, read, [notifier, signal] { notifier->notify(signal); });
    };
    QObject::connect(&m_mirror->changes(), &MirrorChanges::kindsChanged, read, [read, notifier] {
        // The station's and its firmware's state are mirrored resources.
        notifier->followReadOnlyReason();
        Q_EMIT read->changed();
    });
    QObject::connect(&m_mirror->changes(), &MirrorChanges::factsChanged, read,
                     [notifier](const QStringList& facts) { notifier->tellFacts(facts); });
    tell(&connection, &StationConnection::reachableChanged, &StationRead::reachableChanged);
    tell(&connection, &StationConnection::liveUpdatesChanged, &StationRead::liveUpdatesChanged);
    tell(&connection, &StationConnection::connectedSinceChanged, &StationRead::connectedSinceChanged);
    tell(m_gate.get(), &WriteGate::userLockChanged, &StationRead::userLockChanged);
    tell(m_gate.get(), &WriteGate::logChanged, &StationRead::logChanged);
    tell(m_gate.get(), &WriteGate::lastErrorChanged, &StationRead::lastErrorChanged);
}
