/*
 * Turns an optional Celsius reading and a warning limit into the parts of a drawn thermometer. The
 * colour class and the texts pass the reading through usable() first, so a missing, NaN or
 * infinite value takes one no-value path. tipText() and tipWarns() both rely on heat(), which
 * keeps wording and bubble style on the same thresholds.
 */
#include "foundation/kit/ThermometerScale.h"

#include "foundation/data/JSONValue.h"
#include "foundation/settings/AppLanguage.h"

#include <algorithm>
#include <cmath>

namespace ThermometerScale {

std::optional<double> usable(std::optional<double> celsius)
{
    if (celsius && std::isfinite(*celsius))
        return celsius;
    return std::nullopt;
}

Heat heat(std::optional<double> celsius, double warnAt)
{
    const std::optional<double> c = usable(celsius);
    if (!c)
        return Heat::none;
    // Tested from the hottest down, so the first match wins: with a limit of 60, 60 is hot, 50 is
    // warm and 49.9 is ok.
    if (*c >= warnAt)
        return Heat::hot;
    if (*c >= warnAt - 10)
        return Heat::warm;
    return Heat::ok;
}

double top(double warnAt)
{
    // Handled first because clamp would let a NaN through; NaN and minus infinity fail the test
    // and give 40.
    if (!std::isfinite(warnAt))
        return warnAt > 0 ? kMaxTop : 40.0;
    return std::clamp(warnAt + 15, 40.0, kMaxTop);
}

double ratio(double celsius, double top)
{
    // The negated comparison also catches a NaN top, so the division below never sees zero or NaN
    // as its divisor.
    if (!(top > 0) || !std::isfinite(celsius))
        return celsius > 0 ? 1.0 : 0.0;
    const double r = celsius / top;
    return r > 0 ? std::min(r, 1.0) : 0.0;
}

QList<int> ticks(double top)
{
    QList<int> out;
    // The second bound ends the loop even for an infinite top; a top of 40 gives 10, 20, 30.
    for (int t = 10; t < top && t <= int(kMaxTop); t += 10)
        out.append(t);
    return out;
}

QString bulbLabel(std::optional<double> celsius)
{
    const std::optional<double> c = usable(celsius);
    if (!c)
        return QStringLiteral("–");
    const std::optional<qint64> whole = JSONValue(*c).intValue();
    return whole ? QString::number(*whole) : JSONValue::format(std::round(*c));
}

double tenths(double celsius)
{
    return std::round(celsius * 10.0) / 10.0;
}

double pulse(double seconds)
{
    // Swings between 0.30 and 1.00, starting at 1.00, with a period of about 2.6 s.
    return 0.65 + 0.35 * std::cos(2.4 * seconds);
}

bool tipWarns(std::optional<double> celsius, double warnAt)
{
    const Heat h = heat(celsius, warnAt);
    return h == Heat::warm || h == Heat::hot;
}

QString tipText(std::optional<double> celsius, double warnAt)
{
    const std::optional<double> c = usable(celsius);
    if (!c)
        return L("Temperatuur pole teada", "Temperature unknown");
    const QString v = JSONValue::format(tenths(*c));
    const QString limit = JSONValue::format(warnAt);
    // The class comes from the unrounded reading: 59.96 against a limit of 60 is rounded to 60.0
    // for the text but is still warm.
    switch (heat(c, warnAt)) {
    case Heat::hot:
        return L(v + " °C – liiga kuum (hoiatus alates " + limit +
                     " °C)\nKontrolli ventilatsiooni, otsest päikest ja ümbritsevat temperatuuri.",
                 v + " °C – too hot (warning from " + limit +
                     " °C)\nCheck ventilation, direct sunlight and ambient temperature.");
    case Heat::warm:
        return L(v + " °C – läheneb hoiatuse piirile " + limit +
                     " °C\nJälgi ventilatsiooni ja ümbritsevat temperatuuri.",
                 v + " °C – approaching the warning limit of " + limit +
                     " °C\nKeep an eye on ventilation and ambient temperature.");
    case Heat::ok:
    case Heat::none: break;
    }
    return L(v + " °C – korras (hoiatus alates " + limit + " °C)",
             v + " °C – OK (warning from " + limit + " °C)");
}

} // namespace ThermometerScale
