#include "devices/DeviceGroupStore.h"

#include "foundation/kit/GroupPalette.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"

#include <QSet>
#include <algorithm>

namespace {

/// A stored group: all four members are required.
std::optional<DeviceGroup> storedGroup(const JSONValue& value)
{
    const auto text = [&](const char* key) {
        const std::optional<JSONValue> v = value[key];
        return v ? v->stringValue() : std::nullopt;
    };
    const std::optional<QString> id = text("id");
    const std::optional<QString> name = text("name");
    const std::optional<QString> color = text("colorName");
    const std::optional<JSONValue> members = value["members"];
    const std::optional<JSONValue::Array> list = members ? members->arrayValue() : std::nullopt;
    if (!id || QUuid::fromString(*id).isNull() || !name || !color || !list)
        return std::nullopt;
    DeviceGroup group{QUuid::fromString(*id), *name, *color, {}};
    for (const JSONValue& member : *list) {
        const std::optional<QString> serial = member.stringValue();
        if (!serial)
            return std::nullopt;
        group.members << *serial;
    }
    return group;
}

} // namespace

const QStringList& DeviceGroup::colorNames()
{
    return GroupPalette::names();
}

QString DeviceGroup::colorLabel(const QString& colorName)
{
    return GroupPalette::label(colorName);
}

DeviceGroupStore::DeviceGroupStore(QObject* parent)
    : QObject(parent)
{
    reloadFromDefaults();
}

DeviceGroupStore& DeviceGroupStore::shared()
{
    return SharedInstance<DeviceGroupStore>::get();
}

JSONValue DeviceGroupStore::exportJSON(const QString& key) const
{
    JSONValue::Array out;
    for (const DeviceGroup& group : m_groups.value(key)) {
        JSONValue::Array members;
        for (const QString& member : group.members)
            members.append(JSONValue(member));
        out.append(JSONValue::object(
            {{"name", group.name}, {"color", group.colorName}, {"members", JSONValue(members)}}));
    }
    return JSONValue(out);
}

QList<DeviceGroup> DeviceGroupStore::exchangeGroups(const JSONValue& json,
                                                    const QHash<QString, QString>& serialMap)
{
    QList<DeviceGroup> result;
    const std::optional<JSONValue::Array> elements = json.arrayValue();
    if (!elements)
        return result;
    QSet<QString> taken;
    for (const JSONValue& element : *elements) {
        const std::optional<JSONValue::Object> object = element.objectValue();
        const std::optional<QString> name = element["name"].value_or(JSONValue()).stringValue();
        if (!object || object->isEmpty() || !name)
            continue;
        const std::optional<QString> color = element["color"].value_or(JSONValue()).stringValue();
        DeviceGroup group{QUuid::createUuid(),
                          *name,
                          color && DeviceGroup::colorNames().contains(*color) ? *color
                                                                              : QStringLiteral("blue"),
                          {}};
        const JSONValue::Array members =
            element["members"].value_or(JSONValue()).arrayValue().value_or(JSONValue::Array{});
        for (const JSONValue& member : members) {
            const std::optional<QString> serial = member.stringValue();
            if (!serial)
                continue;
            const QString mapped = serialMap.value(*serial, *serial);
            if (mapped.isEmpty() || taken.contains(mapped))
                continue;
            taken.insert(mapped);
            group.members << mapped;
        }
        result << group;
    }
    return result;
}

void DeviceGroupStore::importJSON(const JSONValue& json, const QString& key,
                                  const QHash<QString, QString>& serialMap)
{
    if (!json.isArray())
        return;
    write(key, exchangeGroups(json, serialMap));
}

std::optional<DeviceGroup> DeviceGroupStore::group(const QString& member, const QString& key) const
{
    for (const DeviceGroup& group : m_groups.value(key))
        if (group.members.contains(member))
            return group;
    return std::nullopt;
}

