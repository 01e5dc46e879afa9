#include "links/sennheiser/l6000/ChargerSearch.h"

#include "links/sennheiser/l6000/ChargerManager.h"

ChargerSearch::ChargerSearch(const ChargerManager& chargers)
    : m_chargers(chargers)
{
}

QList<FamilySearchRow> ChargerSearch::searchRows() const
{
    QList<FamilySearchRow> rows;
    for (const ChargerInfo& c : m_chargers.chargers())
        rows.append(FamilySearchRow{c.id,
                                    c.name.isEmpty() ? c.product : c.name,
                                    {c.product, c.host},
                                    FamilySearchRow::Trailing::automatic,
                                    false});
    return rows;
}
