#pragma once

#include <QString>

/// A Shure receiver or charger found on the network (Axient Digital, ULX-D,
/// the chargers, the network search across all systems), identified by its
/// host; the probe fills in what it read.
struct AXFound
{
    /// Address of the device; fixed.
    QString host;
    /// Device name as the probe read it, empty until known.
    QString name;
    /// Model as the probe read it, empty until known.
    QString model;
    /// A probe of this device is still running.
    bool checking = false;
    /// The probe confirmed a device of the family that looked.
    bool ok = false;

    friend bool operator==(const AXFound&, const AXFound&) = default;
};
