#pragma once

#include "foundation/kit/StripStyle.h"
#include "links/shure/common/ShureFormat.h"
#include "links/shure/common/ShureReceiverRecords.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

class ChannelStripFrame;
class QLabel;
class QWidget;
class ShureStripFooter;
class StripMeter;

/// What one meter of a Shure receiver's strip shows.
struct ShureMeterState
{
    std::optional<double> value;
    QString label;
    /// The activity mark: none, on or off.
    std::optional<bool> active;
    QString tip;

    friend bool operator==(const ShureMeterState&, const ShureMeterState&) = default;
};

/// What the strip of a Shure receiver's channel shows besides its meters,
/// worked out from the channel and its receiver (absent when the manager no
/// longer lists it) at `now`.
struct ShureStripHead
{
    QString title;
    std::optional<StripAlert> alert;
    /// Listed, connected and heard less than 30 s ago (the Shure receivers' live rule).
    bool online = false;
    /// "<receiver> · CH <n>", then " – online" while online.
    QString statusTip;
    /// The symbol beside the title: "mic" for a handheld model, else
    /// "dot.radiowaves.right"; none without a transmitter.
    std::optional<QString> accessory;
    QString frequency;
    /// A transmitter is heard.
    bool transmitter = false;
    std::optional<int> batteryPercent;
    /// "h:mm"; none for a special code or no value.
    std::optional<QString> runtime;
    /// The channel reports mute on.
    bool mute = false;

    friend bool operator==(const ShureStripHead&, const ShureStripHead&) = default;
};

/// The rules and pieces the channel strips of the Shure receiver families
/// share: the head of a channel's strip, the header's alert, the status
/// tip, the frame's live look, the title's symbol, the frequency and the
/// footer's transmitter, and a meter updated in place. GUI thread for the
/// widgets.
namespace ShureStripParts {

/// The warnings joined by ", ": red (2) when `severe` (interference, key
/// mismatch), else orange (1); none without warnings.
[[nodiscard]] std::optional<StripAlert> alert(const QStringList& warnings, bool severe);
/// "<receiver> · CH <n>", then " – online" while online.
[[nodiscard]] QString statusTip(const QString& receiver, int index, bool online);
/// A level as a whole number ("%.0f") with its unit; "–" for none.
[[nodiscard]] QString levelText(const std::optional<double>& value, const char* unit);
/// A family's strip height group of a size: "<prefix>.compact", ….
[[nodiscard]] QString heightKey(const QString& prefix, StripSize size);

/// The head of a channel's strip (a record with displayName(), warnings(),
/// heard(), deviceId, index, frequencyText(), mute and the transmitter's
/// battery; its receiver with displayName(), connected and lastSeen).
/// severe: as for alert(); handheld(tx): the heard transmitter is a handheld's.
template<class Channel, class Device, class Handheld>
[[nodiscard]] ShureStripHead head(const Channel& channel, const std::optional<Device>& receiver,
                                  const QDateTime& now, bool severe, Handheld&& handheld)
{
    ShureStripHead s;
    s.title = channel.displayName();
    s.alert = alert(channel.warnings(), severe);
    s.online = receiver && ShureReceiverRecords::isLive(*receiver, now);
    s.statusTip = statusTip(receiver ? receiver->displayName() : channel.deviceId, channel.index, s.online);
    s.transmitter = channel.heard();
    if (s.transmitter)
        s.accessory = handheld(channel.tx) ? QStringLiteral("mic") : QStringLiteral("dot.radiowaves.right");
    s.frequency = channel.frequencyText();
    s.batteryPercent = channel.tx.batteryPercent;
    if (channel.tx.batteryMinutes)
        s.runtime = ShureFormat::hoursMinutes(*channel.tx.batteryMinutes);
    s.mute = channel.mute == true;
    return s;
}

/// The frame's title, alert, status dot (green live, else grey), tip and dimming.
void showFrame(ChannelStripFrame& strip, const QString& title, const std::optional<StripAlert>& alert,
               bool online, const QString& statusTip);
/// The symbol beside the title, in the strip's body font size.
[[nodiscard]] QLabel* accessoryLabel(const QString& symbol, StripSize size, QWidget* strip);
/// The frame, the title's symbol and the frequency of the head; the
/// symbol is made anew only when it differs from `before` (none: always).
void showHead(ChannelStripFrame& strip, QLabel* frequency, const ShureStripHead& state,
              const ShureStripHead* before);
/// The footer's transmitter, battery and run time, when they differ from `before` (none: always).
void showTransmitter(ShureStripFooter* footer, const ShureStripHead& state, const ShureStripHead* before);
/// Value and activity always; label and tip only when they differ from `before` (none: all).
void showMeter(StripMeter* meter, const ShureMeterState& m, const ShureMeterState* before);

} // namespace ShureStripParts
