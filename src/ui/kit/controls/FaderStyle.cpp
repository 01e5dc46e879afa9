#include "ui/kit/controls/FaderStyle.h"

#include "foundation/data/JSONValue.h"
#include "foundation/kit/BalanceText.h"

#include <cmath>

bool FaderStyle::isBalanceRange(double lower, double upper, const QString& unit)
{
    return unit.isEmpty() && lower < 0 && upper == -lower;
}

FaderStyle::Formatter FaderStyle::format(double lower, double upper, const QString& unit)
{
    if (unit.isEmpty() && isBalanceRange(lower, upper, unit))
        return [](double v) -> QString { return balanceText(v); };
    if (unit.isEmpty())
        return [](double v) -> QString { return JSONValue::format(v); };
    return [unit](double v) -> QString { return JSONValue::format(v) + u' ' + unit; };
}

FaderStyle::Formatter FaderStyle::tickLabel(double lower, double upper, const QString& unit)
{
    if (isBalanceRange(lower, upper, unit))
        return [](double v) -> QString {
            return v < 0 ? QStringLiteral("L") : v > 0 ? QStringLiteral("R") : QStringLiteral("C");
        };
    return [](double v) -> QString { return JSONValue::format(v); };
}

QList<double> FaderStyle::ticks(double lower, double upper, const QString& unit)
{
    if (!std::isfinite(lower) || !std::isfinite(upper))
        return {};
    if (isBalanceRange(lower, upper, unit))
        return {lower, 0, upper};
    if (upper == 42 && (lower == -6 || lower == -10))
        return {lower, 0, 12, 24, 42};
    const double span = upper - lower;
    if (!(span > 0))
        return {};
    const double spacing = span <= 80 ? 12 : 24;
    // A fader has no room for more than a few hundred labels, and at huge
    // magnitudes adding the spacing would no longer move on.
    constexpr int kMaxTicks = 500;
    if (span / spacing > kMaxTicks)
        return {};
    QList<double> out;
    const double first = std::ceil(lower / spacing);
    for (int i = 0; first * spacing + i * spacing <= upper + 0.0001; ++i)
        out.append(first * spacing + i * spacing);
    return out;
}

QString FaderStyle::balanceText(double v)
{
    return BalanceText::of(v);
}

double FaderGeometry::x(double v, double width) const
{
    const double c = NumberEntryMath::clamp(v, lower, upper);
    return (width - knob) * (c - lower) / std::max(upper - lower, 0.0001) + knob / 2;
}

double FaderGeometry::snapped(double raw, double step) const
{
    double v = raw;
    if (step > 0 && std::isfinite(step))
        v = std::round(raw / step) * step;
    return NumberEntryMath::clamp(v, lower, upper);
}

double FaderGeometry::valueAt(double pointerX, double width, double step) const
{
    const double usable = std::max(width - knob, 1.0);
    return snapped(lower + (upper - lower) * ((pointerX - knob / 2) / usable), step);
}

double FaderGeometry::fineValue(double startValue, double translationX, double width, double step) const
{
    const double usable = std::max(width - knob, 1.0);
    return snapped(startValue + (upper - lower) * (translationX / usable) / 10, step);
}

NumberEntryParse::Reader faderEntryParse(double lower, const FaderStyle::Formatter& format)
{
    const QString low = format ? format(lower).toLower() : QString();
    const bool dbLike = low.contains(QLatin1String("db")) || low.contains(QLatin1String("mute")) ||
                        low.contains(QLatin1String("off")) || low.contains(QChar(0x221E));
    return [dbLike, lower](const QString& text) -> std::optional<double> {
        if (const auto b = NumberEntryParse::balance(text))
            return b;
        if (dbLike)
            return NumberEntryParse::dbOrMute(text, lower);
        return std::nullopt;
    };
}
