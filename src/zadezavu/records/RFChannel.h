#pragma once

#include "foundation/data/JSONValue.h"

#include <QString>
#include <optional>

/// One RF channel of a base station, as "/api/rf/channels" lists it under
/// "rfChannelId". The object stays as the station sent it; the accessors
/// never fail. A short-lived snapshot.
struct RFChannel
{
    qint64 id = 0;
    JSONValue json;

    /// "frequency" (kHz, number or decimal text) in MHz.
    [[nodiscard]] std::optional<double> frequencyMHz() const;
    /// "bandwidthMode" (kHz) in MHz.
    [[nodiscard]] std::optional<double> bandwidthMHz() const;
    /// Display text of "txPower"; "–" when absent, null or empty.
    [[nodiscard]] QString txPower() const;
    /// "rfState"; "?" when absent.
    [[nodiscard]] QString rfState() const;
    /// "rfRestrictionViolation" when it is a boolean, else false.
    [[nodiscard]] bool restrictionViolation() const;

    friend bool operator==(const RFChannel& a, const RFChannel& b) = default;
};

[[nodiscard]] inline size_t qHash(const RFChannel& c, size_t seed = 0)
{
    return qHash(c.json, qHash(c.id, seed));
}
