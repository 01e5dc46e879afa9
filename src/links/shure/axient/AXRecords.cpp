#include "links/shure/axient/AXRecords.h"

#include "foundation/settings/AppLanguage.h"

namespace {

const QString kAXLinkedActive = QStringLiteral("LINKED.ACTIVE");

} // namespace

std::optional<std::pair<int, AXSlot>> AXChannelFields::activeSlot() const
{
    // The map is ordered by slot number.
    for (auto it = slots.cbegin(); it != slots.cend(); ++it) {
        if (it->status == kAXLinkedActive)
            return std::pair(it.key(), it.value());
    }
    return std::nullopt;
}

std::optional<double> AXChannelFields::rssiMax() const
{
    std::optional<double> best;
    for (const std::optional<double>& level : rssi) {
        if (level && (!best || *level > *best))
            best = level;
    }
    return best;
}

QString AXRecordTable::product(qsizetype channels)
{
    return channels == 2 ? QStringLiteral("AD4D") : QStringLiteral("AD4Q");
}

QStringList AXRecordTable::problems(const Channel& channel)
{
    QStringList out;
    if (channel.interference || channel.interference2)
        out.append(L("Häired", "Interference"));
    if (channel.encryptionError)
        out.append(L("Krüpteeringu viga (sobimatu saatja)", "Encryption error (mismatched transmitter)"));
    if (channel.unregisteredTx)
        out.append(L("Registreerimata saatja", "Unregistered transmitter"));
    return out;
}

bool AXRecordTable::heard(const AXTransmitter& tx)
{
    return tx.model.value_or(QStringLiteral("UNKNOWN")) != QLatin1String("UNKNOWN");
}

QString AXRecordTable::batteryFault()
{
    return L("Aku side viga", "Battery communication warning");
}

std::optional<QString> AXRecordTable::muted(const AXTransmitter& tx)
{
    if (tx.muteMode != QLatin1String("MUTE"))
        return std::nullopt;
    return L("Saatja vaigistatud (lüliti)", "Transmitter muted (switch)");
}

bool AXRecordTable::clearMeters(AXChannelFields& channel)
{
    const bool had = channel.audioPeak || channel.audioRms || channel.quality || !channel.rssi.isEmpty() ||
                     !channel.antennas.isEmpty();
    channel.audioPeak.reset();
    channel.audioRms.reset();
    channel.quality.reset();
    channel.rssi.clear();
    channel.antennas.clear();
    return had;
}

int axChannelCount(const QString& model)
{
    return model.toUpper().contains(QLatin1String("AD4D")) ? 2 : 4;
}
