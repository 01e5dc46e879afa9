#include "links/dante/network/DanteManager.h"

QList<FamilyDevice> DanteManager::familyDevices() const
{
    QList<FamilyDevice> out;
    for (const DanteDevice& d : devices())
        out.append(FamilyDevice{d.id, d.ips.value(0), d.id, d.model, true, d.lastSeen, std::nullopt, {}});
    return out;
}

void DanteManager::watchChanges(QObject* context, const std::function<void()>& onChange)
{
    connect(this, &DanteManager::devicesChanged, context, onChange);
}

// The browse runs while something views the family; the sheet counts itself a viewer.
void DanteManager::startSearch() {}

void DanteManager::stopSearch() {}

QList<FamilySearchRow> DanteManager::searchRows() const
{
    QList<FamilySearchRow> rows;
    for (const DanteDevice& d : devices().mid(0, kSearchRows))
        rows.append(FamilySearchRow{
            d.id, d.id, {d.model, d.ips.value(0)}, FamilySearchRow::Trailing::visible, false});
    return rows;
}
