#pragma once

#include "devices/RememberedDevice.h"
#include "foundation/data/JSONValue.h"
#include "records/zadezavu/MobileDevice.h"

#include <QCoroTask>
#include <QStringList>
#include <QUuid>

class StationRead;
class StationWrites;

/// Putting a remembered device's name, settings and group back on a new
/// pairing, and taking that back: the restore of one note (automatic, from
/// the pairing watch, or on request), its undo, and the parts the device
/// replacement shares (the remembered keys, the fitting of values to a
/// device, the write of such values).
///
///     co_await DeviceRestore::restoreNow(note.id, writes);  // name, settings and group
///     co_await DeviceRestore::revert(note.id, writes);      // the values it wrote over
///
/// The outcome lands in the note (DeviceMemory::shared()); a failure is
/// taken from each write's own outcome, never from the store's lastError.
/// GUI thread. Every wait holds the store and the memory weakly and looks
/// the note up again by id afterwards: it may have been dismissed meanwhile.
namespace DeviceRestore {

/// The setup's device keys (StationRead::setupDeviceKeys) without "name"
/// and "sleep", in that order; worked out at each call.
[[nodiscard]] QStringList settingKeys();

/// The values that suit the target device: nulls dropped; the SEK's own keys
/// (headphone…, "micLineSelection", "cableEmulation") only for an SEK; a low
/// cut only when it rounds to one the type offers (kept as it was given);
/// the preamp gain held in the type's range as a number; a name cleaned
/// after the name rules and dropped when nothing but blanks is left.
[[nodiscard]] JSONValue::Object applicable(const JSONValue::Object& values, const MobileDevice& target);

/// Writes the values in one request, and when that is refused, key by key in
/// key order; the keys that still failed (none for no values: nothing is
/// sent). Leaves no error of its own in lastError.
QCoro::Task<QStringList> write(JSONValue::Object values, MobileDevice device, StationWrites& writes);

/// The note after restoring its remembered name (and, with includeSettings,
/// its settings and group) on the device: only values that differ from the
/// device's are written, then the device is read back once. The note's
/// applied, nameRestored, settingsCount, failed and revert describe this
/// restore; groupAdded only with includeSettings.
QCoro::Task<DeviceRestoreNote> applyRestore(DeviceRestoreNote note, StationWrites& writes,
                                            MobileDevice device, bool includeSettings);

/// Puts the device back into its remembered group at this station: a group
/// of that name, or, only at the station it was remembered at, a new one in
/// its remembered colour (else "blue"). False when the device is already in
/// a group, was in none, or no group of that name may be made here.
bool restoreGroup(const RememberedDevice& remembered, const StationRead& store, const MobileDevice& device);

/// Restores the note's name, settings and group whatever the restore mode;
/// the serial is pending meanwhile. Editing locked: only the store's
/// lastError says so. A note or device gone: nothing.
QCoro::Task<> restoreNow(QUuid noteId, StationWrites& writes);

/// Writes the note's revert values back, takes the device out of the
/// station's groups when the restore had put it into one, reads it back and
/// marks the note reverted (with the keys that failed as its message).
QCoro::Task<> revert(QUuid noteId, StationWrites& writes);

/// True, with "Editing is locked: <reason>" in the store's lastError, when
/// the store may not be changed now.
bool refuseWhenLocked(StationWrites& writes);

} // namespace DeviceRestore
