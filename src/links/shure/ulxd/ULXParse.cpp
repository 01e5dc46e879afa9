#include "links/shure/ulxd/ULXParse.h"

#include "links/shure/common/PSMParse.h"
#include "links/shure/common/ShureReplies.h"
#include "links/shure/common/ShureValues.h"

namespace {

const QLatin1StringView kULXUnknown("UNKN");

std::optional<double> ulxLevel(const QString& text, double offset, bool dropPlus)
{
    const std::optional<double> v = ShureValues::number(text, dropPlus);
    return v ? std::optional(*v - offset) : std::nullopt;
}

/// The transmitter keys; false for another key.
bool ulxApplyTransmitter(const QString& key, const QString& v, ULXTransmitter& tx)
{
    using namespace ShureValues;
    if (key == QLatin1String("TX_TYPE"))
        tx.type = v;
    else if (key == QLatin1String("TX_DEVICE_ID"))
        tx.name = v;
    else if (key == QLatin1String("BATT_BARS"))
        tx.batteryBars = integer(v, 255);
    else if (key == QLatin1String("BATT_CHARGE"))
        tx.batteryPercent = integer(v, 255);
    else if (key == QLatin1String("BATT_RUN_TIME")) {
        const std::optional<int> minutes = integer(v, 65535);
        tx.batteryMinutes = minutes == 65534   ? std::optional(-2)
                            : minutes == 65533 ? std::optional(-1)
                                               : minutes;
    } else if (key == QLatin1String("BATT_HEALTH"))
        tx.batteryHealth = integer(v, 255);
    else if (key == QLatin1String("BATT_CYCLE"))
        tx.batteryCycles = integer(v, 65535);
    else if (key == QLatin1String("BATT_TYPE"))
        tx.batteryType = text(v, kULXUnknown);
    else if (key == QLatin1String("BATT_TEMP_C"))
        tx.temperatureC = offsetInteger(v, 40, 255);
    else if (key == QLatin1String("TX_OFFSET"))
        tx.offsetDb = offsetInteger(v, 12, 255);
    else if (key == QLatin1String("TX_RF_PWR"))
        tx.rfPower = text(v, kULXUnknown);
    else if (key == QLatin1String("TX_MENU_LOCK"))
        tx.menuLock = text(v, kULXUnknown);
    else if (key == QLatin1String("TX_PWR_LOCK"))
        tx.powerLock = text(v, kULXUnknown);
    else if (key == QLatin1String("TX_MUTE_STATUS"))
        tx.muted = text(v, kULXUnknown);
    else if (key == QLatin1String("TX_MUTE_BUTTON_STATUS"))
        tx.muteButton = text(v, kULXUnknown);
    else if (key == QLatin1String("TX_POWER_SOURCE"))
        tx.powerSource = text(v, QLatin1StringView("UNKNOWN"));
    else if (key == QLatin1String("TX_FW_VER"))
        tx.firmware = v;
    else
        return false;
    return true;
}

/// A new model fits the channel list: the channels that stay keep their values.
void ulxFitChannels(ULXDevice& record)
{
    const int count = ULXProtocol::channelCount(record.model);
    if (record.channels.size() == count)
        return;
    QList<ULXChannel> fitted;
    fitted.reserve(count);
    for (int i = 1; i <= count; ++i) {
        const ULXChannel* kept = record.channel(i);
        fitted.append(kept ? *kept : ULXDevice::makeChannel(record.id, i));
    }
    record.channels = std::move(fitted);
}

/// A receiver-level reply.
void ulxApplyDevice(const PSMMessage& m, ULXDevice& record, ULXBatch& batch)
{
    const QString& key = m.key;
    const QString& v = m.value;
    if (key == QLatin1String("DEVICE_ID")) {
        record.deviceName = v;
        batch.deviceName = v;
    } else if (key == QLatin1String("MODEL")) {
        if (v == record.model)
            return;
        record.model = v;
        batch.model = v;
        ulxFitChannels(record);
    } else if (key == QLatin1String("FW_VER")) {
        record.firmware = v;
    } else if (key == QLatin1String("HIGH_DENSITY")) {
        record.highDensity = PSMParse::boolValue(v);
    } else if (key == QLatin1String("ENCRYPTION")) {
        record.encryption = v;
    } else if (key == QLatin1String("ENCRYPTION_REGENERATE_KEY")) {
        record.regenerate = v;
        if (v == QLatin1String("COMPLETED"))
            batch.keyRenewed = true;
    } else if (key == QLatin1String("FREQUENCY_DIVERSITY_MODE")) {
        record.fdMode = v;
    } else if (key == QLatin1String("AUDIO_SUMMING_MODE")) {
        record.summing = v;
    } else if (key == QLatin1String("SCAN_LOCK")) {
        record.scanLock = PSMParse::boolValue(v);
    } else if (key == QLatin1String("SYNC_LOCK")) {
        record.syncLock = PSMParse::boolValue(v);
    } else if (key == QLatin1String("NA_DEVICE_NAME")) {
        record.danteName = v;
    } else if (key == QLatin1String("RF_BAND")) {
        record.band = v;
    }
}

} // namespace

