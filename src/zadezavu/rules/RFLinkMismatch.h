#pragma once

#include "zadezavu/rules/RoutingRecords.h"

#include <QString>
#include <optional>

/// A device whose MIC or IEM link lies on another RF channel than the device
/// itself, a state a real station refuses to use. Computed on demand.
struct RFLinkMismatch
{
    /// One mismatching link and the RF channel it lies on.
    struct Side
    {
        qint64 id = 0;
        qint64 rf = 0;
        friend bool operator==(const Side&, const Side&) = default;
    };

    QString deviceName;
    qint64 deviceRF = 0;
    std::optional<Side> mic;
    std::optional<Side> iem;
    /// The one RF channel of all the device's links with a known channel;
    /// nothing when they lie on two channels.
    std::optional<qint64> commonLinkRF;

    /// The sentence for the routing bar and the matrix, in the current language.
    [[nodiscard]] QString text() const;

    /// The mismatch of a device; nothing when every known link channel is the device's.
    [[nodiscard]] static std::optional<RFLinkMismatch> detect(const RoutingRecords& records,
                                                              const MobileDevice& device);

    friend bool operator==(const RFLinkMismatch&, const RFLinkMismatch&) = default;
};
