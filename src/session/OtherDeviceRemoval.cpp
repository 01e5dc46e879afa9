#include "session/OtherDeviceRemoval.h"

#include "foundation/settings/AppLanguage.h"
#include "links/family/FamilyRegistry.h"
#include "session/SessionManager.h"

#include <algorithm>

bool OtherDeviceRemoval::hasOffline() const
{
    return std::ranges::any_of(items,
                               [](const OtherRemovalItem& i) { return SessionManager::isOfflineId(i.id); });
}

bool OtherDeviceRemoval::hasReal() const
{
    return std::ranges::any_of(items,
                               [](const OtherRemovalItem& i) { return !SessionManager::isOfflineId(i.id); });
}

QStringList OtherDeviceRemoval::ids() const
{
    QStringList out;
    for (const OtherRemovalItem& i : items)
        out.append(i.id);
    return out;
}

std::optional<OtherDeviceRemoval> OtherDeviceRemoval::build(OtherSystemKind kind, const QStringList& ids)
{
    const FamilyRegistry& families = FamilyRegistry::shared();
    const FamilyDescriptor* rules = families.descriptor(kind);
    if (!rules || !rules->removable())
        return std::nullopt;
    const FamilyDevicesRole* devices = families.role<FamilyDevicesRole>(kind);
    OtherDeviceRemoval request{QUuid::createUuid(), kind, {}};
    QStringList seen;
    for (const QString& id : ids) {
        if (seen.contains(id))
            continue;
        seen.append(id);
        const std::optional<FamilyDeviceListing> listed = devices ? devices->listedDevice(id) : std::nullopt;
        if (const std::optional<FamilyRemovalRow> row = rules->removalRow(id, listed))
            request.items.append(OtherRemovalItem{id, row->name, row->detail});
    }
    if (request.items.isEmpty())
        return std::nullopt;
    return request;
}

void OtherDeviceRemoval::perform(OtherSystemKind kind, const QStringList& ids)
{
    SessionManager& session = SessionManager::shared();
    QStringList real;
    for (const QString& id : ids) {
        if (SessionManager::isOfflineId(id)) {
            session.removePlanned(kind, id);
            continue;
        }
        if (real.contains(id))
            continue;
        real.append(id);
        // A real device the plan also lists leaves the plan as well.
        if (session.plannedDevice(kind, id))
            session.removePlanned(kind, id);
    }
    const FamilyRegistry& families = FamilyRegistry::shared();
    const FamilyDescriptor* rules = families.descriptor(kind);
    if (real.isEmpty() || !rules || !rules->removable())
        return;
    if (FamilyRemovalRole* removal = families.role<FamilyRemovalRole>(kind))
        removal->removeDevices(real);
}

QString OtherDeviceRemoval::title() const
{
    const qsizetype n = items.size();
    if (n == 1)
        return L("Eemalda 1 seade?", "Remove 1 device?");
    return L("Eemalda %1 seadet?", "Remove %1 devices?").arg(n);
}

QString OtherDeviceRemoval::explanation() const
{
    QStringList paragraphs;
    if (hasReal())
        paragraphs.append(familyText(kind));
    const SessionManager& session = SessionManager::shared();
    if (hasOffline()) {
        paragraphs.append(L("Offline seade kustutatakse sessioonist koos planeeritud nimede ja sagedustega.",
                            "An offline device is deleted from the session together with its planned names "
                            "and frequencies."));
    } else if (std::ranges::any_of(items, [&](const OtherRemovalItem& i) {
                   return session.plannedDevice(kind, i.id).has_value();
               })) {
        paragraphs.append(L("Seadme planeeritud väärtused eemaldatakse sessioonist.",
                            "The device’s planned values are removed from the session."));
    }
    return paragraphs.join(QStringLiteral("\n\n"));
}

QString OtherDeviceRemoval::doneText() const
{
    if (items.size() == 1)
        return L("Eemaldatud: ", "Removed: ") + items.first().name;
    return L("Eemaldatud %1 seadet", "Removed %1 devices").arg(items.size());
}

QString OtherDeviceRemoval::familyText(OtherSystemKind kind)
{
    const FamilyDescriptor* rules = FamilyRegistry::shared().descriptor(kind);
    return rules ? rules->removalText() : QString();
}
