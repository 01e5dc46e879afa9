#pragma once

#include <QColor>
#include <QString>

/// One carrier marker drawn on the spectrum chart.
struct ScanCarrierMarker
{
    QString id;     ///< identifies the marker among the chart's markers
    QString system; ///< the family label of the carrier
    QString name;
    double mhz = 0.0;
    QColor color;
    bool locked = false;
    bool dashed = false;

    friend bool operator==(const ScanCarrierMarker&, const ScanCarrierMarker&) = default;
};