namespace {

/// Without empty texts and repeats, first occurrences in their order.
QStringList uniqueMembers(const QStringList& members)
{
    QStringList out;
    for (const QString& member : members)
        if (!member.isEmpty() && !out.contains(member))
            out.append(member);
    return out;
}

void takeOut(QList<DeviceGroup>& groups, const QStringList& members)
{
    for (DeviceGroup& group : groups)
        group.members.removeIf([&](const QString& m) { return members.contains(m); });
}

} // namespace

QString DeviceGroupStore::trimmedName(const QString& name)
{
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    qsizetype from = 0;
    qsizetype to = name.size();
    while (from < to && blank(name.at(from)))
        ++from;
    while (to > from && blank(name.at(to - 1)))
        --to;
    return name.mid(from, to - from);
}

DeviceGroup DeviceGroupStore::create(const QString& name, const QString& colorName,
                                     const QStringList& members, const QString& key)
{
    QList<DeviceGroup> groups = m_groups.value(key);
    const QStringList unique = uniqueMembers(members);
    takeOut(groups, unique);
    QString trimmed = trimmedName(name);
    if (trimmed.isEmpty())
        trimmed = L("Grupp", "Group");
    const DeviceGroup group{QUuid::createUuid(), trimmed, colorName, unique};
    groups.append(group);
    write(key, groups);
    return group;
}

void DeviceGroupStore::add(const QStringList& members, const QUuid& group, const QString& key)
{
    QList<DeviceGroup> groups = m_groups.value(key);
    const auto target =
        std::find_if(groups.begin(), groups.end(), [&](const DeviceGroup& g) { return g.id == group; });
    if (target == groups.end())
        return;
    const QStringList unique = uniqueMembers(members);
    // Every other group loses them, also a second group with the same id.
    for (auto it = groups.begin(); it != groups.end(); ++it)
        if (it != target)
            it->members.removeIf([&](const QString& m) { return unique.contains(m); });
    for (const QString& member : unique)
        if (!target->members.contains(member))
            target->members.append(member);
    write(key, groups);
}

void DeviceGroupStore::remove(const QStringList& members, const QString& key)
{
    QList<DeviceGroup> groups = m_groups.value(key);
    takeOut(groups, members);
    write(key, groups);
}

void DeviceGroupStore::rename(const QUuid& group, const QString& name, const QString& key)
{
    const QString trimmed = trimmedName(name);
    QList<DeviceGroup> groups = m_groups.value(key);
    const auto target =
        std::find_if(groups.begin(), groups.end(), [&](const DeviceGroup& g) { return g.id == group; });
    if (trimmed.isEmpty() || target == groups.end())
        return;
    target->name = trimmed;
    write(key, groups);
}

void DeviceGroupStore::recolor(const QUuid& group, const QString& colorName, const QString& key)
{
    QList<DeviceGroup> groups = m_groups.value(key);
    const auto target =
        std::find_if(groups.begin(), groups.end(), [&](const DeviceGroup& g) { return g.id == group; });
    if (target == groups.end())
        return;
    target->colorName = colorName;
    write(key, groups);
}

void DeviceGroupStore::deleteGroup(const QUuid& group, const QString& key)
{
    QList<DeviceGroup> groups = m_groups.value(key);
    groups.removeIf([&](const DeviceGroup& g) { return g.id == group; });
    write(key, groups);
}

void DeviceGroupStore::write(const QString& key, const QList<DeviceGroup>& groups)
{
    if (groups.isEmpty())
        m_groups.remove(key);
    else
        m_groups.insert(key, groups);
    save();
    Q_EMIT groupsChanged();
}

void DeviceGroupStore::setGroups(const QString& key, const QList<DeviceGroup>& groups)
{
    if (groups != m_groups.value(key))
        write(key, groups);
}

QList<DeviceGroup> DeviceGroupStore::joined(const QString& from, const QString& to) const
{
    QList<DeviceGroup> joined = m_groups.value(to);
    QSet<QString> taken;
    QSet<QUuid> ids;
    for (const DeviceGroup& group : std::as_const(joined)) {
        taken.unite(QSet<QString>(group.members.cbegin(), group.members.cend()));
        ids.insert(group.id);
    }
    for (DeviceGroup group : m_groups.value(from)) {
        if (ids.contains(group.id))
            continue;
        group.members.removeIf([&](const QString& member) { return taken.contains(member); });
        taken.unite(QSet<QString>(group.members.cbegin(), group.members.cend()));
        joined.append(group);
    }
    return joined;
}

