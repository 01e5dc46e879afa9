// Links on another RF channel than their device, and moving a device with
// its links to another RF channel.

#include "zadezavu/ZadezavuStore.h"

std::optional<RFLinkMismatch> ZadezavuStore::rfLinkMismatch(const MobileDevice& device) const
{
    return RFLinkMismatch::detect(routingRecords(), device);
}

QList<std::pair<MobileDevice, RFLinkMismatch>> ZadezavuStore::rfLinkMismatches() const
{
    const RoutingRecords records = routingRecords();
    QList<std::pair<MobileDevice, RFLinkMismatch>> list;
    for (const MobileDevice& device : records.devices) {
        if (std::optional<RFLinkMismatch> issue = RFLinkMismatch::detect(records, device))
            list.append({device, std::move(*issue)});
    }
    return list;
}

ZadezavuStore::RFChannelMovePlan ZadezavuStore::rfMovePlan(qint64 mtUid, qint64 target) const
{
    return RFChannelMovePlan::make(routingRecords(), mtUid, target);
}
