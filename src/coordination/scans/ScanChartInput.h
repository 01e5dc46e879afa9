#pragma once

#include "coordination/external/ScanCarrierMarker.h"
#include "coordination/rfplanning/RFPlanning.h"
#include "coordination/scans/ScanResult.h"
#include "records/coordination/CoordinatorSettings.h"
#include "zadezavu/records/RFChannel.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <array>
#include <optional>
#include <utility>

// What the one spectrum chart of the application draws (ScanChart): the
// records of its layers and its whole input. Plain values; the pages build
// them (the frequency scan page, the hub) and the chart only reads them.

/// One occupied band on the spectrum chart; its label goes to row `row` (from 0).
struct ScanOverlayBand
{
    RFStationBand band;
    QColor color;
    int row = 0;

    /// The six colours that tell base stations apart, in station order.
    [[nodiscard]] static const std::array<QColor, 6>& palette();

    friend bool operator==(const ScanOverlayBand&, const ScanOverlayBand&) = default;
};

/// One extra spectrum curve of the chart; points ascending by frequency.
struct ScanTrace
{
    QString id;
    QString name;
    QColor color;
    QList<ScanPoint> points;

    friend bool operator==(const ScanTrace&, const ScanTrace&) = default;
};

/// A labelled MHz range of the chart.
struct ScanLabeledRange
{
    double lowMHz = 0.0;
    double highMHz = 0.0;
    QString label;

    friend bool operator==(const ScanLabeledRange&, const ScanLabeledRange&) = default;
};

/// Where RF channels of base stations overlap (`overlap`) or come too close.
struct ScanConflictZone
{
    QString id;
    double lowMHz = 0.0;
    double highMHz = 0.0;
    bool overlap = false;
    QString text;  ///< the whole warning
    QString label; ///< the short label drawn on the chart

    friend bool operator==(const ScanConflictZone&, const ScanConflictZone&) = default;
};

/// An RF channel being edited before it is sent; `bad` when a check fails.
struct ScanRFPreview
{
    qint64 id = 0; ///< the RF channel's id
    double centerMHz = 0.0;
    double bandwidthMHz = 0.0;
    bool bad = false;

    friend bool operator==(const ScanRFPreview&, const ScanRFPreview&) = default;
};

/// One allowed range of the station's licence, as the chart labels it.
struct LicenseZone
{
    double startMHz = 0.0;
    double endMHz = 0.0;
    double bandwidthMHz = 0.0; ///< the widest channel allowed in the zone
    QString power;             ///< the allowed power as the station reports it

    friend bool operator==(const LicenseZone&, const LicenseZone&) = default;
};

/// Everything the chart draws, for one visible range. Every list may be
/// empty and every optional absent: the chart then draws nothing for it.
struct HubChartInput
{
    QList<RFChannel> rfChannels; ///< the station's own RF channels
    double refLevel = -11.0;     ///< dBm; the level axis tops at max(refLevel + 10, +10)
    QList<LicenseZone> zones;
    double minMHz = 470.0;
    double maxMHz = 700.0;
    ScanResult result;      ///< the sweep: its RMS curve
    QList<double> peakHold; ///< the peak curve, one level per point of `result`
    std::optional<QDateTime> timestamp;
    QList<ScanOverlayBand> otherBands;
    QList<ScanCarrierMarker> carriers; ///< carriers, proposals, backups
    QList<ScanConflictZone> conflicts;
    QList<ScanTrace> traces;
    QList<ScanRFPreview> previews;
    std::optional<double> thresholdDBm;
    QList<std::pair<double, double>> excluded;
    QList<std::pair<double, double>> ownSignals;
    QList<ScanLabeledRange> manualExcluded;
    QList<IMDProduct> imdProducts;
    QList<MHzRange> forbiddenBands;
    QList<MHzRange> licenceBands;
    /// The traces' names in a box at the top right (the hub's own legend).
    bool traceLegend = false;
};

using ScanChartInput = HubChartInput;
