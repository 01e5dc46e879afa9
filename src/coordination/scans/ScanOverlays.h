#pragma once

#include "coordination/scans/ScanChartInput.h"
#include "foundation/data/JSONValue.h"

#include <QList>
#include <optional>

/// What the frequency scan page lays over its sweep, built from the
/// station's resources. Pure functions.
namespace ScanOverlays {

/// The "allowedFreq" entries of "/api/rf/restrictions" (kHz) in the
/// station's order: an entry without a numeric "start" or "end", or ending
/// at 1 000 000 kHz or above, is left out; the bandwidth limit is 0 when
/// unreadable, the power "value unit" ("? " without a limit or value).
[[nodiscard]] QList<LicenseZone> zones(const std::optional<JSONValue>& restrictions);

} // namespace ScanOverlays
