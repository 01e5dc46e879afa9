#pragma once

#include <QColor>

/// The colours of the families' carriers on every spectrum chart and
/// legend (sRGB, full opacity). Each family's descriptor gives its own; the
/// spectrum views also name them (ScanCarrierMarker).
namespace FamilyColors {

[[nodiscard]] inline QColor d6000()
{
    return QColor::fromRgbF(0.9f, 0.45f, 0.1f);
}
[[nodiscard]] inline QColor psm1000()
{
    return QColor::fromRgbF(0.15f, 0.6f, 0.3f);
}
[[nodiscard]] inline QColor ewdx()
{
    return QColor::fromRgbF(0.6f, 0.3f, 0.85f);
}
/// The same as Digital 6000.
[[nodiscard]] inline QColor axient()
{
    return d6000();
}
[[nodiscard]] inline QColor ulxd()
{
    return QColor::fromRgbF(0.85f, 0.2f, 0.45f);
}

} // namespace FamilyColors
