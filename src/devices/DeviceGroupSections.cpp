#include "devices/DeviceGroupSections.h"

QString groupMemberKey(const MobileDevice& device)
{
    const QString serial = device.serial();
    return serial.isEmpty() ? QStringLiteral("uid:") + QString::number(device.id) : serial;
}

QString DeviceGroupSection::key() const
{
    return group ? group->id.toString(QUuid::WithoutBraces)
                 : QString::fromLatin1(CollapsedGroups::kUngrouped);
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
        const QString key = part.trimmed();
        if (!key.isEmpty())
            keys.insert(key);
    }
    return keys;
}

QString CollapsedGroups::toggled(const QString& raw, const QString& key, bool collapsed)
{
    QStringList keys;
    for (const QString& part : raw.split(u',', Qt::SkipEmptyParts)) {
        const QString k = part.trimmed();
        if (!k.isEmpty() && k != key && !keys.contains(k))
            keys.append(k);
    }
    if (collapsed && !key.isEmpty())
        keys.append(key);
    return keys.join(u',');
}
