#pragma once

#include <QString>
#include <optional>

/// Number texts of the PSM 1000 views.
namespace PSMFormat {

/// A raw meter value: "–" for none, "%.0f" for a whole number, else "%.1f"
/// (a decimal point in both languages).
[[nodiscard]] QString raw(std::optional<double> value);
/// kHz as MHz with three decimals, a decimal comma in Estonian ("518,125").
[[nodiscard]] QString mhz(int kHz);
/// A band edge: whole MHz without decimals ("470"), else as mhz() ("937,500").
[[nodiscard]] QString mhzFigure(int kHz);
/// MHz as whole kHz, halves away from zero; none when the value is not
/// finite or its kHz do not fit an int ("inf", "nan", "1e20" are no frequency).
[[nodiscard]] std::optional<int> kHz(double mhz);

} // namespace PSMFormat
