#include "links/shure/axient/AXRecords.h"

#include "foundation/settings/AppLanguage.h"
#include "links/shure/common/ShureReceiverChannels.h"

namespace {

const QString kAXLinkedActive = QStringLiteral("LINKED.ACTIVE");

} // namespace

// ---- channel ---------------------------------------------------------------------------------

QString AXChannel::displayName() const
{
    return ShureReceiverChannels::displayName(name.trimmed(), index);
}

QString AXChannel::frequencyText() const
{
    return ShureReceiverChannels::frequencyText(frequencyKHz);
}

std::optional<std::pair<int, AXSlot>> AXChannel::activeSlot() const
{
    // The map is ordered by slot number.
    for (auto it = slots.cbegin(); it != slots.cend(); ++it) {
        if (it->status == kAXLinkedActive)
            return std::pair(it.key(), it.value());
    }
    return std::nullopt;
}

std::optional<double> AXChannel::rssiMax() const
{
    std::optional<double> best;
    for (const std::optional<double>& level : rssi) {
        if (level && (!best || *level > *best))
            best = level;
    }
    return best;
}

QStringList AXChannel::warnings() const
{
    QStringList out;
    if (interference || interference2)
        out.append(L("Häired", "Interference"));
    if (encryptionError)
        out.append(L("Krüpteeringu viga (sobimatu saatja)", "Encryption error (mismatched transmitter)"));
    if (unregisteredTx)
        out.append(L("Registreerimata saatja", "Unregistered transmitter"));
    if (tx.model.value_or(QStringLiteral("UNKNOWN")) == QLatin1String("UNKNOWN"))
        return out;
    if (tx.batteryBars && *tx.batteryBars <= 1)
        out.append(L("Aku tühjenemas", "Battery low"));
    if (tx.batteryMinutes == -1)
        out.append(L("Aku side viga", "Battery communication warning"));
    if (tx.muteMode == QLatin1String("MUTE"))
        out.append(L("Saatja vaigistatud (lüliti)", "Transmitter muted (switch)"));
    return out;
}

bool AXChannel::clearMeters()
{
    const bool had = audioPeak || audioRms || quality || meterAt || !rssi.isEmpty() || !antennas.isEmpty();
    audioPeak.reset();
    audioRms.reset();
    quality.reset();
    meterAt.reset();
    rssi.clear();
    antennas.clear();
    return had;
}

// ---- receiver --------------------------------------------------------------------------------

AXDevice::AXDevice(const QString& host, int channelCount)
    : id(host)
    , channels(ShureReceiverChannels::make<AXChannel>(host, channelCount))
{
}

AXChannel AXDevice::makeChannel(const QString& host, int index)
{
    return ShureReceiverChannels::makeOne<AXChannel>(host, index);
}

QString AXDevice::productLabel() const
{
    const QString trimmed = model.trimmed();
    if (!trimmed.isEmpty())
        return trimmed;
    return channels.size() == 2 ? QStringLiteral("AD4D") : QStringLiteral("AD4Q");
}

QString AXDevice::displayName() const
{
    const QString trimmed = deviceName.trimmed();
    return trimmed.isEmpty() ? productLabel() + u' ' + id : trimmed;
}

AXChannel* AXDevice::channel(int index)
{
    return ShureReceiverChannels::find(channels, index);
}

const AXChannel* AXDevice::channel(int index) const
{
    return ShureReceiverChannels::find(channels, index);
}

int axChannelCount(const QString& model)
{
    return model.toUpper().contains(QLatin1String("AD4D")) ? 2 : 4;
}
