#include "zadezavu/store/StationRouting.h"

// What the routing of the mirror allows and where it is wrong: stereo
// pairs, input sources, links on another RF channel than their device, and
// what moving a device to another RF channel would carry along.

#include "zadezavu/rules/RFChannelMove.h"
#include "zadezavu/rules/RFLinkMismatch.h"
#include "zadezavu/rules/RoutingRecords.h"
#include "zadezavu/rules/StereoPairs.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationMirror.h"
#include "zadezavu/store/StoreResources.h"
#include "zadezavu/store/ZadezavuStore.h"

using namespace StoreResources;

// ---- reading the mirror ------------------------------------------------------------------

namespace StationRouting {

std::optional<QString> stereoProblem(const StationRead& station, qint64 left, std::optional<qint64> ownLink,
                                     qint64 modeId, std::optional<qint64> rfChannelId)
{
    return StereoPairs::problem(StationLookups::routingRecords(station), left, ownLink, modeId, rfChannelId);
}

QString inputBusyText(const StationRead& station, qint64 input, qint64 link)
{
    return StereoPairs::inputBusyText(StationLookups::routingRecords(station), input, link);
}

QList<qint64> stereoPartnerInputs(const StationRead& station, qint64 input)
{
    return StereoPairs::partnerInputs(StationLookups::routingRecords(station), input);
}

qint64 iemStereoCounterpart(std::optional<qint64> monoModeId, qint64 fallback)
{
    return StereoPairs::iemStereoCounterpart(monoModeId, fallback);
}

qint64 iemMonoCounterpart(std::optional<qint64> stereoModeId, qint64 fallback)
{
    return StereoPairs::iemMonoCounterpart(stereoModeId, fallback);
}

std::optional<StereoPairIssue> stereoPairIssue(const StationRead& station, const MobileDevice& device)
{
    return StereoPairs::issue(StationLookups::routingRecords(station), device);
}

std::optional<RFLinkMismatch> rfLinkMismatch(const StationRead& station, const MobileDevice& device)
{
    return RFLinkMismatch::detect(StationLookups::routingRecords(station), device);
}

QList<std::pair<MobileDevice, RFLinkMismatch>> rfLinkMismatches(const StationRead& station)
{
    const RoutingRecords records = StationLookups::routingRecords(station);
    QList<std::pair<MobileDevice, RFLinkMismatch>> list;
    for (const MobileDevice& device : records.devices) {
        if (std::optional<RFLinkMismatch> issue = RFLinkMismatch::detect(records, device))
            list.append({device, std::move(*issue)});
    }
    return list;
}

RFChannelMovePlan rfMovePlan(const StationRead& station, qint64 mtUid, qint64 target)
{
    RoutingRecords records = StationLookups::routingRecords(station);
    // The device is looked up by its path, like every other operation does.
    if (const std::optional<MobileDevice> d = StationLookups::device(station, mtUid);
        d && !records.device(mtUid))
        records.devices.append(*d);
    // The target's slots are the same for every device: counted once per change of the links.
    return RFChannelMovePlan::make(records, mtUid, target, StationLookups::usedSlots(station, target));
}

} // namespace StationRouting

const QStringList& StationRouting::routingKinds()
{
    static const QStringList kinds{kPaired, kInputs, kOutputs, kLinks, kChannels};
    return kinds;
}
