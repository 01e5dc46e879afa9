/*
 * Converts channel groups to and from JSON and hashes them. decodeList() parses the stored bytes
 * and hands each list element to fromJSON(), which reads the four keys toJSON() writes. Decoding
 * is all or nothing, so an empty result can mean either an empty list or data that did not decode.
 */
#include "links/shure/psm1000/PSMGroup.h"

#include "foundation/data/JSONValue.h"

// Covers the same four fields operator== compares, so equal groups get equal hashes. The order of
// the members counts in both.
size_t qHash(const PSMGroup& group, size_t seed) noexcept
{
    return qHashMulti(seed, group.id, group.name, group.colorName, group.members);
}

JSONValue PSMGroup::toJSON() const
{
    JSONValue::Array members;
    for (const auto& m : this->members)
        members.append(JSONValue(m));
    // The UUID's standard text form, upper-case as the stored groups have it.
    return JSONValue::object({{QStringLiteral("id"), id.toString(QUuid::WithoutBraces).toUpper()},
                              {QStringLiteral("name"), name},
                              {QStringLiteral("colorName"), colorName},
                              {QStringLiteral("members"), JSONValue(members)}});
}

std::optional<PSMGroup> PSMGroup::fromJSON(const JSONValue& json)
{
    const auto text = [&json](const char* key) -> std::optional<QString> {
        const auto v = json[key];
        return v ? v->stringValue() : std::nullopt;
    };
    const auto idText = text("id");
    const auto name = text("name");
    const auto colorName = text("colorName");
    const auto membersValue = json["members"];
    if (!idText || !name || !colorName || !membersValue)
        return std::nullopt;
    // A nil id passes only when the text really is the all-zero UUID; "abc" also reads as nil but
    // is refused below.
    const QUuid id = QUuid::fromString(*idText);
    const auto array = membersValue->arrayValue();
    // fromString() gives the nil UUID for any text it cannot read.
    const bool idOk =
        !id.isNull() || idText->compare(QUuid().toString(QUuid::WithoutBraces), Qt::CaseInsensitive) == 0;
    if (!idOk || !array)
        return std::nullopt;
    PSMGroup group{id, *name, *colorName, {}};
    for (const auto& m : *array) {
        const auto member = m.stringValue();
        // One member that is not a string refuses the whole group instead of being dropped from
        // it.
        if (!member)
            return std::nullopt;
        group.members.append(*member);
    }
    return group;
}

QList<PSMGroup> PSMGroup::decodeList(const QByteArray& data)
{
    const std::optional<JSONValue> json = JSONValue::parse(data);
    const JSONValue::Array* items = json ? json->elements() : nullptr;
    if (!items)
        return {};
    QList<PSMGroup> groups;
    for (const JSONValue& item : *items) {
        std::optional<PSMGroup> group = fromJSON(item);
        // Groups already decoded are thrown away too, so a caller never works with part of the
        // list.
        if (!group)
            return {};
        groups.append(std::move(*group));
    }
    return groups;
}
