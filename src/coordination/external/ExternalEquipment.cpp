/*
 * Turns groups and projects of external equipment into JSON and back, and gives each kind its
 * stored text, title and technology. Reading is all or nothing: members are first read into
 * optionals, one check covers them together, and then the record is filled. A project reads its
 * groups through the group reader and gives up at the first failure, so a caller gets no half-read
 * record. Writer and reader spell the keys separately, so a changed key must be changed in both.
 */
#include "coordination/external/ExternalEquipment.h"

#include "foundation/settings/AppLanguage.h"
#include "records/coordination/JsonNumbers.h"

#include <array>

namespace {

// Indexed by the enum's numeric value, so the order must follow ExternalKind::Value: index 4 is
// wideband. The texts are the stored form; after changing one, groups saved with the old text no
// longer read.
constexpr std::array<const char*, 6> kKindNames{"analogMic",  "analogIEM", "digitalMic",
                                                "digitalIEM", "wideband",  "fixed"};

std::optional<QUuid> uuidMember(const JSONValue& json, const char* name)
{
    const std::optional<JSONValue> member = json[name];
    const std::optional<QString> text = member ? member->stringValue() : std::nullopt;
    // Parsing alone would also take a UUID in braces, which has 38 characters; the length test
    // admits just the 36-character form.
    if (!text || text->size() != 36)
        return std::nullopt;
    const QUuid id = QUuid::fromString(*text);
    // A failed parse gives the null UUID too, so the text itself tells a stored null UUID from
    // unreadable input.
    if (id.isNull() && *text != QStringLiteral("00000000-0000-0000-0000-000000000000"))
        return std::nullopt;
    return id;
}

std::optional<QString> textMember(const JSONValue& json, const char* name)
{
    const std::optional<JSONValue> member = json[name];
    return member ? member->stringValue() : std::nullopt;
}

std::optional<bool> flagMember(const JSONValue& json, const char* name)
{
    const std::optional<JSONValue> member = json[name];
    return member ? member->boolValue() : std::nullopt;
}

} // namespace

