#include "ui/kit/controls/FieldControlLogic.h"

#include "foundation/kit/KeyNames.h"
#include "foundation/params/FieldLabels.h"
#include "foundation/params/KnownOptions.h"
#include "foundation/params/Params.h"
#include "foundation/settings/AppLanguage.h"
#include "ui/kit/controls/FaderStyle.h"

#include <cmath>

using namespace FieldControlLogic;

Plan FieldControlLogic::plan(const QString& key, const JSONValue& value, bool readOnly,
                             const JSONValue::Object& context)
{
    Plan p;
    p.spec = Params::spec(key, context);
    if (readOnly) {
        p.control = Control::readOnlyText;
        return p;
    }
    if (p.spec) {
        switch (p.spec->kind.which()) {
        case ParamKind::Case::slider: p.control = Control::slider; break;
        case ParamKind::Case::choice:
            p.control = Control::choice;
            p.choices = p.spec->kind.choices();
            break;
        case ParamKind::Case::toggle: p.control = Control::toggle; break;
        case ParamKind::Case::deviceName: p.control = Control::deviceName; break;
        case ParamKind::Case::frequencyMHz: p.control = Control::frequency; break;
        case ParamKind::Case::color: p.control = Control::color; break;
        case ParamKind::Case::text: p.control = Control::text; break;
        }
        return p;
    }
    switch (value.kind()) {
    case JSONValue::Kind::String:
        if (key.toLower().contains(QLatin1String("color"))) {
            p.control = Control::color;
        } else if (const auto it = KnownOptions::values().constFind(key);
                   it != KnownOptions::values().cend()) {
            p.control = Control::choice;
            for (const QString& option : *it)
                p.choices.append(Choice{option, JSONValue(option)});
        } else {
            p.control = Control::text;
        }
        break;
    case JSONValue::Kind::Number: p.control = Control::number; break;
    case JSONValue::Kind::Bool: p.control = Control::toggle; break;
    default: p.control = Control::jsonText; break;
    }
    return p;
}

QString FieldControlLogic::label(const QString& key, const JSONValue::Object& context)
{
    if (const auto spec = Params::spec(key, context))
        return spec->label;
    return FieldLabels::label(key);
}

QString FieldControlLogic::apiFieldTip(const QString& key)
{
    return L("API väli: ", "API field: ") + key;
}

std::optional<SliderSpec> FieldControlLogic::sliderSpec(const QString& key, const JSONValue::Object& context)
{
    const auto spec = Params::spec(key, context);
    if (!spec)
        return std::nullopt;
    const auto range = spec->kind.sliderRange();
    if (!range || !(range->max > range->min))
        return std::nullopt;
    return SliderSpec{range->min, range->max, range->step > 0 ? range->step : 1, range->unit};
}

double FieldControlLogic::readNumber(const JSONValue& value, double fallback)
{
    if (value.isNumber() || value.isString()) {
        if (const auto d = value.doubleValue(); d && std::isfinite(*d))
            return *d;
    }
    return fallback;
}

bool FieldControlLogic::readToggle(const JSONValue& value)
{
    return value.boolValue().value_or(false);
}

QString FieldControlLogic::readText(const JSONValue& value)
{
    return value.stringValue().value_or(QString());
}

QList<Choice> FieldControlLogic::choiceEntries(const QList<Choice>& choices, const JSONValue& value)
{
    if (value.isNull())
        return choices;
    for (const Choice& c : choices)
        if (c.value == value)
            return choices;
    QList<Choice> out = choices;
    out.append(Choice{value.displayString(), value});
    return out;
}

QString FieldControlLogic::choiceTip(const QList<Choice>& choices, const JSONValue& value)
{
    QString current = value.displayString();
    for (const Choice& c : choices) {
        if (c.value == value) {
            current = c.label;
            break;
        }
    }
    return L("Praegu: ", "Currently: ") + current + L(" – klõps avab valikud", " – click to choose");
}

QString FieldControlLogic::toggleTip(const QString& label, bool on)
{
    return label + QStringLiteral(": ") +
           (on ? L("sees – klõps lülitab välja", "on – click to turn off")
               : L("väljas – klõps lülitab sisse", "off – click to turn on"));
}

QString FieldControlLogic::textTip(const QString& label)
{
    return label + QStringLiteral(": ") + L("sisesta uus väärtus", "enter a new value");
}

QString FieldControlLogic::numberTip(const QString& label)
{
    return label + QStringLiteral(": ") + L("sisesta arv ja vajuta Enter", "enter a number and press Return");
}

QString FieldControlLogic::colorTip(const QString& label, const QString& hex)
{
    return label + u' ' + hex + QStringLiteral(" – ") +
           L("klõps avab värvivaliku", "click to choose a color");
}

QString FieldControlLogic::readOnlyText(const QString& key, const JSONValue& value,
                                        const JSONValue::Object& context)
{
    const auto spec = Params::spec(key, context);
    if (spec && spec->kind.which() == ParamKind::Case::choice)
        return Params::choiceLabel(spec->kind.choices(), value);
    return value.displayString();
}

SliderSettings FieldControlLogic::sliderSettings(double lower, double upper, double step, const QString& unit)
{
    SliderSettings s;
    s.step = step > 0 ? step : 1;
    if (lower < 0 && upper == -lower && unit.isEmpty())
        s.fillFrom = 0;
    s.ticks = FaderStyle::ticks(lower, upper, unit);
    if (unit != QLatin1String("dBFS") && lower <= 0 && 0 <= upper)
        s.defaultValue = 0;
    return s;
}

QString FieldControlLogic::sliderTip(const QString& formatted)
{
    const QString alt = KeyNames::alt();
    return L("Praegu ", "Currently ") + formatted +
           L(" – lohista muutmiseks (" + alt +
                 " = peenelt, topeltklõps = vaikeväärtus, klõps numbril = täpne sisestus)",
             " – drag to change (" + alt +
                 " = fine, double-click = default, click the number = exact entry)");
}

std::optional<double> FieldControlLogic::kHzFromMHz(double mHz)
{
    if (!std::isfinite(mHz) || std::fabs(mHz) > 1e12)
        return std::nullopt;
    return std::round(mHz * 1000);
}
