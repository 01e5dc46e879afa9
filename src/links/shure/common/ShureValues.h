#pragma once

#include <QLatin1StringView>
#include <QString>
#include <optional>

/// The value forms Shure receivers report, read the one way every receiver
/// family's reply reader needs them: a marker value stands for none, and
/// anything that is not of the form gives none. Pure functions.
///
///     ShureValues::integer(u"255"_s, 255);          // none: the receiver does not know
///     ShureValues::offsetInteger(u"065"_s, 40, 255); // 25
///     ShureValues::kHzDigits(u"0534000"_s);          // 534000
namespace ShureValues {

/// PSMParse::intValue(); none also for the marker `none`.
[[nodiscard]] std::optional<int> integer(const QString& value, std::optional<int> none = std::nullopt);
/// integer() minus `offset` (the marker tested first); none beyond the range of int.
[[nodiscard]] std::optional<int> offsetInteger(const QString& value, int offset, std::optional<int> none);
/// A finite decimal number, blanks trimmed (and every "+" removed when
/// `dropPlus`); none for anything else.
[[nodiscard]] std::optional<double> number(QString text, bool dropPlus = true);
/// The decimal digits of the text, in order, as kHz; none without digits or beyond an int.
[[nodiscard]] std::optional<int> kHzDigits(const QString& value);
/// The text; none for the marker `none`.
[[nodiscard]] std::optional<QString> text(const QString& value, QLatin1StringView none);

} // namespace ShureValues
