/*
 * Detects newly paired devices by comparing the serials of successive observations, and feeds the
 * device memory on the way. A change in a watched store reaches changed, which starts one delayed
 * observeLater; that calls observe, which starts restoreNew for each known serial that is new and
 * then remembers all devices. The watches are keyed by store id, and a generation number ties each
 * delayed observation to the watch that asked for it. The pending mark set in observe stays until
 * restoreNew ends, so the order of marking, remembering and releasing matters.
 */
#include "zadezavu/memory/PairingWatch.h"

#include "devices/DeviceGroupSections.h"
#include "devices/DeviceGroupStore.h"
#include "devices/DeviceMemory.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/Clock.h"
#include "platform/SharedInstance.h"
#include "records/zadezavu/LinkMode.h"
#include "zadezavu/memory/DeviceRestore.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationPreferences.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationWrites.h"

#include <QDateTime>
#include <algorithm>

namespace {

/// What a snapshot reads of the store: its changes start an observation.
const QStringList& watchedKinds()
{
    static const QStringList kinds{ResourcePaths::kPaired, ResourcePaths::kOutputs,  ResourcePaths::kInputs,
                                   ResourcePaths::kLinks,  ResourcePaths::kIdentity, ResourcePaths::kSite};
    return kinds;
}

// State, ConnectedSince and Offline decide whether an observation counts at all; others, such as
// DeviceOrder and PlannedModes, end up in the snapshot. Whatever a snapshot starts to read must be
// listed here or in watchedKinds, or its changes start no observation.
const QList<StationFact>& watchedFacts()
{
    static const QList<StationFact> facts{StationFact::State,        StationFact::ConnectedSince,
                                          StationFact::Offline,      StationFact::DeviceOrder,
                                          StationFact::PlannedModes, StationFact::Nickname,
                                          StationFact::Host};
    return facts;
}

/// The paired devices have arrived in the mirror (an empty station has none).
bool pairedDevicesRead(const StationRead& store)
{
    const QString prefix = ResourcePaths::kPaired + u'/';
    const QMap<QString, JSONValue>& resources = store.resources();
    // The keys are sorted, so if any key begins with the prefix, the first one not below it does.
    // The trailing slash in the prefix keeps the collection's own path from counting as a device.
    const auto it = resources.lowerBound(prefix);
    return it != resources.cend() && it.key().startsWith(prefix);
}

// Empty when any step is missing: no link id, a link the mirror does not hold, or a link without a
// whole-number mode.
std::optional<qint64> linkModeId(const StationRead& store, std::optional<qint64> linkId)
{
    if (!linkId)
        return std::nullopt;
    const std::optional<AudioLink> link = StationLookups::audioLink(store, *linkId);
    if (!link)
        return std::nullopt;
    const std::optional<JSONValue> mode = link->json[ResourcePaths::kLinkMode];
    return mode ? mode->intValue() : std::nullopt;
}

} // namespace

PairingWatch::PairingWatch(QObject* parent)
    : QObject(parent)
{
}

PairingWatch::~PairingWatch()
{
    // No watch is in an empty list, so this disconnects and drops every one.
    attach({});
}

PairingWatch& PairingWatch::shared()
{
    return SharedInstance<PairingWatch>::get();
}

void PairingWatch::attach(const QList<Station>& stations)
{
    QSet<QUuid> ids;
    for (const Station& station : stations)
        if (station.writes)
            ids.insert(StationIdentity::id(station.writes->read()));
    // A watch also goes when its writes object has been destroyed, even if its id is listed again:
    // the loop below then builds a new one on the new object, with no old baseline.
    for (auto it = m_watches.begin(); it != m_watches.end();) {
        if (ids.contains(it.key()) && it->writes) {
            ++it;
            continue;
        }
        // Disconnecting comes before the erase because the connections are known only to the
        // watch; left in place, they would go on calling changed with this id.
        for (const QMetaObject::Connection& c : std::as_const(it->connections))
            QObject::disconnect(c);
        it = m_watches.erase(it);
    }
    // A store that is already watched is skipped, so calling attach again keeps its baseline and
    // any wait under way.
    for (const Station& station : stations) {
        if (!station.writes || !station.connection ||
            m_watches.contains(StationIdentity::id(station.writes->read())))
            continue;
        StationRead& store = station.writes->read();
        const QUuid id = StationIdentity::id(store);
        Watch& watch = m_watches[id];
        watch.writes = station.writes;
        watch.connection = station.connection;
        // The counter is shared by all watches and only grows, so a store let go and attached
        // again gets a number no earlier wait carries.
        watch.generation = ++m_generation;
        watch.connections =
            StationChanges::hear(store, watchedKinds(), watchedFacts(), this, [this, id] { changed(id); });
    }
}

