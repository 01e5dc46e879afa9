#pragma once

#include "foundation/data/JSONValue.h"

#include <QList>
#include <QString>

/// One entry of a choice list: the text the user sees and the value written
/// to the base station (a number, text or Boolean as the member takes it).
struct Choice
{
    QString label;
    JSONValue value;

    friend bool operator==(const Choice&, const Choice&) = default;
};

[[nodiscard]] inline size_t qHash(const Choice& c, size_t seed = 0)
{
    return qHashMulti(seed, c.label, c.value);
}

/// Range of a slider: a number from min to max in steps of step, shown with
/// unit (empty for none). min never exceeds max.
struct SliderRange
{
    double min = 0;
    double max = 0;
    double step = 1;
    QString unit;

    friend bool operator==(const SliderRange&, const SliderRange&) = default;
};

/// The kind of control that edits one member, with its range or choices.
///
///     auto kind = ParamKind::slider(-6, 42, 1, "dB");
///     if (kind.which() == ParamKind::Case::slider) use(*kind.sliderRange());
class ParamKind
{
public:
    enum class Case : quint8 {
        slider,       ///< sliderRange()
        choice,       ///< choices(): the user sees the labels, the value is written
        toggle,       ///< on or off
        deviceName,   ///< a device name, cleaned by DeviceName
        frequencyMHz, ///< entered in MHz; the member holds kHz
        color,
        text,
    };

    [[nodiscard]] static ParamKind slider(double min, double max, double step, QString unit = {})
    {
        ParamKind k(Case::slider);
        k.m_range = SliderRange{min, max, step, std::move(unit)};
        return k;
    }
    [[nodiscard]] static ParamKind choice(QList<Choice> choices)
    {
        ParamKind k(Case::choice);
        k.m_choices = std::move(choices);
        return k;
    }
    [[nodiscard]] static ParamKind toggle() { return ParamKind(Case::toggle); }
    [[nodiscard]] static ParamKind deviceName() { return ParamKind(Case::deviceName); }
    [[nodiscard]] static ParamKind frequencyMHz() { return ParamKind(Case::frequencyMHz); }
    [[nodiscard]] static ParamKind color() { return ParamKind(Case::color); }
    [[nodiscard]] static ParamKind text() { return ParamKind(Case::text); }

    [[nodiscard]] Case which() const { return m_case; }
    /// The range of a slider; nothing for every other kind.
    [[nodiscard]] std::optional<SliderRange> sliderRange() const
    {
        return m_case == Case::slider ? std::optional(m_range) : std::nullopt;
    }
    /// The entries of a choice, in the order offered; empty for every other kind.
    [[nodiscard]] const QList<Choice>& choices() const { return m_choices; }

    friend bool operator==(const ParamKind&, const ParamKind&) = default;

private:
    explicit ParamKind(Case c)
        : m_case(c)
    {
    }

    Case m_case;
    SliderRange m_range;
    QList<Choice> m_choices;
};
