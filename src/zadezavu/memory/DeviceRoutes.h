#pragma once

#include "devices/RememberedDevice.h"

#include <QCoroTask>
#include <QList>
#include <QStringList>
#include <QUuid>
#include <optional>

class StationRead;
class StationWrites;

/// Which of a remembered device's connections can be made again now: the
/// remembered outputs and IEM input that are free, and a text for each
/// remembered port that is missing or in use (ports are never taken over).
struct DeviceRoutePlan
{
    QList<qint64> outputs;          ///< free remembered MIC outputs, in remembered order
    std::optional<qint64> iemInput; ///< the IEM input (left of a pair) when it can be linked
    QStringList skipped;            ///< "output 4 does not exist", …

    friend bool operator==(const DeviceRoutePlan&, const DeviceRoutePlan&) = default;
};

/// Making a remembered device's audio connections again, on request from its
/// restore note, through the store's routing operations (which show what
/// they refuse in lastError).
///
///     const DeviceRoutePlan plan = DeviceRoutes::routePlan(note.remembered, note.mtUid, store);
///     co_await DeviceRoutes::restoreRoutes(note.id, writes);
///
/// GUI thread.
namespace DeviceRoutes {

/// The plan for the device now paired under mtUid; empty when it is not.
/// Reads the mirror only.
[[nodiscard]] DeviceRoutePlan routePlan(const RememberedDevice& remembered, qint64 mtUid,
                                        const StationRead& store);

/// The MIC link's mode: the remembered one while a MIC mode has that id,
/// else 4 (mono "LIVE").
[[nodiscard]] qint64 micMode(const RememberedDevice& remembered);
/// The IEM link's mode: the remembered one while an IEM mode of that id has
/// the remembered channel count (stereo or not), else 7 (stereo "LIVE") or 4.
[[nodiscard]] qint64 iemMode(const RememberedDevice& remembered);

/// Links the planned ports one after the other (each output read back with
/// the device), then the IEM input, and marks the note's routesRestored,
/// also when nothing could be linked. Editing locked: only the store's
/// lastError says so. A note gone: nothing.
QCoro::Task<> restoreRoutes(QUuid noteId, StationWrites& writes);

} // namespace DeviceRoutes
