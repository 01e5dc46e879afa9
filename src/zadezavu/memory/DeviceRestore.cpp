/*
 * Writes a remembered name and settings back to a device and can undo that later. restoreNow() and
 * revert() both start from editable(), which finds the note and its device and checks the lock.
 * applyRestore() narrows the values with applicable(), sends those that differ through write(),
 * and keeps the former values in the note, from which revert() puts them back. The store and the
 * device memory may go away during a wait, so they are held weakly and tested again afterwards.
 */
#include "zadezavu/memory/DeviceRestore.h"

#include "devices/DeviceGroupSections.h"
#include "devices/DeviceGroupStore.h"
#include "devices/DeviceMemory.h"
#include "foundation/params/DeviceName.h"
#include "foundation/params/Params.h"
#include "foundation/settings/AppLanguage.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/rules/BulkApply.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationSetup.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StationWrites.h"

#include <QPointer>
#include <QUuid>
#include <algorithm>

// Named, not anonymous: a coroutine frame holds it.
namespace DeviceRestoreDetail {

/// A note and its device, both still there, on a station that may be changed.
struct Editable
{
    // Both are held by value, so a coroutine can go on using them after a wait even if the memory
    // or the store has changed its own.
    DeviceRestoreNote note;
    MobileDevice device;
};

/// Nothing when the note or its device is gone, or the station is locked
/// (which refuseWhenLocked tells in lastError).
std::optional<Editable> editable(const DeviceMemory& memory, const QUuid& noteId, StationWrites& writes);

} // namespace DeviceRestoreDetail

namespace {

const QString kName = QStringLiteral("name");
const QString kLowCut = QStringLiteral("micLowCutHz");

/// A remembered low cut may have been stored as text or with a fraction:
/// it counts when it rounds to a choice of the device's type.
bool lowCutOffered(const JSONValue& value, const MobileDevice& target)
{
    const std::optional<qint64> hz = value.intValue();
    if (!hz)
        return false;
    // Any type other than SKM is measured against the SEK choices.
    const QList<Choice> choices = target.type() == u"SKM" ? Params::lowCutSKM() : Params::lowCutSEK();
    return std::any_of(choices.cbegin(), choices.cend(),
                       [&](const Choice& choice) { return choice.value.intValue() == hz; });
}

QString devicePath(qint64 mtUid)
{
    return ResourcePaths::kPaired + u'/' + QString::number(mtUid);
}

} // namespace

namespace DeviceRestoreDetail {

std::optional<Editable> editable(const DeviceMemory& memory, const QUuid& noteId, StationWrites& writes)
{
    std::optional<DeviceRestoreNote> note = memory.note(noteId);
    std::optional<MobileDevice> device =
        note ? StationLookups::device(writes.read(), note->mtUid) : std::nullopt;
    // A missing note leaves the device empty too, so one test covers both. The lock comes last, so
    // lastError is set only when there was something to edit.
    if (!device || DeviceRestore::refuseWhenLocked(writes))
        return std::nullopt;
    return Editable{std::move(*note), std::move(*device)};
}

} // namespace DeviceRestoreDetail

namespace DeviceRestore {

// The name is left out because callers carry it apart, with its own rule for an empty one.
QStringList settingKeys()
{
    QStringList keys = StationSetup::setupDeviceKeys();
    keys.removeAll(kName);
    keys.removeAll(QStringLiteral("sleep"));
    return keys;
}

// Besides answering, it sets lastError when the station is locked, so a caller that gets true only
// has to stop.
bool refuseWhenLocked(StationWrites& writes)
{
    const std::optional<QString> reason = StationNotices::readOnlyReason(writes.read());
    if (reason)
        writes.path().setLastError(L("Muutmine on lukus: ", "Editing is locked: ") + *reason);
    return reason.has_value();
}

JSONValue::Object applicable(const JSONValue::Object& values, const MobileDevice& target)
{
    // The type rules a bulk edit applies (SEK-only keys, the gain's range)
    // hold here too; the low cut and the name follow the memory's own rules.
    JSONValue::Object common;
    JSONValue::Object own;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (it.value().isNull())
            continue;
        // A low cut the device's type does not offer is dropped, and the device keeps its present
        // one. One that is offered goes in as it was stored.
        if (it.key() == kLowCut) {
            if (lowCutOffered(it.value(), target))
                own.insert(it.key(), it.value());
        } else if (it.key() == kName) {
            // The trim serves only the test, so that a name of nothing but spaces is not written;
            // what goes in is the sanitized name.
            const QString cleaned = DeviceName::sanitize(it.value().stringValue().value_or(QString()));
            if (!cleaned.trimmed().isEmpty())
                own.insert(kName, JSONValue(cleaned));
        } else {
            common.insert(it.key(), it.value());
        }
    }
    // Filled by the bulk rules but not passed on: callers see only what fits.
    QStringList skipped;
    JSONValue::Object fitted = BulkApply::bodyFor(target, common, skipped);
    // Added after bodyFor(), so the low cut and the name are not judged by the bulk rules.
    fitted.insert(own);
    return fitted;
}

// Returns the keys that were not written. The values and the device are taken by value because the
// coroutine reads them after its waits.
QCoro::Task<QStringList> write(JSONValue::Object values, MobileDevice device, StationWrites& writes)
{
    if (values.isEmpty())
        co_return QStringList();
    const QPointer<StationWrites> guard(&writes);
    const StationWrites::Outcome all = co_await writes.setDevice(device, values);
    if (all)
        co_return QStringList();
    // The combined request's failure is not the user's to read: each key is
    // tried alone, and what still fails is told by name.
    if (guard)
        guard->path().setLastError(std::nullopt);
    QStringList failed;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // Once the store is gone, the remaining keys count as failed without a request. With three
        // keys and the store lost after the first was written, the other two are returned.
        if (!guard) {
            failed << it.key();
            continue;
        }
        // One key per request, so a refused value does not hold back the others.
        JSONValue::Object one;
        one.insert(it.key(), it.value());
        const StationWrites::Outcome written = co_await guard->setDevice(device, one);
        if (!written)
            failed << it.key();
    }
    // Clears what the single requests left in lastError, since the returned list already names the
    // failures.
    if (guard)
        guard->path().setLastError(std::nullopt);
    co_return failed;
}

