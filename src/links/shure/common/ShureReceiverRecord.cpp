#include "links/shure/common/ShureReceiverRecord.h"

#include "foundation/settings/AppLanguage.h"

namespace ShureReceiverChannels {

QStringList transmitterWarnings(QStringList out, const ShureTransmitterCore& tx, const QString& batteryFault,
                                const std::optional<QString>& muted)
{
    if (tx.batteryBars && *tx.batteryBars <= 1)
        out.append(L("Aku tühjenemas", "Battery low"));
    if (tx.batteryMinutes == -1)
        out.append(batteryFault);
    if (muted)
        out.append(*muted);
    return out;
}

} // namespace ShureReceiverChannels
