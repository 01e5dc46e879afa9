/*
 * Moves what one paired device carries over to another as a chain of awaited steps that share one
 * Run. replace() checks the lock and the two ids, notes the old device's state in the Run, and
 * then passes it through the steps, with unpairing the old device as the last change. A step that
 * ends false means the store is gone, and the outcome goes back unfinished. A failure a step
 * detects becomes a note instead, and the run goes on. The new device is read again after its
 * links are released and after the settings are written, so the link steps work with its latest
 * record.
 */
#include "zadezavu/memory/DeviceReplacement.h"

#include "devices/DeviceGroupSections.h"
#include "devices/DeviceGroupStore.h"
#include "foundation/settings/AppLanguage.h"
#include "zadezavu/memory/DeviceRestore.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationPreferences.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/LinkRouting.h"
#include "zadezavu/store/operations/PreferenceWrites.h"

#include <QPointer>
#include <algorithm>

// Named, not anonymous: a coroutine frame holds these.
namespace DeviceReplacementDetail {

const QString kMic = QStringLiteral("micAudiolinkId");
const QString kIEM = QStringLiteral("iemAudiolinkId");

// Builds a body with a single link key. The hand-over steps pass -1 to take a device off its link,
// so linkField(kMic, -1) gives {"micAudiolinkId": -1}.
JSONValue::Object linkField(const QString& key, qint64 link)
{
    JSONValue::Object fields;
    fields.insert(key, JSONValue(link));
    return fields;
}

QString serialOf(const MobileDevice& device)
{
    const std::optional<JSONValue> serial = device.json[QStringLiteral("serial")];
    return serial ? serial->stringValue().value_or(QString()) : QString();
}

/// The old device's name and remembered settings, as far as they are set.
JSONValue::Object carriedValues(const MobileDevice& old)
{
    JSONValue::Object values;
    const std::optional<JSONValue::Object> record = old.json.objectValue();
    if (!record)
        return values;
    // Null values stay out, so a setting the old device never had does not overwrite the new
    // one's.
    for (const QString& key : DeviceRestore::settingKeys()) {
        if (record->contains(key) && !record->value(key).isNull())
            values.insert(key, record->value(key));
    }
    // The name is added apart because settingKeys() leaves it out. An empty one is not carried,
    // and the new device then keeps its own.
    const QString name = record->value(QStringLiteral("name")).stringValue().value_or(QString());
    if (!name.isEmpty())
        values.insert(QStringLiteral("name"), JSONValue(name));
    return values;
}

/// The order with the new device placed right before the old one (or where
/// the old one stood, when it is gone).
QList<qint64> orderWithNewBeforeOld(const QList<MobileDevice>& devices, qint64 oldId, qint64 newId,
                                    qsizetype oldPosition)
{
    QList<qint64> ids;
    // The new id is left out first so that it stands in the order once. With devices 5, 7, 9, old
    // 7 and new 9, the list becomes 5, 7 and the result is 5, 9, 7.
    for (const MobileDevice& device : devices) {
        if (device.id != newId)
            ids.append(device.id);
    }
    // The old position only counts when the old id is not listed, and it is capped because
    // QList::insert takes no index past the size. A position of 4 with three ids left puts the new
    // one at 3, the end.
    const qsizetype at = ids.indexOf(oldId);
    ids.insert(at >= 0 ? at : std::min(oldPosition, ids.size()), newId);
    return ids;
}

QString devicePath(qint64 mtUid)
{
    return ResourcePaths::kPaired + u'/' + QString::number(mtUid);
}

QString withDetail(const QString& note, const std::optional<QString>& detail)
{
    return detail && !detail->isEmpty() ? note + QStringLiteral(" (") + *detail + u')' : note;
}

/// What is read again at the end while the station sends no live updates.
QStringList finalPaths()
{
    return {ResourcePaths::kPaired, ResourcePaths::kOutputs, ResourcePaths::kInputs};
}

// Puts the same text into lastError and the outcome. Both flags stay false, so the caller can tell
// a refusal from a run that started.
ReplaceOutcome refused(StationWrites& writes, const QString& text)
{
    writes.path().setLastError(text);
    return ReplaceOutcome{{}, text, false, false};
}

/// One replacement across its steps: what was read of the old device before
/// the first request, and the new device as last read. Each step ends false
/// when the store went away meanwhile, which ends the run.
struct Run
{
    StationWrites& writes;
    StationRead& store;
    // Must be tested after each wait before writes or store is used again, since those two are
    // plain references.
    const WeakStationRead alive;
    const qint64 oldMtUid;
    const qint64 newMtUid;
    const MobileDevice old;
    // Not const, unlike the old device's copy: rereadNew() replaces it, and the type and link
    // checks go by it.
    MobileDevice target;
    const QString groupsKey;
    // This and the next three are read before the first request. An empty one means there is
    // nothing to carry, and carryGroupPlaceAndPlans() skips that part.
    const std::optional<DeviceGroup> oldGroup;
    const std::optional<qsizetype> oldPosition;
    const std::optional<qint64> plannedMic;
    const std::optional<qint64> plannedIEM;
    ReplaceOutcome outcome;
    // Starts true when the old device had no MIC link; otherwise it turns true only once the new
    // device has accepted the link.
    bool micHandedOver = false;
};

std::optional<qsizetype> positionOf(const QList<MobileDevice>& listed, qint64 mtUid)
{
    const auto at = std::find_if(listed.cbegin(), listed.cend(),
                                 [mtUid](const MobileDevice& d) { return d.id == mtUid; });
    return at != listed.cend() ? std::optional<qsizetype>(at - listed.cbegin()) : std::nullopt;
}

QCoro::Task<bool> rereadNew(Run& run)
{
    co_await run.store.refresh(devicePath(run.newMtUid));
    if (!run.alive)
        co_return false;
    // When the store no longer lists the new device, the target keeps its last known record.
    if (const std::optional<MobileDevice> now = StationLookups::device(run.store, run.newMtUid))
        run.target = *now;
    co_return true;
}

/// The new device starts free of links of its own.
QCoro::Task<bool> freeNewOfLinks(Run& run)
{
    if (!run.target.micLink() && !run.target.iemLink())
        co_return true;
    co_await run.writes.links().releaseDeviceLinks(run.target);
    // The test of alive comes first, so rereadNew() is not entered with a store that is gone.
    co_return run.alive&& co_await rereadNew(run);
}

QCoro::Task<bool> carrySettings(Run& run)
{
    // Values that do not suit the new device are dropped here without a note; only keys whose
    // write fails are named below.
    const JSONValue::Object values = DeviceRestore::applicable(carriedValues(run.old), run.target);
    const QStringList failedKeys = co_await DeviceRestore::write(values, run.target, run.writes);
    if (!run.alive)
        co_return false;
    if (!failedKeys.isEmpty())
        run.outcome.notes.append(L("seaded ei rakendunud: ", "settings not applied: ") +
                                 failedKeys.join(QStringLiteral(", ")));
    co_return co_await rereadNew(run);
}

/// MIC: off the old device first, then onto the new one (and back when the
/// new one refuses it).
QCoro::Task<bool> handOverMic(Run& run, qint64 oldMic)
{
    // Stays true when the old device is no longer in the store, as there is then no link to take
    // off.
    bool offOld = true;
    if (const std::optional<MobileDevice> now = StationLookups::device(run.store, run.oldMtUid))
        offOld = bool(co_await run.writes.setDevice(*now, linkField(kMic, -1)));
    if (!run.alive)
        co_return false;
    // Tried even when the old device did not let go of the link. If it succeeds then, both devices
    // hold the link and a note tells so.
    const StationWrites::Outcome given = co_await run.writes.setDevice(run.target, linkField(kMic, oldMic));
    if (!run.alive)
        co_return false;
    if (given) {
        run.micHandedOver = true;
        if (!offOld)
            run.outcome.notes.append(
                L("MIC link on ka vanal seadmel alles", "the MIC link is still on the old device too"));
        co_return true;
    }
    // Read before the link is given back, because that request may leave another text in
    // lastError.
    const std::optional<QString> error = given.error().text.isEmpty() ? StationNotices::lastError(run.store)
                                                                      : std::optional(given.error().text);
    bool back = true;
    const std::optional<MobileDevice> now = StationLookups::device(run.store, run.oldMtUid);
    // Given back only when it was really taken off. If the new device refuses the link and the old
    // one then refuses it too, the outcome gets two notes, the second saying that neither has it.
    if (now && offOld)
        back = bool(co_await run.writes.setDevice(*now, linkField(kMic, oldMic)));
    if (!run.alive)
        co_return false;
    run.outcome.notes.append(
        withDetail(L("MIC linki ei saanud üle kanda", "could not hand over the MIC link"), error));
    if (!back)
        run.outcome.notes.append(L("MIC link pole kummalgi seadmel", "the MIC link is on neither device"));
    run.micHandedOver = false;
    co_return true;
}

/// IEM: onto the new device first, then off the old one.
QCoro::Task<bool> handOverIEM(Run& run, qint64 oldIEM)
{
    // Only a SEK takes an IEM link. For another type no request is sent, and the old device keeps
    // its link.
    if (run.target.type() != u"SEK") {
        run.outcome.notes.append(L("IEM jäi vanale seadmele (SKM ei saa IEM-i)",
                                   "IEM stayed on the old device (an SKM cannot take IEM)"));
        co_return true;
    }
    // With this order a refusal needs no way back, unlike MIC: the old device has not been touched
    // yet.
    if (!co_await run.writes.setDevice(run.target, linkField(kIEM, oldIEM))) {
        // The request may also have failed because the store went away, which ends the run rather
        // than adding a note.
        if (!run.alive)
            co_return false;
        run.outcome.notes.append(L("IEM linki ei saanud üle kanda", "could not hand over the IEM link"));
        co_return true;
    }
    if (!run.alive)
        co_return false;
    bool offOld = true;
    if (const std::optional<MobileDevice> now = StationLookups::device(run.store, run.oldMtUid))
        offOld = bool(co_await run.writes.setDevice(*now, linkField(kIEM, -1)));
    if (!run.alive)
        co_return false;
    if (!offOld)
        run.outcome.notes.append(
            L("IEM link on ka vanal seadmel alles", "the IEM link is still on the old device too"));
    co_return true;
}

/// The old device's group, place in the order and planned link modes.
void carryGroupPlaceAndPlans(Run& run, bool unpairOld)
{
    // Nothing in this function waits, so the store found alive by the step before stays usable
    // throughout. The old device leaves its group only when it is to be unpaired.
    if (run.oldGroup) {
        DeviceGroupStore& groups = DeviceGroupStore::shared();
        groups.add(QStringList(groupMemberKey(run.target)), run.oldGroup->id, run.groupsKey);
        if (unpairOld)
            groups.remove(QStringList(groupMemberKey(run.old)), run.groupsKey);
    }
    // The order is built from the devices as listed now; the position from the start is only the
    // fallback.
    if (run.oldPosition)
        run.writes.preferences().setDeviceOrder(
            orderWithNewBeforeOld(run.store.devices(), run.oldMtUid, run.newMtUid, *run.oldPosition));
    // Planned modes are kept by serial, so the plan is stored again under the new device's serial.
    if (run.plannedMic)
        run.writes.preferences().setPlannedMode(run.plannedMic, serialOf(run.target));
    if (run.plannedIEM)
        run.writes.preferences().setPlannedIEMMode(run.plannedIEM, serialOf(run.target));
}

/// Only once the MIC link is off the old device: unpairing it would take the
/// link along.
QCoro::Task<bool> unpairOldDevice(Run& run, std::optional<qint64> oldMic)
{
    // The decision below needs the link as the station has it now, not as it was before the
    // hand-over.
    co_await run.store.refresh(ResourcePaths::kPaired);
    if (!run.alive)
        co_return false;
    bool unpair = !oldMic;
    if (oldMic) {
        const std::optional<MobileDevice> now = StationLookups::device(run.store, run.oldMtUid);
        // Both the accepted hand-over and the fresh record must agree. With an old link of 12, a
        // device that now reads no link or 15 may be unpaired; one that still reads 12 stays
        // paired.
        unpair = run.micHandedOver && (!now || !now->micLink() || *now->micLink() != *oldMic);
    }
    if (!unpair) {
        run.outcome.notes.append(L("vana seadme sidumist ei eemaldatud, sest MIC link on veel selle küljes",
                                   "the old device was not unpaired because the MIC link is still on it"));
    } else if (StationLookups::device(run.store, run.oldMtUid)) {
        const StationWrites::Outcome unpaired = co_await run.writes.links().unpair(run.oldMtUid);
        if (!run.alive)
            co_return false;
        if (!unpaired)
            run.outcome.notes.append(
                L("vana seadme sidumist ei saanud eemaldada", "the old device could not be unpaired"));
    }
    co_return true;
}

QCoro::Task<bool> readAgainWithoutLiveUpdates(Run& run)
{
    // With live updates on, nothing is read again here.
    if (StationNotices::liveUpdates(run.store))
        co_return true;
    for (const QString& path : finalPaths()) {
        co_await run.store.refresh(path);
        if (!run.alive)
            co_return false;
    }
    co_return true;
}

} // namespace DeviceReplacementDetail

