#include "devices/DeviceGroupStore.h"

#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"

#include <QSet>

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
    static const QStringList names{
        QStringLiteral("blue"),   QStringLiteral("green"), QStringLiteral("orange"), QStringLiteral("pink"),
        QStringLiteral("purple"), QStringLiteral("red"),   QStringLiteral("yellow"), QStringLiteral("teal")};
    return names;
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
    const QList<DeviceGroup> result = exchangeGroups(json, serialMap);
    if (result.isEmpty())
        m_groups.remove(key);
    else
        m_groups.insert(key, result);
    save();
    Q_EMIT groupsChanged();
}

void DeviceGroupStore::setGroups(const QString& key, const QList<DeviceGroup>& groups)
{
    if (groups == m_groups.value(key))
        return;
    if (groups.isEmpty())
        m_groups.remove(key);
    else
        m_groups.insert(key, groups);
    save();
    Q_EMIT groupsChanged();
}

void DeviceGroupStore::reloadFromDefaults()
{
    m_groups.clear();
    const std::optional<QByteArray> data = UserDefaults::standard().data(QString::fromLatin1(kDefaultsKey));
    const std::optional<JSONValue> root = data ? JSONValue::parse(*data) : std::nullopt;
    const std::optional<JSONValue::Object> keys = root ? root->objectValue() : std::nullopt;
    if (keys) {
        QMap<QString, QList<DeviceGroup>> read;
        for (auto it = keys->cbegin(); it != keys->cend(); ++it) {
            const std::optional<JSONValue::Array> list = it->arrayValue();
            if (!list) {
                read.clear();
                break;
            }
            QList<DeviceGroup> groups;
            for (const JSONValue& value : *list) {
                const std::optional<DeviceGroup> group = storedGroup(value);
                if (!group) {
                    Q_EMIT groupsChanged();
                    return; // unreadable as a whole: no groups
                }
                groups << *group;
            }
            if (!groups.isEmpty())
                read.insert(it.key(), groups);
        }
        m_groups = read;
    }
    Q_EMIT groupsChanged();
}

void DeviceGroupStore::save()
{
    JSONValue::Object root;
    for (auto it = m_groups.cbegin(); it != m_groups.cend(); ++it) {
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
    if (const std::optional<QByteArray> bytes = JSONValue(root).encodedBytes())
        UserDefaults::standard().set(QString::fromLatin1(kDefaultsKey), *bytes);
}
