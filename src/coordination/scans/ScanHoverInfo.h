#pragma once

#include "coordination/scans/ScanChartInput.h"
#include "foundation/data/JSONValue.h"

#include <QList>
#include <QString>
#include <optional>

/// What the hover read-out of the frequency scan page reads: the shown
/// range, the sweep with its peak hold, the station's RF channels with its
/// restrictions resource, and the chart's overlays. Plain values.
struct ScanHoverInputs
{
    MHzRange range{470, 698};
    ScanResult result;
    QList<double> peakHold;
    QList<RFChannel> rfChannels;
    std::optional<JSONValue> restrictions;
    QList<ScanOverlayBand> overlayBands;
    QList<ScanCarrierMarker> carrierMarkers;
    QList<ScanConflictZone> conflictZones;
    QList<ScanTrace> visibleTraces;
};

/// The hover read-out of the frequency scan page as text, pure functions of
/// the pointer and the page's inputs. The line groups (rfInfo, overlayInfo,
/// traceInfo) are empty or begin with a line break, so they simply append.
/// Frequencies for the reader carry a decimal comma in Estonian, but for
/// the cursor's own.
namespace ScanHoverInfo {

/// The plot runs from x = 56 to 56 + (width − 66), in points.
inline constexpr double kPlotLeft = 56;
inline constexpr double kPlotInsets = 66;
/// An RF channel without a readable bandwidth counts as 8 MHz wide.
inline constexpr double kDefaultHalfWidthMHz = 4;
/// The least half window of a stored scan's search, kHz.
inline constexpr qint64 kLeastTraceKHz = 5;

/// The whole read-out for a pointer x over a chart `width` points wide;
/// none outside the plot.
[[nodiscard]] std::optional<QString> channelInfo(const ScanHoverInputs& in, double x, double width);
/// The read-out at a frequency with a tolerance (MHz): the TV channel's line
/// (else the frequency alone), its levels and verdict, then the groups.
[[nodiscard]] QString readout(const ScanHoverInputs& in, double mhz, double toleranceMHz);
/// The station's own RF channels whose band holds the frequency (edges
/// included), each with its off-centre, overlap and restriction lines.
[[nodiscard]] QString rfInfo(const ScanHoverInputs& in, double mhz);
/// Other stations' bands holding the frequency exactly, carriers within the
/// tolerance, conflict zones widened by it.
[[nodiscard]] QString overlayInfo(const ScanHoverInputs& in, double mhz, double toleranceMHz);
/// Each stored scan's highest level within the tolerance (never below
/// ±5 kHz) around the frequency, found by bisection.
[[nodiscard]] QString traceInfo(const QList<ScanTrace>& traces, double mhz, double toleranceMHz);

} // namespace ScanHoverInfo
