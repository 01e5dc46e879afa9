#include "devices/GroupEditorRequest.h"

#include "foundation/settings/AppLanguage.h"

#include <algorithm>

GroupEditorRequest GroupEditorRequest::newGroup(const QStringList& serials,
                                                const QList<DeviceGroup>& existing)
{
    QString color = QStringLiteral("blue");
    for (const QString& name : DeviceGroup::colorNames()) {
        if (std::none_of(existing.cbegin(), existing.cend(),
                         [&](const DeviceGroup& group) { return group.colorName == name; })) {
            color = name;
            break;
        }
    }
    return {QUuid::createUuid(), std::nullopt, serials,
            L("Grupp ", "Group ") + QString::number(existing.size() + 1), color};
}
