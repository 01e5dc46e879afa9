#include "coordination/scans/ScanChartInput.h"

const std::array<QColor, 6>& ScanOverlayBand::palette()
{
    static const std::array<QColor, 6> colors{
        QColor::fromRgbF(0.62f, 0.35f, 0.85f), QColor::fromRgbF(0.1f, 0.62f, 0.62f),
        QColor::fromRgbF(0.88f, 0.3f, 0.55f),  QColor::fromRgbF(0.55f, 0.45f, 0.25f),
        QColor::fromRgbF(0.3f, 0.45f, 0.9f),   QColor::fromRgbF(0.75f, 0.6f, 0.1f)};
    return colors;
}
