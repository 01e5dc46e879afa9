#include "links/shure/axient/AXParse.h"

#include "foundation/data/TextBlanks.h"
#include "links/shure/common/PSMParse.h"
#include "links/shure/common/ShureValues.h"

namespace {

std::optional<double> axLevel(const QString& text)
{
    const std::optional<double> v = ShureValues::number(text);
    return v ? std::optional(*v - 120) : std::nullopt;
}

const QLatin1StringView kAXUnknown("UNKNOWN");

const ShureReplies::TransmitterKeys kAXTransmitterKeys{
    .bars = QLatin1StringView("TX_BATT_BARS"),
    .percent = QLatin1StringView("TX_BATT_CHARGE_PERCENT"),
    .minutes = QLatin1StringView("TX_BATT_MINS"),
    .health = QLatin1StringView("TX_BATT_HEALTH_PERCENT"),
    .cycles = QLatin1StringView("TX_BATT_CYCLE_COUNT"),
    .type = QLatin1StringView("TX_BATT_TYPE"),
    .temperature = QLatin1StringView("TX_BATT_TEMP_C"),
};

/// The Axient Digital transmitter's own keys; false for another key.
bool axApplyTransmitter(const QString& key, const QString& v, AXTransmitter& tx)
{
    if (key == QLatin1String("TX_MODEL"))
        tx.model = v;
    else if (key == QLatin1String("TX_POWER_LEVEL"))
        tx.powerMW = ShureValues::integer(v, 255);
    else if (key == QLatin1String("TX_INPUT_PAD"))
        tx.padDb = ShureValues::offsetInteger(v, 12, 255);
    else if (key == QLatin1String("TX_LOCK"))
        tx.lock = ShureValues::text(v, kAXUnknown);
    else if (key == QLatin1String("TX_MUTE_MODE_STATUS"))
        tx.muteMode = ShureValues::text(v, kAXUnknown);
    else if (key == QLatin1String("TX_POLARITY"))
        tx.polarity = ShureValues::text(v, kAXUnknown);
    else if (key == QLatin1String("TX_TALK_SWITCH"))
        tx.talk = ShureValues::text(v, kAXUnknown);
    else
        return ShureReplies::applyTransmitter(kAXTransmitterKeys, key, v, tx);
    return true;
}

/// "RSSI": an antenna number 1…4 and its level plus 120.
void axApplyRSSI(const QString& value, AXChannel& channel, const QDateTime& now)
{
    const QStringList parts = value.trimmed().split(u' ', Qt::SkipEmptyParts);
    if (parts.size() != 2)
        return;
    bool ok = false;
    const int antenna = parts[0].toInt(&ok);
    const std::optional<double> level = ShureValues::number(parts[1]);
    if (!ok || !level || antenna < 1 || antenna > 4 ||
        !std::ranges::all_of(parts[0], [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return;
    while (channel.rssi.size() < antenna)
        channel.rssi.append(std::nullopt);
    channel.rssi[antenna - 1] = *level - 120;
    channel.meterAt = now;
}

/// A receiver-level reply; a new model refits the channel list.
void axApplyDevice(const PSMMessage& m, AXDevice& record, AXBatch& batch)
{
    const QString& key = m.key;
    if (ShureReplies::applyDevice(m, record, batch, axChannelCount))
        return;
    if (key == QLatin1String("TRANSMISSION_MODE"))
        record.transmissionMode = m.value;
    else if (key == QLatin1String("QUADVERSITY_MODE"))
        record.quadversity = PSMParse::boolValue(m.value);
    else if (key == QLatin1String("ENCRYPTION_MODE"))
        record.encryption = PSMParse::boolValue(m.value);
}

} // namespace

namespace AXParse {

const QSet<QString>& meterKeys()
{
    static const QSet<QString> keys{
        QStringLiteral("AUDIO_LEVEL_PEAK"), QStringLiteral("AUDIO_LEVEL_RMS"),
        QStringLiteral("CHAN_QUALITY"),     QStringLiteral("RSSI"),
        QStringLiteral("RSSI_LED_BITMAP"),  QStringLiteral("AUDIO_LED_BITMAP"),
        QStringLiteral("ANTENNA_STATUS"),   QStringLiteral("METER_RATE"),
    };
    return keys;
}

void applyChannel(const QString& key, const QString& value, AXChannel& channel, const QDateTime& now)
{
    const QString v = value.trimmed();
    if (key.startsWith(QLatin1String("SLOT_"))) {
        applySlot(key, v, channel);
        return;
    }
    if (ShureReplies::applyChannel(key, v, channel))
        return;
    if (key == QLatin1String("FREQUENCY2"))
        channel.frequency2KHz = ShureValues::kHzDigits(v);
    else if (key == QLatin1String("GROUP_CHANNEL"))
        channel.groupChannel = ShureValues::text(v, QLatin1StringView("--,--"));
    else if (key == QLatin1String("FD_MODE"))
        channel.fdMode = v;
    else if (key == QLatin1String("ENCRYPTION_STATUS"))
        channel.encryptionError = v.toUpper() == QLatin1String("ERROR");
    else if (key == QLatin1String("INTERFERENCE_STATUS"))
        channel.interference = v.toUpper() == QLatin1String("DETECTED");
    else if (key == QLatin1String("INTERFERENCE_STATUS2"))
        channel.interference2 = v.toUpper() == QLatin1String("DETECTED");
    else if (key == QLatin1String("UNREGISTERED_TX_STATUS"))
        channel.unregisteredTx = v.toUpper() == QLatin1String("ERROR");
    else if (key == QLatin1String("AUDIO_LEVEL_PEAK")) {
        channel.audioPeak = axLevel(v);
        channel.meterAt = now;
    } else if (key == QLatin1String("AUDIO_LEVEL_RMS")) {
        channel.audioRms = axLevel(v);
        channel.meterAt = now;
    } else if (key == QLatin1String("CHAN_QUALITY"))
        channel.quality = ShureValues::integer(v, 255);
    else if (key == QLatin1String("ANTENNA_STATUS"))
        channel.antennas = v;
    else if (key == QLatin1String("RSSI"))
        axApplyRSSI(v, channel, now);
    else
        (void)axApplyTransmitter(key, v, channel.tx);
}

void applySlot(const QString& key, const QString& value, AXChannel& channel)
{
    const qsizetype blank = value.indexOf(u' ');
    if (blank < 0)
        return;
    const QStringView number = QStringView(value).left(blank);
    if (number.isEmpty() || !std::ranges::all_of(number, [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return;
    const int s = number.toInt();
    if (s < 1 || s > 8)
        return;
    QString v = value.mid(blank + 1).trimmed();
    if (v.size() >= 2 && v.startsWith(u'{') && v.endsWith(u'}'))
        v = v.mid(1, v.size() - 2).trimmed();

    AXSlot slot =
        channel.slots.value(s, AXSlot{QStringLiteral("EMPTY"), {}, {}, {}, {}, {}, {}, {}, {}, {}, {}});
    if (key == QLatin1String("SLOT_STATUS"))
        slot.status = v;
    else if (key == QLatin1String("SLOT_TX_MODEL"))
        slot.model = ShureValues::text(v, kAXUnknown);
    else if (key == QLatin1String("SLOT_TX_DEVICE_ID"))
        slot.name = v;
    else if (key == QLatin1String("SLOT_RF_OUTPUT"))
        slot.rfOutput = ShureValues::text(v, kAXUnknown);
    else if (key == QLatin1String("SLOT_RF_POWER_MODE"))
        slot.powerMode = ShureValues::text(v, kAXUnknown);
    else if (key == QLatin1String("SLOT_RF_POWER"))
        slot.powerMW = ShureValues::integer(v, 255);
    else if (key == QLatin1String("SLOT_OFFSET"))
        slot.offset = ShureValues::offsetInteger(v, 12, 255);
    else if (key == QLatin1String("SLOT_INPUT_PAD"))
        slot.pad = ShureValues::offsetInteger(v, 12, 255);
    else if (key == QLatin1String("SLOT_POLARITY"))
        slot.polarity = ShureValues::text(v, kAXUnknown);
    else if (key == QLatin1String("SLOT_SHOWLINK_STATUS"))
        slot.showLink = ShureValues::integer(v, 255);
    else if (key == QLatin1String("SLOT_BATT_CHARGE_PERCENT"))
        slot.batteryPercent = ShureValues::integer(v, 255);
    // Any slot key, known or not, leaves the slot in place.
    channel.slots.insert(s, slot);
}

void applySample(const QString& value, AXChannel& channel, const QDateTime& now)
{
    const QStringList f = value.split(u' ', Qt::SkipEmptyParts);
    if (f.size() < 5)
        return;
    channel.quality = ShureValues::integer(f[0], 255);
    channel.audioPeak = axLevel(f[2]);
    channel.audioRms = axLevel(f[3]);
    channel.antennas = f[4];
    const qsizetype pairs = (f.size() - 5) / 2;
    const qsizetype count = std::min(f[4].size(), pairs);
    channel.rssi.clear();
    channel.rssi.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        channel.rssi.append(axLevel(f[6 + 2 * i]));
    channel.meterAt = now;
}

AXBatch read(const QStringList& lines, AXDevice& record, const QDateTime& now)
{
    AXBatch batch;
    record.lastSeen = now;
    batch.take(ShureReplies::walk(
        lines, record, meterKeys(), [&](const PSMMessage& m) { axApplyDevice(m, record, batch); },
        [&now](const PSMMessage& m, const QString& text, AXChannel& channel) {
            QString value = m.value;
            if (m.key.startsWith(QLatin1String("SLOT_"))) {
                // The slot number and any braces reach applySlot untouched.
                const qsizetype at = text.indexOf(m.key, 0, Qt::CaseInsensitive);
                value = at < 0 ? QString() : TextBlanks::blanksTrimmed(text.mid(at + m.key.size()));
            }
            applyChannel(m.key, value, channel, now);
        },
        [&now](const QString& value, AXChannel& channel) { applySample(value, channel, now); }));
    return batch;
}

} // namespace AXParse