QString externalUuidText(const QUuid& id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

QString ExternalKind::rawValue() const
{
    return QString::fromLatin1(kKindNames[m_value]);
}

std::optional<ExternalKind> ExternalKind::fromRaw(QStringView raw)
{
    // Searches through allCases(), so a kind left out of that list would be written but never read
    // back.
    for (const ExternalKind kind : allCases()) {
        if (raw == QLatin1String(kKindNames[kind]))
            return kind;
    }
    return std::nullopt;
}

QString ExternalKind::title() const
{
    switch (m_value) {
    case analogMic: return L("Analoog-FM mikrofon", "Analogue FM microphone");
    case analogIEM: return L("Analoog-IEM", "Analogue IEM");
    case digitalMic: return L("Digitaalne mikrofon", "Digital microphone");
    case digitalIEM: return L("Digitaalne IEM", "Digital IEM");
    case wideband: return L("Lairiba (Zadezavu, intercom …)", "Wideband (Zadezavu, intercom …)");
    case fixed: return L("TV / muu fikseeritud", "TV / other fixed");
    }
    return {};
}

CoordTechnology ExternalKind::technology() const
{
    // Wideband and fixed fall to digital here as well, so the answer has meaning only after
    // isNarrowband() was true.
    return m_value == analogMic || m_value == analogIEM ? CoordTechnology::analogFM
                                                        : CoordTechnology::digital;
}

QString ExternalGroup::displayName() const
{
    // With owner "Hall", no name and kind analogIEM, English gives "Hall – Analogue IEM". An
    // unnamed group's text changes with the language, so it cannot serve as a key.
    const QString base = name.isEmpty() ? kind.title() : name;
    return owner.isEmpty() ? base : owner + QStringLiteral(" \u2013 ") + base;
}

JSONValue ExternalGroup::toJson() const
{
    JSONValue::Array list;
    for (const qint64 kHz : frequencies)
        list.append(kHz);
    // Values go out as held: a count of -1 is stored as -1, not as the 0 it counts for.
    return JSONValue::object({
        {QStringLiteral("id"), externalUuidText(id)},
        {QStringLiteral("name"), name},
        {QStringLiteral("owner"), owner},
        {QStringLiteral("manufacturer"), manufacturer},
        {QStringLiteral("kind"), kind.rawValue()},
        {QStringLiteral("coordinated"), coordinated},
        {QStringLiteral("frequencies"), JSONValue(std::move(list))},
        {QStringLiteral("count"), count},
        {QStringLiteral("tuningMinKHz"), tuningMinKHz},
        {QStringLiteral("tuningMaxKHz"), tuningMaxKHz},
        {QStringLiteral("stepKHz"), stepKHz},
        {QStringLiteral("bandwidthKHz"), bandwidthKHz},
        {QStringLiteral("enabled"), enabled},
    });
}

std::optional<ExternalGroup> ExternalGroup::fromJson(const JSONValue& json)
{
    const auto id = uuidMember(json, "id");
    const auto name = textMember(json, "name");
    const auto owner = textMember(json, "owner");
    const auto manufacturer = textMember(json, "manufacturer");
    const auto kindText = textMember(json, "kind");
    // An unknown kind text ends like an absent one: the group is refused, and with it the whole
    // project.
    const auto kind = kindText ? ExternalKind::fromRaw(*kindText) : std::nullopt;
    const auto coordinated = flagMember(json, "coordinated");
    const auto enabled = flagMember(json, "enabled");
    const auto count = JsonNumbers::wholeNumber(json["count"]);
    const auto tuningMin = JsonNumbers::wholeNumber(json["tuningMinKHz"]);
    const auto tuningMax = JsonNumbers::wholeNumber(json["tuningMaxKHz"]);
    const auto step = JsonNumbers::wholeNumber(json["stepKHz"]);
    const auto bandwidth = JsonNumbers::wholeNumber(json["bandwidthKHz"]);
    const auto list = json["frequencies"] ? json["frequencies"]->arrayValue() : std::nullopt;
    // These test presence, not value: a count of 0 or a flag that is false passes.
    if (!id || !name || !owner || !manufacturer || !kind || !coordinated || !enabled || !count ||
        !tuningMin || !tuningMax || !step || !bandwidth || !list)
        return std::nullopt;
    ExternalGroup group;
    for (const JSONValue& element : *list) {
        const auto kHz = JsonNumbers::wholeNumber(element);
        // Skipping a bad entry instead would move later frequencies to other channels, because a
        // coordinated group keeps them in channel order.
        if (!kHz)
            return std::nullopt;
        group.frequencies.append(*kHz);
    }
    // Each default of the new group, its random id included, is overwritten from here on. A member
    // added to the struct but not here would silently keep its default.
    group.id = *id;
    group.name = *name;
    group.owner = *owner;
    group.manufacturer = *manufacturer;
    group.kind = *kind;
    group.coordinated = *coordinated;
    group.count = *count;
    group.tuningMinKHz = *tuningMin;
    group.tuningMaxKHz = *tuningMax;
    group.stepKHz = *step;
    group.bandwidthKHz = *bandwidth;
    group.enabled = *enabled;
    return group;
}

JSONValue ExternalProject::toJson() const
{
    JSONValue::Array list;
    for (const ExternalGroup& g : groups)
        list.append(g.toJson());
    return JSONValue::object({
        {QStringLiteral("id"), externalUuidText(id)},
        {QStringLiteral("name"), name},
        {QStringLiteral("groups"), JSONValue(std::move(list))},
    });
}

std::optional<ExternalProject> ExternalProject::fromJson(const JSONValue& json)
{
    const auto id = uuidMember(json, "id");
    const auto name = textMember(json, "name");
    const auto list = json["groups"] ? json["groups"]->arrayValue() : std::nullopt;
    if (!id || !name || !list)
        return std::nullopt;
    ExternalProject project{*id, *name, {}};
    for (const JSONValue& element : *list) {
        auto group = ExternalGroup::fromJson(element);
        if (!group)
            return std::nullopt;
        project.groups.append(std::move(*group));
    }
    return project;
}
