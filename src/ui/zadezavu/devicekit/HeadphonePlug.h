#pragma once

#include "foundation/data/JSONValue.h"
#include "records/zadezavu/MobileDevice.h"

#include <QString>
#include <optional>

/// Whether headphones are plugged into a bodypack, read leniently from the
/// device's "headphonePlugState" (a word, a number or a Boolean). Pure
/// functions, any thread.
namespace HeadphonePlug {

/// True plugged, false not plugged, nothing unknown.
[[nodiscard]] std::optional<bool> parse(const JSONValue& value);
/// The parsed "headphonePlugState" of the device; nothing when missing.
[[nodiscard]] std::optional<bool> headphonesPlugged(const MobileDevice& device);
/// The raw value as shown in tips; "missing"/"puudub" without the key.
[[nodiscard]] QString rawText(const MobileDevice& device);
/// Whether the state counts: the device has radio contact and reports a
/// readable value.
[[nodiscard]] bool isKnown(const MobileDevice& device);
/// The hover text of the indicator, with the raw value.
[[nodiscard]] QString plugTip(const MobileDevice& device);

} // namespace HeadphonePlug
