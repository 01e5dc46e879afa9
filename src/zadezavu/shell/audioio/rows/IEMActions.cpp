#include "zadezavu/shell/audioio/rows/IEMActions.h"

#include "foundation/kit/ToastCenter.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationLinks.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/InEarRouting.h"
#include "zadezavu/store/operations/LinkRouting.h"
#include "zadezavu/store/operations/RFMoves.h"

namespace {

QString rfChannelKey()
{
    return QStringLiteral("rfChannelId");
}

} // namespace

namespace IEMActions {

std::optional<IEMRouting::PendingMoveJoin>
perform(StationWrites* writes, const IEMRouting::CellAction& action, const MobileDevice& device)
{
    using Kind = IEMRouting::CellAction::Kind;
    if (!writes)
        return std::nullopt;
    switch (action.kind) {
    case Kind::route: writes->inEar().routeInputToDevice(action.input, device.id, action.mode); break;
    case Kind::makeStereo: writes->inEar().makeStereoIEM(device.id, action.input, action.mode); break;
    case Kind::toMono: writes->inEar().makeMonoIEM(device.id, action.input, action.mode); break;
    case Kind::remove: remove(writes, device.id); break;
    case Kind::moveAndJoin:
        return IEMRouting::PendingMoveJoin{device.id, device.name(), action.input, action.mode, action.rf};
    case Kind::none: break;
    }
    return std::nullopt;
}

QCoro::Task<> remove(QPointer<StationWrites> writes, qint64 mtUid)
{
    const WeakStationRead store = writes ? &writes->read() : nullptr;
    if (!store)
        co_return;
    const std::optional<MobileDevice> device = StationLookups::device(*store, mtUid);
    const std::optional<qint64> link = device ? device->iemLink() : std::nullopt;
    if (!link)
        co_return;
    co_await writes->links().releaseIEMLink(*link, mtUid);
    if (!store)
        co_return;
    co_await writes->links().resync();
}

QCoro::Task<bool> moveAndJoin(QPointer<StationWrites> writes, IEMRouting::PendingMoveJoin pending)
{
    const WeakStationRead store = writes ? &writes->read() : nullptr;
    if (!store || !StationLookups::device(*store, pending.mtUid))
        co_return false;
    if (const std::optional<MobileDevice> device = StationLookups::device(*store, pending.mtUid);
        device && device->iemLink()) {
        co_await writes->links().releaseIEMLink(*device->iemLink(), pending.mtUid);
        if (!store)
            co_return false;
        co_await writes->links().resync();
        if (!store)
            co_return false;
    }
    const std::optional<MobileDevice> device = StationLookups::device(*store, pending.mtUid);
    if (!device)
        co_return false;
    StationWrites::Outcome moved;
    if (device->micLink()) {
        moved = co_await writes->moves().moveDeviceToRFChannel(pending.mtUid, pending.rf);
    } else {
        JSONValue::Object fields;
        fields[rfChannelKey()] = JSONValue(pending.rf);
        moved = co_await writes->setDevice(*device, std::move(fields));
    }
    if (!store || !moved)
        co_return false;
    const StationWrites::Outcome routed =
        co_await writes->inEar().routeInputToDevice(pending.input, pending.mtUid, pending.mode);
    if (!store || !routed)
        co_return false;
    // The toast tells what happened; a refusal keeps the store's own message.
    const std::optional<MobileDevice> after = StationLookups::device(*store, pending.mtUid);
    const std::optional<AudioPort> input = StationLookups::audioInput(*store, pending.input);
    const std::optional<qint64> heard = input ? StationLinks::inputLink(*input) : std::nullopt;
    if (!after || !heard || after->iemLink() != heard)
        co_return false;
    ToastCenter::shared().show(IEMRouting::moveToast(pending));
    co_return true;
}

} // namespace IEMActions
