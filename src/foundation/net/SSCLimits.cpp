#include "foundation/net/SSCLimits.h"

#include "foundation/data/TextBlanks.h"
#include "foundation/net/SSC.h"

#include <cmath>

namespace {

void collectLimits(const JSONValue& value, const QStringList& prefix, QMap<QString, SSCLimit>& into)
{
    if (const auto members = value.objectValue()) {
        for (auto it = members->cbegin(); it != members->cend(); ++it)
            collectLimits(it.value(), prefix + QStringList{TextBlanks::spacesAndTabsTrimmed(it.key())}, into);
        return;
    }
    const std::optional<JSONValue> schema = SSC::unwrapSchema(value);
    if (!schema)
        return;
    const JSONValue& d = *schema;
    auto text = [&d](const char* key) -> std::optional<QString> {
        const auto member = d[key];
        return member ? member->stringValue() : std::nullopt;
    };
    auto number = [&d](const char* key) -> std::optional<double> {
        const auto member = d[key];
        return member ? member->doubleValue() : std::nullopt;
    };
    SSCLimit limit;
    limit.type = text("type");
    limit.min = number("min");
    limit.max = number("max");
    limit.inc = number("inc");
    limit.units = text("units");
    limit.desc = text("desc");
    if (const auto options = d["options"])
        limit.options = options->arrayValue();
    // Present only in forms that read as nothing describes nothing either,
    // and must not replace a description read before.
    if (!limit.type && !limit.min && !limit.max && !limit.options)
        return;
    const auto optionDesc = d["option_desc"] ? d["option_desc"] : d["options_desc"];
    if (const auto labels = optionDesc ? optionDesc->arrayValue() : std::nullopt) {
        QStringList texts;
        for (const JSONValue& label : *labels) {
            if (label.isString())
                texts.append(*label.stringValue());
        }
        limit.optionDesc = texts;
    }
    into.insert(prefix.join(u'/'), limit);
}

} // namespace

namespace SSC {

void readLimits(const JSONValue& limits, QMap<QString, SSCLimit>& into)
{
    if (const auto elements = limits.arrayValue()) {
        for (const JSONValue& element : *elements)
            collectLimits(element, {}, into);
    } else {
        collectLimits(limits, {}, into);
    }
}

std::optional<JSONValue> unwrapSchema(const std::optional<JSONValue>& value)
{
    if (!value)
        return std::nullopt;
    if (value->isObject())
        return value;
    if (const auto array = value->arrayValue(); array && !array->isEmpty() && array->first().isObject())
        return array->first();
    return std::nullopt;
}

std::optional<double> numeric(const JSONValue& value)
{
    if (!value.isNumber() && !value.isString())
        return std::nullopt;
    const std::optional<double> d = value.doubleValue();
    if (d && !std::isfinite(*d))
        return std::nullopt;
    return d;
}

std::optional<qint64> limitNumber(const JSONValue& value)
{
    if (value.isNumber() || value.isString()) {
        const std::optional<double> d = numeric(value);
        const std::optional<qint64> n = d ? JSONValue(*d).intValue() : std::nullopt;
        return n && *n > 0 ? n : std::nullopt;
    }
    if (const auto object = value.objectValue()) {
        for (const char* key :
             {"max_length", "maxlength", "maxLength", "max_len", "length", "max", "count"}) {
            const auto it = object->find(QString::fromLatin1(key));
            if (it == object->end())
                continue;
            if (const auto d = numeric(it.value()); d && *d >= 1 && *d < 1000)
                return qint64(*d);
        }
        return std::nullopt;
    }
    if (const auto array = value.arrayValue()) {
        for (const JSONValue& element : *array) {
            if (const auto n = limitNumber(element))
                return n;
        }
    }
    return std::nullopt;
}

} // namespace SSC
