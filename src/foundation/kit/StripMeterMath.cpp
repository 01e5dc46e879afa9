/*
 * Maps meter values to fractions of a scale, and fractions to zones, gradient stops and LED
 * positions. The free functions keep no state, and limits given in meter units go through frac
 * first. MeterTween and PeakHold hold the time-dependent part; they take the time in milliseconds
 * from the caller, so one object must be given the same clock throughout.
 */
#include "foundation/kit/StripMeterMath.h"

#include <algorithm>
#include <cmath>

namespace StripMeterMath {

double frac(double v, MeterRange r)
{
    const double span = r.upper - r.lower;
    // Written as a negation so that a NaN span is caught along with an empty or reversed one.
    if (!(span > 0))
        return 0;
    const double f = (v - r.lower) / span;
    // std::clamp would let NaN through.
    if (std::isnan(f))
        return 0;
    return std::clamp(f, 0.0, 1.0);
}

double frac(std::optional<double> v, MeterRange r)
{
    return v ? frac(*v, r) : 0.0;
}

MeterZone zoneAt(double x, const StripMeterStyle& style, MeterRange r)
{
    switch (style.kind) {
    case StripMeterStyle::solid: return MeterZone::solid;
    case StripMeterStyle::levels:
        if (x < frac(style.red, r))
            return MeterZone::red;
        if (x < frac(style.yellow, r))
            return MeterZone::yellow;
        return MeterZone::green;
    case StripMeterStyle::rf:
        // These limits are fractions of the scale and do not depend on the range, unlike those of
        // levels and audio.
        if (x < 0.15)
            return MeterZone::red;
        if (x < 0.35)
            return MeterZone::yellow;
        return MeterZone::green;
    case StripMeterStyle::audio:
        // On a range of −60 to 0 red starts at 0.95 and yellow at 0.9.
        if (x >= frac(-3.0, r))
            return MeterZone::red;
        if (x >= frac(-6.0, r))
            return MeterZone::yellow;
        return MeterZone::green;
    }
    return MeterZone::green;
}

MeterZone levelsTopZone(double drawnFrac, const StripMeterStyle& style, MeterRange r)
{
    // Samples just below the top, since a limit itself belongs to the zone above it: a bar ending
    // exactly at a yellow limit of 0.5 is judged at 0.499 and stays yellow.
    const double x = drawnFrac >= 1.0 ? 0.999 : std::max(drawnFrac - 0.001, 0.0);
    return zoneAt(x, style, r);
}

QList<Stop> gradientStops(const StripMeterStyle& style, MeterRange r)
{
    switch (style.kind) {
    case StripMeterStyle::solid: return {{0, MeterZone::solid}, {1, MeterZone::solid}};
    case StripMeterStyle::rf:
        return {
            {0, MeterZone::red}, {0.2, MeterZone::yellow}, {0.4, MeterZone::green}, {1, MeterZone::green}};
    case StripMeterStyle::audio: {
        const double f6 = frac(-6.0, r);
        const double f3 = frac(-3.0, r);
        // Paired stops 0.001 apart give a nearly hard edge between zones instead of a long blend.
        return {{0, MeterZone::green},
                {f6, MeterZone::green},
                {std::min(f6 + 0.001, 1.0), MeterZone::yellow},
                {f3, MeterZone::yellow},
                {std::min(f3 + 0.001, 1.0), MeterZone::red},
                {1, MeterZone::red}};
    }
    case StripMeterStyle::levels: break;
    }
    return {};
}

int ledCount(double columnHeight)
{
    // One LED per 6 points, but at least 8: a height of 64 gives 10, and 50 gives 8.
    const int n = static_cast<int>(std::floor(std::max(columnHeight, 0.0) / 6.0));
    return n >= 9 ? n : 8;
}

double ledHeight(double columnHeight)
{
    const int count = ledCount(columnHeight);
    // At 64 points, 10 LEDs with nine gaps of 2 leave 46 / 10 = 4.6 each.
    return std::max((columnHeight - 2.0 * (count - 1)) / count, 2.0);
}

double ledCentre(int i, int count)
{
    // Index 0 is the top but fractions grow upwards, so the index is flipped: of 10 LEDs, LED 0
    // sits at 0.95 and LED 9 at 0.05.
    const int k = count - 1 - i;
    return (k + 0.5) / count;
}

bool hasAudioMarks(const StripMeterStyle& style, MeterRange r)
{
    return style.kind == StripMeterStyle::audio && r.lower <= -6.0 && -6.0 <= r.upper;
}

QString readout(std::optional<double> value)
{
    if (!value)
        return QStringLiteral("\u2013");
    return QString::asprintf("%.0f", *value);
}

Motion drawnMotion(double fromFrac, double toFrac)
{
    if (std::abs(toFrac - fromFrac) < 0.002)
        return {Motion::none, 0};
    if (fromFrac < toFrac)
        return {Motion::linear, 50};
    return {Motion::easeOut, 300};
}

} // namespace StripMeterMath

void MeterTween::jump(double toFrac)
{
    m_from = m_to = toFrac;
    // The default motion has no curve, so at() returns the target at once.
    m_motion = {};
}

void MeterTween::start(double toFrac, StripMeterMath::Motion motion, qint64 nowMs)
{
    if (motion.curve == StripMeterMath::Motion::none || motion.durationMs <= 0) {
        jump(toFrac);
        return;
    }
    // Must come before the other assignments, because at() reads the old target, start time and
    // motion.
    m_from = at(nowMs); // an interrupted animation continues from where it is
    m_to = toFrac;
    m_startMs = nowMs;
    m_motion = motion;
}

double MeterTween::at(qint64 nowMs) const
{
    if (!running(nowMs))
        return m_to;
    // Halfway through an ease-out t is 0.5 and e is 0.75. The clamp also covers a time before the
    // start.
    const double t = std::clamp(double(nowMs - m_startMs) / m_motion.durationMs, 0.0, 1.0);
    double e = t;
    switch (m_motion.curve) {
    case StripMeterMath::Motion::easeOut: e = 1.0 - (1.0 - t) * (1.0 - t); break;
    case StripMeterMath::Motion::easeIn: e = t * t; break;
    default: break;
    }
    return m_from + (m_to - m_from) * e;
}

bool MeterTween::running(qint64 nowMs) const
{
    return m_motion.curve != StripMeterMath::Motion::none && nowMs - m_startMs < m_motion.durationMs;
}

PeakHold::Change PeakHold::update(std::optional<double> value, std::optional<double> holdSeconds,
                                  qint64 nowMs)
{
    if (!value || (holdSeconds && *holdSeconds <= 0)) {
        const bool had = m_hold.has_value();
        m_hold.reset();
        return had ? Change::cleared : Change::none;
    }
    const double holdMs = holdSeconds.value_or(1.5) * 1000.0;
    // An equal value restarts the hold too.
    if (!m_hold || *value >= *m_hold) {
        m_hold = *value;
        m_holdAtMs = nowMs;
        return Change::jumped;
    }
    // A fall does not renew the hold time, so further lower values pull the mark down at once
    // until one reaches it again. With the default hold, a peak of 0.9 at 0 ms survives 0.5 at
    // 1000 ms, falls to 0.4 at 1600 ms and to 0.3 at 1650 ms.
    if (!m_holdAtMs || double(nowMs - *m_holdAtMs) > holdMs) {
        m_hold = *value;
        return Change::fell;
    }
    return Change::none;
}
