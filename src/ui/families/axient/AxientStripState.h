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
/// the current language; a transmitter is heard when its model is reported
/// and not "UNKNOWN", a handheld's model has a "2". No widgets: AXStrip
/// draws it.
struct AxientStripState : ShureStripHead
{
    /// One meter of the meter row.
    using Meter = ShureMeterState;

    /// One per RF reading ("A"…"D", "D" from the fifth on); "A" and "B" without readings.
    QList<Meter> antennas;
    Meter quality;
    Meter audio;
    std::optional<double> audioPeak;
    /// The peak is above −1 dBFS.
    bool clip = false;
    /// The channel has a ShowLink slot "LINKED.ACTIVE".
    bool showLink = false;

    [[nodiscard]] static AxientStripState of(const AXChannel& channel,
                                             const std::optional<AXDevice>& receiver, const QDateTime& now);
    /// The "SL" badge's tooltip.
    [[nodiscard]] static QString showLinkTip();

    friend bool operator==(const AxientStripState&, const AxientStripState&) = default;
};
