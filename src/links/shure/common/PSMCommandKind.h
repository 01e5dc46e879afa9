#pragma once

#include "foundation/families/SystemAccess.h"

/// How a command to a Shure device is gated by its family's access mode,
/// cases in this order.
enum class PSMCommandKind : quint8 {
    read,  ///< GETs of polling and read-backs
    meter, ///< the engine's METER_RATE settings
    write, ///< SETs that change the device
    /// Actions that change no setting (a receiver's FLASH): sent in view
    /// only too, yet the user hears of a device that is not connected.
    identify,
};

/// Reads, meter settings and identifies go out in view-only and online
/// mode, writes only online; nothing goes out offline.
[[nodiscard]] constexpr bool psmCommandAllowed(PSMCommandKind kind, SystemAccess access)
{
    if (kind == PSMCommandKind::write)
        return access == SystemAccess::online;
    return access != SystemAccess::offline;
}
