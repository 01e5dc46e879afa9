#pragma once

#include "records/zadezavu/MobileDevice.h"

#include <QString>

class StationRead;

/// The message of the question before a device's pairing is removed: what
/// stops ("Audio will stop (output 3,4, IEM input 5, on air). Links are
/// released.") or, when nothing is routed and the device is not on air, only
/// its identity ("Vox · SKM · SN 1234"). Reads the store and the record in
/// the current language on every call; the caller builds the title.
[[nodiscard]] QString removalMessage(const StationRead& store, const MobileDevice& device);
