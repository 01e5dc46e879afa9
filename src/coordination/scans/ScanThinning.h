#pragma once

#include "records/coordination/CoordChannel.h"

#include <QList>

/// Fewer points of a trace for a chart or a preview. Pure function.
namespace ScanThinning {

/// Each run of consecutive points in one bucket ((kHz − first) ÷ width,
/// width 1 kHz when the span is below maxCount, else span ÷ maxCount)
/// kept as its loudest point (the earlier on a tie). Unchanged when
/// empty, when maxCount ≤ 0 or when it holds no more than maxCount points.
/// Meant for ascending lists; on others only neighbours merge.
[[nodiscard]] QList<ScanPoint> downsample(const QList<ScanPoint>& points, qsizetype maxCount);

} // namespace ScanThinning
