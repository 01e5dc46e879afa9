// What the routing of the mirror allows and where it is wrong: stereo
// pairs, input sources, links on another RF channel than their device, and
// what moving a device to another RF channel would carry along.

#include "zadezavu/rules/RFChannelMove.h"
#include "zadezavu/rules/RFLinkMismatch.h"
#include "zadezavu/rules/RoutingRecords.h"
#include "zadezavu/rules/StereoPairs.h"
#include "zadezavu/store/StationMirror.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StoreResources.h"
#include "zadezavu/store/ZadezavuStore.h"

using namespace StoreResources;

// ---- reading the mirror ------------------------------------------------------------------

RoutingRecords StationRead::routingRecords() const
{
    RoutingRecords records{devices(), audioInputs(), audioOutputs(), audioLinks(), rfChannels()};
    records.linkDevices = store().m_mirror->linkDevicesIn(store().m_deviceOrder);
    records.linkPorts = store().m_mirror->linkPorts();
    return records;
}

const QStringList& StationRead::routingKinds()
{
    static const QStringList kinds{kPaired, kInputs, kOutputs, kLinks, kChannels};
    return kinds;
}

std::optional<QString> StationRead::stereoProblem(qint64 left, std::optional<qint64> ownLink, qint64 modeId,
                                                  std::optional<qint64> rfChannelId) const
{
    return StereoPairs::problem(routingRecords(), left, ownLink, modeId, rfChannelId);
}

QString StationRead::inputBusyText(qint64 input, qint64 link) const
{
    return StereoPairs::inputBusyText(routingRecords(), input, link);
}

QList<qint64> StationRead::stereoPartnerInputs(qint64 input) const
{
    return StereoPairs::partnerInputs(routingRecords(), input);
}

qint64 StationRead::iemStereoCounterpart(std::optional<qint64> monoModeId, qint64 fallback)
{
    return StereoPairs::iemStereoCounterpart(monoModeId, fallback);
}

qint64 StationRead::iemMonoCounterpart(std::optional<qint64> stereoModeId, qint64 fallback)
{
    return StereoPairs::iemMonoCounterpart(stereoModeId, fallback);
}

std::optional<StereoPairIssue> StationRead::stereoPairIssue(const MobileDevice& device) const
{
    return StereoPairs::issue(routingRecords(), device);
}

// ---- RF link mismatches and moves -------------------------------------------------------------

std::optional<RFLinkMismatch> StationRead::rfLinkMismatch(const MobileDevice& device) const
{
    return RFLinkMismatch::detect(routingRecords(), device);
}

QList<std::pair<MobileDevice, RFLinkMismatch>> StationRead::rfLinkMismatches() const
{
    const RoutingRecords records = routingRecords();
    QList<std::pair<MobileDevice, RFLinkMismatch>> list;
    for (const MobileDevice& device : records.devices) {
        if (std::optional<RFLinkMismatch> issue = RFLinkMismatch::detect(records, device))
            list.append({device, std::move(*issue)});
    }
    return list;
}

StationRead::RFChannelMovePlan StationRead::rfMovePlan(qint64 mtUid, qint64 target) const
{
    RoutingRecords records = routingRecords();
    // The device is looked up by its path, like every other operation does.
    if (const std::optional<MobileDevice> d = device(mtUid); d && !records.device(mtUid))
        records.devices.append(*d);
    // The target's slots are the same for every device: counted once per change of the links.
    return RFChannelMovePlan::make(records, mtUid, target, usedSlots(target));
}
