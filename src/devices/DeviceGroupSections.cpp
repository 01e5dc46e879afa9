#include "devices/DeviceGroupSections.h"

#include "foundation/settings/AppLanguage.h"

QString groupMemberKey(const MobileDevice& device)
{
    const QString serial = device.serial();
    return serial.isEmpty() ? QStringLiteral("uid:") + QString::number(device.id) : serial;
}

QString DeviceGroupSection::key() const
{
    return group ? group->id.toString(QUuid::WithoutBraces).toUpper()
                 : QString::fromLatin1(CollapsedGroups::kUngrouped);
}

QString deviceScopeNote(qsizetype count, const std::optional<DeviceGroup>& group, bool allDevices,
                        const QString& typeFilter)
{
    QString note = L("Kehtib: ", "Applies to: ") + QString::number(count);
    if (group)
        note += L(" seadet (grupp ", " devices (group ") + group->name;
    else if (allDevices)
        note += L(" seadet (kõik seadmed", " devices (all devices");
    else
        note += L(" seadet (grupita", " devices (ungrouped");
    if (!typeFilter.isEmpty())
        note += QStringLiteral(", filter ") + typeFilter;
    return note + u')';
}

QList<DeviceGroupSection> deviceGroupSections(const QList<MobileDevice>& devices,
                                              const QList<DeviceGroup>& groups)
{
    QList<DeviceGroupSection> sections;
    QSet<qint64> placed;
    for (const DeviceGroup& group : groups) {
        const QSet<QString> members(group.members.cbegin(), group.members.cend());
        DeviceGroupSection section{group, {}};
        for (const MobileDevice& device : devices) {
            if (!placed.contains(device.id) && members.contains(groupMemberKey(device))) {
                section.devices.append(device);
                placed.insert(device.id);
            }
        }
        sections.append(std::move(section));
    }
    DeviceGroupSection rest;
    for (const MobileDevice& device : devices)
        if (!placed.contains(device.id))
            rest.devices.append(device);
    sections.append(std::move(rest));
    return sections;
}

QSet<QString> CollapsedGroups::set(const QString& raw)
{
    QSet<QString> keys;
    for (const QString& part : raw.split(u',', Qt::SkipEmptyParts)) {
        // Only a whole id in lower case is raised; any other piece stays as stored.
        const QUuid id = QUuid::fromString(part);
        const bool lowerId = !id.isNull() && part == id.toString(QUuid::WithoutBraces);
        keys.insert(lowerId ? part.toUpper() : part);
    }
    return keys;
}

QString CollapsedGroups::toggled(const QString& raw, const QString& key, bool collapsed)
{
    QSet<QString> keys = set(raw);
    if (collapsed && !key.isEmpty())
        keys.insert(key);
    else
        keys.remove(key);
    QStringList sorted(keys.cbegin(), keys.cend());
    sorted.sort();
    return sorted.join(u',');
}
