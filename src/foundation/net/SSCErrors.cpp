#include "foundation/net/SSCErrors.h"

#include "foundation/data/TextBlanks.h"
#include "foundation/net/SSC.h"

namespace {

void collectErrors(const JSONValue& value, const QStringList& prefix, QList<SSCError>& into)
{
    switch (value.kind()) {
    case JSONValue::Kind::Object: {
        const JSONValue::Object members = *value.objectValue();
        for (auto it = members.cbegin(); it != members.cend(); ++it)
            collectErrors(it.value(), prefix + QStringList{TextBlanks::spacesAndTabsTrimmed(it.key())}, into);
        return;
    }
    case JSONValue::Kind::Array: {
        const JSONValue::Array elements = *value.arrayValue();
        if (elements.isEmpty())
            return;
        const auto code = elements.first().intValue();
        if (!code)
            return;
        QString description;
        if (elements.size() > 1) {
            if (const auto desc = elements.at(1)["desc"]; desc && desc->isString())
                description = *desc->stringValue();
        }
        into.append({prefix.join(u'/'), *code, description});
        return;
    }
    case JSONValue::Kind::Number:
    case JSONValue::Kind::String:
        if (const auto code = value.intValue())
            into.append({prefix.join(u'/'), *code, QString()});
        return;
    case JSONValue::Kind::Bool:
    case JSONValue::Kind::Null: return;
    }
}

} // namespace

namespace SSC {

std::optional<JSONValue> errorMember(const JSONValue& reply)
{
    const auto osc = reply["osc"];
    if (!osc || !osc->isObject())
        return std::nullopt;
    return (*osc)["error"];
}

bool isError(const JSONValue& reply)
{
    return errorMember(reply).has_value();
}

QList<JSONValue> errorList(const JSONValue& reply)
{
    const std::optional<JSONValue> member = errorMember(reply);
    return (member ? member->arrayValue() : std::nullopt).value_or(JSONValue::Array{});
}

QList<SSCError> errorEntries(const JSONValue& error)
{
    QList<SSCError> entries;
    if (const auto elements = error.arrayValue()) {
        for (const JSONValue& element : *elements)
            collectErrors(element, {}, entries);
    } else {
        collectErrors(error, {}, entries);
    }
    return entries;
}

} // namespace SSC
