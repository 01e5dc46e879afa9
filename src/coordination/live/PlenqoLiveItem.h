#pragma once

#include "foundation/data/JSONValue.h"
#include "foundation/families/OtherSystemKind.h"
#include "links/family/FamilyRecords.h"

#include <QString>
#include <optional>

/// One channel as the live feed reports it to Plenqo. Encoded under keys
/// equal to the field names; an optional field without a value is left out,
/// never written as null:
///
///     {"channel":"RX 1","device":"EM 6000","host":"10.0.0.7","id":"d6000/rx1/1",
///      "kHz":566125,"name":"Vocal","onAir":true,"rfDbm":-52.5,"system":"d6000"}
struct PlenqoLiveItem
{
    QString id;      ///< family prefix and the channel's own id ("d6000/…")
    QString system;  ///< family word: "d6000", "ewdx", "ulxd", "axient", "psm1000"
    QString device;  ///< the device's display name
    QString host;    ///< the device's address as its manager keeps it
    QString channel; ///< "RX 1", "CH 1", …
    QString name;    ///< the channel's name as read from the device
    qint64 kHz = 0;
    std::optional<bool> onAir;
    std::optional<double> rfDbm;
    std::optional<QString> battery; ///< "80%" or the receiver's own battery text

    friend bool operator==(const PlenqoLiveItem&, const PlenqoLiveItem&) = default;

    [[nodiscard]] JSONValue toJSON() const;

    /// The item a family's reading makes, after that family's rules; none for
    /// a planned ("offline-…") or simulated ("sim-…") device and for a
    /// channel without a known frequency. RF level and battery are reported
    /// only while a transmitter is on air; levels that are not finite count
    /// as unknown.
    [[nodiscard]] static std::optional<PlenqoLiveItem> fromReading(OtherSystemKind family,
                                                                   const LiveChannelReading& reading);
};
