#pragma once

#include "zadezavu/shell/audioio/rows/IEMRouting.h"

#include <QCoroTask>
#include <QPointer>
#include <optional>

class StationWrites;

/// Carrying out a click on an SEK cell through the store's routing
/// operations. Each write starts one coroutine on the GUI thread and
/// returns at once; no result is read (the store reports failures itself)
/// and the cells follow the mirror.
namespace IEMActions {

/// Starts the action for the device. A move to another RF channel is not
/// started: its question is returned for the caller to ask; nothing else is.
std::optional<IEMRouting::PendingMoveJoin>
perform(StationWrites* writes, const IEMRouting::CellAction& action, const MobileDevice& device);

/// Takes the device off its IEM link when it still has one, then re-reads.
QCoro::Task<> remove(QPointer<StationWrites> writes, qint64 mtUid);

/// The confirmed move: the device leaves its IEM link, goes to the RF
/// channel (its MIC link carried along) and then listens to the input. The
/// toast is shown only when the device hears the input's link afterwards;
/// a device unpaired meanwhile, or a refused channel change, ends it quietly
/// (the store has said why). True when the toast was shown.
QCoro::Task<bool> moveAndJoin(QPointer<StationWrites> writes, IEMRouting::PendingMoveJoin pending);

} // namespace IEMActions
