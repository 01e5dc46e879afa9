#pragma once

#include "foundation/data/JSONValue.h"
#include "records/zadezavu/MobileDevice.h"

#include <QList>
#include <QString>
#include <QStringList>

/// One set of device fields fitted to each device of a bulk edit, and the
/// one-line summary of the edit. Pure functions.
namespace BulkApply {

/// Keys only an SEK has: every "headphone…" key, "micLineSelection" and
/// "cableEmulation".
[[nodiscard]] bool sekOnly(const QString& key);

/// The body to write to device: SEK-only fields left out for other types, a
/// low-cut the type does not offer left out (and name + ": low-cut" appended
/// to skipped), the preamp gain held in the type's range, a name cleaned.
[[nodiscard]] JSONValue::Object bodyFor(const MobileDevice& device, const JSONValue::Object& values,
                                        QStringList& skipped);

/// "n devices updated", then "skipped: …" and "failed: …" when not empty,
/// joined with " · ", in the current language.
[[nodiscard]] QString summary(int updated, const QStringList& skipped, const QStringList& failed);

/// What a bulk edit did, device by device, with its summary line. A device
/// gone before its write, or left with nothing to write, is neither updated
/// nor failed but passed over.
struct Outcome
{
    QList<qint64> updated;
    QList<qint64> passedOver;
    QList<qint64> failed;
    QString summary; ///< summary() of the edit
};

} // namespace BulkApply
