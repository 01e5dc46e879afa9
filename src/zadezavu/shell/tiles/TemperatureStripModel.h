#pragma once

#include "foundation/kit/ThermometerScale.h"
#include "records/zadezavu/MobileDevice.h"
#include "zadezavu/records/Antenna.h"
#include "zadezavu/shell/tiles/TemperatureReading.h"

#include <QList>
#include <QString>
#include <optional>

/// The items of the temperature strip of a base station, each a thermometer
/// beside a title and a value: the station, antennas A–D and the hottest
/// mobile device in radio contact. Built afresh from the station's values
/// in the current language.
namespace TemperatureStripModel {

/// How a value is coloured: by its heat, or red whatever the value (a
/// reported warning), or in the secondary colour (nothing to colour).
enum class Tone { heat, red, green, secondary };

struct Item
{
    QString title;
    QString value;
    Tone tone = Tone::heat;
    std::optional<double> celsius;
    double warnAt = 75;
    QString tip;
    /// The tip is a warning bubble.
    bool alert = false;
    /// Drawn at 0.55 opacity (an antenna that is not connected).
    bool dimmed = false;
    /// The mobile device the item opens; antennas open the RF page.
    std::optional<qint64> deviceId;

    [[nodiscard]] ThermometerScale::Heat heat() const { return ThermometerScale::heat(celsius, warnAt); }
};

[[nodiscard]] Item baseStation(const TemperatureReading& reading);
/// letter: "a" … "d"; the first antenna whose id matches it, lower-cased.
[[nodiscard]] Item antenna(const QList<Antenna>& antennas, const QString& letter);
/// Nothing when no device in radio contact reports a temperature.
[[nodiscard]] std::optional<Item> hottestDevice(const QList<MobileDevice>& devices);

} // namespace TemperatureStripModel
