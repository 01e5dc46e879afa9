#pragma once

#include "links/shure/common/PSMParse.h"
#include "links/shure/common/ShureReceiverRecord.h"
#include "links/shure/common/ShureValues.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

/// How a Shure receiver's batch of messages is walked, whatever the
/// family's keys: each text that parses is logged as "<" text ">" unless it
/// is a sample or one of the family's meter keys; "SAMPLE n ALL" goes to the
/// channel's sample reader, "REP ERR" counts as a refusal, a "REP"/"REPORT"
/// for no channel (or one below 1) to the receiver's reader, one for a
/// channel the record has to the channel's reader (a FREQUENCY noted), and
/// anything else is skipped.
///
///     const ShureReplies::Walk walk = ShureReplies::walk(lines, record, meterKeys, onDevice, onChannel,
///     onSample);
namespace ShureReplies {

/// What every family takes from a walk besides the record.
struct Walk
{
    QStringList logged;
    bool refused = false;
    /// The channel ids whose FREQUENCY was reported, in order.
    QStringList frequencyReports;
};

/// What one batch of a receiver's messages told besides the record it
/// changed; a family may tell more (ULXBatch).
struct Batch
{
    /// The messages that go into the command log, as "<" text ">" (every
    /// parsed message but samples and meter keys).
    QStringList logged;
    /// A "REP ERR" came: the receiver refused a command (it does not say which).
    bool refused = false;
    /// The DEVICE_ID the receiver reported (the last one of the batch).
    std::optional<QString> deviceName;
    /// A MODEL that differed from the record's (the last one of the batch).
    std::optional<QString> model;
    /// The channel ids whose FREQUENCY was reported, in order.
    QStringList frequencyReports;

    /// Takes what the walk found.
    void take(Walk walk)
    {
        logged = std::move(walk.logged);
        refused = walk.refused;
        frequencyReports = std::move(walk.frequencyReports);
    }

    friend bool operator==(const Batch&, const Batch&) = default;
};

/// The keys a family's receiver reports the battery of every Shure
/// transmitter under; the name (TX_DEVICE_ID) and offset (TX_OFFSET) keys
/// are the same for every family.
struct TransmitterKeys
{
    QLatin1StringView bars;
    QLatin1StringView percent;
    QLatin1StringView minutes;
    QLatin1StringView health;
    QLatin1StringView cycles;
    QLatin1StringView type;
    QLatin1StringView temperature;
};

/// A transmitter reply (key upper-cased, value trimmed) of what every Shure
/// transmitter reports onto it; false for another key. The run time's
/// markers: 65535 none, 65534 still being calculated (−2), 65533 a battery
/// communication fault (−1).
bool applyTransmitter(const TransmitterKeys& keys, const QString& key, const QString& value,
                      ShureTransmitterCore& tx);

/// A channel reply (key upper-cased, value trimmed) of what every Shure
/// receiver channel holds: name, frequency, gain (dB + 18), mute and meter
/// rate; false for another key.
template<class Channel> bool applyChannel(const QString& key, const QString& v, Channel& channel)
{
    if (key == QLatin1String("CHAN_NAME"))
        channel.name = v;
    else if (key == QLatin1String("FREQUENCY"))
        channel.frequencyKHz = ShureValues::kHzDigits(v);
    else if (key == QLatin1String("AUDIO_GAIN"))
        channel.gainDb = ShureValues::offsetInteger(v, 18, std::nullopt);
    else if (key == QLatin1String("AUDIO_MUTE"))
        channel.mute = PSMParse::boolValue(v);
    else if (key == QLatin1String("METER_RATE"))
        channel.meterRateMs = ShureValues::integer(v);
    else
        return false;
    return true;
}

/// A receiver reply of what every Shure receiver holds: its name, its model
/// (a new one fits the channel list to `channelCount(model)`, the channels
/// that stay keeping their values), firmware and band, each as it came;
/// false for another key. The batch learns a name and a new model.
template<class Record>
bool applyDevice(const PSMMessage& m, Record& record, Batch& batch, int (*channelCount)(const QString&))
{
    const QString& key = m.key;
    if (key == QLatin1String("DEVICE_ID")) {
        record.deviceName = m.value;
        batch.deviceName = m.value;
    } else if (key == QLatin1String("MODEL")) {
        if (m.value == record.model)
            return true;
        record.model = m.value;
        batch.model = m.value;
        const int count = channelCount(m.value);
        if (record.channels.size() == count)
            return true;
        decltype(record.channels) fitted;
        fitted.reserve(count);
        for (int i = 1; i <= count; ++i) {
            const auto* kept = record.channel(i);
            fitted.append(kept ? *kept : Record::makeChannel(record.id, i));
        }
        record.channels = std::move(fitted);
    } else if (key == QLatin1String("FW_VER")) {
        record.firmware = m.value;
    } else if (key == QLatin1String("RF_BAND")) {
        record.band = m.value;
    } else {
        return false;
    }
    return true;
}

/// `record.channel(n)` finds a channel (nullptr for none); `onDevice(message)`,
/// `onChannel(message, text, channel)` (the untrimmed text for keys whose
/// value needs more than the parsed one) and `onSample(value, channel)` apply.
template<class Record, class OnDevice, class OnChannel, class OnSample>
Walk walk(const QStringList& lines, Record& record, const QSet<QString>& meterKeys, OnDevice&& onDevice,
          OnChannel&& onChannel, OnSample&& onSample)
{
    Walk out;
    for (const QString& text : lines) {
        const std::optional<PSMMessage> m = PSMParse::message(text);
        if (!m)
            continue;
        const bool sample = m->type == QLatin1String("SAMPLE");
        if (!sample && !meterKeys.contains(m->key))
            out.logged.append(QLatin1Char('<') + text + QLatin1Char('>'));
        if (sample) {
            if (m->channel && m->key == QLatin1String("ALL")) {
                if (auto* channel = record.channel(*m->channel))
                    onSample(m->value, *channel);
            }
            continue;
        }
        if (m->type != QLatin1String("REP") && m->type != QLatin1String("REPORT"))
            continue;
        if (m->key == QLatin1String("ERR")) {
            out.refused = true;
            continue;
        }
        if (!m->channel || *m->channel < 1) {
            onDevice(*m);
            continue;
        }
        auto* channel = record.channel(*m->channel);
        if (!channel)
            continue;
        onChannel(*m, text, *channel);
        if (m->key == QLatin1String("FREQUENCY"))
            out.frequencyReports.append(channel->id);
    }
    return out;
}

} // namespace ShureReplies