QCoro::Task<DeviceRestoreNote> applyRestore(DeviceRestoreNote note, StationWrites& writes,
                                            MobileDevice device, bool includeSettings)
{
    const WeakStationRead guard(&writes.read());
    JSONValue::Object values;
    if (!note.remembered.name.isEmpty())
        values.insert(kName, JSONValue(note.remembered.name));
    if (includeSettings)
        values.insert(note.remembered.settings);

    // A setting remembered as 10 that now reads 4 puts 10 into toWrite and 4 into before; one that
    // already reads 10 goes into neither.
    JSONValue::Object toWrite;
    JSONValue::Object before;
    const JSONValue::Object fitted = applicable(values, device);
    for (auto it = fitted.cbegin(); it != fitted.cend(); ++it) {
        const JSONValue* current = device.json.member(it.key());
        if (current && *current == it.value())
            continue;
        toWrite.insert(it.key(), it.value());
        // Only a value that was there can be put back, so a key that was absent or null is written
        // but not kept for the revert.
        if (current && !current->isNull())
            before.insert(it.key(), *current);
    }

    const QStringList failed = co_await write(toWrite, device, writes);
    if (guard)
        co_await guard->refresh(devicePath(device.id));

    // A key that failed was not changed by this restore, so a later revert must not write it.
    for (const QString& key : failed)
        before.remove(key);
    note.revert = before;
    note.nameRestored = toWrite.contains(kName) && !failed.contains(kName);
    note.settingsCount = 0;
    // The name is counted apart in nameRestored. A name and three settings to write, with one
    // setting failing, give a count of 2.
    for (const QString& key : toWrite.keys())
        if (key != kName && !failed.contains(key))
            ++note.settingsCount;
    note.failed = failed;
    // Set even when some keys failed; the failed list tells which.
    note.applied = true;
    // The guard is tested first because restoreGroup() needs a live store.
    if (includeSettings)
        note.groupAdded = guard && restoreGroup(note.remembered, *guard, device);
    co_return note;
}

// True only when this call put the device into a group, which is what revert() relies on to take
// it out again.
bool restoreGroup(const RememberedDevice& remembered, const StationRead& store, const MobileDevice& device)
{
    if (!remembered.groupName)
        return false;
    const QString key = StationIdentity::groupsKey(store);
    const QString member = groupMemberKey(device);
    DeviceGroupStore& groups = DeviceGroupStore::shared();
    // A device that is in a group already stays there, whatever was remembered.
    if (groups.group(member, key))
        return false;
    // Groups are matched by name, not by id, and the first match takes the device.
    for (const DeviceGroup& group : groups.groups(key)) {
        if (group.name == *remembered.groupName) {
            groups.add({member}, group.id, key);
            return true;
        }
    }
    // A group is made again only where it was: elsewhere the same name may
    // mean something else.
    if (remembered.groupsKey != key)
        return false;
    groups.create(*remembered.groupName, remembered.groupColor.value_or(QStringLiteral("blue")), {member},
                  key);
    return true;
}

QCoro::Task<> restoreNow(QUuid noteId, StationWrites& writes)
{
    const QPointer<DeviceMemory> memory(&DeviceMemory::shared());
    const std::optional<DeviceRestoreDetail::Editable> target =
        DeviceRestoreDetail::editable(*memory, noteId, writes);
    if (!target)
        co_return;
    // Marked before the first request and released after the last, by the same serial.
    memory->markPending(target->note.serial);
    const DeviceRestoreNote restored = co_await applyRestore(target->note, writes, target->device, true);
    if (!memory)
        co_return;
    memory->releasePending(target->note.serial);
    memory->updateNote(restored);
}

QCoro::Task<> revert(QUuid noteId, StationWrites& writes)
{
    const QPointer<DeviceMemory> memory(&DeviceMemory::shared());
    const WeakStationRead guard(&writes.read());
    const std::optional<DeviceRestoreDetail::Editable> target =
        DeviceRestoreDetail::editable(*memory, noteId, writes);
    if (!target)
        co_return;
    const DeviceRestoreNote& note = target->note;
    const MobileDevice& device = target->device;
    // Written without applicable(), since these values were read from the device itself before the
    // restore.
    const QStringList failed = co_await write(note.revert, device, writes);
    if (!guard)
        co_return;
    // Only a membership the restore added is taken back.
    if (note.groupAdded)
        DeviceGroupStore::shared().remove({groupMemberKey(device)}, StationIdentity::groupsKey(*guard));
    co_await guard->refresh(devicePath(device.id));
    if (!memory)
        co_return;
    // Fetched again because the note may have changed or gone during the waits; the copy in target
    // dates from before them. Only the two fields below are altered.
    std::optional<DeviceRestoreNote> now = memory->note(noteId);
    if (!now)
        co_return;
    // Set even when some keys could not be put back; the message then names them, and it is
    // cleared when all went well.
    now->reverted = true;
    now->message = failed.isEmpty()
                       ? std::nullopt
                       : std::optional<QString>(L("Tagasi ei õnnestunud: ", "Could not revert: ") +
                                                failed.join(QStringLiteral(", ")));
    memory->updateNote(*now);
}

} // namespace DeviceRestore