namespace ULXParse {

const QSet<QString>& meterKeys()
{
    static const QSet<QString> keys{QStringLiteral("RX_RF_LVL"), QStringLiteral("AUDIO_LVL"),
                                    QStringLiteral("RF_ANTENNA"), QStringLiteral("METER_RATE")};
    return keys;
}

void applyChannel(const QString& key, const QString& value, ULXChannel& channel, const QDateTime& now)
{
    using namespace ShureValues;
    const QString v = PSMParse::trimBlanks(value);
    if (key == QLatin1String("CHAN_NAME"))
        channel.name = v;
    else if (key == QLatin1String("FREQUENCY"))
        channel.frequencyKHz = kHzDigits(v);
    else if (key == QLatin1String("GROUP_CHAN"))
        channel.groupChan = v;
    else if (key == QLatin1String("AUDIO_GAIN"))
        channel.gainDb = offsetInteger(v, 18, std::nullopt);
    else if (key == QLatin1String("AUDIO_MUTE"))
        channel.mute = PSMParse::boolValue(v);
    else if (key == QLatin1String("ENCRYPTION_WARNING"))
        channel.encryptionWarning = v.toUpper() == QLatin1String("ON");
    else if (key == QLatin1String("RF_INT_DET"))
        channel.interference = v.toUpper() == QLatin1String("CRITICAL");
    else if (key == QLatin1String("METER_RATE"))
        channel.meterRateMs = integer(v);
    else if (key == QLatin1String("NA_CHAN_NAME"))
        channel.danteName = v;
    else if (key == QLatin1String("RF_ANTENNA"))
        channel.antenna = v;
    else if (key == QLatin1String("RX_RF_LVL")) {
        channel.rfDbm = ulxLevel(v, 128, true);
        channel.meterAt = now;
    } else if (key == QLatin1String("AUDIO_LVL")) {
        channel.audioDbfs = ulxLevel(v, 50, true);
        channel.meterAt = now;
    } else
        (void)ulxApplyTransmitter(key, v, channel.tx);
}

void applySample(const QString& value, ULXChannel& channel, const QDateTime& now)
{
    const QStringList f = value.split(u' ', Qt::SkipEmptyParts);
    if (f.size() < 3)
        return;
    channel.antenna = f[0];
    channel.rfDbm = ulxLevel(f[1], 128, false);
    channel.audioDbfs = ulxLevel(f[2], 50, false);
    channel.meterAt = now;
}

ULXBatch read(const QStringList& lines, ULXDevice& record, const QDateTime& now)
{
    ULXBatch batch;
    record.lastSeen = now;
    batch.take(ShureReplies::walk(
        lines, record, meterKeys(), [&](const PSMMessage& m) { ulxApplyDevice(m, record, batch); },
        [&now](const PSMMessage& m, const QString&, ULXChannel& channel) {
            applyChannel(m.key, m.value, channel, now);
        },
        [&now](const QString& value, ULXChannel& channel) { applySample(value, channel, now); }));
    return batch;
}

} // namespace ULXParse
