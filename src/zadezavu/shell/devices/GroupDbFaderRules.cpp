#include "zadezavu/shell/devices/GroupDbFaderRules.h"

#include "foundation/settings/AppLanguage.h"

#include <cmath>

namespace GroupDbFaderRules {

JSONValue::Object context(const QList<MobileDevice>& members)
{
    for (const MobileDevice& device : members)
        if (device.type() == QLatin1String("SEK"))
            return device.json.objectValue().value_or(JSONValue::Object{});
    return members.isEmpty() ? JSONValue::Object{}
                             : members.first().json.objectValue().value_or(JSONValue::Object{});
}

std::optional<double> commonValue(const QString& key, const QList<MobileDevice>& members)
{
    if (members.isEmpty())
        return std::nullopt;
    const std::optional<JSONValue> first = members.first().json[key];
    if (!first)
        return std::nullopt;
    for (const MobileDevice& device : members)
        if (device.json[key] != first)
            return std::nullopt;
    if (!first->isNumber() && !first->isString())
        return std::nullopt;
    const std::optional<double> value = first->doubleValue();
    return value && std::isfinite(*value) ? value : std::nullopt;
}

QString dbText(const QString& key, double value)
{
    if (key.startsWith(QLatin1String("headphoneVolume"))) {
        if (value <= -100)
            return QStringLiteral("MUTE");
        if (value > 0)
            return u'+' + JSONValue::format(value) + QStringLiteral(" dB");
    }
    return JSONValue::format(value) + QStringLiteral(" dB");
}

double snapped(double value, double step)
{
    if (!(step > 0))
        return value;
    const double n = value / step;
    const double rounded = n < 0 ? -std::floor(-n + 0.5) : std::floor(n + 0.5);
    const double result = rounded * step;
    return result == 0 ? 0.0 : result; // never "-0"
}

QList<double> values(double lower, double upper, double step)
{
    const double s = step > 0 ? step : 1;
    QList<double> list;
    for (qsizetype n = 0;; ++n) {
        const double v = upper + double(n) * -s;
        if (v < lower - s / 2 || n > 100000)
            break;
        list.append(snapped(v, s));
    }
    return list;
}

bool isSelected(std::optional<double> current, double value, double step)
{
    return current && std::abs(*current - value) < (step > 0 ? step : 1) / 2;
}

double focusValue(std::optional<double> current, double lower, double upper, double step)
{
    const double s = step > 0 ? step : 1;
    if (current)
        return snapped(*current, s);
    if (lower <= 0 && upper >= 0)
        return 0;
    return snapped((lower + upper) / 2, s);
}

QList<double> relativeDeltas(double step)
{
    if (step == 1)
        return {-3, -1, 1, 3};
    return {-2 * step, -step, step, 2 * step};
}

QString deltaTitle(double delta)
{
    return (delta > 0 ? QStringLiteral("+") : QStringLiteral("−")) + JSONValue::format(std::abs(delta));
}

QString deltaTip(double delta)
{
    return L("Muudab iga seadme väärtust ", "Changes each device's value by ") + JSONValue::format(delta) +
           L(" dB võrra (erinevused jäävad alles)", " dB (differences are kept)");
}

QString tip(const QString& key, const QString& label, std::optional<double> current, qsizetype memberCount,
            const std::optional<QString>& readOnlyReason, const QString& scopeNote)
{
    QString text = label + QStringLiteral(": ") + (current ? dbText(key, *current) : L("erinevad", "differ"));
    if (memberCount > 1)
        text += QStringLiteral(" (") + QString::number(memberCount) + u')';
    if (readOnlyReason)
        return text + L(" – muuta ei saa: ", " – can’t be changed: ") + *readOnlyReason;
    text += QStringLiteral(" – ");
    text +=
        memberCount == 1
            ? L("klõps avab väärtuste tabeli; valik seab selle kohe",
                "click to open the value list; a choice is applied right away")
            : L("klõps avab väärtuste tabeli; valik seab kohe kõigile grupi seadmetele",
                "click to open the value list; a choice is applied to all devices in the group right away");
    if (!scopeNote.isEmpty())
        text += u'\n' + scopeNote;
    return text;
}

QString heading(const QString& label, const QList<MobileDevice>& members)
{
    return label + QStringLiteral(" · ") +
           (members.size() == 1 ? members.first().name()
                                : QString::number(members.size()) + L(" seadet", " devices"));
}

} // namespace GroupDbFaderRules
