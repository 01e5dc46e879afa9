#include "zadezavu/shell/devices/InlineParamTexts.h"

#include "foundation/kit/LowCutShape.h"
#include "foundation/params/DeviceName.h"
#include "foundation/params/Params.h"
#include "foundation/settings/AppLanguage.h"

#include <cmath>

namespace InlineParamTexts {

qint64 lowCutOffValue(const MobileDevice& device)
{
    return device.type() == QLatin1String("SKM") ? 60 : 20;
}

LowCut lowCut(const MobileDevice& device, const std::optional<JSONValue>& value)
{
    LowCut cut;
    if (value && value->isNumber())
        if (const std::optional<double> v = value->doubleValue();
            v && std::isfinite(*v) && *v == std::trunc(*v))
            cut.hz = value->intValue();
    cut.off = cut.hz && *cut.hz == lowCutOffValue(device);
    return cut;
}

double number(const std::optional<JSONValue>& value)
{
    const std::optional<double> v = value ? value->doubleValue() : std::nullopt;
    return v && std::isfinite(*v) ? *v : 0.0;
}

QString numberText(double value, const QString& unit)
{
    return JSONValue::format(value) + (unit == QLatin1String("dB") ? QStringLiteral(" dB") : QString());
}

double faderStart(const std::optional<JSONValue>& value, double minimum)
{
    const std::optional<double> v = value ? value->doubleValue() : std::nullopt;
    return v && std::isfinite(*v) ? *v : minimum;
}

bool toggleOn(const std::optional<JSONValue>& value)
{
    return value && value->boolValue() == std::optional<bool>(true);
}

QString shortLabel(const QString& key, const QString& label, const std::optional<JSONValue>& value)
{
    const QString text = value ? value->stringValue().value_or(QString()) : QString();
    if (key == QLatin1String("commandBehavior")) {
        if (text == QLatin1String("Disabled"))
            return QStringLiteral("OFF");
        if (text == QLatin1String("Momentary"))
            return QStringLiteral("Mom.");
        if (text == QLatin1String("Latching"))
            return QStringLiteral("Latch.");
    }
    if (key == QLatin1String("cableEmulation") && text == QLatin1String("Off"))
        return QStringLiteral("OFF");
    return label;
}

bool isUnusual(const QString& key, const std::optional<JSONValue>& value)
{
    const std::optional<QString> text = value ? value->stringValue() : std::nullopt;
    if (key == QLatin1String("headphoneBalance"))
        return std::abs(number(value)) > 0.5;
    if (key == QLatin1String("cableEmulation"))
        return text && *text != QLatin1String("Off");
    if (key == QLatin1String("commandBehavior"))
        return text && *text != QLatin1String("Disabled");
    if (key == QLatin1String("micTestToneEnabled"))
        return toggleOn(value);
    return false;
}

QString changeEnding(const std::optional<QString>& readOnlyReason)
{
    if (readOnlyReason)
        return L(" — muuta ei saa: ", " — can’t be changed: ") + *readOnlyReason;
    return QStringLiteral(" — ") + L("klõps muudab", "click to change");
}

QString choiceTip(const ParamSpec& spec, const MobileDevice& device, const std::optional<JSONValue>& value,
                  const std::optional<QString>& readOnlyReason)
{
    if (spec.key == QLatin1String("micLowCutHz")) {
        const LowCut cut = lowCut(device, value);
        return lowCutTip(cut.hz, cut.off) + changeEnding(readOnlyReason);
    }
    return spec.label + QStringLiteral(": ") + Params::choiceLabel(spec.kind.choices(), value) +
           changeEnding(readOnlyReason);
}

QString sliderTip(const ParamSpec& spec, const QString& text)
{
    return spec.label + QStringLiteral(": ") + text + QStringLiteral(" — ") +
           L("klõps muudab", "click to change");
}

QString toggleTip(const ParamSpec& spec, bool on)
{
    return spec.label + QStringLiteral(": ") + (on ? QStringLiteral("ON") : QStringLiteral("OFF")) +
           QStringLiteral(" — ") + L("klõps lülitab", "click to toggle");
}

QString cleanedName(const QString& text)
{
    return DeviceName::sanitize(text).trimmed();
}

QString editText(const MobileDevice& device)
{
    const std::optional<JSONValue> raw = device.json["name"];
    const std::optional<QString> name = raw ? raw->stringValue() : std::nullopt;
    return DeviceName::sanitize(name.value_or(device.name()));
}

std::optional<QString> nameToSend(const MobileDevice& device, const QString& text)
{
    const QString clean = cleanedName(text);
    if (clean.isEmpty())
        return std::nullopt;
    const std::optional<JSONValue> raw = device.json["name"];
    if (raw && raw->stringValue() == std::optional<QString>(clean))
        return std::nullopt;
    return clean;
}

QString nameTip(const MobileDevice& device, const std::optional<QString>& readOnlyReason)
{
    if (readOnlyReason)
        return device.name() + L(" – nime ei saa muuta: ", " – the name can’t be changed: ") +
               *readOnlyReason;
    return L(
        "Topeltklõps nimetab ümber (Enter salvestab, Esc tühistab, Tab → järgmine, ⇧Tab → eelmine seade) · "
        "lubatud A–Z, 0–9, tühik ja - + = * / ; < > # | , . (max 16)",
        "Double-click to rename (Return saves, Esc cancels, Tab → next, ⇧Tab → previous device) · "
        "allowed A–Z, 0–9, space and - + = * / ; < > # | , . (max 16)");
}

} // namespace InlineParamTexts
