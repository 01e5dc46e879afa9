#include "zadezavu/rules/BulkApply.h"

#include "foundation/params/DeviceName.h"
#include "foundation/params/Params.h"
#include "foundation/settings/AppLanguage.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kGainMax = 42;

} // namespace

namespace BulkApply {

bool sekOnly(const QString& key)
{
    return key.startsWith(QLatin1String("headphone")) || key == QLatin1String("micLineSelection") ||
           key == QLatin1String("cableEmulation");
}

JSONValue::Object bodyFor(const MobileDevice& device, const JSONValue::Object& values, QStringList& skipped)
{
    const std::optional<JSONValue> rawType = device.json["type"];
    const QString sekTestType =
        rawType && rawType->stringValue() ? *rawType->stringValue() : QStringLiteral("?");
    const bool skm = device.type() == QLatin1String("SKM");

    JSONValue::Object body;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QString& key = it.key();
        const JSONValue& value = it.value();
        if (sekTestType != QLatin1String("SEK") && sekOnly(key))
            continue;
        if (key == QLatin1String("micLowCutHz")) {
            const QList<Choice> choices = skm ? Params::lowCutSKM() : Params::lowCutSEK();
            if (std::none_of(choices.cbegin(), choices.cend(),
                             [&](const Choice& c) { return c.value == value; })) {
                skipped.append(device.name() + QStringLiteral(": low-cut"));
                continue;
            }
        } else if (key == QLatin1String("micPreampGain")) {
            const std::optional<double> gain =
                value.isNumber() || value.isString() ? value.doubleValue() : std::nullopt;
            if (gain && std::isfinite(*gain)) {
                const double low = skm ? -10 : -6;
                body.insert(key, JSONValue(std::clamp(*gain, low, kGainMax)));
                continue;
            }
        } else if (key == QLatin1String("name")) {
            if (const std::optional<QString> text = value.stringValue()) {
                body.insert(key, JSONValue(DeviceName::sanitize(*text)));
                continue;
            }
        }
        body.insert(key, value);
    }
    return body;
}

QString summary(int updated, const QStringList& skipped, const QStringList& failed)
{
    QStringList parts{QString::number(updated) + L(" seadet uuendatud", " devices updated")};
    if (!skipped.isEmpty())
        parts.append(L("vahele jäetud: ", "skipped: ") + skipped.join(QStringLiteral(", ")));
    if (!failed.isEmpty())
        parts.append(L("ebaõnnestus: ", "failed: ") + failed.join(QStringLiteral(", ")));
    return parts.join(QStringLiteral(" · "));
}

} // namespace BulkApply