namespace DeviceReplacement {

QCoro::Task<ReplaceOutcome> replace(StationWrites& writes, qint64 oldMtUid, qint64 newMtUid, bool unpairOld)
{
    using namespace DeviceReplacementDetail;
    StationRead& store = writes.read();
    // Comes before the choice of devices is checked, so a locked station is reported as locked
    // even when the ids are wrong too.
    if (const std::optional<QString> reason = StationNotices::readOnlyReason(store))
        co_return refused(writes, L("Muutmine on lukus: ", "Editing is locked: ") + *reason);
    const std::optional<MobileDevice> oldAtStart = StationLookups::device(store, oldMtUid);
    const std::optional<MobileDevice> fresh = StationLookups::device(store, newMtUid);
    if (oldMtUid == newMtUid || !oldAtStart || !fresh)
        co_return refused(writes, L("Asendamiseks vali kaks erinevat seotud seadet.",
                                    "Choose two different paired devices to replace."));

    const MobileDevice& old = *oldAtStart;
    const std::optional<qint64> oldMic = old.micLink();
    const std::optional<qint64> oldIEM = old.iemLink();
    const QString groupsKey = StationIdentity::groupsKey(store);
    // The values follow the order of the fields in Run. Both devices are copied in, and the last
    // value counts a missing MIC link as already handed over.
    Run run{writes,
            store,
            WeakStationRead(&store),
            oldMtUid,
            newMtUid,
            old,
            *fresh,
            groupsKey,
            DeviceGroupStore::shared().group(groupMemberKey(old), groupsKey),
            positionOf(store.devices(), oldMtUid),
            StationPreferences::plannedMode(serialOf(old)),
            StationPreferences::plannedIEMMode(serialOf(old)),
            ReplaceOutcome{},
            !oldMic};
    // Set before the first request: from here an early return leaves ran true and finished false,
    // so succeeded() is false.
    run.outcome.ran = true;

    if (!co_await freeNewOfLinks(run) || !co_await carrySettings(run))
        co_return run.outcome;
    if (oldMic && !co_await handOverMic(run, *oldMic))
        co_return run.outcome;
    if (oldIEM && !co_await handOverIEM(run, *oldIEM))
        co_return run.outcome;
    // Runs before unpairing, while the old device can still be found in the list to mark the
    // place.
    carryGroupPlaceAndPlans(run, unpairOld);
    if (unpairOld && !co_await unpairOldDevice(run, oldMic))
        co_return run.outcome;
    if (!co_await readAgainWithoutLiveUpdates(run))
        co_return run.outcome;

    run.outcome.finished = true;
    // Two notes A and B give "Replacement: A; B". Without notes the text stays empty, which
    // succeeded() requires.
    if (!run.outcome.notes.isEmpty()) {
        run.outcome.text = L("Asendamine: ", "Replacement: ") + run.outcome.notes.join(QStringLiteral("; "));
        writes.path().setLastError(run.outcome.text);
    }
    co_return run.outcome;
}

} // namespace DeviceReplacement
