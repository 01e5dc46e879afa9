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

    // The family colours of carriers on every spectrum chart.
    [[nodiscard]] static QColor d6000Color() { return QColor::fromRgbF(0.9f, 0.45f, 0.1f); }
    [[nodiscard]] static QColor psm1000Color() { return QColor::fromRgbF(0.15f, 0.6f, 0.3f); }
    [[nodiscard]] static QColor ewdxColor() { return QColor::fromRgbF(0.6f, 0.3f, 0.85f); }
    /// The same as Digital 6000.
    [[nodiscard]] static QColor axientColor() { return d6000Color(); }
    [[nodiscard]] static QColor ulxdColor() { return QColor::fromRgbF(0.85f, 0.2f, 0.45f); }
};
