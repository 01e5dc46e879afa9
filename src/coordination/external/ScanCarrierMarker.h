#pragma once

#include "foundation/families/FamilyColors.h"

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
    [[nodiscard]] static QColor d6000Color() { return FamilyColors::d6000(); }
    [[nodiscard]] static QColor psm1000Color() { return FamilyColors::psm1000(); }
    [[nodiscard]] static QColor ewdxColor() { return FamilyColors::ewdx(); }
    /// The same as Digital 6000.
    [[nodiscard]] static QColor axientColor() { return FamilyColors::axient(); }
    [[nodiscard]] static QColor ulxdColor() { return FamilyColors::ulxd(); }
};