void PairingWatch::changed(const QUuid& storeId)
{
    const auto it = m_watches.find(storeId);
    if (it == m_watches.end() || it->waiting)
        return;
    // Later changes return above until the wait ends: changes at 0, 0.5 and 1.9 s lead to one
    // observation at 2 s.
    it->waiting = true;
    observeLater(QPointer<PairingWatch>(this), storeId, it->generation);
}

// Static, with its arguments by value, because the coroutine can outlive the watch: after the wait
// it may touch members only through self, once that is checked.
QCoro::Task<> PairingWatch::observeLater(QPointer<PairingWatch> self, QUuid storeId, quint64 generation)
{
    co_await Clock::shared().sleep(kObserveIntervalMs);
    if (!self)
        co_return;
    const auto it = self->m_watches.find(storeId);
    // A store let go (or attached again) meanwhile has a watch of its own.
    if (it == self->m_watches.end() || it->generation != generation)
        co_return;
    // Cleared before observing, so a change made during the observation starts a wait of its own
    // instead of being lost.
    it->waiting = false;
    if (StationWrites* writes = it->writes)
        self->observe(*writes, *it->connection, *it);
}

void PairingWatch::observe(StationWrites& writes, const StationState& connection, Watch& watch)
{
    const StationRead& store = writes.read();
    if (connection.state().kind() != StationState::ConnectionState::connected ||
        StationIdentity::isOffline(store)) {
        // Without a tracker the next connection starts with a new baseline, so devices paired
        // while the station was away are remembered, not restored.
        watch.tracker.reset();
        return;
    }
    Tracker& tracker = watch.tracker ? *watch.tracker : watch.tracker.emplace();
    // Catches a reconnection that took place between two observations, where the disconnected
    // state was not seen here.
    if (tracker.session != connection.connectedSince()) {
        tracker.session = connection.connectedSince();
        tracker.baseline.reset();
    }
    // A baseline taken before the devices have arrived would be empty, and each device would then
    // look newly paired.
    if (!pairedDevicesRead(store))
        return;

    // devices() already leaves out devices without a real serial.
    const QList<MobileDevice> watched = store.devices();
    QSet<QString> serials;
    for (const MobileDevice& device : watched)
        serials.insert(device.serial());
    // With baseline {A, B} and devices {A, C}, C is fresh and the baseline becomes {A, C}; if B
    // returns later it is fresh again. Without a baseline nothing is fresh.
    QList<MobileDevice> fresh;
    if (tracker.baseline)
        for (const MobileDevice& device : watched)
            if (!tracker.baseline->contains(device.serial()))
                fresh << device;
    tracker.baseline = serials;

    DeviceMemory& memory = DeviceMemory::shared();
    for (const MobileDevice& device : fresh) {
        // The lookup has to come before remember(), which would create an entry for a device seen
        // for the first time and make it look known. A serial already pending has a restore under
        // way and gets no second one.
        const std::optional<RememberedDevice> known = memory.entry(device.serial());
        if (!known || memory.isPending(device.serial()))
            continue;
        // Pending before remember() below, so the as-paired values never
        // replace what is to be restored.
        memory.markPending(device.serial());
        // Not awaited: the task runs on by itself after its first wait. It gets the device by id
        // and the entry as a copy, since neither reference would outlast this call.
        restoreNew(QPointer<StationWrites>(&writes), QPointer<DeviceMemory>(&memory), device.id, *known);
    }
    remember(store, watched);
}

void PairingWatch::remember(const StationRead& store, const QList<MobileDevice>& devices)
{
    if (devices.isEmpty())
        return;
    const QString key = StationIdentity::groupsKey(store);
    QList<qint64> order;
    for (const MobileDevice& device : devices)
        order << device.id;
    QList<RememberedDevice> snapshots;
    for (const MobileDevice& device : devices)
        snapshots << snapshot(device, store, key, order);
    DeviceMemory::shared().remember(snapshots);
}

