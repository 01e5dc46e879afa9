#pragma once

#include "foundation/kit/StripStyle.h"
#include "links/shure/axient/AXRecords.h"
#include "ui/families/shure/ShureStripParts.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

/// Whether an Axient Digital receiver shows as online: listed, connected
/// and heard less than 30 s ago (the Shure receivers' live rule). The strip,
/// the inspector and the tiles all ask this.
namespace AxientStatus {
[[nodiscard]] bool online(const std::optional<AXDevice>& receiver, const QDateTime& now);
/// The strips' height group of a size: "axient.compact", "axient.normal", "axient.large".
[[nodiscard]] QString heightKey(StripSize size);
} // namespace AxientStatus

/// What one Axient channel strip shows, worked out from the channel and its
/// receiver (absent when the manager no longer lists it) at `now`; texts in
/// the current language. No widgets: AXStrip draws it.
struct AxientStripState
{
    /// One meter of the meter row.
    using Meter = ShureMeterState;

    QString title;
    std::optional<StripAlert> alert;
    bool online = false;
    /// "<receiver> · CH <n>", then " – online" while online.
    QString statusTip;
    /// The symbol beside the title: "mic" for a model with a "2", else
    /// "dot.radiowaves.right"; none without a transmitter.
    std::optional<QString> accessory;
    QString frequency;
    /// One per RF reading ("A"…"D", "D" from the fifth on); "A" and "B" without readings.
    QList<Meter> antennas;
    Meter quality;
    Meter audio;
    std::optional<double> audioPeak;
    /// The peak is above −1 dBFS.
    bool clip = false;
    /// A transmitter is heard (its model is reported and not "UNKNOWN").
    bool transmitter = false;
    std::optional<int> batteryPercent;
    /// "h:mm"; none for a special code or no value.
    std::optional<QString> runtime;
    /// The channel has a ShowLink slot "LINKED.ACTIVE".
    bool showLink = false;
    /// The channel reports mute on.
    bool mute = false;

    [[nodiscard]] static AxientStripState of(const AXChannel& channel,
                                             const std::optional<AXDevice>& receiver, const QDateTime& now);
    /// The "SL" badge's tooltip.
    [[nodiscard]] static QString showLinkTip();

    friend bool operator==(const AxientStripState&, const AxientStripState&) = default;
};
