#pragma once

#include <QColor>
#include <QPolygonF>
#include <QRectF>
#include <functional>

class QPainter;

/// Plain QPainter calls drawn in pieces that Qt's raster engine fills on the
/// painting thread. The engine hands every blend of 96 spans or more to its
/// shared fill threads in parts of 64 and waits for them; a tall fill or a
/// long one-pixel line on a large picture is hundreds of such hand-offs,
/// each a wake-up and a wait that cost far more than its pixels, the more so
/// on a busy machine. Each function draws the same pixels, byte for byte, as
/// the call it stands for; where that cannot be told in advance (a rotated
/// painter, a wide or dashed pen) it makes that call.
namespace KitRaster {

/// p.fillRect(r, color).
void fillRect(QPainter& p, const QRectF& r, const QColor& color);

/// Runs `draw`, a fill or an outline within `area` (the painter's
/// coordinates) of at most `spansPerRow` spans in a device row, once for
/// each band of device rows, clipped to it. The bands meet at whole device
/// rows; the raster engine's coverage of a pixel does not depend on a clip
/// that leaves it whole, so the pixels are those of `draw` run once, as
/// long as no band edge lies next to a partly covered first or last row of
/// what is drawn: the last band takes at least three rows. With
/// `endColumns`, the first and last few rows go in pieces of that many
/// device columns: an outline's edge along them, a pixel in each column,
/// is one span after another where the row under it lies off the picture.
void inBands(QPainter& p, const QRectF& area, int spansPerRow, const std::function<void()>& draw,
             int endColumns = 0);

/// p.drawPolyline(line). An antialiased solid pen that the raster engine
/// draws as a one-pixel line (width at most one device pixel) draws each
/// segment on its own, with the caps only at the line's two ends; such a
/// line goes in runs of few pixels, with a square cap closed off by a
/// segment of no length at a run's inner ends, and a long segment alone in
/// bands along its length.
void drawPolyline(QPainter& p, const QPolygonF& line);

} // namespace KitRaster
