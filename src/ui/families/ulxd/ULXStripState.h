#pragma once

#include "foundation/kit/StripStyle.h"
#include "links/shure/ulxd/ULXRecords.h"
#include "ui/families/shure/ShureStripParts.h"

#include <QDateTime>
#include <QString>
#include <optional>

/// What one ULX-D channel strip shows, worked out from the channel and its
/// receiver (absent when the manager no longer lists it) at `now`; texts in
/// the current language; a transmitter is heard when its type is reported
/// and not "UNKN", a handheld's type ends in "2". No widgets: ULXStrip
/// draws it.
struct ULXStripState : ShureStripHead
{
    /// "G01 · Ch05"; none when not reported.
    std::optional<QString> groupChannel;
    ShureMeterState rf;
    ShureMeterState audio;
    /// The audio level is above −1 dBFS.
    bool clip = false;

    [[nodiscard]] static ULXStripState of(const ULXChannel& channel, const std::optional<ULXDevice>& receiver,
                                          const QDateTime& now);
    /// The words for the antenna in use: "antenna A", "antennas A and B", "no signal", else "–".
    [[nodiscard]] static QString antennaTip(const QString& antenna);
    /// The RF meter's label: "A", "B", "AB", else "RF".
    [[nodiscard]] static QString antennaLabel(const QString& antenna);
    /// The strips' height group of a size: "ulxd", a point and the size's name.
    [[nodiscard]] static QString heightKey(StripSize size);

    friend bool operator==(const ULXStripState&, const ULXStripState&) = default;
};