void DeviceGroupStore::moveGroups(const QString& from, const QString& to)
{
    if (from == to || !m_groups.contains(from))
        return;
    QList<DeviceGroup> groups = joined(from, to);
    m_groups.remove(from);
    write(to, groups);
}

void DeviceGroupStore::copyGroups(const QString& from, const QString& to)
{
    if (from == to || !m_groups.contains(from))
        return;
    QSet<QUuid> elsewhere;
    for (auto it = m_groups.cbegin(); it != m_groups.cend(); ++it) {
        if (it.key() == from || it.key() == to)
            continue;
        for (const DeviceGroup& group : it.value())
            elsewhere.insert(group.id);
    }
    QList<DeviceGroup> groups = joined(from, to);
    // What is kept by a group's id (the sections folded on the device
    // pages) is kept for every station at once: a copy beside a station
    // that holds the same groups gets ids of its own.
    for (qsizetype i = m_groups.value(to).size(); i < groups.size(); ++i) {
        if (elsewhere.contains(groups[i].id))
            groups[i].id = QUuid::createUuid();
    }
    setGroups(to, groups);
}

void DeviceGroupStore::removeKeys(const QStringList& keys)
{
    qsizetype removed = 0;
    for (const QString& key : keys)
        removed += m_groups.remove(key);
    if (removed == 0)
        return;
    save();
    Q_EMIT groupsChanged();
}

DeviceGroupStore::Stored DeviceGroupStore::decode(const QByteArray& data)
{
    Stored stored;
    const std::optional<JSONValue> root = JSONValue::parse(data);
    const std::optional<JSONValue::Object> object = root ? root->objectValue() : std::nullopt;
    stored.whole = object.has_value();
    const JSONValue::Object keys = object.value_or(JSONValue::Object{});
    for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
        const std::optional<JSONValue::Array> list = it->arrayValue();
        if (!list) {
            stored.whole = false;
            continue;
        }
        QList<DeviceGroup> groups;
        for (const JSONValue& value : *list) {
            if (const std::optional<DeviceGroup> group = storedGroup(value))
                groups << *group;
            else
                stored.whole = false;
        }
        if (!groups.isEmpty())
            stored.groups.insert(it.key(), groups);
    }
    return stored;
}

std::optional<QByteArray> DeviceGroupStore::encode(const QMap<QString, QList<DeviceGroup>>& groups)
{
    JSONValue::Object root;
    for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
        JSONValue::Array list;
        for (const DeviceGroup& group : *it) {
            JSONValue::Array members;
            for (const QString& member : group.members)
                members.append(JSONValue(member));
            list.append(JSONValue::object({{"id", group.id.toString(QUuid::WithoutBraces).toUpper()},
                                           {"name", group.name},
                                           {"colorName", group.colorName},
                                           {"members", JSONValue(members)}}));
        }
        root.insert(it.key(), JSONValue(list));
    }
    return JSONValue(root).encodedBytes();
}

void DeviceGroupStore::reloadFromDefaults()
{
    m_groups.clear();
    const std::optional<QByteArray> data = UserDefaults::standard().data(QString::fromLatin1(kDefaultsKey));
    if (!data) {
        Q_EMIT groupsChanged();
        return;
    }
    Stored stored = decode(*data);
    m_groups = std::move(stored.groups);
    // Kept before any save can overwrite it: the user's groups are theirs to recover.
    if (!stored.whole)
        UserDefaults::standard().set(QString::fromLatin1(kUnreadableKey), *data);
    Q_EMIT groupsChanged();
}

void DeviceGroupStore::save()
{
    if (const std::optional<QByteArray> bytes = encode(m_groups))
        UserDefaults::standard().set(QString::fromLatin1(kDefaultsKey), *bytes);
}
