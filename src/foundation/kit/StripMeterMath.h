#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

/// Zone colours of a strip meter; the widget maps them to the theme's red,
/// yellow and green (or the style's own colour for `solid`).
enum class MeterZone { red, yellow, green, solid };

/// A closed range of a meter's unit, lower to upper.
struct MeterRange
{
    double lower = 0;
    double upper = 1;
};

/// How a meter colours its zones.
struct StripMeterStyle
{
    enum Kind { solid, levels, audio, rf };
    Kind kind = audio;
    QColor color;      ///< solid only
    double red = 0;    ///< levels: red below this value (meter unit)
    double yellow = 0; ///< levels: yellow below this value

    static StripMeterStyle solidColor(QColor c) { return {solid, c, 0, 0}; }
    static StripMeterStyle levelZones(double red, double yellow) { return {levels, {}, red, yellow}; }
    static StripMeterStyle audioZones() { return {audio, {}, 0, 0}; }
    static StripMeterStyle rfZones() { return {rf, {}, 0, 0}; }
};

/// The pure geometry and colour rules of the strip level meter.
namespace StripMeterMath {

/// The value's place on the scale, 0 … 1; 0 for an empty range or no number.
[[nodiscard]] double frac(double v, MeterRange r);
[[nodiscard]] double frac(std::optional<double> v, MeterRange r);

/// The zone colour at fraction x of the scale.
[[nodiscard]] MeterZone zoneAt(double x, const StripMeterStyle& style, MeterRange r);

/// The single colour a `levels` bar or its lit LEDs take: the zone of the top.
[[nodiscard]] MeterZone levelsTopZone(double drawnFrac, const StripMeterStyle& style, MeterRange r);

/// A ramp stop for the bar fill of the styles other than `levels`.
struct Stop
{
    double at;
    MeterZone zone;
    bool operator==(const Stop&) const = default;
};
[[nodiscard]] QList<Stop> gradientStops(const StripMeterStyle& style, MeterRange r);

/// LED column layout for a column height H (points).
[[nodiscard]] int ledCount(double columnHeight);
[[nodiscard]] double ledHeight(double columnHeight);
/// Centre of LED i (0 at the top) as a fraction of the scale.
[[nodiscard]] double ledCentre(int i, int count);

/// Whether −6/−3 dBFS marks are drawn (audio style, range holding −6).
[[nodiscard]] bool hasAudioMarks(const StripMeterStyle& style, MeterRange r);

/// The readout: "%.0f" of the value, or an en dash without one.
[[nodiscard]] QString readout(std::optional<double> value);

/// How a change of the shown level is animated.
struct Motion
{
    enum Curve { none, linear, easeOut, easeIn };
    Curve curve = none;
    int durationMs = 0;
};
/// Rising: linear 50 ms; falling: ease-out 300 ms; under 0.002 of the
/// scale: no animation.
[[nodiscard]] Motion drawnMotion(double fromFrac, double toFrac);

} // namespace StripMeterMath

/// A value that moves from one fraction to another along a curve; the
/// widget samples it at paint time with the shared clock.
class MeterTween
{
public:
    void jump(double toFrac);
    void start(double toFrac, StripMeterMath::Motion motion, qint64 nowMs);
    [[nodiscard]] double at(qint64 nowMs) const;
    [[nodiscard]] bool running(qint64 nowMs) const;
    [[nodiscard]] double target() const { return m_to; }

private:
    double m_from = 0;
    double m_to = 0;
    qint64 m_startMs = 0;
    StripMeterMath::Motion m_motion;
};

/// The meter's own peak hold. The hold is looked at only when the value
/// changes: a new maximum raises the mark at once and restarts the hold;
/// after the hold time the next lower value pulls the mark down (eased).
class PeakHold
{
public:
    enum class Change { none, cleared, jumped, fell };

    /// holdSeconds: the "set.peakHold" value, nothing when the key is absent
    /// (1.5 s then); 0 or less switches the hold off.
    Change update(std::optional<double> value, std::optional<double> holdSeconds, qint64 nowMs);
    [[nodiscard]] std::optional<double> value() const { return m_hold; }

private:
    std::optional<double> m_hold;
    std::optional<qint64> m_holdAtMs; ///< nothing: the distant past
};
