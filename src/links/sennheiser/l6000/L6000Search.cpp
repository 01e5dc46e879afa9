#include "links/sennheiser/l6000/ChargerManager.h"

QList<FamilyDevice> ChargerManager::familyDevices() const
{
    QList<FamilyDevice> out;
    for (const ChargerInfo& c : chargers())
        out.append(FamilyDevice{c.id, c.host, c.name, c.product, false, c.lastSeen, c.error, {}});
    return out;
}

void ChargerManager::watchChanges(QObject* context, const std::function<void()>& onChange)
{
    connect(this, &ChargerManager::chargersChanged, context, onChange);
}

// Chargers are found by the engine the sheet's viewer starts, and taken in by themselves.
void ChargerManager::startSearch() {}

void ChargerManager::stopSearch() {}

QList<FamilySearchRow> ChargerManager::searchRows() const
{
    QList<FamilySearchRow> rows;
    for (const ChargerInfo& c : chargers())
        rows.append(FamilySearchRow{c.id,
                                    c.name.isEmpty() ? c.product : c.name,
                                    {c.product, c.host},
                                    FamilySearchRow::Trailing::automatic,
                                    false});
    return rows;
}
