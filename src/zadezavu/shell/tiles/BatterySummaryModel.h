#pragma once

#include "foundation/kit/BatteryLevel.h"
#include "records/zadezavu/MobileDevice.h"

#include <QList>
#include <QString>
#include <optional>

/// How the batteries of a station's connected devices stand: the devices
/// counted (in radio contact and reporting a battery, in the given order),
/// their classes, the worst class, the lowest battery and the texts of the
/// summary and its list. Built afresh from the devices on every redraw, in
/// the current language; thresholds are read through BatteryLevel::of.
struct BatterySummaryModel
{
    QList<MobileDevice> withBattery;
    QList<BatteryLevel> levels;
    BatteryLevel overall = BatteryLevel::unknown;
    std::optional<MobileDevice> lowest;

    [[nodiscard]] static BatterySummaryModel of(const QList<MobileDevice>& devices);

    /// How many counted batteries are of that class.
    [[nodiscard]] int count(BatteryLevel level) const;
    /// "· lowest 8 % · 1 h 05 min"; empty without a lowest device.
    [[nodiscard]] QString caption() const;
    /// The summary's hover text.
    [[nodiscard]] QString tip() const;
    /// The counted devices below the threshold, lowest first (equal ones in
    /// the given order).
    [[nodiscard]] QList<MobileDevice> listed(qint64 below) const;
    [[nodiscard]] static QString listHeading(qint64 below);
    [[nodiscard]] static QString allAboveText(qint64 below);
    [[nodiscard]] static QString openTip(const QString& name);
};