RememberedDevice PairingWatch::snapshot(const MobileDevice& device, const StationRead& store,
                                        const QString& key, const QList<qint64>& order)
{
    // Empty when the member is missing or is not a string.
    const auto text = [&](const char* member) -> std::optional<QString> {
        const std::optional<JSONValue> value = device.json[member];
        return value ? value->stringValue() : std::nullopt;
    };
    RememberedDevice d;
    d.serial = text("serial").value_or(QString());
    d.type = device.type();
    d.name = text("name").value_or(QString());
    for (const QString& settingKey : DeviceRestore::settingKeys()) {
        const JSONValue* value = device.json.member(settingKey);
        if (value && !value->isNull())
            d.settings.insert(settingKey, *value);
    }
    d.rfChannelId = device.rfChannel();
    d.ledColor = text("connectedStateColor");
    // The three group fields are set together or stay at their defaults, so a groupsKey tells at
    // which station the group name applies.
    if (const std::optional<DeviceGroup> group =
            DeviceGroupStore::shared().group(groupMemberKey(device), key)) {
        d.groupName = group->name;
        d.groupColor = group->colorName;
        d.groupsKey = key;
    }
    if (const qsizetype at = order.indexOf(device.id); at >= 0)
        d.orderIndex = at;
    d.stationName = StationIdentity::displayName(store);
    d.plannedMode = StationPreferences::plannedMode(d.serial);
    for (const AudioPort& output : StationLookups::outputs(store, device))
        d.micOutputs << output.id;
    // Sorted, so the same routing gives the same list whatever order the lookup returns, and the
    // ports are linked again in ascending order.
    std::sort(d.micOutputs.begin(), d.micOutputs.end());
    d.micModeId = linkModeId(store, device.micLink());
    // The first input stands for the left side; DeviceRoutes works out the right one as this id
    // plus 1.
    if (const QList<AudioPort> inputs = StationLookups::iemInputs(store, device); !inputs.isEmpty())
        d.iemInputId = inputs.first().id;
    d.iemModeId = linkModeId(store, device.iemLink());
    const std::optional<LinkMode> iemMode = LinkMode::byId(d.iemModeId);
    d.iemStereo = iemMode && iemMode->isStereo();
    const QDateTime now = Clock::shared().now().toUTC();
    // Cuts the time to whole seconds: 12:00:05.734 becomes 12:00:05.000.
    d.updatedAt = now.addMSecs(-now.time().msec());
    return d;
}

// Every way out that still has the memory releases the serial; a return that left it pending would
// keep later pairings of this serial from being restored.
QCoro::Task<> PairingWatch::restoreNew(QPointer<StationWrites> writes, QPointer<DeviceMemory> memory,
                                       qint64 mtUid, RememberedDevice remembered)
{
    co_await Clock::shared().sleep(kRestoreDelayMs);
    if (!memory)
        co_return;
    // Looked up anew because the device may have been unpaired, or the store closed, during the
    // delay. In both cases the serial is released and no note is made.
    const std::optional<MobileDevice> device =
        writes ? StationLookups::device(writes->read(), mtUid) : std::nullopt;
    if (!device) {
        memory->releasePending(remembered.serial);
        co_return;
    }
    const StationRead& store = writes->read();
    DeviceRestoreNote note = DeviceRestoreNote::make(StationIdentity::id(store), mtUid, remembered);
    const DeviceRestoreMode mode = memory->restoreMode();
    // In the mode "nothing" the device is left alone but the note is still added, so the restore
    // can be asked for later.
    if (mode != DeviceRestoreMode::nothing) {
        if (const std::optional<QString> reason = StationNotices::readOnlyReason(store))
            note.message =
                L("Ei taastatud – muutmine on lukus: ", "Not restored – editing is locked: ") + *reason;
        else
            note = co_await DeviceRestore::applyRestore(note, *writes, *device,
                                                        mode == DeviceRestoreMode::nameAndSettings);
    }
    // applyRestore waits on the station, so the memory is checked again; writes is not used past
    // this point.
    if (!memory)
        co_return;
    memory->addNote(note);
    // Released last, after the restore has run, so that the device is remembered with its restored
    // values and not those it was paired with.
    memory->releasePending(remembered.serial);
}
