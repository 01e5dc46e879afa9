#pragma once

#include "foundation/families/OtherSystemKind.h"

#include <QString>
#include <optional>

/// One transmitting channel of a device family, as its link reports it to
/// the spectrum scan analysis.
struct ForeignCarrier
{
    QString id; ///< the channel's identifier within its family link
    OtherSystemKind system;
    QString name;
    qint64 kHz = 0;
    std::optional<bool> onAir; ///< nothing when the link cannot tell

    friend bool operator==(const ForeignCarrier& a, const ForeignCarrier& b)
    {
        return a.id == b.id && a.system == b.system && a.name == b.name && a.kHz == b.kHz &&
               a.onAir == b.onAir;
    }
};

[[nodiscard]] inline size_t qHash(const ForeignCarrier& c, size_t seed = 0) noexcept
{
    const int onAir = c.onAir ? (*c.onAir ? 1 : 0) : 2;
    return qHashMulti(seed, c.id, qHash(c.system), c.name, c.kHz, onAir);
}
