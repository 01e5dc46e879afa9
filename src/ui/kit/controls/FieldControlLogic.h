#pragma once

#include "foundation/data/JSONValue.h"
#include "foundation/params/ParamKind.h"
#include "foundation/params/ParamSpec.h"

#include <QList>
#include <QString>
#include <optional>

/// The widget-free rules of the field controls: which control a key gets,
/// how a JSON value reads into it, and their texts. Any thread.
namespace FieldControlLogic {

/// The control a field gets.
enum class Control : quint8 {
    readOnlyText,
    slider,
    choice,
    toggle,
    deviceName,
    frequency,
    color,
    text,
    number,
    jsonText, ///< objects, arrays and null without a spec: shown, not edited
};

/// What to build for key with the current value in the record context.
struct Plan
{
    Control control = Control::text;
    std::optional<ParamSpec> spec;
    QList<Choice> choices; ///< for choice
};

[[nodiscard]] Plan plan(const QString& key, const JSONValue& value, bool readOnly,
                        const JSONValue::Object& context);

/// The label of key: the parameter description's label, else the field label, else the key.
[[nodiscard]] QString label(const QString& key, const JSONValue::Object& context);
/// "API field: key".
[[nodiscard]] QString apiFieldTip(const QString& key);

/// The range, step (unusable steps become 1) and unit of a slider key whose
/// max is above its min; nothing otherwise.
struct SliderSpec
{
    double lower = 0;
    double upper = 0;
    double step = 1;
    QString unit;
};
[[nodiscard]] std::optional<SliderSpec> sliderSpec(const QString& key, const JSONValue::Object& context);

/// A number, or a text that is wholly a decimal number; else fallback.
[[nodiscard]] double readNumber(const JSONValue& value, double fallback);
/// A Boolean; anything else is off.
[[nodiscard]] bool readToggle(const JSONValue& value);
/// A string; anything else is empty.
[[nodiscard]] QString readText(const JSONValue& value);

/// The entries a choice list offers: the choices, plus the current value
/// as a last entry when it is neither null nor among them.
[[nodiscard]] QList<Choice> choiceEntries(const QList<Choice>& choices, const JSONValue& value);
/// "Currently: X – click to choose".
[[nodiscard]] QString choiceTip(const QList<Choice>& choices, const JSONValue& value);
/// "label: on – click to turn off".
[[nodiscard]] QString toggleTip(const QString& label, bool on);
/// "label: enter a new value".
[[nodiscard]] QString textTip(const QString& label);
/// "label: enter a number and press Return".
[[nodiscard]] QString numberTip(const QString& label);
/// "label #RRGGBB – click to choose a color".
[[nodiscard]] QString colorTip(const QString& label, const QString& hex);
/// The text of a read-only field: a choice's label, else the display text.
[[nodiscard]] QString readOnlyText(const QString& key, const JSONValue& value,
                                   const JSONValue::Object& context);

/// The fader settings of a value slider.
struct SliderSettings
{
    double step = 1;
    std::optional<double> fillFrom;
    QList<double> ticks;
    std::optional<double> defaultValue;
};
[[nodiscard]] SliderSettings sliderSettings(double lower, double upper, double step, const QString& unit);
/// "Currently X – drag to change (…)".
[[nodiscard]] QString sliderTip(const QString& formatted);

/// kHz of a typed MHz value, halves away from zero; nothing when not finite
/// or beyond any frequency a station can hold.
[[nodiscard]] std::optional<double> kHzFromMHz(double mHz);

} // namespace FieldControlLogic
