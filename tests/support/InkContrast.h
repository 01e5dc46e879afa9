#pragma once

#include "ui/kit/scale/KitColors.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <algorithm>

namespace InkContrast {

/// The contrast a text reaches in a picture drawn at `factor`: its most
/// telling pixel (a stroke covered whole) inside `box` (in points) against
/// the `ground` it stands on.
inline double strongest(const QImage& image, double factor, const QRectF& box, const QColor& ground)
{
    const QRect pixels = QRectF(box.topLeft() * factor, box.size() * factor).toAlignedRect() & image.rect();
    double most = 1;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            most = std::max(most, KitColors::contrast(image.pixelColor(x, y), ground));
    return most;
}

} // namespace InkContrast
