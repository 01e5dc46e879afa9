#pragma once

#include "links/shure/psm1000/PSMChannel.h"
#include "links/shure/psm1000/PSMTransmitter.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

/// A raw meter value of one input, as a message reported it.
struct PSMMeterReading
{
    QString side; ///< "L" or "R"
    double raw = 0;

    friend bool operator==(const PSMMeterReading&, const PSMMeterReading&) = default;
};

/// What one message told the manager besides the record it changed.
struct PSMReport
{
    /// The message parsed (one that did not is only logged).
    bool parsed = false;
    /// It goes into the connection log (every message but a meter value).
    bool logged = true;
    /// The channel number it changed; none for a device-wide value or nothing.
    std::optional<int> channel;
    /// The key it set ("FREQUENCY", "CHAN_NAME", …), the value as it came,
    /// for the read-back of a write; empty when it set nothing.
    QString key;
    QString value;
    /// A FREQUENCY report (whatever it changed).
    bool frequency = false;
    /// A FREQUENCY report that moved a known frequency to another: the one before.
    std::optional<int> frequencyBefore;
    /// A METER_RATE report: the channel's rate after it.
    std::optional<int> meterRateMs;
    /// A meter value that read as a number.
    std::optional<PSMMeterReading> meter;
    /// DEVICE_NAME changed (an empty name included).
    bool nameChanged = false;

    friend bool operator==(const PSMReport&, const PSMReport&) = default;
};

/// The PSM 1000 transmitter's messages read into its records, and the
/// values its writes are compared by. Pure functions: values of another
/// shape change nothing, and nothing here fails.
///
///     PSMDevice tx(host);
///     const PSMReport report = PSM1000Codec::read(u" REP 1 FREQUENCY 518125 "_s, tx, now);
///     // tx.channels[0].frequencyKHz == 518125, report.frequency, report.channel == 1
namespace PSM1000Codec {

/// The meter keys of the left and right input.
[[nodiscard]] const QString& meterKeyL();
[[nodiscard]] const QString& meterKeyR();

/// Sets the channel field of one reported key (value trimmed of blanks
/// first): CHAN_NAME, FREQUENCY (its digits; none for 0 or beyond an int),
/// GROUP_CHAN (none for empty or "--…"), RF_TX_LVL/RF_TX_LEVEL,
/// RF_MUTE, AUDIO_TX_MODE, AUDIO_IN_LINE_LVL, AUDIO_IN_LVL, METER_RATE,
/// the two meter keys (a finite number, "+" removed, with `meterAt` = now)
/// and every key holding ALARM, FAULT or WARN as a flag. Other keys change
/// nothing.
void apply(const QString& key, const QString& value, PSMChannel& channel, const QDateTime& now);

/// A value the caller keeps from landing (a write's echo overtaken by a
/// newer write of the key): its channel (none: device-wide), key and value.
using HoldBack = std::function<bool(std::optional<int> channel, const QString& key, const QString& value)>;

/// Reads one message (the inner text of "< … >") into the transmitter's
/// record: of the types REP, REPORT and SAMPLE, a band report (a key with
/// BAND but not BANDWIDTH, with or without a channel; an empty value
/// changes nothing), DEVICE_NAME (trimmed) and the channel values of
/// apply() for a channel the record has. Other types, other device-wide
/// keys and unknown channel numbers change nothing, and so does a name or
/// channel value `holdBack` keeps (it is still reported). `lastSeen` is
/// left to the caller.
[[nodiscard]] PSMReport read(const QString& text, PSMDevice& record, const QDateTime& now,
                             const HoldBack& holdBack = {});

/// The value of a key as a write and its read-back are compared: a name
/// trimmed of blanks, a number or truth value in one spelling ("050" and
/// "50", "ON" and "1"), the digits of a frequency; any other text as it is.
[[nodiscard]] QString comparable(const QString& key, const QString& value);

} // namespace PSM1000Codec
