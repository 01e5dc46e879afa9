#pragma once

#include "foundation/data/JSONValue.h"
#include "records/zadezavu/MobileDevice.h"
#include "zadezavu/shell/tiles/TileSummary.h"

#include <QString>
#include <optional>

class StationRead;

/// A temperature as a base station or a mobile device reports it: a value
/// in °C, the station's state text and whether that text warns.
///
///     TemperatureReading::fromDocument(JSONValue::parse(R"({"temperature":"68.0","state":"Warning"})"))
///     // 68 °C, "Warning", warning
struct TemperatureReading
{
    std::optional<double> celsius;
    std::optional<QString> state;
    bool warning = false;

    /// The station's "/api/health/tempstateoverall" as mirrored.
    [[nodiscard]] static TemperatureReading baseStation(const StationRead& store);
    /// The same from the document itself (absent: an empty reading).
    [[nodiscard]] static TemperatureReading fromDocument(const std::optional<JSONValue>& document);
    /// The first key naming a temperature but no limit ("high", "warn",
    /// "limit", "max") that holds a number or numeric text.
    [[nodiscard]] static std::optional<double> mobileDevice(const MobileDevice& device);
    /// Whether a state text reports a warning or an over-temperature.
    [[nodiscard]] static bool warns(const QString& state);

    [[nodiscard]] TileSummary::StationTemperature summaryInput() const { return {celsius, state, warning}; }

    // ---- the compact base-station temperature ---------------------------------------------
    static constexpr double kStationLimit = 75;
    static constexpr double kStationWarm = 65;
    /// The value to one decimal and " °C", else the state, else "–".
    [[nodiscard]] QString compactValue() const;
    /// Its hover text in the current language.
    [[nodiscard]] QString compactTip() const;
    /// The hover text is a warning bubble (warning flag or from 65 °C).
    [[nodiscard]] bool compactWarns() const;
};

/// A numeric member of a record: a finite number or a text that reads as one.
[[nodiscard]] std::optional<double> temperatureNumber(const std::optional<JSONValue>& value);
