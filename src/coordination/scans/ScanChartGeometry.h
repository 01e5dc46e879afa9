#pragma once

#include "coordination/rfplanning/TVChannel.h"
#include "coordination/scans/ScanChartInput.h"

#include <QLineF>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <optional>

/// The arithmetic of the spectrum chart, apart from its painting: the plot
/// rectangle of a canvas (the insets in points times the interface scale),
/// frequency to x over the visible range (a span below 1 kHz, also a zero
/// or reversed one, counts as 1 kHz), level to y on an axis from −120 dBm
/// up to max(refLevel + 10, +10) dBm, and what each layer places where.
/// Pixels unless the name says otherwise. Pure values.
struct ScanChartGeometry
{
    static constexpr double kLeft = 56;
    static constexpr double kRight = 10;
    static constexpr double kTop = 10;
    static constexpr double kBottom = 28;
    static constexpr double kBottomDBm = -120;

    double width = 0;
    double height = 0;
    double scale = 1;
    double minMHz = 470;
    double maxMHz = 700;
    double topDBm = 10;

    [[nodiscard]] static ScanChartGeometry of(double width, double height, double scale, double minMHz,
                                              double maxMHz, double refLevel);
    /// The top of the level axis, dBm.
    [[nodiscard]] static double levelTop(double refLevel);

    [[nodiscard]] double left() const { return kLeft * scale; }
    [[nodiscard]] double top() const { return kTop * scale; }
    [[nodiscard]] double plotWidth() const;
    [[nodiscard]] double plotHeight() const;
    [[nodiscard]] double bottom() const { return top() + plotHeight(); }
    [[nodiscard]] QRectF plot() const { return {left(), top(), plotWidth(), plotHeight()}; }
    /// max(0.001, maxMHz − minMHz).
    [[nodiscard]] double spanMHz() const;
    [[nodiscard]] double x(double mhz) const;
    /// The frequency under x, held inside the visible range.
    [[nodiscard]] double mhzAt(double x) const;
    /// The level clamped to the axis first.
    [[nodiscard]] double y(double dBm) const;

    /// −120, −100, … up to the axis top.
    [[nodiscard]] QList<double> gridLevels() const;

    /// One frequency label of the bottom edge; `line`: with its grid line.
    struct FrequencyLabel
    {
        double mhz = 0;
        bool line = false;
        friend bool operator==(const FrequencyLabel&, const FrequencyLabel&) = default;
    };
    /// Above 30 MHz the starts of the TV channels in view (every other one
    /// when 8 MHz take fewer than 26 points), else ticks every 2 MHz (above
    /// 10 MHz) or 1 MHz strictly below the upper end; none for a reversed range.
    [[nodiscard]] QList<FrequencyLabel> frequencyLabels(const QList<TVChannel>& tv) const;

    /// One licence zone in view, with the "not allowed" gap before it.
    struct ZonePlace
    {
        LicenseZone zone;
        double visibleStartMHz = 0;
        double visibleEndMHz = 0;
        std::optional<std::pair<double, double>> gapMHz; ///< more than 0.5 MHz since the last end
        bool startLine = false;                          ///< the start lies in view
        bool endLine = false;
        friend bool operator==(const ZonePlace&, const ZonePlace&) = default;
    };
    /// The zones in view by start (stable), each gap measured from the
    /// largest end seen so far (from minMHz at first).
    [[nodiscard]] static QList<ZonePlace> zonePlaces(QList<LicenseZone> zones, double minMHz, double maxMHz);

    /// The parts of lo…hi outside every zone, longer than 1 Hz.
    [[nodiscard]] static QList<std::pair<double, double>> outsideZones(double loMHz, double hiMHz,
                                                                       const QList<LicenseZone>& zones);

    /// The 45° hatch lines that cover r once clipped to it.
    [[nodiscard]] static QList<QLineF> hatch(const QRectF& r, double spacing);

    /// Two RF channels of one station that overlap (ids ascending), MHz.
    struct ChannelOverlap
    {
        qint64 first = 0;
        qint64 second = 0;
        double lowMHz = 0;
        double highMHz = 0;
        friend bool operator==(const ChannelOverlap&, const ChannelOverlap&) = default;
    };
    /// Every pair once (id of the first below the second's); a channel
    /// without a frequency takes part in none, one without a bandwidth is 8 MHz wide.
    [[nodiscard]] static QList<ChannelOverlap> channelOverlaps(const QList<RFChannel>& channels);

    /// A trace as drawn: one point per plot column at the first frequency
    /// that fell into it and the column's highest level, from one point
    /// before the view (found by bisection) to the first point past it.
    [[nodiscard]] QList<QPointF> traceLine(const QList<ScanPoint>& points) const;
    /// The sweep's levels as a polyline: value k at startMHz + k × incMHz.
    [[nodiscard]] QList<QPointF> sweepLine(const ScanResult& result, const QList<double>& levels) const;
};
