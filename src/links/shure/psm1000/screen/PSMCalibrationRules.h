#pragma once

#include "links/shure/psm1000/PSMMeterCalibration.h"

#include <QString>
#include <optional>

/// The meter calibration sheet's reading of the typed level, the
/// calibration Save would store and the lines that describe it. Plain
/// functions; texts in the current language.
namespace PSMCalibrationRules {

/// The front-panel level as typed: commas read as points, the Unicode minus
/// as "-", blanks and tabs trimmed; none for anything but a finite number
/// ("-20 dB", "nan" and "inf" give none).
[[nodiscard]] std::optional<double> readLevel(const QString& text);
/// The calibration of the two points and the level, when the manager would
/// keep it (PSMMeterCalibration::isValid); inverted when silence reads higher.
[[nodiscard]] std::optional<PSMMeterCalibration> candidate(std::optional<double> silence,
                                                           std::optional<double> reference,
                                                           const QString& levelText, bool linear);

struct ResultLine
{
    enum class Kind : quint8 { none, warning, ok };
    Kind kind = Kind::none;
    QString text;

    friend bool operator==(const ResultLine&, const ResultLine&) = default;
};
/// Nothing until both points are saved; then the scale of the candidate, or why there is none.
[[nodiscard]] ResultLine result(std::optional<double> silence, std::optional<double> reference,
                                const QString& levelText, bool linear);
/// "Current calibration (dB): silence 120, -20 dB = 4500.5".
[[nodiscard]] QString currentText(const PSMMeterCalibration& calibration);
/// The 2-second average as shown: rounded to one decimal first.
[[nodiscard]] QString averageText(std::optional<double> average);

} // namespace PSMCalibrationRules
