#include "links/shure/ulxd/ULXParse.h"

#include "foundation/data/TextBlanks.h"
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

const ShureReplies::TransmitterKeys kULXTransmitterKeys{
    .bars = QLatin1StringView("BATT_BARS"),
    .percent = QLatin1StringView("BATT_CHARGE"),
    .minutes = QLatin1StringView("BATT_RUN_TIME"),
    .health = QLatin1StringView("BATT_HEALTH"),
    .cycles = QLatin1StringView("BATT_CYCLE"),
    .type = QLatin1StringView("BATT_TYPE"),
    .temperature = QLatin1StringView("BATT_TEMP_C"),
};

/// The ULX-D transmitter's own keys; false for another key.
bool ulxApplyTransmitter(const QString& key, const QString& v, ULXTransmitter& tx)
{
    using ShureValues::text;
    if (key == QLatin1String("TX_TYPE"))
        tx.type = v;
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
        return ShureReplies::applyTransmitter(kULXTransmitterKeys, key, v, tx);
    return true;
}

/// A receiver-level reply.
void ulxApplyDevice(const PSMMessage& m, ULXDevice& record, ULXBatch& batch)
{
    const QString& key = m.key;
    const QString& v = m.value;
    if (ShureReplies::applyDevice(m, record, batch, ULXProtocol::channelCount))
        return;
    if (key == QLatin1String("HIGH_DENSITY")) {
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
    const QString v = TextBlanks::blanksTrimmed(value);
    if (ShureReplies::applyChannel(key, v, channel))
        return;
    if (key == QLatin1String("GROUP_CHAN"))
        channel.groupChan = v;
    else if (key == QLatin1String("ENCRYPTION_WARNING"))
        channel.encryptionWarning = v.toUpper() == QLatin1String("ON");
    else if (key == QLatin1String("RF_INT_DET"))
        channel.interference = v.toUpper() == QLatin1String("CRITICAL");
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
