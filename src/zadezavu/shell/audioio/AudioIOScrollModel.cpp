/*
 * Computes header and scroll positions from plain numbers and keeps one position per store id in a
 * process-wide map.
 */
#include "zadezavu/shell/audioio/AudioIOScrollModel.h"

#include <algorithm>
#include <cmath>

namespace AudioIOScrollModel {

double stickyOffset(double scrollY, double top, double height, double headerHeight, double padding)
{
    const double limit = std::max(0.0, height - headerHeight);
    // With top 100, padding 20, height 500 and header 40, scrollY 300 moves the header 180;
    // scrollY 700 would give 580 but stops at 460.
    const double moved = std::max(0.0, scrollY - padding - top);
    const double offset = std::min(limit, moved);
    return std::isfinite(offset) ? offset : 0.0;
}

std::optional<QPointF> restoreTarget(const std::optional<QPointF>& saved, const QSizeF& content,
                                     const QSizeF& viewport)
{
    if (!saved || (saved->x() == 0 && saved->y() == 0))
        return std::nullopt;
    // The floor of 0 keeps std::clamp's bounds ordered when the content is smaller than the
    // viewport. Content 1000 high in a viewport of 600 turns a saved 700 into 400.
    const double maxX = std::max(0.0, content.width() - viewport.width());
    const double maxY = std::max(0.0, content.height() - viewport.height());
    return QPointF(std::clamp(saved->x(), 0.0, maxX), std::clamp(saved->y(), 0.0, maxY));
}

} // namespace AudioIOScrollModel

namespace AudioIOScrollMemory {

QHash<QUuid, QPointF>& offsets()
{
    static QHash<QUuid, QPointF> map;
    return map;
}

std::optional<QPointF> offset(const QUuid& storeId)
{
    // constFind() looks up without inserting, so asking about an unknown station leaves the map
    // unchanged.
    const auto it = offsets().constFind(storeId);
    if (it == offsets().cend())
        return std::nullopt;
    return *it;
}

void remember(const QUuid& storeId, QPointF point)
{
    offsets().insert(storeId, point);
}

} // namespace AudioIOScrollMemory
